#pragma once
// A client database for the deferral forms' tests: clients of the tax-return program with their
// deferral kind, medium and staff member, the firm's and the sender's settings, and a document of
// the running program over it.

#include "ReportTestSupport.h"

#include "core/Dates.h"
#include "db/CAppDataRec.h"
#include "db/CBasinfoRec.h"
#include "db/CDataBase.h"
#include "db/tests/DbTestSupport.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"
#include "reports/DeferralHost.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace deferraltest {

// The personal number of client i: born in 1945 or 1946, numbers ascending with i.
inline RWCString clientKey(int i) {
    char text[40];
    std::snprintf(text, sizeof text, "%02d01%02d-%04d", 45 + i / 28, i % 28 + 1, 1000 + i);
    return text;
}

// The tax-office chooser's answer for the deferral forms and the guide: the office of the four
// lines (UTF-8) with its number, or cancelled when `answer` is false.
class CChoosingHost : public CDeferralHost {
public:
    explicit CChoosingHost(std::array<const char*, 4> cells) : cells_(cells) {}
    bool chooseTaxOffice(TaxOfficeRecord& record) override {
        record.fill('\0');
        for (int i = 0; i < 4; ++i) {
            const std::string text = utf8ToCp1252(cells_[static_cast<std::size_t>(i)]).std();
            std::memcpy(record.data() + kTaxOfficeFields[i].offset, text.data(), text.size());
        }
        return answer;
    }
    void openTaxAgencyWebPage() override {}
    void showWebGuide() override {}
    bool changeDeferral(CDeferralChange&) override { return false; }
    bool answer = true;

private:
    std::array<const char*, 4> cells_;
};

class DeferralDatabase : public dbtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        env().setSetting(keys::kBasuppgifterNamn, "Byrån i Göteborg AB"_cp);
        env().setSetting(keys::kBasuppgifterOrganisationsnummer, "556677-8899");
        env().setSetting(keys::kBasuppgifterTelefonnummer, "031-123456");
        env().setSetting(keys::kBasuppgifterKontaktperson, "Åsa Öberg"_cp);
        env().setSetting(keys::kBasuppgifterAdress1, "Storgatan 1");
        env().setSetting(keys::kBasuppgifterPostnummer, "411 01");
        env().setSetting(keys::kBasuppgifterPostort, "Göteborg"_cp);
        env().setSetting(keys::kBasuppgifterSkattekontoretsAdress1, "Skatteverket Göteborg"_cp);
        env().setSetting(keys::kBasuppgifterSkattekontoretsAdress3, "403 11 Göteborg"_cp);
        env().setSetting(keys::kBasuppgifterSkattekontoretsAdress4, "14800");
        database = std::make_unique<CDataBase>("2013");
        ASSERT_TRUE(database->openDatabase(env().dataFolder().c_str(), "rovantak"));
        database->setDatabaseAvailable(1);
        document = std::make_unique<reporttest::CReportDocument>();
        document->host.setDatabase(database.get());
    }
    void TearDown() override {
        document.reset();
        database.reset();
        DbTest::TearDown();
    }

    // A client of the tax-return program: kind 1 by plan, 0 none; files or paper.
    void addClient(const RWCString& key, const RWCString& name, double kind, bool files,
                   const RWCString& staff, double archived = 0) {
        CBasinfoRec client;
        client.setText(CBasinfoRec::PersonalNo, key);
        client.setText(CBasinfoRec::Name, name);
        client.setNumber(CBasinfoRec::Arkiverad, archived);
        dbtest::insertRecord(env(), "BASINFO", client);
        CAppDataRec program;
        program.setText(CAppDataRec::PersonalNo, key);
        program.setText(CAppDataRec::ProgramName, "fjalor");
        program.setNumber(CAppDataRec::Anstand, kind);
        program.setNumber(CAppDataRec::LamnasViaSRU, files ? 1 : 0);
        program.setText(CAppDataRec::Handlaggare, staff);
        dbtest::insertRecord(env(), "APPDATA", program);
    }
    // 45 clients by plan (every third on paper, staff AB and CD in turn) and three that are not
    // applied for: kind 0, archived, an organisation number of group 5.
    void addFortyFive() {
        for (int i = 0; i < 45; ++i) {
            addClient(clientKey(i), "Klient Åäö "_cp + RWCString(std::to_string(i)), 1, i % 3 != 0,
                      i % 2 == 0 ? "AB" : "CD");
        }
        addClient("470101-2222", "Utan anstånd", 0, true, "AB");
        addClient("470102-3333", "Arkiverad", 1, true, "AB", 1);
        addClient("556036-0793", "Aktiebolaget", 1, true, "AB");
    }

    CClockScope clock{2013, 3, 14, 9, 5, 7};
    std::unique_ptr<CDataBase> database;
    std::unique_ptr<reporttest::CReportDocument> document;
};

} // namespace deferraltest
