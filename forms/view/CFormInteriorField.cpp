// The painting of one field's value onto the page, on the screen and on paper, in its steps:
// visibility, colours, the field box (screen only), the developer's field-number view, and the value
// by the painter of its kind: texts with their format blocks, numbers, memos, check boxes and dates,
// button captions, charts of table fields, picture buttons, graphics fields and pictures in text
// fields.

#include "forms/view/CFormInterior.h"

#include "forms/view/PaneFieldValues.h"

#include "forms/model/FieldTypes.h"

#include "core/Dates.h"
#include "core/FieldText.h"
#include "core/NumberText.h"
#include "core/SwedishText.h"
#include "platform/kit/qt/QtColour.h"
#include "platform/kit/zPicture.h"

#include <QApplication>
#include <QPalette>

#include <optional>

namespace {

constexpr const char* kWidthSample = "ABCDEFGHIJKLMNOPQRSTUVXYZ";

constexpr zColor kLinkBlue{0, 0, 255};
constexpr zColor kScreenRed{255, 0, 0};
constexpr zColor kHelpGreen{204, 255, 204};
constexpr zColor kShadowGrey{128, 128, 128};
constexpr zColor kButtonLight{192, 192, 192};
constexpr zColor kButtonDark{64, 64, 64};

zColor buttonFace() {
    return toZColor(QApplication::palette().color(QPalette::Button));
}

// The number pictures of the numeric fields, with and without forced decimals.
struct NumberPictures {
    zPicture floatForced{"-###,###,###,###,###.0000"};
    zPicture floatFree{"-###,###,###,###,###.####"};
    zPicture doubleForced{"-###,###,###,###,###.00"};
    zPicture doubleFree{"-###,###,###,###,###.##"};
    zPicture singleForced{"-###,###,###,###,###.0"};
    zPicture singleFree{"-###,###,###,###,###.#"};
    zPicture whole{"-###,###,###,###,###"};
};
const NumberPictures& pictures() {
    static const NumberPictures p;
    return p;
}

// A format block in force while one field is painted: its font is selected and its colour is the
// text colour until end().
struct FormatBlock {
    RWCString alignment;
    std::int32_t rule = 0;
    RWCString text;
    // The block font's average character width.
    double averageWidth = 0;
    std::unique_ptr<zFont> font;
    zColor previousColour;
};

// The parts of a block and its font and colour, selected on the display.
FormatBlock applyFormatFont(zDisplay& d, const RWCString& fieldTextWithSign, std::int32_t fontEnlargement,
                            float zoomY, bool hoveredLink) {
    FormatBlock block;
    RWCString body;
    removeCurrencySign(fieldTextWithSign, body);
    RWCString face;
    int size = 0, colour = 0, styleA = 0, weight = 0, styleB = 0, styleC = 0, charSet = 0, rule = 0;
    parseHashSeparatedFields(body, face, size, colour, styleA, weight, styleB, styleC, charSet,
                             block.alignment, rule, block.text);
    block.rule = rule;
    const std::int32_t s = static_cast<std::int32_t>(static_cast<float>(std::max(fontEnlargement, 0)) +
                                                     static_cast<float>(size) * zoomY);
    const double r = d.sizeMmY() > 0 ? static_cast<double>(d.resY()) / d.sizeMmY() * 25.4 : d.dpiY();
    const std::int32_t h = static_cast<std::int32_t>((s * r / 72.0 + 5.0) / 10.0);
    zFontDesc desc;
    desc.face = face;
    desc.height = -h;
    desc.width = 0;
    desc.weight = weight;
    desc.setStyleBits(styleA | styleB | styleC | (hoveredLink ? 2 : 0));
    desc.charSet = charSet == 0 || charSet == 2 || charSet == 255 ? charSet : 0;
    desc.outPrecision = 7;
    desc.clipPrecision = 2;
    desc.quality = 2;
    desc.pitchAndFamily = 0;
    block.font = zFontFactory::make(desc);
    d.pushFont(block.font.get());
    block.previousColour = d.setTextColor(zColor::fromColorRef(static_cast<std::uint32_t>(colour)));
    block.averageWidth = d.textExtent(kWidthSample).width / 25.0;
    return block;
}

void endFormatBlock(zDisplay& d, FormatBlock& block) {
    d.popFont();
    block.font.reset();
    d.setTextColor(block.previousColour);
}

} // namespace

