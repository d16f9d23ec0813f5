// The register's services on both engines: the search by each of its fields and the search that
// goes on, the bulk changes with their counts and their all-or-nothing, the tab selection and the
// tab definitions written and read back with the checks that refuse them first, the deletions, and
// the register printed into a PDF file.

#include "ClientDialogTestSupport.h"
#include "RegisterWindowSupport.h"

#include "clients/DBasInfoAppData.h"
#include "clients/DErsatt.h"
#include "clients/DSok.h"
#include "clients/DSortFilter.h"
#include "clients/KlientlistaServices.h"
#include "clients/TabDefinitionDialogs.h"
#include "clients/register/BulkChange.h"
#include "core/FilesAndPaths.h"
#include "db/Schema.h"
#include "platform/print/CPrintDisplays.h"
#include "platform/testing/qt/ProgramOutput.h"
#include "platform/win/WinFiles.h"
#include "platform/win/tests/TestHome.h"

#include <QStandardPaths>

#include <filesystem>
#include <fstream>

using namespace dbtest;
using namespace registertest;

namespace {

// Runs the register's services against a test database and checks the message boxes, settings,
// table rows and files they leave behind. SetUp builds the services and installs them into the
// opener, so that windows opened afterwards use them. Where a command would wait for a user, the
// test first puts a lambda into a hook such as searchRunner, the dialogs' runner or the printer's
// printDialog, and then gives the command. The bulk change and tab selection dialogs are instead
// built and clicked directly. The suites for searching, bulk changes, tabs, client commands and
// printing are aliases of this one fixture.
class RegisterServicesTest : public RegisterWindowTest {
protected:
    void SetUp() override {
        RegisterWindowTest::SetUp();
        // A skip in the base SetUp returns here instead of ending the test, so the override has to
        // leave before it dereferences settings and opener.
        if (IsSkipped()) {
            return;
        }
        services = std::make_unique<CKlientlistaServices>(*settings, nullptr);
        services->installInto(*opener);
    }
    void TearDown() override {
        // The opener goes first because the services are installed in it, and the services go
        // before the base fixture takes down what they were built on.
        opener.reset();
        services.reset();
        RegisterWindowTest::TearDown();
    }
    std::vector<RWCString> texts() const {
        std::vector<RWCString> out;
        for (const auto& m : boxes.messages) {
            out.push_back(m.text);
        }
        return out;
    }
    // A search through the dialog as the user makes it: the text typed, the field's radio button
    // and "Sök" or "Sök igen" clicked.
    void search(WKlientlista* w, const QString& word, int field, bool again) {
        // The runner holds references to this call's arguments, so it is valid only while
        // onSearch() below runs. Code that searches later must put in a runner of its own.
        services->commands().searchRunner = [&](DSok& d) {
            d.show();
            auto* edit = qobject_cast<QLineEdit*>(d.control(DSok::kSearchText)->widget());
            // The dialog opens with the text of the last search, so that is removed first;
            // otherwise the word would be added to it.
            edit->selectAll();
            edit->del();
            dialogtest::typeInto(edit, word);
            QWidget* radio = d.control(field)->widget();
            // The click lands 4 pixels from the left edge at half height, on the round mark
            // itself, since the widget can be wider than its text.
            QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(4, radio->height() / 2));
            QTest::mouseClick(d.control(again ? int(DSok::kSearchAgain) : int(IDOK))->widget(),
                              Qt::LeftButton);
            return d.isConfirmed();
        };
        w->onSearch();
    }
    // Without any box this gives an empty string, so a comparison with an expected text fails
    // cleanly instead of reading the back of an empty vector.
    RWCString lastText() const { return boxes.messages.empty() ? RWCString() : boxes.messages.back().text; }
    // The condition is put into the SQL as it stands, so the caller writes the quotes around text
    // values.
    long appCount(const char* where) {
        return env().count(RWCString("SELECT * FROM APPDATA WHERE ") + where);
    }

    // Made anew by each SetUp, which a test may also call itself between its cases.
    std::unique_ptr<CKlientlistaServices> services;
    // Holds the documents to be deleted and the printed file. As a plain member it is made before
    // SetUp and outlives a TearDown and SetUp called inside a test.
    testhome::TempHome home;
};

using Search = RegisterServicesTest;

