#include "platform/ado/AdoEngine.h"
#include "platform/rw/cp1252.h"

namespace ado {

namespace {
thread_local std::size_t fetched = 0;
}

std::size_t rowsFetched() {
    return fetched;
}

void countFetchedRows(std::size_t n) {
    fetched += n;
}

std::size_t RowSet::addRow() {
    cells_.resize(cells_.size() + columns.size());
    return rowCount() - 1;
}

void RowSet::setInteger(std::size_t row, std::size_t col, long long v) {
    Cell& c = at(row, col);
    c = Cell();
    c.kind = CellKind::integer;
    c.i = v;
}

void RowSet::setReal(std::size_t row, std::size_t col, double v) {
    Cell& c = at(row, col);
    c = Cell();
    c.kind = CellKind::real;
    c.d = v;
}

void RowSet::setBoolean(std::size_t row, std::size_t col, bool v) {
    Cell& c = at(row, col);
    c = Cell();
    c.kind = CellKind::boolean;
    c.i = v ? 1 : 0;
}

void RowSet::setText(std::size_t row, std::size_t col, std::string_view cp1252) {
    Cell& c = at(row, col);
    c = Cell();
    c.kind = CellKind::text;
    c.offset = texts_.size();
    c.length = static_cast<std::uint32_t>(cp1252.size());
    texts_.append(cp1252);
}

void RowSet::setTextFromUtf8(std::size_t row, std::size_t col, std::string_view utf8) {
    Cell& c = at(row, col);
    c = Cell();
    c.kind = CellKind::text;
    c.offset = texts_.size();
    // ASCII and the letters from U+00A0 to U+00FF (Å Ä Ö among them) have the same number in
    // CP1252, so most texts need no table; the rest goes through the code page table.
    std::size_t i = 0;
    for (; i < utf8.size(); ++i) {
        auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            texts_ += static_cast<char>(b);
        } else if ((b == 0xC2 || b == 0xC3) && i + 1 < utf8.size() &&
                   (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
            unsigned cp = ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            if (cp < 0xA0) {
                break;
            }
            texts_ += static_cast<char>(cp);
            ++i;
        } else {
            break;
        }
    }
    if (i < utf8.size()) {
        texts_ += utf8ToCp1252(utf8.substr(i)).std();
    }
    c.length = static_cast<std::uint32_t>(texts_.size() - c.offset);
}

void RowSet::setValue(std::size_t row, std::size_t col, const _variant_t& v) {
    switch (v.vt()) {
    case VT_EMPTY:
    case VT_NULL:
        setNull(row, col);
        return;
    case VT_I2:
    case VT_I4:
    case VT_I8:
        setInteger(row, col, static_cast<long long>(v));
        return;
    case VT_R8:
        setReal(row, col, static_cast<double>(v));
        return;
    case VT_BOOL:
        setBoolean(row, col, static_cast<bool>(v));
        return;
    default:
        setText(row, col, static_cast<_bstr_t>(v).view());
    }
}

void RowSet::eraseRow(std::size_t row) {
    auto first = cells_.begin() + static_cast<std::ptrdiff_t>(row * columns.size());
    cells_.erase(first, first + static_cast<std::ptrdiff_t>(columns.size()));
}

_variant_t RowSet::value(std::size_t row, std::size_t col) const {
    const Cell& c = cell(row, col);
    switch (c.kind) {
    case CellKind::null:
        return _variant_t::null();
    case CellKind::integer:
        if (columns[col].type == adDouble) {
            return _variant_t(static_cast<double>(c.i));
        }
        return _variant_t(static_cast<long>(c.i));
    case CellKind::real:
        return _variant_t(c.d);
    case CellKind::boolean:
        return _variant_t(c.i != 0);
    case CellKind::text:
        return _variant_t(_bstr_t(text(c)));
    }
    return _variant_t::null();
}

DataTypeEnum Param::sentType() const {
    if (type != adEmpty) {
        return type;
    }
    switch (value.vt()) {
    case VT_I2:
    case VT_I4:
        return adInteger;
    case VT_I8:
        return adBigInt;
    case VT_R8:
        return adDouble;
    case VT_BOOL:
        return adBoolean;
    default:
        return adVarWChar;
    }
}

} // namespace ado
