// Every bulk write that reads stored rows and writes them back, on both engines, while another
// workstation stores a change between the write's read and its write: a column the write leaves
// alone keeps the other workstation's value, and a column it writes ends as one order of the two
// writes leaves it, never as neither does. On the server the other change waits for the write (or
// was read by it); on the file database the write's transaction holds every other writer back
// until it ends, and the other change is stored after it.

#include "clients/register/BulkChange.h"
#include "yearwork/BaseDataImport.h"
#include "yearwork/DocumentImport.h"
#include "yearwork/FiledDatesImport.h"
#include "yearwork/NewYear.h"
#include "yearwork/tests/OtherWorkstation.h"

#include "db/ClientDocuments.h"
#include "db/DatabaseImport.h"
#include "db/Schema.h"
#include "db/tests/DbTestSupport.h"
#include "forms/model/CFormCollection.h"
#include "framework/siblings/Scrambler.h"
#include "platform/ado/Catalog.h"
#include "platform/ado/Transaction.h"
#include "platform/kit/StorableStream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

using namespace dbtest;

namespace {

// A person with stored rows, and an organisation with a municipal tax of its own.
constexpr const char* kPerson = "460315-1236";
constexpr const char* kCompany = "556036-0793";

// What a column must read afterwards: one of the values separated by '|'.
struct Check {
    const char* query;
    const char* values;
};

class BulkWrites;

struct BulkWriteCase {
    const char* name;
    // Runs the write and calls `during` once between its read of the stored rows and its write of
    // them; false when the write failed.
    std::function<bool(BulkWrites&, const std::function<void()>& during)> run;
    // The other workstation's statements, in one transaction of its own.
    std::vector<RWCString> other;
    std::vector<Check> checks;
};

class BulkWrites : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        database = std::make_unique<CDataBase>("2013");
        folder = env().root() + "/dokument";
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        other.finish();
        DbTest::TearDown();
    }

public:
    using DbTest::env;

    void seed() {
        env().run({"DELETE FROM BASINFO", "DELETE FROM APPDATA", "DELETE FROM SKATTEDEK",
                   "DELETE FROM REDOVISNINGSKATTEDEKL"});
        env().addClient(kPerson, "Stig Stored");
        env().addClient(kCompany, "Bolaget AB");
        env().run({"UPDATE BASINFO SET Civilstand = 1, ExtraText10 = 'stig@example.se', Comments = 'egen'",
                   "INSERT INTO APPDATA (PersonalNo, ProgramName, LfkKod, MedlemISvenskaKyrkan, Anstand, "
                   "Status, Comments) VALUES ('460315-1236', 'fjalor', '188002', 1, 1, 16, 'rad')",
                   "INSERT INTO APPDATA (PersonalNo, ProgramName, LfkKod, EgenKommunalSkatt, KommunSkatt, "
                   "Anstand, Status) VALUES ('556036-0793', 'fjalor', '188002', 1, 30, 1, 16)",
                   "INSERT INTO REDOVISNINGSKATTEDEKL (PersonalNo, Period, LamnadBok, LamnadLon) VALUES "
                   "('460315-1236', '201301', '', '')"});
    }

    // The other workstation's change, tried in the middle of the write. On the file database a
    // try that would not wait must be refused as the write holds the database.
    void startOther(const std::vector<RWCString>& statements) {
        if (!server()) {
            _ConnectionPtr probe = env().open();
            probe->PutCommandTimeout(1);
            try {
                CAdoTransaction transaction(probe);
                executeBound(probe, statements.front(), {});
                transaction.commit();
                otherStoredAtOnce = true;
            } catch (const _com_error&) {
            }
            probe->Close();
        }
        other.start(env(), [statements](const _ConnectionPtr& c) {
            CAdoTransaction transaction(c);
            for (const RWCString& s : statements) {
                executeBound(c, s, {});
            }
            transaction.commit();
        });
    }

    bool server() const { return GetParam() == Engine::PostgreSQL; }

    // A sibling document of the client, as the document framework writes one.
    void writeDocument(const RWCString& key, const RWCString& name) {
        CPublicPart header("morlit", 2012000, 18);
        CPrivatePart client;
        client.PersonNo = key;
        client.Name = name;
        client.City = "Solna";
        CFormCollection forms;
        StorableStream out;
        header.persist(out);
        client.persist(out);
        forms.saveGuts(out);
        writeFile(folder + "/klient.mrl", out.bytes());
    }

    std::unique_ptr<CDataBase> database;
    std::string folder;
    COtherWorkstation other;
    bool otherStoredAtOnce = false;
};

