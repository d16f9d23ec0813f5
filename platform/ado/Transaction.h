#pragma once
// One transaction on a connection as a scope: begun by the constructor, stored by commit(),
// rolled back by the destructor when commit() was not reached (also when an exception leaves
// the scope). A failed roll-back is reported by an exception only when no other one is already
// on its way.

#include "platform/ado/Ado.h"

#include <exception>

class CAdoTransaction {
public:
    explicit CAdoTransaction(_ConnectionPtr connection);
    ~CAdoTransaction() noexcept(false);
    CAdoTransaction(const CAdoTransaction&) = delete;
    CAdoTransaction& operator=(const CAdoTransaction&) = delete;

    void commit();

private:
    _ConnectionPtr connection_;
    int exceptionsAtStart_;
    bool done_ = false;
};
