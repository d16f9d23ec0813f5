/*
 * Supplies one table of clients that serves both as the rows written to the test database and as
 * the source of the results the tests expect. fill walks the table by personal number and writes
 * each client through insert, as one BASINFO row and one or two APPDATA rows, with textOrNull and
 * numberOrNull turning the gaps of the table into database NULLs. The tests pick their expected
 * clients from the same table with clientsWhere, which keeps the table's order by name. A client's
 * status date is computed from its position in the table, so writer and tests agree on it only
 * while both use that position.
 */
#pragma once
// The fixture of the staff and client lists: 70 clients, sorted here by name as a person sorts
// them (letter case aside, Å Ä Ö after Z, two pairs of equal names in the order of their numbers),
// and written into the database in the order of their numbers. The clients have rows of the
// tax-return program (all but two) and of the closing program (two in three), three staff
// members written in mixed case, five clients are archived, and the optional columns hold NULL
// in places: customer number, telephone, comments, staff member, status and deferral; one
// program key is written in capitals.

#include "db/TableOps.h"
#include "db/tests/DbTestSupport.h"
#include "platform/rw/cp1252.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace stafflists {

// Marks a number that is to be stored as NULL. The status and deferral codes of the table are 0 or
// greater, so -1 cannot collide with a real value.
constexpr int kNull = -1;

// One client with the values of its basic data and of its program rows. A null pointer in a text
// field becomes NULL in the database, while an empty string is stored as an empty string, so the
// two cases stay apart.
struct CFixtureClient {
    // The key that joins BASINFO and APPDATA, unique in the table. All are ten digits long, so
    // comparing them as text gives their numeric order.
    const char* personalNo;
    const char* name; // UTF-8
    const char* customNo;
    // Mixed case on purpose: AB, ab and Ab are one staff member to the tests, and both an empty
    // string and NULL mean that there is none.
    const char* staff; // of both program rows
    int status;        // of both program rows; kNull for NULL
    bool fjalor;       // a tax-return row
    bool sendk;        // a closing row
    const char* telephone;
    // 0 or 1; the tests expect clients with 1 to be left out of the lists and counts.
    int archived;
    const char* comments; // of the basic data and of both program rows
    // Deferral: 1 is by plan, 2 is individual, and 0 as well as kNull is expected to show as no
    // deferral.
    int anstand;
    int lamnasViaSru; // also the SRU-filed mark
};