// One field painted: its box, which a link's frame and a format block move while it is painted, and
// the steps of its painting: the area, the visibility, the text colour, the background and field box
// (the screen only), then the developer's view or the value, which a painter of the field's kind draws.
class CFormInterior::FieldPainter {
public:
    FieldPainter(CFormInterior& pane, const zRect& box, std::uint32_t type, std::int32_t fieldNo,
                 std::int32_t enabled, std::int32_t length, std::int32_t showLength, bool highlighted)
        : p_(pane), d_(*pane.display()), printer_(d_.isPrinter()), x1_(box.left), y1_(box.top),
          x2_(box.right), y2_(box.bottom), type_(type), code_(fieldTypeCode(type)), fieldNo_(fieldNo),
          enabled_(enabled), length_(length), showLength_(showLength), highlighted_(highlighted),
          link_((type & HYPERLINK_FIELD) != 0), h_(static_cast<std::int32_t>(pane.firstFontCharWidth / 2)),
          b_(pane.controlFrameWidth) {}

    void paint() {
        if (!inPaintedArea() || !visible()) {
            return;
        }
        const zColor keptColour = d_.textColor();
        chooseTextColour();
        if (!printer_) {
            paintBackground();
        }
        const Kind* kind = kindOf(code_);
        if (p_.fieldNumberMode) {
            paintFieldNumber(kind ? kind->numberPlace : NumberPlace::None);
        } else if (kind) {
            (this->*kind->value)();
        }
        d_.setTextColor(keptColour);
    }

private:
    // Where the developer's view puts a field's type and number.
    enum class NumberPlace { None, Left, Right, Wrapped };
    // What a kind of field paints as its value, and where its number stands in the developer's view.
    struct Kind {
        std::uint32_t code;
        void (FieldPainter::*value)();
        NumberPlace numberPlace;
    };
    static const Kind* kindOf(std::uint32_t code) {
        static const Kind kinds[] = {
            {TEXT_FIELD, &FieldPainter::paintText, NumberPlace::Left},
            {COMBOBOX_FIELD, &FieldPainter::paintText, NumberPlace::Left},
            {COMBOBOXFULL_FIELD, &FieldPainter::paintText, NumberPlace::Left},
            {DOUBLE_FIELD, &FieldPainter::paintNumber, NumberPlace::Right},
            {FLOAT_FIELD, &FieldPainter::paintNumber, NumberPlace::Right},
            {LONG_FIELD, &FieldPainter::paintNumber, NumberPlace::Right},
            {SINGLE_FIELD, &FieldPainter::paintNumber, NumberPlace::Right},
            {MEMO_FIELD, &FieldPainter::paintMemo, NumberPlace::Wrapped},
            {CHECK_BOX, &FieldPainter::paintDate, NumberPlace::Left},
            {DATE_FIELD, &FieldPainter::paintDate, NumberPlace::Left},
            {BUTTON_FIELD, &FieldPainter::paintButtonCaption, NumberPlace::Left},
            {TABLE_FIELD, &FieldPainter::paintTableChart, NumberPlace::Left},
            {BITMAPBUTTON_FIELD, &FieldPainter::paintPictureButton, NumberPlace::Left},
            {GRAPHICS_FIELD, &FieldPainter::paintGraphics, NumberPlace::Left},
        };
        for (const Kind& kind : kinds) {
            if (kind.code == code) {
                return &kind;
            }
        }
        return nullptr;
    }

    // Only the fields in the area being painted.
    bool inPaintedArea() const {
        const zRect& clip = p_.clipRect;
        return std::max(x1_, clip.left) <= std::min(x2_, clip.right) &&
               std::max(y1_, clip.top) <= std::min(y2_, clip.bottom);
    }