TEST_P(Search, FindsAndFindsAgainByEachFieldWithSwedishLettersAndLetterCase) {
    WKlientlista* w = open(1);
    struct Step {
        QString word;
        int field;
        bool again;
        RWCString found; // empty: not found
    };
    // The order matters, since a step marked again goes on from the hit before it: "BERG" finds
    // Anders Åberg, then Åsa Öberg, then nothing. Numbers match on a part, as "6677" does inside
    // 556677-8899. The apostrophe in "o'h" must be looked for like any other character and end in
    // the ordinary not-found message, not in a database error.
    const Step steps[] = {
        // Names in Swedish order: "Anders Åberg" before "Åsa Öberg"; letter case aside.
        {QStringLiteral("BERG"), DSok::kName, false, kAnders},
        {QStringLiteral("BERG"), DSok::kName, true, kAsa},
        {QStringLiteral("BERG"), DSok::kName, true, RWCString()},
        {QStringLiteral("öBeRg"), DSok::kName, false, kAsa},
        {QStringLiteral("äPPLET"), DSok::kName, false, kApplet},
        {QStringLiteral("o'h"), DSok::kName, false, RWCString()},
        {QStringLiteral("6677"), DSok::kPersonalNo, false, kZeta},
        {QStringLiteral("-"), DSok::kPersonalNo, false, kApplet},
        {QStringLiteral("-"), DSok::kPersonalNo, true, kStift},
        {QStringLiteral("a7"), DSok::kCustomNo, false, kApplet},
        {QStringLiteral("1"), DSok::kCustomNo, false, kAsa},
        // A wildcard typed is a character looked for.
        {QStringLiteral("%"), DSok::kName, false, RWCString()},
    };
    for (const Step& s : steps) {
        // Emptied for each step, so that the comparisons below see this search's box and none from
        // an earlier one.
        boxes.clear();
        search(w, s.word, s.field, s.again);
        const std::string what = s.word.toStdString() + (s.again ? " again" : "");
        if (s.found.isNull()) {
            EXPECT_EQ(texts(),
                      std::vector<RWCString>{"Kan inte hitta sökordet "_cp + toRWCString(s.word) + "."})
                << what;
            // A search without a hit also sets the stored row of the last hit back to 0.
            EXPECT_EQ(settings->getSettingString(keys::kSokSistaHittadRad), "0") << what;
        } else {
            EXPECT_TRUE(boxes.messages.empty()) << what;
            EXPECT_EQ(w->selectedClient(), s.found) << what;
            // The window's row number is one higher than the row of the selection model, hence the
            // subtraction.
            EXPECT_TRUE(w->grid()->selectionModel()->isRowSelected(w->selectedRow() - 1)) << what;
        }
        // The word is remembered whether or not it was found.
        EXPECT_EQ(settings->getSettingSokSistaSokOrd(), toRWCString(s.word));
    }
    // Both values come from the last step, a search by name that did not go on from an earlier
    // hit.
    EXPECT_EQ(settings->getSettingString(keys::kSokSistaSokAlternativ), "0");
    EXPECT_EQ(settings->getSettingString(keys::kSokSistaSokSatt), "0");

    // The next search starts with the last text and field; an empty text searches nothing.
    services->commands().searchRunner = [](DSok& d) {
        EXPECT_EQ(d.searchText(), "%");
        EXPECT_EQ(d.getSearchMode(), 0);
        // The text is emptied only after the remembered "%" has been checked. "Sök igen" is
        // pressed to show that going on with an empty text is refused with the same kind of
        // message box as any refusal, and that no not-found message follows.
        d.setSearchText(RWCString());
        d.press(DSok::kSearchAgain);
        return d.isConfirmed();
    };
    boxes.clear();
    w->onSearch();
    EXPECT_EQ(texts(), std::vector<RWCString>{"Ni har inte angivit något sökord!"_cp});
}

using BulkChange = RegisterServicesTest;

