/*
 * Shows, for one interval, period and year, which clients have which reminder tasks, one client
 * per row and one task per column, and lets the date text of each task be edited in place. The
 * filters live in copy 1 and in the program settings: recalculate() loads the settings into the
 * fields and fillReport() turns the fields into two queries and the grid. A changed filter is
 * therefore stored before anything is reloaded. An edited cell goes back through storeEntry(),
 * which finds its client, task and month from the cell's position and the filters. Clicking a
 * row's picture opens that client's reminders.
 */
#include "reports/status/CAVSTAMNING_1.h"

#include "reports/ReportSettings.h"

#include "core/CTextList.h"
#include "core/FilesAndPaths.h"
#include "core/ProgramYear.h"
#include "db/CDataBase.h"
#include "db/CStatusRecKund.h"
#include "platform/rw/cp1252Literal.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace {

constexpr std::int32_t kForm = 814;
// Also the bound columnOfCell() checks against, so it must match the rows on the form.
constexpr std::int32_t kRows = 33;

// Field 603 of form 814 becomes 814000603; subtracting kForm * 1000000 gives the field number
// back.
constexpr std::int32_t id(std::int32_t field) {
    return kForm * 1000000 + field;
}

enum : std::int32_t {
    F_INTERVAL = id(603),
    F_SORT = id(605),
    F_PERIOD = id(610),
    F_STAFF = id(611),
    F_YEAR = id(617),
    F_PRINT = id(910),
    F_TASK_LIST = id(911),
};

// These texts are data as well as labels: they are compared with Intervall in STATUS and
// Intervall1 in PAMINNELSESTATUS. Changing one would cut the form off from rows already stored
// under it.
constexpr const char* kMonthly = "Månadsvis"_cp;
constexpr const char* kQuarterly = "Kvartalsvis";
constexpr const char* kYearly = "Årsvis"_cp;
constexpr const char* kAllStaff = "Alla handläggare"_cp;
// Shown where a client has no matching record for a task; such a cell is disabled, whereas a
// record with an empty date gives an empty cell that can be edited.
constexpr const char* kFiller = "- - - - - -";

// The position gives the month number in periodMonth(), so the order is fixed.
constexpr const char* kMonths[] = {"Januari", "Februari", "Mars",      "April",   "Maj",      "Juni",
                                   "Juli",    "Augusti",  "September", "Oktober", "November", "December"};

// The headers of task columns 1 ... 5 and the field number of a row's cell of each, in row 0.
constexpr std::int32_t kHeaders[] = {606, 607, 608, 609, 616};
// Paired by index with kHeaders: column k has its header in kHeaders[k] and its cells at
// kCells[k]. The fifth column is number 14, so the numbers do not rise from left to right.
constexpr std::int32_t kCells[] = {16, 17, 18, 19, 14};

// The numbers in rowFields are those of row 0. Filters and headers are in sharedFields, since they
// belong to the whole form and not to a row.
CPagedListLayout layout() {
    CPagedListLayout layout;
    layout.formNo = kForm;
    layout.rowsPerCopy = kRows;
    layout.rowFields = {3, 10, 11, 12, 14, 16, 17, 18, 19, 402};
    layout.sharedFields = {603, 605, 610, 611, 617, 606, 607, 608, 609, 616};
    return layout;
}

// The task column (0 ... 4) of a cell's field number, or -1.
int columnOfCell(std::int32_t fieldNo) {
    // Rows lie ten numbers apart and row 0 starts at 10. Field 47 gives row 3 and offset 17, which
    // is column 1; field 43 gives offset 13, which is no task cell, so the answer is -1.
    const std::int32_t row = fieldNo / 10 - 1;
    if (row < 0 || row >= kRows) {
        return -1;
    }
    const std::int32_t offset = fieldNo - 10 * row;
    for (int k = 0; k < 5; ++k) {
        if (kCells[k] == offset) {
            return k;
        }
    }
    return -1;
}

} // namespace

CAVSTAMNING_1::CAVSTAMNING_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CRvForm(collection, formKey, copyNo), list_(*this, layout()) {}

CMyADODataBase* CAVSTAMNING_1::database() const {
    CReportHost* host = reportHost();
    return host ? host->database() : nullptr;
}

