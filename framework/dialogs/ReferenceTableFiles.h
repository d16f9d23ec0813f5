#pragma once
// The names of the reference-table files of the look-up dialogs and the choice of their year. A
// table is named by a letter (T municipal tax rates, C car benefits, D chart of accounts, S shares,
// I listed securities, A and B tax-office addresses); most of its file names carry the two last
// digits of a year, chosen by a selector from the taxation year of this edition. The files lie in
// the program folder and are only read.

#include "platform/rw/RWCString.h"

// The taxation year of this edition ("2014": the year after the program's income year) and its
// third and fourth characters ("14").
RWCString taxationYearText();
RWCString taxationYearDigits();

// The two digits that a year selector gives from the current ones: 0 the previous year, 1 the
// current, 2 the next, 4 "96", 8 "97", 16 "99", 32 "00", any other the current. The previous year
// of "00" is "99" and the next of "99" is "00". The four-digit year is "19" + the digits when they
// begin with 9, else "20" + the digits.
RWCString yearDigitsOfSelector(int selector, const RWCString& currentDigits,
                               RWCString* fourDigitYear = nullptr);

struct CReferenceTableNames {
    RWCString dataFile;
    RWCString indexFile;
    // Only the municipal tax table has one: the same rows, searched by their LKF code.
    RWCString secondDataFile;
};
// The file names of a table kind with the year digits; all empty for a letter that names no table.
CReferenceTableNames referenceTableNames(char kind, const RWCString& digits);
// Whether a missing table of this kind is looked for under the previous year's names (S and I).
bool retriesWithPreviousYear(char kind);
// Whether the file lies in the program folder.
bool referenceFileExists(const RWCString& name);
