// The text and number functions of the core on the texts a user leaves behind in a field: empty,
// one character, a lone sign or separator, a blank. None may throw; most give the empty text back
// for the empty text.

#include "core/DateArithmetic.h"
#include "core/Dates.h"
#include "core/FieldText.h"
#include "core/FilesAndPaths.h"
#include "core/NumberText.h"
#include "core/PersonalNo.h"
#include "core/SwedishText.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One row of the table: a label for failure messages, the call itself, and whether the empty text
// must come back empty. A new function is covered by adding a row; the test body needs no change.
struct TextFunction {
    const char* name;
    // The wrapper gives functions with different parameters one signature. Several rows join two
    // results with +, which is enough for the empty check, since a joined text is empty only when
    // both halves are.
    std::function<RWCString(const RWCString&)> call;
    // A row with false is still called with every input, but its result is not compared with
    // anything.
    bool emptyGivesEmpty;
};

// The functions whose result is a text; the others are called for their lack of exceptions.
const TextFunction kTextFunctions[] = {
    {"groupThousands", [](const RWCString& s) { return groupThousands(s); }, true},
    {"formatAmountText 0 0", [](const RWCString& s) { return formatAmountText(s, 0, 0); }, true},
    {"formatAmountText 1 0", [](const RWCString& s) { return formatAmountText(s, 1, 0); }, true},
    {"formatAmountText 0 1", [](const RWCString& s) { return formatAmountText(s, 0, 1); }, false},
    {"formatAmount", [](const RWCString& s) { return formatAmount(s, 0); }, false},
    {"shortenWholeAmount", [](const RWCString& s) { return shortenWholeAmount(s); }, true},
    {"pointToDecimalSeparator", [](const RWCString& s) { return pointToDecimalSeparator(s); }, true},
    {"toUpperSwedish", [](const RWCString& s) { return toUpperSwedish(s); }, true},
    {"trimLeft trimRight", [](const RWCString& s) { return trimLeft(trimRight(s)); }, true},
    {"dropFirstChar", [](const RWCString& s) { return dropFirstChar(s); }, true},
    {"dropLastChar", [](const RWCString& s) { return dropLastChar(s); }, true},
    {"subString", [](const RWCString& s) { return subString(s, 0, 1) + subString(s, -1, 0); }, true},
    {"fitToWidth", [](const RWCString& s) { return fitToWidth(s, 0) + fitToWidth(s, -1); }, true},
    {"percentText", [](const RWCString& s) { return percentText(s, 0); }, true},
    {"oemToAnsi", [](const RWCString& s) { return oemToAnsi(ansiToOem(s)); }, true},
    {"formatDateDashed", [](const RWCString& s) { return formatDateDashed(s, 0) + formatDateDashed(s, 1); },
     true},
    {"ymdToDashed", [](const RWCString& s) { return ymdToDashed(s); }, true},
    {"dashedToYmd", [](const RWCString& s) { return dashedToYmd(s); }, true},
    {"undashDate", [](const RWCString& s) { return undashDate(s) + removeDateDashes(s); }, true},
    {"dashAfterYear", [](const RWCString& s) { return dashAfterYear(s); }, true},
    {"dropCentury", [](const RWCString& s) { return dropCentury(s) + completeCentury(s, 1); }, true},
    {"yearOfDate", [](const RWCString& s) { return yearOfDate(s) + monthOfDate(s) + dayOfDate(s); }, true},
    {"datePart", [](const RWCString& s) { return datePart(s, 'm') + yearPart(s, 'e'); }, true},
    {"firstFourOfYmd", [](const RWCString& s) { return firstFourOfYmd(s) + lastFourOfYmd(s); }, true},
    {"weekdayName", [](const RWCString& s) { return weekdayName(s); }, true},
    {"addDaysToDate", [](const RWCString& s) { return addDaysToDate(s, 1); }, true},
    {"nextPeriodAfter", [](const RWCString& s) { return nextPeriodAfter(s); }, true},
    {"addOneMinuteToTime", [](const RWCString& s) { return addOneMinuteToTime(s); }, true},
    {"formatPersonalNo", [](const RWCString& s) { return formatPersonalNo(s) + removeDash(s); }, true},
    {"textOfFormatBlock", [](const RWCString& s) { return textOfFormatBlock(s); }, true},
    {"extensionOfPath", [](const RWCString& s) { return extensionOfPath(s) + driveOfPath(s); }, false},
    {"subtractDaysFromDate", [](const RWCString& s) { return subtractDaysFromDate(s, 1); }, false},
    {"nextYearDate", [](const RWCString& s) { return nextYearDate(s); }, false},
    {"padMonthText", [](const RWCString& s) { return padMonthText(s) + padDayText(s); }, false},
    {"addToNumberText", [](const RWCString& s) { return addToNumberText(s, 1); }, false},
    {"mainTaxFormOf", [](const RWCString& s) { return mainTaxFormOf(s) + mainTaxFormTitle(s); }, false},
    {"tests and numbers",
     [](const RWCString& s) {
         // Targets for the functions that answer through reference parameters. They are not read
         // afterwards; only the calls matter.
         int end = 0, y = 0, m = 0, d = 0;
         double g3 = 0, g4 = 0, g6 = 0;
         RWCString a, b, c, e;
         // Adding the results up is just a way to make all these calls in one expression, and the
         // total has no meaning. compareSwedish is called both ways round so that the empty text
         // is met on either side.
         const double sum = stringToDouble(s) + stringToInt(s) + isValidDate(s) + isValidDateRange(s, end) +
                            isValidYearMonthText(s) + isValidFiscalPeriod(s) + isShorterThan555Days(s, s) +
                            hasCenturyPlus(s) + isShortNoOfThisCentury(s) + isValidMonthPeriod(s, end) +
                            isValidYearRange(s, end) + monthsInPeriod(s) + approximateDayNumberOfText(s) +
                            daysBetweenDates(s) + yearsOfPeriod(s, 1) + fiscalYearsApprox(s) +
                            isValidPersonalNo(s) + isOrgNo(s) + isPersonalNo(s) + isSamordningsnummer(s) +
                            fieldTextKind(s) + compareSwedish(s, "") + compareSwedish("", s) +
                            findChar(s, '-', 0) + countUntilAny(s, ",");
         // The targets are reused without being reset, so a later call may find values left by an
         // earlier one. That is harmless here because no value is checked.
         splitDate(s, y, m, d);
         splitYmdText(s, a, b, c);
         splitDateRange(s, a, b);
         splitYearMonth(s, y, m);
         splitMonthPeriod(s, a, b, c, e);
         splitAtLastBlank(s, 5, a, b);
         removeCurrencySign(s, a);
         parseGraphicBlock(s, y, m, g3, g4, d, g6, e);
         // Marks the total as used, so that compilers do not warn about it.
         static_cast<void>(sum);
         // The result is empty for every input, so the true below is always met. This row can fail
         // only by an exception.
         return RWCString();
     },
     true},
};

} // namespace

