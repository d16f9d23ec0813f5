/*
 * Builds the toolbox from constant tables and turns button presses into commands. The tables give
 * each button its place, picture, tab and command, and the bar creates its children from them
 * once; changing the tab only shows and hides those children. A press goes from the button's
 * handler through handleCommand, which looks up the command, to send, which picks the receiver.
 * The stored place and tab are first read into the public fields and take effect in placeAndShow.
 */
#include "forms/view/CToolPalette.h"

#include "forms/view/CToolButton.h"

#include "core/CProgramSettings.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zCommand.h"
#include "platform/kit/qt/zDialogUnits.h"
#include "platform/kit/qt/zMDIAppFrame.h"
#include "platform/kit/qt/zStaticControls.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>

#include <algorithm>
#include <climits>

// Resources of a static library are linked only when something asks for them.
static void initToolboxResources() {
    // The macro declares a function of the global namespace, so this helper has to stay outside
    // the anonymous namespace below.
    Q_INIT_RESOURCE(toolbox);
}

namespace {

constexpr int kImageSize = 16;
// The strip is 23 * 16 = 368 pixels wide. The image numbers in kButtons run from 0 to 22; a new
// button with a new picture needs this count raised and the drawing widened with it.
constexpr int kImages = 23;
constexpr int kButtonWidth = 24;
constexpr int kButtonHeight = 23;

// One button: x and y are pixels in the bar, used without conversion, unlike the labels' dialog
// units. The image is a position in the strip, and tab is an id from kTabs.
struct ButtonDesc {
    std::int32_t id;
    std::int32_t tab;
    int x;
    int y;
    int image;
    std::int32_t command;
};

// Three staggered rows on tab 1 (page, copy, enclosure: first, previous, next, last), then the
// edit, view and help buttons.
constexpr ButtonDesc kButtons[] = {
    {101, 1, 91, 2, 2, 10018},   {100, 1, 115, 2, 0, 10016},   {102, 1, 139, 2, 1, 10017},
    {103, 1, 163, 2, 3, 10019},  {105, 1, 115, 24, 6, 10022},  {104, 1, 139, 24, 4, 10020},
    {106, 1, 163, 24, 5, 10021}, {107, 1, 187, 24, 7, 10023},  {109, 1, 139, 46, 10, 10027},
    {108, 1, 163, 46, 8, 10025}, {110, 1, 187, 46, 9, 10026},  {111, 1, 211, 46, 11, 10028},
    {112, 2, 2, 25, 16, 772},    {113, 2, 32, 25, 12, 768},    {114, 2, 56, 25, 13, 769},
    {115, 2, 80, 25, 14, 770},   {116, 2, 104, 25, 15, 11004}, {117, 2, 134, 25, 17, 11007},
    {122, 3, 2, 25, 22, 10056},  {118, 4, 2, 25, 18, 10042},   {119, 4, 26, 25, 19, 10043},
    {120, 4, 50, 25, 20, 10044}, {121, 4, 74, 25, 21, 10045},
};

struct LabelDesc {
    std::int32_t id;
    const char* text;
    int x, y, cx, cy; // dialog units
};

constexpr LabelDesc kLabels[] = {
    {151, "Sida", 7, 5, 21, 8},
    {152, "Exemplar", 15, 13, 34, 8},
    {153, "Bilaga", 23, 20, 27, 8},
};

struct TabDesc {
    std::int32_t id;
    const char* text; // UTF-8
};

constexpr TabDesc kTabs[] = {{1, "Gå till "}, {2, "Redigera"}, {3, "Visa"}, {4, "Hjälp"}};

// Searches the table by id and gives null for an id that is no button, which the callers use as
// their test for a valid button.
const ButtonDesc* buttonDesc(std::int32_t id) {
    for (const ButtonDesc& desc : kButtons) {
        if (desc.id == id) {
            return &desc;
        }
    }
    return nullptr;
}

std::unique_ptr<zBitmap> loadStrip() {
    initToolboxResources();
    QImage strip(kImages * kImageSize, kImageSize, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/forms/view/toolbox301.svg"));
    QPainter painter(&strip);
    renderer.render(&painter, QRectF(0, 0, strip.width(), strip.height()));
    // Painting has to end before the image is handed on, so that the bitmap is made from the
    // finished picture.
    painter.end();
    return std::make_unique<zBitmap>(strip);
}

zControlLayout tabLayout() {
    zControlLayout layout;
    layout.kind = zControlKind::TabControl;
    layout.id = CToolPalette::kTabControlId;
    return layout;
}

QRect screenArea(const QWidget& widget) {
    const QScreen* screen = widget.screen() ? widget.screen() : QGuiApplication::primaryScreen();
    // The available area leaves out task bars and the like. Without a screen the rectangle is
    // empty, and the caller then skips keeping the box on the screen.
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

CToolbarPalette::CToolbarPalette(QWidget* parent, std::unique_ptr<zBitmap> strip)
    : QWidget(parent), strip_(std::move(strip)) {
    setFont(zDialogFont("Helv", 80));
    const zDialogUnits units = zDialogUnits::of(font());
    for (const LabelDesc& desc : kLabels) {
        auto* label = new QLabel(QString::fromUtf8(desc.text), this);
        label->setGeometry(units.toPixels(desc.x, desc.y, desc.cx, desc.cy));
        label->show();
        children_[desc.id] = label;
    }
    for (const ButtonDesc& desc : kButtons) {
        const zRect place{desc.x, desc.y, desc.x + kButtonWidth, desc.y + kButtonHeight};
        // Image 6 is cut from x = 96 up to 112 of the strip, over its full height of 16.
        const zRect picture{kImageSize * desc.image, 0, kImageSize * desc.image + kImageSize, kImageSize};
        auto* button = new CToolButton(this, place, 0, desc.id, strip_.get(), picture);
        button->show();
        children_[desc.id] = button;
    }
}

CToolbarPalette::~CToolbarPalette() = default;

QWidget* CToolbarPalette::child(std::int32_t id) const {
    const auto it = children_.find(id);
    return it == children_.end() ? nullptr : it->second;
}

CToolButton* CToolbarPalette::button(std::int32_t id) const {
    // Labels and buttons share one map, so the id is checked against the button table before the
    // cast: 151 is a child but gives null here, not a label taken for a button.
    return buttonDesc(id) ? static_cast<CToolButton*>(child(id)) : nullptr;
}

CToolbarPalette::Bounds CToolbarPalette::getChildBounds() const {
    int left = INT_MAX;
    int top = INT_MAX;
    int right = 0;
    int bottom = 0;
    for (const QObject* object : children()) {
        const auto* widget = qobject_cast<const QWidget*>(object);
        if (!widget) {
            continue;
        }
        // Hidden children count as well, so the box is the same whichever tab is shown.
        const QRect box = widget->geometry();
        left = std::min(left, box.x());
        top = std::min(top, box.y());
        // The edge is x plus width, one past the last pixel: button 111 at x = 211 with a width of
        // 24 reaches 235.
        right = std::max(right, box.x() + box.width());
        bottom = std::max(bottom, box.y() + box.height());
    }
    if (left == INT_MAX) {
        return {left, top, 0, 0};
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

void CToolbarPalette::showTab(std::int32_t tab) {
    // An id outside 1 to 4 leaves the bar as it is instead of hiding everything.
    if (tab < 1 || tab > 4) {
        return;
    }
    for (const LabelDesc& desc : kLabels) {
        // The labels have no tab of their own in the table; they belong to the rows of tab 1. The
        // child is used without a null test because the constructor created one for every table
        // entry.
        child(desc.id)->setVisible(tab == 1);
    }
    for (const ButtonDesc& desc : kButtons) {
        child(desc.id)->setVisible(desc.tab == tab);
    }
}

CToolPalette::CToolPalette(QWidget* formWindow, CToolPaletteTarget* target)
    : QWidget(formWindow,
              Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      target_(target), toolbar_(new CToolbarPalette(this, loadStrip())),
      tabs_(new zTabCtrl(this, tabLayout())) {
    setWindowTitle(QStringLiteral("Verktygslåda"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    const zDialogUnits units = zDialogUnits::of(zDefaultDialogFont());
    resize(units.toPixelsX(116), units.toPixelsY(39));
    toolbar_->show();
    for (const ButtonDesc& desc : kButtons) {
        toolbar_->button(desc.id)->setCommandHandler([this](std::int32_t id) { handleCommand(id); });
    }
    for (const TabDesc& desc : kTabs) {
        tabs_->setTabData(tabs_->addTab(QString::fromUtf8(desc.text)), desc.id);
    }
    // Connected only after the tabs are filled, because adding the first tab already selects it,
    // before its id is stored. The bar is therefore set by the explicit showTab call below.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0) {
            showTab(tabs_->tabData(index).toInt());
        }
    });
    tabs_->show();
    layoutChildren();
    showTab(selectedTab());
    placeX = 0;
    placeY = 0;
    currentTab = 1;
    // Centred over the form window and kept on the screen.
    if (formWindow) {
        const QRect over(formWindow->mapToGlobal(QPoint(0, 0)), formWindow->size());
        QRect box(QPoint(0, 0), frameGeometry().size());
        box.moveCenter(over.center());
        const QRect screen = screenArea(*this);
        if (!screen.isEmpty()) {
            // The inner max keeps the upper limit from falling below the lower one, which
            // std::clamp requires. On a screen from 0 to 1919, a box 240 wide may start at 1679 at
            // most; one 2000 wide would give -81, so the limit becomes 0 and the left edge stays
            // visible.
            box.moveLeft(
                std::clamp(box.left(), screen.left(), std::max(screen.left(), screen.right() - box.width())));
            box.moveTop(
                std::clamp(box.top(), screen.top(), std::max(screen.top(), screen.bottom() - box.height())));
        }
        move(box.topLeft());
    }
}

CToolPalette::~CToolPalette() = default;

void CToolPalette::layoutChildren() {
    // The tabs take their preferred height, at most 40 pixels, and the bar gets what is left,
    // never less than 0.
    const int tabHeight = std::min(40, tabs_->sizeHint().height());
    tabs_->setGeometry(0, 0, width(), tabHeight);
    toolbar_->setGeometry(0, tabHeight, width(), std::max(0, height() - tabHeight));
}

void CToolPalette::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutChildren();
}

void CToolPalette::placeAndShow() {
    const CToolbarPalette::Bounds bounds = toolbar_->getChildBounds();
    const QRect tabs = tabs_->geometry();
    // Taken before the resize below. One coordinate of 0 is still a real place: (0, 300) is used,
    // and only 0 with 0 keeps the present corner.
    const QPoint position = placeX != 0 || placeY != 0 ? QPoint(placeX, placeY) : frameGeometry().topLeft();
    // The client area holds the bar's children and the tabs with a margin of 4, and is at least as
    // wide as the four tabs, so that every tab's text shows whole; the frame comes around it.
    resize(std::max(bounds.width - bounds.left + 4, tabs_->sizeHint().width()),
           tabs.height() + bounds.height - bounds.top + 4);
    move(position);
    const std::int32_t wanted = std::max(currentTab, 1);
    for (int i = 0; i < tabs_->count(); ++i) {
        // An id above 4 matches no tab, so the present selection stays.
        if (tabs_->tabData(i).toInt() == wanted) {
            tabs_->setCurrentIndex(i);
            // Called directly as well, since currentChanged is not emitted when the wanted tab is
            // already the current one.
            showTab(wanted);
        }
    }
    show();
}

void CToolPalette::showTab(std::int32_t tab) {
    toolbar_->showTab(tab);
}

std::int32_t CToolPalette::selectedTab() const {
    const int index = tabs_->currentIndex();
    return index >= 0 ? tabs_->tabData(index).toInt() : 0;
}

std::int32_t CToolPalette::commandOfButton(std::int32_t buttonId) {
    const ButtonDesc* desc = buttonDesc(buttonId);
    return desc ? desc->command : 0;
}

std::int32_t CToolPalette::handleCommand(std::int32_t buttonId) {
    // Button 112, for example, gives 772. An id outside the table gives 0, and nothing is sent.
    const std::int32_t command = commandOfButton(buttonId);
    return command != 0 ? send(command) : 0;
}

std::int32_t CToolPalette::send(std::int32_t command) {
    // The command is cut to 16 bits here, so ids must stay below 65536; those in the table do.
    RequestRecord event = commandEvent(static_cast<std::uint16_t>(command));
    // A given target always takes precedence; the application's main frame is asked only without
    // one, and 0 comes back when there is neither.
    if (target_) {
        return target_->sendToMainFrame(event);
    }
    zMDIAppFrame* frame = zMDIAppFrame::mainFrame();
    return frame ? frame->sendCommand(event) : 0;
}

void CToolPalette::closeEvent(QCloseEvent* event) {
    // An accepted close event would make Qt hide the window. It is refused before the command goes
    // out, because the command may end in the toolbox being destroyed; nothing here touches the
    // toolbox afterwards.
    event->ignore();
    send(closeCommand);
}

CToolboxKeys CToolboxKeys::of(const CProgramSettings& settings) {
    return {settings.settingPath(keys::kHuvudFonsterVerktygsladaX),
            settings.settingPath(keys::kHuvudFonsterVerktygsladaY),
            settings.settingPath(keys::kHuvudFonsterVerktygsladaFlik)};
}

// Only fills the fields; the window does not move until placeAndShow. A missing tab is read as 0,
// which becomes tab 1 there.
void readToolboxPlacement(CToolPalette& palette, CRegistry& registry, const CToolboxKeys& keys) {
    palette.placeX = registry.readInt(keys.x);
    palette.placeY = registry.readInt(keys.y);
    palette.currentTab = registry.readInt(keys.tab);
}

void storeToolboxPlacement(const CToolPalette& palette, CRegistry& registry, const CToolboxKeys& keys) {
    // The corner of the frame, not of the client area, is stored, because move in placeAndShow
    // sets the frame's corner too. Mixing the two would shift the toolbox by its frame at every
    // reopening.
    const QPoint position = palette.frameGeometry().topLeft();
    registry.writeInt(keys.x, position.x());
    registry.writeInt(keys.y, position.y());
    registry.writeInt(keys.tab, palette.selectedTab());
}
