#pragma once
// Numbers to texts and back, amounts for display, rounding with the system's tolerance, and the
// numeric ids of forms, pages and fields. Number texts inside the system use '.' and no grouping,
// whatever the process locale; display texts use the regional separators below.

#include "platform/rw/RWCString.h"

// Number and text.

RWCString intToString(int value);
RWCString intToText(int value);
// Blanks removed, then white space, an optional sign and decimal digits; 0 without digits; values
// beyond 32 bits give the largest or smallest integer.
int stringToInt(const RWCString& text);
// Blanks removed, then a number with '.' and an optional exponent; reading stops at the first other
// character (so "1,5" gives 1); 0 when nothing can be read.
double stringToDouble(const RWCString& text);
// Six decimals, then trailing zeros and a trailing '.' removed: 1234.5 gives "1234.5". Zero gives
// "0" when zeroAsText is nonzero, otherwise the empty text. Empty when the text would not fit.
RWCString doubleToString(double x, int zeroAsText);
// The 12 most significant digits of x, cut (not rounded) to n decimals: 1234.5678 and 2 give
// "1234.56". No point when n is 0.
RWCString doubleToStringDecimals(double x, int n);

// The regional separators of texts shown to the user. By default the Swedish ones: decimal ','
// and a blank between groups of thousands. The program sets the user's choice at start-up.
char getDecimalSeparator();
char getThousandsSeparator();
void setRegionalSeparators(char decimalSeparator, char thousandsSeparator);
RWCString pointToDecimalSeparator(const RWCString& text);
// An amount for display: grouped thousands, two decimals, regional separators; a whole amount loses
// its ",00" unless keepZeroDecimals is nonzero.
RWCString formatAmount(const RWCString& numberText, int keepZeroDecimals);
// A blank between each group of three digits of the integer part (4 to 10 digits).
RWCString groupThousands(const RWCString& text);
// A count for display: its digits in groups of three with a blank between ("50 000").
RWCString countText(long long n);
// An amount text with a decimal comma or point, grouped as groupThousands does. Without decimals
// the decimal part is dropped; with them a whole amount gets the decimal separator and "00". A
// blank text gives "0" when zeroWhenEmpty is nonzero, else the empty text.
RWCString formatAmountText(const RWCString& text, int withDecimals, int zeroWhenEmpty);
// "1 234,00" becomes "1 234"; other texts stay as they are.
RWCString shortenWholeAmount(const RWCString& text);

// Arithmetic and rounding. Every floor and ceiling adds the tolerance first.

inline constexpr double kRoundingTolerance = 0.0005;

int absInt(int value);
double absDouble(double x);
double minDouble(double a, double b);
double maxDouble(double a, double b);
double positivePart(double x);
double negativePart(double x);
double negativePartMagnitude(double x);
double roundDown(double x);
// ceil(x + tolerance): an integral x gives x + 1.
double roundUp(double x);
double roundHalfUp(double x);
double roundToDecimals(int n, double x);
double roundDownToDecimals(int n, double x);
// x in thousands, halves to the even thousand; the result counts thousands.
double roundThousandsToEven(double x);
double floorToMultiple(int n, double x);
double ceilToMultiple(int n, double x);
double mulDiv(double a, double b, double c);
double power(double x, double y);
double squareRoot(double x);
int maxIntValue();
int minIntValue();
double maxDoubleValue();
double minPositiveDouble();

// Ids. Page key = form number * 1000 + page number (180000 is page 0 of form 180); field id =
// page key * 1000 + field number (180000300 is field 300 on page 0 of form 180).

// a * 1000 + b: the page key of (form, page) or the field id of (page key, field).
int makeFieldId(int a, int b);
int formNoOfFieldId(int fieldId);
// The page key of a field id.
int pageNoOfFieldId(int fieldId);
int pageNoOfId(int fieldId);
int fieldNoOfFieldId(int fieldId);