// The order is the expected result of sorting by name, so a new client must go in at its sorted
// place. Equal names follow their numbers: Berg Bo 4001091008 comes before Berg Bo 4001461045.
// Inserting or moving an entry shifts the index of those after it, and with it their status dates
// and the client whose program key is written in capitals (index 25, Holm Anna).
inline const CFixtureClient kClients[] = {
    // clang-format off
    {"4001011000", "Andersson Anna", "1000", "AB", 32, true, true, "08-100000", 0, nullptr, 0, 0},
    {"4001381037", "Andersson Bo", "987", "ab", 0, true, false, "08-100001", 0, " ", 1, 1},
    {"4001051004", "Andersson Eva", "974", "Ab", 1, true, true, nullptr, 0, "Kommentar 2", 2, 0},
    {"4001421041", "Berg Anna", "K3", "cd", 2, true, true, "08-100003", 1, "Kommentar 3", 0, 1},
    {"4001091008", "Berg Bo", "948", "CD", 4, true, false, "08-100004", 0, "Kommentar 4", 1, 0},
    {"4001461045", "Berg Bo", "935", "ef", 8, true, true, "08-100005", 0, nullptr, 2, 1},
    {"4001131012", "Berg Eva", "922", "EF", 32, true, true, nullptr, 0, " ", 0, 0},
    {"4001501049", "björk Anna", "909", "", 0, true, false, "08-100007", 0, "Kommentar 7", kNull, 1},
    {"4001171016", "Björk Bo", "896", nullptr, 1, true, true, "08-100008", 0, "Kommentar 8", 2, 0},
    {"4001541053", "Björk Eva", nullptr, "AB", 2, true, true, "08-100009", 0, "Kommentar 9", 0, 1},
    {"4001211020", "Carlsson Anna", "K10", "ab", 4, true, false, nullptr, 0, nullptr, 1, 0},
    {"4001581057", "Carlsson Bo", "857", "Ab", kNull, true, true, "08-100011", 0, " ", 2, 1},
    {"4001251024", "Carlsson Eva", "844", "cd", 32, true, true, "08-100012", 0, "Kommentar 12", 0, 0},
    {"4001621061", "Dahl Anna", "831", "CD", 0, true, false, "08-100013", 0, "Kommentar 13", 1, 1},
    {"4001291028", "Dahl Bo", "818", "ef", 1, true, true, nullptr, 0, "Kommentar 14", 2, 0},
    {"4001661065", "Dahl Eva", "805", "EF", 2, true, true, "08-100015", 0, nullptr, kNull, 1},
    {"4001331032", "Ek Anna", "792", "", 4, true, false, "08-100016", 0, " ", 1, 0},
    {"4001701069", "Ek Bo", "K17", nullptr, 8, true, true, "08-100017", 1, "Kommentar 17", 2, 1},
    {"4001371036", "Ek Eva", "766", "AB", 32, true, true, nullptr, 0, "Kommentar 18", 0, 0},
    {"4001041003", "Falk Anna", nullptr, "ab", 0, true, false, "08-100019", 0, "Kommentar 19", 1, 1},
    {"4001411040", "Falk Bo", "740", "Ab", 1, false, true, "08-100020", 0, nullptr, 2, 0},
    {"4001081007", "Falk Eva", "727", "cd", 2, true, true, "08-100021", 0, " ", 0, 1},
    {"4001451044", "Gustafsson Anna", "714", "CD", 4, true, false, nullptr, 0, "Kommentar 22", 1, 0},
    {"4001121011", "Gustafsson Bo", "701", "ef", 8, true, true, "08-100023", 0, "Kommentar 23", kNull, 1},
    {"4001491048", "Gustafsson Eva", "K24", "EF", 32, true, true, "08-100024", 0, "Kommentar 24", 0, 0},
    {"4001161015", "Holm Anna", "675", "", 0, true, false, "08-100025", 0, nullptr, 1, 1},
    {"4001531052", "Holm Bo", "662", nullptr, 1, true, true, nullptr, 0, " ", 2, 0},
    {"4001201019", "Holm Eva", "649", "AB", 2, true, true, "08-100027", 0, "Kommentar 27", 0, 1},
    {"4001571056", "Isaksson Anna", "636", "ab", 4, true, false, "08-100028", 0, "Kommentar 28", 1, 0},
    {"4001241023", "Isaksson Bo", nullptr, "Ab", 8, true, true, "08-100029", 0, "Kommentar 29", 2, 1},
    {"4001611060", "Isaksson Eva", "610", "cd", 32, true, true, nullptr, 1, nullptr, 0, 0},
    {"4001281027", "Jansson Anna", "K31", "CD", 0, true, false, "08-100031", 0, " ", kNull, 1},
    {"4001651064", "Jansson Bo", "584", "ef", 1, true, true, "08-100032", 0, "Kommentar 32", 2, 0},
    {"4001321031", "Jansson Eva", "571", "EF", 2, true, true, "08-100033", 0, "Kommentar 33", 0, 1},
    {"4001691068", "Karlsson Anna", "558", "", 4, true, false, nullptr, 0, "Kommentar 34", 1, 0},
    {"4001361035", "Karlsson Bo", "545", nullptr, 8, true, true, "08-100035", 0, nullptr, 2, 1},
    {"4001031002", "Karlsson Eva", "532", "AB", 32, true, true, "08-100036", 0, " ", 0, 0},
    {"4001401039", "Lind Anna", "519", "ab", 0, true, false, "08-100037", 0, "Kommentar 37", 1, 1},
    {"4001071006", "Lind Bo", "K38", "Ab", 1, true, true, nullptr, 0, "Kommentar 38", 2, 0},
    {"4001111010", "Lind Eva", nullptr, "cd", 2, true, true, "08-100039", 0, "Kommentar 39", kNull, 1},
    {"4001441043", "Lind Eva", "480", "CD", 4, true, false, "08-100040", 0, nullptr, 1, 0},
    {"4001481047", "Lundqvist Anna", "467", "ef", 8, true, true, "08-100041", 0, " ", 2, 1},
    {"4001151014", "Lundqvist Bo", "454", "EF", 32, true, true, nullptr, 0, "Kommentar 42", 0, 0},
    {"4001521051", "Lundqvist Eva", "441", "", 0, true, false, "08-100043", 0, "Kommentar 43", 1, 1},
    {"4001191018", "Nilsson Anna", "428", nullptr, 1, true, true, "08-100044", 0, "Kommentar 44", 2, 0},
    {"4001561055", "Nilsson Bo", "K45", "AB", 2, false, true, "08-100045", 0, nullptr, 0, 1},
    {"4001231022", "Nilsson Eva", "402", "ab", 4, true, false, nullptr, 0, " ", 1, 0},
    {"4001601059", "Olsson Anna", "389", "Ab", 8, true, true, "08-100047", 0, "Kommentar 47", kNull, 1},
    {"4001271026", "Olsson Bo", "376", "cd", 32, true, true, "08-100048", 1, "Kommentar 48", 0, 0},
    {"4001641063", "Olsson Eva", nullptr, "CD", 0, true, false, "08-100049", 0, "Kommentar 49", 1, 1},
    {"4001311030", "Persson Anna", "350", "ef", 1, true, true, nullptr, 0, nullptr, 2, 0},
    {"4001681067", "Persson Bo", "337", "EF", 2, true, true, "08-100051", 0, " ", 0, 1},
    {"4001351034", "Persson Eva", "K52", "", kNull, true, false, "08-100052", 0, "Kommentar 52", 1, 0},
    {"4001021001", "Sandberg Anna", "311", nullptr, 8, true, true, "08-100053", 0, "Kommentar 53", 2, 1},
    {"4001391038", "Sandberg Bo", "298", "AB", 32, true, true, nullptr, 0, "Kommentar 54", 0, 0},
    {"4001061005", "Sandberg Eva", "285", "ab", 0, true, false, "08-100055", 0, nullptr, kNull, 1},
    {"4001431042", "Ström Anna", "272", "Ab", 1, true, true, "08-100056", 0, " ", 2, 0},
    {"4001101009", "Ström Bo", "259", "cd", 2, true, true, "08-100057", 0, "Kommentar 57", 0, 1},
    {"4001471046", "Ström Eva", "246", "CD", 4, true, false, nullptr, 0, "Kommentar 58", 1, 0},
    {"4001141013", "Svensson Anna", nullptr, "ef", 8, true, true, "08-100059", 0, "Kommentar 59", 2, 1},
    {"4001511050", "Svensson Bo", "220", "EF", 32, true, true, "08-100060", 0, nullptr, 0, 0},
    {"4001181017", "Svensson Eva", "207", "", 0, true, false, "08-100061", 0, " ", 1, 1},
    {"4001551054", "Zetterlund Anna", "194", nullptr, 1, true, true, nullptr, 0, "Kommentar 62", 2, 0},
    {"4001221021", "Zetterlund Bo", "181", "AB", 2, true, true, "08-100063", 0, "Kommentar 63", kNull, 1},
    {"4001591058", "Zetterlund Eva", "168", "ab", 4, true, false, "08-100064", 0, "Kommentar 64", 1, 0},
    {"4001261025", "Åberg Anna", "155", "Ab", 8, true, true, "08-100065", 0, nullptr, 2, 1},
    {"4001631062", "Åberg Bo", "K66", "cd", 32, true, true, nullptr, 1, " ", 0, 0},
    {"4001301029", "Åberg Eva", "129", "CD", 0, true, false, "08-100067", 0, "Kommentar 67", 1, 1},
    {"4001671066", "Ängel Anna", "116", "ef", 1, true, true, "08-100068", 0, "Kommentar 68", 2, 0},
    {"4001341033", "Ängel Bo", nullptr, "EF", 2, true, true, "08-100069", 0, "Kommentar 69", 0, 1},
    // clang-format on
};

