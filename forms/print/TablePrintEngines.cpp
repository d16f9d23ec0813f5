/*
 * Draws the pages of the table lists and of the calculation sheet, moving y down the page as lines
 * are put out. For a list, CTablePrintEngine::drawPage fixes the layout and asks the derived class
 * for the heading, captions, cells and the rows to print. It begins at firstRowOfPage and leaves
 * currentRow at the first row not yet handled, where the next page takes up. The calculation sheet
 * instead looks up one row of a form's table field and fills a single page from it. The display
 * and the line heights must be set before drawPage runs.
 */
#include "forms/print/TablePrintEngines.h"

#include "core/NumberText.h"
#include "core/SwedishText.h"
#include "forms/model/CTqForm.h"
#include "platform/kit/qt/zFont.h"
#include "platform/rw/cp1252Literal.h"

#include <algorithm>

namespace {

// The lowest line of a page in 1/240 inch, whatever the paper.
constexpr std::int32_t kLastLine = 2500;
// The room kept below the rows at the bottom of the printable area.
constexpr std::int32_t kBottomRoom = 150;
// Counted in characters, both for comparing model names and for printing them.
constexpr std::size_t kModelWidth = 50;
constexpr std::size_t kNotesWidth = 55;

// Cuts the name to 50 characters and drops blanks at its end, so names that differ only beyond
// that are one model: 60 V's, and 60 V's followed by an X, both become 50 V's.
RWCString carModel(const RWCString& cell) {
    return trimRight(fitToWidth(cell, static_cast<int>(kModelWidth)));
}

} // namespace

// The row count is read once, here, so rows added to the model later are not printed. A null model
// counts as 0 rows. The engine keeps the bare pointer, so the model must outlive the print job.
CTablePrintEngine::CTablePrintEngine(QWidget* owner, zTableModel* model, const RWCString& title,
                                     const RWCString& version, const RWCString& yearText)
    : CIsGeneralPrintEngine(owner, model ? model->rowCount() : 0, title, version) {
    rowModel = model;
    headingText = yearText;
}

RWCString CTablePrintEngine::cellText(int column, int row) const {
    return rowModel ? rowModel->cellText(column, row) : RWCString();
}

bool CTablePrintEngine::printsRow(int) const {
    return true;
}

int CTablePrintEngine::drawPage() {
    zDisplay& d = *display();
    // y lives in the object and still holds the foot of the previous page, so each page sets it
    // back to the top.
    y = 50;
    d.lock();
    // Must come before pageAreaBottom is asked for below, since the area belongs to the display of
    // this page.
    fetchPageArea();
    const std::unique_ptr<zFont> headingFont = makeFont("Helvetica", 140, 700);
    d.pushFont(headingFont.get());
    drawTextAt(200, y, heading());
    drawTextAt(1600, y, "Sida");
    drawTextAt(1700, y, pageNumberText(pageNumber));
    y += lineHeight1;
    drawTextAt(200, y, "Utskrift från "_cp + programTitle + " " + versionText);
    y += lineHeight1;
    drawLine(200, y, 1800, y);
    y += 10;
    // The captions share one line; y moves on only after the last of them.
    for (const Column& c : captions()) {
        drawTextAt(c.x, y, RWCString(c.text));
    }
    y += lineHeight1;
    // The display was given a bare pointer to a font owned here, so the font is popped before its
    // owner goes out of scope. The body font below follows the same rule.
    d.popFont();

    const std::unique_ptr<zFont> bodyFont = makeFont("Courier New", 110, 400);
    d.pushFont(bodyFont.get());
    const std::int32_t bottom = pageAreaBottom() - kBottomRoom;
    // Stops at the fixed last line or above the foot of the paper, whichever comes first. With
    // line heights of 52 the rows start at y = 216 and go on while y < 2448, so 43 fit, the last
    // at 2400. On leaving, currentRow is the first row not drawn; a table without rows leaves the
    // page with its headings alone.
    for (currentRow = firstRowOfPage; y < kLastLine - lineHeight3 && y < bottom && currentRow <= rowCount;
         ++currentRow) {
        if (!printsRow(currentRow)) {
            // Skips the step of y but not that of currentRow, so the printed rows close up without
            // gaps.
            continue;
        }
        for (const Column& c : cells()) {
            drawTextAt(c.x, y, cellText(c.column, currentRow));
        }
        y += lineHeight3;
    }
    d.popFont();
    d.unlock();
    return 1;
}

