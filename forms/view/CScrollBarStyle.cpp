#include "forms/view/CScrollBarStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>

#include <cmath>

namespace {

// The cache's name of a bar's picture: everything of the option the style draws the bar from.
QString pictureKey(const QStyleOptionSlider& bar, qreal ratio, const QString& styleName) {
    return QStringLiteral("kelmo-scrollbar-%1-%2-%3x%4-%5-%6-%7-%8-%9")
        .arg(styleName)
        .arg(static_cast<int>(bar.orientation))
        .arg(bar.rect.width())
        .arg(bar.rect.height())
        .arg(ratio)
        .arg(static_cast<qint64>(bar.palette.cacheKey()))
        .arg(static_cast<uint>(bar.state))
        .arg(static_cast<int>(bar.direction))
        .arg(QStringLiteral("%1-%2-%3-%4-%5-%6")
                 .arg(bar.minimum)
                 .arg(bar.maximum)
                 .arg(bar.sliderPosition)
                 .arg(bar.sliderValue)
                 .arg(bar.pageStep)
                 .arg(bar.upsideDown ? 1 : 0));
}

// A painter whose device is reached by a whole-pixel move alone: a picture drawn there lands on
// the pixels the style would have drawn.
bool movesByWholePixels(const QPainter& painter) {
    const QTransform t = painter.deviceTransform();
    return t.type() <= QTransform::TxTranslate && t.dx() == std::round(t.dx()) &&
           t.dy() == std::round(t.dy());
}

} // namespace

CScrollBarStyle::CScrollBarStyle(QStyle* base) : QProxyStyle(base) {}

void CScrollBarStyle::apply(QScrollBar& bar) {
    static QPointer<CScrollBarStyle> shared;
    if (!shared) {
        if (QStyle* base = QStyleFactory::create(QApplication::style()->name())) {
            shared = new CScrollBarStyle(base);
            shared->setParent(qApp);
        }
    }
    if (shared) {
        bar.setStyle(shared);
    }
}

void CScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                         QPainter* painter, const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    // A bar the pointer is over or a part of which is pressed is drawn as the style draws it, and
    // so is a bar that comes and goes or one the style draws only in part. So is a bar scrolled
    // away from its start: a page is first shown at its top, and the pictures of every position
    // a scroll passes would only crowd the cache.
    if (control != CC_ScrollBar || !bar || bar->activeSubControls != SC_None ||
        (bar->state & (State_Sunken | State_MouseOver)) || bar->subControls != SC_All ||
        bar->sliderPosition != bar->minimum || bar->upsideDown || bar->rect.isEmpty() || !painter ||
        !movesByWholePixels(*painter) || styleHint(SH_ScrollBar_Transient, option, widget)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const qreal ratio = painter->device()->devicePixelRatioF();
    const QString key = pictureKey(*bar, ratio, baseStyle()->name());
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = QPixmap(bar->rect.size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QStyleOptionSlider atOrigin = *bar;
        atOrigin.rect.moveTo(0, 0);
        QPainter p(&picture);
        p.setPen(painter->pen());
        p.setBrush(painter->brush());
        p.setFont(painter->font());
        p.setRenderHints(painter->renderHints());
        QProxyStyle::drawComplexControl(control, &atOrigin, &p, widget);
        p.end();
        QPixmapCache::insert(key, picture);
    }
    painter->drawPixmap(bar->rect.topLeft(), picture);
}
