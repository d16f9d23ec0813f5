/*
 * Prints a block of the register grid, on a printer or into a PDF file. The print commands turn
 * the whole grid or the selection into a block, and printCells picks the display, asks the user
 * what it must and runs the job. The engine measures and splits the block once, while drawing its
 * first page, and then draws one pair of a row band and a column band per page. Print settings are
 * held per window and changed through the options dialog.
 */
#include "clients/CKlientlistaPrinter.h"

#include "clients/KlientlistaTable1.h"
#include "clients/WKlientlista.h"
#include "core/CProgramSettings.h"
#include "core/FilesAndPaths.h"
#include "core/NumberText.h"
#include "forms/print/CRcPane.h"
#include "forms/view/DialogLayouts.h"
#include "platform/kit/qt/zButtonControls.h"
#include "platform/kit/qt/zFont.h"
#include "platform/kit/qt/zPenBrush.h"
#include "platform/print/CPrintDisplays.h"
#include "platform/print/Printers.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"

#include <QItemSelectionModel>
#include <QProgressDialog>

#include <algorithm>
#include <cstdio>
#include <vector>

DPrintOptions::DPrintOptions(QWidget* parent) : CDialog(parent, withProgramLayouts(kResource)) {
    // The page order is held as the control id of the chosen button, not as an index, so it is
    // compared with kDownThenAcross and kAcrossThenDown directly.
    bindRadioGroup(kDownThenAcross, &pageOrder_);
    bindCheck(kRowHeadings, &rowHeadings_);
    bindCheck(kRepeatRowHeadings, &repeatRowHeadings_);
    bindCheck(kColumnHeadings, &columnHeadings_);
    bindCheck(kRepeatColumnHeadings, &repeatColumnHeadings_);
    bindCheck(kWideFrame, &wideFrame_);
}

void DPrintOptions::setSettings(const CRegisterPrintSettings& s) {
    rowHeadings_ = s.rowHeadings ? 1 : 0;
    repeatRowHeadings_ = s.repeatRowHeadings ? 1 : 0;
    columnHeadings_ = s.columnHeadings ? 1 : 0;
    repeatColumnHeadings_ = s.repeatColumnHeadings ? 1 : 0;
    wideFrame_ = s.wideFrame ? 1 : 0;
    pageOrder_ = s.downThenAcross ? kDownThenAcross : kAcrossThenDown;
    // Moves the bound members into the controls, so it comes after all of them are set.
    showData();
}

// Reads the bound members, not the controls, so it gives what the dialog last transferred into
// them.
CRegisterPrintSettings DPrintOptions::settings() const {
    CRegisterPrintSettings s;
    s.rowHeadings = rowHeadings_ != 0;
    s.repeatRowHeadings = repeatRowHeadings_ != 0;
    s.columnHeadings = columnHeadings_ != 0;
    s.repeatColumnHeadings = repeatColumnHeadings_ != 0;
    s.wideFrame = wideFrame_ != 0;
    s.downThenAcross = pageOrder_ == kDownThenAcross;
    return s;
}

namespace {

constexpr char kPrintCaption[] = "Utskrift";

// The register's pages on the table printers' pane: the block split into bands of rows that fit
// a page's height and bands of columns that fit its width, walked in the page order; every page
// inside margins of an inch at the sides and half an inch at top and bottom, with the title on
// top and "Page n" at the bottom.
class CRegisterPrintEngine : public CIsGeneralPrintEngine {
public:
    CRegisterPrintEngine(KlientlistaTable1& grid, const CCellRange& range,
                         const CRegisterPrintSettings& settings, std::function<bool(int)> goOn)
        : CIsGeneralPrintEngine(nullptr, 0, grid.printTitle(), RWCString()), grid_(grid), range_(range),
          settings_(settings), goOn_(std::move(goOn)) {}

    // Steps to the next page and tells whether to draw it. The index starts at 0 and is raised
    // before the test, so the first page has to be drawn before this is asked. Until that page has
    // made the plan, pageCount() is 0 as well. goOn_ is asked only when a page is left, and false
    // from it ends the job.
    int hasMorePages() override {
        ++pageIndex_;
        ++pageNumber;
        return pageIndex_ < pageCount() && (!goOn_ || goOn_(pageNumber)) ? 1 : 0;
    }
    // Every column band meets every row band: 2 column bands and 3 row bands make 6 pages.
    int pageCount() const { return static_cast<int>(columnBands_.size() * rowBands_.size()); }

