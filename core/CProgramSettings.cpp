#include "core/CProgramSettings.h"

#include "core/FilesAndPaths.h"
#include "core/NumberText.h"
#include "core/SwedishText.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"
#include "platform/win/DataProtection.h"
#include "platform/win/WinFiles.h"
#include "platform/win/WinShell.h"

#include <algorithm>
#include <initializer_list>

namespace {

RWCString lowerAscii(RWCString text) {
    text.toLower();
    return text;
}

RWCString runningModuleExtension() {
    return extensionOfPath(winModuleFileName());
}

// Where SRU files go when no folder is set: the diskette drive of old became a folder of the
// program family below the user's data folder.
RWCString defaultSruFolder() {
    return winDataHome() + "/kelmo/SRU";
}

bool isSecretKey(const SettingKey& key, bool shared) {
    return settingIsSecret(key.kind) && settingIsShared(key.kind) == shared;
}

} // namespace

CProgramSettings::CProgramSettings() {
    initKeys();
}

CProgramSettings::CProgramSettings(RWCString yearText) : year(std::move(yearText)) {
    initKeys();
}

CProgramSettings::CProgramSettings(RWCString yearText, RWCString extension, RWCString typeName,
                                   RWCString name)
    : year(std::move(yearText)), documentExtension(std::move(extension)),
      documentTypeName(std::move(typeName)), displayName(std::move(name)) {
    initKeys();
}

void CProgramSettings::initKeys() {
    initRootKeys();
    initYearKeys();
}

void CProgramSettings::initRootKeys() {
    const RWCString title = getModuleFileTitle();
    makerRootKey = lowerAscii(title.contains("rovantak") ? "Software\\Kelmo" : "Software\\ostvall");
    taxProgramKey = lowerAscii("Software\\Kelmo\\Kelmo Skatt");
    firmKey = lowerAscii("Software\\ostvall");
    clientProgramKey = "Software\\Kelmo\\Kelmo Dizoro";
    moduleTitle = title;
    programFolder = getProgramFolder();
    sharedKey = lowerAscii(makerRootKey + "\\selvik\\");
    regExtension = ".reg";
}

void CProgramSettings::initYearKeys() {
    // The executable keeps the running file's extension, which is none here, and lies in the
    // running program's own folder, not in the folder of the installed data.
    exeName = moduleTitle + runningModuleExtension();
    exePath = joinFolderAndName(folderOfPath(winModuleFileName()), exeName, "");
    if (getModuleFileTitle().contains("rovantak")) {
        yearKey = makerRootKey + "\\Kelmo Dizoro\\Kelmo Dizoro zere " + year + "\\";
    } else {
        yearKey = lowerAscii(makerRootKey + "\\" + moduleTitle + year + "\\");
    }
    // The program folder holds installed files only; the settings file goes with the user's state.
    regFilePath = winStateHome() + "/kelmo/" + moduleTitle + regExtension;
}

RWCString CProgramSettings::getSettingString(const SettingKey& key) {
    return readString(settingPath(key));
}

void CProgramSettings::setSettingString(const SettingKey& key, RWCString text) {
    if (isSecretKey(key, false)) {
        writeSecret(settingPath(key), text);
    } else {
        writeString(settingPath(key), text);
    }
}

RWCString CProgramSettings::getSharedSettingString(const SettingKey& key) {
    return readString(sharedSettingPath(key));
}

void CProgramSettings::setSharedSettingString(const SettingKey& key, RWCString text) {
    if (isSecretKey(key, true)) {
        writeSecret(sharedSettingPath(key), text);
    } else {
        writeString(sharedSettingPath(key), text);
    }
}

int CProgramSettings::readSettingInt(const SettingKey& key) {
    return readInt(settingPath(key));
}

void CProgramSettings::writeSettingInt(const SettingKey& key, int value) {
    writeInt(settingPath(key), value);
}

int CProgramSettings::readSharedSettingInt(const SettingKey& key) {
    return readInt(sharedSettingPath(key));
}

void CProgramSettings::writeSharedSettingInt(const SettingKey& key, int value) {
    writeInt(sharedSettingPath(key), value);
}

bool CProgramSettings::hasSetting(const SettingKey& key) {
    return keyExists(settingPath(key)) != 0;
}

bool CProgramSettings::hasSharedSetting(const SettingKey& key) {
    return keyExists(sharedSettingPath(key)) != 0;
}

void CProgramSettings::deleteSetting(const SettingKey& key) {
    deleteKey(settingPath(key));
}

void CProgramSettings::deleteSharedSetting(const SettingKey& key) {
    deleteKey(sharedSettingPath(key));
}

void CProgramSettings::writeSecret(const RWCString& path, const RWCString& secret) {
    if (secret.isNull()) {
        writeString(path, secret);
        return;
    }
    const auto protectedForm = win::protectData(secret);
    if (!protectedForm) {
        services().messageBox("Lösenordet kunde inte sparas skyddat och har därför inte sparats."_cp,
                              kBoxCaption, MB_OK | MB_ICONWARNING);
        return;
    }
    writeString(path, *protectedForm);
}

