// What a screen reader reads of the page pane: the status sheet's fixed texts, its fields by their
// labels and values, and its links, which press as a click on them would.

#include "PaneOnScreenSupport.h"
#include "platform/rw/cp1252.h"

#include "forms/view/CTextFields.h"

#include "platform/kit/qt/QtText.h"

#include <QAccessible>

#include <vector>

using namespace panetest;

namespace {

constexpr std::int32_t kSheet = 180000;

class ClickingController : public TestController {
public:
    ClickingController() : TestController(kSheet) {}
    std::int32_t fieldClicked(std::int32_t fieldId, std::int32_t, std::int32_t) override {
        clicked.push_back(fieldId % 1000);
        return 1;
    }
    std::vector<std::int32_t> clicked;
};

struct Read {
    QAccessible::Role role;
    QString name;
    QString value;
    QAccessibleInterface* face;
};

// Every element under the interface, depth first.
void walk(QAccessibleInterface* face, std::vector<Read>& out) {
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* child = face->child(i);
        ASSERT_NE(child, nullptr) << i;
        EXPECT_EQ(face->indexOfChild(child), i);
        out.push_back(
            {child->role(), child->text(QAccessible::Name), child->text(QAccessible::Value), child});
        walk(child, out);
    }
}

const Read* find(const std::vector<Read>& all, QAccessible::Role role, const QString& name) {
    for (const Read& r : all) {
        if (r.role == role && r.name == name) {
            return &r;
        }
    }
    return nullptr;
}

TEST(PaneAccessibility, TheStatusSheetsTextsFieldsAndLinksAreReadAndTheLinksPress) {
    PaneEnvironment env;
    env.copyInstalledPage(kSheet);
    PaneOnPage p(kSheet);
    p.setText(2, "Åsa Öberg"_cp);
    zRecordingDisplay screen;
    p.build(screen);
    ClickingController controller;
    p.pane.setProcessSink(&controller, &CFormControl::dispatchProcess);

    QAccessibleInterface* pane = QAccessible::queryAccessibleInterface(&p.pane);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->text(QAccessible::Name), QStringLiteral("Status klient (alla program)"));
    std::vector<Read> all;
    walk(pane, all);

    const Read* page = nullptr;
    for (const Read& r : all) {
        if (r.face->object() == p.pane.viewport()) {
            page = &r;
        }
    }
    ASSERT_NE(page, nullptr) << "the page is a child of the pane";
    EXPECT_EQ(page->name, QStringLiteral("Status klient (alla program)"));

    for (const char* text :
         {"Status klient (alla program)", "Namn", "Telefon", "Kundnummer", "Basuppgifter"}) {
        EXPECT_NE(find(all, QAccessible::StaticText, QString::fromUtf8(text)), nullptr) << text;
    }
    const Read* name = find(all, QAccessible::EditableText, QStringLiteral("Namn"));
    ASSERT_NE(name, nullptr) << "a field is named by the text beside it";
    EXPECT_EQ(name->value, QStringLiteral("Åsa Öberg"));
    EXPECT_TRUE(name->face->state().focusable);
    EXPECT_NE(find(all, QAccessible::EditableText, QStringLiteral("Deklaration Påbörjad")), nullptr)
        << "a field of a table is named by its row and its column";

    for (const char* text : {"Välj klient", "Skriv ut", "Ändra", "Ny notering"}) {
        const Read* link = find(all, QAccessible::Link, QString::fromUtf8(text));
        ASSERT_NE(link, nullptr) << text;
        ASSERT_NE(link->face->actionInterface(), nullptr) << text;
        EXPECT_TRUE(
            link->face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        EXPECT_FALSE(link->face->rect().isEmpty()) << text;
        ASSERT_NE(link->face->textInterface(), nullptr);
        EXPECT_EQ(link->face->textInterface()->text(0, -1), QString::fromUtf8(text));
    }
    // Reading order: the caption before the name's label, the label before its field.
    auto place = [&](QAccessible::Role role, const char* text) {
        const Read* r = find(all, role, QString::fromUtf8(text));
        return r ? r - all.data() : -1;
    };
    EXPECT_LT(place(QAccessible::StaticText, "Status klient (alla program)"),
              place(QAccessible::StaticText, "Namn"));
    EXPECT_LT(place(QAccessible::StaticText, "Namn"), place(QAccessible::EditableText, "Namn"));

    const Read* print = find(all, QAccessible::Link, QStringLiteral("Skriv ut"));
    print->face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(controller.clicked, std::vector<std::int32_t>{950})
        << "the press reaches the controller as a click";
}

