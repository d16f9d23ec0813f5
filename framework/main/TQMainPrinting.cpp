// Printing a form of the open document, the caption with the client's name, and the switches of
// the bars and of the form windows' parts.

#include "framework/main/TQMain.h"

#include "core/CProgramSettings.h"
#include "forms/model/CTqForm.h"
#include "framework/document/CFrameDocumentEngine.h"
#include "framework/main/CFrameFormWindow.h"
#include "framework/main/TQMainFormWindow.h"
#include "framework/main/core/FrameSettings.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zStatusLine.h"
#include "platform/kit/qt/zToolbar.h"
#include "platform/print/Printers.h"

#include <QMdiSubWindow>

using namespace framesettings;

namespace {

// The system's printers as Qt knows them. A printer has a name only: driver and port are empty.
// It has no print engine: the program installs the printing it has.
class CQtFramePrinting : public CFramePrinting {
public:
    // A null name means there is no default printer. The empty optional carries that to printForm,
    // which tells the user and stops, where an identity with a null name would pass as a printer.
    std::optional<CPrinterIdentity> defaultPrinter() override {
        const RWCString name = defaultPrinterName();
        if (name.isNull()) {
            return std::nullopt;
        }
        return CPrinterIdentity{name, RWCString(), RWCString()};
    }
    // The leading :: reaches the free function; without it the name would find this member itself.
    // Only the printer's name decides.
    bool printerExists(const CPrinterIdentity& printer) override { return ::printerExists(printer.name); }
    // Null is a valid answer: printForm then skips printDocument. The job comes in by value, so it
    // ends here together with the forms it owns.
    std::unique_ptr<CFramePrintEngine> createPrintEngine(TQMain&, CFramePrintJob) override { return nullptr; }
};

} // namespace

