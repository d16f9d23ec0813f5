/*
 * Implements small input dialogs and the functions that run them. A function builds its dialog,
 * fills it before runModal and reads the getters after OK, so a dialog object never outlives the
 * call. The picking dialogs share one list implementation and differ in resource and list id,
 * while the registered-letter dialog adds a date check that can hold back OK.
 */
#include "clients/NameDialogs.h"

#include "clients/TextListEntries.h"
#include "platform/kit/qt/zListControls.h"

DChecklistaNamn::DChecklistaNamn(QWidget* parent, int resourceId) : CKlientDialog(parent, resourceId) {
    bindText(kName, &name_);
    limitText(kName, 30);
}

// showValue gets the bound member as well as the field, so that the shown text and name_ belong
// together.
void DChecklistaNamn::setName(const RWCString& name) {
    showValue(kName, name_, name);
}

// The base constructor runs first, so the name field can be looked up here and given the focus.
DAngemallNamn::DAngemallNamn(QWidget* parent, int resourceId) : DChecklistaNamn(parent, resourceId) {
    if (zControl* name = control(kName)) {
        name->widget()->setFocus(Qt::OtherFocusReason);
    }
}

// The list's control id is a parameter because the derived dialogs reuse this class with other
// layouts: 458 for templates, 552 for renaming.
DTaBortBrev::DTaBortBrev(QWidget* parent, int resourceId, int listId)
    : CKlientDialog(parent, resourceId), listId_(listId) {}

// A non-null names asks for the leading empty entry, and entry 0 is then that empty one. OK
// without a pick therefore yields an empty text, which callers must tell apart from a real name.
void DTaBortBrev::setNamnList(const CTextList* names) {
    fillList(listId_, textsOf(names), names != nullptr);
    if (zComboBox* box = list(listId_)) {
        box->setSelection(box->entryCount() > 0 ? 0 : -1);
    }
}

RWCString DTaBortBrev::getNamn() const {
    return listText(listId_);
}

DTabortRekoMall::DTabortRekoMall(QWidget* parent, int resourceId) : DTaBortBrev(parent, resourceId, 458) {}

DAndranamn::DAndranamn(QWidget* parent, int resourceId) : DTaBortBrev(parent, resourceId, 552) {
    bindText(kNyttNamn, &nyttNamn_);
    limitText(kNyttNamn, 30);
}

DArendetext::DArendetext(QWidget* parent, int resourceId) : CKlientDialog(parent, resourceId) {
    bindText(kBeskrivning, &beskrivning_);
    bindText(kDatum, &datum_);
    bindCheck(kExternBox, &box_);
    limitText(kBeskrivning, 30);
    limitText(kDatum, 30);
    onButton(kExternBox, [this](int) {
        // isExtern answers from extern_, not from the bound box_, so this handler has to follow
        // the clicks.
        extern_ = getCField(kExternBox) != 0;
        return 0;
    });
    // A refused date still in its field is shown again; no text that is no date is stored.
    okWhen([this] { return checkDialogDateField(*this, kDatum) && storeData(); });
}

// For kinds 2 and 3 the box, box_ and extern_ are set together so that they agree before the first
// click. Kind 1 hides the box and leaves box_ alone; extern_ = false alone makes the letter
// internal.
void DArendetext::setBrevTyp(int kind) {
    switch (kind) {
    case 1:
        setField(kInternText, RWCString("Internt uppdragsbrev"));
        setControlShown(kInternText, true);
        setControlShown(kExternBox, false);
        extern_ = false;
        break;
    case 2:
    case 3:
        setField(kInternText, RWCString("Externt uppdragsbrev"));
        setControlShown(kInternText, false);
        setControlShown(kExternBox, true);
        setCField(kExternBox, kind == 2 ? 1 : 0);
        box_ = kind == 2 ? 1 : 0;
        extern_ = kind == 2;
        break;
    default:
        break;
    }
}

void DArendetext::setBeskrivning(const RWCString& text) {
    showValue(kBeskrivning, beskrivning_, text);
}

void DArendetext::setDatum(const RWCString& date) {
    showValue(kDatum, datum_, date);
}

// The result of the check is dropped here, so leaving the field is not prevented; a bad date is
// held back by the condition on OK.
int DArendetext::fieldExit(int id) {
    if (id == kDatum) {
        checkDialogDateField(*this, id);
    }
    return 1;
}

// An empty optional means the dialog was cancelled, whereas an empty text inside it means OK with
// nothing typed. The other functions below keep the same distinction.
std::optional<RWCString> askChecklistaNamn(QWidget* parent, const RWCString& offered) {
    DChecklistaNamn dialog(parent);
    if (!offered.isNull()) {
        dialog.setName(offered);
    }
    if (dialog.runModal() != IDOK) {
        return std::nullopt;
    }
    return dialog.getName();
}

std::optional<RWCString> askMallNamn(QWidget* parent) {
    DAngemallNamn dialog(parent);
    if (dialog.runModal() != IDOK) {
        return std::nullopt;
    }
    return dialog.getName();
}

std::optional<RWCString> chooseBrevToDelete(QWidget* parent, const CTextList* letters) {
    DTaBortBrev dialog(parent);
    dialog.setNamnList(letters);
    if (dialog.runModal() != IDOK) {
        return std::nullopt;
    }
    return dialog.getNamn();
}

std::optional<RWCString> chooseRekoMallToDelete(QWidget* parent, const CTextList* templates) {
    DTabortRekoMall dialog(parent);
    dialog.setNamnList(templates);
    if (dialog.runModal() != IDOK) {
        return std::nullopt;
    }
    return dialog.getNamn();
}

std::optional<std::pair<RWCString, RWCString>> askAndraNamn(QWidget* parent, const CTextList* letters) {
    DAndranamn dialog(parent);
    dialog.setNamnList(letters);
    if (dialog.runModal() != IDOK) {
        return std::nullopt;
    }
    // First the letter as it is stored, then its new name.
    return std::make_pair(dialog.getNamn(), dialog.getNyttNamn());
}

std::optional<CArendetext> askArendetext(QWidget* parent, int kind, const RWCString& beskrivning,
                                         const RWCString& datum) {
    DArendetext dialog(parent);
    dialog.setBrevTyp(kind);
    dialog.setBeskrivning(beskrivning);
    dialog.setDatum(datum);
    if (dialog.runModal() != IDOK) {
        return std::nullopt;
    }
    return CArendetext{dialog.getBeskrivning(), dialog.getDatum(), dialog.isExtern()};
}