// Maps a period text to the number of its Datum column: a month to itself, a quarter to its last
// month ("Kvartal 3" gives 9) and a four-digit year to 12. Other text, the empty one included,
// gives 0, which callers must handle before using it as an index.
int CAVSTAMNING_1::periodMonth(const RWCString& period) {
    for (int m = 0; m < 12; ++m) {
        if (period == kMonths[m]) {
            return m + 1;
        }
    }
    for (int q = 1; q <= 4; ++q) {
        if (period == "Kvartal " + std::to_string(q)) {
            return 3 * q;
        }
    }
    // The length is tested first, so the scan never reads beyond the four characters.
    const bool year = period.length() == 4 && std::all_of(period.data(), period.data() + 4,
                                                          [](char c) { return c >= '0' && c <= '9'; });
    return year ? 12 : 0;
}

std::int32_t CAVSTAMNING_1::fillList(std::int32_t fieldId, RWCStringDlist* list) {
    const std::int32_t answer = CRvForm::fillList(fieldId, list);
    if (!list) {
        return answer;
    }
    // The list holds pointers, so every text is appended as its own heap copy, which is not
    // deleted here.
    const auto add = [list](const RWCString& text) { list->append(new RWCString(text)); };
    if (fieldId == F_INTERVAL) {
        for (const char* text : {kMonthly, kQuarterly, kYearly}) {
            add(text);
        }
    } else if (fieldId == F_SORT) {
        for (const char* text : {"Kund", "Kundansvarig", "Kundnummer"}) {
            add(text);
        }
    } else if (fieldId == F_PERIOD) {
        // The choices follow the current interval. A yearly interval adds none, because
        // recalculate() then sets the period to the year and disables the field.
        const RWCString interval = getXField(F_INTERVAL);
        if (interval == kMonthly) {
            for (const char* month : kMonths) {
                add(month);
            }
        } else if (interval == kQuarterly) {
            for (int q = 1; q <= 4; ++q) {
                add("Kvartal " + std::to_string(q));
            }
        }
    } else if (fieldId == F_STAFF) {
        add(kAllStaff);
        // The blank line is a choice of its own: it selects clients with no staff member entered,
        // unlike the line above it, which drops the filter.
        add(RWCString());
        if (CMyADODataBase* db = database()) {
            CTextList staff;
            db->getHandlaggareTableList(staff);
            for (const RWCString* text : staff.list()) {
                add(*text);
            }
        }
    } else if (fieldId == F_YEAR) {
        const int year = std::atoi(kProgramYear);
        // Two years either side of the program year: 2024 would give 2022 to 2026.
        for (int y = year - 2; y <= year + 2; ++y) {
            add(std::to_string(y));
        }
    }
    return answer;
}

// Reloads the filters from the settings, fills in defaults and refills the grid. Since stored
// values overwrite the fields, a filter that has just been changed must be stored before this is
// called.
std::int32_t CAVSTAMNING_1::recalculate() {
    const std::int32_t answer = CRvForm::recalculate();
    if (CReportHost* host = reportHost()) {
        host->enableCommand(kExportToExcelCommand, true);
    }
    CProgramSettings settings = reportSettings();
    // An empty setting normally leaves the field as it is. With `always` it is written too, which
    // the staff field needs because blank is a valid choice there.
    const auto restore = [&](std::int32_t field, const RWCString& value, bool always) {
        if (always || !value.isNull()) {
            setField(field, value);
        }
    };
    restore(F_INTERVAL, settings.getSettingBasuppgifterAvtamningmanad(), false);
    restore(F_SORT, settings.getSettingBasuppgifterAvtamningkund(), false);
    restore(F_YEAR, settings.getSettingBasuppgifterAvtamningar(), false);
    restore(F_PERIOD, settings.getSettingBasuppgifterAvtamningperiod(), false);
    restore(F_STAFF, settings.getSettingBasuppgifterAvtamninghandlaggare(), true);
    if (getCopyNo() == 1) {
        if (getXField(F_INTERVAL).isNull()) {
            // Interval and period are set together, so that the period belongs to the interval.
            setField(F_INTERVAL, kMonthly);
            setField(F_PERIOD, "Januari");
        }
        if (getXField(F_SORT).isNull()) {
            setField(F_SORT, "Kund");
        }
        if (getXField(F_YEAR).isNull()) {
            setField(F_YEAR, kProgramYear);
        }
        // Comes after the year's default, because the period is copied from the year.
        if (getXField(F_INTERVAL) == kYearly) {
            setField(F_PERIOD, getXField(F_YEAR));
            enableField(F_PERIOD, 0);
        } else {
            enableField(F_PERIOD, 1);
        }
        enableFields(1, {F_INTERVAL, F_SORT, F_STAFF, F_YEAR, F_TASK_LIST});
    } else {
        // Later copies mirror the filters of copy 1 and have them disabled, so filters are edited
        // in one place.
        for (const std::int32_t field : {F_INTERVAL, F_SORT, F_PERIOD, F_STAFF, F_YEAR}) {
            setField(field, getXField(field, 1));
        }
        enableFields(0, {F_INTERVAL, F_SORT, F_PERIOD, F_STAFF, F_YEAR, F_TASK_LIST});
    }
    fillReport();
    return answer;
}

