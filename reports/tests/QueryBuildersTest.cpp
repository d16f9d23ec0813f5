/*
 * Seeds a client database, runs the sort clauses and client selections that CRvForm builds, and
 * compares the client keys that come back with lists written out here. Those cases run once per
 * database engine, because the SQL text differs between SQLite and PostgreSQL. The remaining cases
 * need no client rows: they store program settings and read them back through the static getters,
 * or fill the header of a deferral form held in memory. Message boxes go to a recorder, so a case
 * can check both that a message came and that none did.
 */
#include "ReportTestSupport.h"

#include "reports/CRvForm.h"
#include "reports/ReportSettings.h"

#include "core/Dates.h"
#include "db/CAppDataRec.h"
#include "db/CBasinfoRec.h"
#include "db/TableOps.h"
#include "db/tests/DbTestSupport.h"
#include "forms/model/FieldTypes.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CRecordingServices.h"
#include "platform/win/tests/TestHome.h"

#include <map>
#include <set>

namespace {

using dbtest::Engine;
using dbtest::engineName;
using dbtest::kBothEngines;

// Each case fills the client tables through env() and reads them back with keys(), which opens a
// second connection from the reports' own connection string. A statement is thus tested over the
// path the reports use, not over the connection that wrote the rows.
class ReportQueries : public dbtest::DbTest {
protected:
    // A client with its row of the tax-return program.
    void addClient(const char* key, const RWCString& name, const RWCString& customNo, const RWCString& staff,
                   double status, double deferral, double sru, const RWCString& mainForm,
                   const RWCString& fiscalYear) {
        // A client is two rows joined on PersonalNo: name and customer number in BASINFO,
        // everything tied to one program in APPDATA. A query that sorts on status, staff or fiscal
        // year therefore needs the join.
        CBasinfoRec client;
        client.setText(CBasinfoRec::PersonalNo, key);
        client.setText(CBasinfoRec::Name, name);
        client.setText(CBasinfoRec::CustomNo, customNo);
        dbtest::insertRecord(env(), "BASINFO", client);
        CAppDataRec row;
        // The sort test binds this same program name in its WHERE clause; a row with another name
        // would drop out of the result.
        row.setText(CAppDataRec::ProgramName, "fjalor");
        row.setText(CAppDataRec::PersonalNo, key);
        row.setText(CAppDataRec::Handlaggare, staff);
        row.setNumber(CAppDataRec::Status, status);
        row.setNumber(CAppDataRec::Anstand, deferral);
        row.setNumber(CAppDataRec::LamnasViaSRU, sru);
        row.setText(CAppDataRec::MainForm, mainForm);
        row.setText(CAppDataRec::Rakenskapsar, fiscalYear);
        dbtest::insertRecord(env(), "APPDATA", row);
    }