// Converts to the code page the program works in. Only a null pointer gives NULL; "" and " " are
// stored as they are, which the comments list and the group without staff depend on.
inline _variant_t textOrNull(const char* text) {
    return text ? _variant_t(utf8ToCp1252(text)) : _variant_t::null();
}
// Passes the number as a double, as the other numeric columns here are passed.
inline _variant_t numberOrNull(int value) {
    return value == kNull ? _variant_t::null() : _variant_t(static_cast<double>(value));
}

// The date of the status of a client, as its status date column holds it.
inline std::string statusDateOf(std::size_t index) {
    // Odd positions fall in March and even ones in April, with days from 10 to 28, so the day
    // always has two digits. Index 0 gives 20130410, index 1 gives 20130311, and index 19 starts
    // the days again at 20130310.
    return "2013" + std::string(index % 2 ? "03" : "04") + std::to_string(10 + index % 19);
}

// Inserts one row from pairs of column name and value. The values are bound to parameters, so
// NULLs and apostrophes need no quoting, but the table and column names are pasted into the
// statement and must be plain literals.
inline void insert(const _ConnectionPtr& c, const char* table,
                   const std::vector<std::pair<const char*, _variant_t>>& columns) {
    // Names, marks and values grow in the same loop, so the n-th question mark belongs to the n-th
    // column. Columns A and B give (A, B) VALUES (?, ?).
    RWCString names, marks;
    BoundValues values;
    for (const auto& [name, value] : columns) {
        // An empty list so far means the first column, which takes no comma before it.
        names += (names.isNull() ? "" : ", ") + RWCString(name);
        marks += marks.isNull() ? "?" : ", ?";
        values.push_back(value);
    }
    executeBound(c, "INSERT INTO " + RWCString(table) + " (" + names + ") VALUES (" + marks + ")", values);
}

