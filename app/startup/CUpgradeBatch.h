#pragma once
// One batch of the start-up's schema upgrades: named steps, each a test whether the database
// needs it and the change, run in one transaction on a connection of its own. Either the whole
// batch is stored, or the database stays as it was and the user is told which step failed.

#include "platform/ado/Ado.h"
#include "platform/rw/RWCString.h"

#include <functional>
#include <vector>

class CMyADODataBase;

struct CUpgradeStep {
    // What the step does, in the user's words ("kolumnen BASINFO.Comments får sin nya längd").
    RWCString description;
    // The table the step changes; the batch leaves it in the schema's column order.
    const char* table = nullptr;
    // True when the database needs the change; no test: always.
    std::function<bool(const _ConnectionPtr&)> needed;
    std::function<void(const _ConnectionPtr&)> change;
    // A change that may fail where the database already is as it should (an old key over rows
    // that break it): its failure undoes the step alone and the batch goes on.
    bool quiet = false;
};

class CUpgradeBatch {
public:
    // `name` tells the batch in the message ("1c").
    explicit CUpgradeBatch(RWCString name) : name_(std::move(name)) {}

    CUpgradeBatch& add(CUpgradeStep step);
    const std::vector<CUpgradeStep>& steps() const { return steps_; }
    const RWCString& name() const { return name_; }

    // Runs the steps that are needed, in order, then builds anew in the schema's order every
    // table they changed whose columns no longer stand in it; all in one transaction. True when
    // it was stored. A database that cannot be reached is not changed and gives false without a
    // message: the start-up's open of the database tells the user.
    bool run(CMyADODataBase& database) const;

private:
    RWCString name_;
    std::vector<CUpgradeStep> steps_;
};
