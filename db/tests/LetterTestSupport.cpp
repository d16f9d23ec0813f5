#include "LetterTestSupport.h"

#include "platform/ado/AdoEngine.h"
#include "platform/rw/cp1252Literal.h"

namespace dbtest {

void refuseWrites(const Environment& env, const char* table, const char* events) {
    const RWCString name = RWCString("refuse_") + table;
    if (env.engine() == Engine::SQLite) {
        RWCString rest = events;
        std::vector<RWCString> statements;
        for (const char* event : {"INSERT", "UPDATE", "DELETE"}) {
            if (rest.contains(event)) {
                statements.push_back("CREATE TRIGGER " + name + "_" + event + " BEFORE " + event + " ON " +
                                     table + " BEGIN SELECT RAISE(ABORT, 'skrivning nekad'); END");
            }
        }
        // A trigger's body holds statements of its own, which the layer does not run as one text;
        // the engine takes the trigger whole.
        _ConnectionPtr c = env.open();
        for (const RWCString& s : statements) {
            c->engine().execute(s, {}, false);
        }
        c->Close();
        return;
    }
    env.run({"CREATE OR REPLACE FUNCTION " + name +
                 "() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'skrivning nekad'; END $$ LANGUAGE plpgsql",
             "CREATE TRIGGER " + name + " BEFORE " + events + " ON " + table +
                 " FOR EACH ROW EXECUTE FUNCTION " + name + "()"});
}

std::vector<RWCString> errorBoxNames(const CRecordingServices& boxes) {
    static const RWCString start = "Det har gått fel i funktionen '"_cp;
    std::vector<RWCString> names;
    for (const auto& m : boxes.messages) {
        if (!m.text.startsWith(start)) {
            names.push_back(m.text);
            continue;
        }
        const std::size_t end = m.text.index("'", start.length());
        names.push_back(m.text(start.length(), end - start.length()));
    }
    return names;
}

} // namespace dbtest
