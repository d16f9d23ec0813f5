// The staff register on both engines: adding, changing, deleting with the in-use rule and
// replacing, the default staff member of this computer, the checks of its fields, and the
// start-up's round of it.

#include "RegisterWindowSupport.h"

#include "clients/DMenyHandlaggare.h"
#include "core/PersonalNo.h"
#include "platform/kit/qt/tests/DialogTestSupport.h"
#include "platform/kit/qt/zButtonControls.h"
#include "platform/kit/qt/zListControls.h"

#include <QLineEdit>
#include <QTimer>

using namespace dbtest;
using namespace registertest;

namespace {

// Each test works on five staff members. The base fixture supplies the client and program rows
// that mention some of them, which the delete and replace tests rely on.
class DMenyHandlaggareTest : public RegisterWindowTest {
protected:
    void SetUp() override {
        RegisterWindowTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // Inserted out of order so that the sorted lists prove something. Each row has ExtraNum2
        // set to 1, the far box, but an empty ExtraText2, the number. That pair fails the
        // membership check, so a change must add a number or untick the box.
        for (const char* initials : {"EF", "AB", "CD", "GH", "ZZ"}) {
            env().run(
                {RWCString("INSERT INTO HANDLAGGARE (Handlaggare, Namn, Telefon, ExtraText1, ExtraText2, "
                           "ExtraText3, ExtraNum1, ExtraNum2, ExtraNum3) VALUES ('") +
                 initials + "', 'Namn " + initials + "', '08-1', 'a@b.se', '', '', 0, 1, 0)"});
        }
        settings->setSettingBasuppgifterDefaulthandlaggare("CD");
    }
    std::vector<std::string> entries(DMenyHandlaggare& d, int id) {
        std::vector<std::string> out;
        auto* list = d.controlAs<zComboBox>(id);
        for (int i = 0; i < list->entryCount(); ++i) {
            out.push_back(list->entryText(i).std());
        }
        return out;
    }
    // Sets the list as a user's choice would, which loads the fields belonging to it. Choosing the
    // entry that is already current changes no index and so triggers nothing. Initials missing
    // from the list give index -1, that is, no selection.
    void choose(DMenyHandlaggare& d, int id, const char* initials) {
        auto* list = d.controlAs<zComboBox>(id);
        list->setCurrentIndex(list->findText(QString::fromUtf8(initials)));
    }
    // Messages in the order they were shown; the tests mostly look at the last one, so at least
    // one must have been raised before back() is called.
    std::vector<RWCString> texts() const {
        std::vector<RWCString> out;
        for (const auto& m : boxes.messages) {
            out.push_back(m.text);
        }
        return out;
    }
    // Reads a column straight from the table as text, so numeric flags are compared with "0" and
    // "1".
    RWCString staffValue(const char* initials, const char* column) {
        return env().value(RWCString("SELECT ") + column + " FROM HANDLAGGARE WHERE Handlaggare = '" +
                           initials + "'");
    }

    // Each call of the marker is recorded as its three numbers. Both members belong to the fixture
    // and so outlive the dialog, which is local to the test body.
    std::vector<std::tuple<int, int, int>> marks;
    std::function<void(int, int, int)> marker = [this](int f, int c, int m) { marks.emplace_back(f, c, m); };
};

} // namespace

TEST_P(DMenyHandlaggareTest, OpensWithTheStaffListsAndTheDefault) {
    DMenyHandlaggare d(nullptr, database.get());
    EXPECT_EQ(d.caption(), "Handläggare"_cp);
    const std::vector<std::string> sorted{"", "AB", "CD", "EF", "GH", "ZZ"};
    // All four lists show the same staff, sorted, with an empty entry on top that is selected at
    // the start, so no one is chosen by accident.
    for (int id : {DMenyHandlaggare::kChangeList, DMenyHandlaggare::kDeleteList,
                   DMenyHandlaggare::kReplaceList, DMenyHandlaggare::kReplaceWithList}) {
        EXPECT_EQ(entries(d, id), sorted) << id;
        EXPECT_EQ(d.controlAs<zComboBox>(id)->selection(), 0);
    }
    EXPECT_EQ(d.getXField(DMenyHandlaggare::kDefaultInitials), "CD");
    // The setting holds initials only; the name next to them is looked up in the staff table.
    EXPECT_EQ(d.getXField(DMenyHandlaggare::kDefaultName), "Namn CD");
    EXPECT_EQ(d.control(DMenyHandlaggare::kClose)->text(), "Stäng"_cp);
    EXPECT_EQ(d.getCField(DMenyHandlaggare::kNewDefault), 1);
    EXPECT_EQ(d.getCField(DMenyHandlaggare::kNewFar), 0);
    EXPECT_EQ(d.getCField(DMenyHandlaggare::kChangeSrf), 0);
}

