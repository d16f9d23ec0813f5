// Save as, the open dialog and document copies: the names proposed, the file types offered, the
// questions before a file is replaced or saved into last year's folder.

#include "DocumentFixture.h"

#include "core/FilesAndPaths.h"

using namespace doctest;

namespace {

// The tests play the user: answers to the file dialog and the message box are queued in the
// recorder before the engine is called, and what the engine asked is read from the recorder
// afterwards.
class SaveAsTest : public DocumentFixture {
protected:
    // The open document has the "A" values and a personal number, from which the standard name
    // 12121212.mdb is expected further down.
    SaveAsTest() {
        fill(forms, client, "A");
        client.PersonNo = "121212-1212";
    }
    // Must be called before the dialog is opened, since the engine takes the name type and the
    // format from the settings. Without a second argument the format is emptied, so none is left
    // from an earlier case.
    void setNameType(int type, const RWCString& format = RWCString()) {
        settings.writeSettingInt(keys::kFilNamnFilNamnTyp, type);
        settings.setSettingString(keys::kFilNamnFilNamnFormat, format);
    }
    // The file types of the last dialog as "description|pattern" texts.
    std::vector<std::string> offered() const {
        // At least one dialog must have been asked for, since back() on an empty list is
        // undefined.
        std::vector<std::string> filters;
        for (const auto& f : recorder.fileRequests.back().filters) {
            filters.push_back(f.description.std() + "|" + f.pattern.std());
        }
        return filters;
    }
    // Writes a second document through the engine, with the "B" values and the given number, so
    // that the engine can read that number from the file when it is about to be replaced.
    RWCString otherClientsDocument(const std::string& name, const RWCString& number) {
        CPrivatePart c;
        CFormCollection f;
        fill(f, c, "B");
        c.PersonNo = number;
        const RWCString path = inData(name);
        EXPECT_EQ(engine.saveDocumentFile(path, ownHeader, c, f, 0), 1);
        return path;
    }
};

using Filters = std::vector<std::string>;

} // namespace

