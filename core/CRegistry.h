#pragma once
// The settings store over the registry: one key per setting, its text in the key's default value,
// numbers as decimal text, every path relative to one root key. Keeps no state but the root.

#include "platform/rw/RWCStringList.h"
#include "platform/win/Registry.h"

class CRegistry {
public:
    CRegistry() = default;

    // The predefined key under which every path of the object is taken. A caller may point it at
    // another root for a few calls and put it back.
    HKEY root = HKEY_CURRENT_USER;

    // Creates the keys along the path and sets the last one's default value; 1 when the value
    // reached the store.
    int writeString(RWCString path, RWCString text);
    // The key's default value; the empty text when the key or the value is missing.
    RWCString readString(RWCString path);
    int writeInt(RWCString path, int value);
    // 0 for a missing key and for a text without leading digits.
    int readInt(RWCString path);
    int keyExists(RWCString path);
    // Removes a key that has no subkeys (a key with subkeys stays); 1 when the store could be
    // written.
    int deleteKey(RWCString path);
    // Appends the names of the key's direct subkeys, in enumeration order; the list's owner deletes
    // the texts. Always 1.
    int enumSubkeys(RWCString path, RWCStringSlist* list);
    // Appends the full path of every leaf key below the key, depth first (the key itself when it
    // has no subkeys; nothing when it is missing). Always 1.
    int enumSubkeysRecursive(RWCString path, RWCStringSlist* list);
    // A value of the key by name (the empty name is the default value), without trailing zero
    // bytes; the empty text when the key or the value is missing. The path is taken unchanged.
    RWCString readValueString(RWCString path, RWCString valueName);
    // The administration program's executable as its installation keys under HKEY_LOCAL_MACHINE
    // give it; the empty text when neither key holds its folder.
    RWCString getAdministrationProgramPath();
    // The text without its last character when that is a backslash.
    static RWCString stripTrailingBackslash(RWCString path);
};
