// Properties every record class shares: cleared values, widths, copies and the copyFrom rules.

#include "db/tests/AllRecords.h"
#include "platform/rw/cp1252Literal.h"

#include <cstring>
#include <map>
#include <string>

namespace {

// Runs one set of typed tests over every class in AllRecordTypes, then pins particular layouts in
// plain tests. Each typed test takes the column table from R::columns() and walks it by index;
// that same index selects the column's value, its status and its binding entry. What differs
// between tables comes from two constant maps keyed by recordTable<R>(): cleared values, where a
// missing table means no special defaults, and copyFrom exceptions, where an entry is required.
// Tests share nothing but these constants, so their order does not matter.
struct Expected {
    // Compared with the column's name byte for byte, so upper and lower case must agree with the
    // column table.
    const char* column;
    const char* text; // nullptr for a number column
    // Read for Number columns alone. Text entries put 0 here, and an Integer column is expected to
    // clear to 0 whatever stands here.
    double number;
};

// The cleared values other than empty and 0, per table.
const std::map<std::string, std::vector<Expected>> kDefaults = {
    {"APPDATA",
     {{"Status", nullptr, 32},
      {"NoterasIRovanta", nullptr, 1},
      {"MedlemISvenskaKyrkan", nullptr, 1},
      {"KontoPlan", nullptr, 1},
      {"Fordelningsnyckel", nullptr, 1},
      {"AvsnittIndelningFile", "BAS2000", 0},
      {"tlAvsnittIndelningFile", "BAS2000 KOSTNADSINDELAD", 0}}},
    {"SKATTEDEK", {{"MomsMonth", nullptr, 1}}},
    {"FLIKINST",
     {{"program", "Alla program", 0},
      {"handlaggare", "Alla handläggare"_cp, 0},
      {"pNoInterval", "-", 0},
      {"mainform", "Alla huvudblanketter", 0},
      {"status", nullptr, 63},
      {"anstand", nullptr, 4}}},
};

// Columns that copyFrom does not take over (keep), sets to their cleared value (reset) or sets by
// a rule of its own (special, tested apart), per table; every other column is taken over. APPDATA
// as copied within the same year by a program other than this system's.
struct CopyExceptions {
    std::vector<std::string> keep;
    std::vector<std::string> reset;
    // Empty by default, so that a table without such columns needs to give only the first two
    // lists. Names here must exist in the table, but their values are not compared.
    std::vector<std::string> special = {};
};
// Looked up with at(), which throws when the table is absent, so a class with copyFrom needs an
// entry even if it is empty. An empty entry means that every column must equal the source.
const std::map<std::string, CopyExceptions> kCopyExceptions = {
    {"BASINFO", {{"ExtraText9"}, {"Civilstand", "ReservNum"}}},
    {"HANDLAGGARE", {{"ExtraNum1", "ExtraNum2", "ExtraNum3", "ReservNum"}, {}}},
    {"BYRAUPPGIFTER", {}},
    {"FLIKINST",
     {{"ExtraText1", "ExtraText2", "ExtraText3", "ExtraNum1", "ExtraNum2", "ExtraNum3"}, {"ReservNum"}}},
    {"FAAB", {}},
    {"ANSTAND",
     {{"ExtraText1", "ExtraText2", "ExtraText3", "ExtraNum1", "ExtraNum2", "ExtraNum3"}, {"ReservNum"}}},
    {"HISTORIK", {{}, {"Id"}}},
    {"STATUS", {}},
    {"PAMINNELSESTATUS", {}},
    {"SKATTEDEK", {{}, {"ReservNum"}}},
    {"FOLJEBREV",
     {{"ExtraText1", "ExtraText2", "ExtraText3", "ExtraNum1", "ExtraNum2", "ExtraNum3"}, {"Id"}}},
    {"DOKUMENT", {}},
    {"MATERIALLISTA", {}},
    {"CHECKLISTAANTAGANDE", {}},
    {"CHECKLISTABETALUPPDRAG", {}},
    {"APPDATA",
     {{"ExtraText1", "ExtraText2", "ExtraText3", "ExtraNum1", "ExtraNum2", "ExtraNum3", "ProgramText",
       "ProgramPath"},
      {"ReservNum"},
      {"Rakenskapsar", "ForegaendeRakenskapsar"}}},
    {"REKO1",
     {{},
      {"Matlevdagar1", "Matlevdagar2", "Matlevdagar3", "Vitesbelopp"},
      {"Matlev1", "Matlev2", "Matlev3", "ViteText", "Paminnelse2"}}},
    {"MALLAR", {{}, {"41"}, {"ViteText"}}},
};

bool contains(const std::vector<std::string>& names, std::string_view name) {
    for (const std::string& n : names) {
        if (n == name) {
            return true;
        }
    }
    return false;
}

template <class R> class RecordClassTest : public testing::Test {};
// A class added to AllRecordTypes gets every typed test below with no further code, apart from the
// map entries its table needs.
TYPED_TEST_SUITE(RecordClassTest, AllRecordTypes, RecordTypeNames);

// Compares a cleared record with a new one, then checks the new one column by column, so the
// detailed checks hold for both construction and clear().
TYPED_TEST(RecordClassTest, ClearGivesTheDefaultsAndEmptiesEverythingElse) {
    using R = TypeParam;
    // The conditional yields a temporary vector, which the const reference keeps alive to the end
    // of the test; the pointer e below relies on that.
    const auto& defaults =
        kDefaults.count(recordTable<R>()) ? kDefaults.at(recordTable<R>()) : std::vector<Expected>{};
    const ColumnTableView t = R::columns();
    // The main loop starts from the table's columns and would pass over a default whose name
    // matches none of them, so each name is looked up first.
    for (const Expected& d : defaults) {
        EXPECT_NE(t.find(d.column), kNoAlias) << d.column;
    }

    // Every value and status is dirtied first; on a newly constructed record the comparison would
    // pass even if clear() did nothing.
    R reused = filledRecord<R>('q');
    for (std::size_t i = 0; i < t.columns.size(); ++i) {
        reused.setStatusAt(i, 3);
    }
    reused.clear();
    const R fresh;
    EXPECT_TRUE(reused == fresh);
    for (std::size_t i = 0; i < t.columns.size(); ++i) {
        const ColumnDef& c = t.columns[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fresh.statusAt(i), 0u);
        // Stays null for a column without an entry, which must then be empty or 0. If a name were
        // listed twice, the last entry would count.
        const Expected* e = nullptr;
        for (const Expected& d : defaults) {
            if (std::string_view(d.column) == c.name) {
                e = &d;
            }
        }
        switch (c.kind) {
        case ColumnKind::Text:
            EXPECT_EQ(fresh.textAt(i), RWCString(e ? e->text : ""));
            break;
        case ColumnKind::Number:
            EXPECT_EQ(fresh.numberAt(i), e ? e->number : 0.0);
            break;
        case ColumnKind::Integer:
            EXPECT_EQ(fresh.integerAt(i), 0);
            break;
        }
    }
}

TYPED_TEST(RecordClassTest, TextsAreCutToWidthLessOne) {
    using R = TypeParam;
    R rec;
    const ColumnTableView t = R::columns();
    for (std::size_t i = 0; i < t.columns.size(); ++i) {
        const ColumnDef& c = t.columns[i];
        if (c.kind != ColumnKind::Text) {
            continue;
        }
        SCOPED_TRACE(c.name);
        // Width - 1 characters, or the narrower database column's width (BASINFO.Comments).
        const RWCString fits('\xC5', c.declaredWidth());
        // A text of exactly the declared width must come back whole. The byte 0xC5 lies outside
        // ASCII, so this also shows that such letters are kept and count as one character.
        rec.setTextAt(i, fits);
        EXPECT_EQ(rec.textAt(i), fits);
        // Ten more than the buffer size is over either limit. For BASINFO.Comments, with width 255
        // and declared width 253, 265 characters go in and 253 remain.
        rec.setTextAt(i, RWCString('x', c.width + 10));
        EXPECT_EQ(rec.textAt(i), RWCString('x', c.declaredWidth()));
        // A buffer filled to its end by other means reads as its first width - 1 bytes.
        std::memset(rec.valueAddress(i), 'y', c.width);
        // Here only the buffer limits the text, not the declared width: Comments reads back as 254
        // characters, one more than setTextAt would have stored.
        EXPECT_EQ(rec.textAt(i), RWCString('y', c.width - 1));
    }
}

TYPED_TEST(RecordClassTest, CopiesEqualTheirSourceInEveryByte) {
    using R = TypeParam;
    R source = filledRecord<R>('a');
    const ColumnTableView t = R::columns();
    for (std::size_t i = 0; i < t.columns.size(); ++i) {
        // The width test keeps the writes to v[1] and v[2] inside the buffer.
        if (t.columns[i].kind == ColumnKind::Text && t.columns[i].width > 3) {
            // Bytes after the terminator, as a binding may leave them, are copied too.
            unsigned char* v = source.valueAddress(i);
            // The text now ends after one byte, so the 'z' lies beyond what textAt returns. A copy
            // made text by text would lose it and fail the memcmp below.
            v[1] = '\0';
            v[2] = 'z';
        }
        source.setStatusAt(i, 3);
    }
    const R copied(source);
    R assigned;
    assigned = source;
    // The copy constructor and the assignment operator are separate paths, so both results go
    // through the same checks.
    for (const R* r : std::array<const R*, 2>{&copied, &assigned}) {
        EXPECT_TRUE(*r == source);
        for (std::size_t i = 0; i < t.columns.size(); ++i) {
            const ColumnDef& c = t.columns[i];
            EXPECT_EQ(std::memcmp(const_cast<R*>(r)->valueAddress(i), source.valueAddress(i), c.size()), 0)
                << c.name;
            EXPECT_EQ(r->statusAt(i), 3u);
        }
    }
    // Self-assignment must leave the values as they were.
    assigned = assigned;
    EXPECT_TRUE(assigned == source);
}

TYPED_TEST(RecordClassTest, CopyFromCutsTextsAndClearsEveryStatus) {
    using R = TypeParam;
    // For a class without copyFrom the body is discarded at compile time, so no copyFrom has to
    // exist and the test passes without checking anything.
    if constexpr (RecordTraits<R>::hasCopyFrom) {
        R source = filledRecord<R>('s');
        const ColumnTableView t = R::columns();
        for (std::size_t i = 0; i < t.columns.size(); ++i) {
            source.setStatusAt(i, 3); // as a NULL read from the source database leaves it
            if (t.columns[i].kind == ColumnKind::Text) {
                std::memset(source.valueAddress(i), 'L', t.columns[i].width); // no terminator
            }
        }
        R target;
        RecordTraits<R>::copyFrom(target, source);
        for (std::size_t i = 0; i < t.columns.size(); ++i) {
            const ColumnDef& c = t.columns[i];
            SCOPED_TRACE(c.name);
            EXPECT_EQ(target.statusAt(i), 0u);
            // A column taken over must be filled to its limit exactly: the source's Comments reads
            // as 254 characters and must arrive as 253. Aliases and columns under another rule are
            // held only to the upper limit.
            if (c.kind == ColumnKind::Text && c.copy == CopyRule::Copy && !c.isAlias()) {
                EXPECT_EQ(target.textAt(i).length(), c.declaredWidth());
            } else if (c.kind == ColumnKind::Text) {
                EXPECT_LE(target.textAt(i).length(), c.declaredWidth());
            }
        }
    }
}

// Source, earlier target and cleared record are filled differently, so the value found in a column
// tells which rule was applied to it.
TYPED_TEST(RecordClassTest, CopyFromTakesOverKeepsOrResetsEachColumn) {
    using R = TypeParam;
    if constexpr (RecordTraits<R>::hasCopyFrom) {
        const CopyExceptions& ex = kCopyExceptions.at(recordTable<R>());
        const R source = filledRecord<R>('s');
        // Kept apart from target, which copyFrom overwrites, to supply the expected values of the
        // kept columns.
        const R before = filledRecord<R>('t');
        R target = before;
        RecordTraits<R>::copyFrom(target, source);
        const R cleared;
        const ColumnTableView t = R::columns();
        // A misspelt exception would match no column and silently leave the real one expected to
        // equal the source, so every listed name must be found.
        for (const std::vector<std::string>* names : {&ex.keep, &ex.reset, &ex.special}) {
            for (const std::string& n : *names) {
                EXPECT_NE(t.find(n), kNoAlias) << n;
            }
        }
        for (std::size_t i = 0; i < t.columns.size(); ++i) {
            const char* name = t.columns[i].name;
            if (contains(ex.special, name)) {
                continue;
            }
            // The order decides if a name stands in two lists: special first, then keep, then
            // reset. In BASINFO, ExtraText9 must still hold its 't' filling, Civilstand its
            // cleared value and Name the 's' filling.
            const R& expected = contains(ex.keep, name)    ? before
                                : contains(ex.reset, name) ? cleared
                                                           : source;
            EXPECT_TRUE(sameValue(target, expected, i)) << name;
        }
    }
}

// The layouts the rest of the system relies on: column counts, and the widths that other code cuts
// its texts to or that stored rows depend on.
TEST(RecordLayout, CountsAndNotableWidths) {
    EXPECT_EQ(CBasinfoRec::columnCount(), 59u);
    EXPECT_EQ(CAppDataRec::columnCount(), 50u);
    EXPECT_EQ(CHandlaggareRec::columnCount(), 29u);
    EXPECT_EQ(CByraRec::columnCount(), 12u);
    EXPECT_EQ(CFlikInstRec::columnCount(), 53u);
    EXPECT_EQ(CFaabRec::columnCount(), 15u);
    EXPECT_EQ(CAnstandRec::columnCount(), 11u);
    EXPECT_EQ(CContactRec::columnCount(), 14u);
    EXPECT_EQ(CContactOld::columnCount(), 11u);
    EXPECT_EQ(CStatusRec::columnCount(), 2u);
    EXPECT_EQ(CStatusRecKund::columnCount(), 49u);
    EXPECT_EQ(CSkatteDekRec::columnCount(), 17u);
    EXPECT_EQ(CMall::columnCount(), 37u);
    EXPECT_EQ(CRekoRec::columnCount(), 91u);
    // 77 columns but only 76 statuses, because two of the columns share one; see the sharing test
    // below.
    EXPECT_EQ(CRekoMallRec::columnCount(), 77u);
    EXPECT_EQ(CRekoDokumentRec::columnCount(), 6u);
    EXPECT_EQ(CRekoMateriallistaRec::columnCount(), 6u);
    EXPECT_EQ(CRekoChecklistaantagandeRec::columnCount(), 36u);
    EXPECT_EQ(CRekoChecklistabetaluppdragRec::columnCount(), 40u);

    struct Width {
        ColumnTableView table;
        // Counted from 1, like the ordinals of the binding entries.
        std::size_t ordinal;
        const char* name;
        // width is the buffer size with room for the terminator, declared the longest text stored.
        // Number columns have width 0, and their declared value is not compared.
        std::uint32_t width, declared;
    };
    const Width widths[] = {
        {CBasinfoRec::columns(), 3, "Name", 61, 60},
        {CBasinfoRec::columns(), 13, "Comments", 255, 253},
        {CBasinfoRec::columns(), 51, "ReservNum", 0, 0},
        {CAppDataRec::columns(), 47, "ReservNum", 0, 0},
        {CStatusRecKund::columns(), 1, "PersonalNo", 20, 19},
        {CStatusRecKund::columns(), 2, "Paminnelse1", 50, 49},
        {CStatusRecKund::columns(), 49, "Datum12", 50, 49},
        {CContactRec::columns(), 3, "Kommentar", 401, 400},
        {CContactOld::columns(), 3, "Kommentar", 250, 249},
        {CRekoMateriallistaRec::columns(), 5, "utlamnat", 50, 49},
        {CRekoMateriallistaRec::columns(), 6, "inlamnat", 100, 99},
        {CRekoRec::columns(), 1, "Rekomall", 255, 254},
        {CRekoRec::columns(), 2, "PersonalNo", 50, 49},
        {CRekoRec::columns(), 16, "Avtaletgallerfrom", 12, 11},
        {CRekoRec::columns(), 48, "Avtaletgaller", 50, 49},
        {CRekoRec::columns(), 89, "Kontrolluppgifter", 10, 9},
        {CRekoMallRec::columns(), 19, "Malltyp", 50, 49},
        {CRekoMallRec::columns(), 25, "1", 12, 11},
        {CRekoMallRec::columns(), 72, "48", 50, 49},
        {CRekoMallRec::columns(), 73, "ViteText", 100, 99},
        {CRekoChecklistaantagandeRec::columns(), 7, "s70", 255, 254},
        {CRekoChecklistaantagandeRec::columns(), 23, "s45", 255, 254},
        {CRekoChecklistabetaluppdragRec::columns(), 19, "s310", 255, 254},
        {CRekoChecklistabetaluppdragRec::columns(), 40, "NamePDF", 250, 249},
    };
    for (const Width& w : widths) {
        // Ordinal 13, Comments, is index 12. An ordinal of 0 would wrap round and read outside the
        // table.
        const ColumnDef& c = w.table.columns[w.ordinal - 1];
        EXPECT_STREQ(c.name, w.name) << w.ordinal;
        EXPECT_EQ(c.width, w.width) << w.name;
        if (c.kind == ColumnKind::Text) {
            EXPECT_EQ(c.declaredWidth(), w.declared) << w.name;
        }
    }
    // This index counts from 0, so it is the column with ordinal 18.
    EXPECT_EQ(CBasinfoRec::columns().columns[17].kind, ColumnKind::Integer); // Locked
}

// Writes through each of the two names and reads through the other, with a different text the
// second time so that the first write cannot satisfy the second check.
TEST(RecordLayout, TemplateColumn40SharesColumn2) {
    CRekoMallRec rec;
    rec.setText(CRekoMallRec::Fritext1, "X");
    EXPECT_EQ(rec.text(CRekoMallRec::Nr16), RWCString("X"));
    rec.setText(CRekoMallRec::Nr16, "from 40");
    EXPECT_EQ(rec.text(CRekoMallRec::Fritext1), RWCString("from 40"));
    // The status is shared as well as the text, which is why the table has one status fewer than
    // its 77 columns.
    rec.setStatusAt(CRekoMallRec::Nr16.index, 2);
    EXPECT_EQ(rec.statusAt(CRekoMallRec::Fritext1.index), 2u);
    EXPECT_EQ(CRekoMallRec::columns().statusCount, 76u);
}

// A column cuts a text exactly when a record keeps less of it than the text up to its first NUL,
// where every record's text ends.
TEST(RecordLayout, AColumnCutsATextLongerThanItHolds) {
    using std::string_literals::operator""s;
    const ColumnDef& name = CBasinfoRec::columns().columns[CBasinfoRec::Name.index];
    const ColumnDef& comments = CBasinfoRec::columns().columns[CBasinfoRec::Comments.index];
    // Name holds 60 characters, so 60 fit and 61 are cut. With a NUL after the 60th, the tail does
    // not count and nothing is cut. The s suffix keeps the NUL inside the literal.
    const struct {
        // Must remain a reference into the column table: the index is worked out below from this
        // address, and a copied ColumnDef would give a meaningless one.
        const ColumnDef& column;
        std::string text;
        bool cut;
    } cases[] = {
        {name, std::string(60, 'x'), false},
        {name, std::string(61, 'x'), true},
        {name, std::string(60, 'x') + "\0tail"s, false},
        {name, std::string(61, 'x') + "\0"s, true},
        {name, "", false},
        {comments, std::string(253, 'x'), false},
        {comments, std::string(254, 'x'), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.column.cutsText(c.text), c.cut) << c.column.name << " " << c.text.size();
        CBasinfoRec rec;
        // The distance from the table's first column is the column's index, for instance 12 for
        // Comments.
        rec.setTextAt(static_cast<std::size_t>(&c.column - CBasinfoRec::columns().columns.data()), c.text);
        const std::string kept =
            rec.textAt(static_cast<std::size_t>(&c.column - CBasinfoRec::columns().columns.data())).std();
        // Without a NUL, find returns npos and substr gives the whole text, so one expression
        // serves every case, the empty text included.
        EXPECT_EQ(kept != c.text.substr(0, c.text.find('\0')), c.cut)
            << c.column.name << " " << c.text.size();
    }
    const ColumnDef& number = CBasinfoRec::columns().columns[CBasinfoRec::Civilstand.index];
    // A number column never reports a cut, however long the text.
    EXPECT_FALSE(number.cutsText(std::string(300, 'x')));
}

TEST(RecordLayout, LockedIsASigned32BitInteger) {
    CBasinfoRec rec;
    rec.setInteger(CBasinfoRec::Locked, -1);
    EXPECT_EQ(rec.integer(CBasinfoRec::Locked), -1);
    // The size is checked separately because -1 would also survive in a wider signed integer.
    EXPECT_EQ(CBasinfoRec::columns().columns[CBasinfoRec::Locked.index].size(), 4u);
}

} // namespace

