#pragma once
// What the two tab definition dialogs share: the column choices and sort keys with their stored
// codes, the column lists the dialogs offer, the sort keys that match the chosen columns, the
// definition written into a tab's FLIKINST row, and the selection codes of the selection dialog.

#include "db/CFlikInstRec.h"
#include "platform/rw/RWCString.h"

#include <array>
#include <span>
#include <vector>

class CMyADODataBase;

namespace tabdef {

constexpr int kColumns = 7;
constexpr int kSortKeys = 3;
// Kind 1: the column choices; kind 2: the sort keys.
constexpr int kColumnKind = 1;
constexpr int kSortKind = 2;

// The tab's FLIKINST columns of the sort keys, the column choices, the column headings and the
// column widths.
inline constexpr std::array<NumberColumn, kSortKeys> kSortColumns{CFlikInstRec::sort1, CFlikInstRec::sort2,
                                                                  CFlikInstRec::sort3};
inline constexpr std::array<NumberColumn, kColumns> kChoiceColumns{
    CFlikInstRec::column1Choice, CFlikInstRec::column2Choice, CFlikInstRec::column3Choice,
    CFlikInstRec::column4Choice, CFlikInstRec::column5Choice, CFlikInstRec::column6Choice,
    CFlikInstRec::column7Choice};
inline constexpr std::array<TextColumn, kColumns> kHeadingColumns{
    CFlikInstRec::column1Text, CFlikInstRec::column2Text, CFlikInstRec::column3Text,
    CFlikInstRec::column4Text, CFlikInstRec::column5Text, CFlikInstRec::column6Text,
    CFlikInstRec::column7Text};
inline constexpr std::array<NumberColumn, kColumns> kWidthColumns{
    CFlikInstRec::column1Width, CFlikInstRec::column2Width, CFlikInstRec::column3Width,
    CFlikInstRec::column4Width, CFlikInstRec::column5Width, CFlikInstRec::column6Width,
    CFlikInstRec::column7Width};

// The code of a text (exact match; 0 for a text the table lacks) and the text of a code (empty for
// a code it lacks).
int textToCode(int kind, const RWCString& text);
RWCString codeToText(int kind, int code);

// The column lists: A (new tab, columns 1-6), A7 (new tab, column 7), C (change, columns 2-7), C1
// (change, column 1), the closing program's and the basic data's lists.
std::vector<RWCString> columnListA();
std::vector<RWCString> columnListA7();
std::vector<RWCString> columnListC();
std::vector<RWCString> columnListC1();
std::vector<RWCString> closingColumnList();
std::vector<RWCString> basicColumnList();

// The sort keys offered for the column codes, "Ingen sortering" first and "Bokslutsdag" last.
std::vector<RWCString> sortChoicesFor(const std::array<int, kColumns>& codes);

// The names a new tab cannot take ("basuppgifter", "kelmo skatt", "kelmo bokslut" in any case).
bool isReservedName(const RWCString& name);

// The dialogs' definition of a tab written over the row: name, creator, sort keys, column codes,
// headings and start widths (1 for "(Inget)", else 164), texts cut to their columns.
struct CTabDefinition {
    RWCString name;
    std::array<int, kSortKeys> sortKeys{8, 8, 8};
    std::array<int, kColumns> columns{};
    std::array<RWCString, kColumns> headings;
};
void writeDefinition(CFlikInstRec& row, const CTabDefinition& definition, const RWCString& login);

// Stores the row by the writer of the database kind in use (both add or overwrite it); true when
// stored.
bool storeTabRow(CMyADODataBase& database, const CFlikInstRec& row);

// The selection dialog's coded lists: their texts in order with their codes.
struct CCodedText {
    const char* text;
    int code;
};
const std::vector<CCodedText>& statusChoices();
const std::vector<CCodedText>& periodSwitchChoices();
const std::vector<CCodedText>& viaSruChoices();
const std::vector<CCodedText>& deferralChoices();
const std::vector<CCodedText>& sruFiledChoices();
const std::vector<CCodedText>& declarationPeriodChoices();
// The code of a text in the list; `none` for a text it lacks.
int codeOfText(std::span<const CCodedText> list, const RWCString& text, int none);
RWCString textOfCode(std::span<const CCodedText> list, int code);
// The list's texts in order.
std::vector<RWCString> textsOf(std::span<const CCodedText> list);

// A period "YYYYMMDD-YYYYMMDD" with both dates valid and the second not before the first, or the
// empty text; and a person-number range of 13 or 1 characters.
bool isAcceptedPeriod(const RWCString& text);
bool isAcceptedRange(const RWCString& text);

} // namespace tabdef
