/*
 * Reads a sectioned text table of due dates and periods, checks it, and hands out the result. The
 * parser gathers rows and faults in one pass, then checks the defaults against the finished
 * calendars. A single fault empties the whole table and leaves a message in its place, so callers
 * see either a fully checked table or none. The file is loaded at first use and kept in a static
 * object. A scope object can put another text in front of it through a shared pointer, which both
 * access functions consult first.
 */
#include "reports/StatusPeriods.h"

#include "core/Dates.h"
#include "core/FilesAndPaths.h"
#include "core/NumberText.h"
#include "core/SwedishText.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/WinFiles.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

// The result is a view into the same storage, not a copy. Stripping '\r' at the end lets files
// with Windows line ends read the same as others.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// A line with n bars gives n + 1 fields, empty ones included, so "a | | b" has three and a closing
// bar adds an empty last one. The result therefore has at least one field. Splitting before the
// conversion is sound because the byte of '|' does not occur inside a longer UTF-8 character.
std::vector<RWCString> fieldsOf(std::string_view line) {
    std::vector<RWCString> fields;
    for (;;) {
        const std::size_t bar = line.find('|');
        fields.push_back(utf8ToCp1252(trimmed(line.substr(0, bar))));
        if (bar == std::string_view::npos) {
            return fields;
        }
        line.remove_prefix(bar + 1);
    }
}

bool isPeriod(const RWCString& text) {
    if (text.length() != 6) {
        return false;
    }
    // The digits are checked before the conversions below, so "201403" reaches them as 2014 and 3
    // while "2014-3" stops here.
    for (std::size_t i = 0; i < 6; ++i) {
        if (!isDigit(text[i])) {
            return false;
        }
    }
    return isValidYearMonth(stringToInt(text(0, 4)), stringToInt(text(4, 2))) != 0;
}

// The length test comes first because the indexing and the substrings rely on ten characters.
// "2014-03-12" is then checked as "20140312".
bool isDashedDate(const RWCString& text) {
    return text.length() == 10 && text[4] == '-' && text[7] == '-' &&
           isValidDate(text(0, 4) + text(5, 2) + text(8, 2)) != 0;
}

bool isEightDigitDate(const RWCString& text) {
    return text.length() == 8 && isValidDate(text) != 0;
}

// "Jan 2014" and the like.
bool isMonthText(const RWCString& text) {
    return text.length() == 8 && text[3] == ' ' && monthNumberFromAbbreviation(text(0, 3)) <= 12 &&
           isValidYearMonth(stringToInt(text(4, 4)), monthNumberFromAbbreviation(text(0, 3))) != 0;
}

RWCString twoDigits(int number) {
    RWCString text = intToString(number);
    return padLeftZeros(text, 2);
}

// "2014" + "03" of "Mar 2014": month texts in the order of their months.
RWCString monthKey(const RWCString& monthText) {
    // Compared as plain text, "Dec 2014" would sort before "Jan 2014"; the keys 201412 and 201401
    // sort by time.
    return monthText(4, 4) + twoDigits(monthNumberFromAbbreviation(monthText(0, 3)));
}

} // namespace

// The pointer leads into the vector, so it holds only until the calendar is changed or destroyed.
const CDueDate* CStatusPeriods::findVat(const RWCString& text) const {
    for (const CDueDate& entry : vatCalendar) {
        if (entry.text == text) {
            return &entry;
        }
    }
    return nullptr;
}

const CDueDate* CStatusPeriods::findPayroll(const RWCString& text) const {
    for (const CDueDate& entry : payrollCalendar) {
        if (entry.text == text) {
            return &entry;
        }
    }
    return nullptr;
}

// The parser does not compare filing periods with one another; of two with the same text, the
// first in the file is found.
const CFilingPeriod* CStatusPeriods::findFilingPeriod(const RWCString& text) const {
    for (const CFilingPeriod& period : filingPeriods) {
        if (period.text == text) {
            return &period;
        }
    }
    return nullptr;
}

