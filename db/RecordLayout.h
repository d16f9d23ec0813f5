#pragma once
// The common form of every record class: one fixed-size value buffer and one 32-bit binding status
// word per bound column, laid out at compile time from the class's column table (RecordColumns.h).
// The same table drives clearing, copying between databases, the binding and the schema.

#include "platform/ado/RecordBinding.h"
#include "platform/rw/RWCString.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

enum class ColumnKind : std::uint8_t { Text, Number, Integer };

// What copyFrom does with a column when a row is carried over from another database.
enum class CopyRule : std::uint8_t {
    Copy,      // takes the source's value (a text cut to width - 1 characters)
    Keep,      // keeps this record's value
    Reset,     // gets its cleared value, whatever the source holds
    YearReset, // Reset when the copy starts a new year, else Copy
    YearKeep,  // Keep when the copy starts a new year, else Copy
    Special,   // the record class sets it itself
};

// The value a column has after clear: a text for text columns, a number for the others.
struct ColumnDefault {
    const char* text = "";
    double number = 0;
    constexpr ColumnDefault(const char* t) : text(t) {}
    constexpr ColumnDefault(double n) : number(n) {}
    constexpr ColumnDefault(int n) : number(n) {}
};

inline constexpr std::size_t kNoAlias = static_cast<std::size_t>(-1);

struct ColumnDef {
    const char* name; // the column's name in the database
    ColumnKind kind;
    std::uint32_t width;    // text: bytes of the buffer (at most width - 1 characters); else 0
    std::uint32_t sqlWidth; // characters the database column declares; 0 means width - 1
    CopyRule copy;
    ColumnDefault value;
    std::size_t aliasOf; // a column whose buffer and status this one binds, or kNoAlias

    // Bytes the binding transfers: the text width, 8 for a double, 4 for the integer.
    constexpr std::uint32_t size() const {
        return kind == ColumnKind::Text ? width : kind == ColumnKind::Number ? 8u : 4u;
    }
    constexpr std::uint32_t declaredWidth() const { return sqlWidth != 0 ? sqlWidth : width - 1; }
    // Whether a record keeps only the first declaredWidth() characters of the text (up to a NUL
    // byte, where a record's text ends): the imports count such a value among those changed.
    constexpr bool cutsText(std::string_view text) const {
        return kind == ColumnKind::Text && std::min(text.size(), text.find('\0')) > declaredWidth();
    }
    constexpr bool isAlias() const { return aliasOf != kNoAlias; }
};

// Where a column's value and status word live inside a record.
struct ColumnSlot {
    std::uint32_t offset;
    std::uint32_t status;
};

// A column table without its length in the type, for code that serves every record class.
struct ColumnTableView {
    std::span<const ColumnDef> columns;
    std::span<const ColumnSlot> places;
    std::uint32_t dataSize;
    std::uint32_t statusCount;

    // Index of the column with this name (matched without regard to ASCII case), or kNoAlias.
    std::size_t find(std::string_view name) const;
};

template <std::size_t N> struct ColumnTable {
    std::array<ColumnDef, N> columns;
    std::array<ColumnSlot, N> places{};
    std::uint32_t dataSize = 0;
    std::uint32_t statusCount = 0;

    constexpr ColumnTableView view() const { return {columns, places, dataSize, statusCount}; }
    static constexpr std::size_t size() { return N; }
};

// Lays out a column table: doubles first (8-byte aligned), then the integer, then the texts; an
// alias column shares the slot of its target. Bad tables fail to compile (the throw is reached).
template <std::size_t N> constexpr ColumnTable<N> makeColumnTable(const std::array<ColumnDef, N>& cols) {
    ColumnTable<N> t{cols};
    std::uint32_t offset = 0;
    for (ColumnKind kind : {ColumnKind::Number, ColumnKind::Integer, ColumnKind::Text}) {
        for (std::size_t i = 0; i < N; ++i) {
            const ColumnDef& c = cols[i];
            if (c.kind != kind || c.isAlias()) {
                continue;
            }
            if (c.kind == ColumnKind::Text && c.width < 2) {
                throw "a text column needs room for one character and its terminator";
            }
            if (c.kind != ColumnKind::Text && c.width != 0) {
                throw "only text columns have a width";
            }
            t.places[i].offset = offset;
            offset += c.size();
        }
    }
    t.dataSize = (offset + 7u) / 8u * 8u;
    for (std::size_t i = 0; i < N; ++i) {
        const ColumnDef& c = cols[i];
        if (!c.isAlias()) {
            t.places[i].status = t.statusCount++;
            continue;
        }
        if (c.aliasOf >= i || cols[c.aliasOf].isAlias() || cols[c.aliasOf].kind != c.kind ||
            cols[c.aliasOf].width != c.width) {
            throw "an alias must share an earlier column of the same kind and width";
        }
        t.places[i] = t.places[c.aliasOf];
    }
    return t;
}

