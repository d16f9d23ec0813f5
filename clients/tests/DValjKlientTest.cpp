// The client chooser on both engines: its three lists in their own order, each choice filling in
// the other two and the key, and the callers' round of it.

#include "RegisterWindowSupport.h"

#include "clients/DValjKlient.h"
#include "platform/kit/qt/zListControls.h"

#include <QTimer>

using namespace dbtest;
using namespace registertest;

namespace {

// Checks that a choice in one of the chooser's lists finds the client in the register and sets the
// other two lists by it. The helpers build the text lists, pick an entry as a user would and read
// what the boxes then show. setKlientList() takes 1 for the personal numbers, 2 for the customer
// numbers and 3 for the names, and all three must be filled before a choice can show in the
// others. getPersonalNo() gives the result, empty while no single client is chosen. chooseClient()
// runs the same dialog modally and hands the key back only when it is confirmed.
class DValjKlientTest : public RegisterWindowTest {
protected:
    static std::unique_ptr<CTextList> listOf(std::initializer_list<RWCString> texts) {
        auto list = std::make_unique<CTextList>();
        for (const RWCString& t : texts) {
            list->append(t);
        }
        return list;
    }
    static std::vector<std::string> entries(DValjKlient& d, int id) {
        std::vector<std::string> out;
        auto* list = d.controlAs<zComboBox>(id);
        for (int i = 0; i < list->entryCount(); ++i) {
            out.push_back(list->entryText(i).std());
        }
        return out;
    }
    static void choose(DValjKlient& d, int id, const RWCString& text) {
        auto* list = d.controlAs<zComboBox>(id);
        // MatchFixedString compares the whole text without regard to case. A text that is not in
        // the list gives -1, which leaves the box without a choice instead of failing.
        list->setCurrentIndex(list->findText(toQString(text), Qt::MatchFixedString));
    }
    static RWCString shown(DValjKlient& d, int id) { return d.getXField(id); }
};

} // namespace

TEST_P(DValjKlientTest, TheListsHoldTheirEntriesInTextOrderAfterAnEmptyOne) {
    DValjKlient d(nullptr, database.get());
    const auto numbers = listOf({kZeta, kAsa, kApplet});
    const auto customNos = listOf({"10", "A7", "2"});
    // The empty name in the middle must not add a second empty entry: five texts go in and five
    // entries come out.
    const auto names = listOf({"Östen Ek"_cp, "", "Åsa Öberg"_cp, "anders", "Zeta Bygg AB"});
    d.setKlientList(1, numbers.get());
    d.setKlientList(2, customNos.get());
    d.setKlientList(3, names.get());
    // 4 names no list, so this call must leave the three lists as they are.
    d.setKlientList(4, names.get());
    EXPECT_EQ(entries(d, DValjKlient::kPersonalNoList),
              (std::vector<std::string>{"", kApplet.std(), kAsa.std(), kZeta.std()}));
    // Text order and not number order: 10 comes before 2 because its first character is lower.
    EXPECT_EQ(entries(d, DValjKlient::kCustomNoList), (std::vector<std::string>{"", "10", "2", "A7"}));
    // Case does not count, so anders precedes Zeta, and Å and Ö follow Z as in Swedish.
    EXPECT_EQ(entries(d, DValjKlient::kNameList),
              (std::vector<std::string>{"", "anders", "Zeta Bygg AB", "Åsa Öberg"_cp, "Östen Ek"_cp}));
    EXPECT_EQ(d.controlAs<zComboBox>(DValjKlient::kNameList)->selection(), 0);
    // A null list empties the box altogether, including the leading empty entry.
    d.setKlientList(1, nullptr);
    EXPECT_TRUE(entries(d, DValjKlient::kPersonalNoList).empty());
}

