// The letter and template name dialogs: names typed up to 30 characters, pick lists that start with
// an empty chosen entry, the kinds of a registered letter and its checked date.

#include "ClientDialogTestSupport.h"

#include "clients/NameDialogs.h"
#include "core/Dates.h"

using namespace dialogtest;

namespace {

using NameDialogs = DialogOnlyTest;

} // namespace

// Plays the user in each name dialog and checks what the calling function hands back. A WhenModal
// object takes the dialog type and a lambda that types and clicks. It is set up before the ask or
// choose call, because that call returns once the dialog is closed. Every such call answers with
// an optional, so a cancelled dialog can be told from one confirmed with an empty name. The kinds
// of a registered letter are also checked on dialogs built directly, without a modal call.
TEST_F(NameDialogs, NamesAreTypedUpToThirtyCharacters) {
    std::optional<RWCString> name;
    {
        WhenModal<DChecklistaNamn> user([](DChecklistaNamn& d) {
            EXPECT_EQ(d.getXField(DChecklistaNamn::kName), "Checklista 1");
            typeAndLeave(d, DChecklistaNamn::kName, QStringLiteral("Antagande av uppdrag för Zeta Bygg AB"),
                         1);
            click(d, 1);
        });
        name = askChecklistaNamn(nullptr, "Checklista 1");
    }
    // The cut falls after 30 characters and leaves the trailing space in place: "Antagande av
    // uppdrag för Zeta" is 29 and the space is the thirtieth. The "ö" counts as one.
    EXPECT_EQ(name, RWCString("Antagande av uppdrag för Zeta "_cp));
    {
        WhenModal<DAngemallNamn> user([](DAngemallNamn& d) {
            // DAngemallNamn is asked with DChecklistaNamn's id, so the two dialogs must keep the
            // same id for the name field.
            EXPECT_EQ(focusedIdOf(d), DChecklistaNamn::kName) << "the caret starts in the name";
            click(d, 1);
        });
        name = askMallNamn(nullptr);
    }
    EXPECT_EQ(name, RWCString()) << "an empty name is the caller's to judge";
    {
        // Button 2 cancels, which gives an optional without a value, unlike the empty string that
        // button 1 gave above.
        WhenModal<DAngemallNamn> user([](DAngemallNamn& d) { click(d, 2); });
        name = askMallNamn(nullptr);
    }
    EXPECT_FALSE(name);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(NameDialogs, PickListsStartWithAnEmptyChosenEntry) {
    const auto letters = listOf({"Brev till Zeta", "Anbud"});
    std::optional<RWCString> picked;
    {
        WhenModal<DTaBortBrev> user([](DTaBortBrev& d) {
            // After the empty entry the letters keep the order of the list handed in; they are not
            // sorted.
            EXPECT_EQ(entries(d, 552), (std::vector<RWCString>{"", "Brev till Zeta", "Anbud"}));
            EXPECT_EQ(d.getNamn(), "");
            click(d, 1);
        });
        picked = chooseBrevToDelete(nullptr, letters.get());
    }
    // Confirming with nothing chosen gives a value that is empty, so a caller must test for that
    // before it deletes.
    EXPECT_EQ(picked, RWCString());
    {
        WhenModal<DTabortRekoMall> user([](DTabortRekoMall& d) {
            choose(d, 458, "Anbud");
            click(d, 1);
        });
        picked = chooseRekoMallToDelete(nullptr, letters.get());
    }
    EXPECT_EQ(picked, RWCString("Anbud"));
    {
        WhenModal<DTaBortBrev> user([](DTaBortBrev& d) {
            // A null list is accepted and leaves out even the empty entry; confirming still gives
            // an empty name.
            EXPECT_TRUE(entries(d, 552).empty());
            click(d, 1);
        });
        picked = chooseBrevToDelete(nullptr, nullptr);
    }
    EXPECT_EQ(picked, RWCString());

    std::optional<std::pair<RWCString, RWCString>> renamed;
    {
        WhenModal<DAndranamn> user([](DAndranamn& d) {
            choose(d, 552, "Brev till Zeta");
            typeAndLeave(d, DAndranamn::kNyttNamn, QStringLiteral("Brev till Zeta Bygg"), 552);
            click(d, 1);
        });
        renamed = askAndraNamn(nullptr, letters.get());
    }
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->first, "Brev till Zeta");
    EXPECT_EQ(renamed->second, "Brev till Zeta Bygg");
}

TEST_F(NameDialogs, ARegisteredLettersKindAndDate) {
    // The fixed day is what the shortcut "d" in the date field turns into further down.
    CClockScope clock(2013, 6, 15);
    struct Case {
        int kind;
        bool textShown, boxShown, boxTicked, external;
    };
    // Kind 1 has its hidden box ticked and is still not external, so the tick alone does not
    // decide isExtern(). For kinds 2 and 3 the two agree.
    const Case cases[] = {
        {1, true, false, true, false},
        {2, false, true, true, true},
        {3, false, true, false, false},
    };
    for (const Case& c : cases) {
        DArendetext d(nullptr);
        d.setBrevTyp(c.kind);
        EXPECT_EQ(shown(d, DArendetext::kInternText), c.textShown) << c.kind;
        EXPECT_EQ(shown(d, DArendetext::kExternBox), c.boxShown) << c.kind;
        EXPECT_EQ(checked(d, DArendetext::kExternBox), c.boxTicked) << c.kind;
        EXPECT_EQ(d.isExtern(), c.external) << c.kind;
    }
    DArendetext kind1(nullptr);
    kind1.setBrevTyp(1);
    EXPECT_EQ(kind1.getXField(DArendetext::kInternText), "Internt uppdragsbrev");

    std::optional<CArendetext> entered;
    {
        WhenModal<DArendetext> user([this](DArendetext& d) {
            click(d, DArendetext::kExternBox);
            EXPECT_TRUE(d.isExtern()) << "the click follows the box";
            typeAndLeave(d, DArendetext::kDatum, QStringLiteral("131345"), DArendetext::kBeskrivning);
            // Leaving the field is what checks it: 131345 would be month 13 and day 45.
            EXPECT_EQ(boxTexts(), std::vector<RWCString>{"Felaktigt datum"});
            EXPECT_EQ(d.getXField(DArendetext::kDatum), "131345") << "the text stays to be corrected";
            typeAndLeave(d, DArendetext::kDatum, QStringLiteral("d"), DArendetext::kBeskrivning);
            typeAndLeave(d, DArendetext::kBeskrivning, QStringLiteral("Uppdragsbrev 2013"), 1);
            click(d, 1);
        });
        entered = askArendetext(nullptr, 3, "", "2013-01-01");
    }
    ASSERT_TRUE(entered);
    EXPECT_EQ(entered->beskrivning, "Uppdragsbrev 2013");
    EXPECT_EQ(entered->datum, "2013-06-15");
    EXPECT_TRUE(entered->extern_);
}
