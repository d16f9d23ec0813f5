#pragma once
// The pane on which the system prints lists of text rows page by page (the reference tables, the
// calculation sheet). It is never shown: a print job has it draw each page on the printer's display.
// Its coordinates are 1/240 inch, scaled to the display's units, and before every page it measures
// four standard line heights on the display of that page. CIsGeneralPrintEngine keeps the row and
// page bookkeeping that the table printers share.

#include "platform/print/CPrintJob.h"

#include "forms/view/CPane.h"

#include "platform/kit/zTableModel.h"
#include "platform/rw/RWCString.h"

#include <cstdint>
#include <memory>

class zFont;

class CRcPane : public CPane, public CPrintable {
public:
    CRcPane(QWidget* parent, std::int32_t unused);
    ~CRcPane() override;

    // 1/240 inch to device units, truncated toward zero.
    void transformX(std::int32_t& x) override;
    void transformY(std::int32_t& y) override;
    // The print set-up: the scale factors for the display, then the line heights.
    int prepareDisplay() override;
    int beginPrinting() { return prepareDisplay(); }
    // The four line heights of the standard fonts on the current display.
    void layoutPage() override;

    // A font of the face at a size in tenths of a point, for the current display.
    std::unique_ptr<zFont> makeFont(const char* face, std::int32_t tenthsOfPoint, std::int32_t weight) const;

    // The print job's operations: the page through drawOnDisplay, the pane's drawing.
    int printPage(zDisplay& display, const zRect& pageRect) override;
    int draw(const zDrawEvt* event) override;
    // The drawing of one page; 1 when drawn.
    virtual int drawPage() { return 0; }

    // 18 pt bold, 12 pt bold, 11 pt and 8 pt Helvetica, in 1/240 inch.
    std::int32_t lineHeight1 = 0;
    std::int32_t lineHeight2 = 0;
    std::int32_t lineHeight3 = 0;
    std::int32_t lineHeight4 = 0;
};

class CIsGeneralPrintEngine : public CRcPane {
public:
    CIsGeneralPrintEngine(QWidget* parent, std::int32_t rowCount, const RWCString& programTitle,
                          const RWCString& versionText);

    // The next page starts at the current row; 1 while rows are left.
    int hasMorePages() override { return nextPage() ? 1 : 0; }
    bool nextPage();
    static RWCString pageNumberText(std::int32_t number);

    zTableModel* rowModel = nullptr;
    // The printable area of the display in its own units, fetched when a page starts.
    zRect pageArea;
    RWCString programTitle;
    RWCString versionText;
    RWCString headingText;
    std::int32_t y = 0;
    std::int32_t pageNumber = 1;
    std::int32_t currentRow = 1;
    std::int32_t rowCount = 0;
    std::int32_t firstRowOfPage = 1;

protected:
    void fetchPageArea();
    // The bottom of the page area in 1/240 inch, to compare with y.
    std::int32_t pageAreaBottom() const;
};