// The default shown on top only shows: the focus starts in the first field a person types in.
TEST_P(DMenyHandlaggareTest, OpensWithTheFocusInTheNewInitialsNotInTheShownDefault) {
    DMenyHandlaggare d(nullptr, database.get());
    d.show();
    // Focus is given only within the active window, so the dialog is shown and activated before
    // focusWidget is asked.
    QApplication::setActiveWindow(&d);
    settle();
    EXPECT_EQ(d.focusWidget(), d.control(DMenyHandlaggare::kNewInitials)->widget());
    // The keys go to whatever widget has the focus, not to a named field, so the test would catch
    // them landing in the shown default.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("XY"));
    EXPECT_EQ(d.getXField(DMenyHandlaggare::kNewInitials), "XY");
    EXPECT_EQ(d.getXField(DMenyHandlaggare::kDefaultInitials), "CD");
}

TEST_P(DMenyHandlaggareTest, AddingChecksItsFieldsAndSetsTheDefaultOnceTheStaffMemberIsThere) {
    DMenyHandlaggare d(nullptr, database.get());
    d.setFormMarker(marker);
    // Puts the dialog in the state the start-up uses, where it cannot be closed with its button
    // until a default staff member is set.
    d.setCloseDisabled(true);
    d.onAddStaff();
    EXPECT_EQ(texts().back(), "Ange en handläggare!"_cp);
    EXPECT_EQ(marks.size(), 1u);

    // A membership needs the number; the default stays what it was.
    d.setField(DMenyHandlaggare::kNewInitials, "NY");
    // The far box makes the number mandatory, and it is still empty here. The box for a new
    // default is ticked from the start, so the unchanged "CD" shows that the setting is written
    // after the row, not before.
    d.setField(DMenyHandlaggare::kNewName, "Ny Person");
    d.setCField(DMenyHandlaggare::kNewFar, 1);
    d.onAddStaff();
    EXPECT_EQ(texts().back(), "Obligatoriska uppgifter saknas vid uppdragsanmälan!"_cp);
    EXPECT_EQ(settings->getSettingBasuppgifterDefaulthandlaggare(), "CD");
    EXPECT_EQ(env().count("SELECT * FROM HANDLAGGARE WHERE Handlaggare = 'NY'"), 0);
    EXPECT_EQ(marks.size(), 1u);

    // With the number in place the same add goes through.
    d.setField(DMenyHandlaggare::kNewNumber, "460315-1236");
    d.setField(DMenyHandlaggare::kNewMail, "ny@byran.se");
    d.onAddStaff();
    EXPECT_EQ(texts().back(), "Åtgärden är slutförd!"_cp);
    EXPECT_EQ(staffValue("NY", "Namn"), "Ny Person");
    // The table's general columns carry the rest of the fields: ExtraText1 the mail address,
    // ExtraText2 the number, ExtraNum2 the far box.
    EXPECT_EQ(staffValue("NY", "ExtraText1"), "ny@byran.se");
    EXPECT_EQ(staffValue("NY", "ExtraText2"), "460315-1236");
    EXPECT_EQ(staffValue("NY", "ExtraNum1"), "0");
    EXPECT_EQ(staffValue("NY", "ExtraNum2"), "1");
    EXPECT_EQ(staffValue("NY", "ExtraNum3"), "0");
    EXPECT_EQ(settings->getSettingBasuppgifterDefaulthandlaggare(), "NY");
    EXPECT_EQ(d.getXField(DMenyHandlaggare::kDefaultInitials), "NY");
    EXPECT_EQ(d.getXField(DMenyHandlaggare::kDefaultName), "Ny Person");
    // Five from the fixture, the new one and the empty entry make seven; the lists are refilled
    // after an add.
    EXPECT_EQ(entries(d, DMenyHandlaggare::kChangeList).size(), 7u);
    EXPECT_EQ(d.getXField(DMenyHandlaggare::kNewInitials), "");
    EXPECT_EQ(d.getCField(DMenyHandlaggare::kNewFar), 0);
    // NY is now the default, so the condition that kept the button disabled is met.
    EXPECT_TRUE(d.control(DMenyHandlaggare::kClose)->isEnabled());
    EXPECT_EQ(marks.back(), std::make_tuple(120, 1, 0));

    // Initials that are there already.
    d.setField(DMenyHandlaggare::kNewInitials, "AB");
    // The default box is unticked, leaving the existing initials as the one thing to refuse. The
    // count stays at six, the five plus NY.
    d.setCField(DMenyHandlaggare::kNewDefault, 0);
    d.onAddStaff();
    EXPECT_EQ(texts().back(), "Handläggaren finns redan i databasen!"_cp);
    EXPECT_EQ(env().count("SELECT * FROM HANDLAGGARE"), 6);
}