    // The first column of every row of the query, on a connection of the reports' own.
    std::vector<RWCString> keys(const RWCString& statement, const BoundValues& values = {}) {
        // The connection string comes from the current settings, so the settings must already
        // point at the test database when this runs.
        _ConnectionPtr connection;
        connection.CreateInstance("ADODB.Connection");
        connection->Open(_bstr_t(CRvForm::getConnectionString()), "", "", adConnectUnspecified);
        _RecordsetPtr rs;
        rs.CreateInstance("ADODB.Recordset");
        // The values are passed beside the statement, one for each question mark in it, and are
        // not pasted into the text. A statement without question marks uses the empty default.
        openInForm(rs, connection, statement, values, RecordsetForm::Static);
        std::vector<RWCString> found;
        for (; !rs->GetEOF(); rs->MoveNext()) {
            found.push_back(static_cast<_bstr_t>(rs->GetFields()->GetItem(0L)->GetValue()));
        }
        // The recordset is closed before the connection it was opened on.
        rs->Close();
        connection->Close();
        return found;
    }
};

// Eight clients whose orders were worked out by hand: equal names and names equal but for letter
// case, Å Ä Ö in names, staff and customer numbers, whole and other customer numbers, equal
// values of every sort key, and a fiscal year that is empty or NULL.
TEST_P(ReportQueries, EverySortCodeOrdersTheClientsAsWorkedOutByHand) {
    // clang-format off
    addClient("100000-0001", "Östberg AB"_cp,    "12",   "ÅL"_cp, 1,  2, 1, "INK2",              "20130101-20131231");
    // Clients 2 and 7 have exactly the same name, while client 4 differs from them in letter case
    // alone. Its key lies between theirs, so an order that ignored case and went straight to the
    // key would give 2, 4, 7 instead of the expected 2, 7, 4.
    addClient("100000-0002", "Andersson, Eva",   "9",    "al",    32, 0, 0, "INK1",              "");
    addClient("100000-0003", "Ärlig Ekonomi"_cp, "A10",  "BK",    0,  1, 1, "INK2",              "20120501-20130430");
    addClient("100000-0004", "andersson, eva",   "",     "AL",    8,  0, 0, "Annan deklaration", "20130101-20131231");
    // Inserted with an empty fiscal year like client 2, but the UPDATE after the list turns this
    // one into NULL, so both kinds of missing year are present.
    addClient("100000-0005", "Åkesson Bygg"_cp,  "Öst2"_cp, "",   4,  8, 1, "INK4",              "");
    addClient("100000-0006", "Zetterberg",       "100",  "ÖS"_cp, 2,  2, 0, "INK3",              "20120701-20130630");
    addClient("100000-0007", "Andersson, Eva",   "12",   "bk",    1,  1, 1, "INK1",              "20120501-20130430");
    // "07-1" starts with digits but is not a whole number, so sort code 1 places it after 100 and
    // not between 1 and 9.
    addClient("100000-0008", "Berg",             "07-1", "AL",    16, 4, 0, "",                  "20130101-20131231");
    // clang-format on
    env().run({"UPDATE APPDATA SET Rakenskapsar = NULL WHERE PersonalNo = '100000-0005'"});

    // Sort code to expected client numbers. Code 1 takes whole customer numbers by value (9, 12,
    // 12, 100), then other texts, then the empty one: 2, 1, 7, 6, 8, 3, 5, 4. Code 16 compares
    // them as text, letters before digits, so 100 comes before 12 and 12 before 9. Code 128 puts
    // the clients with LamnasViaSRU 1 first. Code 144 sorts by fiscal year, with NULL and then
    // empty last; it is a code of its own, not 128 and 16 combined. Equal values fall back on the
    // key, as clients 1 and 7 do under code 32.
    const std::map<std::int32_t, std::vector<int>> orders = {
        {0, {1, 2, 3, 4, 5, 6, 7, 8}},   {2, {2, 7, 4, 8, 6, 5, 3, 1}},   {1, {2, 1, 7, 6, 8, 3, 5, 4}},
        {16, {3, 5, 8, 6, 1, 7, 2, 4}},  {4, {5, 4, 8, 2, 3, 7, 1, 6}},   {32, {3, 1, 7, 6, 5, 4, 8, 2}},
        {64, {2, 4, 3, 7, 1, 6, 8, 5}},  {128, {1, 3, 5, 7, 2, 4, 6, 8}}, {256, {8, 4, 2, 7, 1, 3, 6, 5}},
        {144, {3, 7, 6, 1, 4, 8, 5, 2}},
    };
    // The trailing space matters: buildOrderBy returns its clause without a leading one, and the
    // two are simply joined.
    const RWCString query =
        "SELECT BASINFO.PersonalNo FROM BASINFO INNER JOIN APPDATA ON APPDATA.PersonalNo = "
        "BASINFO.PersonalNo WHERE APPDATA.ProgramName = ? ";
    // The structured binding gives the failure output the sort code, which tells which order
    // broke.
    for (const auto& [code, clients] : orders) {
        std::vector<RWCString> expected;
        for (const int client : clients) {
            // The number is appended as a single digit, so this way of making keys holds for
            // clients 1 to 9.
            expected.push_back("100000-000" + RWCString(std::to_string(client)));
        }
        EXPECT_EQ(keys(query + CRvForm::buildOrderBy(code, true), {_variant_t("fjalor")}), expected) << code;
    }
    // No order: all clients, in whatever order the engine gives.
    EXPECT_EQ(CRvForm::buildOrderBy(8, true), "");
    // Without an ORDER BY the engines may return the rows in different orders, so only the number
    // of rows is compared.
    EXPECT_EQ(keys(query + CRvForm::buildOrderBy(8, true), {_variant_t("fjalor")}).size(), 8u);
    EXPECT_TRUE(boxes.messages.empty());
}

// Each client differs in what decides a selection. A and B have an unarchived client row and a
// marked service; A is reached through staff AB, with ExtraNum2 set, and B through staff CD, with
// ExtraNum3 set. C is archived, D has a REKO1 row with no service marked, and E has a responsible
// person with neither number set and a program row for "sendk" instead of "fjalor".
TEST_P(ReportQueries, TheEngagementNotificationSelections) {
    env().run({
        "INSERT INTO BASINFO (PersonalNo, ExtraText11, Arkiverad) VALUES ('A', 'AB', 0)",
        "INSERT INTO BASINFO (PersonalNo, ExtraText11, Arkiverad) VALUES ('B', '', 0)",
        "INSERT INTO BASINFO (PersonalNo, ExtraText11, Arkiverad) VALUES ('C', 'AB', 1)",
        "INSERT INTO BASINFO (PersonalNo, ExtraText11, Arkiverad) VALUES ('D', 'AB', 0)",
        "INSERT INTO BASINFO (PersonalNo, ExtraText11, Arkiverad) VALUES ('E', 'XY', 0)",
        "INSERT INTO APPDATA (PersonalNo, ProgramName, Handlaggare) VALUES ('A', 'fjalor', 'AB')",
        "INSERT INTO APPDATA (PersonalNo, ProgramName, Handlaggare) VALUES ('B', 'fjalor', 'CD')",
        "INSERT INTO APPDATA (PersonalNo, ProgramName, Handlaggare) VALUES ('E', 'sendk', 'CD')",
        "INSERT INTO HANDLAGGARE (Handlaggare, ExtraNum2, ExtraNum3, ExtraText2) VALUES ('AB', 1, 0, "
        "'ombud')",
        "INSERT INTO HANDLAGGARE (Handlaggare, ExtraNum2, ExtraNum3, ExtraText2) VALUES ('CD', 0, 1, "
        "'ombud')",
        "INSERT INTO HANDLAGGARE (Handlaggare, ExtraNum2, ExtraNum3, ExtraText2) VALUES ('XY', 0, 0, "
        "'ombud')",
        "INSERT INTO REKO1 (PersonalNo, Momsredovisning) VALUES ('A', 'X')",
        "INSERT INTO REKO1 (PersonalNo, Deklaration) VALUES ('B', 'X')",
        "INSERT INTO REKO1 (PersonalNo, Skattedek) VALUES ('C', 'X')",
        "INSERT INTO REKO1 (PersonalNo) VALUES ('D')",
        "INSERT INTO REKO1 (PersonalNo, Periodisk) VALUES ('E', 'X')",
    });
    // Results are compared as sets, so neither the row order nor a client returned twice affects
    // the outcome.
    const auto clients = [this](const RWCString& statement) {
        const std::vector<RWCString> found = keys(statement);
        return std::set<RWCString>(found.begin(), found.end());
    };
    // A alone qualifies: its ExtraText11 names AB, whose ExtraNum2 is 1. B names nobody there, and
    // XY, named by E, has 0.
    EXPECT_EQ(clients(CRvForm::sqlUppdragsanmalanHuvudansvarig()), (std::set<RWCString>{"A"}));
    // Here the staff code comes from the APPDATA row. B joins through CD, but E does not, although
    // its row also names CD, because that row belongs to another program.
    EXPECT_EQ(clients(CRvForm::sqlUppdragsanmalanHandlaggare()), (std::set<RWCString>{"A", "B"}));
    // The staff numbers no longer matter, so E is included; C and D still stay out. The argument
    // does not narrow the result.
    EXPECT_EQ(clients(CRvForm::sqlUppdragsanmalanAlla("ignored")), (std::set<RWCString>{"A", "B", "E"}));
}

// The TEST_P cases of the fixture run through this instantiation, once for each engine.
KELMO_ON_BOTH_ENGINES(ReportQueries);

// Base for cases that need settings and recorded messages but no database.
class ReportSettingsTest : public testing::Test {
protected:
    // Members are built in this order and destroyed in reverse. The scope refers to the recorder,
    // so it must be declared after it and end before it.
    testhome::TempHome home;
    CRecordingServices recorder;
    CServicesScope scope{recorder};
};

// Nothing is passed to buildOrderBy about the engine: it reads the database kind from the stored
// settings at each call, so changing the setting changes the next clause. Kinds 1 and 0 give the
// GLOB pattern of SQLite, kind 2 the ~ operator of PostgreSQL.
TEST_F(ReportSettingsTest, TheOrderFollowsTheDatabaseKindOfTheSettings) {
    CProgramSettings settings = reportSettings();
    for (const int kind : {1, 0}) {
        settings.setSettingDatabasTyp(kind);
        EXPECT_TRUE(CRvForm::buildOrderBy(1, true).startsWith("ORDER BY CASE WHEN BASINFO.CustomNo GLOB"))
            << kind;
    }
    settings.setSettingDatabasTyp(2);
    // With false as second argument the same expression comes without the words ORDER BY, for use
    // inside a larger clause.
    EXPECT_TRUE(CRvForm::buildOrderBy(1, false).startsWith("CASE WHEN BASINFO.CustomNo ~"));
    EXPECT_EQ(CRvForm::buildOrderBy(2, false), CRvForm::orderByExpression(2, SqlDialect::PostgreSQL));
    // A known caption decides the code itself, here 16, and the second argument is not used. A
    // text that names no order, such as the next one, falls back on that argument.
    EXPECT_EQ(CRvForm::getOrderBy("Kundnr som text", 2), CRvForm::buildOrderBy(16, true));
    EXPECT_EQ(CRvForm::getOrderBy("Sortera", 2), CRvForm::buildOrderBy(2, true));
    EXPECT_EQ(CRvForm::buildOrderBy(8, true), "");
    // Codes are not bit flags that can be added: 3 is not "1 and 2" but an unknown code, which
    // gives no clause at all.
    EXPECT_EQ(CRvForm::buildOrderBy(3, true), "");
}

TEST_F(ReportSettingsTest, FirmTaxOfficeAndTabTexts) {
    CProgramSettings settings = reportSettings();
    settings.setSettingString(keys::kBasuppgifterNamn, "Byrån AB"_cp);
    settings.setSettingString(keys::kBasuppgifterOrganisationsnummer, "556000-0000");
    settings.setSettingString(keys::kBasuppgifterTelefonnummer, "08-12 34 56");
    settings.setSettingString(keys::kBasuppgifterAdress1, "Box 1");
    settings.setSettingBasuppgifterSkattekontoretsAdress1("Skatteverket");
    settings.setSettingBasuppgifterSkattekontoretsAdress4("vald");
    settings.setSettingVisaTab1text("Alla");
    settings.setSettingVisaTab5text("Mina");
    settings.setSettingVisaTab1handlaggare("AB");
    EXPECT_EQ(CRvForm::getBasuppgifterNamn(), "Byrån AB"_cp);
    EXPECT_EQ(CRvForm::getBasuppgifterOrganisationsnummer(), "556000-0000");
    EXPECT_EQ(CRvForm::getBasuppgifterTelefonnummer(), "08-12 34 56");
    EXPECT_EQ(CRvForm::getBasuppgifterAdress1(), "Box 1");
    EXPECT_EQ(CRvForm::getSkattekontoretsAdress1(), "Skatteverket");
    EXPECT_EQ(CRvForm::getSkattekontoretsAdress4(), "vald");
    EXPECT_EQ(getTabText(5), "Mina");
    // Tab 7 has no text of its own here and shows that of tab 1.
    EXPECT_EQ(getTabText(7), "Alla");
    // Index 0 reads the staff of tab 1. Unlike the text, a missing staff code is not replaced by
    // that of tab 1 but stays empty.
    EXPECT_EQ(getTabHandlaggare(0), "AB");
    EXPECT_EQ(getTabHandlaggare(2), "");

    // The two inputs and the joined result expected from them.
    struct Lines {
        RWCString line2, line3, joined;
    };
    // With text in both lines, each is trimmed and a comma is put between them. If either is blank
    // there is no comma and only leading blanks are removed, which is why "  Box 1" and three
    // blanks give "Box 1" with the three blanks still behind it.
    for (const Lines& l : std::vector<Lines>{{"Box 1 ", "751 00 Uppsala  ", "Box 1, 751 00 Uppsala"},
                                             {"  Box 1", "   ", "Box 1   "},
                                             {"  ", " 751 00 Uppsala", "751 00 Uppsala"},
                                             {"", "", ""}}) {
        settings.setSettingBasuppgifterSkattekontoretsAdress2(l.line2);
        settings.setSettingBasuppgifterSkattekontoretsAdress3(l.line3);
        EXPECT_EQ(CRvForm::getSkattekontoretsAdress23(), l.joined) << l.line2 << "|" << l.line3;
    }
}

TEST(ReportUtilities, TimesOfDay) {
    struct Time {
        RWCString typed;
        bool valid;
        RWCString normalised;
    };
    // After a colon the digits are minutes, after a comma or point a fraction of an hour: "8:5" is
    // 08:05 but "8,5" is 08:30, from 0.5 * 60. The minutes are rounded and may carry: 0.999 * 60
    // is 59.94, so "7.999" becomes 08:00. Hours end at 23, and digits without a separator are
    // hours alone, so "1430" is refused.
    const std::vector<Time> times = {
        {"8", true, "08:00"},     {"14", true, "14:00"},     {"14:30", true, "14:30"},
        {"8:5", true, "08:05"},   {"8,5", true, "08:30"},    {"7,25", true, "07:15"},
        {"7.999", true, "08:00"}, {"25:99", false, "25:99"}, {"123", false, "123"},
        {"23:59", true, "23:59"}, {"24:00", false, "24:00"}, {"12:60", false, "12:60"},
        {"24", false, "24"},      {"25,5", false, "25,5"},   {"0:0", true, "00:00"},
        {"1430", false, "1430"},  {"", false, ""},           {"ab", false, "ab"},
        {"x,y", false, "x,y"},    {"8.5.1", false, "8.5.1"}, {"1:2:3", false, "1:2:3"},
        {"12,", true, "12:00"},
    };
    for (const Time& t : times) {
        // normalizeTime changes its argument in place, hence the copy. For a refused text the copy
        // must come back unchanged.
        RWCString text = t.typed;
        EXPECT_EQ(CRvForm::normalizeTime(text), t.valid) << t.typed;
        EXPECT_EQ(text, t.normalised) << t.typed;
    }
    // Each CR and each LF becomes one space, so a CR LF pair leaves two and the length of the text
    // is kept.
    EXPECT_EQ(CRvForm::replaceLineBreaks("rad ett\r\nrad två\nslut\r"_cp), "rad ett  rad två slut "_cp);
}

// A document with copies 1 and 2 of deferral form 111, built in memory, and the settings of a firm.
class DeferralHeader : public ReportSettingsTest {
protected:
    // The members are already built when this body runs, so the form was made over an empty
    // collection and finds the copies appended here afterwards. The base class is complete too, so
    // settings can be stored.
    DeferralHeader() {
        for (const std::int32_t copy : {1, 2}) {
            auto item = std::make_unique<CFormItem>();
            item->FormNo = 111;
            item->MultNo = copy;
            auto page = std::make_unique<CPageItem>();
            page->PageNo = 111000;
            // Fields are numbered within the form here; the tests address them as form number *
            // 1000000 + field, so field 4 is 111000004.
            for (const std::int32_t field : {1, 4, 5, 6, 7, 90, 91, 92, 95, 96, 98, 99}) {
                page->appendField(std::make_unique<CFieldItem>(field, 0, "", TEXT_FIELD));
            }
            // Field 3 holds a number and is read with getField, the others as text.
            page->appendField(std::make_unique<CFieldItem>(3, 0, "", LONG_FIELD));
            page->appendField(std::make_unique<CFieldItem>(500, 0, "", TEXT_FIELD));
            // Ownership moves inwards to outwards: fields to the page, the page to the copy, the
            // copy to the document.
            item->appendPage(std::move(page));
            document.appendForm(std::move(item));
        }
        CProgramSettings settings = reportSettings();
        settings.setSettingString(keys::kBasuppgifterNamn, "Byrån AB"_cp);
        settings.setSettingString(keys::kBasuppgifterPostnummer, "751 00");
        settings.setSettingString(keys::kBasuppgifterPostort, "Uppsala");
        settings.setSettingBasuppgifterSkattekontoretsAdress1("Skatteverket");
        settings.setSettingBasuppgifterSkattekontoretsAdress2("Box 2");
        settings.setSettingBasuppgifterSkattekontoretsAdress3("Solna");
    }

