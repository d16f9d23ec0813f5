/*
 * Puts the per-year settings through a registry text file and back, and checks what start-up and
 * the copy from the previous year do to the store. The tests write through `settings`, export or
 * hand-write the file, and then import it or run the start-up step. Where a test must prove that
 * the values came from the file, it first deletes the store's user.reg. Return codes tell whether
 * anything was read, and the recorder holds what the user would have been told, so a silent
 * refusal can be told from a reported one.
 */
#include "core/CProgramSettings.h"
#include "core/Dates.h"
#include "core/ProgramYear.h"
#include "platform/win/DataProtection.h"

#include "SettingsFixture.h"
#include "platform/rw/cp1252Literal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sys/stat.h>

using testhome::readFile;
using testhome::writeFile;

namespace {

class SettingsExport : public SettingsTest {
protected:
    // Being a member of the derived class, this is built after the fixture's temporary home,
    // program name and recorder are in place, and destroyed before them. The keys depend on that
    // program name.
    CProgramSettings settings{kProgramYear, ".mdb", "Klienthanteringsfil", "Dizoro"};

    // A different file from the store's user.reg, so a test can delete the store and still import
    // what it exported.
    std::string regFile() const { return home.state + "/kelmo/rovantak.reg"; }
    // Plain concatenation works because getYearKey() ends with a backslash. This overload also
    // reaches keys that have no SettingKey constant.
    RWCString key(const char* name) const { return settings.getYearKey() + name; }
    RWCString key(const SettingKey& k) const { return settings.settingPath(k); }

    // Every leaf below the per-year key with its value, as the store holds them now.
    std::map<std::string, std::string> leaves() {
        // A map sorts by key, so two snapshots compare equal whatever order the store lists its
        // keys in.
        std::map<std::string, std::string> out;
        RWCStringSlist list;
        settings.enumSubkeysRecursive(settings.getYearKey(), &list);
        for (const RWCString* leaf : list) {
            // "(none)" keeps a key without a value apart from one whose value is empty. Without
            // it, a value lost on the way through the file would go unnoticed.
            out[leaf->std()] = win::regQueryValue(HKEY_CURRENT_USER, *leaf, "").value_or("(none)");
        }
        // The list holds pointers. clearAndDestroy() deletes the strings as well as emptying the
        // list, so it must follow the last use of `leaf`.
        list.clearAndDestroy();
        return out;
    }
};

} // namespace

TEST_F(SettingsExport, WritesTheReferenceFile) {
    // The file is compared byte for byte, so any part that depends on the time needs a fixed
    // clock.
    CClockScope clock(2013, 5, 17, 14, 30, 5);
    settings.setSettingMapparData("C:\\Dizoro\\Data");
    settings.setSettingString(keys::kUtskriftSkrivare, "HP");
    ASSERT_EQ(settings.exportRegFile(), 1);
    EXPECT_EQ(readFile(regFile()), readFile(KELMO_TEST_DATA "/settings-export.reg"));
}

TEST_F(SettingsExport, WritesOnlyTheHeaderWithoutSettings) {
    CClockScope clock(2013, 5, 17, 14, 30, 5);
    ASSERT_EQ(settings.exportRegFile(), 1);
    const std::string reference = readFile(KELMO_TEST_DATA "/settings-export.reg");
    // The header is whatever stands before the first key line. If the reference held no "[HKEY",
    // find() would give npos and the whole text would count as header.
    const std::string header = reference.substr(0, reference.find("[HKEY"));
    EXPECT_EQ(readFile(regFile()), header);
    // A per-year key without subkeys is itself the one setting, with its empty value.
    settings.writeString(settings.getYearKey(), "");
    ASSERT_EQ(settings.exportRegFile(), 1);
    EXPECT_EQ(readFile(regFile()), header +
                                       "[HKEY_CURRENT_USER\\software\\kelmo\\Kelmo Dizoro\\Kelmo Dizoro zere "
                                       "2013]\r\n@=\"\"\r\n");
}

