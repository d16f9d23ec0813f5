#pragma once
// The registry: a store of our own with one REGEDIT4 file per root key in the user's settings
// folder (kelmoConfigFolder()): "user.reg" for HKEY_CURRENT_USER, "classes.reg" for
// HKEY_CLASSES_ROOT and "machine.reg" for HKEY_LOCAL_MACHINE, which is only read. Key and value
// names match without regard to case and keep their first spelling. Every change is a
// read-modify-write of the whole file under an advisory lock, written to a temporary file and
// renamed, so that programs writing at the same time lose nothing; nothing is kept between calls
// that could hide another program's write.

#include "platform/rw/RWCString.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class RegRoot { ClassesRoot, CurrentUser, LocalMachine };
using HKEY = RegRoot;
inline constexpr HKEY HKEY_CLASSES_ROOT = RegRoot::ClassesRoot;
inline constexpr HKEY HKEY_CURRENT_USER = RegRoot::CurrentUser;
inline constexpr HKEY HKEY_LOCAL_MACHINE = RegRoot::LocalMachine;

namespace win {

// "HKEY_CURRENT_USER" and so on, as key lines of REGEDIT4 files begin.
const char* regRootName(HKEY root);
// The root a REGEDIT4 root name stands for, matched without regard to case.
std::optional<HKEY> regRootFromName(const RWCString& name);
// The file that holds the root.
std::string regStoreFile(HKEY root);
// False for HKEY_LOCAL_MACHINE, which the program family only reads.
bool regRootWritable(HKEY root);

// Orders key and value names as the registry enumerates them: by their upper-case forms
// (A-Z and the accented letters of the code page).
bool regNameLess(const RWCString& a, const RWCString& b);
bool regNameEqual(const RWCString& a, const RWCString& b);

// One key in memory: its name as first spelt, its values (the empty name is the default value)
// and its subkeys, both kept in enumeration order.
class RegKey {
public:
    struct Value {
        RWCString name;
        std::string data;
    };

    RegKey() = default;
    explicit RegKey(RWCString name) : name_(std::move(name)) {}

    const RWCString& name() const { return name_; }
    const std::vector<RegKey>& subkeys() const { return subkeys_; }
    const std::vector<Value>& values() const { return values_; }

    const RegKey* subkey(const RWCString& name) const;
    RegKey* subkey(const RWCString& name);
    // The subkey of that name, created when missing (an existing one keeps its spelling).
    RegKey& addSubkey(const RWCString& name);
    // Removes a subkey that has no subkeys of its own; false when missing or not a leaf.
    bool removeLeafSubkey(const RWCString& name);

    const std::string* value(const RWCString& name) const;
    void setValue(const RWCString& name, std::string data);
    bool removeValue(const RWCString& name);

    // The key at a path of names separated by single backslashes below this key (the empty path
    // is this key); nullptr when a key is missing or the path has an empty name.
    const RegKey* find(const RWCString& path) const;
    RegKey* find(const RWCString& path);
    // Creates the missing keys along the path; nullptr when the path has an empty name, a name
    // the store cannot hold (control characters, more than kRegMaxKeyNameLength characters) or
    // more than kRegMaxKeyDepth names (RegText.h): the store's keys are never deeper.
    RegKey* create(const RWCString& path);

private:
    RWCString name_;
    std::vector<RegKey> subkeys_;
    std::vector<Value> values_;
};

// The root's tree as its file holds it now; an empty tree when the file is missing or unusable.
// The file is read again only when it changed since the last call.
std::shared_ptr<const RegKey> regRead(HKEY root);
// Reads and keeps the root's store file `file` (regStoreFile(root), found by the caller before:
// finding it reads the environment) for the regRead that follows, from any thread: a program reads
// its settings this way while it does other work at start. A file that is missing or cannot be
// read is left alone: regRead then reads and reports it as always.
void regPreload(HKEY root, const std::string& file);

// Applies `change` to the root's tree as it stands, all under the store's lock, and writes the
// tree back when `change` returns true. False when the root cannot be written (read-only root,
// store folder or file not writable, a broken file that could not be set aside).
bool regUpdate(HKEY root, const std::function<bool(RegKey&)>& change);
// The same for a change that owns what it uses and may run more than once: while a write batch
// lives it is gathered with the batch's other changes (its result then says only whether the root
// can be written), else it is applied at once as regUpdate applies it. A change that returns
// false has changed nothing.
bool regUpdateGathered(HKEY root, std::function<bool(RegKey&)> change);

// While a batch lives, the values this process sets and the keys it deletes are gathered in memory
// (the reads of this process see them at once) and each store is written once, when the outermost
// batch ends: under the store's lock, over the file as it stands then, so that what other programs
// wrote meanwhile is kept. A general regUpdate writes what is gathered first. For a run of many
// settings, such as the program's start-up; a store that cannot be written says so when the batch
// ends.
class RegWriteBatch {
public:
    RegWriteBatch();
    ~RegWriteBatch();
    RegWriteBatch(const RegWriteBatch&) = delete;
    RegWriteBatch& operator=(const RegWriteBatch&) = delete;
    // Writes what is gathered so far; false when a store could not be written.
    static bool flush();
};

// The data of a value; std::nullopt when the key or the value is missing.
std::optional<std::string> regQueryValue(HKEY root, const RWCString& path, const RWCString& name);
// Sets a value, creating the keys along the path; false when it did not reach the store.
bool regSetValue(HKEY root, const RWCString& path, const RWCString& name, std::string_view data);
bool regKeyExists(HKEY root, const RWCString& path);
// Removes a key that has no subkeys; a key with subkeys stays. False only when the store cannot be
// written; a missing key or one with subkeys is no failure of the store.
bool regDeleteKey(HKEY root, const RWCString& path);
// Names of the key's direct subkeys in enumeration order; std::nullopt when the key is missing.
std::optional<std::vector<RWCString>> regEnumKeys(HKEY root, const RWCString& path);

// The REGEDIT4 text of a whole root, as its store file holds it.
std::string regFormatStore(HKEY root, const RegKey& tree);

} // namespace win
