// Only values the previous year holds are copied: a previous year without them (no earlier
// installation) leaves this year's own choices as they are instead of emptying them.

#include "app/startup/PreviousYearSettings.h"

#include "core/CProgramSettings.h"
#include "core/ProgramYear.h"

#include <initializer_list>

namespace {

void copyFromPreviousYear(CProgramSettings& current, std::initializer_list<const char*> keys) {
    // The previous year's own per-year key, of the same program.
    CProgramSettings previous(kPreviousProgramYear);
    previous.moduleTitle = current.moduleTitle;
    previous.initYearKeys();
    for (const char* key : keys) {
        const RWCString value = previous.getSettingString(key);
        if (!value.isNull()) {
            current.setSettingString(key, value);
        }
    }
}

} // namespace

void copyDefaulthandlaggareFromPreviousYear(CProgramSettings current) {
    copyFromPreviousYear(current, {"basuppgifter\\defaulthandlaggare"});
}

void copyProgramvalFromPreviousYear(CProgramSettings current) {
    copyFromPreviousYear(current, {
                                      "forvaltprogram\\bokforing1prog",   "forvaltprogram\\bokforing2prog",
                                      "forvaltprogram\\bokforing3prog",   "forvaltprogram\\bokforing1text",
                                      "forvaltprogram\\bokforing2text",   "forvaltprogram\\bokforing3text",
                                      "forvaltprogram\\fakturering1prog", "forvaltprogram\\fakturering2prog",
                                      "forvaltprogram\\fakturering1text", "forvaltprogram\\fakturering2text",
                                      "forvaltprogram\\lev1prog",         "forvaltprogram\\lev2prog",
                                      "forvaltprogram\\lev1text",         "forvaltprogram\\lev2text",
                                      "forvaltprogram\\lon1prog",         "forvaltprogram\\lon2prog",
                                      "forvaltprogram\\lon1text",         "forvaltprogram\\lon2text",
                                      "forvaltprogram\\bokslut1prog",     "forvaltprogram\\bokslut2prog",
                                      "forvaltprogram\\bokslut1text",     "forvaltprogram\\bokslut2text",
                                      "forvaltprogram\\dekl1prog",        "forvaltprogram\\dekl2prog",
                                      "forvaltprogram\\dekl1text",        "forvaltprogram\\dekl2text",
                                  });
}
