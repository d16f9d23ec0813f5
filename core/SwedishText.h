#pragma once
// Free functions over RWCString for Swedish text: case mapping that knows Å Ä Ö, the Swedish
// collation used for sorting and prefix searching, tests, trims, padding, cutting and code pages.

#include "platform/rw/RWCString.h"

// Comparisons and tests.

// -1, 0 or 1. Case-insensitive for ASCII letters and Å Ä Ö; Å, Ä, Ö sort after every other
// character, other characters by their signed value. The result is 0 whenever b is a prefix of a
// (in any case), which the prefix searches rely on; a proper prefix a of b gives -1. Used as
// "less" only through compareSwedish(a, b) < 0, which is a consistent order.
int compareSwedish(const RWCString& a, const RWCString& b);
// Exact byte order: unsigned bytes, case-sensitive, a proper prefix first.
int stringLess(const RWCString& a, const RWCString& b);
int stringGreater(const RWCString& a, const RWCString& b);
// 1 when a character, upper-cased, is one of A-V, X-Z, Å, Ä, Ö (W does not count).
int containsSwedishLetter(const RWCString& text);
int isBlank(const RWCString& text);
int isDigit(char c);
// The character itself when it is an ASCII letter, digit or '_', else 0.
char isWordChar(char c);

// Case mapping: A-Z and Å Ä Ö; every other character is left unchanged.
char toLowerCharSwedish(char c);
char toUpperCharSwedish(char c);
RWCString toLowerSwedish(const RWCString& text);
RWCString toUpperSwedish(const RWCString& text);

// Building, trimming and cutting. Only the blank 0x20 counts as white space.
RWCString emptyString();
RWCString copyString(const RWCString& text);
RWCString makeBlanks(int n);
RWCString trimLeft(const RWCString& text);
RWCString trimRight(const RWCString& text);
RWCString removeBlanks(const RWCString& text);
RWCString dropFirstChar(const RWCString& text);
RWCString dropLastChar(const RWCString& text);
// Characters from..to, both included; empty unless 0 <= from <= to <= length - 1.
RWCString subString(const RWCString& text, int from, int to);
RWCString commaToPoint(const RWCString& text);
RWCString replaceChar(const RWCString& text, char oldChar, char newChar);
// The padders change their argument in place and return the result.
RWCString padLeft(RWCString& text, int width);
RWCString padLeftZeros(RWCString& text, int width);
RWCString padRight(RWCString& text, int width);
// Exactly width characters: padded on the right with blanks, or cut.
RWCString fitToWidth(const RWCString& text, int width);
RWCString percentText(const RWCString& text, int zeroWhenEmpty);
// Splits for word wrapping at the last blank at or before position p: head keeps the blank, tail
// loses its leading blanks. Nothing is written for an empty text. Returns the text unchanged.
RWCString splitAtLastBlank(const RWCString& text, int p, RWCString& head, RWCString& tail);
// Windows code page 1252 to the OEM code page 850 and back; characters the target lacks become '?'.
RWCString ansiToOem(const RWCString& text);
RWCString oemToAnsi(const RWCString& text);

// Searches; -1 when absent.
int findChar(const RWCString& text, char c, int first);
int findText(const RWCString& text, const RWCString& sought);
// Number of leading characters that are not in the set.
int countUntilAny(const RWCString& text, const RWCString& set);
