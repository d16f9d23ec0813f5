// Drawing a page in its layers (picture, graphic items, field values, overlay, developer caption),
// the display preparation that rebuilds the page for a new display, the font-enlargement toggle and
// the teardown.

#include "forms/view/CFormInterior.h"

#include "forms/view/CEmfControl.h"

#include "forms/model/FieldTypes.h"

#include "core/NumberText.h"

#include <optional>

namespace {

// Paints a page layer by layer and rebuilds what that painting depends on. draw stores the
// display's paint rectangle in clipRect and then runs the layers from back to front, so a later
// one covers an earlier one. The layers share clipRect, picture_, items_ and the graphicsLoaded
// flag, and they select pens, brushes and fonts as a stack on the display, where each push needs
// its pop before the object dies. rebuild renews scale, scrollers, fonts, graphics and controls in
// one fixed sequence. It runs from prepareDisplay when rebuildOnSetUp is set, and from the font
// toggle on pages with a picture.
constexpr zColor kRed{255, 0, 0};
constexpr zColor kBlue{0, 0, 255};

zColor itemColour(const CGraphicItem& item) {
    return zColor(item.getColorRd(), item.getColorGr(), item.getColorBl());
}

} // namespace

int CFormInterior::prepareDisplay() {
    forgetMeasures();
    CPane::prepareDisplay();
    if (rebuildOnSetUp) {
        rebuild();
    }
    return 0;
}

int CFormInterior::rebuild() {
    computeScale();
    smallFontsLimit = measureSmallFontsLimit();
    hidePopupText();
    deleteScroller();
    createScrollers();
    deleteFonts();
    makeFonts();
    releaseGraphics();
    // The flag is read after releaseGraphics, so the reload depends on the release leaving it set.
    // The controls below follow the same pattern.
    if (graphicsLoaded) {
        loadGraphics();
    }
    releaseControls();
    if (controlsLoaded) {
        loadControlRecords();
    }
    focusCurrentField(1);
    refreshFields();
    if (!display()->isPrinter()) {
        updateScrollRanges();
    }
    invalidateAll(true);
    return 1;
}

// Only stores the text and the flag; nothing is invalidated here, so the change shows at the next
// paint. A null text switches the overlay off.
void CFormInterior::setOverlayText(const RWCString& text) {
    overlayText_ = text;
    overlayShown_ = text.isNull() ? 0 : 1;
}

void CFormInterior::toggleFontEnlargement() {
    // The step flips its sign on each call, so two calls cancel out; a step of 0 stays 0.
    const std::int32_t value = -fontEnlargement;
    if (picturePresent_) {
        setFontEnlargement(value);
        rebuild();
    } else {
        setFontEnlargement(value);
        if (graphicsLoaded && items_) {
            for (CGraphicItem& item : *items_) {
                if (!graphicsLoaded) {
                    break;
                }
                if (item.getKind() != CGraphicItem::FONT) {
                    continue;
                }
                // With a step of 20 and zoomY 1.5, a height of 100 becomes 130, and the next call
                // with -20 brings it back to 100. This holds only while zoomY is the same for both
                // calls.
                const std::int32_t height =
                    item.getHeight() + static_cast<std::int32_t>(static_cast<float>(value) * zoomY);
                item.setHeight(height);
                // The face comes back with the other step: a small size takes the small face, and
                // the item's own face is kept for the way back.
                if (height < smallFontsLimit && item.getEscapement() == 0) {
                    // Without this test an item already in the small face would record "Small
                    // Fonts" as its own face and lose the way back.
                    if (item.getFaceName() != "Small Fonts") {
                        // The key is the item's address, so an entry is good only while items_
                        // keeps its elements in place.
                        smallFontFaces_[&item] = item.getFaceName();
                        item.setFaceName("Small Fonts");
                    }
                } else if (item.getFaceName() == "Small Fonts") {
                    const auto kept = smallFontFaces_.find(&item);
                    // An item that had the small face from the start has no entry and takes Arial.
                    item.setFaceName(kept != smallFontFaces_.end() ? kept->second : RWCString("Arial"));
                }
            }
        }
    }
    deleteFonts();
    makeFonts();
    invalidateAll(true);
}