    // Whether this display shows the field; paper may leave out its zero too.
    bool visible() {
        const bool numbers = p_.fieldNumberMode != 0;
        bool shown = true;
        if ((type_ & NO_DISPLAY) && !numbers) {
            shown = false;
        }
        if (p_.sinkObject_ && p_.sinkOperation_ && !numbers) {
            shown = p_.askFieldHidden(fieldNo_) == 0;
        }
        if ((type_ & PRINTER_DISPLAY) && !numbers) {
            shown = false;
        }
        if (printer_) {
            if (p_.filterPrint && (type_ & DEFAULT_FILTER)) {
                shown = false;
            }
            if (type_ & PRINTER_DISPLAY) {
                shown = true;
            }
            if (type_ & SCREEN_DISPLAY) {
                shown = false;
            }
            // A link is a command of the screen; paper shows none.
            if ((type_ & HYPERLINK_FIELD) && !(type_ & PRINTER_DISPLAY)) {
                shown = false;
            }
            if ((type_ & FIELD_PRINT_MODE) && !p_.graphicsLoaded) {
                shown = false;
            }
            if (type_ & NO_ZERO_PRINT) {
                printZero_ = false;
            }
        }
        return shown;
    }

    // The text colour, and whether the field has a box.
    void chooseTextColour() {
        if (link_) {
            d_.setTextColor(kLinkBlue);
            boxed_ = false;
        } else if (type_ & SCREEN_DISPLAY) {
            d_.setTextColor(kScreenRed);
        } else {
            d_.setTextColor(p_.baseFontColour);
            boxed_ = (type_ & BITMAPBUTTON_FIELD) == 0;
        }
    }

    // Background and field box: the page's picture under a field without a box (and the raised
    // frame of a picture button under the mouse), the fill of a disabled field, a button's face, or
    // the rounded box of an input field, green where the controller offers calculation help.
    void paintBackground() {
        if (!boxed_) {
            restorePicture();
            if (!link_ && p_.hoveredField == fieldNo_) {
                paintRaisedFrame();
            }
        } else if (enabled_ == 0) {
            if (p_.picturePresent_ && !highlighted_) {
                restorePicture();
            } else {
                d_.fillRect({x1_, y1_, x2_, y2_}, d_.brush());
            }
        } else if ((type_ & BUTTON_FIELD) == BUTTON_FIELD) {
            paintButtonFace();
        } else {
            d_.fillRect({x1_, y1_, x2_, y2_}, d_.brush());
            zPen frame(static_cast<std::int32_t>(zPenStyle::InsideFrame), 1, zColors::black);
            std::optional<zBrush> fill;
            if (!highlighted_) {
                fill.emplace(p_.askCalcHelp(fieldNo_) != 0 ? kHelpGreen : zColors::white);
            }
            d_.pushPen(&frame);
            if (fill) {
                d_.pushBrush(&*fill);
            }
            d_.roundRect(x1_, y1_, x2_, y2_, 4, 4);
            if (fill) {
                d_.popBrush();
            }
            d_.popPen();
        }
    }

    void paintRaisedFrame() {
        const std::int32_t cx = p_.extentOf(fieldText(p_.values_, fieldNo_)).width;
        const std::int32_t k = 3 * h_;
        const std::int32_t right =
            cx == 0 ? x2_ - 2 : std::min(x2_ - 2, x1_ + std::min(cx + k, x2_ - x1_ - 1));
        zPen light(0, 0, zColors::white);
        zPen shadow(0, 0, kShadowGrey);
        d_.pushPen(&light);
        const zPoint top[] = {{right - 1, y1_ + 2}, {x1_ + 2, y1_ + 2}, {x1_ + 2, y2_ - 2}};
        d_.polyline(top, 3);
        d_.popPen();
        d_.pushPen(&shadow);
        const zPoint outer[] = {{x1_ + 2, y2_ - 3}, {right - 1, y2_ - 3}, {right - 1, y1_ + 1}};
        d_.polyline(outer, 3);
        const zPoint inner[] = {{x1_ + 3, y2_ - 4}, {right - 2, y2_ - 4}, {right - 2, y1_ + 2}};
        d_.polyline(inner, 3);
        d_.popPen();
    }

