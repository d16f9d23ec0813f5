// The engagement notification, form 818, over a client database: the fill from the agreed
// engagements in pages per reporting staff member, save and reload by name, the rules of its rows
// and the XML file it writes; on both engines.

#include "ReportTestSupport.h"
#include "StubLongWork.h"

#include "core/Dates.h"
#include "core/FilesAndPaths.h"
#include "db/CDataBase.h"
#include "db/tests/DbTestSupport.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/testing/TestSupport.h"
#include "reports/ReportSettings.h"
#include "reports/notification/CUPPDRAGSANMALAN_1.h"

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace dbtest;
using F = CUPPDRAGSANMALAN_1;

// The recording host with the notification's dialogs answered from queues.
class NotificationHost : public reporttest::CRecordingHost {
public:
    using CRecordingHost::CRecordingHost;
    // The list offered is ignored, so a test checks how often the chooser ran and what the form
    // does with the answer. The run is counted before the answer is taken, so a cancelled chooser
    // counts too.
    std::optional<RWCString> chooseNotification(const CTextList&, bool) override {
        ++chooserRuns;
        return next(chosen);
    }
    // The callback runs before the result is returned. A test can therefore write the firm's data
    // to the database as if the user had typed them, and the form finds them there when the dialog
    // reports OK.
    bool runFirmDataDialog() override {
        ++firmDialogRuns;
        if (onFirmDialog) {
            onFirmDialog();
        }
        return firmDialogOk;
    }
    std::optional<RWCString> askNotificationName() override { return next(typedNames); }
    std::optional<RWCString> chooseFolder(const RWCString&, const RWCString&) override {
        return next(folders);
    }
    // The result and the key are two separate answers. A queued nullopt, or an empty queue,
    // returns false and stands for Avbryt; a queued empty string returns true with an empty key
    // and stands for OK without a client.
    bool chooseClient(const CTextList&, const CTextList&, const CTextList&, RWCString& key) override {
        const auto k = next(clients);
        key = k ? *k : RWCString();
        return k.has_value();
    }
    // Unlike the queued answers, this one is not used up: guideAnswer holds until a test sets
    // another, and nullopt stands for a cancelled guide.
    std::optional<CNotificationGuideChoice> runNotificationGuide() override {
        ++guideRuns;
        return guideAnswer;
    }
    // The element type is optional so that a cancelled dialog can be queued between given answers.
    // Tests also check that a queue is empty afterwards to prove that a question was asked again.
    std::deque<std::optional<RWCString>> chosen, typedNames, folders, clients;
    std::optional<CNotificationGuideChoice> guideAnswer;
    int guideRuns = 0;
    int chooserRuns = 0;
    int firmDialogRuns = 0;
    bool firmDialogOk = false;
    std::function<void()> onFirmDialog;

private:
    // An empty queue answers as a cancelled dialog does. A question the test did not expect
    // therefore ends as a cancel, and a loop that asks again until it gets a name comes to an end.
    static std::optional<RWCString> next(std::deque<std::optional<RWCString>>& queue) {
        if (queue.empty()) {
            return std::nullopt;
        }
        // The value is taken out before pop_front, which destroys the element that front refers
        // to.
        auto v = queue.front();
        queue.pop_front();
        return v;
    }
};

// Puts a number of at least two digits after the prefix, so 7 after "5560" gives "556007". The
// keys thus have equal length, and their order as text is their order as numbers, which the
// expected row positions build on.
RWCString number(const char* prefix, int i) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%02d", prefix, i);
    return text;
}

// Each test gets a fresh database, document, host and form. The form under test is copy 1; the
// further copies that a fill makes live in the document's collection and are read through this one
// object.
class NotificationForm : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip inside the base SetUp returns from that function alone, so it has to be tested
        // here before the database is opened.
        if (IsSkipped()) {
            return;
        }
        database = std::make_unique<CDataBase>("2013");
        // A failed assertion leaves SetUp at this point with the later members still null;
        // TearDown only resets them, which is harmless on null.
        ASSERT_TRUE(database->openDatabase(env().dataFolder().c_str(), "rovantak"));
        database->setDatabaseAvailable(1);
        document = std::make_unique<reporttest::CReportDocument>();
        // The host is built on the document's collection and the scope on the host, so the order
        // of creation here is fixed and TearDown runs it backwards.
        host = std::make_unique<NotificationHost>(document->collection);
        host->setDatabase(database.get());
        scope = std::make_unique<CReportHostScope>(*host);
        document->add(818);
        // The last argument is the copy number. Tests that need the behaviour of a later copy
        // build a second object with 2 over the same collection.
        form = std::make_unique<F>(document->collection, 818000, 1);
    }
    void TearDown() override {
        // Users go before what they use: the form, then the scope and the host it refers to, then
        // the document and the database. All are gone before the base class cleans up its own
        // part.
        form.reset();
        scope.reset();
        host.reset();
        document.reset();
        database.reset();
        DbTest::TearDown();
    }

    // 40 clients of AB (FAR) and 5 of CD (SRF), each with VAT and income tax agreed.
    void addClients() {
        // The fill turns these columns into the page header: ExtraText2 becomes the member number,
        // ExtraNum2 = 1 gives FAR and ExtraNum3 = 1 gives SRF. CD's number has no hyphen and is
        // expected on the form just as it is stored.
        env().run({"INSERT INTO HANDLAGGARE (Handlaggare, ExtraText2, ExtraNum2, ExtraNum3) VALUES "
                   "('AB', '19500101-1234', 1, 0)",
                   "INSERT INTO HANDLAGGARE (Handlaggare, ExtraText2, ExtraNum2, ExtraNum3) VALUES "
                   "('CD', '196002023456', 0, 1)"});
        // The index runs on across both groups, so the keys are 556000 to 556039 for AB and 771040
        // to 771044 for CD. The names carry an ampersand, a quotation mark, angle brackets and an
        // accented letter, which have to survive the database and be escaped in the XML.
        for (int i = 0; i < 45; ++i) {
            const RWCString key = number(i < 40 ? "5560" : "7710", i);
            const RWCString name = number(i < 40 ? "Alfa & \"" : "Beta <é> "_cp, i);
            // ExtraText11 ties the client to its staff member, and the two X marks in REKO1 are
            // what makes it a client with agreed engagements. The values are pasted into the
            // statement, so the names must hold no single quote.
            env().run({"INSERT INTO BASINFO (PersonalNo, Name, ExtraText11, Arkiverad) VALUES ('" + key +
                           "', '" + name + "', '" + (i < 40 ? "AB" : "CD") + "', 0)",
                       "INSERT INTO REKO1 (PersonalNo, Momsredovisning, Deklaration) VALUES ('" + key +
                           "', 'X', 'X')"});
        }
    }

    // The filer's eight values, all given.
    void setFiler() {
        // The struct refers to the keys without copying them, which is enough for a table that
        // lives no longer than this call. Tests for an incomplete filer call this and then
        // overwrite one value, or set a single value and leave this out.
        const struct {
            const SettingKey& key;
            const char* value;
        } filer[] = {{keys::kUppdragsanmalanFilinlamnarenamn, "Byrån & Co"_cp},
                     {keys::kUppdragsanmalanFilinlamnareorgno, "556677-8899"},
                     {keys::kUppdragsanmalanFilinlamnareadress, "Storgatan 1"},
                     {keys::kUppdragsanmalanFilinlamnarepostnr, "411 01"},
                     {keys::kUppdragsanmalanFilinlamnarepostort, "Göteborg"_cp},
                     {keys::kUppdragsanmalanFilinlamnarekp, "Åsa Öberg"_cp},
                     {keys::kUppdragsanmalanFilinlamnaretel, "031-123456"},
                     {keys::kUppdragsanmalanFilinlamnaremail, "a@b.se"}};
        for (const auto& f : filer) {
            env().setSetting(f.key, f.value);
        }
    }
    // The files below the folder, by their paths relative to it.
    static std::vector<std::string> filesBelow(const std::filesystem::path& folder) {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            // Folders are left out, so an export that made a folder but no file counts as having
            // written nothing. The order of the result is that of the directory walk, which is
            // unspecified; callers compare with an empty list or look at a single file.
            if (entry.is_regular_file()) {
                files.push_back(std::filesystem::relative(entry.path(), folder).string());
            }
        }
        return files;
    }

    std::vector<std::int32_t> copies() const {
        std::vector<std::int32_t> all;
        // The collection hands out the copy numbers one after the other and ends with 0, so the
        // result also shows the order of the pages.
        for (std::int32_t c = form->getFirstCopy(818); c != 0; c = form->getNextCopy(818, c)) {
            all.push_back(c);
        }
        return all;
    }
    int rowsOn(std::int32_t copy) const {
        int n = 0;
        for (int r = 0; r < F::kRows; ++r) {
            // A row counts as filled when its client number, field 3 of the row, is not null.
            // Marks left in a row without a client do not count.
            n += form->getXField(F::rowId(r, 3), copy).isNull() ? 0 : 1;
        }
        return n;
    }
    // Every header and row field of every copy.
    std::vector<RWCString> fields() const {
        // Two snapshots are equal only if the number of copies agrees as well, since each copy
        // adds its own 11 header and 12 times kRows row values. That makes this the test for "the
        // form is unchanged".
        std::vector<RWCString> all;
        for (std::int32_t c : copies()) {
            for (std::int32_t n = 1; n <= 11; ++n) {
                all.push_back(form->getXField(F::id(n), c));
            }
            for (int r = 0; r < F::kRows; ++r) {
                for (int k = 0; k < 12; ++k) {
                    all.push_back(form->getXField(F::rowId(r, k), c));
                }
            }
        }
        return all;
    }

    // The declaration order is the creation order. Members are destroyed in reverse, so the
    // dependencies also hold where TearDown did not reset them.
    std::unique_ptr<CDataBase> database;
    std::unique_ptr<reporttest::CReportDocument> document;
    std::unique_ptr<NotificationHost> host;
    std::unique_ptr<CReportHostScope> scope;
    std::unique_ptr<F> form;
};

