// Deleting a client: its rows go from every table that holds rows of the client, in one
// transaction, so that a failure on the way leaves the client whole.

#include "db/TableOps.h"

#include "platform/ado/Transaction.h"

namespace {

// Every table with rows of a client, keyed by its PersonalNo. BYRAUPPGIFTER's PersonalNo is the
// firm's own number, and HANDLAGGARE holds no client.
constexpr const char* kClientTables[] = {
    "APPDATA",
    "BASINFO",
    "CHECKLISTAANTAGANDE",
    "CHECKLISTABETALUPPDRAG",
    "CHECKLISTABOKSLUTSMOTE",
    "CHECKLISTASTRUKTUR",
    "DOKUMENT",
    "HISTORIK",
    "MATERIALLISTA",
    "REKO1",
    "REKO2",
    "SKATTEDEK",
    "PAMINNELSESTATUS",
    "FAAB",
    "REDOVISNINGSKATTEDEKL",
    "ANSTAND",
    "CHECKRAPPKUND",
    "CHECKUTVARDUPPDRAG",
};

} // namespace

int CMyADODataBase::deleteClient(const RWCString& key) {
    if (key.isNull()) {
        return 0;
    }
    return runOperation("deleteClient", 0, [&] {
        COwnConnection db(*this);
        if (!db.isOpen()) {
            return 0;
        }
        CAdoTransaction transaction(db.connection());
        for (const char* table : kClientTables) {
            db.execute(RWCString("DELETE FROM ") + table + " WHERE PersonalNo = ?", {_variant_t(key)});
        }
        transaction.commit();
        return 1;
    });
}
