// Reading, locking and saving one client for the client data notebook.

#include "db/KlientNotebookStore.h"

#include "core/CTextList.h"
#include "core/FilesAndPaths.h"
#include "core/PersonalNo.h"
#include "core/ProgramYear.h"
#include "db/CDataBase.h"
#include "db/CSkatteDekRec.h"
#include "db/ClientDocuments.h"
#include "db/ClientLockHolder.h"
#include "db/RowStatements.h"
#include "db/TableOps.h"
#include "db/VariantValues.h"
#include "forms/model/CPrivatePart.h"
#include "forms/model/CPublicPart.h"
#include "platform/rw/cp1252Literal.h"

#include <algorithm>
#include <utility>

namespace {

constexpr const char* kDecember = "Dec";

// How a lock that no program uses any more is released, after the message of a locked client.
const char* const kHowToRelease =
    "\n\nEn klient som är låst av ett program som har avslutats oväntat låses upp när den öppnas på "
    "samma dator. Alla klienters lås släpps med Verktyg > Reparera databas..."_cp;

// The first document of the client's programs that exists and is open elsewhere; empty when none.
RWCString documentInUse(CDataBase& database, const RWCString& key) {
    CTextList files;
    database.getFileName(key, &files);
    for (const RWCString* file : files.list()) {
        if (!file->isNull() && fileExists(*file) && isNotReadWritable(*file)) {
            return *file;
        }
    }
    return RWCString();
}

// The December row of the client and year as it is stored, or a new one; read on the save's
// connection, so that a failed read fails the save instead of passing for a missing row.
CSkatteDekRec decemberRow(CDataBase& database, const RWCString& key) {
    CSkatteDekRec row;
    COwnConnection db(database);
    _RecordsetPtr rs =
        db.query("SELECT * FROM SKATTEDEK WHERE PersonalNo = ? AND Month = ? AND Year = ?",
                 {_variant_t(key), _variant_t(kDecember), _variant_t(kProgramYear)}, RecordsetForm::Client);
    if (rs->GetRecordCount() != 0) {
        IADORecordBindingPtr binding(rs);
        binding->BindToRecordset(&row);
    }
    row.setText(CSkatteDekRec::PersonalNo, key);
    row.setText(CSkatteDekRec::Month, kDecember);
    row.setText(CSkatteDekRec::Year, kProgramYear);
    return row;
}

// The client's lock columns as the row holds them now, both with their NULL: a save neither takes
// nor clears the lock, nor parts its holder from it.
void keepStoredLock(CDataBase& database, CBasinfoRec& client) {
    using B = CBasinfoRec;
    COwnConnection db(database);
    _RecordsetPtr rs = db.query("SELECT Locked, LockedBy FROM BASINFO WHERE PersonalNo = ?",
                                {_variant_t(client.text(B::PersonalNo))});
    _variant_t locked = _variant_t::null();
    _variant_t by = _variant_t::null();
    if (rs->GetRecordCount() > 0) {
        rs->MoveFirst();
        locked = rs->GetFields()->GetItem("Locked")->GetValue();
        by = rs->GetFields()->GetItem("LockedBy")->GetValue();
    } else {
        // A new client: free.
        locked = _variant_t(0.0);
    }
    client.setInteger(B::Locked, locked.isNull() ? 0 : static_cast<int>(static_cast<double>(locked)));
    client.setStatusAt(B::Locked.index, static_cast<std::uint32_t>(locked.isNull() ? adFldNull : adFldOK));
    client.setText(B::LockedBy, by.isNull() ? RWCString() : RWCString(static_cast<_bstr_t>(by)));
    client.setStatusAt(B::LockedBy.index, static_cast<std::uint32_t>(by.isNull() ? adFldNull : adFldOK));
}

using rowstatements::keepOnlyChanges;

// Whether the table holds the row of the key (and program).
bool rowStored(CDataBase& database, const char* select, const BoundValues& key) {
    COwnConnection db(database);
    return db.query(select, key)->GetRecordCount() > 0;
}

// The client's row as the save is to write it: only what changed since the notebook read the
// stored row; the whole row, with its lock as stored, for a client it did not read. False when
// nothing is to be written.
bool clientToWrite(CDataBase& database, CBasinfoRec& client, const CBasinfoRec& read) {
    using B = CBasinfoRec;
    const RWCString key = client.text(B::PersonalNo);
    if (read.text(B::PersonalNo) == key &&
        rowStored(database, "SELECT PersonalNo FROM BASINFO WHERE PersonalNo = ?", {_variant_t(key)})) {
        return keepOnlyChanges(client, read, {B::PersonalNo.index, B::Locked.index, B::LockedBy.index});
    }
    keepStoredLock(database, client);
    return true;
}

// A program row as the save is to write it, by the same rule.
bool programRowToWrite(CDataBase& database, CAppDataRec& row, const CAppDataRec& read) {
    using A = CAppDataRec;
    const RWCString key = row.text(A::PersonalNo);
    const RWCString program = row.text(A::ProgramName);
    if (read.text(A::PersonalNo) == key && read.text(A::ProgramName) == program &&
        rowStored(database, "SELECT PersonalNo FROM APPDATA WHERE PersonalNo = ? AND ProgramName = ?",
                  {_variant_t(key), _variant_t(program)})) {
        return keepOnlyChanges(row, read, {A::PersonalNo.index, A::ProgramName.index});
    }
    return true;
}

// The staff member of a program row joins the staff register when it lacks the initials.
bool addStaffWhenMissing(CDataBase& database, const CAppDataRec& row) {
    const RWCString initials = row.text(CAppDataRec::Handlaggare);
    if (initials.isNull() || database.handlaggareExist(initials)) {
        return true;
    }
    return database.addNewHandlaggare(initials, "", "", "", "", "", 0, 0, 0);
}

// The tax row as its document is to get it: the document keeps its own municipality, parish,
// fiscal year and rates.
CAppDataRec taxRowForDocument(const CAppDataRec& row) {
    using A = CAppDataRec;
    CAppDataRec copy = row;
    CPublicPart header;
    CPrivatePart part;
    const RWCString path = row.text(A::FilNamn);
    const bool readable =
        !path.isNull() && fileExists(path) && documentparts::read(path, header, part, nullptr);
    if (!readable) {
        part = CPrivatePart();
        part.Kommun = part.Forsamling = part.LfkKod = RWCString();
        part.setRakenAr(RWCString());
        part.KommunSkatt = part.MedlemISvenskaKyrkan = part.EgenKommunalSkatt = 0;
        part.setForsamlingsSkatt(0);
        part.setBegravSkatt(0);
    }
    copy.setText(A::Kommun, part.getKommun());
    copy.setText(A::Forsamling, part.getForsamling());
    copy.setText(A::LfkKod, part.getLfkKod());
    copy.setText(A::Rakenskapsar, part.getRakenAr());
    copy.setNumber(A::KommunSkatt, part.KommunSkatt);
    copy.setNumber(A::ForsamlSkatt, part.getForsamlingsSkatt());
    copy.setNumber(A::BegravSkatt, part.getBegravSkatt());
    copy.setNumber(A::MedlemISvenskaKyrkan, part.MedlemISvenskaKyrkan != 0 ? 1 : 0);
    copy.setNumber(A::EgenKommunalSkatt, part.EgenKommunalSkatt != 0 ? 1 : 0);
    return copy;
}

bool hasKeys(const CBasinfoRec& client, const CAppDataRec& row) {
    return !client.text(CBasinfoRec::PersonalNo).isNull() && !row.text(CAppDataRec::PersonalNo).isNull();
}

} // namespace