TEST_P(NotificationForm, TheFillGivesEachStaffMemberItsPagesAndASaveReloadsTheSameFields) {
    addClients();
    form->importAvtaladeUppdrag(NotificationFill::Principal, RWCString());
    // AB's 40 clients do not fit on one page: 33 go on copy 1 and 7 on copy 2. CD starts a page of
    // its own, copy 3, although copy 2 has room left.
    ASSERT_EQ(copies(), (std::vector<std::int32_t>{1, 2, 3}));
    const struct {
        int rows;
        const char* staff;
        const char* memberNo;
        const char* membership;
        double count;
    } expected[] = {{33, "AB", "19500101-1234", "FAR", 40},
                    {7, "AB", "19500101-1234", "FAR", 40},
                    {5, "CD", "196002023456", "SRF", 5}};
    for (std::int32_t c : {1, 2, 3}) {
        const auto& e = expected[c - 1];
        EXPECT_EQ(rowsOn(c), e.rows) << c;
        EXPECT_EQ(form->getXField(F::id(2), c), e.staff) << c;
        EXPECT_EQ(form->getXField(F::id(3), c), e.memberNo) << c;
        EXPECT_EQ(form->getXField(F::id(4), c), e.membership) << c;
        // The count in the header is the staff member's total and not that of the page, so both of
        // AB's pages show 40 while holding 33 and 7 rows.
        EXPECT_EQ(form->getField(F::id(7), c), e.count) << c;
        EXPECT_EQ(form->getXField(F::id(9), c), "X") << c;
    }
    // Copy 1 takes 556000 to 556032 in its 33 rows, so the first row of copy 2 goes on with
    // 556033.
    EXPECT_EQ(form->getXField(F::rowId(0, 3), 2), "556033");

    // The first name is blank and is refused with a message, after which the second is asked for.
    // The apostrophes in it check that the name reaches the SQL statements properly quoted, both
    // at the save and at the load.
    host->typedNames = {RWCString("   "), RWCString("Vår 'lista' "_cp)};
    ASSERT_TRUE(form->saveUppdragsanmalan(true));
    EXPECT_EQ(form->getXField(F::id(11), 3), "Vår 'lista'"_cp) << "the name without its blanks";
    ASSERT_FALSE(boxes.messages.empty());
    EXPECT_EQ(boxes.messages.front().text, "Inget namn är angivet!"_cp) << "a blank name is refused";
    EXPECT_EQ(boxes.messages.front().style, static_cast<unsigned>(MB_OK | MB_ICONERROR));
    // Taken after the save, because the save puts the name on the form and the reload is expected
    // to bring that back too.
    const std::vector<RWCString> saved = fields();

    // Another notification in between; then the saved one comes back field for field.
    form->importAvtaladeUppdrag(NotificationFill::OneStaffMember, "CD");
    // Without a real difference here the reload below would prove nothing. The fill for CD puts
    // all 45 clients under one member and clears the name.
    ASSERT_NE(fields(), saved);
    ASSERT_TRUE(form->loadUppdragsanmalan("Vår 'lista'"_cp));
    EXPECT_EQ(fields(), saved);

    // A name without rows: one empty copy under that name, and the user is told.
    boxes.clear();
    // The load returns false but has still replaced the form: the three copies are gone, and a
    // caller cannot count on the earlier content after a failure.
    EXPECT_FALSE(form->loadUppdragsanmalan("Saknas"));
    EXPECT_EQ(copies(), std::vector<std::int32_t>{1});
    EXPECT_EQ(rowsOn(1), 0);
    EXPECT_EQ(form->getXField(F::id(11), 1), "Saknas");
    ASSERT_EQ(boxes.messages.size(), 1u);
}