    // The font is pushed before planning because all the plan's measures come from the extent of
    // text in it. A block with no printable column still gives a page with the title and the page
    // number.
    int drawPage() override {
        zDisplay& d = *display();
        const std::unique_ptr<zFont> font = makeFont("Arial", 100, 400);
        d.lock();
        d.pushFont(font.get());
        if (!planned_) {
            plan(d);
        }
        // Each step takes its own strip off area and leaves the rest to the next, so the table
        // comes last, in what remains.
        zRect area = d.visibleRect();
        printPageMargins(d, area);
        printPageHeader(d, area);
        printPageFooter(d, area);
        if (pageCount() > 0) {
            drawTable(d, area);
        }
        d.popFont();
        d.unlock();
        return 1;
    }

private:
    // Both ends are included. In a column band they are indexes from 0 into columns_, in a row
    // band they are the grid's own row numbers.
    struct Band {
        int first, last;
    };

    void printPageMargins(zDisplay& d, zRect& area) const {
        // At 600 dots an inch this takes 600 off each side and 300 off top and bottom.
        const std::int32_t dx = d.dpiX(), dy = d.dpiY() / 2;
        area.left += dx;
        area.right -= dx;
        area.top += dy;
        area.bottom -= dy;
    }
    void printPageHeader(zDisplay& d, zRect& area) const {
        if (programTitle.isNull()) {
            return;
        }
        const zDimension size = d.textExtent(programTitle);
        d.textOut(area.left, area.top, programTitle);
        d.line(area.left, area.top + size.height + 1, area.right, area.top + size.height + 1);
        // Two text heights go to the title, its line and the space below; plan() counts on the
        // same amount.
        area.top += 2 * size.height;
    }
    void printPageFooter(zDisplay& d, zRect& area) const {
        char text[32];
        std::snprintf(text, sizeof text, "Page %d", static_cast<int>(pageNumber));
        const zDimension size = d.textExtent(text);
        d.textOut(area.left + (area.right - area.left - size.width) / 2, area.bottom - size.height, text);
        // The number stands on the lowest text height, and the second one keeps the table clear of
        // it.
        area.bottom -= 2 * size.height;
    }

    // The printed columns (shown ones of the block) and the bands of rows and columns.
    void plan(zDisplay& d) {
        // Made once and used for every page, so all pages share the column widths and row height
        // measured on the first.
        planned_ = true;
        zRect area = d.visibleRect();
        printPageMargins(d, area);
        // The sample has a ring above its capital and a tail below the line. A cell is one and a
        // half lines high: a line of 100 gives cells of 150.
        const std::int32_t lineHeight = d.textExtent("Åg"_cp).height;
        cellHeight_ = lineHeight + lineHeight / 2;
        padding_ = d.dpiX() / 20;
        // The block's last row number has the most digits, so its width serves for all the row
        // headings.
        headingWidth_ = d.textExtent(intToString(range_.lastRow)).width + 2 * padding_;
        // Four line heights are the title's two and the footer's two, and one cell is the column
        // headings' row. They are taken off even on pages without a title or headings, so every
        // page has the same number of rows and none runs over. With lines of 100, a height of 6000
        // leaves 6000 - 400 - 150 = 5450.
        const std::int32_t height = area.bottom - area.top - 4 * lineHeight - cellHeight_;
        const std::int32_t width = area.right - area.left - headingWidth_;
        for (int c = range_.firstColumn; c <= range_.lastColumn; ++c) {
            // The key column is hidden and the columns without a choice are a pixel wide: neither
            // is printed.
            if (grid_.isColumnHidden(c - 1) || grid_.columnWidthOf(c) <= 1) {
                continue;
            }
            // Grid widths count as 96 to the inch: 120 becomes 750 at 600 dots an inch. A column
            // is widened to fit its heading and then cut to the page's width, so that it fits in a
            // band of its own.
            std::int32_t w = grid_.columnWidthOf(c) * d.dpiX() / 96;
            w = std::max(w, d.textExtent(grid_.columnHeading(c)).width + 2 * padding_);
            columns_.push_back({c, std::min(w, width)});
        }
        for (std::size_t i = 0; i < columns_.size();) {
            std::int32_t used = 0;
            const std::size_t first = i;
            // Columns join the band while they fit. The first is taken without the test, since
            // otherwise the loop would not move on. With a width of 1000, columns of 400, 500 and
            // 300 give the bands 0 to 1 and 2 to 2.
            while (i < columns_.size() && (i == first || used + columns_[i].width <= width)) {
                used += columns_[i++].width;
            }
            columnBands_.push_back({static_cast<int>(first), static_cast<int>(i) - 1});
        }
        // At least one row a page, since the loop below steps by this number. A height of 5450
        // with cells of 150 gives 36 rows, so rows 1 to 80 become 1 to 36, 37 to 72 and 73 to 80.
        const int perPage = std::max(1, static_cast<int>(height / std::max(1, cellHeight_)));
        for (int r = range_.firstRow; r <= range_.lastRow; r += perPage) {
            rowBands_.push_back({r, std::min(range_.lastRow, r + perPage - 1)});
        }
        if (rowBands_.empty() && !columnBands_.empty()) {
            rowBands_.push_back({range_.firstRow, range_.firstRow - 1});
        }
    }