RWCString CKommunPrintEngine::heading() const {
    return "Kommunalskattetabell taxeringsår "_cp + headingText;
}
std::vector<CTablePrintEngine::Column> CKommunPrintEngine::captions() const {
    return {{"Kommun", 0, 200},
            {"Församling"_cp, 0, 550},
            {"Skattesats", 0, 900},
            {"Kyrkoavgift", 0, 1200},
            {"LKF-kod", 0, 1600}};
}
// The middle cells start 50 to 100 units to the right of their captions, so x here is not meant to
// equal x in captions().
std::vector<CTablePrintEngine::Column> CKommunPrintEngine::cells() const {
    // The fifth column shows what its caption names: the LKF code, the record's sixth cell.
    return {{nullptr, 1, 200}, {nullptr, 2, 600}, {nullptr, 3, 1000}, {nullptr, 4, 1300}, {nullptr, 6, 1600}};
}

RWCString CSharePrintEngine::heading() const {
    return "Aktietabell taxeringsår "_cp + headingText;
}
std::vector<CTablePrintEngine::Column> CSharePrintEngine::captions() const {
    return {{"Aktieslag", 0, 200}, {"Deklarationskurs", 0, 1000}, {"Utdelning", 0, 1500}};
}
std::vector<CTablePrintEngine::Column> CSharePrintEngine::cells() const {
    return {{nullptr, 1, 200}, {nullptr, 2, 1000}, {nullptr, 3, 1500}};
}

RWCString CBorsInfoPrintEngine::heading() const {
    return "Aktietabell taxeringsår "_cp + headingText;
}
std::vector<CTablePrintEngine::Column> CBorsInfoPrintEngine::captions() const {
    return {{"Beteckning", 0, 200}, {"Typ", 0, 1000}, {"ISIN-kod", 0, 1500}};
}
std::vector<CTablePrintEngine::Column> CBorsInfoPrintEngine::cells() const {
    return {{nullptr, 1, 200}, {nullptr, 2, 1000}, {nullptr, 3, 1500}};
}

CKontoPrintEngine::CKontoPrintEngine(QWidget* owner, zTableModel* model, const RWCString& title,
                                     const RWCString& version, const RWCString& yearText,
                                     const RWCString& ownerCaption)
    : CTablePrintEngine(owner, model, title, version, yearText), ownHeading(ownerCaption) {}

// Replaces the usual title with year, so the year text given to the constructor does not appear in
// this list.
RWCString CKontoPrintEngine::heading() const {
    return ownHeading;
}
std::vector<CTablePrintEngine::Column> CKontoPrintEngine::captions() const {
    return {{"Konto", 0, 200}, {"Benämning"_cp, 0, 400}, {"Sru1", 0, 1500}, {"Sru2", 0, 1650}};
}
std::vector<CTablePrintEngine::Column> CKontoPrintEngine::cells() const {
    return {{nullptr, 1, 200}, {nullptr, 2, 400}, {nullptr, 3, 1500}, {nullptr, 4, 1650}};
}

// Row numbers start at 1. The name is copied from the row now, so a later change of the model's
// rows does not alter which car is printed.
CCarPrintEngine::CCarPrintEngine(QWidget* owner, zTableModel* model, const RWCString& title,
                                 const RWCString& version, const RWCString& yearText, int row,
                                 bool onlyThisModel)
    : CTablePrintEngine(owner, model, title, version, yearText), wholeList(!onlyThisModel), dialogRow(row) {
    chosenModel = carModel(model ? model->cellText(1, row) : RWCString());
}

RWCString CCarPrintEngine::heading() const {
    return "Bilförmånsvärden taxeringsår "_cp + headingText;
}
std::vector<CTablePrintEngine::Column> CCarPrintEngine::captions() const {
    return {{"Bilmodell", 0, 200}, {"År"_cp, 0, 1000}, {"Nybilspris", 0, 1200}, {"Förmånsvärde"_cp, 0, 1500}};
}
std::vector<CTablePrintEngine::Column> CCarPrintEngine::cells() const {
    return {{nullptr, 1, 200}, {nullptr, 2, 1000}, {nullptr, 3, 1200}, {nullptr, 4, 1500}};
}
RWCString CCarPrintEngine::cellText(int column, int row) const {
    const RWCString text = CTablePrintEngine::cellText(column, row);
    return column == 1 ? fitToWidth(text, static_cast<int>(kModelWidth)) : text;
}
// Both sides go through carModel, so the comparison sees 50 characters without trailing blanks.
// With onlyThisModel false the name is not looked at.
bool CCarPrintEngine::printsRow(int row) const {
    return wholeList || carModel(CTablePrintEngine::cellText(1, row)) == chosenModel;
}

