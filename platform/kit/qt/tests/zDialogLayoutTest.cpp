/*
 * Checks the path from a dialog's written source to the layout a program uses. The first tests
 * give text straight to parseDialogLayout, which returns a layout or else fills an error string
 * with the line and the reason. The resources test puts the same kind of text in numbered files
 * and fetches the layouts by number, with a recorder catching the messages shown. The last test
 * takes a parsed layout and asks controlLabel which text names each control, which depends on the
 * order and the positions of the controls.
 */
#include "platform/kit/qt/zDialogLayout.h"
#include "platform/kit/qt/zDialogResources.h"

#include "platform/services/CRecordingServices.h"
#include "platform/testing/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// The raw string needs a delimiter of its own because picture="X(30)" contains the two characters
// that would end a plain one. Being raw, it also hands \n and \" to the parser as backslash pairs,
// so decoding them is the parser's work.
const char* const kSource = R"layout(# A layout with one control of most kinds.
dialog 697
caption "Sök"
size 233 117
font "Helv" 8 bold
style noclosebox

groupbox     160  7   4   219 58  "Sök efter:"   font="Arial,8,bold"
radio        161  15  16  100 10  "Kundnummer"   group
radio        162  15  29  120 10  "Organisationsnummer" notabstop
static       -    7   68  120 8   "Två\nrader \"citat\""
edit         108  7   80  219 12  picture="X(30)" name=sokText
number       241  7   94  60  12  picture="##.###" right
memo         154  6   208 195 37  limit=253 wantreturn
edit         211  9   40  351 14  multiline
droplist     175  324 3   63  68  sorted disabled hidden
bitmapbutton 1    7   100 50  14  "&Sök" bitmap=513
icon         -    2   3   0   0   icon=112
)layout";

TEST(zDialogLayout, ReadsTheDialogAndEveryControlInOrder) {
    std::string error;
    const auto layout = parseDialogLayout(kSource, error);
    ASSERT_TRUE(layout) << error;
    EXPECT_EQ(layout->id, 697);
    EXPECT_EQ(layout->caption, "Sök");
    EXPECT_EQ(layout->cx, 233);
    EXPECT_EQ(layout->cy, 117);
    EXPECT_EQ(layout->font.face, "Helv");
    EXPECT_EQ(layout->font.points, 8);
    EXPECT_TRUE(layout->font.bold);
    // The word noclosebox shows as a missing bit, not as a bit of its own.
    EXPECT_FALSE(layout->style & zStyle::CloseBox);

    struct Expected {
        zControlKind kind;
        int id;
        int x, y, cx, cy;
        std::uint32_t style;
    };
    // The style is compared as a whole, so a bit too many fails as well as one too few. Edits,
    // lists, buttons and radio buttons are tab stops without asking, and notabstop takes that from
    // 162, leaving 0. Group boxes, statics and icons get none. An id written "-" is read as -1.
    // The word multiline changes the kind too: 211 is written as an edit but expected as a
    // MultiLineEdit, like the memo 154.
    const Expected expected[] = {
        {zControlKind::GroupBox, 160, 7, 4, 219, 58, 0},
        {zControlKind::RadioButton, 161, 15, 16, 100, 10, zStyle::TabStop | zStyle::Group},
        {zControlKind::RadioButton, 162, 15, 29, 120, 10, 0},
        {zControlKind::StaticText, -1, 7, 68, 120, 8, 0},
        {zControlKind::Edit, 108, 7, 80, 219, 12, zStyle::TabStop},
        {zControlKind::NumberEdit, 241, 7, 94, 60, 12, zStyle::TabStop | zStyle::AlignRight},
        {zControlKind::MultiLineEdit, 154, 6, 208, 195, 37,
         zStyle::TabStop | zStyle::MultiLine | zStyle::WantReturn},
        {zControlKind::MultiLineEdit, 211, 9, 40, 351, 14, zStyle::TabStop | zStyle::MultiLine},
        {zControlKind::DropDownList, 175, 324, 3, 63, 68,
         zStyle::TabStop | zStyle::Sorted | zStyle::Disabled | zStyle::Hidden},
        {zControlKind::BitmapButton, 1, 7, 100, 50, 14, zStyle::TabStop},
        {zControlKind::Icon, -1, 2, 3, 0, 0, 0},
    };
    // This must stop the test on a mismatch, since the loop indexes both lists by the same number.
    ASSERT_EQ(layout->controls.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const zControlLayout& c = layout->controls[i];
        const Expected& e = expected[i];
        EXPECT_EQ(c.kind, e.kind) << i;
        EXPECT_EQ(c.id, e.id) << i;
        EXPECT_EQ(c.x, e.x) << i;
        EXPECT_EQ(c.y, e.y) << i;
        EXPECT_EQ(c.cx, e.cx) << i;
        EXPECT_EQ(c.cy, e.cy) << i;
        EXPECT_EQ(c.style, e.style) << i;
    }
    EXPECT_EQ(layout->controls[0].font.face, "Arial");
    EXPECT_TRUE(layout->controls[0].font.bold);
    // Here the compiler decodes the escapes, so the text must hold a real line break and plain
    // quotation marks.
    EXPECT_EQ(layout->controls[3].text, "Två\nrader \"citat\"");
    EXPECT_EQ(layout->controls[4].picture, "X(30)");
    EXPECT_EQ(layout->controls[4].name, "sokText");
    EXPECT_EQ(layout->controls[6].limit, 253);
    EXPECT_EQ(layout->controls[9].text, "&Sök");
    EXPECT_EQ(layout->controls[9].bitmap, 513);
    // An icon's number lands in the same field as a button's bitmap number.
    EXPECT_EQ(layout->controls[10].bitmap, 112);
    // The address is compared, not the contents: find must point into the layout's own list.
    EXPECT_EQ(layout->find(241), &layout->controls[5]);
}

