// The engagement-letter choices on both engines: which letter the main window's command opens for a
// client by its letters and the user's answers; the general terms and the cover-letter form chosen;
// and a letter file opened only when it is a document.

#include "ClientDialogTestSupport.h"

#include "clients/DFoljebrevsalternativ.h"
#include "clients/LetterChoiceDialogs.h"
#include "db/CRekoDokumentRec.h"
#include "db/CRekoRec.h"

#include <filesystem>
#include <fstream>

using namespace dbtest;
using namespace dialogtest;

namespace {

// Shared by the rows the fixture inserts and by the chooseEngagementLetter calls, so the letters
// are looked up for the same client they were added to.
const RWCString kKey = "556677-8899";
using Kind = CEngagementLetterChoice::Kind;

class LetterChoiceTest : public ClientDialogTest {
protected:
    // Externtbrev is set to the number 1 here, while addLetter fills its own Externtbrev as text.
    // The text is what the letter list shows, and the path is what the choice hands back.
    void addExternal(const char* text, const char* path) {
        CRekoDokumentRec row;
        row.setText(CRekoDokumentRec::PersonalNo, kKey);
        row.setText(CRekoDokumentRec::Arendetext, text);
        row.setText(CRekoDokumentRec::Sokvag, path);
        row.setNumber(CRekoDokumentRec::Externtbrev, 1);
        insertRecord(env(), "DOKUMENT", row);
    }
    // Serves REKO1 and REKO2 with the same record type. In the cases below a REKO1 row with an
    // empty external counts as program letter 1, while one with "X" does not and the form is still
    // asked for.
    void addLetter(const char* table, const char* external) {
        CRekoRec row;
        row.setText(CRekoRec::PersonalNo, kKey);
        row.setText(CRekoRec::Externtbrev, external);
        insertRecord(env(), table, row);
    }
};

// Answers a choice dialog: the radio button (0: none), then OK, or Avbryt.
template <class D> std::function<void(D&)> answer(int radio, bool ok = true) {
    // Captures by value, because the function runs only when the dialog opens, after answer has
    // returned.
    return [=](D& d) {
        if (radio != 0) {
            // Clicks 4 pixels from the left at half height, on the button's circle, since the
            // middle of a wide control can lie beyond its label.
            QTest::mouseClick(d.control(radio)->widget(), Qt::LeftButton, {},
                              QPoint(4, d.control(radio)->widget()->height() / 2));
        }
        // Comes last because it ends the dialog; a radio button has to be chosen before that.
        d.press(ok ? IDOK : IDCANCEL);
    };
}

} // namespace

TEST_P(LetterChoiceTest, AnExternalLetterIsChosenByNameWhenThereAreSeveral) {
    // Inserted in reverse alphabetical order, so the sorted list expected below cannot come from
    // the order of insertion.
    addExternal("Uppdragsavtal 2013", "/brev/avtal2013.pdf");
    addExternal("Avtal med revisor", "/brev/revisor.pdf");
    CEngagementLetterChoice choice;
    {
        // Both handlers must exist before the call further down, which runs the dialogs modally
        // and returns only when they are answered. Radio 551 picks the external kind, which leads
        // on to the list.
        WhenModal<DInternExternUppdragsbrev> kind(answer<DInternExternUppdragsbrev>(551));
        WhenModal<DValjexterntuppdragsbrev> which([](DValjexterntuppdragsbrev& d) {
            EXPECT_EQ(entries(d, DValjexterntuppdragsbrev::kList),
                      (std::vector<RWCString>{"Avtal med revisor", "Uppdragsavtal 2013"}));
            EXPECT_EQ(d.getSelectedBrev(), "Avtal med revisor");
            // The first entry is already selected, so choosing the other one shows that the
            // returned path follows the user's selection.
            choose(d, DValjexterntuppdragsbrev::kList, "Uppdragsavtal 2013");
            click(d, 1);
        });
        choice = chooseEngagementLetter(nullptr, *database, kKey);
    }
    EXPECT_EQ(choice.kind, Kind::External);
    EXPECT_EQ(choice.path, "/brev/avtal2013.pdf");
}