// Writes the clients in the order of their numbers.
inline void fill(const dbtest::Environment& env) {
    // Sorts indices and leaves the table alone, because the index is still needed for the status
    // date and the capitals key when the rows are written.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < std::size(kClients); ++i) {
        order.push_back(i);
    }
    // Makes the stored order differ from the order by name: after Andersson Anna (4001011000)
    // comes Sandberg Anna (4001021001), index 53. A list that merely returned rows as stored would
    // therefore not match the expected order.
    std::sort(order.begin(), order.end(), [](std::size_t a, std::size_t b) {
        return std::string(kClients[a].personalNo) < kClients[b].personalNo;
    });
    _ConnectionPtr c = env.open();
    for (const std::size_t i : order) {
        const CFixtureClient& k = kClients[i];
        // The staff member is also written to the basic data, and the work telephone is the same
        // fixed number for those clients that have a telephone, NULL for the rest.
        insert(c, "BASINFO",
               {{"PersonalNo", _variant_t(k.personalNo)},
                {"Name", textOrNull(k.name)},
                {"CustomNo", textOrNull(k.customNo)},
                {"TelephoneNo", textOrNull(k.telephone)},
                {"TelephoneNoArb", k.telephone ? _variant_t("031-12345") : _variant_t::null()},
                {"Comments", textOrNull(k.comments)},
                {"ExtraText11", textOrNull(k.staff)},
                {"Arkiverad", _variant_t(static_cast<double>(k.archived))}});
        // Writes a row only for the programs the client has. Indices 20 and 45 lack the tax return
        // but have a closing row, so no client is left without a program.
        for (const auto& [program, has] : {std::pair{"fjalor", k.fjalor}, std::pair{"sendk", k.sendk}}) {
            if (!has) {
                continue;
            }
            // The closing program knows "Kontrollerad" (64) where the tax return has "Lämnad till SKV".
            const int status = std::string(program) == "sendk" && k.status == 8 ? 64 : k.status;
            // One key written in capitals, as another program of the family may have stored it.
            const std::string key = i == 25 && std::string(program) == "fjalor" ? "Fjalor" : program;
            // Comments, staff member and deferral are the same in both program rows; the status
            // can differ, since 8 becomes 64 in the closing row. The one date goes into three date
            // columns, so a list shows the same day whichever of them it reads for the status.
            insert(c, "APPDATA",
                   {{"PersonalNo", _variant_t(k.personalNo)},
                    {"ProgramName", _variant_t(key.c_str())},
                    {"Status", numberOrNull(status)},
                    {"Handlaggare", textOrNull(k.staff)},
                    {"Comments", textOrNull(k.comments)},
                    {"Anstand", numberOrNull(k.anstand)},
                    {"LamnasViaSRU", _variant_t(static_cast<double>(k.lamnasViaSru))},
                    {"SruLamnad", _variant_t(static_cast<double>(k.lamnasViaSru))},
                    {"DatumFardig", _variant_t(statusDateOf(i).c_str())},
                    {"DatumUnderskriven", _variant_t(statusDateOf(i).c_str())},
                    {"DatumEjPaborjad", _variant_t(statusDateOf(i).c_str())}});
        }
    }
    c->Close();
}

// The clients in their order here (by name) that pass the test.
template <class Test> std::vector<const CFixtureClient*> clientsWhere(Test test) {
    // Holds pointers into kClients, not copies, so that a caller can recover a client's index from
    // its address. They stay valid for the whole run.
    std::vector<const CFixtureClient*> chosen;
    for (const CFixtureClient& k : kClients) {
        if (test(k)) {
            chosen.push_back(&k);
        }
    }
    return chosen;
}

} // namespace stafflists
