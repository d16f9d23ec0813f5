#include "platform/win/DataProtection.h"

#include "TestHome.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <filesystem>
#include <sys/stat.h>

using namespace win;

namespace {

bool sodiumLoaded() {
    void* lib = ::dlopen("libsodium.so.23", RTLD_NOW | RTLD_NOLOAD);
    if (lib) {
        ::dlclose(lib);
    }
    return lib != nullptr;
}

// Whether libsodium was in the process before main(), as a linked library is.
const bool sodiumAtStart = sodiumLoaded();

} // namespace

TEST(DataProtection, LoadsItsLibraryWhenASecretIsFirstProtected) {
    testhome::TempHome home;
    EXPECT_FALSE(sodiumAtStart);
    const auto protectedForm = protectData("hemligt");
    ASSERT_TRUE(protectedForm);
    EXPECT_TRUE(sodiumLoaded());
    EXPECT_EQ(unprotectData(*protectedForm), RWCString("hemligt"));
}

TEST(DataProtection, ProtectsForThisUserOnly) {
    testhome::TempHome home;
    for (const RWCString& secret :
         {RWCString(""), RWCString("hemligt"), RWCString("\xE5\xE4\xF6 \"x\" \\ \x01")}) {
        const auto protectedForm = protectData(secret);
        ASSERT_TRUE(protectedForm);
        EXPECT_TRUE(isProtectedData(*protectedForm));
        EXPECT_FALSE(protectedForm->contains(secret.isNull() ? RWCString("\x01") : secret));
        // Printable text only, so that it can stand in a settings value and the export.
        for (std::size_t i = 0; i < protectedForm->length(); ++i) {
            EXPECT_TRUE((*protectedForm)[i] > 0x20 && (*protectedForm)[i] < 0x7F);
        }
        EXPECT_EQ(unprotectData(*protectedForm), secret);
        EXPECT_NE(protectData(secret), protectedForm); // a fresh nonce every time
    }
    struct stat st {};
    ASSERT_EQ(stat((home.kelmo() + "/user.key").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);
}

TEST(DataProtection, RefusesWhatItCannotOpen) {
    testhome::TempHome home;
    const RWCString protectedForm = *protectData("hemligt");
    EXPECT_FALSE(unprotectData("hemligt"));
    EXPECT_FALSE(isProtectedData("hemligt"));
    RWCString altered = protectedForm;
    altered(altered.length() - 3) = altered(altered.length() - 3) == 'A' ? 'B' : 'A';
    EXPECT_FALSE(unprotectData(altered));
    EXPECT_FALSE(unprotectData(protectedForm(0, 14)));
    // Another user's key (here: a new key after this one is gone) cannot open it.
    std::filesystem::remove(home.kelmo() + "/user.key");
    EXPECT_FALSE(unprotectData(protectedForm));
    EXPECT_FALSE(std::filesystem::exists(home.kelmo() + "/user.key")); // reading makes no key
    ASSERT_TRUE(protectData("x"));
    EXPECT_FALSE(unprotectData(protectedForm));
}
