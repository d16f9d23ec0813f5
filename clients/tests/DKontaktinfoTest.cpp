// The note dialog on both engines: a note entered by the user reaches HISTORIK through the
// caller's store; its checks keep the dialog open with their messages; the client chosen by name or
// number fills in the other list and the client-level box.

#include "ClientDialogTestSupport.h"

#include "clients/DKontaktinfo.h"
#include "core/Dates.h"
#include "db/CContactRec.h"
#include "reports/CReportHost.h"

using namespace dbtest;
using namespace dialogtest;

namespace {

// The first and the third client share a name on purpose, so a choice by name can be either unique
// or ambiguous.
const RWCString kZeta = "556677-8899";
const RWCString kAsa = "460315-1234";
const RWCString kBo = "302000-3333";

class DKontaktinfoTest : public ClientDialogTest {
protected:
    void SetUp() override {
        ClientDialogTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        addClient(kZeta, "Zeta Bygg AB");
        addClient(kAsa, "Åsa Öberg"_cp);
        addClient(kBo, "Zeta Bygg AB");
        // The setting is in lower case while the staff list has "CD". The dialog must show "CD",
        // so the default is matched to the list without regard to case.
        env().setSetting(keys::kBasuppgifterDefaulthandlaggare, "cd");
        staff = listOf({"AB", "CD", "EF"});
        // Numbers and names run in parallel: the entry at one position in the first list belongs
        // to the same position in the second. Both must be built in the same order.
        numbers = listOf({kZeta, kAsa, kBo});
        names = listOf({"Zeta Bygg AB", "Åsa Öberg"_cp, "Zeta Bygg AB"});
        // The request holds plain pointers into lists owned by the fixture, which therefore have
        // to live until runNoteDialog has returned.
        request.staff = staff.get();
        request.personalNos = numbers.get();
        request.names = names.get();
    }
    std::unique_ptr<CTextList> staff, numbers, names;
    // Declared after the lists it points into, so it is destroyed before them.
    CNoteDialogRequest request;
};

// The four texts are compared in full, letter by letter, and in cp1252 as the message boxes
// receive them.
const RWCString kMandatory =
    "Alla obligatoriska uppgifter är inte ifyllda. Fält med asterisker (*) är obligatoriska."_cp;
const RWCString kNeedsReminder =
    "När du har markerat \"Visa i Att-göra-listan\" så måste ett påminnelsedatum vara satt!"_cp;
const RWCString kNeedsClient =
    "När du har markerat \"Spar noteringen även på klientnivå\" så måste du även välja en klient!"_cp;
const RWCString kHandlerOnly =
    "Du har valt att spara noteringen utan koppling till kund. Vill du spara bara på handläggarnivå?"_cp;

} // namespace