TEST_F(SettingsExport, ExportThenImportReproducesAwkwardValues) {
    // Each value strains the file format: quotes and backslashes need escaping, brackets,
    // semicolons and equals signs must not be read as syntax, and a line break has to stay inside
    // one value. A value ending in a backslash must not swallow its closing quote.
    const struct {
        const char* key;
        std::string value;
    } cases[] = {
        {keys::kMapparData.key, "C:\\Dizoro\\Data\\"},
        {keys::kMapparSie.key, "\\\\server\\share\\sie"},
        {keys::kFilListaFilNamn1.key, "/home/anna/Klienter År 2013/a.mdb"_cp},
        {keys::kUtskriftSkrivare.key, "HP \"LaserJet\" 4\\5"},
        {keys::kBasuppgifterNamn.key, "Revisionsbyrån Å Ä Ö & Co; [x]=y"_cp},
        {keys::kBasuppgifterAdress1.key, "rad ett\r\nrad två"_cp},
        {keys::kBasuppgifterAdress2.key, ""},
        {"Egen\\Nyckel Med Versaler", "\\"},
        {keys::kTypsnittFontGrundfontBlanketter.key, "\"\""},
    };
    for (const auto& c : cases) {
        // Written by path because one of the keys is plain text, and setSettingString() accepts
        // only a SettingKey.
        settings.writeString(key(c.key), c.value);
    }
    settings.setSettingString(keys::kDatabasLosenord, "hemligt");
    const auto before = leaves();
    // Nine cases and the password make ten. Two cases sharing a key would give fewer and weaken
    // the comparison below.
    ASSERT_EQ(before.size(), 10u);
    ASSERT_EQ(settings.exportRegFile(), 1);
    EXPECT_EQ(readFile(regFile()).find("hemligt"), std::string::npos);

    // Emptying the store first means that everything found later came from the file. The assertion
    // after it proves that the store really is empty.
    std::filesystem::remove(home.kelmo() + "/user.reg");
    ASSERT_TRUE(leaves().empty());
    ASSERT_EQ(settings.importRegFile(), 1);
    // This compares the password in its protected form. Only user.reg was deleted, not the
    // user.key that protection relies on, so the getter can still turn it back into clear text.
    EXPECT_EQ(leaves(), before);
    EXPECT_EQ(settings.getSettingDatabasLosenord(), "hemligt");
    // The keys keep the spelling they were exported with.
    RWCStringSlist list;
    settings.enumSubkeys(settings.getYearKey(), &list);
    std::vector<std::string> names;
    for (const RWCString* s : list) {
        names.push_back(s->std());
    }
    list.clearAndDestroy();
    // The order ignores case: "Egen" stands between "databas" and "filLista", whereas plain byte
    // order would put it first.
    EXPECT_EQ(names, (std::vector<std::string>{"basuppgifter", "databas", "Egen", "filLista", "mappar",
                                               "typsnitt", "utskrift"}));
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(SettingsExport, ExportsAPasswordStoredInClearInProtectedForm) {
    // Writing by path skips the protection that setSettingString() applies to a password, so the
    // store holds clear text when the export begins.
    settings.writeString(key(keys::kDatabasLosenord), "klartext");
    ASSERT_EQ(settings.exportRegFile(), 1);
    const std::string text = readFile(regFile());
    EXPECT_EQ(text.find("klartext"), std::string::npos);
    std::filesystem::remove(home.kelmo() + "/user.reg");
    ASSERT_EQ(settings.importRegFile(), 1);
    EXPECT_TRUE(win::isProtectedData(settings.getSettingString(keys::kDatabasLosenord)));
    EXPECT_EQ(settings.getSettingDatabasLosenord(), "klartext");
}

TEST_F(SettingsExport, ImportsOnlyTheProgramsOwnKeys) {
    settings.setSettingString(keys::kUtskriftSkrivare, "gammal");
    // The first key differs from the program's own only in case and must be accepted. The one
    // ending in 20130 has the year key as a textual prefix, so a comparison that ignored the
    // backslash after 2013 would let it in. The last has the right path under the wrong root.
    writeFile(
        regFile(),
        "REGEDIT4\r\n\r\n"
        "[HKEY_CURRENT_USER\\SOFTWARE\\KELMO\\kelmo dizoro\\KELMO DIZORO ZERE 2013\\utskrift\\skrivare]\r\n"
        "@=\"ny\"\r\n"
        "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]\r\n"
        "\"x\"=\"/tmp/evil\"\r\n"
        "[HKEY_CURRENT_USER\\software\\kelmo\\Kelmo Dizoro\\Kelmo Dizoro zere 20130\\a]\r\n"
        "@=\"near miss\"\r\n"
        "[HKEY_LOCAL_MACHINE\\software\\kelmo\\Kelmo Dizoro\\Kelmo Dizoro zere 2013\\b]\r\n"
        "@=\"other root\"\r\n");
    // The result is 1 although three of the four keys are left out: foreign keys are skipped and
    // reported, and do not make the import fail.
    ASSERT_EQ(settings.importRegFile(), 1);
    EXPECT_EQ(settings.getSettingString(keys::kUtskriftSkrivare), "ny");
    EXPECT_EQ(settings.keyExists("Software\\Microsoft"), 0);
    EXPECT_EQ(settings.keyExists("software\\kelmo\\Kelmo Dizoro\\Kelmo Dizoro zere 20130"), 0);
    // One message covers all the skipped keys, each on a line of its own, and the accepted key is
    // not among them.
    ASSERT_EQ(recorder.messages.size(), 1u);
    const RWCString& text = recorder.messages[0].text;
    EXPECT_TRUE(text.contains("hör inte till programmets egna inställningar"_cp)) << text;
    EXPECT_TRUE(text.contains("\nHKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run"));
    EXPECT_TRUE(text.contains("zere 20130\\a"));
    EXPECT_TRUE(text.contains("\nHKEY_LOCAL_MACHINE\\software"));
    EXPECT_FALSE(text.contains("utskrift"));
}

TEST_F(SettingsExport, ReadsNothingFromABrokenOrMissingFile) {
    // A file that does not exist gives 0 without a message, unlike one that exists but cannot be
    // read.
    EXPECT_EQ(settings.importRegFile(), 0);
    EXPECT_TRUE(recorder.messages.empty());
    settings.setSettingString(keys::kUtskriftSkrivare, "gammal");
    writeFile(regFile(),
              "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\software\\kelmo\\Kelmo Dizoro\\Kelmo Dizoro zere "
              "2013\\utskrift\\skrivare]\r\n@=\"ny\"\r\n@=dword:00000001\r\n");
    EXPECT_EQ(settings.importRegFile(), 0);
    EXPECT_EQ(settings.getSettingString(keys::kUtskriftSkrivare), "gammal");
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_TRUE(recorder.messages[0].text.contains("kan inte läsas (rad 5:"_cp)) << recorder.messages[0].text;
    EXPECT_TRUE(recorder.messages[0].text.contains("Inga inställningar har lästs in."_cp));
}

TEST_F(SettingsExport, AFifoInPlaceOfTheFileIsRefusedAndTheProgramStarts) {
    // mkfifo() does not create missing parent directories.
    std::filesystem::create_directories(std::filesystem::path(regFile()).parent_path());
    ASSERT_EQ(mkfifo(regFile().c_str(), 0600), 0);
    // Opening a FIFO for reading normally blocks until a writer turns up. The time limit turns
    // such a hang into a failed test.
    EXPECT_TRUE(testhome::finishesWithin(10, [&] {
        CRecordingServices child;
        CServicesScope childScope(child);
        // Without a data folder the start-up imports the file.
        const int imported = settings.prepareRegistry();
        // The last condition shows that start-up went on after refusing the file, since the
        // program's name was still stored.
        return imported == 0 && child.messages.size() == 1 &&
               child.messages[0].text.contains(" kan inte läsas (det är ingen vanlig fil). Inga "_cp) &&
               settings.getSettingString(keys::kProgramInformationExeFilensNamn) == "rovantak";
    }));
}

TEST_F(SettingsExport, AFileWithAKeyTooDeepIsRefusedWholeAndTheProgramStarts) {
    settings.setSettingString(keys::kUtskriftSkrivare, "gammal");
    // The closing bracket is left off so that further levels can be appended.
    const std::string ownKey =
        "[HKEY_CURRENT_USER\\" + CRegistry::stripTrailingBackslash(settings.getYearKey()).std();
    // 513 is one level above the limit of 512, and 2000 is far beyond it.
    for (int depth : {513, 2000}) {
        SCOPED_TRACE(depth);
        recorder.clear();
        std::string deep = ownKey;
        // The year key already has four levels below the root, so a depth of 513 takes 509 more.
        for (int i = 4; i < depth; ++i) {
            deep += "\\x";
        }
        writeFile(regFile(), "REGEDIT4\r\n\r\n" + ownKey + "\\utskrift\\skrivare]\r\n@=\"ny\"\r\n" + deep +
                                 "]\r\n@=\"djup\"\r\n");
        EXPECT_EQ(settings.prepareRegistry(), 0);
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_TRUE(
            recorder.messages[0].text.contains("kan inte läsas (rad 5: nyckeln ligger djupare än 512 "_cp
                                               "nivåer). Inga inställningar har lästs in."_cp))
            << recorder.messages[0].text;
        EXPECT_EQ(settings.getSettingString(keys::kUtskriftSkrivare), "gammal");
        EXPECT_EQ(settings.keyExists(key("x")), 0);
        // Searching the stored file itself also catches a partly created chain of keys that the
        // lookup of "x" might not reveal.
        EXPECT_EQ(readFile(home.kelmo() + "/user.reg").find("\\x\\x"), std::string::npos);
    }
}

TEST_F(SettingsExport, MigratesThePreviousVersionWithoutOverwriting) {
    const RWCString source = kPreviousVersionKey;
    settings.writeInt(source + keys::kProgramInformationVersionsNummer.key, 201300000);
    settings.writeString(source + keys::kUtskriftSkrivare.key, "X");
    settings.writeString(source + keys::kUtskriftLogoFil.key, "/srv/logo.png");
    settings.writeString(source + keys::kMapparData.key, "/srv/gammal");
    // This year's key already has a logo file, so the previous year's "/srv/logo.png" must not
    // replace it.
    settings.setSettingString(keys::kUtskriftLogoFil, "Y");
    EXPECT_EQ(settings.migratePreviousVersionSettings(), 1);
    EXPECT_EQ(settings.getSettingString(keys::kUtskriftSkrivare), "X");
    EXPECT_EQ(settings.getSettingString(keys::kUtskriftLogoFil), "Y");
    // The data folder is the exception: its key is created, but last year's path is not carried
    // over.
    EXPECT_EQ(settings.keyExists(key(keys::kMapparData)), 1);
    EXPECT_EQ(settings.getSettingString(keys::kMapparData), "");
    EXPECT_EQ(settings.getSettingProgramInformationVersionsNummer(), 201300000);
    // Once this year's key has its version number, nothing is copied again.
    settings.writeString(source + keys::kUtskriftSidordning.key, "2");
    EXPECT_EQ(settings.migratePreviousVersionSettings(), 0);
    EXPECT_EQ(settings.keyExists(key(keys::kUtskriftSidordning)), 0);
}

TEST_F(SettingsExport, MigrationOfAnotherProgramOfTheFamily) {
    // Must come before `abc` is built, because the program's file name decides which keys it uses,
    // here software\ostvall\abc2013.
    ModuleFileScope other(RWCString(home.root + "/bin/abc"));
    CProgramSettings abc(kProgramYear);
    abc.writeInt("software\\ostvall\\abc2012\\programInformation\\versionsNummer", 1);
    abc.writeString("software\\ostvall\\abc2012\\programInformation\\versionsId", "v");
    abc.writeString("software\\ostvall\\abc2013\\programInformation\\versionsId", "w");
    EXPECT_EQ(abc.migratePreviousVersionSettings(), 0); // copied, but the target had a version text
    // A result of 0 does not mean that nothing was copied: the version number has arrived, while
    // the existing "w" was kept.
    EXPECT_EQ(abc.readInt("software\\ostvall\\abc2013\\programInformation\\versionsNummer"), 1);
    EXPECT_EQ(abc.readString("software\\ostvall\\abc2013\\programInformation\\versionsId"), "w");
}

TEST_F(SettingsExport, PreparesTheRegistryAtStart) {
    EXPECT_EQ(settings.prepareRegistry(), 0);
    EXPECT_EQ(settings.getSettingString(keys::kProgramInformationExeFilensNamn), "rovantak");
    // The folder is the program's path without its file name: <root>/bin/rovantak gives
    // <root>/bin.
    EXPECT_EQ(settings.getSettingString(keys::kMapparProgram), RWCString(home.root + "/bin"));
    CRegistry classes;
    classes.root = HKEY_CLASSES_ROOT;
    EXPECT_EQ(classes.keyExists(".mdb"), 1);
    EXPECT_EQ(classes.readString(".mdb"), "");
    // Registering the file type works under HKEY_CLASSES_ROOT. The settings object must still
    // point at the user's root afterwards, or later reads and writes would go to the wrong tree.
    EXPECT_EQ(settings.root, HKEY_CURRENT_USER);
    const std::string mime = readFile(home.data + "/mime/packages/kelmo-rovantak.xml");
    EXPECT_NE(mime.find("<mime-type type=\"application/x-kelmo-rovantak\">"), std::string::npos);
    EXPECT_NE(mime.find("<comment>Klienthanteringsfil</comment>"), std::string::npos);
    EXPECT_NE(mime.find("<glob pattern=\"*.mdb\""), std::string::npos);

    // Without a data folder the settings file, when there is one, is read in.
    settings.setSettingString(keys::kUtskriftSkrivare, "HP");
    ASSERT_EQ(settings.exportRegFile(), 1);
    std::filesystem::remove(home.kelmo() + "/user.reg");
    // The result is 1 when the settings file was read in, and 0 in the first call above, when
    // there was none.
    EXPECT_EQ(settings.prepareRegistry(), 1);
    EXPECT_EQ(settings.getSettingString(keys::kUtskriftSkrivare), "HP");
    // With one, it is left alone.
    settings.setSettingMapparData("/srv/data");
    // The exported file still says "HP", so finding "annan" after start-up proves that the file
    // was not read.
    settings.setSettingString(keys::kUtskriftSkrivare, "annan");
    EXPECT_EQ(settings.prepareRegistry(), 0);
    EXPECT_EQ(settings.getSettingString(keys::kUtskriftSkrivare), "annan");
}