    void drawTable(zDisplay& d, const zRect& area) {
        const std::size_t rowBandCount = rowBands_.size();
        const auto index = static_cast<std::size_t>(pageIndex_);
        // The page index becomes a pair of bands. With 2 column bands and 3 row bands, index 3 is
        // column band 1 and row band 0 going down first, but column band 1 and row band 1 going
        // across first. The caller draws a table only when there are pages, so neither divisor is
        // 0.
        const std::size_t columnBand =
            settings_.downThenAcross ? index / rowBandCount : index % columnBands_.size();
        const std::size_t rowBand =
            settings_.downThenAcross ? index % rowBandCount : index / columnBands_.size();
        const Band cols = columnBands_[columnBand];
        const Band rows = rowBands_[rowBand];
        // Headings stand on the first band of their direction, and on the later ones only when
        // they are to be repeated.
        const bool rowHeadings = settings_.rowHeadings && (columnBand == 0 || settings_.repeatRowHeadings);
        const bool columnHeadings =
            settings_.columnHeadings && (rowBand == 0 || settings_.repeatColumnHeadings);
        zPen thin(0, std::max(1, d.dpiX() / 150), zColors::black);
        // At 600 dots an inch the wide frame is 12 thick and the plain one 4, the same as the
        // inner lines. The lower limit of 1 keeps a line on coarse displays.
        zPen wide(0, std::max(1, d.dpiX() / (settings_.wideFrame ? 50 : 150)), zColors::black);
        d.pushPen(&thin);
        const std::int32_t left = area.left;
        std::int32_t rowTop = area.top;
        // The left edge of each column, and last the right edge of the final one: three columns
        // give four values. Row headings move the first edge right by their width.
        std::vector<std::int32_t> xs{left + (rowHeadings ? headingWidth_ : 0)};
        for (int i = cols.first; i <= cols.last; ++i) {
            xs.push_back(xs.back() + columns_[static_cast<std::size_t>(i)].width);
        }
        const std::int32_t right = xs.back();
        const std::int32_t top = rowTop;
        if (columnHeadings) {
            for (int i = cols.first; i <= cols.last; ++i) {
                const auto k = static_cast<std::size_t>(i - cols.first);
                drawCell(d, xs[k], rowTop, grid_.columnHeading(columns_[static_cast<std::size_t>(i)].column));
            }
            rowTop += cellHeight_;
            d.line(left, rowTop, right, rowTop);
        }
        // The texts come from the table model by the grid's column and row numbers, so rows
        // scrolled out of view are printed too.
        for (int r = rows.first; r <= rows.last; ++r) {
            if (rowHeadings) {
                drawCell(d, left, rowTop, intToString(r));
            }
            for (int i = cols.first; i <= cols.last; ++i) {
                const auto k = static_cast<std::size_t>(i - cols.first);
                drawCell(d, xs[k], rowTop,
                         grid_.tableModel()->cellText(columns_[static_cast<std::size_t>(i)].column, r));
            }
            rowTop += cellHeight_;
            d.line(left, rowTop, right, rowTop);
        }
        // Only the edges between columns: the first is drawn below when row headings stand before
        // it, and the last belongs to the frame.
        for (std::size_t k = 1; k + 1 < xs.size(); ++k) {
            d.line(xs[k], top, xs[k], rowTop);
        }
        if (rowHeadings) {
            d.line(xs[0], top, xs[0], rowTop);
        }
        d.popPen();
        // The frame comes last, so it covers the ends of the thin lines.
        d.pushPen(&wide);
        d.line(left, top, right, top);
        d.line(right, top, right, rowTop);
        d.line(left, rowTop, right, rowTop);
        d.line(left, top, left, rowTop);
        d.popPen();
    }

