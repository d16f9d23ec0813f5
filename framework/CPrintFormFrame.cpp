#include "framework/CPrintFormFrame.h"

#include "forms/view/CFormInterior.h"

#include "platform/kit/qt/zColor.h"

namespace {

// The page pane alone, set up for the page when it prints: no tab rows, no tree, no toolbox, no
// scroll bars and no window on the screen.
class CPanePrintFrame : public CPrintFormFrame {
public:
    CPanePrintFrame(const CFieldValueTable& values, std::int32_t pageKey, std::int32_t copyNo)
        : values_(values), pageKey_(pageKey), copyNo_(copyNo) {}

    void print(zDisplay& display, const zRect&, const CPrintedPageLook& look,
               CFormControl* controller) override {
        CFormInterior pane;
        pane.setUp(values_, pageKey_, copyNo_, 0, 1.0F, 1.0F, &modified_, 1, 1);
        pane.noScrollBars = 1;
        // An empty face or size leaves the pane's own base font (a setting never written).
        if (!look.fontFace.isNull()) {
            pane.baseFontFace = look.fontFace;
        }
        if (look.fontSize > 0) {
            pane.baseFontHeight = look.fontSize;
        }
        pane.baseFontColour = zColor::fromColorRef(static_cast<std::uint32_t>(look.fontColour));
        pane.baseItalic = look.fontStyle;
        if (look.fontWeight > 0) {
            pane.baseFontWeight = look.fontWeight;
        }
        pane.baseStrikeOut = look.fontStrikeOut;
        pane.baseUnderline = look.fontUnderline;
        pane.baseCharSet = look.fontScript;
        pane.colourPrinting = look.colourPrinting;
        pane.setPageOffset(look.topMm, look.leftMm, 1);
        if (controller) {
            pane.setProcessSink(controller, &CFormControl::dispatchProcess);
        }
        pane.markTexts = look.markTexts;
        pane.showZeros = look.showZeros;
        pane.filterPrint = look.filterPrint;
        pane.fieldNumberMode = look.fieldNumbers;
        pane.pushDisplay(display);
        pane.prepareDisplay();
        pane.draw(nullptr);
        pane.popDisplay();
        // The page loaders' messages wait while the pane prints.
        pane.flushMessages();
    }

private:
    CFieldValueTable values_;
    std::int32_t pageKey_;
    std::int32_t copyNo_;
    std::int32_t modified_ = 0;
};

} // namespace

std::unique_ptr<CPrintFormFrame> makePanePrintFrame(const CFieldValueTable& values, std::int32_t pageKey,
                                                    std::int32_t copyNo) {
    return std::make_unique<CPanePrintFrame>(values, pageKey, copyNo);
}
