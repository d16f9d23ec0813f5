// The painting of the fields' values onto the page, on the screen and on paper: visibility, colours,
// field boxes (screen only), the developer's field-number view, and every kind of value: texts with
// their format blocks, numbers, memos, check boxes and dates, button captions, charts of table
// fields, picture buttons, graphics fields (pictures, texts and bars) and pictures in text fields.

#include "forms/view/CFormInterior.h"

#include "forms/view/CChart.h"
#include "forms/view/CEmfControl.h"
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

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

constexpr std::uint32_t kNoHighlight = 0x00FFFFFF;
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

} // namespace

int CFormInterior::paintFields() {
    if (!fonts_[1]) {
        return 1;
    }
    zDisplay& d = *display();
    d.setBackgroundMode(zBackgroundMode::Transparent);
    zBrush white(zColors::white);
    zPen black(0, 0, zColors::black);
    d.pushFont(fonts_[1].get());
    d.pushBrush(&white);
    d.pushPen(&black);
    // The controller answers questions while the fields are painted; should it rebuild the page
    // meanwhile, the walk stops instead of reading a list that is gone.
    const std::uint64_t generation = recordsGeneration_;
    if (records_) {
        for (auto it = records_->begin(); controlsLoaded && it != records_->end(); ++it) {
            const CControlData r = *it;
            const std::uint32_t colour = getHighlight(r.ControlNo);
            std::optional<zBrush> brush;
            if (colour != kNoHighlight) {
                brush.emplace(zColor::fromColorRef(colour));
            } else if (r.Enabled == 0) {
                brush.emplace(d.backgroundColor());
            }
            if (brush) {
                d.pushBrush(&*brush);
            }
            zFont* linkFont = (r.Type & HYPERLINK_FIELD) && !d.isPrinter() ? fonts_[3].get() : nullptr;
            zFont* buttonFont = (r.Type & BUTTON_FIELD) == BUTTON_FIELD ? fonts_[4].get() : nullptr;
            if (linkFont) {
                d.pushFont(linkFont);
            }
            if (buttonFont) {
                d.pushFont(buttonFont);
            }
            paintField(r.X1, r.Y1, r.X2, r.Y2, r.Type, r.ControlNo, r.Enabled, r.Length, r.ShowLength,
                       colour != kNoHighlight ? 1 : 0);
            if (buttonFont) {
                d.popFont();
            }
            if (linkFont) {
                d.popFont();
            }
            if (brush) {
                d.popBrush();
            }
            if (recordsGeneration_ != generation) {
                break;
            }
        }
    }
    d.popPen();
    d.popBrush();
    d.popFont();
    return 1;
}

