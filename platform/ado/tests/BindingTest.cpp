/*
 * Checks how a C++ record bound to a record set exchanges values with the current row. The entry
 * table pairs members of CKundRec with column positions; binding and cursor moves fill the record,
 * while the binding's AddNew and Update take values from it and are followed by the record set's
 * own Update. Status words beside the members report what happened to a value or ask for NULL. The
 * fixture creates KUND with two rows and keeps one connection open for the tests.
 */
#include "AdoTestSupport.h"

#include "platform/ado/Ado.h"
#include "platform/ado/RecordBinding.h"
#include "platform/rw/cp1252Literal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using namespace adotest;

// A record of the table KUND in its column order: key, name (width 10), amount, lock, a short
// text (width 5) bound again as the sixth column. The table has a seventh column the binding
// leaves alone.
class CKundRec : public CADORecordBinding {
public:
    const ADO_BINDING_ENTRY* GetADOBindingEntries() const override;
    // The size counts the terminator and must be at least 1, as size - 1 would wrap round at 0.
    // Clearing the member first removes the rest of a longer earlier text and leaves the
    // terminator in place: with size 10 at most 9 bytes are copied.
    void setText(char* member, std::size_t size, const char* t) {
        std::memset(member, 0, size);
        std::memcpy(member, t, std::min(std::strlen(t), size - 1));
    }

    char personalNo[20] = {};
    // A status left at 0 sends the member's value as it stands, even an empty text or a zero.
    std::uint32_t personalNoStatus = 0;
    // Narrower than its column, which takes 30 characters, so that reading can show truncation.
    char name[10] = {};
    std::uint32_t nameStatus = 0;
    double amount = 0.0;
    std::uint32_t amountStatus = 0;
    std::int32_t locked = 0;
    std::uint32_t lockedStatus = 0;
    char code[5] = {};
    std::uint32_t codeStatus = 0;
};

// The order matters for code: on reading, column 6 overwrites what column 5 put there, and on
// writing both columns get the same text. The list is handed out as a bare pointer without a
// count, so the empty entry marks its end.
constexpr ADO_BINDING_ENTRY kundEntries[] = {
    adoBindingEntry<&CKundRec::personalNo, &CKundRec::personalNoStatus>(1),
    adoBindingEntry<&CKundRec::name, &CKundRec::nameStatus>(2),
    adoBindingEntry<&CKundRec::amount, &CKundRec::amountStatus>(3),
    adoBindingEntry<&CKundRec::locked, &CKundRec::lockedStatus>(4),
    adoBindingEntry<&CKundRec::code, &CKundRec::codeStatus>(5),
    adoBindingEntry<&CKundRec::code, &CKundRec::codeStatus>(6),
    ADO_BINDING_ENTRY{},
};

const ADO_BINDING_ENTRY* CKundRec::GetADOBindingEntries() const {
    return kundEntries;
}

class Binding : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // After a skip there is no database, and db() would dereference a null pointer.
        if (IsSkipped()) {
            return;
        }
        // Row 2 supplies the NULLs and a name too long for its member. The default of Extra shows
        // later whether an insert left that unbound column out.
        db().run({"CREATE TABLE KUND (PersonalNo VARCHAR(20) PRIMARY KEY, Name VARCHAR(30), Belopp DOUBLE "
                  "PRECISION, "
                  "Locked INTEGER, Kod VARCHAR(4), Kod2 VARCHAR(4), Extra VARCHAR(10) DEFAULT 'orörd')"_cp,
                  "INSERT INTO KUND VALUES ('1', 'Åsa "_cp
                  "Öberg', 2.5, 1, 'abcd', 'x', 'e')"_cp,
                  "INSERT INTO KUND VALUES ('2', 'Ett mycket långt namn', NULL, NULL, NULL, NULL, 'e')"_cp});
        c = db().open();
    }
    // The source is a statement by default and a table name with adCmdTable. The optimistic lock
    // lets the same helper serve the tests that change rows.
    _RecordsetPtr open(const char* source, long options = adCmdText) {
        _RecordsetPtr rs;
        rs.CreateInstance("ADODB.Recordset");
        rs->Open(source, c, adOpenKeyset, adLockOptimistic, options);
        return rs;
    }
    // Still open when TearDown removes the database, since members are destroyed only with the
    // fixture object; on the server the FORCE of the drop ends its session.
    _ConnectionPtr c;
};

