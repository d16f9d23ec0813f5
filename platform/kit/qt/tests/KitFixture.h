/*
 * Constructing KitTables writes the five texts and the strip to disk, defines the variable the
 * strings use, and then loads the folder into its public resources member. The tables hang
 * together by number: menus, toolbar buttons and most accelerators name command ids from
 * kTestCommands, so an id changed there has to change in the others too. A failed load is reported
 * as a test failure and leaves loaded false; it does not throw.
 */
#pragma once
// Small resource tables for the kit's tests, written into a temporary folder with an image strip
// of four 8x8 cells (cell n filled with grey level 60 n), and loaded.

#include "platform/kit/qt/QtFiles.h"
#include "platform/kit/qt/zResources.h"
#include "platform/testing/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

inline const char* kTestCommands = R"(
# id name owner handler flags shortcut icon text
100  kOppna        main        onOpen      -        Ctrl+O  open  "&Öppna..."
101  kVerktygsrad  main        onShow      checked  -       -     "&Verktygsrad"
102  kSpara        main        -           -        -       save  "&Spara && stäng"
103  kHelskarm     main        onShow      check    -       -     "&Helskärm"
200  kCascade      main        -           -        -       -     "&Cascade"
444  kSkatt        frame       onSibling   -        -       -     "Kelmo Skatt"
768  kFaltKlippUt  form,list   form:onCut,list:onClip -  -  -   "Klipp ut i fältet"
300-399 kSida      frame       onPage      noform-child -   -     "Sida n"
state lista kOppna kHelskarm
)";
inline const char* kTestMenus = R"(
menu 1
    popup "&Arkiv"
        100
        popup "Spara som"
            102
        separator
    popup "Vi&sa"
        101
        103
menu 2
    200
)";
// 10001 has no row in the command table; its route is the child, unlike the ids above it.
inline const char* kTestAccelerators = R"(
table 7
    Ctrl+O      100     menu
    Ctrl+S      102     menu
    Ctrl+1      444     frame
    Return      10001   child
)";
inline const char* kTestStrings = R"(
1      "Prov ${year}"
2      "a" " b"
       "c"
100    "Öppnar en fil"
)";
// Bitmap 9 and the 8x8 cell must match the strip that the constructor writes.
inline const char* kTestToolbars = R"(
toolbar tbProv bitmap 9 cell 8x8
    combo 5 2 "Zoom"
    button 100 1
    button 102 3 toggle pressed
)";

class KitTables {
public:
    KitTables() : folder_("kit-tables") {
        write(kCommandsFile, kTestCommands);
        write(kMenusFile, kTestMenus);
        write(kAcceleratorsFile, kTestAccelerators);
        write(kStringsFile, kTestStrings);
        write(kToolbarsFile, kTestToolbars);
        QImage strip(32, 8, QImage::Format_RGB32);
        for (int cell = 0; cell < 4; ++cell) {
            for (int x = 0; x < 8; ++x) {
                for (int y = 0; y < 8; ++y) {
                    // Cell n covers x from 8n to 8n + 7, so x = 17 lies in cell 2 and has grey
                    // level 120.
                    strip.setPixel(cell * 8 + x, y, qRgb(60 * cell, 60 * cell, 60 * cell));
                }
            }
        }
        EXPECT_TRUE(writeAlphaBitmapFile(strip, path(bitmapFileName(9))));
        // Set before the load, so that ${year} in string 1 has a value when the strings are read.
        resources.setVariable(QStringLiteral("year"), QStringLiteral("2013"));
        QString error;
        loaded = resources.load(QString::fromStdString(folder_.path().string()), &error);
        EXPECT_TRUE(loaded) << error.toStdString();
    }

    QString path(const QString& name) const {
        return QDir(QString::fromStdString(folder_.path().string())).filePath(name);
    }

    zResources resources;
    bool loaded = false;

private:
    void write(const char* name, const char* text) {
        QFile file(path(QString::fromUtf8(name)));
        // A failure here leaves only this function; the constructor carries on, and the load then
        // has to reveal the gap. The file is closed, and its text flushed, when the QFile goes out
        // of scope.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    CTempFolder folder_;
};
