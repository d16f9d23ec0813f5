// The saved checklists: rows of an imported database added unless present, the existence tests,
// the names, the PDF link, and table names checked before they reach a statement; on both engines.

#include "LetterTestSupport.h"

#include "db/CRekoChecklistaantagandeRec.h"
#include "db/CRekoChecklistabetaluppdragRec.h"
#include "platform/rw/cp1252Literal.h"

using namespace dbtest;

namespace {

using Checklists = DbTest;
using Like = CRekoChecklistaantagandeRec;
using Betal = CRekoChecklistabetaluppdragRec;

// The tables that take rows through the Like record. CHECKLISTABETALUPPDRAG is not among them, as
// it has its own record class and its own add method.
constexpr const char* kLikeShaped[] = {"CHECKLISTAANTAGANDE", "CHECKLISTABOKSLUTSMOTE", "CHECKLISTASTRUKTUR",
                                       "CHECKRAPPKUND", "CHECKUTVARDUPPDRAG"};

// Every answer "<letter><column>", the key, the name and a PDF link.
template <class Rec> Rec makeChecklist(const RWCString& key, const RWCString& name, char answer) {
    // The loop writes every column, key and name included, so the three real values must be set
    // after it. With answer 'a' the column s20 holds "as20", which tells the tests whose row was
    // stored.
    Rec rec;
    for (std::size_t i = 0; i < Rec::columnCount(); ++i) {
        rec.setTextAt(i, RWCString(std::string(1, answer)) + Rec::columns().columns[i].name);
    }
    rec.setText(Rec::PersonalNo, key);
    rec.setText(Rec::Name, name);
    rec.setText(Rec::NamePDF, "/pdf/" + name + ".pdf");
    return rec;
}

} // namespace

