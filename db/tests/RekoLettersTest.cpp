// A client's REKO engagement letters in REKO1 and REKO2 and the tests of their services, on both
// engines.

#include "LetterTestSupport.h"

#include "db/CRekoRec.h"
#include "platform/rw/cp1252Literal.h"

using namespace dbtest;

namespace {

using RekoLetters = DbTest;

// The apostrophe and the å in Falt140 and the fraction in Falt5011 are there for the round trip: a
// fault in quoting, code page or decimals shows when the stored letter is compared with this one.
// 12.5 is exact in binary, so comparing for equality holds.
CRekoRec makeLetter(const RWCString& key, const RWCString& template_) {
    CRekoRec rec;
    rec.setText(CRekoRec::PersonalNo, key);
    rec.setText(CRekoRec::Rekomall, template_);
    rec.setText(CRekoRec::Falt140, "Byrån's villkor"_cp);
    rec.setText(CRekoRec::Lopande, "X");
    rec.setNumber(CRekoRec::Falt5011, 12.5);
    return rec;
}

} // namespace

// Only the exact text "1" leads to REKO1 here. "11" shows that the whole choice is compared and
// not just its first character, and an empty choice falls to REKO2 like the rest.
TEST_P(RekoLetters, TheLetterNumberChoosesTheTable) {
    const struct {
        const char* choice;
        const char* table;
    } cases[] = {{"1", "REKO1"}, {"2", "REKO2"}, {"", "REKO2"}, {"11", "REKO2"}};
    for (const auto& c : cases) {
        const CMyADODataBase::SearchStatement s = CMyADODataBase::getRekoSearchString("O'Hara", c.choice);
        EXPECT_EQ(s.text, RWCString("SELECT * FROM ") + c.table + " WHERE PersonalNo = ?") << c.choice;
        // The key travels as a bound value beside the statement, so the apostrophe of O'Hara must
        // arrive single and not doubled.
        ASSERT_EQ(s.values.size(), 1u);
        EXPECT_EQ(RWCString(static_cast<_bstr_t>(s.values[0])), "O'Hara");
    }

    CDataBase db("2013");
    const CRekoRec first = makeLetter("O'Hara", "Mall 1");
    // Each choice doubles as the template name, so reading back through "2" tells which write
    // landed last. The three writes share one key and must leave a single row in REKO2, which the
    // count at the end checks.
    for (const char* choice : {"2", "", "annat"}) {
        EXPECT_TRUE(db.updateClientReko(makeLetter("O'Hara", choice), choice));
        EXPECT_EQ(db.getRekoRecord("O'Hara", "2").text(CRekoRec::Rekomall), choice);
    }
    // Has to stand before the write with choice "1", which puts the first row into REKO1.
    EXPECT_EQ(env().count("SELECT * FROM REKO1"), 0);
    EXPECT_TRUE(db.updateClientReko(first, "1"));
    EXPECT_EQ(db.getRekoRecord("O'Hara", "1"), first);
    EXPECT_EQ(env().count("SELECT * FROM REKO2"), 1);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(RekoLetters, WritingAddsOnceThenChangesTheRowWhole) {
    CDataBase db("2013");
    // A client without a letter reads as a default record, and the box check at the end shows that
    // this is no error.
    EXPECT_EQ(db.getRekoRecord("1", "1"), CRekoRec());
    CRekoRec letter = makeLetter("1", "Mall");
    const CRekoRec copy = letter;
    EXPECT_TRUE(db.updateClientReko(letter, "1"));
    // The letter is passed in and must come back unchanged; the copy was taken before the call for
    // this comparison.
    EXPECT_EQ(letter, copy);

    CRekoRec changed = makeLetter("1", "Annan mall");
    // Lopande was "X" in the first letter. A write that skipped empty fields would leave the "X"
    // in the row and fail the comparison with the whole record below.
    changed.setText(CRekoRec::Lopande, "");
    EXPECT_TRUE(db.updateClientReko(changed, "1"));
    EXPECT_EQ(env().count("SELECT * FROM REKO1"), 1);
    EXPECT_EQ(db.getRekoRecord("1", "1"), changed);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(RekoLetters, FailedWriteIsNeverReportedDone) {
    CDataBase db("2013");
    ASSERT_TRUE(db.updateClientReko(makeLetter("1", "Kvar"), "1"));
    // Comes after the first letter is stored, since that write needs REKO1 to accept it.
    refuseWrites(env(), "REKO1");
    // The two keys take the two ways through the write: "1" has a row to change, "2" needs a new
    // one. Both must return false and show one box that names the function.
    for (const char* key : {"1", "2"}) {
        boxes.clear();
        EXPECT_FALSE(db.updateClientReko(makeLetter(key, "Ny"), "1")) << key;
        EXPECT_EQ(errorBoxNames(boxes), std::vector<RWCString>{"updateClientReko"});
    }
    boxes.clear();
    {
        // Recordsets cannot be created while this object lives. Choice "2" goes to REKO2, where
        // writes are not refused, so the failure can only come from the recordset. The block ends
        // before the tables are read again.
        CComCreateFailureScope missing("ADODB.Recordset");
        EXPECT_FALSE(db.updateClientReko(makeLetter("1", "Ny"), "2"));
    }
    EXPECT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.shown("funktionen 'updateClientReko'\r\n--- MDAC ---"));
    EXPECT_EQ(env().value("SELECT Rekomall FROM REKO1"), "Kvar");
    EXPECT_EQ(env().count("SELECT * FROM REKO2"), 0);
}

// The row decides, not its text: an empty name in REKO1 is the answer for "båda" even though REKO2
// holds "Andra". REKO2 is used for "andra", which has no row in REKO1.
TEST_P(RekoLetters, TemplateNameComesFromTheFirstLetterBeforeTheSecond) {
    insertRow(env(), "REKO1", {{"PersonalNo", _variant_t("båda"_cp)}, {"Rekomall", _variant_t("")}});
    insertRow(env(), "REKO2", {{"PersonalNo", _variant_t("båda"_cp)}, {"Rekomall", _variant_t("Andra")}});
    insertRow(env(), "REKO2", {{"PersonalNo", _variant_t("andra")}, {"Rekomall", _variant_t("Bara andra")}});
    insertRow(env(), "REKO1", {{"PersonalNo", _variant_t("null")}, {"Rekomall", _variant_t::null()}});
    insertRow(env(), "REKO2", {{"PersonalNo", _variant_t("null")}, {"Rekomall", _variant_t("Andra")}});
    CDataBase db("2013");
    EXPECT_EQ(db.getRekoFileName("båda"_cp), "");
    EXPECT_EQ(db.getRekoFileName("andra"), "Bara andra");
    EXPECT_EQ(db.getRekoFileName("ingen"), "");
    // Checked before the lookup of "null", because that one is meant to show a box.
    EXPECT_TRUE(boxes.messages.empty());
    // A NULL name in REKO1 is an error and not an empty name. The answer is empty, and "Andra"
    // from REKO2 does not step in.
    EXPECT_EQ(db.getRekoFileName("null"), "");
    EXPECT_EQ(errorBoxNames(boxes), std::vector<RWCString>{"getRekoFileName"});
}

TEST_P(RekoLetters, BookkeepingAndPayrollFlagsAreOnlyEverSet) {
    const struct {
        const char* column;
        // A single blank and "ja" count as well as "X", so the mark need not be a certain letter.
        const char* value;
        // In the order of the arguments: Lopande, Momsredovisning, Loneadmin, Skattedek. Periodisk
        // and Bokslut touch none of them.
        bool expected[4];
    } cases[] = {
        {"Lopande", "X", {true, false, false, false}},
        {"Momsredovisning", " ", {false, true, false, false}},
        {"Loneadmin", "ja", {false, false, true, false}},
        {"Skattedek", "X", {false, false, false, true}},
        {"Periodisk", "X", {false, false, false, false}},
        {"Bokslut", "X", {false, false, false, false}},
    };
    int n = 0;
    for (const auto& c : cases) {
        // A key of its own for each case, "k1" to "k6", keeps the rows of earlier cases out of the
        // lookup.
        const RWCString key = "k" + std::to_string(++n);
        insertRow(env(), "REKO1", {{"PersonalNo", _variant_t(key)}, {c.column, _variant_t(c.value)}});
        CDataBase db("2013");
        bool flags[4] = {false, false, false, false};
        db.getBokforingAndLonExist(key, flags[0], flags[1], flags[2], flags[3]);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(flags[i], c.expected[i]) << c.column << " " << i;
        }
        // A flag already set stays set.
        bool set[4] = {true, true, true, true};
        db.getBokforingAndLonExist(key, set[0], set[1], set[2], set[3]);
        EXPECT_TRUE(set[0] && set[1] && set[2] && set[3]) << c.column;
    }
    CDataBase db("2013");
    bool flags[4] = {false, false, false, false};
    db.getBokforingAndLonExist("ingen", flags[0], flags[1], flags[2], flags[3]);
    EXPECT_FALSE(flags[0] || flags[1] || flags[2] || flags[3]);

    // A NULL in one of the four leaves every flag as it was.
    insertRow(env(), "REKO1",
              {{"PersonalNo", _variant_t("null")},
               {"Lopande", _variant_t("X")},
               {"Skattedek", _variant_t::null()}});
    // The flags are still false from the call before. Lopande is marked in this row, so a true
    // flags[0] would mean that flags were handed out before the NULL was met.
    db.getBokforingAndLonExist("null", flags[0], flags[1], flags[2], flags[3]);
    EXPECT_FALSE(flags[0]);
    EXPECT_EQ(errorBoxNames(boxes), std::vector<RWCString>{"getBokforingAndLonExist"});
}

