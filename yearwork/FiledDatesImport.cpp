/*
 * Reads a semicolon-separated text file and copies the filing dates of chosen periods into the
 * matching period rows. The file entry point only loads the bytes; the text entry point does the
 * work, taking each line through the tests of client, form and register before the update. An
 * outer transaction holds the whole import and an inner one the updates of a single line, so one
 * refused line does not end the run. The counts and kept lines gathered in the outcome are what
 * the message functions turn into text.
 */
#include "yearwork/FiledDatesImport.h"

#include "core/Dates.h"
#include "core/FilesAndPaths.h"
#include "core/NumberText.h"
#include "core/ProgramYear.h"
#include "core/SwedishText.h"
#include "db/CMyADODataBase.h"
#include "db/TableOps.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/WinFiles.h"
#include "platform/win/XdgFolders.h"
#include "yearwork/ImportTextLines.h"

#include <algorithm>

namespace {

// The indexes count from 0, so kDate = 3 is the fourth field. A line is padded to kFields entries
// before these are used, which keeps the highest, 10, in range.
constexpr int kFields = 11;
enum Field { kKey = 0, kDate = 3, kVatPeriod = 7, kVatFiled = 8, kPayrollPeriod = 9, kPayrollFiled = 10 };

bool digits(const RWCString& text, std::size_t from, std::size_t n) {
    if (text.length() < from + n) {
        return false;
    }
    for (std::size_t i = from; i < from + n; ++i) {
        if (!isDigit(text[i])) {
            return false;
        }
    }
    return true;
}

bool isMonthCode(const RWCString& text) {
    // Only the form is tested, not the month: "201313" passes as well as "201312".
    return text.length() == 6 && digits(text, 0, 6);
}

bool isMonthRange(const RWCString& text) {
    return text.length() == 13 && digits(text, 0, 6) && text[6] == '-' && digits(text, 7, 6);
}

// The period a line names: the end month of a range.
RWCString periodOf(const RWCString& field) {
    // "201301-201303" gives "201303", the six characters from index 7. A text with a hyphen but
    // too short for two months gives the empty text.
    if (field.contains("-")) {
        return field.length() >= 13 ? field(7, 6) : RWCString();
    }
    return field;
}

// Whether the period's year and month are among the chosen ones: the year is that of the period
// field as written (the start of a range), the month that of the period the date goes to (the end
// of a range); a month number outside 1 to 12 counts as December.
bool chosen(const RWCString& field, const RWCString& period, const CFiledDatesChoices& choices) {
    // For "201312-201401" the year is 2013 from the start and the month January from the end, so
    // the choices "2013" and "Jan:" take it, while "2014" and "Jan:" do not.
    const RWCString year = field.length() >= 4 ? field(0, 4) : field;
    const RWCString month = monthAbbreviation(stringToInt(period.length() >= 6 ? period(4, 2) : RWCString()));
    return (choices.year == "All" || year == choices.year) && choices.months.contains(month);
}

// A line that does not have the file's form: no client key, no date, or a period that is filed
// but is not one.
bool malformed(const std::vector<RWCString>& f) {
    if (f[kKey].isNull() || f[kDate].isNull()) {
        return true;
    }
    // A period is judged only when its return is marked "Y", so the period field of an unfiled
    // kind may hold other text. Only the VAT period may be a range.
    if (f[kVatFiled] == "Y" && !isMonthCode(f[kVatPeriod]) && !isMonthRange(f[kVatPeriod])) {
        return true;
    }
    return f[kPayrollFiled] == "Y" && !isMonthCode(f[kPayrollPeriod]);
}

// A byte of a text line: no control character (a tab aside) and none of the five bytes that the
// code page leaves undefined.
bool isTextByte(char c) {
    // char may be signed; without the conversion the bytes from 0x80 up could be negative and fall
    // among the control characters.
    const int b = unsignedChar(c);
    if (b < 0x20) {
        return b == '\t';
    }
    return b != 0x7F && b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D;
}

bool isTextLine(const RWCString& line) {
    return std::all_of(line.view().begin(), line.view().end(), isTextByte);
}

// The longest part of a bad line that the message shows.
constexpr std::size_t kShownLineBytes = 80;

// A bad line as the message shows it: what is no text as '?', a long line cut.
RWCString shownLine(const RWCString& line) {
    std::string shown(line.view().substr(0, kShownLineBytes));
    std::replace_if(
        shown.begin(), shown.end(), [](char c) { return !isTextByte(c); }, '?');
    if (line.length() > kShownLineBytes) {
        shown += "...";
    }
    return RWCString(std::move(shown));
}

// A filed period of a year outside the years of the data, which no row can hold.
bool outsideYears(const RWCString& period) {
    // If kProgramYear were 2014, the years 2013 to 2016 would be accepted, and 2012 or 2017 would
    // be outside. Of a range only the start year is looked at.
    const int year = stringToInt(period.length() >= 4 ? period(0, 4) : period);
    const int programYear = stringToInt(kProgramYear);
    return year < programYear - 1 || year > programYear + 2;
}

} // namespace

