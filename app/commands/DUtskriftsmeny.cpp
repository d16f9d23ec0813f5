/*
 * Wires up the print menu, keeps its choices consistent while it is open and turns them into print
 * requests afterwards. Choosing on the form side sets the report side to its none entry, and the
 * other way round. A printer picked in the list goes both to the frame and to the settings, while
 * the margins are read back from the settings after their own dialog. The getters read the
 * controls themselves, so the dialog object must still exist when they are called.
 */
#include "app/commands/DUtskriftsmeny.h"

#include "app/commands/MainCommandHost.h"
#include "core/CProgramSettings.h"
#include "core/NumberText.h"
#include "forms/view/ListSpin.h"
#include "framework/document/FormEntries.h"
#include "framework/main/TQMain.h"
#include "platform/kit/qt/zButtonControls.h"
#include "platform/kit/qt/zListControls.h"
#include "platform/print/Printers.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"
#include "reports/FormCatalogue.h"

#include <QEvent>
#include <QLineEdit>
#include <QScrollBar>

namespace {

// Paired by index with margins_, which onMargins fills from these keys. The order here is
// therefore the order that callers of margins() get, and swapping two keys would swap two margins
// without any error.
constexpr SettingKey kMarginKeys[6] = {keys::kUtskriftTopMarginalRSV,
                                       keys::kUtskriftTopMarginalNormal,
                                       keys::kUtskriftVansterMarginalNormalUdda,
                                       keys::kUtskriftVansterMarginalNormalJamn,
                                       keys::kUtskriftVansterMarginalRSVUdda,
                                       keys::kUtskriftVansterMarginalRSVJamn};

// The list shows this text, and onPrinterChosen builds it again to find the printer, so both must
// go through this function. A printer named Laser on port LPT1: reads "Laser på LPT1:".
RWCString entryOf(const CPrinterIdentity& printer) {
    return printer.name + " på "_cp + printer.port;
}

} // namespace

DUtskriftsmeny::DUtskriftsmeny(QWidget* parent, TQMain& frame, CProgramSettings& settings,
                               CCommandPrinting* printing, CMainCommandHost& host)
    : CDialog(parent, kResource), frame_(frame), settings_(settings), printing_(printing), host_(host) {
    // The output chosen last time comes back, as long as printing to a PDF file is allowed.
    const bool toPdf = settings_.readSettingInt(keys::kUtskriftSkrivTillPDF) != 0 &&
                       settings_.readSettingInt(keys::kUtskriftMenyTillPDF) == 1;
    // These choices are made before the clicked handlers are connected below, so none of the
    // handlers runs for them. A group that is not found is skipped.
    for (int id : {toPdf ? +printchoice::PdfFile : +printchoice::Printer, +printchoice::NoForms,
                   +printchoice::NoReports}) {
        if (zRadioGroup* group = radioGroupOf(id)) {
            group->choose(id);
        }
    }
    for (zControl* c : controls()) {
        if (!c->isRadioButton()) {
            continue;
        }
        const int id = c->id();
        auto* radio = dynamic_cast<zRadioButton*>(c);
        // The id is captured by value, since the loop variable is gone when the click comes. Qt
        // emits clicked for a user's click but not for setChecked.
        connect(radio, &QRadioButton::clicked, this, [this, id] {
            if (id == printchoice::Printer || id == printchoice::PdfFile) {
                onOutputChoice(id);
            } else if (id >= printchoice::FirstReport && id <= printchoice::LastReport) {
                onReportChoice(id);
            } else if (id >= printchoice::AllForms && id <= printchoice::OneForm) {
                onFormChoice(id);
            }
        });
    }
    fillCopies(kFormCopies);
    fillCopies(kReportCopies);
    fillPrinterList();
    if (auto* list = controlAs<zComboBox>(kPrinters)) {
        connect(list, &QComboBox::activated, this, [this] { onPrinterChosen(); });
    }
    if (zControl* text = control(kPageText)) {
        text->widget()->installEventFilter(this);
    }
    onButton(kPrinterSetup, [this](int) {
        onPrinterSetup();
        return 1;
    });
    onButton(kMargins, [this](int) {
        onMargins();
        return 1;
    });
    onButton(kOptions, [this](int) {
        host_.postOptionsCommand();
        return 1;
    });
}

DUtskriftsmeny::~DUtskriftsmeny() = default;

