#pragma once
// The year-bound data of the status reports and the period work sheets, read from the program
// folder's "statusperioder.txt" (data/periods): the due-date calendars of the VAT returns and of
// the employer declarations, the filing periods of the tax returns, the default months and due
// dates, and the four hand-in dates of the deferral plan. The build reads the same file with the same reader
// and stops on a fault, so that a new tax year changes data only.

#include "platform/rw/RWCString.h"

#include <memory>
#include <string_view>
#include <vector>

// One due date of a calendar: its text (a date YYYY-MM-DD, or a whole-year entry), the period
// YYYYMM it is the due date of, and for the VAT calendar its kind and whether the choice list
// offers it.
struct CDueDate {
    enum class Kind { Month, QuarterEnd, WholeYear };
    RWCString text;
    RWCString period;
    Kind kind = Kind::Month;
    bool listed = true;
};

// A filing period of the tax returns: the choice text, the fiscal-year ends it takes (YYYYMMDD,
// both included) and its two filing days (none for the period of the INK1 filers).
struct CFilingPeriod {
    RWCString text;
    long firstEnd = 0;
    long lastEnd = 0;
    RWCString firstDay;
    RWCString secondDay;
};

struct CStatusPeriods {
    std::vector<CDueDate> vatCalendar;
    std::vector<CDueDate> payrollCalendar;
    std::vector<CFilingPeriod> filingPeriods;
    RWCString vatDefaultDueDate;
    RWCString payrollDefaultDueDate;
    // Month texts ("Jan 2014").
    RWCString vatRangeFirst, vatRangeLast;
    RWCString payrollRangeFirst, payrollRangeLast;
    RWCString closingMonthsFirst, closingMonthsLast;
    RWCString closingRangeFirst, closingRangeLast;
    // The Tax Agency's four hand-in dates of the deferral plan (YYYY-MM-DD), in date order.
    std::vector<RWCString> deferralPlanDates;

    // The entry of the calendar with this text, or null.
    const CDueDate* findVat(const RWCString& text) const;
    const CDueDate* findPayroll(const RWCString& text) const;
    // The filing period with this text, or null.
    const CFilingPeriod* findFilingPeriod(const RWCString& text) const;
    // The month texts from the first to the last closing month, in calendar order.
    std::vector<RWCString> closingMonths() const;
};

// The file's name in the program folder.
inline constexpr const char* kStatusPeriodsFile = "statusperioder.txt";

// Reads the table from its UTF-8 text. Every fault (a malformed line, a date or period that is
// none, a period given twice, a default that is not in its calendar, a missing section or value)
// is added to `faults` as "rad N: ..." in Swedish; the table holds what could be read.
CStatusPeriods parseStatusPeriods(std::string_view text, std::vector<RWCString>& faults);

// The table of the program folder, read at the first call and kept. A table that cannot be read
// or holds faults reads as empty; `statusPeriodsFault` then gives the one message that says why
// (the empty text when the table was read without a fault).
const CStatusPeriods& statusPeriods();
RWCString statusPeriodsFault();

// For as long as it lives, the program reads this text in place of the program folder's table,
// with the faults it holds, as it reads the file (for the tests of a year's other data).
class CStatusPeriodsScope {
public:
    explicit CStatusPeriodsScope(std::string_view text);
    ~CStatusPeriodsScope();
    CStatusPeriodsScope(const CStatusPeriodsScope&) = delete;
    CStatusPeriodsScope& operator=(const CStatusPeriodsScope&) = delete;

    // A table as read, with the message of its faults.
    struct Loaded;

private:
    const Loaded* previous_;
    std::unique_ptr<const Loaded> loaded_;
};