// "Nej" to the question about a stored name keeps the stored notification and asks for another
// name, on the route that starts from an unnamed form as on the one that asks first.
TEST_P(NotificationForm, NoToAStoredNameKeepsItAndAsksAgain) {
    addClients();
    // All 45 clients go under CD here, whereas the Principal fill used below gives CD only 5. The
    // count of CD's rows under the name thus tells the stored notification from the new one.
    form->importAvtaladeUppdrag(NotificationFill::OneStaffMember, "CD");
    host->typedNames = {RWCString("Första"_cp)};
    ASSERT_TRUE(form->saveUppdragsanmalan(true));
    const RWCString first = "FROM UPPDRAGSANMALAN WHERE NameBrev = 'Första' AND Handlaggare = 'CD'"_cp;
    const long stored = env().count("SELECT * " + first);
    ASSERT_EQ(stored, 45);
    for (const bool askName : {false, true}) {
        SCOPED_TRACE(askName ? "asked first" : "unnamed form");
        form->importAvtaladeUppdrag(NotificationFill::Principal, RWCString());
        // A fill clears the name, so the round with askName false really starts from an unnamed
        // form and has to ask for one.
        ASSERT_EQ(form->getXField(F::id(11), 1), "");
        const RWCString other = askName ? "Tredje" : "Andra";
        // The first name is taken, which brings the question answered with Nej; the second is then
        // used. Both being gone from the queue shows that the name was asked for twice.
        host->typedNames = {RWCString("Första"_cp), other};
        boxes.clear();
        boxes.answerNext(IDNO);
        ASSERT_TRUE(form->saveUppdragsanmalan(askName));
        EXPECT_TRUE(boxes.shown("Angivet namn existerar redan i databasen. Vill du uppdatera det?"));
        EXPECT_TRUE(host->typedNames.empty()) << "the name is asked for again";
        EXPECT_EQ(env().count("SELECT * " + first), stored);
        // The whole notification, AB's 40 rows and CD's 5, is stored under the second name.
        EXPECT_EQ(env().count("SELECT * FROM UPPDRAGSANMALAN WHERE NameBrev = '" + other + "'"), 45);
        // Read on copy 2, since the name belongs to the notification and has to be on its later
        // copies as well.
        EXPECT_EQ(form->getXField(F::id(11), 2), other);
    }
}

// "Välj uppdragsanmälan" asks first: Ja shows the one saved notification, or the chosen one of
// several; Nej shows the rows saved without a name and keeps the form when there are none; Avbryt
// and an empty table change nothing.
TEST_P(NotificationForm, ChoosingASavedNotificationAsksFirst) {
    addClients();
    // An assertion in a lambda returns from the lambda alone, so a failed save is reported but
    // does not stop the test here.
    const auto save = [&](const char* name) {
        host->typedNames = {RWCString(name)};
        ASSERT_TRUE(form->saveUppdragsanmalan(true));
    };
    const struct {
        const char* what;
        std::vector<const char*> saved;
        bool unnamedRows;
        int answer;
        const char* picked;
        const char* question;
        const char* loaded; // the name then on the form; nullptr: the form as it was
        int chooserRuns;
    } cases[] = {
        {"nothing saved", {}, false, 0, nullptr, nullptr, nullptr, 0},
        {"one, Ja", {"Första"}, false, IDYES, nullptr, "Det finns en sparad", "Första", 0},
        {"two, Ja", {"Första", "Andra"}, false, IDYES, "Andra", "Det finns sparade", "Andra", 1},
        {"two, Ja, chooser cancelled",
         {"Första", "Andra"},
         false,
         IDYES,
         nullptr,
         "Det finns sparade",
         nullptr,
         1},
        {"one, Avbryt", {"Första"}, false, IDCANCEL, nullptr, "Det finns en sparad", nullptr, 0},
        {"one, Nej", {"Första"}, false, IDNO, nullptr, "Det finns en sparad", nullptr, 0},
        {"one, Nej, rows without a name", {"Första"}, true, IDNO, nullptr, "Det finns en sparad", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one table, so it is emptied first; names left from an earlier case would
        // change the wording of the question and whether the chooser runs.
        env().run({"DELETE FROM UPPDRAGSANMALAN"});
        form->importAvtaladeUppdrag(NotificationFill::Principal, RWCString());
        for (const char* name : c.saved) {
            save(name);
        }
        if (c.unnamedRows) {
            // Only CD's 5 rows lose their name and AB's 40 keep it. There is thus still one saved
            // name, the question stays in the singular, and Nej has rows to show.
            env().run({"UPDATE UPPDRAGSANMALAN SET NameBrev = '' WHERE Handlaggare = 'CD'"});
        }
        form->importAvtaladeUppdrag(NotificationFill::OneStaffMember, "AB");
        // The form now has other rows than the saved ones and a name that was never stored, so a
        // load would show in the snapshot taken next.
        form->setField(F::id(11), RWCString("Pågående"_cp), 1);
        const std::vector<RWCString> before = fields();
        boxes.clear();
        // With 0 no answer is queued, because an empty table brings a plain message and no
        // question.
        if (c.answer != 0) {
            boxes.answerNext(c.answer);
        }
        // A null pick is queued as a cancelled chooser. In the cases that should not open the
        // chooser the answer stays unused, and the run counter proves it.
        host->chosen = {c.picked ? std::optional<RWCString>(c.picked) : std::nullopt};
        // The host lives through all cases and its counter keeps growing, so the difference is
        // compared.
        const int runs = host->chooserRuns;
        EXPECT_EQ(form->fieldClicked(F::id(906), 0, 0), 1);
        EXPECT_EQ(host->chooserRuns - runs, c.chooserRuns);
        ASSERT_FALSE(boxes.messages.empty());
        if (c.question) {
            const RWCString question = boxes.messages[0].text;
            // The beginning is enough to tell the singular "en sparad" from the plural "sparade",
            // which is what depends on the number of saved names.
            EXPECT_TRUE(question.view().starts_with(c.question)) << question;
            EXPECT_EQ(question.view().find("Nej"), std::string_view::npos) << "no line about Nej";
            EXPECT_EQ(boxes.messages[0].style, static_cast<unsigned>(MB_YESNOCANCEL | MB_ICONQUESTION));
            EXPECT_EQ(boxes.messages.size(), 1u);
        } else {
            EXPECT_EQ(boxes.messages[0].text, "Inga Uppdragsanmälningar finns registrerade i databasen."_cp);
        }
        // An empty string is a result of its own here: the rows without a name were loaded. A null
        // pointer means that nothing was loaded and the form must equal its snapshot.
        if (c.loaded) {
            EXPECT_EQ(form->getXField(F::id(11), 1), c.loaded);
            EXPECT_NE(fields(), before);
        } else {
            EXPECT_EQ(fields(), before);
        }
    }
    // From the menu the question says what Nej does.
    EXPECT_NE(
        F::savedNotificationsQuestion(2, true).view().find("Om du vill skapa en ny via guiden, tryck Nej."),
        std::string_view::npos);
}

// Any change of the notification, a header field as much as a row or a de-registration, makes it
// unwritten and unapproved on every copy, so that a save stores it as not written to file.
TEST_P(NotificationForm, EveryChangeMakesTheNotificationUnwritten) {
    addClients();
    const struct {
        const char* what;
        std::int32_t field;
        const char* value;
        bool resets;
    } cases[] = {
        // clang-format off
        {"staff member", F::id(2), "AB2", true},
        {"member number", F::id(3), "19500101-9999", true},
        {"membership", F::id(4), "SRF", true},
        {"date", F::id(5), "20130101", true},
        {"name", F::id(11), "Ny", true},
        {"de-registration", F::rowId(3, 5), "X", true},
        {"copy number", F::id(6), "7", false},
        {"client count", F::id(7), "9", false},
        {"the save command", F::id(908), "Spara", false},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        form->importAvtaladeUppdrag(NotificationFill::Principal, RWCString());
        // Row 3 loses its include mark, so that the de-registration case can show the mark being
        // set again by the rule and not left over from the fill.
        form->setField(F::rowId(3, 1), RWCString(), 1);
        // Every copy is put in the state a written notification has: 8 marked and 9 empty, as
        // after an export, and 10 marked as well. The fill leaves the opposite for 9, so a reset
        // can be told from no change.
        for (std::int32_t copy : copies()) {
            form->setField(F::id(8), RWCString("X"), copy);
            form->setField(F::id(9), RWCString(), copy);
            form->setField(F::id(10), RWCString("X"), copy);
        }
        // The change is made on copy 1 alone, while the marks are checked on every copy. setField
        // places the value, and fieldChanged runs the rules for it.
        form->setField(c.field, RWCString(c.value), 1);
        form->fieldChanged(c.field);
        for (std::int32_t copy : copies()) {
            EXPECT_EQ(form->getXField(F::id(8), copy), c.resets ? "" : "X") << copy;
            EXPECT_EQ(form->getXField(F::id(9), copy), c.resets ? "X" : "") << copy;
            EXPECT_EQ(form->getXField(F::id(10), copy), c.resets ? "" : "X") << copy;
        }
        if (c.field == F::rowId(3, 5)) {
            EXPECT_EQ(form->getXField(F::rowId(3, 1), 1), "X") << "a de-registered row is included";
        }
        host->typedNames = {RWCString("Status")};
        // From the second case on the name is already stored and the save asks whether to update
        // it. The answer is queued only when that question will come, so that none is left for a
        // later box.
        if (env().count("SELECT * FROM UPPDRAGSANMALAN WHERE NameBrev = 'Status'") > 0) {
            boxes.answerNext(IDYES);
        }
        ASSERT_TRUE(form->saveUppdragsanmalan(true));
        // The largest value over all rows is read, so "0" proves that not a single row was stored
        // as written to file.
        EXPECT_EQ(env().value("SELECT MAX(ExportedToFile) FROM UPPDRAGSANMALAN WHERE NameBrev = 'Status'"),
                  c.resets ? "0" : "1");
    }
    EXPECT_TRUE(form->modified()) << "a save leaves the form modified";
}

// The quiet change of the mark-all field asks to save an edited notification; the clicks of the
// first copy's commands do nothing on later copies; a deleted row and an added client show their
// fields.
TEST_P(NotificationForm, TheQuietPathTheLaterCopiesAndTheShownFields) {
    addClients();
    form->importAvtaladeUppdrag(NotificationFill::Principal, RWCString());
    boxes.clear();
    form->fieldChangedQuiet(F::id(1));
    EXPECT_TRUE(boxes.messages.empty()) << "nothing edited yet";
    // Clearing one kind in the first row is an edit that counts, so the same quiet change that was
    // silent before now asks.
    form->setField(F::rowId(0, 6), RWCString(), 1);
    form->fieldChanged(F::rowId(0, 6));
    boxes.answerNext(IDNO);
    EXPECT_EQ(form->fieldChangedQuiet(F::id(1)), 1);
    EXPECT_TRUE(boxes.shown("Vill du spara Uppdragsanmälan till databasen?"_cp));

    EXPECT_EQ(form->fieldClicked(F::id(1), 0, 0), 1);
    // A second object over the same collection with copy number 2 acts as the form's later page;
    // it shares the fields with the first.
    F second(document->collection, 818000, 2);
    boxes.clear();
    const int guides = host->guideRuns;
    // These commands belong to the first copy. The return value is 1 as for a command that ran, so
    // it is the guide counter and the empty message list below that show nothing was done.
    for (std::int32_t command : {900, 906, 907}) {
        EXPECT_EQ(second.fieldClicked(F::id(command), 0, 0), 1) << command;
    }
    EXPECT_EQ(host->guideRuns, guides);
    EXPECT_TRUE(boxes.messages.empty());

    auto& posted = document->window.posted;
    // After the first row is deleted the view goes to the status field of the header. After
    // another row it goes to the client number of the row above, here row 3 for a deleted row 4.
    const struct {
        const char* what;
        std::int32_t row;
        std::int32_t shown;
    } deletions[] = {{"first row", 0, F::id(8)}, {"another row", 4, F::rowId(3, 3)}};
    for (const auto& d : deletions) {
        posted.clear();
        // A deletion is carried out after a Ja, so the answer is queued before the click.
        boxes.answerNext(IDYES);
        EXPECT_EQ(form->fieldClicked(F::rowId(d.row, 0), 0, 0), 1) << d.what;
        ASSERT_FALSE(posted.empty()) << d.what;
        EXPECT_EQ(posted.back().fieldId, d.shown) << d.what;
        EXPECT_EQ(posted.back().copyNo, 1) << d.what;
    }
    env().run({"INSERT INTO BASINFO (PersonalNo, Name, Arkiverad) VALUES ('880101-0000', 'Ny', 0)"});
    posted.clear();
    host->clients = {RWCString("880101-0000")};
    // Adding a client works from a later copy too, unlike the three commands above. The field then
    // shown is the status on copy 1, not one on the copy that was clicked.
    EXPECT_EQ(second.fieldClicked(F::id(905), 0, 0), 1);
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back(), (reporttest::CRecordingMainWindow::Posted{MESSAGE_SHOW_FIELD, 1, F::id(8)}));
}

