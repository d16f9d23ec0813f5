// What a screen reader reads of the page pane: the status sheet's fixed texts, its fields by their
// labels and values, and its links, which press as a click on them would.

#include "PaneTestSupport.h"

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
// the caption it shows.
TEST(PaneAccessibility, AFieldIsNamedByTheCaptionFieldOnItsLeft) {
    constexpr std::int32_t kGroupLetters = 212000;
    PaneEnvironment env;
    env.copyInstalledPage(kGroupLetters);
    PaneOnPage p(kGroupLetters);
    p.setText(209, "Anstånd:"_cp);
    p.setText(607, "Alla");
    zRecordingDisplay screen;
    p.build(screen);
    QAccessibleInterface* pane = QAccessible::queryAccessibleInterface(&p.pane);
    ASSERT_NE(pane, nullptr);
    std::vector<Read> all;
    walk(pane, all);
    const Read* deferral = find(all, QAccessible::ComboBox, QString::fromUtf8("Anstånd:"));
    ASSERT_NE(deferral, nullptr);
    EXPECT_EQ(deferral->value, QStringLiteral("Alla"));
}