CKlientNotebookStore::CKlientNotebookStore(CDataBase& database) : database_(database) {}

CKlientNotebookStore::~CKlientNotebookStore() {
    release();
}

CKlientLoad CKlientNotebookStore::load(const RWCString& key) {
    CKlientLoad load;
    load.rows.client = database_.getRecord(key);
    load.rows.tax = database_.getAppDataRec(key, kProgramFjalor);
    const RWCString opened = load.rows.client.text(CBasinfoRec::PersonalNo);
    if (opened.isNull()) {
        return load;
    }
    load.rows.closing = database_.getAppDataRec(opened, kProgramSendk);
    load.rows.companies = database_.getAppDataRec(opened, kProgramMorlit);
    load.deferralDate = database_.getDateAndExported(opened);
    if (const CTextList* companies = database_.getFaabList(opened)) {
        for (const RWCString* company : companies->list()) {
            load.companies.push_back(*company);
        }
    }
    if (load.rows.client.number(CBasinfoRec::Arkiverad) != 0) {
        load.access = KlientAccess::Archived;
        return load;
    }
    _bstr_t holder;
    double locked = 0;
    bool found = false;
    bool takenOver = false;
    database_.checkLocking(opened, holder, locked, found, &takenOver);
    if (found && locked != 1) {
        lockedKey_ = opened;
    }
    if (!found) {
        // The lock could not be read (the box said why) or the client went meanwhile: it is
        // shown, but nothing of it can be changed.
        load.access = KlientAccess::LockedByOther;
        return load;
    }
    if (locked == 1) {
        load.access = KlientAccess::LockedByOther;
        load.message = RWCString("Denna klient redigeras och är låst "_cp) + "av " +
                       lockHolderForMessage(RWCString(holder)) + ". Försök igen senare."_cp + kHowToRelease;
        return load;
    }
    const RWCString file = documentInUse(database_, opened);
    if (!file.isNull()) {
        load.access = KlientAccess::DocumentInUse;
        load.message = RWCString("Denna klient redigeras med filen "_cp) + file + " och är låst "_cp +
                       ". Försök igen senare."_cp;
        return load;
    }
    load.access = KlientAccess::Editable;
    if (takenOver) {
        load.message = RWCString("Klienten var låst av "_cp) + lockHolderForMessage(RWCString(holder)) +
                       ", men programmet som låste den körs inte längre. Låset har tagits över."_cp;
    }
    return load;
}

