/*
 * Checks that the settings table, the constants naming its rows and the accessors generated from
 * it agree with each other and with the store. The table macro is expanded once more here, into an
 * array of getter and setter pointers, so the loops cover a new row without being edited. Values
 * are written through one route and read back through another, by accessor and by full path, in
 * the fixture's temporary home. Compile-time assertions cover what must not build at all, such as
 * giving a key as text.
 */
#include "core/CProgramSettings.h"
#include "core/FilesAndPaths.h"
#include "core/NumberText.h"
#include "core/ProgramYear.h"
#include "platform/win/DataProtection.h"
#include "platform/win/WinShell.h"

#include "SettingsFixture.h"
#include "platform/rw/cp1252Literal.h"

#include <gtest/gtest.h>

#include <set>
#include <type_traits>

namespace {

// Every named accessor, reached through the same table that made them; values as texts.
template <SettingKind K> CProgramSettings::SettingValue<K> valueOf(const RWCString& text) {
    // `if constexpr` drops the branch that does not fit. With a plain `if`, both returns would
    // have to convert to the one result type.
    if constexpr (settingIsInt(K)) {
        return stringToInt(text);
    } else {
        return text;
    }
}
// The two overloads let a single getter macro serve both numbers and texts.
RWCString asText(int v) {
    return intToString(v);
}
RWCString asText(const RWCString& v) {
    return v;
}

using Getter = RWCString (*)(CProgramSettings&);
using Setter = void (*)(CProgramSettings&, const RWCString&);

// The access column of the table (G, S, GS or NONE) is pasted onto these names to choose a macro.
// G yields a getter and no setter, S the reverse, GS both and NONE neither. The lambdas capture
// nothing, so they convert to plain function pointers.
#define KELMO_TEST_GET_G(Name, kind) [](CProgramSettings& s) { return asText(s.getSetting##Name()); }
#define KELMO_TEST_GET_GS(Name, kind) KELMO_TEST_GET_G(Name, kind)
#define KELMO_TEST_GET_S(Name, kind) nullptr
#define KELMO_TEST_GET_NONE(Name, kind) nullptr
// The sample arrives as text, and valueOf() turns it into the type that this kind of setter takes.
#define KELMO_TEST_SET_S(Name, kind)                                                                         \
    [](CProgramSettings& s, const RWCString& v) { s.setSetting##Name(valueOf<SettingKind::kind>(v)); }
#define KELMO_TEST_SET_GS(Name, kind) KELMO_TEST_SET_S(Name, kind)
#define KELMO_TEST_SET_G(Name, kind) nullptr
#define KELMO_TEST_SET_NONE(Name, kind) nullptr
#define KELMO_TEST_ACCESSOR(Name, key, kind, access)                                                         \
    {keys::k##Name, SettingKind::kind, KELMO_TEST_GET_##access(Name, kind),                                  \
     KELMO_TEST_SET_##access(Name, kind)},

// Refers to the table's own row instead of copying it. Either pointer may be null, so check it
// before calling.
struct Accessor {
    const SettingKey& setting;
    SettingKind kind;
    Getter get;
    Setter set;
};
// Follows the order of the table. The tests number the entries by position and derive each sample
// value from that number.
const Accessor accessors[] = {KELMO_SETTINGS_KEYS(KELMO_TEST_ACCESSOR)};

// What a getter gives when nothing is stored.
RWCString defaultOf(SettingKind kind) {
    switch (kind) {
    case SettingKind::YearInt:
    case SettingKind::SharedInt:
        return "0";
    case SettingKind::YearFolder:
        // Calls normalizePath() instead of spelling out its result, so this expectation follows
        // the same rule for an unset folder as the getter.
        return normalizePath("");
    case SettingKind::SruUnit:
        return winDataHome() + "/kelmo/SRU";
    case SettingKind::EtjanstFolder:
        // This folder defaults to a subfolder of the data folder, which is itself unset here.
        return normalizePath("") + "/etjänst"_cp;
    default:
        return "";
    }
}

// A value of its own for each key, awkward where texts are allowed.
RWCString sampleFor(SettingKind kind, int i) {
    switch (kind) {
    case SettingKind::YearInt:
    case SettingKind::SharedInt:
        // Odd positions give negative numbers and even ones positive: 3 gives -21 and 4 gives 29.
        // No two positions share a number and none gives 0, which is the default and would hide a
        // value that was not stored.
        return intToString(i % 2 ? -7 * i : 7 * i + 1);
    case SettingKind::YearFolder:
    case SettingKind::EtjanstFolder:
        // Already in normalized form, so the path can be expected back unchanged. It still has a
        // blank and a letter outside ASCII.
        return "/srv/Dizoro " + intToString(i) + "/År"_cp;
    default:
        return "v" + intToString(i) + " \"q\" \\ åäö"_cp;
    }
}

class SettingsKeys : public SettingsTest {};

// A key written as text does not compile where a setting is read or written: no text converts to
// a key, not even in braces, and every helper takes only the key.
static_assert(!std::is_convertible_v<const char*, SettingKey>);
static_assert(!std::is_convertible_v<RWCString, SettingKey>);
template <class K>
concept TakenAsKey = requires(CProgramSettings& s, K key) {
    // The concept holds only if all eight calls compile. Asserting it for const SettingKey& first
    // shows that the calls are written correctly, so the refusals that follow come from the type
    // of the key.
    s.getSettingString(key);
    s.setSettingString(key, RWCString());
    s.getSharedSettingString(key);
    s.setSharedSettingString(key, RWCString());
    s.readSettingInt(key);
    s.writeSettingInt(key, 0);
    s.hasSetting(key);
    s.deleteSetting(key);
};
static_assert(TakenAsKey<const SettingKey&>);
static_assert(!TakenAsKey<const char*>);
static_assert(!TakenAsKey<RWCString>);
template <class S>
concept TakesBracedText = requires(S& s) {
    // The call has to depend on a template parameter. With a concrete type, the invalid expression
    // would be a compile error instead of making the concept false.
    s.readSettingInt({"x", "mappar\\data", SettingKind::YearInt, true, true});
};
static_assert(!TakesBracedText<CProgramSettings>);
// Each constant is its own row of the table.
static_assert(&keys::kMapparData == &settingkeys_detail::table[0]);
// Going through string_view compares the characters. Comparing the two pointers would only compare
// addresses.
static_assert(std::string_view(keys::kHuvudFonsterVerktygslada.key) == "huvudFonster\\verktygslada");

} // namespace

TEST(SettingsKeyTable, NamesFollowTheKeysAndEachKeyIsNamedOnce) {
    std::set<std::string> seen;
    std::size_t getters = 0, setters = 0;
    for (const SettingKey& k : settingKeys()) {
        // getSetting + each name of the key with its first letter upper case, joined.
        RWCString expected;
        RWCString part;
        // The extra backslash closes the last part, so the loop handles it like the others.
        // "huvudFonster\verktygslada" becomes "HuvudFonsterVerktygslada".
        const RWCString key = RWCString(k.key) + "\\";
        for (std::size_t i = 0; i < key.length(); ++i) {
            if (key[i] != '\\') {
                part += key[i];
                continue;
            }
            // An empty part means a leading or doubled backslash in the key.
            ASSERT_FALSE(part.isNull()) << k.key;
            RWCString first(part(0, 1));
            first.toUpper();
            expected += first + part.subString(1);
            part = "";
        }
        EXPECT_EQ(RWCString(k.name), expected) << k.key;
        // Keys are matched without regard to case, so two rows differing only in case would name
        // the same setting.
        RWCString folded = k.key;
        folded.toLower();
        EXPECT_TRUE(seen.insert(folded.std()).second) << "named twice: " << k.key;
        // Compares addresses: the lookup must return the table's row, not merely an equal one.
        EXPECT_EQ(findSettingKey(folded), &k);
        // The flags count as 0 or 1, which gives the number of rows with a getter and with a
        // setter.
        getters += k.getter;
        setters += k.setter;
    }
    // With the program's own: the print menu's last output and the address of the film on deferrals.
    EXPECT_EQ(settingKeys().size(), 301u);
    // These totals change with the table, so adding or removing a row or an accessor means
    // updating them.
    EXPECT_EQ(getters, 245u);
    EXPECT_EQ(setters, 124u);
    EXPECT_EQ(findSettingKey("mappar\\saknas"), nullptr);
}

TEST(SettingsKeyTable, SharedKeysAreTheFamilysOnes) {
    for (const SettingKey& k : settingKeys()) {
        const RWCString key = k.key;
        // Works out from the key's text what the table states through its kind, so a row given the
        // wrong kind fails. The backslash in each prefix keeps a group whose name merely begins
        // the same way from matching.
        const bool shared = (key.startsWith("internet\\") && key != keys::kInternetTestEmail.key) ||
                            key.startsWith("anvandarinfo\\") || key.startsWith("skrivbord\\") ||
                            key.contains("\\isAdmin\\");
        EXPECT_EQ(settingIsShared(k.kind), shared) << k.key;
    }
}

TEST_F(SettingsKeys, EveryGetterReadsItsDefaultWhenNothingIsStored) {
    CProgramSettings settings(kProgramYear);
    for (const Accessor& a : accessors) {
        if (a.get) {
            EXPECT_EQ(a.get(settings), defaultOf(a.kind)) << a.setting.key;
        }
    }
    // Reading a setting that was not stored must not trouble the user with a message.
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(SettingsKeys, EveryAccessorRoundTripsItsValueUnderItsOwnKey) {
    CProgramSettings settings(kProgramYear);
    int i = 0;
    for (const Accessor& a : accessors) {
        // Counted before the skip below, so that a row has the same number, and thus the same
        // sample, in both loops.
        ++i;
        if (!a.get && !a.set) {
            continue;
        }
        SCOPED_TRACE(a.setting.key);
        const RWCString full =
            (settingIsShared(a.kind) ? settings.getSharedKey() : settings.getYearKey()) + a.setting.key;
        const RWCString value = sampleFor(a.kind, i);
        if (a.set) {
            a.set(settings, value);
        } else if (settingIsShared(a.kind)) {
            // A row with a getter but no setter gets its value through the general writer, so that
            // its getter can be tested too.
            settings.setSharedSettingString(a.setting, value);
        } else {
            settings.setSettingString(a.setting, value);
        }
        // Reading by the full path shows that the value went to the row's own key. A getter and
        // setter sharing the same wrong key would still agree with each other.
        const RWCString stored = settings.readString(full);
        if (settingIsSecret(a.kind)) {
            EXPECT_NE(stored, value);
            EXPECT_TRUE(win::isProtectedData(stored));
        } else {
            EXPECT_EQ(stored, value);
        }
        if (a.get) {
            EXPECT_EQ(a.get(settings), value);
        }
    }
    // Each value stayed where it was written: no two accessors share a key.
    i = 0;
    // The loop above reads each value straight after writing it, and would miss a later row
    // overwriting an earlier one.
    for (const Accessor& a : accessors) {
        ++i;
        if (a.get) {
            EXPECT_EQ(a.get(settings), sampleFor(a.kind, i)) << a.setting.key;
        }
    }
}

TEST_F(SettingsKeys, SruFoldersHaveTheirDefaults) {
    CProgramSettings settings(kProgramYear);
    // A value of nothing but blanks counts as not set.
    settings.setSettingString(keys::kBasuppgifterSRUEnhet, "   ");
    EXPECT_EQ(settings.getSettingBasuppgifterSRUEnhet(), winDataHome() + "/kelmo/SRU");
    settings.setSettingString(keys::kBasuppgifterSRUEnhet, "c:\\sru");
    EXPECT_EQ(settings.getSettingBasuppgifterSRUEnhet(), "c:\\sru");

    settings.setSettingMapparData("/srv/Data/");
    EXPECT_EQ(settings.getSettingMapparData(), "/srv/Data");
    // The default follows the data folder set just above: "/srv/Data" gives "/srv/Data/etjänst".
    EXPECT_EQ(settings.getSettingBasuppgifterSRUBibliotekEtjanst(), "/srv/Data/etjänst"_cp);
    settings.setSettingBasuppgifterSRUBibliotekEtjanst("/srv/e//tj/./");
    // The doubled slash, the "." part and the trailing slash are all gone.
    EXPECT_EQ(settings.getSettingBasuppgifterSRUBibliotekEtjanst(), "/srv/e/tj");
    EXPECT_EQ(settings.getSettingDatabasTyp(), 0);
}

TEST_F(SettingsKeys, SharedSettingsAreSeenByEveryYearAndProgram) {
    CProgramSettings thisYear(kProgramYear);
    CProgramSettings lastYear(kPreviousProgramYear);
    thisYear.setSettingInternetSkatteverketAdress("https://example.invalid/etjanst");
    EXPECT_EQ(lastYear.getSettingInternetSkatteverketAdress(), "https://example.invalid/etjanst");
    // The path of a shared setting contains no year, which is why both objects see the same value.
    EXPECT_EQ(thisYear.readString("software\\kelmo\\selvik\\internet\\skatteverketAdress"),
              "https://example.invalid/etjanst");
    // internet\testEmail alone is per year.
    thisYear.setSettingInternetTestEmail("test@example.invalid");
    EXPECT_EQ(lastYear.getSettingInternetTestEmail(), "");
}

TEST_F(SettingsKeys, PasswordsAreStoredProtectedAndComeBackInClearOnlyThroughTheirGetter) {
    CProgramSettings settings(kProgramYear);
    settings.setSettingString(keys::kDatabasLosenord, "hemligt å"_cp);
    // getSettingString() returns the text as stored, so a password comes back in its protected
    // form. Only the named getter gives the clear text.
    const RWCString stored = settings.getSettingString(keys::kDatabasLosenord);
    EXPECT_NE(stored, "hemligt å"_cp);
    EXPECT_FALSE(stored.contains("hemligt"));
    EXPECT_EQ(settings.getSettingDatabasLosenord(), "hemligt å"_cp);

    // A password stored in clear is used as it is, and stored protected from then on.
    settings.writeString(settings.sharedSettingPath(keys::kAnvandarinfoTramselLosenord), "klartext");
    // This read has a side effect: the getter finds clear text, returns it and stores it again in
    // protected form, which the next line checks.
    EXPECT_EQ(settings.getSettingAnvandarinfoTramselLosenord(), "klartext");
    EXPECT_TRUE(win::isProtectedData(settings.getSharedSettingString(keys::kAnvandarinfoTramselLosenord)));
    EXPECT_EQ(settings.getSettingAnvandarinfoTramselLosenord(), "klartext");

    // One protected for another user (here: with a key that is gone) reads as empty.
    std::filesystem::remove(home.kelmo() + "/user.key");
    EXPECT_EQ(settings.getSettingDatabasLosenord(), "");
    settings.setSettingString(keys::kDatabasLosenord, "");
    EXPECT_EQ(settings.getSettingString(keys::kDatabasLosenord), "");
    EXPECT_TRUE(recorder.messages.empty());
}

TEST(SettingsKeyTable, EachProgramSlotNamesItsOwnTextAndProgramKeys) {
    ASSERT_EQ(programSlots().size(), 13u);
    for (const ProgramSlotKeys& slot : programSlots()) {
        const RWCString stem = RWCString("forvaltprogram\\") + slot.name;
        EXPECT_EQ(RWCString(slot.text.key), stem + "text");
        EXPECT_EQ(RWCString(slot.program.key), stem + "prog");
        // The lookup must return the very slot from the list, hence the comparison of addresses.
        EXPECT_EQ(findProgramSlot(slot.name), &slot);
    }
    EXPECT_EQ(findProgramSlot("bokforing4"), nullptr);
}