TEST_P(BulkChange, ChangesTheRowsOfAllStaffOrOneAndSaysHowMany) {
    // The number the dialog reports and the number of rows that match the check afterwards are
    // separate, because some rows may have held the new value already. Turning SRU on reports 2
    // changed rows while 4 then have the flag, so 2 had it before.
    struct Case {
        const char* name;
        int button;
        std::vector<std::pair<int, RWCString>> choices;
        long changed;
        const char* check;
        long rows;
    };
    // A check either counts rows that have the new value or shows that the old one is gone: "Ej
    // Påbörjad" is stored as 32, so after the change for all staff no row with 32 may be left. The
    // program shown as "Kelmo Bokslut" is 'sendk' in the table.
    const Case cases[] = {
        // Kind 0 of the clients not archived: Zeta's row; Östen and the foundation, which have no
        // tax-return row, are left without one.
        {"deferral, all staff",
         DErsatt::kReplaceDeferral,
         {{DErsatt::kOldDeferral, "Inget anstånd"_cp},
          {DErsatt::kNewDeferral, "Individuellt"},
          {DErsatt::kDeferralStaff, "Alla handläggare"_cp}},
         1,
         "ProgramName = 'fjalor' AND Anstand = 2",
         2},
        {"deferral, one staff member",
         DErsatt::kReplaceDeferral,
         {{DErsatt::kOldDeferral, "Enligt plan"},
          {DErsatt::kNewDeferral, "Inget anstånd"_cp},
          {DErsatt::kDeferralStaff, "AB"}},
         1,
         "PersonalNo = '460315-1234' AND ProgramName = 'fjalor' AND Anstand = 0",
         1},
        {"status, all staff and programs",
         DErsatt::kReplaceStatus,
         {{DErsatt::kOldStatus, "Ej Påbörjad"_cp},
          {DErsatt::kNewStatus, "Färdig"_cp},
          {DErsatt::kStatusStaff, "Alla handläggare"_cp}},
         1,
         "Status = 32",
         0},
        {"status of one program and staff member",
         DErsatt::kReplaceStatus,
         {{DErsatt::kOldStatus, "Lämnad till SKV"_cp},
          {DErsatt::kNewStatus, "Hos klient"},
          {DErsatt::kStatusStaff, "CD"},
          {DErsatt::kStatusProgram, "Kelmo Bokslut"}},
         1,
         "ProgramName = 'sendk' AND Status = 2",
         1},
        {"SRU on, all staff",
         DErsatt::kSetSru,
         {{DErsatt::kSruStaff, "Alla handläggare"_cp}},
         2,
         "ProgramName = 'fjalor' AND LamnasViaSRU = 1",
         4},
        {"SRU off, one staff member",
         DErsatt::kSetSru,
         {{DErsatt::kNotViaSru, "x"}, {DErsatt::kSruStaff, "AB"}},
         1,
         "ProgramName = 'fjalor' AND LamnasViaSRU = 1",
         1},
    };
    for (const Case& c : cases) {
        // Each case starts from the fixture's own rows, as the changes of one would spoil the
        // counts of the next. The database object is replaced too, so the dialog is built after
        // this.
        TearDown();
        SetUp();
        boxes.clear();
        // Counted before the change, to show later that clients without a program row did not get
        // one.
        const long programRows = env().count("SELECT * FROM APPDATA");
        for (const char* initials : {"AB", "CD"}) {
            // The staff must be in the table before the dialog is built, because its staff lists
            // are expected to offer them.
            env().run(
                {RWCString("INSERT INTO HANDLAGGARE (Handlaggare, Namn) VALUES ('") + initials + "', 'N')"});
        }
        DErsatt d(nullptr, database.get());
        ASSERT_TRUE(dialogtest::showActive(d));
        // The entry for all staff is sorted in among the initials, between "AB" and "CD", so it
        // has to be found by its text and not by its place.
        EXPECT_EQ(dialogtest::entries(d, DErsatt::kSruStaff),
                  (std::vector<RWCString>{"", "AB", "Alla handläggare"_cp, "CD"}))
            << c.name;
        for (const auto& [id, text] : c.choices) {
            // A radio button is simply clicked and the text paired with it is ignored, as with the
            // "x" of the case that turns SRU off.
            if (d.control(id)->isRadioButton()) {
                dialogtest::click(d, id);
            } else {
                dialogtest::choose(d, id, text);
            }
        }
        dialogtest::click(d, c.button);
        // Comparing the whole list also shows that the change put up exactly one box.
        EXPECT_EQ(texts(), std::vector<RWCString>{RWCString("Åtgärden är utförd!\nAntal ändrade rader: "_cp) +
                                                  std::to_string(c.changed).c_str()})
            << c.name;
        EXPECT_EQ(appCount(c.check), c.rows) << c.name;
        EXPECT_EQ(env().count("SELECT * FROM APPDATA"), programRows) << c.name << ": no row is added";
        EXPECT_EQ(env().statisticsRows("APPDATA"), programRows) << c.name << ": the rows are analysed";
    }
}

TEST_P(BulkChange, AFailureHalfWayLeavesEveryRowAsItWas) {
    // The foundation's row is changed first; Zeta's, the last the change writes, cannot take the
    // new kind: a row of another program holds the only place an index leaves for his key with it.
    env().run({"INSERT INTO APPDATA (ProgramName, PersonalNo, Anstand) VALUES ('fjalor', '302000-3333', 0)",
               "INSERT INTO APPDATA (ProgramName, PersonalNo, Anstand, Status) VALUES ('morlit', "
               "'556677-8899', 2, 0)",
               "CREATE UNIQUE INDEX refuse ON APPDATA (PersonalNo) WHERE PersonalNo = '556677-8899' AND "
               "Anstand = 2"});
    // Taken after the inserts, so it already includes the 'morlit' row that blocks the index.
    const RWCString before = env().value("SELECT COUNT(*) FROM APPDATA WHERE Anstand = 2");
    const long rows = env().count("SELECT * FROM APPDATA");
    // The result is the number of changed rows, or -1 on failure, so that a failure differs from a
    // change that found no rows. The index covers just the rows of 556677-8899 with kind 2; the
    // 'morlit' row fills it, and moving the 'fjalor' row from 0 to 2 breaks its uniqueness.
    EXPECT_EQ(replaceDeferralKind(*database, 0, 2, "Alla handläggare"_cp), -1);
    EXPECT_EQ(env().value("SELECT COUNT(*) FROM APPDATA WHERE Anstand = 2"), before);
    EXPECT_EQ(env().count("SELECT * FROM APPDATA"), rows);
    EXPECT_EQ(appCount("PersonalNo = '556677-8899' AND ProgramName = 'fjalor' AND Anstand = 0"), 1);
    // This row had been written when the later one failed, so finding kind 0 here shows that the
    // whole change was rolled back.
    EXPECT_EQ(appCount("PersonalNo = '302000-3333' AND ProgramName = 'fjalor' AND Anstand = 0"), 1);
    ASSERT_FALSE(boxes.messages.empty());
    // Only the start is compared, as the text goes on with the name of a function.
    EXPECT_TRUE(boxes.messages.back().text.startsWith("Det har gått fel i funktionen '"_cp));

    // Through the dialog nothing is reported done; Avbryt before any "Verkställ" changes nothing.
    boxes.clear();
    DErsatt d(nullptr, database.get());
    ASSERT_TRUE(dialogtest::showActive(d));
    dialogtest::choose(d, DErsatt::kOldDeferral, "Inget anstånd"_cp);
    dialogtest::choose(d, DErsatt::kNewDeferral, "Individuellt");
    dialogtest::choose(d, DErsatt::kDeferralStaff, "Alla handläggare"_cp);
    dialogtest::click(d, DErsatt::kReplaceDeferral);
    EXPECT_FALSE(boxes.shown("Åtgärden är utförd!"_cp));
    EXPECT_EQ(env().count("SELECT * FROM APPDATA"), rows);
    // The status lists are filled in but their own button is not pressed, so closing the dialog
    // must drop the choice and leave status 32 in the row.
    dialogtest::choose(d, DErsatt::kOldStatus, "Ej Påbörjad"_cp);
    dialogtest::choose(d, DErsatt::kNewStatus, "Färdig"_cp);
    dialogtest::click(d, IDCANCEL);
    EXPECT_EQ(appCount("PersonalNo = '556677-8899' AND Status = 32"), 1);
}

