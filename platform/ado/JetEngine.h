#pragma once
// Compaction of the file database in the role of the JRO engine. The database is rebuilt with the
// engine's VACUUM INTO into a new file, the new file is checked (integrity and the row count of
// every table), and only then does it take the place of the old content. Nothing of the database
// is lost when any step fails.

#include "platform/com/ComPtr.h"
#include "platform/com/ComString.h"

#include <memory>

namespace JRO {

class IJetEngine {
public:
    static constexpr const char* progId = "JRO.JetEngine";
    static std::shared_ptr<IJetEngine> createObject() { return std::make_shared<IJetEngine>(); }

    // Compacts the database of the source connection string into a new file named by the
    // destination string; raises when that file exists already.
    HRESULT CompactDatabase(const _bstr_t& sourceConnection, const _bstr_t& destConnection);
    // Compacts the database in place. It needs the database to itself for the whole run (other
    // connections wait or are refused, as for a lock); the file keeps its name and identity, so a
    // connection opened later finds it as before.
    HRESULT CompactDatabase(const _bstr_t& connection);
    // How long a compaction waits for a database another connection holds (seconds; 0: not at
    // all). Then it gives up with the error that the database is in use.
    void PutLockTimeout(long seconds) { lockTimeout_ = seconds; }
    // Removes the work copies that compactions of the database left beside it when their process
    // was killed part-way ("<file>.compact-<process>-<n>" and its journals), of processes that are
    // gone. Only with the database held alone, as a compaction holds it, so no running compaction
    // loses its copy: waits for nobody, and does nothing while another connection is busy with the
    // database. A compaction does the same first. S_OK, or S_FALSE when the database was busy.
    HRESULT RemoveLeftovers(const _bstr_t& connection);

private:
    long lockTimeout_ = 15;
};
using IJetEnginePtr = _com_ptr_t<IJetEngine>;

} // namespace JRO
