// Runs every list, label and letter run, status list, transfer and form fill that reads over the
// clients at the size of a small, a large and a very large firm (1,000, 10,000 and 100,000
// clients) on both engines, right after the fill ("fresh": no statistics) and after the tables
// were analysed ("analysed"), and prints per operation: the milliseconds (median of three rounds,
// one round at 100,000), the milliseconds per client, the statements the operation sent, its
// peak resident memory and the baseline: the engine's own read (SQLite's C API; libpq on a
// connection opened before) of every client's basic and tax-return row, the least any list over
// all clients must read. The forms that show one client run at 1,000 and 10,000 only; on the
// server, 100,000 clients run analysed only.
// Not a test: run it by hand, in a build with optimisation (the default of scripts/build.sh).
//     reports_scale_bench [sizes] [forms] [file|server|both]
//         sizes "1000,10000,100000" by default; forms a list of form numbers ("" or 0 for every
//         one, the default); the server database too when the KELMO_PG_* variables name one, as
//         scripts/test-postgres.sh sets them.
// The page files come from the build's program folder (KELMO_PROGRAM_FOLDER, set to it when
// unset). Its settings, data folder and databases are its own and are removed afterwards.

#include "BenchHost.h"
#include "BenchSetup.h"
#include "EngineReads.h"
#include "LibpqSession.h"
#include "reports/CMATERIALLISTA_1.h"
#include "reports/FormCatalogue.h"
#include "reports/ReportFactory.h"
#include "reports/ReportSettings.h"
#include "reports/checklists/CChecklistForm.h"
#include "reports/checklists/CKLIENTDOKUMENT_1.h"
#include "reports/deferral/DeferralGuide.h"
#include "reports/letters/CFOLJEBREVGRUPP_1.h"
#include "reports/notification/CUPPDRAGSANMALAN_1.h"

#include "core/Dates.h"
#include "db/CDataBase.h"
#include "db/Schema.h"
#include "forms/model/CFormCollection.h"
#include "platform/ado/AdoEngine.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace benchreads;

constexpr const char* kAllStaff = "Alla handläggare"_cp;