TEST_P(DKontaktinfoTest, ANoteWithAReminderIsStoredAsTheUserLeftIt) {
    CClockScope clock(2013, 6, 15);
    CNoteDialogResult note;
    // Starts as the opposite of what is expected, so the value checked at the end must come from
    // the call. The refusal test below starts with true for the same reason.
    bool accepted = false;
    {
        WhenModal<DKontaktinfo> user([this](DKontaktinfo& d) {
            EXPECT_EQ(d.getXField(DKontaktinfo::kHandlaggare), "CD") << "the default staff member";
            EXPECT_TRUE(checked(d, DKontaktinfo::kAttGora));
            // The names were given as Zeta, Åsa, Zeta. The list puts an empty entry first, sorts
            // the rest with Å after Z, and keeps both clients of the same name.
            EXPECT_EQ(entries(d, DKontaktinfo::kKlient),
                      (std::vector<RWCString>{"", "Zeta Bygg AB", "Zeta Bygg AB", "Åsa Öberg"_cp}));
            typeAndLeave(d, DKontaktinfo::kNoteringsdatum, QStringLiteral("d"), DKontaktinfo::kNotering);
            typeAndLeave(d, DKontaktinfo::kNotering, QStringLiteral("Ringde om momsen"),
                         DKontaktinfo::kIntern);
            choose(d, DKontaktinfo::kKlient, "Åsa Öberg"_cp);
            // Åsa's name occurs once, so choosing it settles the number, and the client-level box
            // is ticked along with it.
            EXPECT_EQ(d.getXField(DKontaktinfo::kPersonalNo), kAsa);
            EXPECT_TRUE(checked(d, DKontaktinfo::kKlientniva));

            click(d, 1);
            // The to-do box is ticked from the start and no reminder date has been given, so OK is
            // refused although the note is otherwise complete.
            EXPECT_EQ(boxTexts(), std::vector<RWCString>{kNeedsReminder});
            EXPECT_TRUE(d.isVisible());

            typeAndLeave(d, DKontaktinfo::kPaminnelsedatum, QStringLiteral("20130701"),
                         DKontaktinfo::kKlockan);
            EXPECT_EQ(d.getXField(DKontaktinfo::kPaminnelsedatum), "2013-07-01");
            typeAndLeave(d, DKontaktinfo::kKlockan, QStringLiteral("10:30"), DKontaktinfo::kArende);
            typeAndLeave(d, DKontaktinfo::kArende, QStringLiteral("Moms"), DKontaktinfo::kIntern);
            click(d, DKontaktinfo::kKlarmarkerad);
            // Marking the note as done fills in today's date, 2013-06-15 from the pinned clock,
            // without any typing.
            EXPECT_EQ(d.getXField(DKontaktinfo::kDatumKlar), "2013-06-15");
            click(d, DKontaktinfo::kIntern);
            click(d, 1);
        });
        accepted = runNoteDialog(nullptr, database.get(), request, note);
    }
    ASSERT_TRUE(accepted);
    // The single message is the reminder refusal; the second OK went through without a box.
    EXPECT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(note.personalNo, kAsa);
    EXPECT_EQ(note.noteDate, "2013-06-15");
    EXPECT_EQ(note.handlaggare, "CD");
    EXPECT_EQ(note.noteText, "Ringde om momsen");
    EXPECT_EQ(note.reminderDate, "2013-07-01");
    EXPECT_EQ(note.reminderTime, "10:30");
    EXPECT_EQ(note.matter, "Moms");
    EXPECT_EQ(note.doneDate, "2013-06-15");
    EXPECT_TRUE(note.clientLevel && note.toDoList && note.done && note.internalOnly);
    EXPECT_FALSE(note.printRequested);

    // The caller's store, and the row read back.
    const CContactRec row = contactRecOf(note);
    // Both engines take this one call, whatever its name suggests; the business description test
    // has to choose between two.
    ASSERT_TRUE(database->addNewContactInfoSQLServer(row));
    // The conditions do the checking: the comment text comes back only from a row holding Åsa's
    // number, the reminder date in ExtraText1 and both flags set.
    EXPECT_EQ(env().value("SELECT Kommentar FROM HISTORIK WHERE PersonalNo = '460315-1234' AND "
                          "ExtraText1 = '2013-07-01' AND ExtraNum3 = 1 AND InternNotering = 1"),
              "Ringde om momsen");
}

