#pragma once
// The kit's pane: a window that draws itself through a display. Its current display is the top of
// its display stack, whose bottom is the window's own screen display; printing and bitmap export
// push another display, draw the pane once onto it and pop it again, so that the same drawing code
// serves the screen and paper. The pane may show scroll bars; the screen display's origin then
// follows them.

// Kept free of the system's text headers, which this Qt's moc cannot read.
#include "platform/kit/qt/zColor.h"
#include "platform/kit/qt/zGeometry.h"

#include <QAbstractScrollArea>

#include <cstdint>
#include <memory>
#include <vector>

class zDisplay;
class zWidgetDisplay;

// What a paint hands the drawing slot: the area to paint, in page coordinates.
struct zDrawEvt {
    zRect area;
};

// Window style bits of the pane's constructor that the kit honours.
enum : std::uint32_t {
    zPANE_HSCROLL = 0x00100000,
    zPANE_VSCROLL = 0x00200000,
};

class zPane : public QAbstractScrollArea {
    Q_OBJECT
public:
    // The placement (parent coordinates) is taken unless it is empty; the caller may lay the pane
    // out instead. The style's scroll-bar bits show the bars.
    explicit zPane(QWidget* parent = nullptr, const zRect& placement = {}, std::uint32_t style = 0);
    ~zPane() override;

    // The display the pane draws on now.
    zDisplay* display() const { return displays_.back(); }
    zWidgetDisplay& screenDisplay() { return *screen_; }
    // Makes the display current until the matching pop (not owned).
    void pushDisplay(zDisplay& display);
    // Makes the display below current again and gives back the one popped; the screen display is
    // never popped.
    zDisplay* popDisplay();
    std::size_t displayDepth() const { return displays_.size(); }

    // The kit's slots. Drawing (slot 29) draws on the current display; the kit calls it for every
    // paint of the window with the area, and with none to draw everything. The display
    // preparation (slot 30) runs before the first paint and whenever the pane starts drawing on
    // another display; the kit's own does nothing. Rendering (slot 33) draws the pane once onto
    // another display.
    virtual int draw(const zDrawEvt* event);
    virtual int prepareDisplay();
    virtual int renderOn(zDisplay& display, const zRect& rect);

    // Paints the area (page coordinates) again; erasing fills it with the background first.
    void invalidate(const zRect& rect, bool erase = true);
    void invalidateAll(bool erase = true);
    void setBackgroundColor(zColor color);
    zColor backgroundColor() const;
    void setScrollBarShown(Qt::Orientation orientation, bool shown);
    // The mouse position in the pane's client coordinates.
    zPoint cursorPosition() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;

private:
    void ensurePrepared();

    std::unique_ptr<zWidgetDisplay> screen_;
    std::vector<zDisplay*> displays_;
    bool prepared_ = false;
};