// The firm: three staff members; companies and persons by turns, with Swedish letters in their names and
// addresses, every tenth archived; a tax-return row each (statuses, staff, deferrals, dates, every fourth a
// broken fiscal year), a closing row for every other client and a company row for every third; a submitted
// deferral each; three of four with an engagement letter; a note each; twelve VAT months of 2014 for every
// tenth; and a cover letter template.
std::vector<std::string> fillStatements(bool file, int clients) {
    const std::string series = seriesWith(file, clients);
    const std::string from = seriesFrom(file, clients);
    // Companies (556...) and persons (460...) by turns.
    const std::string key =
        file ? "printf('%s%03d-%04d', CASE g % 2 WHEN 0 THEN '556' ELSE '460' END, g / 10000, "
               "g % 10000)"
             : "CASE g % 2 WHEN 0 THEN '556' ELSE '460' END || lpad(CAST(g / 10000 AS "
               "VARCHAR(3)), 3, '0') || '-' || lpad(CAST(g % 10000 AS VARCHAR(4)), 4, '0')";
    const std::string staff = "CASE g % 3 WHEN 0 THEN 'AB' WHEN 1 THEN 'CD' ELSE 'EF' END";
    const std::string status =
        "CASE g % 6 WHEN 0 THEN 32 WHEN 1 THEN 0 WHEN 2 THEN 1 WHEN 3 THEN 2 WHEN 4 THEN 4 ELSE 8 END";
    const std::string tick = "CASE WHEN g % 2 = 0 THEN 'X' ELSE '' END";
    const std::string month = file ? "printf('%02d', k)" : "lpad(CAST(k AS VARCHAR(2)), 2, '0')";
    const std::string months =
        file ? "WITH RECURSIVE s(g) AS (SELECT 10 UNION ALL SELECT g + 10 FROM s WHERE g + 10 <= " +
                   std::to_string(clients) +
                   "), m(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM m WHERE k < 12) "
             : "";
    const std::string monthsFrom = file ? " FROM s, m"
                                        : " FROM generate_series(10, " + std::to_string(clients) +
                                              ", 10) AS s(g), generate_series(1, 12) AS m(k)";
    std::vector<std::string> statements = {
        "INSERT INTO HANDLAGGARE (Handlaggare, Namn, ExtraText2, ExtraNum2, ExtraNum3) VALUES "
        "('AB', 'Anna Berg', '195001011234', 1, 0)",
        "INSERT INTO HANDLAGGARE (Handlaggare, Namn, ExtraText2, ExtraNum2, ExtraNum3) VALUES "
        "('CD', 'Carl Dahl', '196002023456', 0, 1)",
        "INSERT INTO HANDLAGGARE (Handlaggare, Namn, ExtraText2, ExtraNum2, ExtraNum3) VALUES "
        "('EF', 'Eva Falk', '197003034567', 1, 0)",
        series +
            "INSERT INTO BASINFO (PersonalNo, Name, CustomNo, StreetAddress, ZipCode, City, Country, "
            "TelephoneNo, Comments, ExtraText11, ExtraText14, Arkiverad) SELECT " +
            key +
            ", CASE g % 4 WHEN 0 THEN '\xC5sa ' WHEN 1 THEN '\xF6rn ' WHEN 2 THEN '\xC4rlig ' ELSE 'Bo ' END "
            "|| CAST(g AS VARCHAR(10)), CAST(g * 7 % 100000 AS VARCHAR(10)), '\xC5gatan ' || "
            "CAST(g % 90 AS VARCHAR(10)), '194 30', 'Upplands V\xE4sby', 'Sverige', '08-' || CAST(g AS "
            "VARCHAR(10)), 'Kommentar', " +
            staff + ", CASE g % 3 WHEN 0 THEN 'BK' ELSE 'AL' END, CASE WHEN g % 10 = 0 THEN 1 ELSE 0 END" +
            from,
        series +
            "INSERT INTO APPDATA (PersonalNo, ProgramName, Status, Handlaggare, Anstand, LamnasViaSRU, "
            "DatumFardig, DatumUnderskriven, Rakenskapsar, ProgramText) SELECT " +
            key + ", 'fjalor', " + status + ", " + staff +
            ", g % 3, g % 2, '20130301', '20130402', CASE g % 4 WHEN 0 THEN '20120501-20130430' ELSE '' END, "
            "'Deklaration'" +
            from,
        series + "INSERT INTO APPDATA (PersonalNo, ProgramName, Status, Handlaggare, Anstand) SELECT " + key +
            ", 'sendk', " + status + ", " + staff + ", 1" + from + " WHERE g % 2 = 0",
        series + "INSERT INTO APPDATA (PersonalNo, ProgramName, Status, Handlaggare) SELECT " + key +
            ", 'morlit', " + status + ", " + staff + from + " WHERE g % 3 = 0",
        series + "INSERT INTO ANSTAND (PersonalNo, Name, Date, Exported) SELECT " + key +
            ", 'Klient ' || CAST(g AS VARCHAR(10)), '2013-03-14', 1" + from,
        series +
            "INSERT INTO REKO1 (PersonalNo, Avtaletgaller, Avtaletgallerfrom, Fromdatum, Tomdatum, "
            "Tillsvidarefrom, Tillsvidarefromdatum, Lopande, Momsredovisning, Bokslut, Deklaration, Spec2, "
            "Foraavrakning) SELECT " +
            key +
            ", 'X', CASE WHEN g % 3 = 0 THEN 'X' ELSE '' END, '20130101', '20131231', "
            "CASE WHEN g % 3 = 0 THEN '' ELSE 'X' END, CASE WHEN g % 3 = 1 THEN '20100301' ELSE '20050301' "
            "END, 'X', 'X', CASE WHEN g % 5 = 0 THEN 'X' ELSE '' END, 'X', "
            "CASE WHEN g % 7 = 0 THEN 'Budget' ELSE '' END, " +
            tick + from + " WHERE g % 4 <> 0",
        series +
            "INSERT INTO HISTORIK (PersonalNo, Datum, Kommentar, Handlaggare, ExtraText1, ExtraText2, "
            "ExtraText3, ExtraNum1, ExtraNum2, ExtraNum3, Id, DatumKlar, Timestamp, InternNotering) SELECT " +
            key + ", '2013-01-01', 'Ring kunden om bokslutet, nummer ' || CAST(g AS VARCHAR(10)), " + staff +
            ", '2013-05-01', '08:00', 'Bokslut', 1, 1, 0, 0, '', 'T' || CAST(g AS VARCHAR(10)), 0" + from,
        months +
            "INSERT INTO REDOVISNINGSKATTEDEKL (PersonalNo, Period, Momstyp, Aktuellmoms, UnderlagBok, "
            "FardigBok, LamnadBok, KommentarMoms) SELECT " +
            key + ", '2014' || " + month +
            ", 'M\xE5n', '1', '2014-02-01', '2014-02-20', CASE g % 20 WHEN 0 THEN '2014-03-10' ELSE '' END, "
            "'Kommentar'" +
            monthsFrom,
        "INSERT INTO FOLJEBREV (Name, Fritext1, Fritext2, Fritext3, Fritext4, Fritext9, Fritext10) VALUES "
        "('B\xE4nkmall', 'Personnummer', 'Namn', 'Adress', 'Postnummer och ort', 'Hej!', "
        "'H\xE4r kommer underlaget.')",
        "UPDATE HANDLAGGARE SET s20 = 'Ja', s30 = 'Nej', s300 = 'Genomg\xE5nget'",
    };
    // Every fifth client has a stored checklist of each kind, two lines of material, a linked
    // document and the twelve months of 2013.
    const std::string fifth = from + " WHERE g % 5 = 0";
    for (const char* table : {"CHECKLISTAANTAGANDE", "CHECKLISTABETALUPPDRAG", "CHECKLISTABOKSLUTSMOTE",
                              "CHECKLISTASTRUKTUR", "CHECKRAPPKUND", "CHECKUTVARDUPPDRAG"}) {
        statements.push_back(series + "INSERT INTO " + table + " (PersonalNo, Name, s20, s25) SELECT " + key +
                             ", 'Start 2013', 'Ja', " + staff + fifth);
    }
    for (const char* material : {"P\xE4rm 1", "Kvitton"}) {
        statements.push_back(series +
                             "INSERT INTO MATERIALLISTA (PersonalNo, datum, materialinut, inlamnat) SELECT " +
                             key + ", '2013-01-15', '" + material + "', 'Inl\xE4mnad'" + fifth);
    }
    statements.push_back(series +
                         "INSERT INTO DOKUMENT (PersonalNo, Handlaggare, Sokvag, Arendetext, Datum) SELECT " +
                         key + ", " + staff + ", '/data/kunder/avtal.pdf', 'Avtal', '2013-02-01'" + fifth);
    const std::string monthName =
        "CASE k WHEN 1 THEN 'Jan' WHEN 2 THEN 'Feb' WHEN 3 THEN 'Mar' WHEN 4 THEN "
        "'Apr' WHEN 5 THEN 'Maj' WHEN 6 THEN 'Jun' WHEN 7 THEN 'Jul' WHEN 8 THEN "
        "'Aug' WHEN 9 THEN 'Sep' WHEN 10 THEN 'Okt' WHEN 11 THEN 'Nov' ELSE 'Dec' END";
    statements.push_back(
        (file ? "WITH RECURSIVE s(g) AS (SELECT 5 UNION ALL SELECT g + 5 FROM s WHERE g + 5 <= " +
                    std::to_string(clients) +
                    "), m(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM m WHERE k < 12) "
              : std::string()) +
        "INSERT INTO SKATTEDEK (PersonalNo, Month, Year, DatumFardig, DatumUnderskriven, "
        "MomsMonth) SELECT " +
        key + ", " + monthName + ", '2013', '2013-04-10', '2013-04-12', 2" +
        (file ? std::string(" FROM s, m")
              : " FROM generate_series(5, " + std::to_string(clients) +
                    ", 5) AS s(g), generate_series(1, 12) AS m(k)"));
    return statements;
}

