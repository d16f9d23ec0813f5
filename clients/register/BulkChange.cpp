#include "clients/register/BulkChange.h"

#include "core/PersonalNo.h"
#include "db/CMyADODataBase.h"
#include "db/ClientImport.h"
#include "db/TableOps.h"
#include "db/VariantValues.h"

#include <set>
#include <vector>

namespace {

constexpr const char* kTaxProgram = "fjalor";
constexpr int kByPlan = 1;

bool allStaff(const RWCString& staff) {
    return staff == kAllStaffText;
}

// Limits the statement to the rows of the one member of staff, unless all staff are chosen.
void limitToStaff(RWCString& statement, BoundValues& values, const RWCString& staff) {
    if (!allStaff(staff)) {
        statement += " AND Handlaggare = ?";
        values.emplace_back(staff);
    }
}

// Runs the one statement in a transaction of its own; the number of rows it changed.
long executeCommitted(CMyADODataBase& database, const RWCString& statement, const BoundValues& values) {
    CDatabaseTransaction transaction(database);
    COwnConnection db(database);
    const long changed = db.execute(statement, values);
    transaction.commit();
    return changed;
}

// A bulk change's count of changed rows, after the statistics of the program rows were gathered
// anew when it changed any: the lists read next are planned for the values there are now.
long analysedAfter(CMyADODataBase& database, long changed) {
    if (changed > 0) {
        analyzeTables(database, {"APPDATA"});
    }
    return changed;
}

struct TaxRow {
    RWCString key;
    RWCString staff;
    int kind = 0;
};

// The tax-return rows of the clients that are not archived, on the transaction's connection.
std::vector<TaxRow> taxRows(COwnConnection& db) {
    std::vector<TaxRow> rows;
    _RecordsetPtr rs =
        db.query("SELECT BASINFO.PersonalNo AS ClientKey, COALESCE(APPDATA.Handlaggare, '') AS Staff, "
                 "COALESCE(APPDATA.Anstand, 0) AS Kind FROM BASINFO JOIN APPDATA ON APPDATA.PersonalNo = "
                 "BASINFO.PersonalNo AND APPDATA.ProgramName = ? WHERE BASINFO.Arkiverad = 0 "
                 "ORDER BY BASINFO.PersonalNo",
                 {_variant_t(kTaxProgram)}, RecordsetForm::Client);
    if (rs->GetRecordCount() == 0 || rs->GetEOF()) {
        return rows;
    }
    for (rs->MoveFirst(); !rs->GetEOF(); rs->MoveNext()) {
        TaxRow row;
        row.key = fieldText(rs, "ClientKey");
        row.staff = fieldText(rs, "Staff");
        row.kind = static_cast<int>(fieldNumber(rs, "Kind"));
        rows.push_back(row);
    }
    return rows;
}

} // namespace

long replaceDeferralKind(CMyADODataBase& database, int oldKind, int newKind, const RWCString& staff) {
    return analysedAfter(database, database.runOperation("replaceDeferralKind", -1L, [&]() -> long {
        CDatabaseTransaction transaction(database);
        // The kinds are read and replaced under the table's lock: a kind another workstation
        // stores meanwhile waits and is stored after, never replaced for the kind read here.
        clientimport::lockForRewrite(database, {"APPDATA"});
        long changed = 0;
        std::vector<TaxRow> rows;
        {
            COwnConnection db(database);
            rows = taxRows(db);
        }
        for (const TaxRow& row : rows) {
            if (row.key.isNull() || (newKind == kByPlan && !isPersonalNo(row.key))) {
                continue;
            }
            if ((!allStaff(staff) && row.staff != staff) || row.kind != oldKind) {
                continue;
            }
            COwnConnection db(database);
            changed += db.execute(
                "UPDATE APPDATA SET Anstand = ? WHERE PersonalNo = ? AND ProgramName = ?",
                {_variant_t(static_cast<double>(newKind)), _variant_t(row.key), _variant_t(kTaxProgram)});
        }
        transaction.commit();
        return changed;
    }));
}

long replaceProgramStatus(CMyADODataBase& database, int oldStatus, int newStatus, const RWCString& staff,
                          const RWCString& programKey) {
    return analysedAfter(database, database.runOperation("replaceProgramStatus", -1L, [&]() -> long {
        RWCString statement = "UPDATE APPDATA SET Status = ? WHERE Status = ?";
        BoundValues values{_variant_t(static_cast<double>(newStatus)),
                           _variant_t(static_cast<double>(oldStatus))};
        limitToStaff(statement, values, staff);
        if (!programKey.isNull()) {
            statement += " AND ProgramName = ?";
            values.emplace_back(programKey);
        }
        return executeCommitted(database, statement, values);
    }));
}

long setFiledViaSru(CMyADODataBase& database, bool on, const RWCString& staff) {
    return analysedAfter(database, database.runOperation("setFiledViaSru", -1L, [&]() -> long {
        RWCString statement =
            "UPDATE APPDATA SET LamnasViaSRU = ? WHERE LamnasViaSRU = ? AND ProgramName = ?";
        BoundValues values{_variant_t(on ? 1.0 : 0.0), _variant_t(on ? 0.0 : 1.0), _variant_t(kTaxProgram)};
        limitToStaff(statement, values, staff);
        return executeCommitted(database, statement, values);
    }));
}

long setFiledViaSruOf(CMyADODataBase& database, bool on, const std::vector<RWCString>& keys) {
    return analysedAfter(database, database.runOperation("setFiledViaSru", -1L, [&]() -> long {
        CDatabaseTransaction transaction(database);
        long changed = 0;
        std::set<RWCString> done;
        for (const RWCString& key : keys) {
            if (key.isNull() || !done.insert(key).second) {
                continue;
            }
            COwnConnection db(database);
            changed +=
                db.execute("UPDATE APPDATA SET LamnasViaSRU = ? WHERE LamnasViaSRU = ? AND ProgramName = ? "
                           "AND PersonalNo = ?",
                           {_variant_t(on ? 1.0 : 0.0), _variant_t(on ? 0.0 : 1.0), _variant_t(kTaxProgram),
                            _variant_t(key)});
        }
        transaction.commit();
        return changed;
    }));
}