// A notification the guide made without any reporting staff member: "Lägg till klient" adds the
// chosen client to its page, Avbryt changes nothing and says nothing, and OK without a client says
// that none was chosen.
TEST_P(NotificationForm, AddingAClientToANotificationWithoutReportingStaff) {
    // The client has agreed engagements but no ExtraText11, so no staff member reports it. The
    // Principal fill therefore passes it by and leaves a single empty copy.
    env().run(
        {"INSERT INTO BASINFO (PersonalNo, Name, Arkiverad) VALUES ('556677-8899', 'Ek AB', 0)",
         "INSERT INTO REKO1 (PersonalNo, Momsredovisning, Deklaration) VALUES ('556677-8899', 'X', 'X')"});
    form->importAvtaladeUppdrag(NotificationFill::Principal, RWCString());
    ASSERT_EQ(copies(), std::vector<std::int32_t>{1});
    ASSERT_EQ(rowsOn(1), 0) << "no staff member reports the client";
    // The case that adds the client comes last, since the other two expect a page that is still
    // empty.
    const struct {
        const char* what;
        std::optional<RWCString> chosen;
        int rows;
        const char* message;
    } cases[] = {
        {"Avbryt", std::nullopt, 0, nullptr},
        {"OK without a client", RWCString(), 0, "Ingen klient valdes. Välj en klient i listan och tryck OK."},
        {"OK with a client", RWCString("556677-8899"), 1, nullptr},
    };
    for (const auto& c : cases) {
        boxes.clear();
        host->clients = {c.chosen};
        EXPECT_EQ(form->fieldClicked(F::id(905), 0, 0), 1) << c.what;
        EXPECT_EQ(rowsOn(1), c.rows) << c.what;
        if (c.message) {
            ASSERT_EQ(boxes.messages.size(), 1u) << c.what;
            // The messages in the table are kept as UTF-8 text and converted for the comparison,
            // because the form's texts are in code page 1252.
            EXPECT_EQ(boxes.messages[0].text, utf8ToCp1252(c.message)) << c.what;
        } else {
            EXPECT_TRUE(boxes.messages.empty()) << c.what;
        }
    }
    EXPECT_EQ(form->getXField(F::rowId(0, 3), 1), "556677-8899");
    // The name may come back padded with blanks, so trailing ones are taken off before comparing.
    EXPECT_EQ(form->getXField(F::rowId(0, 4), 1).strip(RWCString::trailing), "Ek AB");
    EXPECT_EQ(form->getField(F::id(7), 1), 1);

    // A new firm's empty register gives the chooser nothing to choose: the user is told so.
    env().run({"DELETE FROM BASINFO"});
    boxes.clear();
    host->clients = {RWCString()};
    EXPECT_EQ(form->fieldClicked(F::id(905), 0, 0), 1);
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].text, "Det finns ingen klient att välja i klientregistret."_cp);
    EXPECT_EQ(rowsOn(1), 1);
}