RWCString CProgramSettings::readSecret(const RWCString& path) {
    const RWCString stored = readString(path);
    if (!win::isProtectedData(stored)) {
        // A password stored in clear (by an older version or by hand) is used as it is, and is
        // stored again in protected form so that it does not stay readable in the file.
        if (!stored.isNull()) {
            if (const auto protectedForm = win::protectData(stored)) {
                writeString(path, *protectedForm);
            }
        }
        return stored;
    }
    // Protected by another user, or altered: nothing usable, the user enters it again.
    return win::unprotectData(stored).value_or(RWCString());
}

RWCString CProgramSettings::getNamedText(const SettingKey& key) {
    switch (key.kind) {
    case SettingKind::SharedText:
        return getSharedSettingString(key);
    case SettingKind::YearFolder:
        return normalizePath(getSettingString(key));
    case SettingKind::SruUnit: {
        const RWCString stored = getSettingString(key);
        return isBlank(stored) ? defaultSruFolder() : stored;
    }
    case SettingKind::EtjanstFolder: {
        const RWCString stored = getSettingString(key);
        return isBlank(stored) ? getSettingMapparData() + "/etjänst"_cp : normalizePath(stored);
    }
    case SettingKind::YearSecret:
        return readSecret(settingPath(key));
    case SettingKind::SharedSecret:
        return readSecret(sharedSettingPath(key));
    default:
        return getSettingString(key);
    }
}

RWCString CProgramSettings::findYearKey(RWCString program) {
    program.toLower();
    RWCStringSlist names;
    for (const RWCString& key : {clientProgramKey, taxProgramKey, firmKey, makerRootKey}) {
        enumSubkeys(key, &names);
    }
    const int thisYear = stringToInt(year);
    RWCString result;
    for (const RWCString* name : names) {
        const std::size_t n = name->length();
        const std::size_t yearLength = n > 3 && isDigit((*name)[n - 4]) ? 4 : std::min<std::size_t>(n, 2);
        const RWCString yearText = name->subString(n - yearLength);
        const RWCString base = lowerAscii(name->subString(0, n - yearLength));
        if (base == program && stringToInt(yearText) <= thisYear) {
            result = yearText;
        }
    }
    names.clearAndDestroy();
    return result;
}

RWCString CProgramSettings::getSiblingProgramExePath(RWCString program) {
    const RWCString programAndYear = program + findYearKey(program);
    if (getModuleFileTitle() == "rovantak" &&
        (programAndYear.contains("sendk") || programAndYear.contains("fjalor"))) {
        return RWCString(); // started through findSiblingProgramExe instead
    }
    const RWCString key = makerRootKey + "\\" + programAndYear + "\\";
    RWCString folder;
    RWCString file;
    if (keyExists(key + keys::kMapparProgram.key)) {
        folder = readString(key + keys::kMapparProgram.key);
        file = readString(key + keys::kProgramInformationExeFilensNamn.key);
    }
    return joinFolderAndName(folder, file, "");
}

RWCString CProgramSettings::findSiblingProgramExe(RWCString program) {
    program.toLower();
    RWCString key;
    RWCString file;
    RWCString valueName;
    if (program.contains("sendk") || program.contains("kelmo bokslut")) {
        key = "Software\\Kelmo\\Kelmo Bokslut\\Kelmo Bokslut zere " + year + "\\mappar\\program";
        file = "KelmoBokslut" + year + "zere.exe";
        valueName = "program";
    } else if (program.contains("fjalor") || program.contains("kelmo skatt")) {
        key = "Software\\Kelmo\\Kelmo Skatt\\Kelmo Skatt zere " + year + "\\mappar\\program";
        file = "KelmoSkatt" + year + "zere.exe";
        valueName = "program";
    } else if (program.contains("rovantak") || program.contains("kelmo klient")) {
        key = "Software\\Kelmo\\Kelmo Dizoro\\Kelmo Dizoro " + year + "\\mappar\\program";
        file = "rovantak.exe";
    }
    const RWCString folder = !key.isNull() && keyExists(key) ? readValueString(key, valueName) : RWCString();
    return joinFolderAndName(folder, file, "");
}

CProgramSettings CProgramSettings::makePreviousYearSettings() {
    // Last year's edition of this program keeps its settings under its own per-year key, named as
    // this year's is.
    CProgramSettings previous(intToString(stringToInt(year) - 1));
    previous.root = HKEY_CURRENT_USER;
    previous.moduleTitle = moduleTitle;
    previous.initYearKeys();
    return previous;
}

RWCString CProgramSettings::getPreviousYearDataFolder() {
    const RWCString folder = makePreviousYearSettings().getSettingString(keys::kMapparData);
    return folder.isNull() ? RWCString() : normalizePath(folder);
}

void CProgramSettings::setPreviousYearDataFolder(RWCString folder) {
    makePreviousYearSettings().setSettingString(keys::kMapparData, folder);
}
