/*
 * Collects the whole list in memory through one database operation and only then replaces the
 * target file. A failed read returns before the file is touched, and the outcome carries the first
 * error met.
 */
#include "yearwork/AddressExport.h"

#include "db/CMyADODataBase.h"
#include "db/TableOps.h"
#include "db/VariantValues.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/WinFiles.h"

#include <cerrno>

// The lambda fills bytes and clients row by row, so after a failure they may hold part of the
// list; test read first.
std::string addressListBytes(CMyADODataBase& database, bool& read, int& clients) {
    std::string bytes;
    clients = 0;
    read = database.runOperation("onExportAdressfil", false, [&] {
        COwnConnection db(database);
        _RecordsetPtr rs = db.query("SELECT PersonalNo, Name, StreetAddress, ZipCode, City FROM BASINFO "
                                    "ORDER BY PersonalNo",
                                    {}, RecordsetForm::Client);
        for (; !rs->GetEOF(); rs->MoveNext()) {
            // Skipped before the count, so clients equals the number of blocks in bytes.
            if (fieldTextOrEmpty(rs, "PersonalNo").isNull()) {
                continue;
            }
            ++clients;
            bytes += "Namn:      \t";
            bytes += fieldTextOrEmpty(rs, "Name").view();
            bytes += "\r\nGatuadress:\t";
            bytes += fieldTextOrEmpty(rs, "StreetAddress").view();
            bytes += "\r\nPostadress:\t";
            bytes += fieldTextOrEmpty(rs, "ZipCode").view();
            // Added even when the postcode is empty: city "Lund" alone gives a tab, a space and
            // "Lund".
            bytes += ' ';
            bytes += fieldTextOrEmpty(rs, "City").view();
            bytes += "\r\n\r\n";
        }
        return true;
    });
    return bytes;
}

CAddressExportOutcome exportAddressList(CMyADODataBase& database, const RWCString& path) {
    CAddressExportOutcome outcome;
    bool read = false;
    const std::string bytes = addressListBytes(database, read, outcome.clients);
    if (!read) {
        outcome.error = "klienterna kunde inte läsas ur databasen"_cp;
        return outcome;
    }
    // Cleared so that an error code left by earlier calls is not reported as the reason the write
    // failed.
    errno = 0;
    if (!win::replaceFileAtomically(winSystemPath(path), bytes, 0644)) {
        outcome.error = win::fileErrorText(errno);
        return outcome;
    }
    outcome.written = true;
    return outcome;
}

RWCString addressListWrittenText(const RWCString& path) {
    return "Adresslista med filnamnet "_cp + path + " skapad!";
}