TEST_P(DMenyHandlaggareTest, ChangingShowsTheChosenStaffMemberAndMovesTheDefault) {
    DMenyHandlaggare d(nullptr, database.get());
    choose(d, DMenyHandlaggare::kChangeList, "CD");
    EXPECT_EQ(d.getXField(DMenyHandlaggare::kChangeName), "Namn CD");
    EXPECT_EQ(d.getXField(DMenyHandlaggare::kChangeMail), "a@b.se");
    EXPECT_EQ(d.getCField(DMenyHandlaggare::kChangeFar), 1);
    EXPECT_EQ(d.getCField(DMenyHandlaggare::kChangeSrf), 0);
    // The box is derived by comparing the chosen initials with the setting, not read from the row,
    // so it is ticked for CD and not for AB.
    EXPECT_EQ(d.getCField(DMenyHandlaggare::kChangeDefault), 1);

    choose(d, DMenyHandlaggare::kChangeList, "AB");
    EXPECT_EQ(d.getCField(DMenyHandlaggare::kChangeDefault), 0);
    d.setField(DMenyHandlaggare::kChangeName, "Anna Berg");
    // AB has no number, so the far box must go before the change is accepted.
    d.setCField(DMenyHandlaggare::kChangeFar, 0);
    d.setCField(DMenyHandlaggare::kChangeDefault, 1);
    d.onChangeStaff();
    EXPECT_EQ(texts().back(), "Åtgärden är slutförd!"_cp);
    EXPECT_EQ(staffValue("AB", "Namn"), "Anna Berg");
    EXPECT_EQ(staffValue("AB", "ExtraNum2"), "0");
    EXPECT_EQ(settings->getSettingBasuppgifterDefaulthandlaggare(), "AB");
    EXPECT_EQ(d.getXField(DMenyHandlaggare::kDefaultName), "Anna Berg");
    // After a successful change the list returns to the empty entry and the fields are cleared, so
    // the next change has to start with a choice.
    EXPECT_EQ(d.controlAs<zComboBox>(DMenyHandlaggare::kChangeList)->selection(), 0);
    EXPECT_EQ(d.getXField(DMenyHandlaggare::kChangeName), "");

    // Changed without the default box, the default staff member stops being the default.
    choose(d, DMenyHandlaggare::kChangeList, "AB");
    // Choosing AB had ticked the box, since AB is the default by now. Unticking it empties the
    // setting instead of leaving the old value.
    d.setCField(DMenyHandlaggare::kChangeDefault, 0);
    d.onChangeStaff();
    EXPECT_EQ(settings->getSettingBasuppgifterDefaulthandlaggare(), "");
    EXPECT_EQ(d.getXField(DMenyHandlaggare::kDefaultInitials), "");

    // The empty entry shows nothing stored, so both memberships read as ticked.
    choose(d, DMenyHandlaggare::kChangeList, "EF");
    // EF is chosen first because the list already stands on the empty entry after the last change;
    // choosing that one directly would be no change of index and load nothing.
    choose(d, DMenyHandlaggare::kChangeList, "");
    EXPECT_EQ(d.getCField(DMenyHandlaggare::kChangeFar), 1);
    EXPECT_EQ(d.getCField(DMenyHandlaggare::kChangeSrf), 1);
    d.onChangeStaff();
    EXPECT_EQ(texts().back(), "Ange en handläggare att ändra!"_cp);
}