// A link whose value carries a format block is read by the block's text alone.
TEST(PaneAccessibility, TheStartPagesLinksAreReadByTheirTexts) {
    PaneEnvironment env;
    env.copyInstalledPage(998000);
    PaneOnPage p(998000);
    p.setText(1, "¤ Arial##120##16777215##0##700##0##0##0##leftUp##0##Ny klient"_cp);
    zRecordingDisplay screen;
    p.build(screen);
    std::vector<Read> all;
    walk(QAccessible::queryAccessibleInterface(&p.pane), all);
    EXPECT_NE(find(all, QAccessible::Link, QStringLiteral("Ny klient")), nullptr);
    for (const Read& r : all) {
        EXPECT_FALSE(r.name.contains(u'#')) << r.name.toStdString();
    }
}

} // namespace

// A picture field holds the path of its picture; a screen reader hears, in Swedish, what the
// picture stands for, and the file's name only for a picture the program does not know.
TEST(PaneAccessibility, APictureIsReadByWhatItStandsForNotByItsPath) {
    const std::pair<const char*, const char*> cases[] = {
        {"open", "Öppna"},         {"sortpilDESC", "Sorterad fallande"},
        {"RAPP_refresh", "Ändra"}, {"gul_delete", "Ta bort"},
        {"green", "Finns"},        {"egenbild", "egenbild"}};
    for (const auto& [file, heard] : cases) {
        SCOPED_TRACE(file);
        PaneEnvironment env;
        env.copyInstalledPage(kSheet);
        PaneOnPage p(kSheet);
        p.setText(19, RWCString("/opt/rovantak/share/rovantak/") + file + ".bmp");
        zRecordingDisplay screen;
        p.build(screen);
        std::vector<Read> all;
        walk(QAccessible::queryAccessibleInterface(&p.pane), all);
        bool found = false;
        for (const Read& r : all) {
            EXPECT_FALSE(r.name.contains(QStringLiteral(".bmp")) || r.value.contains(QStringLiteral(".bmp")))
                << r.name.toStdString();
            found = found || r.name == QString::fromUtf8(heard);
        }
        EXPECT_TRUE(found);
    }
}

// A field beside a caption that the form class writes (a fixed field, no fixed text) is read by
// the caption it shows; a page draws its texts with no mnemonics, so an "&" of a client's name in
// the caption or the value is read as it is shown.
TEST(PaneAccessibility, AFieldIsNamedByTheCaptionFieldOnItsLeft) {
    constexpr std::int32_t kGroupLetters = 212000;
    const struct {
        const char* caption;
        const char* value;
    } cases[] = {{"Anstånd:", "Alla"}, {"Ångström & Öberg AB:", "A & B"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        PaneEnvironment env;
        env.copyInstalledPage(kGroupLetters);
        PaneOnPage p(kGroupLetters);
        p.setText(209, utf8ToCp1252(c.caption));
        p.setText(607, utf8ToCp1252(c.value));
        zRecordingDisplay screen;
        p.build(screen);
        QAccessibleInterface* pane = QAccessible::queryAccessibleInterface(&p.pane);
        ASSERT_NE(pane, nullptr);
        std::vector<Read> all;
        walk(pane, all);
        const Read* field = find(all, QAccessible::ComboBox, QString::fromUtf8(c.caption));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->value, QString::fromUtf8(c.value));
    }
}

