/*
 * Lets the user change the form font for the screen and for print, each in a pane that draws its
 * sample text in the font it edits. A pane keeps no current font of its own: it reads the settings
 * when it paints and writes them as soon as a font is chosen. Cancel therefore has to undo work
 * already stored, which it does from a snapshot that each pane takes before its first change. The
 * dialogs that ask for the font sit behind a replaceable chooser function shared by the panes.
 */
#include "framework/dialogs/DFont.h"

#include "core/CProgramSettings.h"
#include "data/dialogs/DialogControls.h"
#include "forms/view/DialogLayouts.h"
#include "platform/kit/qt/QtColour.h"
#include "platform/kit/qt/QtText.h"
#include "platform/rw/cp1252Literal.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The desktop's font dialog, then its colour dialog for the text colour (which the font dialog
// lacks); cancelling the colour keeps the colour as it was.
bool desktopFontChooser(QWidget* parent, CFontChoice& choice) {
    QFont preset(toQString(choice.face));
    preset.setPointSizeF(choice.sizeTenths / 10.0);
    preset.setWeight(static_cast<QFont::Weight>(choice.weight));
    preset.setItalic(choice.italic);
    preset.setUnderline(choice.underline);
    preset.setStrikeOut(choice.strikeOut);
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, preset, parent, QStringLiteral("Typsnitt"));
    // Until here choice is untouched, so cancelling the font dialog leaves the caller's font as it
    // was.
    if (!ok) {
        return false;
    }
    choice.face = toRWCString(font.family());
    // Sizes are kept in tenths of a point, rounded to the nearest: 8.25 points become 83.
    choice.sizeTenths = static_cast<int>(font.pointSizeF() * 10 + 0.5);
    choice.weight = font.weight();
    choice.italic = font.italic();
    choice.underline = font.underline();
    choice.strikeOut = font.strikeOut();
    const QColor colour =
        QColorDialog::getColor(colourOfColorRef(choice.colour), parent, QStringLiteral("Färg"));
    if (colour.isValid()) {
        choice.colour = static_cast<int>(colorRefOf(colour));
    }
    return true;
}

CFontChooser& chooserInForce() {
    // A static inside the function is made at the first call, so the chooser is ready even for a
    // caller that runs during program start.
    static CFontChooser chooser = desktopFontChooser;
    return chooser;
}

// Places in Values::numbers. numberKeys, the defaults and the list written after a choice must
// keep this same order, or a value ends up under another value's key.
enum Number { Size, Colour, Weight, Style, Underline, Strikeout, Script };

} // namespace

// Puts another chooser in force for the panes and returns the former one, so that the caller can
// put it back later. An empty chooser brings the desktop's dialogs back.
CFontChooser setFontChooser(CFontChooser chooser) {
    CFontChooser previous = chooserInForce();
    chooserInForce() = chooser ? std::move(chooser) : CFontChooser(desktopFontChooser);
    return previous;
}

namespace {

void paintWhite(QWidget& widget) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, Qt::white);
    widget.setPalette(palette);
    // A child widget does not fill its background from the palette by itself; without this the
    // white would not show.
    widget.setAutoFillBackground(true);
}

// The keys of the seven numbers of a font, in the order of its stored values.
std::array<const SettingKey*, 7> numberKeys(const CFontControl::Keys& keys) {
    return {&keys.size,      &keys.colour,    &keys.weight, &keys.style,
            &keys.underline, &keys.strikeout, &keys.script};
}

// The pane fills the layout's control of its id.
template <class Pane> Pane* paneOver(zFormDialog& dialog, int id) {
    zControl* place = dialog.control(id);
    // Callers must expect null, since the layout may lack the control. The pane is a child of the
    // control's widget, which deletes it, and takes the size that widget has at this moment.
    if (!place) {
        return nullptr;
    }
    auto* pane = new Pane(place->widget());
    pane->setGeometry(place->widget()->rect());
    return pane;
}

} // namespace

// The panes.

CFontControl::CFontControl(QWidget* parent) : CFontControl(parent, framesettings::kScreenFormFont, 80) {}

CFontControl::CFontControl(QWidget* parent, const Keys& keys, int defaultSize)
    : QWidget(parent), keys_(keys) {
    defaults_.face = "Arial";
    // Size in tenths, black, normal weight and no styles. The screen pane passes 80 for 8 points,
    // the print pane 90 for 9 points.
    defaults_.numbers = {defaultSize, 0, 400, 0, 0, 0, 0};
    paintWhite(*this);
    setCursor(Qt::PointingHandCursor);
}

CFontControl2::CFontControl2(QWidget* parent) : CFontControl(parent, framesettings::kPrintFormFont, 90) {}

void CFontControl::setSampleText(const RWCString& text) {
    sample_ = text;
    setToolTip(toQString(text));
    setAccessibleName(toQString(text));
    update();
}

CFontControl::Values CFontControl::read() const {
    Values values;
    if (!settings_) {
        return values;
    }
    values.face = settings_->getSettingString(keys_.face);
    const auto numbers = numberKeys(keys_);
    for (std::size_t i = 0; i < values.numbers.size(); ++i) {
        values.numbers[i] = settings_->readSettingInt(*numbers[i]);
    }
    return values;
}