void CFormInterior::teardown() {
    // Set before the releases, so that code reached from them can already see that the pane is
    // closing.
    closing = 1;
    releaseGraphics();
    releaseControls();
    deleteFonts();
    deleteScroller();
    hidePopupText();
}

void CFormInterior::playPicture() {
    zDisplay& d = *display();
    // Dereferenced without a test: draw calls this only when picture_ is set.
    CEmfControl& picture = *picture_;
    if (d.isPrinter()) {
        picture.targetDisplay = &d;
        if (!colourPrinting) {
            // Without colour printing the picture plays once with keepColours off; the flag is
            // then set to 1, not to its earlier value, so that later plays keep their colours.
            picture.keepColours = 0;
            picture.play(1);
            picture.keepColours = 1;
        } else {
            picture.play(0);
        }
        return;
    }
    // The screen has the picture at this zoom in the page bitmap already: the same pixels, without
    // playing the picture again for every paint.
    if (pageBitmap_) {
        const zRect page{0, 0, pageBitmap_->width(), pageBitmap_->height()};
        // The overlap of paint area and bitmap: a clip from 50 to 400 on a bitmap 300 wide copies
        // 50 to 300. Source and target use the same coordinates, so the bitmap must match the page
        // pixel for pixel.
        const zRect area{std::max(clipRect.left, page.left), std::max(clipRect.top, page.top),
                         std::min(clipRect.right, page.right), std::min(clipRect.bottom, page.bottom)};
        if (!area.isEmpty()) {
            d.bitBlt(area.left, area.top, area.width(), area.height(), *pageBitmap_, area.left, area.top);
        }
        return;
    }
    picture.targetDisplay = &d;
    picture.play(0);
}