// Checks the rules that tie a row's marks together and where addKlient puts a new client. The
// changes are made on copy 1 and their effects are also read on the other copies.
TEST_P(NotificationForm, RowsFollowTheirMarksAndAClientComesOnce) {
    addClients();
    form->importAvtaladeUppdrag(NotificationFill::Principal, RWCString());
    const struct {
        const char* what;
        // A case without a mark to check has F::id(0) as its includeField, which the loop skips.
        std::int32_t field;
        std::int32_t includeField;
        const char* include;
    } cases[] = {
        {"an X in a kind includes its row", F::rowId(4, 8), F::rowId(4, 1), "X"},
        {"an X in the name field is no mark", F::id(11), F::id(10), ""},
        {"an X in the staff field is no mark", F::id(2), F::id(0), ""},
    };
    for (const auto& c : cases) {
        const RWCString before = form->getXField(c.field, 1);
        // The include mark of row 4 is cleared in each round, so a mark found afterwards was set
        // by the change under test.
        form->setField(F::rowId(4, 1), RWCString(""), 1);
        form->setField(c.field, RWCString("X"), 1);
        form->fieldChanged(c.field);
        if (c.includeField != F::id(0)) {
            EXPECT_EQ(form->getXField(c.includeField, 1), c.include) << c.what;
        }
        EXPECT_EQ(form->getXField(F::id(9), 2), "X") << c.what << ": a change is not written to file";
        // The old value has to come back before the next case and before addKlient below, which
        // finds AB's pages by the staff member in their headers.
        form->setField(c.field, before, 1);
    }
    // A de-registered row loses its kinds.
    form->setField(F::rowId(5, 5), RWCString("X"), 1);
    form->fieldChanged(F::rowId(5, 5));
    EXPECT_EQ(form->getXField(F::rowId(5, 6), 1), "");

    boxes.clear();
    // 556010 is on copy 1 since the fill. The call returns false and says why in one message, and
    // no second row is made.
    EXPECT_FALSE(form->addKlient("556010"));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].text, "Klienten 556010 finns redan i uppdragsanmälan."_cp);
    // A new client of AB: AB's second page has room.
    env().run({"INSERT INTO BASINFO (PersonalNo, Name, Arkiverad) VALUES ('880101-0000', 'Ny', 0)"});
    EXPECT_TRUE(form->addKlient("880101-0000"));
    // The fill left 7 rows on copy 2, numbered 0 to 6, so the new client lands in row 7. The call
    // is made on copy 1 but the row goes to the page with room.
    EXPECT_EQ(form->getXField(F::rowId(7, 3), 2), "880101-0000");
    // The new total, 40 + 1, is shown on AB's first page although the row went to the second. CD's
    // page keeps its 5.
    EXPECT_EQ(form->getField(F::id(7), 1), 41);
    EXPECT_EQ(form->getField(F::id(7), 3), 5);
}

// A lower-case "x" is the mark an "X" is, on the form as in the file: it counts in the kind's
// total, includes its row, and as a de-registration closes the row's kinds and writes "JA".
TEST_P(NotificationForm, ALowerCaseXIsAMarkOnTheFormAsInTheFile) {
    addClients();
    setFiler();
    form->importAvtaladeUppdrag(NotificationFill::Principal, RWCString());
    // Does what typing in a field does: the value is placed first, and fieldChanged then runs the
    // rules that read it. Clearing a field goes the same way, so totals and closed fields follow
    // back.
    const auto type = [&](std::int32_t fieldId, const char* text) {
        form->setField(fieldId, RWCString(text), 1);
        form->fieldChanged(fieldId);
    };
    const struct { const char* mark; } cases[] = {{"X"}, {"x"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mark);
        // Punktskatt (the third kind) is agreed with none of the clients.
        type(F::rowId(4, 1), "");
        // The kinds start at field 6 of a row, so the third is field 8. As no client has it
        // agreed, its total is exactly 1 after this single mark.
        type(F::rowId(4, 8), c.mark);
        EXPECT_EQ(form->getXField(F::rowId(4, 1), 1), "X") << "the row is included";
        EXPECT_EQ(form->getField(F::id(807), 1), 1) << "the kind's total";
        type(F::rowId(5, 5), c.mark);
        EXPECT_EQ(document->window.enabled[F::rowId(5, 6)], 0) << "a de-registered row's kinds are closed";
        // An empty filer is enough, since only the text for the two rows is looked at and nothing
        // is written to disk.
        const std::string xml =
            form->xmlText(CNotificationFiler(), kNotificationNamespaceBase, "2014-01-01T00:00:00Z");
        EXPECT_NE(xml.find("<gebeko:Uppgiftstyp>PUNKTSKATT</gebeko:Uppgiftstyp>"), std::string::npos);
        EXPECT_NE(xml.find("<gebeko:Avanmalan>JA</gebeko:Avanmalan>"), std::string::npos);
        // Both marks are cleared so that the second round starts from the same form. The row's
        // kinds have to open again with the de-registration gone.
        type(F::rowId(4, 8), "");
        type(F::rowId(5, 5), "");
        EXPECT_EQ(document->window.enabled[F::rowId(5, 6)], 1);
    }
}

// A fill that finds no client says so; filled for one chosen staff member, the empty page still
// carries that member's header.
TEST_P(NotificationForm, AFillThatFindsNoClientSaysSoAndKeepsTheChosenMembersHeader) {
    env().run({"INSERT INTO HANDLAGGARE (Handlaggare, ExtraText2, ExtraNum2, ExtraNum3) VALUES "
               "('ÅÖ', '19450515-1235', 1, 0)"_cp});
    // The second case runs on the form the first one left, so its three empty values also show
    // that a fill clears the former member's header.
    const struct {
        NotificationFill fill;
        const char* chosen;
        std::array<const char*, 3> header;
    } cases[] = {
        {NotificationFill::OneStaffMember, "ÅÖ"_cp, {"ÅÖ"_cp, "19450515-1235", "FAR"}},
        {NotificationFill::Principal, "", {"", "", ""}},
    };
    for (const auto& c : cases) {
        boxes.clear();
        // No client is registered at all, so the header in the first case can only come from the
        // staff register.
        form->importAvtaladeUppdrag(c.fill, RWCString(c.chosen));
        EXPECT_EQ(rowsOn(1), 0);
        EXPECT_TRUE(boxes.shown("Det finns ingen klient med avtalade uppdrag att anmäla."_cp)) << c.chosen;
        EXPECT_EQ(form->getXField(F::id(2), 1), c.header[0]) << c.chosen;
        EXPECT_EQ(form->getXField(F::id(3), 1), c.header[1]) << c.chosen;
        EXPECT_EQ(form->getXField(F::id(4), 1), c.header[2]) << c.chosen;
    }
}