std::vector<RWCString> CStatusPeriods::closingMonths() const {
    std::vector<RWCString> months;
    // An empty table has empty month texts, so it ends here with an empty list.
    if (!isMonthText(closingMonthsFirst) || !isMonthText(closingMonthsLast)) {
        return months;
    }
    int year = stringToInt(closingMonthsFirst(4, 4));
    int month = monthNumberFromAbbreviation(closingMonthsFirst(0, 3));
    const int lastYear = stringToInt(closingMonthsLast(4, 4));
    const int lastMonth = monthNumberFromAbbreviation(closingMonthsLast(0, 3));
    // Both ends are included: from "Nov 2013" to "Feb 2014" the list has four months, with the
    // year stepping up after December. A first month later than the last gives an empty list.
    while (year < lastYear || (year == lastYear && month <= lastMonth)) {
        months.push_back(monthAbbreviation(month) + " " + intToString(year));
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return months;
}

// A faulty row is reported and skipped, and reading goes on, so one run shows the faults of the
// whole text. Defaults are only collected in the loop, since their section may stand before the
// calendars they refer to.
CStatusPeriods parseStatusPeriods(std::string_view text, std::vector<RWCString>& faults) {
    CStatusPeriods table;
    std::string section;
    std::set<std::string> sections;
    std::set<std::string> vatPeriods, payrollPeriods;
    std::map<std::string, std::vector<RWCString>> defaults;
    int lineNo = 0;
    // The line number is captured by reference, so a message carries the line being read at the
    // time of the call.
    auto fault = [&](const RWCString& what) { faults.push_back("rad " + intToString(lineNo) + ": " + what); };

    while (!text.empty()) {
        ++lineNo;
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        // Without the case for a last line lacking a newline, npos + 1 would wrap to 0 and the
        // loop would never end.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            if (line.back() != ']') {
                fault("avsnittets namn saknar ]"_cp);
                continue;
            }
            section = std::string(line.substr(1, line.size() - 2));
            // A repeated section is a fault, but its rows are still read and checked. An unknown
            // name is not reported here; its rows are, in the last branch below.
            if (!sections.insert(section).second) {
                fault("avsnittet [" + RWCString(section) + "] finns redan"_cp);
            }
            continue;
        }
        const std::vector<RWCString> f = fieldsOf(line);
        if (section == "momskalender") {
            if (f.size() != 4) {
                fault("en förfallodag för moms har fyra fält"_cp);
                continue;
            }
            CDueDate entry;
            entry.text = f[0];
            entry.period = f[1];
            // Any other word in the fourth field, or an empty one, leaves the entry out of the
            // choice list without a fault.
            entry.listed = f[3] == "lista";
            if (f[2] == "månad"_cp) {
                entry.kind = CDueDate::Kind::Month;
            } else if (f[2] == "kvartal") {
                entry.kind = CDueDate::Kind::QuarterEnd;
            } else if (f[2] == "helår"_cp) {
                entry.kind = CDueDate::Kind::WholeYear;
            } else {
                fault("okänt slag \""_cp + f[2] + "\""_cp);
                continue;
            }
            if (!isPeriod(entry.period)) {
                fault("\"" + entry.period + "\" är ingen period (ÅÅÅÅMM)"_cp);
                continue;
            }
            // A whole-year entry reads "Ettårsmoms 2014" with period 201412. The other kinds need
            // a date in a later month than the period: "2014-03-12" gives "201403", which as text
            // is above "201401". Only these kinds enter vatPeriods, so a whole year may share
            // December with one of them, while a month and a quarter may not share a period.
            if (entry.kind == CDueDate::Kind::WholeYear) {
                if (entry.text != "Ettårsmoms "_cp + entry.period(0, 4) || entry.period(4, 2) != "12") {
                    fault("helårsposten ska heta \"Ettårsmoms\" och årtalet och gälla december"_cp);
                    continue;
                }
            } else if (!isDashedDate(entry.text) || entry.text(0, 4) + entry.text(5, 2) <= entry.period) {
                fault("\"" + entry.text + "\" är ingen förfallodag (ÅÅÅÅ-MM-DD) efter perioden"_cp);
                continue;
            } else if (!vatPeriods.insert(entry.period.std()).second) {
                fault("perioden " + entry.period + " har redan en förfallodag"_cp);
                continue;
            }
            // The text is the key of findVat, so a second entry with it could never be found.
            if (table.findVat(entry.text)) {
                fault("\"" + entry.text + "\" finns redan"_cp);
                continue;
            }
            table.vatCalendar.push_back(entry);
        } else if (section == "lonkalender") {
            if (f.size() != 2) {
                fault("en förfallodag för arbetsgivardeklarationen har två fält"_cp);
                continue;
            }
            CDueDate entry;
            entry.text = f[0];
            entry.period = f[1];
            if (!isPeriod(entry.period) || !isDashedDate(entry.text) ||
                entry.text(0, 4) + entry.text(5, 2) <= entry.period) {
                fault("\"" + entry.text + " | " + entry.period +
                      "\" är ingen förfallodag (ÅÅÅÅ-MM-DD) efter sin period (ÅÅÅÅMM)"_cp);
                continue;
            }
            // Both directions must be unique: one due date for a period and one period for a due
            // date. The text is looked up only if the period was new.
            if (!payrollPeriods.insert(entry.period.std()).second || table.findPayroll(entry.text)) {
                fault("perioden " + entry.period + " eller förfallodagen "_cp + entry.text + " finns redan");
                continue;
            }
            table.payrollCalendar.push_back(entry);
        } else if (section == "deklarationsperioder") {
            if (f.size() != 5) {
                fault("en deklarationsperiod har fem fält"_cp);
                continue;
            }
            CFilingPeriod period;
            period.text = f[0];
            period.firstDay = f[3];
            period.secondDay = f[4];
            // Both texts are eight digits long by the time they are compared, so text order equals
            // date order. Equal days are accepted.
            if (!isEightDigitDate(f[1]) || !isEightDigitDate(f[2]) || f[1] > f[2]) {
                fault("\"" + f[1] + " - " + f[2] + "\" är inga bokslutsdagar (ÅÅÅÅMMDD) i ordning"_cp);
                continue;
            }
            // The two filing days are checked only for being both given or both empty; their form
            // is not examined.
            if (period.firstDay.isNull() != period.secondDay.isNull()) {
                fault("en deklarationsperiod har två inlämningsdagar eller ingen"_cp);
                continue;
            }
            period.firstEnd = stringToInt(f[1]);
            period.lastEnd = stringToInt(f[2]);
            table.filingPeriods.push_back(period);
        } else if (section == "standard") {
            if (f.size() < 2) {
                fault("ett standardvärde har ett namn och ett värde"_cp);
                continue;
            }
            // A name given twice keeps its last values. A name that no check below asks for is
            // passed over without a fault.
            defaults[f[0].std()] = std::vector<RWCString>(f.begin() + 1, f.end());
        } else {
            fault(section.empty() ? RWCString("raden står före det första avsnittet"_cp)
                                  : "okänt avsnitt ["_cp + RWCString(section) + "]"_cp);
        }
    }

    // Faults from here on belong to no single row and carry the number after the last line: 41 for
    // a text of 40 lines.
    ++lineNo;
    for (const char* name : {"momskalender", "lonkalender", "deklarationsperioder", "standard"}) {
        if (!sections.contains(name)) {
            fault("avsnittet [" + RWCString(name) + "] saknas"_cp);
        }
    }
    auto single = [&](const char* name, RWCString& value) {
        const auto it = defaults.find(name);
        if (it == defaults.end() || it->second.size() != 1) {
            fault("standardvärdet "_cp + RWCString(name) + " saknas eller har fel antal fält"_cp);
            return;
        }
        value = it->second[0];
    };
    // The two targets are set only when both months are valid and in order, so a faulty range
    // leaves them empty. The same month twice is a valid range.
    auto range = [&](const char* name, RWCString& first, RWCString& last) {
        const auto it = defaults.find(name);
        if (it == defaults.end() || it->second.size() != 2 || !isMonthText(it->second[0]) ||
            !isMonthText(it->second[1]) || monthKey(it->second[0]) > monthKey(it->second[1])) {
            fault("standardvärdet "_cp + RWCString(name) +
                  " ska vara två månader i ordning (\"Jan 2014 | Dec 2014\")"_cp);
            return;
        }
        first = it->second[0];
        last = it->second[1];
    };
    single("momsdag", table.vatDefaultDueDate);
    single("londag", table.payrollDefaultDueDate);
    range("momsperiod", table.vatRangeFirst, table.vatRangeLast);
    range("lonperiod", table.payrollRangeFirst, table.payrollRangeLast);
    range("bokslutsmanader", table.closingMonthsFirst, table.closingMonthsLast);
    range("bokslutsperiod", table.closingRangeFirst, table.closingRangeLast);
    // The search looks for a neighbour pair that does not rise; finding none means that the four
    // dates are strictly ascending. The form is checked first, as text order matches date order
    // only for well-formed dates.
    if (const auto it = defaults.find("anstandsplan");
        it != defaults.end() && it->second.size() == 4 &&
        std::all_of(it->second.begin(), it->second.end(), isDashedDate) &&
        std::adjacent_find(it->second.begin(), it->second.end(), [](const RWCString& a, const RWCString& b) {
            return a >= b;
        }) == it->second.end()) {
        table.deferralPlanDates = it->second;
    } else {
        fault("standardvärdet anstandsplan ska vara fyra datum (ÅÅÅÅ-MM-DD) i ordning"_cp);
    }
    // A missing default was already reported by single, and the null test avoids a second message.
    // The calendar holds accepted rows only, so a default naming a rejected row is faulted as
    // well.
    if (!table.vatDefaultDueDate.isNull() && !table.findVat(table.vatDefaultDueDate)) {
        fault("momsdag " + table.vatDefaultDueDate + " finns inte i momskalendern"_cp);
    }
    if (!table.payrollDefaultDueDate.isNull() && !table.findPayroll(table.payrollDefaultDueDate)) {
        fault("londag " + table.payrollDefaultDueDate + " finns inte i lönekalendern"_cp);
    }
    return table;
}