void DUtskriftsmeny::fillCopies(int id) {
    auto* list = controlAs<zListBox>(id);
    if (!list) {
        return;
    }
    // Entries run from 99 down to 1, so index i holds 99 - i: index 0 is 99 and index 98, the last
    // one, is 1. Selecting the last entry makes one copy the starting value.
    for (int n = 99; n >= 1; --n) {
        list->addString(intToString(n));
    }
    list->setSelection(list->entryCount() - 1);
    // The arrows of the list's scroll bar step its selection, as an up-down control does.
    connect(list->verticalScrollBar(), &QScrollBar::actionTriggered, this, [list](int action) {
        // Just the single steps are translated. The code -1 lets other scroll actions, such as
        // page steps or dragging, pass without changing the selection.
        const int code = action == QAbstractSlider::SliderSingleStepSub   ? CScrollCode::LineUp
                         : action == QAbstractSlider::SliderSingleStepAdd ? CScrollCode::LineDown
                                                                          : -1;
        if (code >= 0 && handleSpinScroll(list, {CMessageId::VScroll, code, 0}) != 0 && list->currentItem()) {
            list->scrollToItem(list->currentItem());
        }
    });
}

int DUtskriftsmeny::copies(int id) {
    auto* list = controlAs<zListBox>(id);
    const int n = list ? stringToInt(list->entryText(list->selection())) : 1;
    // A missing list or a value below 1 counts as one copy, so no request asks for zero or fewer.
    return n >= 1 ? n : 1;
}

void DUtskriftsmeny::setStatus(const RWCString& text) {
    frame_.setStatusText(text);
}

void DUtskriftsmeny::fillPrinterList() {
    auto* list = controlAs<zComboBox>(kPrinters);
    if (!list) {
        return;
    }
    // The stored printer wins over the frame's own. The comparison uses description(), the same
    // text onPrinterChosen stores, and not the entry text shown in the list.
    RWCString current = frame_.printer() ? frame_.printer()->description() : RWCString();
    if (const RWCString stored = settings_.getSettingString(keys::kUtskriftSkrivare); !stored.isNull()) {
        current = stored;
    }
    // While this is set onPrinterChosen returns at once, so refilling the list cannot change the
    // frame's printer or overwrite the stored one.
    filling_ = true;
    list->clear();
    printers_ = printing_ ? printing_->installedPrinters() : std::vector<CPrinterIdentity>();
    // Without a match the first printer is shown as selected. The loop does not stop at a match,
    // so of several equal descriptions the last one is selected.
    int chosen = 0;
    for (std::size_t i = 0; i < printers_.size(); ++i) {
        list->addString(entryOf(printers_[i]));
        if (printers_[i].description() == current) {
            chosen = static_cast<int>(i);
        }
    }
    if (!printers_.empty()) {
        list->setSelection(chosen);
    }
    filling_ = false;
}

void DUtskriftsmeny::onPrinterChosen() {
    auto* list = controlAs<zComboBox>(kPrinters);
    if (filling_ || !list) {
        return;
    }
    const RWCString entry = list->entryText(list->selection());
    for (const CPrinterIdentity& printer : printers_) {
        if (entryOf(printer) == entry) {
            frame_.setPrinter(printer);
            settings_.setSettingString(keys::kUtskriftSkrivare, printer.description());
            return;
        }
    }
}

void DUtskriftsmeny::onPrinterSetup() {
    // A frame without a printer is first given the system's default. The test below checks again,
    // so the message appears when there is still no printer or no printing object.
    if (!frame_.printer() && printing_) {
        frame_.setPrinter(printing_->defaultPrinter());
    }
    if (frame_.printer() && printing_) {
        printing_->runPrinterSetup(this, *frame_.printer());
        // Refilled because the set-up may have changed what is installed; the selection is worked
        // out anew from the stored description.
        fillPrinterList();
    } else {
        tellNoPrinterInstalled(kBoxCaption);
    }
    if (zControl* copiesList = control(kFormCopies)) {
        copiesList->widget()->setFocus(Qt::OtherFocusReason);
    }
}

void DUtskriftsmeny::onMargins() {
    host_.runMarginSettings(this);
    // The margin dialog reports no result, so all six values are read again whether or not the
    // user changed something.
    for (std::size_t i = 0; i < margins_.size(); ++i) {
        margins_[i] = settings_.readSettingInt(kMarginKeys[i]);
    }
}

void DUtskriftsmeny::onOutputChoice(int id) {
    // The only case handled is the PDF choice while PDF printing is turned off; it ends with the
    // message and the group back on the printer.
    if (id != printchoice::PdfFile || settings_.readSettingInt(keys::kUtskriftSkrivTillPDF) != 0) {
        return;
    }
    services().messageBox(
        RWCString("För att använda detta alternativ måste man aktivera utskrift till PDF-fil \r\n"_cp) +
            "(Aktivera utskrift till PDF-fil i Utskriftsinställningarna)"_cp,
        kBoxCaption, MB_OK | MB_ICONINFORMATION);
    if (zRadioGroup* group = radioGroupOf(printchoice::Printer)) {
        group->choose(printchoice::Printer);
    }
}

void DUtskriftsmeny::onFormChoice(int id) {
    static_cast<void>(id);
    if (zRadioGroup* group = radioGroupOf(printchoice::NoReports)) {
        group->choose(printchoice::NoReports);
    }
}