// The name column after the id gives a control its name ("-" none); the columns after it keep
// their meaning, and a layout without the column reads as before.
TEST(zDialogLayout, ReadsTheNameColumn) {
    // The values of x and cy show whether the columns shifted. In "edit 146 personOrgNr 57 3 82
    // 12" the name is taken out and x is 57; in "edit 146 57 3 82 12" the same place holds a
    // number, so it is x and the name is empty. In "static - - 6 5 50 8" the first dash is the id
    // and the second the name, leaving x as 6.
    const struct {
        const char* line;
        const char* name;
        int x;
        int cy;
        const char* text;
    } cases[] = {
        {"edit 146 personOrgNr 57 3 82 12", "personOrgNr", 57, 12, ""},
        {"button 218 info2 295 20 91 12 \"Info\" font=\"Arial,8,bold\"", "info2", 295, 12, "Info"},
        {"static - - 6 5 50 8 \"Namn:\"", "", 6, 8, "Namn:"},
        {"static 2010 - 6 5 50 8 \"Namn:\"", "", 6, 8, "Namn:"},
        {"edit 146 57 3 82 12", "", 57, 12, ""},
    };
    for (const auto& c : cases) {
        std::string error;
        // The two lines in front are the least a layout needs, so a failure comes from the
        // control's line.
        const auto layout = parseDialogLayout(std::string("dialog 1\nsize 10 10\n") + c.line, error);
        ASSERT_TRUE(layout) << c.line << ": " << error;
        ASSERT_EQ(layout->controls.size(), 1u) << c.line;
        EXPECT_EQ(layout->controls[0].name, c.name) << c.line;
        EXPECT_EQ(layout->controls[0].x, c.x) << c.line;
        EXPECT_EQ(layout->controls[0].cy, c.cy) << c.line;
        EXPECT_EQ(layout->controls[0].text, c.text) << c.line;
    }
}

