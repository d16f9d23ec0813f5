// A client's material list MATERIALLISTA: rows added once, deleted by all their columns, and the
// whole list saved in one transaction, on both engines.

#include "LetterTestSupport.h"

#include "db/CRekoMateriallistaRec.h"

using namespace dbtest;

namespace {

using MaterialLists = DbTest;
using Rec = CRekoMateriallistaRec;

// Date and remark are the same in every row, so rows differ only by the arguments given. The
// apostrophe in the remark has to survive both storing and the comparison made when deleting.
Rec makeRow(const RWCString& key, const RWCString& material, const RWCString& in = "in",
            const RWCString& out = "ut") {
    Rec rec;
    rec.setText(Rec::PersonalNo, key);
    rec.setText(Rec::datum, "2013-05-01");
    rec.setText(Rec::materialinut, material);
    rec.setText(Rec::ovrigt, "O'Hara");
    rec.setText(Rec::inlamnat, in);
    rec.setText(Rec::utlamnat, out);
    return rec;
}

long rowsOf(const Environment& env, const char* key) {
    return env.count(RWCString("SELECT * FROM MATERIALLISTA WHERE PersonalNo = '") + key + "'");
}

} // namespace

TEST_P(MaterialLists, RowIsAddedOnceAndDeletedByAllItsColumns) {
    CDataBase db("2013");
    // A client without rows gives false and no box; the check for no messages at the end covers
    // this call too.
    EXPECT_FALSE(db.getMateriallista("5566"));
    EXPECT_TRUE(db.updateMateriallista(makeRow("5566", "Kvitton"), false));
    // An identical row is accepted with true but not added again. The next one differs only in
    // what was handed out, which is enough to make it a new row, hence 2.
    EXPECT_TRUE(db.updateMateriallista(makeRow("5566", "Kvitton"), false));
    EXPECT_TRUE(db.updateMateriallista(makeRow("5566", "Kvitton", "in", "annat"), false));
    EXPECT_TRUE(db.getMateriallista("5566"));
    EXPECT_EQ(rowsOf(env(), "5566"), 2);
    // The handed-in and handed-out entries go to their own columns, whatever their positions.
    EXPECT_EQ(env().count("SELECT * FROM MATERIALLISTA WHERE inlamnat = 'in' AND utlamnat = 'annat'"), 1);

    // With true the call deletes. The two entries are swapped here, so no row matches in all
    // columns: nothing goes, yet the call succeeds.
    EXPECT_TRUE(db.updateMateriallista(makeRow("5566", "Kvitton", "ut", "in"), true));
    EXPECT_EQ(rowsOf(env(), "5566"), 2);
    // Takes the in/ut row only; the one with annat stays, leaving 1.
    EXPECT_TRUE(db.updateMateriallista(makeRow("5566", "Kvitton"), true));
    EXPECT_EQ(rowsOf(env(), "5566"), 1);

    EXPECT_TRUE(db.updateMateriallista(makeRow("7788", "Annat"), false));
    EXPECT_TRUE(db.deletePNoInMateriallista("5566"));
    EXPECT_FALSE(db.getMateriallista("5566"));
    EXPECT_TRUE(db.getMateriallista("7788"));
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(MaterialLists, SavingReplacesTheClientsListWhole) {
    CDataBase db("2013");
    ASSERT_TRUE(db.updateMateriallista(makeRow("5566", "Gammal"), false));
    ASSERT_TRUE(db.updateMateriallista(makeRow("7788", "Annan kund"), false));
    // Rows of the list belong to the client saved, whatever key they carry.
    EXPECT_TRUE(db.saveMateriallista(
        "5566", {makeRow("5566", "Ny 1"), makeRow("", "Ny 2"), makeRow("5566", "Ny 1")}));
    EXPECT_EQ(rowsOf(env(), "5566"), 2);
    EXPECT_EQ(env().count("SELECT * FROM MATERIALLISTA WHERE materialinut = 'Gammal'"), 0);
    EXPECT_EQ(rowsOf(env(), "7788"), 1);
    // An empty list is a valid save that removes all of the client's rows.
    EXPECT_TRUE(db.saveMateriallista("5566", {}));
    EXPECT_FALSE(db.getMateriallista("5566"));
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(MaterialLists, FailedSaveKeepsTheOldList) {
    CDataBase db("2013");
    ASSERT_TRUE(db.saveMateriallista("5566", {makeRow("5566", "Gammal 1"), makeRow("5566", "Gammal 2")}));
    // The delete goes through; the first new row does not.
    refuseWrites(env(), "MATERIALLISTA", "INSERT");
    // The old rows are deleted before the insert is refused, so finding both of them afterwards
    // shows that the whole transaction was rolled back.
    EXPECT_FALSE(db.saveMateriallista("5566", {makeRow("5566", "Ny")}));
    EXPECT_EQ(errorBoxNames(boxes), std::vector<RWCString>{"saveMateriallista"});
    EXPECT_EQ(rowsOf(env(), "5566"), 2);
    EXPECT_EQ(env().count("SELECT * FROM MATERIALLISTA WHERE materialinut = 'Ny'"), 0);

    // Cleared so that the list compared at the end holds only the failures from here on.
    boxes.clear();
    // Inserts are still refused, so adding a single row fails as well.
    EXPECT_FALSE(db.updateMateriallista(makeRow("5566", "Ny"), false));
    env().run({"DROP TABLE MATERIALLISTA"});
    EXPECT_FALSE(db.updateMateriallista(makeRow("5566", "Gammal 1"), true));
    EXPECT_FALSE(db.deletePNoInMateriallista("5566"));
    // The result is false, as for a client without rows; only the box tells the failure apart.
    EXPECT_FALSE(db.getMateriallista("5566"));
    // The first updateMateriallista is the refused insert, the second the deletion from the
    // dropped table.
    EXPECT_EQ(errorBoxNames(boxes), (std::vector<RWCString>{"updateMateriallista", "updateMateriallista",
                                                            "deletePNoInMateriallista", "getMateriallista"}));
}

KELMO_ON_BOTH_ENGINES(MaterialLists);