using TabDialogs = RegisterServicesTest;

// A tab's row is found by its name together with the user who created it, so this reads the
// current user's row and not one of the same name made by somebody else. Both arguments go into
// the SQL unquoted by any helper, so they must be plain literals.
RWCString tabValue(const Environment& env, const char* tab, const char* column) {
    return env.value(RWCString("SELECT ") + column + " FROM FLIKINST WHERE TabName = '" + tab +
                     "' AND CreatedBy = '" + getWindowsUserName() + "'");
}

TEST_P(TabDialogs, TheSelectionIsCheckedBeforeItIsWrittenAndReadBack) {
    CTextList staff;
    staff.append("AB");
    DSortFilter d(nullptr);
    d.setStaffList(&staff);
    d.setDataBase(database.get());
    d.setTabNumber(2);
    d.setTabCaption("Kelmo Skatt");
    // Reads the tab's stored selection into the fields, so the database and caption have to be set
    // before it.
    d.fillFromTab();
    ASSERT_TRUE(dialogtest::showActive(d));
    EXPECT_FALSE(dialogtest::enabled(d, DSortFilter::kStatusPeriod));
    // Kept to show after the refusals that the stored date is still the same.
    const RWCString stored = tabValue(env(), "Kelmo Skatt", "statusStartDate");

    // "Datum mellan" with no dates, then with the dates the wrong way round: refused, nothing
    // written, the dialog open.
    dialogtest::choose(d, DSortFilter::kStatusSwitch, "Datum mellan");
    EXPECT_TRUE(dialogtest::enabled(d, DSortFilter::kStatusPeriod));
    dialogtest::click(d, IDOK);
    EXPECT_EQ(lastText(), "Felaktigt datum");
    EXPECT_FALSE(d.isConfirmed());
    d.setField(DSortFilter::kStatusPeriod, RWCString("20130301-20130201"));
    dialogtest::click(d, IDOK);
    EXPECT_EQ(lastText(), "Felaktigt datum");
    // The refused dates are cleared and just the hyphen of the field's pattern is left, so the
    // period must be entered again in full.
    EXPECT_EQ(d.getXField(DSortFilter::kStatusPeriod), "-");
    d.setField(DSortFilter::kRange, RWCString("4603"));
    // Going on to the city field is what checks the interval; "4603" is refused without a press of
    // OK.
    dialogtest::enter(d, DSortFilter::kRange);
    dialogtest::enter(d, DSortFilter::kCity);
    EXPECT_EQ(lastText(), "Felaktigt intervall. Ange i format 'ÅÅMMDD-ÅÅMMDD'"_cp);
    EXPECT_FALSE(d.isConfirmed());
    EXPECT_EQ(tabValue(env(), "Kelmo Skatt", "statusStartDate"), stored);
    // The switch was already on "Datum mellan" in the dialog, which is stored as 1, so a 0 here
    // shows that a refused OK writes none of the fields.
    EXPECT_EQ(tabValue(env(), "Kelmo Skatt", "statusAllNone"), "0");

    // A day's period, the staff member, a status, a city with an apostrophe and a deferral.
    d.setField(DSortFilter::kStatusPeriod, RWCString("20130201-20130201"));
    d.setField(DSortFilter::kRange, RWCString("460101-471231"));
    d.setField(DSortFilter::kCity, RWCString("O'Hara"));
    dialogtest::choose(d, DSortFilter::kStaff, "AB");
    dialogtest::choose(d, DSortFilter::kStatus, "Klara deklarationer hos klient");
    dialogtest::choose(d, DSortFilter::kDeferral, "Individuellt & Enligt plan");
    dialogtest::choose(d, DSortFilter::kDeclarationPeriod, "P3 (Juridiker)");
    dialogtest::click(d, DSortFilter::kExclude);
    dialogtest::click(d, IDOK);
    EXPECT_TRUE(d.isConfirmed());
    // The lists are stored as codes and the typed fields as text. "Datum mellan" becomes 1,
    // "Individuellt & Enligt plan" becomes 8 and "P3 (Juridiker)" becomes 4. The period is split
    // at its hyphen into two columns, and the apostrophe in the city must come through the SQL
    // unchanged.
    for (const auto& [column, value] : std::vector<std::pair<const char*, RWCString>>{
             {"statusAllNone", "1"},
             {"statusStartDate", "20130201"},
             {"statusStopDate", "20130201"},
             {"handlaggare", "AB"},
             {"status", "2"},
             {"statusExclude", "1"},
             {"anstand", "8"},
             {"ExtraNum1", "4"},
             {"pNoInterval", "460101-471231"},
             {"city", "O'Hara"},
         }) {
        EXPECT_EQ(tabValue(env(), "Kelmo Skatt", column), value) << column;
    }

    // Read back by a new dialog.
    DSortFilter again(nullptr);
    again.setStaffList(&staff);
    again.setDataBase(database.get());
    // No tab number is given this time, so the caption must be enough to find the row.
    again.setTabCaption("Kelmo Skatt");
    again.fillFromTab();
    EXPECT_EQ(again.listText(DSortFilter::kStatus), "Klara deklarationer hos klient");
    EXPECT_EQ(again.listText(DSortFilter::kStatusSwitch), "Datum mellan");
    EXPECT_EQ(again.getXField(DSortFilter::kStatusPeriod), "20130201-20130201");
    EXPECT_EQ(again.listText(DSortFilter::kStaff), "AB");
    EXPECT_EQ(again.getCField(DSortFilter::kExclude), 1);
    // The dialog has not been shown or clicked, so it is the reading back that enables the period.
    // The deferral's period stays disabled because its dates were not touched.
    EXPECT_TRUE(dialogtest::enabled(again, DSortFilter::kStatusPeriod));
    EXPECT_FALSE(dialogtest::enabled(again, DSortFilter::kDeferralPeriod));
}

