#include "platform/win/Registry.h"

#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/RegText.h"
#include "platform/win/XdgFolders.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <map>
#include <mutex>
#include <set>

namespace win {

namespace {

char32_t upperOfChar(char c) {
    const char32_t u = cp1252ToUnicode(c);
    if ((u >= U'a' && u <= U'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7)) {
        return u - 0x20;
    }
    switch (u) {
    case 0xFF:
        return 0x178;
    case 0x161:
    case 0x153:
    case 0x17E:
        return u - 1; // š œ ž
    default:
        return u;
    }
}

// Names are compared at every read of a setting: each byte's capital is looked up.
const std::array<char32_t, 256>& capitals() {
    static const auto table = [] {
        std::array<char32_t, 256> made{};
        for (int b = 0; b < 256; ++b) {
            made[static_cast<std::size_t>(b)] = upperOfChar(static_cast<char>(b));
        }
        return made;
    }();
    return table;
}

int compareNames(std::string_view a, std::string_view b) {
    const std::array<char32_t, 256>& upper = capitals();
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] == b[i]) {
            continue;
        }
        const char32_t x = upper[static_cast<unsigned char>(a[i])];
        const char32_t y = upper[static_cast<unsigned char>(b[i])];
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool storableName(std::string_view name) {
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

bool storableKeyName(std::string_view name) {
    return name.size() <= kRegMaxKeyNameLength && storableName(name);
}

// Splits a backslash path into its names; false when one of them is empty.
bool splitPath(const RWCString& path, std::vector<std::string_view>& names) {
    names.clear();
    std::string_view rest = path.view();
    if (rest.empty()) {
        return true;
    }
    for (;;) {
        const std::size_t bs = rest.find('\\');
        const std::string_view name = rest.substr(0, bs);
        if (name.empty()) {
            return false;
        }
        names.push_back(name);
        if (bs == std::string_view::npos) {
            return true;
        }
        rest.remove_prefix(bs + 1);
    }
}

template <class T>
auto lowerBound(std::vector<T>& v, std::string_view name, std::string_view (*nameOf)(const T&)) {
    return std::lower_bound(v.begin(), v.end(), name, [nameOf](const T& e, std::string_view n) {
        return compareNames(nameOf(e), n) < 0;
    });
}

std::string_view keyName(const RegKey& k) {
    return k.name().view();
}
std::string_view valueName(const RegKey::Value& v) {
    return v.name.view();
}

// ---- the store files ----

struct Cached {
    FileIdentity identity;
    std::shared_ptr<const RegKey> tree;
};

std::mutex cacheMutex;
std::map<std::string, Cached> cache;
std::set<std::string> reported; // broken files already reported, by path and identity

// The tree kept for the file, while the file is the one this process last read or wrote.
std::shared_ptr<const RegKey> cachedTree(const std::string& path, const FileIdentity& identity) {
    std::lock_guard guard(cacheMutex);
    const auto it = cache.find(path);
    return it != cache.end() && it->second.identity == identity ? it->second.tree : nullptr;
}

RWCString shownPath(const std::string& path) {
    return utf8ToCp1252(path);
}

bool treeFromText(HKEY root, std::string_view text, RegKey& tree, RWCString& why) {
    const RegText parsed = parseRegText(text);
    if (parsed.errorLine) {
        why = "rad " + RWCString(std::to_string(*parsed.errorLine)) + ": " + parsed.error;
        return false;
    }
    for (const RegTextKey& key : parsed.keys) {
        const std::size_t bs = key.path.first('\\');
        const RWCString rootPart = key.path.subString(0, bs);
        const RWCString rest = bs == RW_NPOS ? RWCString() : key.path.subString(bs + 1);
        RegKey* k = regRootFromName(rootPart) == root ? tree.create(rest) : nullptr;
        if (!k) {
            why = "rad " + RWCString(std::to_string(key.line)) + ": nyckeln " + key.path +
                  " hör inte hemma i filen"_cp;
            return false;
        }
        for (const RegTextValue& v : key.values) {
            k->setValue(v.name, v.data);
        }
    }
    return true;
}

struct Loaded {
    std::shared_ptr<const RegKey> tree = std::make_shared<const RegKey>();
    bool usable = true; // false when writing would overwrite a file that could not be set aside
};

// Loads the root's file. A broken file is set aside and reported (once); the message goes into
// `message` so that the caller shows it after releasing the lock.
Loaded load(HKEY root, const std::string& path, bool lockHeld, RWCString& message) {
    // The file as this process last read or wrote it needs no second parse.
    if (const auto identity = fileIdentity(path)) {
        if (auto tree = cachedTree(path, *identity)) {
            Loaded cached;
            cached.tree = std::move(tree);
            return cached;
        }
    }
    for (int attempt = 0;; ++attempt) {
        FileContents contents = readWholeFile(path);
        Loaded result;
        if (contents.status == FileContents::Missing) {
            return result;
        }
        RWCString why;
        if (contents.status == FileContents::Ok) {
            auto tree = std::make_shared<RegKey>();
            if (treeFromText(root, contents.bytes, *tree, why)) {
                std::lock_guard guard(cacheMutex);
                cache[path] = {contents.identity, tree};
                result.tree = tree;
                return result;
            }
        } else {
            why = fileErrorText(contents.error);
        }
        const RWCString file = shownPath(path);
        const std::string reportKey = path + '\n' + std::to_string(contents.identity.inode) + '\n' +
                                      std::to_string(contents.identity.ctimeNsec);
        result.usable = false;
        if (!regRootWritable(root)) {
            std::lock_guard guard(cacheMutex);
            if (reported.insert(reportKey).second) {
                message = "Inställningsfilen "_cp + file + " är skadad och kan inte läsas ("_cp + why +
                          "). Programmet fortsätter utan inställningarna i den."_cp;
            }
            return result;
        }
        std::optional<CFileLock> lock;
        if (!lockHeld) {
            lock.emplace(path);
            // Another program may have replaced or set aside the file meanwhile: look again.
            if (fileIdentity(path) != std::optional(contents.identity)) {
                if (attempt < 3) {
                    continue;
                }
                return result; // keeps changing under us: leave it alone this time
            }
        }
        const std::string aside = setFileAside(path);
        std::lock_guard guard(cacheMutex);
        if (!aside.empty()) {
            result.usable = true;
            message = "Inställningsfilen "_cp + file + " är skadad och kan inte läsas ("_cp + why +
                      "). Den har sparats undan som " + shownPath(aside) +
                      ", och programmet fortsätter utan inställningarna i den."_cp;
        } else if (reported.insert(reportKey).second) {
            message = "Inställningsfilen "_cp + file + " är skadad och kan inte läsas ("_cp + why +
                      "). Den kunde inte flyttas undan, så inga inställningar sparas förrän filen har "_cp
                      "tagits bort eller rättats."_cp;
        }
        return result;
    }
}

void show(const RWCString& message) {
    if (!message.isNull()) {
        services().messageBox(message, kBoxCaption, MB_OK | MB_ICONWARNING);
    }
}

// ---- the write batch ----

// The changes of a store gathered while a batch lives: the tree as this process sees it, and the
// changes in order, each owning what it needs, to be applied again to the file as it stands when
// the batch ends.
struct PendingStore {
    std::shared_ptr<const RegKey> tree;
    // The same tree when the batch made it, which the batch may change while no reader holds it.
    RegKey* own = nullptr;
    std::vector<std::function<bool(RegKey&)>> changes;
};

std::mutex batchMutex;
int batchDepth = 0;
std::map<HKEY, PendingStore> pendingStores;

std::shared_ptr<const RegKey> pendingTree(HKEY root) {
    std::lock_guard guard(batchMutex);
    const auto it = pendingStores.find(root);
    return it == pendingStores.end() ? nullptr : it->second.tree;
}

bool updateNow(HKEY root, const std::function<bool(RegKey&)>& change);

// Writes the store's gathered changes; true when there were none or they reached the file.
bool flushStore(HKEY root) {
    PendingStore pending;
    {
        std::lock_guard guard(batchMutex);
        const auto it = pendingStores.find(root);
        if (it == pendingStores.end()) {
            return true;
        }
        pending = std::move(it->second);
        pendingStores.erase(it);
    }
    if (pending.changes.empty()) {
        return true;
    }
    return updateNow(root, [&](RegKey& tree) {
        bool changed = false;
        for (const auto& change : pending.changes) {
            changed = change(tree) || changed;
        }
        return changed;
    });
}

// Applies a change that owns what it captures: gathered while a batch lives, else written at once.
bool update(HKEY root, std::function<bool(RegKey&)> change) {
    if (!regRootWritable(root)) {
        return false;
    }
    {
        std::lock_guard guard(batchMutex);
        if (batchDepth == 0) {
            return updateNow(root, change);
        }
    }
    // The file is read outside the lock, and only when nothing is gathered yet.
    std::shared_ptr<const RegKey> base = pendingTree(root);
    if (!base) {
        base = regRead(root);
    }
    std::lock_guard guard(batchMutex);
    PendingStore& pending = pendingStores[root];
    if (pending.tree) {
        base.reset();
    }
    // The batch's own tree is changed where it stands while it is the only holder: a reader gets
    // its tree under the lock held here, and a tree a reader holds is never changed under it. A
    // start-up sets many values, and copying the whole tree for each was most of their cost.
    if (pending.own && pending.tree.use_count() == 1) {
        // The last reader's release of the tree comes before the change.
        std::atomic_thread_fence(std::memory_order_acquire);
        if (change(*pending.own)) {
            pending.changes.push_back(std::move(change));
        }
        return true;
    }
    // What another thread gathered meanwhile is the tree to change.
    RegKey tree = pending.tree ? *pending.tree : *base;
    if (change(tree)) {
        auto made = std::make_shared<RegKey>(std::move(tree));
        pending.own = made.get();
        pending.tree = std::move(made);
        pending.changes.push_back(std::move(change));
    } else if (!pending.tree) {
        pending.tree = base;
    }
    return true;
}

void formatKey(std::string& out, const std::string& path, const RegKey& key, bool isRoot) {
    if (!isRoot || !key.values().empty()) {
        out += "\r\n[" + path + "]\r\n";
        for (const RegKey::Value& v : key.values()) {
            out += regFormatName(v.name) + "=" + regFormatData(v.data) + "\r\n";
        }
    }
    for (const RegKey& sub : key.subkeys()) {
        formatKey(out, path + "\\" + sub.name().std(), sub, false);
    }
}

} // namespace

// ---- names and roots ----

const char* regRootName(HKEY root) {
    switch (root) {
    case HKEY_CLASSES_ROOT:
        return "HKEY_CLASSES_ROOT";
    case HKEY_LOCAL_MACHINE:
        return "HKEY_LOCAL_MACHINE";
    case HKEY_CURRENT_USER:
        break;
    }
    return "HKEY_CURRENT_USER";
}

std::optional<HKEY> regRootFromName(const RWCString& name) {
    for (HKEY root : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        if (name.compareTo(regRootName(root), RWCString::ignoreCase) == 0) {
            return root;
        }
    }
    return std::nullopt;
}

std::string regStoreFile(HKEY root) {
    const char* file = root == HKEY_CLASSES_ROOT    ? "/classes.reg"
                       : root == HKEY_LOCAL_MACHINE ? "/machine.reg"
                                                    : "/user.reg";
    return kelmoConfigFolder() + file;
}

bool regRootWritable(HKEY root) {
    return root != HKEY_LOCAL_MACHINE;
}

bool regNameLess(const RWCString& a, const RWCString& b) {
    return compareNames(a.view(), b.view()) < 0;
}

bool regNameEqual(const RWCString& a, const RWCString& b) {
    return compareNames(a.view(), b.view()) == 0;
}

// ---- RegKey ----

const RegKey* RegKey::subkey(const RWCString& name) const {
    return const_cast<RegKey*>(this)->subkey(name);
}

RegKey* RegKey::subkey(const RWCString& name) {
    auto it = lowerBound(subkeys_, name.view(), keyName);
    return it != subkeys_.end() && compareNames(it->name_.view(), name.view()) == 0 ? &*it : nullptr;
}

RegKey& RegKey::addSubkey(const RWCString& name) {
    auto it = lowerBound(subkeys_, name.view(), keyName);
    if (it != subkeys_.end() && compareNames(it->name_.view(), name.view()) == 0) {
        return *it;
    }
    return *subkeys_.insert(it, RegKey(name));
}

bool RegKey::removeLeafSubkey(const RWCString& name) {
    auto it = lowerBound(subkeys_, name.view(), keyName);
    if (it == subkeys_.end() || compareNames(it->name_.view(), name.view()) != 0 || !it->subkeys_.empty()) {
        return false;
    }
    subkeys_.erase(it);
    return true;
}

const std::string* RegKey::value(const RWCString& name) const {
    auto& values = const_cast<std::vector<Value>&>(values_);
    auto it = lowerBound(values, name.view(), valueName);
    return it != values.end() && compareNames(it->name.view(), name.view()) == 0 ? &it->data : nullptr;
}

void RegKey::setValue(const RWCString& name, std::string data) {
    auto it = lowerBound(values_, name.view(), valueName);
    if (it != values_.end() && compareNames(it->name.view(), name.view()) == 0) {
        it->data = std::move(data);
    } else {
        values_.insert(it, Value{name, std::move(data)});
    }
}

bool RegKey::removeValue(const RWCString& name) {
    auto it = lowerBound(values_, name.view(), valueName);
    if (it == values_.end() || compareNames(it->name.view(), name.view()) != 0) {
        return false;
    }
    values_.erase(it);
    return true;
}

const RegKey* RegKey::find(const RWCString& path) const {
    return const_cast<RegKey*>(this)->find(path);
}

RegKey* RegKey::find(const RWCString& path) {
    std::vector<std::string_view> names;
    if (!splitPath(path, names)) {
        return nullptr;
    }
    RegKey* key = this;
    for (std::string_view name : names) {
        if (!(key = key->subkey(RWCString(name)))) {
            return nullptr;
        }
    }
    return key;
}

RegKey* RegKey::create(const RWCString& path) {
    std::vector<std::string_view> names;
    if (!splitPath(path, names) || names.size() > kRegMaxKeyDepth ||
        !std::all_of(names.begin(), names.end(), storableKeyName)) {
        return nullptr;
    }
    RegKey* key = this;
    for (std::string_view name : names) {
        key = &key->addSubkey(RWCString(name));
    }
    return key;
}

// ---- the store ----

std::shared_ptr<const RegKey> regRead(HKEY root) {
    if (auto gathered = pendingTree(root)) {
        return gathered;
    }
    const std::string path = regStoreFile(root);
    const auto identity = fileIdentity(path);
    if (!identity) {
        return std::make_shared<const RegKey>();
    }
    if (auto tree = cachedTree(path, *identity)) {
        return tree;
    }
    RWCString message;
    Loaded loaded = load(root, path, false, message);
    show(message);
    return loaded.tree;
}

void regPreload(HKEY root, const std::string& path) {
    const auto identity = fileIdentity(path);
    if (!identity) {
        return;
    }
    {
        std::lock_guard guard(cacheMutex);
        if (cache.contains(path)) {
            return;
        }
    }
    const FileContents contents = readWholeFile(path);
    if (contents.status != FileContents::Ok) {
        return;
    }
    auto tree = std::make_shared<RegKey>();
    RWCString why;
    if (treeFromText(root, contents.bytes, *tree, why)) {
        // What this process read or wrote meanwhile is newer: it stays.
        std::lock_guard guard(cacheMutex);
        cache.try_emplace(path, Cached{contents.identity, tree});
    }
}

bool regUpdate(HKEY root, const std::function<bool(RegKey&)>& change) {
    // The change may hold references that do not outlive the call: it is applied now, after what
    // a batch has gathered, so that the file keeps their order.
    if (!flushStore(root)) {
        return false;
    }
    return updateNow(root, change);
}

bool regUpdateGathered(HKEY root, std::function<bool(RegKey&)> change) {
    return update(root, std::move(change));
}

namespace {

bool updateNow(HKEY root, const std::function<bool(RegKey&)>& change) {
    if (!regRootWritable(root) || !ensureFolder(kelmoConfigFolder(), 0700)) {
        return false;
    }
    const std::string path = regStoreFile(root);
    RWCString message;
    bool ok = false;
    {
        CFileLock lock(path);
        if (lock.locked()) {
            Loaded loaded = load(root, path, true, message);
            if (loaded.usable) {
                RegKey tree = *loaded.tree;
                ok = true;
                if (change(tree)) {
                    auto written = std::make_shared<const RegKey>(std::move(tree));
                    ok = replaceFileAtomically(path, regFormatStore(root, *written), 0600);
                    if (auto identity = fileIdentity(path); ok && identity) {
                        std::lock_guard guard(cacheMutex);
                        cache[path] = {*identity, written};
                    }
                }
            }
        }
    }
    show(message);
    return ok;
}

} // namespace

RegWriteBatch::RegWriteBatch() {
    std::lock_guard guard(batchMutex);
    ++batchDepth;
}

RegWriteBatch::~RegWriteBatch() {
    {
        std::lock_guard guard(batchMutex);
        if (--batchDepth > 0) {
            return;
        }
    }
    flush();
}

bool RegWriteBatch::flush() {
    std::vector<HKEY> roots;
    {
        std::lock_guard guard(batchMutex);
        for (const auto& [root, pending] : pendingStores) {
            roots.push_back(root);
        }
    }
    bool ok = true;
    for (const HKEY root : roots) {
        ok = flushStore(root) && ok;
    }
    return ok;
}

std::optional<std::string> regQueryValue(HKEY root, const RWCString& path, const RWCString& name) {
    const auto tree = regRead(root);
    const RegKey* key = tree->find(path);
    const std::string* data = key ? key->value(name) : nullptr;
    return data ? std::optional(*data) : std::nullopt;
}

bool regSetValue(HKEY root, const RWCString& path, const RWCString& name, std::string_view data) {
    // A name or a path the store cannot hold is refused before anything is gathered or written.
    if (!storableName(name.view()) || !RegKey().create(path)) {
        return false;
    }
    return update(root, [path, name, value = std::string(data)](RegKey& tree) {
        RegKey* key = tree.create(path);
        const std::string* old = key ? key->value(name) : nullptr;
        if (!key || (old && *old == value)) {
            return false;
        }
        key->setValue(name, value);
        return true;
    });
}

bool regKeyExists(HKEY root, const RWCString& path) {
    return regRead(root)->find(path) != nullptr;
}

bool regDeleteKey(HKEY root, const RWCString& path) {
    const std::size_t bs = path.last('\\');
    const RWCString parent = bs == RW_NPOS ? RWCString() : path.subString(0, bs);
    const RWCString name = bs == RW_NPOS ? path : path.subString(bs + 1);
    if (name.isNull()) {
        return regRootWritable(root);
    }
    return update(root, [parent, name](RegKey& tree) {
        RegKey* key = tree.find(parent);
        return key && key->removeLeafSubkey(name);
    });
}

std::optional<std::vector<RWCString>> regEnumKeys(HKEY root, const RWCString& path) {
    const auto tree = regRead(root);
    const RegKey* key = tree->find(path);
    if (!key) {
        return std::nullopt;
    }
    std::vector<RWCString> names;
    for (const RegKey& sub : key->subkeys()) {
        names.push_back(sub.name());
    }
    return names;
}

std::string regFormatStore(HKEY root, const RegKey& tree) {
    std::string out = "REGEDIT4\r\n";
    formatKey(out, regRootName(root), tree, true);
    return out;
}

} // namespace win
