// The files that go to the trash with a deleted client: only absolute paths of regular files that
// may be documents, every other name refused with its reason, and a file that could only be copied
// named with both places it is in.

#include "clients/register/ClientFiles.h"

#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/testing/SmallFileSystem.h"
#include "platform/win/tests/TestHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Runs moveClientFilesToTrash on files made in a temporary home and then compares its report with
// what is on disk. An empty report stands for a moved file as well as for a name passed over, so
// the places left and the trash are checked too. The second test needs two mounts of its own and
// is skipped where they cannot be made.
class ClientFilesTest : public testing::Test {
protected:
    RWCString at(const std::string& name) const { return RWCString(home.root + "/" + name); }
    fs::path trashed(const std::string& name) const { return fs::path(home.data) / "Trash" / "files" / name; }

    testhome::TempHome home;
};

} // namespace

TEST_F(ClientFilesTest, OnlyDocumentsGoAndEveryOtherNameIsRefusedWithItsReason) {
    fs::create_directories(home.root + "/.ssh");
    std::ofstream(home.root + "/.ssh/id_ed25519") << "nyckel";
    std::ofstream(home.root + "/lista.txt") << "lista";
    std::ofstream(home.root + "/asa.fjl") << "dokument";
    // A FIFO has no writer here, so code that opened it for reading to copy it would block and
    // hang the test.
    ASSERT_EQ(::mkfifo((home.root + "/ror").c_str(), 0600), 0);
    const struct {
        RWCString path;
        const char* report; // null: moved, or passed by without a word
    } cases[] = {
        {at("asa.fjl"), nullptr},
        {at("saknas.fjl"), nullptr},
        {RWCString(), nullptr},
        {"../../x", "Filen flyttades inte: sökvägen är inte fullständig."},
        {"asa.fjl", "Filen flyttades inte: sökvägen är inte fullständig."},
        {at(".ssh"), "Filen flyttades inte: det är en mapp."},
        {at("ror"), "Filen flyttades inte: det är ingen vanlig fil."},
        {at("lista.txt"), "Filen flyttades inte: det är inget dokument för Kelmo Skatt."},
    };
    // Each case is a call of its own on the same home, in table order: asa.fjl is already in the
    // trash when its bare name is tried, and that name is refused for not being absolute.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.std());
        const std::vector<RWCString> report = moveClientFilesToTrash({{"Kelmo Skatt", c.path}});
        if (!c.report) {
            EXPECT_TRUE(report.empty());
        } else {
            ASSERT_EQ(report.size(), 1u);
            // The expected reasons are UTF-8 in the table, while the report is in cp1252, hence
            // the conversion.
            EXPECT_EQ(report[0], "Kelmo Skatt: " + c.path + "\n" + utf8ToCp1252(c.report));
        }
    }
    // The key inside is checked as well, since moving the folder would have taken it along.
    EXPECT_EQ(fs::status(home.root + "/.ssh").type(), fs::file_type::directory);
    EXPECT_TRUE(fs::exists(home.root + "/.ssh/id_ed25519"));
    EXPECT_TRUE(fs::exists(home.root + "/lista.txt"));
    EXPECT_FALSE(fs::exists(home.root + "/asa.fjl"));
    EXPECT_TRUE(fs::exists(trashed("asa.fjl")));
    EXPECT_FALSE(fs::exists(trashed(".ssh")));
    EXPECT_FALSE(fs::exists(trashed("x")));
}

TEST_F(ClientFilesTest, ADocumentThatCanOnlyBeCopiedIsNamedInBothPlaces) {
    CSmallFileSystem other(1 << 20);
    if (!other.mounted()) {
        GTEST_SKIP() << other.whyNot();
    }
    fs::create_directories(other.path() / "skyddad");
    const fs::path document = other.path() / "skyddad" / "bokslut.sdk";
    std::ofstream(document) << "bokslut";
    // Locked only after the document is written, as nothing can be created there afterwards. Being
    // declared last, it is also destroyed before the file system it lies in.
    CReadOnlyFolder locked(other.path() / "skyddad");
    if (!locked.mounted()) {
        GTEST_SKIP() << locked.whyNot();
    }
    const RWCString path(document.string());
    // The trash is on another file system, so a plain rename cannot reach it: the file has to be
    // copied, and the read-only folder then stops the removal.
    const std::vector<RWCString> report = moveClientFilesToTrash({{"Kelmo Bokslut", path}});
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(report[0], "Kelmo Bokslut: " + path + "\nEn kopia finns i papperskorgen ("_cp +
                             RWCString(trashed("bokslut.sdk").string()) +
                             "), men filen kunde inte tas bort från sin plats (filsystemet är skrivskyddat). "
                             "Kvar på sin plats finns: "_cp +
                             path + ".");
    std::ifstream copy(trashed("bokslut.sdk"));
    std::string text;
    copy >> text;
    EXPECT_EQ(text, "bokslut");
    EXPECT_TRUE(fs::exists(document));
}