// Holds either a table with an empty fault or a fault with an empty table, never both filled.
struct CStatusPeriodsScope::Loaded {
    CStatusPeriods table;
    RWCString fault;
};

namespace {

using CLoadedPeriods = CStatusPeriodsScope::Loaded;

RWCString tablePath() {
    return getProgramFolder() + "/" + kStatusPeriodsFile;
}

CLoadedPeriods periodsOf(const RWCString& path, std::string_view text) {
    CLoadedPeriods loaded;
    std::vector<RWCString> faults;
    CStatusPeriods table = parseStatusPeriods(text, faults);
    if (!faults.empty()) {
        loaded.fault = "Tabellen över förfallodagar och perioder ("_cp + path + ") har " +
                       intToString(static_cast<int>(faults.size())) + " fel. De första är:"_cp;
        // The message gives the full count but quotes at most five faults: with twelve it says 12
        // and lists the first five.
        for (std::size_t i = 0; i < faults.size() && i < 5; ++i) {
            loaded.fault += "\r\n" + faults[i];
        }
        return loaded;
    }
    loaded.table = std::move(table);
    return loaded;
}

CLoadedPeriods loadPeriods() {
    const RWCString path = tablePath();
    const win::FileContents file = win::readWholeFile(winSystemPath(path));
    if (file.status != win::FileContents::Ok) {
        CLoadedPeriods loaded;
        loaded.fault = "Tabellen över förfallodagar och perioder ("_cp + path + ") kunde inte läsas: "_cp +
                       (file.status == win::FileContents::Missing ? RWCString("filen finns inte")
                                                                  : win::fileErrorText(file.error)) +
                       ".";
        return loaded;
    }
    return periodsOf(path, file.bytes);
}

// Null means that the program folder's table applies. The pointer is not owning and has no lock,
// so a scope should not start or end while another thread reads the table.
const CLoadedPeriods* scoped = nullptr;

const CLoadedPeriods& loaded() {
    if (scoped) {
        return *scoped;
    }
    // Runs once, at the first call without a scope. A failed read is kept too, so a file corrected
    // later takes effect only after a restart.
    static const CLoadedPeriods periods = loadPeriods();
    return periods;
}

} // namespace

// The text is parsed before the body sets the pointer, so an exception while parsing leaves the
// former table in force. Fault messages name the program folder's path here too.
CStatusPeriodsScope::CStatusPeriodsScope(std::string_view text)
    : previous_(scoped), loaded_(std::make_unique<const Loaded>(periodsOf(tablePath(), text))) {
    scoped = loaded_.get();
}

// The former table is restored before loaded_ is destroyed. Nested scopes must therefore end in
// reverse order, or the pointer would lead to a destroyed table.
CStatusPeriodsScope::~CStatusPeriodsScope() {
    scoped = previous_;
}

// Outside a scope the reference holds until the program ends; one taken inside a scope must not
// outlive it.
const CStatusPeriods& statusPeriods() {
    return loaded().table;
}

RWCString statusPeriodsFault() {
    return loaded().fault;
}
