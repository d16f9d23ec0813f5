/*
 * Fills a test database with a fixed set of clients and staff and gives back the order in which
 * the active clients must be listed. addListClients runs over the three constant tables; addClient
 * turns one table row into a BASINFO record and one or two APPDATA records tied to it by
 * PersonalNo, and setTextOrNull carries the difference between NULL and empty text into them.
 * kActive is both the data and the expected result, since keysByName reads its order straight from
 * the array. Nothing here removes rows, so addListClients belongs once in each fresh database.
 */
#pragma once
// The client lists' test clients, written into a test database of either engine: seventy active
// clients of the tax-return program, every third of them also in the closing-of-accounts program,
// five archived clients beside them, and three staff members in the staff register. The staff
// initials of the clients' rows are written in mixed case, and optional columns hold NULL here and
// there. The active clients stand below in the order a person sorts them by name (Swedish letters
// after Z, letter case aside; equal names by their number, and a name that differs only in case
// after the one with capitals); the database gets them in another order.

#include "db/CAppDataRec.h"
#include "db/CBasinfoRec.h"
#include "db/CHandlaggareRec.h"
#include "db/tests/DbTestSupport.h"
#include "platform/rw/cp1252.h"

#include <algorithm>
#include <vector>

namespace listfixture {

// A status column of NULL.
inline constexpr int kNull = -1;

// The tables below fill this by position, so a field added or moved here shifts the values of
// every row. nullptr and "" are different values: NULL against a stored empty text.
struct CListClient {
    // nullptr: NULL in the column.
    const char* key;
    const char* name;
    // A text, not a number: the tables mix values such as "A1", "Ö7", "-2" and "14". Sorted as
    // text "14" stands before "2", sorted as numbers after it, so the two sort choices give
    // different lists.
    const char* customNo;
    const char* street;
    const char* zip;
    const char* city;
    // The tax-return row: staff member, status (kNull: NULL), SRU file filed, recorded main form.
    const char* staff;
    // 0 is a real status and not a missing one, which is why NULL has its own value kNull. The
    // closing-of-accounts row does not use this field.
    int status;
    int sruFiled;
    const char* mainForm;
    // The closing-of-accounts row and its staff member.
    bool closing;
    // Read only when closing is true. There nullptr means a closing row whose staff member is
    // NULL, as for the client with customer number 78; with closing false no such row is written.
    const char* closingStaff;
};

// clang-format off
inline const CListClient kActive[] = {
    {"460100-0000", "Adamsson Anna", nullptr, "Gatan 1", "100 00", "Stockholm", "AB", 32, 1, "INK1", true, "CD"},
    {"556629-0001", "Alm Bertil", "A1", "Gatan 2", "101 01", "Göteborg", "ab", 0, 0, "INK2", false, nullptr},
    {"460158-0002", "Andersson Bo", "-2", "Gatan 3", "102 02", "Malmö", "Ab", 1, 0, nullptr, false, nullptr},
    {"969617-0003", "Andersson Bo", "39", nullptr, "103 03", "Åre", "CD", 2, 0, "INK4", true, "ab"},
    {"162046-0004", "andersson bo", "52", "Gatan 5", "104 04", "Östersund", "cd", 4, 0, "Annan deklaration", false, nullptr},
    {"460105-0005", "Bengtsson Clara", "A5", "Gatan 6", nullptr, "Stockholm", "Öl", 8, 1, "INK1", false, nullptr},
    {"556634-0006", "Berg Cecilia", "78", "Gatan 7", "106 06", nullptr, "öl", kNull, 0, "INK2", true, nullptr},
    {"460163-0007", "Björk David", "Ö7", "Gatan 8", "107 07", "Malmö", nullptr, 32, 0, nullptr, false, nullptr},
    {"828222-0008", "Blom Erik", "-8", "Gatan 9", "108 08", "Åre", "", 0, 0, "INK4", false, nullptr},
    {"162051-0009", "Carlsson Frida", "A0", "Gatan 10", "109 09", "Östersund", "AB", 1, 0, "Annan deklaration", true, "öl"},
    {"460110-0010", "Cederlund Dan", "33", nullptr, "110 10", "Stockholm", "ab", 2, 1, "INK1", false, nullptr},
    {"556639-0011", "Dahl Gustav", nullptr, "Gatan 12", "111 11", "Göteborg", "Ab", 4, 0, "INK2", false, nullptr},
    {"460168-0012", "Dalin Elsa", "59", "Gatan 13", "112 12", "Malmö", "CD", 8, 0, nullptr, true, "CD"},
    {"969627-0013", "Ek Hanna", "A4", "Gatan 14", "113 13", "Åre", "cd", kNull, 0, "INK4", false, nullptr},
    {"162056-0014", "Engström Ivar", "-14", "Gatan 15", "114 14", "Östersund", "Öl", 32, 0, "Annan deklaration", false, nullptr},
    {"460115-0015", "Eriksson Filip", "1", "Gatan 16", "115 15", "Stockholm", "öl", 0, 1, "INK1", true, "ab"},
    {"556644-0016", "Falk Gun", "14", "Gatan 17", "116 16", "Göteborg", nullptr, 1, 0, "INK2", false, nullptr},
    {"460103-0017", "Fors Johan", "A8", nullptr, "117 17", "Malmö", "", 2, 0, nullptr, false, nullptr},
    {"828232-0018", "Gran Karin", "40", "Gatan 19", nullptr, "Åre", "AB", 4, 0, "INK4", true, nullptr},
    {"162061-0019", "Grön Hasse", "53", "Gatan 20", "119 19", "Östersund", "ab", 8, 0, "Annan deklaration", false, nullptr},
    {"460120-0020", "Hallberg Ida", "-20", "Gatan 21", "120 20", "Stockholm", "Ab", kNull, 1, "INK1", false, nullptr},
    {"556649-0021", "Hedlund Lars", "A3", "Gatan 22", "121 21", "Göteborg", "CD", 32, 0, "INK2", true, "öl"},
    {"460108-0022", "Holm Maria", nullptr, "Gatan 23", "122 22", "Malmö", "cd", 0, 0, nullptr, false, nullptr},
    {"969637-0023", "Isaksson Nils", "8", "Gatan 24", "123 23", nullptr, "Öl", 1, 0, "INK4", false, nullptr},
    {"162066-0024", "Ivarsson Jon", "21", nullptr, "124 24", "Östersund", "öl", 2, 0, "Annan deklaration", true, "CD"},
    {"460125-0025", "Jansson Olle", "A7", "Gatan 26", "125 25", "Stockholm", nullptr, 4, 1, "INK1", false, nullptr},
    {"556654-0026", "Jonsson Klas", "-26", "Gatan 27", "126 26", "Göteborg", "", 8, 0, "INK2", false, nullptr},
    {"460113-0027", "Karlsson Per", "Ö27", "Gatan 28", "127 27", "Malmö", "AB", kNull, 0, nullptr, true, "ab"},
    {"828242-0028", "Krantz Lisa", "73", "Gatan 29", "128 28", "Åre", "ab", 32, 0, "INK4", false, nullptr},
    {"162001-0029", "Larsson Maj", "A2", "Gatan 30", "129 29", "Östersund", "Ab", 0, 0, "Annan deklaration", false, nullptr},
    {"460130-0030", "Lind Rut", "2", "Gatan 31", "130 30", "Stockholm", "CD", 1, 1, "INK1", true, nullptr},
    {"556659-0031", "Lund Sara", "15", nullptr, nullptr, "Göteborg", "cd", 2, 0, "INK2", false, nullptr},
    {"460118-0032", "Lyngberg Tor", "-32", "Gatan 33", "132 32", "Malmö", "Öl", 4, 0, nullptr, false, nullptr},
    {"969647-0033", "Magnusson Ulla", nullptr, "Gatan 34", "133 33", "Åre", "öl", 8, 0, "INK4", true, "öl"},
    {"162006-0034", "Mattsson Nina", "54", "Gatan 35", "134 34", "Östersund", nullptr, kNull, 0, "Annan deklaration", false, nullptr},
    {"460135-0035", "Nilsson Vera", "67", "Gatan 36", "135 35", "Stockholm", "", 32, 1, "INK1", false, nullptr},
    {"556664-0036", "Norén Otto", "80", "Gatan 37", "136 36", "Göteborg", "AB", 0, 0, "INK2", true, "CD"},
    {"460123-0037", "Nyberg Viktor", "A1", "Gatan 38", "137 37", "Malmö", "ab", 1, 0, nullptr, false, nullptr},
    {"828252-0038", "Ohlin Paula", "-38", nullptr, "138 38", "Åre", "Ab", 2, 0, "INK4", false, nullptr},
    {"162011-0039", "Olsson Yvonne", "22", "Gatan 40", "139 39", "Östersund", "CD", 4, 0, "Annan deklaration", true, "ab"},
    {"460140-0040", "Palm Rikard", "35", "Gatan 41", "140 40", nullptr, "cd", 8, 1, "INK1", false, nullptr},
    {"556669-0041", "Persson Zara", "A5", "Gatan 42", "141 41", "Göteborg", "Öl", kNull, 0, "INK2", false, nullptr},
    {"460128-0042", "Qvist Axel", "61", "Gatan 43", "142 42", "Malmö", "öl", 32, 0, nullptr, true, nullptr},
    {"969657-0043", "Rask Berit", "74", "Gatan 44", "143 43", "Åre", nullptr, 0, 0, "INK4", false, nullptr},
    {"162016-0044", "Ringström Stina", nullptr, "Gatan 45", nullptr, "Östersund", "", 1, 0, "Annan deklaration", false, nullptr},
    {"460145-0045", "Sandberg Curt", "A0", nullptr, "145 45", "Stockholm", "AB", 2, 1, "INK1", true, "öl"},
    {"556604-0046", "Sjöberg Dora", "16", "Gatan 47", "146 46", "Göteborg", "ab", 4, 0, "INK2", false, nullptr},
    {"460133-0047", "Strand Eva", "Ö47", "Gatan 48", "147 47", "Malmö", "Ab", 8, 0, nullptr, false, nullptr},
    {"828262-0048", "Sundberg Tore", "42", "Gatan 49", "148 48", "Åre", "CD", kNull, 0, "INK4", true, "CD"},
    {"162021-0049", "Svensson Fredrik", "A4", "Gatan 50", "149 49", "Östersund", "cd", 32, 0, "Annan deklaration", false, nullptr},
    {"460150-0050", "Svensson Fredrik", "-50", "Gatan 51", "150 50", "Stockholm", "Öl", 0, 1, "INK1", false, nullptr},
    {"556609-0051", "Thorén Ulrika", "81", "Gatan 52", "151 51", "Göteborg", "öl", 1, 0, "INK2", true, "ab"},
    {"460138-0052", "Torstensson Greta", "94", nullptr, "152 52", "Malmö", nullptr, 2, 0, nullptr, false, nullptr},
    {"969667-0053", "Udd Vilma", "A8", "Gatan 54", "153 53", "Åre", "", 4, 0, "INK4", false, nullptr},
    {"162026-0054", "Ullman Hugo", "23", "Gatan 55", "154 54", "Östersund", "AB", 8, 0, "Annan deklaration", true, nullptr},
    {"460155-0055", "Vik Inga", nullptr, "Gatan 56", "155 55", "Stockholm", "ab", kNull, 1, "INK1", false, nullptr},
    {"556614-0056", "Xander Leo", "-56", "Gatan 57", "156 56", "Göteborg", "Ab", 32, 0, "INK2", false, nullptr},
    {"460143-0057", "Yngvesson Mona", "A3", "Gatan 58", nullptr, nullptr, "CD", 0, 0, nullptr, true, "öl"},
    {"828202-0058", "Zetterberg Nora", "75", "Gatan 59", "158 58", "Åre", "cd", 1, 0, "INK4", false, nullptr},
    {"162031-0059", "Åberg Oskar", "88", nullptr, "159 59", "Östersund", "Öl", 2, 0, "Annan deklaration", false, nullptr},
    {"460160-0060", "Ågren Yngve", "4", "Gatan 61", "160 60", "Stockholm", "öl", 4, 1, "INK1", true, "CD"},
    {"556619-0061", "Åkesson Pia", "A7", "Gatan 62", "161 61", "Göteborg", nullptr, 8, 0, "INK2", false, nullptr},
    {"460148-0062", "åkesson pia", "-62", "Gatan 63", "162 62", "Malmö", "", kNull, 0, nullptr, false, nullptr},
    {"969607-0063", "Ängel Rolf", "43", "Gatan 64", "163 63", "Åre", "AB", 32, 0, "INK4", true, "ab"},
    {"162036-0064", "Ärlig Siv", "56", "Gatan 65", "164 64", "Östersund", "ab", 0, 0, "Annan deklaration", false, nullptr},
    {"460165-0065", "Ärnström Zelma", "A2", "Gatan 66", "165 65", "Stockholm", "Ab", 1, 1, "INK1", false, nullptr},
    {"556624-0066", "Öberg Tage", nullptr, nullptr, "166 66", "Göteborg", "CD", 2, 0, "INK2", true, nullptr},
    {"460153-0067", "Öhman Ulf", "Ö67", "Gatan 68", "167 67", "Malmö", "cd", 4, 0, nullptr, false, nullptr},
    {"828212-0068", "Örn Åke", "-68", "Gatan 69", "168 68", "Åre", "Öl", 8, 0, "INK4", false, nullptr},
    {"162041-0069", "Östlund Viola", "A6", "Gatan 70", "169 69", "Östersund", "öl", kNull, 0, "Annan deklaration", true, "öl"},
};
// clang-format on

// The archived clients, in the order of their names.
inline const CListClient kArchived[] = {
    {"460201-0101", "Ahl Berta", "7", nullptr, nullptr, nullptr, "AB", 1, 0, "INK1", false, nullptr},
    {"556602-0102", "Backe Anton", "A9", nullptr, nullptr, nullptr, "cd", 1, 0, "INK2", false, nullptr},
    {"460203-0103", "Zackrisson Carl", nullptr, nullptr, nullptr, nullptr, "Öl", 8, 1, "INK1", true, "AB"},
    {"162004-0104", "Ärlund Doris", "12", nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, false, nullptr},
    {"460205-0105", "Östberg Olga", "", nullptr, nullptr, nullptr, "ab", 32, 0, "INK1", false, nullptr},
};

// The staff register: initials, name, telephone, e-mail (nullptr: NULL).
struct CListStaff {
    // Must be given: unlike the three fields after it, it is written without a NULL mark, so
    // nullptr would end as an empty text.
    const char* initials;
    const char* name;
    const char* phone;
    const char* mail;
};
// The rows stand out of the order of the initials, so a staff list that shows AB, cd, Öl has
// sorted them and not just kept the order of insertion. A missing e-mail occurs both as NULL and
// as empty text.
inline const CListStaff kStaff[] = {
    {"cd", "Carl Dahl", nullptr, nullptr},
    {"AB", "Anna Berg", "08-111 22", "anna@byran.se"},
    {"Öl", "Örjan Lund", "031-22 33", ""},
};

// The texts of the fixture are UTF-8; the database and the forms hold CP1252.
inline RWCString cp(const char* text) {
    // A null pointer is caught before the conversion and gives an empty text, so setTextOrNull may
    // call this before it looks at the pointer.
    return text ? utf8ToCp1252(text) : RWCString();
}

template <class Rec, class Column> void setTextOrNull(Rec& rec, Column column, const char* text) {
    rec.setText(column, cp(text));
    // The mark is set last, so it stands whatever setText does to the field's status. nullptr
    // leaves an empty text marked adFldNull, while "" leaves an empty text without that mark, as
    // in the customer number of the last archived client.
    if (!text) {
        rec.setStatusAt(column.index, adFldNull);
    }
}

// Writes one BASINFO row, one APPDATA row for the tax-return program and, where closing is set, a
// second APPDATA row. Over the whole fixture that makes 70 + 5 = 75 client rows and 75 + 24 + 1 =
// 100 program rows, since 24 active clients and one archived client have both.
inline void addClient(const dbtest::Environment& env, const CListClient& c, bool archived) {
    CBasinfoRec client;
    // The keys are digits and a hyphen, the same bytes in UTF-8 and CP1252, so they need no cp().
    // Each table row must have one, as it links the client to its program rows.
    client.setText(CBasinfoRec::PersonalNo, c.key);
    setTextOrNull(client, CBasinfoRec::Name, c.name);
    setTextOrNull(client, CBasinfoRec::CustomNo, c.customNo);
    setTextOrNull(client, CBasinfoRec::StreetAddress, c.street);
    setTextOrNull(client, CBasinfoRec::ZipCode, c.zip);
    setTextOrNull(client, CBasinfoRec::City, c.city);
    client.setNumber(CBasinfoRec::Arkiverad, archived ? 1 : 0);
    dbtest::insertRecord(env, "BASINFO", client);

    CAppDataRec tax;
    tax.setText(CAppDataRec::PersonalNo, c.key);
    // The program names are those that CRvForm::programTextToProgramName gives, "fjalor" for
    // "Kelmo Skatt" and "sendk" for "Kelmo Bokslut", so that a list's choice of program can match
    // these rows.
    tax.setText(CAppDataRec::ProgramName, "fjalor");
    setTextOrNull(tax, CAppDataRec::Handlaggare, c.staff);
    // kNull is -1 and must not reach the column as a status. The number is set to 0 and the field
    // is then marked NULL, which keeps it apart from a client whose status really is 0.
    tax.setNumber(CAppDataRec::Status, c.status == kNull ? 0 : c.status);
    if (c.status == kNull) {
        tax.setStatusAt(CAppDataRec::Status.index, adFldNull);
    }
    tax.setNumber(CAppDataRec::SruLamnad, c.sruFiled);
    setTextOrNull(tax, CAppDataRec::MainForm, c.mainForm);
    dbtest::insertRecord(env, "APPDATA", tax);
    if (c.closing) {
        // A record of its own, so no value or NULL mark of the tax-return row carries over. The
        // staff member may differ too: the first active client has AB there and CD here.
        CAppDataRec closing;
        closing.setText(CAppDataRec::PersonalNo, c.key);
        closing.setText(CAppDataRec::ProgramName, "sendk");
        setTextOrNull(closing, CAppDataRec::Handlaggare, c.closingStaff);
        closing.setNumber(CAppDataRec::Status, 1);
        dbtest::insertRecord(env, "APPDATA", closing);
    }
}

// Every client and staff member of the fixture into the test database: the active clients from the
// last to the first, every second first, so that no order of the list comes from the order they
// were written in.
inline void addListClients(const dbtest::Environment& env) {
    // Signed, because the loop below counts down past zero; with an unsigned index the test i >= 0
    // would always hold.
    const int n = static_cast<int>(std::size(kActive));
    for (int pass = 0; pass < 2; ++pass) {
        // With 70 clients the first pass writes the indexes 69, 67, ... 1 and the second 68, 66,
        // ... 0, so each client is written exactly once. Starting at n - 1 - pass keeps that true
        // for an odd n as well.
        for (int i = n - 1 - pass; i >= 0; i -= 2) {
            addClient(env, kActive[i], false);
        }
    }
    for (const CListClient& c : kArchived) {
        addClient(env, c, true);
    }
    for (const CListStaff& s : kStaff) {
        // Built anew for each row: a record kept across the loop could bring the NULL marks of the
        // first staff member into the next one's telephone and e-mail.
        CHandlaggareRec staff;
        staff.setText(CHandlaggareRec::Handlaggare, cp(s.initials));
        setTextOrNull(staff, CHandlaggareRec::Namn, s.name);
        setTextOrNull(staff, CHandlaggareRec::Telefon, s.phone);
        setTextOrNull(staff, CHandlaggareRec::ExtraText1, s.mail);
        dbtest::insertRecord(env, "HANDLAGGARE", staff);
    }
}

// The keys of the active clients by name, as the table gives them.
inline std::vector<RWCString> keysByName() {
    // The order is that of kActive itself, so a client added there must go to its place in the
    // Swedish name order, or a correctly sorted list will no longer match. ClientListsTest also
    // counts on exactly 70 entries. Archived clients are left out.
    std::vector<RWCString> keys;
    for (const CListClient& c : kActive) {
        keys.emplace_back(c.key);
    }
    return keys;
}

} // namespace listfixture
