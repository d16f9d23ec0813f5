// The REKO engagement-letter templates of MALLAR: saving with the overwrite question, listing,
// reading and removing, on both engines.

#include "LetterTestSupport.h"

#include "core/CProgramSettings.h"
#include "db/CRekoMallRec.h"
#include "platform/rw/cp1252Literal.h"

using namespace dbtest;

namespace {

using RekoTemplates = DbTest;

// Must match the shown box to the letter, since the tests compare the whole text.
const RWCString kQuestion = "Angiven mall existerar redan i databasen. Vill du uppdatera den?";

// The text goes into two fields: "andra" gives Fritext1 "andra" and Nr48 "andra 48". A save that
// wrote only part of the row therefore shows when whole records are compared.
CRekoMallRec makeTemplate(const RWCString& name, const RWCString& type, const RWCString& text) {
    CRekoMallRec rec;
    rec.setText(CRekoMallRec::MallNamn, name);
    rec.setText(CRekoMallRec::Malltyp, type);
    rec.setText(CRekoMallRec::Fritext1, text);
    rec.setText(CRekoMallRec::Nr48, text + " 48");
    rec.setNumber(CRekoMallRec::Nr13, 7.25);
    rec.setText(CRekoMallRec::Foraavrakning, "X");
    return rec;
}

// Reads the table past CDataBase, so a save is not judged by the class's own reader.
// sqlTextLiteral makes names such as "Byrån's" fit for the statement.
RWCString storedText(const Environment& env, const RWCString& name, const RWCString& type) {
    return env.value("SELECT Fritext1 FROM MALLAR WHERE MallNamn = " + sqlTextLiteral(name) +
                     " AND Malltyp = " + sqlTextLiteral(type));
}

} // namespace

// The save answers 1 when the template was stored and 0 when it was not. The first save meets no
// template of that name and type, so it goes through without a question.
TEST_P(RekoTemplates, ExistingTemplateIsOverwrittenOnlyAfterYes) {
    CDataBase db("2013");
    EXPECT_EQ(db.updateClientRekoMall(makeTemplate("Byrån's"_cp, "1", "första"_cp)), 1);
    EXPECT_TRUE(boxes.messages.empty());

    // No, and a box closed without an answer, leave the template as it was.
    for (int answer : {IDNO, IDOK}) {
        // The answer is laid ready before the call, because the question is asked and answered
        // inside it.
        boxes.answerNext(answer);
        EXPECT_EQ(db.updateClientRekoMall(makeTemplate("Byrån's"_cp, "1", "andra")), 0);
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0].text, kQuestion);
        EXPECT_EQ(boxes.messages[0].caption, "Dizoro");
        EXPECT_EQ(boxes.messages[0].style, static_cast<unsigned>(MB_YESNO | MB_ICONINFORMATION));
        EXPECT_EQ(storedText(env(), "Byrån's"_cp, "1"), "första"_cp);
        // Without this the second round would find two boxes and fail the count above.
        boxes.clear();
    }

    boxes.answerNext(IDYES);
    const CRekoMallRec third = makeTemplate("Byrån's"_cp, "1", "tredje");
    EXPECT_EQ(db.updateClientRekoMall(third), 1);
    EXPECT_EQ(boxes.messages.size(), 1u);
    // The whole record is compared, so a yes must replace every field that differs and not just
    // the text.
    EXPECT_EQ(db.getRekoMallRecord("Byrån's"_cp, "1"), third);
    EXPECT_EQ(env().count("SELECT * FROM MALLAR"), 1);
}

// Name and type together make the key, and letter case counts: "Bas" of type 1, "Bas" of type 2
// and "bas" of type 1 are three templates. An empty name is turned down with 0 and without a box.
TEST_P(RekoTemplates, EmptyNamesAndOtherTypesAreNotAsked) {
    CDataBase db("2013");
    EXPECT_EQ(db.updateClientRekoMall(makeTemplate("", "1", "x")), 0);
    EXPECT_EQ(db.updateClientRekoMall(makeTemplate("Bas", "1", "ett")), 1);
    EXPECT_EQ(db.updateClientRekoMall(makeTemplate("Bas", "2", "två"_cp)), 1);
    EXPECT_EQ(db.updateClientRekoMall(makeTemplate("bas", "1", "liten")), 1);
    EXPECT_TRUE(boxes.messages.empty());
    // Four saves but three rows, as the one without a name stored nothing.
    EXPECT_EQ(env().count("SELECT * FROM MALLAR"), 3);
    EXPECT_EQ(db.getRekoMallRecord("Bas", "2").text(CRekoMallRec::Fritext1), "två"_cp);
    EXPECT_EQ(db.getRekoMallRecord("Bas", "3"), CRekoMallRec());
}

