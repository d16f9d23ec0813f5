/*
 * Turns connection text into a ConnectionTarget, and values back into text that can stand in such
 * a string. The parser walks the text one attribute at a time, sharing a single index with the
 * value reader, and picks the engine kind only after the last attribute. Server targets then go to
 * ODBC or libpq according to the driver name. The writers at the end mirror the reader's rules for
 * braces and doubling, so a change to one side needs the same change to the other.
 */
#include "platform/ado/ConnectionString.h"
#include "platform/ado/AdoErrors.h"
#include "platform/ado/ConnectionText.h"
#include "platform/rw/cp1252Literal.h"

#include <cctype>
#include <string>
#include <string_view>

namespace ado {

namespace {

const char* const source = "ADODB.Connection";

// Leading blanks vanish because nothing is added while out is empty, and inner runs shrink to one
// space: "  Data \t Source " becomes "data source".
std::string lowerKey(std::string_view k) {
    std::string out;
    for (char c : k) {
        if (c == ' ' || c == '\t') {
            if (!out.empty() && out.back() != ' ') {
                out += ' ';
            }
            continue;
        }
        // The cast to unsigned char matters: tolower is undefined for the negative values that
        // bytes above 127 have where char is signed.
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    while (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return out;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

// Reads one value from s at i up to the next ';' (or the end), unquoting it.
std::string readValue(std::string_view s, std::size_t& i) {
    // On entry i stands just past the '='; on return it is past the ';' or at the end of s, which
    // is what moves the caller's loop forward.
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) {
        ++i;
    }
    std::string v;
    if (i < s.size() && (s[i] == '\'' || s[i] == '"' || s[i] == '{')) {
        char close = s[i] == '{' ? '}' : s[i];
        for (++i; i < s.size(); ++i) {
            if (s[i] == close) {
                // A doubled closing character stands for one of itself, so {a}}b} reads as a}b and
                // a ';' inside the quoting is plain text.
                if (i + 1 < s.size() && s[i + 1] == close) {
                    v += close;
                    ++i;
                    continue;
                }
                ++i;
                break;
            }
            v += s[i];
        }
        // Whatever follows the closing character is skipped up to the ';'.
        while (i < s.size() && s[i] != ';') {
            ++i;
        }
    } else {
        std::size_t end = s.find(';', i);
        if (end == std::string_view::npos) {
            end = s.size();
        }
        // Only a bare value is trimmed; blanks inside quotes or braces are kept.
        v = std::string(trim(s.substr(i, end - i)));
        i = end;
    }
    if (i < s.size()) {
        ++i; // the ';'
    }
    return v;
}

} // namespace

ConnectionTarget parseConnectionString(const RWCString& text) {
    std::string_view s = text.view();
    ConnectionTarget target;
    bool provider = false, driver = false;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t eq = s.find('=', i);
        if (eq == std::string_view::npos) {
            // Blanks after the last ';' are accepted.
            if (!trim(s.substr(i)).empty()) {
                adoRaise(adErrInvalidArgument, "Anslutningstexten har fel form.", source);
            }
            break;
        }
        std::string key = lowerKey(s.substr(i, eq - i));
        i = eq + 1;
        std::string value = readValue(s, i);
        if (key == "provider") {
            provider = true;
            // The value goes through lowerKey too, so case and outer blanks in the provider name
            // do not matter.
            if (lowerKey(value) != "microsoft.jet.oledb.4.0") {
                adoRaise(adErrProviderNotFound,
                         RWCString("Databasprovidern '") + RWCString(value) + "' finns inte.", source);
            }
        } else if (key == "data source") {
            target.dataSource = RWCString(value);
        } else if (key == "driver") {
            driver = true;
            target.driver = RWCString(value);
        } else if (key == "server" || key == "servername" || key == "host") {
            // "db1,5433" gives server db1 and port 5433. A port attribute writes the same field,
            // so the later of the two wins.
            std::size_t comma = value.rfind(',');
            if (comma != std::string::npos) {
                target.port = RWCString(std::string(trim(std::string_view(value).substr(comma + 1))));
                value = std::string(trim(std::string_view(value).substr(0, comma)));
            }
            target.server = RWCString(value);
        } else if (key == "port") {
            target.port = RWCString(value);
        } else if (key == "uid" || key == "user id" || key == "user") {
            target.user = RWCString(value);
        } else if (key == "pwd" || key == "password") {
            target.password = RWCString(value);
        } else if (key == "database" || key == "initial catalog") {
            target.database = RWCString(value);
        }
        // Other attributes are not used by this layer.
    }
    // Exactly one of the two keys must have appeared; both together are refused just as neither
    // is.
    if (provider && !driver) {
        target.kind = EngineKind::sqlite;
        if (target.dataSource.isNull()) {
            adoRaise(adErrInvalidArgument, "Anslutningstexten nämner ingen databasfil."_cp, source);
        }
    } else if (driver && !provider) {
        target.kind = EngineKind::postgresql;
        if (target.driver.isNull()) {
            adoRaise(adErrProviderNotFound, "Anslutningstexten nämner ingen ODBC-drivrutin."_cp, source);
        }
    } else {
        adoRaise(adErrProviderNotFound,
                 "Anslutningstexten nämner varken en databasfil eller en databasserver."_cp, source);
    }
    return target;
}

// False for a file database as well, so openServer expects a target already known to be a server.
bool throughOdbc(const ConnectionTarget& target) {
    return target.kind == EngineKind::postgresql && !lowerKey(target.driver.view()).starts_with("postgresql");
}

std::unique_ptr<Engine> openServer(const ConnectionTarget& target, const OpenOptions& options) {
    return throughOdbc(target) ? openOdbc(target, options) : openLibpq(target, options);
}

void closePooledSessions(const ConnectionTarget& target) {
    // Both engines are told, whichever one the target's driver would choose.
    closeLibpqSessions(target);
    closeOdbcSessions(target);
}

RWCString bracedConnectionStringValue(const RWCString& value) {
    std::string out = "{";
    for (char c : value.view()) {
        out += c;
        if (c == '}') {
            out += '}';
        }
    }
    return RWCString(out + "}");
}

// An empty value stays as it is, while "a;b" becomes {a;b}.
RWCString connectionStringValue(const RWCString& value) {
    const std::string_view v = value.view();
    const bool plain = v.find_first_of(";{}") == std::string_view::npos && trim(v) == v &&
                       (v.empty() || (v.front() != '\'' && v.front() != '"'));
    return plain ? value : bracedConnectionStringValue(value);
}

// The closing ';' is included, so attributes can be joined directly: key pwd with value a}b gives
// pwd={a}}b};
std::string odbcAttribute(const char* key, const std::string& value) {
    std::string out = key;
    out += "={";
    for (char c : value) {
        out += c;
        if (c == '}') {
            out += '}';
        }
    }
    out += "};";
    return out;
}

std::string odbcPlainAttribute(const char* key, const std::string& value, const char* what) {
    if (value.find_first_of(";{}") != std::string::npos || value != std::string(trim(value))) {
        // The message names the attribute through what and leaves the refused value out.
        adoRaise(adErrInvalidArgument,
                 RWCString(what) + " får inte innehålla ; { } eller inledande och avslutande blanksteg."_cp,
                 source);
    }
    return std::string(key) + "=" + value + ";";
}

} // namespace ado