    void paintButtonFace() {
        zBrush face(buttonFace());
        d_.fillRect({x1_, y1_, x2_, y2_}, face);
        zPen frame(static_cast<std::int32_t>(zPenStyle::InsideFrame), 1, kButtonLight);
        d_.pushPen(&frame);
        d_.pushBrush(zBrush::stock(zBrush::Stock::Hollow));
        d_.roundRect(x1_, y1_, x2_, y2_, 4, 4);
        d_.popBrush();
        d_.popPen();
        zPen dark(0, 0, kButtonDark);
        d_.pushPen(&dark);
        for (std::int32_t i = 0; i <= 1; ++i) {
            const zPoint shade[] = {{x2_ - i, y1_ + i}, {x2_ - i, y2_ - i}, {x1_ + i, y2_ - i}};
            d_.polyline(shade, 3);
        }
        d_.popPen();
    }

    // The developer's view: the field's type and number instead of its value.
    void paintFieldNumber(NumberPlace place) {
        RWCString text = getTypeName(type_) + ": " + intToString(fieldNo_);
        if (p_.extentOf(text).width > x2_ - x1_) {
            text = intToString(fieldNo_);
        }
        zPen dotted(static_cast<std::int32_t>(zPenStyle::Dot), 1, kLinkBlue);
        zColor typeColour;
        getTypeColor(typeColour, type_);
        zBrush typeBrush(typeColour);
        d_.pushPen(&dotted);
        d_.pushBrush(&typeBrush);
        p_.drawRectangle(x1_, y1_, x2_, y2_);
        const zColor before = d_.setTextColor(kScreenRed);
        const zDimension extent = p_.extentOf(text);
        switch (place) {
        case NumberPlace::Right:
            rightPlacement(text, extent);
            break;
        case NumberPlace::Wrapped:
            p_.drawWrappedText(x1_ + h_, y1_, x2_ - h_, y2_, text);
            break;
        case NumberPlace::Left:
            if (link_) {
                x1_ += b_;
                y1_ += b_;
            }
            leftPlacement(text, extent);
            break;
        case NumberPlace::None:
            break;
        }
        d_.setTextColor(before);
        d_.popBrush();
        d_.popPen();
    }

    // ---- The values, one painter for each kind.

    // A text, a list's choice: in its format block's font, colour, corner and rule, or clipped to
    // the field; a picture when the field shows one; on paper a text too wide is fitted to its room.
    void paintText() {
        RWCString text = fieldText(p_.values_, fieldNo_);
        if (type_ & PASSWORD_FIELD) {
            text = RWCString(kPasswordDot, text.length());
        }
        insideLinkFrame();
        std::optional<FormatBlock> block;
        if (startsWithCurrencySign(text) && hasFormatBlock(p_.values_, fieldNo_)) {
            block = openFormatBlock(text);
            text = block->text;
            const double a = block->averageWidth;
            const zDimension ink = p_.inkExtentOf(text);
            const std::int32_t wide = ink.width + static_cast<std::int32_t>(a);
            placeBlockBox(block->alignment, wide, ink.height, y2_);
            if (CControlData* record = p_.findRecord(fieldNo_)) {
                const std::int32_t grow = link_ ? b_ : 0;
                record->X1 = x1_ - grow;
                record->Y1 = y1_ - grow;
                record->X2 = x2_ + grow;
                record->Y2 = y2_ + grow;
            }
            drawTextRule(*block, y2_);
        } else {
            clipToField();
        }
        if ((type_ & LONG_DATE) && printer_) {
            text = shortenYearDigits(text);
        }
        if (type_ & BITMAP_FIELD) {
            if (const auto picture = loadFieldPicture(text)) {
                p_.drawBitmapStretched(x1_, y1_, x2_ - x1_ + 1, y2_ - y1_ + 1, *picture, &d_);
            }
        } else if (!text.isNull()) {
            const zDimension ink = p_.inkExtentOf(text);
            if (block) {
                d_.setBackgroundMode(zBackgroundMode::Transparent);
                const std::int32_t hA = static_cast<std::int32_t>(block->averageWidth / 2);
                const RWCString& align = block->alignment;
                if (align == "rightUp") {
                    p_.drawText(x2_ - hA - ink.width, y1_, x2_ - hA, y1_ + ink.height, text, 0);
                } else if (align == "leftUp") {
                    p_.drawText(x1_ + hA, y1_, x1_ + hA + ink.width, y1_ + ink.height, text, 0);
                } else if (align == "rightDown") {
                    p_.drawText(x2_ - hA - ink.width, y2_ - ink.height, x2_ - hA, y2_, text, 0);
                } else if (align == "leftDown") {
                    p_.drawText(x1_ + hA, y2_ - ink.height, x1_ + hA + ink.width, y2_, text, 0);
                } else {
                    leftPlacement(text, ink);
                }
            } else if (printer_ && !link_ && ink.width > x2_ - x1_ - 2 * h_) {
                d_.removeClip();
                const std::int32_t right = p_.paperRoom(fieldNo_, x1_, y1_, x2_, y2_);
                p_.drawFittedOnPaper(x1_ + h_, y1_, right - h_, p_.paperFloor(fieldNo_, x1_, y1_, right, y2_),
                                     text);
                clipToField();
            } else if (!printer_ && !link_ && enabled_ == 0 && ink.width > x2_ - x1_ - 2 * h_) {
                // A value that cannot be opened for editing shows that more follows.
                const RWCString shown = elidedToRoom(text, x2_ - x1_ - 2 * h_);
                leftPlacement(shown, p_.inkExtentOf(shown));
            } else {
                leftPlacement(text, ink);
            }
        }
        closeValue(block);
    }

