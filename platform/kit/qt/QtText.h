#pragma once
// The one crossing between the system's CP1252 texts and Qt's Unicode strings. Never go through
// Latin-1: the bytes 0x80-0x9F are different characters in CP1252 (€, ‚, „, …, –, —, and more).

#include "platform/rw/RWCString.h"

#include <QString>

#include <optional>

QString toQString(const RWCString& text);
QString toQString(const char* text);
// Characters CP1252 cannot hold become '?'.
RWCString toRWCString(const QString& text);
// The text in CP1252 when every character has its place there, so that it crosses back unchanged;
// nothing otherwise. A file name must cross so: with a character lost it names another file.
std::optional<RWCString> toRWCStringExactly(const QString& text);

// The text as shown without its mnemonic marks: each "&" goes and the character after it stays, so
// "&&" is one ampersand; a lone "&" at the end stays.
QString withoutMnemonics(const QString& text);
