/*
 * Puts up the dialogs that ask which folder base data is imported from and what happens to clients
 * that exist already. CFolderImportDialog pairs a typed folder field with a line that mirrors it,
 * and getMapp reads the typed one. The derived dialogs preset their radio buttons in the
 * constructor and turn the ticked one into a small number when asked. Nothing is imported here:
 * the getters only hand the choices to the caller.
 */
#include "app/commands/DImportBasuppgifter.h"

#include "core/FilesAndPaths.h"
#include "core/FolderBrowser.h"
#include "platform/kit/qt/zControlHost.h"
#include "platform/kit/qt/zListControls.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"
#include "yearwork/BaseDataImport.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The ids every one of the four layouts gives its folder fields, button and radio buttons.
enum : int {
    kShownFolder = dlg740::kAktuellMapp,
    kFolder = dlg740::kMapp,
    kBrowse = dlg740::kBladdra,
    kStaff = dlg740::kHandlaggare,
    kAsk = dlg740::kFragaOmKlienter,
    kAlways = dlg740::kSkrivAlltidOver,
    kNever = dlg740::kSkrivAldrigOver,
};
// The base class reaches its controls through one set of ids whatever the layout, so a renumbered
// layout has to stop the build here instead of addressing a wrong control.
static_assert(kShownFolder == dlg730::kAktuellMapp && kFolder == dlg730::kStammerInteAktuellMapp &&
              kBrowse == dlg730::kBladdra && kShownFolder == dlg702::kAktuellMapp &&
              kFolder == dlg702::kMapp && kBrowse == dlg702::kBladdra && kStaff == dlg702::kHandlaggare &&
              kFolder == dlg739::kMapp);

// The position is the answer of getNoteras: 0, 1 and 2 in this order, so entries can't be moved
// without changing its callers.
constexpr const char* kNotedChoices[] = {"Klienter angivna att noteras i Kelmo Dizoro",
                                         "Klienter angivna att inte noteras i Kelmo Dizoro", "Alla"};

} // namespace

void followTypedFolder(zControlHost& dialog, int typed, int shown) {
    zControl* field = dialog.control(typed);
    if (!field) {
        return;
    }
    // The shown line is looked up at each change, so a layout without it is harmless, and it is
    // only written when the texts differ.
    const auto follow = [&dialog, field, shown] {
        if (zControl* line = dialog.control(shown); line && line->text() != field->text()) {
            line->setText(field->text());
        }
    };
    if (auto* box = qobject_cast<QPlainTextEdit*>(field->widget())) {
        QObject::connect(box, &QPlainTextEdit::textChanged, box, follow);
    } else if (auto* edit = qobject_cast<QLineEdit*>(field->widget())) {
        QObject::connect(edit, &QLineEdit::textChanged, edit, follow);
    }
}

CFolderImportDialog::CFolderImportDialog(QWidget* parent, int resource, const RWCString& dataFolder)
    : CDialog(parent, resource), dataFolder_(dataFolder) {
    followTypedFolder(*this, kFolder, kShownFolder);
    onButton(kBrowse, [this](int) {
        onBrowse();
        return 1;
    });
}

// Both fields are set directly, so the shown line is right even where the typed field sends no
// change signal.
void CFolderImportDialog::setMapp(const RWCString& folder) {
    setField(kShownFolder, folder);
    setField(kFolder, folder);
}

RWCString CFolderImportDialog::getMapp() {
    return getXField(kFolder);
}

// The box is not cleared first, so a second call would append the whole list again.
void CFolderImportDialog::setHandlaggarList(const std::vector<RWCString>& initials) {
    auto* list = controlAs<zComboBox>(kStaff);
    if (!list) {
        return;
    }
    list->addString(RWCString(kAllStaff));
    list->addStrings(initials);
    list->setSelection(0);
}

RWCString CFolderImportDialog::getHandlaggare() {
    const auto* list = controlAs<zComboBox>(kStaff);
    return list && list->selection() >= 0 ? list->entryText(list->selection()) : RWCString(kAllStaff);
}

