/*
 * Tests reading page sources and the pagec program. Bad sources are written to a temporary folder
 * and their whole error text is compared; a definition line page is compared with records and
 * items built by hand; and the program itself is run as a child process to check its exit status,
 * its error output and the files it leaves. The error cases build on one field block that is
 * already in the writer's form, so that each changes only what it is about.
 */
#include "PageTestSupport.h"

#include "tools/pagec/PageOutput.h"

#include "forms/model/DefinitionLineCompiler.h"
#include "forms/model/FieldTypes.h"

#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

using namespace pagetest;

namespace {

const std::string kField = "STRUCT CONTROL\n"
                           "    X1           = 100;\n"
                           "    Y1           = 200;\n"
                           "    X2           = 380;\n"
                           "    Y2           = 246;\n"
                           "    TYPE         = TEXT_FIELD;\n"
                           "    DEFAULTVALUE = \"\";\n"
                           "    ENABLED      = FALSE;\n"
                           "    LENGTH       = 10;\n"
                           "    SHOWLENGTH   = 10;\n"
                           "    CONTROLNO    = 12;\n"
                           "END\n";

// Changes the first match only. A text without a match records a failure and then throws from
// replace, so a case cannot go on with its input unchanged.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

// The text of the error that reading the source gives, or "(read)".
std::string errorOf(const std::filesystem::path& file) {
    // "(read)" equals no expected error, so a source that is wrongly accepted fails its case.
    // Exceptions of other types pass through and fail the test.
    try {
        readPageSource(file);
        return "(read)";
    } catch (const CPageSourceError& e) {
        return cp1252ToUtf8(e.text());
    }
}

struct PagecRun {
    // Stays -1 when the program could not be started or did not end by a normal exit.
    int status = -1;
    std::string errors;
};

// Runs pagec with an argument list, its standard error into a file.
PagecRun runPagec(const std::vector<std::string>& args, const std::filesystem::path& errorFile) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 2 is the child's standard error. O_TRUNC empties the file, so runs may share one
    // file without seeing each other's messages.
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The first argument is the program's own path, as main expects in argv[0].
    std::vector<std::string> all = {KELMO_PAGEC};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) {
        // The pointers lead into the strings of all, which must not change or go away until the
        // child is started.
        argv.push_back(a.data());
    }
    // posix_spawn finds the end of the list by this null pointer.
    argv.push_back(nullptr);
    pid_t pid = 0;
    PagecRun run;
    if (posix_spawn(&pid, KELMO_PAGEC, &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        // Waits for the child to end, so its error file is complete when it is read below.
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.errors = readFile(errorFile);
    return run;
}

} // namespace

