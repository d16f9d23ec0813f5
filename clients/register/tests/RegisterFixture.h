#pragma once
// The register's test clients, written into a test database of either engine: persons,
// organisations of several groups, an archived client and a coordination number, with program rows
// in several programs, one deferral row, and the three tabs the program seeds in the settings.

#include "core/CProgramSettings.h"
#include "db/CAppDataRec.h"
#include "db/CBasinfoRec.h"
#include "db/CFlikInstRec.h"
#include "db/tests/DbTestSupport.h"
#include "platform/rw/cp1252Literal.h"

#include <vector>

namespace registertest {

// The keys in their order as texts.
inline const RWCString kAsa = "460315-1234";    // person, Stockholm, rows in fjalor and sendk
inline const RWCString kZeta = "556677-8899";   // organisation (group 5), rows in fjalor and sendk
inline const RWCString kApplet = "162021-0005"; // organisation of group 1, a fjalor row
inline const RWCString kAnders = "800101-2224"; // person, archived, a fjalor row
inline const RWCString kOsten = "711261-6543";  // coordination number, no program rows
inline const RWCString kStift = "302000-3333";  // organisation of group 3, a morlit row

struct CClient {
    RWCString key, name, customNo, street, zip, city, phone, workPhone;
    double archived = 0;
};

struct CProgramRow {
    RWCString program, key;
    double status = 32;
    RWCString staff; // "NULL" for a NULL value
    double deferral = 0, viaSru = 0, sruFiled = 0;
    RWCString fiscalYear, mainForm, readyDate, sruDate, deferralPlanDate;
    double agent = 0;
};

inline std::vector<CClient> registerClients() {
    return {
        {kAsa, "Åsa Öberg"_cp, "10", "Storgatan 1", "111 22", "Stockholm", "08-123", "08-456"},
        {kZeta, "Zeta Bygg AB", "2", "Byggvägen 2"_cp, "922 00", "Storuman", "0951-1", ""},
        {kApplet, "Äpplet ideell förening"_cp, "A7", "", "753 20", "Uppsala", "", ""},
        {kAnders, "Anders Åberg"_cp, "", "", "", "Göteborg"_cp, "", "", 1},
        {kOsten, "Östen Ek"_cp, "3", "", "", "Sankt O'Hara", "", ""},
        {kStift, "Stiftelsen Bo", "", "", "", "Lund", "", ""},
    };
}

inline std::vector<CProgramRow> registerProgramRows() {
    return {
        {"fjalor", kAsa, 1, "AB", 1, 1, 0, "20130101-20131231", "INK1", "2013-01-15", "", "2013-03-01", 1},
        {"sendk", kAsa, 8, "CD", 0, 0, 0, "20120501-20130430", "", "", "", "", 0},
        {"fjalor", kZeta, 32, "", 0, 0, 1, "20120701-20130630", "Bolagsdeklaration", "20130131", "20130201",
         "", 0},
        {"sendk", kZeta, 64, "CD", 0, 0, 0, "", "", "", "", "", 0},
        {"fjalor", kApplet, 2, "NULL", 2, 1, 1, "2013", "INK3", "20130201", "2013-02-01", "", 0},
        {"fjalor", kAnders, 0, "AB", 0, 0, 0, "", "INK1", "", "", "", 0},
        {"morlit", kStift, 4, "EF", 0, 0, 0, "", "", "", "", "", 0},
    };
}

inline void addRegisterClients(const dbtest::Environment& env) {
    for (const CClient& c : registerClients()) {
        CBasinfoRec rec;
        rec.setText(CBasinfoRec::PersonalNo, c.key);
        rec.setText(CBasinfoRec::Name, c.name);
        rec.setText(CBasinfoRec::CustomNo, c.customNo);
        rec.setText(CBasinfoRec::StreetAddress, c.street);
        rec.setText(CBasinfoRec::ZipCode, c.zip);
        rec.setText(CBasinfoRec::City, c.city);
        rec.setText(CBasinfoRec::TelephoneNo, c.phone);
        rec.setText(CBasinfoRec::TelephoneNoArb, c.workPhone);
        rec.setText(CBasinfoRec::ExtraText11, c.key == kOsten ? RWCString("GH") : RWCString());
        rec.setNumber(CBasinfoRec::Arkiverad, c.archived);
        dbtest::insertRecord(env, "BASINFO", rec);
    }
    for (const CProgramRow& r : registerProgramRows()) {
        CAppDataRec rec;
        rec.setText(CAppDataRec::ProgramName, r.program);
        rec.setText(CAppDataRec::PersonalNo, r.key);
        rec.setNumber(CAppDataRec::Status, r.status);
        rec.setText(CAppDataRec::Handlaggare, r.staff == "NULL" ? RWCString() : r.staff);
        if (r.staff == "NULL") {
            rec.setStatusAt(CAppDataRec::Handlaggare.index, adFldNull);
        }
        rec.setNumber(CAppDataRec::Anstand, r.deferral);
        rec.setNumber(CAppDataRec::LamnasViaSRU, r.viaSru);
        rec.setNumber(CAppDataRec::SruLamnad, r.sruFiled);
        rec.setText(CAppDataRec::Rakenskapsar, r.fiscalYear);
        rec.setText(CAppDataRec::MainForm, r.mainForm);
        rec.setText(CAppDataRec::DatumFardig, r.readyDate);
        rec.setText(CAppDataRec::DatumSRULamnad, r.sruDate);
        rec.setText(CAppDataRec::AnstandsDatumEnligtPlan, r.deferralPlanDate);
        rec.setNumber(CAppDataRec::Deklarationsombud, r.agent);
        dbtest::insertRecord(env, "APPDATA", rec);
    }
    env.run({"INSERT INTO ANSTAND (PersonalNo, Name, Date, Exported) VALUES ('460315-1234', 'x', "
             "'2013-05-02', 0)"});
}

// The three tabs the program seeds at its first start, and further slots as given.
inline void seedTabs(CProgramSettings& settings) {
    settings.setSettingVisaTab1text("Basuppgifter");
    settings.setSettingVisaTab2text("Kelmo Skatt");
    settings.setSettingVisaTab3text("Kelmo Bokslut");
    settings.setSettingVisaTab1No(1);
    settings.setSettingVisaTab2No(2);
    settings.setSettingVisaTab3No(3);
    settings.setSettingVisaTab1handlaggare("ingen");
    settings.setSettingVisaTab2handlaggare("ingen");
    settings.setSettingVisaTab3handlaggare("ingen");
}

} // namespace registertest
