// Reading the client register BASINFO: whole rows into a CBasinfoRec and single values by one
// key. Every lookup runs on a connection of its own and catches its own failures, so that a
// server gone away or a NULL shows the error box instead of ending the program.

#include "db/CBasinfoRec.h"
#include "db/ClientsRows.h"
#include "db/VariantValues.h"

namespace {

// The column that a key of each kind is compared with.
const char* keyColumn(int kind) {
    switch (kind) {
    case 0:
        return "Name";
    case 2:
        return "CustomNo";
    default:
        return "PersonalNo";
    }
}

constexpr const char* kNotArchived = "Arkiverad = 0 AND ";

} // namespace

CMyADODataBase::SearchStatement CMyADODataBase::getBasInfoSearchString(const _bstr_t& key, int kind) {
    if (key.length() == 0) {
        return {"SELECT * FROM BASINFO", {}};
    }
    return {RWCString("SELECT * FROM BASINFO WHERE ") + keyColumn(kind) + " = ?", {_variant_t(key)}};
}

CBasinfoRec CMyADODataBase::getRecord(const _bstr_t& personalNo) {
    CBasinfoRec result;
    // The empty key would select the whole register, and its first client is nobody's row.
    if (personalNo.length() == 0) {
        return result;
    }
    runOperation("getRecord", [&] {
        COwnConnection db(*this);
        const SearchStatement s = getBasInfoSearchString(personalNo, 1);
        _RecordsetPtr rs = db.query(s.text, s.values, RecordsetForm::Static);
        if (rs->GetRecordCount() != 0) {
            IADORecordBindingPtr binding(rs);
            binding->BindToRecordset(&result);
        }
    });
    return result;
}

CBasinfoRec CMyADODataBase::getBasRecord() {
    CBasinfoRec result;
    runOperation("getBasRecord", [&] {
        if (!recordSet_ || recordSet_->GetState() != adStateOpen) {
            _com_issue_error(E_POINTER);
        }
        if (recordSet_->GetRecordCount() != 0) {
            if (!memberRecord_) {
                memberRecord_ = std::make_shared<CBasinfoRec>();
            }
            IADORecordBindingPtr binding(recordSet_);
            binding->BindToRecordset(memberRecord_.get());
            result = *memberRecord_;
        }
    });
    return result;
}

namespace {

// One value of the first row that `condition` selects, "" when there is none. The record set that
// cannot be made gives "" as well, without a box.
RWCString lookUp(CMyADODataBase& database, const RWCString& column, const RWCString& condition,
                 const RWCString& value, const char* operation) {
    return database.runOperation(operation, RWCString(), [&] {
        COwnConnection db(database);
        _RecordsetPtr rs = db.newRecordset();
        if (!rs) {
            return RWCString();
        }
        openInForm(rs, db.connection(), "SELECT " + column + " FROM BASINFO WHERE " + condition + " = ?",
                   {_variant_t(value)}, RecordsetForm::Keyset);
        if (rs->GetRecordCount() <= 0) {
            return RWCString();
        }
        rs->MoveFirst();
        return fieldText(rs, column.data());
    });
}

} // namespace

RWCString CMyADODataBase::getNameFromPersonalNo(RWCString personalNo) {
    return lookUp(*this, "Name", "PersonalNo", personalNo, "getNameFromPersonalNo");
}

RWCString CMyADODataBase::getCommentsFromPersonalNo(RWCString personalNo) {
    return lookUp(*this, "Comments", RWCString(kNotArchived) + "PersonalNo", personalNo,
                  "getCommentsFromPersonalNo");
}

RWCString CMyADODataBase::getCustomNoFromPersonalNo(RWCString personalNo) {
    return lookUp(*this, "CustomNo", RWCString(kNotArchived) + "PersonalNo", personalNo,
                  "getCustomNoFromPersonalNo");
}

RWCString CMyADODataBase::getPersonalNoFromCustomNo(RWCString customNo) {
    return lookUp(*this, "PersonalNo", RWCString(kNotArchived) + "CustomNo", customNo,
                  "getPersonalNoFromCustomNo");
}

RWCString CMyADODataBase::getPersonalNoFromName(RWCString name) {
    return lookUp(*this, "PersonalNo", RWCString(kNotArchived) + "Name", name, "getPersonalNoFromName");
}

std::vector<RWCString> CMyADODataBase::getPersonalNosFromName(RWCString name) {
    return runOperation("getPersonalNosFromName", std::vector<RWCString>(), [&] {
        std::vector<RWCString> keys;
        COwnConnection db(*this);
        _RecordsetPtr rs = db.newRecordset();
        if (!rs) {
            return keys;
        }
        openInForm(rs, db.connection(),
                   "SELECT PersonalNo FROM BASINFO WHERE Arkiverad = 0 AND Name = ? ORDER BY PersonalNo",
                   {_variant_t(name)}, RecordsetForm::Keyset);
        for (; rs->GetRecordCount() > 0 && !rs->GetEOF(); rs->MoveNext()) {
            keys.push_back(fieldText(rs, "PersonalNo"));
        }
        return keys;
    });
}

int CMyADODataBase::getPersonalNoAndNameFromCustomNo(RWCString customNo, RWCString& personalNo,
                                                     RWCString& name) {
    return runOperation("getPersonalNoAndNameFromCustomNo", 0, [&] {
        COwnConnection db(*this);
        _RecordsetPtr rs = db.newRecordset();
        if (!rs) {
            return 0;
        }
        openInForm(rs, db.connection(),
                   "SELECT PersonalNo, Name FROM BASINFO WHERE Arkiverad = 0 AND CustomNo = ?",
                   {_variant_t(customNo)}, RecordsetForm::Keyset);
        if (rs->GetRecordCount() <= 0) {
            return 0;
        }
        rs->MoveFirst();
        // Both are read before either is given out: a NULL leaves the caller's texts as they were.
        RWCString key = fieldText(rs, "PersonalNo");
        RWCString clientName = fieldText(rs, "Name");
        personalNo = std::move(key);
        name = std::move(clientName);
        return 1;
    });
}

RWCString CMyADODataBase::getBasInfoString(RWCString compareColumn, RWCString value, RWCString readColumn) {
    RWCString compare, read;
    try {
        // Column names come from the callers' code, and only BASINFO's are accepted.
        compare = clientsrows::schemaColumn("BASINFO", compareColumn);
        read = clientsrows::schemaColumn("BASINFO", readColumn);
    } catch (const _com_error& e) {
        showComError(e, "getBasInfoString");
        return RWCString();
    }
    return lookUp(*this, read, compare, value, "getBasInfoString");
}