    // The longest beginning of the text that fits the room with the ellipsis (CP1252 0x85) after it.
    RWCString elidedToRoom(const RWCString& text, std::int32_t room) {
        static const RWCString kEllipsis("\x85");
        std::size_t fits = 0, over = text.length();
        while (fits + 1 < over) {
            const std::size_t mid = (fits + over) / 2;
            if (p_.inkExtentOf(text(0, mid) + kEllipsis).width <= room) {
                fits = mid;
            } else {
                over = mid;
            }
        }
        RWCString shown = text(0, fits);
        shown = shown.strip(RWCString::trailing);
        return shown + kEllipsis;
    }

    // A number by its kind's picture, right-aligned; the controller's format block gives its font,
    // colour and rule; a zero shows only where the controller marks it.
    void paintNumber() {
        std::optional<FormatBlock> block;
        const RWCString controllerText = p_.askFieldText(fieldNo_);
        if (startsWithCurrencySign(controllerText)) {
            block = openFormatBlock(controllerText);
            zPen rule(0, 1, zColors::black);
            d_.pushPen(&rule);
            if (block->rule == 1) {
                p_.drawLine(x1_, y1_, x2_, y1_);
            } else if (block->rule == 2) {
                p_.drawLine(x1_, y2_, x2_, y2_);
            } else if (block->rule == 4) {
                const std::int32_t y = (y1_ + y2_) / 2;
                p_.drawLine(x1_, y, x2_, y);
            }
            d_.popPen();
        }
        const double* valuePointer = p_.values_.at(static_cast<std::uint32_t>(fieldNo_)).number;
        // A field that the page has but the document does not shows no number.
        if (valuePointer) {
            const bool forced = (type_ & FORCE_DECIMALS) != 0;
            const NumberPictures& pics = pictures();
            const zPicture* picture = &pics.whole;
            int decimals = 4;
            if (code_ == FLOAT_FIELD) {
                picture = forced ? &pics.floatForced : &pics.floatFree;
            } else if (code_ == DOUBLE_FIELD) {
                picture = forced ? &pics.doubleForced : &pics.doubleFree;
                decimals = 2;
            } else if (code_ == SINGLE_FIELD) {
                picture = forced ? &pics.singleForced : &pics.singleFree;
                decimals = 1;
            }
            const bool wideAllowed = code_ == LONG_FIELD && (type_ & DEFAULT_FILTER) && showLength_ == 0;
            const double v = roundToDecimals(decimals, *valuePointer);
            const RWCString plain = doubleToString(v, enabled_ == 0 ? 1 : 0);
            const RWCString formatted =
                plain.isNull() ? RWCString() : picture->formatNumber(stringToDouble(plain));
            RWCString text;
            if (p_.extentOf(formatted).width >= x2_ - x1_ && !wideAllowed) {
                text = pointToDecimalSeparator(plain);
            } else {
                text = formatted;
                const std::size_t n = text.length();
                if (!forced && n > 1 && text[n - 1] == '0' && text[n - 2] == getDecimalSeparator()) {
                    text = dropLastChar(dropLastChar(text));
                }
            }
            bool draw = true;
            if (v == 0.0) {
                if (!printZero_) {
                    draw = false;
                } else {
                    const std::int32_t marked = p_.askFieldMarked(fieldNo_);
                    if (enabled_ != 0 || !p_.showZeros) {
                        if (marked == 0) {
                            draw = false;
                        } else {
                            text = "0";
                        }
                    } else if (marked != 0) {
                        text = "0";
                    }
                }
            } else {
                p_.askFieldMarked(fieldNo_);
            }
            if (draw && !text.isNull()) {
                rightPlacement(text, p_.extentOf(text));
            }
        }
        closeValue(block);
    }

