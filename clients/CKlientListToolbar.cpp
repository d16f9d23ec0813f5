/*
 * Builds a row of picture buttons from one static table, which is read both when the shared
 * picture strip is painted and when the buttons are created. The strip is painted once, and each
 * toolbar wraps it in a bitmap of its own that its buttons draw from. A click goes straight to the
 * callback given at construction, with the button's id; later lookups and enabling go through a
 * map keyed by that id.
 */
#include "clients/CKlientListToolbar.h"

#include "data/ui/CommandIds.h"
#include "forms/view/CToolButton.h"
#include "platform/kit/qt/zBitmap.h"
#include "platform/kit/qt/zResources.h"

#include <QPainter>
#include <QSvgRenderer>

namespace {

constexpr int kPicture = 16;
// Must reach past the rightmost picture: the largest pictureX is 317, and 317 + 16 = 333 fits in
// 336. A picture placed beyond the edge would be cut off.
constexpr int kStripWidth = 336;

// The strip: every button's picture at its place, drawn from the register's icons.
QImage makeStrip() {
    QImage strip(kStripWidth, kPicture, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    for (const CKlientListToolbar::Button& b : CKlientListToolbar::buttons()) {
        QSvgRenderer renderer(QStringLiteral(":/klientlista/%1.svg").arg(QString::fromUtf8(b.picture)));
        renderer.render(&painter, QRectF(b.pictureX, 0, kPicture, kPicture));
    }
    return strip;
}

} // namespace

// The pictures are compiled into this library, whose objects the program takes only as it needs
// them: the toolbar asks for them by name.
static void initPictures() {
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this function stands outside the
    // unnamed one.
    Q_INIT_RESOURCE(klientlista);
}

const std::array<CKlientListToolbar::Button, 17>& CKlientListToolbar::buttons() {
    static const std::array<Button, 17> table = {{
        {cmd::kKnappNyKlient, 20, 0, "ny-klient"},
        {cmd::kKnappAndraKlient, 46, 16, "andra-klient"},
        {cmd::kKnappTaBortKlient, 72, 32, "tabort-klient"},
        {cmd::kKnappTaBortKlientOchArenden, 98, 317, "tabort-klient-arenden"},
        {cmd::kKnappSok, 124, 48, "sok"},
        {cmd::kKnappKolumnbredder, 150, 64, "kolumnbredder"},
        {cmd::kKnappUtskriftsalternativ, 206, 80, "utskriftsalternativ"},
        {cmd::kKnappSkrivUtUrval, 230, 96, "skriv-avsnitt"},
        {cmd::kKnappSkrivUtAllt, 256, 112, "skriv-allt"},
        {cmd::kKnappVanster, 302, 128, "vanster"},
        {cmd::kKnappHoger, 328, 144, "hoger"},
        {cmd::kKnappUpp, 354, 160, "upp"},
        {cmd::kKnappNer, 380, 176, "ner"},
        {cmd::kKnappNyFlik, 420, 192, "ny-flik"},
        {cmd::kKnappAndraFlik, 446, 208, "andra-flik"},
        {cmd::kKnappTaBortFlik, 472, 224, "tabort-flik"},
        {cmd::kKnappUrval, 498, 240, "urval"},
    }};
    return table;
}

CKlientListToolbar::CKlientListToolbar(QWidget* window, std::function<void(int)> clicked,
                                       const zResources& resources)
    : QWidget(window) {
    // Has to come before the strip is made: the static below is filled once, so pictures missing
    // then would stay blank in every later toolbar.
    initPictures();
    // Drawn once for every register the program opens.
    static const QImage strip = makeStrip();
    strip_ = std::make_unique<zBitmap>(strip);
    setFixedHeight(kHeight);
    for (const Button& b : buttons()) {
        auto* button = new CToolButton(this, zRect{b.x, 3, b.x + 24, 3 + 23}, 0, b.id, strip_.get(),
                                       zRect{b.pictureX, 0, b.pictureX + kPicture, kPicture});
        button->setCommandHandler([clicked](std::int32_t id) { clicked(id); });
        const QString tip = resources.string(b.id);
        button->setToolTip(tip);
        button->setAccessibleName(tip);
        buttons_[b.id] = button;
    }
}

// Defined here, where zBitmap is a complete type, as the unique_ptr needs to delete it.
CKlientListToolbar::~CKlientListToolbar() = default;

CToolButton* CKlientListToolbar::button(int id) const {
    // Uses find, not operator[], so that asking for an unknown id adds no null entry to the map.
    const auto it = buttons_.find(id);
    return it == buttons_.end() ? nullptr : it->second;
}

void CKlientListToolbar::enableButton(int id, bool enabled) {
    if (CToolButton* b = button(id)) {
        b->setEnabled(enabled);
    }
}