void DUtskriftsmeny::onReportChoice(int id) {
    static_cast<void>(id);
    if (zRadioGroup* group = radioGroupOf(printchoice::NoForms)) {
        group->choose(printchoice::NoForms);
    }
}

bool DUtskriftsmeny::eventFilter(QObject* watched, QEvent* event) {
    const zControl* text = control(kPageText);
    // Entering the page field counts as choosing one form: the old text is selected for overtyping
    // and the radio button follows the focus. The event still goes on to the base class, so the
    // field gets its focus as usual.
    if (text && watched == text->widget() && event->type() == QEvent::FocusIn) {
        if (auto* edit = dynamic_cast<QLineEdit*>(control(kPageText)->widget())) {
            edit->selectAll();
        }
        if (zRadioGroup* group = radioGroupOf(printchoice::OneForm)) {
            group->choose(printchoice::OneForm);
        }
        // Called directly so that the report choice is reset here as well, just as after a click
        // on the radio button.
        onFormChoice(printchoice::OneForm);
        setStatus(
            "Du skriver ut enstaka sidor på följande sätt: 1-3. Intervaller av sidor anges så här: 1-2..1-4."_cp);
    }
    return CDialog::eventFilter(watched, event);
}

int DUtskriftsmeny::onControl(int id) {
    if (id == kPageText) {
        // An event from the page field removes the hint that eventFilter put in the status line.
        setStatus(RWCString());
    }
    return 0;
}

void DUtskriftsmeny::preselect(std::int32_t formNo, const RWCString& pageText) {
    const CPrintMenuPreset preset = printMenuPreset(formNo);
    if (preset.showsPageText) {
        setField(kPageText, pageText);
    }
    if (zRadioGroup* group = radioGroupOf(printchoice::NoForms)) {
        group->choose(preset.formChoice);
    }
    if (zRadioGroup* group = radioGroupOf(printchoice::NoReports)) {
        group->choose(preset.reportChoice);
    }
}

int DUtskriftsmeny::getFileFormat() {
    zRadioGroup* group = radioGroupOf(printchoice::Printer);
    return group && group->chosenId() == printchoice::PdfFile ? 1 : 0;
}

int DUtskriftsmeny::formChoice() {
    zRadioGroup* group = radioGroupOf(printchoice::NoForms);
    return group ? group->chosenId() : printchoice::NoForms;
}

int DUtskriftsmeny::reportChoice() {
    zRadioGroup* group = radioGroupOf(printchoice::NoReports);
    return group ? group->chosenId() : printchoice::NoReports;
}

bool DUtskriftsmeny::getFormsSelection(CPrintRequest& request) {
    const int choice = formChoice();
    const int n = copies(kFormCopies);
    if (choice != printchoice::OneForm) {
        request = formChoiceRequest(choice, n);
        return true;
    }
    const RWCString shown = getXField(kPageText);
    // The parser gets its own copy, so the fallback and the title below work on the text exactly
    // as shown in the field.
    RWCString text = shown;
    request = CPrintRequest();
    request.copies = n;
    bool namesPage = false;
    if (!parseFormEntryRange(text, request.formNo, request.copyNo, request.firstPageKey, request.lastPageKey,
                             namesPage)) {
        // The menu is preset with a form's catalogue title, which names the form's first copy.
        const std::int32_t named = formDesignationToNumber(shown.strip(RWCString::both));
        if (named == 0) {
            request.kind = printkind::None;
            return false;
        }
        request.formNo = named;
        request.copyNo = 1;
        // A page key here is the form number times 1000, so form 125 gives 125000. With namesPage
        // false the request becomes a one-form request and not one for pages.
        request.firstPageKey = named * 1000;
        namesPage = false;
    }
    request.kind = namesPage ? printkind::Pages : printkind::OneForm;
    request.title = oneFormTitle(request.formNo, shown);
    return true;
}

bool DUtskriftsmeny::getReportsSelection(CPrintRequest& request) {
    request = reportRequest(reportChoice(), copies(kReportCopies));
    return true;
}

void DUtskriftsmeny::addReportForm() {
    // The leading :: picks the free function that looks up the report's entry; without it the name
    // would mean this class's own method. A null result means that the choice needs no forms.
    if (const CReportChoice* choice = ::reportChoice(reportChoice())) {
        for (int i = 0; i < 2; ++i) {
            // An entry has two form slots, and 0 marks an empty one. A non-zero group sends the
            // form to that group, otherwise it is added on its own.
            if (choice->forms[i] == 0) {
                continue;
            }
            if (choice->groups[i] != 0) {
                host_.addFormToGroup(choice->forms[i], 1, choice->groups[i]);
            } else {
                host_.addForm(choice->forms[i], 1);
            }
        }
    }
    if (formChoice() == printchoice::DeferralSpread) {
        host_.addForm(125, 1);
    }
}