TEST(PageSource, RejectsWhatTheBuildMustNotInstallAndNamesFileAndLine) {
    TempFolder folder;
    const std::string twoFields = kField + replaced(kField, "= 12;", "= 13;");
    struct Case {
        // The name is part of the case, as the key and the kind of source are read from it. Errors
        // about the name or extension carry no line number.
        const char* name;
        std::string text;
        std::string error;
    } cases[] = {
        {"190000.page", kField + kField, ":13: kontrollnummer 12 finns redan på rad 1"},
        {"190000.page", twoFields + replaced(kField, "Y1           = 200;", "Y1           = 300;"),
         ":25: kontrollnummer 12 finns redan på rad 1"},
        {"190000.page", replaced(kField, "= 12;", "= 1000;"),
         ":1: kontrollnummer 1000 ligger utanför 0 till 999"},
        {"190000.page", replaced(kField, "= 380;", "= 1985;"),
         ":1: fält 12 (100, 200, 1985, 246) ligger utanför sidan (0 till 1984 och 0 till 2806)"},
        {"190000.page", replaced(kField, "= 200;", "= -1;"),
         ":1: fält 12 (100, -1, 380, 246) ligger utanför sidan (0 till 1984 och 0 till 2806)"},
        {"190000.page", replaced(kField, "= 246;", "= 2807;"),
         ":1: fält 12 (100, 200, 380, 2807) ligger utanför sidan (0 till 1984 och 0 till 2806)"},
        {"190000.page", replaced(kField, "= 380;", "= 50;"),
         ":1: fält 12 (100, 200, 50, 246) ligger utanför sidan (0 till 1984 och 0 till 2806)"},
        {"190000.page", "STRUCT CIRCLE\n    X1     = 30;\n    Y1     = 300;\n    RADIUS = 40;\nEND\n",
         ":1: blocket CIRCLE ligger utanför sidan (0 till 1984 och 0 till 2806)"},
        {"190000.page", kField + "STRUCT LINE\n    X1 = 0;\n    Y1 = 0;\n    X2 = 10;\n    Y2 = 10;\nEND\n",
         ":1: raden skrivs tillbaka som \"STRUCT LINE\"; källan ska stå så som sidan skrivs (grafikblocken "
         "först)"},
        {"190000.page", replaced(kField, "    CONTROLNO    = 12;", "    CONTROLNO    =  12;"),
         ":11: raden skrivs tillbaka som \"    CONTROLNO    = 12;\"; källan ska stå så som sidan skrivs "
         "(grafikblocken först)"},
        {"190000.page", kField + "\n", ":13: en rad \"STRUCT \" med ett blocknamn väntades"},
        {"190000.page", replaced(kField, "LENGTH       = 10;", "LENGTH       = tio;"),
         ":9: \"tio\" är inget heltal"},
        {"190000.txt", kField, ": en sidkälla heter .page eller .lines"},
        {"190.page", kField,
         ": filen ska heta som sidans nyckel (formulärnummer × 1000 + sidnummer), till exempel "
         "190000.page"},
        {"0190000.page", kField,
         ": filen ska heta som sidans nyckel (formulärnummer × 1000 + sidnummer), till "
         "exempel 190000.page"},
        {"997000.lines", "100 100 900 160 @,12,X\n\n# igen\n100 200 900 260 @,12,L\n",
         ":4: kontrollnummer 12 finns redan på rad 1"},
        {"997000.lines", "100 100 900 160 @,12,X,,,,,,4\n100 200 900 260 @,13,L,,,,,,4\n",
         ":2: tabbposition 4 är redan tagen på rad 1"},
        {"997000.lines", "100 100 900 160 @,12,Y\n",
         ":1: definitionsraden godtas inte (antalet kommatecken, typ- och egenskapsbokstäver, längd eller "
         "tabbposition)"},
        {"997000.lines", "1900 100 2900 160 @,12,X\n",
         ":1: fält 12 (1900, 100, 2054, 156) ligger utanför sidan (0 till 1984 och 0 till 2806)"},
        {"997000.lines", "100 100 900 160 @,1000,X\n", ":1: kontrollnummer 1000 ligger utanför 1 till 999"},
        {"997000.lines", "100 100 900 160 @,0,X,,,,,,5\n", ":1: kontrollnummer 0 ligger utanför 1 till 999"},
        {"997000.lines", "100 100 900 @,12,X\n",
         ":1: raden ska börja med vänster, övre, höger och nedre kant och en definitionsrad"},
        {"997000.lines", "£,a,b\n", ":1: raden godtas inte (antalet kommatecken)"},
        {"997000.lines", "100 100 900 160 ¤,\n",
         ":1: raden godtas inte (antalet kommatecken eller ett tomt textnummer)"},
        {"997000.lines", "100 100 900 160 &,1\n",
         ":1: okänd definitionsrad; den börjar med @, $, £, ¤ eller {"},
        {"997000.lines", "font SSRM1\n", ":1: en typsnittskod har sex tecken, till exempel SSRM10"},
        {"997000.lines", "100 100 900 160 {,Ω\n",
         ":1: raden är inte UTF-8 eller har tecken som teckentabell 1252 saknar"},
    };
    for (const auto& c : cases) {
        const std::filesystem::path file = folder.path() / c.name;
        writeFile(file, c.text);
        // Compares the whole text, so a change in wording, line number or reported coordinates
        // fails the case.
        EXPECT_EQ(errorOf(file), file.string() + c.error) << c.text;
        // Several cases share a file name; each starts without the file of the one before.
        std::filesystem::remove(file);
    }
}

