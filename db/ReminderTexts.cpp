#include "db/ReminderTexts.h"

#include "core/NumberText.h"
#include "db/TableOps.h"
#include "db/VariantValues.h"
#include "platform/ado/Transaction.h"

#include <map>
#include <utility>

namespace {

constexpr int kPositions = 15;

// Another position of the same interval keeps `text` unchanged: the clients' rows of the text are
// that position's too.
bool keptElsewhere(const std::vector<CReminderTextChange>& positions, const CReminderTextChange& except,
                   const RWCString& text) {
    for (const CReminderTextChange& p : positions) {
        if (&p != &except && p.interval == except.interval && p.previousText == p.text && p.text == text) {
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<CReminderText> getPaminnelseTexter(CMyADODataBase& database) {
    return database.runOperation("getPaminnelseTexter", std::vector<CReminderText>(), [&] {
        std::vector<CReminderText> rows;
        COwnConnection db(database);
        if (!db.isOpen()) {
            return rows;
        }
        std::map<int, CReminderText> byPosition;
        _RecordsetPtr rs =
            db.query("SELECT Rad, Paminnelse, Intervall FROM STATUS", {}, RecordsetForm::Client);
        // A row written by an earlier version may lack its interval.
        for (; !rs->GetEOF(); rs->MoveNext()) {
            const RWCString rad = fieldTextOrEmpty(rs, "Rad");
            const int position = stringToInt(rad);
            // Only the plain numbers of the fifteen positions ("7", not "07" or "7b").
            if (position < 1 || position > kPositions || intToString(position) != rad) {
                continue;
            }
            byPosition[position] = {position, fieldTextOrEmpty(rs, "Paminnelse"),
                                    fieldTextOrEmpty(rs, "Intervall")};
        }
        for (auto& [position, row] : byPosition) {
            rows.push_back(std::move(row));
        }
        return rows;
    });
}

bool setPaminnelseTexter(CMyADODataBase& database, const std::vector<CReminderTextChange>& positions) {
    return database.runOperation("setPaminnelseTexter", false, [&] {
        COwnConnection db(database);
        if (!db.isOpen()) {
            return false;
        }
        CAdoTransaction transaction(db.connection());
        for (const CReminderTextChange& p : positions) {
            const RWCString rad = intToString(p.position);
            const BoundValues values{_variant_t(p.text), _variant_t(p.interval), _variant_t(rad)};
            if (db.execute("UPDATE STATUS SET Paminnelse = ?, Intervall = ? WHERE Rad = ?", values) == 0) {
                db.execute("INSERT INTO STATUS (Paminnelse, Intervall, Rad) VALUES (?, ?, ?)", values);
            }
        }

        // What each interval's clients' rows become: removed texts first, then every rename of the
        // interval in one statement, so that two texts that change places do not merge.
        std::map<RWCString, std::vector<std::pair<RWCString, RWCString>>> renames;
        for (const CReminderTextChange& p : positions) {
            if (p.previousText.isNull() || p.previousText == p.text ||
                keptElsewhere(positions, p, p.previousText)) {
                continue;
            }
            if (p.text.isNull()) {
                db.execute("DELETE FROM PAMINNELSESTATUS WHERE Paminnelse1 = ? AND Intervall1 = ?",
                           {_variant_t(p.previousText), _variant_t(p.interval)});
            } else {
                renames[p.interval].emplace_back(p.previousText, p.text);
            }
        }
        for (const auto& [interval, pairs] : renames) {
            RWCString cases;
            RWCString olds;
            BoundValues values;
            for (const auto& [from, to] : pairs) {
                cases += " WHEN ? THEN ?";
                values.emplace_back(from);
                values.emplace_back(to);
            }
            values.emplace_back(interval);
            for (const auto& [from, to] : pairs) {
                olds += olds.isNull() ? "?" : ", ?";
                values.emplace_back(from);
            }
            db.execute("UPDATE PAMINNELSESTATUS SET Paminnelse1 = CASE Paminnelse1" + cases +
                           " END WHERE Intervall1 = ? AND Paminnelse1 IN (" + olds + ")",
                       values);
        }
        transaction.commit();
        return true;
    });
}

bool deletePaminnelseKund(CMyADODataBase& database, const RWCString& key, const RWCString& text,
                          const RWCString& interval) {
    return database.runOperation("deletePaminnelseKund", false, [&] {
        COwnConnection db(database);
        if (!db.isOpen()) {
            return false;
        }
        db.execute("DELETE FROM PAMINNELSESTATUS WHERE PersonalNo = ? AND Paminnelse1 = ? AND Intervall1 = ?",
                   {_variant_t(key), _variant_t(text), _variant_t(interval)});
        return true;
    });
}
