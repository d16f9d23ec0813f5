#include "forms/view/CDialog.h"

#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zControl.h"
#include "platform/kit/qt/zDialogResources.h"
#include "platform/kit/qt/zHelpTopic.h"
#include "platform/services/CRecordingServices.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

namespace {

std::filesystem::path layoutFolder() {
    return std::filesystem::path(KELMO_TEST_DATA) / "../../../../data/dialogs";
}

// Runs the check on every installed layout with its dialog built.
void forEveryDialog(const std::function<void(const zDialogLayout&, CDialog&, const std::string&)>& check) {
    const std::filesystem::path folder = layoutFolder();
    zDialogResources::setFolder(folder.string());
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".dlg") {
            continue;
        }
        std::ifstream in(entry.path());
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        const auto layout = parseDialogLayout(text.str(), error);
        ASSERT_TRUE(layout) << entry.path() << ": " << error;
        CDialog dialog(nullptr, layout->id);
        check(*layout, dialog, entry.path().filename().string());
    }
    zDialogResources::setFolder(std::string());
}

QString accessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

// Every dialog layout the program installs reads, has unique control ids, names every control
// with an id, and builds a dialog with every control of it.
TEST(DialogLayouts, EveryInstalledLayoutReadsAndBuilds) {
    CRecordingServices recorder;
    CServicesScope scope(recorder);
    int layouts = 0;
    forEveryDialog([&layouts](const zDialogLayout& layout, CDialog& dialog, const std::string& file) {
        ++layouts;
        EXPECT_EQ(std::to_string(layout.id) + ".dlg", file);
        std::set<int> ids;
        for (const zControlLayout& control : layout.controls) {
            EXPECT_TRUE(control.id == -1 || ids.insert(control.id).second) << file << " " << control.id;
            EXPECT_TRUE(control.id == -1 || !control.name.empty()) << file << " " << control.id;
        }
        EXPECT_EQ(dialog.controls().size(), layout.controls.size()) << file;
    });
    EXPECT_GT(layouts, 0);
    EXPECT_TRUE(recorder.messages.empty());
}

// A screen reader reads every control a person can reach by the label the person sees beside it,
// and a button by the text it shows, also after the program changed that text; a combo box is
// named by its label, not by its chosen entry.
TEST(DialogLayouts, EveryReachableControlIsNamedAsOnTheScreen) {
    CRecordingServices recorder;
    CServicesScope scope(recorder);
    forEveryDialog([](const zDialogLayout& layout, CDialog& dialog, const std::string& file) {
        for (std::size_t i = 0; i < dialog.controls().size(); ++i) {
            zControl* control = dialog.controls()[i];
            QWidget* w = control->widget();
            if (w->focusPolicy() == Qt::NoFocus) {
                continue;
            }
            const std::string where = file + " control " + std::to_string(control->id()) + " line " +
                                      std::to_string(layout.controls[i].line);
            const QString name = accessibleName(w);
            EXPECT_FALSE(name.trimmed().isEmpty()) << where << " has no name";
            if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->text().isEmpty()) {
                EXPECT_EQ(name, withoutMnemonics(button->text())) << where;
                const QString before = button->text();
                button->setText(QStringLiteral("Stäng"));
                EXPECT_EQ(accessibleName(w), QStringLiteral("Stäng")) << where << " after a new text";
                button->setText(before);
            }
            if (auto* combo = qobject_cast<QComboBox*>(w)) {
                combo->addItem(QStringLiteral("(Inget)"));
                combo->setCurrentIndex(combo->count() - 1);
                EXPECT_EQ(accessibleName(w), name) << where << " is named by its entry";
                EXPECT_NE(accessibleName(w), QStringLiteral("(Inget)")) << where;
            }
        }
    });
    EXPECT_TRUE(recorder.messages.empty());
}

// The width a button needs for its text beside its mark (check boxes, radio buttons) or inside its
// frame (push buttons), in its own font and the style's measures.
int neededWidth(QAbstractButton* button) {
    const QFontMetrics metrics(button->font());
    const int text = metrics.horizontalAdvance(withoutMnemonics(button->text()));
    QStyle* style = button->style();
    if (qobject_cast<QCheckBox*>(button)) {
        return style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button) +
               style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button) + text;
    }
    if (qobject_cast<QRadioButton*>(button)) {
        return style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button) +
               style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button) + text;
    }
    return text + 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
}

// The inside of a frame, below its title and its line, in its parent's coordinates, as the style
// lays it out.
QRect frameContents(QGroupBox* frame) {
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = frame->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame;
    if (!frame->title().isEmpty()) {
        option.subControls |= QStyle::SC_GroupBoxLabel;
    }
    option.features = frame->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    const QRect inside =
        frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, frame);
    return inside.translated(frame->pos());
}

bool isFrame(const zControlLayout& entry) {
    return entry.kind == zControlKind::GroupBox || entry.kind == zControlKind::Panel ||
           entry.kind == zControlKind::TabControl;
}

