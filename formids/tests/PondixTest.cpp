/*
 * Loads the built shared library at run time and calls its one lookup through a C function
 * pointer, as a program using it would. The expected keys come from the catalogue linked into the
 * test itself, so the two copies are compared with each other.
 */
#include "reports/catalogue/FormTable.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>
#include <cstring>

namespace {

using FormNoToString = const char* (*)(const std::int32_t*);

class PondixTest : public testing::Test {
protected:
    void SetUp() override {
        // RTLD_NOW makes a missing symbol fail here rather than at the first call.
        library_ = ::dlopen(KELMO_PONDIX, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library_, nullptr) << ::dlerror();
        lookup_ = reinterpret_cast<FormNoToString>(::dlsym(library_, "formNoToString"));
        ASSERT_NE(lookup_, nullptr) << ::dlerror();
    }
    void TearDown() override {
        // TearDown also runs when SetUp stopped at a failed load, and then there is nothing to
        // close.
        if (library_) {
            ::dlclose(library_);
        }
    }

    void* library_ = nullptr;
    FormNoToString lookup_ = nullptr;
};

TEST_F(PondixTest, TheKeyOfEveryCatalogueFormAndEmptyForOthers) {
    for (const CFormEntry& entry : formCatalogue()) {
        EXPECT_STREQ(lookup_(&entry.formNo), entry.key) << entry.formNo;
    }
    EXPECT_STREQ(lookup_(nullptr), "");
    for (const std::int32_t number : {0, 99, 101, 999, -180}) {
        const char* key = lookup_(&number);
        ASSERT_NE(key, nullptr) << number;
        EXPECT_STREQ(key, "") << number;
    }
    // A static text: the same pointer every time.
    const std::int32_t sheet = 180;
    EXPECT_EQ(lookup_(&sheet), lookup_(&sheet));
    EXPECT_STREQ(lookup_(&sheet), "ENKLIENT");
}

TEST_F(PondixTest, ExportsOnlyTheLookup) {
    // The catalogue's own functions are linked in but not exported.
    EXPECT_EQ(::dlsym(library_, "_Z12catalogueKeyi"), nullptr);
    // These are the compiled names of catalogueKey(int) and formCatalogue(); they must follow a
    // change of signature, or the lookup finds nothing for the wrong reason.
    EXPECT_EQ(::dlsym(library_, "_Z14formCataloguev"), nullptr);
}

} // namespace
