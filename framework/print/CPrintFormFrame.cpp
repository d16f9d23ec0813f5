#include "framework/print/CPrintFormFrame.h"

#include "forms/view/CFormExterior.h"
#include "forms/view/CFormInterior.h"

#include "platform/kit/qt/zColor.h"
#include "platform/kit/qt/zMDIAppFrame.h"

#include <QPointer>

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

// The form window of the page on the main window: no tab rows, no tree, no toolbox, never shown
// and never in the main window's list of windows.
class CFormWindowPrintFrame : public CPrintFormFrame {
public:
    CFormWindowPrintFrame(zMDIAppFrame& mainWindow, const CFieldValueTable& values, std::int32_t pageKey,
                          std::int32_t copyNo)
        : mainWindow_(&mainWindow), values_(values), pageKey_(pageKey), copyNo_(copyNo) {}

    void print(zDisplay& display, const zRect& rect, const CPrintedPageLook& look,
               CFormControl* controller) override {
        if (!mainWindow_) {
            return;
        }
        auto window = std::make_unique<CFormExterior>(mainWindow_, values_, pageKey_, copyNo_, 0, 1.0F, 1.0F,
                                                      &modified_, 1, 1);
        window->keepOutOfMdiArea();
        window->shownFlag = 0;
        window->showStrip.fill(0);
        window->showTree = 0;
        window->showToolboxFlag = 0;
        // An empty face or size leaves the window's own base font (a setting never written).
        if (!look.fontFace.isNull()) {
            window->baseFontFace = look.fontFace;
        }
        if (look.fontSize > 0) {
            window->baseFontSize = look.fontSize;
        }
        window->baseFontColour = look.fontColour;
        window->baseFontStyle = look.fontStyle;
        if (look.fontWeight > 0) {
            window->baseFontWeight = look.fontWeight;
        }
        window->baseFontStrikeout = look.fontStrikeOut;
        window->baseFontUnderline = look.fontUnderline;
        window->baseFontCharSet = look.fontScript;
        window->colourPrinting = look.colourPrinting;
        window->setPageOffset(look.topMm, look.leftMm, 1);
        window->rebuild();
        if (controller) {
            window->setPaneSinkObject(controller);
            window->setPaneSinkFunction(&CFormControl::dispatchProcess);
        }
        window->setPaneMarkTexts(look.markTexts[0], look.markTexts[1], look.markTexts[2], look.markTexts[3]);
        window->setPaneShowZeros(look.showZeros);
        window->setPaneFilterPrint(look.filterPrint);
        if (look.fieldNumbers != 0) {
            window->toggleFieldNumbers();
        }
        window->renderPaneOn(display, rect);
        if (CFormInterior* pane = window->pane()) {
            // The page loaders' messages wait while the page prints; the controller goes with the
            // print, not with the window.
            pane->flushMessages();
            pane->setProcessSink(nullptr, nullptr);
        }
    }

private:
    QPointer<zMDIAppFrame> mainWindow_;
    CFieldValueTable values_;
    std::int32_t pageKey_;
    std::int32_t copyNo_;
    std::int32_t modified_ = 0;
};

} // namespace

CPrintFormFrameMaker formWindowPrintFrames(zMDIAppFrame& mainWindow) {
    QPointer<zMDIAppFrame> main(&mainWindow);
    return [main](const CFieldValueTable& values, std::int32_t pageKey,
                  std::int32_t copyNo) -> std::unique_ptr<CPrintFormFrame> {
        if (!main) {
            return nullptr;
        }
        return std::make_unique<CFormWindowPrintFrame>(*main, values, pageKey, copyNo);
    };
}

std::unique_ptr<CPrintFormFrame> makePanePrintFrame(const CFieldValueTable& values, std::int32_t pageKey,
                                                    std::int32_t copyNo) {
    return std::make_unique<CPanePrintFrame>(values, pageKey, copyNo);
}
