/*
 * Checks how the text tables, bitmaps and icons of a resource folder become lookups by id, name
 * and owner, and what happens when a file is malformed, absent or of the wrong kind. Each test
 * builds its own KitTables, which gives a loaded zResources and the paths of its folder, so a test
 * may add or replace files there. Tables go in through loadText, or load for a whole folder, and a
 * refusal comes back as false with a message. References between the tables are judged separately
 * by crossReferenceFaults. The last test goes through zApp, which loads the same folder on another
 * thread.
 */
#include "KitFixture.h"

#include "platform/kit/qt/zApp.h"

#include <QFile>
#include <QFileInfo>
#include <QKeySequence>

#include <sys/stat.h>
#include <thread>

using namespace Qt::StringLiterals;

TEST(zResources, ReadsEveryTableOfTheFolder) {
    KitTables t;
    const zResources& r = t.resources;

    const zCommandInfo* open = r.command(100);
    // Lookups return a null pointer for an unknown id, so the test must stop here rather than go
    // on to dereference it.
    ASSERT_TRUE(open);
    EXPECT_EQ(open->handler, u"onOpen"_s);
    EXPECT_EQ(open->shortcutText, u"Ctrl+O"_s);
    EXPECT_EQ(open->icon, u"open"_s);
    EXPECT_EQ(open->text, u"&Öppna..."_s);
    EXPECT_FALSE(open->checkable);
    EXPECT_TRUE(r.command(101)->checked);
    EXPECT_TRUE(r.command(103)->checkable && !r.command(103)->checked);
    EXPECT_TRUE(r.command(102)->handler.isEmpty());
    // The vectors are compared element by element, so the order of the ids counts as well as the
    // ids themselves.
    EXPECT_EQ(r.commandsOfHandler(u"onShow"_s), (std::vector<int>{101, 103}));
    EXPECT_EQ(open->name, u"kOppna"_s);
    // The rows of the other owners stay out of the menus' commands; one id may mean another
    // command to another owner, and a row may stand for a run of ids.
    EXPECT_FALSE(r.command(444));
    EXPECT_EQ(r.route(u"frame"_s, 444)->name, u"kSkatt"_s);
    EXPECT_FALSE(r.route(u"main"_s, 444));
    EXPECT_EQ(r.route(u"list"_s, 768)->name, u"kFaltKlippUt"_s);
    EXPECT_EQ(r.route(u"frame"_s, 350)->name, u"kSida"_s);
    EXPECT_TRUE(r.route(u"frame"_s, 350)->childWithoutForm);
    EXPECT_FALSE(r.route(u"frame"_s, 400));
    EXPECT_EQ(r.commandsOfHandler(u"frame"_s, u"onPage"_s).size(), 100u);
    // The owners of a row may answer it with members of their own.
    EXPECT_EQ(r.route(u"list"_s, 768)->handlerOf(u"list"_s), u"onClip"_s);
    // Command 768 is shared: the form answers it with onCut, the list with onClip. A search by
    // handler must therefore use the member of the owner asked for, or the list would wrongly be
    // found under onCut as well.
    EXPECT_EQ(r.commandsOfHandler(u"form"_s, u"onCut"_s), (std::vector<int>{768}));
    EXPECT_TRUE(r.commandsOfHandler(u"list"_s, u"onCut"_s).empty());
    EXPECT_TRUE(r.route(u"frame"_s, 444)->handlerOf(u"list"_s).isEmpty());
    ASSERT_TRUE(r.state(u"lista"_s));
    // A state's row in the table names its commands, while the lookup gives their ids.
    EXPECT_EQ(*r.state(u"lista"_s), (std::vector<int>{100, 103}));
    EXPECT_FALSE(r.state(u"saknas"_s));

    const zMenuEntry* bar = r.menu(1);
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->entries.size(), 2u);
    const zMenuEntry& arkiv = bar->entries[0];
    EXPECT_EQ(arkiv.title, u"&Arkiv"_s);
    ASSERT_EQ(arkiv.entries.size(), 3u);
    EXPECT_EQ(arkiv.entries[0].command, 100);
    EXPECT_EQ(arkiv.entries[1].kind, zMenuEntry::Popup);
    // No size was asserted for this popup, so at() is used: it throws on an empty list where []
    // would be undefined.
    EXPECT_EQ(arkiv.entries[1].entries.at(0).command, 102);
    EXPECT_EQ(arkiv.entries[2].kind, zMenuEntry::Separator);
    EXPECT_EQ(bar->entries[1].entries.size(), 2u);
    EXPECT_EQ(r.menu(2)->entries.at(0).command, 200);

    const auto* keys = r.accelerators(7);
    ASSERT_TRUE(keys);
    ASSERT_EQ(keys->size(), 4u);
    EXPECT_EQ((*keys)[0].keys, QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ((*keys)[2].route, zKeyRoute::Frame);
    EXPECT_EQ((*keys)[3].route, zKeyRoute::Child);
    EXPECT_EQ((*keys)[3].command, 10001);

    EXPECT_EQ(r.string(1), u"Prov 2013"_s);
    // The blank before b belongs to the text and must survive the division into a list.
    EXPECT_EQ(r.strings(2), (QStringList{u"a"_s, u" b"_s, u"c"_s}));
    EXPECT_FALSE(r.hasString(3));

    const zToolbarInfo* bar2 = r.toolbar(u"tbProv"_s);
    ASSERT_TRUE(bar2);
    EXPECT_EQ(bar2->bitmap, 9);
    EXPECT_EQ(bar2->cellWidth, 8);
    ASSERT_EQ(bar2->parts.size(), 3u);
    EXPECT_EQ(bar2->parts[0].kind, zToolbarPart::Combo);
    EXPECT_EQ(bar2->parts[0].name, u"Zoom"_s);
    EXPECT_TRUE(bar2->parts[2].toggle && bar2->parts[2].pressed);
    // The strip is 32 pixels wide and a cell is 8, which makes room for four cells.
    EXPECT_EQ(r.bitmap(9).width(), 32);
    EXPECT_TRUE(r.bitmap(10).isNull());
    // The folder's own tables must be free of faults, since NamesTheReferencesThatLeadNowhere
    // counts exactly the five it adds itself.
    EXPECT_TRUE(r.crossReferenceFaults().isEmpty()) << r.crossReferenceFaults().join(u'\n').toStdString();
}