TEST_P(TabDialogs, ANewTabIsWrittenAndATakenOrReservedNameRefused) {
    // Tab 4 exists in the settings alone, so refusing "EGEN" below shows that names there count as
    // taken too.
    settings->setSettingVisaTab4text("Egen");
    settings->setSettingVisaTab4No(4);
    settings->setSettingVisaTab4handlaggare("ingen");
    CTextList staff, tabs;
    staff.append("AB");
    std::vector<RWCString> headings;
    services->dialogs().runner = [&](CDialog& dialog) {
        // The cast to a reference throws if the service opens another kind of dialog, which fails
        // the test at once.
        auto& d = dynamic_cast<DNyFlik&>(dialog);
        EXPECT_TRUE(dialogtest::showActive(d));
        // Both names differ from the existing ones in letter case only. "Kelmo Skatten" is
        // accepted afterwards, so it is the whole name that is compared and not its beginning.
        for (const char* taken : {"kELMO skatt", "EGEN"}) {
            boxes.clear();
            d.setField(DNyFlik::kName, RWCString(taken));
            dialogtest::click(d, IDOK);
            EXPECT_EQ(texts(), std::vector<RWCString>{"Du har angivit ett icke godkänt fliknamn!"_cp})
                << taken;
            EXPECT_FALSE(d.isConfirmed());
        }
        d.setField(DNyFlik::kName, RWCString("Kelmo Skatten"));
        dialogtest::choose(d, DNyFlik::kFirstColumn, "Namn");
        dialogtest::choose(d, DNyFlik::kFirstColumn + 1, "Bokslutsdag(Kelmo Skatt)");
        // The sort list offers the chosen columns, without the program in brackets, after the
        // entry for no sorting. The columns therefore have to be chosen before the sort order can
        // be.
        EXPECT_EQ(dialogtest::entries(d, DNyFlik::kFirstSort),
                  (std::vector<RWCString>{"Ingen sortering", "Namn", "Bokslutsdag"}));
        dialogtest::choose(d, DNyFlik::kFirstSort, "Bokslutsdag");
        dialogtest::choose(d, DNyFlik::kFirstSort + 1, "Namn");
        d.setField(DNyFlik::kFirstHeading, RWCString("Kundens namn"));
        dialogtest::choose(d, DNyFlik::kCreator, "AB");
        dialogtest::click(d, IDOK);
        // The headings as OK took them.
        headings = {d.getColumn1Text(), d.getColumn2Text(), d.getColumn3Text()};
        return d.isConfirmed();
    };
    const CKlientlistaTabDialogs::NewTab result =
        services->dialogs().runNewTab(nullptr, database.get(), staff, tabs, "");
    ASSERT_TRUE(result.confirmed);
    EXPECT_EQ(result.name, "Kelmo Skatten");
    EXPECT_EQ(result.creator, "AB");
    // Column and sort codes are two separate sets: "Namn" is 3 as a column and 2 as a sort,
    // "Bokslutsdag" is 43 and 144. An unused column is stored as 0 with width 1, and an unused
    // sort as 8.
    for (const auto& [column, value] : std::vector<std::pair<const char*, RWCString>>{
             {"column1Choice", "3"},
             {"column2Choice", "43"},
             {"column3Choice", "0"},
             {"column1Width", "164"},
             {"column3Width", "1"},
             {"column1Text", "Kundens namn"},
             {"sort1", "144"},
             {"sort2", "2"},
             {"sort3", "8"},
         }) {
        EXPECT_EQ(tabValue(env(), "Kelmo Skatten", column), value) << column;
    }
    // The first heading is the typed one. The other two were not typed, so what the dialog gives
    // for them must equal what was stored.
    EXPECT_EQ(headings,
              (std::vector<RWCString>{"Kundens namn", tabValue(env(), "Kelmo Skatten", "column2Text"),
                                      tabValue(env(), "Kelmo Skatten", "column3Text")}));
}

