// Moving settings between places: the REGEDIT4 settings file, the previous version's key, and the
// registrations the program makes at every start.

#include "core/CProgramSettings.h"
#include "core/Dates.h"
#include "core/FilesAndPaths.h"
#include "core/NumberText.h"
#include "core/ProgramYear.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/DataProtection.h"
#include "platform/win/DesktopEntry.h"
#include "platform/win/RegText.h"
#include "platform/win/WinFiles.h"
#include "platform/win/XdgFolders.h"

#include <vector>

namespace {

// The maker, as the settings file's header names it.
constexpr char kFirmName[] = "Kelmo";
// How many refused keys the import's message names one by one.
constexpr std::size_t kRefusedListed = 20;

void warn(const RWCString& text) {
    services().messageBox(text, kBoxCaption, MB_OK | MB_ICONWARNING);
}

// True when the path is the key `own` or lies below it, names matched without regard to case.
bool isBelow(const RWCString& path, const RWCString& own) {
    // The length test comes first, as the other two tests rely on it. The character after the
    // prefix must be a backslash, so that own key A\B takes in A\B\C but not A\BC.
    return path.length() >= own.length() && win::regNameEqual(path.subString(0, own.length()), own) &&
           (path.length() == own.length() || path[own.length()] == '\\');
}

// A password in the settings file is always in protected form, even when it is still stored in
// clear; one that cannot be protected is left out.
std::string exportedValue(const RWCString& relativeKey, std::string data) {
    // Unknown keys and settings that are not secret pass unchanged, and a value already protected
    // is not protected a second time.
    const SettingKey* key = findSettingKey(relativeKey);
    if (!key || !settingIsSecret(key->kind) || data.empty() || win::isProtectedData(RWCString(data))) {
        return data;
    }
    const auto protectedForm = win::protectData(RWCString(data));
    // A failure gives an empty value; exportRegFile still writes the key's section.
    return protectedForm ? protectedForm->std() : std::string();
}

} // namespace

// The whole text is built in memory before the disk is touched. Only the default value of each key
// is exported, and one that is absent is written as empty.
int CProgramSettings::exportRegFile() {
    std::string out;
    auto line = [&out](const RWCString& text) { out += text.std() + "\r\n"; };
    const RWCString rule = "// " + RWCString('-', 76);
    line("REGEDIT4");
    line("");
    line(rule);
    line("//");
    line(RWCString("// Import register for ") + kFirmName + " applications.");
    line(RWCString("// Inställningar för "_cp) + kFirmName + " Dizoro " + year + ".");
    line("//");
    line("// Denna fil skapades " + getToday() + ", klockan " + getCurrentTime());
    line("// Denna fil importeras till reg.dat med kommandot \"regedit /s " + moduleTitle + ".reg\".");
    line("//");
    line(rule);
    line("");

    const RWCString own = stripTrailingBackslash(yearKey);
    RWCStringSlist leaves;
    enumSubkeysRecursive(own, &leaves);
    for (const RWCString* leaf : leaves) {
        // The + 1 skips the backslash after the own key. The own key itself has no relative name
        // and gets the empty one.
        const RWCString relative =
            leaf->length() > own.length() ? leaf->subString(own.length() + 1) : RWCString();
        const auto data = win::regQueryValue(root, *leaf, "");
        line(RWCString("[") + win::regRootName(root) + "\\" + *leaf + "]");
        line("@=" + win::regFormatData(exportedValue(relative, data.value_or(std::string()))));
    }
    // The list holds pointers, so the strings must be deleted along with the entries.
    leaves.clearAndDestroy();

    const std::string file = winSystemPath(regFilePath);
    const std::size_t slash = file.find_last_of('/');
    // Folder and file are asked for with owner-only modes, as the file holds the user's settings.
    // A path without a slash needs no folder, and nothing is written when the folder cannot be
    // made.
    const bool ok = (slash == std::string::npos || win::ensureFolder(file.substr(0, slash), 0700)) &&
                    win::replaceFileAtomically(file, out, 0600);
    return ok ? 1 : 0;
}

