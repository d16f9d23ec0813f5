// The engagement notification's XML file: its bytes against a file written out by hand, its schema
// and xmllint, the numbers' normal form and the writing into the dated folder.

#include "taxagency/NotificationXml.h"
#include "taxagency/FileFailure.h"

#include "core/Dates.h"
#include "core/FilesAndPaths.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/testing/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Binary mode keeps CR LF as it stands on disk. A file that cannot be opened gives the empty text,
// so the comparison with the expected bytes fails instead of the helper.
std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The kinds stand in the order of kNotificationKindCodes: {"X", "", "", "", "X", ""} is MOMS and
// INK_SKATT.
CNotificationRow row(const char* include, const char* key, const char* deregistered,
                     std::array<const char*, kNotificationKinds> kinds) {
    CNotificationRow r;
    r.include = include;
    r.key = key;
    r.deregistered = deregistered;
    for (std::size_t k = 0; k < kNotificationKinds; ++k) {
        r.kinds[k] = kinds[k];
    }
    return r;
}

// Values with the XML specials and letters outside ASCII, a copy without written rows between two
// with rows, and rows that are left out, de-registered or carry a mark other than "X".
struct Fixture {
    CNotificationFiler filer;
    std::vector<CNotificationCopy> copies;
    Fixture() {
        filer.name = "Ek & Lund <Revision> AB";
        filer.orgNo = "556036-0793";
        filer.address = "Storgatan \"1\"";
        filer.postcode = "111 22";
        filer.town = "Göteborg"_cp;
        filer.contact = "René Åberg"_cp;
        filer.phone = "08-123 45";
        filer.email = "info@eklund.se";
        CNotificationCopy first{"121212-1212", "FAR", {}};
        // One row for each way through written() and appendMember(): a plain client with two
        // kinds; one without the include mark and one without any mark, both left out; a
        // de-registration, whose kind marks are not written; and "ja", which is text enough for
        // written() but no mark, so that client gets its number and no kind.
        first.rows = {row("X", "556036-0793", "", {"X", "", "", "", "X", ""}),
                      row("", "111111-1116", "", {"X", "X", "", "", "", ""}),
                      row("X", "222222-2222", "", {"", "", "", "", "", ""}),
                      row("X", "450315-1236", "X", {"X", "X", "", "", "", ""}),
                      row("X", "A&B<1>", "", {"", "ja", "", "", "", ""})};
        // The one row lacks its include mark, so appendMember() never opens a block and this copy
        // leaves no trace between the other two.
        CNotificationCopy empty{
            "121212-1212", "FAR", {row("", "556036-0793", "", {"X", "", "", "", "", ""})}};
        CNotificationCopy last{"19450315-1236", "SRF \"Auktoriserad\"", {}};
        // The '+' puts this client in 1912, giving 191212121212. The schema test searches for that
        // number, and for the KU this row alone writes, so a change here must be followed there.
        last.rows = {row("X", "121212+1212", "", {"", "", "", "", "", "X"})};
        copies = {first, empty, last};
    }
    // The creation time is a fixed text, as the bytes are compared with a stored file.
    std::string xml(const std::string& base = kNotificationNamespaceBase) const {
        return notificationXml(filer, copies, base, "2026-12-28T07:30:05Z");
    }
};

const RWCString schemaFolder() {
    return getProgramFolder();
}

// The arguments pass through a shell, so callers put paths in single quotes. The result is 0 when
// xmllint ran and accepted the file; a machine without xmllint gives another value and the test
// fails.
int xmllint(const std::string& args) {
    return std::system(("xmllint --noout --nonet " + args + " >/dev/null 2>&1").c_str());
}

} // namespace

TEST(NotificationXml, TheFileIsTheOneWrittenByHandAndPassesItsSchemaAndXmllint) {
    // With a date alone the clock stands at 12:00:00, which gives the "120000" of the folder name
    // below.
    CClockScope clock(2026, 12, 28);
    const std::string bytes = Fixture().xml();
    EXPECT_EQ(bytes, readBytes(std::filesystem::path(KELMO_TEST_DATA) / "uppdragsanmalan.xml"));
    EXPECT_EQ(notificationSchemaComplaint(bytes, schemaFolder(), kNotificationNamespaceBase), "");

    CTempFolder folder("notification");
    const CNotificationWrite written = writeNotificationFile(folder.text(), bytes, currentTimeValue());
    ASSERT_TRUE(written.ok) << written.error;
    EXPECT_EQ(written.path, joinPath(folder.text(), "/Skapad 20261228 120000/uppdragsanmalan.xml"));
    EXPECT_EQ(readBytes(written.path.data()), bytes);
    // The checks from here read the file from disk: first that it is well-formed, then that it
    // follows the schema, by a tool apart from the program's own check.
    const std::string file = "'" + std::string(written.path.data()) + "'";
    EXPECT_EQ(xmllint(file), 0);
    EXPECT_EQ(xmllint("--schema '" + std::string(schemaFolder().data()) + "/" + kNotificationSchemaFile +
                      "' " + file),
              0);
}

