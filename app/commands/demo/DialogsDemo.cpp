// Shows one dialog of the main window's commands on screen for a look, by its resource id:
//     app_commands_demo 724     (694, 695, 700, 721, 724, 729, 734, 747, 749)
// It quits by itself after the seconds given second (default 4). Built with everything, run by
// hand, never by the tests. The settings go to the user's store: point XDG_CONFIG_HOME elsewhere.

#include "app/commands/DBasuppgifter.h"
#include "app/commands/DByraUppgifter.h"
#include "app/commands/DKMAImportDatumMomsLon.h"
#include "app/commands/DOptions.h"
#include "app/commands/DProgramval.h"
#include "app/commands/DUtskriftsmeny.h"
#include "app/commands/MainCommandHost.h"
#include "core/CProgramSettings.h"
#include "framework/main/TQMain.h"
#include "platform/kit/qt/zDialogResources.h"

#include <QApplication>
#include <QTimer>

#include <cstdlib>
#include <memory>

namespace {

// Turns a resource id from the command line into one dialog, built over settings made on the spot
// and without a database. The two classes below fill the dialogs' host and printing interfaces
// with answers that do nothing, so a pressed button opens no form and prints nothing. The dialog
// is shown without blocking, and a timer then ends the event loop.
class CDemoHost : public CMainCommandHost {
public:
    void addForm(std::int32_t, std::int32_t) override {}
    void addFormToGroup(std::int32_t, std::int32_t, std::int32_t) override {}
};

class CDemoPrinting : public CCommandPrinting {
public:
    std::vector<CPrinterIdentity> installedPrinters() override {
        return {{"Kontor", "cups", "ipp://kontor"}, {"Hall", "cups", "usb://hall"}};
    }
    // The list is never empty here, so front() is valid; the optional copies the entry before the
    // temporary vector goes.
    std::optional<CPrinterIdentity> defaultPrinter() override { return installedPrinters().front(); }
    void runPrinterSetup(QWidget*, const CPrinterIdentity&) override {}
    // Reports a start but leaves the engine pointer as the caller passed it.
    CPrintStart startJob(TQMain&, CFramePrintJob, const CCommandPrintOptions&,
                         std::unique_ptr<CFramePrintEngine>&) override {
        return CPrintStart::Started;
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zDialogResources::setFolder(KELMO_DIALOGS);
    // Text that is no number gives 0, which matches no listed id and so ends in the default
    // branch.
    const int id = argc > 1 ? std::atoi(argv[1]) : DBasuppgifter::kResource;
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 4;
    CProgramSettings settings("2013");
    settings.moduleTitle = "rovantak";
    settings.initYearKeys();
    TQMain frame("Kelmo Dizoro");
    CDemoHost host;
    CDemoPrinting printing;
    // Declared after the settings, frame, host and printing, so it is destroyed before the objects
    // its dialog was given.
    std::unique_ptr<QDialog> dialog;
    switch (id) {
    case DUtskriftsmeny::kResource: {
        // Kept under its own type until preselect has run, since a QDialog pointer could not reach
        // it.
        auto menu = std::make_unique<DUtskriftsmeny>(nullptr, frame, settings, &printing, host);
        menu->preselect(830, "NOTERINGPRINT");
        dialog = std::move(menu);
        break;
    }
    case DPrintSetup::kResource:
        dialog = std::make_unique<DPrintSetup>(nullptr, settings);
        break;
    case DOptions::kResource:
        dialog = std::make_unique<DOptions>(nullptr, settings, host);
        break;
    case DOptionOvrigt::kResource:
        dialog = std::make_unique<DOptionOvrigt>(nullptr, settings);
        break;
    case DByraUppgifter::kResource:
        dialog = std::make_unique<DByraUppgifter>(nullptr, nullptr);
        break;
    case DProgramval::kResource:
        dialog = std::make_unique<DProgramval>(nullptr, settings);
        break;
    case DGenerellByraUppgifter::kResource:
        dialog = std::make_unique<DGenerellByraUppgifter>(nullptr, nullptr);
        break;
    case DKMAImportDatumMomsLon::kResource: {
        auto options = std::make_unique<DKMAImportDatumMomsLon>(nullptr);
        options->setChoices(0, 0, RWCString());
        dialog = std::move(options);
        break;
    }
    // Serves the base data dialog's own id as well as unknown ones.
    default:
        dialog = std::make_unique<DBasuppgifter>(nullptr, settings, nullptr);
        break;
    }
    dialog->move(10, 10);
    dialog->show();
    // In milliseconds: the default 4 gives 4000. Closing the dialog earlier also ends the loop, as
    // Qt quits with its last visible window.
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    return app.exec();
}
