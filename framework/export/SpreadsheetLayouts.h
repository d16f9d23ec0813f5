#pragma once
// Where the report forms go in a spreadsheet: for each report that can be exported, the name of its
// worksheet, the title and column headings written above the data, the format block its text fields
// are styled with, and the row and column of every field of the report's first page for each copy.
// A form or field without a place gives "" and 0; only the first page of each copy is exported.

#include "platform/rw/RWCString.h"

#include <functional>
#include <vector>

// "¤ Arial##180##..." and "¤ Arial##90##...": the title (18 point bold) and the column headings
// (9 point bold), both top left.
extern const char* const kSpreadsheetTitleBlock;
extern const char* const kSpreadsheetHeaderBlock;

// The worksheet name of a report's first page (form number x 1000); "" for any other page key.
RWCString sheetNameOfPage(int pageKey);
// The format block put before the plain text of a text field when its cell style is made; "".
RWCString defaultTextFormatOfField(int pageKey, int fieldId);
// The spreadsheet column of a field; 0 when the field is not exported.
int columnOfField(int pageKey, int fieldId);
// The spreadsheet row of a field of copy `copy` (1 for the first); 0 when it is not exported.
int rowOfField(int pageKey, int fieldId, int copy);

// The text a text field shows in its cell: the field's text whole, also one that begins with the
// format-block mark or has a whole block's shape (a client's name may); the lists that go to a
// sheet format none of their fields.
RWCString spreadsheetTextOfField(const RWCString& stored);

// One title or heading cell: its place and its text, a format block followed by the cell's text.
struct CSpreadsheetHeaderCell {
    int row;
    int column;
    RWCString text;
};
// The title and headings of a report, in the order they are written; none for a page key without
// an entry. `copy1Text` gives the text of a field of the report's first copy (two reports show
// field contents among their headings).
std::vector<CSpreadsheetHeaderCell> reportHeaderCells(int pageKey,
                                                      const std::function<RWCString(int fieldId)>& copy1Text);
