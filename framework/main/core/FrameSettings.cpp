#include "framework/main/core/FrameSettings.h"

#include "core/CProgramSettings.h"

namespace framesettings {

int readInt(CProgramSettings& settings, const char* key) {
    return settings.readInt(settings.getYearKey() + key);
}

void writeInt(CProgramSettings& settings, const char* key, int value) {
    settings.writeInt(settings.getYearKey() + key, value);
}

RWCString readText(CProgramSettings& settings, const char* key) {
    return settings.getSettingString(key);
}

void writeText(CProgramSettings& settings, const char* key, const RWCString& text) {
    settings.setSettingString(key, text);
}

bool hasKey(CProgramSettings& settings, const char* key) {
    return settings.keyExists(settings.getYearKey() + key) != 0;
}

RWCString readSharedText(CProgramSettings& settings, const char* key) {
    return settings.getSharedSettingString(key);
}

void writeSharedText(CProgramSettings& settings, const char* key, const RWCString& text) {
    settings.setSharedSettingString(key, text);
}

void writeSharedInt(CProgramSettings& settings, const char* key, int value) {
    settings.writeInt(settings.getSharedKey() + key, value);
}

bool hasSharedKey(CProgramSettings& settings, const char* key) {
    return settings.keyExists(settings.getSharedKey() + key) != 0;
}

const FormFontKeys kScreenFormFont = {
    "typsnitt\\font\\grundfontBlanketter",      "typsnitt\\storlek\\grundfontBlanketter",
    "typsnitt\\color\\grundfontBlanketter",     "typsnitt\\weight\\grundfontBlanketter",
    "typsnitt\\fontstyle\\grundfontBlanketter", "typsnitt\\underline\\grundfontBlanketter",
    "typsnitt\\strikeout\\grundfontBlanketter", "typsnitt\\script\\grundfontBlanketter"};

const FormFontKeys kPrintFormFont = {
    "typsnitt\\font\\grundfontBlanketterBildskarm",      "typsnitt\\storlek\\grundfontBlanketterBildskarm",
    "typsnitt\\color\\grundfontBlanketterBildskarm",     "typsnitt\\weight\\grundfontBlanketterBildskarm",
    "typsnitt\\fontstyle\\grundfontBlanketterBildskarm", "typsnitt\\underline\\grundfontBlanketterBildskarm",
    "typsnitt\\strikeout\\grundfontBlanketterBildskarm", "typsnitt\\script\\grundfontBlanketterBildskarm"};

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