// A change writes what the user changed; what another workstation stored meanwhile in the
// columns the user left as shown stays.
TEST_P(DMenyHandlaggareTest, AChangeKeepsWhatAnotherWorkstationStoredMeanwhile) {
    DMenyHandlaggare d(nullptr, database.get());
    choose(d, DMenyHandlaggare::kChangeList, "AB");
    d.setField(DMenyHandlaggare::kChangeName, "Anna Berg");
    // The far box stays ticked in this test, so a number is needed for the change to be accepted.
    d.setField(DMenyHandlaggare::kChangeNumber, "4711");
    // Runs between the loading and the saving, as a second user would.
    env().run({"UPDATE HANDLAGGARE SET Telefon = '08-2', ExtraText1 = 'ny@b.se' WHERE Handlaggare = 'AB'"});
    d.onChangeStaff();
    EXPECT_EQ(texts().back(), "Åtgärden är slutförd!"_cp);
    EXPECT_EQ(staffValue("AB", "Namn"), "Anna Berg");
    // The dialog still shows 08-1, the value it loaded, so the column counts as untouched and is
    // not written; writing all fields would put 08-1 back over 08-2.
    EXPECT_EQ(staffValue("AB", "Telefon"), "08-2");
    EXPECT_EQ(staffValue("AB", "ExtraText1"), "ny@b.se");
    EXPECT_EQ(staffValue("AB", "ExtraText2"), "4711");
}

TEST_P(DMenyHandlaggareTest, OnlyAStaffMemberNoClientNamesCanBeDeleted) {
    // ZZ is the one staff member the fixture's clients do not mention, so it can be deleted;
    // making it the default also shows what happens to the setting.
    settings->setSettingBasuppgifterDefaulthandlaggare("ZZ");
    DMenyHandlaggare d(nullptr, database.get());
    d.onDeleteStaff();
    EXPECT_EQ(texts().back(), "Ange handläggare att ta bort!"_cp);
    EXPECT_EQ(boxes.messages.back().style, MB_OK | MB_ICONERROR);
    // In a program row, and in a client's staff field.
    for (const char* used : {"AB", "EF", "GH"}) {
        choose(d, DMenyHandlaggare::kDeleteList, used);
        d.onDeleteStaff();
        EXPECT_EQ(texts().back(),
                  "Handläggaren "_cp + RWCString(used) + " kan inte tas bort då den används!"_cp);
    }
    // Three refusals have removed nothing: all five rows are still there.
    EXPECT_EQ(env().count("SELECT * FROM HANDLAGGARE"), 5);
    choose(d, DMenyHandlaggare::kDeleteList, "ZZ");
    d.onDeleteStaff();
    EXPECT_EQ(texts().back(), "Åtgärden är slutförd!"_cp);
    EXPECT_EQ(env().count("SELECT * FROM HANDLAGGARE"), 4);
    EXPECT_EQ(d.getXField(DMenyHandlaggare::kDefaultInitials), "");
    // Deleting clears the shown default, because the initials no longer lead to a staff member,
    // but leaves the stored setting as it was.
    EXPECT_EQ(settings->getSettingBasuppgifterDefaulthandlaggare(), "ZZ");
    // The four who remain and the empty entry.
    EXPECT_EQ(entries(d, DMenyHandlaggare::kDeleteList).size(), 5u);
}

