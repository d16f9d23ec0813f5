// The help of the kit's dialogs: F1 and the button "Hjälp" open the topic the layout names, in a
// dialog, on the page shown of a notebook and of a wizard.

#include "platform/kit/qt/zHelpTopic.h"

#include "DialogTestSupport.h"
#include "platform/kit/qt/zDialogResources.h"
#include "platform/kit/qt/zFormDialog.h"
#include "platform/kit/qt/zNotebookDialog.h"
#include "platform/kit/qt/zWizardDialog.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records the topics shown while it lives.
class ShownTopics {
public:
    ShownTopics() : previous_(zHelpTopic::setShower([this](int topic) { topics.push_back(topic); })) {}
    ~ShownTopics() { zHelpTopic::setShower(previous_); }
    ShownTopics(const ShownTopics&) = delete;
    ShownTopics& operator=(const ShownTopics&) = delete;
    std::vector<int> topics;

private:
    zHelpTopic::Shower previous_;
};

struct Pages {
    Pages() {
        zDialogResources::add(
            layoutOf("dialog 921\ncaption \"Ett\"\nsize 120 60\nhelp 4711\nedit 11 e 2 2 60 12"));
        zDialogResources::add(
            layoutOf("dialog 922\ncaption \"Två\"\nsize 120 60\nhelp 4712\nedit 21 e 2 2 60 12"));
    }
};

TEST(zHelpTopic, TheLayoutNamesTheTopicAndAWrongOneIsSaid) {
    EXPECT_EQ(layoutOf("dialog 1\nsize 10 10\nhelp 1036").helpTopic, 1036);
    EXPECT_EQ(layoutOf("dialog 1\nsize 10 10").helpTopic, 0);
    for (const char* source :
         {"dialog 1\nsize 10 10\nhelp", "dialog 1\nsize 10 10\nhelp 0", "dialog 1\nsize 10 10\nhelp x"}) {
        std::string error;
        EXPECT_FALSE(parseDialogLayout(source, error)) << source;
        EXPECT_TRUE(error.starts_with("rad 3: ")) << error;
    }
}

// F1 and "Hjälp" open the dialog's topic, also when the dialog gives the button a handler of its
// own that does nothing; a topic the program sets takes the layout's place.
TEST(zHelpTopic, F1AndTheHelpButtonOfADialogOpenItsTopic) {
    ShownTopics shown;
    zFormDialog dialog(nullptr, layoutOf("dialog 923\ncaption \"D\"\nsize 120 60\nhelp 685\n"
                                         "edit 11 e 2 2 60 12\nbutton 144 hjalp 2 30 40 14 \"&Hjälp\""));
    dialog.onButton(144, [](int) { return 1; });
    EXPECT_EQ(dialog.helpButtonId(), 144);
    QTest::keyClick(dialog.control(11)->widget(), Qt::Key_F1);
    qobject_cast<QPushButton*>(dialog.control(144)->widget())->click();
    EXPECT_EQ(shown.topics, (std::vector<int>{685, 685}));
    dialog.setHelpTopic(1036);
    QTest::keyClick(&dialog, Qt::Key_F1);
    EXPECT_EQ(shown.topics.back(), 1036);
    EXPECT_FALSE(dialog.isVisible());
}

// A notebook opens the topic of the page shown.
TEST(zHelpTopic, F1InANotebookOpensThePageShown) {
    const Pages pages;
    ShownTopics shown;
    zNotebookDialog notebook(nullptr, "Bok");
    auto* first = new zDialogPage(&notebook, 921);
    auto* second = new zDialogPage(&notebook, 922);
    QTest::keyClick(first->control(11)->widget(), Qt::Key_F1);
    notebook.setCurrentPage(second);
    QTest::keyClick(second->control(21)->widget(), Qt::Key_F1);
    EXPECT_EQ(shown.topics, (std::vector<int>{4711, 4712}));
    EXPECT_FALSE(notebook.isConfirmed());
}

// A wizard's F1 and its button "Hjälp" open the topic of the page shown.
TEST(zHelpTopic, F1AndHelpInAWizardOpenThePageShown) {
    const Pages pages;
    ShownTopics shown;
    zWizardDialog guide(nullptr, 921, 0, "Guide");
    auto* first = new zDialogPage(&guide, 921);
    new zDialogPage(&guide, 922);
    QTest::keyClick(first->control(11)->widget(), Qt::Key_F1);
    guide.button(zWizardDialog::HelpButton)->click();
    guide.setCurrentPage(922);
    guide.button(zWizardDialog::HelpButton)->click();
    EXPECT_EQ(shown.topics, (std::vector<int>{4711, 4711, 4712}));
}

// Without a shower, or without a topic, nothing is shown.
TEST(zHelpTopic, NothingIsShownWithoutAShowerOrATopic) {
    const zHelpTopic::Shower previous = zHelpTopic::setShower({});
    EXPECT_FALSE(zHelpTopic::show(1036));
    zHelpTopic::setShower(previous);
    ShownTopics shown;
    EXPECT_FALSE(zHelpTopic::show(0));
    EXPECT_TRUE(shown.topics.empty());
}

} // namespace
