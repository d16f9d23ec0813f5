/*
 * Answers the notebook's questions from the settings and the database, and gives neutral results
 * for the dialogs the base does not have. Program slots are read as pairs of text and path: the
 * lists offer the texts, and a chosen text is later turned back into its path and stored in the
 * client's row. Without a database the answers are empty and nothing is written.
 */
#include "clients/KlientNotebookHost.h"

#include "core/CProgramSettings.h"
#include "db/CAppDataRec.h"
#include "db/CDataBase.h"

namespace {

std::vector<RWCString> withEmptyFirst(std::vector<RWCString> programs) {
    programs.insert(programs.begin(), RWCString());
    return programs;
}

} // namespace

std::vector<RWCString> firmProgramTexts(CDataBase* database, std::initializer_list<const char*> slots) {
    std::vector<RWCString> texts;
    if (!database) {
        return texts;
    }
    CProgramSettings settings = database->makeSettings();
    for (const char* name : slots) {
        const ProgramSlotKeys* slot = findProgramSlot(name);
        // An unknown slot name counts as an unset one. Skipped slots leave no gap: with only dekl2
        // set, its text comes first, so a position in the result does not tell the slot.
        const RWCString text = slot ? settings.getSettingString(slot->text) : RWCString();
        if (!text.isNull()) {
            texts.push_back(text);
        }
    }
    return texts;
}

RWCString firmProgramPath(CDataBase* database, const RWCString& text) {
    // The empty text must stop here, or it would equal the text of the first unset slot and return
    // that slot's path.
    if (!database || text.isNull()) {
        return RWCString();
    }
    CProgramSettings settings = database->makeSettings();
    for (const ProgramSlotKeys& slot : programSlots()) {
        // All slots are searched, whichever list the text came from. When two slots share a text,
        // the first one's path is returned, even an empty one.
        if (settings.getSettingString(slot.text) == text) {
            return settings.getSettingString(slot.program);
        }
    }
    return RWCString();
}

std::vector<RWCString> CKlientNotebookHost::declarationPrograms() {
    return withEmptyFirst(firmProgramTexts(database_, {"dekl1", "dekl2"}));
}

std::vector<RWCString> CKlientNotebookHost::closingPrograms() {
    return withEmptyFirst(firmProgramTexts(database_, {"bokslut1", "bokslut2"}));
}

RWCString CKlientNotebookHost::programPath(const RWCString& key, const RWCString& choice) {
    static_cast<void>(key);
    return firmProgramPath(database_, choice);
}

RWCString CKlientNotebookHost::addAppDataIfMissing(const RWCString& key, const RWCString& text,
                                                   const RWCString& program) {
    // Goes through the virtual call, so a derived host's own path rule applies here too. The path
    // is returned even when there is no key or database to store it under.
    const RWCString path = programPath(key, text);
    if (key.isNull() || !database_) {
        return path;
    }
    writeAppDataRow(*database_, key, program, text, path);
    return path;
}

void writeAppDataRow(CDataBase& database, const RWCString& key, const RWCString& program,
                     const RWCString& text, const RWCString& path) {
    // Despite the caller's name, a row that exists is written again with the new text and path.
    // Key and program are set too, so the record names its row whatever the read returned.
    CAppDataRec row = database.getAppDataRec(key, program);
    row.setText(CAppDataRec::PersonalNo, key);
    row.setText(CAppDataRec::ProgramName, program);
    row.setText(CAppDataRec::ProgramText, text);
    row.setText(CAppDataRec::ProgramPath, path);
    if (database.databaseKind() == 1) {
        database.updateAppDataInDB(row);
    } else {
        database.addNewAppDataToDbSQLServer(row);
    }
}

BusinessInfoEnd CKlientNotebookHost::runBusinessInfo(const RWCString& name, const RWCString& key,
                                                     CBasinfoRec& client) {
    static_cast<void>(name);
    static_cast<void>(key);
    static_cast<void>(client);
    // The same answer as a dialog the user cancelled, with the client record untouched.
    return BusinessInfoEnd::Cancelled;
}

CAgreedServicesEnd CKlientNotebookHost::runAgreedServices(const RWCString& name, const RWCString& key) {
    static_cast<void>(name);
    static_cast<void>(key);
    // The default value has ok false and request 0, so it asks for no letter.
    return {};
}

RWCString CKlientNotebookHost::siblingProgramExePath(const RWCString& program) {
    if (!database_) {
        return RWCString();
    }
    CProgramSettings settings = database_->makeSettings();
    return settings.getSiblingProgramExePath(program);
}
