#include "ReportTestSupport.h"

#include "reports/ReportFactory.h"
#include "reports/checklists/CCHECKKLIENTNIVA_1.h"
#include "reports/checklists/CChecklistForm.h"

#include "core/FilesAndPaths.h"
#include "db/CDataBase.h"
#include "db/VariantValues.h"
#include "db/tests/DbTestSupport.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/testing/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <map>

namespace {

using namespace reporttest;

constexpr const char* kClient = "551212-1234";
constexpr const char* kOtherClient = "660101-0000";
constexpr std::int32_t kFirmRoutinesClient = 701000021;

struct Kind {
    std::int32_t formNo;
    const char* table;
    std::int32_t rows;
};
// The checklist forms of one layout, and the one with two more rows.
constexpr Kind kKinds[] = {
    {802, "CHECKLISTAANTAGANDE", 14},    {804, "CHECKLISTABETALUPPDRAG", 16},
    {807, "CHECKLISTABOKSLUTSMOTE", 14}, {808, "CHECKLISTASTRUKTUR", 14},
    {809, "CHECKRAPPKUND", 14},          {810, "CHECKUTVARDUPPDRAG", 14},
};

// A client chosen on the firm-routines form, and a checklist form of the client, as its window's
// form object sees them.
class ChecklistForms : public dbtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        env().addClient(kClient, "Anna Andersson");
        env().addClient(kOtherClient, "Bo Berg");
        database = std::make_unique<CDataBase>("2013");
        ASSERT_TRUE(database->openDatabase(env().dataFolder().c_str(), "rovantak"));
        database->setDatabaseAvailable(1);
        document = std::make_unique<CReportDocument>();
        document->host.setDatabase(database.get());
        document->add(701);
        for (const Kind& k : kKinds) {
            document->add(k.formNo);
        }
        chooseClient(kClient);
        use(kKinds[0]);
    }
    void TearDown() override {
        form.reset();
        document.reset();
        database.reset();
        DbTest::TearDown();
    }

    // A new form object of the kind, as a newly opened window gets, recalculated.
    void use(const Kind& shownKind) {
        kind = shownKind;
        form.reset(dynamic_cast<CChecklistForm*>(
            createReportForm(document->collection, kind.formNo * 1000, 1).release()));
        ASSERT_TRUE(form);
        form->recalculate();
    }
    void chooseClient(const RWCString& key) { setText(kFirmRoutinesClient, key); }
    void setText(std::int32_t fieldId, const RWCString& text) {
        CTqForm writer(document->collection, fieldId / 1000000 * 1000, 1);
        writer.setField(fieldId, text, 1);
    }
    RWCString field(std::int32_t number) const { return form->getXField(form->id(number), 1); }
    // The user types into a field of the form.
    void type(std::int32_t number, const RWCString& text) {
        form->setField(form->id(number), text, 1);
        form->fieldChanged(form->id(number));
    }
    // A click on a command field, and the change the pane reports after it.
    void click(std::int32_t number) {
        form->fieldClicked(form->id(number), 0, 0);
        form->fieldChanged(form->id(number));
    }
    // Every stored field of the form gets a text of its own.
    std::map<std::int32_t, RWCString> fillAll(const RWCString& prefix) {
        std::map<std::int32_t, RWCString> filled;
        for (const std::int32_t number : form->checklistFields()) {
            filled[number] = prefix + RWCString(std::to_string(number));
            type(number, filled[number]);
        }
        return filled;
    }
    std::map<std::int32_t, RWCString> shown() const {
        std::map<std::int32_t, RWCString> texts;
        for (const std::int32_t number : form->checklistFields()) {
            texts[number] = field(number);
        }
        return texts;
    }
    // The stored column of the client's checklist of that name; "<none>" without the row.
    RWCString stored(const RWCString& name, const char* column, const char* client = kClient) {
        _ConnectionPtr c = env().open();
        _RecordsetPtr rs = c->Execute(RWCString("SELECT ") + column + " FROM " + kind.table +
                                      " WHERE PersonalNo = '" + client + "' AND Name = '" + name + "'");
        RWCString value = "<none>";
        if (!rs->GetEOF()) {
            const _variant_t v = rs->GetFields()->GetItem(0L)->GetValue();
            value = v.isNull() ? RWCString("<null>") : RWCString(static_cast<_bstr_t>(v));
        }
        c->Close();
        return value;
    }
    int storedCount() {
        _ConnectionPtr c = env().open();
        _RecordsetPtr rs = c->Execute(RWCString("SELECT COUNT(*) FROM ") + kind.table);
        const int count = static_cast<int>(variantToDouble(rs->GetFields()->GetItem(0L)->GetValue()));
        c->Close();
        return count;
    }
    // The new-checklist command with the name typed into the naming dialog.
    void newChecklist(const RWCString& typed) {
        host().letterName = typed;
        click(CChecklistForm::kNewChecklist);
    }
    CRecordingHost& host() { return document->host; }

    std::unique_ptr<CDataBase> database;
    std::unique_ptr<CReportDocument> document;
    std::unique_ptr<CChecklistForm> form;
    Kind kind = kKinds[0];
};

