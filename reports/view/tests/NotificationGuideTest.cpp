// The engagement-notification guide on real widgets, offscreen, over a client database on both
// engines: where the filer's data comes from, the checks of Next and Finish, the settings written on
// Finish and on nothing else, the exclusive import options and the choice the guide hands on.

#include "reports/view/DUppdragsanmalanGuide.h"

#include "reports/tests/ReportTestSupport.h"

#include "core/CProgramSettings.h"
#include "core/FilesAndPaths.h"
#include "data/dialogs/DialogControls.h"
#include "db/CDataBase.h"
#include "db/tests/DbTestSupport.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zButtonControls.h"
#include "platform/kit/qt/zListControls.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QStyle>

#include <filesystem>

namespace {

using namespace dbtest;

constexpr const char* kRequired =
    "Alla obligatoriska uppgifter är inte ifyllda. Fält med asterisker (*) måste vara angivna."_cp;

// The eight filer settings in the order of the first page's getters.
const SettingKey* const kFiler[] = {
    &keys::kUppdragsanmalanFilinlamnareorgno,   &keys::kUppdragsanmalanFilinlamnarenamn,
    &keys::kUppdragsanmalanFilinlamnareadress,  &keys::kUppdragsanmalanFilinlamnarepostnr,
    &keys::kUppdragsanmalanFilinlamnarepostort, &keys::kUppdragsanmalanFilinlamnarekp,
    &keys::kUppdragsanmalanFilinlamnaretel,     &keys::kUppdragsanmalanFilinlamnaremail};
const char* const kStored[] = {"556677-8899", "Byrån AB",  "Storgatan 1", "411 01",
                               "Göteborg",    "Åsa Öberg", "031-123456",  "a@b.se"};

class NotificationGuide : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        database = std::make_unique<CDataBase>("2013");
        ASSERT_TRUE(database->openDatabase(env().dataFolder().c_str(), "rovantak"));
        database->setDatabaseAvailable(1);
        env().run(
            {"INSERT INTO BYRAUPPGIFTER (Name, PersonalNo, StreetAddress, ZipCode, City, Kontaktperson, "
             "TelephoneNo, Mail, Byrauppgift) VALUES ('Firman', '556036-0793', 'Torget 2', '111 22', "
             "'Stockholm', "
             "'Bo', '08-1', 'bo@f.se', 'byrauppgift')",
             // AB and CD may report; EF lacks a personal number and GH a membership.
             "INSERT INTO HANDLAGGARE (Handlaggare, ExtraText2, ExtraNum2, ExtraNum3) VALUES "
             "('CD', '196002023456', 0, 1), ('AB', '19500101-1234', 1, 0), ('EF', '', 1, 1), "
             "('GH', '197001011234', 0, 0)"});
        settings = std::make_unique<CProgramSettings>("2013");
        settings->moduleTitle = "rovantak";
        settings->initYearKeys();
    }
    void TearDown() override {
        settings.reset();
        database.reset();
        DbTest::TearDown();
    }
    void storeFiler(int emptied = -1) {
        for (int i = 0; i < 8; ++i) {
            settings->setSettingString(*kFiler[i],
                                       i == emptied ? RWCString() : RWCString(utf8ToCp1252(kStored[i])));
        }
    }
    std::vector<RWCString> storedFiler() const {
        std::vector<RWCString> all;
        for (const SettingKey* key : kFiler) {
            all.push_back(settings->getSettingString(*key));
        }
        return all;
    }
    std::unique_ptr<DUppdragsanmalanGuide> shownGuide() {
        auto guide = std::make_unique<DUppdragsanmalanGuide>(nullptr, *settings, database.get());
        guide->ange()->initFromSettings();
        guide->show();
        return guide;
    }
    static std::vector<RWCString> shownFiler(DUppdragsanmalanGuideAnge& page) {
        return {page.getFilinlamnareOrgNo(),   page.getFilinlamnareNamn(),
                page.getFilinlamnareAdress(),  page.getFilinlamnarePostnr(),
                page.getFilinlamnarePostort(), page.getFilinlamnareKontaktperson(),
                page.getFilinlamnareTel(),     page.getFilinlamnareEmail()};
    }
    void click(DUppdragsanmalanGuide& guide, int id) { guide.skicka()->controlAs<zCheckBox>(id)->click(); }

    std::unique_ptr<CDataBase> database;
    std::unique_ptr<CProgramSettings> settings;
};

