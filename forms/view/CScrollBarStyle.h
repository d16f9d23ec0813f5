#pragma once
// The style of the page pane's scroll bars: the application's style, except that a bar at rest
// at its start (no pointer over any of its parts, nothing pressed, not scrolled) is drawn from a
// picture of it kept in the pixmap cache, so that its long groove and slider are not filled anew
// at every first paint of a pane of the same size. The picture is the style's own drawing of the
// bar, the same pixels.

#include <QProxyStyle>

class QScrollBar;

class CScrollBarStyle : public QProxyStyle {
public:
    // Gives the bar this style, over a style of the application's kind; a bar of an application
    // whose style cannot be made again by name keeps the application's.
    static void apply(QScrollBar& bar);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

private:
    explicit CScrollBarStyle(QStyle* base);
};