TEST_P(RekoLetters, ServicesCountOnlyForAClientOfTheRegister) {
    const struct {
        const char* column;
        bool engaged;
    } cases[] = {
        {"Spec3", true},         {"Arkiveringraken", true}, {"Lopande", true}, {"Kontrolluppgifter", false},
        {"Punktskatter", false}, {"Foraavrakning", false},  {nullptr, false}};
    int n = 0;
    CDataBase db("2013");
    for (const auto& c : cases) {
        const RWCString key = "k" + std::to_string(++n);
        env().addClient(key);
        ColumnValues row{{"PersonalNo", _variant_t(key)}};
        // The case without a column stores a letter with nothing but its key, which must not count
        // as a service.
        if (c.column) {
            row.emplace_back(c.column, _variant_t("X"));
        }
        insertRow(env(), "REKO1", row);
        EXPECT_EQ(db.getClientRekoServices(key), c.engaged) << (c.column ? c.column : "none");
    }
    // No addClient for this key: the mark in the letter is not enough without a client in the
    // register.
    insertRow(env(), "REKO1", {{"PersonalNo", _variant_t("utan kund")}, {"Spec1", _variant_t("X")}});
    EXPECT_FALSE(db.getClientRekoServices("utan kund"));
    EXPECT_TRUE(boxes.messages.empty());

    // The client is registered so that only the NULL in Ovrigt can make the answer false. The
    // marked Lopande does not rescue it, and the error box is shown.
    env().addClient("null");
    insertRow(
        env(), "REKO1",
        {{"PersonalNo", _variant_t("null")}, {"Lopande", _variant_t("X")}, {"Ovrigt", _variant_t::null()}});
    EXPECT_FALSE(db.getClientRekoServices("null"));
    EXPECT_EQ(errorBoxNames(boxes), std::vector<RWCString>{"getClientRekoServices"});
}

// TEST_P only defines the tests; this line gives them the engines to run on.
KELMO_ON_BOTH_ENGINES(RekoLetters);