// What a person sees of every dialog: every text whole in its box in the dialog's font, no control
// over another but a frame around its members, a control in a frame wholly inside it, and a button
// in a frame below the frame's title and its line.
TEST(DialogLayouts, EveryTextFitsItsBoxAndNoControlCoversAnother) {
    CRecordingServices recorder;
    CServicesScope scope(recorder);
    forEveryDialog([](const zDialogLayout& layout, CDialog& dialog, const std::string& file) {
        const std::vector<zControl*>& controls = dialog.controls();
        auto where = [&](std::size_t i) { return file + " line " + std::to_string(layout.controls[i].line); };
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const zControlLayout& entry = layout.controls[i];
            if (entry.style & zStyle::Hidden) {
                continue;
            }
            QWidget* w = controls[i]->widget();
            const QRect box = w->geometry();
            if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) {
                const QFontMetrics metrics(label->font());
                const QRect need = metrics.boundingRect(QRect(0, 0, box.width(), 100000),
                                                        Qt::TextWordWrap | label->alignment(), label->text());
                // The measure rounds each side outwards: one pixel more is no cut.
                EXPECT_LE(need.height() - 1, box.height())
                    << where(i) << ": the text's last line is cut (" << label->text().toStdString() << ")";
                EXPECT_LE(need.width() - 1, box.width())
                    << where(i) << ": a word is wider than the box (" << label->text().toStdString() << ")";
            } else if (auto* button = qobject_cast<QAbstractButton*>(w);
                       button && !button->text().isEmpty()) {
                EXPECT_LE(neededWidth(button), box.width()) << where(i) << ": the text is cut";
            } else if (auto* group = qobject_cast<QGroupBox*>(w); group && !group->title().isEmpty()) {
                EXPECT_LE(QFontMetrics(group->font()).horizontalAdvance(group->title()) + 8, box.width())
                    << where(i) << ": the title is cut";
            }
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const zControlLayout& other = layout.controls[j];
                if ((other.style & zStyle::Hidden) || isFrame(entry) || isFrame(other)) {
                    continue;
                }
                // A picture may frame others (the samples of the font dialog).
                const QRect otherBox = controls[j]->widget()->geometry();
                if ((entry.kind == zControlKind::PicturePane && box.contains(otherBox)) ||
                    (other.kind == zControlKind::PicturePane && otherBox.contains(box))) {
                    continue;
                }
                EXPECT_FALSE(box.intersects(controls[j]->widget()->geometry()))
                    << where(i) << " and " << where(j) << " overlap";
            }
            if (isFrame(entry)) {
                continue;
            }
            for (std::size_t j = 0; j < controls.size(); ++j) {
                auto* frame = qobject_cast<QGroupBox*>(controls[j]->widget());
                if (!frame || !frame->geometry().intersects(box)) {
                    continue;
                }
                const QRect inside = frame->geometry();
                EXPECT_TRUE(inside.contains(box)) << where(i) << " sticks out of its frame " << where(j);
                if (!qobject_cast<QAbstractButton*>(w)) {
                    continue;
                }
                // The frame's line runs below its title; its members stand inside, below the line.
                const QRect contents = frameContents(frame);
                EXPECT_GE(box.top(), contents.top())
                    << where(i) << " stands on the line of its frame " << where(j);
            }
        }
    });
}

// The topics of the help book: the anchors "context-N" of data/help/rovantak.html.
std::set<int> helpBookTopics() {
    std::ifstream in(std::filesystem::path(KELMO_SOURCE_ROOT) / "data/help/rovantak.html");
    std::ostringstream text;
    text << in.rdbuf();
    const std::string book = text.str();
    const std::regex anchor(R"re(\bid="context-([0-9]+)")re");
    std::set<int> topics;
    for (auto it = std::sregex_iterator(book.begin(), book.end(), anchor); it != std::sregex_iterator();
         ++it) {
        topics.insert(std::stoi((*it)[1].str()));
    }
    return topics;
}

// F1 in every dialog, and its button "Hjälp" where it has one, open the dialog's topic, whatever
// handler the dialog gives the button; and the help book has that topic.
TEST(DialogLayouts, EveryDialogsF1AndHelpButtonOpenATopicOfTheHelpBook) {
    CRecordingServices recorder;
    CServicesScope scope(recorder);
    const std::set<int> topics = helpBookTopics();
    ASSERT_GT(topics.size(), 50u);
    // The folder window's own topic, for a folder asked for by no dialog.
    EXPECT_TRUE(topics.contains(zHelpTopic::kFolderChoice));
    std::vector<int> shown;
    const zHelpTopic::Shower previous =
        zHelpTopic::setShower([&shown](int topic) { shown.push_back(topic); });
    int buttons = 0;
    forEveryDialog([&](const zDialogLayout& layout, CDialog& dialog, const std::string& file) {
        EXPECT_TRUE(topics.contains(layout.helpTopic))
            << file << " names topic " << layout.helpTopic << ", which the help book lacks";
        // F1 where the focus would be: the first control that takes it, else the dialog.
        QWidget* target = &dialog;
        for (zControl* control : dialog.controls()) {
            if (control->widget()->focusPolicy() != Qt::NoFocus) {
                target = control->widget();
                break;
            }
        }
        shown.clear();
        QTest::keyClick(target, Qt::Key_F1);
        EXPECT_EQ(shown, std::vector<int>{layout.helpTopic}) << file << ": F1";
        for (zControl* control : dialog.controls()) {
            auto* button = qobject_cast<QAbstractButton*>(control->widget());
            if (!button || withoutMnemonics(button->text()) != QStringLiteral("Hjälp")) {
                continue;
            }
            ++buttons;
            // A handler of the dialog's own that does nothing does not stop the topic.
            dialog.onButton(control->id(), [](int) { return 1; });
            shown.clear();
            button->click();
            EXPECT_EQ(shown, std::vector<int>{layout.helpTopic}) << file << ": Hjälp";
        }
    });
    EXPECT_GT(buttons, 30);
    zHelpTopic::setShower(previous);
    EXPECT_TRUE(recorder.messages.empty());
}

} // namespace
