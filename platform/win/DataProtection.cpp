/*
 * Turns a secret into printable text and back: protectData seals it with the user's key under a
 * random nonce and Base64-encodes the result behind a marker, and unprotectData takes those steps
 * in reverse. Both get the key through userKey. The shared function table `sodium` is null until
 * loadSodium has succeeded, so that call has to come before any use of the table. Only protectData
 * may create the key, since a key made just now could not open an older text.
 */
#include "platform/win/DataProtection.h"
#include "platform/win/WorkFiles.h"

#include "platform/win/XdgFolders.h"

#include <dlfcn.h>
#include <sodium.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace win {

namespace {

constexpr char marker[] = "{skyddat1}";
// sizeof counts the terminating zero, so one is taken off: 11 bytes give a marker length of 10.
constexpr std::size_t markerLength = sizeof(marker) - 1;

// libsodium is loaded when a secret is first protected or read, not with the program, which
// needs it only for the server's password.
#define KELMO_SODIUM_FUNCTIONS(X)                                                                            \
    X(crypto_secretbox_easy)                                                                                 \
    X(crypto_secretbox_open_easy)                                                                            \
    X(randombytes_buf)                                                                                       \
    X(sodium_base642bin)                                                                                     \
    X(sodium_base64_encoded_len)                                                                             \
    X(sodium_bin2base64)                                                                                     \
    X(sodium_init)

// One pointer for each function in the list, typed from the header's own declaration so that the
// signatures cannot drift apart. decltype does not evaluate its operand, so the struct gives the
// program no link-time need for the library.
struct Sodium {
#define KELMO_SODIUM_POINTER(f) decltype(&::f) f = nullptr;
    KELMO_SODIUM_FUNCTIONS(KELMO_SODIUM_POINTER)
#undef KELMO_SODIUM_POINTER
};

// Set once libsodium is loaded and started.
const Sodium* sodium = nullptr;

// Loads and starts libsodium; false when it is not installed or does not start.
bool loadSodium() {
    // The initialiser of a local static runs once, even when several threads arrive together, and
    // its result is kept: after a failed load, later calls return false without trying again.
    static const bool loaded = [] {
        void* lib = ::dlopen("libsodium.so.23", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            return false;
        }
        // Static because `sodium` goes on pointing at it after the lambda has returned.
        static Sodium api;
        bool all = true;
#define KELMO_SODIUM_FIND(f)                                                                                 \
    api.f = reinterpret_cast<decltype(&::f)>(::dlsym(lib, #f));                                              \
    all = all && api.f;
        KELMO_SODIUM_FUNCTIONS(KELMO_SODIUM_FIND)
#undef KELMO_SODIUM_FIND
        if (!all || api.sodium_init() < 0) {
            return false;
        }
        // Published last, when every pointer was found and sodium_init has run. sodium_init
        // returns 1 when the library was started already, so only a negative result counts as
        // failure.
        sodium = &api;
        return true;
    }();
    return loaded;
}

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

// Wipes the key from memory when it goes out of scope.
struct KeyHolder {
    Key key{};
    ~KeyHolder() { ::explicit_bzero(key.data(), key.size()); }
};

// False may leave `key` partly filled, so it is to be used only after true.
bool readKey(const std::string& path, Key& key) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK); // a FIFO never waits
    if (fd < 0) {
        return false;
    }
    struct stat st {};
    // The tests look at the open descriptor, not at the path, so the file tested is the file read.
    // It must be a regular file of the effective user with exactly the key's length.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
              st.st_size == static_cast<off_t>(key.size());
    // 077 covers the rights of group and others: mode 0644 leaves 044 and is narrowed to 0600,
    // while 0400 leaves 0 and stays. A key that cannot be narrowed is refused.
    if (ok && (st.st_mode & 077) != 0) {
        ok = ::fchmod(fd, 0600) == 0; // nobody but the user may read it
    }
    ok = ok && ::read(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
    ::close(fd);
    return ok;
}

// Makes the key file once: a new random key goes into a temporary file, which is linked to the
// key's name only when no other program made one first.
bool makeKey(const std::string& path) {
    std::string temp;
    const int fd = makeWorkFile(path, false, temp);
    if (fd < 0) {
        return false;
    }
    KeyHolder fresh;
    sodium->randombytes_buf(fresh.key.data(), fresh.key.size());
    bool ok = ::fchmod(fd, 0600) == 0 &&
              ::write(fd, fresh.key.data(), fresh.key.size()) == static_cast<ssize_t>(fresh.key.size()) &&
              ::fsync(fd) == 0;
    // close stands before `&& ok` so that it runs even when an earlier step failed.
    ok = ::close(fd) == 0 && ok;
    // link fails when the name exists, where rename would replace the file. EEXIST counts as
    // success because another program's key is then in place.
    ok = ok && (::link(temp.c_str(), path.c_str()) == 0 || errno == EEXIST);
    ::unlink(temp.c_str());
    return ok;
}

bool userKey(Key& key, bool create) {
    if (!loadSodium()) {
        return false;
    }
    const std::string folder = kelmoConfigFolder();
    const std::string path = folder + "/user.key";
    if (readKey(path, key)) {
        return true;
    }
    // Each step runs only when the one before it succeeded. The key is read back from the file,
    // not taken from makeKey, because the file may hold the key another program made first.
    return create && ensureFolder(folder, 0700) && makeKey(path) && readKey(path, key);
}

} // namespace

std::optional<RWCString> protectData(const RWCString& secret) {
    KeyHolder k;
    if (!userKey(k.key, true)) {
        return std::nullopt;
    }
    // Layout: nonce, authentication tag, ciphertext. With libsodium's 24-byte nonce and 16-byte
    // tag, a secret of 5 characters takes 45 bytes.
    std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + secret.length());
    unsigned char* nonce = box.data();
    // Secretbox needs a new nonce for each message under the same key, so protecting one secret
    // twice gives two different texts.
    sodium->randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    sodium->crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                                  reinterpret_cast<const unsigned char*>(secret.data()), secret.length(),
                                  nonce, k.key.data());
    // This length includes the terminating zero: 45 bytes make 60 characters, so 61 here, and the
    // resize below brings it back to 60.
    const std::size_t textLength =
        sodium->sodium_base64_encoded_len(box.size(), sodium_base64_VARIANT_ORIGINAL);
    std::string text(textLength, '\0');
    sodium->sodium_bin2base64(text.data(), text.size(), box.data(), box.size(),
                              sodium_base64_VARIANT_ORIGINAL);
    text.resize(textLength - 1); // without the terminating zero
    return RWCString(marker + text);
}