TEST_P(TabDialogs, ARenamedTabKeepsItsSelectionAndItsColumnsAreReadBack) {
    CFlikInstRec row = database->getFlikInst("Kelmo Skatt", getWindowsUserName());
    // The city belongs to the tab's selection and is not set by the dialog under test. Finding it
    // under the new name shows that the existing row was renamed and not replaced by a fresh one.
    row.setText(CFlikInstRec::city, "Lund");
    ASSERT_TRUE(tabdef::storeTabRow(*database, row));
    services->dialogs().runner = [&](CDialog& dialog) {
        auto& d = dynamic_cast<DAndraFlik&>(dialog);
        EXPECT_EQ(d.listText(DAndraFlik::kFirstColumn), "Personnummer");
        EXPECT_EQ(d.listText(DAndraFlik::kFirstColumn + 1), "Namn");
        EXPECT_TRUE(dialogtest::showActive(d));
        boxes.clear();
        // This is the name of another tab, so it is refused here just as for a new tab.
        d.setField(DAndraFlik::kName, RWCString("Basuppgifter"));
        dialogtest::click(d, IDOK);
        EXPECT_EQ(texts(), std::vector<RWCString>{"Du har angivit ett icke godkänt fliknamn!"_cp});
        d.setField(DAndraFlik::kName, RWCString("Skatten"));
        // The ids of the column lists follow on from each other, so adding 6 gives the seventh,
        // which is read back as column7Choice.
        dialogtest::choose(d, DAndraFlik::kFirstColumn + 6, "Anstånd (Kelmo Skatt)"_cp);
        dialogtest::click(d, IDOK);
        return d.isConfirmed();
    };
    const CKlientlistaTabDialogs::ChangedTab result =
        services->dialogs().runChangeTab(nullptr, database.get(), 2, "Kelmo Skatt", "ingen");
    ASSERT_TRUE(result.confirmed);
    EXPECT_EQ(result.oldName, "Kelmo Skatt");
    EXPECT_EQ(result.newName, "Skatten");
    EXPECT_EQ(tabValue(env(), "Skatten", "city"), "Lund");
    EXPECT_EQ(tabValue(env(), "Skatten", "column1Choice"), "1");
    EXPECT_EQ(tabValue(env(), "Skatten", "column7Choice"), "25");
}

using ClientCommands = RegisterServicesTest;

TEST_P(ClientCommands, DeletingAClientLeavesNoRowOfItAndKeepsTheOthers) {
    // Goes through the schema's client tables and counts the rows of the given number wherever
    // there is a PersonalNo column, so a table added to the schema is covered without a change
    // here. Two tables are left out by name.
    const auto rowsOf = [this](const RWCString& key) {
        long rows = 0;
        for (const TableDef& t : clientTables()) {
            const auto names = t.columnNames();
            const bool keyed =
                std::find(names.begin(), names.end(), std::string_view("PersonalNo")) != names.end();
            if (keyed && std::string_view(t.name) != "BYRAUPPGIFTER" &&
                std::string_view(t.name) != "HANDLAGGARE") {
                rows +=
                    env().count(RWCString("SELECT * FROM ") + t.name + " WHERE PersonalNo = '" + key + "'");
            }
        }
        return rows;
    };
    // The client's document of the tax program, which goes to the trash with the cases.
    const std::string document = home.root + "/asa.fjl";
    // The file has to exist for the move to the trash to be seen. The temporary stream closes at
    // the end of the statement, so the content is written by then.
    std::ofstream(document) << "x";
    env().run({RWCString("UPDATE APPDATA SET FilNamn = '") + document.c_str() +
               "' WHERE PersonalNo = '460315-1234' AND ProgramName = 'fjalor'"});
    const long others = rowsOf(kZeta);
    ASSERT_GT(rowsOf(kAsa), 2);
    WKlientlista* w = open(1);
    w->grid()->goToRow(3);
    ASSERT_EQ(w->selectedClient(), kAsa);
    // The answer is queued first, because the question comes up inside the command. With No, the
    // client's 4 rows must all remain.
    boxes.answerNext(IDNO);
    w->onDeleteKlientAndCases();
    EXPECT_EQ(rowsOf(kAsa), 4);
    boxes.answerNext(IDYES);
    w->onDeleteKlientAndCases();
    // The first box is the question from the round answered No; it names the program and its
    // document before anything is deleted.
    EXPECT_EQ(texts().front(),
              "Är du säker på att du vill ta bort 460315-1234, och alla ärenden? \n\nKelmo Skatt:\n"_cp +
                  RWCString(document.c_str()));
    EXPECT_EQ(lastText(), "Klienten '460315-1234' är nu borttagen ur databasen!"_cp);
    EXPECT_EQ(rowsOf(kAsa), 0);
    EXPECT_EQ(rowsOf(kZeta), others);
    EXPECT_FALSE(std::filesystem::exists(document));
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Checked before use, since building a std::string from a null pointer is undefined.
    ASSERT_NE(dataHome, nullptr);
    EXPECT_TRUE(std::filesystem::exists(std::string(dataHome) + "/Trash/files/asa.fjl"));
    EXPECT_EQ(w->grid()->rows(), 5);
    // The row number stays the same after the deletion, so the selection is now on the client that
    // moved up into row 3.
    EXPECT_EQ(w->selectedRow(), 3);

    // A locked client is not deleted.
    boxes.clear();
    // The lock is written straight into the table while the window is open, so the command must
    // look at the row as it is now.
    env().run({"UPDATE BASINFO SET Locked = 1, LockedBy = 'eva' WHERE PersonalNo = '556677-8899'"});
    w->grid()->goToRow(w->grid()->rows() - 2);
    ASSERT_EQ(w->selectedClient(), kZeta);
    w->onDeleteKlient();
    // The refusal is the only box, so the user is not asked to confirm a deletion that cannot take
    // place.
    EXPECT_EQ(texts(),
              std::vector<RWCString>{
                  "Kan inte ta bort 556677-8899 då denna klient \r\när låst och redigeras av eva"_cp});
    EXPECT_EQ(rowsOf(kZeta), others);
}