namespace {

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

void CFormInterior::paintField(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2,
                               std::uint32_t type, std::int32_t fieldNo, std::int32_t enabled,
                               std::int32_t length, std::int32_t showLength, std::int32_t hasHighlight) {
    zDisplay& d = *display();
    const bool printer = d.isPrinter();

    // 1. Only the fields in the area being painted.
    if (std::max(X1, clipRect.left) > std::min(X2, clipRect.right) ||
        std::max(Y1, clipRect.top) > std::min(Y2, clipRect.bottom)) {
        return;
    }

    // 2. Visibility on this display.
    bool visible = true;
    if ((type & NO_DISPLAY) && !fieldNumberMode) {
        visible = false;
    }
    if (sinkObject_ && sinkOperation_ && !fieldNumberMode) {
        visible = askFieldHidden(fieldNo) == 0;
    }
    if ((type & PRINTER_DISPLAY) && !fieldNumberMode) {
        visible = false;
    }
    bool printZero = true;
    if (printer) {
        if (filterPrint && (type & DEFAULT_FILTER)) {
            visible = false;
        }
        if (type & PRINTER_DISPLAY) {
            visible = true;
        }
        if (type & SCREEN_DISPLAY) {
            visible = false;
        }
        // A link is a command of the screen; paper shows none.
        if ((type & HYPERLINK_FIELD) && !(type & PRINTER_DISPLAY)) {
            visible = false;
        }
        if ((type & FIELD_PRINT_MODE) && !graphicsLoaded) {
            visible = false;
        }
        if (type & NO_ZERO_PRINT) {
            printZero = false;
        }
    }
    if (!visible) {
        return;
    }

    // 3. The text colour.
    const zColor keptColour = d.textColor();
    const bool link = (type & HYPERLINK_FIELD) != 0;
    bool boxed = true;
    if (link) {
        d.setTextColor(kLinkBlue);
        boxed = false;
    } else if (type & SCREEN_DISPLAY) {
        d.setTextColor(kScreenRed);
    } else {
        d.setTextColor(baseFontColour);
        boxed = (type & BITMAPBUTTON_FIELD) == 0;
    }

    const double m = firstFontCharWidth;
    const std::int32_t h = static_cast<std::int32_t>(m / 2);
    const std::int32_t b = controlFrameWidth;
    const std::uint32_t code = fieldTypeCode(type);

    auto restorePicture = [&] {
        if (picturePresent_ && pageBitmap_) {
            d.bitBlt(X1, Y1, X2 - X1 + 1, Y2 - Y1 + 1, *pageBitmap_, X1, Y1);
        } else {
            d.fillRect({X1, Y1, X2, Y2}, d.brush());
        }
    };
    auto leftPlacement = [&](const RWCString& text, zDimension extent) {
        drawText(X1 + h, Y1, X1 + h + extent.width, Y1 + extent.height, text, 0);
    };
    auto rightPlacement = [&](const RWCString& text, zDimension extent) {
        drawText(X2 - h - extent.width, Y1, X2 - h, Y1 + extent.height, text, 0);
    };
    auto clipToField = [&] {
        const zPoint o = d.origin();
        d.setClipRect({X1 - 1 - o.x, Y1 - 1 - o.y, X2 + 1 - o.x, Y2 + 1 - o.y});
    };
    // A link's value stands inside its frame.
    auto insideLinkFrame = [&] {
        if (link) {
            X1 += b;
            Y1 += b;
            X2 -= b;
            Y2 -= b;
        }
    };
    auto openFormatBlock = [&](const RWCString& textWithSign) {
        return applyFormatFont(d, textWithSign, fontEnlargement, zoomY,
                               link && hoveredField == fieldNo && !printer);
    };
    // The end of a value: its block's font and colour, or else the clip, are given up.
    auto closeValue = [&](std::optional<FormatBlock>& block) {
        if (block) {
            endFormatBlock(d, *block);
        } else {
            d.removeClip();
        }
    };
    // A text's block box of the given size moves into the corner its alignment names; `bottom` is
    // the edge the rule below the text stands on, and the edge a box at the bottom rises from.
    auto placeBlockBox = [&](const RWCString& align, std::int32_t wide, std::int32_t high,
                             std::int32_t& bottom) {
        if (align == "rightUp") {
            X1 = X2 - wide;
            bottom = Y1 + high;
        } else if (align == "leftUp") {
            X2 = X1 + wide;
            bottom = Y1 + high;
        } else if (align == "rightDown") {
            X1 = X2 - wide;
            Y1 = bottom - high;
        } else if (align == "leftDown") {
            X2 = X1 + wide;
            Y1 = bottom - high;
        }
    };
    // The rule of a text's block: below the text (2, 4) or above it (1).
    auto drawTextRule = [&](const FormatBlock& block, std::int32_t bottom) {
        zPen rule(0, 1, zColors::black);
        d.pushPen(&rule);
        if (block.rule == 2 || block.rule == 4) {
            drawLine(X1 + 30, bottom, X2, bottom);
        } else if (block.rule == 1) {
            drawLine(X1 + 50, Y1, X2, Y1);
        }
        d.popPen();
    };

    // 4. Background and field box: the screen only.
    if (!printer) {
        if (!boxed) {
            restorePicture();
            if (!link && hoveredField == fieldNo) {
                const std::int32_t cx = extentOf(fieldText(values_, fieldNo)).width;
                const std::int32_t k = 3 * h;
                const std::int32_t right =
                    cx == 0 ? X2 - 2 : std::min(X2 - 2, X1 + std::min(cx + k, X2 - X1 - 1));
                zPen light(0, 0, zColors::white);
                zPen shadow(0, 0, kShadowGrey);
                d.pushPen(&light);
                const zPoint top[] = {{right - 1, Y1 + 2}, {X1 + 2, Y1 + 2}, {X1 + 2, Y2 - 2}};
                d.polyline(top, 3);
                d.popPen();
                d.pushPen(&shadow);
                const zPoint outer[] = {{X1 + 2, Y2 - 3}, {right - 1, Y2 - 3}, {right - 1, Y1 + 1}};
                d.polyline(outer, 3);
                const zPoint inner[] = {{X1 + 3, Y2 - 4}, {right - 2, Y2 - 4}, {right - 2, Y1 + 2}};
                d.polyline(inner, 3);
                d.popPen();
            }
        } else if (enabled == 0) {
            if (picturePresent_ && !hasHighlight) {
                restorePicture();
            } else {
                d.fillRect({X1, Y1, X2, Y2}, d.brush());
            }
        } else if ((type & BUTTON_FIELD) == BUTTON_FIELD) {
            zBrush face(buttonFace());
            d.fillRect({X1, Y1, X2, Y2}, face);
            zPen frame(static_cast<std::int32_t>(zPenStyle::InsideFrame), 1, kButtonLight);
            d.pushPen(&frame);
            d.pushBrush(zBrush::stock(zBrush::Stock::Hollow));
            d.roundRect(X1, Y1, X2, Y2, 4, 4);
            d.popBrush();
            d.popPen();
            zPen dark(0, 0, kButtonDark);
            d.pushPen(&dark);
            for (std::int32_t i = 0; i <= 1; ++i) {
                const zPoint shade[] = {{X2 - i, Y1 + i}, {X2 - i, Y2 - i}, {X1 + i, Y2 - i}};
                d.polyline(shade, 3);
            }
            d.popPen();
        } else {
            d.fillRect({X1, Y1, X2, Y2}, d.brush());
            zPen frame(static_cast<std::int32_t>(zPenStyle::InsideFrame), 1, zColors::black);
            std::optional<zBrush> fill;
            if (!hasHighlight) {
                fill.emplace(askCalcHelp(fieldNo) != 0 ? kHelpGreen : zColors::white);
            }
            d.pushPen(&frame);
            if (fill) {
                d.pushBrush(&*fill);
            }
            d.roundRect(X1, Y1, X2, Y2, 4, 4);
            if (fill) {
                d.popBrush();
            }
            d.popPen();
        }
    }

    // 5. The developer's view: the field's type and number instead of its value.
    if (fieldNumberMode) {
        RWCString text = getTypeName(type) + ": " + intToString(fieldNo);
        if (extentOf(text).width > X2 - X1) {
            text = intToString(fieldNo);
        }
        zPen dotted(static_cast<std::int32_t>(zPenStyle::Dot), 1, kLinkBlue);
        zColor typeColour;
        getTypeColor(typeColour, type);
        zBrush typeBrush(typeColour);
        d.pushPen(&dotted);
        d.pushBrush(&typeBrush);
        drawRectangle(X1, Y1, X2, Y2);
        const zColor before = d.setTextColor(kScreenRed);
        const zDimension extent = extentOf(text);
        switch (code) {
        case DOUBLE_FIELD:
        case FLOAT_FIELD:
        case LONG_FIELD:
        case SINGLE_FIELD:
            rightPlacement(text, extent);
            break;
        case MEMO_FIELD:
            drawWrappedText(X1 + h, Y1, X2 - h, Y2, text);
            break;
        case TEXT_FIELD:
        case CHECK_BOX:
        case TABLE_FIELD:
        case BITMAPBUTTON_FIELD:
        case GRAPHICS_FIELD:
        case DATE_FIELD:
        case COMBOBOX_FIELD:
        case BUTTON_FIELD:
        case COMBOBOXFULL_FIELD:
            if (link) {
                X1 += b;
                Y1 += b;
            }
            leftPlacement(text, extent);
            break;
        default:
            break;
        }
        d.setTextColor(before);
        d.popBrush();
        d.popPen();
        d.setTextColor(keptColour);
        return;
    }

    // 6. The value.
    switch (code) {
    case TEXT_FIELD:
    case COMBOBOX_FIELD:
    case COMBOBOXFULL_FIELD: {
        RWCString text = fieldText(values_, fieldNo);
        insideLinkFrame();
        std::optional<FormatBlock> block;
        if (startsWithCurrencySign(text)) {
            block = openFormatBlock(text);
            text = block->text;
            const double a = block->averageWidth;
            const zDimension ink = inkExtentOf(text);
            const std::int32_t wide = ink.width + static_cast<std::int32_t>(a);
            placeBlockBox(block->alignment, wide, ink.height, Y2);
            if (CControlData* record = findRecord(fieldNo)) {
                const std::int32_t grow = link ? b : 0;
                record->X1 = X1 - grow;
                record->Y1 = Y1 - grow;
                record->X2 = X2 + grow;
                record->Y2 = Y2 + grow;
            }
            drawTextRule(*block, Y2);
        } else {
            clipToField();
        }
        if ((type & LONG_DATE) && printer) {
            text = shortenYearDigits(text);
        }
        if (type & BITMAP_FIELD) {
            if (const auto picture = loadFieldPicture(text)) {
                drawBitmapStretched(X1, Y1, X2 - X1 + 1, Y2 - Y1 + 1, *picture, &d);
            }
        } else if (!text.isNull()) {
            const zDimension ink = inkExtentOf(text);
            if (block) {
                d.setBackgroundMode(zBackgroundMode::Transparent);
                const std::int32_t hA = static_cast<std::int32_t>(block->averageWidth / 2);
                const RWCString& align = block->alignment;
                if (align == "rightUp") {
                    drawText(X2 - hA - ink.width, Y1, X2 - hA, Y1 + ink.height, text, 0);
                } else if (align == "leftUp") {
                    drawText(X1 + hA, Y1, X1 + hA + ink.width, Y1 + ink.height, text, 0);
                } else if (align == "rightDown") {
                    drawText(X2 - hA - ink.width, Y2 - ink.height, X2 - hA, Y2, text, 0);
                } else if (align == "leftDown") {
                    drawText(X1 + hA, Y2 - ink.height, X1 + hA + ink.width, Y2, text, 0);
                } else {
                    leftPlacement(text, ink);
                }
            } else if (printer && !link && ink.width > X2 - X1 - 2 * h) {
                d.removeClip();
                const std::int32_t right = paperRoom(fieldNo, X1, Y1, X2, Y2);
                drawFittedOnPaper(X1 + h, Y1, right - h, paperFloor(fieldNo, X1, Y1, right, Y2), text);
                clipToField();
            } else {
                leftPlacement(text, ink);
            }
        }
        closeValue(block);
        break;
    }
    case DOUBLE_FIELD:
    case FLOAT_FIELD:
    case LONG_FIELD:
    case SINGLE_FIELD: {
        std::optional<FormatBlock> block;
        const RWCString controllerText = askFieldText(fieldNo);
        if (startsWithCurrencySign(controllerText)) {
            block = openFormatBlock(controllerText);
            zPen rule(0, 1, zColors::black);
            d.pushPen(&rule);
            if (block->rule == 1) {
                drawLine(X1, Y1, X2, Y1);
            } else if (block->rule == 2) {
                drawLine(X1, Y2, X2, Y2);
            } else if (block->rule == 4) {
                const std::int32_t y = (Y1 + Y2) / 2;
                drawLine(X1, y, X2, y);
            }
            d.popPen();
        }
        const double* valuePointer = values_.at(static_cast<std::uint32_t>(fieldNo)).number;
        // A field that the page has but the document does not shows no number.
        if (valuePointer) {
            const bool forced = (type & FORCE_DECIMALS) != 0;
            const NumberPictures& p = pictures();
            const zPicture* picture = &p.whole;
            int decimals = 4;
            if (code == FLOAT_FIELD) {
                picture = forced ? &p.floatForced : &p.floatFree;
            } else if (code == DOUBLE_FIELD) {
                picture = forced ? &p.doubleForced : &p.doubleFree;
                decimals = 2;
            } else if (code == SINGLE_FIELD) {
                picture = forced ? &p.singleForced : &p.singleFree;
                decimals = 1;
            }
            const bool wideAllowed = code == LONG_FIELD && (type & DEFAULT_FILTER) && showLength == 0;
            const double v = roundToDecimals(decimals, *valuePointer);
            const RWCString plain = doubleToString(v, enabled == 0 ? 1 : 0);
            const RWCString formatted =
                plain.isNull() ? RWCString() : picture->formatNumber(stringToDouble(plain));
            RWCString text;
            if (extentOf(formatted).width >= X2 - X1 && !wideAllowed) {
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
                if (!printZero) {
                    draw = false;
                } else {
                    const std::int32_t marked = askFieldMarked(fieldNo);
                    if (enabled != 0 || !showZeros) {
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
                askFieldMarked(fieldNo);
            }
            if (draw && !text.isNull()) {
                rightPlacement(text, extentOf(text));
            }
        }
        closeValue(block);
        break;
    }
    case MEMO_FIELD:
        drawWrappedText(X1 + h, Y1, X2 - h, Y2, fieldText(values_, fieldNo));
        break;
    case CHECK_BOX:
    case DATE_FIELD: {
        RWCString text = fieldText(values_, fieldNo);
        insideLinkFrame();
        std::optional<FormatBlock> block;
        if (startsWithCurrencySign(text)) {
            block = openFormatBlock(text);
            text = block->text;
            const double a = block->averageWidth;
            const zTextMetrics metrics = d.textMetrics();
            const std::int32_t bw = static_cast<std::int32_t>((showLength + 1) * a);
            const std::int32_t bh = metrics.height + metrics.externalLeading;
            // The rule stands on the bottom of the block box; the field keeps its own bottom.
            std::int32_t bottom = Y2;
            placeBlockBox(block->alignment, bw, bh, bottom);
            drawTextRule(*block, bottom);
        } else {
            clipToField();
        }
        if (type & LONG_DATE) {
            if (printer) {
                text = shortenYearDigits(text);
            } else if (length == 8) {
                text = formatDateDashed(completeCentury(text, 1), 1);
            } else if (length == 10) {
                text = formatDateDashed(completeCentury(text, 1), 0);
            }
        } else if (length == 8) {
            text = completeCentury(text, 1);
        } else if (length == 10) {
            text = formatDateDashed(completeCentury(text, 1), 0);
        }
        if (!text.isNull()) {
            const zDimension extent = extentOf(text);
            if (block && block->alignment == "right") {
                rightPlacement(text, extent);
            } else {
                leftPlacement(text, extent);
            }
        }
        closeValue(block);
        break;
    }
    case BUTTON_FIELD:
        if (enabled != 0) {
            const RWCString text = fieldText(values_, fieldNo);
            const zDimension extent = extentOf(text);
            const std::int32_t x = X1 + (X2 - X1 + 1) / 2 - extent.width / 2;
            const std::int32_t y = Y1 + (Y2 - Y1 + 1) / 2 - extent.height / 2;
            if (!text.isNull()) {
                drawText(x, y, x + extent.width, y + extent.height, text, 0);
            }
        }
        break;
    case TABLE_FIELD:
        paintChart(X1, Y1, X2, Y2, fieldNo);
        break;
    case BITMAPBUTTON_FIELD:
        if (const auto strip = loadFieldPicture(fieldText(values_, fieldNo))) {
            X1 += b;
            Y1 += b;
            const zBitmap first(strip->image().copy(0, 0, strip->width() / 6, strip->height()));
            if (first.width() > 0) {
                d.drawBitmap(X1, Y1, first);
            }
        }
        break;
    case GRAPHICS_FIELD:
        paintGraphicsField(X1, Y1, X2, Y2, type, fieldNo);
        break;
    default:
        break;
    }

    // 7. The text colour as it was.
    d.setTextColor(keptColour);
}

void CFormInterior::paintGraphicsField(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2,
                                       std::uint32_t type, std::int32_t fieldNo) {
    zDisplay& d = *display();
    const RWCString value = fieldText(values_, fieldNo);
    const std::int32_t h = static_cast<std::int32_t>(firstFontCharWidth / 2);
    const std::int32_t b = controlFrameWidth;
    const int kind = fieldTextKind(value);
    if (kind == 2) {
        RWCString text = value;
        removeHashMark(value, text);
        if ((type & LONG_DATE) && d.isPrinter()) {
            text = shortenYearDigits(text);
        }
        if (type & HYPERLINK_FIELD) {
            X1 += b;
            Y1 += b;
            X2 -= b;
            Y2 -= b;
        }
        if (type & BITMAP_FIELD) {
            if (const auto picture = loadFieldPicture(text)) {
                drawBitmapStretched(X1, Y1, X2 - X1 + 1, Y2 - Y1 + 1, *picture, &d);
            }
        } else if (!text.isNull()) {
            const zDimension extent = extentOf(text);
            drawText(X1 + h, Y1, X1 + h + extent.width, Y1 + extent.height, text, 0);
        }
        return;
    }
    if (kind != 1) {
        return;
    }
    const CBarDescription bar = parseBarDescription(value);
    if (bar.direction == 0 || bar.fraction == 0.0) {
        return;
    }
    const std::int32_t W = X2 - X1 + 1, H = Y2 - Y1 + 1;
    const double f = bar.fraction, f2 = bar.secondFraction;
    const std::int32_t A = static_cast<std::int32_t>(W * (1 - f));
    const std::int32_t B = static_cast<std::int32_t>(H * (1 - f));
    const std::int32_t C = static_cast<std::int32_t>(W * (1 - f2) * f);
    const std::int32_t D = static_cast<std::int32_t>(H * (1 - f2) * f);
    std::int32_t l = X1, t = Y1, r = X2, bt = Y2;
    switch (bar.direction) {
    case 1:
        r = X2 - A;
        break;
    case 2:
        l = X1 + A;
        break;
    case 3:
        t = Y1 + B;
        break;
    case 4:
        bt = Y2 - B;
        break;
    default:
        break;
    }
    d.fillRect({l, t, r, bt}, zBrush(zColor::fromColorRef(static_cast<std::uint32_t>(bar.colour))));
    if (f2 != 0.0) {
        switch (bar.direction) {
        case 1:
            l = X1 + C;
            break;
        case 2:
            r = X2 - C;
            break;
        case 3:
            bt = Y2 - D;
            break;
        case 4:
            t = Y1 + D;
            break;
        default:
            break;
        }
        d.fillRect({l, t, r, bt}, zBrush(zColor::fromColorRef(static_cast<std::uint32_t>(bar.secondColour))));
    }
    if (bar.value == 0.0) {
        return;
    }
    const RWCString label = bar.label.isNull() ? formatAmount(doubleToString(bar.value, 0), 0) : bar.label;
    const zDimension extent = extentOf(label);
    const std::int32_t w = extent.width, th = extent.height;
    const std::int32_t dy = std::max((bt - t + 1 - th) / 2, 0);
    switch (bar.direction) {
    case 1:
        drawText(l + std::max((r - l + 1 - w) / 2, 0), t + dy, X2, Y2, label, 0);
        break;
    case 2:
        drawText(r - w - std::max((r - l + 1 - w) / 2, 0), t + dy, X2, Y2, label, 0);
        break;
    case 3:
    case 4:
        if (fonts_[2]) {
            d.pushFont(fonts_[2].get());
            drawText(l, bt - std::max((bt - t + 1 - w) / 2, 0), X2, Y1, label, 1);
            d.popFont();
        }
        break;
    default:
        break;
    }
}

void CFormInterior::paintChart(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2,
                               std::int32_t fieldNo) {
    zDisplay& d = *display();
    const std::int32_t w = X2 - X1 + 1, h = Y2 - Y1 + 1;
    const CFieldTable* table = values_.at(static_cast<std::uint32_t>(fieldNo)).table;
    if (!table || w <= 0 || h <= 0) {
        return;
    }
    // The chart's bitmap holds the page picture under the field as its background; a page without
    // picture gives the chart a white one.
    zBitmapDisplay bitmap(w, h, &d);
    if (picturePresent_ && picture_) {
        if (pageBitmap_) {
            bitmap.bitBlt(0, 0, w, h, *pageBitmap_, X1, Y1);
        } else {
            CEmfControl& picture = *picture_;
            const zRect target{picture.targetLeft, picture.targetTop, picture.targetRight,
                               picture.targetBottom};
            zDisplay* targetDisplay = picture.targetDisplay;
            picture.targetDisplay = &bitmap;
            picture.targetLeft -= X1;
            picture.targetRight -= X1;
            picture.targetTop -= Y1;
            picture.targetBottom -= Y1;
            picture.play(0);
            picture.targetLeft = target.left;
            picture.targetTop = target.top;
            picture.targetRight = target.right;
            picture.targetBottom = target.bottom;
            picture.targetDisplay = targetDisplay;
        }
    }
    drawFieldTableChart(*table, bitmap, w, h, false);
    bitmap.finish();
    d.bitBlt(X1, Y1, w, h, bitmap, 0, 0);
}

std::int32_t CFormInterior::paperRoom(std::int32_t fieldNo, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                      std::int32_t y2) const {
    // The room of a field on paper reaches to what stands next on its right in its row: a fixed
    // text or another field that paper shows, less a blank's width; never less than the box.
    const std::int32_t gap = static_cast<std::int32_t>(firstFontCharWidth);
    std::int32_t room = std::numeric_limits<std::int32_t>::max();
    auto consider = [&](std::int32_t left, std::int32_t top, std::int32_t bottom) {
        if (left > x1 && top < y2 && y1 < bottom) {
            room = std::min(room, left - gap);
        }
    };
    if (items_ && graphicsLoaded) {
        for (const CGraphicItem& item : *items_) {
            if (item.getKind() == CGraphicItem::TEXT || item.getKind() == CGraphicItem::TEXT_BY_NUMBER) {
                consider(std::min(item.getX1(), item.getX2()), std::min(item.getY1(), item.getY2()),
                         std::max(item.getY1(), item.getY2()));
            }
        }
    }
    if (records_) {
        for (const CControlData& record : *records_) {
            if (record.ControlNo != fieldNo && !(record.Type & HYPERLINK_FIELD)) {
                consider(record.X1, record.Y1, record.Y2);
            }
        }
    }
    if (room == std::numeric_limits<std::int32_t>::max()) {
        room = x2;
    }
    if (display()->resX() > 0) {
        room = std::min(room, display()->resX() - gap);
    }
    return std::max(room, x2);
}

std::int32_t CFormInterior::paperFloor(std::int32_t fieldNo, std::int32_t x1, std::int32_t y1,
                                       std::int32_t x2, std::int32_t y2) const {
    // The room of a field on paper reaches down to what stands next below it in its columns, less
    // a tenth of a line; never less than the box.
    const std::int32_t gap = static_cast<std::int32_t>(firstFontLineHeight / 10);
    std::int32_t floor = std::numeric_limits<std::int32_t>::max();
    auto consider = [&](std::int32_t left, std::int32_t right, std::int32_t top) {
        if (top >= y2 && left < x2 && x1 < right) {
            floor = std::min(floor, top - gap);
        }
    };
    if (items_ && graphicsLoaded) {
        for (const CGraphicItem& item : *items_) {
            if (item.getKind() == CGraphicItem::TEXT || item.getKind() == CGraphicItem::TEXT_BY_NUMBER ||
                item.getKind() == CGraphicItem::LINE) {
                consider(std::min(item.getX1(), item.getX2()), std::max(item.getX1(), item.getX2()),
                         std::min(item.getY1(), item.getY2()));
            }
        }
    }
    if (records_) {
        for (const CControlData& record : *records_) {
            if (record.ControlNo != fieldNo && !(record.Type & HYPERLINK_FIELD)) {
                consider(record.X1, record.X2, record.Y1);
            }
        }
    }
    if (floor == std::numeric_limits<std::int32_t>::max()) {
        return y2;
    }
    // No further than a second line.
    return std::max(y2, std::min(floor, y2 + (y2 - y1)));
}

void CFormInterior::drawFittedOnPaper(std::int32_t left, std::int32_t top, std::int32_t right,
                                      std::int32_t bottom, const RWCString& text) {
    // A text wider than its room is printed whole: in the largest size down to half the field's
    // font at which it fits on one line, or else broken at its blanks into the lines the box's
    // height holds; what still does not fit ends with whole letters at the room's edge.
    zDisplay& d = *display();
    const zFontDesc base = d.font().desc();
    const std::int32_t width = std::max<std::int32_t>(1, right - left);
    const std::int32_t height = std::max<std::int32_t>(1, bottom - top);
    const std::int32_t fullLine = std::max<std::int32_t>(1, d.textExtent("Ag").height);
    auto wrap = [&](std::vector<RWCString>& lines) {
        lines.clear();
        RWCString line;
        std::size_t start = 0;
        const std::string& all = text.std();
        while (start <= all.size()) {
            std::size_t end = all.find(' ', start);
            if (end == std::string::npos) {
                end = all.size();
            }
            const RWCString word(all.substr(start, end - start));
            const RWCString joined = line.isNull() ? word : line + " " + word;
            if (!line.isNull() && d.textExtent(joined).width > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = joined;
            }
            start = end + 1;
        }
        if (!line.isNull()) {
            lines.push_back(line);
        }
    };
    std::unique_ptr<zFont> font;
    std::vector<RWCString> lines;
    std::int32_t lineHeight = fullLine;
    for (int percent = 95; percent >= 50; percent -= 5) {
        zFontDesc smaller = base;
        smaller.height = base.height * percent / 100;
        smaller.width = base.width * percent / 100;
        font = zFontFactory::make(smaller);
        d.pushFont(font.get());
        lineHeight = std::max<std::int32_t>(1, d.textExtent("Ag").height);
        const bool oneLine = d.textExtent(text).width <= width;
        if (oneLine) {
            lines = {text};
        } else {
            wrap(lines);
        }
        bool fits = static_cast<std::int32_t>(lines.size()) * lineHeight <= std::max(height, lineHeight);
        for (const RWCString& line : lines) {
            fits = fits && d.textExtent(line).width <= width;
        }
        if (fits || percent == 50) {
            break;
        }
        d.popFont();
    }
    // Only the lines the box holds (at least one), each cut to whole letters.
    const std::size_t held = static_cast<std::size_t>(std::max<std::int32_t>(1, height / lineHeight));
    if (lines.size() > held) {
        lines.resize(held);
    }
    // A single line keeps the baseline of the field's font.
    std::int32_t y = lines.size() == 1 ? top + (fullLine - lineHeight) * 3 / 4 : top;
    for (RWCString line : lines) {
        while (line.length() > 1 && d.textExtent(line).width > width) {
            line = RWCString(line.std().substr(0, line.length() - 1));
        }
        const zDimension extent = d.textExtent(line);
        drawText(left, y, left + extent.width, y + extent.height, line, 0);
        y += lineHeight;
    }
    d.popFont();
}