// The engine's own read every list over the clients is measured against.
const std::string kBaseline =
    "SELECT BASINFO.*, APPDATA.* FROM BASINFO, APPDATA WHERE BASINFO.PersonalNo = APPDATA.PersonalNo "
    "AND APPDATA.ProgramName = 'fjalor' ORDER BY BASINFO.PersonalNo";

// The resident memory's peak since the last reset (kB), and its reset.
long peakKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::atol(line.c_str() + 6);
        }
    }
    return 0;
}
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A client the forms of one client show: the fill's client 25, and its name.
const RWCString kOneClient("460000-0025");
const RWCString kOneClientName("Bo 25");
// The staff member the firm-routines page shows.
const RWCString kOneStaff("AB");
// The name of every stored checklist of the fill.
const RWCString kChecklistName("Start 2013");

// What one operation does on a document of its own: the form (and the fields it is asked with),
// its fill, and the copies it left (a sanity figure: a list over the clients takes one copy a
// page of rows).
struct Operation {
    std::int32_t formNo;
    const char* name;
    bool overAllClients;
    std::function<void(CRvForm&)> ask;                     // fields set before the fill
    std::function<long(CFormCollection&, CDataBase&)> run; // instead of the form's recalculation
    // A field the run fills from the database (0: none checked); left empty, the run read nothing
    // and the benchmark says so.
    std::int32_t filledField = 0;
};