// A page with rows whose header lacks the member's number or the membership writes no XML file and
// says which field is missing; a header with both writes it, with or without the staff member.
TEST_P(NotificationForm, NoXmlFileIsWrittenForAPageWithoutItsMembersNumber) {
    setFiler();
    // The client has neither a staff member nor agreed engagements. The page header therefore
    // starts empty, and the one kind to report is marked by hand below.
    env().run({"INSERT INTO BASINFO (PersonalNo, Name, Arkiverad) VALUES ('556677-8899', 'Ek AB', 0)"});
    form->importAvtaladeUppdrag(NotificationFill::Principal, RWCString());
    host->clients = {RWCString("556677-8899")};
    ASSERT_TRUE(form->addKlient("556677-8899"));
    form->setField(F::rowId(0, 6), RWCString("X"), 1);
    CTempFolder folder("notificationheader");
    // The order matters: the refused cases come first, as they expect the shared folder to be
    // empty, and a blank membership counts as missing like an empty one. The two that write a file
    // close the list.
    const struct {
        const char* staff;
        const char* memberNo;
        const char* membership;
        const char* message;
    } cases[] = {
        {"", "", "", "Sidan 1 saknar Personnr och Medlemskap. Ingen XML-fil skrivs förrän det är ifyllt."},
        {"AB", "", "FAR", "Sidan 1 saknar Personnr. Ingen XML-fil skrivs förrän det är ifyllt."},
        {"AB", "19500101-1234", " ", "Sidan 1 saknar Medlemskap. Ingen XML-fil skrivs förrän det är ifyllt."},
        {"AB", "19500101-1234", "FAR", nullptr},
        // The staff member's initials are not in the file.
        {"", "19500101-1234", "FAR", nullptr},
    };
    for (const auto& c : cases) {
        // The values are set without fieldChanged, so the export has to judge the header by what
        // the fields hold when it runs.
        form->setField(F::id(2), RWCString(c.staff), 1);
        form->setField(F::id(3), RWCString(c.memberNo), 1);
        form->setField(F::id(4), RWCString(c.membership), 1);
        boxes.clear();
        // Nej answers the closing question that follows a written file.
        boxes.answerNext(IDNO);
        host->folders = {folder.text()};
        EXPECT_EQ(form->exportXmlFile(), c.message == nullptr) << c.memberNo;
        if (c.message) {
            ASSERT_FALSE(boxes.messages.empty()) << c.memberNo;
            EXPECT_EQ(boxes.messages[0].text, utf8ToCp1252(c.message));
            EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << c.memberNo;
            EXPECT_EQ(form->getXField(F::id(8), 1), "") << c.memberNo;
        }
    }
    EXPECT_FALSE(std::filesystem::is_empty(folder.path()));
}

// An export that fails must leave the form as unwritten; one that succeeds marks all copies, and
// its file is checked against the schema, by content and by an outside parser.
TEST_P(NotificationForm, TheXmlFileIsWrittenAndValidOrTheFormStaysUnwritten) {
    addClients();
    setFiler();
    form->importAvtaladeUppdrag(NotificationFill::Principal, RWCString());
    CTempFolder folder("notification");
    // An ordinary file takes the place of the folder chosen below, so making a folder there has to
    // fail whatever rights the test runs with.
    std::ofstream(folder.path() / "fil") << "x";

    // A folder that cannot be made: the message, and the form is not marked as written.
    host->folders = {RWCString(folder.text() + "/fil")};
    boxes.clear();
    EXPECT_FALSE(form->exportXmlFile());
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_NE(boxes.messages[0].text.view().find("kan inte skapas"), std::string_view::npos);
    EXPECT_EQ(form->getXField(F::id(8), 1), "");

    host->folders = {folder.text()};
    boxes.answerNext(IDNO);
    ASSERT_TRUE(form->exportXmlFile());
    for (std::int32_t c : copies()) {
        // The two marks change places on every copy: 8 says written and 9 says not yet written, so
        // an export has to set one and clear the other.
        EXPECT_EQ(form->getXField(F::id(8), c), "X") << c;
        EXPECT_EQ(form->getXField(F::id(9), c), "") << c;
    }
    std::filesystem::path file;
    // The file is searched for by its name below the chosen folder, so the test does not depend on
    // any subfolder the export makes.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
        if (entry.path().filename() == "uppdragsanmalan.xml") {
            file = entry.path();
        }
    }
    ASSERT_FALSE(file.empty());
    // Read in binary, so that the check sees the bytes on disk without any translation of line
    // ends.
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // The function returns what it has against the document, so an empty text means that the
    // schema is met.
    EXPECT_EQ(notificationSchemaComplaint(bytes.str(), getProgramFolder(), kNotificationNamespaceBase), "");
    EXPECT_NE(bytes.str().find("<gebeko:Organisationsnummer>556000</gebeko:Organisationsnummer>"),
              std::string::npos);
    // The setting was stored in code page 1252 and the text compared with here is UTF-8, so this
    // checks the conversion as well as the escaped ampersand.
    EXPECT_NE(bytes.str().find("<gebeko:Namn>Byrån &amp; Co</gebeko:Namn>"), std::string::npos);
    // xmllint has to be installed, or the exit code is not 0 and the test fails. The --nonet
    // option keeps it from fetching anything, and the quotes hold for a path without a single
    // quote in it.
    EXPECT_EQ(std::system(("xmllint --noout --nonet '" + file.string() + "'").c_str()), 0);
}

