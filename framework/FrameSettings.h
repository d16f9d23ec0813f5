#pragma once
// The settings the main frame reads and writes, by key name ("huvudFonster\x1") below the per-year
// key or the maker's shared key of the settings object. A missing integer reads 0, a missing text
// reads empty; integers are stored as decimal text.

#include "platform/rw/RWCString.h"

class CProgramSettings;

namespace framesettings {

int readInt(CProgramSettings& settings, const char* key);
void writeInt(CProgramSettings& settings, const char* key, int value);
RWCString readText(CProgramSettings& settings, const char* key);
void writeText(CProgramSettings& settings, const char* key, const RWCString& text);
bool hasKey(CProgramSettings& settings, const char* key);

RWCString readSharedText(CProgramSettings& settings, const char* key);
void writeSharedText(CProgramSettings& settings, const char* key, const RWCString& text);
void writeSharedInt(CProgramSettings& settings, const char* key, int value);
bool hasSharedKey(CProgramSettings& settings, const char* key);

} // namespace framesettings
