#include "framework/FrameSettings.h"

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

} // namespace framesettings
