/*
 * Shows one line of text in a small pane beside the pointer. showAt measures the text to size the
 * pane, and draw writes it with the same stock font, so the two must keep using one font for the
 * text to fit.
 */
#include "forms/view/CToolHelper.h"

#include "platform/kit/qt/QtColour.h"
#include "platform/kit/qt/zDeviceDisplays.h"
#include "platform/kit/qt/zDisplay.h"
#include "platform/kit/qt/zFont.h"

#include <QFrame>
#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr std::uint32_t kBorderStyle = 0x00800000;

zDimension measure(zDisplay& display, const RWCString& text) {
    // The pushed font must be popped again before returning, since the display is shared with
    // later drawing.
    display.pushFont(zFont::stock(zFont::Stock::DefaultGui));
    const zDimension size = display.textExtent(text);
    display.popFont();
    return size;
}

int screenWidth(const QWidget& widget) {
    const QScreen* screen = widget.screen() ? widget.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0;
}

} // namespace

CToolHelper::CToolHelper(QWidget* parent, const zRect& placement, std::uint32_t style, std::int32_t id)
    : zPane(parent, placement, 0), id_(id) {
    if (style & kBorderStyle) {
        setFrameShape(QFrame::Box);
        setLineWidth(1);
    }
    setBackgroundColor(toZColor(palette().color(QPalette::ToolTipBase)));
    screenDisplay().setBackgroundMode(zBackgroundMode::Transparent);
    setFocusPolicy(Qt::NoFocus);
}

void CToolHelper::showAt(std::int32_t x, std::int32_t y) {
    const zDimension size = measure(*display(), text);
    std::int32_t left = x + 3;
    // With a text 60 wide on a screen of 1024, x = 100 gives left = 103; x = 1000 would reach
    // 1071, so left becomes 940.
    if (x + 3 + size.width + 8 > screenWidth(*this)) {
        left = x - size.width;
    }
    setGeometry(left, y + 16, size.width + 8, size.height + 2);
}

int CToolHelper::draw(const zDrawEvt*) {
    if (!text.isNull()) {
        zDisplay& shown = *display();
        shown.setBackgroundMode(zBackgroundMode::Transparent);
        shown.pushFont(zFont::stock(zFont::Stock::DefaultGui));
        shown.textOut(2, 1, text);
        shown.popFont();
    }
    return 1;
}
