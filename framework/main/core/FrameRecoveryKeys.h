#pragma once
// What a run leaves for the next start to find when it does not end normally: the path of the
// document open at the moment (`sakerhetsSystem\aktuellFil`) and of this run's backup copy
// (`sakerhetsSystem\backupFil`). A normal end empties both. The two keys change together in one
// write of the settings store (one file replaced whole), so that a crash at any moment leaves
// either the state before the change or the state after it, never one key of each.

#include "platform/rw/RWCString.h"

#include <functional>

class CProgramSettings;

struct CRecoveryState {
    RWCString currentFile;
    RWCString backupFile;
    bool operator==(const CRecoveryState&) const = default;
    bool empty() const { return currentFile.isNull() && backupFile.isNull(); }
};

class CRecoveryKeys {
public:
    explicit CRecoveryKeys(CProgramSettings& settings) : settings_(settings) {}

    CRecoveryState read() const;
    // Both keys in one write; false when the write did not reach the store, which then holds the
    // state it held before. While a batch of settings lives, both go with the batch's one write.
    bool write(const CRecoveryState& state);

    // Runs inside the write after the first key has been set and before the second is: the place
    // where a crash of a write key by key would leave a torn state. Tests stop the process here.
    std::function<void()> betweenKeys;

private:
    CProgramSettings& settings_;
};
