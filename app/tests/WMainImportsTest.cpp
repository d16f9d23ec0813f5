// The imports of base data and the address list export run from the menu of the running main
// window: each brings its clients into the database, and the register shows them afterwards.

#include "WMainTestSupport.h"

#include "app/commands/DImportBasuppgifter.h"
#include "clients/KlientlistaTable1.h"
#include "clients/WKlientlista.h"
#include "data/ui/CommandIds.h"
#include "forms/model/CFormCollection.h"
#include "forms/model/CPrivatePart.h"
#include "forms/model/CPublicPart.h"
#include "framework/siblings/Scrambler.h"
#include "platform/kit/StorableStream.h"
#include "platform/kit/qt/zMenu.h"
#include "platform/rw/cp1252Literal.h"

#include <filesystem>
#include <fstream>

using namespace startuptest;
using namespace wmaintest;

namespace {

// The first pass may run handlers that call deleteLater. processEvents does not reliably carry out
// such deletions, so they are sent explicitly, and the last pass takes the events they cause.
void flush() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void write(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the file is complete before an
    // import reads it. Binary mode keeps the "\r\n" endings as given.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A scrambled export-list line of `count` fields, "Null" where none is given.
std::string listLine(std::size_t count, std::initializer_list<std::pair<std::size_t, std::string>> fields) {
    // Field numbers count from 1 and must lie within 1 to count, as they index the vector
    // unchecked. With count 3 and {2, "x"} the line is "Null;x;Null" before scrambling.
    std::vector<std::string> f(count, "Null");
    for (const auto& [n, text] : fields) {
        f[n - 1] = text;
    }
    std::string line;
    for (std::size_t i = 0; i < f.size(); ++i) {
        line += (i ? ";" : "") + f[i];
    }
    // The line ending is added after the scrambling and so stays readable as the end of the line.
    return scrambleExportListLine(line) + "\r\n";
}

class WMainImports : public WMainTest {
protected:
    // Triggering runs the command at once, including a modal dialog it opens, so the dialog's
    // answer must be arranged before this call. A failed ASSERT leaves only this function; the
    // test goes on.
    void choose(WMain& w, int id) {
        QAction* item = w.menu()->item(id);
        ASSERT_TRUE(item) << id;
        ASSERT_TRUE(item->isEnabled()) << id;
        item->trigger();
        flush();
    }
    // The folder into the next import dialog, and OK.
    template <class Dialog> void answerDialog(const std::string& folder) {
        // The folder is captured by value because the answer runs later, when this function has
        // returned.
        onNextModal([folder](QWidget* modal) {
            auto* dialog = dynamic_cast<Dialog*>(modal);
            if (!dialog) {
                ADD_FAILURE() << "another dialog is shown";
                // Closing the unexpected dialog lets its modal loop end; the test then fails
                // instead of hanging.
                modal->close();
                return;
            }
            dialog->setMapp(RWCString(folder));
            // OK as the user presses it: the button takes the focus first.
            if (zControl* ok = dialog->control(IDOK)) {
                ok->widget()->setFocus(Qt::OtherFocusReason);
            }
            dialog->press(IDOK);
        });
    }
};

} // namespace

TEST_P(WMainImports, EachImportRunsFromTheMenuAndTheRegisterShowsItsClients) {
    install();
    std::unique_ptr<WMain> w = startWindow();
    ASSERT_FALSE(w->startupEndedProgram());
    const std::string folder = env().root() + "/import";
    std::filesystem::create_directories(folder);
    // Only the name, the number and one flag field are filled; the others read "Null". The number
    // is written without a hyphen, 8112189876, while the register is expected to show 811218-9876.
    write(folder + "/exportList.dek3e", listLine(41, {{1, "Från Skatt"_cp}, {2, "8112189876"}, {40, "1"}}));
    write(folder + "/exportList.bok3e", listLine(19, {{1, "Från Bokslut"_cp}, {2, "5560360793"}, {19, "1"}}));
    // This list is written in clear, without the scrambling that listLine applies.
    write(folder + "/Kelmo Klienter.kva",
          "7;Från KMA;6408233234;x;y;Gata;12345;Ort;08;a@b.se;Null;Null\r\n"_cp);
    CPublicPart header("morlit", 2012000, 18);
    CPrivatePart client;
    client.PersonNo = "460315-1236";
    client.Name = "Från dokument"_cp;
    CFormCollection forms;
    StorableStream out;
    // The parts go into one stream in a fixed order: public part, private part, then the forms.
    // The document has no separators added here, so the order is part of its format.
    header.persist(out);
    client.persist(out);
    forms.saveGuts(out);
    std::filesystem::create_directories(folder + "/dokument");
    write(folder + "/dokument/klient.mrl", out.bytes());

    // Each answer is set just before its own command, and its template argument names the dialog
    // that command must open.
    answerDialog<DKMSImportBas>(folder);
    choose(*w, cmd::kImportSkattAktuelltAr);
    answerDialog<DKMBImportBas>(folder);
    choose(*w, cmd::kImportBokslutAktuelltAr);
    answerDialog<DImportKMA>(folder);
    choose(*w, cmd::kImportKma);
    answerDialog<DImportBasuppgift>(folder + "/dokument");
    choose(*w, cmd::kImportMorlit);
    EXPECT_TRUE(boxShown("Antal importerade klienter: 1\nAntal uppdaterade klienter: 0"));
    EXPECT_TRUE(boxShown("Antal importerade företag/kunder: 1"));

    choose(*w, cmd::kKlientforteckning);
    auto* list = qobject_cast<WKlientlista*>(w->clientList());
    ASSERT_TRUE(list);
    // A set, as the test asks which clients are there and not in what order. Grid rows count from
    // 1, so the last row is rows() itself.
    std::set<RWCString> keys;
    for (int r = 1; r <= list->grid()->rows(); ++r) {
        keys.insert(list->grid()->keyOfRow(r));
    }
    for (const char* key : {"811218-9876", "556036-0793", "640823-3234", "460315-1236"}) {
        EXPECT_TRUE(keys.contains(key)) << key;
    }

    const std::string addresses = env().root() + "/adresser.txt";
    // The file name is given to the recording services beforehand, since the export asks for it
    // while the command runs.
    boxes.answerFile(RWCString(addresses));
    choose(*w, cmd::kExportAdressuppgifter);
    EXPECT_TRUE(std::filesystem::exists(addresses));
}

KELMO_ON_BOTH_ENGINES(WMainImports);
