/*
 * Runs one query for a search and keeps just the matching client keys in memory, so stepping
 * through the hits needs no database. A new search replaces the list and sets the position to its
 * first entry, which it returns; each continuation moves the position on by one. The typed text
 * reaches the statement as a bound value, while the column name comes from fixed literals.
 */
#include "clients/register/ClientSearch.h"

#include "core/SwedishText.h"
#include "db/CMyADODataBase.h"
#include "db/TableOps.h"
#include "db/VariantValues.h"

namespace {

const char* columnOf(int field) {
    switch (field) {
    case CClientSearch::kName:
        return "Name";
    case CClientSearch::kPersonalNo:
        return "PersonalNo";
    default:
        return "CustomNo";
    }
}

} // namespace

RWCString CClientSearch::containsPattern(const RWCString& word) {
    RWCString pattern("%");
    for (std::size_t i = 0; i < word.length(); ++i) {
        const char c = word[i];
        // The escape sign must itself be escaped, or it would swallow the character after it:
        // "5%!" becomes "%5!%!!%".
        if (c == '%' || c == '_' || c == '!') {
            pattern += '!';
        }
        pattern += c;
    }
    pattern += '%';
    return pattern;
}

RWCString CClientSearch::start(CMyADODataBase& database, int field, const RWCString& word) {
    // Cleared before the query, so a connection that is not open leaves no hits of the previous
    // search for next() to walk.
    hits_.clear();
    position_ = 0;
    const RWCString column = RWCString("BASINFO.") + columnOf(field);
    // The file database's LIKE compares Swedish letters without regard to case; the server's is
    // told to by lower-casing both sides the same way.
    const bool server = database.databaseKind() != 1;
    const RWCString condition = server ? "lower(" + column + " COLLATE \"und-x-icu\") LIKE ? ESCAPE '!'"
                                       : column + " LIKE ? ESCAPE '!'";
    // The key as second sort term gives clients with equal column values a fixed order.
    const RWCString statement = "SELECT BASINFO.PersonalNo FROM BASINFO WHERE " + condition + " ORDER BY " +
                                column + " COLLATE SWEDISH, BASINFO.PersonalNo";
    const RWCString pattern = containsPattern(server ? toLowerSwedish(word) : word);
    database.runOperation("onSearch", [&] {
        COwnConnection db(database);
        if (!db.isOpen()) {
            return;
        }
        _RecordsetPtr rs = db.query(statement, {_variant_t(pattern)}, RecordsetForm::Client);
        if (rs->GetRecordCount() == 0 || rs->GetEOF()) {
            return;
        }
        for (rs->MoveFirst(); !rs->GetEOF(); rs->MoveNext()) {
            hits_.push_back(fieldText(rs, "PersonalNo"));
        }
    });
    return hits_.empty() ? RWCString() : hits_.front();
}

RWCString CClientSearch::next() {
    // Adding one to the position avoids size minus one, which would wrap round on an empty list.
    // With three hits, positions 1 and 2 are returned, then the position rests at 3 and further
    // calls stay empty.
    if (position_ + 1 >= hits_.size()) {
        position_ = hits_.size();
        return RWCString();
    }
    return hits_[++position_];
}