// An icon of the folder draws the picture of its file, read when the icon is first drawn or asked
// about; a missing file gives a null icon.
TEST(zResources, AnIconDrawsThePictureItsFileHolds) {
    KitTables t;
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(t.path(iconFileName(5)), "PNG"));

    const QIcon icon = t.resources.icon(5);
    // This second icon is taken from the same file but must not be drawn or questioned until the
    // file has changed; any such call would make it read the red picture.
    const QIcon blue = t.resources.icon(5);
    QImage bluePicture(16, 16, QImage::Format_ARGB32);
    bluePicture.fill(Qt::blue);
    EXPECT_FALSE(icon.isNull());
    // Asking for the sizes already makes the icon read its file, so this one holds red from here
    // on.
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(16, 16)});
    // QImage compares unequal when the formats differ, hence the conversion before the comparison.
    EXPECT_EQ(icon.pixmap(16).toImage().convertToFormat(QImage::Format_ARGB32), red);
    // A copy not yet drawn reads the file as it is then.
    ASSERT_TRUE(bluePicture.save(t.path(iconFileName(5)), "PNG"));
    EXPECT_EQ(blue.pixmap(16).toImage().convertToFormat(QImage::Format_ARGB32), bluePicture);
    // The first icon keeps what it has read: the file is blue by now, yet it still draws red.
    EXPECT_EQ(icon.pixmap(16).toImage().convertToFormat(QImage::Format_ARGB32), red);
    EXPECT_TRUE(t.resources.icon(7).isNull());
}