// Gathers the wanted copies in a collection owned by the job, settles on a printer and hands the
// job to a print engine. With allCopies set, copyNo chooses nothing here but still travels along
// in the job.
void TQMain::printForm(std::int32_t formNo, std::int32_t copyNo, std::int32_t printFlag, bool allCopies) {
    // Made only when none is there yet, so printing that has been installed earlier stays in use.
    if (!printing_) {
        printing_ = std::make_unique<CQtFramePrinting>();
    }
    CFramePrintJob job;
    job.jobTitle = displayName + " " + getText(7);
    job.personalNo = client_.getPersonNo();
    job.clientName = client_.getName();
    job.forms = std::make_unique<CFormCollection>();
    // The collection lives on the heap behind job.forms, and this reference is for filling it. It
    // must not be used once the job has been moved to the engine.
    CFormCollection& printed = *job.forms;
    // Comes before the copying, so that the copies are taken from the recalculated document.
    recalculateForms(formNo);
    {
        CTqForm onPrinted(printed, 0, 0);
        CTqForm onDocument(forms_, 0, 0);
        // Each copy joins serie 1 of the printed collection behind the ones before it.
        auto take = [&](std::int32_t copy, std::int32_t enclNo) {
            if (engine_) {
                engine_->copyFormValues(forms_, formNo, copy, printed);
            }
            // A copy that did not arrive in the printed collection, as when there is no engine to
            // copy it, is left out without a message.
            CFormItem* form = printed.findForm(formNo, copy);
            if (!form) {
                return;
            }
            form->SerieNo = 1;
            form->EnclNoInternal = 0;
            // An enclNo of 0 asks for the next free number: if the last one in serie 1 is 2, this
            // copy gets 3. A nonzero enclNo is used as it is.
            onPrinted.setEnclNo(formNo, copy, enclNo != 0 ? enclNo : onPrinted.getLastEnclNo(1) + 1);
            onPrinted.setFormPrintMarked(formNo, copy, 1);
        };
        if (allCopies) {
            // Walks the document's collection, not the printed one that grows inside the loop. A
            // copy number of 0 ends the walk.
            for (std::int32_t copy = onDocument.getFirstCopy(formNo); copy != 0;
                 copy = onDocument.getNextCopy(formNo, copy)) {
                take(copy, 0);
            }
            job.printMode = 1;
        } else {
            // A single copy is numbered 1, whatever its number in the document.
            take(copyNo, 1);
            job.printMode = 4;
        }
    }
    // Stands ahead of the printer checks, so it is done even when the printing stops for want of a
    // printer.
    refreshForms();

    // A chosen printer that has gone gives way to the default printer.
    if (printer_ && !printing_->printerExists(*printer_)) {
        printer_.reset();
    }
    // The default printer is stored in printer_, so it stays the choice for later printings until
    // it no longer exists.
    if (!printer_) {
        printer_ = printing_->defaultPrinter();
    }
    if (!printer_) {
        tellNoPrinterInstalled(displayName);
        return;
    }
    CProgramSettings* s = settings_.get();
    // Without settings each value reads as 0, and the printing goes on.
    auto setting = [s](const SettingKey& key) { return s ? readInt(*s, key) : 0; };
    job.formNo = formNo;
    job.copyNo = copyNo;
    job.printFlag = printFlag;
    job.extraFormFeed = setting(keys::kUtskriftExtraFormFeed);
    job.pageOrder = setting(keys::kUtskriftSidordning);
    job.margins = margins_;
    // The values are matched by position alone: a new or moved entry must follow the order of the
    // members it fills.
    job.settings = {setting(keys::kUtskriftUtskriftNollor),
                    setting(keys::kUtskriftA3Orientering),
                    setting(keys::kUtskriftA3Duplex),
                    setting(keys::kUtskriftA3Fack),
                    setting(keys::kUtskriftA4Orientering),
                    setting(keys::kUtskriftA4Duplex),
                    setting(keys::kUtskriftA4Fack),
                    setting(keys::kUtskriftAccessMetod),
                    setting(keys::kUtskriftAnvandSkrivarInstallningar),
                    setting(keys::kUtskriftSkrivUtMedFarg)};
    job.printer = *printer_;
    job.programSettings = s;
    // The job is moved from here on and must not be read again. The engine is kept in a member,
    // taking the place of the one before, while settings_ goes on owning the settings the job
    // points to.
    printEngine_ = printing_->createPrintEngine(*this, std::move(job));
    if (printEngine_) {
        printEngine_->printDocument();
    }
}

// A name of nothing but blanks counts as no name. Title "Skatt" and client "Berg" give "Skatt
// (Berg)"; a blank name gives "Skatt" alone.
void TQMain::updateCaption() {
    const RWCString title = getText(10);
    if (title.isNull()) {
        return;
    }
    const RWCString name = client_.getName();
    setCaption(name.strip(RWCString::both).isNull() ? title : title + " (" + name + ")");
}

// --- Bars. ---

void TQMain::checkFunctionItem(int menuFunction, bool checked) {
    // An id of 0 means that the function has no menu item, so there is nothing to mark.
    if (const int id = getMenuId(menuFunction); id != 0) {
        checkMenuItem(id, checked);
    }
}

// The flag remembers the bar's state, so the bar is touched only when that changes. The menu mark
// and the setting are renewed on each call, even when there is no bar.
std::int32_t TQMain::showBar(int shown, bool& flag, QWidget* bar, int menuFunction, const SettingKey& key) {
    if (bar) {
        if (shown != 0 && !flag) {
            flag = true;
            // A bar never hidden shows with a window not shown yet; showing it now would lay the
            // hidden window out for nothing.
            if (bar->isWindow() || bar->window()->isVisible() ||
                bar->testAttribute(Qt::WA_WState_ExplicitShowHide)) {
                bar->show();
            }
        } else if (shown == 0 && flag) {
            flag = false;
            bar->hide();
        }
    }
    if (getActiveProjectManager()) {
        openProjectManager();
    }
    // Asked for after the project manager has been reopened, so it is the child current by then
    // that is maximized.
    if (QMdiSubWindow* child = activeMdiChild()) {
        child->showMaximized();
    }
    checkFunctionItem(menuFunction, shown != 0);
    if (settings_) {
        // The setting is stored the other way round: 0 for a shown bar, 1 for a hidden one.
        writeInt(*settings_, key, shown != 0 ? 0 : 1);
    }
    return 1;
}