namespace {

// The lines the database refused: their count and the first of them by number.
RWCString failedLinesText(const CFiledDatesOutcome& outcome) {
    RWCString text = intToString(outcome.failedLineCount) +
                     (outcome.failedLineCount == 1 ? " rad" : " rader") +
                     " i importfilen kunde inte sparas i databasen: rad"_cp;
    for (std::size_t i = 0; i < outcome.failedLines.size(); ++i) {
        text += (i == 0 ? " " : ", ") + intToString(outcome.failedLines[i]);
    }
    if (outcome.failedLineCount > static_cast<int>(outcome.failedLines.size())) {
        text += " ...";
    }
    return text;
}

RWCString malformedLinesText(const CFiledDatesOutcome& outcome) {
    // When all bad lines were kept, the heading introduces the full list; otherwise it gives the
    // total and presents the lines as the first ones.
    const auto count = static_cast<std::size_t>(outcome.badLineCount);
    RWCString text = count <= outcome.badLines.size()
                         ? RWCString("Följande rader i importfilen har fel form och lästes inte in:"_cp)
                         : intToString(outcome.badLineCount) +
                               " rader i importfilen har fel form och lästes inte in. De första är:"_cp;
    for (const CFiledDatesBadLine& line : outcome.badLines) {
        text += "\r\nRad " + intToString(line.number) + ": " + shownLine(line.text);
    }
    return text;
}

} // namespace

RWCString filedDatesBadLinesText(const CFiledDatesOutcome& outcome) {
    if (outcome.badLineCount == 0 && outcome.failedLineCount == 0) {
        return RWCString();
    }
    if (outcome.failedLineCount == 0) {
        return malformedLinesText(outcome);
    }
    if (outcome.badLineCount == 0) {
        return failedLinesText(outcome);
    }
    return malformedLinesText(outcome) + "\r\n" + failedLinesText(outcome);
}

RWCString filedDatesSummaryText(const CFiledDatesOutcome& outcome, bool oneClient) {
    // The two modes count different things: a line that stores both a VAT and a payroll date is
    // one in `imported` but two in `periodsChanged`.
    RWCString text = oneClient ? "Antal importerade skatteuppgifter: "_cp + countText(outcome.periodsChanged)
                               : "Antal importerade skatteuppgifter till samtliga klienter: "_cp +
                                     countText(outcome.imported);
    if (outcome.unknownClients > 0) {
        text += "\nAntal rader vars klient inte finns i registret: "_cp + countText(outcome.unknownClients);
    }
    if (outcome.missingPeriods > 0) {
        text += "\nAntal rader vars period saknas hos klienten: "_cp + countText(outcome.missingPeriods);
    }
    return text;
}

RWCString administrationStartFolder(const RWCString& lastFolder, const RWCString& dataFolder) {
    if (!lastFolder.isNull()) {
        return lastFolder;
    }
    const RWCString folder = defaultFiledDatesFolder();
    // The condition groups as (folder exists or no data folder), so the default folder is returned
    // even when it is not there if there is no data folder to fall back on.
    return pathExists(folder) || dataFolder.isNull() ? folder : dataFolder;
}

RWCString defaultFiledDatesFolder() {
    return winFromSystemPath(win::xdgDataHome() + "/VovozaRora/Kelmo Dizoro");
}

RWCString filedDatesFileName() {
    return "Kelmo Dizoro.txt";
}

std::vector<RWCString> splitFiledDatesLine(const RWCString& line) {
    std::vector<RWCString> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.view().find(';', start);
        if (end == std::string_view::npos) {
            // The rest after the last semicolon is a field even when empty: "a;" gives "a" and "",
            // and an empty line gives one empty field.
            fields.emplace_back(line.view().substr(start));
            return fields;
        }
        fields.emplace_back(line.view().substr(start, end - start));
        start = end + 1;
    }
}

CFiledDatesOutcome importFiledDates(CMyADODataBase& database, const RWCString& path,
                                    const CFiledDatesChoices& choices, const RWCString& clientKey,
                                    const std::function<void(const RWCString&, float)>& progress) {
    const win::FileContents file = win::readWholeFile(winSystemPath(path));
    if (file.status != win::FileContents::Ok) {
        CFiledDatesOutcome outcome;
        outcome.error = file.status == win::FileContents::Missing ? RWCString("filen finns inte")
                                                                  : win::fileErrorText(file.error);
        return outcome;
    }
    return importFiledDatesText(database, file.bytes, choices, clientKey, progress);
}