TEST_P(ChecklistForms, AStoredChecklistComesBackWithItsAnswers) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.table);
        use(k);
        EXPECT_EQ(field(CChecklistForm::kClientKey), kClient);
        EXPECT_EQ(field(CChecklistForm::kClientName), "Anna Andersson");
        const std::map<std::int32_t, RWCString> answers = fillAll("Svar ");
        ASSERT_EQ(answers.size(), static_cast<std::size_t>(2 * k.rows + 5));
        newChecklist("  Start 2013 ");
        EXPECT_EQ(field(CChecklistForm::kName), "Start 2013");

        // The stored row holds every answer in its column and no PDF yet.
        EXPECT_EQ(stored("Start 2013", "s20"), "Svar 20");
        EXPECT_EQ(stored("Start 2013", "s25"), "Svar 25");
        const RWCString last = RWCString(std::to_string(25 + 10 * (k.rows - 1)));
        EXPECT_EQ(stored("Start 2013", ("s" + last).data()), "Svar " + last);
        EXPECT_EQ(stored("Start 2013", "s340"), "Svar 340");
        EXPECT_EQ(stored("Start 2013", "NamePDF"), "");

        // Switching to the empty entry and back, and a new window, show the same answers.
        type(CChecklistForm::kName, "");
        EXPECT_EQ(field(20), "");
        type(CChecklistForm::kName, "Start 2013");
        EXPECT_EQ(shown(), answers);
        use(k);
        EXPECT_EQ(shown(), answers);
        EXPECT_EQ(field(CChecklistForm::kName), "Start 2013");
        // An edit is stored when the window closes.
        type(30, "Ändrat"_cp);
        form->closing();
        EXPECT_EQ(stored("Start 2013", "s30"), "Ändrat"_cp);
    }
    EXPECT_TRUE(boxes.messages.empty()) << boxes.messages.front().text.data();
}

TEST_P(ChecklistForms, TheChoiceListsHoldTextsThatTheListDeletes) {
    newChecklist("Start 2013");
    env().run({"INSERT INTO HANDLAGGARE (Handlaggare, Namn) VALUES ('LH', 'Lena Holm')"});
    struct Case {
        std::int32_t number;
        std::vector<RWCString> texts;
    };
    const Case cases[] = {{CChecklistForm::kName, {"", "Start 2013"}}, {25, {"", "LH"}}};
    for (const Case& c : cases) {
        // A combo box fills a list of its own at every opening and deletes its texts with it.
        for (int opening = 0; opening < 2; ++opening) {
            RWCStringDlist list;
            form->fillList(form->id(c.number), &list);
            std::vector<RWCString> texts;
            for (const RWCString* text : list) {
                texts.push_back(*text);
            }
            EXPECT_EQ(texts, c.texts) << c.number;
            list.clearAndDestroy();
        }
    }
}

// A window that has just opened fills its name list before the form has taken over the client of
// the firm-routines form: the list holds that client's stored checklists all the same.
TEST_P(ChecklistForms, TheNameListOfAFormJustOpenedHoldsTheChosenClientsChecklists) {
    for (const Kind& k : kKinds) {
        env().run({RWCString("INSERT INTO ") + k.table + " (PersonalNo, Name) VALUES ('" + kClient +
                       "', 'Möte 2013')"_cp,
                   RWCString("INSERT INTO ") + k.table + " (PersonalNo, Name) VALUES ('" + kOtherClient +
                       "', 'Annan')"});
        setText(k.formNo * 1000000 + CChecklistForm::kClientKey, RWCString());
        std::unique_ptr<CChecklistForm> opened(dynamic_cast<CChecklistForm*>(
            createReportForm(document->collection, k.formNo * 1000, 1).release()));
        ASSERT_TRUE(opened) << k.formNo;
        RWCStringDlist list;
        opened->fillList(opened->id(CChecklistForm::kName), &list);
        std::vector<RWCString> texts;
        for (const RWCString* text : list) {
            texts.push_back(*text);
        }
        list.clearAndDestroy();
        EXPECT_EQ(texts, (std::vector<RWCString>{"", "Möte 2013"_cp})) << k.formNo;
    }
}