std::int32_t TQMain::showToolbar(int shown) {
    return showBar(shown, toolbarShown_, toolbar_, 6, keys::kHuvudFonsterVerktygsRad);
}

std::int32_t TQMain::showStatusLine(int shown) {
    return showBar(shown, statusLineShown_, statusLine_, 7, keys::kHuvudFonsterStatusRad);
}

// A strip below 0 stands for the navigation tree; other values are an index into the showStrip
// flags of the window's exterior.
std::int32_t TQMain::showFormWindowPart(int shown, int menuFunction, const SettingKey& key, int strip) {
    checkFunctionItem(menuFunction, shown != 0);
    if (settings_) {
        // Must be written before the rebuild further down, or the new window would be built from
        // the old value.
        writeInt(*settings_, key, shown != 0 ? 0 : 1);
    }
    if (getActiveFormWindow()) {
        // The window reads the setting when it is built: build it anew on the same page, unless it
        // was built showing the part as it is asked to.
        if (const TQMainFormWindow* built = activeFormExterior()) {
            const std::int32_t flag =
                strip < 0 ? built->showTree : built->showStrip[static_cast<std::size_t>(strip)];
            // Both sides are reduced to yes or no first, so a flag of 1 and a shown of 2 count as
            // equal.
            if ((flag != 0) == (shown != 0)) {
                return 1;
            }
        }
        rebuildActiveFormWindow();
    }
    return 1;
}

std::int32_t TQMain::showPageTabs(int shown) {
    return showFormWindowPart(shown, 8, keys::kHuvudFonsterSidflikRad, CFormExterior::PageStrip);
}

std::int32_t TQMain::showSerieTabs(int shown) {
    return showFormWindowPart(shown, 30, keys::kHuvudFonsterSerieflikRad, CFormExterior::SeriesStrip);
}

std::int32_t TQMain::showFormTabs(int shown) {
    return showFormWindowPart(shown, 9, keys::kHuvudFonsterBlankettflikRad, CFormExterior::FormStrip);
}

std::int32_t TQMain::showNumberTabs(int shown) {
    return showFormWindowPart(shown, 27, keys::kHuvudFonsterNummerflikRad, CFormExterior::NumberStrip);
}

std::int32_t TQMain::showNavigationTree(int shown) {
    return showFormWindowPart(shown, 28, keys::kHuvudFonsterNavigeringsTrad, -1);
}

std::int32_t TQMain::showToolbox(int shown) {
    checkFunctionItem(17, shown != 0);
    if (settings_) {
        writeInt(*settings_, keys::kHuvudFonsterVerktygslada, shown != 0 ? 0 : 1);
    }
    // Unlike the strips and the tree, the toolbox is switched in the open window without a
    // rebuild.
    if (CFrameFormWindow* window = getActiveFormWindow()) {
        window->showToolbox(shown != 0);
    }
    return 1;
}

std::int32_t TQMain::showProjectManagerInfo(int shown) {
    checkFunctionItem(23, shown != 0);
    if (settings_) {
        // Both settings are written first, so they hold the new state when the project manager is
        // opened again.
        writeInt(*settings_, keys::kHuvudFonsterBlanketthanterare, shown != 0 ? 0 : 1);
        writeInt(*settings_, keys::kProjektHanterarenInfoTyp, shown != 0 ? 605 : 606);
    }
    if (getActiveProjectManager()) {
        openProjectManager();
    }
    return 1;
}
