#pragma once
// The settings the main frame reads and writes, by key (keys::kHuvudFonsterX1) below the per-year
// key or the maker's shared key of the settings object. A missing integer reads 0, a missing text
// reads empty; integers are stored as decimal text.

#include "core/SettingsKeys.h"
#include "platform/rw/RWCString.h"

class CProgramSettings;

namespace framesettings {

int readInt(CProgramSettings& settings, const SettingKey& key);
void writeInt(CProgramSettings& settings, const SettingKey& key, int value);
RWCString readText(CProgramSettings& settings, const SettingKey& key);
void writeText(CProgramSettings& settings, const SettingKey& key, const RWCString& text);
bool hasKey(CProgramSettings& settings, const SettingKey& key);

RWCString readSharedText(CProgramSettings& settings, const SettingKey& key);
void writeSharedText(CProgramSettings& settings, const SettingKey& key, const RWCString& text);
void writeSharedInt(CProgramSettings& settings, const SettingKey& key, int value);
bool hasSharedKey(CProgramSettings& settings, const SettingKey& key);

// The keys of a form font's settings: its face and its seven numbers.
struct FormFontKeys {
    const SettingKey& face;
    const SettingKey& size;
    const SettingKey& colour;
    const SettingKey& weight;
    const SettingKey& style;
    const SettingKey& underline;
    const SettingKey& strikeout;
    const SettingKey& script;
};
// The font of the forms on screen, and the one they are printed with.
extern const FormFontKeys kScreenFormFont;
extern const FormFontKeys kPrintFormFont;

// A form font as stored: the face (empty when none is set) and the size in tenths of a point, the
// colour, weight, style bits, underline, strike-out and script.
struct FormFont {
    RWCString face;
    int size = 0;
    int colour = 0;
    int weight = 0;
    int style = 0;
    int underline = 0;
    int strikeout = 0;
    int script = 0;
};
FormFont readFormFont(CProgramSettings& settings, const FormFontKeys& keys);

} // namespace framesettings