    void drawCell(zDisplay& d, std::int32_t cellLeft, std::int32_t cellTop, const RWCString& text) {
        d.textOut(cellLeft + padding_, cellTop + cellHeight_ / 6, text);
    }

    struct PrintedColumn {
        int column;
        std::int32_t width;
    };

    // Not owned: the grid has to outlive the engine.
    KlientlistaTable1& grid_;
    CCellRange range_;
    CRegisterPrintSettings settings_;
    std::function<bool(int)> goOn_;
    bool planned_ = false;
    int pageIndex_ = 0;
    std::int32_t cellHeight_ = 0, padding_ = 0, headingWidth_ = 0;
    std::vector<PrintedColumn> columns_;
    std::vector<Band> columnBands_, rowBands_;
};

// The block cut to the grid's extent.
CCellRange limited(KlientlistaTable1& grid, CCellRange r) {
    // The last column and row are cut first because the first ones are then held to them. In a
    // grid of 40 rows, a block of rows 30 to 60 becomes 30 to 40.
    r.lastColumn = std::min(r.lastColumn, grid.tableModel() ? grid.tableModel()->columnCount() : 0);
    r.lastRow = std::min(r.lastRow, grid.rows());
    r.firstColumn = std::min(r.firstColumn, r.lastColumn);
    r.firstRow = std::min(r.firstRow, r.lastRow);
    return r;
}

} // namespace

int printRegisterPages(KlientlistaTable1& grid, const CCellRange& range,
                       const CRegisterPrintSettings& settings, zDisplay& display,
                       const std::function<bool(int)>& goOn) {
    // One engine per job, since its plan and page index are not set back for a second run.
    CRegisterPrintEngine engine(grid, limited(grid, range), settings, goOn);
    return runPrintJob(engine, display);
}

CKlientlistaPrinter::CKlientlistaPrinter()
    : displayMaker([] { return std::make_unique<CPrinterPageDisplay>(RWCString()); }),
      printDialog([](QWidget* parent, QPrinter* printer) { return runPrintDialog(parent, printer); }),
      optionsRunner([](DPrintOptions& dialog) { return dialog.runModal() == IDOK; }) {}

CKlientlistaPrinter::~CKlientlistaPrinter() = default;

CRegisterPrintSettings& CKlientlistaPrinter::settingsOf(WKlientlista& window) {
    // A window that went leaves its settings behind; a new one at its address starts afresh.
    for (auto it = settings_.begin(); it != settings_.end();) {
        // erase gives the next entry, so the walk goes on after a removal.
        it = it->second.first ? std::next(it) : settings_.erase(it);
    }
    // A window already known keeps its settings; only a new one gets the defaults. The map's nodes
    // do not move, so the reference returned stays good while other windows are added or removed.
    auto [it, added] =
        settings_.try_emplace(&window, QPointer<WKlientlista>(&window), CRegisterPrintSettings());
    return it->second.second;
}

void CKlientlistaPrinter::showPrintOptions(WKlientlista& window) {
    CRegisterPrintSettings& settings = settingsOf(window);
    DPrintOptions dialog(window.grid());
    dialog.setSettings(settings);
    // The dialog works on its own copy, so leaving it without OK changes nothing.
    if (optionsRunner(dialog)) {
        settings = dialog.settings();
    }
}

void CKlientlistaPrinter::printAll(WKlientlista& window) {
    KlientlistaTable1& grid = *window.grid();
    // The order is first column, first row, last column, last row.
    printCells(window, {1, 1, grid.tableModel() ? grid.tableModel()->columnCount() : 0, grid.rows()});
}

