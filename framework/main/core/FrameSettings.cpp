/*
 * Turns calls that name a key into reads and writes on the caller's settings object, in its
 * per-year area or its shared one, so that the frame's code need not use that object's own
 * methods. Nothing is cached here: each call goes straight to the object. A form font is gathered
 * one key at a time from a set of eight keys.
 */
#include "framework/main/core/FrameSettings.h"

#include "core/CProgramSettings.h"

namespace framesettings {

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

// Tells a stored 0 or empty text from a missing setting, which readInt and readText cannot do,
// since both cases read the same.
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

// Each entry is a reference to a key object, not a copy. All eight have one type, so the
// initialisers must keep the order of FormFontKeys: two swapped would still compile and read, say,
// the weight as the colour.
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

FormFont readFormFont(CProgramSettings& settings, const FormFontKeys& keys) {
    // The eight reads are independent: a missing key leaves 0 or empty text in its own field and
    // the rest are still read.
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
