/*
 * Writes fixture rows straight into a test database and records what the code under test reports
 * back. The client, program and staff helpers reduce to one column list each and hand it to
 * insertRow, which builds a bound INSERT from it. The log registers itself with a database object
 * and gathers its callbacks in one list, from which the progress values can be drawn. The error
 * boxes are reduced to the operation names quoted in their texts, so a test can compare them as a
 * plain list.
 */
#include "StaffTestSupport.h"

#include "db/RowStatements.h"
#include "platform/rw/cp1252Literal.h"

namespace dbtest {

void insertRow(const Environment& env, const char* table, const ColumnValues& columns) {
    RWCString names;
    BoundValues values;
    for (const auto& [name, value] : columns) {
        // Only the first name goes without a comma: two columns give "PersonalNo, Arkiverad" and,
        // from the size of values, two marks.
        names += names.isNull() ? RWCString(name) : RWCString(", ") + name;
        values.push_back(value);
    }
    _ConnectionPtr c = env.open();
    executeBound(c,
                 RWCString("INSERT INTO ") + table + " (" + names + ") VALUES (" +
                     rowstatements::markList(values.size()) + ")",
                 values);
    c->Close();
}

void addClientRow(const Environment& env, const RWCString& key, double archived) {
    insertRow(env, "BASINFO", {{"PersonalNo", _variant_t(key)}, {"Arkiverad", _variant_t(archived)}});
}

void addProgramRow(const Environment& env, const RWCString& key, const char* program, double status,
                   const RWCString& staff, double sruFiled) {
    insertRow(env, "APPDATA",
              {{"PersonalNo", _variant_t(key)},
               {"ProgramName", _variant_t(program)},
               {"Status", _variant_t(status)},
               {"Handlaggare", _variant_t(staff)},
               {"SruLamnad", _variant_t(sruFiled)}});
}

void addStaff(const Environment& env, const RWCString& initials, const RWCString& name, double defaultMark) {
    insertRow(env, "HANDLAGGARE",
              {{"Handlaggare", _variant_t(initials)},
               {"Namn", _variant_t(name)},
               {"ExtraNum1", _variant_t(defaultMark)}});
}

CProgressLog::CProgressLog(CMyADODataBase& db) {
    // The database object is given this log's address, so the log must outlive every call that
    // reports through it.
    db.setStatusTextCallback(this, &CProgressLog::statusText);
    db.setProgressCallback(this, &CProgressLog::progress);
}

std::vector<std::string> CProgressLog::progressOnly() const {
    std::vector<std::string> out;
    for (const std::string& e : events) {
        if (e.starts_with("progress:")) {
            // 9 is the length of "progress:", so "progress:35" gives "35".
            out.push_back(e.substr(9));
        }
    }
    return out;
}

std::vector<std::string> boxNames(const CRecordingServices& boxes) {
    static const std::string start = "Det har gått fel i funktionen '"_cp;
    std::vector<std::string> names;
    for (const auto& m : boxes.messages) {
        const std::string& text = m.text.std();
        if (!text.starts_with(start)) {
            // A box of another form is kept under a prefix, so a comparison with the expected
            // names fails instead of missing it.
            names.push_back("(other) " + text);
            continue;
        }
        // The name runs from the end of the opening text to the next apostrophe; without one the
        // rest of the text is taken.
        names.push_back(text.substr(start.size(), text.find('\'', start.size()) - start.size()));
    }
    return names;
}

} // namespace dbtest
