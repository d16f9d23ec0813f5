// The up-down arrows beside a list box of a dialog.

#include "forms/view/ListSpin.h"

#include "platform/kit/qt/zListControls.h"

#include <gtest/gtest.h>

// Feeds hand-made scroll messages to a three-entry list and checks both the answer, 1 for handled
// and 0 for not, and where the selection ends up.
TEST(HandleSpinScroll, StepsTheListsSelectionWithinItsEnds) {
    zControlLayout layout;
    layout.kind = zControlKind::ListBox;
    zListBox list(nullptr, layout);
    for (const char* entry : {"a", "b", "c"}) {
        list.addString(entry);
    }
    auto scroll = [&](int code) {
        return handleSpinScroll(&list, CWindowMessage{CMessageId::VScroll, code, 0, nullptr});
    };
    list.setSelection(0);
    EXPECT_EQ(scroll(CScrollCode::LineUp), 1);
    EXPECT_EQ(list.selection(), 0) << "the first entry stays and the step counts as handled";
    // From entry 0 the three steps go to 1, to 2, and then stay at 2, the last index, still
    // answering 1.
    EXPECT_EQ(scroll(CScrollCode::LineDown), 1);
    EXPECT_EQ(scroll(CScrollCode::LineDown), 1);
    EXPECT_EQ(scroll(CScrollCode::LineDown), 1);
    EXPECT_EQ(list.selection(), 2);
    EXPECT_EQ(scroll(CScrollCode::PageDown), 0);
    // LineUp was handled under VScroll, so the message id alone makes this one refused; had it
    // stepped, the selection below would be 1.
    EXPECT_EQ(handleSpinScroll(&list, CWindowMessage{CMessageId::HScroll, CScrollCode::LineUp, 0, nullptr}),
              0);
    EXPECT_EQ(list.selection(), 2);
}