TEST_P(ClientCommands, DeletingAClientWithItsCasesMovesOnlyItsDocumentsAndNamesTheRest) {
    // The rows name a folder of the home and a name relative to wherever the program runs.
    const std::string keys = home.root + "/.ssh";
    std::filesystem::create_directories(keys);
    std::ofstream(keys + "/id_ed25519") << "nyckel";
    // One row gets the full path of a folder, the other a relative path. Neither may be moved, and
    // each has its own explanation in the warning.
    env().run({RWCString("UPDATE APPDATA SET FilNamn = '") + keys.c_str() +
                   "' WHERE PersonalNo = '460315-1234' AND ProgramName = 'fjalor'",
               "UPDATE APPDATA SET FilNamn = '../../x' WHERE PersonalNo = '460315-1234' AND ProgramName = "
               "'sendk'"});
    WKlientlista* w = open(1);
    w->grid()->goToRow(3);
    ASSERT_EQ(w->selectedClient(), kAsa);
    boxes.answerNext(IDYES);
    w->onDeleteKlientAndCases();
    const std::vector<RWCString> shown = texts();
    // The three boxes are the question, the warning about the files and the final message. The
    // count is asserted because the lines below index into the list. Files that stay behind do not
    // stop the client's rows from being deleted.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1], "Alla filer för klienten 460315-1234 kunde inte flyttas till papperskorgen:\n\n"
                        "Kelmo Skatt: "_cp +
                            RWCString(keys.c_str()) +
                            "\nFilen flyttades inte: det är en mapp.\n\n"
                            "Kelmo Bokslut: ../../x\nFilen flyttades inte: sökvägen är inte fullständig."_cp);
    // The mask keeps the icon bits of the box style and drops the bits for its buttons.
    EXPECT_EQ(boxes.messages[1].style & 0xF0u, unsigned(MB_ICONWARNING));
    EXPECT_EQ(shown[2], "Klienten '460315-1234' är nu borttagen ur databasen!"_cp);
    EXPECT_TRUE(std::filesystem::exists(keys + "/id_ed25519"));
    EXPECT_FALSE(std::filesystem::exists(home.data + "/Trash/files/.ssh"));
}

using RegisterPrint = RegisterServicesTest;

TEST_P(RegisterPrint, ThePdfHoldsTheSwedishNamesAndNoKeyColumn) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    // A tab that lists the names and customer numbers alone.
    CFlikInstRec row = database->getFlikInst("Basuppgifter", getWindowsUserName());
    tabdef::CTabDefinition definition;
    definition.name = "Basuppgifter";
    // A position in one list belongs to the same position in the other: column 3 has the heading
    // "Namn", column 2 "Kundnummer", and 0 leaves the remaining places unused.
    definition.columns = {3, 2, 0, 0, 0, 0, 0};
    definition.headings = {"Namn", "Kundnummer", "", "", "", "", ""};
    // This fills in the record in memory, and storeTabRow() then writes it to the table. Both come
    // before the window is opened, so that it shows the changed tab.
    tabdef::writeDefinition(row, definition, getWindowsUserName());
    ASSERT_TRUE(tabdef::storeTabRow(*database, row));
    WKlientlista* w = open(1);
    const std::string pdf = home.root + "/register.pdf";
    CKlientlistaPrinter& printer = services->printer();
    // The display writes to a file instead of a printer. It and the print dialog's answer must be
    // in place before the command is sent.
    printer.displayMaker = [&] { return std::make_unique<CPrinterPageDisplay>("PDF", pdf.c_str()); };
    printer.printDialog = [](QWidget*, QPrinter*) { return true; };
    w->sendCommand(WKlientlista::kPrintAll);
    // The final "-" makes pdftotext write to its standard output, which is where the text is read
    // from.
    const auto run =
        programOutput(tool, {QStringLiteral("-layout"), QString::fromStdString(pdf), QStringLiteral("-")});
    ASSERT_TRUE(run);
    const QString text = *run;
    for (const char* expected : {"Kelmo Dizoro Klientförteckning", "Åsa Öberg", "Äpplet ideell förening",
                                 "Östen Ek", "Anders Åberg", "Kundnummer", "Page 1"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    }
    // The number column is not in this tab, so a client's number in the output would mean that the
    // print adds it on its own.
    for (const RWCString& key : {kAsa, kZeta, kApplet}) {
        EXPECT_FALSE(text.contains(toQString(key))) << key.std();
    }
}