// A malformed source is refused with the line and the reason.
TEST(zDialogLayout, RefusesMalformedSourcesNamingTheLine) {
    struct Case {
        const char* source;
        const char* error;
    };
    const Case cases[] = {
        {"dialog 1\nsize 10 10\nknapp 1 0 0 1 1", "rad 3: okänd kontrolltyp \"knapp\""},
        {"dialog 1\nsize 10 10\nedit 5 0 0 1", "rad 3: kontrollen saknar id, x, y, bredd eller höjd"},
        {"dialog 1\nsize 10 10\nedit 5 0 0 1 1\nstatic 5 0 0 1 1", "rad 4: id 5 finns redan i dialogen"},
        {"dialog 1\nsize 10 10\nedit 5 0 0 1 x", "rad 3: höjden ska vara ett heltal, inte \"x\""},
        {"dialog 1\nsize 10 10\nedit 5 0 0 1 1 \"oavslutad", "rad 3: citattecknet avslutas inte"},
        {"dialog 1\nsize 10 10\nedit 5 0 0 1 1 glitter", "rad 3: okänt alternativ \"glitter\""},
        {"dialog 1\nsize 10 10\nstatic 5 0 0 1 1 font=\"Arial\"",
         "rad 3: typsnittet \"Arial\" ska skrivas namn,storlek[,bold][,italic]"},
        {"dialog 1\nsize 10 10\nedit 5 sök 0 0 1 1",
         "rad 3: ogiltigt namn \"sök\" (bokstäver och siffror, först en bokstav)"},
        {"dialog 1\nsize 10 10\nedit 5 namn 0 0 1 1\nedit 6 namn 0 0 1 1",
         "rad 4: namnet \"namn\" finns redan i dialogen"},
        {"dialog 1\nsize 10 10\nedit 5 namn 0 0 1", "rad 3: kontrollen saknar id, x, y, bredd eller höjd"},
        {"dialog 1\nedit 5 0 0 1 1", "dialogen saknar raden \"size\""},
        {"size 10 10", "dialogen saknar raden \"dialog\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseDialogLayout(c.source, error)) << c.source;
        // The whole text is compared, so a change of wording in the parser has to be made here
        // too.
        EXPECT_EQ(error, c.error) << c.source;
    }
}

// The layouts come from the folder, each read once; a missing or malformed one is reported once
// and gives no layout.
TEST(zDialogLayout, ResourcesAreReadFromTheFolderAndReportedWhenMissing) {
    // The recorder is declared before the scope that uses it, so it is still there when the scope
    // ends.
    CRecordingServices recorder;
    CServicesScope scope(recorder);
    CTempFolder folder("dialogs");
    // Each stream is a temporary that closes at the end of its statement, so the file is complete
    // before find reads it.
    std::ofstream(folder.path() / "100.dlg") << "dialog 100\nsize 50 20\nedit 7 1 1 20 10\n";
    std::ofstream(folder.path() / "101.dlg") << "dialog 101\nsize 50 20\nedit 7 1 1 20\n";
    // The source itself is well formed, but it says 103 in a file named 102, and that alone must
    // make it refused.
    std::ofstream(folder.path() / "102.dlg") << "dialog 103\nsize 50 20\n";
    zDialogResources::setFolder(folder.path().string());

    const zDialogLayout* layout = zDialogResources::find(100);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->controls.size(), 1u);
    // The same address a second time shows that the layout was kept, not parsed again.
    EXPECT_EQ(zDialogResources::find(100), layout);
    EXPECT_FALSE(zDialogResources::find(101));
    // The repeated call is deliberate: a failure must be remembered too, or the count below would
    // be four.
    EXPECT_FALSE(zDialogResources::find(101));
    EXPECT_FALSE(zDialogResources::find(102));
    EXPECT_FALSE(zDialogResources::find(104));
    // One message each for 101, 102 and 104. The first two texts looked for both concern 101: the
    // file's name and the parser's reason.
    ASSERT_EQ(recorder.messages.size(), 3u);
    EXPECT_TRUE(recorder.shown("101.dlg kan inte l"));
    EXPECT_TRUE(recorder.shown("rad 3: kontrollen saknar id"));
    EXPECT_TRUE(recorder.shown("102.dlg g"));
    EXPECT_TRUE(recorder.shown("Dialogmallen 104 saknas"));
    EXPECT_EQ(recorder.messages[0].style, unsigned{MB_OK | MB_ICONERROR});
    // The folder is set on the class, not on an object, so it would otherwise outlast this test
    // and name a temporary folder that is gone.
    zDialogResources::setFolder(std::string());
}

// A control without a text of its own is named by the label a person sees beside it.
TEST(zDialogLayout, AControlIsLabelledByTheTextBesideIt) {
    // The positions matter as much as the texts. On the second row the static covers x 4 to 20,
    // the box 24 to 36 and the edit starts at 40. The frame spans 150 to 290 across and 2 to 62
    // down, which encloses the memo at 154, 12. Edit 19 starts at 114, after edit 18 ends at 110,
    // so both share the text at the row's start.
    const char* source = R"(dialog 1
size 300 200
static    -    4   4   30  8    "Namn:"
edit      10   40  2   100 12
static    -    4   20  16  8    "1:"
checkbox  11   24  19  12  10
edit      12   40  18  100 12
radio     13   4   36  60  10   "Påbörjad"
edit      14   70  35  60  12
static    -    4   52  100 8    "Handläggare bokföring:"
droplist  15   4   62  100 60
groupbox  -    150 2   140 60   "Kommentar:"
memo      16   154 12  130 44
edit      17   4   90  80  12   "Person/Orgnr:"
static    -    4   110 40  8    "Alt1:"
edit      18   50  108 60  12
edit      19   114 108 60  12
)";
    std::string error;
    const auto layout = parseDialogLayout(source, error);
    ASSERT_TRUE(layout) << error;
    const struct {
        int id;
        const char* label;
        // True when the label is a static control, whose index is then handed back; false when it
        // comes from a radio button, a frame or the control itself.
        bool byStatic;
    } cases[] = {
        {10, "Namn:", true},                  // the static just before, on its left
        {11, "1:", true},                     // a box without text, by its row's number
        {12, "1:", true},                     // the row's number though the box stands between
        {14, "Påbörjad", false},              // the radio button it completes
        {15, "Handläggare bokföring:", true}, // the text right above
        {16, "Kommentar:", false},            // the frame around it
        {17, "Person/Orgnr:", false},         // its own text, without a label
        {18, "Alt1:", true},
        {19, "Alt1:", true},
    };
    for (const auto& c : cases) {
        std::size_t index = 0;
        // Indexes follow the order in the source while the cases go by id, so the id is looked up
        // first. Each id in the table must therefore occur in the source.
        while (layout->controls[index].id != c.id) {
            ++index;
        }
        // Starts below zero, so only an index written by controlLabel can count as a static's.
        int labelIndex = -2;
        EXPECT_EQ(controlLabel(*layout, index, &labelIndex), c.label) << c.id;
        EXPECT_EQ(labelIndex >= 0, c.byStatic) << c.id;
    }
}

} // namespace
