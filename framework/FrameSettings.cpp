/*
 * Gives the main frame one set of free functions for its settings, each passing straight on to the
 * settings object. Every operation comes in two overloads, one for a SettingKey constant and one
 * for a key given as text, and the shared variants address the shared key instead of the year key.
 * On top of them readFormFont gathers the eight settings of a form font into one value. Nothing is
 * cached here, so each call asks the settings object again.
 */
#include "framework/FrameSettings.h"

#include "core/CProgramSettings.h"

namespace framesettings {

// A key constant is passed on whole and the settings object works out where it lies; a string
// literal selects the const char* overload further down instead.
int readInt(CProgramSettings& settings, const SettingKey& key) {
    return settings.readSettingInt(key);
}

void writeInt(CProgramSettings& settings, const SettingKey& key, int value) {
    settings.writeSettingInt(key, value);
}

RWCString readText(CProgramSettings& settings, const SettingKey& key) {
    return settings.getSettingString(key);
}

void writeText(CProgramSettings& settings, const SettingKey& key, const RWCString& text) {
    settings.setSettingString(key, text);
}

bool hasKey(CProgramSettings& settings, const SettingKey& key) {
    return settings.hasSetting(key);
}

RWCString readSharedText(CProgramSettings& settings, const SettingKey& key) {
    return settings.getSharedSettingString(key);
}

void writeSharedText(CProgramSettings& settings, const SettingKey& key, const RWCString& text) {
    settings.setSharedSettingString(key, text);
}

void writeSharedInt(CProgramSettings& settings, const SettingKey& key, int value) {
    settings.writeSharedSettingInt(key, value);
}

bool hasSharedKey(CProgramSettings& settings, const SettingKey& key) {
    return settings.hasSharedSetting(key);
}

// Keys by text, for the callers not yet moved to the constants.
int readInt(CProgramSettings& settings, const char* key) {
    // The integer calls of the settings object take a full path, so the year key is put in front
    // here. The text calls get the bare key.
    return settings.readInt(settings.getYearKey() + key);
}
void writeInt(CProgramSettings& settings, const char* key, int value) {
    settings.writeInt(settings.getYearKey() + key, value);
}
RWCString readText(CProgramSettings& settings, const char* key) {
    return settings.getSettingString(RWCString(key));
}
void writeText(CProgramSettings& settings, const char* key, const RWCString& text) {
    settings.setSettingString(RWCString(key), text);
}
bool hasKey(CProgramSettings& settings, const char* key) {
    // The existence test also needs the full path, and its numeric answer is turned into a bool.
    return settings.keyExists(settings.getYearKey() + key) != 0;
}
RWCString readSharedText(CProgramSettings& settings, const char* key) {
    return settings.getSharedSettingString(RWCString(key));
}
void writeSharedText(CProgramSettings& settings, const char* key, const RWCString& text) {
    settings.setSharedSettingString(RWCString(key), text);
}
void writeSharedInt(CProgramSettings& settings, const char* key, int value) {
    // The same full-path rule as for the yearly integers, but with the shared key in front.
    settings.writeInt(settings.getSharedKey() + key, value);
}
bool hasSharedKey(CProgramSettings& settings, const char* key) {
    return settings.keyExists(settings.getSharedKey() + key) != 0;
}

// Filled by position: face, size, colour, weight, style, underline, strikeout, script. A new entry
// must go in at the same place in both tables and in the struct.
const FormFontKeys kScreenFormFont = {
    keys::kTypsnittFontGrundfontBlanketter,      keys::kTypsnittStorlekGrundfontBlanketter,
    keys::kTypsnittColorGrundfontBlanketter,     keys::kTypsnittWeightGrundfontBlanketter,
    keys::kTypsnittFontstyleGrundfontBlanketter, keys::kTypsnittUnderlineGrundfontBlanketter,
    keys::kTypsnittStrikeoutGrundfontBlanketter, keys::kTypsnittScriptGrundfontBlanketter};

const FormFontKeys kPrintFormFont = {keys::kTypsnittFontGrundfontBlanketterBildskarm,
                                     keys::kTypsnittStorlekGrundfontBlanketterBildskarm,
                                     keys::kTypsnittColorGrundfontBlanketterBildskarm,
                                     keys::kTypsnittWeightGrundfontBlanketterBildskarm,
                                     keys::kTypsnittFontstyleGrundfontBlanketterBildskarm,
                                     keys::kTypsnittUnderlineGrundfontBlanketterBildskarm,
                                     keys::kTypsnittStrikeoutGrundfontBlanketterBildskarm,
                                     keys::kTypsnittScriptGrundfontBlanketterBildskarm};

// A setting never written leaves an empty face or a 0 in its member, so a caller must be ready for
// a font without a face and with size 0.
FormFont readFormFont(CProgramSettings& settings, const FormFontKeys& keys) {
    FormFont font;
    font.face = readText(settings, keys.face);
    font.size = readInt(settings, keys.size);
    font.colour = readInt(settings, keys.colour);
    font.weight = readInt(settings, keys.weight);
    font.style = readInt(settings, keys.style);
    font.underline = readInt(settings, keys.underline);
    font.strikeout = readInt(settings, keys.strikeout);
    font.script = readInt(settings, keys.script);
    return font;
}

} // namespace framesettings
