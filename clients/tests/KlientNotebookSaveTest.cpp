// What the client data notebook writes on OK: only what its pages changed, never more than that,
// and nothing at all for a client shown read-only; every text field takes what its column holds.

#include "KlientNotebookTestSupport.h"

#include "platform/rw/cp1252Literal.h"

#include <string>

using namespace dbtest;

namespace {

// The engagement-services dialog as the main window runs it: its OK stores the staff for
// bookkeeping and payroll in the client's row at once.
class CServicesHost : public CTestNotebookHost {
public:
    using CTestNotebookHost::CTestNotebookHost;
    CAgreedServicesEnd runAgreedServices(const RWCString& name, const RWCString& key) override {
        static_cast<void>(name);
        database_->updateHandlaggareBokLon(key, "BOK", "LON");
        return {};
    }
};

RWCString letters(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += static_cast<char>('a' + i % 26);
    }
    return RWCString(text.c_str());
}

void addTaxRow(const Environment& env, const RWCString& columns, const RWCString& values) {
    env.run({"INSERT INTO APPDATA (ProgramName, PersonalNo, " + columns + ") VALUES ('fjalor', '" + kPerson +
             "', " + values + ")"});
}

RWCString appdata(const Environment& env, const char* column) {
    return env.value(RWCString("SELECT ") + column + " FROM APPDATA WHERE ProgramName = 'fjalor'");
}

} // namespace

using KlientNotebookSave = KlientNotebookTest;

// An archived client once opened (its holder NULL) is restored: the archive box unticked and OK.
TEST_P(KlientNotebookSave, ArchivedClientIsRestored) {
    env().addClient(kPerson, "Arkiv");
    env().run({"UPDATE BASINFO SET Arkiverad = 1 WHERE PersonalNo = '811218-9876'"});
    auto notebook = open(kPerson);
    DBasInfoAppDataBasInfo& basic = *notebook->basInfoPage();
    ASSERT_TRUE(basic.control(143)->isEnabled());
    EXPECT_EQ(basic.getCField(143), 1);
    click(*notebook, basic, 143);
    EXPECT_EQ(basic.getCField(143), 0);
    EXPECT_TRUE(basic.control(148)->isEnabled()) << "a restored client can be edited";
    notebook->pressOk();
    EXPECT_FALSE(notebook->isVisible());
    for (const auto& box : boxes.messages) {
        EXPECT_FALSE(box.text.contains("saveKlient")) << box.text;
    }
    EXPECT_EQ(basinfo(env(), "Arkiverad", kPerson), "0");
    EXPECT_EQ(basinfo(env(), "Name", kPerson), "Arkiv");
    EXPECT_EQ(basinfo(env(), "Locked", kPerson), "0");
}

// Open and OK writes nothing, also not a long company name or care-of text; a changed name writes
// the name alone; a text as long as its column is typed in whole.
TEST_P(KlientNotebookSave, PlainOkKeepsEveryTextWhole) {
    const RWCString company = letters(40);
    const RWCString careOf = letters(45);
    env().addClient(kPerson, "Kund");
    env().run({"UPDATE BASINFO SET ExtraText8 = '" + careOf + "' WHERE PersonalNo = '811218-9876'",
               RWCString("INSERT INTO FAAB (PersonalNo, PersonalNoFtg, FtgNamn) VALUES ('") + kPerson +
                   "', '" + kCompany + "', '" + company + "')"});
    auto notebook = open(kPerson);
    EXPECT_FALSE(notebook->isChanged()) << "a page that nobody changed";
    EXPECT_EQ(notebook->companiesPage()->getXField(148), company);
    notebook->pressOk();
    EXPECT_EQ(env().value("SELECT FtgNamn FROM FAAB"), company);

    notebook = open(kPerson);
    DBasInfoAppDataBasInfo& basic = *notebook->basInfoPage();
    EXPECT_EQ(basic.getXField(214), careOf);
    type(*notebook, basic, 148, QStringLiteral("Nytt namn"));
    notebook->pressOk();
    EXPECT_EQ(basinfo(env(), "Name", kPerson), "Nytt namn");
    EXPECT_EQ(basinfo(env(), "ExtraText8", kPerson), careOf);
    EXPECT_EQ(env().value("SELECT FtgNamn FROM FAAB"), company);

    // Typed: each field takes as many characters as its column holds, and no more.
    const struct {
        int id;
        const char* column;
        std::size_t holds;
    } fields[] = {{214, "ExtraText8", 99}, {108, "StreetAddress", 49}, {150, "City", 49},
                  {215, "Country", 49},    {152, "TelephoneNo", 49},   {223, "ExtraText10", 99},
                  {222, "ExtraText12", 99}};
    notebook = open(kPerson);
    for (const auto& f : fields) {
        type(*notebook, *notebook->basInfoPage(), f.id, QString(f.holds + 5, QLatin1Char('x')));
    }
    notebook->pressOk();
    for (const auto& f : fields) {
        EXPECT_EQ(basinfo(env(), f.column, kPerson).length(), f.holds) << f.column;
    }
}