// A line of the tax-return program's export list (41 fields, "Null" where none is given), scrambled.
std::string taxReturnList(std::initializer_list<std::pair<int, std::string>> fields) {
    std::vector<std::string> f(41, "Null");
    for (const auto& [n, text] : fields) {
        f[static_cast<std::size_t>(n - 1)] = text;
    }
    std::string line;
    for (std::size_t i = 0; i < f.size(); ++i) {
        line += (i ? ";" : "") + f[i];
    }
    return scrambleExportListLine(line) + "\r\n";
}

// The base data import's hook: the first step that writes.
CBaseDataQuestions whenWriting(const std::function<void()>& during) {
    CBaseDataQuestions questions;
    questions.progress = [during, called = false](const RWCString& text, float) mutable {
        if (!called && text.contains("Sparar")) {
            called = true;
            during();
        }
    };
    return questions;
}

bool importList(BulkWrites& t, const std::string& bytes, CBaseDataSource source,
                const std::function<void()>& during) {
    CBaseDataChoices choices;
    choices.noted = CBaseDataChoices::Noted::All;
    choices.overwrite = 0;
    return importBaseDataText(*t.database, bytes, source, choices, whenWriting(during)).stored;
}

// The tax-return rows' refresh, or their reset, with the hook at its first row.
bool refreshRates(BulkWrites& t, bool reset, const std::function<void()>& during) {
    _ConnectionPtr c = t.env().open();
    bool called = false;
    const auto progress = [&](long, long) {
        if (!called) {
            called = true;
            during();
        }
    };
    const newyear::CRunResult result = reset ? newyear::resetTaxProgramDataForNewYear(c, progress)
                                             : newyear::updateKommunalskatter(c, progress);
    c->Close();
    return result.outcome == newyear::CRunResult::Done;
}

// The register's bulk change of the deferral kind by plan (1) to none (0), which has no step to
// hook: a transaction of the test's own holds the row of the first client it changes (on the file
// database the whole database), so that the change waits, having read the rows or before it reads
// them, while the other workstation's change is tried; then the hold ends.
bool replaceKind(BulkWrites& t, const std::function<void()>& during) {
    _ConnectionPtr holder = t.env().open();
    long changed = -1;
    {
        CAdoTransaction held(holder);
        executeBound(holder,
                     "UPDATE APPDATA SET Anstand = Anstand WHERE PersonalNo = '460315-1236' AND "
                     "ProgramName = 'fjalor'",
                     {});
        COtherWorkstation change;
        change.start(t.env(), [&](const _ConnectionPtr&) {
            changed = replaceDeferralKind(*t.database, 1, 0, kAllStaffText);
        });
        during();
        held.commit();
        change.finish();
        EXPECT_TRUE(change.error.isNull()) << change.error;
    }
    holder->Close();
    return changed > 0;
}

bool importDocument(BulkWrites& t, const std::function<void()>& during) {
    t.writeDocument(kPerson, "Stig Ny");
    CDocumentImportQuestions questions;
    questions.overwrite = [](const RWCString&, const RWCString&) { return IDYES; };
    questions.progress = [during, called = false](const RWCString& text, float) mutable {
        if (!called && text.contains("Sparar")) {
            called = true;
            during();
        }
    };
    return importDocumentsFromFolder(
               *t.database, RWCString(t.folder), CDocumentImportChoices(),
               [](const RWCString& path, CPublicPart& header, CPrivatePart& client) {
                   return documentparts::read(path, header, client, nullptr);
               },
               questions)
        .stored;
}

bool importFiledDates(BulkWrites& t, const std::function<void()>& during) {
    CFiledDatesChoices choices;
    choices.year = "2013";
    choices.months = "Jan:";
    bool called = false;
    return importFiledDatesText(*t.database, "460315-1236;x;y;2013-02-12;a;b;c;201301;Y;201301;N\n", choices,
                                RWCString(),
                                [&](const RWCString&, float) {
                                    if (!called) {
                                        called = true;
                                        during();
                                    }
                                })
        .stored;
}