// Many copies are read into the file under the progress dialog, which moves to its end before the
// file is written; Avbryt there writes no file (nor a part of one) and leaves the form and the
// database as they were.
TEST_P(NotificationForm, ManyCopiesAreReadUnderTheProgressDialogAndAvbrytWritesNoFile) {
    addClients();
    setFiler();
    form->importAvtaladeUppdrag(NotificationFill::Principal, RWCString());
    ASSERT_EQ(copies().size(), 3U);
    const std::vector<RWCString> filled = fields();
    const char* const kTables[] = {"BASINFO", "REKO1", "HANDLAGGARE", "UPPDRAGSANMALAN"};
    // Counts the rows of the tables involved, so that an export that added or removed any would
    // show, cancelled or not.
    const auto counts = [&] {
        std::vector<long> n;
        for (const char* table : kTables) {
            n.push_back(env().count(RWCString("SELECT * FROM ") + table));
        }
        return n;
    };
    const std::vector<long> stored = counts();
    // Stays in force for all three rounds; the notification's 45 rows are well above the 10 given
    // here.
    const CLongRowsScope least(10);
    // The number is the progress report at which the user cancels, and 0 lets the work finish.
    // That round comes last because a written file changes the marks, after which the fields no
    // longer equal the snapshot.
    for (const int stopAt : {2, 3, 0}) {
        SCOPED_TRACE(stopAt);
        // A new stub per round starts with empty lists, so titles, notes and percentages belong to
        // this export alone.
        CStubLongWork work;
        work.stopAt = stopAt;
        const CServicesScope dialog(work);
        // While the scope lasts the message boxes go to this stub as well, so the answer is queued
        // here and the messages are counted here.
        work.answerNext(IDNO);
        CTempFolder folder("notification");
        host->folders = {folder.text()};

        EXPECT_EQ(form->exportXmlFile(), stopAt == 0);
        // Avbryt is answered by nothing more; a written file by its closing question.
        EXPECT_EQ(work.messages.size(), stopAt == 0 ? 1U : 0U);

        // A single title shows that one dialog covers all three copies and is not opened anew for
        // each.
        EXPECT_EQ(work.titles, std::vector<RWCString>{"Skapar uppdragsanmälan"_cp});
        EXPECT_EQ(work.notes,
                  std::vector<RWCString>{"Om du avbryter skrivs ingen fil. Ingenting ändras."_cp});
        EXPECT_TRUE(work.moved());
        EXPECT_EQ(counts(), stored);
        if (stopAt != 0) {
            // The cancelled report is the last one: with stopAt 2 exactly two percentages were
            // received, so the reading stopped at once.
            EXPECT_EQ(work.percents.size(), static_cast<std::size_t>(stopAt));
            EXPECT_EQ(filesBelow(folder.path()), std::vector<std::string>{});
            EXPECT_EQ(fields(), filled);
        } else {
            EXPECT_EQ(work.percents.back(), 100.0F);
            ASSERT_EQ(filesBelow(folder.path()).size(), 1U);
            EXPECT_EQ(std::filesystem::path(filesBelow(folder.path())[0]).filename(), "uppdragsanmalan.xml");
            EXPECT_EQ(form->getXField(F::id(8), 3), "X");
        }
    }
}