// The firm-routines page in the document, with the client and staff member chosen on it: where the
// checklists, the material list, the client documents and the monthly calendar take theirs.
void chooseOnFirmRoutines(CRvForm& form) {
    if (!form.formExists(701, 1)) {
        if (CReportHost* host = reportHost()) {
            host->addForm(701, 1);
        }
    }
    form.setField(701000020, kOneClientName, 1);
    form.setField(701000021, kOneClient, 1);
    form.setField(701000035, kOneStaff, 1);
}

// A client checklist shown for the client of the firm-routines page under a stored name.
std::function<void(CRvForm&)> storedChecklist(std::int32_t formNo) {
    return [formNo](CRvForm& form) {
        chooseOnFirmRoutines(form);
        form.setField(formNo * 1000000 + CChecklistForm::kClientKey, kOneClient, 1);
        form.setField(formNo * 1000000 + CChecklistForm::kName, kChecklistName, 1);
    };
}

// A form whose fields another form of the run writes (the labels to print): that form's run, and
// the copies of this one.
std::function<long(CFormCollection&, CDataBase&)> filledBy(std::int32_t formNo, std::int32_t printFormNo) {
    return [formNo, printFormNo](CFormCollection& document, CDataBase&) {
        document.addForm(formNo, 1, 0, 0, formNoToGroup(1, formNo), 0);
        std::unique_ptr<CRvForm> form = createReportForm(document, formNo * 1000, 1);
        form->setFormUpToDate(formNo, 1, 0);
        form->recalculate();
        return static_cast<long>(form->getNoOfCopies(printFormNo));
    };
}

void setStaff(CRvForm& form, std::int32_t field) {
    form.setField(field, RWCString(kAllStaff), 1);
}

