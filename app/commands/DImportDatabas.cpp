#include "app/commands/DImportDatabas.h"

#include "app/commands/core/DatabaseImportRun.h"
#include "core/FolderBrowser.h"
#include "core/HelpFiles.h"
#include "db/DatabaseImport.h"
#include "platform/kit/qt/zButtonControls.h"
#include "platform/kit/qt/zListControls.h"
#include "platform/rw/cp1252Literal.h"

DImportDatabas::DImportDatabas(QWidget* parent, bool previousYear, CHelpFiles* helpFiles)
    : CDialog(parent, kResource), previousYear_(previousYear), helpFiles_(helpFiles) {
    setCaption("Import av databas från annan Kelmo Dizoro"_cp);
    setCField(kFraga, 1);
    setCField(kSkrivAlltid, 0);
    if (auto* list = controlAs<zComboBox>(kHandlaggare)) {
        list->addString(dbimport::allStaff());
        list->setSelection(0);
    }
    onButton(kBladdra, [this](int) { return onBladdra() + 1; });
    onButton(kHjalp, [this](int) {
        showHelpTopic(helpFiles_, kHelpTopic);
        return 1;
    });
}

DImportDatabas::~DImportDatabas() = default;

RWCString DImportDatabas::getMapp() {
    return getXField(kMapp).strip(RWCString::both);
}

void DImportDatabas::setMapp(const RWCString& folder) {
    setField(kMapp, folder);
    setField(kAktuellMapp, folder);
    if (!folder.isNull()) {
        fillHandlaggareList(folder);
    }
}

RWCString DImportDatabas::getHandlaggare() {
    auto* list = controlAs<zComboBox>(kHandlaggare);
    return list && list->selection() >= 0 ? list->entryText(list->selection()) : dbimport::allStaff();
}

int DImportDatabas::askBeforeOverwrite() {
    return getCField(kSkrivAlltid) ? 0 : 1;
}

void DImportDatabas::fillHandlaggareList(const RWCString& folder) {
    auto* list = controlAs<zComboBox>(kHandlaggare);
    if (!list) {
        return;
    }
    list->clear();
    list->addString(dbimport::allStaff());
    list->setSelection(0);
    const RWCString file = databaseImportSourceFile(folder, previousYear_);
    std::vector<RWCString> staff;
    if (file.isNull() || !dbimport::readSourceStaff(file.std(), staff)) {
        showMessage("Databasfil under angiven sökväg kan inte hittas! Kontrollera sökvägen"_cp, MB_OK,
                    MB_ICONWARNING);
        return;
    }
    for (const RWCString& initials : staff) {
        list->addString(initials);
    }
}

int DImportDatabas::onBladdra() {
    const CBrowseResult chosen = browseForFolder(nullptr, "Bläddra"_cp, getMapp());
    if (chosen.chosen) {
        setMapp(chosen.path);
    }
    return 0;
}
