#pragma once
// The hidden form window through which the print engine puts one page on paper: a form window set
// up for (form, copy, page) at zoom 1.0 with the form graphics, never shown, given the look of the
// printed page and drawn once onto the printer's display, exactly as the form window shows the page
// on screen.

#include "forms/model/CFormControl.h"
#include "forms/model/CPageItem.h"

#include "platform/kit/qt/zDisplay.h"
#include "platform/rw/RWCString.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class zMDIAppFrame;

// How a printed page looks: the form-view base font, the switches of the print and the page's
// origin on the sheet.
struct CPrintedPageLook {
    RWCString fontFace;
    // Tenths of a point; the colour has red in its lowest byte.
    std::int32_t fontSize = 0;
    std::int32_t fontColour = 0;
    std::int32_t fontStyle = 0;
    std::int32_t fontWeight = 0;
    std::int32_t fontStrikeOut = 0;
    std::int32_t fontUnderline = 0;
    std::int32_t fontScript = 0;
    std::uint8_t colourPrinting = 0;
    // The footer texts of the graphic items' mark kinds 1 to 4: the program's title with its
    // version, the document's program name, the client's name and the page's entry name.
    std::array<RWCString, 4> markTexts;
    std::int32_t showZeros = 0;
    std::int32_t filterPrint = 0;
    std::int32_t fieldNumbers = 0;
    // The page's origin on the sheet, in millimetres from the paper's corner.
    std::int32_t topMm = 0;
    std::int32_t leftMm = 0;
};

class CPrintFormFrame {
public:
    virtual ~CPrintFormFrame() = default;
    // Draws the page into the rectangle of the display; the controller answers the page's
    // questions about its fields (hidden, marked) while it is drawn.
    virtual void print(zDisplay& display, const zRect& rect, const CPrintedPageLook& look,
                       CFormControl* controller) = 0;
};

// Makes the hidden window of a page: the page's field values, its page key and copy number.
using CPrintFormFrameMaker = std::function<std::unique_ptr<CPrintFormFrame>(
    const CFieldValueTable& values, std::int32_t pageKey, std::int32_t copyNo)>;

// The page pane of the form view alone, for a print without a main window to hold a form window.
std::unique_ptr<CPrintFormFrame> makePanePrintFrame(const CFieldValueTable& values, std::int32_t pageKey,
                                                    std::int32_t copyNo);

// The form window of the form view on the main window, hidden and kept out of its window list:
// what the print engine prints through when it has a main window.
CPrintFormFrameMaker formWindowPrintFrames(zMDIAppFrame& mainWindow);