std::vector<Operation> operations() {
    const auto staffAt = [](std::int32_t field) { return [field](CRvForm& f) { setStaff(f, field); }; };
    const auto clientAt = [](std::int32_t field) {
        return [field](CRvForm& f) { f.setField(field, kOneClient, 1); };
    };
    const auto none = [](CRvForm&) {};
    return {
        {110, "deferral guide transfer", true, none,
         [](CFormCollection& document, CDataBase&) {
             return static_cast<long>(
                 transferGuideClients(document, CSendWay::Files, 1, false, RWCString(kAllStaff)));
         }},
        {120, "staff list", true, none, {}},
        {121, "client list", true, none, {}},
        {125, "tax-return list", true, none, {}},
        {130, "deferral register", true, staffAt(130000600), {}},
        {132,
         "submitted deferrals",
         true,
         [](CRvForm& f) {
             f.setField(132000600, RWCString("2013-01-01"), 1);
             f.setField(132000601, RWCString("2013-12-31"), 1);
         },
         {}},
        {133, "archived clients", true, none, {}},
        {136, "tax-return status", true, none, {}},
        {137, "closing status", true, none, {}},
        {140, "telephone list", true, none, {}},
        {145, "address list", true, none, {}},
        {150, "comments list", true, none, {}},
        {151, "staff members", true, none, {}},
        {160, "main form list", true, none, {}},
        {180, "client sheet", false, clientAt(180000300), {}},
        {190, "client sheet, all programs", false, clientAt(190000300), {}},
        {200, "labels", true, none, {}},
        {201, "labels to print (filled by 200)", true, none, filledBy(200, 201)},
        // The office comes from the settings (main); the labels read no client.
        {205, "tax-office labels", false, none, {}, 205000001},
        {206, "tax-office labels to print", false, none, filledBy(205, 206)},
        {210, "cover letter template", false, none, {}},
        {211, "cover letter", false, none, {}},
        {212, "group cover letters", true, none,
         [](CFormCollection& document, CDataBase&) {
             document.addForm(212, 1, 0, 0, formNoToGroup(1, 212), 0);
             CFOLJEBREVGRUPP_1 group(document, 212000, 1);
             group.setField(212000600, "Kelmo Skatt");
             group.setField(212000601, "AB");
             group.setField(212000610, "B\xE4nkmall");
             group.createLetters();
             return static_cast<long>(group.getNoOfCopies(211));
         }},
        {213, "single cover letter", false, none, {}},
        {451,
         "to-do list",
         true,
         [](CRvForm& f) {
             setStaff(f, 451000001);
             f.setField(451000002, RWCString("Alla klienter"), 1);
         },
         {}},
        {452,
         "notes list",
         true,
         [](CRvForm& f) {
             setStaff(f, 452000001);
             f.setField(452000002, RWCString("Alla klienter"), 1);
         },
         {}},
        {453,
         "notes of one client",
         false,
         [](CRvForm& f) {
             setStaff(f, 453000001);
             f.setField(453000003, kOneClient, 1);
         },
         {}},
        {500, "statistics", true, none, {}},
        {700, "start page", false, none, {}},
        {701, "firm routines", false, clientAt(701000021), {}},
        {800, "material list", false, none,
         [](CFormCollection& document, CDataBase&) {
             // As the firm-routines page's button loads it.
             document.addForm(800, 1, 0, 0, formNoToGroup(1, 800), 0);
             CMATERIALLISTA_1 list(document, 800000, 1);
             chooseOnFirmRoutines(list);
             list.loadMateriallista();
             return static_cast<long>(list.getNoOfCopies(800));
         },
         800000000 + CMATERIALLISTA_1::kFirstLine + 1},
        // A page of links to documents: it reads nothing.
        {801, "checklist frame", false, none, {}},
        {802, "checklist of a client", false, storedChecklist(802), {}, 802000020},
        {803, "checklist of a staff member", false, chooseOnFirmRoutines, {}, 803000020},
        {804, "checklist, engagements", false, storedChecklist(804), {}, 804000020},
        {805, "checklist, client level", false, chooseOnFirmRoutines, {}, 805000610},
        {806,
         "client documents",
         false,
         chooseOnFirmRoutines,
         {},
         806000000 + CKLIENTDOKUMENT_1::kDescriptionRow},
        {807, "checklist, closing meeting", false, storedChecklist(807), {}, 807000020},
        {808, "checklist, structure", false, storedChecklist(808), {}, 808000020},
        {809, "checklist, client report", false, storedChecklist(809), {}, 809000020},
        {810, "checklist, evaluation", false, storedChecklist(810), {}, 810000020},
        {811, "payroll reporting status", true, none, {}},
        // The menu of the status lists: it reads nothing.
        {812, "status reports", false, none, {}},
        {813, "VAT status", true, none, {}},
        {814, "reconciliation", true, none, {}},
        {815, "agreed engagements", true, staffAt(815000901), {}},
        {816, "VAT sheet of a client", false, clientAt(816000612), {}},
        {817, "payroll sheet of a client", false, clientAt(817000612), {}},
        {818, "engagement notification", true, none,
         [](CFormCollection& document, CDataBase&) {
             document.addForm(818, 1, 0, 0, formNoToGroup(1, 818), 0);
             CUPPDRAGSANMALAN_1 form(document, 818000, 1);
             form.importAvtaladeUppdrag(NotificationFill::Principal, RWCString());
             return static_cast<long>(form.getNoOfCopies(818));
         }},
        {820, "monthly calendar of a client", false, chooseOnFirmRoutines, {}, 820000031},
    };
}