int CProgramSettings::importRegFile() {
    const win::FileContents file = win::readWholeFile(winSystemPath(regFilePath));
    // A missing file is a normal case and gives 0 without a message; the failures below are
    // reported.
    if (file.status == win::FileContents::Missing) {
        return 0;
    }
    if (file.status == win::FileContents::Unreadable) {
        warn("Inställningsfilen "_cp + regFilePath + " kan inte läsas ("_cp + win::fileErrorText(file.error) +
             "). Inga inställningar har lästs in."_cp);
        return 0;
    }
    const win::RegText text = win::parseRegText(file.bytes);
    // The file is parsed in full before the registry is changed, so a bad line anywhere means that
    // none of it is taken in.
    if (text.errorLine) {
        warn("Inställningsfilen "_cp + regFilePath + " kan inte läsas (rad "_cp +
             intToString(*text.errorLine) + ": " + text.error + "). Inga inställningar har lästs in."_cp);
        return 0;
    }

    // Only the program's own settings are taken in: a settings file must not be able to change
    // other keys of the user.
    const RWCString own = stripTrailingBackslash(yearKey);
    // Collected during the update and shown after it; a refused key does not stop the others from
    // being imported.
    std::vector<RWCString> refused;
    const bool ok = win::regUpdate(HKEY_CURRENT_USER, [&](win::RegKey& tree) {
        bool changed = false;
        for (const win::RegTextKey& key : text.keys) {
            // The part before the first backslash names the root, the rest is the path below it. A
            // path without a backslash has an empty rest.
            const std::size_t bs = key.path.first('\\');
            const RWCString rest = bs == RW_NPOS ? RWCString() : key.path.subString(bs + 1);
            win::RegKey* target = nullptr;
            if (win::regRootFromName(key.path.subString(0, bs)) == HKEY_CURRENT_USER && isBelow(rest, own)) {
                target = tree.create(rest);
            }
            // A key outside the program's own and one that could not be created end up in the same
            // list.
            if (!target) {
                refused.push_back(key.path);
                continue;
            }
            for (const win::RegTextValue& value : key.values) {
                target->setValue(value.name, value.data);
            }
            changed = true;
        }
        return changed;
    });
    if (!refused.empty()) {
        RWCString list;
        // With 23 refused keys, 20 are named and the last line counts the remaining 3.
        for (std::size_t i = 0; i < refused.size() && i < kRefusedListed; ++i) {
            list += "\n" + refused[i];
        }
        if (refused.size() > kRefusedListed) {
            list += "\n... och " + intToString(static_cast<int>(refused.size() - kRefusedListed)) + " till";
        }
        warn("Följande nycklar i inställningsfilen "_cp + regFilePath +
             " hör inte till programmets egna inställningar och har inte lästs in:"_cp + list);
    }
    // Tells whether the update succeeded; refused keys alone do not make it 0.
    return ok ? 1 : 0;
}

// Copies last year's settings into this year's key. It does so only when the old key has a version
// number and the new one has none, so settings already in use this year are left alone.
int CProgramSettings::migratePreviousVersionSettings() {
    const RWCString previousYear = intToString(stringToInt(year) - 1);
    RWCString source;
    RWCString target;
    if (moduleTitle.contains("rovantak") && previousYear == kPreviousProgramYear) {
        source = kPreviousVersionKey;
        target = yearKey;
    } else {
        source = makerRootKey + "\\" + moduleTitle + previousYear + "\\";
        target = makerRootKey + "\\" + moduleTitle + year + "\\";
    }
    if (!keyExists(source + keys::kProgramInformationVersionsNummer.key) ||
        keyExists(target + keys::kProgramInformationVersionsNummer.key)) {
        return 0;
    }
    // Read before the copying, which may itself create this key. A 0 here does not prevent the
    // copying; it only changes what the caller is told.
    const int result = keyExists(target + keys::kProgramInformationVersionsId.key) ? 0 : 1;

    RWCStringSlist leaves;
    enumSubkeysRecursive(source, &leaves);
    const RWCString dataFolder = source + keys::kMapparData.key;
    // All in one write; a setting already present in this year's key is never overwritten, and the
    // data folder is not carried over.
    win::regUpdate(root, [&](win::RegKey& tree) {
        bool changed = false;
        for (const RWCString* leaf : leaves) {
            // source ends with a backslash, so what remains of the leaf's path can be appended to
            // target directly.
            const RWCString targetPath = stripTrailingBackslash(target + leaf->subString(source.length()));
            if (tree.find(targetPath)) {
                continue;
            }
            std::string value;
            // The data folder's key is still created, but with an empty value.
            if (!win::regNameEqual(*leaf, dataFolder)) {
                const win::RegKey* from = tree.find(*leaf);
                const std::string* data = from ? from->value("") : nullptr;
                // Going through c_str() cuts the value at its first zero byte.
                value = data ? std::string(data->c_str()) : std::string();
            }
            if (win::RegKey* to = tree.create(targetPath)) {
                to->setValue("", value);
                changed = true;
            }
        }
        return changed;
    });
    leaves.clearAndDestroy();
    return result;
}

// The order matters. Last year's settings are tried first, and the settings file is read only when
// nothing was reported as migrated and no data folder is set. The registrations come last, so the
// current program name and folder replace those brought in by either step.
int CProgramSettings::prepareRegistry() {
    int migrated = migratePreviousVersionSettings();
    if (!hasSetting(keys::kMapparData) && migrated == 0) {
        migrated = importRegFile();
    }
    registerShellVerbs();
    return migrated;
}

void CProgramSettings::registerShellVerbs() {
    setSettingString(keys::kProgramInformationExeFilensNamn, exeName);
    setSettingString(keys::kMapparProgram, programFolder);
    const HKEY previousRoot = root;
    // writeString takes no root, so the member is switched for this one write. It must be put back
    // below, or later settings would go to the wrong root.
    root = HKEY_CLASSES_ROOT;
    if (documentExtension == ".mdb") {
        writeString(".mdb", "");
    }
    root = previousRoot;
    // The desktop learns the document type from a MIME type entry of the program's own.
    if (!documentExtension.isNull()) {
        // Without a name of its own the document type is shown under the program's display name.
        win::registerMimeType("kelmo-" + moduleTitle, "application/x-kelmo-" + moduleTitle,
                              documentTypeName.isNull() ? displayName : documentTypeName, documentExtension);
    }
}
