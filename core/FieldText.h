#pragma once
// The text forms by which a form field's text carries more than plain text: '¤' in front of a
// format block (font, size, colour, style, weight, character set, alignment and the text shown,
// eleven parts joined by "##"), '#' in front of a picture text, and the seven-part graphic block.

#include "platform/rw/RWCString.h"

// 1 for a text beginning with a blank (a format or graphic block), 2 for one beginning with '#'
// (a picture text), 0 for anything else and for the empty text.
int fieldTextKind(const RWCString& text);
bool startsWithCurrencySign(const RWCString& text);
// Writes the text without its leading '¤' to out; leaves out unchanged when there is none.
void removeCurrencySign(const RWCString& text, RWCString& out);
RWCString addCurrencySign(const RWCString& text);
RWCString prefixHash(const RWCString& text);
// Writes the text without its leading '#' to out; leaves out unchanged when there is none.
void removeHashMark(const RWCString& text, RWCString& out);

// "¤ Arial##180##0##0##700##0##0##0##leftUp##0##Text": size in tenths of a point, a Windows colour
// value, three style bits that the painter or-s together, weight 400 or 700, character set 0, 2 or
// 255, alignment "leftUp", "rightUp", "leftDown" or "rightDown", and a further integer (0).
RWCString makeFormattedFieldText(const RWCString& face, int sizeTenths, int colour, int styleA, int weight,
                                 int styleB, int styleC, int charSet, const RWCString& alignment, int extra,
                                 const RWCString& text);
// Reads a format block (the text after '¤'). The integers are set to 0 first; the texts keep
// their values when the block is blank or does not begin with a blank. Runs of '#' separate the
// parts, so an empty part shifts the later ones forward; the text part is read whole.
void parseHashSeparatedFields(const RWCString& block, RWCString& face, int& sizeTenths, int& colour,
                              int& styleA, int& weight, int& styleB, int& styleC, int& charSet,
                              RWCString& alignment, int& extra, RWCString& text);
// The text part of a format block; empty when the block is blank or does not begin with a blank.
RWCString textOfFormatBlock(const RWCString& block);
// Reads a graphic block as parseHashSeparatedFields reads a format block, into seven parts.
void parseGraphicBlock(const RWCString& block, int& g1, int& g2, double& g3, double& g4, int& g5, double& g6,
                       RWCString& g7);
// A blank followed by the seven values separated by single blanks.
RWCString joinGraphicValues(int g1, int g2, double g3, double g4, unsigned g5, double g6,
                            const RWCString& g7);