void CFolderImportDialog::onBrowse() {
    const RWCString folder = getMapp();
    // A null parent is passed, and the data folder stands in only while the typed field is empty.
    const CBrowseResult result =
        browseForFolder(nullptr, "Bläddra"_cp, folder.isNull() ? dataFolder_ : folder);
    if (result.chosen) {
        setMapp(result.path);
    }
}

// The ids are tried in the order given and the first ticked one wins.
int CFolderImportDialog::chosen(std::initializer_list<int> ids) {
    for (const int id : ids) {
        if (getCField(id) != 0) {
            return id;
        }
    }
    return 0;
}

DKMSImportBas::DKMSImportBas(QWidget* parent, const RWCString& dataFolder, int resource)
    : CFolderImportDialog(parent, resource, dataFolder) {
    if (auto* list = controlAs<zComboBox>(dlg740::kNoteras)) {
        for (const char* text : kNotedChoices) {
            list->addString(RWCString(text));
        }
        list->setSelection(0);
    }
    setCField(kNever, 1);
}

// Selection 0, no selection and a layout without the list all give 0; only 1 and 2 pass through.
int DKMSImportBas::getNoteras() {
    const auto* list = controlAs<zComboBox>(dlg740::kNoteras);
    return list && list->selection() > 0 ? list->selection() : 0;
}

// With none of the three ticked, chosen gives 0 and the default branch answers 1, so the user is
// asked.
int DKMSImportBas::getOverwriteMode() {
    switch (chosen({kAsk, kAlways, kNever})) {
    case kAlways:
        return 0;
    case kNever:
        return 2;
    default:
        return 1;
    }
}

DImportKMA::DImportKMA(QWidget* parent, const RWCString& dataFolder)
    : CFolderImportDialog(parent, kResource, dataFolder) {
    setCField(dlg730::kForetagEnbartForetagenI, 1);
    setCField(dlg730::kSkrivAldrigOverExisterande, 1);
    // A result of 1 from onOk keeps the dialog open, and 0 lets OK go on to close it.
    onButton(IDOK, [this](int) { return onOk(); });
}

int DImportKMA::getOverwriteMode() {
    switch (chosen({dlg730::kFragaOmForetagKunder, dlg730::kSkrivAlltidOverForetag,
                    dlg730::kSkrivAldrigOverExisterande})) {
    case dlg730::kSkrivAlltidOverForetag:
        return 0;
    case dlg730::kSkrivAldrigOverExisterande:
        return 2;
    default:
        return 1;
    }
}

// Only the customers button is read, so the companies (1) are also the answer when neither is
// ticked.
int DImportKMA::getForetag() {
    return getCField(dlg730::kKunderKunderExporteradeFran) != 0 ? 0 : 1;
}

int DImportKMA::onOk() {
    // The file name depends on the ticked kind: getForetag() 0 passes true for the customers'
    // file, 1 passes false for the companies'.
    const RWCString file = joinFolderAndName(
        getMapp(), baseDataFileName(CBaseDataSource::Administration, getForetag() == 0), RWCString());
    if (!fileExists(file)) {
        services().messageBox("Vald mapp innehåller ej någon exportfil från Kelmo Administration."_cp,
                              kBoxCaption, MB_OK | MB_ICONWARNING);
        return 1;
    }
    return 0;
}

DImportBasuppgift::DImportBasuppgift(QWidget* parent, const RWCString& dataFolder, CHelpFiles* helpFiles)
    : CFolderImportDialog(parent, kResource, dataFolder), helpFiles_(helpFiles) {
    setCField(dlg702::kFragaOmKlienten, 1);
}

// Only the always-overwrite button is read; any other state means asking.
int DImportBasuppgift::askBeforeOverwrite() {
    return getCField(dlg702::kSkrivAlltidOver) != 0 ? 0 : 1;
}
