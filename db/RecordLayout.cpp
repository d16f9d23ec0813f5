#include "db/RecordLayout.h"

#include "db/ColumnNames.h"

#include <cstring>

namespace {

// Writes the text (up to its first NUL) cut to what the column holds: width - 1 characters, or
// fewer where the database column is narrower than the buffer (BASINFO.Comments), so that a record
// never holds a text its table refuses. The rest of the buffer is cleared, so that equal texts give
// equal buffers.
void putText(unsigned char* buffer, const ColumnDef& c, std::string_view value) {
    std::size_t n = value.size();
    if (const void* nul = std::memchr(value.data(), '\0', n)) {
        n = static_cast<std::size_t>(static_cast<const char*>(nul) - value.data());
    }
    if (n > c.declaredWidth()) {
        n = c.declaredWidth();
    }
    std::memmove(buffer, value.data(), n);
    std::memset(buffer + n, 0, c.width - n);
}

std::string_view getText(const unsigned char* buffer, std::uint32_t width) {
    const char* s = reinterpret_cast<const char*>(buffer);
    // A buffer filled without a terminator reads as its first width - 1 bytes, as if cut.
    std::size_t n = strnlen(s, width);
    return {s, n < width ? n : width - 1};
}

} // namespace

std::size_t ColumnTableView::find(std::string_view name) const {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (sameNameIgnoringCase(columns[i].name, name)) {
            return i;
        }
    }
    return kNoAlias;
}

namespace recordops {

void clear(const ColumnTableView& t, unsigned char* data, std::uint32_t* status) {
    std::memset(data, 0, t.dataSize);
    std::memset(status, 0, t.statusCount * sizeof(std::uint32_t));
    for (std::size_t i = 0; i < t.columns.size(); ++i) {
        if (!t.columns[i].isAlias()) {
            resetColumn(t, data, i);
        }
    }
}

RWCString text(const ColumnTableView& t, const unsigned char* data, std::size_t i) {
    return RWCString(getText(data + t.places[i].offset, t.columns[i].width));
}

void setText(const ColumnTableView& t, unsigned char* data, std::size_t i, std::string_view value) {
    putText(data + t.places[i].offset, t.columns[i], value);
}

double number(const ColumnTableView& t, const unsigned char* data, std::size_t i) {
    double v;
    std::memcpy(&v, data + t.places[i].offset, sizeof v);
    return v;
}

void setNumber(const ColumnTableView& t, unsigned char* data, std::size_t i, double value) {
    std::memcpy(data + t.places[i].offset, &value, sizeof value);
}

std::int32_t integer(const ColumnTableView& t, const unsigned char* data, std::size_t i) {
    std::int32_t v;
    std::memcpy(&v, data + t.places[i].offset, sizeof v);
    return v;
}

void setInteger(const ColumnTableView& t, unsigned char* data, std::size_t i, std::int32_t value) {
    std::memcpy(data + t.places[i].offset, &value, sizeof value);
}

void copyColumn(const ColumnTableView& t, unsigned char* data, const unsigned char* src, std::size_t i) {
    const ColumnDef& c = t.columns[i];
    const std::uint32_t at = t.places[i].offset;
    if (c.kind == ColumnKind::Text) {
        putText(data + at, c, getText(src + at, c.width));
    } else {
        std::memcpy(data + at, src + at, c.size());
    }
}

void resetColumn(const ColumnTableView& t, unsigned char* data, std::size_t i) {
    const ColumnDef& c = t.columns[i];
    switch (c.kind) {
    case ColumnKind::Text:
        setText(t, data, i, c.value.text);
        break;
    case ColumnKind::Number:
        setNumber(t, data, i, c.value.number);
        break;
    case ColumnKind::Integer:
        setInteger(t, data, i, static_cast<std::int32_t>(c.value.number));
        break;
    }
}

void copyByRules(const ColumnTableView& t, unsigned char* data, std::uint32_t* status,
                 const unsigned char* src, bool newYear) {
    for (std::size_t i = 0; i < t.columns.size(); ++i) {
        if (t.columns[i].isAlias()) {
            continue;
        }
        switch (t.columns[i].copy) {
        case CopyRule::Copy:
            copyColumn(t, data, src, i);
            break;
        case CopyRule::Keep:
        case CopyRule::Special:
            break;
        case CopyRule::Reset:
            resetColumn(t, data, i);
            break;
        case CopyRule::YearReset:
            if (newYear) {
                resetColumn(t, data, i);
            } else {
                copyColumn(t, data, src, i);
            }
            break;
        case CopyRule::YearKeep:
            if (!newYear) {
                copyColumn(t, data, src, i);
            }
            break;
        }
    }
    std::memset(status, 0, t.statusCount * sizeof(std::uint32_t));
}

} // namespace recordops