struct Figures {
    double ms = 0;
    std::size_t statements = 0;
    long peakKb = 0;
    long copies = 0;
};

// One round of an operation in a document of its own.
Figures runOnce(const Operation& op, CDataBase& db, const std::vector<RWCString>& keys) {
    CFormCollection document;
    CBenchHost host(document, db, false);
    host.tabKeys = keys;
    CReportHostScope hostScope(host);
    Figures f;
    resetPeak();
    const std::size_t before = ado::statementsSent();
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<CRvForm> form;
    if (op.run) {
        f.copies = op.run(document, db);
    } else {
        document.addForm(op.formNo, 1, 0, 0, formNoToGroup(1, op.formNo), 0);
        form = createReportForm(document, op.formNo * 1000, 1);
        if (form) {
            op.ask(*form);
            form->setFormUpToDate(op.formNo, 1, 0);
            form->recalculate();
        }
    }
    const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - start;
    f.ms = ms.count();
    f.statements = ado::statementsSent() - before;
    if (form) {
        f.copies = form->getNoOfCopies(op.formNo);
    }
    if (op.filledField != 0 &&
        CTqForm(document, op.filledField / 1000000 * 1000, 1).getXField(op.filledField, 1).isNull()) {
        std::fprintf(stderr, "form %d: field %d was not filled\n", op.formNo, op.filledField);
    }
    f.peakKb = peakKb();
    return f;
}

struct Run {
    const char* engine;
    int clients;
    const char* state;
};

void printHeader() {
    std::printf("%-4s %-30s %-10s %7s %-8s %10s %9s %6s %9s %7s %8s\n", "form", "operation", "engine",
                "clients", "state", "ms", "us/client", "stmts", "peak MB", "copies", "÷base");
}

// Every chosen operation on the database as it stands; the baseline first.
void measureAll(const Run& run, const std::string& folder, const std::function<long(const std::string&)>& own,
                const std::set<int>& chosen) {
    CDataBase db("2013");
    if (!db.openDatabase(folder.c_str(), "rovantak")) {
        std::printf("%s: the database did not open\n", run.engine);
        return;
    }
    db.setDatabaseAvailable(1);
    CClockScope clock(2014, 3, 1);
    // Every client in the register's tabs, as the fill made them.
    std::vector<RWCString> keys;
    for (int g = 1; g <= run.clients; ++g) {
        char key[16];
        std::snprintf(key, sizeof key, "%s%03d-%04d", g % 2 == 0 ? "556" : "460", g / 10000, g % 10000);
        keys.emplace_back(key);
    }
    const int rounds = run.clients >= 100000 ? 1 : 3;
    std::vector<double> base;
    long baseRows = 0;
    for (int r = 0; r < rounds; ++r) {
        base.push_back(elapsed([&] { return own(kBaseline); }, baseRows));
    }
    const double baseMs = spread(base).median;
    std::printf("%-4s %-30s %-10s %7d %-8s %10.1f %9.2f %6s %9s %7ld %8s\n", "-",
                "baseline: engine's own read", run.engine, run.clients, run.state, baseMs,
                1000.0 * baseMs / run.clients, "1", "-", baseRows, "1.00");
    for (const Operation& op : operations()) {
        if (!chosen.empty() && !chosen.count(op.formNo)) {
            continue;
        }
        if (!op.overAllClients && run.clients >= 100000) {
            continue;
        }
        std::vector<double> times;
        Figures last;
        for (int r = 0; r < rounds; ++r) {
            last = runOnce(op, db, keys);
            times.push_back(last.ms);
            // A run of seconds is measured once.
            if (last.ms > 2000) {
                break;
            }
        }
        const double ms = spread(times).median;
        std::printf("%-4d %-30s %-10s %7d %-8s %10.1f %9.2f %6zu %9.1f %7ld %8.2f\n", op.formNo, op.name,
                    run.engine, run.clients, run.state, ms, 1000.0 * ms / run.clients, last.statements,
                    last.peakKb / 1024.0, last.copies, ms / baseMs);
        std::fflush(stdout);
    }
}