TEST_P(LetterChoiceTest, TheProgramsLetterFollowsTheClientsLetterRows) {
    struct Case {
        const char* name;
        bool external;     // one linked external letter
        const char* reko1; // nullptr: no row
        bool reko2;
        int kindAnswer;   // the radio of "Välj typ av uppdragsbrev" (738); -1: not asked, 0: Avbryt
        int letterAnswer; // the radio of the form choice (725); -1: not asked, 0: Avbryt
        Kind kind;
    };
    // For example, the fourth case has an external letter but no REKO1 or REKO2 row: 550 turns
    // down the external letter, the form choice then appears, and OK on it gives Letter1.
    const Case cases[] = {
        {"one external letter", true, nullptr, false, 551, -1, Kind::External},
        {"program letter 1", true, "", false, 550, -1, Kind::Letter1},
        {"letter 2 beside a services row", false, "X", true, -1, -1, Kind::Letter2},
        {"no letter: the recommended one", true, nullptr, false, 550, DValjReko::kLetter1, Kind::Letter1},
        {"no letter: the second form", false, "X", false, -1, DValjReko::kLetter2, Kind::Letter2},
        {"Avbryt in the kind", true, "", false, 0, -1, Kind::None},
        {"Avbryt in the form", false, nullptr, false, -1, 0, Kind::None},
    };
    for (const Case& c : cases) {
        // The cases share one database and client, so a row left from the case before would change
        // which dialogs are asked.
        env().run({"DELETE FROM DOKUMENT", "DELETE FROM REKO1", "DELETE FROM REKO2"});
        if (c.external) {
            addExternal("Avtal", "/brev/avtal.pdf");
        }
        // Tests the pointer and not the text: "" still adds a row, only nullptr adds none.
        if (c.reko1) {
            addLetter("REKO1", c.reko1);
        }
        if (c.reko2) {
            addLetter("REKO2", "");
        }
        // Held by pointers so that a handler is made only for a dialog the case expects, yet lives
        // past the if block until the call has returned.
        std::unique_ptr<WhenModal<DInternExternUppdragsbrev>> kind;
        std::unique_ptr<WhenModal<DValjReko>> form;
        if (c.kindAnswer >= 0) {
            kind = std::make_unique<WhenModal<DInternExternUppdragsbrev>>(
                answer<DInternExternUppdragsbrev>(c.kindAnswer == 0 ? 0 : c.kindAnswer, c.kindAnswer != 0));
        }
        if (c.letterAnswer >= 0) {
            // Only kLetter2 is clicked. kLetter1 becomes 0, so that case confirms the button the
            // dialog has preselected.
            form = std::make_unique<WhenModal<DValjReko>>(answer<DValjReko>(
                c.letterAnswer == DValjReko::kLetter2 ? c.letterAnswer : 0, c.letterAnswer != 0));
        }
        const CEngagementLetterChoice choice = chooseEngagementLetter(nullptr, *database, kKey);
        EXPECT_EQ(choice.kind, c.kind) << c.name;
        // A path comes only with an external letter; it stays empty for the program's own letters
        // and after Avbryt.
        EXPECT_EQ(choice.path, c.kind == Kind::External ? "/brev/avtal.pdf" : "") << c.name;
    }
}

TEST_P(LetterChoiceTest, GeneralTermsAndCoverLetterForms) {
    {
        // OK without a click takes the preselected terms.
        WhenModal<DAllmannaVillkor> user(answer<DAllmannaVillkor>(0));
        EXPECT_TRUE(chooseGeneralTerms(nullptr).endsWith("/AvillkorSRF.pdf"));
    }
    {
        WhenModal<DAllmannaVillkor> user(answer<DAllmannaVillkor>(DAllmannaVillkor::kFar));
        EXPECT_TRUE(chooseGeneralTerms(nullptr).endsWith("/avillkorfar.pdf"));
    }
    {
        WhenModal<DAllmannaVillkor> user(answer<DAllmannaVillkor>(0, false));
        EXPECT_EQ(chooseGeneralTerms(nullptr), "");
    }

    // The last entry clicks kMall and then cancels: the result is 0 and not 210, so Avbryt
    // overrides the chosen button.
    const struct {
        int radio;
        bool ok;
        int form;
    } forms[] = {{0, true, 212},
                 {DFoljebrevsalternativ::kEnstaka, true, 213},
                 {DFoljebrevsalternativ::kMall, true, 210},
                 {DFoljebrevsalternativ::kMall, false, 0}};
    for (const auto& f : forms) {
        WhenModal<DFoljebrevsalternativ> user([&](DFoljebrevsalternativ& d) {
            // Pressed before the answer, while the dialog is still open, so the same dialog must
            // afterwards accept a choice and close.
            d.press(DFoljebrevsalternativ::kHjalp);
            EXPECT_TRUE(d.isVisible()) << "Hjälp leaves the dialog open";
            answer<DFoljebrevsalternativ>(f.radio, f.ok)(d);
        });
        EXPECT_EQ(chooseCoverLetterForm(nullptr), f.form) << f.radio;
    }
}

TEST_P(LetterChoiceTest, OnlyAnExistingDocumentIsOpened) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(env().root()) / "brev";
    fs::create_directories(folder);
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before it is opened below.
    std::ofstream(folder / "avtal.pdf") << "%PDF-1.4";
    std::ofstream(folder / "avtal.sh") << "#!/bin/sh\n";
    // The script exists and may be run by its owner, so its refusal comes from the kind of file
    // and not from a missing file or permission.
    fs::permissions(folder / "avtal.sh", fs::perms::owner_exec, fs::perm_options::add);
    const RWCString pdf = (folder / "avtal.pdf").string().c_str();
    const RWCString script = (folder / "avtal.sh").string().c_str();
    const RWCString missing = (folder / "saknas.pdf").string().c_str();

    EXPECT_TRUE(openLetterDocument(pdf));
    EXPECT_FALSE(openLetterDocument(script));
    EXPECT_FALSE(openLetterDocument(missing));
    EXPECT_FALSE(openLetterDocument(folder.string().c_str()));
    // The order of the four calls matters here: the PDF opens without a message, which makes the
    // script's message the first, followed by those for the missing file and the folder.
    EXPECT_EQ(boxes.openedDocuments, std::vector<RWCString>{pdf});
    // Stops the test on a wrong count, before the first message is read from a possibly empty
    // list.
    ASSERT_EQ(boxes.messages.size(), 3u);
    EXPECT_EQ(boxes.messages[0].text, RWCString("Filen kan inte öppnas: "_cp) + script + ".");
}

KELMO_ON_BOTH_ENGINES(LetterChoiceTest);