CBerakningPrintEngine::CBerakningPrintEngine(QWidget* owner, CFormCollection* collection,
                                             const RWCString& title, const RWCString& version,
                                             std::int32_t field, std::int32_t copy, std::int32_t sheetTable,
                                             double total)
    : CIsGeneralPrintEngine(owner, 1, title, version), forms(collection), fieldId(field), copyNo(copy),
      sheetTableFieldId(sheetTable), sum(total) {
    // With no rows to count, and currentRow set to 1 by drawPage, nothing is left after the first
    // page and the job ends there.
    rowModel = nullptr;
    rowCount = 0;
}

// Returns 1 on the early ways out too: a missing sheet gives a blank page, not a failed job. Those
// returns stand before the lock and the font push, so they have nothing to undo.
int CBerakningPrintEngine::drawPage() {
    currentRow = 1;
    if (!forms) {
        return 1;
    }
    const std::int32_t formNo = formNoOfFieldId(sheetTableFieldId);
    // Without the form that stores the sheets there is no sheet: the page stays blank.
    if (!forms->findForm(formNo, 1)) {
        return 1;
    }
    // Field id 948000001 belongs to form 948, so 948000 is passed here. The form is looked up
    // first so that the table is not asked of a form that is absent.
    CTqForm api(*forms, formNo * 1000, 1);
    int row = 0;
    const std::int32_t rows = api.getTableNoOfRows(sheetTableFieldId, 1);
    // Both the field id and the copy number must match, compared as text in the form intToString
    // gives. The first match wins; row stays 0, which is no valid row, when there is none.
    for (int r = 1; r <= rows; ++r) {
        if (api.getTableField(sheetTableFieldId, 1, r, 1) == intToString(fieldId) &&
            api.getTableField(sheetTableFieldId, 20, r, 1) == intToString(copyNo)) {
            row = r;
            break;
        }
    }
    if (row == 0) {
        return 1;
    }
    auto cell = [&](int column) { return api.getTableField(sheetTableFieldId, column, row, 1); };

    zDisplay& d = *display();
    y = 50;
    d.lock();
    fetchPageArea();
    const std::unique_ptr<zFont> font = makeFont("Helvetica", 140, 400);
    d.pushFont(font.get());
    drawTextAt(200, y, "Beräkningshjälp"_cp);
    y += lineHeight1;
    drawTextAt(200, y, "Utskrift från "_cp + programTitle + " " + versionText);
    y += lineHeight1;
    drawLine(200, y, 1800, y);
    y += lineHeight3;
    drawTextAt(200, y, "Rubrik");
    y += lineHeight1;
    drawTextAt(200, y, cell(2));
    y += 2 * lineHeight1;
    drawTextAt(200, y, "Text");
    drawTextAt(1500, y, "Belopp");
    y += lineHeight1;
    // Columns 3 to 18 are eight pairs of text and amount: 3 with 4, 5 with 6, up to 17 with 18. An
    // empty pair still takes its line. The step comes before each pair but the first, so y ends on
    // the last pair.
    for (int column = 3; column <= 17; column += 2) {
        if (column > 3) {
            y += lineHeight3;
        }
        drawTextAt(200, y, cell(column));
        drawTextAt(1500, y, cell(column + 1));
    }
    y += lineHeight1;
    drawLine(200, y, 1800, y);
    y += lineHeight1;
    // The sum is the one given to the constructor; the amounts above are not added up here.
    drawTextAt(200, y, "Summa");
    // A sum of 0 is shown as nothing.
    if (const RWCString total = doubleToString(sum, 0); !total.isNull()) {
        drawTextAt(1500, y, total);
    }
    y += lineHeight1;
    drawLine(200, y, 1800, y);
    y += lineHeight3;
    drawTextAt(200, y, "Noteringar");
    y += lineHeight1;
    const RWCString notes = cell(19);
    // Cuts the notes every 55 characters, without regard to words: 110 characters start lines at 0
    // and 55, and 55 take one line. The test for start == 0 lets empty notes through once, using
    // one line.
    for (std::size_t start = 0; start == 0 || start < notes.length(); start += kNotesWidth) {
        drawTextAt(200, y, notes(start, std::min(kNotesWidth, notes.length() - start)));
        y += lineHeight3;
    }
    d.popFont();
    d.unlock();
    return 1;
}
