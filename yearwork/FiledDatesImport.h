#pragma once
// The import of filed VAT and payroll return dates: the administration program's text file
// "Kelmo Dizoro.txt" records, per client line, on which date a monthly VAT return and a monthly
// employer declaration were filed; the dates go into LamnadBok and LamnadLon of the client's period
// rows of REDOVISNINGSKATTEDEKL.
//
// A line holds up to eleven fields separated by ";": 1 the client key, 4 the filing date, 8 the VAT
// period (YYYYMM, or a range YYYYMM-YYYYMM: the date goes to the end month, which is chosen by its
// month and the year of the range's start), 9 "Y" when the VAT
// return was filed, 10 the payroll period (YYYYMM), 11 "Y" when the employer declaration was filed;
// the other fields are not read. An empty field is a field: "a;;b" has three. The file is read as the
// other import files are (code page 1252, or UTF-8 with or without its byte-order mark); a line
// with a byte that is no text (a control character, or a byte the code page leaves undefined) has
// not the file's form.

#include "platform/rw/RWCString.h"

#include <functional>
#include <string_view>
#include <vector>

class CMyADODataBase;

// The folder the import starts from while the setting kelmo\skatteimportkelmo is empty, and the
// file's name in the chosen folder.
RWCString defaultFiledDatesFolder();
RWCString filedDatesFileName();

// What the options dialog chose: the year ("2013", "2014" or "All"), the months (their three-letter
// names, each followed by ':', as "Jan:Mar:") and the kinds to import.
struct CFiledDatesChoices {
    RWCString year = "All";
    RWCString months;
    bool vat = true;
    bool payroll = true;
};

inline constexpr std::size_t kLongestFiledDatesLine = 1999;

// A line of the file that does not have the file's form, by its number (from 1).
struct CFiledDatesBadLine {
    int number = 0;
    RWCString text;
};

struct CFiledDatesOutcome {
    // False when the file could not be read (nothing was imported; `error` says why).
    bool read = false;
    RWCString error;
    // False when the import could not be done (the database could not be reached, or refused the
    // end of the import): none of its updates was kept.
    bool stored = false;
    // The lines whose dates were stored in at least one period row.
    int imported = 0;
    // The periods whose row took a date (a line of a period the client has no row for changes none).
    int periodsChanged = 0;
    // Good lines with a chosen filed period that stored nothing: of a client the register lacks,
    // and of a client that has no row for any of the line's chosen periods.
    int unknownClients = 0;
    int missingPeriods = 0;
    // The number of lines without the file's form, and the first of them (kKeptFiledDatesBadLines
    // at most), in the file's order.
    int badLineCount = 0;
    std::vector<CFiledDatesBadLine> badLines;
    // The lines whose update the database refused (none of that line's dates was kept), and the
    // numbers of the first of them.
    int failedLineCount = 0;
    std::vector<int> failedLines;
};

inline constexpr std::size_t kKeptFiledDatesBadLines = 5;

// The one message about the lines that were not imported: those without the file's form (their
// count and the first of them, each cut to a line's width) and those the database refused; the
// empty text when there are none.
RWCString filedDatesBadLinesText(const CFiledDatesOutcome& outcome);

// The closing message of a stored import: the count of what was stored (the lines that stored a
// date for every client, the periods that took one for one client) and the good lines that stored
// nothing because their client or period is not in the register.
RWCString filedDatesSummaryText(const CFiledDatesOutcome& outcome, bool oneClient);

// The folder that the folder choice of an import of the administration program's files (this one
// and its base data) opens on: the one chosen last (`lastFolder`), else the default folder when it
// is there, else the data folder.
RWCString administrationStartFolder(const RWCString& lastFolder, const RWCString& dataFolder);

// The fields of a line, every empty field kept.
std::vector<RWCString> splitFiledDatesLine(const RWCString& line);

// Imports the file's lines into the database in one transaction, each line's updates together: a
// line whose update fails (the first such line reported by the database object's box) keeps none
// of its dates, and the next line is read. Lines of clients that the register lacks,
// and lines whose kinds were not filed or not chosen, are passed by without a word; malformed
// lines are listed in the outcome and passed by.
//
// With a client key only the lines of that client (its key as written in field 1) are imported;
// that import also refuses, as lines without the file's form, a line longer than
// kLongestFiledDatesLine characters and a chosen filed period outside the years of the data (the
// year before the edition's to two years after it).
// `progress` is told each line read (its step and the percentage of the file done).
CFiledDatesOutcome importFiledDates(CMyADODataBase& database, const RWCString& path,
                                    const CFiledDatesChoices& choices,
                                    const RWCString& clientKey = RWCString(),
                                    const std::function<void(const RWCString&, float)>& progress = {});
// The same over the file's bytes.
CFiledDatesOutcome importFiledDatesText(CMyADODataBase& database, std::string_view bytes,
                                        const CFiledDatesChoices& choices,
                                        const RWCString& clientKey = RWCString(),
                                        const std::function<void(const RWCString&, float)>& progress = {});
