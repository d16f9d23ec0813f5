#pragma once
// Day-exact date arithmetic over date texts (YYYYMMDD) through the date library: dates moved by
// days, the next fiscal period, days and years of a period, the last working day before today
// and the next minute of a clock time.

#include "platform/rw/RWCString.h"

RWCString addDaysToDate(const RWCString& date, int n);
RWCString subtractDaysFromDate(const RWCString& date, int n);
RWCString nextPeriodAfter(const RWCString& period);
int daysBetweenDates(const RWCString& period);
double yearsOfPeriod(const RWCString& period, int flag);
double yearsOfPeriodFromDates(const RWCString& start, const RWCString& end, int flag);
double yearsOfPeriodApprox(const RWCString& start, const RWCString& end);
double fiscalYearsApprox(const RWCString& period);
// The last working day before today as YYMMDD: weekends and public holidays are skipped.
RWCString previousWorkingDay();
RWCString addOneMinuteToTime(const RWCString& time);
