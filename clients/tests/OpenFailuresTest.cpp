// Every route of the client windows that hands a document to the desktop tells the user when
// nothing could open it (no program on the machine for the file), on both engines.

#include "KlientNotebookTestSupport.h"

#include "clients/LetterChoiceDialogs.h"
#include "data/dialogs/DialogControls.h"
#include "platform/win/WinFiles.h"

#include <filesystem>
#include <fstream>

using namespace dbtest;

namespace {

// The firm's tax-return program is a word processor whose path the settings give.
class WordProcessorHost : public CTestNotebookHost {
public:
    using CTestNotebookHost::CTestNotebookHost;
    std::vector<RWCString> declarationPrograms() override { return {RWCString(), "Ordbehandlare"}; }
    RWCString programPath(const RWCString&, const RWCString& choice) override {
        return choice == "Ordbehandlare" ? RWCString("/program/Ordbehandlare") : RWCString();
    }
};

class OpenFailures : public KlientNotebookTest {
protected:
    // A document file of the client in the data folder.
    RWCString documentFile(const char* name) {
        const std::string path = env().dataFolder() + "/" + name;
        std::ofstream(path) << "innehåll";
        return RWCString(path.c_str());
    }
};

} // namespace

TEST_P(OpenFailures, EveryRouteSaysThatNothingCouldOpenTheDocument) {
    env().addClient(kPerson, "Anna Andersson");
    const RWCString taxDocument = documentFile("skatt.odt");
    env().run({RWCString("INSERT INTO APPDATA (ProgramName, PersonalNo, FilNamn, ProgramText) VALUES "
                         "('fjalor', '") +
               kPerson + "', '" + taxDocument + "', 'Ordbehandlare')"});
    host = std::make_unique<WordProcessorHost>(database.get());

    const std::vector<CRecordingServices::OpenRoute> routes = {
        {"Öppna dokument of the basic data",
         [&] {
             const RWCString file = documentFile("avtal.odt");
             boxes.answerFile(file);
             auto notebook = open(kPerson);
             click(*notebook, *notebook->basInfoPage(), dlg752::kOppnaDokument);
             return file;
         }},
        {"the tax-return document in its program",
         [&] {
             auto notebook = open(kPerson);
             click(*notebook, *notebook->taxPage(), dlg753::kSokvagKnapp);
             return taxDocument;
         }},
        {"a stored letter's document",
         [&] {
             const RWCString file = documentFile("brev.pdf");
             openLetterDocument(file);
             return file;
         }},
    };
    EXPECT_EQ(boxes.routesSilentOnOpenFailure(routes), std::vector<std::string>{});
}

KELMO_ON_BOTH_ENGINES(OpenFailures);
