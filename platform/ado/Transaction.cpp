/*
 * Runs a transaction for a scope, with done_ telling the destructor whether a roll-back is still
 * due.
 */
#include "platform/ado/Transaction.h"

CAdoTransaction::CAdoTransaction(_ConnectionPtr connection)
    : connection_(std::move(connection)), exceptionsAtStart_(std::uncaught_exceptions()) {
    connection_->BeginTrans();
}

CAdoTransaction::~CAdoTransaction() noexcept(false) {
    if (done_) {
        return;
    }
    try {
        if (connection_->GetState() == adStateOpen) {
            connection_->RollbackTrans();
        }
    } catch (...) {
        // Equal counts mean no newer exception is unwinding the scope; throwing during unwinding
        // would end the program.
        if (std::uncaught_exceptions() == exceptionsAtStart_) {
            throw;
        }
    }
}

void CAdoTransaction::commit() {
    connection_->CommitTrans();
    // Skipped when CommitTrans throws, so the destructor still attempts the roll-back.
    done_ = true;
}