// A column of a known kind, so that a text accessor cannot be given a number column.
template <ColumnKind K> struct ColumnRef { std::size_t index; };
using TextColumn = ColumnRef<ColumnKind::Text>;
using NumberColumn = ColumnRef<ColumnKind::Number>;
using IntegerColumn = ColumnRef<ColumnKind::Integer>;

// The operations of every record, over the type-free view (RecordLayout.cpp).
namespace recordops {
void clear(const ColumnTableView& t, unsigned char* data, std::uint32_t* status);
RWCString text(const ColumnTableView& t, const unsigned char* data, std::size_t i);
void setText(const ColumnTableView& t, unsigned char* data, std::size_t i, std::string_view value);
double number(const ColumnTableView& t, const unsigned char* data, std::size_t i);
void setNumber(const ColumnTableView& t, unsigned char* data, std::size_t i, double value);
std::int32_t integer(const ColumnTableView& t, const unsigned char* data, std::size_t i);
void setInteger(const ColumnTableView& t, unsigned char* data, std::size_t i, std::int32_t value);
// Copies column i from src by the column's kind (texts cut to width - 1).
void copyColumn(const ColumnTableView& t, unsigned char* data, const unsigned char* src, std::size_t i);
// Sets column i to its cleared value.
void resetColumn(const ColumnTableView& t, unsigned char* data, std::size_t i);
// Applies every column's copy rule (Special columns are left to the caller) and sets every status
// word to 0, so that the next write stores every column with its value.
void copyByRules(const ColumnTableView& t, unsigned char* data, std::uint32_t* status,
                 const unsigned char* src, bool newYear);
} // namespace recordops

// Storage, accessors and binding of a record class over its column table. Records are plain
// values: the copy constructor and assignment copy every buffer byte and every status word.
template <const auto& Table> class CRecord : public CADORecordBinding {
public:
    static constexpr ColumnTableView columns() { return Table.view(); }
    static constexpr std::size_t columnCount() { return Table.size(); }

    CRecord() { clear(); }

    // Every text empty (all bytes NUL), every number 0, every status word 0, then the defaults: the
    // bytes of a record cleared once, since a record is cleared for every row read or written.
    void clear() {
        static const auto cleared = [] {
            alignas(8) std::array<unsigned char, Table.dataSize> data;
            std::array<std::uint32_t, Table.statusCount> status;
            recordops::clear(columns(), data.data(), status.data());
            return data;
        }();
        data_ = cleared;
        status_.fill(0);
    }

    RWCString text(TextColumn c) const { return recordops::text(columns(), data_.data(), c.index); }
    // Stores at most width - 1 characters of the text (253 of BASINFO.Comments, the column's width).
    void setText(TextColumn c, const RWCString& v) {
        recordops::setText(columns(), data_.data(), c.index, v.view());
    }
    double number(NumberColumn c) const { return recordops::number(columns(), data_.data(), c.index); }
    void setNumber(NumberColumn c, double v) { recordops::setNumber(columns(), data_.data(), c.index, v); }
    std::int32_t integer(IntegerColumn c) const {
        return recordops::integer(columns(), data_.data(), c.index);
    }
    void setInteger(IntegerColumn c, std::int32_t v) {
        recordops::setInteger(columns(), data_.data(), c.index, v);
    }

    // By 0-based column index, for code that walks all columns; the kind must match the column's.
    RWCString textAt(std::size_t i) const { return recordops::text(columns(), data_.data(), i); }
    void setTextAt(std::size_t i, const RWCString& v) {
        recordops::setText(columns(), data_.data(), i, v.view());
    }
    double numberAt(std::size_t i) const { return recordops::number(columns(), data_.data(), i); }
    void setNumberAt(std::size_t i, double v) { recordops::setNumber(columns(), data_.data(), i, v); }
    std::int32_t integerAt(std::size_t i) const { return recordops::integer(columns(), data_.data(), i); }
    void setIntegerAt(std::size_t i, std::int32_t v) { recordops::setInteger(columns(), data_.data(), i, v); }

    // The binding status word of column i (an alias shares its target's).
    std::uint32_t statusAt(std::size_t i) const { return status_[Table.places[i].status]; }
    void setStatusAt(std::size_t i, std::uint32_t s) { status_[Table.places[i].status] = s; }

    // Addresses of column i's buffer and status word, for the record binding.
    unsigned char* valueAddress(std::size_t i) { return data_.data() + Table.places[i].offset; }
    std::uint32_t* statusAddress(std::size_t i) { return &status_[Table.places[i].status]; }

    // Equal in every buffer byte and status word.
    friend bool operator==(const CRecord& a, const CRecord& b) {
        return a.data_ == b.data_ && a.status_ == b.status_;
    }

    // One entry per column in ordinal order, every one written by AddNew and Update, then the
    // all-zero end; shared by all records of the class.
    static const ADO_BINDING_ENTRY* bindingEntries() {
        static constexpr auto entries = makeEntries(std::make_index_sequence<Table.size()>());
        return entries.data();
    }
    const ADO_BINDING_ENTRY* GetADOBindingEntries() const override { return bindingEntries(); }

protected:
    void copyByRules(const CRecord& src, bool newYear) {
        recordops::copyByRules(columns(), data_.data(), status_.data(), src.data_.data(), newYear);
    }
    void copyColumn(const CRecord& src, std::size_t i) {
        recordops::copyColumn(columns(), data_.data(), src.data_.data(), i);
    }

private:
    template <std::size_t I> static void* valueLocation(CADORecordBinding& r) {
        return static_cast<CRecord&>(r).valueAddress(I);
    }
    template <std::size_t I> static void* statusLocation(CADORecordBinding& r) {
        return static_cast<CRecord&>(r).statusAddress(I);
    }
    template <std::size_t I> static constexpr ADO_BINDING_ENTRY entry() {
        constexpr ColumnDef c = Table.columns[I];
        ADO_BINDING_ENTRY e;
        e.ulOrdinal = static_cast<std::uint32_t>(I + 1);
        e.wDataType = static_cast<std::uint16_t>(c.kind == ColumnKind::Text     ? adVarChar
                                                 : c.kind == ColumnKind::Number ? adDouble
                                                                                : adInteger);
        e.ulSize = c.size();
        e.value = &valueLocation<I>;
        e.status = &statusLocation<I>;
        e.fModify = true;
        return e;
    }
    template <std::size_t... I>
    static constexpr std::array<ADO_BINDING_ENTRY, sizeof...(I) + 1> makeEntries(std::index_sequence<I...>) {
        return {entry<I>()..., ADO_BINDING_ENTRY{}};
    }

    alignas(8) std::array<unsigned char, Table.dataSize> data_;
    std::array<std::uint32_t, Table.statusCount> status_;
};