// Reads copy 1 whichever copy is calling. The interval is not among these; fieldChanged() stores
// it.
void CAVSTAMNING_1::storeFilters() {
    CProgramSettings settings = reportSettings();
    settings.setSettingBasuppgifterAvtamningkund(getXField(F_SORT, 1));
    settings.setSettingBasuppgifterAvtamningperiod(getXField(F_PERIOD, 1));
    settings.setSettingBasuppgifterAvtamninghandlaggare(getXField(F_STAFF, 1));
    settings.setSettingBasuppgifterAvtamningar(getXField(F_YEAR, 1));
}

// Builds the grid in steps: headers from the interval's tasks, the month column from the period,
// the client rows from a join, and last the enabling of cells. Filters are read from copy 1, so
// every copy shows the same selection.
void CAVSTAMNING_1::fillReport() {
    CMyADODataBase* db = database();
    if (!db) {
        return;
    }
    const RWCString interval = getXField(F_INTERVAL, 1);
    const RWCString year = getXField(F_YEAR, 1);
    const RWCString staff = getXField(F_STAFF, 1);
    // The headers: the interval's first five tasks in the order of the list's rows.
    const auto tasks =
        readListRows(*db, "fillReport", "SELECT Paminnelse FROM STATUS WHERE Intervall = ? ORDER BY Rad",
                     {_variant_t(interval)});
    // Having no result ends the fill with an emptied list. A result with zero rows goes on and
    // leaves all headers blank.
    if (!tasks) {
        list_.clear();
        return;
    }
    RWCString headers[5];
    for (std::size_t k = 0; k < 5 && k < tasks->size(); ++k) {
        headers[k] = (*tasks)[k][0];
    }
    // All five are written, blanks included, so that headers of an interval with more tasks do not
    // linger.
    for (int k = 0; k < 5; ++k) {
        setField(id(kHeaders[k]), headers[k], 1);
    }
    int month = periodMonth(getXField(F_PERIOD, 1));
    // Yearly entries are kept in the twelfth column, and a period that names no month falls back
    // to it.
    if (month == 0 || interval == kYearly) {
        month = 12;
    }
    // A column name cannot be a bound value, so the number is joined into the text; by now it is 1
    // to 12, and "Kvartal 2" reads p.Datum6. The inner join leaves out clients without an active
    // record for this interval and year.
    RWCString statement =
        "SELECT b.PersonalNo, b.Name, b.CustomNo, b.ExtraText11, p.Paminnelse1, p.Datum" +
        RWCString(std::to_string(month)) +
        " FROM BASINFO b INNER JOIN PAMINNELSESTATUS p ON p.PersonalNo = b.PersonalNo "
        "WHERE b.Arkiverad = 0 AND p.Intervall1 = ? AND p.Paminnelse2 = ? AND p.Status1 = 1";
    BoundValues values{_variant_t(interval), _variant_t(year)};
    if (staff != kAllStaff) {
        // COALESCE makes a missing staff name equal to the blank choice; a plain comparison with
        // NULL would match nothing. The placeholder is added together with its value to keep the
        // two in step.
        statement += " AND UPPER(COALESCE(b.ExtraText11, '')) = UPPER(?)";
        values.emplace_back(staff);
    }
    const RWCString sort = getXField(F_SORT, 1);
    // The sort text only picks one of three fixed column names and never enters the statement.
    // "Kundansvarig" and any unknown text sort by staff member.
    const RWCString order = sort == "Kund" ? "b.Name" : sort == "Kundnummer" ? "b.CustomNo" : "b.ExtraText11";
    // The client key after the chosen order keeps the task rows of clients of equal sort value
    // apart, so that each client is one row.
    statement += " ORDER BY COALESCE(" + order + ", ''), b.PersonalNo";
    const auto rows = readListRows(*db, "fillReport", statement, values);
    if (!rows) {
        list_.clear();
        return;
    }
    // One grid row: the client's columns from its first result row, and its date texts by task
    // name.
    struct CClientRow {
        std::vector<RWCString> client;
        std::map<RWCString, RWCString> entries;
    };
    std::vector<CClientRow> clients;
    for (const std::vector<RWCString>& row : *rows) {
        // Compares with the previous client only, which works because the query keeps a client's
        // rows together. Rows A/T1, A/T2, B/T1 give two clients, the first with two entries.
        if (clients.empty() || clients.back().client[0] != row[0]) {
            clients.push_back({row, {}});
        }
        // emplace keeps the first entry if a task occurs twice for a client.
        clients.back().entries.emplace(row[4], row[5]);
    }
    const RWCString icon = getProgramFolder() + "/inv_refresh.bmp";
    editableCells_.clear();
    list_.fill(static_cast<std::int32_t>(clients.size()), [&](std::int32_t index, std::int32_t copyNo,
                                                              std::int32_t r) {
        const CClientRow& row = clients[static_cast<std::size_t>(index)];
        setField(list_.fieldId(3, r), icon, copyNo);
        setField(list_.fieldId(10, r), row.client[1], copyNo);
        setField(list_.fieldId(11, r), row.client[3], copyNo);
        setField(list_.fieldId(12, r), row.client[2], copyNo);
        setField(list_.fieldId(402, r), row.client[0], copyNo);
        // A task beyond the fifth has no column and is shown nowhere.
        for (int k = 0; k < 5; ++k) {
            // A blank header means there is no task for this column. The lookup is skipped so that
            // an entry with an empty task name cannot appear under it.
            const auto entry = headers[k].isNull() ? row.entries.end() : row.entries.find(headers[k]);
            const std::int32_t cell = list_.fieldId(kCells[k], r);
            if (entry != row.entries.end()) {
                setField(cell, entry->second, copyNo);
                // Field ids do not tell copies apart, so only cells of this copy are collected;
                // otherwise a row on another copy would enable the same cell here.
                if (copyNo == getCopyNo()) {
                    editableCells_.push_back(cell);
                }
            } else {
                setField(cell, kFiller, copyNo);
            }
        }
    });
    // Goes through all rows, not just the filled ones, so that cells enabled by an earlier fill
    // are disabled again.
    for (std::int32_t r = 0; r < kRows; ++r) {
        for (const std::int32_t cellNo : kCells) {
            const std::int32_t cell = list_.fieldId(cellNo, r);
            enableField(cell, std::find(editableCells_.begin(), editableCells_.end(), cell) !=
                                  editableCells_.end());
        }
    }
}

