#pragma once
// Swedish personal identity, coordination and organisation numbers (the client key PersonalNo):
// the separator, the check digit, classification by the digits and the main income-tax return form.
// Short form YYMMDDNNNC; display form with a dash after the sixth character ('+' accepted there).

#include "platform/rw/RWCString.h"

// For an 11-character text: the text without '-', '+' and blanks; any other text unchanged.
RWCString removeDash(const RWCString& text);
// For a 10-character text: characters 1-6, '-', characters 7-10; any other text unchanged.
RWCString formatPersonalNo(const RWCString& text);
int digitSum(int n);
// 1 when the text, its separator removed, is ten digits whose last is the modulus-10 check digit of
// the first nine; 0 otherwise, also for the empty text.
int isValidPersonalNo(const RWCString& text);

// The stored form of a number as a person types it: ten digits, with or without '-' or '+' (or a
// blank) after the sixth, or twelve digits that begin with the century, with or without a separator
// after the eighth. The stored form is YYMMDD-NNNC, with '+' for a person who turns a hundred in
// `currentYear` or earlier; a twelve-digit number gets its separator from the century, a ten-digit
// one keeps the one typed (a blank becomes '-'). Empty when the text is none of these forms, when
// its check digit is wrong, or when its year lies after `currentYear`.
RWCString storedPersonalNo(const RWCString& typed, int currentYear);
// The same with this year of the clock.
RWCString storedPersonalNo(const RWCString& typed);
// The same number with the other separator ('-' for '+' and '+' for '-'): the key a person had
// before, or gets after, turning a hundred. The text itself when it has neither.
RWCString otherSeparatorForm(const RWCString& stored);
// The box that refuses a number: "Felaktigt person/organisationsnummer." and the forms taken.
RWCString personalNoRefusalText();

// Classification by single characters (positions from 1; 0 for texts that are too short).
int isOrgNo(const RWCString& text);
int isOrgNoGroup1(const RWCString& text);
int isOrgNoGroup3(const RWCString& text);
int isOrgNoGroup5(const RWCString& text);
int isOrgNoGroup7(const RWCString& text);
int isOrgNoGroup8(const RWCString& text);
int isOrgNoGroup9(const RWCString& text);
int isOrgNo25200(const RWCString& text);
int isSamordningsnummer(const RWCString& text);
// 1 when none of the organisation-number tests nor the coordination-number test holds.
int isPersonalNo(const RWCString& text);

// "INK1" to "INK4" or "Annan deklaration", from the digits.
RWCString mainTaxFormOf(const RWCString& text);
RWCString mainTaxFormTitle(const RWCString& formCode);