    void paintMemo() { p_.drawWrappedText(x1_ + h_, y1_, x2_ - h_, y2_, fieldText(p_.values_, fieldNo_)); }

    // A date (or a check box's mark) in the form its length and the display ask for; a format block
    // gives a box of the show length and its rule.
    void paintDate() {
        RWCString text = fieldText(p_.values_, fieldNo_);
        insideLinkFrame();
        std::optional<FormatBlock> block;
        if (startsWithCurrencySign(text) && hasFormatBlock(p_.values_, fieldNo_)) {
            block = openFormatBlock(text);
            text = block->text;
            const double a = block->averageWidth;
            const zTextMetrics metrics = d_.textMetrics();
            const std::int32_t bw = static_cast<std::int32_t>((showLength_ + 1) * a);
            const std::int32_t bh = metrics.height + metrics.externalLeading;
            // The rule stands on the bottom of the block box; the field keeps its own bottom.
            std::int32_t bottom = y2_;
            placeBlockBox(block->alignment, bw, bh, bottom);
            drawTextRule(*block, bottom);
        } else {
            clipToField();
        }
        if (type_ & LONG_DATE) {
            if (printer_) {
                text = shortenYearDigits(text);
            } else if (length_ == 8) {
                text = formatDateDashed(completeCentury(text, 1), 1);
            } else if (length_ == 10) {
                text = formatDateDashed(completeCentury(text, 1), 0);
            }
        } else if (length_ == 8) {
            text = completeCentury(text, 1);
        } else if (length_ == 10) {
            text = formatDateDashed(completeCentury(text, 1), 0);
        }
        if (!text.isNull()) {
            const zDimension extent = p_.extentOf(text);
            if (block && block->alignment == "right") {
                rightPlacement(text, extent);
            } else {
                leftPlacement(text, extent);
            }
        }
        closeValue(block);
    }

    // An enabled button's caption in the middle of its face.
    void paintButtonCaption() {
        if (enabled_ == 0) {
            return;
        }
        const RWCString text = fieldText(p_.values_, fieldNo_);
        const zDimension extent = p_.extentOf(text);
        const std::int32_t x = x1_ + (x2_ - x1_ + 1) / 2 - extent.width / 2;
        const std::int32_t y = y1_ + (y2_ - y1_ + 1) / 2 - extent.height / 2;
        if (!text.isNull()) {
            p_.drawText(x, y, x + extent.width, y + extent.height, text, 0);
        }
    }

    void paintTableChart() { p_.paintChart(x1_, y1_, x2_, y2_, fieldNo_); }

    // The first of the strip's six pictures, inside the button's frame.
    void paintPictureButton() {
        if (const auto strip = loadFieldPicture(fieldText(p_.values_, fieldNo_))) {
            x1_ += b_;
            y1_ += b_;
            const zBitmap first(strip->image().copy(0, 0, strip->width() / 6, strip->height()));
            if (first.width() > 0) {
                d_.drawBitmap(x1_, y1_, first);
            }
        }
    }

