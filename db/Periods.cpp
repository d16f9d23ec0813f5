// A client's month rows of VAT and payroll returns in REDOVISNINGSKATTEDEKL: creating them over a
// range of months, recording the VAT kind and range on them, testing and deleting them, and the
// codes of the VAT kinds and months. Each operation has a connection of its own and runs the same
// statements on both database kinds.

#include "db/TableOps.h"

#include "core/CTextList.h"
#include "core/NumberText.h"
#include "core/PersonalNo.h"
#include "core/ProgramYear.h"
#include "db/CAppDataRec.h"
#include "db/RowStatements.h"
#include "db/VariantValues.h"
#include "platform/ado/Transaction.h"
#include "platform/rw/cp1252Literal.h"

#include <cstdlib>
#include <set>

namespace {

constexpr const char* kTillsvidare = "Tillsvidare";
constexpr const char* kTaxReturnProgram = "fjalor";
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "Maj", "Jun",
                                   "Jul", "Aug", "Sep", "Okt", "Nov", "Dec"};

struct KindCode {
    const char* text;
    const char* code;
};
constexpr KindCode kKinds[] = {{"Mån"_cp, "1"}, {"Kv", "2"}, {"År"_cp, "0"}, {"Ingen", "3"}};

int programYear() {
    return std::atoi(kProgramYear);
}

int previousYear() {
    return std::atoi(kPreviousProgramYear);
}

// "Tillsvidare" ends a range with the month after the three years that begin with the program
// year ("201601").
int openEndCode() {
    return (programYear() + 3) * 100 + 1;
}

RWCString openEndText(const RWCString& last) {
    return last == kTillsvidare ? intToString(openEndCode()) : last;
}

// A month code YYYYMM of a real month.
bool isMonthCode(int code) {
    const int month = code % 100;
    return code >= 100001 && code <= 999912 && month >= 1 && month <= 12;
}

int nextMonth(int code) {
    return code % 100 == 12 ? (code / 100 + 1) * 100 + 1 : code + 1;
}

// The months of the range once each, in calendar order, with the previous year's twelve before
// them when asked for. A range that does not run from an earlier real month to a later one gives
// no months.
std::set<int> monthsOf(const RWCString& first, const RWCString& last, bool withPreviousYear) {
    std::set<int> months;
    if (withPreviousYear) {
        for (int m = 1; m <= 12; ++m) {
            months.insert(previousYear() * 100 + m);
        }
    }
    const int from = stringToInt(first);
    const int to = last == kTillsvidare ? openEndCode() : stringToInt(last);
    if (isMonthCode(from) && isMonthCode(to)) {
        for (int code = from; code <= to; code = nextMonth(code)) {
            months.insert(code);
        }
    }
    return months;
}

// Gives the client a row of the tax-return program in APPDATA with the record's defaults, unless
// it has one or its key is no personal or organisation number. Not getAppDataFjalorExist and
// addNewAppDataToDB: a failed look-up here adds nothing, and a failed addition shows its box.
void addTaxReturnProgramRow(CMyADODataBase& database, const RWCString& key) {
    try {
        COwnConnection db(database);
        if (!db.isOpen()) {
            return;
        }
        const CMyADODataBase::SearchStatement s =
            CMyADODataBase::getAppDataSearchString(key, kTaxReturnProgram);
        if (db.query(s.text, s.values)->GetRecordCount() > 0) {
            return;
        }
    } catch (const _com_error& e) {
        database.showComError(e, "getAppDataFjalorExist");
        return;
    }
    if (key.isNull() || !isValidPersonalNo(key)) {
        return;
    }
    database.runOperation("addNewAppDataToDB", [&] {
        COwnConnection db(database);
        if (!db.isOpen()) {
            return;
        }
        _RecordsetPtr rs = db.newRecordset("addNewAppDataToDB");
        if (!rs) {
            return;
        }
        openInForm(rs, db.connection(), "APPDATA", {}, RecordsetForm::Table);
        CAppDataRec row;
        row.setText(CAppDataRec::PersonalNo, key);
        row.setText(CAppDataRec::ProgramName, kTaxReturnProgram);
        rowstatements::writeBound(rs, row, true, CAppDataRec::PersonalNo.index);
    });
}

constexpr const char* kInsertMonth =
    "INSERT INTO REDOVISNINGSKATTEDEKL (PersonalNo, Period, Momstyp, Aktuellmoms, UnderlagBok, FardigBok, "
    "LamnadBok, UnderlagLon, FardigLon, LamnadLon, Kommentar, PeriodFrom, PeriodTo, KommentarMoms, "
    "UtbetaldLon, ExtraText3, ExtraNum1, ExtraNum2, ExtraNum3) "
    "VALUES (?, ?, '', '3', '', '', '', '', '', '', '', '', '', '', '', '', 0, 0, 0)";

} // namespace

RWCString CMyADODataBase::momstypTextToCode(RWCString kind) {
    for (const KindCode& k : kKinds) {
        if (kind == k.text) {
            return k.code;
        }
    }
    return "3";
}

