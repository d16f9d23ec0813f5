// The firm's reminder schedule in STATUS (one row per position, key Rad) and the clients' reminder
// rows in PAMINNELSESTATUS (one per client, reminder and year: PersonalNo, Paminnelse1, Intervall1
// and the year in Paminnelse2). Each operation has a connection of its own; a change of several
// statements is one transaction.

#include "db/TableOps.h"

#include "core/CTextList.h"
#include "core/NumberText.h"
#include "db/CStatusRec.h"
#include "db/CStatusRecKund.h"
#include "db/RowStatements.h"
#include "db/VariantValues.h"
#include "platform/ado/Transaction.h"

namespace {

// The positions in their numeric order ("2" before "10"): the schedule dialog takes the n-th row
// for position n.
constexpr const char* kSchedule = "SELECT * FROM STATUS ORDER BY LENGTH(Rad), Rad";
constexpr const char* kClientRowKey =
    "PersonalNo = ? AND Paminnelse1 = ? AND Intervall1 = ? AND Paminnelse2 = ?";

BoundValues clientRowKey(const RWCString& key, const RWCString& text, const RWCString& interval,
                         const RWCString& year) {
    return {_variant_t(key), _variant_t(text), _variant_t(interval), _variant_t(year)};
}

} // namespace

CStatusRec CMyADODataBase::getSatusRec() {
    CStatusRec rec;
    try {
        COwnConnection db(*this);
        if (!db.isOpen()) {
            return rec;
        }
        _RecordsetPtr rs = db.query(kSchedule, {}, RecordsetForm::Static);
        if (rs->GetRecordCount() != 0) {
            IADORecordBindingPtr binding(rs);
            binding->BindToRecordset(&rec);
        }
        rs->Close();
    } catch (const _com_error& e) {
        showComError(e, "getSatusRec");
    }
    return rec;
}

bool CMyADODataBase::setStatusRec(RWCString, RWCString text, RWCString, RWCString interval, int position) {
    return runOperation("setStatusRec", false, [&] {
        COwnConnection db(*this);
        if (!db.isOpen()) {
            return false;
        }
        const RWCString rad = intToString(position);
        if (db.query("SELECT * FROM STATUS WHERE Rad = ?", {_variant_t(rad)})->GetRecordCount() == 0) {
            db.execute("INSERT INTO STATUS (Paminnelse, Intervall, Rad) VALUES (?, ?, ?)",
                       {_variant_t(text), _variant_t(interval), _variant_t(rad)});
        } else {
            db.execute("UPDATE STATUS SET Paminnelse = ?, Intervall = ? WHERE Rad = ?",
                       {_variant_t(text), _variant_t(interval), _variant_t(rad)});
        }
        return true;
    });
}

void CMyADODataBase::getSatusRecKund(CTextList& list, int& count) {
    runOperation("getSatusRecKund", [&] {
        COwnConnection db(*this);
        if (!db.isOpen()) {
            return;
        }
        _RecordsetPtr rs = db.query(kSchedule, {}, RecordsetForm::Static);
        count = static_cast<int>(rs->GetRecordCount());
        if (count <= 0) {
            return;
        }
        for (rs->MoveFirst(); !rs->GetEOF(); rs->MoveNext()) {
            const RWCString text = fieldText(rs, "Paminnelse");
            list.append((text.isNull() ? RWCString("NULL") : text) + ":" + fieldText(rs, "Intervall"));
        }
    });
}

CStatusRecKund CMyADODataBase::getStatusRecKund(RWCString key, RWCString text, RWCString interval,
                                                RWCString year) {
    CStatusRecKund rec;
    try {
        COwnConnection db(*this);
        if (!db.isOpen()) {
            return rec;
        }
        _RecordsetPtr rs = db.query(RWCString("SELECT * FROM PAMINNELSESTATUS WHERE ") + kClientRowKey,
                                    clientRowKey(key, text, interval, year));
        if (rs->GetRecordCount() != 0) {
            IADORecordBindingPtr binding(rs);
            binding->BindToRecordset(&rec);
        }
        rs->Close();
    } catch (const _com_error& e) {
        showComError(e, "getStatusRecKund");
    }
    return rec;
}

bool CMyADODataBase::setSatusRecKund(CStatusRecKund rec) {
    return setSatusRecKund(std::move(rec), CStatusRecKund());
}