TEST_P(RekoTemplates, FailedSaveIsNeverReportedDone) {
    CDataBase db("2013");
    ASSERT_EQ(db.updateClientRekoMall(makeTemplate("Gammal", "1", "kvar")), 1);
    // Only now, since "Gammal" had to be stored first to have something to overwrite.
    refuseWrites(env(), "MALLAR");
    // "Ny" does not exist, so no question comes before the error.
    EXPECT_EQ(db.updateClientRekoMall(makeTemplate("Ny", "1", "x")), 0);
    EXPECT_EQ(errorBoxNames(boxes), std::vector<RWCString>{"updateClientRekoMall"});
    boxes.clear();
    boxes.answerNext(IDYES);
    EXPECT_EQ(db.updateClientRekoMall(makeTemplate("Gammal", "1", "ny")), 0);
    // An overwrite shows two boxes in this order: the question, then the error of the refused
    // write. The yes must not turn into a 1.
    EXPECT_EQ(errorBoxNames(boxes), (std::vector<RWCString>{kQuestion, "updateClientRekoMall"}));
    boxes.clear();
    {
        // Names a template that does not exist, so no question is asked and the missing recordset
        // is the only thing that can go wrong.
        CComCreateFailureScope missing("ADODB.Recordset");
        EXPECT_EQ(db.updateClientRekoMall(makeTemplate("Ny", "1", "x")), 0);
    }
    EXPECT_TRUE(boxes.shown("funktionen 'updateClientRekoMall'\r\n--- MDAC ---"));
    EXPECT_EQ(env().count("SELECT * FROM MALLAR"), 1);
    EXPECT_EQ(storedText(env(), "Gammal", "1"), "kvar");
}

// By the byte values of code page 1252: A is 0x41, B 0x42, b 0x62 and Å 0xC5. So "Bas" comes
// before "bas", and "Årsmall" comes last. The rows are inserted in another order, so the order
// must come from the listing.
TEST_P(RekoTemplates, NamesOfATypeAreAddedInByteOrder) {
    CDataBase db("2013");
    for (const char* name : {"bas", "Bas", "Årsmall"_cp, "Allmän"_cp}) {
        insertRow(env(), "MALLAR", {{"MallNamn", _variant_t(name)}, {"Malltyp", _variant_t("2")}});
    }
    insertRow(env(), "MALLAR", {{"MallNamn", _variant_t("Annan typ")}, {"Malltyp", _variant_t("1")}});
    CTextList list;
    CTextList* p = &list;
    EXPECT_EQ(db.getRekoMallList(p, "3"), 0);
    EXPECT_TRUE(list.list().isEmpty());
    // The answer is 1 for a list that got names, not the number of names: four are added here.
    // Type "3" above has none and gives 0 with the list untouched.
    EXPECT_EQ(db.getRekoMallList(p, "2"), 1);
    EXPECT_EQ(texts(list), (std::vector<RWCString>{"Allmän"_cp, "Bas", "bas", "Årsmall"_cp}));
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(RekoTemplates, RemovingDeletesOneTemplateAndEmptiesTheInvoiceStaffSetting) {
    CDataBase db("2013");
    insertRow(env(), "MALLAR", {{"MallNamn", _variant_t("O'Mall")}, {"Malltyp", _variant_t("1")}});
    insertRow(env(), "MALLAR", {{"MallNamn", _variant_t("O'Mall")}, {"Malltyp", _variant_t("2")}});
    // The second round asks for a template that does not exist. It still answers true and empties
    // the setting, which is why the setting is filled anew in each round.
    for (const char* name : {"O'Mall", "saknas"}) {
        env().setSetting(keys::kUnderlagFakturaHandlaggare, "AB");
        EXPECT_TRUE(db.removeRekoMall(name, "1"));
        EXPECT_EQ(db.makeSettings().getSettingString(keys::kUnderlagFakturaHandlaggare), "") << name;
    }
    // Same name, other type: the template of type "2" is the one that stays.
    EXPECT_EQ(env().value("SELECT Malltyp FROM MALLAR"), "2");
    EXPECT_EQ(env().count("SELECT * FROM MALLAR"), 1);
    EXPECT_TRUE(boxes.messages.empty());

    env().setSetting(keys::kUnderlagFakturaHandlaggare, "AB");
    refuseWrites(env(), "MALLAR");
    EXPECT_FALSE(db.removeRekoMall("O'Mall", "2"));
    EXPECT_EQ(errorBoxNames(boxes), std::vector<RWCString>{"removeRekoMall"});
    // A removal that failed must leave the setting alone, so the setting may not be emptied ahead
    // of the delete and stay so.
    EXPECT_EQ(db.makeSettings().getSettingString(keys::kUnderlagFakturaHandlaggare), "AB");
}

TEST_P(RekoTemplates, ReadersShowTheirBoxWhenTheTableIsGone) {
    CDataBase db("2013");
    // The readers must turn the database error into a box and an empty result: 0 for the list, a
    // default record for the single template.
    env().run({"DROP TABLE MALLAR"});
    CTextList list;
    CTextList* p = &list;
    EXPECT_EQ(db.getRekoMallList(p, "1"), 0);
    EXPECT_EQ(db.getRekoMallRecord("x", "1"), CRekoMallRec());
    EXPECT_EQ(errorBoxNames(boxes), (std::vector<RWCString>{"getRekoMallList", "getRekoMallRecord"}));
}

KELMO_ON_BOTH_ENGINES(RekoTemplates);