TEST(PageSource, ADefinitionLinePageIsMeasuredWithFixedMetricsAndWrittenInTabOrder) {
    const CPageSource source = readPageSource(KELMO_TEST_DATA "/997000.lines");
    EXPECT_EQ(source.pageKey, 997000);
    // SSRM10 measures 14 x 56 page units a character.
    CControlDlist expected = {
        {100, 300, 100 + 41 * 14, 300 + 2 * 56, MEMO_FIELD, "", 1, 80, 40, 5},
        {1000 - 9 * 14, 200, 1000, 256, DOUBLE_FIELD, "", 1, 12, 8, 2},
        {100, 500, 400, 560, TEXT_FIELD | HYPERLINK_FIELD, "", 0, 0, 0, 7},
        {100, 100, 100 + 9 * 14, 156, TEXT_FIELD | NO_ZERO_PRINT, "", 1, 10, 8, 12},
    };
    // The order of the list is compared too: by tab position the fields come as 5, 2, 7 and 12. A
    // measured width is the shown length plus one character, so 8 shown gives 9 * 14 = 126. Field
    // 2 keeps its right edge at 1000 and starts at 874, and the memo field 5 is two lines, 112
    // units, high. Field 7 has a rectangle of 300 x 60, which is not made of whole characters.
    EXPECT_EQ(source.page.controls, expected) << "tab positions 1, 3, 7 and 12";

    CGraphicItem header, background, regular, bold, note, byNumber, quoted;
    header.setHeader(0, "Provsida för källor"_cp);
    background.setBackgroundColor(255, 255, 224);
    setFontFromCode(regular, "SSRM10");
    setFontFromCode(bold, "SSRB12");
    note.setScreenText(100, 600, 1500, 660, "Utvecklarens anteckning");
    byNumber.setTextByNumber(100, 700, 1500, 760, 4);
    quoted.setScreenText(100, 800, 1500, 860, "\"Citat\" med å"_cp);
    std::ostringstream want;
    CDefinitionTextStream s(want, CDefinitionTextForm::Source);
    // The order in the braces matters: a font holds for the texts after it, so byNumber and note
    // are drawn in bold and quoted in regular.
    writeGraphicBlocks(s, {header, background, bold, byNumber, note, regular, quoted});
    for (const auto& r : expected) {
        writeControlBlock(s, r);
    }
    EXPECT_EQ(pageSourceText(source.page), want.str())
        << "one header, the texts under the font they are drawn with";
}

TEST(PageSource, PagecWritesThePageFilesOrFailsWithTheMessage) {
    TempFolder folder;
    // Neither folder exists yet, so the run must make both levels.
    const std::filesystem::path out = folder.path() / "share" / "rovantak";
    const PagecRun good =
        runPagec({KELMO_TEST_DATA "/997000.lines", out.string()}, folder.path() / "fel.txt");
    EXPECT_EQ(good.status, 0) << good.errors;
    EXPECT_EQ(good.errors, "");
    // The same source is compiled inside the test, so the files are checked byte for byte against
    // what the library gives.
    const CPageSource source = readPageSource(KELMO_TEST_DATA "/997000.lines");
    EXPECT_EQ(readFile(out / "997000.ctl"), controlFileBytes(source.page.controls));
    EXPECT_EQ(readFile(out / "997000.gra"), graphicsFileBytes(source.page.graphics));

    // A failing source leaves the files of the last good build.
    const std::filesystem::path bad = folder.path() / "997000.page";
    writeFile(bad, kField + kField);
    const PagecRun failed = runPagec({bad.string(), out.string()}, folder.path() / "fel.txt");
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.errors, bad.string() + ":13: kontrollnummer 12 finns redan på rad 1\n");
    EXPECT_EQ(readFile(out / "997000.ctl"), controlFileBytes(source.page.controls));
    // Exactly the .ctl and the .gra may remain. The error file lies outside this folder and does
    // not disturb the count.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), {}), 2) << "no temporary file stays";

    // One argument is too few, which gives status 2 and the usage line; a source that fails gives
    // 1.
    const PagecRun usage = runPagec({bad.string()}, folder.path() / "fel.txt");
    EXPECT_EQ(usage.status, 2);
    EXPECT_EQ(usage.errors, "Användning: pagec SIDKÄLLA MAPP\n");
}
