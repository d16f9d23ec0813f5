#pragma once
// Fixtures of the staff, firm-data, tab, holding, deletion and statistics tests: rows written
// straight into a test database by bound INSERTs, and a recorder of the database object's status
// texts and progress.

#include "DbTestSupport.h"

#include <string>
#include <utility>
#include <vector>

namespace dbtest {

using ColumnValues = std::vector<std::pair<const char*, _variant_t>>;

// One row of `table` with the given columns; the others take their defaults.
void insertRow(const Environment& env, const char* table, const ColumnValues& columns);
// A client in BASINFO (archived or not) and its row of one program.
void addClientRow(const Environment& env, const RWCString& key, double archived = 0);
void addProgramRow(const Environment& env, const RWCString& key, const char* program, double status,
                   const RWCString& staff = RWCString(), double sruFiled = 0);
void addStaff(const Environment& env, const RWCString& initials, const RWCString& name = RWCString(),
              double defaultMark = 0);

// The status texts and progress values the database object sends, in order, as "text:..." and
// "progress:N".
class CProgressLog {
public:
    explicit CProgressLog(CMyADODataBase& db);
    void statusText(RWCString text) { events.push_back("text:" + text.std()); }
    void progress(float percent) {
        events.push_back("progress:" + std::to_string(static_cast<int>(percent)));
    }
    std::vector<std::string> progressOnly() const;

    std::vector<std::string> events;
};

// The operation names of the error boxes shown so far, in order.
std::vector<std::string> boxNames(const CRecordingServices& boxes);

} // namespace dbtest
