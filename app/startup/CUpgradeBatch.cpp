/*
 * Runs a list of schema changes as one transaction and reports the step that failed. A step whose
 * test says it is not needed is skipped; the tables of the steps that ran are collected and, once
 * all steps are through, put in the schema's column order before the commit. Statistics are
 * gathered after the commit, for the same tables.
 */
#include "app/startup/CUpgradeBatch.h"

#include "db/Schema.h"
#include "db/SchemaUpgrade.h"
#include "db/TableOps.h"
#include "platform/ado/Transaction.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"

#include <algorithm>
#include <memory>
#include <string_view>

namespace {

void showFailure(const RWCString& batch, const RWCString& step, const _com_error& error) {
    RWCString reason = RWCString(error.Description());
    // Errors raised without a provider's description still give a reason, the text of the error
    // code.
    if (reason.isNull()) {
        reason = error.ErrorMessage();
    }
    services().messageBox(RWCString("Databasen kunde inte uppdateras till programmets nya version."_cp) +
                              "\r\n" + "Steget som misslyckades: "_cp + step + " (uppdatering "_cp + batch +
                              ")." + "\r\n" + "Databasen är oförändrad."_cp + "\r\n\r\n" + reason,
                          kBoxCaption, MB_OK | MB_ICONERROR);
}

} // namespace

CUpgradeBatch& CUpgradeBatch::add(CUpgradeStep step) {
    steps_.push_back(std::move(step));
    return *this;
}

bool CUpgradeBatch::run(CMyADODataBase& database) const {
    std::unique_ptr<COwnConnection> own;
    try {
        own = std::make_unique<COwnConnection>(database);
        if (!own->isOpen()) {
            return false;
        }
    } catch (const _com_error&) {
        return false;
    }
    const _ConnectionPtr& connection = own->connection();
    std::vector<const char*> changed;
    // Names the failing step for the message. It is null while the tables are put in order, and
    // then orderStep is used instead.
    const CUpgradeStep* current = nullptr;
    RWCString orderStep;
    try {
        // Local to the try block, so the transaction has ended before the handler shows its
        // message and waits for the user.
        CAdoTransaction transaction(connection);
        for (const CUpgradeStep& step : steps_) {
            current = &step;
            // Asked just before the change, on the same connection, so a test sees what earlier
            // steps of the batch did.
            if (step.needed && !step.needed(connection)) {
                continue;
            }
            if (step.quiet) {
                // A save point of its own, so that its failure leaves the rest of the batch.
                try {
                    CAdoTransaction quiet(connection);
                    step.change(connection);
                    quiet.commit();
                } catch (const _com_error&) {
                    // Goes on without noting the table, as this step changed nothing.
                    continue;
                }
            } else {
                step.change(connection);
            }
            if (step.table &&
                std::find(changed.begin(), changed.end(), std::string_view(step.table)) == changed.end()) {
                changed.push_back(step.table);
            }
        }
        current = nullptr;
        // The record classes read a row's columns by position: a table whose columns were added
        // at its end is built anew in the schema's order.
        for (const char* table : changed) {
            orderStep = RWCString("tabellen "_cp) + table + " ordnas efter programmets kolumner"_cp;
            if (!schemaupgrade::tableAsInSchema(connection, table)) {
                schemaupgrade::rebuildTable(connection, table);
            }
        }
        transaction.commit();
    } catch (const _com_error& e) {
        showFailure(name_, current ? current->description : orderStep, e);
        return false;
    }
    // Tables built anew have no statistics yet.
    analyzeTables(connection, std::vector<std::string_view>(changed.begin(), changed.end()));
    return true;
}