TEST_P(ChecklistForms, ANameThatCannotBeStoredIsRefused) {
    type(20, "Ja");
    newChecklist("A");
    type(20, "Nej");
    struct Case {
        RWCString typed;
        RWCString message;
    };
    const Case cases[] = {
        {"", "Namn är obligatoriskt. Brevet sparas ej."_cp},
        {"   ", "Namn är obligatoriskt. Brevet sparas ej."_cp},
        {"a/b", "får inte innehålla"_cp},
        {"..", "får inte innehålla"_cp},
        {"x\\..\\y", "får inte innehålla"_cp},
        {" . ", "kan inte bli namnet på en fil"_cp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.data());
        boxes.clear();
        newChecklist(c.typed);
        EXPECT_TRUE(boxes.shown(c.message));
        EXPECT_EQ(field(CChecklistForm::kName), "A");
        EXPECT_EQ(storedCount(), 1);
    }
    // A name the client already uses: only Ja replaces that checklist.
    boxes.clear();
    boxes.answerNext(IDNO);
    newChecklist("A");
    EXPECT_TRUE(boxes.shown("Angivet brev existerar redan i databasen. Vill du uppdatera det?"));
    EXPECT_EQ(stored("A", "s20"), "Ja");
    boxes.answerNext(IDYES);
    newChecklist("A");
    EXPECT_EQ(stored("A", "s20"), "Nej");
    EXPECT_EQ(storedCount(), 1);
}

TEST_P(ChecklistForms, AnotherClientAsksBeforeTheShownEditsGo) {
    const RWCString question = "Checklistan har ändrats. Vill du spara ändringarna?"_cp;
    struct Case {
        const char* name;   // the shown checklist's name, "" for an unnamed one
        int answer;         // the answer to the question
        const char* stored; // s20 of the previous client's checklist "A" afterwards
    };
    const Case cases[] = {{"A", IDYES, "Ändrat"_cp}, {"A", IDNO, "Ja"}, {"", IDYES, "Ändrat"_cp}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.answer));
        env().run({RWCString("DELETE FROM ") + kind.table});
        chooseClient(kClient);
        form->recalculate();
        type(20, "Ja");
        newChecklist("A");
        type(CChecklistForm::kName, c.name);
        type(20, "Ändrat"_cp);
        boxes.clear();
        boxes.answerNext(c.answer);
        // An unnamed checklist is named first; the name of the stored one is replaced after Ja.
        host().letterName = "A";
        if (*c.name == '\0') {
            boxes.answerNext(IDYES);
        }

        chooseClient(kOtherClient);
        form->recalculate();

        EXPECT_TRUE(boxes.shown(question));
        EXPECT_EQ(stored("A", "s20"), c.stored);
        EXPECT_EQ(field(CChecklistForm::kClientKey), kOtherClient);
        EXPECT_EQ(field(CChecklistForm::kName), "");
        EXPECT_EQ(field(20), "");
        EXPECT_EQ(storedCount(), 1);
        // Nothing is left to store, so closing asks nothing.
        boxes.clear();
        form->closing();
        EXPECT_TRUE(boxes.messages.empty());
    }
    // A checklist without edits goes without a question.
    chooseClient(kClient);
    form->recalculate();
    boxes.clear();
    chooseClient(kOtherClient);
    form->recalculate();
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(ChecklistForms, AnUnnamedChecklistIsStoredOnClosingOnlyUnderAGivenName) {
    type(20, "Ja");
    newChecklist("A");
    type(CChecklistForm::kName, "");
    type(20, "Nytt svar");

    // Nej to naming: nothing stored.
    host().offeredNames.clear();
    boxes.answerNext(IDNO);
    form->closing();
    EXPECT_TRUE(boxes.shown("Brevet saknar namn."));
    EXPECT_TRUE(host().offeredNames.empty());
    EXPECT_EQ(storedCount(), 1);

    // A stored checklist's name: replaced only after the question, and Nej keeps it.
    boxes.clear();
    boxes.answerNext(IDYES);
    boxes.answerNext(IDNO);
    host().letterName = "A";
    form->closing();
    EXPECT_TRUE(boxes.shown("Angivet brev existerar redan i databasen."));
    EXPECT_EQ(stored("A", "s20"), "Ja");

    // A name that cannot be stored is refused; a new name stores the answers.
    boxes.clear();
    boxes.answerNext(IDYES);
    host().letterName = "../B";
    form->closing();
    EXPECT_TRUE(boxes.shown("får inte innehålla"_cp));
    EXPECT_EQ(storedCount(), 1);
    boxes.answerNext(IDYES);
    host().letterName = "B";
    form->closing();
    EXPECT_EQ(stored("B", "s20"), "Nytt svar");
    EXPECT_EQ(stored("A", "s20"), "Ja");
}