// Stores the face and the seven numbers under this pane's own keys, so the screen and print fonts
// stay apart as long as their key sets differ. Without settings nothing is written.
void CFontControl::write(const Values& values) {
    if (!settings_) {
        return;
    }
    settings_->setSettingString(keys_.face, values.face);
    const auto numbers = numberKeys(keys_);
    for (std::size_t i = 0; i < values.numbers.size(); ++i) {
        settings_->writeSettingInt(*numbers[i], values.numbers[i]);
    }
}

CFontChoice CFontControl::currentFont() const {
    const Values v = read();
    CFontChoice font;
    font.face = v.face;
    font.sizeTenths = v.numbers[Size];
    font.colour = v.numbers[Colour];
    font.weight = v.numbers[Weight];
    // Each flag has its own bit as well as its own setting: 1 for italic, 2 for underline, 4 for
    // strikeout. A 1 stored under the underline key would therefore not underline.
    font.italic = (v.numbers[Style] & 1) != 0;
    font.underline = (v.numbers[Underline] & 2) != 0;
    font.strikeOut = (v.numbers[Strikeout] & 4) != 0;
    font.charSet = v.numbers[Script];
    return font;
}

void CFontControl::takeSnapshot() {
    // Only the first call counts, so after several changes in a row Cancel still goes back to the
    // font from before the first of them.
    if (!snapshotTaken_) {
        snapshot_ = read();
        snapshotTaken_ = 1;
    }
}

void CFontControl::restore() {
    if (snapshotTaken_) {
        write(snapshot_);
    }
}

void CFontControl::resetToDefaults() {
    // The snapshot must come before the write; taken afterwards, it would hold the defaults and
    // Cancel could not undo the reset.
    takeSnapshot();
    if (hasDefaults_) {
        write(defaults_);
    }
}

void CFontControl::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!settings_) {
        return;
    }
    const CFontChoice f = currentFont();
    QFont font(toQString(f.face));
    // A stored size of 0 leaves Qt's default size in place, and a weight of 0 below counts as
    // normal, so the sample can be drawn even from settings without these numbers.
    if (f.sizeTenths > 0) {
        font.setPointSizeF(f.sizeTenths / 10.0);
    }
    font.setWeight(static_cast<QFont::Weight>(f.weight > 0 ? f.weight : 400));
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    QPainter painter(this);
    painter.setFont(font);
    painter.setPen(colourOfColorRef(f.colour));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop, toQString(sample_));
}

void CFontControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !settings_) {
        return;
    }
    takeSnapshot();
    // The chooser starts from the stored font, so whatever it leaves alone, such as the charSet
    // that the desktop dialogs do not touch, is written back unchanged.
    CFontChoice choice = currentFont();
    if (!chooserInForce()(this, choice)) {
        return;
    }
    // Weights are reduced to two: a chosen 500 is stored as 400, a 600 as 700. Italic, underline
    // and strikeout become 1, 2 and 4, the bits that currentFont tests.
    Values values;
    values.face = choice.face;
    // A light weight stays normal; only a heavy one is stored as bold.
    values.numbers = {choice.sizeTenths,
                      choice.colour,
                      choice.weight >= 600 ? 700 : 400,
                      choice.italic ? 1 : 0,
                      choice.underline ? 2 : 0,
                      choice.strikeOut ? 4 : 0,
                      choice.charSet};
    write(values);
    window()->update();
    for (QWidget* child : window()->findChildren<CFontControl*>()) {
        child->update();
    }
}

void CFontControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    update();
}

FontPane37::FontPane37(QWidget* parent) : QWidget(parent) {
    paintWhite(*this);
}

// The dialog.

DFont::DFont(QWidget* parent, CProgramSettings& settings) : zFormDialog(parent, withProgramLayouts(297)) {
    ground_ = paneOver<FontPane37>(*this, dlg297::kGrund);
    screen_ = paneOver<FontPane1>(*this, dlg297::kSkarm);
    print_ = paneOver<FontPane2>(*this, dlg297::kUtskrift);
    // Either pane may be missing from the layout. A pane needs its settings before it can draw its
    // sample or answer a click.
    if (screen_) {
        screen_->setSettings(&settings);
        screen_->setSampleText("Klicka här för att ändra grundtypsnittet i fälten på bildskärm"_cp);
    }
    if (print_) {
        print_->setSettings(&settings);
        print_->setSampleText("Klicka här för att ändra grundtypsnittet i fälten på utskrift"_cp);
    }
}

int DFont::onButtonPressed(int id) {
    switch (id) {
    case IDCANCEL:
        // The changes are in the settings already, so each pane writes its snapshot back. A pane
        // that was never clicked or reset has none and writes nothing.
        for (CFontControl* pane : {static_cast<CFontControl*>(screen_), static_cast<CFontControl*>(print_)}) {
            if (pane) {
                pane->restore();
            }
        }
        return 0;
    case dlg297::kAterstall:
        for (CFontControl* pane : {static_cast<CFontControl*>(screen_), static_cast<CFontControl*>(print_)}) {
            if (pane) {
                pane->resetToDefaults();
                pane->update();
            }
        }
        update();
        return 1;
    case dlg297::kHjalp:
        return 1;
    default:
        return 0;
    }
}

int runFontDialog(QWidget* parent, CProgramSettings& settings) {
    DFont dialog(parent, settings);
    // OK has nothing left to store, as the panes wrote each change when it was made; the result
    // only tells the caller how the dialog ended.
    return dialog.runModal() == IDOK ? 1 : 0;
}
