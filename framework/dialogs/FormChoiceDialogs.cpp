/*
 * Four small modal dialogs for choosing or naming a form, together with the functions that run two
 * of them. The run functions read the CFormCollection, fill the dialog, call runModal() and turn
 * its result into a return value, so the classes themselves never change the document. Each dialog
 * binds its controls to its own members in the constructor. A setter that changes a bound member
 * afterwards must also reload the control, or the screen and the member would differ.
 */
#include "framework/dialogs/FormChoiceDialogs.h"

#include "core/HelpFiles.h"
#include "core/NumberText.h"
#include "data/dialogs/DialogControls.h"
#include "forms/model/CFormCollection.h"
#include "forms/view/DialogLayouts.h"
#include "forms/view/ListSpin.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zEditControls.h"
#include "platform/kit/qt/zListControls.h"
#include "reports/FormCatalogue.h"

#include <QScrollBar>

#include <algorithm>
#include <memory>

namespace {

// Takes a missing control as nothing to do, so a layout without the line is accepted.
void setStaticText(zControlHost& host, int id, const RWCString& text) {
    if (zControl* line = host.control(id)) {
        line->setText(text);
    }
}

} // namespace

// Val av exemplar.

DExemplar::DExemplar(QWidget* parent) : zFormDialog(parent, withProgramLayouts(307)) {
    bindChoice(dlg307::kExemplar, &selected_);
    if (zListBox* copies = list()) {
        copies->setToolTip(QStringLiteral("Ange till vilket exemplar du vill gå till."));
        // The list shows one entry: its arrows step the selection instead of scrolling.
        connect(copies->verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this](int action) {
            // Single steps are the actions passed on; any other slider action gives -1 and is
            // ignored. Once the step is handled, the slider is set to the selected index, so that
            // the bar and the selection stay together for the next step.
            zListBox* l = list();
            const int code = action == QAbstractSlider::SliderSingleStepSub   ? CScrollCode::LineUp
                             : action == QAbstractSlider::SliderSingleStepAdd ? CScrollCode::LineDown
                                                                              : -1;
            if (code >= 0 && handleSpinScroll(l, CWindowMessage{CMessageId::VScroll, code, 0, l})) {
                l->verticalScrollBar()->setSliderPosition(l->selection());
            }
        });
        connect(copies, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
            // The number comes from the item clicked, and it is set before confirm() so that it is
            // in place when the dialog ends.
            chosen_ = stringToInt(toRWCString(item->text()));
            confirm();
        });
    }
    if (zControl* add = control(dlg307::kNy)) {
        add->widget()->setToolTip(QStringLiteral("Klicka här för att skapa ett nytt exemplar."));
    }
    onButton(dlg307::kNy, [this](int) {
        // The free number is worked out from the list when the button is pressed, so setCopies
        // must have filled the list by then.
        chosen_ = firstFreeCopy();
        confirm();
        return 1;
    });
}

zListBox* DExemplar::list() const {
    return controlAs<zListBox>(dlg307::kExemplar);
}

void DExemplar::setCopies(const std::vector<RWCString>& entries) {
    zListBox* copies = list();
    if (!copies) {
        return;
    }
    copies->clear();
    for (const RWCString& entry : entries) {
        copies->addString(entry);
    }
    // Selecting the entry and setting selected_ go together, since the bound member must name the
    // same entry as the list. With no entries both are left alone.
    if (!entries.empty()) {
        copies->setSelection(0);
        selected_ = entries.front();
    }
}

void DExemplar::allowNew(bool allowed) {
    if (zControl* add = control(dlg307::kNy)) {
        add->setEnabled(allowed);
    }
}

// Walks the list from its end and compares each entry with the number expected there. With 4, 2, 1
// listed, i = 1 meets 1 and i = 2 meets 2, but i = 3 meets 4, so 3 is free. With 3, 2, 1 there is
// no gap and the result is 4; an empty list gives 1. The entries must stand highest first, as
// runExemplarDialog supplies them.
std::int32_t DExemplar::firstFreeCopy() const {
    const zListBox* copies = list();
    const int n = copies ? copies->entryCount() : 0;
    // The entries read from the last to the first are the copies in rising order.
    for (int i = 1; i <= n; ++i) {
        if (stringToInt(copies->entryText(n - i)) > i) {
            return i;
        }
    }
    return n + 1;
}

int DExemplar::onButtonPressed(int id) {
    if (id == IDOK) {
        const zListBox* copies = list();
        // OK takes the number from the list's current text; a layout without the list gives 0, the
        // same value as no choice.
        chosen_ = copies ? stringToInt(copies->text()) : 0;
    }
    return 0;
}

std::int32_t runExemplarDialog(QWidget* parent, std::int32_t formNo, const CFormCollection& collection,
                               int allowNew) {
    if (collection.getLastCopy(formNo) < 1 || !formAllowsExtraPages(formNo)) {
        return 1;
    }
    std::vector<RWCString> entries;
    const std::int32_t first = collection.getFirstCopy(formNo);
    // Collects the copies from the highest down, the order firstFreeCopy depends on. The walk ends
    // at 0 or as soon as the first copy has been added, whichever comes first, so it does not rely
    // on getPrevCopy returning 0 after the first copy.
    for (std::int32_t copy = collection.getLastCopy(formNo); copy != 0;
         copy = collection.getPrevCopy(formNo, copy)) {
        entries.push_back(intToString(copy));
        if (copy == first) {
            break;
        }
    }
    auto dialog = std::make_unique<DExemplar>(parent);
    dialog->setCopies(entries);
    dialog->allowNew(allowNew != 0);
    // The 0 for a cancelled dialog stays apart from the 1 returned above, which means that no
    // question was needed.
    return dialog->runModal() == IDOK ? dialog->chosenCopy() : 0;
}