// The list works as a sequence of commands: pen, brush, colour and font items set the state for
// the shapes and texts after them, so the order of the items matters.
void CFormInterior::drawGraphicItems() {
    zDisplay& d = *display();
    std::unique_ptr<zPen> pen;
    std::unique_ptr<zBrush> brush;
    std::unique_ptr<zFont> font;
    bool upward = false;
    for (const CGraphicItem& item : *items_) {
        if (!graphicsLoaded) {
            break;
        }
        switch (item.getKind()) {
        case CGraphicItem::PEN:
            // The display holds a raw pointer, so the old pen must be popped before the assignment
            // destroys it. Brush and font follow the same rule, which leaves at most one of each
            // pushed.
            if (pen) {
                d.popPen();
            }
            pen = std::make_unique<zPen>(item.getStyle(), item.getWidth(), itemColour(item));
            d.pushPen(pen.get());
            break;
        case CGraphicItem::BRUSH:
            if (brush) {
                d.popBrush();
            }
            // Hatch 99 selects the brush without a hatch pattern.
            brush = item.getHatch() == 99 ? std::make_unique<zBrush>(itemColour(item))
                                          : std::make_unique<zBrush>(item.getHatch(), itemColour(item));
            d.pushBrush(brush.get());
            break;
        case CGraphicItem::TEXT_COLOR:
            // This colour is not put back at the end of the list; the later layers set their own.
            d.setTextColor(itemColour(item));
            break;
        case CGraphicItem::FONT: {
            if (font) {
                d.popFont();
            }
            zFontDesc desc;
            desc.face = item.getFaceName();
            desc.weight = item.getWeight();
            desc.setStyleBits(item.getStyle());
            desc.escapement = item.getEscapement();
            desc.orientation = 0;
            desc.charSet = 0;
            desc.pitchAndFamily = 2;
            if (picturePresent_) {
                desc.width = item.getWidth();
                desc.height = item.getHeight();
            } else {
                // Sizes here are in tenths of a point, and the 5 rounds to the nearest pixel:
                // height 120 at 96 dpi gives 160, then 165 / 10 = 16 pixels. With a picture the
                // item's sizes are used as they are.
                desc.width = (d.dpiX() * item.getWidth() / 72 + 5) / 10;
                desc.height = -((d.dpiY() * item.getHeight() / 72 + 5) / 10);
            }
            font = zFontFactory::make(desc);
            d.pushFont(font.get());
            // Only an escapement of exactly 900, a quarter turn, counts as upward; it holds for
            // the texts up to the next font item.
            upward = item.getEscapement() == 900;
            break;
        }
        case CGraphicItem::TEXT:
            drawText(item.getX1(), item.getY1(), item.getX2(), item.getY2(), item.getText(), upward ? 1 : 0);
            break;
        case CGraphicItem::TEXT_BY_NUMBER:
            drawMarkText(item.getX1(), item.getY1(), item.getX2(), item.getY2(), item.getTextNo(),
                         upward ? 1 : 0);
            break;
        case CGraphicItem::LINE:
            drawLine(item.getX1(), item.getY1(), item.getX2(), item.getY2());
            break;
        case CGraphicItem::RECTANGLE:
            drawRectangle(item.getX1(), item.getY1(), item.getX2(), item.getY2());
            break;
        case CGraphicItem::ROUND_RECTANGLE:
            drawRoundRect(item.getX1(), item.getY1(), item.getX2(), item.getY2(), item.getWidth(),
                          item.getHeight());
            break;
        case CGraphicItem::CIRCLE:
            drawCircle(item.getX1(), item.getY1(), item.getRadius());
            break;
        case CGraphicItem::ELLIPSE:
            drawEllipse(item.getX1(), item.getY1(), item.getX2(), item.getY2());
            break;
        case CGraphicItem::SCREEN_TEXT:
            if (!d.isPrinter()) {
                const zColor before = d.setTextColor(kRed);
                drawText(item.getX1(), item.getY1(), item.getX2(), item.getY2(), item.getText(),
                         upward ? 1 : 0);
                // Puts the list's own colour back, so the red does not reach the next text item.
                d.setTextColor(before);
            }
            break;
        default:
            break;
        }
    }
    if (font) {
        d.popFont();
    }
    if (pen) {
        d.popPen();
    }
    if (brush) {
        d.popBrush();
    }
}

void CFormInterior::drawOverlay() {
    zDisplay& d = *display();
    // The fraction is cut before the multiplication: 3.78 units per mm count as 3, which makes the
    // stamp's height -432.
    const std::int32_t k = static_cast<std::int32_t>(unitsPerMmY);
    const zColor before = d.setTextColor(kRed);
    const bool stamp = picturePresent_ && graphicsLoaded;
    zFontDesc desc;
    desc.face = "Arial";
    desc.weight = 700;
    desc.escapement = stamp ? 0 : 2700;
    desc.height = zFontFactory::printerPointsToPixels(-(stamp ? 144 : 360) * k, d.dpiY());
    zFont font(desc);
    d.pushFont(&font);
    const zDimension extent = d.textExtent(overlayText_);
    if (stamp) {
        const bool readable = picture_ && picture_->hasPicture();
        // Without a readable picture the stamp is placed as on an A4 page, 210 by 297 mm.
        const std::int32_t widthMm = readable ? picture_->width() : 210;
        const std::int32_t heightMm = readable ? picture_->height() : 297;
        // Serves as the ring's diameter and as half the side of the clip box. A text of 200 by 40
        // gives 210, so the ring stands 5 pixels outside each end of the text.
        const std::int32_t r = std::max(extent.width, extent.height) + 10;
        const std::int32_t x = mmX(widthMm / 3 + pageOffsetX);
        const std::int32_t y = mmY(heightMm / 2 + pageOffsetY);
        const zPoint o = d.origin();
        // The clip is set relative to the display's origin, while the test against clipRect below
        // uses page coordinates.
        d.setClipRect({x - r - o.x, y - r - o.y, x + r - o.x, y + r - o.y});
        if (zRect{x - r, y - r, x + r, y + r}.meets(clipRect)) {
            d.textOut(x, y, overlayText_);
        }
        zPen ring(static_cast<std::int32_t>(zPenStyle::InsideFrame), 2, kRed);
        d.pushPen(&ring);
        d.pushBrush(zBrush::stock(zBrush::Stock::Hollow));
        d.ellipse(x + extent.width / 2 - r / 2, y + extent.height / 2 - r / 2, x + extent.width / 2 + r / 2,
                  y + extent.height / 2 + r / 2);
        d.popBrush();
        d.popPen();
    } else {
        // A text running down the middle of the A4 page, centred along its length.
        const std::int32_t x = mmX(105 + pageOffsetX) + extent.height / 2;
        // Turned by 270 degrees, the text runs down from this point and its line height extends to
        // the left. For an extent of 600 by 80 the start lies 300 above and 40 right of the
        // middle.
        const std::int32_t y = mmY(148 + pageOffsetY) - extent.width / 2;
        if (zRect{x - extent.height, y, x, y + extent.width}.meets(clipRect)) {
            d.textOut(x, y, overlayText_);
        }
    }
    d.popFont();
    d.setTextColor(before);
}