bool isProtectedData(const RWCString& text) {
    return text.startsWith(marker);
}

std::optional<RWCString> unprotectData(const RWCString& text) {
    if (!isProtectedData(text)) {
        return std::nullopt;
    }
    const std::string_view encoded = text.view().substr(markerLength);
    // Base64 is longer than the bytes it stands for, so the encoded size is room enough.
    std::vector<unsigned char> box(encoded.size());
    std::size_t boxLength = 0;
    // Decoding needs the library before userKey would load it. The null end pointer makes the
    // decoder refuse text it cannot use up whole. The smallest length, 40 bytes, is that of an
    // empty secret and keeps the subtraction for `secretLength` from wrapping round.
    if (!loadSodium() ||
        sodium->sodium_base642bin(box.data(), box.size(), encoded.data(), encoded.size(), nullptr, &boxLength,
                                  nullptr, sodium_base64_VARIANT_ORIGINAL) != 0 ||
        boxLength < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
        return std::nullopt;
    }
    KeyHolder k;
    if (!userKey(k.key, false)) {
        return std::nullopt;
    }
    const std::size_t secretLength = boxLength - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES;
    // The extra byte keeps the buffer from being empty when the secret is.
    std::vector<unsigned char> secret(secretLength + 1);
    const unsigned char* nonce = box.data();
    const bool opened =
        sodium->crypto_secretbox_open_easy(secret.data(), nonce + crypto_secretbox_NONCEBYTES,
                                           boxLength - crypto_secretbox_NONCEBYTES, nonce, k.key.data()) == 0;
    std::optional<RWCString> result;
    if (opened) {
        result = RWCString(reinterpret_cast<const char*>(secret.data()), secretLength);
    }
    ::explicit_bzero(secret.data(), secret.size());
    return result;
}

} // namespace win