TEST_P(Binding, FillsTheRecordByColumnPositionAndFollowsTheCursor) {
    _RecordsetPtr rs = open("SELECT * FROM KUND ORDER BY PersonalNo");
    IADORecordBindingPtr binding(rs);
    ASSERT_TRUE(binding);
    CKundRec rec;
    // Fills rec from the current row at once and keeps its address: the cursor moves below refill
    // it without another call. The record must therefore stay alive and in place while it is
    // bound.
    binding->BindToRecordset(&rec);
    EXPECT_STREQ(rec.personalNo, "1");
    EXPECT_STREQ(rec.name, "Åsa "_cp
                           "Öberg"_cp);
    EXPECT_EQ(rec.amount, 2.5);
    EXPECT_EQ(rec.locked, 1);
    EXPECT_STREQ(rec.code, "x"); // column 6 came last into the member bound twice
    EXPECT_EQ(rec.nameStatus, adFldOK);

    rs->MoveNext();
    EXPECT_STREQ(rec.personalNo, "2");
    EXPECT_STREQ(rec.name, "Ett mycke"); // cut to width - 1
    EXPECT_EQ(rec.nameStatus, adFldTruncated);
    // A NULL resets the member, here from 2.5 to 0.0, so nothing of the previous row stays behind;
    // only the status tells it from a stored zero.
    EXPECT_EQ(rec.amount, 0.0);
    EXPECT_EQ(rec.amountStatus, adFldNull);
    EXPECT_EQ(rec.locked, 0);
    EXPECT_EQ(rec.lockedStatus, adFldNull);
    EXPECT_STREQ(rec.code, "");

    CKundRec copy = rec; // records are values
    rs->MovePrevious();
    EXPECT_STREQ(rec.personalNo, "1");
    EXPECT_STREQ(copy.personalNo, "2");
}

TEST_P(Binding, AddsThroughTheTableFormAndChangesTheCurrentRow) {
    // Adding: the table form, the binding's AddNew, then the record set's Update.
    _RecordsetPtr rs = open("KUND", adCmdTable);
    IADORecordBindingPtr binding(rs);
    CKundRec local;
    binding->BindToRecordset(&local);
    CKundRec caller;
    caller.setText(caller.personalNo, sizeof caller.personalNo, "3");
    caller.setText(caller.name, sizeof caller.name, "Nils O'Ha"); // exactly width - 1
    // A third has no finite binary or decimal form, so the exact comparison below shows that no
    // digits are lost on the way.
    caller.amount = 1.0 / 3.0;
    caller.locked = -5;
    caller.setText(caller.code, sizeof caller.code, "\xE5\xE4\xF6\"");
    // Assigned after the binding, which may fill local and would then overwrite values set
    // earlier. The status words are copied too, all 0 in caller, so every bound value is sent.
    local = caller;
    ASSERT_TRUE(rs->Supports(adAddNew));
    binding->AddNew(&local);
    ASSERT_EQ(local.personalNoStatus, adFldOK);
    rs->Update();
    rs->Close();

    rs = open("SELECT * FROM KUND WHERE PersonalNo = '3'");
    ASSERT_EQ(rs->GetRecordCount(), 1);
    EXPECT_EQ(text(rs->GetCollect("Name")), "Nils O'Ha");
    EXPECT_EQ(static_cast<double>(rs->GetCollect("Belopp")), 1.0 / 3.0);
    EXPECT_EQ(static_cast<long>(rs->GetCollect("Locked")), -5);
    EXPECT_EQ(text(rs->GetCollect("Kod")), "\xE5\xE4\xF6\"");
    EXPECT_EQ(text(rs->GetCollect("Kod2")), "\xE5\xE4\xF6\"");
    EXPECT_EQ(text(rs->GetCollect("Extra")), "orörd"_cp); // after the last bound column: untouched

    // Changing: bind (the record gets the row), take the caller's values, Update, Update.
    binding = IADORecordBindingPtr(rs);
    binding->BindToRecordset(&local);
    // The rest of caller, key '3' included, still holds what was inserted, so the update writes
    // the same key back.
    caller.setText(caller.name, sizeof caller.name, "Ändrad"_cp);
    caller.amount = 0.0;
    local = caller;
    ASSERT_TRUE(rs->Supports(adUpdate));
    binding->Update(&local);
    ASSERT_EQ(local.personalNoStatus, adFldOK);
    rs->Update();
    rs->Close();
    EXPECT_EQ(rowCount(c, "SELECT * FROM KUND WHERE PersonalNo = '3' AND Name = 'Ändrad' AND Belopp = 0"_cp),
              1);
}