void CKlientNotebookStore::release() {
    if (lockedKey_.isNull()) {
        return;
    }
    database_.unlock(lockedKey_);
    lockedKey_ = RWCString();
}

bool CKlientNotebookStore::write(const CKlientSave& save, const CKlientRows& loaded) {
    return database_.runOperation("saveKlient", false, [&] {
        CDatabaseTransaction transaction(database_);
        if (save.client) {
            CBasinfoRec client = *save.client;
            const RWCString key = client.text(CBasinfoRec::PersonalNo);
            if (save.december && !database_.updateSkatteDekSQLServer(decemberRow(database_, key))) {
                return false;
            }
            if (clientToWrite(database_, client, loaded.client) &&
                !database_.addNewBasInfoToDbSQLServer(client)) {
                return false;
            }
        }
        const std::pair<const std::optional<CAppDataRec>*, const CAppDataRec*> rows[] = {
            {&save.tax, &loaded.tax}, {&save.closing, &loaded.closing}};
        for (const auto& [saved, read] : rows) {
            if (!*saved) {
                continue;
            }
            CAppDataRec row = **saved;
            if (!addStaffWhenMissing(database_, row)) {
                return false;
            }
            if (programRowToWrite(database_, row, *read) && !database_.addNewAppDataToDbSQLServer(row)) {
                return false;
            }
        }
        // A company whose numbers are no valid numbers is not written, and that fails nothing.
        if (const std::optional<CKlientCompany>& c = save.company;
            c && isValidPersonalNo(c->owner) && isValidPersonalNo(c->company) &&
            !database_.setFaabFtg(c->owner, c->company, c->name, c->shares, c->totalShares, c->comment)) {
            return false;
        }
        transaction.commit();
        return true;
    });
}

bool CKlientNotebookStore::save(const CKlientSave& save, const CKlientRows& loaded) {
    if (!write(save, loaded)) {
        return false;
    }
    updateDocuments(save, loaded);
    return true;
}

void CKlientNotebookStore::updateDocuments(const CKlientSave& save, const CKlientRows& loaded) {
    const CBasinfoRec& client = save.client ? *save.client : loaded.client;
    if (save.client || save.tax) {
        const CAppDataRec& row = save.tax ? *save.tax : loaded.tax;
        if (hasKeys(client, row)) {
            database_.updateKlientDocument(client, taxRowForDocument(row));
        }
    }
    if (save.client || save.closing) {
        const CAppDataRec& row = save.closing ? *save.closing : loaded.closing;
        if (hasKeys(client, row)) {
            database_.updateKlientDocument(client, row);
        }
    }
    if (save.client && hasKeys(client, loaded.companies)) {
        database_.updateKlientDocument(client, loaded.companies);
    }
}

RWCString CKlientNotebookStore::neighbour(const RWCString& key, Move move) {
    return database_.runOperation("getNeighbourKlient", RWCString(), [&] {
        COwnConnection db(database_);
        _RecordsetPtr rs;
        switch (move) {
        case Move::First:
            rs = db.query("SELECT MIN(PersonalNo) AS Klient FROM BASINFO");
            break;
        case Move::Last:
            rs = db.query("SELECT MAX(PersonalNo) AS Klient FROM BASINFO");
            break;
        case Move::Next:
            rs = db.query("SELECT MIN(PersonalNo) AS Klient FROM BASINFO WHERE PersonalNo > ?",
                          {_variant_t(key)});
            break;
        case Move::Previous:
            rs = db.query("SELECT MAX(PersonalNo) AS Klient FROM BASINFO WHERE PersonalNo < ?",
                          {_variant_t(key)});
            break;
        }
        if (rs->GetRecordCount() <= 0) {
            return RWCString();
        }
        rs->MoveFirst();
        // No client on that side: the aggregate is NULL.
        return fieldTextOrEmpty(rs, "Klient");
    });
}

bool CKlientNotebookStore::storeCommunicateFlag(const RWCString& key, const RWCString& program,
                                                int communicate) {
    return database_.runOperation("executeQuestion", false, [&] {
        COwnConnection db(database_);
        db.execute("UPDATE APPDATA SET NoterasIRovanta = ? WHERE PersonalNo = ? AND ProgramName = ?",
                   {_variant_t(communicate != 0 ? 1.0 : 0.0), _variant_t(key), _variant_t(program)});
        return true;
    });
}

bool CKlientNotebookStore::deleteCompany(const RWCString& key, const RWCString& company) {
    return database_.runOperation("executeQuestion", false, [&] {
        COwnConnection db(database_);
        db.execute("DELETE FROM FAAB WHERE PersonalNo = ? AND PersonalNoFtg = ?",
                   {_variant_t(key), _variant_t(company)});
        return true;
    });
}