// This year's database of another installation, which holds the person, into the filled database.
bool importWholeDatabase(BulkWrites& t, const std::function<void()>& during) {
    const std::string source = t.env().root() + "/rv2013.sqlite";
    const std::string connection = "Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + source;
    std::filesystem::remove(source);
    {
        ADOX::_CatalogPtr catalog;
        catalog.CreateInstance("ADOX.Catalog");
        catalog->Create(connection.c_str());
        _ConnectionPtr c;
        c.CreateInstance("ADODB.Connection");
        c->Open(connection.c_str());
        createSchema(c);
        executeBound(c,
                     "INSERT INTO BASINFO (PersonalNo, Name, ExtraText10) VALUES ('460315-1236', 'Stig Ny', "
                     "'ny@example.se')",
                     {});
        c->Close();
        _Connection::ClosePooledSessions(connection.c_str());
    }
    dbimport::CImportRequest request;
    request.sourceFile = source;
    request.ownDatabaseFile = t.env().engine() == Engine::SQLite ? t.env().databaseFile() : std::string();
    request.previousYear = false;
    request.staff = dbimport::allStaff();
    request.editionKey = "tax2013";
    request.progress = [during, called = false](const RWCString&, float) mutable {
        if (!called) {
            called = true;
            during();
        }
    };
    _ConnectionPtr target = t.env().open();
    const dbimport::CImportResult result = dbimport::importDatabase(target, request);
    target->Close();
    return result.outcome == dbimport::CImportResult::Copied;
}

const std::vector<RWCString> kClientChanged = {
    "UPDATE BASINFO SET ExtraText10 = 'annan@example.se', Arkiverad = 1, Comments = 'annan', Name = 'Stig "
    "Annan' WHERE PersonalNo = '460315-1236'"};
const std::vector<Check> kClientKept = {
    {"SELECT ExtraText10 FROM BASINFO WHERE PersonalNo = '460315-1236'", "annan@example.se"},
    {"SELECT Arkiverad FROM BASINFO WHERE PersonalNo = '460315-1236'", "1"},
    {"SELECT Comments FROM BASINFO WHERE PersonalNo = '460315-1236'", "annan"},
    {"SELECT Name FROM BASINFO WHERE PersonalNo = '460315-1236'", "Stig Ny|Stig Annan"}};

// The tax-return rows changed meanwhile: the company's own rate, and the person moved to Kiruna
// with Kiruna's rate.
const std::vector<RWCString> kRatesChanged = {
    "UPDATE APPDATA SET KommunSkatt = 31.5 WHERE PersonalNo = '556036-0793' AND ProgramName = 'fjalor'",
    "UPDATE APPDATA SET LfkKod = '258401', Kommun = 'Kiruna', KommunSkatt = 34.2, Comments = 'annan' WHERE "
    "PersonalNo = '460315-1236' AND ProgramName = 'fjalor'"};
const std::vector<Check> kRatesKept = {
    {"SELECT KommunSkatt FROM APPDATA WHERE PersonalNo = '556036-0793' AND ProgramName = 'fjalor'", "31.5"},
    {"SELECT LfkKod FROM APPDATA WHERE PersonalNo = '460315-1236' AND ProgramName = 'fjalor'", "258401"},
    {"SELECT KommunSkatt FROM APPDATA WHERE PersonalNo = '460315-1236' AND ProgramName = 'fjalor'", "34.2"},
    {"SELECT Comments FROM APPDATA WHERE PersonalNo = '460315-1236' AND ProgramName = 'fjalor'", "annan"}};