// After the document was closed, a checklist form opened again on a client shows the client's
// stored checklist: the one shown last, else the only one; with several and none shown, none.
TEST_P(ChecklistForms, AReopenedFormShowsTheStoredChecklist) {
    struct Case {
        const char* client;
        std::vector<const char*> stored;
        const char* shownBefore; // "" for none
        const char* reopened;
    };
    const Case cases[] = {
        {"700101-0001", {"A"}, "", "A"},       {"700101-0002", {"A", "B"}, "B", "B"},
        {"700101-0003", {"A", "B"}, "A", "A"}, {"700101-0004", {"A", "B"}, "", ""},
        {"700101-0005", {}, "", ""},
    };
    for (const Case& c : cases) {
        env().addClient(c.client, "Klient");
    }
    for (const Kind& k : {kKinds[0], kKinds[1]}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.table) + " " + c.client);
            for (const char* name : c.stored) {
                env().run({RWCString("INSERT INTO ") + k.table + " (PersonalNo, Name, s20) VALUES ('" +
                           c.client + "', '" + name + "', 'Svar " + name + "')"});
            }
            use(k);
            chooseClient(c.client);
            form->recalculate();
            if (*c.shownBefore != '\0') {
                type(CChecklistForm::kName, c.shownBefore);
                ASSERT_EQ(field(20), RWCString("Svar ") + c.shownBefore);
            }
            // Arkiv > Stäng: the document goes, and the next one opens the firm routines and the form.
            form.reset();
            document.reset();
            document = std::make_unique<CReportDocument>();
            document->host.setDatabase(database.get());
            document->add(701);
            for (const Kind& other : kKinds) {
                document->add(other.formNo);
            }
            chooseClient(c.client);
            use(k);
            EXPECT_EQ(field(CChecklistForm::kName), c.reopened);
            EXPECT_EQ(field(20), *c.reopened == '\0' ? RWCString() : RWCString("Svar ") + c.reopened);
            // Shown as stored: closing stores nothing and asks nothing.
            form->closing();
            EXPECT_EQ(stored(c.reopened, "s20", c.client),
                      *c.reopened == '\0' ? RWCString("<none>") : RWCString("Svar ") + c.reopened);
        }
    }
    EXPECT_TRUE(boxes.messages.empty()) << boxes.messages.front().text.data();
}

TEST_P(ChecklistForms, AStoredRowWithEmptyColumnsIsShownAndKept) {
    env().run({RWCString("INSERT INTO ") + kind.table + " (PersonalNo, Name, s20) VALUES ('" + kClient +
               "', 'Gammal', 'Ja')"});
    type(CChecklistForm::kName, "Gammal");
    EXPECT_EQ(field(20), "Ja");
    EXPECT_EQ(field(30), "");
    EXPECT_TRUE(boxes.messages.empty());
    type(30, "Nej");
    type(CChecklistForm::kName, "");
    EXPECT_EQ(stored("Gammal", "s20"), "Ja");
    EXPECT_EQ(stored("Gammal", "s30"), "Nej");
}

