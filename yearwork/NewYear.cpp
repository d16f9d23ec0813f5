/*
 * Brings the program rows of the client database into a new year: the rates alone, the rates with
 * status and dates reset, or the whole roll-over of a server database. Each run checks the
 * reference tables before it opens its transaction, then locks, reads the rows, changes them in
 * memory, writes them back together and commits last. The new values travel in one flat list,
 * whose order has to match the marks of the update and the column list given to the write-back.
 * The result carries the outcome, the counts and a message for the user.
 */
#include "yearwork/NewYear.h"

#include "core/Dates.h"
#include "core/FilesAndPaths.h"
#include "core/NumberText.h"
#include "core/PersonalNo.h"
#include "core/ReferenceTablesTaxRates.h"
#include "core/SwedishText.h"
#include "db/ClientImport.h"
#include "db/Schema.h"
#include "db/StatementWidths.h"
#include "db/TableOps.h"
#include "platform/ado/Transaction.h"
#include "platform/rw/cp1252Literal.h"
#include "yearwork/MunicipalTax.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace newyear {

namespace {

// One tax-return or program row as the operations read it; NULL reads as the empty text or 0.
struct CProgramRow {
    RWCString personalNo, programName, kommun, forsamling, lfkKod, rakenskapsAr;
    double civilstand = 0, member = 0, egen = 0, kommunSkatt = 0, forsamlSkatt = 0, begravSkatt = 0,
           anstand = 0;
};

RWCString textOf(const _RecordsetPtr& rs, const char* column) {
    const _variant_t v = rs->GetFields()->GetItem(column)->GetValue();
    return v.isNull() || v.isEmpty() ? RWCString() : RWCString(static_cast<_bstr_t>(v));
}

double numberOf(const _RecordsetPtr& rs, const char* column) {
    const _variant_t v = rs->GetFields()->GetItem(column)->GetValue();
    if (v.isNull() || v.isEmpty()) {
        return 0;
    }
    // A value that does not convert directly is taken as text and its decimal comma made a point,
    // so a rate stored as "31,25" still gives 31.25.
    try {
        return static_cast<double>(v);
    } catch (const _com_error&) {
        return stringToDouble(commaToPoint(RWCString(static_cast<_bstr_t>(v))));
    }
}

// The inner join gives one row for each program of a client; a program row without its BASINFO row
// is neither read nor written back. Civilstand is the only value besides the number that comes
// from BASINFO.
constexpr const char* kColumns =
    "SELECT BASINFO.PersonalNo AS PersonalNo, BASINFO.Civilstand AS Civilstand, APPDATA.ProgramName AS "
    "ProgramName, APPDATA.Anstand AS Anstand, APPDATA.MedlemISvenskaKyrkan AS MedlemISvenskaKyrkan, "
    "APPDATA.KommunSkatt AS KommunSkatt, APPDATA.ForsamlSkatt AS ForsamlSkatt, APPDATA.BegravSkatt AS "
    "BegravSkatt, APPDATA.Forsamling AS Forsamling, APPDATA.Kommun AS Kommun, APPDATA.LfkKod AS LfkKod, "
    "APPDATA.EgenKommunalSkatt AS EgenKommunalSkatt, APPDATA.Rakenskapsar AS Rakenskapsar "
    "FROM BASINFO INNER JOIN APPDATA ON BASINFO.PersonalNo = APPDATA.PersonalNo";

std::vector<CProgramRow> readRows(const _ConnectionPtr& connection, bool taxReturnOnly) {
    _RecordsetPtr rs;
    rs.CreateInstance("ADODB.Recordset");
    // The condition and its bound value must come and go together: one mark with one value, or no
    // mark and an empty list.
    openInForm(rs, connection, RWCString(kColumns) + (taxReturnOnly ? " WHERE APPDATA.ProgramName = ?" : ""),
               taxReturnOnly ? BoundValues{_variant_t(RWCString("fjalor"))} : BoundValues{},
               RecordsetForm::Static);
    std::vector<CProgramRow> rows;
    for (; !rs->GetEOF(); rs->MoveNext()) {
        CProgramRow r;
        r.personalNo = textOf(rs, "PersonalNo");
        r.programName = textOf(rs, "ProgramName");
        r.kommun = textOf(rs, "Kommun");
        r.forsamling = textOf(rs, "Forsamling");
        r.lfkKod = textOf(rs, "LfkKod");
        r.rakenskapsAr = textOf(rs, "Rakenskapsar");
        r.civilstand = numberOf(rs, "Civilstand");
        r.member = numberOf(rs, "MedlemISvenskaKyrkan");
        r.egen = numberOf(rs, "EgenKommunalSkatt");
        r.kommunSkatt = numberOf(rs, "KommunSkatt");
        r.forsamlSkatt = numberOf(rs, "ForsamlSkatt");
        r.begravSkatt = numberOf(rs, "BegravSkatt");
        r.anstand = numberOf(rs, "Anstand");
        rows.push_back(r);
    }
    rs->Close();
    return rows;
}

// A row whose EgenKommunalSkatt is not 0 keeps its stored rates. For the others Civilstand is the
// kind of return, so 2 or 4 brings both church fees to 0. The stored rates go in by reference:
// names that no row has leave them alone, and the write-back then stores the same values again.
void refreshRates(CProgramRow& r) {
    if (r.egen == 0) {
        getKommunalskatt(r.lfkKod, r.kommun, r.forsamling, static_cast<int>(r.member),
                         static_cast<int>(r.civilstand), r.kommunSkatt, r.forsamlSkatt, r.begravSkatt);
    }
}

// Constants only, no marks, so the text can stand between the SET marks and the keys of an update
// without moving the order of the bound values.
constexpr const char* kReset = "Status = 32, ExportedSRUDate = '', AnstandsDatumEnligtPlan = '', "
                               "AnstandsDatumIndividuellt = '', DatumEjPaborjad = '', DatumPaborjad = '', "
                               "DatumFardig = '', DatumHosKlient = '', DatumUnderskriven = '', "
                               "DatumLamnadTillSKM = '', DatumSRULamnad = '', SruLamnad = 0";

// The program rows' new values written back by `update` ("UPDATE APPDATA SET a = ?, b = ?, <fixed>
// WHERE PersonalNo = ? AND ProgramName = ?"), whose marks `values` fills row after row. Where the
// connection loads rows in bulk (the server database), they are loaded into a table of the
// session's own and carried over by one statement, so that the statements stay as few whatever the
// number of rows; elsewhere the update runs for each row. Every row's texts are held to their
// columns' widths alike.
void writeBack(const _ConnectionPtr& connection, const RWCString& update, const std::vector<const char*>& set,
               const RWCString& fixed, const BoundValues& values) {
    // The set columns and the two keys: three rates make 5 values a row, the six columns of the
    // roll-over make 8. `values` must hold whole rows of this size.
    const std::size_t perRow = set.size() + 2;
    if (!connection->LoadsInBulk()) {
        for (std::size_t at = 0; at + perRow <= values.size(); at += perRow) {
            executeBound(connection, update,
                         BoundValues(values.begin() + static_cast<std::ptrdiff_t>(at),
                                     values.begin() + static_cast<std::ptrdiff_t>(at + perRow)));
        }
        return;
    }
    const RWCString table = "kelmo_load_APPDATA";
    std::vector<RWCString> names;
    RWCString nameList, assignments;
    for (const char* column : set) {
        names.emplace_back(column);
        nameList += RWCString(column) + ", ";
        // Grows into "KommunSkatt = t.KommunSkatt, ForsamlSkatt = t.ForsamlSkatt", where t is the
        // loaded table in the final statement.
        assignments += (assignments.isNull() ? "" : ", ") + RWCString(column) + " = t." + column;
    }
    // The keys come last here because each row's values end with them, in this order.
    names.emplace_back("PersonalNo");
    names.emplace_back("ProgramName");
    // ON COMMIT DROP removes the table only at the commit, so a second write-back in the same
    // transaction would otherwise meet the table of the first.
    executeBound(connection, "DROP TABLE IF EXISTS " + table, {});
    // WITH NO DATA takes over the column types of APPDATA but no rows. The caller must have a
    // transaction open: without one the table would be gone as soon as this statement ended.
    executeBound(connection,
                 "CREATE TEMPORARY TABLE " + table + " ON COMMIT DROP AS SELECT " + nameList +
                     "PersonalNo, ProgramName FROM APPDATA WITH NO DATA",
                 {});
    constexpr std::size_t kRowsPerCall = 1000;
    BoundValues row(perRow);
    // Steps by whole rows, so no row is split between two calls: 2500 rows of 5 values go as 5000,
    // 5000 and 2500 values.
    for (std::size_t at = 0; at < values.size(); at += perRow * kRowsPerCall) {
        const std::size_t end = std::min(values.size(), at + perRow * kRowsPerCall);
        const BoundValues part(values.begin() + static_cast<std::ptrdiff_t>(at),
                               values.begin() + static_cast<std::ptrdiff_t>(end));
        // The loaded rows never pass through `update` as bound values, so their texts are checked
        // against it here, one row at a time, before the part is sent. This is the only use of
        // `update` on the bulk path.
        for (std::size_t r = 0; r + perRow <= part.size(); r += perRow) {
            std::copy(part.begin() + static_cast<std::ptrdiff_t>(r),
                      part.begin() + static_cast<std::ptrdiff_t>(r + perRow), row.begin());
            checkTextWidths(update, row);
        }
        connection->InsertRows(table, names, part);
    }
    // Both keys are needed in the match, since a client may have a row for each of several
    // programs. The fixed assignments are written once and reach just the rows that were loaded.
    executeBound(connection,
                 "UPDATE APPDATA SET " + assignments + (fixed.isNull() ? RWCString() : ", " + fixed) +
                     " FROM " + table +
                     " t WHERE APPDATA.PersonalNo = t.PersonalNo AND APPDATA.ProgramName = t.ProgramName",
                 {});
}

CRunResult taxReturnRun(const _ConnectionPtr& connection, bool reset,
                        const std::function<void(long done, long total)>& progress = {}) {
    CRunResult result;
    // Checked before anything is locked or read: with an unusable table the look-ups would find no
    // rows, which looks the same as codes and names that do not exist.
    result.message = municipalTaxTablesProblem();
    if (!result.message.isNull()) {
        result.outcome = CRunResult::TablesUnusable;
        return result;
    }
    try {
        CAdoTransaction transaction(connection);
        // The rows are read and their rates written back under the table's lock: a rate or a
        // municipality another workstation stores meanwhile waits and is stored after the refresh,
        // never written over with what the refresh read.
        clientimport::lockForRewrite(connection, {"APPDATA"});
        // The marks are the three rates, then the two keys; the values gathered below and the
        // column list given to writeBack follow the same order.
        const RWCString update =
            RWCString("UPDATE APPDATA SET KommunSkatt = ?, ForsamlSkatt = ?, BegravSkatt = ?") +
            (reset ? RWCString(", ") + kReset : RWCString()) + " WHERE PersonalNo = ? AND ProgramName = ?";
        std::vector<CProgramRow> rows = readRows(connection, true);
        BoundValues values;
        values.reserve(rows.size() * 5);
        for (CProgramRow& r : rows) {
            // Told before each row with the number already done: three rows give 0, 1 and 2 of 3,
            // and no call says 3 of 3.
            if (progress) {
                progress(result.rows, static_cast<long>(rows.size()));
            }
            refreshRates(r);
            values.insert(values.end(),
                          {_variant_t(r.kommunSkatt), _variant_t(r.forsamlSkatt), _variant_t(r.begravSkatt),
                           _variant_t(r.personalNo), _variant_t(r.programName)});
            ++result.rows;
        }
        writeBack(connection, update, {"KommunSkatt", "ForsamlSkatt", "BegravSkatt"},
                  reset ? RWCString(kReset) : RWCString(), values);
        transaction.commit();
        result.outcome = CRunResult::Done;
        result.message = RWCString();
    } catch (const _com_error& e) {
        // Rows are counted as they are prepared, before anything is written, so a failed run has
        // to take the count back.
        result.rows = 0;
        result.message = RWCString(e.Source()) + RWCString(e.Description());
    }
    // Runs after the commit and outside the try block: the rates are stored by then, and an error
    // here is not reported as a failed run.
    if (result.outcome == CRunResult::Done) {
        analyzeTables(connection, {"APPDATA"});
    }
    return result;
}

// A table can be read when it is there, holds whole records and every rate is a number.
bool tableReadable(const RWCString& name) {
    // Binary, because text mode on Windows would turn CR LF into LF and upset the length check and
    // the field offsets.
    std::ifstream in((getProgramFolder() + "/" + name).std(), std::ios::binary);
    if (!in) {
        return false;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An empty file would pass the test for whole records, so it is refused on its own.
    if (bytes.empty() || bytes.size() % kTaxRateRecordLength != 0) {
        return false;
    }
    for (std::size_t record = 0; record < bytes.size(); record += kTaxRateRecordLength) {
        // Fields 2 to 4, counted from 0, are the rates that the look-ups read as columns 3 to 5,
        // counted from 1.
        for (int field = 2; field <= 4; ++field) {
            const ArrField f = kTaxRateFields[field];
            RWCString cell(std::string(bytes, record + static_cast<std::size_t>(f.offset),
                                       static_cast<std::size_t>(f.width)));
            cell = cell.strip(RWCString::both);
            for (std::size_t i = 0; i < cell.length(); ++i) {
                const char c = cell[i];
                // "31,25" and "31.25" pass, as does a cell of blanks, which is empty once
                // stripped; "-1" or a blank between digits makes the whole table unusable.
                if (c != '\0' && c != ',' && c != '.' && (c < '0' || c > '9')) {
                    return false;
                }
            }
        }
    }
    return true;
}

} // namespace

RWCString municipalTaxTablesProblem() {
    // Both tables must be readable, since a look-up that fails by code goes on to the names. The
    // message names the first bad one; an empty text means that both can be used.
    for (const RWCString& name : {municipalTaxCodeTable(), municipalTaxNameTable()}) {
        if (!tableReadable(name)) {
            return "Kommunalskattetabellen " + name +
                   " saknas eller är felaktig. Inga kommunalskatter har uppdaterats."_cp;
        }
    }
    return RWCString();
}

CRunResult updateKommunalskatter(const _ConnectionPtr& connection,
                                 const std::function<void(long done, long total)>& progress) {
    return taxReturnRun(connection, false, progress);
}

// The same run with the reset added. Municipality, fiscal year and Anstand stay as they are here;
// only the roll-over of the server changes those.
CRunResult resetTaxProgramDataForNewYear(const _ConnectionPtr& connection,
                                         const std::function<void(long done, long total)>& progress) {
    return taxReturnRun(connection, true, progress);
}

RWCString nextFiscalYear(const RWCString& stored) {
    const RWCString value = stored.strip(RWCString::both);
    // The century is completed before the year is moved, so 120101 is taken as 2012 and not 1912.
    const RWCString moved = nextYearDate(completeCentury(value, 1));
    // A value that cannot be moved comes back as it was stored, surrounding blanks included, so
    // unreadable text is not lost.
    return isBlank(moved) ? stored : moved;
}

// A superuser passes by its own row, even where the role does not exist. The role is looked up as
// a row too, so a missing one gives no match instead of an error. A superuser on a server that has
// the role counts 2, hence the test for more than 0.
bool serverGrantsRollOver(const _ConnectionPtr& connection) {
    _RecordsetPtr rs;
    rs.CreateInstance("ADODB.Recordset");
    openInForm(
        rs, connection,
        "SELECT COUNT(*) FROM pg_roles WHERE (rolname = current_user AND rolsuper) OR (rolname = ? AND "
        "pg_has_role(current_user, oid, 'MEMBER'))",
        {_variant_t(RWCString(kRollOverRole))}, RecordsetForm::Static);
    const bool granted = static_cast<long>(rs->GetFields()->GetItem(_variant_t(0L))->GetValue()) > 0;
    rs->Close();
    return granted;
}

// PostgreSQL folds unquoted names to lower case, so the table created as ARSSKIFTE is listed as
// 'arsskifte'. The visibility test keeps to a table that the unqualified name in the second query
// can reach.
bool serverRolledOverTo(const _ConnectionPtr& connection, const RWCString& year) {
    _RecordsetPtr rs;
    rs.CreateInstance("ADODB.Recordset");
    // Asked without making the table, so that only a roll-over makes it.
    openInForm(rs, connection,
               "SELECT COUNT(*) FROM pg_class WHERE relname = 'arsskifte' AND relkind = 'r' AND "
               "pg_table_is_visible(oid)",
               {}, RecordsetForm::Static);
    const bool table = static_cast<long>(rs->GetFields()->GetItem(_variant_t(0L))->GetValue()) > 0;
    rs->Close();
    // The query below would fail without the table, and in PostgreSQL a failed statement makes the
    // rest of an open transaction unusable.
    if (!table) {
        return false;
    }
    openInForm(rs, connection, "SELECT Ar FROM ARSSKIFTE WHERE Ar = ?", {_variant_t(year)},
               RecordsetForm::Static);
    const bool done = !rs->GetEOF();
    rs->Close();
    return done;
}

RWCString alreadyRolledOverText(const RWCString& year) {
    return "Databasen är redan uppdaterad till år "_cp + year + ".";
}

RWCString withoutDiaeresis(const RWCString& name) {
    RWCString cleaned;
    for (std::size_t i = 0; i < name.length(); ++i) {
        // 0xA8 is the free-standing '¨' of code page 1252. Letters such as 'ö' (0xF6) are bytes of
        // their own and stay.
        if (name[i] != '\xA8') {
            cleaned += name[i];
        }
    }
    return cleaned;
}

CRunResult rollServerToNewYear(const _ConnectionPtr& connection, const RWCString& year,
                               const CRowProgress& progress) {
    CRunResult result;
    try {
        if (!serverGrantsRollOver(connection)) {
            result.outcome = CRunResult::NoRight;
            result.message = "Du har inte rättigheter att utföra denna funktionen!"_cp;
            return result;
        }
        result.message = municipalTaxTablesProblem();
        if (!result.message.isNull()) {
            result.outcome = CRunResult::TablesUnusable;
            return result;
        }
        CAdoTransaction transaction(connection);
        // The rows are read and written back under a lock that lets other workstations read them
        // but makes every change of theirs wait until the roll-over is committed or rolled back, so
        // that nothing they store meanwhile is written over. A second roll-over waits here too, and
        // then finds the year's mark of the first.
        executeBound(connection, "LOCK TABLE APPDATA, ANSTAND IN EXCLUSIVE MODE", {});
        // The year's mark: its key refuses a second roll-over to the same year, and only the role
        // may write it.
        executeBound(connection,
                     "CREATE TABLE IF NOT EXISTS ARSSKIFTE (Ar VARCHAR(10) PRIMARY KEY, Utford VARCHAR(30), "
                     "Anvandare VARCHAR(64))",
                     {});
        if (serverRolledOverTo(connection, year)) {
            result.outcome = CRunResult::AlreadyRolled;
            result.message = alreadyRolledOverText(year);
            return result;
        }
        // Written in the same transaction as the rows, so the mark is kept only together with
        // them: a roll-over that fails before the commit leaves no mark and can be run again.
        executeBound(connection,
                     "INSERT INTO ARSSKIFTE (Ar, Utford, Anvandare) VALUES (?, CAST(CURRENT_TIMESTAMP AS "
                     "VARCHAR(30)), "
                     "current_user)",
                     {_variant_t(year)});
        // A column added here must also go into the values gathered below, at the same place, and
        // into the list given to writeBack.
        const RWCString update =
            RWCString("UPDATE APPDATA SET Kommun = ?, KommunSkatt = ?, ForsamlSkatt = ?, "
                      "BegravSkatt = ?, Anstand = ?, Rakenskapsar = ?, FilNamn = '', ") +
            kReset + " WHERE PersonalNo = ? AND ProgramName = ?";
        // The rows of every program, not only those of the tax return as in taxReturnRun.
        std::vector<CProgramRow> rows = readRows(connection, false);
        const long total = static_cast<long>(rows.size());
        if (progress) {
            progress(0, total);
        }
        BoundValues values;
        values.reserve(rows.size() * 8);
        for (CProgramRow& r : rows) {
            // Cleaned before the refresh, because the look-up by names uses this text. The cleaned
            // name is stored even for a row that keeps its own rates.
            r.kommun = withoutDiaeresis(r.kommun);
            refreshRates(r);
            // Where isPersonalNo gives 0, an Anstand of 1 becomes 0 while 2 stays; rows with any
            // other answer keep theirs.
            if (isPersonalNo(r.personalNo) == 0 && r.anstand != 2) {
                r.anstand = 0;
            }
            // Only these two programs have their fiscal year moved; the others get back the value
            // that was read.
            if (r.programName == "fjalor" || r.programName == "Kelmo Skatt") {
                r.rakenskapsAr = nextFiscalYear(r.rakenskapsAr);
            }
            values.insert(values.end(),
                          {_variant_t(r.kommun), _variant_t(r.kommunSkatt), _variant_t(r.forsamlSkatt),
                           _variant_t(r.begravSkatt), _variant_t(r.anstand), _variant_t(r.rakenskapsAr),
                           _variant_t(r.personalNo), _variant_t(r.programName)});
            ++result.rows;
            if (progress) {
                progress(result.rows, total);
            }
        }
        // The fixed part is given again because the bulk path builds its own statement and does
        // not run `update`. The two must say the same, or the result would depend on the kind of
        // connection.
        writeBack(connection, update,
                  {"Kommun", "KommunSkatt", "ForsamlSkatt", "BegravSkatt", "Anstand", "Rakenskapsar"},
                  "FilNamn = '', " + RWCString(kReset), values);
        // Empties the whole table; the number of rows removed goes into the summary.
        result.deferrals = executeBound(connection, "DELETE FROM ANSTAND", {});
        transaction.commit();
        result.outcome = CRunResult::Done;
        result.message = RWCString();
    } catch (const _com_error& e) {
        // The try block begins before the check of rights, so a database error there ends here
        // too. The counts go back to 0 because they may have been raised before the failure.
        result.outcome = CRunResult::Failed;
        result.rows = 0;
        result.deferrals = 0;
        result.message = RWCString(e.Source()) + RWCString(e.Description());
    }
    return result;
}

// The number of clients with a moved VAT period comes from the caller, as the roll-over result
// does not supply it here.
RWCString rollOverSummary(const RWCString& year, const CRunResult& result, long vatKinds) {
    return "Databasen är uppdaterad till år "_cp + year +
           ".\r\nProgramrader som har förts över till det nya "
           "året: "_cp +
           intToString(static_cast<int>(result.rows)) + "\r\nAnstånd som har tagits bort: "_cp +
           intToString(static_cast<int>(result.deferrals)) +
           "\r\nKlienter vars momsperiod har förts över till "
           "december "_cp +
           year + ": " + intToString(static_cast<int>(vatKinds));
}

} // namespace newyear