TEST_F(SaveAsTest, TheFileTypesFollowTheNameType) {
    struct Case {
        // Decides which type is offered first: 0 the document's own extension, 1 every file, 4 the
        // user's own format.
        int type;
        const char* format;
        Filters save;
        // Differs from the save list only when the own format is empty: the save dialog then gets
        // an empty pattern, while the open dialog gets *.*.
        Filters open;
    } cases[] = {
        {0,
         "",
         {"Klienter (*.mdb)|*.mdb", "Alla Filer (*.*)|*.*"},
         {"Klienter (*.mdb)|*.mdb", "Alla Filer (*.*)|*.*"}},
        {1,
         "",
         {"Klienter (*.*)|*.*", "Klienter (*.mdb)|*.mdb", "Alla Filer (*.*)|*.*"},
         {"Klienter (*.*)|*.*", "Klienter (*.mdb)|*.mdb", "Alla Filer (*.*)|*.*"}},
        {4,
         "*.kli",
         {"Eget format (*.kli)|*.kli", "Klienter (*.mdb)|*.mdb", "Alla Filer (*.*)|*.*"},
         {"Eget format (*.kli)|*.kli", "Klienter (*.mdb)|*.mdb", "Alla Filer (*.*)|*.*"}},
        {4,
         "",
         {"Eget format ()|", "Klienter (*.mdb)|*.mdb", "Alla Filer (*.*)|*.*"},
         {"Eget format ()|*.*", "Klienter (*.mdb)|*.mdb", "Alla Filer (*.*)|*.*"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        setNameType(c.type, c.format);
        // A cancelled dialog gives the result 0 and saves nothing, but the request is still
        // recorded and can be examined.
        recorder.cancelFile();
        EXPECT_EQ(engine.saveDocumentAs(), 0);
        EXPECT_EQ(recorder.fileRequests.back().title, "Spara som");
        EXPECT_TRUE(recorder.fileRequests.back().save);
        EXPECT_EQ(offered(), c.save);
        recorder.cancelFile();
        EXPECT_EQ(engine.openWithDialog(1), 0);
        EXPECT_EQ(recorder.fileRequests.back().title, "Öppna"_cp);
        EXPECT_EQ(offered(), c.open);
    }
    // Last year's documents carry this program's extension too; a year-coded one is a year back.
    setNameType(0);
    recorder.cancelFile();
    engine.openWithDialog(0);
    EXPECT_EQ(offered(), (Filters{"Klienter (*.mdb)|*.mdb", "Alla Filer (*.*)|*.*"}));
    // The owner's texts take the place of the standard ones: index 0 is the description, the other
    // the pattern. For last year's documents the year in "*.x13" is lowered by one, to "*.x12",
    // whereas "*.mdb" above has no year and stays.
    engine.ownerOperations.getText = [](int index) { return RWCString(index == 0 ? "Dokument" : "*.x13"); };
    recorder.cancelFile();
    engine.openWithDialog(0);
    EXPECT_EQ(offered(), (Filters{"Dokument (*.x12)|*.x12", "Alla Filer (*.*)|*.*"}));
}

// The document starts without a path and gets one from the save in the middle, so the last dialog
// can propose that path. The order of the three calls matters.
TEST_F(SaveAsTest, AnUntitledDocumentIsProposedItsStandardNameATitledOneItsPath) {
    recorder.cancelFile();
    EXPECT_EQ(engine.saveDocumentAs(), 0);
    EXPECT_EQ(recorder.fileRequests.back().initialPath, inData("12121212.mdb"));
    // Proposing a name must not create the file.
    EXPECT_FALSE(fileExists(inData("12121212.mdb")));

    // A name without extension is given the document's.
    recorder.answerFile(inData("valt"));
    // Set by hand so that the save can be seen to clear it.
    modified = 1;
    EXPECT_EQ(engine.saveDocumentAs(), 1);
    EXPECT_EQ(currentPath, inData("valt.mdb"));
    EXPECT_TRUE(fileExists(inData("valt.mdb")));
    EXPECT_EQ(settings.getSettingFilListaFilNamn1(), inData("valt.mdb"));
    EXPECT_EQ(modified, 0);
    EXPECT_TRUE(recorder.messages.empty()) << "a new file needs no question";

    recorder.cancelFile();
    EXPECT_EQ(engine.saveDocumentAs(), 0);
    EXPECT_EQ(recorder.fileRequests.back().initialPath, inData("valt.mdb"));
    EXPECT_TRUE(winIsLocked(inData("valt.mdb"))) << "a cancelled dialog leaves the document locked";
}

TEST_F(SaveAsTest, SavingIntoLastYearsFolderAsksFirst) {
    const std::filesystem::path lastYear = root() / "fjol";
    std::filesystem::create_directories(lastYear);
    // This setting is what brings the question. The chosen file lies in that folder and does not
    // exist yet, so the question about replacing a file does not come in between.
    settings.setPreviousYearDataFolder(RWCString(lastYear.string()));
    // Saved with 1 as its last argument, the document is expected to be the open and locked one;
    // the lock checks below rest on it.
    ASSERT_EQ(engine.saveDocumentFile(inData("klient.mdb"), ownHeader, client, forms, 1), 1);
    modified = 1;
    const RWCString target((lastYear / "klient.mdb").string());
    recorder.answerFile(target);
    // One answer for the file dialog and one for the message box: the question comes after the
    // file has been chosen.
    recorder.answerNext(IDNO);
    EXPECT_EQ(engine.saveDocumentAs(), 0);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text,
              RWCString(lastYear.string()) +
                  " är ditt föregående års bibliotek. Är du säker på att du vill spara i det mappen?"_cp);
    EXPECT_EQ(recorder.messages[0].style, unsigned{MB_YESNO | MB_ICONERROR});
    EXPECT_FALSE(fileExists(target));
    // After No the document still counts as changed and keeps its lock on the old path, so the
    // user can go on working in it.
    EXPECT_EQ(modified, 1);
    EXPECT_TRUE(winIsLocked(inData("klient.mdb")));

    recorder.answerFile(target);
    recorder.answerNext(IDYES);
    EXPECT_EQ(engine.saveDocumentAs(), 1);
    EXPECT_TRUE(fileExists(target));
    EXPECT_FALSE(winIsLocked(inData("klient.mdb"))) << "the old document is no longer the open one";
}

// Which question is asked depends on the number in the file to be replaced and the number of the
// open document.
TEST_F(SaveAsTest, ReplacingAFileAsksWithTheClientsOfBothDocuments) {
    const RWCString tab("\t");
    const RWCString other = otherClientsDocument("annan.mdb", "010101-0101");
    const RWCString same = otherClientsDocument("samma.mdb", "121212-1212");
    const RWCString alien = inData("text.mdb");
    // This file is no document and so gives no number to compare; the plain question is expected,
    // as for a file with the same number.
    writeFile(winSystemPath(alien), "inget dokument");
    const RWCString folder(dataFolder().string());
    struct Case {
        RWCString file;
        // The number of the open document. A number equal to the file's gives the plain question,
        // a different one names both numbers, and an empty one has a wording of its own.
        RWCString ownNumber;
        RWCString caption;
        RWCString text;
    } cases[] = {
        {same, "121212-1212", "Dizoro - Spara över dokument?"_cp,
         "Varning! Ett dokument med namnet:\n\n\tsamma.mdb\n\nfinns redan i mappen:\n\n\t"_cp + folder +
             "\n\nÄr du säker på att du vill ersätta detta dokument?"_cp},
        {alien, "121212-1212", "Dizoro - Spara över dokument?"_cp,
         "Varning! Ett dokument med namnet:\n\n\ttext.mdb\n\nfinns redan i mappen:\n\n\t"_cp + folder +
             "\n\nÄr du säker på att du vill ersätta detta dokument?"_cp},
        {other, "121212-1212", "Dizoro - Spara över dokument med annat personummer?"_cp,
         "Varning ! \n\nannan.mdb ett dokument med detta namn finns redan. Det dokument du vill spara över har ett annat personnummer:\n\n\t010101-0101\n\nän aktuellt dokument:\n\n\t121212-1212\n\nÄr du säker på att du vill ersätta annan.mdb som finns i mappen: \n\n"_cp +
             folder + "\n\n?"},
        {other, "", "Dizoro - Spara över dokument med ett dokument som saknar personummer?"_cp,
         "Varning ! \n\nannan.mdb ett dokument med detta namn finns redan. Det dokument du vill spara över har ett annat personnummer:\n\n\t010101-0101\n\nän aktuellt dokument som saknar personnummer! Är du säker på att du vill ersätta annan.mdb som finns i mappen: \n\n"_cp +
             folder + "\n\n?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Empties the records of the case before, so that the counts of messages and sounds below
        // are for one case.
        recorder.clear();
        client.PersonNo = c.ownNumber;
        // Kept to show that the answer No leaves the file as it was.
        const std::string before = readFile(winSystemPath(c.file));
        recorder.answerFile(c.file);
        recorder.answerNext(IDNO);
        EXPECT_EQ(engine.saveDocumentAs(), 0);
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_EQ(recorder.messages[0].caption, c.caption);
        EXPECT_EQ(recorder.messages[0].text, c.text);
        EXPECT_EQ(recorder.messages[0].style, unsigned{MB_YESNO | MB_ICONERROR});
        EXPECT_EQ(recorder.soundFiles.size(), 1u);
        EXPECT_EQ(readFile(winSystemPath(c.file)), before);
    }
    // The last case left the open document without a number, so the Yes here answers the question
    // about a missing number. The replaced file then becomes the open document.
    recorder.answerFile(other);
    recorder.answerNext(IDYES);
    EXPECT_EQ(engine.saveDocumentAs(), 1);
    EXPECT_EQ(currentPath, other);
}

TEST_F(SaveAsTest, ACopyUnderTheStandardNameNeverReplacesAFile) {
    const RWCString source = inData("original.mdb");
    ASSERT_EQ(engine.saveDocumentFile(source, ownHeader, client, forms, 0), 1);
    const std::filesystem::path exportFolder = root() / "export";
    std::filesystem::create_directories(exportFolder);
    int hooks = 0;
    // The export must not call the owner's hook: the count stays 0 over the three exports below,
    // and the hook must still be set when they are done.
    engine.ownerOperations.documentCopyHook = [&] { ++hooks; };

    EXPECT_EQ(engine.exportDocumentCopy(source, RWCString(exportFolder.string())), 1);
    const RWCString copy((exportFolder / "12121212.mdb").string());
    CPublicPart header;
    CPrivatePart c;
    CFormCollection f;
    ASSERT_EQ(engine.readDocumentParts(copy, header, c, f), 1);
    EXPECT_EQ(header.programName, "rovantak");
    EXPECT_EQ(describe(f), describe(forms));

    // The copy gets a text that no export would write. The second export answers 1 and yet the
    // text remains, which shows that an existing file is kept and does not count as a failure.
    writeFile(winSystemPath(copy), "redan här");
    EXPECT_EQ(engine.exportDocumentCopy(source, RWCString(exportFolder.string())), 1);
    EXPECT_EQ(readFile(winSystemPath(copy)), "redan här");
    // A source that does not exist is the case that gives 0.
    EXPECT_EQ(engine.exportDocumentCopy(inData("saknas.mdb"), RWCString(exportFolder.string())), 0);
    EXPECT_EQ(hooks, 0);
    ASSERT_TRUE(engine.ownerOperations.documentCopyHook) << "the hook is back afterwards";
}

TEST_F(SaveAsTest, OpeningFromLastYearsFolderRemembersTheFolder) {
    const std::filesystem::path lastYear = root() / "fjol";
    std::filesystem::create_directories(lastYear);
    const RWCString old((lastYear / "gammal.mdb").string());
    ASSERT_EQ(engine.saveDocumentFile(old, ownHeader, client, forms, 0), 1);
    recorder.answerFile(old);
    // With 0 the dialog is the one for last year's documents. The test has not set the folder
    // itself, so the value read below must come from the opened file's path, without the file
    // name.
    EXPECT_EQ(engine.openWithDialog(0), 1);
    EXPECT_EQ(settings.getPreviousYearDataFolder(), RWCString(lastYear.string()));
    EXPECT_EQ(currentPath, old);
}
