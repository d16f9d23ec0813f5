#pragma once
// The layout of a dialog resource: caption, size and font of the dialog and its controls in
// creation order, each with its id, kind, text, place and size in dialog units, window styles and
// picture. Layouts are UTF-8 text sources, one per dialog, named by the resource id ("697.dlg"):
//
//     # The search dialog of the client register.
//     dialog 697
//     caption "Sök"
//     size 233 117
//     font "Helv" 8
//     help 1036
//
//     # kind     id   name          x    y    cx   cy   text                    options
//     groupbox   160  sokEfter      7    4    219  58   "Sök efter:"            font="Arial,8,bold"
//     radio      161  kundnummer    15   16   100  10   "Kundnummer"            group
//     edit       108  sokText       7    80   219  12                           picture="X(30)"
//     defbutton  1    sok           7    98   50   14   "Sök"
//     static     -    -             2    2    0    0    "Läns kommun\nförsamlingskod:"
//
// A control line is its kind, its id ("-" for none), its name ("-" for none: a letter, then
// letters and digits, by which the program's code names the control; the program's layouts name
// every control with an id, and the build makes a constant of each name), x, y, width and height
// in dialog units, an optional text in double quotes (\" \\ and \n inside) and options: bare words
// for window styles (tabstop, notabstop, group, disabled, hidden, readonly, password, left,
// center, right, sorted, border, noborder, vscroll, hscroll, autohscroll, autovscroll, wantreturn,
// uppercase, multiline) and key=value pairs (picture="...", limit=N,
// font="face,points[,bold][,italic]", bitmap=N, icon=N, name=word). A layout may leave the name
// column out altogether. Buttons, check boxes, radio buttons, edits, lists, trees, tabs and tables
// are tab stops unless "notabstop" says otherwise. Consecutive radio buttons form one group;
// "group" on a radio button starts a new one. Lines starting with # are comments. The line "help"
// names the topic of the help book that F1 and the dialog's button "Hjälp" open.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class zControlKind {
    PushButton,
    DefPushButton,
    BitmapButton,
    CheckBox,
    RadioButton,
    GroupBox,
    Panel,
    StaticText,
    Icon,
    PicturePane,
    Edit,
    NumberEdit,
    MultiLineEdit,
    DropDownList, // a combo box without an edit part
    DropDown,     // a combo box with an edit part
    ListBox,
    Tree,
    TabControl,
    Table,
    UpDown,
};

// Window style bits of the controls. Where the system's code tests a style by number (tab stop,
// group, multi-line), the bit has that number.
namespace zStyle {
enum : std::uint32_t {
    AlignCenter = 0x1,
    AlignRight = 0x2,
    MultiLine = 0x4,
    UpperCase = 0x8,
    Password = 0x20,
    AutoVScroll = 0x40,
    AutoHScroll = 0x80,
    Sorted = 0x100,
    ReadOnly = 0x800,
    WantReturn = 0x1000,
    TabStop = 0x10000,
    Group = 0x20000,
    HScroll = 0x100000,
    VScroll = 0x200000,
    Border = 0x800000,
    NoBorder = 0x1000000,
    Disabled = 0x8000000,
    Hidden = 0x20000000,
    // A dialog's own styles.
    CloseBox = 0x80000,
};
} // namespace zStyle

// The font a dialog layout names (kept apart from the displays' zFontDesc of zFont.h: one program
// may hold only one class of a name).
struct zLayoutFont {
    std::string face; // UTF-8
    int points = 0;   // 0: no font of its own
    bool bold = false;
    bool italic = false;
    bool isSet() const { return points > 0; }
};

struct zControlLayout {
    zControlKind kind = zControlKind::StaticText;
    int id = -1; // -1: a control without an id
    std::string name;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    std::string text;    // UTF-8
    std::string picture; // UTF-8
    std::uint32_t style = 0;
    int limit = 0;
    int bitmap = 0; // the bitmap or icon resource a button or picture shows
    zLayoutFont font;
    int line = 0; // where the control stands in its source
};

struct zDialogLayout {
    int id = 0;
    std::string caption; // UTF-8
    int cx = 0;
    int cy = 0;
    zLayoutFont font;
    std::uint32_t style = zStyle::CloseBox;
    int helpTopic = 0; // the help book's topic of the dialog; 0: none
    std::vector<zControlLayout> controls;

    const zControlLayout* find(int controlId) const;
};

// Reads a layout source; on failure the result is empty and `error` says, in the system's words,
// on which line and why ("rad 12: okänd kontrolltyp \"knapp\"").
std::optional<zDialogLayout> parseDialogLayout(std::string_view source, std::string& error);

// The kind's word in the sources ("edit", "droplist", ...).
const char* controlKindName(zControlKind kind);

// The label a person reads as the name of the control at `index` of the layout, for a control
// that shows no text of its own (an edit, a list, a box without text): the static text just
// before it in the order when that stands beside it or above it, else the nearest text on its
// left in its row with no other control between (a static text, or a check box or radio button
// whose text the control completes, or a button), else the static text right above it or above the
// stack of like controls it ends, else the nearest static text on its left in its row though
// controls stand between (a row's name in a grid), else the title of the frame around it, else its
// own layout text, else the dialog's caption. Labels count only in the control's own frame. `labelIndex`
// gets the index of the static text that labels it, or -1.
std::string controlLabel(const zDialogLayout& layout, std::size_t index, int* labelIndex = nullptr);
