// The municipal tax look-ups over the sample tables of the program folder (KOMM1302.ARR by code,
// KOMM1301.ARR by municipality and parish), a client record brought up to date from them, and a
// record rolled on to the next year.

#include "yearwork/MunicipalTax.h"

#include "core/Dates.h"
#include "forms/model/CPrivatePart.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CRecordingServices.h"

#include <gtest/gtest.h>

namespace {

struct Rates {
    double kommun, forsamling, begravning;
};

Rates lookUp(const RWCString& code, const RWCString& kommun, const RWCString& forsamling, int member,
             int kind, Rates start = {-1, -1, -1}) {
    Rates r = start;
    getKommunalskatt(code, kommun, forsamling, member, kind, r.kommun, r.forsamling, r.begravning);
    return r;
}

class MunicipalTax : public testing::Test {
protected:
    CRecordingServices boxes;
    CServicesScope scope{boxes};
    CClockScope clock{2013, 6, 1};
};

TEST_F(MunicipalTax, TheTablesAreNamedByTheYear) {
    EXPECT_EQ(municipalTaxCodeTable(), "KOMM1302.ARR");
    EXPECT_EQ(municipalTaxNameTable(), "KOMM1301.ARR");
}

TEST_F(MunicipalTax, RatesByCodeOrNamesForMembersAndKinds) {
    struct Case {
        const char* code;
        const char* kommun;
        const char* forsamling;
        int member;
        int kind;
        Rates expected;
    } cases[] = {
        // A six-digit code finds its row whatever the names say, also with none.
        {"188002", "", "", 1, 1, {32.60, 1.15, 0.25}},
        {"018003", "Kiruna", "Jukkasjärvi", 1, 1, {29.98, 0.75, 0.075}},
        // Kinds 2 and 4 pay only the municipal tax; a non-member no parish tax.
        {"148001", "", "", 1, 2, {32.60, 0, 0}},
        {"148001", "", "", 1, 4, {32.60, 0, 0}},
        {"148001", "", "", 0, 1, {32.60, 0, 0.25}},
        // A code of another length is looked up by name; a rate written with a comma is a number.
        {"25840", "Kiruna", "Karesuando", 1, 1, {34.20, 1.25, 0.25}},
        {"", "Umeå", "Umeå stadsförsamling", 1, 0, {33.95, 1.20, 0.25}},
        // A six-digit code the table lacks falls back on the names.
        {"999999", "Örebro", "Olaus Petri", 1, 1, {32.60, 1.15, 0.25}},
    };
    for (const Case& c : cases) {
        const Rates r = lookUp(c.code, utf8ToCp1252(c.kommun), utf8ToCp1252(c.forsamling), c.member, c.kind);
        EXPECT_DOUBLE_EQ(r.kommun, c.expected.kommun) << c.code << c.kommun;
        EXPECT_DOUBLE_EQ(r.forsamling, c.expected.forsamling) << c.code << c.kommun;
        EXPECT_DOUBLE_EQ(r.begravning, c.expected.begravning) << c.code << c.kommun;
    }
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(MunicipalTax, MissingNamesGiveZerosAndUnknownNamesLeaveTheRates) {
    const Rates zeros = lookUp("", "", "Katarina", 1, 1);
    EXPECT_EQ(zeros.kommun + zeros.forsamling + zeros.begravning, 0);
    const Rates kept = lookUp("", "Stockholm", "Okänd"_cp, 1, 1, {1, 2, 3});
    EXPECT_EQ(kept.kommun, 1);
    EXPECT_EQ(kept.forsamling, 2);
    EXPECT_EQ(kept.begravning, 3);
}

TEST_F(MunicipalTax, ARecordIsBroughtUpToDateFromItsCodeOrItsNames) {
    CPrivatePart byCode;
    byCode.LfkKod = "018004";
    byCode.MedlemISvenskaKyrkan = 0;
    refreshKommunalskatt(byCode);
    EXPECT_EQ(byCode.Kommun, "Stockholm");
    EXPECT_EQ(byCode.Forsamling, "Katarina");
    EXPECT_DOUBLE_EQ(byCode.KommunSkatt, 29.98);
    EXPECT_DOUBLE_EQ(byCode.getForsamlingsSkatt(), 0);
    EXPECT_DOUBLE_EQ(byCode.getBegravSkatt(), 0.075);

    CPrivatePart byName;
    byName.Kommun = "Göteborg"_cp;
    byName.Forsamling = "Örgryte"_cp;
    refreshKommunalskatt(byName);
    EXPECT_EQ(byName.LfkKod, "148002");
    EXPECT_DOUBLE_EQ(byName.getForsamlingsSkatt(), 1.00);

    // Without a parish the parish, the code and the rates go; the municipality and the burial fee
    // stay.
    CPrivatePart noParish;
    noParish.Kommun = "Stockholm";
    noParish.LfkKod = "12345";
    noParish.KommunSkatt = 30;
    noParish.EgenKommunalSkatt = 31;
    noParish.EgenForsamlingsSkatt = 1;
    noParish.setForsamlingsSkatt(1);
    noParish.setBegravSkatt(0.5);
    refreshKommunalskatt(noParish);
    EXPECT_EQ(noParish.Kommun, "Stockholm");
    EXPECT_EQ(noParish.LfkKod, "");
    EXPECT_EQ(noParish.KommunSkatt + noParish.EgenKommunalSkatt + noParish.EgenForsamlingsSkatt, 0);
    EXPECT_DOUBLE_EQ(noParish.getForsamlingsSkatt(), 0);
    EXPECT_DOUBLE_EQ(noParish.getBegravSkatt(), 0.5);

    CPrivatePart unknown;
    unknown.Kommun = "Ingenstans";
    unknown.Forsamling = "Ingen";
    unknown.KommunSkatt = 12;
    refreshKommunalskatt(unknown);
    EXPECT_EQ(unknown.KommunSkatt, 12);
    EXPECT_EQ(unknown.Kommun, "Ingenstans");
}

TEST_F(MunicipalTax, ARecordRollsOnToTheNextYear) {
    struct Case {
        const char* fiscalYear;
        const char* expected;
    } cases[] = {
        {"20120101-20121231", "20130101-20131231"},
        {"20120701", "20130701"},
        // Short dates get the century of this time, not always "19".
        {"120101-121231", "20130101-20131231"},
        {"2012", ""},
    };
    for (const Case& c : cases) {
        CPrivatePart record;
        record.setRakenAr(c.fiscalYear);
        record.LfkKod = "258401";
        record.ExportedSRUDate = "20130412";
        record.setAnstandsDatumEnligtPlan("2013-05-02");
        record.setStatus(4);
        record.setDatumFardig("2013-04-01");
        record.setDatumSRULamnad("2013-04-02");
        record.setSruLamnad(1);
        rollKlientToNextYear(record);
        EXPECT_EQ(record.getRakenAr(), c.expected) << c.fiscalYear;
        EXPECT_EQ(record.ExportedSRUDate, "");
        EXPECT_EQ(record.getAnstandsDatumEnligtPlan(), "");
        EXPECT_EQ(record.getStatus(), 32);
        EXPECT_EQ(record.getDatumFardig(), "");
        EXPECT_EQ(record.getDatumSRULamnad(), "");
        EXPECT_EQ(record.getSruLamnad(), 0);
        EXPECT_EQ(record.Kommun, "Kiruna");
    }
}

} // namespace