// Gå till blankett, blankettsida.

DSidhanteraren::DSidhanteraren(QWidget* parent) : zFormDialog(parent, withProgramLayouts(308)) {
    bindText(dlg308::kBlankett, &entered_);
}

void DSidhanteraren::setExampleLine1(const RWCString& text) {
    setStaticText(*this, dlg308::kExempel1, text);
}

void DSidhanteraren::setExampleLine2(const RWCString& text) {
    setStaticText(*this, dlg308::kExempel2, text);
}

void DSidhanteraren::setEnteredText(const RWCString& text) {
    // The member is set first, because load() refreshes the field from the member bound to it.
    entered_ = text;
    if (zControl* field = control(dlg308::kBlankett)) {
        field->load();
    }
}

void DSidhanteraren::showEntries(const CFormCollection& collection) {
    auto* combo = controlAs<zComboBox>(dlg308::kBlankett);
    if (!combo) {
        return;
    }
    // The serie's main form holds the document's client and has no page of its own: there is
    // nowhere to go, and its key is no name the user knows, so it is not offered.
    constexpr std::int32_t kMainFormNo = 300;
    // The last enclosure is fetched beforehand so that the loop can stop there, even if
    // getNextEncl does not answer 0 after it.
    const std::int32_t last = collection.getLastEncl(1);
    for (std::int32_t encl = collection.getFirstEncl(1); encl != 0; encl = collection.getNextEncl(encl, 1)) {
        // An enclosure without a form is passed over, but the walk goes on to the next one.
        if (const CFormItem* form = collection.findFormByEncl(encl); form && form->FormNo != kMainFormNo) {
            combo->addString(formEntryToString(form->FormNo, form->MultNo, 0));
        }
        if (encl == last) {
            break;
        }
    }
    // entered_ follows the preselected entry, so that the text and the member agree from the
    // start. If nothing was added, entered_ keeps its value.
    if (combo->entryCount() > 0) {
        combo->setSelection(0);
        entered_ = combo->entryText(0);
    }
}

int runSidhanterarenDialog(QWidget* parent, const RWCString& caption, const RWCString& example1,
                           const RWCString& example2, CHelpFiles* helpFiles, int helpContext,
                           const CFormCollection& collection, RWCString& enteredText) {
    // Emptied before anything else, so that a cancelled dialog cannot leave the caller with text
    // from an earlier call.
    enteredText = RWCString();
    auto dialog = std::make_unique<DSidhanteraren>(parent);
    if (!caption.isNull()) {
        dialog->setCaption(caption);
    }
    dialog->setExampleLine1(example1);
    dialog->setExampleLine2(example2);
    dialog->helpFiles = helpFiles;
    dialog->helpContext = helpContext;
    // Context 0 means no help topic, so the dialog's own setting is left as it is.
    if (helpContext != 0) {
        dialog->setHelpTopic(helpContext);
    }
    dialog->showEntries(collection);
    if (dialog->runModal() != IDOK) {
        return 0;
    }
    enteredText = dialog->getEnteredText();
    return 1;
}

// Ändra bilagenummer.

DAndrabilagenummer::DAndrabilagenummer(QWidget* parent) : zFormDialog(parent, withProgramLayouts(323)) {
    // Both numbers are bound as double, the type of the members; the getters cast them back to
    // whole numbers.
    bindNumber(dlg323::kNuvarandeBilagenummer, &current_, "###");
    bindNumber(dlg323::kNyttBilagenummer, &new_, "###");
}

void DAndrabilagenummer::setCurrentNumber(std::int32_t number) {
    current_ = number;
    if (zControl* field = control(dlg323::kNuvarandeBilagenummer)) {
        field->load();
    }
}

void DAndrabilagenummer::initDialog() {
    // The current number cannot be edited, so the focus goes straight to the field the user has to
    // fill in.
    if (zControl* field = control(dlg323::kNyttBilagenummer)) {
        field->widget()->setFocus(Qt::OtherFocusReason);
    }
}

// Skapa ny blankett.

DSkapaNyBlankett::DSkapaNyBlankett(QWidget* parent) : zFormDialog(parent, withProgramLayouts(322)) {
    bindText(dlg322::kBlankett, &entered_);
    // The limit needs a zStringEdit; with any other kind of control under this id the text is not
    // limited here.
    if (auto* field = controlAs<zStringEdit>(dlg322::kBlankett)) {
        field->setTextLimit(20);
    }
}

void DSkapaNyBlankett::setExampleLine1(const RWCString& text) {
    setStaticText(*this, dlg322::kExempel1, text);
}

void DSkapaNyBlankett::setExampleLine2(const RWCString& text) {
    setStaticText(*this, dlg322::kExempel2, text);
}

void DSkapaNyBlankett::setEnteredText(const RWCString& text) {
    entered_ = text;
    if (zControl* field = control(dlg322::kBlankett)) {
        field->load();
    }
}