TEST_P(Binding, StatusWordsAskForNullAndForTheColumnDefault) {
    _RecordsetPtr rs = open("KUND", adCmdTable);
    IADORecordBindingPtr binding(rs);
    CKundRec rec;
    rec.setText(rec.personalNo, sizeof rec.personalNo, "4");
    rec.amountStatus = adFldNull;
    binding->AddNew(&rec);
    rs->Update();
    // The word works in both directions: set before the call it asks for NULL, afterwards it gives
    // the outcome. The request is thereby used up and must be set again for another write.
    EXPECT_EQ(rec.amountStatus, adFldOK);
    rs->Close();
    rs = open("SELECT * FROM KUND WHERE PersonalNo = '4'");
    EXPECT_TRUE(rs->GetCollect("Belopp").isNull());
    EXPECT_EQ(text(rs->GetCollect("Name")), ""); // status 0: the empty text, not NULL
    EXPECT_EQ(static_cast<long>(rs->GetCollect("Locked")), 0);
}

TEST_P(Binding, ARecordWiderThanTheRecordSetIsRefused) {
    _RecordsetPtr rs = open("SELECT PersonalNo, Name FROM KUND");
    IADORecordBindingPtr binding(rs);
    CKundRec rec;
    _com_error e = comErrorOf([&] { binding->BindToRecordset(&rec); });
    EXPECT_EQ(e.Error(), adoHresult(adErrInvalidArgument));
    // Columns 1 and 2 exist, so entry 3 is the first one outside the record set, and the message
    // names it.
    EXPECT_NE(RWCString(e.Description()).index("kolumn 3"), RW_NPOS);
}

TEST_P(Binding, AKeyTooLongForItsColumnMarksItsStatus) {
    // Six columns satisfy every entry of the binding, so the only thing wrong is the key: 11
    // characters for a width of 5.
    db().run({"CREATE TABLE SMAL (PersonalNo VARCHAR(5), Name VARCHAR(20), Belopp DOUBLE PRECISION, Locked "
              "INTEGER, "
              "Kod VARCHAR(4), Kod2 VARCHAR(4))"});
    _RecordsetPtr rs = open("SMAL", adCmdTable);
    IADORecordBindingPtr binding(rs);
    CKundRec rec;
    rec.setText(rec.personalNo, sizeof rec.personalNo, "55010112345");
    // A text too long is cut when read into a member, but refused when written to a column.
    EXPECT_EQ(errorOf([&] { binding->AddNew(&rec); }), DB_E_DATAOVERFLOW);
    EXPECT_EQ(rec.personalNoStatus, adFldDataOverflow);
    rs->Close();
    EXPECT_EQ(rowCount(c, "SELECT * FROM SMAL"), 0);
}

KELMO_ON_BOTH_ENGINES(Binding);

} // namespace
