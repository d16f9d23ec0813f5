// Whether a client's business information is recorded, on both engines; never a box.

#include "LetterTestSupport.h"
#include "platform/rw/cp1252Literal.h"

#include <filesystem>

using namespace dbtest;

using BusinessInfo = DbTest;

TEST_P(BusinessInfo, AnyOfTheEightTextsCountsAndEveryFailureIsQuiet) {
    const struct {
        const char* column;
        _variant_t value;
        bool recorded;
    } cases[] = {
        {nullptr, _variant_t(), false},
        {"evreviderat", _variant_t(" "), true},
        {"beskrivningavverksamhet", _variant_t("Bygg"), true},
        {"infoomverksamhetenkommentar", _variant_t("x"), true},
        {"Comments", _variant_t("inte en av de åtta"_cp), false},
        {"foretagetsregdatum", _variant_t::null(), false},
    };
    CDataBase db("2013");
    int n = 0;
    // Clients k1 to k6 each serve one case, so a text set for one cannot decide the answer for
    // another.
    for (const auto& c : cases) {
        const RWCString key = RWCString("k") + std::to_string(++n);
        env().addClient(key);
        // The first case has no column and keeps the row just as addClient made it.
        if (c.column) {
            _ConnectionPtr conn = env().open();
            // A column name cannot be a bound parameter, so it is joined in from the table above;
            // value and key are bound.
            executeBound(conn, RWCString("UPDATE BASINFO SET ") + c.column + " = ? WHERE PersonalNo = ?",
                         {c.value, _variant_t(key)});
            conn->Close();
        }
        EXPECT_EQ(db.getVerksamhetInfo(key), c.recorded) << (c.column ? c.column : "none");
    }
    // A NULL in one text makes the answer false even with another filled in.
    env().run({"UPDATE BASINFO SET branch = 'Handel', foretagetsregdatum = NULL WHERE PersonalNo = 'k1'"});
    // The branch is filled in by the same statement, so only the NULL date can turn the answer to
    // false.
    EXPECT_FALSE(db.getVerksamhetInfo("k1"));
    EXPECT_FALSE(db.getVerksamhetInfo("saknas"));

    env().setSetting(keys::kDatabasNamn, "saknas");
    if (GetParam() == Engine::SQLite) {
        std::filesystem::remove(env().databaseFile());
    }
    // k2 was answered true in the loop, so false now comes from the unreachable database and not
    // from its data.
    EXPECT_FALSE(db.getVerksamhetInfo("k2"));
    EXPECT_TRUE(boxes.messages.empty());
}

KELMO_ON_BOTH_ENGINES(BusinessInfo);