namespace {

// What a screen reader reads of one field of a page the program ships.
const Read* readField(const std::vector<Read>& all, CFormInterior& pane, std::int32_t field) {
    const CControlData* record = pane.findRecord(field);
    if (!record) {
        return nullptr;
    }
    // The field being edited is its live control itself.
    if (CPaneFieldControl* live = pane.liveControl(); live && live->fieldNumber() == field) {
        for (const Read& r : all) {
            if (r.face->object() == live->fieldWidget()) {
                return &r;
            }
        }
    }
    const zPoint o = pane.screenDisplay().origin();
    const QPoint at = pane.viewport()->mapToGlobal(
        QPoint((record->X1 + record->X2) / 2 - o.x, (record->Y1 + record->Y2) / 2 - o.y));
    for (const Read& r : all) {
        if (r.role != QAccessible::StaticText && r.face->rect().contains(at)) {
            return &r;
        }
    }
    return nullptr;
}

std::vector<Read> readPage(PaneOnPage& p) {
    zRecordingDisplay screen;
    p.build(screen);
    std::vector<Read> all;
    walk(QAccessible::queryAccessibleInterface(&p.pane), all);
    return all;
}

std::vector<std::int32_t> shippedPages() {
    std::vector<std::int32_t> keys;
    for (const auto& file : fs::directory_iterator(installedPages())) {
        if (file.path().extension() == ".ctl") {
            keys.push_back(std::stoi(file.path().stem().string()));
        }
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace

// A field is named by the one label a person sees beside it: a check box by the caption after it,
// a field after a check box by the row's text (not joined to a text above that labels another row
// or heads a whole section), a cell of a table by its row and its column.
TEST(PaneAccessibility, AFieldIsNamedByTheLabelBesideIt) {
    const struct Case {
        std::int32_t page;
        std::int32_t field;
        QAccessible::Role role;
        const char* name;
    } cases[] = {
        {150000, 700, QAccessible::CheckBox, "Visa endast om kommentar finns"},
        {200000, 901, QAccessible::CheckBox, "Klienterna i flik 1"},
        {200000, 902, QAccessible::CheckBox, "Klienterna i flik 2"},
        {180000, 110, QAccessible::CheckBox, "Månad"},
        {180000, 112, QAccessible::CheckBox, "Kvartal"},
        {180000, 21, QAccessible::EditableText, "Deklaration Påbörjad"},
        {180000, 61, QAccessible::EditableText, "Bokslut Påbörjad"},
        {220000, 31, QAccessible::CheckBox, "Annat uppdrag"},
        {220000, 32, QAccessible::EditableText, "Annat uppdrag"},
        {220000, 111, QAccessible::CheckBox, "Gäller från"},
        {220000, 112, QAccessible::EditableText, "Gäller från"},
        {220000, 121, QAccessible::EditableText, "Tills vidare från"},
        {230000, 112, QAccessible::EditableText, "Gäller från"},
        {230000, 121, QAccessible::EditableText, "Tills vidare från"},
        {125000, 12, QAccessible::EditableText, "Procent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + " field " + std::to_string(c.field));
        PaneEnvironment env;
        env.copyInstalledPage(c.page);
        PaneOnPage p(c.page);
        const std::vector<Read> all = readPage(p);
        const Read* read = readField(all, p.pane, c.field);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->role, c.role);
        EXPECT_EQ(read->name, QString::fromUtf8(c.name));
    }
}

// On every page the program ships, every field that takes input has a name, and the name is a text
// the page shows (a fixed text or a caption a form writes), or a table cell's row and column.
TEST(PaneAccessibility, EveryFieldOfEveryPageIsNamedByATextOfItsPage) {
    const std::vector<std::int32_t> pages = shippedPages();
    ASSERT_GT(pages.size(), 60U);
    for (const std::int32_t key : pages) {
        SCOPED_TRACE(key);
        PaneEnvironment env;
        env.copyInstalledPage(key);
        PaneOnPage p(key);
        const std::vector<Read> all = readPage(p);
        std::vector<QString> texts;
        for (const Read& r : all) {
            if (r.role == QAccessible::StaticText && !r.name.isEmpty()) {
                texts.push_back(r.name);
            }
        }
        // Texts shown on the screen only are no children of their own, but a person sees them.
        if (const CGraphicsDlist* items = p.pane.graphicItems()) {
            for (const CGraphicItem& item : *items) {
                if (item.getKind() == CGraphicItem::SCREEN_TEXT) {
                    texts.push_back(toQString(item.getText()).simplified());
                }
            }
        }
        const auto isText = [&](const QString& name) {
            return std::find(texts.begin(), texts.end(), name) != texts.end();
        };
        const auto isCell = [&](const QString& name) {
            for (const QString& row : texts) {
                if (name.startsWith(row + u' ') && isText(name.mid(row.size() + 1))) {
                    return true;
                }
            }
            return false;
        };
        for (const Read& r : all) {
            const bool input = r.role == QAccessible::EditableText || r.role == QAccessible::CheckBox ||
                               r.role == QAccessible::ComboBox;
            if (!input || !r.face->state().focusable) {
                continue;
            }
            EXPECT_FALSE(r.name.isEmpty()) << r.face->rect().x() << "," << r.face->rect().y();
            EXPECT_TRUE(r.name.isEmpty() || isText(r.name) || isCell(r.name)) << r.name.toStdString();
        }
    }
}

// The one control that edits field after field of a kind is read, on each field, as that field: a
// check box as a check box, ticked or not, that toggles, and every field by its own label.
TEST(PaneAccessibility, TheFieldBeingEditedIsReadAsItsFieldWhereverTheFocusMoves) {
    const struct Case {
        std::int32_t page;
        std::int32_t first, second;
        QAccessible::Role role;
        const char* firstName;
        const char* secondName;
    } cases[] = {
        {200000, 901, 902, QAccessible::CheckBox, "Klienterna i flik 1", "Klienterna i flik 2"},
        {220000, 111, 120, QAccessible::CheckBox, "Gäller från", "Tills vidare från"},
        {220000, 112, 121, QAccessible::EditableText, "Gäller från", "Tills vidare från"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + " " + std::to_string(c.first));
        PaneEnvironment env;
        env.copyInstalledPage(c.page);
        FormOnScreen form(c.page);
        ASSERT_TRUE(form.shown);
        const auto focusOn = [&](std::int32_t field) {
            form.pane->placeFocus(form.pane->findRecord(field), 0, 0);
            QApplication::processEvents();
            return form.liveWidget() ? QAccessible::queryAccessibleInterface(form.liveWidget()) : nullptr;
        };
        QAccessibleInterface* first = focusOn(c.first);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->role(), c.role);
        EXPECT_EQ(first->text(QAccessible::Name), QString::fromUtf8(c.firstName));
        EXPECT_TRUE(first->state().focused);
        if (c.role == QAccessible::CheckBox) {
            EXPECT_TRUE(first->state().checkable);
            EXPECT_FALSE(first->state().checked);
            ASSERT_NE(first->actionInterface(), nullptr);
            first->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            QApplication::processEvents();
            EXPECT_EQ(form.field(c.first)->Text, RWCString("X")) << "the toggle ticks the box";
            ASSERT_NE(form.liveWidget(), nullptr);
            EXPECT_TRUE(QAccessible::queryAccessibleInterface(form.liveWidget())->state().checked);
        }
        QAccessibleInterface* second = focusOn(c.second);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->role(), c.role);
        EXPECT_EQ(second->text(QAccessible::Name), QString::fromUtf8(c.secondName));
        if (c.role == QAccessible::CheckBox) {
            EXPECT_FALSE(second->state().checked);
        }
    }
}

// A picture the form acts on when it is clicked (a row's pencil or cross) is a button to a screen
// reader, named by what the click does and pressed as the click; a picture the form does not act on
// stays a picture.
TEST(PaneAccessibility, APictureTheFormActsOnIsAButtonNamedByWhatItDoes) {
    enum : std::int32_t { F_EDIT = 1, F_REMOVE = 2, F_SHOWN = 3 };
    PaneEnvironment env;
    FormOnScreen form(env, {
                               {F_EDIT, TEXT_FIELD | BITMAP_FIELD, 100, 100, 146, 146, 0, 12, 2},
                               {F_REMOVE, TEXT_FIELD | BITMAP_FIELD, 160, 100, 206, 146, 0, 12, 2},
                               {F_SHOWN, TEXT_FIELD | BITMAP_FIELD, 220, 100, 266, 146, 0, 12, 2},
                           });
    ASSERT_TRUE(form.shown);
    form.field(F_EDIT)->Text = "/opt/rovantak/gul_refresh.bmp";
    form.field(F_REMOVE)->Text = "/opt/rovantak/gul_delete.bmp";
    form.field(F_SHOWN)->Text = "/opt/rovantak/green.bmp";
    form.pane->refreshFields();
    RecordingForm& logic = *form.controller;
    logic.hoverAnswers = {{form.id(F_EDIT), 1}, {form.id(F_REMOVE), 1}};
    logic.helpTexts = {{form.id(F_EDIT), "Ändra notering"_cp}, {form.id(F_REMOVE), "Ta bort notering"}};
    std::vector<Read> all;
    walk(QAccessible::queryAccessibleInterface(form.pane), all);
    const struct Case {
        std::int32_t field;
        QAccessible::Role role;
        const char* name;
    } cases[] = {
        {F_EDIT, QAccessible::Button, "Ändra notering"},
        {F_REMOVE, QAccessible::Button, "Ta bort notering"},
        {F_SHOWN, QAccessible::StaticText, "Finns"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const Read* read = find(all, c.role, QString::fromUtf8(c.name));
        ASSERT_NE(read, nullptr);
        ASSERT_NE(read->face->actionInterface(), nullptr);
        const bool presses =
            read->face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(presses, c.role == QAccessible::Button);
        if (presses) {
            logic.heard.clear();
            read->face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            QApplication::processEvents();
            ASSERT_EQ(logic.of("fieldClicked").size(), 1U) << "the press reaches the form as a click";
            EXPECT_EQ(logic.of("fieldClicked")[0].fieldId, form.id(c.field));
        }
    }
}

// Links that all show "Öppna" are told apart by the form's help text that says the same more
// fully; a help text that says something else leaves a link its text. A sort arrow's picture left
// of a field captions nothing: no name is a picture's path.
TEST(PaneAccessibility, LinksOfOneWordAreToldApartAndAPictureCaptionsNothing) {
    enum : std::int32_t { F_FIRST = 1, F_SECOND = 2, F_OTHER = 3, F_ARROW = 4, F_BESIDE = 5 };
    PaneEnvironment env;
    FormOnScreen form(env, {
                               {F_FIRST, TEXT_FIELD | HYPERLINK_FIELD, 100, 100, 300, 146, 0, 12, 6},
                               {F_SECOND, TEXT_FIELD | HYPERLINK_FIELD, 100, 200, 300, 246, 0, 12, 6},
                               {F_OTHER, TEXT_FIELD | HYPERLINK_FIELD, 100, 300, 300, 346, 0, 12, 6},
                               {F_ARROW, TEXT_FIELD | BITMAP_FIELD, 100, 400, 146, 446, 0, 0, 2},
                               {F_BESIDE, TEXT_FIELD | BITMAP_FIELD, 200, 400, 246, 446, 0, 0, 2},
                           });
    ASSERT_TRUE(form.shown);
    for (const std::int32_t link : {F_FIRST, F_SECOND, F_OTHER}) {
        form.field(link)->Text = "Öppna"_cp;
    }
    form.field(F_ARROW)->Text = "/opt/rovantak/sortpilDESC.bmp";
    form.pane->refreshFields();
    RecordingForm& logic = *form.controller;
    logic.helpTexts = {{form.id(F_FIRST), "Öppna Checklista struktur"_cp},
                       {form.id(F_SECOND), "Öppna Checklista rapport kund"_cp},
                       {form.id(F_OTHER), "Klicka för att se mer"_cp}};
    std::vector<Read> all;
    walk(QAccessible::queryAccessibleInterface(form.pane), all);
    EXPECT_NE(find(all, QAccessible::Link, QString::fromUtf8("Öppna Checklista struktur")), nullptr);
    EXPECT_NE(find(all, QAccessible::Link, QString::fromUtf8("Öppna Checklista rapport kund")), nullptr);
    EXPECT_NE(find(all, QAccessible::Link, QString::fromUtf8("Öppna")), nullptr);
    EXPECT_NE(find(all, QAccessible::StaticText, QString::fromUtf8("Sorterad fallande")), nullptr);
    for (const Read& r : all) {
        EXPECT_FALSE(r.name.contains(QStringLiteral(".bmp")) || r.value.contains(QStringLiteral(".bmp")))
            << r.name.toStdString();
    }
}