// A client locked by another opens read-only, and its OK writes nothing: neither its company nor
// what another program stored meanwhile is written over.
TEST_P(KlientNotebookSave, ReadOnlyClientWritesNothing) {
    env().addClient(kPerson, "Kund", 1, "annan", false);
    env().run({RWCString("INSERT INTO FAAB (PersonalNo, PersonalNoFtg, FtgNamn) VALUES ('") + kPerson +
               "', '" + kCompany + "', 'Bolaget')"});
    auto notebook = open(kPerson);
    ASSERT_TRUE(notebook->basInfoPage()->isReadOnly());
    env().run({"UPDATE FAAB SET FtgNamn = 'Annat namn'", "UPDATE BASINFO SET Name = 'Annan kund'"});
    boxes.clear();
    notebook->pressOk();
    EXPECT_FALSE(notebook->isVisible());
    EXPECT_TRUE(boxes.messages.empty()) << "no question for a client that cannot be changed";
    EXPECT_EQ(env().value("SELECT FtgNamn FROM FAAB"), "Annat namn");
    EXPECT_EQ(basinfo(env(), "Name", kPerson), "Annan kund");
    EXPECT_EQ(basinfo(env(), "LockedBy", kPerson), "annan");
}

// What another program or dialog stored while the notebook is open stays when the notebook saves
// something else: the staff the engagement services set, a bulk status change, a program path the
// firm's programs do not name.
TEST_P(KlientNotebookSave, WhatOthersStoredMeanwhileStays) {
    host = std::make_unique<CServicesHost>(database.get());
    env().addClient(kPerson, "Kund");
    addTaxRow(env(), "Status, ProgramText, ProgramPath", "1, 'Eget program', '/opt/eget/program'");
    auto notebook = open(kPerson);
    DBasInfoAppDataBasInfo& basic = *notebook->basInfoPage();
    click(*notebook, basic, 221);
    EXPECT_EQ(basinfo(env(), "ExtraText14", kPerson), "BOK");
    env().run({"UPDATE APPDATA SET Status = 64 WHERE Status = 1"});
    type(*notebook, basic, 148, QStringLiteral("Nytt namn"));
    type(*notebook, *notebook->taxPage(), 154, QStringLiteral("Ny kommentar"));
    notebook->pressOk();
    EXPECT_FALSE(notebook->isVisible());
    EXPECT_EQ(basinfo(env(), "Name", kPerson), "Nytt namn");
    EXPECT_EQ(basinfo(env(), "ExtraText14", kPerson), "BOK");
    EXPECT_EQ(basinfo(env(), "ExtraText15", kPerson), "LON");
    EXPECT_EQ(appdata(env(), "Comments"), "Ny kommentar");
    EXPECT_EQ(appdata(env(), "Status"), "64");
    EXPECT_EQ(appdata(env(), "ProgramText"), "Eget program");
    EXPECT_EQ(appdata(env(), "ProgramPath"), "/opt/eget/program");
}

// Leaving the postcode fills the town only from a postcode the table has, and marks the page
// changed only when the postcode or the town changed.
TEST_P(KlientNotebookSave, PostcodeGivesTheTownOnlyWhenFound) {
    env().addClient(kPerson, "Kund");
    env().run({"UPDATE BASINFO SET ZipCode = '999 99', City = 'Egen ort' WHERE PersonalNo = '811218-9876'"});
    auto notebook = open(kPerson);
    DBasInfoAppDataBasInfo& basic = *notebook->basInfoPage();
    enter(*notebook, basic, 149);
    leave(*notebook);
    EXPECT_EQ(basic.getXField(150), "Egen ort");
    EXPECT_EQ(basic.getBasicChanged(), 0);
    type(*notebook, basic, 149, QStringLiteral("88888"));
    EXPECT_EQ(basic.getXField(149), "888 88");
    EXPECT_EQ(basic.getXField(150), "Egen ort") << "a postcode the table lacks keeps the town";
    EXPECT_EQ(basic.getBasicChanged(), 1);
    type(*notebook, basic, 149, QStringLiteral("12345"));
    EXPECT_EQ(basic.getXField(150), "STOCKHOLM");
    notebook->pressOk();
    EXPECT_EQ(basinfo(env(), "ZipCode", kPerson), "123 45");
    EXPECT_EQ(basinfo(env(), "City", kPerson), "STOCKHOLM");
}

KELMO_ON_BOTH_ENGINES(KlientNotebookSave);
