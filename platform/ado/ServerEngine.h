#pragma once
// What the two routes to the server database share: the meaning of the server's error states, the
// catalog read from the server's own tables, and the Swedish collation created on first use.

#include "platform/ado/AdoEngine.h"

#include <string>
#include <string_view>

namespace ado {

struct ServerErrorKind {
    HRESULT hr;
    const char* lead; // CP1252, without a full stop
};

// The layer's error for a server's SQLSTATE ("08006", "23505", ...).
ServerErrorKind classifyServerState(std::string_view state);

// Raises the error of a log-in the server or the network refused, from the client library's
// message (UTF-8, which never holds the password); the message follows in brackets.
// The SQLSTATE may be empty where the library gives none.
[[noreturn]] void raiseServerLogin(std::string_view state, const std::string& message,
                                   const ConnectionTarget& target, const char* source);

// Which database of which server a session is logged in to.
struct SessionPlace {
    std::string server, port, database;

    static SessionPlace of(const ConnectionTarget& target);
    bool operator==(const SessionPlace&) const = default;
};

class ServerEngine : public Engine {
public:
    EngineKind kind() const override { return EngineKind::postgresql; }

    std::vector<RWCString> tableNames() override;
    std::vector<CatalogColumn> columnsOf(const RWCString& table) override;
    std::vector<RWCString> primaryKeyOf(const RWCString& table) override;

    const char* rowLocator() const override { return "ctid"; }
    const char* nullSafeEquals() const override { return "IS NOT DISTINCT FROM"; }

    // Creates the collation SWEDISH in the database when it is missing.
    void ensureSwedishCollation();
};

} // namespace ado