// A lower-case x typed in a column is the mark the column shows: its kind, or the de-registration,
// reaches the file.
TEST(NotificationXml, ALowerCaseXIsAMark) {
    CNotificationCopy copy{"121212-1212", "FAR", {}};
    // The marks at places 0, 2 and 5 are MOMS, PUNKTSKATT and KU. In the second row the "x" of the
    // de-registration takes precedence over both kind marks.
    copy.rows = {row("X", "556036-0793", "", {"x", "", "X", "", "", "x"}),
                 row("X", "450315-1236", "x", {"X", "x", "", "", "", ""})};
    const std::string bytes =
        notificationXml(Fixture().filer, {copy}, kNotificationNamespaceBase, "2026-12-28T07:30:05Z");
    const auto between = [&](const std::string& from, const std::string& to) {
        const std::size_t start = bytes.find(from);
        return start == std::string::npos ? std::string()
                                          : bytes.substr(start, bytes.find(to, start) - start);
    };
    // The filer has the same number, so the slice starts at its Orgnr and runs to the end of the
    // first client. No other client lies between, so the kinds found are still those of the first
    // row.
    const std::string first = between("5560360793", "</gebeko:Kund>");
    for (const char* code : {">MOMS<", ">PUNKTSKATT<", ">KU<"}) {
        EXPECT_NE(first.find(code), std::string::npos) << code;
    }
    // An empty slice would pass this too; the codes found above show that it holds the client.
    EXPECT_EQ(first.find(">ARB_AVG_AVDR_SKATT<"), std::string::npos);
    const std::string second = between("194503151236", "</gebeko:Kund>");
    EXPECT_NE(second.find("<gebeko:Avanmalan>JA</gebeko:Avanmalan>"), std::string::npos);
    EXPECT_EQ(second.find("<gebeko:Uppgiftstyp>"), std::string::npos);
    EXPECT_EQ(notificationSchemaComplaint(bytes, schemaFolder(), kNotificationNamespaceBase), "");
}

TEST(NotificationXml, TheSchemaRefusesWhatTheFileMustNotHold) {
    const std::string good = Fixture().xml();
    const struct {
        const char* what;
        std::string from, to;
    } cases[] = {
        {"an unknown kind", "<gebeko:Uppgiftstyp>KU<", "<gebeko:Uppgiftstyp>KUX<"},
        {"a client without its number",
         "<gebeko:Organisationsnummer>191212121212</gebeko:Organisationsnummer>", ""},
        {"a number with a dash", ">5560360793</gebeko:Orgnr>", ">556036-0793</gebeko:Orgnr>"},
        {"a creation time in local time", "07:30:05Z", "07:30:05"},
        {"kinds beside a de-registration", "<gebeko:Avanmalan>JA</gebeko:Avanmalan>",
         "<gebeko:Avanmalan>JA</gebeko:Avanmalan><gebeko:Uppgiftstyp>KU</gebeko:Uppgiftstyp>"},
        {"a broken element", "</gebeko:Email>", "</gebeko:Emai>"},
    };
    for (const auto& c : cases) {
        std::string bad = good;
        // The edit must hit something, or the case would test nothing. The first occurrence alone
        // is changed, which is enough for a complaint.
        const std::size_t at = bad.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.what;
        bad.replace(at, c.from.size(), c.to);
        EXPECT_NE(notificationSchemaComplaint(bad, schemaFolder(), kNotificationNamespaceBase), "") << c.what;
    }
}

TEST(NotificationXml, AnotherNamespaceBaseOfTheSettingIsValidatedWithIt) {
    // Blanks go first, then the slashes at the end: the namespace paths bring their own leading
    // slash.
    const std::string base = notificationNamespaceBase(" https://xml.example.se/ ");
    EXPECT_EQ(base, "https://xml.example.se");
    EXPECT_EQ(notificationNamespaceBase(""), kNotificationNamespaceBase);
    const std::string bytes = Fixture().xml(base);
    EXPECT_NE(bytes.find("xmlns:gebeko=\"https://xml.example.se/se/skatteverket/bq/komponent/"),
              std::string::npos);
    // For a base other than the default, the check runs against temporary copies of both schemas
    // with the base replaced in them.
    EXPECT_EQ(notificationSchemaComplaint(bytes, schemaFolder(), base), "");
    // The same bytes against the unchanged schemas must fail, since their namespaces differ. This
    // shows that the base passed in decides the outcome.
    EXPECT_NE(notificationSchemaComplaint(bytes, schemaFolder(), kNotificationNamespaceBase), "");
}

TEST(NotificationXml, NumbersGetTheirCenturyAndLoseTheirSeparators) {
    // The century depends on today's date: in 2026 the year 12 is read as 2012, while 45 would lie
    // ahead and becomes 1945. A '+' moves 2012 back to 1912.
    CClockScope clock(2026, 6, 1);
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {"", ""},
        {"121212-1212", "201212121212"},
        {"450315-1236", "194503151236"},
        {"4503151236", "194503151236"},
        {"121212+1212", "191212121212"},
        {"450375-1236", "194503751236"}, // a coordination number
        {"19450315-1236", "194503151236"},
        {"556036-0793", "5560360793"}, // organisation numbers keep ten digits
        {"556036 0793", "5560360793"},
        {"ABC-1", "ABC1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(notificationNumber(c.text), c.written) << c.text;
    }
}