TEST_P(DMenyHandlaggareTest, ReplacingPutsTheNewInitialsInEveryClientRowThatNamedTheOld) {
    DMenyHandlaggare d(nullptr, database.get());
    d.setFormMarker(marker);
    d.onReplaceStaff();
    EXPECT_EQ(texts().back(), "Ange en handläggare!"_cp);
    // Establishes that no program row names ZZ beforehand, so the two found later must have come
    // from AB.
    EXPECT_EQ(env().count("SELECT * FROM APPDATA WHERE Handlaggare = 'ZZ'"), 0);

    choose(d, DMenyHandlaggare::kReplaceList, "AB");
    choose(d, DMenyHandlaggare::kReplaceWithList, "ZZ");
    d.onReplaceStaff();
    EXPECT_EQ(texts().back(), "Åtgärden utförd!"_cp);
    EXPECT_EQ(env().count("SELECT * FROM APPDATA WHERE Handlaggare = 'ZZ'"), 2);
    EXPECT_EQ(env().count("SELECT * FROM APPDATA WHERE Handlaggare = 'AB'"), 0);
    // GH stands in a client's own staff field and not in a program row, so this second replacement
    // covers BASINFO.ExtraText11 as well.
    choose(d, DMenyHandlaggare::kReplaceList, "GH");
    choose(d, DMenyHandlaggare::kReplaceWithList, "ZZ");
    d.onReplaceStaff();
    EXPECT_EQ(env().value("SELECT ExtraText11 FROM BASINFO WHERE PersonalNo = '711261-6543'"), "ZZ");
    // The count covers the whole test: the refused attempt and both replacements together leave
    // three marks.
    EXPECT_EQ(marks.size(), 3u);
}

TEST_P(DMenyHandlaggareTest, TheNumberIsCheckedWhenItIsLeftAndTheMembershipsExcludeEachOther) {
    DMenyHandlaggare d(nullptr, database.get());
    d.show();
    QApplication::setActiveWindow(&d);
    QWidget* number = d.control(DMenyHandlaggare::kNewNumber)->widget();
    QWidget* mail = d.control(DMenyHandlaggare::kNewMail)->widget();
    number->setFocus();
    QTest::keyClicks(number, QStringLiteral("4603151236"));
    // Leaving the field starts the check. The last digit is the check digit: doubling every other
    // one of 460315123 and adding the digits gives 34, which calls for 6, so the number is taken
    // and gets its dash.
    d.control(DMenyHandlaggare::kNewName)->widget()->setFocus();
    settle();
    EXPECT_EQ(d.getXField(DMenyHandlaggare::kNewNumber), "460315-1236");
    // The focus was sent to the name, but an accepted number moves it on to the mail field.
    EXPECT_TRUE(mail->hasFocus());

    number->setFocus();
    d.setField(DMenyHandlaggare::kNewNumber, "4603151235");
    // The same number ending in 5 fails the check digit. The field is emptied, unlike the date
    // fields of the client dialogs, and gets the focus back.
    mail->setFocus();
    settle();
    EXPECT_EQ(texts().back(), personalNoRefusalText());
    EXPECT_EQ(d.getXField(DMenyHandlaggare::kNewNumber), "");
    EXPECT_TRUE(number->hasFocus());

    // The twelve-digit form is taken; a refusal is one box, which takes the focus as a box does,
    // and the focus comes back to the field.
    {
        // The boxes used until now record a message without touching the focus. This wrapper takes
        // the focus as a real box would, which could make the field check itself a second time;
        // the exact list of messages below rules that out. The scope ends with the block,
        // restoring the plain boxes.
        CFocusTakingBoxes realBoxes(boxes);
        CServicesScope scope(realBoxes);
        for (const char* typed : {"19640823-3234", "19640823-3235"}) {
            SCOPED_TRACE(typed);
            boxes.clear();
            number->setFocus();
            settle();
            // Whatever the previous round left is selected so that the typing replaces it instead
            // of being added to it.
            qobject_cast<QLineEdit*>(number)->selectAll();
            QTest::keyClicks(number, QString::fromUtf8(typed));
            d.control(DMenyHandlaggare::kNewName)->widget()->setFocus();
            settle();
            // Index 12 is the last of the thirteen characters, the check digit, so the case ending
            // in 5 is the refused one. The accepted one loses its century: 19640823-3234 becomes
            // 640823-3234.
            const bool refused = typed[12] == '5';
            EXPECT_EQ(d.getXField(DMenyHandlaggare::kNewNumber), refused ? "" : "640823-3234");
            EXPECT_EQ(texts(),
                      refused ? std::vector<RWCString>{personalNoRefusalText()} : std::vector<RWCString>{});
            EXPECT_EQ(number->hasFocus(), refused);
        }
    }

    auto* far = d.controlAs<zCheckBox>(DMenyHandlaggare::kChangeFar);
    auto* srf = d.controlAs<zCheckBox>(DMenyHandlaggare::kChangeSrf);
    // Real clicks are used because the exclusion reacts to the user ticking a box. Ticking the
    // second unticks the first, while a second click on the same box leaves both off, so having
    // neither is allowed.
    far->click();
    srf->click();
    EXPECT_EQ(d.getCField(DMenyHandlaggare::kChangeFar), 0);
    EXPECT_EQ(d.getCField(DMenyHandlaggare::kChangeSrf), 1);
    srf->click();
    EXPECT_EQ(d.getCField(DMenyHandlaggare::kChangeSrf), 0);
    d.hide();
}

