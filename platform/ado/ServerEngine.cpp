/*
 * Puts what a PostgreSQL server reports into the data layer's own terms. SQLSTATEs and log-in
 * messages become an HRESULT with a Swedish text, and catalog rows become table names, column
 * descriptions and key columns. The catalog methods only build the SQL and read the cells; the
 * statements run through the virtual execute of the engine, directly or by way of
 * firstColumnTexts. ServerEngine has no fields of its own, so it remembers nothing about the
 * catalog between calls.
 */
#include "platform/ado/ServerEngine.h"
#include "platform/ado/AdoErrors.h"
#include "platform/ado/TextCodec.h"
#include "platform/rw/cp1252Literal.h"

namespace ado {

// Tests prefixes from the narrow to the wide, and the first match wins, so a full state must stand
// above its class. "42501" gives E_ACCESSDENIED here; below the "42" test it would end as
// DB_E_ERRORSINCOMMAND. A state that matches nothing, an empty one included, gets the general
// error at the end.
ServerErrorKind classifyServerState(std::string_view state) {
    auto is = [&](const char* prefix) { return state.starts_with(prefix); };
    if (is("22001")) {
        return {DB_E_DATAOVERFLOW, "Texten är för lång för kolumnen"_cp};
    }
    if (is("22")) {
        return {DB_E_CANTCONVERTVALUE, "Värdet har fel form för kolumnen"_cp};
    }
    if (is("23")) {
        return {DB_E_INTEGRITYVIOLATION, "Värdet bryter mot en regel i databasen"_cp};
    }
    if (is("40001") || is("40P01") || is("55P03")) {
        return {STG_E_LOCKVIOLATION, "Databasen är låst av en annan användare eller ett annat program"_cp};
    }
    if (is("25006")) {
        return {STG_E_ACCESSDENIED, "Databasen är skrivskyddad"_cp};
    }
    if (is("42501")) {
        return {E_ACCESSDENIED, "Behörighet saknas i databasen"_cp};
    }
    if (is("42P01")) {
        return {DB_E_NOTABLE, "Tabellen finns inte"};
    }
    if (is("42") || is("0A")) {
        return {DB_E_ERRORSINCOMMAND, "Databasen kunde inte utföra SQL-satsen"_cp};
    }
    // "HYT" is the start of ODBC's time-out states, which are not PostgreSQL's own; "57014" is the
    // server's state for a cancelled statement.
    if (is("57014") || is("HYT")) {
        return {DB_E_TIMEOUT, "Tidsgränsen för åtgärden överskreds"_cp};
    }
    if (is("08") || is("57P")) {
        return {E_FAIL, "Förbindelsen med databasservern bröts"_cp};
    }
    if (is("28")) {
        return {DB_SEC_E_AUTH_FAILED, "Fel användarnamn eller lösenord för databasservern"_cp};
    }
    if (is("53")) {
        return {STG_E_MEDIUMFULL, "Databasservern har slut på utrymme"_cp};
    }
    return {E_FAIL, "Databasservern rapporterade ett fel"};
}

namespace {

bool contains(const std::string& s, const char* part) {
    return s.find(part) != std::string::npos;
}

} // namespace

void raiseServerLogin(std::string_view state, const std::string& message, const ConnectionTarget& target,
                      const char* source) {
    RWCString detail = fromUtf8(message);
    RWCString text;
    HRESULT hr = E_FAIL;
    // The message is searched as well as the state, so that a refusal without a SQLSTATE still
    // gets the right text. The search is case-sensitive and looks for English wording.
    if (state.starts_with("28") || contains(message, "authentication failed") ||
        contains(message, "no password supplied") ||
        (contains(message, "role") && contains(message, "does not exist"))) {
        hr = DB_SEC_E_AUTH_FAILED;
        text = "Fel användarnamn eller lösenord för databasservern."_cp;
    } else if (state == "3D000" || (contains(message, "database") && contains(message, "does not exist"))) {
        text = "Databasen " + target.database + " finns inte på databasservern."_cp;
    } else {
        // Whatever is neither a refused log-in nor a missing database counts as no contact. Like
        // the missing database, it keeps E_FAIL, so the two differ only in their text.
        text = "Det går inte att få kontakt med databasservern "_cp + target.server + ".";
    }
    if (!detail.isNull()) {
        text += " (" + detail + ")";
    }
    adoRaise(hr, text, source);
}

// The default port is filled in so that a target without a port equals one that names 5432. The
// server is compared as text: two names for the same machine are two places.
SessionPlace SessionPlace::of(const ConnectionTarget& target) {
    return {toUtf8(target.server.view()), target.port.isNull() ? "5432" : toUtf8(target.port.view()),
            toUtf8(target.database.view())};
}

namespace {

// Takes the spelled-out type names of information_schema, such as "character varying", and not
// short forms like "varchar". A type not listed, a date for example, is described as text.
DataTypeEnum catalogType(std::string_view dataType) {
    if (dataType == "character varying" || dataType == "character") {
        return adVarWChar;
    }
    if (dataType == "text") {
        return adLongVarWChar;
    }
    if (dataType == "double precision" || dataType == "real" || dataType == "numeric") {
        return adDouble;
    }
    if (dataType == "integer" || dataType == "smallint") {
        return adInteger;
    }
    if (dataType == "bigint") {
        return adBigInt;
    }
    if (dataType == "boolean") {
        return adBoolean;
    }
    return adVarWChar;
}

} // namespace

std::vector<RWCString> ServerEngine::tableNames() {
    return firstColumnTexts(
        "SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() "
        "AND table_type = 'BASE TABLE' ORDER BY table_name",
        {});
}

// The bound name is compared exactly, case included, and a table that is not found gives an empty
// list instead of an error.
std::vector<CatalogColumn> ServerEngine::columnsOf(const RWCString& table) {
    Result r = execute("SELECT column_name, data_type, character_maximum_length, is_nullable FROM "
                       "information_schema.columns WHERE table_schema = current_schema() AND table_name = ? "
                       "ORDER BY ordinal_position",
                       {Param{_variant_t(table)}}, true);
    std::vector<CatalogColumn> out;
    for (std::size_t i = 0; i < r.rows.rowCount(); ++i) {
        CatalogColumn c;
        c.name = r.rows.text(r.rows.cell(i, 0));
        c.type = catalogType(r.rows.text(r.rows.cell(i, 1)));
        const Cell& size = r.rows.cell(i, 2);
        // Text without a declared length has a null here, which becomes 0. An integer cell is
        // taken as it is, a column of type adDouble gets 8, and the remaining types, adInteger
        // among them, get 0.
        c.definedSize = size.kind == CellKind::integer ? static_cast<long>(size.i)
                        : c.type == adDouble           ? 8
                                                       : 0;
        c.nullable = r.rows.text(r.rows.cell(i, 3)) == "YES";
        out.push_back(std::move(c));
    }
    return out;
}

// Gives the columns in the order of the key, not of the table: a key on (b, a) yields b, then a.
// to_regclass returns null for a table that does not exist, so the result is then empty, as it is
// for a table without a primary key.
std::vector<RWCString> ServerEngine::primaryKeyOf(const RWCString& table) {
    return firstColumnTexts(
        "SELECT a.attname FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid AND "
        "a.attnum = ANY(i.indkey) WHERE i.indisprimary AND i.indrelid = to_regclass(?) "
        "ORDER BY array_position(i.indkey::int2[], a.attnum)",
        {Param{_variant_t(table)}});
}

void ServerEngine::ensureSwedishCollation() {
    Result r = execute("SELECT count(*) FROM pg_collation WHERE collname = 'swedish' AND collnamespace = "
                       "(SELECT oid FROM pg_namespace WHERE nspname = current_schema())",
                       {}, true);
    if (r.rows.rowCount() == 1 && r.rows.cell(0, 0).i > 0) {
        return;
    }
    // Only the creation is guarded; an error from the query above still reaches the caller.
    try {
        // Level 2 strength ignores case but not accents. The collation has to be non-deterministic
        // for "A" and "a" to count as equal, since a deterministic one separates strings whose
        // bytes differ.
        execute("CREATE COLLATION swedish (provider = icu, locale = 'sv-SE-u-ks-level2', deterministic = "
                "false)",
                {}, false);
    } catch (const _com_error&) {
        // Without the right to create it (or when another workstation just did), statements
        // that name the collation report it themselves.
    }
}

} // namespace ado