    void paintGraphics() { p_.paintGraphicsField(x1_, y1_, x2_, y2_, type_, fieldNo_); }

    // ---- What the painters share.

    void restorePicture() {
        if (p_.picturePresent_ && p_.pageBitmap_) {
            d_.bitBlt(x1_, y1_, x2_ - x1_ + 1, y2_ - y1_ + 1, *p_.pageBitmap_, x1_, y1_);
        } else {
            d_.fillRect({x1_, y1_, x2_, y2_}, d_.brush());
        }
    }
    void leftPlacement(const RWCString& text, zDimension extent) {
        p_.drawText(x1_ + h_, y1_, x1_ + h_ + extent.width, y1_ + extent.height, text, 0);
    }
    void rightPlacement(const RWCString& text, zDimension extent) {
        p_.drawText(x2_ - h_ - extent.width, y1_, x2_ - h_, y1_ + extent.height, text, 0);
    }
    void clipToField() {
        const zPoint o = d_.origin();
        d_.setClipRect({x1_ - 1 - o.x, y1_ - 1 - o.y, x2_ + 1 - o.x, y2_ + 1 - o.y});
    }
    // A link's value stands inside its frame.
    void insideLinkFrame() {
        if (link_) {
            x1_ += b_;
            y1_ += b_;
            x2_ -= b_;
            y2_ -= b_;
        }
    }
    FormatBlock openFormatBlock(const RWCString& textWithSign) {
        return applyFormatFont(d_, textWithSign, p_.fontEnlargement, p_.zoomY,
                               link_ && p_.hoveredField == fieldNo_ && !printer_);
    }
    // The end of a value: its block's font and colour, or else the clip, are given up.
    void closeValue(std::optional<FormatBlock>& block) {
        if (block) {
            endFormatBlock(d_, *block);
        } else {
            d_.removeClip();
        }
    }
    // A text's block box of the given size moves into the corner its alignment names; `bottom` is
    // the edge the rule below the text stands on, and the edge a box at the bottom rises from.
    void placeBlockBox(const RWCString& align, std::int32_t wide, std::int32_t high, std::int32_t& bottom) {
        if (align == "rightUp") {
            x1_ = x2_ - wide;
            bottom = y1_ + high;
        } else if (align == "leftUp") {
            x2_ = x1_ + wide;
            bottom = y1_ + high;
        } else if (align == "rightDown") {
            x1_ = x2_ - wide;
            y1_ = bottom - high;
        } else if (align == "leftDown") {
            x2_ = x1_ + wide;
            y1_ = bottom - high;
        }
    }
    // The rule of a text's block: below the text (2, 4) or above it (1).
    void drawTextRule(const FormatBlock& block, std::int32_t bottom) {
        zPen rule(0, 1, zColors::black);
        d_.pushPen(&rule);
        if (block.rule == 2 || block.rule == 4) {
            p_.drawLine(x1_ + 30, bottom, x2_, bottom);
        } else if (block.rule == 1) {
            p_.drawLine(x1_ + 50, y1_, x2_, y1_);
        }
        d_.popPen();
    }

    CFormInterior& p_;
    zDisplay& d_;
    const bool printer_;
    std::int32_t x1_, y1_, x2_, y2_;
    const std::uint32_t type_;
    const std::uint32_t code_;
    const std::int32_t fieldNo_;
    const std::int32_t enabled_;
    const std::int32_t length_;
    const std::int32_t showLength_;
    const bool highlighted_;
    const bool link_;
    // Half the first font's character width: a value's margin in its box.
    const std::int32_t h_;
    // The frame of a link or a picture button.
    const std::int32_t b_;
    bool boxed_ = true;
    bool printZero_ = true;
};

void CFormInterior::paintField(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2,
                               std::uint32_t type, std::int32_t fieldNo, std::int32_t enabled,
                               std::int32_t length, std::int32_t showLength, std::int32_t hasHighlight) {
    FieldPainter(*this, {X1, Y1, X2, Y2}, type, fieldNo, enabled, length, showLength, hasHighlight != 0)
        .paint();
}