// All eight stored are shown as stored; one missing takes all eight from the firm. The export
// folder defaults to one in the data folder, which is made and stored.
TEST_P(NotificationGuide, TheFilerIsTheStoredOneOnlyWhenAllEightAreStored) {
    const std::vector<RWCString> firm = {"556036-0793", "Firman", "Torget 2", "111 22",
                                         "Stockholm",   "Bo",     "08-1",     "bo@f.se"};
    std::vector<RWCString> stored;
    for (const char* v : kStored) {
        stored.emplace_back(utf8ToCp1252(v));
    }
    const struct {
        int emptied;
        const std::vector<RWCString>& shown;
    } cases[] = {{-1, stored}, {7, firm}, {0, firm}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.emptied);
        storeFiler(c.emptied);
        auto guide = shownGuide();
        EXPECT_EQ(shownFiler(*guide->ange()), c.shown);
        EXPECT_EQ(guide->ange()->getXField(dlg760::kNamn), c.shown[1]);
    }
    const RWCString folder = joinPath(RWCString(env().dataFolder().c_str()), "/Uppdragsanmälan"_cp);
    EXPECT_EQ(settings->getSettingString(keys::kUppdragsanmalanPathexportuppdragsanmalan), folder);
    EXPECT_TRUE(pathExists(folder));
}

// Next stops on any page while a filer's field is empty; past the reminder it lists the staff
// members that may report; Finish stores the filer before it checks the import choice, and the
// guide finishes only with a choice that is complete.
TEST_P(NotificationGuide, NextChecksTheFilerAndFinishStoresItThenChecksTheChoice) {
    storeFiler();
    auto guide = shownGuide();
    DUppdragsanmalanGuideAnge& ange = *guide->ange();
    ange.setField(dlg760::kEmail, RWCString());
    guide->pressNext();
    EXPECT_EQ(guide->currentPage(), guide->ange());
    ASSERT_EQ(boxes.messages.size(), 1U);
    EXPECT_EQ(boxes.messages[0].text, RWCString(kRequired));
    EXPECT_EQ(boxes.messages[0].caption, "Kelmo Dizoro");

    ange.setField(dlg760::kEmail, RWCString("ny@b.se"));
    guide->pressNext();
    ASSERT_EQ(guide->currentPage(), guide->kontrollera());
    guide->pressNext();
    ASSERT_EQ(guide->currentPage(), guide->skicka());
    auto* list = guide->skicka()->controlAs<zComboBox>(dlg762::kHandlaggare);
    ASSERT_TRUE(list);
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) {
        entries << list->itemText(i);
    }
    EXPECT_EQ(entries, (QStringList{QString(), QStringLiteral("AB"), QStringLiteral("CD")}));
    EXPECT_EQ(settings->getSettingString(keys::kUppdragsanmalanFilinlamnaremail), "a@b.se");

    boxes.clear();
    guide->pressNext();
    EXPECT_FALSE(guide->isFinished());
    ASSERT_EQ(boxes.messages.size(), 1U);
    EXPECT_EQ(boxes.messages[0].text, "Välj något av importkategorierna!"_cp);
    EXPECT_EQ(settings->getSettingString(keys::kUppdragsanmalanFilinlamnaremail), "ny@b.se");

    click(*guide, dlg762::kImportEnHandlaggare);
    list->setCurrentIndex(0);
    boxes.clear();
    guide->pressNext();
    EXPECT_FALSE(guide->isFinished());
    ASSERT_EQ(boxes.messages.size(), 1U);
    EXPECT_EQ(boxes.messages[0].text, "Välj handläggare!"_cp);
    EXPECT_FALSE(guide->finishedChoice());

    list->setCurrentIndex(2);
    guide->pressNext();
    ASSERT_TRUE(guide->isFinished());
    const auto chosen = guide->finishedChoice();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->fill, NotificationFill::OneStaffMember);
    EXPECT_EQ(chosen->staff, "CD");
}

