#pragma once
// What the tests of the client and program operations share: valid client keys, the program keys,
// the two forms of the writes, and filled records.

#include "DbTestSupport.h"
#include "db/tests/AllRecords.h"

#include <string>

namespace clientstest {

// Every program key a client row can have: the sibling programs and the firm's own work.
inline constexpr const char* kProgramKeys[] = {"fjalor", "sendk",  "morlit", "tavk",  "pellum",
                                               "kvorny", "tolvar", "pravik", "tumlar"};

// A ten-digit key with its check digit, different for each n.
inline RWCString validKey(int n, bool withDash = false) {
    std::string digits = std::to_string(550000000 + n);
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        int d = (digits[i] - '0') * (i % 2 == 0 ? 2 : 1);
        sum += d / 10 + d % 10;
    }
    digits += static_cast<char>('0' + (10 - sum % 10) % 10);
    if (withDash) {
        digits.insert(6, "-");
    }
    return RWCString(digits);
}

// A key whose check digit is wrong.
inline RWCString invalidKey(int n) {
    RWCString key = validKey(n);
    RWCString last(key(9) == '9' ? '0' : static_cast<char>(key(9) + 1), 1);
    return key.subString(0, 9) + last;
}

// The two ways the callers store rows, chosen by the database kind.
struct Writer {
    const char* name;
    // Stores a client: the bound form asks whether it is stored and adds or updates, as its callers do.
    bool (*client)(CMyADODataBase&, const CBasinfoRec&);
    bool (*program)(CMyADODataBase&, const CAppDataRec&);
};

inline bool boundClient(CMyADODataBase& db, const CBasinfoRec& r) {
    return db.personNoExist(r.text(CBasinfoRec::PersonalNo)) ? db.updateBasInfoInDB(r)
                                                             : db.addNewBasInfoToDB(r);
}
inline bool boundProgram(CMyADODataBase& db, const CAppDataRec& r) {
    return db.updateAppDataInDB(r);
}
inline bool serverClient(CMyADODataBase& db, const CBasinfoRec& r) {
    return db.addNewBasInfoToDbSQLServer(r);
}
inline bool serverProgram(CMyADODataBase& db, const CAppDataRec& r) {
    return db.addNewAppDataToDbSQLServer(r);
}

inline constexpr Writer kWriters[] = {{"bound", boundClient, boundProgram},
                                      {"server", serverClient, serverProgram}};

// A client whose every column holds a value of its own (full: as long as the columns allow).
inline CBasinfoRec client(const RWCString& key, char seed, bool full = false) {
    CBasinfoRec r = filledRecord<CBasinfoRec>(seed, full);
    r.setText(CBasinfoRec::PersonalNo, key);
    return r;
}

inline CAppDataRec programRow(const RWCString& key, const RWCString& program, char seed, bool full = false) {
    CAppDataRec r = filledRecord<CAppDataRec>(seed, full);
    r.setText(CAppDataRec::PersonalNo, key);
    r.setText(CAppDataRec::ProgramName, program);
    return r;
}

} // namespace clientstest
