// The firm's own data: read, copied in by the imports and tested for, on both engines.

#include "StaffTestSupport.h"

#include "db/CByraRec.h"
#include "platform/rw/cp1252Literal.h"

using namespace dbtest;

using FirmData = DbTest;

namespace {

// The firm's row is recognised by the fixed text in the column Byrauppgift. firmRow stores the
// same text, and the two must stay equal or the existence check would miss the imported row.
constexpr const char* kFirmQuery = "SELECT * FROM BYRAUPPGIFTER WHERE Byrauppgift = 'byrauppgift'";

// Only some columns are set; the others keep the defaults of a new record.
CByraRec firmRow(const char* name, double namnHand) {
    CByraRec r;
    r.setText(CByraRec::PersonalNo, "5560000000");
    r.setText(CByraRec::Name, name);
    r.setText(CByraRec::City, "Göteborg"_cp);
    r.setText(CByraRec::Mail, "byrån@exempel.se"_cp);
    r.setText(CByraRec::Byrauppgift, "byrauppgift");
    r.setNumber(CByraRec::NamnHand, namnHand);
    r.setNumber(CByraRec::TelHand, 0);
    r.setNumber(CByraRec::MailHand, 1);
    return r;
}

} // namespace

TEST_P(FirmData, WithoutTheFirmRowEverythingIsEmpty) {
    // A row with another key is present, so a reader that simply took the first row would return
    // "Fel".
    insertRow(env(), "BYRAUPPGIFTER", {{"Byrauppgift", _variant_t("annan")}, {"Name", _variant_t("Fel")}});
    CDataBase db("2013");
    EXPECT_TRUE(db.getByrauppgifter() == CByraRec());
    EXPECT_FALSE(db.byraUppgiftExist(kFirmQuery));
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(FirmData, ImportAddsTheRowThenOverwritesItsOtherColumns) {
    CDataBase db("2013");
    EXPECT_TRUE(db.addToByrauppgifter(firmRow("Byrån O'Hara AB"_cp, 1)));
    EXPECT_TRUE(db.byraUppgiftExist(kFirmQuery));
    CByraRec read = db.getByrauppgifter();
    // The whole record is compared, so columns that firmRow leaves alone must also come back equal
    // to a new record's defaults.
    EXPECT_TRUE(read == firmRow("Byrån O'Hara AB"_cp, 1)) << read.text(CByraRec::Name);

    CByraRec changed = firmRow("Nya byrån"_cp, 0);
    changed.setText(CByraRec::Kontaktperson, "");
    // The key column is unchanged, so the import finds the existing row and overwrites it instead
    // of adding a second one.
    EXPECT_TRUE(db.addToByrauppgifter(changed));
    EXPECT_EQ(env().count("SELECT * FROM BYRAUPPGIFTER"), 1);
    read = db.getByrauppgifter();
    EXPECT_EQ(read.text(CByraRec::Name), "Nya byrån"_cp);
    EXPECT_EQ(read.number(CByraRec::NamnHand), 0);
    EXPECT_EQ(read.number(CByraRec::MailHand), 1);
    // An empty text is stored as the empty text, never NULL.
    EXPECT_EQ(env().value("SELECT Kontaktperson FROM BYRAUPPGIFTER"), "");
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(FirmData, FailuresShowTheBoxAndGiveTheDefaults) {
    env().run({"DROP TABLE BYRAUPPGIFTER"});
    CDataBase db("2013");
    // The result is the same as for a missing row, so only the box tells a caller that the read
    // failed.
    EXPECT_TRUE(db.getByrauppgifter() == CByraRec());
    EXPECT_FALSE(db.byraUppgiftExist(kFirmQuery));
    EXPECT_FALSE(db.addToByrauppgifter(firmRow("Byrån"_cp, 1)));
    EXPECT_EQ(boxNames(boxes),
              (std::vector<std::string>{"getByrauppgifter", "byraUppgiftExist", "addToByrauppgifter"}));
}

KELMO_ON_BOTH_ENGINES(FirmData);