std::int32_t CAVSTAMNING_1::fieldChanged(std::int32_t fieldId) {
    const std::int32_t answer = CRvForm::fieldChanged(fieldId);
    CReportHost* host = reportHost();
    if (fieldId == F_INTERVAL) {
        CProgramSettings settings = reportSettings();
        const RWCString interval = getXField(F_INTERVAL);
        settings.setSettingBasuppgifterAvtamningmanad(interval);
        if (getCopyNo() != 1) {
            return answer;
        }
        if (interval == kMonthly || interval == kQuarterly || interval == kYearly) {
            // The old period may not exist in the new interval, so it is reset to the first one,
            // or to the year.
            setField(F_PERIOD, interval == kMonthly     ? RWCString("Januari")
                               : interval == kQuarterly ? RWCString("Kvartal 1")
                                                        : getXField(F_YEAR));
            // Must come before recalculate(), which would otherwise restore the old period from
            // the settings.
            storeFilters();
            enableField(F_PERIOD, interval == kYearly ? 0 : 1);
            list_.clearComputed();
            recalculate();
            requestShowField(F_INTERVAL, 1);
        }
        return answer;
    }
    if (fieldId == F_SORT || fieldId == F_PERIOD || fieldId == F_STAFF || fieldId == F_YEAR) {
        storeFilters();
        list_.clearComputed();
        fillReport();
        requestShowField(F_INTERVAL, 1);
        return answer;
    }
    if (fieldId == F_PRINT) {
        if (host) {
            host->printForms(0, RWCString());
        }
        return 1;
    }
    if (fieldId == F_TASK_LIST) {
        // The task list supplies the headers, so a positive answer from the dialog rebuilds the
        // whole grid.
        if (host && host->runReminderList()) {
            list_.clearComputed();
            recalculate();
        }
        return answer;
    }
    if (columnOfCell(fieldId - kForm * 1000000) >= 0) {
        storeEntry(fieldId);
    }
    return answer;
}

