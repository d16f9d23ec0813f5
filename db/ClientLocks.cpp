// The client locks in BASINFO: a client open for editing on one workstation is read-only on every
// other. A lock is taken by one conditional UPDATE, so that of two workstations taking the same
// free client at once exactly one gets it. The holder names the program that took it (its login
// name, machine and process), so that the lock of a program that ended without releasing it (a
// crash, a killed process) is taken over by the next program on that machine that opens the client.

#include "db/ClientLockHolder.h"
#include "db/TableOps.h"

#include "core/FilesAndPaths.h"

namespace {

// A lock is held while Locked is 1, whoever holds it (a NULL holder included).
constexpr const char* kTakeLock =
    "UPDATE BASINFO SET Locked = 1, LockedBy = ? WHERE PersonalNo = ? AND (Locked IS NULL OR Locked <> 1)";
// The lock of a program that is gone, taken over only while it is still that program's.
constexpr const char* kTakeOver =
    "UPDATE BASINFO SET Locked = 1, LockedBy = ? WHERE PersonalNo = ? AND Locked = 1 AND LockedBy = ?";

// Reading the lock and taking it when it is free can meet another workstation taking it in
// between; after this many rounds the client counts as held by the other.
constexpr int kTakeRounds = 3;

} // namespace

void CMyADODataBase::checkLocking(const RWCString& key, _bstr_t& holder, double& lockValue, bool& rowFound,
                                  bool* takenOver) {
    runOperation("checkLocking", [&] {
        COwnConnection db(*this);
        if (!db.isOpen()) {
            return;
        }
        _RecordsetPtr rs = db.newRecordset("checkLocking");
        if (!rs) {
            return;
        }
        for (int round = 0; round < kTakeRounds; ++round) {
            openInForm(rs, db.connection(),
                       "SELECT PersonalNo, Locked, LockedBy FROM BASINFO WHERE PersonalNo = ?",
                       {_variant_t(key)}, RecordsetForm::Keyset);
            if (rs->GetRecordCount() <= 0) {
                return;
            }
            rowFound = true;
            const _variant_t locked = rs->GetFields()->GetItem("Locked")->GetValue();
            const _variant_t by = rs->GetFields()->GetItem("LockedBy")->GetValue();
            rs->Close();
            const double read = locked.isNull() ? lockValue : static_cast<double>(locked);
            if (!by.isNull()) {
                holder = static_cast<_bstr_t>(by);
            }
            const RWCString readHolder = by.isNull() ? RWCString() : RWCString(static_cast<_bstr_t>(by));
            if (read == 1 && !lockHolderIsGone(readHolder)) {
                lockValue = 1;
                return;
            }
            // Until the lock is taken the client is not the caller's, also when taking it fails.
            lockValue = 1;
            const RWCString me = thisProgramLockHolder();
            if (read == 1) {
                if (db.execute(kTakeOver, {_variant_t(me), _variant_t(key), _variant_t(readHolder)}) == 1) {
                    lockValue = 0;
                    if (takenOver) {
                        *takenOver = true;
                    }
                    return;
                }
                continue;
            }
            if (db.execute(kTakeLock, {_variant_t(me), _variant_t(key)}) == 1) {
                lockValue = read;
                return;
            }
        }
    });
}

int CMyADODataBase::isLocked(const RWCString& key, _bstr_t& holder) {
    return runOperation("isLocked", 0, [&] {
        COwnConnection db(*this);
        if (!db.isOpen()) {
            return 0;
        }
        _RecordsetPtr rs = db.newRecordset();
        if (!rs) {
            return 0;
        }
        openInForm(rs, db.connection(),
                   "SELECT BASINFO.Locked, BASINFO.LockedBy FROM BASINFO WHERE PersonalNo = ? AND Locked = 1",
                   {_variant_t(key)}, RecordsetForm::Keyset);
        if (rs->GetRecordCount() <= 0) {
            return 0;
        }
        if (static_cast<double>(rs->GetFields()->GetItem("Locked")->GetValue()) != 1) {
            return 0;
        }
        // A lock without a holder's name is still a lock; the lock of a program of this machine
        // that is gone is none.
        const _variant_t by = rs->GetFields()->GetItem("LockedBy")->GetValue();
        const RWCString text = by.isNull() ? RWCString() : RWCString(static_cast<_bstr_t>(by));
        if (lockHolderIsGone(text)) {
            return 0;
        }
        holder = _bstr_t(text);
        return 1;
    });
}

int CMyADODataBase::unlock(const RWCString& key) {
    return runOperation("unlock", 0, [&] {
        COwnConnection db(*this);
        if (!db.isOpen()) {
            return 0;
        }
        db.execute("UPDATE BASINFO SET Locked = 0.0, LockedBy = NULL WHERE PersonalNo = ?",
                   {_variant_t(key)});
        return 1;
    });
}

bool CMyADODataBase::removeLocking() {
    return runOperation("removeLocking", false, [&] {
        COwnConnection db(*this);
        if (!db.isOpen()) {
            return false;
        }
        db.execute("UPDATE BASINFO SET Locked = 0.0, LockedBy = NULL WHERE Locked = 1.0");
        return true;
    });
}

void CMyADODataBase::isArkiverad(const RWCString& key, bool& archived) {
    runOperation("isArkiverad", [&] {
        COwnConnection db(*this);
        if (!db.isOpen()) {
            return;
        }
        _RecordsetPtr rs = db.newRecordset();
        if (!rs) {
            return;
        }
        openInForm(rs, db.connection(), "SELECT BASINFO.Arkiverad FROM BASINFO WHERE PersonalNo = ?",
                   {_variant_t(key)}, RecordsetForm::Keyset);
        if (rs->GetRecordCount() > 0) {
            archived = static_cast<double>(rs->GetFields()->GetItem("Arkiverad")->GetValue()) != 0;
        }
    });
}