std::vector<RWCString> joined(std::vector<RWCString> a, const std::vector<RWCString>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
std::vector<Check> joined(std::vector<Check> a, const std::vector<Check>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const BulkWriteCase kCases[] = {
    {"export list",
     [](BulkWrites& t, const std::function<void()>& during) {
         return importList(t, taxReturnList({{1, "Stig Ny"}, {2, "4603151236"}}), CBaseDataSource::TaxReturn,
                           during);
     },
     joined(kClientChanged, {"UPDATE APPDATA SET OrgNo = 'annan', Comments = 'annan' WHERE PersonalNo = "
                             "'460315-1236' AND ProgramName = 'fjalor'"}),
     joined(
         kClientKept,
         {{"SELECT OrgNo FROM APPDATA WHERE PersonalNo = '460315-1236' AND ProgramName = 'fjalor'", "annan"},
          {"SELECT Comments FROM APPDATA WHERE PersonalNo = '460315-1236' AND ProgramName = 'fjalor'",
           "annan"}})},
    {"administration file",
     [](BulkWrites& t, const std::function<void()>& during) {
         return importList(t, "17;Stig Ny;4603151236;x;y;Gata 1;12345;Ort;08-1;Null;Null;Null\r\n",
                           CBaseDataSource::Administration, during);
     },
     kClientChanged, kClientKept},
    {"municipal tax refresh",
     [](BulkWrites& t, const std::function<void()>& during) { return refreshRates(t, false, during); },
     kRatesChanged, kRatesKept},
    {"new year's reset",
     [](BulkWrites& t, const std::function<void()>& during) { return refreshRates(t, true, during); },
     joined(kRatesChanged, {"UPDATE APPDATA SET Status = 8 WHERE PersonalNo = '556036-0793'"}),
     joined(kRatesKept, {{"SELECT Status FROM APPDATA WHERE PersonalNo = '556036-0793'", "8|32"}})},
    {"deferral kind",
     replaceKind,
     {"UPDATE APPDATA SET Anstand = 2, Comments = 'annan' WHERE PersonalNo = '556036-0793' AND ProgramName = "
      "'fjalor'"},
     {{"SELECT Anstand FROM APPDATA WHERE PersonalNo = '556036-0793'", "2"},
      {"SELECT Comments FROM APPDATA WHERE PersonalNo = '556036-0793'", "annan"},
      {"SELECT Anstand FROM APPDATA WHERE PersonalNo = '460315-1236'", "0"}}},
    {"sibling documents",
     importDocument,
     kClientChanged,
     {{"SELECT ExtraText10 FROM BASINFO WHERE PersonalNo = '460315-1236'", "annan@example.se"},
      {"SELECT Arkiverad FROM BASINFO WHERE PersonalNo = '460315-1236'", "1"},
      {"SELECT Name FROM BASINFO WHERE PersonalNo = '460315-1236'", "Stig Ny|Stig Annan"}}},
    {"whole database",
     importWholeDatabase,
     {"UPDATE BASINFO SET ExtraText10 = 'annan@example.se', Name = 'Stig Annan' WHERE PersonalNo = "
      "'460315-1236'",
      "UPDATE BASINFO SET Comments = 'annan' WHERE PersonalNo = '556036-0793'"},
     {{"SELECT Name FROM BASINFO WHERE PersonalNo = '460315-1236'", "Stig Ny|Stig Annan"},
      {"SELECT ExtraText10 FROM BASINFO WHERE PersonalNo = '460315-1236'", "ny@example.se|annan@example.se"},
      {"SELECT Comments FROM BASINFO WHERE PersonalNo = '556036-0793'", "annan"}}},
    {"filed dates",
     importFiledDates,
     {"UPDATE REDOVISNINGSKATTEDEKL SET LamnadLon = '2013-02-20', LamnadBok = '2013-02-15' WHERE PersonalNo "
      "= '460315-1236'"},
     {{"SELECT LamnadLon FROM REDOVISNINGSKATTEDEKL WHERE PersonalNo = '460315-1236'", "2013-02-20"},
      {"SELECT LamnadBok FROM REDOVISNINGSKATTEDEKL WHERE PersonalNo = '460315-1236'",
       "2013-02-12|2013-02-15"}}},
};

bool oneOf(const RWCString& value, const char* values) {
    const std::string all = values;
    std::size_t at = 0;
    for (;;) {
        const std::size_t bar = all.find('|', at);
        if (all.substr(at, bar == std::string::npos ? std::string::npos : bar - at) == value.std()) {
            return true;
        }
        if (bar == std::string::npos) {
            return false;
        }
        at = bar + 1;
    }
}

} // namespace

TEST_P(BulkWrites, AChangeStoredDuringABulkWriteIsKept) {
    for (const BulkWriteCase& c : kCases) {
        SCOPED_TRACE(c.name);
        seed();
        otherStoredAtOnce = false;
        bool called = false;
        const bool done = c.run(*this, [&] {
            called = true;
            startOther(c.other);
        });
        other.finish();
        EXPECT_TRUE(done);
        EXPECT_TRUE(called);
        EXPECT_TRUE(other.error.isNull()) << other.error;
        EXPECT_FALSE(otherStoredAtOnce);
        for (const Check& check : c.checks) {
            const RWCString value = env().value(check.query);
            EXPECT_TRUE(oneOf(value, check.values)) << check.query << ": " << value;
        }
    }
    EXPECT_TRUE(boxTexts().empty());
}

KELMO_ON_BOTH_ENGINES(BulkWrites);