// Saves one edited cell. The caller must have checked the id with columnOfCell(), since a column
// of -1 would index before kHeaders.
void CAVSTAMNING_1::storeEntry(std::int32_t cellId) {
    CMyADODataBase* db = database();
    const std::int32_t fieldNo = cellId - kForm * 1000000;
    const int column = columnOfCell(fieldNo);
    const std::int32_t row = fieldNo / 10 - 1;
    const RWCString key = getXField(list_.fieldId(402, row));
    const RWCString task = getXField(id(kHeaders[column]));
    // Without a client key or a task name the record cannot be identified, so nothing is saved.
    if (!db || key.isNull() || task.isNull()) {
        return;
    }
    const RWCString interval = getXField(F_INTERVAL);
    const RWCString year = getXField(F_YEAR);
    const CStatusRecKund read = db->getStatusRecKund(key, task, interval, year);
    // The record as read is kept beside the changed copy, because the save takes both. The four
    // identifying fields are set on the copy whatever the read returned.
    CStatusRecKund rec = read;
    rec.setText(CStatusRecKund::PersonalNo, key);
    rec.setText(CStatusRecKund::Paminnelse1, task);
    rec.setText(CStatusRecKund::Intervall1, interval);
    rec.setText(CStatusRecKund::Paminnelse2, year);
    const TextColumn months[] = {CStatusRecKund::Datum1,  CStatusRecKund::Datum2,  CStatusRecKund::Datum3,
                                 CStatusRecKund::Datum4,  CStatusRecKund::Datum5,  CStatusRecKund::Datum6,
                                 CStatusRecKund::Datum7,  CStatusRecKund::Datum8,  CStatusRecKund::Datum9,
                                 CStatusRecKund::Datum10, CStatusRecKund::Datum11, CStatusRecKund::Datum12};
    if (const int month = periodMonth(getXField(F_PERIOD)); month > 0) {
        // The array is in month order, so "Kvartal 3" gives 9 and writes Datum9 at index 8, the
        // same column fillReport() reads for that period.
        rec.setText(months[month - 1], getXField(cellId));
    }
    db->setSatusRecKund(rec, read);
}

std::int32_t CAVSTAMNING_1::closing() {
    const std::int32_t answer = CRvForm::closing();
    if (CMyADODataBase* db = database()) {
        // Rows without a client are never shown.
        db->executeQuestion("DELETE FROM PAMINNELSESTATUS WHERE COALESCE(PersonalNo, '') = ''", RWCString());
    }
    return answer;
}

std::int32_t CAVSTAMNING_1::fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) {
    const std::int32_t answer = CRvForm::fieldClicked(fieldId, x, y);
    // Field 3 is the row's picture; a click there is carried out as the link command.
    if (list_.rowOfField(fieldId, 3) >= 0) {
        runCommand(kLinkCommand, fieldId);
        return 1;
    }
    return answer;
}

std::int32_t CAVSTAMNING_1::runCommand(std::int32_t command, std::int32_t fieldId) {
    CRvForm::runCommand(command, fieldId);
    const std::int32_t row = list_.rowOfField(fieldId, 3);
    CReportHost* host = reportHost();
    // Checked again here, as the command may come with a field that is not a row's picture.
    if (row < 0 || !host) {
        return 0;
    }
    const RWCString key = getXField(list_.fieldId(402, row));
    // An unused row has no client key and opens nothing. The grid is reloaded only if the dialog
    // answers true.
    if (!key.isNull() && host->runClientReminders(key)) {
        recalculate();
    }
    return 0;
}