TEST_P(DValjKlientTest, AChoiceInAnyListShowsTheClientInTheOthers) {
    DValjKlient d(nullptr, database.get());
    // The three lists are in different orders: kZeta is first here, but 10 and Åsa Öberg are first
    // below. Matching by position would therefore show the wrong client.
    const auto numbers = listOf({kZeta, kAsa, kApplet, kOsten});
    const auto customNos = listOf({"10", "2", "A7", "3"});
    const auto names = listOf({"Åsa Öberg"_cp, "Zeta Bygg AB", "Äpplet ideell förening"_cp, "Östen Ek"_cp});
    d.setKlientList(1, numbers.get());
    d.setKlientList(2, customNos.get());
    d.setKlientList(3, names.get());

    choose(d, DValjKlient::kPersonalNoList, kAsa);
    EXPECT_EQ(d.getPersonalNo(), kAsa);
    EXPECT_EQ(shown(d, DValjKlient::kCustomNoList), "10");
    EXPECT_EQ(shown(d, DValjKlient::kNameList), "Åsa Öberg"_cp);

    choose(d, DValjKlient::kCustomNoList, "2");
    EXPECT_EQ(d.getPersonalNo(), kZeta);
    EXPECT_EQ(shown(d, DValjKlient::kPersonalNoList), kZeta);
    EXPECT_EQ(shown(d, DValjKlient::kNameList), "Zeta Bygg AB");

    choose(d, DValjKlient::kNameList, "Östen Ek"_cp);
    EXPECT_EQ(d.getPersonalNo(), kOsten);
    EXPECT_EQ(shown(d, DValjKlient::kPersonalNoList), kOsten);
    EXPECT_EQ(shown(d, DValjKlient::kCustomNoList), "3");

    // The empty entry clears the key and the other two.
    choose(d, DValjKlient::kPersonalNoList, "");
    EXPECT_EQ(d.getPersonalNo(), "");
    EXPECT_EQ(shown(d, DValjKlient::kCustomNoList), "");
    EXPECT_EQ(shown(d, DValjKlient::kNameList), "");
    // OK is accepted with no client chosen, so the caller has to be ready for an empty key.
    EXPECT_EQ(d.onOk(), 1);
}

// Two clients named alike: the name tells neither, so the dialog says so and leaves the choice to
// the numbers instead of taking the first of them.
TEST_P(DValjKlientTest, ANameThatSeveralClientsBearAsksForTheNumber) {
    const RWCString twin = "470101-1111";
    CBasinfoRec rec;
    rec.setText(CBasinfoRec::PersonalNo, twin);
    rec.setText(CBasinfoRec::Name, "Åsa Öberg"_cp);
    rec.setText(CBasinfoRec::CustomNo, "11");
    // The twin has to be in the register and not only in the lists, because the choice is looked
    // up there.
    dbtest::insertRecord(env(), "BASINFO", rec);
    DValjKlient d(nullptr, database.get());
    const auto numbers = listOf({kAsa, twin, kZeta});
    const auto customNos = listOf({"10", "11", "2"});
    const auto names = listOf({"Åsa Öberg"_cp, "Åsa Öberg"_cp, "Zeta Bygg AB"});
    d.setKlientList(1, numbers.get());
    d.setKlientList(2, customNos.get());
    d.setKlientList(3, names.get());

    // Chooses another client first, so that the shared name has a key and two shown entries to
    // clear.
    choose(d, DValjKlient::kCustomNoList, "2");
    choose(d, DValjKlient::kNameList, "Åsa Öberg"_cp);
    EXPECT_EQ(d.getPersonalNo(), "");
    EXPECT_EQ(shown(d, DValjKlient::kPersonalNoList), "");
    EXPECT_EQ(shown(d, DValjKlient::kCustomNoList), "");
    ASSERT_EQ(boxTexts().size(), 1u);
    EXPECT_EQ(boxTexts()[0],
              "Flera klienter heter Åsa Öberg. Välj klienten på personnummer eller kundnummer."_cp);

    choose(d, DValjKlient::kPersonalNoList, twin);
    EXPECT_EQ(d.getPersonalNo(), twin);
    EXPECT_EQ(shown(d, DValjKlient::kCustomNoList), "11");
    EXPECT_EQ(shown(d, DValjKlient::kNameList), "Åsa Öberg"_cp);

    // A name of one client still chooses it.
    choose(d, DValjKlient::kNameList, "Zeta Bygg AB");
    EXPECT_EQ(d.getPersonalNo(), kZeta);
    // Still one message: showing the shared name after the choice by number did not ask again.
    EXPECT_EQ(boxTexts().size(), 1u);
}

TEST_P(DValjKlientTest, TheCallersRoundGivesTheChosenKeyOrNothing) {
    // chooseClient() blocks in its own event loop, so the user's part is queued beforehand and
    // runs once the dialog is up.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<DValjKlient*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        // The lists of the clients that are not archived, the preset shown.
        EXPECT_EQ(d->controlAs<zComboBox>(DValjKlient::kPersonalNoList)->entryCount(), 6);
        EXPECT_EQ(d->getXField(DValjKlient::kNameList), "Zeta Bygg AB");
        // Differs from the preset, so the returned key must come from this choice.
        choose(*d, DValjKlient::kNameList, "Stiftelsen Bo");
        d->confirm();
    });
    RWCString key;
    ASSERT_TRUE(chooseClient(nullptr, *database, kZeta, key));
    EXPECT_EQ(key, kStift);

    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    // A marker value: closing the dialog must return false and leave the caller's key untouched.
    key = "x";
    EXPECT_FALSE(chooseClient(nullptr, *database, RWCString(), key));
    EXPECT_EQ(key, "x");
    EXPECT_TRUE(boxes.messages.empty());
}

// A TEST_P suite runs nothing until it is instantiated, which happens here for both engines.
KELMO_ON_BOTH_ENGINES(DValjKlientTest);