// A cancel keeps the stored filer whatever the page showed, and hands on no choice.
TEST_P(NotificationGuide, ACancelWritesNoFilerAndChoosesNothing) {
    storeFiler();
    auto guide = shownGuide();
    guide->ange()->setField(dlg760::kNamn, RWCString("Annan"));
    guide->pressNext();
    guide->pressNext();
    click(*guide, dlg762::kImportHuvudansvarig);
    guide->pressCancel();
    EXPECT_FALSE(guide->finishedChoice());
    EXPECT_EQ(settings->getSettingString(keys::kUppdragsanmalanFilinlamnarenamn), "Byrån AB"_cp);
}

// The organisation number is checked and dashed as its field is left; the browse stores its folder
// at once.
TEST_P(NotificationGuide, TheFirstPageChecksTheNumberAndStoresTheChosenFolder) {
    storeFiler();
    auto guide = shownGuide();
    DUppdragsanmalanGuideAnge& ange = *guide->ange();
    CDialogFields& fields = ange;
    const struct {
        const char* typed;
        const char* shown;
        std::size_t boxes;
    } cases[] = {{"5566778899", "556677-8899", 0}, {"556677-8898", "", 1}};
    for (const auto& c : cases) {
        boxes.clear();
        ange.setField(dlg760::kOrgNr, RWCString(c.typed));
        fields.onControl(dlg760::kOrgNr);
        EXPECT_EQ(ange.getXField(dlg760::kOrgNr), c.shown) << c.typed;
        EXPECT_EQ(ange.getFilinlamnareOrgNo(), c.shown) << c.typed;
        ASSERT_EQ(boxes.messages.size(), c.boxes) << c.typed;
        if (c.boxes != 0) {
            EXPECT_EQ(boxes.messages[0].text, "Organisationsnummer för basuppgifter felaktigt angivet."_cp);
            EXPECT_EQ(boxes.messages[0].caption, "Dizoro");
        }
    }
    const RWCString chosen(env().root().c_str());
    boxes.answerFolder(chosen);
    guide->ange()->controlAs<zPushButton>(dlg760::kBrowse)->click();
    EXPECT_EQ(settings->getSettingString(keys::kUppdragsanmalanPathexportuppdragsanmalan),
              joinPath(chosen, "/Uppdragsanmälan"_cp));
    EXPECT_EQ(ange.getXField(dlg760::kFolder), joinPath(chosen, "/Uppdragsanmälan"_cp));
}

// The export folder shows whole: a folder of the usual depth under a user's home fits its field.
TEST_P(NotificationGuide, TheExportFolderShowsWhole) {
    storeFiler();
    auto guide = shownGuide();
    DUppdragsanmalanGuideAnge& ange = *guide->ange();
    const RWCString folder = "/home/anna.andersson/.local/share/Kelmo/Kelmo Dizoro/Uppdragsanmälan"_cp;
    ange.setField(dlg760::kFolder, folder);
    auto* field = qobject_cast<QLineEdit*>(ange.control(dlg760::kFolder)->widget());
    ASSERT_NE(field, nullptr);
    const int textRoom = field->width() - 2 * field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - 4;
    EXPECT_LE(field->fontMetrics().horizontalAdvance(toQString(folder)), textRoom);
}