TEST_P(ChecklistForms, AChecklistThatCannotBeReadIsNeverStoredOverTheRow) {
    type(20, "Ja");
    newChecklist("A");
    type(CChecklistForm::kName, "");
    env().run({RWCString("ALTER TABLE ") + kind.table + " RENAME COLUMN s340 TO x340"});

    boxes.clear();
    type(CChecklistForm::kName, "A");
    EXPECT_TRUE(boxes.shown("Kontakta programvaruleverantören. Uppge felkod: 2001"_cp));
    EXPECT_EQ(field(20), "");
    // Shown unnamed: an edit is stored only under a name the user gives on closing.
    EXPECT_EQ(field(CChecklistForm::kName), "");
    type(30, "Nej");
    env().run({RWCString("ALTER TABLE ") + kind.table + " RENAME COLUMN x340 TO s340"});
    boxes.clear();
    boxes.answerNext(IDNO);
    form->closing();
    EXPECT_TRUE(boxes.shown("Brevet saknar namn."));
    EXPECT_EQ(stored("A", "s20"), "Ja");
    EXPECT_EQ(stored("A", "s30"), "");
}

TEST_P(ChecklistForms, APrintedPdfIsLinkedToTheNamedChecklist) {
    const std::string pdf = env().root() + "/Start.pdf";
    std::ofstream(pdf) << "%PDF-1.4";
    host().pdfPath = RWCString(pdf);

    // Unnamed: the file is made but linked to nothing.
    boxes.answerNext(IDNO);
    click(CChecklistForm::kPrintPdf);
    EXPECT_EQ(host().pdfPrints.back(), (std::pair<RWCString, RWCString>("", kClient)));
    EXPECT_EQ(storedCount(), 0);

    type(20, "Ja");
    newChecklist("Start/2013");
    EXPECT_EQ(storedCount(), 0);
    newChecklist("Start 2013");
    boxes.answerNext(IDYES);
    click(CChecklistForm::kPrintPdf);
    EXPECT_EQ(host().pdfPrints.back(), (std::pair<RWCString, RWCString>("Start 2013", kClient)));
    EXPECT_EQ(stored("Start 2013", "NamePDF"), RWCString(pdf));
    EXPECT_EQ(boxes.openedDocuments, std::vector<RWCString>{RWCString(pdf)});

    // No file made: the link stays.
    host().pdfPath = RWCString();
    boxes.answerNext(IDNO);
    click(CChecklistForm::kPrintPdf);
    EXPECT_EQ(stored("Start 2013", "NamePDF"), RWCString(pdf));
}

TEST_P(ChecklistForms, TheOverviewMarksTheStoredKindsAndOpensTheClickedOne) {
    env().run(
        {RWCString("INSERT INTO CHECKLISTABETALUPPDRAG (PersonalNo, Name) VALUES ('") + kClient + "', 'A')",
         RWCString("INSERT INTO CHECKLISTABETALUPPDRAG (PersonalNo, Name) VALUES ('") + kClient + "', 'B')",
         RWCString("INSERT INTO CHECKRAPPKUND (PersonalNo, Name) VALUES ('") + kClient + "', 'A')",
         RWCString("INSERT INTO CHECKLISTAANTAGANDE (PersonalNo, Name) VALUES ('") + kOtherClient +
             "', 'A')"});
    document->add(805);
    const std::unique_ptr<CRvForm> overview = createReportForm(document->collection, 805000, 1);
    ASSERT_TRUE(overview);
    overview->recalculate();
    EXPECT_EQ(overview->getXField(805000001, 1), RWCString(kClient) + "  Anna Andersson");
    const RWCString mark = getProgramFolder() + "/green.bmp";
    const std::map<std::int32_t, RWCString> expected = {{610, ""}, {620, mark}, {630, mark},
                                                        {640, ""}, {650, ""},   {660, ""}};
    for (const auto& [indicator, shownMark] : expected) {
        EXPECT_EQ(overview->getXField(805000000 + indicator, 1), shownMark) << indicator;
    }

    // Row 30 opens the closing-meeting checklist, read again from its table.
    form->setFormUpToDate(807, 1, 1);
    EXPECT_EQ(overview->fieldClicked(805000030, 0, 0), 1);
    EXPECT_EQ(form->isFormUpToDate(807, 1), 0);
    EXPECT_EQ(host().added.back(), (std::pair<std::int32_t, std::int32_t>(807, 0)));
    ASSERT_FALSE(document->window.posted.empty());
    EXPECT_EQ(document->window.posted.back().fieldId, 807000010);
    EXPECT_EQ(document->window.posted.back().copyNo, 1);
}