// A toolbar's strip is written as a bitmap file with its transparency and read back pixel for
// pixel: opaque, clear and half-clear cells, and an odd width.
TEST(zResources, AStripWrittenAsABitmapKeepsItsTransparency) {
    KitTables t;
    QImage strip(13, 5, QImage::Format_ARGB32);
    for (int x = 0; x < strip.width(); ++x) {
        for (int y = 0; y < strip.height(); ++y) {
            // With x up to 12 and y up to 4 the colour parts stay within 0 to 255: red ends at
            // 240, green at 200 and blue at 27. Only the alpha wraps, as at (5, 0), where 300 %
            // 256 gives 44.
            strip.setPixel(x, y, qRgba(20 * x, 50 * y, 255 - 19 * x, (x * 60 + y * 7) % 256));
        }
    }
    // The formula gives this pixel alpha 0 but blue 255; here all four parts become zero. The
    // opaque pixel below is needed too, as the formula never reaches alpha 255 in this strip.
    strip.setPixel(0, 0, qRgba(0, 0, 0, 0));
    strip.setPixel(12, 4, qRgba(255, 255, 255, 255));
    ASSERT_TRUE(writeAlphaBitmapFile(strip, t.path(bitmapFileName(11))));
    const QImage read = t.resources.bitmap(11);
    ASSERT_FALSE(read.isNull());
    EXPECT_TRUE(read.hasAlphaChannel());
    // Equality is exact, so the colours may not pass through a premultiplied format on the way. At
    // (0, 1) green is 50 and alpha 7: premultiplied it would be stored as 1 and come back as about
    // 36.
    EXPECT_EQ(read.convertToFormat(QImage::Format_ARGB32), strip);
    // The writer does not create a folder that is absent; it reports failure.
    EXPECT_FALSE(writeAlphaBitmapFile(strip, t.path(u"saknas/remsa.bmp"_s)));
}

// A malformed table is refused with its file and line, and what was read before stays.
TEST(zResources, RefusesAMalformedTableWithItsLine) {
    struct Case {
        const char* file;
        const char* text;
        // A part of the message, beginning with the row number counted from 1.
        const char* fault;
    };
    // An id may occur twice as long as the owners differ. In the case with three rows, 3 for frame
    // and 3 for list are both accepted, and the run 1-3 for frame is refused because it covers
    // frame's 3. A handler given per owner must name an owner of the row, and each owner once:
    // list:b fails for form,wp, and so does a second form.
    const Case cases[] = {
        {kCommandsFile, "1 kA main a - - - \"x\"\n1 kB main b - - - \"y\"", "rad 2: kommandot 1 finns redan"},
        {kCommandsFile, "1 kA main a fet - - \"x\"", "rad 1: okänd flagga fet"},
        {kCommandsFile, "1 kA main a - - -", "rad 1: väntade 8 delar"},
        {kCommandsFile, "x kA main a - - - \"x\"", "rad 1: x är inget tal"},
        {kCommandsFile, "1 kA main a - - - \"x", "rad 1: texten saknar sitt avslutande citattecken"},
        {kCommandsFile, "1 kA main a - - - \"x\"\n2 kA main b - - - \"y\"", "rad 2: namnet kA finns redan"},
        {kCommandsFile, "1 skrivUt main a - - - \"x\"", "rad 1: namnet skrivUt ska skrivas"},
        {kCommandsFile, "5-9 kA frame a - - - \"x\"\n7 kB frame b - - - \"y\"",
         "rad 2: kommandot 7 finns redan för frame"},
        {kCommandsFile, "3 kA frame,list a - - - \"x\"\n3 kB list b - - - \"y\"",
         "rad 2: kommandot 3 finns redan för list"},
        {kCommandsFile, "3 kA frame a - - - \"x\"\n3 kB list b - - - \"y\"\n1-3 kC frame c - - - \"z\"",
         "rad 3: kommandot 1-3 finns redan för frame"},
        {kCommandsFile, "9-5 kA frame a - - - \"x\"", "rad 1: 9-5 är ingen följd"},
        {kCommandsFile, "1 kA main a - - - \"x\"\nstate s kA kB", "rad 2: okänt kommando kB i tillståndet s"},
        {kCommandsFile, "1 kA form,wp form:a,list:b - - - \"x\"", "rad 1: list:b är ingen hanterare"},
        {kCommandsFile, "1 kA form,wp form:a,form:b - - - \"x\"", "rad 1: form:b är ingen hanterare"},
        {kMenusFile, "    12", "rad 1: raden hör inte till någon meny"},
        {kMenusFile, "menu 1\n\t12", "rad 2: tabbtecken"},
        {kAcceleratorsFile, "table 1\n  Ctrl+Snurr 1 menu", "rad 2: okänd tangent Ctrl+Snurr"},
        {kAcceleratorsFile, "table 1\n  F1 1 bar", "rad 2: okänd väg bar"},
        {kAcceleratorsFile, "table 1\n  F1 1 menu\n  F1 2 menu", "rad 3: tangenten F1 finns redan"},
        {kStringsFile, "5 \"${okänd}\"", "rad 1: okänd variabel"},
        {kStringsFile, "\"lös\"", "rad 1: texten hör inte till någon sträng"},
        {kToolbarsFile, "toolbar a bitmap 1 cell 8", "rad 1: cellstorleken 8"},
        {kToolbarsFile, "toolbar a bitmap 1 cell 8x8\n  button 5 1 pressed", "rad 2: bara en växlande knapp"},
    };
    for (const Case& c : cases) {
        // Fresh tables for each case, so that rows from one cannot cause or hide a fault in the
        // next.
        KitTables t;
        QString error;
        EXPECT_FALSE(t.resources.loadText(QString::fromUtf8(c.file), QString::fromUtf8(c.text), &error))
            << c.text;
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.file) + u", "_s)) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.fault))) << error.toStdString();
        // Command 100 comes from the fixture, not from the refused text, so it shows that a failed
        // load leaves the earlier rows in place.
        EXPECT_TRUE(t.resources.command(100)) << c.text;
    }
    zResources none;
    QString error;
    EXPECT_FALSE(none.load(u"/saknas/helt"_s, &error));
    EXPECT_TRUE(error.contains(u"commands.txt kan inte läsas"_s)) << error.toStdString();
}