// Missing filer data bring the question whether to complete them: Nej writes nothing; Ja opens
// the firm's data, whose values fill in what is missing, and the file is written when the filer is
// then complete.
TEST_P(NotificationForm, MissingFilerDataAreCompletedFromTheFirmsData) {
    addClients();
    // One of the eight values is stored and seven are missing. This one differs from the firm's
    // name used later, so the test can tell filling in from overwriting.
    env().setSetting(keys::kUppdragsanmalanFilinlamnarenamn, "Byrån"_cp);
    form->importAvtaladeUppdrag(NotificationFill::Principal, RWCString());
    CTempFolder folder("notificationfiler");
    // The first two cases leave the filer incomplete, so the question comes again in the next. The
    // case that completes it has to be last.
    const struct {
        const char* what;
        int answer;
        bool firmSaved;
        bool written;
    } cases[] = {
        {"Nej", IDNO, false, false},
        {"Ja, the firm's data cancelled", IDYES, false, false},
        {"Ja, the firm's data saved", IDYES, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        host->folders = {folder.text()};
        host->firmDialogOk = c.firmSaved;
        // The callback refers to the current case by reference, so it is set anew in each round.
        // It writes the firm's row while the dialog is open, as a user's save would, and writes
        // nothing when the dialog is cancelled.
        host->onFirmDialog = [&] {
            if (c.firmSaved) {
                env().run({"INSERT INTO BYRAUPPGIFTER (PersonalNo, Name, StreetAddress, ZipCode, City, "
                           "TelephoneNo, Kontaktperson, Mail, Byrauppgift) VALUES ('556677-8899', 'Firman', "
                           "'Gatan 1', '41101', 'Orten', '031-1', 'Eva', 'e@f.se', 'byrauppgift')"});
            }
        };
        const int runs = host->firmDialogRuns;
        boxes.answerNext(c.answer);
        if (c.written) {
            // A second question comes after a written file and not otherwise, so its answer is
            // queued for that case alone.
            boxes.answerNext(IDNO);
        }
        EXPECT_EQ(form->exportXmlFile(), c.written);
        ASSERT_FALSE(boxes.messages.empty());
        EXPECT_EQ(
            boxes.messages[0].text,
            "Alla obligatoriska uppgifter för filinlämnare är inte ifyllda. Vill du komplettera dem nu?"_cp);
        EXPECT_EQ(boxes.messages[0].caption, "Dizoro");
        EXPECT_EQ(boxes.messages[0].style, static_cast<unsigned>(MB_YESNO | MB_ICONINFORMATION));
        EXPECT_EQ(host->firmDialogRuns - runs, c.answer == IDYES ? 1 : 0);
        EXPECT_EQ(form->getXField(F::id(8), 1), c.written ? "X" : "");
    }
    // The firm's row says "Firman", yet the filer's name is still the one stored before. Only
    // missing values are taken over, as the contact person on the next check is.
    EXPECT_EQ(reportSettings().getSettingUppdragsanmalanFilinlamnarenamn(), "Byrån"_cp)
        << "a stored value stays";
    EXPECT_EQ(reportSettings().getSettingUppdragsanmalanFilinlamnarekp(), "Eva");
}

// The filer's e-mail is one of the eight values the file asks for: without it (empty or blanks)
// comes the question whether to complete them, and Nej writes no file.
TEST_P(NotificationForm, AFilerWithoutItsEmailIsAskedForAndNoFileIsWritten) {
    addClients();
    setFiler();
    form->importAvtaladeUppdrag(NotificationFill::Principal, RWCString());
    CTempFolder folder("notificationemail");
    // The other seven values are given, so the e-mail alone brings the question. Two blanks have
    // to count as missing just as an empty value does.
    for (const char* email : {"", "  "}) {
        SCOPED_TRACE(std::string("'") + email + "'");
        env().setSetting(keys::kUppdragsanmalanFilinlamnaremail, email);
        boxes.clear();
        boxes.answerNext(IDNO);
        // This second Nej is for the closing question a written file would bring; the first one
        // ends the export.
        boxes.answerNext(IDNO);
        host->folders = {folder.text()};
        EXPECT_FALSE(form->exportXmlFile());
        ASSERT_FALSE(boxes.messages.empty());
        EXPECT_EQ(
            boxes.messages[0].text,
            "Alla obligatoriska uppgifter för filinlämnare är inte ifyllda. Vill du komplettera dem nu?"_cp);
        EXPECT_TRUE(filesBelow(folder.path()).empty());
        EXPECT_EQ(form->getXField(F::id(8), 1), "");
    }
}

// The fill command runs the guide and fills by its choice, asks to save and shows the form at its
// status; a cancelled guide leaves the form as it was and asks nothing.
TEST_P(NotificationForm, TheFillCommandFillsByTheGuidesChoice) {
    addClients();
    // The cancelled guide has to come first, as it expects the one empty copy the form starts
    // with. For one member, 45 clients make 33 + 12 rows and so two pages; by principal it is 33 +
    // 7 for AB and 5 for CD.
    const struct {
        const char* what;
        std::optional<CNotificationGuideChoice> answer;
        std::vector<const char*> staffPerCopy;
    } cases[] = {
        {"cancelled", std::nullopt, {""}},
        {"all to one staff member",
         CNotificationGuideChoice{NotificationFill::OneStaffMember, "CD"},
         {"CD", "CD"}},
        {"by principal", CNotificationGuideChoice{NotificationFill::Principal, ""}, {"AB", "AB", "CD"}},
    };
    for (const auto& c : cases) {
        boxes.clear();
        // Answers the question about saving, which follows a fill; after a cancelled guide that
        // question is not expected.
        boxes.answerNext(IDNO);
        host->guideAnswer = c.answer;
        const int runs = host->guideRuns;
        document->window.posted.clear();
        EXPECT_EQ(form->fieldClicked(F::id(900), 0, 0), 1) << c.what;
        EXPECT_EQ(host->guideRuns, runs + 1) << c.what;
        // A fill shows the notification at its status again; a cancelled guide moves nothing.
        const auto& posted = document->window.posted;
        if (c.answer) {
            ASSERT_FALSE(posted.empty()) << c.what;
            EXPECT_EQ(posted.back(),
                      (reporttest::CRecordingMainWindow::Posted{MESSAGE_SHOW_FIELD, 1, F::id(8)}))
                << c.what;
        } else {
            EXPECT_TRUE(posted.empty()) << c.what;
        }
        std::vector<std::string> staff;
        for (std::int32_t copy : copies()) {
            staff.emplace_back(form->getXField(F::id(2), copy).data());
        }
        EXPECT_EQ(staff, std::vector<std::string>(c.staffPerCopy.begin(), c.staffPerCopy.end())) << c.what;
        EXPECT_EQ(boxes.shown("Vill du spara Uppdragsanmälan till databasen?"_cp), c.answer.has_value())
            << c.what;
    }
}

// Opening takes both a Ja and a real PDF file. The printing itself is done in all cases, whatever
// the user answers.
TEST_P(NotificationForm, ThePdfIsPrintedAndOpenedOnlyWhenAskedAndAPdfFileIsMade) {
    CTempFolder folder("notificationpdf");
    const std::string pdf = (folder.path() / "anmalan.pdf").string();
    // The host records the print without making a file, so the test puts one in place and hands
    // its path over as the print's result.
    std::ofstream(pdf) << "%PDF-1.4";
    // A folder with the PDF ending shows that the name alone is not enough: the path must lead to
    // a file.
    std::filesystem::create_directory(folder.path() / "mapp.pdf");
    const std::string notPdf = (folder.path() / "anmalan.txt").string();
    std::ofstream(notPdf) << "x";
    const struct {
        const char* what;
        int answer;
        std::string made;
        bool opened;
    } cases[] = {
        {"yes and a PDF file", IDYES, pdf, true},
        {"no and a PDF file", IDNO, pdf, false},
        {"yes and no file made", IDYES, "", false},
        {"yes and a folder", IDYES, (folder.path() / "mapp.pdf").string(), false},
        {"yes and another kind of file", IDYES, notPdf, false},
    };
    for (const auto& c : cases) {
        boxes.clear();
        host->pdfPrints.clear();
        host->pdfPath = RWCString(c.made.c_str());
        boxes.answerNext(c.answer);
        EXPECT_EQ(form->fieldClicked(F::id(903), 0, 0), 1) << c.what;
        // One box in all cases: the question is asked even when no file comes out, and a missing
        // or wrong file brings no further message.
        ASSERT_EQ(boxes.messages.size(), 1u) << c.what;
        EXPECT_EQ(boxes.messages[0].text, "Vill du öppna PDF-filen som skapas?"_cp) << c.what;
        EXPECT_EQ(boxes.messages[0].caption, "Dizoro") << c.what;
        EXPECT_EQ(boxes.messages[0].style, static_cast<unsigned>(MB_YESNO | MB_ICONINFORMATION)) << c.what;
        // Exactly one print is recorded, also after Nej, so the answer decides about opening and
        // not about printing.
        EXPECT_EQ(host->pdfPrints, (std::vector<std::pair<RWCString, RWCString>>{
                                       {"Uppdgragsanmälan"_cp, "Uppdgragsanmälan"_cp}}))
            << c.what;
        EXPECT_EQ(boxes.openedDocuments,
                  c.opened ? std::vector<RWCString>{RWCString(c.made.c_str())} : std::vector<RWCString>())
            << c.what;
    }
}

// Closing a notification whose rows are not all stored asks to save them: Ja stores the rows
// added after the last save, Nej lets the window close, Avbryt and a refused name keep it open; a
// notification stored as shown closes without a question.
TEST_P(NotificationForm, ClosingAsksToSaveRowsNotStored) {
    addClients();
    env().run({"INSERT INTO BASINFO (PersonalNo, Name, Arkiverad) VALUES ('880101-0000', 'Ny', 0)"});
    const char* question = "Vill du spara Uppdragsanmälan till databasen?"_cp;
    const auto storedRows = [&] {
        return env().count("SELECT * FROM UPPDRAGSANMALAN WHERE NameBrev = 'Sparad'");
    };
    form->importAvtaladeUppdrag(NotificationFill::Principal, RWCString());
    boxes.clear();
    boxes.answerNext(IDYES);
    // closing returns 1 to keep the window open and 0 to let it go. The name queue is empty here,
    // so the request for a name ends as cancelled and nothing is stored.
    EXPECT_EQ(form->closing(), 1) << "rows without a name, Ja and no name given: kept open";
    EXPECT_TRUE(boxes.shown(question));
    EXPECT_EQ(env().count("SELECT * FROM UPPDRAGSANMALAN"), 0);

    host->typedNames = {RWCString("Sparad")};
    // The form has no name yet, so the save asks for one although the argument does not demand it.
    ASSERT_TRUE(form->saveUppdragsanmalan(false));
    const auto saved = storedRows();
    boxes.clear();
    EXPECT_EQ(form->closing(), 0) << "stored as shown";
    EXPECT_FALSE(boxes.shown(question));
    F second(document->collection, 818000, 2);

    host->clients = {RWCString("880101-0000")};
    // This row is on the form but not in the table, so the notification no longer counts as
    // stored.
    ASSERT_TRUE(form->addKlient("880101-0000"));
    // Ja comes last because it stores the pending row; after Avbryt and Nej the row is still
    // unsaved, and the next case can ask again.
    const struct {
        const char* what;
        int answer;
        std::int32_t closes;
        bool stores;
    } cases[] = {
        {"Avbryt", IDCANCEL, 1, false},
        {"Nej", IDNO, 0, false},
        {"Ja", IDYES, 0, true},
    };
    for (const auto& c : cases) {
        boxes.clear();
        EXPECT_EQ(second.closing(), 0) << c.what << ": only the first copy asks";
        EXPECT_FALSE(boxes.shown(question)) << c.what;
        // Queued after the second copy's closing, which must ask nothing and so must not be able
        // to use up the answer.
        boxes.answerNext(c.answer);
        EXPECT_EQ(form->closing(), c.closes) << c.what;
        EXPECT_TRUE(boxes.shown(question)) << c.what;
        // Ja adds the one new row to those stored. No name is queued, since the form still carries
        // the one it was saved under.
        EXPECT_EQ(storedRows(), saved + (c.stores ? 1 : 0)) << c.what;
    }
    boxes.clear();
    EXPECT_EQ(form->closing(), 0) << "after Ja nothing is left to store";
    EXPECT_FALSE(boxes.shown(question));
}

// A parameterised test runs only when it is instantiated, so without this line none of the tests
// above would run.
KELMO_ON_BOTH_ENGINES(NotificationForm);

} // namespace
