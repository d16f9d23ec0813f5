#include "core/CRegistry.h"

#include "platform/win/tests/TestHome.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The texts of an enumeration, with the list's texts deleted as their owner must.
std::vector<RWCString> take(RWCStringSlist& list) {
    std::vector<RWCString> out;
    for (const RWCString* s : list) {
        out.push_back(*s);
    }
    list.clearAndDestroy();
    return out;
}

class CRegistryTest : public testing::Test {
protected:
    testhome::TempHome home;
    CRegistry reg;
};

} // namespace

TEST_F(CRegistryTest, OneTrailingBackslashAddressesTheSameKey) {
    EXPECT_EQ(reg.writeString("a\\b\\", "x"), 1);
    EXPECT_EQ(reg.readString("a\\b"), "x");
    EXPECT_EQ(reg.readString("A\\B\\"), "x");
    RWCStringSlist list;
    reg.enumSubkeys("a", &list);
    EXPECT_EQ(take(list), std::vector<RWCString>{"b"});
    reg.enumSubkeys("a\\b", &list);
    EXPECT_TRUE(take(list).empty()); // no key with an empty name was made
    EXPECT_EQ(CRegistry::stripTrailingBackslash("a\\\\"), "a\\");
    EXPECT_EQ(CRegistry::stripTrailingBackslash("a"), "a");
}

TEST_F(CRegistryTest, ReadsTextsOfAnyLengthAndNumbersAsDecimalText) {
    const RWCString longText('x', 4000);
    reg.writeString("long", longText);
    EXPECT_EQ(reg.readString("long"), longText);
    EXPECT_EQ(reg.readString("missing"), "");
    const struct {
        const char* stored;
        int value;
    } cases[] = {{"12abc", 12}, {"-5", -5}, {"", 0}, {"abc", 0}, {" 7", 7}};
    for (const auto& c : cases) {
        reg.writeString("n", c.stored);
        EXPECT_EQ(reg.readInt("n"), c.value) << c.stored;
    }
    EXPECT_EQ(reg.readInt("missing"), 0);
    EXPECT_EQ(reg.writeInt("n", -5), 1);
    EXPECT_EQ(reg.readString("n"), "-5");
}

TEST_F(CRegistryTest, ListsOnlyLeafKeysDepthFirst) {
    reg.writeString("p\\a\\b", "1");
    reg.writeString("p\\c", "2");
    reg.writeString("q", "3");
    RWCStringSlist list;
    reg.enumSubkeysRecursive("p\\", &list);
    EXPECT_EQ(take(list), (std::vector<RWCString>{"p\\a\\b", "p\\c"}));
    reg.enumSubkeysRecursive("q", &list);
    EXPECT_EQ(take(list), std::vector<RWCString>{"q"});
    reg.enumSubkeysRecursive("missing", &list);
    EXPECT_TRUE(take(list).empty());
}

TEST_F(CRegistryTest, DeletesLeavesOnly) {
    reg.writeString("p\\a\\b", "1");
    EXPECT_EQ(reg.deleteKey("p\\a"), 1);
    EXPECT_EQ(reg.keyExists("p\\a"), 1);
    EXPECT_EQ(reg.deleteKey("p\\a\\b\\"), 1);
    EXPECT_EQ(reg.keyExists("p\\a\\b"), 0);
    EXPECT_EQ(reg.keyExists("p\\a"), 1);
}

TEST_F(CRegistryTest, ReadsNamedValuesWithoutTheirTrailingZeros) {
    ASSERT_TRUE(win::regSetValue(HKEY_CURRENT_USER, "k", "program", std::string("c:\\prog\0\0\0", 10)));
    reg.writeString("k", "default");
    EXPECT_EQ(reg.readValueString("k", "program"), "c:\\prog");
    EXPECT_EQ(reg.readValueString("k", ""), "default");
    EXPECT_EQ(reg.readValueString("k", "missing"), "");
    EXPECT_EQ(reg.readValueString("k\\", "program"), ""); // taken unchanged
}

TEST_F(CRegistryTest, WorksUnderAnotherRootForAWhile) {
    reg.root = HKEY_CLASSES_ROOT;
    reg.writeString(".mdb", "");
    EXPECT_EQ(reg.keyExists(".mdb"), 1);
    reg.root = HKEY_CURRENT_USER;
    EXPECT_EQ(reg.keyExists(".mdb"), 0);
    CRegistry copy = reg;
    EXPECT_EQ(copy.root, HKEY_CURRENT_USER);
}

TEST_F(CRegistryTest, FindsTheAdministrationProgramThroughTheMachineKeys) {
    EXPECT_EQ(reg.getAdministrationProgramPath(), "");
    const std::string machine = home.kelmo() + "/machine.reg";
    const struct {
        const char* text;
        const char* path;
    } cases[] = {
        {"[HKEY_LOCAL_MACHINE\\software\\Kelmo Administration]\r\n\"ProgramFilesDir\"=\"/opt/ka\"\r\n",
         "/opt/ka/Kelmo_a.exe"},
        {"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Kelmo\\Kelmo Administration]\r\n"
         "\"KelmoaInstallDir\"=\"/opt/k\"\r\n"
         "[HKEY_LOCAL_MACHINE\\software\\kelmo administration]\r\n\"ProgramFilesDir\"=\"/opt/ka\"\r\n",
         "/opt/k/Kelmo.exe"},
        // The newer key without its folder value gives no path, whatever the older key holds.
        {"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Kelmo\\Kelmo Administration]\r\n"
         "[HKEY_LOCAL_MACHINE\\software\\kelmo administration]\r\n\"ProgramFilesDir\"=\"/opt/ka\"\r\n",
         ""},
    };
    for (const auto& c : cases) {
        testhome::writeFile(machine, std::string("REGEDIT4\r\n\r\n") + c.text);
        EXPECT_EQ(reg.getAdministrationProgramPath(), c.path) << c.text;
    }
}