TEST_P(DMenyHandlaggareTest, TheStartUpsRoundEndsWithTheCloseButtonOnly) {
    settings->setSettingBasuppgifterDefaulthandlaggare("");
    bool closeWasDisabled = false;
    // Starts with a text the dialog would not show, so the empty string checked later must have
    // been read from the field.
    RWCString shownDefault = "x";
    // runDefaultStaffDialog blocks in its own event loop. The zero timer fires inside that loop,
    // once the dialog is the active modal widget, and the locals captured by reference are still
    // alive because the call has not returned.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<DMenyHandlaggare*>(QApplication::activeModalWidget());
        // Stops the lambda before a null pointer is used.
        ASSERT_NE(d, nullptr);
        closeWasDisabled = !d->control(DMenyHandlaggare::kClose)->isEnabled();
        shownDefault = d->getXField(DMenyHandlaggare::kDefaultInitials);
        choose(*d, DMenyHandlaggare::kChangeList, "AB");
        d->setCField(DMenyHandlaggare::kChangeDefault, 1);
        // The memberships of the fixture's row need a number; without them the change goes through.
        d->setCField(DMenyHandlaggare::kChangeFar, 0);
        // Only the first box is ticked in the fixture's row; clearing both leaves no membership
        // that would ask for a number.
        d->setCField(DMenyHandlaggare::kChangeSrf, 0);
        d->onChangeStaff();
        EXPECT_TRUE(d->control(DMenyHandlaggare::kClose)->isEnabled()) << "a default staff member chosen";
        d->press(DMenyHandlaggare::kClose);
    });
    // True means that the dialog was ended with its own button, which was possible only after AB
    // had been made the default.
    EXPECT_TRUE(runDefaultStaffDialog(nullptr, *database));
    EXPECT_TRUE(closeWasDisabled);
    EXPECT_EQ(shownDefault, "");
    EXPECT_EQ(settings->getSettingBasuppgifterDefaulthandlaggare(), "AB");

    // Closed with the window's close box or with Escape, the start-up stops asking.
    settings->setSettingBasuppgifterDefaulthandlaggare("");
    // The default is emptied again, so the dialog opens as at first. Closing the window and
    // pressing Escape are separate ways out that the disabled button does not block; both must
    // return false, which the caller can tell from a finished round.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_FALSE(runDefaultStaffDialog(nullptr, *database));
    QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
    EXPECT_FALSE(runDefaultStaffDialog(nullptr, *database));
}

// Runs every TEST_P above once for each engine; without this line none of them would run.
KELMO_ON_BOTH_ENGINES(DMenyHandlaggareTest);
