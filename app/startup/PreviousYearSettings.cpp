// Only values the previous year holds are copied: a previous year without them (no earlier
// installation) leaves this year's own choices as they are instead of emptying them.

#include "app/startup/PreviousYearSettings.h"

#include "core/CProgramSettings.h"
#include "core/ProgramYear.h"

#include <initializer_list>

namespace {

// Copies the keys one by one from the previous year's settings to the current ones. A value found
// there replaces what this year holds; an empty one is passed over. If the previous year has a
// first payroll program but no second, the first is overwritten and this year's second stays.
void copyFromPreviousYear(CProgramSettings& current, std::initializer_list<SettingKey> keys) {
    // The previous year's own per-year key, of the same program.
    CProgramSettings previous(kPreviousProgramYear);
    // The title goes in before initYearKeys, so that the per-year keys are made for the same
    // program as the current settings and not for the title the constructor gave.
    previous.moduleTitle = current.moduleTitle;
    previous.initYearKeys();
    for (const SettingKey& key : keys) {
        const RWCString value = previous.getSettingString(key);
        if (!value.isNull()) {
            current.setSettingString(key, value);
        }
    }
}

} // namespace

// Takes the settings by value, so the helper works on a copy and the caller's object is not the
// one written through.
void copyDefaulthandlaggareFromPreviousYear(CProgramSettings current) {
    copyFromPreviousYear(current, {keys::kBasuppgifterDefaulthandlaggare});
}

// A program and its text are separate keys and are judged separately, so a previous year holding
// just one of the two replaces that one and leaves the other. A program added to the settings
// needs both its keys in this list to be carried over.
void copyProgramvalFromPreviousYear(CProgramSettings current) {
    copyFromPreviousYear(current,
                         {
                             keys::kForvaltprogramBokforing1prog,   keys::kForvaltprogramBokforing2prog,
                             keys::kForvaltprogramBokforing3prog,   keys::kForvaltprogramBokforing1text,
                             keys::kForvaltprogramBokforing2text,   keys::kForvaltprogramBokforing3text,
                             keys::kForvaltprogramFakturering1prog, keys::kForvaltprogramFakturering2prog,
                             keys::kForvaltprogramFakturering1text, keys::kForvaltprogramFakturering2text,
                             keys::kForvaltprogramLev1prog,         keys::kForvaltprogramLev2prog,
                             keys::kForvaltprogramLev1text,         keys::kForvaltprogramLev2text,
                             keys::kForvaltprogramLon1prog,         keys::kForvaltprogramLon2prog,
                             keys::kForvaltprogramLon1text,         keys::kForvaltprogramLon2text,
                             keys::kForvaltprogramBokslut1prog,     keys::kForvaltprogramBokslut2prog,
                             keys::kForvaltprogramBokslut1text,     keys::kForvaltprogramBokslut2text,
                             keys::kForvaltprogramDekl1prog,        keys::kForvaltprogramDekl2prog,
                             keys::kForvaltprogramDekl1text,        keys::kForvaltprogramDekl2text,
                         });
}