TEST_P(Checklists, ImportedChecklistIsAddedUnlessTheClientHasOneOfThatName) {
    CDataBase db("2013");
    for (const char* table : kLikeShaped) {
        SCOPED_TRACE(table);
        // The apostrophe in the key breaks any statement that puts the key in without doubling it.
        Like first = makeChecklist<Like>("O'Hara", "Bas", 'a');
        first.setText(Like::s155, "");
        // The forms may spell the table in either case.
        RWCString lower = table;
        lower.toLower();
        EXPECT_TRUE(db.addToChecklista(first, lower));
        // True means the client has such a checklist, not that a row was added: the count stays at
        // 1 and s20 still has the first row's answer.
        EXPECT_TRUE(db.addToChecklista(makeChecklist<Like>("O'Hara", "Bas", 'b'), table));
        const RWCString where =
            RWCString(" FROM ") + table + " WHERE PersonalNo = 'O''Hara' AND Name = 'Bas'";
        EXPECT_EQ(env().count("SELECT *" + where), 1);
        EXPECT_EQ(env().value("SELECT s20" + where), "as20");
        EXPECT_EQ(env().value("SELECT s155" + where), "");
        // A copied row has no PDF link.
        EXPECT_EQ(env().value("SELECT NamePDF" + where), "");
        // Names are compared with case, so "bas" is a further checklist beside "Bas" and the table
        // ends with two rows.
        EXPECT_TRUE(db.addToChecklista(makeChecklist<Like>("O'Hara", "bas", 'c'), table));
        EXPECT_EQ(env().count(RWCString("SELECT * FROM ") + table), 2);
    }
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(Checklists, ImportedPaymentChecklistIsAddedUnlessAnEqualRowIsThere) {
    CDataBase db("2013");
    const Betal row = makeChecklist<Betal>("1", "Bas", 'a');
    EXPECT_TRUE(db.addToChecklistaBetaluppdrag(row));
    // Here the whole row decides and not just client and name. The link cannot count in that
    // comparison: the record carries one, the stored row has it blank, and the two are still taken
    // as equal.
    EXPECT_TRUE(db.addToChecklistaBetaluppdrag(row));
    EXPECT_EQ(env().count("SELECT * FROM CHECKLISTABETALUPPDRAG"), 1);
    // One answer differs: a further row of the same client and name.
    Betal other = row;
    other.setText(Betal::s175, "annat");
    EXPECT_TRUE(db.addToChecklistaBetaluppdrag(other));
    EXPECT_EQ(env().count("SELECT * FROM CHECKLISTABETALUPPDRAG WHERE PersonalNo = '1' AND Name = 'Bas'"), 2);
    // A stored NULL equals nothing.
    env().run({"UPDATE CHECKLISTABETALUPPDRAG SET s160 = NULL"});
    EXPECT_TRUE(db.addToChecklistaBetaluppdrag(row));
    EXPECT_EQ(env().count("SELECT * FROM CHECKLISTABETALUPPDRAG"), 3);
    EXPECT_EQ(env().count("SELECT * FROM CHECKLISTABETALUPPDRAG WHERE NamePDF = ''"), 3);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(Checklists, TableNamesFromCallersAreCheckedBeforeAnyStatement) {
    CDataBase db("2013");
    insertRow(env(), "CHECKRAPPKUND", {{"PersonalNo", _variant_t("1")}, {"Name", _variant_t("Bas")}});
    // Joined into a statement unchecked, this text would empty the table; the row inserted above
    // is there to show that it does not.
    const RWCString hostile = "CHECKRAPPKUND; DELETE FROM CHECKRAPPKUND";
    CTextList list;
    CTextList* p = &list;
    RWCString pdf = "kvar";
    EXPECT_FALSE(db.addToChecklista(makeChecklist<Like>("2", "Ny", 'a'), hostile));
    // A table that exists is refused as well when its rows have another shape than this method
    // writes. BASINFO below is likewise a real table but no checklist.
    EXPECT_FALSE(db.addToChecklista(makeChecklist<Like>("2", "Ny", 'a'), "CHECKLISTABETALUPPDRAG"));
    EXPECT_FALSE(db.getChecklistaExist("1", hostile));
    EXPECT_EQ(db.handlaggareExistInCheckLista("1", "Bas", "BASINFO"), 0);
    EXPECT_EQ(db.getNamnList(p, hostile, "1"), 0);
    EXPECT_FALSE(db.ifPDFExist("1", hostile, "Bas", pdf));
    EXPECT_FALSE(db.updateNamePDF("1", hostile, "Bas", "/x.pdf"));
    // Seven refused calls give seven boxes in the order of the calls. addToChecklista puts the
    // table name in its box, and updateNamePDF reports under executeQuestion.
    EXPECT_EQ(errorBoxNames(boxes),
              (std::vector<RWCString>{hostile, "CHECKLISTABETALUPPDRAG", "getChecklistaExist",
                                      "handlaggareExistInCheckLista", "getNamnList", "ifPDFExist",
                                      "executeQuestion"}));
    EXPECT_TRUE(boxes.messages[0].text.contains("Tabellen " + hostile + " finns inte i databasen."));
    EXPECT_EQ(env().count("SELECT * FROM CHECKRAPPKUND"), 1);
    EXPECT_EQ(env().count("SELECT * FROM CHECKLISTABETALUPPDRAG"), 0);
    // A refused call leaves the caller's text and list as they were.
    EXPECT_EQ(pdf, "kvar");
    EXPECT_TRUE(list.list().isEmpty());
}

TEST_P(Checklists, EachKindTellsWhetherTheClientHasOne) {
    using ExistenceTest = bool (CMyADODataBase::*)(RWCString);
    // The last two tables have no existence method of their own; the null pointer sends them to
    // the general getChecklistaExist.
    const struct {
        const char* table;
        ExistenceTest test;
    } kinds[] = {{"CHECKLISTAANTAGANDE", &CMyADODataBase::getCheckAntagandeExist},
                 {"CHECKLISTABETALUPPDRAG", &CMyADODataBase::getCheckBetuppdragExist},
                 {"CHECKLISTABOKSLUTSMOTE", &CMyADODataBase::getCheckBokslutsmoteExist},
                 {"CHECKLISTASTRUKTUR", &CMyADODataBase::getCheckStrukturExist},
                 {"CHECKRAPPKUND", nullptr},
                 {"CHECKUTVARDUPPDRAG", nullptr}};
    CDataBase db("2013");
    auto has = [&](const auto& kind, const RWCString& key) {
        // Member access binds tighter than the pointer-to-member operator, so this calls the
        // method that kind.test points to on db.
        return kind.test ? (db.*kind.test)(key) : db.getChecklistaExist(key, kind.table);
    };
    for (const auto& kind : kinds) {
        // By now the same client has rows in the tables visited earlier, so a method that looked
        // in the wrong one would answer true here.
        EXPECT_FALSE(has(kind, "1")) << kind.table;
        insertRow(env(), kind.table, {{"PersonalNo", _variant_t("1")}, {"Name", _variant_t(kind.table)}});
        EXPECT_TRUE(has(kind, "1")) << kind.table;
        EXPECT_TRUE(db.getChecklistaExist("1", kind.table));
        EXPECT_FALSE(has(kind, "2")) << kind.table;
    }
    // Each kind answers for its own table only.
    EXPECT_EQ(env().count("SELECT * FROM CHECKRAPPKUND"), 1);
    EXPECT_TRUE(boxes.messages.empty());

    env().run({"DROP TABLE CHECKLISTASTRUKTUR"});
    // The client had a row in this table, so false comes from the failed query, and that failure
    // is reported in a box.
    EXPECT_FALSE(db.getCheckStrukturExist("1"));
    EXPECT_EQ(errorBoxNames(boxes), std::vector<RWCString>{"getCheckStrukturExist"});
    boxes.clear();
    CComCreateFailureScope missing("ADODB.Recordset");
    // This client still has a row here, so false again stands for a failure, but one that stays
    // without a box.
    EXPECT_FALSE(db.getCheckAntagandeExist("1"));
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(Checklists, NamesAreMergedIntoTheListInByteOrder) {
    CDataBase db("2013");
    // Byte order puts capitals before small letters, so "Bas" precedes "bas", and in CP1252 Ä (C4)
    // comes before Å (C5) and Ö (D6), unlike in the Swedish alphabet.
    for (const char* name : {"bas", "Översikt"_cp, "Allmän"_cp, "Ärende"_cp, "Åtgärd"_cp, "Bas"}) {
        insertRow(env(), "CHECKUTVARDUPPDRAG", {{"PersonalNo", _variant_t("1")}, {"Name", _variant_t(name)}});
    }
    insertRow(env(), "CHECKUTVARDUPPDRAG", {{"PersonalNo", _variant_t("2")}, {"Name", _variant_t("Annan")}});
    CTextList list;
    // An entry already in the list is kept and sorted in with the new ones; being the start of
    // "Bas", it lands just before it.
    list.append("B");
    CTextList* p = &list;
    // A client without checklists gives 0 and leaves the list untouched.
    EXPECT_EQ(db.getNamnList(p, "CHECKUTVARDUPPDRAG", "3"), 0);
    EXPECT_EQ(texts(list), std::vector<RWCString>{"B"});
    EXPECT_EQ(db.getNamnList(p, "CHECKUTVARDUPPDRAG", "1"), 1);
    EXPECT_EQ(texts(list), (std::vector<RWCString>{"Allmän"_cp, "B", "Bas", "bas", "Ärende"_cp, "Åtgärd"_cp,
                                                   "Översikt"_cp}));
    EXPECT_EQ(db.handlaggareExistInCheckLista("1", "Bas", "CHECKUTVARDUPPDRAG"), 1);
    EXPECT_EQ(db.handlaggareExistInCheckLista("1", "Saknas", "CHECKUTVARDUPPDRAG"), 0);
    // Client 2 has a row and "Bas" exists, but not together: key and name must match in the same
    // row.
    EXPECT_EQ(db.handlaggareExistInCheckLista("2", "Bas", "CHECKUTVARDUPPDRAG"), 0);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(Checklists, PdfLinkIsStoredAndRead) {
    CDataBase db("2013");
    insertRow(env(), "CHECKLISTASTRUKTUR", {{"PersonalNo", _variant_t("1")}, {"Name", _variant_t("O'Bas")}});
    RWCString pdf = "kvar";
    EXPECT_FALSE(db.ifPDFExist("1", "CHECKLISTASTRUKTUR", "Saknas", pdf));
    EXPECT_EQ(pdf, "kvar");
    // The row exists with a blank link, so the answer is false although the text is overwritten.
    // When no row was found, as above, the caller's text is kept.
    EXPECT_FALSE(db.ifPDFExist("1", "CHECKLISTASTRUKTUR", "O'Bas", pdf));
    EXPECT_EQ(pdf, "");

    EXPECT_TRUE(db.updateNamePDF("1", "CHECKLISTASTRUKTUR", "O'Bas", "/pdf/O'Bas.pdf"));
    // An update that matches no row still counts as done, and the count below shows that it adds
    // none.
    EXPECT_TRUE(db.updateNamePDF("1", "CHECKLISTASTRUKTUR", "Saknas", "/pdf/saknas.pdf"));
    EXPECT_TRUE(db.ifPDFExist("1", "CHECKLISTASTRUKTUR", "O'Bas", pdf));
    EXPECT_EQ(pdf, "/pdf/O'Bas.pdf");
    EXPECT_EQ(env().count("SELECT * FROM CHECKLISTASTRUKTUR"), 1);
    EXPECT_TRUE(boxes.messages.empty());

    env().run({"UPDATE CHECKLISTASTRUKTUR SET NamePDF = NULL"});
    pdf = "kvar";
    // A NULL link is not read as a blank one: the caller's text is kept and a box from ifPDFExist
    // appears.
    EXPECT_FALSE(db.ifPDFExist("1", "CHECKLISTASTRUKTUR", "O'Bas", pdf));
    EXPECT_EQ(pdf, "kvar");
    refuseWrites(env(), "CHECKLISTASTRUKTUR");
    EXPECT_FALSE(db.updateNamePDF("1", "CHECKLISTASTRUKTUR", "O'Bas", "/pdf/ny.pdf"));
    EXPECT_EQ(errorBoxNames(boxes), (std::vector<RWCString>{"ifPDFExist", "executeQuestion"}));
}

TEST_P(Checklists, FailedImportIsNeverReportedDone) {
    CDataBase db("2013");
    for (const char* table : {"CHECKLISTAANTAGANDE", "CHECKLISTABETALUPPDRAG"}) {
        // Only inserts are refused, so the search for an existing row still works and the failure
        // comes at the adding itself.
        refuseWrites(env(), table, "INSERT");
    }
    EXPECT_FALSE(db.addToChecklista(makeChecklist<Like>("1", "Bas", 'a'), "CHECKLISTAANTAGANDE"));
    EXPECT_FALSE(db.addToChecklistaBetaluppdrag(makeChecklist<Betal>("1", "Bas", 'a')));
    // The two methods name their boxes differently: addToChecklista by the table, the payment
    // variant by its own name.
    EXPECT_EQ(errorBoxNames(boxes),
              (std::vector<RWCString>{"CHECKLISTAANTAGANDE", "addToChecklistaBetaluppdrag"}));
}

KELMO_ON_BOTH_ENGINES(Checklists);
