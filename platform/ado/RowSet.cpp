#include "platform/ado/AdoEngine.h"
#include "platform/rw/cp1252.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>

namespace ado {

namespace {

thread_local std::size_t fetched = 0;
thread_local std::size_t statements = 0;

// The cells grow by realloc, which moves a large array without copying it.
static_assert(std::is_trivially_copyable_v<Cell> && std::is_trivially_destructible_v<Cell>);

// Text blocks start small, as most results have a few rows, and grow to this size.
constexpr std::size_t firstBlock = 4096 - 64;
constexpr std::size_t largestBlock = (std::size_t{1} << 20) - 64;

// The memory of a large result that is gone, kept for a while for the next one on this thread. The
// system hands out fresh memory page by page, and for a large result that costs as much as
// reading it: a list read again (the client list shown anew) reuses the memory instead. What is
// not used again within a few seconds is given back at the next reading.
class SpareMemory {
public:
    static constexpr std::size_t largeCells = (std::size_t{1} << 20) / sizeof(Cell);
    static constexpr std::size_t limit = std::size_t{64} << 20; // bytes, of each kind
    static constexpr std::chrono::seconds keep{5};

    ~SpareMemory();

    // A kept cell array of at least `cells` cells, or nullptr; its capacity goes to `capacity`.
    Cell* takeCells(std::size_t cells, std::size_t& capacity) {
        expire();
        if (!cells_ || cellCapacity_ < cells) {
            return nullptr;
        }
        Cell* p = cells_;
        capacity = cellCapacity_;
        cells_ = nullptr;
        cellCapacity_ = 0;
        return p;
    }
    // Keeps a large array, or frees it.
    void giveCells(Cell* cells, std::size_t capacity) {
        if (capacity >= largeCells && capacity * sizeof(Cell) <= limit && capacity > cellCapacity_) {
            std::free(cells_);
            cells_ = cells;
            cellCapacity_ = capacity;
            since_ = std::chrono::steady_clock::now();
        } else {
            std::free(cells);
        }
    }
    ComTextBlock* takeBlock() {
        expire();
        if (blocks_.empty()) {
            return nullptr;
        }
        ComTextBlock* b = blocks_.back();
        blocks_.pop_back();
        return b;
    }
    // Keeps a block of the largest size that nothing else holds, or releases it.
    void giveBlock(ComTextBlock* block) {
        if (block->capacity() == largestBlock && block->useCount() == 1 &&
            (blocks_.size() + 1) * largestBlock <= limit) {
            blocks_.push_back(block);
            since_ = std::chrono::steady_clock::now();
        } else {
            block->release();
        }
    }

private:
    void expire() {
        if ((cells_ || !blocks_.empty()) && std::chrono::steady_clock::now() - since_ > keep) {
            clear();
        }
    }
    void clear() {
        std::free(cells_);
        cells_ = nullptr;
        cellCapacity_ = 0;
        for (ComTextBlock* b : blocks_) {
            b->release();
        }
        blocks_.clear();
    }