RWCString CMyADODataBase::momstypCodeToText(RWCString code) {
    for (const KindCode& k : kKinds) {
        if (code == k.code) {
            return k.text;
        }
    }
    return RWCString();
}

RWCString CMyADODataBase::periodTextToCode(RWCString month) {
    for (int year : {previousYear(), programYear()}) {
        for (int m = 0; m < 12; ++m) {
            if (month == RWCString(kMonths[m]) + intToString(year)) {
                return intToString(year * 100 + m + 1);
            }
        }
    }
    return RWCString();
}

bool CMyADODataBase::periodExist(RWCString key) {
    return runOperation("periodExist", false, [&] {
        COwnConnection db(*this);
        if (!db.isOpen()) {
            return false;
        }
        return db.query("SELECT PersonalNo FROM REDOVISNINGSKATTEDEKL WHERE PersonalNo = ?",
                        {_variant_t(key)})
                   ->GetRecordCount() > 0;
    });
}

void CMyADODataBase::deletePeriod(RWCString key, RWCString first, RWCString last) {
    runOperation("deletePeriod", [&] {
        COwnConnection db(*this);
        if (db.isOpen()) {
            db.execute(
                "DELETE FROM REDOVISNINGSKATTEDEKL WHERE PersonalNo = ? AND (Period >= ? AND Period <= ?)",
                {_variant_t(key), _variant_t(first), _variant_t(last)});
        }
    });
}

bool CMyADODataBase::getLoneadminList(CTextList& list) {
    bool found = false;
    try {
        COwnConnection db(*this);
        if (!db.isOpen()) {
            return false;
        }
        // Only the client key is read: a join of all columns names its two keys alike.
        _RecordsetPtr rs =
            db.query("SELECT DISTINCT REKO1.PersonalNo FROM REKO1 LEFT JOIN REDOVISNINGSKATTEDEKL "
                     "ON (REKO1.PersonalNo = REDOVISNINGSKATTEDEKL.PersonalNo) "
                     "WHERE REDOVISNINGSKATTEDEKL.PersonalNo IS NULL AND REKO1.Loneadmin = 'X'",
                     {}, RecordsetForm::Client);
        if (rs->GetRecordCount() == 0) {
            return false;
        }
        found = true;
        for (rs->MoveFirst(); !rs->GetEOF(); rs->MoveNext()) {
            list.insertSorted(fieldText(rs, "REKO1.PersonalNo"), 0);
        }
    } catch (const _com_error& e) {
        showComError(e, "getLoneadminList");
    }
    return found;
}

bool CMyADODataBase::createPeriod(RWCString key, RWCString first, RWCString last, RWCString kind,
                                  bool withPreviousYear, bool force) {
    bool inserted = false;
    const std::set<int> months = monthsOf(first, last, withPreviousYear);
    runOperation("createPeriod", [&] {
        COwnConnection db(*this);
        if (db.isOpen()) {
            // All months of the call or none; a month the client has already is never added again.
            CAdoTransaction transaction(db.connection());
            _RecordsetPtr rs =
                db.query("SELECT Period FROM REDOVISNINGSKATTEDEKL WHERE PersonalNo = ?", {_variant_t(key)});
            const bool hasMonths = rs->GetRecordCount() > 0;
            std::set<RWCString> existing;
            for (; !rs->GetEOF(); rs->MoveNext()) {
                existing.insert(fieldText(rs, "Period"));
            }
            bool added = false;
            if (!hasMonths || force) {
                for (int code : months) {
                    if (!existing.count(intToString(code))) {
                        db.execute(kInsertMonth, {_variant_t(key), _variant_t(intToString(code))});
                        added = true;
                    }
                }
            }
            transaction.commit();
            inserted = added;
        }
    });

    // A VAT status report finds the client through its row of the tax-return program; the row is
    // made also when the months could not be.
    if (!kind.isNull() && kind != "Ingen") {
        addTaxReturnProgramRow(*this, key);
    }
    return inserted;
}

bool CMyADODataBase::updateMomsPeriod(RWCString key, RWCString first, RWCString last, RWCString kind) {
    const RWCString code = momstypTextToCode(kind);
    return runOperation("updateMomsPeriod", false, [&] {
        COwnConnection db(*this);
        if (!db.isOpen()) {
            return false;
        }
        last = openEndText(last);
        if (!first.isNull()) {
            db.execute(
                "UPDATE REDOVISNINGSKATTEDEKL SET Momstyp = ?, Aktuellmoms = ?, PeriodFrom = ?, PeriodTo = ? "
                "WHERE PersonalNo = ? AND (Period >= ? AND Period <= ?)",
                {_variant_t(kind), _variant_t(code), _variant_t(first), _variant_t(last), _variant_t(key),
                 _variant_t(first), _variant_t(last)});
        } else {
            db.execute("UPDATE REDOVISNINGSKATTEDEKL SET Momstyp = '' WHERE PersonalNo = ?",
                       {_variant_t(key)});
        }
        return true;
    });
}