std::vector<int> numbers(const std::string& text) {
    std::vector<int> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        if (!item.empty()) {
            out.push_back(std::atoi(item.c_str()));
        }
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<int> sizes = numbers(argc > 1 ? argv[1] : "1000,10000,100000");
    const std::vector<int> forms = argc > 2 ? numbers(argv[2]) : std::vector<int>();
    std::set<int> chosen(forms.begin(), forms.end());
    chosen.erase(0);
    const std::string engines = argc > 3 ? argv[3] : "both";
    if (env("KELMO_PROGRAM_FOLDER").empty()) {
        ::setenv("KELMO_PROGRAM_FOLDER", KELMO_BUILD_PROGRAM_FOLDER, 1);
    }
    return runBench([&] {
        CBenchPages pages(env("KELMO_PROGRAM_FOLDER"));
        CBenchWindow window;
        CMainWindowRequestsScope windowScope(window);
        QuietServices quiet;
        CServicesScope services(quiet);
        printHeader();
        for (const int clients : sizes) {
            CBenchInstallation installation("scale-bench");
            installation.useOwnSettings();
            installation.installFile();
            setSetting(keys::kBasuppgifterSkattekontoretsAdress4, "14800");
            {
                // The tax office on the tax-office labels.
                CProgramSettings settings = reportSettings();
                settings.setSettingBasuppgifterSkattekontoretsAdress1("Skatteverket");
                settings.setSettingBasuppgifterSkattekontoretsAdress2("Box 100");
                settings.setSettingBasuppgifterSkattekontoretsAdress3("171 94 Solna");
            }
            reportSettings().setSharedSettingString(keys::kAnvandarinfoAnvandarNamn, "Karin \xC5str\xF6m");
            const std::string& folder = installation.folder();
            {
                _ConnectionPtr c = connect(installation.fileConnection());
                executeAll(c, fillStatements(true, clients));
                c->Close();
            }
            for (const bool analysed : {false, true}) {
                if (engines == "server") {
                    break;
                }
                if (analysed) {
                    _ConnectionPtr c = connect(installation.fileConnection());
                    analyzeAllTables(c);
                    c->Close();
                }
                SqliteSession own(installation.file());
                measureAll(
                    {"SQLite", clients, analysed ? "analysed" : "fresh"}, folder,
                    [&](const std::string& q) {
                        return sqliteRead(own.db, {q, {}, {}}).rows;
                    },
                    chosen);
            }
            _Connection::ClosePooledSessions(installation.fileConnection().c_str());
            if (!CBenchInstallation::hasServer() || engines == "file") {
                continue;
            }
            {
                _ConnectionPtr c = connect(installation.installServer());
                createSchema(c);
                executeAll(c, fillStatements(false, clients));
                c->Close();
            }
            for (const bool analysed : {false, true}) {
                if (!analysed && clients >= 100000) {
                    // Without statistics the server plans some lists' joins as nested loops over
                    // whole tables, seconds at 10,000 clients and hours at 100,000.
                    std::printf("PostgreSQL, %d clients, fresh: not run\n", clients);
                    continue;
                }
                if (analysed) {
                    _ConnectionPtr c = connect(installation.serverConnection());
                    analyzeAllTables(c);
                    c->Close();
                }
                LibpqSession own(installation.serverName());
                measureAll(
                    {"PostgreSQL", clients, analysed ? "analysed" : "fresh"}, folder,
                    [&](const std::string& q) {
                        return libpqRead(own.conn, {q, {}, {}}).rows;
                    },
                    chosen);
            }
            installation.dropServer(true);
        }
    });
}