TEST_P(ChecklistForms, AStaffMembersChecklistIsKeptInTheStaffRow) {
    env().run(
        {"INSERT INTO HANDLAGGARE (Handlaggare, Namn, s20, s30, s340) VALUES ('AB', 'Anna Berg', 'Ja', NULL, "
         "'Klart')",
         "INSERT INTO HANDLAGGARE (Handlaggare, Namn, s20, s30) VALUES ('CD', 'Carl Dahl', 'Orört', 'Orört')"_cp});
    const auto staffRow = [&](const char* initials, const char* column) {
        _ConnectionPtr c = env().open();
        _RecordsetPtr rs = c->Execute(RWCString("SELECT ") + column +
                                      " FROM HANDLAGGARE WHERE Handlaggare = '" + initials + "'");
        const _variant_t v = rs->GetFields()->GetItem(0L)->GetValue();
        c->Close();
        return v.isNull() ? RWCString("<null>") : RWCString(static_cast<_bstr_t>(v));
    };
    document->add(803);
    setText(701000035, "AB");
    const auto open = [&] {
        std::unique_ptr<CRvForm> staff = createReportForm(document->collection, 803000, 1);
        staff->setFormUpToDate(803, 1, 0);
        staff->recalculate();
        return staff;
    };
    std::unique_ptr<CRvForm> staff = open();
    EXPECT_EQ(staff->getXField(803000011, 1), "Anna Berg");
    EXPECT_EQ(staff->getXField(803000020, 1), "Ja");
    EXPECT_EQ(staff->getXField(803000030, 1), "");
    EXPECT_EQ(staff->getXField(803000340, 1), "Klart");

    // Printing is no edit: closing afterwards stores nothing.
    EXPECT_EQ(staff->fieldClicked(803000900, 0, 0), 0) << "the click reaches the form as the change";
    staff->fieldChanged(803000900);
    EXPECT_EQ(host().printed.back(), (std::pair<std::int32_t, RWCString>(0, kClient)));
    staff->closing();
    EXPECT_EQ(staffRow("AB", "s30"), "<null>");

    staff->setField(803000030, "Nej, inte än", 1);
    staff->fieldChanged(803000030);
    staff->closing();
    EXPECT_EQ(staffRow("AB", "s30"), "Nej, inte än");
    EXPECT_EQ(staffRow("AB", "s20"), "Ja");
    EXPECT_EQ(staffRow("CD", "s30"), "Orört"_cp);
    staff = open();
    EXPECT_EQ(staff->getXField(803000030, 1), "Nej, inte än");

    for (const auto& m : boxes.messages) {
        ADD_FAILURE() << m.text.data();
    }

    // A staff member without a row: the answers are stored nowhere, and closing says so.
    setText(701000035, "XY");
    staff = open();
    EXPECT_EQ(staff->getXField(803000011, 1), "");
    EXPECT_EQ(staff->getXField(803000020, 1), "");
    staff->closing();
    EXPECT_TRUE(boxes.messages.empty());
    staff->setField(803000020, "Ja", 1);
    staff->fieldChanged(803000020);
    staff->closing();
    EXPECT_TRUE(boxes.shown("Handläggaren XY finns inte i handläggarregistret."_cp));
    EXPECT_EQ(staffRow("AB", "s20"), "Ja");
    EXPECT_EQ(staffRow("CD", "s20"), "Orört"_cp);
}

INSTANTIATE_TEST_SUITE_P(Engines, ChecklistForms, testing::ValuesIn(dbtest::kBothEngines),
                         dbtest::engineName);

} // namespace

// The overview's six links all show "Öppna"; each one's help, which a screen reader reads as its
// name, says which checklist it opens.
TEST(ChecklistOverview, EachLinkSaysWhichChecklistItOpens) {
    CFormCollection document;
    CCHECKKLIENTNIVA_1 overview(document, 805000, 1);
    const std::pair<std::int32_t, const char*> cases[] = {
        {805000010, "Öppna Checklista klient antagande av uppdrag"},
        {805000020, "Öppna Checklista betalningsuppdrag"},
        {805000030, "Öppna Checklista bokslutsmöte"},
        {805000040, "Öppna Checklista struktur"},
        {805000050, "Öppna Checklista rapport kund"},
        {805000060, "Öppna Checklista utvärdering uppdrag"},
    };
    for (const auto& [field, help] : cases) {
        RWCString text;
        EXPECT_EQ(overview.getFieldHelpText(field, &text), 1) << field;
        EXPECT_EQ(text, utf8ToCp1252(help)) << field;
    }
    RWCString other;
    overview.getFieldHelpText(805000001, &other);
    EXPECT_TRUE(other.isNull());
}
