// The engagement notification's rows: the fill from the agreed engagements in pages of 33 per
// reporting staff member, and the save and load by name, on both engines.

#include "LetterTestSupport.h"

#include "platform/rw/cp1252Literal.h"

#include <cstdio>

using namespace dbtest;

namespace {

using NotificationRows = DbTest;

void addMember(const Environment& env, const char* initials, const char* personalNo, long far, long srf) {
    insertRow(env, "HANDLAGGARE",
              {{"Handlaggare", _variant_t(initials)},
               {"Namn", _variant_t(initials)},
               {"ExtraText2", _variant_t(personalNo)},
               {"ExtraNum2", _variant_t(far)},
               {"ExtraNum3", _variant_t(srf)}});
}

// A client of the principal staff member with VAT and income tax in its engagement letter.
void addEngaged(const Environment& env, const RWCString& key, const RWCString& name, const char* principal,
                double archived = 0) {
    insertRow(env, "BASINFO",
              {{"PersonalNo", _variant_t(key)},
               {"Name", _variant_t(name)},
               {"CustomNo", _variant_t("K" + key)},
               {"ExtraText11", _variant_t(principal)},
               {"Arkiverad", _variant_t(archived)}});
    insertRow(env, "REKO1",
              {{"PersonalNo", _variant_t(key)},
               {"Momsredovisning", _variant_t("X")},
               {"Deklaration", _variant_t("X")}});
}

RWCString number(const char* prefix, int i) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%02d", prefix, i);
    return text;
}

// 40 clients of AB (a FAR member, in lower case in the clients' rows) and 5 of CD (an SRF member),
// and clients that are left out: archived, without marks, of a staff member who does not report.
std::vector<CNotificationPage> fill(const Environment& env, CDataBase& db) {
    addMember(env, "AB", "195001011234", 1, 0);
    addMember(env, "CD", "196002023456", 0, 1);
    addMember(env, "EF", "", 1, 0);
    for (int i = 0; i < 40; ++i) {
        addEngaged(env, number("5560", i), number("Alfa ", i), i % 2 ? "ab" : "AB");
    }
    for (int i = 0; i < 5; ++i) {
        addEngaged(env, number("7710", i), number("Beta ", i), "CD");
    }
    addEngaged(env, "9990", "Arkiverad", "AB", 1);
    addEngaged(env, "9991", "Ingen medlem", "EF");
    insertRow(env, "BASINFO", {{"PersonalNo", _variant_t("9992")}, {"ExtraText11", _variant_t("AB")}});
    insertRow(env, "REKO1", {{"PersonalNo", _variant_t("9992")}});
    // NULL in the columns read is the empty text, and the client stays in the list.
    env.run({"UPDATE BASINFO SET CustomNo = NULL WHERE PersonalNo = '556000'",
             "UPDATE REKO1 SET Skattedek = NULL WHERE PersonalNo = '556000'"});

    std::vector<CAgreedEngagement> clients;
    CReportingMembers members;
    EXPECT_TRUE(db.readAgreedEngagements(NotificationFill::Principal, clients));
    EXPECT_TRUE(db.readReportingMembers(members));
    return notificationPages(clients, members, NotificationFill::Principal, RWCString());
}

} // namespace

