/*
 * Proposes a file name in two steps: buildName joins the parts that the naming type asks for, then
 * withoutForbiddenCharacters blanks what a Windows file name may not hold. The second step runs on
 * the finished name, so characters from the client's name, the format and the extension are all
 * covered. A missing part leads to a wildcard or an empty text.
 */
#include "core/DocumentNames.h"

#include "core/Dates.h"
#include "platform/rw/cp1252Literal.h"

namespace {

// The naming types of filNamn\filNamnTyp.
enum : int {
    // The switches compare these as whole values, not as bits, so a value not listed here falls to
    // the default and gives a wildcard.
    NAME_NUMBER = 0,
    NAME_NUMBER_WITH_LAST_DIGITS_AS_EXTENSION = 1,
    NAME_CUSTOMER_NUMBER = 2,
    NAME_OWN_FORMAT = 4,
    NAME_NUMBER_SHIFTED = 8,
    NAME_CLIENT_AND_TAX_YEAR = 16,
    NAME_CLIENT_AND_FISCAL_YEAR = 32,
    NAME_NUMBER_AND_END_DATE = 64,
    NAME_CUSTOMER_NUMBER_AND_END_DATE = 129,
    NAME_CLIENT_AND_END_DATE = 256,
    NAME_NAME_AND_END_DATE = 1024,
};

bool usesNumber(int type) {
    switch (type) {
    case NAME_NUMBER:
    case NAME_NUMBER_WITH_LAST_DIGITS_AS_EXTENSION:
    case NAME_NUMBER_SHIFTED:
    case NAME_CLIENT_AND_TAX_YEAR:
    case NAME_CLIENT_AND_FISCAL_YEAR:
    case NAME_NUMBER_AND_END_DATE:
    case NAME_CLIENT_AND_END_DATE:
        return true;
    default:
        return false;
    }
}

// Characters that may not stand in a file name on Windows, where the documents are shared, are
// replaced by blanks; the wildcards stay, since they mark a name that is no proposal.
RWCString withoutForbiddenCharacters(RWCString text) {
    for (std::size_t i = 0; i < text.length(); ++i) {
        const char c = text[i];
        // Where char is signed, the cp1252 letters above 0x7F are negative; c > 0 keeps them from
        // counting as control characters.
        const bool control = c > 0 && c < 0x20;
        if (control || c == '"' || c == '/' || c == ':' || c == '<' || c == '>' || c == '\\' || c == '|') {
            text[i] = ' ';
        }
    }
    return text;
}

RWCString buildName(const RWCString& number, const RWCString& name, const RWCString& customerNumber,
                    const RWCString& taxYear, const RWCString& fiscalYear, int type, const RWCString& format,
                    const RWCString& extension) {
    RWCString start, endDate;
    splitDateRange(fiscalYear, start, endDate);
    // "20230701-20240630" has 17 characters and gives "2024"; a period of another length leaves
    // the end year empty.
    const RWCString endYear = fiscalYear.length() == 17 ? fiscalYear(9, 4) : RWCString();
    const RWCString wildcard = "*" + extension;

    // The pieces below are cut at fixed positions, so a number of another length would give a
    // wrong name.
    if (usesNumber(type) && number.length() != 11) {
        return "*.*";
    }
    // YYMMDD-NNNN: the date part and the first two digits of the last four, without the dash.
    const RWCString eightDigits = number(0, 6) + number(7, 2);
    const RWCString client = number + " " + name + " " + customerNumber;

    switch (type) {
    case NAME_NUMBER:
        return eightDigits + extension;
    case NAME_NUMBER_WITH_LAST_DIGITS_AS_EXTENSION:
        // "010203-4567" gives "01020345.67"; the extension argument is not used.
        return eightDigits + "." + number(9, 2);
    case NAME_CUSTOMER_NUMBER:
        return customerNumber.isNull() ? wildcard : customerNumber + extension;
    case NAME_OWN_FORMAT:
        // A format is used only when its second character is a point, and then as it stands,
        // without the extension.
        return !format.isNull() && format[1] == '.' ? format : wildcard;
    case NAME_NUMBER_SHIFTED: {
        // "010203-4567" gives "0102034.567", and with ".mdb" the extension's last letter goes in
        // front: "b0102034.567".
        const RWCString shifted = number(0, 6) + number(7, 1) + "." + number(8, 3);
        return extension.isNull() ? shifted : extension(extension.length() - 1, 1) + shifted;
    }
    case NAME_CLIENT_AND_TAX_YEAR:
        // Without an extension the three types built on the client text give the empty text, not a
        // wildcard.
        return extension.isNull() ? RWCString() : client + " tax " + taxYear + extension;
    case NAME_CLIENT_AND_FISCAL_YEAR:
        return extension.isNull() ? RWCString() : client + " räkenskapsår "_cp + endYear + extension;
    case NAME_NUMBER_AND_END_DATE:
        return number + " " + endDate + extension;
    case NAME_CUSTOMER_NUMBER_AND_END_DATE:
        return customerNumber.isNull() ? wildcard : customerNumber + " " + endDate + extension;
    case NAME_CLIENT_AND_END_DATE:
        return extension.isNull() ? RWCString() : client + " " + endDate + extension;
    case NAME_NAME_AND_END_DATE:
        return name.isNull() ? wildcard : name + " " + endDate + extension;
    default:
        return wildcard;
    }
}

} // namespace

RWCString makeDocumentName(const RWCString& number, const RWCString& name, const RWCString& customerNumber,
                           const RWCString& taxYear, const RWCString& fiscalYear, int type,
                           const RWCString& format, const RWCString& extension) {
    return withoutForbiddenCharacters(
        buildName(number, name, customerNumber, taxYear, fiscalYear, type, format, extension));
}
