// The page pane's scroll bars at rest at their start are drawn from a cached picture: the same
// pixels as the application's style draws, the first time and from the cache; scrolled bars are
// drawn by the style itself.

#include "forms/view/CScrollBarStyle.h"

#include <QImage>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

struct BarCase {
    const char* name;
    Qt::Orientation orientation;
    int width, height;
    int maximum, value, pageStep;
    bool enabled;
};

QImage grabbed(QScrollBar& bar) {
    return bar.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

std::unique_ptr<QScrollBar> makeBar(const BarCase& c, bool cached) {
    auto bar = std::make_unique<QScrollBar>(c.orientation);
    if (cached) {
        CScrollBarStyle::apply(*bar);
    }
    bar->resize(c.width, c.height);
    bar->setRange(0, c.maximum);
    bar->setPageStep(c.pageStep);
    bar->setValue(c.value);
    bar->setEnabled(c.enabled);
    return bar;
}

TEST(ScrollBarStyle, ABarAtRestHasTheStylesOwnPixelsFirstAndFromTheCache) {
    const BarCase cases[] = {
        {"vertical without range", Qt::Vertical, 17, 1386, 0, 0, 116, true},
        {"vertical at its top", Qt::Vertical, 17, 400, 1000, 0, 100, true},
        {"horizontal at its start", Qt::Horizontal, 600, 17, 300, 0, 252, true},
        {"vertical in the middle", Qt::Vertical, 17, 400, 1000, 500, 100, true},
        {"vertical at its end", Qt::Vertical, 17, 400, 1000, 1000, 100, true},
        {"horizontal in the middle", Qt::Horizontal, 600, 17, 300, 150, 252, true},
        {"disabled", Qt::Horizontal, 600, 17, 300, 0, 252, false},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto plain = makeBar(c, false);
        auto cached = makeBar(c, true);
        ASSERT_NE(cached->style(), plain->style());
        const QImage expected = grabbed(*plain);
        EXPECT_EQ(grabbed(*cached), expected);
        // A second bar of the same look is drawn from the picture the first one left.
        auto again = makeBar(c, true);
        EXPECT_EQ(grabbed(*again), expected);
    }
}

} // namespace