void CKlientlistaPrinter::printSelection(WKlientlista& window) {
    KlientlistaTable1& grid = *window.grid();
    const QModelIndexList cells =
        grid.selectionModel() ? grid.selectionModel()->selectedIndexes() : QModelIndexList();
    CCellRange range;
    if (cells.isEmpty()) {
        const int row = grid.currentRow();
        const int column = grid.currentColumn();
        range = {column, row, column, row};
    } else {
        // The smallest block around the selected cells: the start values make the first cell
        // replace them all. Qt counts from 0 and the grid from 1, hence the added 1. Rows 3 and 9
        // selected apart print as rows 3 to 9, with those between.
        range = {INT32_MAX, INT32_MAX, 0, 0};
        for (const QModelIndex& cell : cells) {
            range.firstColumn = std::min(range.firstColumn, cell.column() + 1);
            range.firstRow = std::min(range.firstRow, cell.row() + 1);
            range.lastColumn = std::max(range.lastColumn, cell.column() + 1);
            range.lastRow = std::max(range.lastRow, cell.row() + 1);
        }
    }
    printCells(window, range);
}

bool CKlientlistaPrinter::pdfRouteEnabled(WKlientlista& window) {
    CProgramSettings& settings = window.settings();
    return settings.readSettingInt(keys::kUtskriftSkrivTillPDF) != 0;
}

RWCString CKlientlistaPrinter::pdfFileFor(WKlientlista& window) {
    // An earlier print of the list is kept: the new one takes the first free name.
    const RWCString folder = window.settings().getSettingMapparData();
    RWCString file = joinFolderAndName(folder, "Klientförteckning"_cp, ".pdf");
    // The numbering starts at 2: with the plain name and (2) taken, the file becomes (3).
    for (int n = 2; fileExists(file); ++n) {
        file = joinFolderAndName(folder, "Klientförteckning ("_cp + intToString(n) + ")", ".pdf");
    }
    return file;
}

int CKlientlistaPrinter::printCells(WKlientlista& window, CCellRange range) {
    KlientlistaTable1& grid = *window.grid();
    std::unique_ptr<CPrinterPageDisplay> display = displayMaker();
    const bool printerInstalled = display && display->hasDevice();
    // Without a printer the list goes into a PDF file; with one, the print settings' PDF route
    // lets the user choose the file instead.
    RWCString pdfFile;
    if (!printerInstalled) {
        pdfFile = pdfFileFor(window);
    } else if (pdfRouteEnabled(window)) {
        const int answer = services().messageBox(
            "Vill du skriva ut klientförteckningen till en PDF-fil i stället för på skrivaren?"_cp,
            kPrintCaption, MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL) {
            return 0;
        }
        if (answer == IDYES) {
            pdfFile = pdfFileFor(window);
        }
    }
    // From here a file name means the PDF route, which replaces the printer's display and skips
    // the print dialog. Otherwise the dialog sets up the printer, and nothing is printed when it
    // is refused.
    if (!pdfFile.isNull()) {
        display = std::make_unique<CPrinterPageDisplay>("PDF", pdfFile);
    } else if (!printDialog(&window, display->printer())) {
        return 0;
    }
    // Redraws the grid at once, before the job starts.
    grid.viewport()->repaint();
    display->startDocument("Table Print Job");
    // Minimum and maximum both 0 show a busy bar without a share done: the page count is not known
    // until the first page is planned. The window appears only if the job takes longer than half a
    // second.
    QProgressDialog progress(QStringLiteral("Skriver ut"), QStringLiteral("&Avbryt"), 0, 0, &window);
    progress.setWindowTitle(QStringLiteral("Utskrift"));
    progress.setMinimumDuration(500);
    const int pages = printRegisterPages(grid, range, settingsOf(window), *display, [&progress](int page) {
        progress.setLabelText(QStringLiteral("Skriver ut\nSida %1").arg(page));
        return !progress.wasCanceled();
    });
    // The document is ended and the display destroyed before the file is looked for, so that the
    // test below does not meet a file still being written.
    display->finish();
    display.reset();
    progress.reset();
    if (!pdfFile.isNull()) {
        const RWCString why =
            printerInstalled ? RWCString() : RWCString("Ingen skrivare är installerad.\n"_cp);
        if (fileExists(pdfFile)) {
            services().messageBox(why + "Klientförteckningen är utskriven till PDF-filen\n"_cp + pdfFile,
                                  kPrintCaption, MB_OK | MB_ICONINFORMATION);
        } else {
            services().messageBox(why + "PDF-filen kunde inte skrivas:\n" + pdfFile, kPrintCaption,
                                  MB_OK | MB_ICONERROR);
            // Without a file nothing counts as printed, however many pages were drawn.
            return 0;
        }
    }
    return pages;
}