    Cell* cells_ = nullptr;
    std::size_t cellCapacity_ = 0;
    std::vector<ComTextBlock*> blocks_;
    std::chrono::steady_clock::time_point since_;
};

// The thread's spare memory; nullptr once the thread has ended it (a row set that outlives it,
// in a static object, frees its memory itself).
thread_local bool spareEnded = false;

SpareMemory* spare() {
    thread_local SpareMemory memory;
    return spareEnded ? nullptr : &memory;
}

SpareMemory::~SpareMemory() {
    clear();
    spareEnded = true;
}

// Whether the last `left` (fewer than eight) bytes before `end` are ASCII, at least eight bytes
// lying before `end`; if so `tail` gets them, as the first bytes of its memory. (On a big-endian
// machine the bytes go one by one instead.)
bool asciiTail(const char* end, std::size_t left, std::uint64_t& tail) {
    if constexpr (std::endian::native != std::endian::little) {
        return false;
    }
    std::uint64_t w;
    std::memcpy(&w, end - 8, 8);
    const auto shift = static_cast<unsigned>(8 - left) * 8;
    if (((w & 0x8080808080808080u) >> shift) != 0) {
        return false;
    }
    tail = w >> shift;
    return true;
}

// The rest of a text from the first character that needs the code page table, written at `out`;
// gives the end of what it wrote, and tells whether a character became '?' (one that reads back
// as the UTF-8 it came from did not).
[[gnu::noinline]] char* convertRest(const char* p, const char* end, char* out, bool& lossy) {
    const std::string_view utf8(p, static_cast<std::size_t>(end - p));
    const std::string rest = utf8ToCp1252(utf8).std();
    if (rest.find('?') != std::string::npos) {
        lossy = cp1252ToUtf8(RWCString(rest)) != utf8;
    }
    std::memcpy(out, rest.data(), rest.size());
    return out + rest.size();
}

// Of eight bytes read as a number whose high bits `high` marks, how many come before the first
// marked one.
std::size_t asciiBytes(std::uint64_t high) {
    if constexpr (std::endian::native == std::endian::little) {
        return static_cast<std::size_t>(std::countr_zero(high)) / 8;
    } else {
        return static_cast<std::size_t>(std::countl_zero(high)) / 8;
    }
}

} // namespace

std::size_t rowsFetched() {
    return fetched;
}

void countFetchedRows(std::size_t n) {
    fetched += n;
}

std::size_t statementsSent() {
    return statements;
}

void countStatementSent() {
    ++statements;
}

RowSet::RowSet(RowSet&& o) noexcept
    : columns(std::move(o.columns)), cells_(o.cells_), capacity_(o.capacity_), rows_(o.rows_),
      blocks_(std::move(o.blocks_)), free_(o.free_), end_(o.end_) {
    o.cells_ = nullptr;
    o.capacity_ = o.rows_ = 0;
    o.blocks_.clear();
    o.free_ = o.end_ = nullptr;
}

RowSet& RowSet::operator=(RowSet&& o) noexcept {
    RowSet moved(std::move(o));
    std::swap(columns, moved.columns);
    std::swap(cells_, moved.cells_);
    std::swap(capacity_, moved.capacity_);
    std::swap(rows_, moved.rows_);
    std::swap(blocks_, moved.blocks_);
    std::swap(free_, moved.free_);
    std::swap(end_, moved.end_);
    return *this;
}

RowSet::~RowSet() {
    SpareMemory* kept = spare();
    if (kept && cells_) {
        kept->giveCells(cells_, capacity_);
    } else {
        std::free(cells_);
    }
    for (Block& b : blocks_) {
        if (b.spare > 0) {
            b.text->release(b.spare);
        }
        if (kept) {
            kept->giveBlock(b.text);
        } else {
            b.text->release();
        }
    }
}

void RowSet::growCells(std::size_t cells) {
    if (cells <= capacity_) {
        return;
    }
    std::size_t capacity = std::max({cells, capacity_ * 2, std::size_t{64}});
    if (SpareMemory* memory = spare(); memory && capacity >= SpareMemory::largeCells) {
        std::size_t kept = 0;
        if (Cell* p = memory->takeCells(capacity, kept)) {
            if (rows_ > 0) {
                std::memcpy(static_cast<void*>(p), cells_, rows_ * columns.size() * sizeof(Cell));
            }
            std::free(cells_);
            cells_ = p;
            capacity_ = kept;
            return;
        }
    }
    void* p = std::realloc(cells_, capacity * sizeof(Cell));
    if (!p) {
        throw std::bad_alloc();
    }
    cells_ = static_cast<Cell*>(p);
    capacity_ = capacity;
}

void RowSet::reserveRows(std::size_t n) {
    growCells(n * columns.size());
}

Cell* RowSet::appendRow() {
    const std::size_t cols = columns.size();
    growCells((rows_ + 1) * cols);
    Cell* row = cells_ + rows_ * cols;
    ++rows_;
    return row;
}

std::size_t RowSet::addRow() {
    Cell* row = appendRow();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        new (row + c) Cell();
    }
    return rows_ - 1;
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

char* RowSet::textRoom(std::size_t n) {
    if (static_cast<std::size_t>(end_ - free_) > n) {
        return free_;
    }
    // A new block: twice the last one up to the largest size, or one of the text's own size.
    std::size_t size =
        blocks_.empty() ? firstBlock : std::min(blocks_.back().text->capacity() * 2, largestBlock);
    size = std::max(size, n + 1);
    if (blocks_.size() > std::numeric_limits<std::uint16_t>::max()) {
        throw std::bad_alloc();
    }
    blocks_.reserve(blocks_.size() + 1);
    SpareMemory* memory = size == largestBlock ? spare() : nullptr;
    ComTextBlock* block = memory ? memory->takeBlock() : nullptr;
    if (!block) {
        block = ComTextBlock::create(size);
    }
    blocks_.push_back({block, 0});
    free_ = block->bytes();
    end_ = free_ + size;
    return free_;
}

void RowSet::commitText(Cell& c, char* start, std::size_t used) {
    start[used] = '\0';
    c.kind = CellKind::text;
    c.block = static_cast<std::uint16_t>(blocks_.size() - 1);
    c.length = static_cast<std::uint32_t>(used);
    c.text = start;
    free_ = start + used + 1;
}

void RowSet::putText(Cell& c, std::string_view cp1252) {
    c.lossy = false;
    char* p = textRoom(cp1252.size());
    if (!cp1252.empty()) {
        std::memcpy(p, cp1252.data(), cp1252.size());
    }
    commitText(c, p, cp1252.size());
}

void RowSet::setText(std::size_t row, std::size_t col, std::string_view cp1252) {
    putText(at(row, col), cp1252);
}

void RowSet::putTextFromUtf8(Cell& c, std::string_view utf8) {
    // ASCII and the letters from U+00A0 to U+00FF (Å Ä Ö among them) have the same number in
    // CP1252, so most texts need no table; the rest goes through the code page table. The text
    // never grows, so it is written straight into its place, with room for eight bytes written
    // at once at its end.
    c.lossy = false;
    char* const start = textRoom(utf8.size() + 8);
    char* out = start;
    const char* p = utf8.data();
    const char* const end = p + utf8.size();
    while (p < end) {
        const auto b = static_cast<unsigned char>(*p);
        if (b >= 0x80) {
            if ((b == 0xC2 || b == 0xC3) && end - p >= 2 &&
                (static_cast<unsigned char>(p[1]) & 0xC0) == 0x80) {
                const unsigned cp = ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(p[1]) & 0x3Fu);
                if (cp >= 0xA0) {
                    *out++ = static_cast<char>(cp);
                    p += 2;
                    continue;
                }
            }
            out = convertRest(p, end, out, c.lossy);
            break;
        }
        const auto left = static_cast<std::size_t>(end - p);
        if (left >= 8) {
            // Eight bytes at a time up to the next one that is not ASCII (this one is). The text
            // written never runs ahead of the text read, so the eight bytes fit.
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            std::memcpy(out, p, 8);
            const std::uint64_t high = w & 0x8080808080808080u;
            const std::size_t ascii = high == 0 ? 8 : asciiBytes(high);
            p += ascii;
            out += ascii;
            continue;
        }
        // The last few bytes: the text's last eight read at once; when they are ASCII, the eight
        // are written (the room has that much to spare) and the text ends after them.
        if (std::uint64_t tail; utf8.size() >= 8 && asciiTail(end, left, tail)) {
            std::memcpy(out, &tail, 8);
            out += left;
            break;
        }
        *out++ = static_cast<char>(b);
        ++p;
    }
    commitText(c, start, static_cast<std::size_t>(out - start));
}

void RowSet::setTextFromUtf8(std::size_t row, std::size_t col, std::string_view utf8) {
    putTextFromUtf8(at(row, col), utf8);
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
    const std::size_t cols = columns.size();
    Cell* first = cells_ + row * cols;
    std::memmove(static_cast<void*>(first), first + cols, (rows_ - row - 1) * cols * sizeof(Cell));
    --rows_;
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
