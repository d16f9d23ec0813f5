/*
 * Prepares a hidden pane for drawing pages and keeps the row and page counters of a general print
 * engine. Page layout works in units of its own, which the transform methods scale to device units
 * and the page area is divided back from. Preparing the display measures four standard fonts, so
 * the line heights are ready before drawing.
 */
#include "forms/print/CRcPane.h"

#include "core/NumberText.h"
#include "platform/kit/qt/zFont.h"

#include <cmath>

namespace {

struct StandardFont {
    std::int32_t tenths;
    std::int32_t weight;
};
constexpr StandardFont kStandardFonts[] = {{180, 700}, {120, 700}, {110, 400}, {80, 400}};

} // namespace

CRcPane::CRcPane(QWidget* parent, std::int32_t) : CPane(parent) {
    hide();
}

CRcPane::~CRcPane() = default;

// The cast cuts the fraction off: 3 at a factor of 2.5 gives 7, not 8.
void CRcPane::transformX(std::int32_t& x) {
    x = static_cast<std::int32_t>(static_cast<float>(x) * unitsPerPointX);
}

void CRcPane::transformY(std::int32_t& y) {
    y = static_cast<std::int32_t>(static_cast<float>(y) * unitsPerPointY);
}

std::unique_ptr<zFont> CRcPane::makeFont(const char* face, std::int32_t tenthsOfPoint,
                                         std::int32_t weight) const {
    zFontDesc desc;
    desc.face = face;
    desc.height = -zFontFactory::printerPointsToPixels(tenthsOfPoint, display()->dpiY());
    desc.weight = weight;
    return zFontFactory::make(desc);
}

int CRcPane::prepareDisplay() {
    CPane::prepareDisplay();
    // Everything of the page is drawn: the clip is the display's whole area.
    clipRect = display()->visibleRect();
    layoutPage();
    return 0;
}

void CRcPane::layoutPage() {
    // The order pairs each height with the entry of kStandardFonts at the same index, so both
    // lists must change together.
    std::int32_t* heights[] = {&lineHeight1, &lineHeight2, &lineHeight3, &lineHeight4};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::unique_ptr<zFont> font =
            makeFont("Helvetica", kStandardFonts[i].tenths, kStandardFonts[i].weight);
        // The display gets a bare pointer while the font is owned by this pass of the loop, so it
        // must be popped before the pass ends.
        display()->pushFont(font.get());
        const zTextMetrics metrics = display()->textMetrics();
        display()->popFont();
        // A scale not yet set would divide by zero; 1 leaves the height in device units.
        const float scale = unitsPerPointY > 0 ? unitsPerPointY : 1.0f;
        *heights[i] = static_cast<std::int32_t>(roundHalfUp(
            static_cast<double>(metrics.height + metrics.externalLeading) / static_cast<double>(scale)));
    }
}

int CRcPane::printPage(zDisplay& target, const zRect& pageRect) {
    return renderOn(target, pageRect);
}

int CRcPane::draw(const zDrawEvt*) {
    return drawPage();
}

CIsGeneralPrintEngine::CIsGeneralPrintEngine(QWidget* parent, std::int32_t rows, const RWCString& title,
                                             const RWCString& version)
    : CRcPane(parent, 0), programTitle(title), versionText(version), rowCount(rows) {}

// A page may start at row rowCount itself, but not after it. The page number rises even when the
// answer is false.
bool CIsGeneralPrintEngine::nextPage() {
    ++pageNumber;
    firstRowOfPage = currentRow;
    return currentRow <= rowCount;
}

RWCString CIsGeneralPrintEngine::pageNumberText(std::int32_t number) {
    return intToString(number);
}

void CIsGeneralPrintEngine::fetchPageArea() {
    pageArea = display()->visibleRect();
}

// Uses the area kept by fetchPageArea, which must run first. A bottom of 3000 at 2.5 units gives
// 1200, or five inches.
std::int32_t CIsGeneralPrintEngine::pageAreaBottom() const {
    // The area is in device units; y counts 1/240 inch.
    return unitsPerPointY > 0
               ? static_cast<std::int32_t>(static_cast<float>(pageArea.bottom) / unitsPerPointY)
               : pageArea.bottom;
}