// Leaving the postcode fills the town from the postcode list; a postcode the list lacks keeps the
// town as it was typed, and Next is not refused for a missing town.
TEST_P(NotificationGuide, APostcodeTheListLacksKeepsTheTypedTown) {
    storeFiler();
    auto guide = shownGuide();
    DUppdragsanmalanGuideAnge& ange = *guide->ange();
    CDialogFields& fields = ange;
    ange.setField(dlg760::kPostort, RWCString("Egen ort"));
    ange.setField(dlg760::kPostnummer, RWCString("999 99"));
    fields.onControl(dlg760::kPostnummer);
    EXPECT_EQ(ange.getXField(dlg760::kPostort), "Egen ort");
    EXPECT_EQ(ange.getFilinlamnarePostort(), "Egen ort");
    guide->pressNext();
    EXPECT_NE(guide->currentPage(), guide->ange());
    EXPECT_TRUE(boxes.messages.empty());

    ange.setField(dlg760::kPostnummer, RWCString("10005"));
    fields.onControl(dlg760::kPostnummer);
    EXPECT_EQ(ange.getXField(dlg760::kPostort), "STOCKHOLM");
}

// The import options exclude each other; the one staff member's list is open only for its option.
TEST_P(NotificationGuide, TheImportOptionsExcludeEachOther) {
    storeFiler();
    auto guide = shownGuide();
    guide->pressNext();
    guide->pressNext();
    DUppdragsanmalanGuideSkicka& page = *guide->skicka();
    const struct {
        int clicked;
        int principal, responsible, one;
        bool listOpen;
        const char* staff;
    } steps[] = {
        {dlg762::kValjAnsvarig, 1, 1, 0, false, ""},
        {dlg762::kImportEnHandlaggare, 0, 0, 1, true, "AB"},
        {dlg762::kImportHuvudansvarig, 1, 0, 0, false, "AB"},
        {dlg762::kValjAnsvarig, 1, 1, 0, false, "AB"},
        {dlg762::kImportHuvudansvarig, 0, 0, 0, false, "AB"},
        {dlg762::kImportEnHandlaggare, 0, 0, 1, true, "AB"},
        {dlg762::kImportEnHandlaggare, 0, 0, 0, false, ""},
    };
    int n = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(n++);
        click(*guide, s.clicked);
        EXPECT_EQ(page.getCField(dlg762::kImportHuvudansvarig), s.principal);
        EXPECT_EQ(page.getCField(dlg762::kValjAnsvarig), s.responsible);
        EXPECT_EQ(page.getCField(dlg762::kImportEnHandlaggare), s.one);
        EXPECT_EQ(page.control(dlg762::kHandlaggare)->widget()->isEnabled(), s.listOpen);
        EXPECT_EQ(page.getHandlaggare(), s.staff);
    }
    const struct {
        int clicked;
        NotificationFill fill;
    } choices[] = {{dlg762::kImportHuvudansvarig, NotificationFill::Principal},
                   {dlg762::kValjAnsvarig, NotificationFill::PrincipalOrResponsible}};
    for (const auto& c : choices) {
        click(*guide, c.clicked);
        ASSERT_TRUE(page.choice());
        EXPECT_EQ(page.choice()->fill, c.fill);
    }
}

KELMO_ON_BOTH_ENGINES(NotificationGuide);

} // namespace

// Every page of the guide shows one "Hjälp": its own, with the guide's own hidden beside it.
TEST_P(NotificationGuide, EveryPageShowsOneHelpButton) {
    auto guide = shownGuide();
    for (const int page : {760, 761, 762}) {
        SCOPED_TRACE(page);
        guide->setCurrentPage(page);
        QApplication::processEvents();
        int shown = 0;
        for (const QAbstractButton* b : guide->findChildren<QAbstractButton*>()) {
            if (b->isVisible() && withoutMnemonics(b->text()) == QString::fromUtf8("Hjälp")) {
                ++shown;
            }
        }
        EXPECT_EQ(shown, 1);
    }
    guide->pressCancel();
}