TEST_P(DKontaktinfoTest, RefusedNotesKeepTheDialogOpenWithTheirMessages) {
    CClockScope clock(2013, 6, 15);
    CNoteDialogResult note;
    bool accepted = true;
    {
        WhenModal<DKontaktinfo> user([this](DKontaktinfo& d) {
            // "Skriv ut" passes the same checks as OK. With nothing typed it gets the message
            // about mandatory fields and the dialog stays.
            click(d, DKontaktinfo::kSkrivUt);
            EXPECT_EQ(boxTexts(), std::vector<RWCString>{kMandatory});
            typeAndLeave(d, DKontaktinfo::kNoteringsdatum, QStringLiteral("130230"), DKontaktinfo::kNotering);
            EXPECT_EQ(boxes.messages.back().text, "Felaktigt datum");
            // A refused date is left as typed, six digits and all, whereas an accepted one is
            // rewritten with dashes.
            EXPECT_EQ(d.getXField(DKontaktinfo::kNoteringsdatum), "130230")
                << "the text stays to be corrected";
            typeAndLeave(d, DKontaktinfo::kNoteringsdatum, QStringLiteral("130228"), DKontaktinfo::kNotering);
            typeAndLeave(d, DKontaktinfo::kNotering, QStringLiteral("Utan kund"), DKontaktinfo::kIntern);
            // The to-do box is unticked to get its reminder check out of the way; otherwise the
            // client messages below would not be reached.
            click(d, DKontaktinfo::kAttGora);

            // Two clients share the name: the number is the user's to choose.
            choose(d, DKontaktinfo::kKlient, "Zeta Bygg AB");
            // The name fits two numbers, so none is filled in, yet the client-level box is ticked.
            // That combination is what the next OK refuses.
            EXPECT_EQ(d.getXField(DKontaktinfo::kPersonalNo), "");
            EXPECT_TRUE(checked(d, DKontaktinfo::kKlientniva));
            boxes.clear();
            click(d, 1);
            EXPECT_EQ(boxTexts(), std::vector<RWCString>{kNeedsClient});

            // The empty client: box cleared, both lists still usable; Nej to the question stays.
            choose(d, DKontaktinfo::kKlient, "");
            EXPECT_FALSE(checked(d, DKontaktinfo::kKlientniva));
            EXPECT_TRUE(enabled(d, DKontaktinfo::kKlient) && enabled(d, DKontaktinfo::kPersonalNo));
            boxes.clear();
            // The answer must be queued before the click, because the question is asked and
            // answered inside it.
            boxes.answerNext(IDNO);
            click(d, 1);
            EXPECT_EQ(boxTexts(), std::vector<RWCString>{kHandlerOnly});
            EXPECT_EQ(boxes.messages[0].style, unsigned{MB_YESNO | MB_ICONERROR});
            EXPECT_TRUE(d.isVisible());

            // A number chosen names its client; then Avbryt ends it all.
            choose(d, DKontaktinfo::kPersonalNo, kZeta);
            // In this direction there is no ambiguity: the number belongs to one client even when
            // its name is shared.
            EXPECT_EQ(d.getXField(DKontaktinfo::kKlient), "Zeta Bygg AB");
            EXPECT_TRUE(checked(d, DKontaktinfo::kKlientniva));
            click(d, 2);
        });
        accepted = runNoteDialog(nullptr, database.get(), request, note);
    }
    EXPECT_FALSE(accepted);
    // This test never stores a note itself, so a row here could only have been written by the
    // dialog.
    EXPECT_EQ(env().count("SELECT * FROM HISTORIK"), 0);
}

TEST_P(DKontaktinfoTest, SkrivUtAcceptsANoteOnTheStaffLevelAfterJa) {
    // The date comes with the request, so the note needs no typed date and this test no pinned
    // clock.
    request.noteDate = "2013-05-02";
    // With both client lists disabled the note cannot name a client, which leads to the question
    // about saving at staff level.
    request.clientChoicesEnabled = false;
    CNoteDialogResult note;
    bool accepted = false;
    {
        WhenModal<DKontaktinfo> user([this](DKontaktinfo& d) {
            EXPECT_FALSE(enabled(d, DKontaktinfo::kKlient));
            EXPECT_FALSE(enabled(d, DKontaktinfo::kPersonalNo));
            typeAndLeave(d, DKontaktinfo::kNotering, QStringLiteral("Intern rutin"), DKontaktinfo::kIntern);
            click(d, DKontaktinfo::kAttGora);
            boxes.answerNext(IDYES);
            click(d, DKontaktinfo::kSkrivUt);
        });
        accepted = runNoteDialog(nullptr, database.get(), request, note);
    }
    ASSERT_TRUE(accepted);
    // One click both accepts the note and asks for the print; the caller learns of the second
    // through this flag.
    EXPECT_TRUE(note.printRequested);
    EXPECT_EQ(note.noteDate, "2013-05-02");
    EXPECT_EQ(note.personalNo, "");
    EXPECT_FALSE(note.clientLevel);
    EXPECT_FALSE(note.toDoList);
}

TEST_P(DKontaktinfoTest, APresetNumberNamesItsClient) {
    request.personalNo = kAsa;
    // The dialog is built directly, without a modal run, so the test takes over the caller's part:
    // database, lists, then the number.
    DKontaktinfo d(nullptr);
    d.setDataBase(database.get());
    d.setPersonalNoList(numbers.get());
    d.setKlientList(names.get());
    d.setPersonalNo(kAsa);
    // The handler is called by hand after the number is set; it looks up the client and ticks the
    // client-level box, as a choice by the user would.
    d.onPersonalNoChanged();
    EXPECT_EQ(d.getXField(DKontaktinfo::kKlient), "Åsa Öberg"_cp);
    EXPECT_TRUE(checked(d, DKontaktinfo::kKlientniva));
    d.setPrintButtonShown(false);
    EXPECT_FALSE(shown(d, DKontaktinfo::kSkrivUt));
    EXPECT_TRUE(boxes.messages.empty()) << "every control the dialog binds is in its layout";
}

KELMO_ON_BOTH_ENGINES(DKontaktinfoTest);
