#include "core/CRegistry.h"

#include "core/NumberText.h"

namespace {

void appendLeaves(const win::RegKey& key, const RWCString& path, RWCStringSlist* list) {
    if (key.subkeys().empty()) {
        list->append(new RWCString(path));
        return;
    }
    for (const win::RegKey& sub : key.subkeys()) {
        appendLeaves(sub, path.isNull() ? sub.name() : path + "\\" + sub.name(), list);
    }
}

RWCString folderValue(const RWCString& path, const RWCString& name) {
    const auto data = win::regQueryValue(HKEY_LOCAL_MACHINE, path, name);
    return data ? RWCString(data->c_str()) : RWCString();
}

} // namespace

int CRegistry::writeString(RWCString path, RWCString text) {
    return win::regSetValue(root, stripTrailingBackslash(path), "", text.view()) ? 1 : 0;
}

RWCString CRegistry::readString(RWCString path) {
    const auto data = win::regQueryValue(root, stripTrailingBackslash(path), "");
    // A string value ends at its first zero byte, as the registry's text reads give it.
    return data ? RWCString(data->c_str()) : RWCString();
}

int CRegistry::writeInt(RWCString path, int value) {
    return writeString(path, intToString(value));
}

int CRegistry::readInt(RWCString path) {
    return stringToInt(readString(path));
}

int CRegistry::keyExists(RWCString path) {
    return win::regKeyExists(root, stripTrailingBackslash(path)) ? 1 : 0;
}

int CRegistry::deleteKey(RWCString path) {
    return win::regDeleteKey(root, stripTrailingBackslash(path)) ? 1 : 0;
}

int CRegistry::enumSubkeys(RWCString path, RWCStringSlist* list) {
    if (const auto names = win::regEnumKeys(root, stripTrailingBackslash(path))) {
        for (const RWCString& name : *names) {
            list->append(new RWCString(name));
        }
    }
    return 1;
}

int CRegistry::enumSubkeysRecursive(RWCString path, RWCStringSlist* list) {
    path = stripTrailingBackslash(path);
    const auto tree = win::regRead(root); // one snapshot, so the walk sees one state of the store
    if (const win::RegKey* key = tree->find(path)) {
        appendLeaves(*key, path, list);
    }
    return 1;
}

RWCString CRegistry::readValueString(RWCString path, RWCString valueName) {
    auto data = win::regQueryValue(root, path, valueName);
    if (!data) {
        return RWCString();
    }
    while (!data->empty() && data->back() == '\0') {
        data->pop_back();
    }
    return RWCString(std::move(*data));
}

RWCString CRegistry::getAdministrationProgramPath() {
    const RWCString installKey = "SOFTWARE\\Wow6432Node\\Kelmo\\Kelmo Administration";
    const RWCString olderKey = "software\\kelmo administration";
    RWCString folder;
    RWCString file;
    if (win::regKeyExists(HKEY_LOCAL_MACHINE, installKey)) {
        folder = folderValue(installKey, "KelmoaInstallDir");
        file = "Kelmo.exe";
    } else if (win::regKeyExists(HKEY_LOCAL_MACHINE, olderKey)) {
        folder = folderValue(olderKey, "ProgramFilesDir");
        file = "Kelmo_a.exe";
    }
    return folder.isNull() ? RWCString() : folder + "/" + file;
}

RWCString CRegistry::stripTrailingBackslash(RWCString path) {
    if (path.endsWith("\\")) {
        path.remove(path.length() - 1);
    }
    return path;
}