// Runs every row with every input. The expectations are the non-fatal kind, so one failing pair
// does not hide the pairs after it.
TEST(EdgeInputs, NoTextFunctionThrowsAndTheEmptyTextGivesTheEmptyText) {
    // The texts are single bytes in Windows-1252: \xA4 is the currency sign and \xE5 is å. The
    // longer ones are half-typed numbers, such as a sign with only a separator or a separator with
    // no digit before it.
    const char* const inputs[] = {"",  " ",    "-",  "+",  ",",   ".",  "#",  "\xA4", "0",    "5",
                                  "a", "\xE5", "-,", ",5", ".50", "-.", "1-", "--",   "  -  "};
    for (const TextFunction& f : kTextFunctions) {
        for (const char* input : inputs) {
            // Declared inside the loop so that the result of the input before cannot be mistaken
            // for this one. If the call throws, the text stays empty, and the exception alone is
            // reported.
            RWCString result;
            // The message quotes the input, since a blank or a lone sign would be hard to tell
            // from the function name alone.
            EXPECT_NO_THROW(result = f.call(input)) << f.name << "(\"" << input << "\")";
            // Only the input "" has its end mark as first character. A blank is not counted as
            // empty here, and what it gives is left open.
            if (f.emptyGivesEmpty && *input == '\0') {
                EXPECT_EQ(result.std(), "") << f.name;
            }
        }
    }
}