TEST(NotificationXml, TheFileIsReplacedWithinItsSecondAndAFolderThatCannotBeMadeIsReported) {
    // The clock stands still, so both writes below get the same folder, "Skapad 20261228 090507".
    // The second finds it there and replaces the file in it.
    CClockScope clock(2026, 12, 28, 9, 5, 7);
    CTempFolder folder("notification");
    ASSERT_TRUE(writeNotificationFile(folder.text(), "first", currentTimeValue()).ok);
    const CNotificationWrite second = writeNotificationFile(folder.text(), "second", currentTimeValue());
    ASSERT_TRUE(second.ok) << second.error;
    EXPECT_EQ(readBytes(second.path.data()), "second");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path() / "Skapad 20261228 090507"),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left beside it";

    // A plain file where the folder should be: nothing can be made below it.
    std::ofstream(folder.path() / "fil") << "x";
    const CNotificationWrite failed =
        writeNotificationFile(folder.text() + "/fil", "third", currentTimeValue());
    EXPECT_FALSE(failed.ok);
    // The path is set once the dated folder exists, so a failure to make that folder leaves it
    // null.
    EXPECT_TRUE(failed.path.isNull() || !fileExists(failed.path));
    // The words shared by the folder's and the file's message; the reason after them comes from
    // the system's error code.
    EXPECT_NE(failed.error.view().find("kan inte"), std::string_view::npos) << failed.error.data();
}

// A full disk: the message names it, and the dated folder made for the file goes with it; a folder
// of the same second that holds an earlier file keeps it.
TEST(NotificationXml, AFileThatCannotBeWrittenLeavesNoEmptyFolder) {
    CClockScope clock(2026, 12, 28, 9, 5, 7);
    CTempFolder folder("notification");
    {
        // The scope makes writeNotificationFile() skip the write and report ENOSPC, which becomes
        // the text about the full disk. It must end before the next write, hence the block.
        const CTaxFileFailureScope full(kNotificationFileName, CTaxFileFailureScope::Writing);
        const CNotificationWrite failed = writeNotificationFile(folder.text(), "first", currentTimeValue());
        EXPECT_FALSE(failed.ok);
        EXPECT_NE(failed.error.view().find("disken är full"_cp), std::string_view::npos)
            << failed.error.data();
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));

    ASSERT_TRUE(writeNotificationFile(folder.text(), "first", currentTimeValue()).ok);
    {
        const CTaxFileFailureScope full(kNotificationFileName, CTaxFileFailureScope::Writing);
        // The folder was there before this call, so it is not removed, and the failure comes
        // before the earlier file is touched.
        EXPECT_FALSE(writeNotificationFile(folder.text(), "second", currentTimeValue()).ok);
    }
    EXPECT_EQ(readBytes(folder.path() / "Skapad 20261228 090507" / "uppdragsanmalan.xml"), "first");
}

// A firm value typed over several lines stays on its line: the file has CR LF as its only line
// end, and each break of a value is one blank.
TEST(NotificationXml, ALineBreakInAFirmValueIsABlankAndTheFileHasOneKindOfLineEnd) {
    Fixture f;
    // The four values cover LF, CR LF, a lone CR at the end and two breaks in a row. CR LF counts
    // as one break, two LFs as two, and a break at the end leaves a blank there.
    f.filer.name = "Ek & Lund\nRevision AB";
    f.filer.address = "Storgatan 1\r\nUppgång B"_cp;
    f.filer.town = "Göteborg\r"_cp;
    f.filer.contact = "René\n\nÅberg"_cp;
    const std::string bytes = f.xml();
    // notificationXml() gives the empty text when a step of the writer fails, and the searches for
    // unwanted bytes below would all pass on it.
    ASSERT_FALSE(bytes.empty());
    // This also covers the line end inside the xsi:schemaLocation value, which must not stand as a
    // raw LF.
    for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1)) {
        ASSERT_TRUE(at > 0 && bytes[at - 1] == '\r') << "a bare LF at " << at;
    }
    EXPECT_EQ(bytes.find('\r' + std::string("\r")), std::string::npos);
    // An XML writer puts a CR in a text as this reference, so a CR kept from a value would not
    // show up as a raw byte.
    EXPECT_EQ(bytes.find("&#13;"), std::string::npos);
    // These literals are UTF-8 like the file, whereas the values above carry _cp because the
    // filer's strings are in code page 1252.
    for (const char* value : {"<gebeko:Namn>Ek &amp; Lund Revision AB</gebeko:Namn>",
                              "<gebeko:Adress>Storgatan 1 Uppgång B</gebeko:Adress>",
                              "<gebeko:Postort>Göteborg </gebeko:Postort>",
                              "<gebeko:Kontaktperson>René  Åberg</gebeko:Kontaktperson>"}) {
        EXPECT_NE(bytes.find(value), std::string::npos) << value;
    }
    EXPECT_EQ(notificationSchemaComplaint(bytes, schemaFolder(), kNotificationNamespaceBase), "");
}