bool CMyADODataBase::setSatusRecKund(CStatusRecKund rec, const CStatusRecKund& read) {
    using R = CStatusRecKund;
    return runOperation("setSatusRecKund", false, [&] {
        COwnConnection db(*this);
        _RecordsetPtr rs = db.newRecordset("setStatusRecKund");
        if (!rs) {
            return false;
        }
        if (!db.isOpen()) {
            return false;
        }
        // The old row goes only together with the new one coming: a reminder is never lost.
        CAdoTransaction transaction(db.connection());
        const bool active = rec.number(R::Status1) == 1 && !rec.text(R::PersonalNo).isNull();
        // A row changed from its reading gets only what changed, so that a date another program
        // recorded in it meanwhile stays.
        const auto keys = {R::PersonalNo.index, R::Paminnelse1.index, R::Intervall1.index,
                           R::Paminnelse2.index};
        bool sameRow = !read.text(R::PersonalNo).isNull();
        for (const std::size_t k : keys) {
            sameRow = sameRow && rec.textAt(k) == read.textAt(k);
        }
        if (active && sameRow &&
            rowstatements::writeChangedColumns(db, "PAMINNELSESTATUS", rec, read, keys) != 0) {
            transaction.commit();
            return true;
        }
        db.execute(RWCString("DELETE FROM PAMINNELSESTATUS WHERE ") + kClientRowKey,
                   clientRowKey(rec.text(R::PersonalNo), rec.text(R::Paminnelse1), rec.text(R::Intervall1),
                                rec.text(R::Paminnelse2)));
        if (!active) {
            transaction.commit();
            return false;
        }
        openInForm(rs, db.connection(), "PAMINNELSESTATUS", {}, RecordsetForm::Table);
        IADORecordBindingPtr binding(rs);
        CStatusRecKund work;
        binding->BindToRecordset(&work);
        work = rec;
        if (!rs->Supports(adAddNew)) {
            return false;
        }
        binding->AddNew(&work);
        rs->Update();
        transaction.commit();
        return true;
    });
}

void CMyADODataBase::copyPaminnelseStatus(RWCString fromYear, RWCString toYear) {
    runOperation("copyPaminnelseStatus", [&] {
        COwnConnection db(*this);
        if (!db.isOpen()) {
            return;
        }
        CAdoTransaction transaction(db.connection());
        // Rows from before reminders had a year belong to the year being started.
        db.execute("UPDATE PAMINNELSESTATUS SET Paminnelse2 = ? WHERE Paminnelse2 = ''",
                   {_variant_t(toYear)});
        _RecordsetPtr rs = db.query("SELECT PersonalNo, Paminnelse1, Intervall1 FROM PAMINNELSESTATUS "
                                    "WHERE Status1 = 1 AND Paminnelse2 = ?",
                                    {_variant_t(fromYear)});
        for (; !rs->GetEOF(); rs->MoveNext()) {
            // The next year's row keeps the reminder active and notes no date yet.
            CStatusRecKund next;
            next.setText(CStatusRecKund::PersonalNo, fieldText(rs, "PersonalNo"));
            next.setText(CStatusRecKund::Paminnelse1, fieldText(rs, "Paminnelse1"));
            next.setText(CStatusRecKund::Intervall1, fieldText(rs, "Intervall1"));
            next.setNumber(CStatusRecKund::Status1, 1);
            next.setText(CStatusRecKund::Paminnelse2, toYear);
            // A client that has the reminder in the target year already keeps its row alone, so
            // that a second upgrade or import adds nothing.
            const BoundValues key =
                clientRowKey(next.text(CStatusRecKund::PersonalNo), next.text(CStatusRecKund::Paminnelse1),
                             next.text(CStatusRecKund::Intervall1), toYear);
            if (db.query(RWCString("SELECT PersonalNo FROM PAMINNELSESTATUS WHERE ") + kClientRowKey, key)
                    ->GetRecordCount() != 0) {
                continue;
            }
            BoundValues values;
            rowstatements::appendColumnValues(values, next,
                                              rowstatements::everyColumn(CStatusRecKund::columns()));
            db.execute(rowstatements::insertStatement("PAMINNELSESTATUS", CStatusRecKund::columns(),
                                                      rowstatements::everyColumn(CStatusRecKund::columns())),
                       values);
        }
        transaction.commit();
    });
}

void CMyADODataBase::duplicateRowsFrom2011to2012(RWCString previousText, RWCString text, RWCString,
                                                 RWCString interval, int) {
    // The schedule dialog keeps each position's interval, so the clients' rows carry the one passed.
    runOperation("duplicateRowsFrom2011to2012", [&] {
        COwnConnection db(*this);
        if (!db.isOpen()) {
            return;
        }
        if (!text.isNull()) {
            db.execute("UPDATE PAMINNELSESTATUS SET Paminnelse1 = ? WHERE Paminnelse1 = ? AND Intervall1 = ?",
                       {_variant_t(text), _variant_t(previousText), _variant_t(interval)});
        } else {
            db.execute("DELETE FROM PAMINNELSESTATUS WHERE Paminnelse1 = ? AND Intervall1 = ?",
                       {_variant_t(previousText), _variant_t(interval)});
        }
    });
}