CFiledDatesOutcome importFiledDatesText(CMyADODataBase& database, std::string_view bytes,
                                        const CFiledDatesChoices& choices, const RWCString& clientKey,
                                        const std::function<void(const RWCString&, float)>& progress) {
    CFiledDatesOutcome outcome;
    outcome.read = true;
    const CImportText text = importTextLines(bytes, false);
    int imported = 0;
    int periodsChanged = 0;
    int missingPeriods = 0;
    const bool oneClient = !clientKey.isNull();
    outcome.stored = database.runOperation("importLamnadDatum", false, [&] {
        CDatabaseTransaction transaction(database);
        for (const CImportLine& read : text.lines) {
            if (progress) {
                progress("Importerar rad "_cp + intToString(read.number),
                         100.0F * static_cast<float>(&read - text.lines.data()) /
                             static_cast<float>(text.lines.size()));
            }
            const RWCString& line = read.text;
            std::vector<RWCString> f = read.fields;
            // Short lines get empty fields up to the eleventh and longer ones keep theirs, so the
            // indexing by Field below stays in range.
            f.resize(std::max<std::size_t>(f.size(), kFields));
            const bool tooLong = oneClient && line.length() > kLongestFiledDatesLine;
            // A line over the limit is not skipped by its key, so it is reported as bad even if it
            // belongs to another client. A line of 1999 characters is still read, one of 2000 is
            // not.
            if (oneClient && !tooLong && f[kKey] != clientKey) {
                continue;
            }
            const RWCString vatPeriod = periodOf(f[kVatPeriod]);
            const bool vatChosen =
                f[kVatFiled] == "Y" && choices.vat && chosen(f[kVatPeriod], vatPeriod, choices);
            const bool payrollChosen = f[kPayrollFiled] == "Y" && choices.payroll &&
                                       chosen(f[kPayrollPeriod], f[kPayrollPeriod], choices);
            // A period that the choices take but no row of the data can hold.
            const bool foreignYear = oneClient && ((vatChosen && outsideYears(f[kVatPeriod])) ||
                                                   (payrollChosen && outsideYears(f[kPayrollPeriod])));
            // The form is tested whatever the choices are, so a malformed line is listed even when
            // its periods were not chosen.
            if (tooLong || !isTextLine(line) || malformed(f) || foreignYear) {
                ++outcome.badLineCount;
                if (outcome.badLines.size() < kKeptFiledDatesBadLines) {
                    outcome.badLines.push_back({read.number, line});
                }
                continue;
            }
            if (!database.personNoExist(f[kKey])) {
                // Counted only if the line had something chosen to store; otherwise the unknown
                // client made no difference.
                outcome.unknownClients += vatChosen || payrollChosen ? 1 : 0;
                continue;
            }
            // The line's dates are stored together or not at all; a line the database refuses is
            // told and the next one read.
            int changed = 0;
            try {
                CDatabaseTransaction lineUpdates(database);
                auto update = [&](const char* column, const RWCString& period) {
                    COwnConnection c(database);
                    // Each statement adds at most 1, however many rows it changed, so `changed`
                    // ends as 0, 1 or 2. The column name comes from the literals in the two calls
                    // below, as a column cannot be a bound parameter; the values are bound.
                    changed += c.execute(RWCString("UPDATE REDOVISNINGSKATTEDEKL SET ") + column +
                                             " = ? WHERE PersonalNo = ? AND Period = ?",
                                         {_variant_t(f[kDate]), _variant_t(f[kKey]), _variant_t(period)}) > 0
                                   ? 1
                                   : 0;
                };
                if (vatChosen) {
                    update("LamnadBok", vatPeriod);
                }
                if (payrollChosen) {
                    update("LamnadLon", f[kPayrollPeriod]);
                }
                lineUpdates.commit();
            } catch (const _com_error& e) {
                // One box for the first refused line; the others are counted in the summary.
                if (outcome.failedLineCount++ == 0) {
                    database.showComError(e, "importLamnadDatum");
                }
                if (outcome.failedLines.size() < kKeptFiledDatesBadLines) {
                    outcome.failedLines.push_back(read.number);
                }
                // Leaves `changed` uncounted: it may already be 1 when the payroll update fails
                // after the VAT one, yet neither date is kept.
                continue;
            }
            periodsChanged += changed;
            imported += changed > 0 ? 1 : 0;
            // A line that stored one of two chosen dates counts as imported, not as missing; only
            // one that stored none is missing. A line with nothing chosen adds to neither count.
            missingPeriods += changed == 0 && (vatChosen || payrollChosen) ? 1 : 0;
        }
        transaction.commit();
        return true;
    });
    if (outcome.stored) {
        analyzeTables(database, {"REDOVISNINGSKATTEDEKL"});
    }
    // Counts that speak of the database are zero when nothing was kept. The malformed lines stay,
    // since they describe the file and hold true either way.
    outcome.imported = outcome.stored ? imported : 0;
    outcome.periodsChanged = outcome.stored ? periodsChanged : 0;
    outcome.missingPeriods = outcome.stored ? missingPeriods : 0;
    if (!outcome.stored) {
        outcome.unknownClients = 0;
        outcome.failedLineCount = 0;
        outcome.failedLines.clear();
    }
    return outcome;
}
