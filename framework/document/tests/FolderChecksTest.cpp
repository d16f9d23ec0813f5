// The checks of the folder settings: the normal form is stored, the program's folder refused and a
// missing folder reported, in the words of each kind of folder.

#include "DocumentFixture.h"

#include "core/FilesAndPaths.h"

using namespace doctest;

namespace {

class FolderChecksTest : public DocumentFixture {};

} // namespace

// Each case puts a known value under its key, makes one call through the member pointer and then
// compares the result, the stored value and the message box. A refused folder must leave the
// earlier value in place.
TEST_F(FolderChecksTest, AFolderIsStoredOnlyWhenItExistsAndIsNotTheProgramsOwn) {
    const RWCString chosen((root() / "val").string());
    std::filesystem::create_directories(root() / "val");
    const RWCString missing((root() / "saknas").string());
    const RWCString program(programFolder().string());
    // Differs from the other folders used here, so an unwanted overwrite shows.
    const RWCString kept = "/tidigare";
    struct Case {
        const char* name;
        int (CSaveRetrieveEngine::*check)(const RWCString&);
        const SettingKey& setting;
        // False for the check variants: they may answer 1, yet the key must keep its earlier
        // value.
        bool stores;
        // The folder as the caller gives it. A trailing slash must not matter: the chosen folder
        // is stored without it, and the program's folder is still recognised and is named without
        // it in the message.
        RWCString folder;
        int result;
        RWCString message; // "" when none
    } cases[] = {
        {"data, trailing slash", &CSaveRetrieveEngine::storeDataFolder, keys::kMapparData, true, chosen + "/",
         1, ""},
        {"data, checked only", &CSaveRetrieveEngine::checkDataFolder, keys::kMapparData, false, chosen, 1,
         ""},
        {"data, missing", &CSaveRetrieveEngine::storeDataFolder, keys::kMapparData, true, missing, 0,
         "Mappen " + missing + " som du har angett för dina Klienter finns inte."_cp},
        {"data, the program's", &CSaveRetrieveEngine::storeDataFolder, keys::kMapparData, true, program, 0,
         "Mappen " + program +
             " som du har angett för dina Klienter  får inte vara detsamma som program mappen."_cp},
        {"SIE", &CSaveRetrieveEngine::storeSieFolder, keys::kMapparSie, true, chosen, 1, ""},
        {"SIE, missing", &CSaveRetrieveEngine::checkSieFolder, keys::kMapparSie, false, missing, 0,
         "Mappen " + missing + " som du har angett för dina SIE filer finns inte."_cp},
        {"SIE, the program's", &CSaveRetrieveEngine::storeSieFolder, keys::kMapparSie, true, program + "/", 0,
         "Mappen " + program +
             " som du har angett för dina SIE filer får inte vara detsamma som program mappen."_cp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.clear();
        settings.setSettingString(c.setting, kept);
        EXPECT_EQ((engine.*c.check)(c.folder), c.result);
        const RWCString stored = settings.getSettingString(c.setting);
        // Both conditions are needed: "data, checked only" has result 1 but stores nothing, and
        // "data, missing" may store but has result 0, so both expect "/tidigare".
        EXPECT_EQ(stored, c.stores && c.result ? chosen : kept);
        if (c.message.isNull()) {
            EXPECT_TRUE(recorder.messages.empty());
        } else {
            // The assertion ends the whole test when the count is wrong, so the index 0 below is
            // never used on an empty list.
            ASSERT_EQ(recorder.messages.size(), 1u);
            EXPECT_EQ(recorder.messages[0].text, c.message);
            EXPECT_EQ(recorder.messages[0].caption, "Dizoro");
            EXPECT_EQ(recorder.messages[0].style, unsigned{MB_OK | MB_ICONWARNING});
        }
    }
    // By key: the key named is the one stored, and the messages name the folder alone.
    recorder.clear();
    EXPECT_EQ(engine.storeFolderSetting(keys::kMapparData2, chosen), 1);
    EXPECT_EQ(settings.getSettingString(keys::kMapparData2), chosen);
    EXPECT_EQ(engine.checkFolderSetting(keys::kMapparData2, missing), 0);
    EXPECT_EQ(engine.storeFolderSetting(keys::kMapparData2, program), 0);
    // The two refused calls leave one message each, in the order of the calls; the successful
    // store before them is silent.
    ASSERT_EQ(recorder.messages.size(), 2u);
    EXPECT_EQ(recorder.messages[0].text, "Mappen " + missing + " som du har angett finns inte.");
    EXPECT_EQ(recorder.messages[1].text,
              "Mappen " + program + " som du har angett får inte vara detsamma som program mappen."_cp);
}
