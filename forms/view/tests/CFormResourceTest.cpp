#include "forms/view/CFormResource.h"

#include "platform/kit/qt/tests/DialogTestSupport.h"
#include "platform/kit/qt/tests/ProgramCommands.h"
#include "platform/kit/qt/zDialogResources.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMdiArea>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A resource window of layout 900 in a small MDI area that is shown and active.
class Window : public CFormResource {
public:
    explicit Window(int layout) : CFormResource(nullptr, "Lista", layout) {}
    std::vector<int> left;
    int focusLeft(int id) override {
        left.push_back(id);
        return 1;
    }
};

struct Area {
    Area() {
        zDialogResources::setFolder(KELMO_TEST_DATA);
        area.resize(400, 250);
    }
    ~Area() { zDialogResources::setFolder(std::string()); }
    ProgramCommandsScope commands;
    Window* open(int layout) {
        auto* window = new Window(layout);
        area.addSubWindow(window);
        window->resize(300, 200);
        window->show();
        return window;
    }
    QMdiArea area;
};

// The command table is the one route of a resource window's commands: each of its rows reaches a
// handler the window binds, and the window answers nothing else.
TEST(CFormResource, EveryCommandOfAResourceWindowReachesItsHandler) {
    Area area;
    Window* window = area.open(900);
    EXPECT_TRUE(window->unknownCommandHandlers().isEmpty())
        << window->unknownCommandHandlers().join(u' ').toStdString();
    const QStringList faults =
        routeFaults(area.commands.resources(), QStringLiteral("resource"), {&window->commandHandlers()});
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// The commands that need no control answer as the table says.
TEST(CFormResource, AnswersItsCommands) {
    Area area;
    Window* window = area.open(900);
    struct Case {
        std::uint16_t id;
        std::int32_t answer;
        std::int32_t data;
    };
    const Case cases[] = {{11002, 1, 1}, {10006, 0, 0}, {10015, 0, 0},
                          {10032, 0, 0}, {6, 1, 0},     {10008, 1, 0}};
    for (const Case& c : cases) {
        RequestRecord request;
        request.id = c.id;
        EXPECT_EQ(window->handleCommand(request), c.answer) << c.id;
        EXPECT_EQ(request.data, c.data) << c.id;
    }
    RequestRecord closing;
    closing.id = 10033;
    EXPECT_EQ(window->handleCommand(closing), 0);
    EXPECT_FALSE(window->isFocusTracking());

    Window empty(0);
    EXPECT_EQ(empty.contentExtent(), QSize(100, 100));
    EXPECT_EQ(window->contentExtent(), QSize(window->control(303)->x() + window->control(303)->width(),
                                             window->control(304)->y() + window->control(304)->height()));
}

// Moving to the next field brings it into view; the remembered control follows the focus and a
// tracked control that is left is reported.
TEST(CFormResource, BringsTheFocusedControlIntoView) {
    Area area;
    Window* window = area.open(900);
    ASSERT_TRUE(showActive(area.area));
    area.area.setActiveSubWindow(window);
    window->control(301)->widget()->setFocus();
    EXPECT_EQ(window->rememberedControlId(), 301);
    QScrollBar* vertical = window->scrollArea()->verticalScrollBar();
    ASSERT_GT(vertical->maximum(), 0) << "the contents are taller than the window";
    EXPECT_EQ(vertical->value(), 0);

    RequestRecord next;
    next.id = 10001;
    for (int id : {302, 303, 304}) {
        EXPECT_EQ(window->handleCommand(next), 1);
        EXPECT_EQ(window->rememberedControlId(), id);
        const QWidget* control = window->control(id)->widget();
        const QRect shown(QPoint(0, vertical->value()), window->scrollArea()->viewport()->size());
        EXPECT_TRUE(shown.contains(control->geometry())) << id;
    }
    EXPECT_EQ(window->left, (std::vector<int>{301, 302, 303}));
    RequestRecord previous;
    previous.id = 10002;
    window->handleCommand(previous);
    EXPECT_EQ(window->rememberedControlId(), 303);
    RequestRecord top;
    top.id = 10013;
    window->handleCommand(top);
    EXPECT_EQ(vertical->value(), 0);
}

// The scroll messages move the bars; equal ends of the deferred range hide the bar.
TEST(CFormResource, ScrollMessagesMoveAndHideTheBars) {
    Area area;
    Window* window = area.open(900);
    ASSERT_TRUE(showActive(area.area));
    QScrollBar* vertical = window->scrollArea()->verticalScrollBar();
    window->handleMessage({CMessageId::VScroll, CScrollCode::Bottom});
    EXPECT_EQ(vertical->value(), vertical->maximum());
    window->handleMessage({CMessageId::VScroll, CScrollCode::LineUp});
    EXPECT_EQ(vertical->value(), vertical->maximum() - vertical->singleStep());
    window->handleMessage({CMessageId::VScroll, CScrollCode::ThumbPosition | (40 << 16)});
    EXPECT_EQ(vertical->value(), 40);
    EXPECT_EQ(window->handleMessage({CMessageId::ScrollRange, 1, 5 | (5 << 16)}), 1);
    EXPECT_EQ(window->scrollArea()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_FALSE(vertical->isVisible());
    EXPECT_EQ(window->handleMessage({CMessageId::ScrollRange, 1, 0 | (300 << 16)}), 1);
    EXPECT_EQ(window->scrollArea()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

// Pasting into the remembered single-line edit drops the clipboard text's leading blanks, there
// and on the clipboard; a multi-line edit keeps them.
TEST(CFormResource, PastesWithoutLeadingBlanks) {
    Area area;
    Window* window = area.open(900);
    ASSERT_TRUE(showActive(area.area));
    area.area.setActiveSubWindow(window);
    RequestRecord paste;
    paste.id = 770;

    window->control(304)->widget()->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral(" 123"));
    EXPECT_EQ(window->handleCommand(paste), 1);
    EXPECT_EQ(window->control(304)->text(), RWCString("123"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("123"));

    window->control(303)->widget()->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("  x"));
    window->handleCommand(paste);
    EXPECT_EQ(window->control(303)->text(), RWCString("  x"));

    RequestRecord empty;
    empty.id = 176;
    window->handleCommand(empty);
    EXPECT_EQ(empty.data, 1);
}

} // namespace