// Without a printer the list goes into a PDF file in the data folder, and the user is told where;
// an earlier file is kept. With a printer, the print settings' PDF route offers the file instead.
TEST_P(RegisterPrint, WithoutAPrinterTheListGoesIntoAPdfFileInTheDataFolder) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    WKlientlista* w = open(1);
    const RWCString folder = w->settings().getSettingMapparData();
    // The setting holds the path in the program's own form, so it goes through winSystemPath()
    // before the file system sees it.
    ASSERT_TRUE(std::filesystem::is_directory(winSystemPath(folder)));
    CKlientlistaPrinter& printer = services->printer();
    int dialogs = 0;
    // Counts how often the print dialog is opened and answers as a user who cancels, so nothing is
    // printed from it.
    printer.printDialog = [&dialogs](QWidget*, QPrinter*) {
        ++dialogs;
        return false;
    };
    // Gives an empty text if the tool fails, which makes the checks on its content fail.
    const auto pdfText = [&](const RWCString& file) {
        const auto run =
            programOutput(tool, {QStringLiteral("-layout"), QString::fromStdString(winSystemPath(file)),
                                 QStringLiteral("-")});
        return run ? *run : QString();
    };
    const RWCString first = folder + "/Klientförteckning.pdf"_cp;
    const RWCString second = folder + "/Klientförteckning (2).pdf"_cp;
    // The cases build on each other, as they write into the same folder: the first makes the plain
    // name, the second finds it taken and makes "(2)", the third "(3)". An empty file name stands
    // for the declined offer.
    const struct {
        const char* name;
        bool printerInstalled;
        int pdfRoute;
        int answer;
        RWCString file; // empty: none written
        RWCString told;
    } cases[] = {
        {"no printer", false, 0, IDOK, first,
         "Ingen skrivare är installerad.\nKlientförteckningen är utskriven till PDF-filen\n"_cp + first},
        {"no printer again", false, 0, IDOK, second,
         "Ingen skrivare är installerad.\nKlientförteckningen är utskriven till PDF-filen\n"_cp + second},
        {"the PDF route taken", true, 1, IDYES, folder + "/Klientförteckning (3).pdf"_cp,
         "Klientförteckningen är utskriven till PDF-filen\n"_cp + folder + "/Klientförteckning (3).pdf"_cp},
        {"the PDF route declined", true, 1, IDNO, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        dialogs = 0;
        // Set for every case, because the window and its settings live on from one to the next.
        w->settings().writeSettingInt(keys::kUtskriftSkrivTillPDF, c.pdfRoute);
        boxes.answerNext(c.answer);
        printer.displayMaker = [&c] {
            // A printer that the system does not have stands for none.
            return c.printerInstalled ? std::make_unique<CPrinterPageDisplay>("PDF", "/dev/null")
                                      : std::make_unique<CPrinterPageDisplay>("Ingen sådan skrivare"_cp);
        };
        w->sendCommand(WKlientlista::kPrintAll);
        // The print dialog appears just when the PDF was declined; in the cases that write a file
        // it must stay closed.
        EXPECT_EQ(dialogs, c.file.isNull() ? 1 : 0);
        if (c.file.isNull()) {
            continue;
        }
        ASSERT_FALSE(texts().empty());
        // The last box is compared, as the offer to write a PDF can come before it.
        EXPECT_EQ(texts().back(), c.told);
        EXPECT_TRUE(pdfText(c.file).contains(QStringLiteral("Åsa Öberg"))) << c.file.std();
    }
    EXPECT_TRUE(pdfText(first).contains(QStringLiteral("Kelmo Dizoro Klientförteckning")))
        << "the first file is kept";
}

} // namespace

// A TEST_P suite needs an instantiation under its own name, so an alias added above needs a line
// here as well, even though the fixture is shared.
KELMO_ON_BOTH_ENGINES(Search);
KELMO_ON_BOTH_ENGINES(BulkChange);
KELMO_ON_BOTH_ENGINES(TabDialogs);
KELMO_ON_BOTH_ENGINES(ClientCommands);
KELMO_ON_BOTH_ENGINES(RegisterPrint);