namespace {

TYPED_TEST(RecordClassTest, BindingTableNamesEveryColumnInOrder) {
    using R = TypeParam;
    R rec;
    const ADO_BINDING_ENTRY* e = rec.GetADOBindingEntries();
    // The call on a record and the static function must return the same array, so the entries
    // belong to the class and not to one record.
    EXPECT_EQ(e, R::bindingEntries());
    const ColumnTableView t = R::columns();
    for (std::size_t i = 0; i < t.columns.size(); ++i) {
        const ColumnDef& c = t.columns[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(e[i].ulOrdinal, i + 1);
        EXPECT_EQ(e[i].wDataType, c.kind == ColumnKind::Text     ? adVarChar
                                  : c.kind == ColumnKind::Number ? adDouble
                                                                 : adInteger);
        // A text entry gives the whole buffer with its terminator, 61 for BASINFO.Name. A number
        // is 8 bytes although its column's width may be 0, as for ReservNum.
        EXPECT_EQ(e[i].ulSize, c.kind == ColumnKind::Text ? c.width : c.kind == ColumnKind::Number ? 8u : 4u);
        EXPECT_EQ(e[i].bPrecision, 0);
        EXPECT_EQ(e[i].bScale, 0);
        EXPECT_EQ(e[i].length, nullptr);
        EXPECT_TRUE(e[i].fModify);
        // value and status are functions that take a record and return the address inside it,
        // which lets one table serve every record of the class.
        EXPECT_EQ(e[i].value(rec), static_cast<void*>(rec.valueAddress(i)));
        EXPECT_EQ(e[i].status(rec), static_cast<void*>(rec.statusAddress(i)));
    }
    // One entry follows the last column, with ordinal 0 and no value function, to mark the end of
    // the array.
    const ADO_BINDING_ENTRY& end = e[t.columns.size()];
    EXPECT_EQ(end.ulOrdinal, 0u);
    EXPECT_EQ(end.wDataType, 0);
    EXPECT_EQ(end.ulSize, 0u);
    EXPECT_EQ(end.value, nullptr);
    EXPECT_FALSE(end.fModify);

    // The entries address the record they are given, so a copy is bound on its own buffers.
    R copy = rec;
    EXPECT_EQ(e[0].value(copy), static_cast<void*>(copy.valueAddress(0)));
}

} // namespace
