#include "clients/register/RegisterActions.h"

#include "clients/register/BulkChange.h"

#include "core/CProgramSettings.h"
#include "core/PersonalNo.h"
#include "db/CAppDataRec.h"
#include "db/CBasinfoRec.h"
#include "db/CMyADODataBase.h"

namespace {

constexpr const char* kTaxProgram = "fjalor";

// The client's tax-return row with its key and program set (at most the columns' widths), as
// read, or new with its defaults.
CAppDataRec taxRow(CMyADODataBase& database, const RWCString& key) {
    CAppDataRec row = database.getAppDataRec(key, kTaxProgram);
    row.setText(CAppDataRec::ProgramName, kTaxProgram);
    row.setText(CAppDataRec::PersonalNo, key);
    return row;
}

// The writer of the database kind in use, each of which adds the row when it is missing.
void writeRow(CMyADODataBase& database, const CAppDataRec& row) {
    if (database.databaseKind() == 1) {
        database.updateAppDataInDB(row);
    } else {
        database.addNewAppDataToDbSQLServer(row);
    }
}

// Walks the listed clients with progress from 0 to 100.
template <class Each>
void forEachListed(CMyADODataBase& database, const std::vector<RWCString>& keys, Each&& each) {
    database.reportProgress(0);
    const auto count = static_cast<float>(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        database.reportProgress(static_cast<float>(i + 1) / count * 100.0F);
        if (!keys[i].isNull()) {
            each(keys[i]);
        }
    }
    database.reportProgress(100);
    database.reportProgress(0);
}

} // namespace

void setDeferralByPlanOnPersons(CMyADODataBase& database, int tabNumber, const std::vector<RWCString>& keys) {
    if (tabNumber != 1 && tabNumber != 2) {
        return;
    }
    forEachListed(database, keys, [&](const RWCString& key) {
        if (!isPersonalNo(key)) {
            return;
        }
        CAppDataRec row = taxRow(database, key);
        row.setNumber(CAppDataRec::Anstand, 1);
        writeRow(database, row);
    });
}

void setExportViaSru(CMyADODataBase& database, int tabNumber, const std::vector<RWCString>& keys, bool on) {
    if (tabNumber == 1) {
        forEachListed(database, keys,
                      [&](const RWCString& key) { writeRow(database, taxRow(database, key)); });
    }
    setFiledViaSruOf(database, on, keys);
}

void storeCurrentClient(CProgramSettings& settings, CMyADODataBase& database, const RWCString& key) {
    if (key.isNull()) {
        return;
    }
    const CBasinfoRec client = database.getRecord(key);
    settings.setSettingAktuellKlientNamn(client.text(CBasinfoRec::Name));
    settings.setSettingAktuellKlientGatuadress(client.text(CBasinfoRec::StreetAddress));
    settings.setSettingAktuellKlientPostnummer(client.text(CBasinfoRec::ZipCode));
    settings.setSettingAktuellKlientPostadress(client.text(CBasinfoRec::City));
    settings.setSettingAktuellKlientPersonnummer(client.text(CBasinfoRec::PersonalNo));
    settings.setSettingAktuellKlientTelefonnummer(client.text(CBasinfoRec::TelephoneNo));
    // The deferral application reads this key, named for the fiscal year, as its mark that the
    // return goes via SRU: it holds the tax-return row's SRU flag.
    int found = 0;
    settings.setSettingAktuellKlientRakenskapsar(
        static_cast<int>(database.getAppDataValue(kTaxProgram, key, "LamnasViaSRU", found)));
    settings.setSettingAktuellKlientAnstandsDatumIndividuellt(
        database.getAppDataString(kTaxProgram, key, "AnstandsDatumIndividuellt", found));
}