void CFormInterior::drawDeveloperCaption() {
    zDisplay& d = *display();
    d.setBackgroundMode(zBackgroundMode::Transparent);
    // Needs fonts_[1] to exist, which draw checks before the call.
    d.pushFont(fonts_[1].get());
    zBrush white(zColors::white);
    zPen dashed(static_cast<std::int32_t>(zPenStyle::Dash), 2, kBlue);
    d.pushBrush(&white);
    d.pushPen(&dashed);
    const zColor before = d.setTextColor(kRed);
    const bool readable = picture_ && picture_->hasPicture();
    const RWCString caption = "PageNo: " + intToString(pageKey_) +
                              "   Width in mm: " + intToString(readable ? picture_->width() : 0) +
                              "   Height in mm: " + intToString(readable ? picture_->height() : 0);
    const std::int32_t x = mmX(pageOffsetX + 5);
    const std::int32_t y = mmY(pageOffsetY + 5);
    // The box width is an estimate from the character width with one character to spare: 40
    // characters of width 7 give 287. The clip below cuts off a caption that runs wider.
    const std::int32_t right = x + static_cast<std::int32_t>((caption.length() + 1) * firstFontCharWidth);
    const std::int32_t bottom = y + static_cast<std::int32_t>(firstFontLineHeight);
    const zPoint o = d.origin();
    d.setClipRect({x - o.x, y - o.y, right - o.x, bottom - o.y});
    drawRectangle(x, y, right, bottom);
    if (zRect{x, y, right, bottom}.meets(clipRect)) {
        d.textOut(x, y, caption);
    }
    d.setTextColor(before);
    d.popPen();
    d.popBrush();
    d.popFont();
}

int CFormInterior::draw(const zDrawEvt*) {
    zDisplay& d = *display();
    d.lock();
    // Must come before the layers, since they skip or trim what lies outside this rectangle.
    clipRect = d.paintRect();
    if (picturePresent_ && graphicsLoaded && picture_) {
        playPicture();
    }
    if (graphicsFilePresent_ && graphicsLoaded && items_) {
        drawGraphicItems();
    }
    // Runs whether or not the graphics are loaded, so the values appear even on a page without its
    // picture.
    paintFields();
    if (overlayShown_) {
        drawOverlay();
    }
    if (picturePresent_ && graphicsLoaded && fieldNumberMode && fonts_[1]) {
        drawDeveloperCaption();
    }
    // The clip of the overlay and the caption ends with the drawing.
    if (d.clipRect()) {
        d.removeClip();
    }
    // Pairs with the lock at the top; an early return in between would leave the display locked.
    d.unlock();
    return 1;
}