    // The form works on this collection, so the collection is declared first and outlives it.
    CFormCollection document;
    CRvForm form{document, 111000, 1};
};

// Copy 1 is filled from the settings and copy 2 from copy 1. The order of the calls matters: the
// edits on copy 1 are made between the two fills, and copy 2 must show them and not the firm name
// of the settings.
TEST_F(DeferralHeader, ContinuationCopiesShowWhatCopyOneShows) {
    form.fillAnstandFormHeader(111, 1);
    EXPECT_EQ(form.getXField(111000004, 1), "Byrån AB"_cp);
    // Joined from the postal code and the town, which are stored as two settings.
    EXPECT_EQ(form.getXField(111000092, 1), "751 00 Uppsala");
    EXPECT_EQ(form.getXField(111000096, 1), "Box 2, Solna");
    EXPECT_EQ(form.getXField(111000001, 1), todayDashed());
    // A name typed by hand on copy 1 and the mark of field 3 reach copy 2.
    form.setField(111000004, "Handskrivet AB", 1);
    form.setField(111000099, "extra", 1);
    form.setField(111000003, 1.0, 1);
    form.fillAnstandFormHeader(111, 2);
    EXPECT_EQ(form.getXField(111000004, 2), "Handskrivet AB");
    EXPECT_EQ(form.getXField(111000099, 2), "extra");
    EXPECT_EQ(form.getField(111000003, 2), 1.0);
    EXPECT_EQ(form.getXField(111000095, 2), "Skatteverket");
    // Other forms are left alone.
    form.fillAnstandFormHeader(145, 1);
    // The document has no form 145, so this also shows that the call passes over a form that is
    // absent without a message.
    EXPECT_TRUE(recorder.messages.empty());
}

// checkTimeField writes the normalised time back into the field. A text it cannot read is reported
// and then cleared. False does not always mean that a message was shown: an empty field also gives
// false, but silently, so the count stays at 1.
TEST_F(DeferralHeader, ATimeFieldIsNormalisedOrEmptiedAfterTheMessage) {
    form.setField(111000500, "8,5", 1);
    EXPECT_TRUE(form.checkTimeField(111000500, 1));
    EXPECT_EQ(form.getXField(111000500, 1), "08:30");
    form.setField(111000500, "tjugo", 1);
    EXPECT_FALSE(form.checkTimeField(111000500, 1));
    EXPECT_EQ(form.getXField(111000500, 1), "");
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text, "Felaktig tid (TT:MM).");
    // An empty field stays as it is, without a message.
    EXPECT_FALSE(form.checkTimeField(111000500, 1));
    EXPECT_EQ(recorder.messages.size(), 1u);
}

} // namespace