// Quoted texts keep their escaped quotes and backslashes and take the variables' values; a blank
// inside quotes, a "#" inside a word and a "${" without its end are kept as written.
TEST(zResources, ReadsQuotedTextsAndWordsAsWritten) {
    struct Case {
        const char* line;
        const char* text;
    };
    // The value 2013 for year is set by the fixture. Two quoted texts on one row are joined by a
    // line break, and a trailing carriage return or tab is not part of the text.
    const Case cases[] = {
        {"7 \"Säg \\\"hej\\\" till C:\\\\mapp\"", "Säg \"hej\" till C:\\mapp"},
        {"7 \"År ${year}-${year}, ${year}\"  # med kommentar", "År 2013-2013, 2013"},
        {"7 \"${year\"", "${year"},
        {"7 \"$ {year} och # inte kommentar\"", "$ {year} och # inte kommentar"},
        {"7 \"\"", ""},
        {"7 \"ett\" \"två\"\r", "ett\ntvå"},
        {"  7   \"indraget\"\t", "indraget"},
    };
    for (const Case& c : cases) {
        KitTables t;
        QString error;
        ASSERT_TRUE(t.resources.loadText(QString::fromUtf8(kStringsFile), QString::fromUtf8(c.line), &error))
            << c.line << ": " << error.toStdString();
        EXPECT_EQ(t.resources.string(7), QString::fromUtf8(c.text)) << c.line;
    }
    KitTables t;
    QString error;
    ASSERT_TRUE(t.resources.loadText(QString::fromUtf8(kCommandsFile),
                                     u"# kommentar\n\n900 kMed main a#b - - - \"x\"\n"_s, &error))
        << error.toStdString();
    ASSERT_TRUE(t.resources.command(900));
    EXPECT_EQ(t.resources.command(900)->handler, u"a#b"_s);
}