TEST_P(NotificationRows, EachReportingStaffMemberGetsPagesOf33WithItsOwnNumberAndMembership) {
    CDataBase db("2013");
    const std::vector<CNotificationPage> pages = fill(env(), db);
    ASSERT_EQ(pages.size(), 3u);
    const struct {
        const char* staff;
        const char* memberNo;
        const char* membership;
        std::size_t clients;
        const char* firstName;
    } expected[] = {
        {"AB", "195001011234", "FAR", 33, "Alfa 00"},
        {"AB", "195001011234", "FAR", 7, "Alfa 33"},
        {"CD", "196002023456", "SRF", 5, "Beta 00"},
    };
    for (std::size_t p = 0; p < pages.size(); ++p) {
        EXPECT_EQ(pages[p].staff, expected[p].staff) << p;
        EXPECT_EQ(pages[p].memberNo, expected[p].memberNo) << p;
        EXPECT_EQ(pages[p].membership, expected[p].membership) << p;
        ASSERT_EQ(pages[p].clients.size(), expected[p].clients) << p;
        EXPECT_EQ(pages[p].clients[0].name, expected[p].firstName) << p;
    }
    const CNotificationClient& first = pages[0].clients[0];
    EXPECT_EQ(first.customNo, "");
    EXPECT_EQ(first.kinds, (std::array<RWCString, 6>{"X", "", "", "", "X", ""}));
    EXPECT_EQ(pages[1].clients[0].customNo, "K556033");
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(NotificationRows, ASavedNotificationLoadsAsItWasAndAFailedSaveKeepsThePreviousOne) {
    CDataBase db("2013");
    CSavedNotification saved;
    saved.pages = fill(env(), db);
    saved.pages[2].clients[1].deregistered = "X";
    saved.pages[2].clients[1].name = "Beta 'ett' & <två>"_cp;
    saved.createdTime = "20131015  14:05";
    saved.exported = true;
    const RWCString name = "Vår 'lista'"_cp;
    ASSERT_TRUE(db.saveUppdragsanmalanRows(name, saved));
    ASSERT_TRUE(db.saveUppdragsanmalanRows(name, saved)) << "a second save replaces the first";
    EXPECT_EQ(env().count("SELECT * FROM UPPDRAGSANMALAN"), 45);

    CSavedNotification loaded;
    ASSERT_TRUE(db.loadUppdragsanmalanRows(name, loaded));
    EXPECT_EQ(loaded.pages, saved.pages);
    EXPECT_EQ(loaded.createdTime, saved.createdTime);
    EXPECT_TRUE(loaded.exported);
    EXPECT_FALSE(loaded.approved);

    // A row the database refuses half-way (a client twice, under a unique index): nothing of the
    // new save stays, the old one is whole.
    env().run({"CREATE UNIQUE INDEX refuse ON UPPDRAGSANMALAN (NameBrev, PersonalNo)"});
    CSavedNotification broken = saved;
    broken.pages[1].clients[3].key = broken.pages[1].clients[2].key;
    EXPECT_FALSE(db.saveUppdragsanmalanRows(name, broken));
    EXPECT_EQ(errorBoxNames(boxes), std::vector<RWCString>{"saveUppdragsanmalan"});
    ASSERT_TRUE(db.loadUppdragsanmalanRows(name, loaded));
    EXPECT_EQ(loaded.pages, saved.pages);

    // A name that loads nothing gives no pages; NULL in a saved row is the empty text.
    ASSERT_TRUE(db.loadUppdragsanmalanRows("Saknas", loaded));
    EXPECT_TRUE(loaded.pages.empty());
    env().run({"UPDATE UPPDRAGSANMALAN SET Moms = NULL, CreatedTime = NULL"});
    ASSERT_TRUE(db.loadUppdragsanmalanRows(name, loaded));
    ASSERT_EQ(loaded.pages.size(), 3u);
    EXPECT_EQ(loaded.pages[0].clients[0].kinds[0], "");
}

// The pages go by their staff members' initials as every list sorts them, Å Ä Ö after Z, in the
// order the database gives them under COLLATE SWEDISH; so does the choice among program staff.
TEST_P(NotificationRows, ThePagesGoInTheListsSwedishOrderOfTheStaffMembers) {
    const RWCString staff[] = {"ÖB"_cp, "ÄR"_cp, "ZA", "ÅS"_cp, "AB"};
    for (int i = 0; i < 5; ++i) {
        addMember(env(), staff[i].data(), "195001011234", 1, 0);
        addEngaged(env(), number("5560", i), number("Kund ", i), staff[i].data());
    }
    CDataBase db("2013");
    std::vector<CAgreedEngagement> clients;
    CReportingMembers members;
    ASSERT_TRUE(db.readAgreedEngagements(NotificationFill::Principal, clients));
    ASSERT_TRUE(db.readReportingMembers(members));
    std::vector<RWCString> pages;
    for (const CNotificationPage& page :
         notificationPages(clients, members, NotificationFill::Principal, "")) {
        pages.push_back(page.staff);
    }
    EXPECT_EQ(pages, (std::vector<RWCString>{"AB", "ZA", "ÅS"_cp, "ÄR"_cp, "ÖB"_cp}));
    std::vector<RWCString> listed;
    for (int i = 0; i < 5; ++i) {
        listed.push_back(
            env().value("SELECT Handlaggare FROM HANDLAGGARE ORDER BY Handlaggare COLLATE SWEDISH "
                        "LIMIT 1 OFFSET " +
                        RWCString(std::to_string(i))));
    }
    EXPECT_EQ(pages, listed);

    // A client without a principal goes to the program rows' staff member who sorts first so.
    CAgreedEngagement own;
    own.client.key = "9";
    own.programStaff = {"ÄR"_cp, "ÅS"_cp};
    const std::vector<CNotificationPage> ownPages =
        notificationPages({own}, members, NotificationFill::PrincipalOrResponsible, "");
    ASSERT_EQ(ownPages.size(), 1u);
    EXPECT_EQ(ownPages[0].staff, "ÅS"_cp);
}

// Read through the program rows, a client without any program row is left out, and every
// tax-return and closing row's staff member comes along, in the programs' order.
TEST_P(NotificationRows, TheFillThroughProgramRowsLeavesOutAClientWithoutOneAndReadsEachProgram) {
    addEngaged(env(), "1001", "Med program", "AB");
    addEngaged(env(), "1002", "Utan program", "AB");
    addEngaged(env(), "1003", "Bokslut", "");
    const struct {
        const char* key;
        const char* program;
        const char* staff;
    } rows[] = {
        {"1001", "fjalor", "AB"}, {"1003", "sendk", "CD"}, {"1003", "fjalor", "EF"}, {"1003", "kelmo", "GH"}};
    for (const auto& r : rows) {
        insertRow(env(), "APPDATA",
                  {{"PersonalNo", _variant_t(r.key)},
                   {"ProgramName", _variant_t(r.program)},
                   {"Handlaggare", _variant_t(r.staff)}});
    }
    CDataBase db("2013");
    std::vector<CAgreedEngagement> clients;
    ASSERT_TRUE(db.readAgreedEngagements(NotificationFill::PrincipalOrResponsible, clients));
    std::vector<std::pair<RWCString, std::vector<RWCString>>> read;
    for (const CAgreedEngagement& c : clients) {
        read.emplace_back(c.client.key, c.programStaff);
    }
    EXPECT_EQ(read, (std::vector<std::pair<RWCString, std::vector<RWCString>>>{{"1003", {"EF", "CD"}},
                                                                               {"1001", {"AB"}}}));
    ASSERT_TRUE(db.readAgreedEngagements(NotificationFill::Principal, clients));
    EXPECT_EQ(clients.size(), 3u) << "the principal's fill reads no program rows";
}

// The pages of clients in their read order, by the way of the fill: the staff member a client goes
// under, its page kept while the client names that page's member, keys that come twice and clients
// of no reporting member left out.
TEST(NotificationPages, EachWayOfTheFillPutsEachClientOnceUnderItsStaffMember) {
    CReportingMembers members;
    members["AB"] = {"AB", "195001011234", "FAR"};
    members["CD"] = {"Cd", "196002023456", "SRF"};
    const auto client = [](const char* key, const char* principal, const char* bookkeeping = "",
                           std::vector<RWCString> program = {}) {
        CAgreedEngagement c;
        c.client.key = key;
        c.client.name = RWCString("Namn ") + key;
        c.client.kinds[0] = "X";
        c.principal = principal;
        c.bookkeeping = bookkeeping;
        c.programStaff = program;
        return c;
    };
    const std::vector<CAgreedEngagement> clients = {
        client("4", "CD", "aB"), // names AB too: stays on AB's last page, which is being filled
        client("1", "cd"),
        client("2", "ab"),
        client("3", "AB"),
        client("2", "AB"),           // a key seen before
        client("5", "EF"),           // no reporting member
        client("6", "", "", {"cd"}), // only the program's staff member
        client("7", "EF", "", {"AB"}),
        client("8", "", "", {"EF", "cd"}), // the closing program's staff member reports it
    };
    const struct {
        NotificationFill fill;
        const char* chosen;
        std::vector<std::pair<const char*, std::vector<const char*>>> pages;
    } cases[] = {
        {NotificationFill::Principal, "", {{"AB", {"2", "3", "4"}}, {"Cd", {"1"}}}},
        {NotificationFill::PrincipalOrResponsible, "", {{"AB", {"2", "3", "4"}}, {"Cd", {"1", "6", "8"}}}},
        {NotificationFill::OneStaffMember, "cd", {{"Cd", {"4", "1", "2", "3", "5", "6", "7", "8"}}}},
    };
    for (const auto& c : cases) {
        const std::vector<CNotificationPage> pages = notificationPages(clients, members, c.fill, c.chosen);
        ASSERT_EQ(pages.size(), c.pages.size()) << static_cast<int>(c.fill);
        for (std::size_t p = 0; p < pages.size(); ++p) {
            EXPECT_EQ(pages[p].staff, c.pages[p].first) << static_cast<int>(c.fill) << " page " << p;
            std::vector<RWCString> keys, expectedKeys(c.pages[p].second.begin(), c.pages[p].second.end());
            for (const CNotificationClient& row : pages[p].clients) {
                keys.push_back(row.key);
                EXPECT_EQ(row.name, "Namn " + row.key);
                EXPECT_EQ(row.kinds[0], "X");
            }
            EXPECT_EQ(keys, expectedKeys) << static_cast<int>(c.fill) << " page " << p;
        }
    }

    // A page takes 33 clients; the 34th of the same member begins the next page.
    std::vector<CAgreedEngagement> many;
    for (int i = 0; i < 34; ++i) {
        many.push_back(client(std::to_string(100 + i).c_str(), "AB"));
    }
    const std::vector<CNotificationPage> pages =
        notificationPages(many, members, NotificationFill::Principal, "");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].clients.size(), 33u);
    EXPECT_EQ(pages[1].clients.front().key, "133");
    EXPECT_EQ(pages[1].memberNo, "195001011234");
}

KELMO_ON_BOTH_ENGINES(NotificationRows);