// Column table definitions from an X-macro list LIST(C, CX), where
//   C(name, kind, width, rule, default)                          names the column as written, and
//   CX(ident, "sql name", kind, width, sqlWidth, rule, default, alias)  gives every field.
// KELMO_DEFINE_COLUMNS(ns, LIST) makes ns::Index (0-based column indexes) and ns::table.
#define KELMO_COL_ENUM(ident, kind, width, rule, value) ident,
#define KELMO_COLX_ENUM(ident, sql, kind, width, sqlWidth, rule, value, alias) ident,
#define KELMO_COL_DEF(ident, kind, width, rule, value)                                                       \
    ColumnDef{#ident, ColumnKind::kind, width, 0, CopyRule::rule, ColumnDefault(value), kNoAlias},
#define KELMO_COLX_DEF(ident, sql, kind, width, sqlWidth, rule, value, alias)                                \
    ColumnDef{sql,                                                                                           \
              ColumnKind::kind,                                                                              \
              width,                                                                                         \
              sqlWidth,                                                                                      \
              CopyRule::rule,                                                                                \
              ColumnDefault(value),                                                                          \
              static_cast<std::size_t>(alias)},
#define KELMO_DEFINE_COLUMNS(ns, LIST)                                                                       \
    namespace ns {                                                                                           \
    enum Index : std::size_t { LIST(KELMO_COL_ENUM, KELMO_COLX_ENUM) };                                      \
    inline constexpr auto table = makeColumnTable(std::array{LIST(KELMO_COL_DEF, KELMO_COLX_DEF)});          \
    }

// Inside a record class: one typed constant per column, named as the column (CBasinfoRec::PersonalNo).
#define KELMO_COL_REF(ident, kind, width, rule, value)                                                       \
    static constexpr ColumnRef<ColumnKind::kind> ident{Index::ident};
#define KELMO_COLX_REF(ident, sql, kind, width, sqlWidth, rule, value, alias)                                \
    static constexpr ColumnRef<ColumnKind::kind> ident{Index::ident};
#define KELMO_RECORD_COLUMNS(ns, LIST)                                                                       \
    using Index = ns::Index;                                                                                 \
    LIST(KELMO_COL_REF, KELMO_COLX_REF)
