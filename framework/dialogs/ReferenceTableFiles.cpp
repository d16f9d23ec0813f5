/*
 * Builds the names of the reference-table files from a table letter and two year digits, and tests
 * whether such a file exists. The digits start from the program's year plus one and can be moved
 * by a selector before they are put into a name.
 */
#include "framework/dialogs/ReferenceTableFiles.h"

#include "core/FilesAndPaths.h"
#include "core/NumberText.h"
#include "core/ProgramYear.h"

RWCString taxationYearText() {
    return intToString(stringToInt(kProgramYear) + 1);
}

RWCString taxationYearDigits() {
    return taxationYearText()(2, 2);
}

RWCString yearDigitsOfSelector(int selector, const RWCString& currentDigits, RWCString* fourDigitYear) {
    RWCString digits;
    switch (selector) {
    case 0: {
        // "00" gives -1 and so becomes "99", while "10" gives a plain "9" that is padded further
        // down.
        const int previous = stringToInt(currentDigits) - 1;
        digits = previous < 0 ? RWCString("99") : intToString(previous);
        break;
    }
    case 2: {
        const int next = stringToInt(currentDigits) + 1;
        digits = next > 99 ? RWCString("00") : intToString(next);
        break;
    }
    case 4:
        digits = "96";
        break;
    case 8:
        digits = "97";
        break;
    case 16:
        digits = "99";
        break;
    case 32:
        digits = "00";
        break;
    default:
        digits = currentDigits;
        break;
    }
    // Converting a number drops its leading zero, but the file names need two digits: "9" becomes
    // "09".
    if (digits.length() == 1) {
        digits = "0" + digits;
    }
    if (fourDigitYear) {
        *fourDigitYear = (digits[0] == '9' ? RWCString("19") : RWCString("20")) + digits;
    }
    return digits;
}

// Kind T with "14" gives KOMM1401.ARR and KOMM1402.ARR. Kinds A and B have fixed names and ignore
// the digits.
CReferenceTableNames referenceTableNames(char kind, const RWCString& digits) {
    CReferenceTableNames names;
    switch (kind) {
    case 'T':
        names.dataFile = "KOMM" + digits + "01.ARR";
        names.secondDataFile = "KOMM" + digits + "02.ARR";
        break;
    case 'C':
        names.dataFile = "BIL" + digits + ".ARR";
        break;
    case 'D':
        names.dataFile = "KONTO" + digits + ".ARR";
        break;
    case 'S':
        names.dataFile = "AKTIE" + digits + ".ARR";
        names.indexFile = "AKTIE" + digits + ".IND";
        break;
    case 'I':
        names.dataFile = "BORSINFO" + digits + ".ARR";
        names.indexFile = "BORSINFO" + digits + ".IND";
        break;
    case 'A':
        names.dataFile = "SKADR1.ARR";
        break;
    case 'B':
        names.dataFile = "SKADRADB.ARR";
        break;
    default:
        break;
    }
    return names;
}

bool retriesWithPreviousYear(char kind) {
    return kind == 'S' || kind == 'I';
}

bool referenceFileExists(const RWCString& name) {
    // An empty name is refused first, since the path built from it would point at the program
    // folder itself.
    return !name.isNull() && fileExists(getProgramFolder() + "/" + name) != 0;
}
