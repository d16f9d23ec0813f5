/*
 * Asks for the folder of another database, one staff member or all, and whether existing clients
 * are overwritten after a question. Choosing a folder leads from onBladdra through setMapp to
 * fillHandlaggareList, which finds the database file and reads its staff initials into the list. A
 * Jet file is exported row by row under a progress dialog, while other files go through dbimport.
 * Whatever goes wrong on the way, the list still offers all staff.
 */
#include "app/commands/DImportDatabas.h"

#include "app/commands/DImportBasuppgifter.h"

#include "core/FolderBrowser.h"
#include "db/DatabaseImport.h"
#include "db/JetSource.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zButtonControls.h"
#include "platform/kit/qt/zListControls.h"
#include "platform/kit/qt/zProgressDialog.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"
#include "yearwork/DatabaseImportRun.h"

#include <set>

namespace {

// The staff initials of a Jet file, read off the GUI thread under the progress dialog, each once
// in the order of the file. How the export ended: Done, Cancelled after Avbryt, why the tool
// stopped, or the fault of its text.
jetsource::CExportEnd readJetStaff(QWidget* parent, const RWCString& file, std::vector<RWCString>& staff) {
    jetsource::CExportEnd end;
    // Cancelled stands until exportTable gives its own result, so a run that never gets that far
    // ends quietly in the caller.
    end.tool = jetsource::ToolEnd::Cancelled;
    zProgressDialog progress(parent, toQString("Läser handläggarna i databasen "_cp + file));
    // The body works on locals captured by reference, so run may not return before the body has
    // ended.
    progress.run([&](zProgress& p) {
        jetsource::CToolRun run;
        // The progress dialog and the export share this flag, which is how Avbryt reaches the
        // running tool.
        run.cancel = &p.cancelFlag();
        std::size_t column = 0;
        bool header = true, found = false;
        std::set<RWCString> seen;
        end = jetsource::exportTable(
            file.std(), "HANDLAGGARE", run, [&](std::vector<jetsource::CCsvField>& row) {
                // The first row holds the column names. With "Handlaggare" as its second field,
                // column becomes 1 and the later rows are read there; without such a name found
                // stays false and no initials are collected.
                if (header) {
                    header = false;
                    for (std::size_t i = 0; i < row.size(); ++i) {
                        if (RWCString(row[i].text).compareTo("Handlaggare", RWCString::ignoreCase) == 0) {
                            column = i;
                            found = true;
                        }
                    }
                    return;
                }
                if (found && column < row.size() && !row[column].null) {
                    const RWCString initials = utf8ToCp1252(row[column].text);
                    // The set drops duplicates and the vector keeps the order of the file: AB, CD,
                    // AB gives AB, CD.
                    if (!initials.isNull() && seen.insert(initials).second) {
                        staff.push_back(initials);
                    }
                }
            });
    });
    return end;
}

} // namespace

DImportDatabas::DImportDatabas(QWidget* parent, bool previousYear, CHelpFiles* helpFiles)
    : CDialog(parent, kResource), previousYear_(previousYear), helpFiles_(helpFiles) {
    setCaption("Import av databas från annan Kelmo Dizoro"_cp);
    setCField(kFraga, 1);
    setCField(kSkrivAlltid, 0);
    if (auto* list = controlAs<zComboBox>(kHandlaggare)) {
        list->addString(dbimport::allStaff());
        list->setSelection(0);
    }
    // Typing only moves the current-folder line; the database is not opened for each keystroke, as
    // the staff list is read in setMapp.
    followTypedFolder(*this, kMapp, kAktuellMapp);
    onButton(kBladdra, [this](int) { return onBladdra() + 1; });
}

DImportDatabas::~DImportDatabas() = default;

RWCString DImportDatabas::getMapp() {
    return getXField(kMapp).strip(RWCString::both);
}

void DImportDatabas::setMapp(const RWCString& folder) {
    setField(kMapp, folder);
    setField(kAktuellMapp, folder);
    // An empty folder leaves the staff list as it was and gives no message.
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
    // The list is reset before anything is read, so each early return below leaves all staff as
    // the one selected entry.
    list->clear();
    list->addString(dbimport::allStaff());
    list->setSelection(0);
    const RWCString file = databaseImportSourceFile(folder, previousYear_);
    std::vector<RWCString> staff;
    bool read = false;
    if (!file.isNull() && jetsource::isJetFile(file.std())) {
        const jetsource::CExportEnd end = readJetStaff(this, file, staff);
        // A fault in the exported text is reported before the end of the tool is looked at,
        // whatever that end was.
        if (end.fault != jetsource::CsvFault::None) {
            showMessage("Databasen " + file + " kan inte läsas: "_cp +
                            jetsource::exportFaultText(end, "HANDLAGGARE"),
                        MB_OK, MB_ICONWARNING);
            return;
        }
        // The user cancelled, so no message follows, and initials read so far are dropped with the
        // local vector.
        if (end.tool == jetsource::ToolEnd::Cancelled) {
            return;
        }
        // Failed is let through on purpose of the test below: read stays false and the user gets
        // the message about the path.
        if (end.tool != jetsource::ToolEnd::Done && end.tool != jetsource::ToolEnd::Failed) {
            showMessage("Databasen " + file + " kan inte läsas: "_cp +
                            jetsource::stoppedToolText(end.tool, "mdb-export", jetsource::CToolLimits()),
                        MB_OK, MB_ICONWARNING);
            return;
        }
        read = end.tool == jetsource::ToolEnd::Done;
    } else if (!file.isNull()) {
        read = dbimport::readSourceStaff(file.std(), staff);
    }
    if (!read) {
        showMessage("Databasfil under angiven sökväg kan inte hittas! Kontrollera sökvägen"_cp, MB_OK,
                    MB_ICONWARNING);
        return;
    }
    // Reached only after a complete read, so a partial staff list is never offered.
    list->addStrings(staff);
}

int DImportDatabas::onBladdra() {
    const CBrowseResult chosen = browseForFolder(nullptr, "Bläddra"_cp, getMapp());
    if (chosen.chosen) {
        setMapp(chosen.path);
    }
    return 0;
}