// A FIFO in place of a table, a bitmap or an icon is refused without waiting for a writer.
TEST(zResources, AFifoInPlaceOfAFileIsRefusedWithoutWaitingOnIt) {
    KitTables t;
    for (const QString& name : {QString::fromUtf8(kStringsFile), bitmapFileName(10), iconFileName(7)}) {
        // mkfifo fails when the name is taken, so an existing file must go first. The result is
        // ignored because some of the names have no file.
        QFile::remove(t.path(name));
        ASSERT_EQ(::mkfifo(QFile::encodeName(t.path(name)).constData(), 0600), 0);
    }
    const QString folder = QFileInfo(t.path(QString::fromUtf8(kStringsFile))).path();
    // Opening a FIFO for reading normally blocks until somebody opens it for writing, which nobody
    // does here. The work therefore runs under a time limit, so that a blocking read fails the
    // test instead of hanging it.
    EXPECT_TRUE(finishesInChildWithin(10, [&] {
        // A new object is needed for the table, since t.resources read its strings before the FIFO
        // took their place. Bitmaps and icons are read on request, so t.resources serves for
        // those, and pixmap() is what makes the icon go to its file.
        zResources again;
        QString error;
        return !again.load(folder, &error) &&
               error.contains(u"strings.txt kan inte läsas: det är ingen vanlig fil"_s) &&
               t.resources.bitmap(10).isNull() && t.resources.icon(7).pixmap(16).isNull();
    }));
}

TEST(zResources, NamesTheReferencesThatLeadNowhere) {
    KitTables t;
    QString error;
    // Loading accepts a reference to something unknown, here command 999; only the check across
    // the tables reports it.
    ASSERT_TRUE(t.resources.loadText(QString::fromUtf8(kMenusFile), u"menu 3\n    999"_s, &error));
    ASSERT_TRUE(t.resources.loadText(QString::fromUtf8(kAcceleratorsFile),
                                     u"table 8\n    F2 998 menu\n    F3 997 frame"_s, &error));
    ASSERT_TRUE(
        t.resources.loadText(QString::fromUtf8(kToolbarsFile),
                             u"toolbar tbFel bitmap 9 cell 8x8\n    combo 1 77 \"x\"\n    button 101 2\n"
                             u"    button 100 2"_s,
                             &error));
    const QStringList faults = t.resources.crossReferenceFaults();
    // The five are menu command 999, accelerator command 998, string 77, command 101 without a
    // picture, and cell 2 used by both 101 and 100. Key F3 with 997 is not among them, as it goes
    // by the frame route and not the menu's.
    EXPECT_EQ(faults.size(), 5) << faults.join(u'\n').toStdString();
    EXPECT_TRUE(faults.join(u'\n').contains(u"Menyn 3 har kommandot 999"_s));
    EXPECT_TRUE(faults.join(u'\n').contains(u"menykommandot 998"_s));
    EXPECT_TRUE(faults.join(u'\n').contains(u"strängen 77"_s));
    EXPECT_TRUE(faults.join(u'\n').contains(u"Kommandot 101 på verktygsraden tbFel saknar bild"_s));
    EXPECT_TRUE(faults.join(u'\n').contains(u"cell 2 för två kommandon"_s));
}

// The application object reads its tables on a thread of its own, with the program's own work,
// while the Qt application is made: both have ended when the object is there.
TEST(zResources, TheApplicationObjectHasReadThemAndDoneTheProgramsWorkWhenItIsMade) {
    KitTables t;
    // The file x need not exist; its path only serves to find the folder.
    const QString folder = QFileInfo(t.path(u"x"_s)).absolutePath();
    // Qt requires argc and argv to stay valid as long as the application object lives, so they are
    // declared before it and destroyed after it.
    int argc = 1;
    char name[] = "kit";
    char* argv[] = {name, nullptr};
    std::thread::id ranOn;
    // The year differs from the fixture's 2013, so "Prov 2014" below can only come from the values
    // passed here. The work writes ranOn by reference, and reading it afterwards without a lock
    // relies on the constructor having waited for the thread to end.
    zApp app(argc, argv, folder, {{u"year"_s, u"2014"_s}}, [&] { ranOn = std::this_thread::get_id(); });
    EXPECT_TRUE(app.resourcesLoaded());
    EXPECT_EQ(app.resources().string(1), u"Prov 2014"_s);
    // A default-made id stands for no thread, so this shows that the work ran at all; the next
    // line shows that it ran on a thread other than this one.
    EXPECT_NE(ranOn, std::thread::id());
    EXPECT_NE(ranOn, std::this_thread::get_id());
}
