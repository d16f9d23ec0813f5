/*
 * A table widget for the look-up dialogs whose letter selects its headings and column proportions.
 * The constructor sets the headings, and showTable positions the table and fits the columns to the
 * width before showing it. Rows and columns count from 1 in the kit's calls but from 0 in Qt's, so
 * the code converts between them. Double clicks are recognised here from the times of the mouse
 * presses and passed to a callback.
 */
#include "framework/dialogs/isTable.h"

#include "platform/rw/cp1252Literal.h"
#include "platform/win/WinShell.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelection>
#include <QMouseEvent>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

// The lists only refer to their arrays, which live as long as kKinds does, so entries should not
// be copied into longer-lived objects.
struct KindColumns {
    char kind;
    std::initializer_list<const char*> captions;
    std::initializer_list<int> widths; // numerators; a column without one keeps the kit's width
    int denominator;
};

const KindColumns kKinds[] = {
    {'T',
     {"Kommun", "Församling"_cp, "Skattesats", "Kyrkoavgift", "Begravningsavgift", "LKF kod"},
     {20, 20, 13, 14, 21, 12},
     100},
    {'N',
     {"Kommun", "Församling"_cp, "Skattesats", "Kyrkoavgift", "Begravningsavgift", "LKF kod"},
     {130, 130, 70, 85, 60},
     475},
    {'C', {"Bilmodell", "År"_cp, "Nypris", "Förmånsvärde"_cp, "Bilkod"}, {255, 35, 75, 95, 65}, 525},
    {'S', {"Beteckning", "Slutkurs", "Utdelning", "ISIN-kod"}, {210, 70, 70, 100}, 450},
    {'I', {"Beteckning", "Typ", "ISIN-kod"}, {225, 125, 100}, 450},
    {'A', {"Namn", "Gata/Box", "Postadress"}, {220, 90, 150}, 460},
    {'B', {"Namn", "Gata/Box", "Postadress", "ADB nr"}, {180, 110, 130, 40}, 460},
    {'D', {"Konto", "Kontonamn", "Sru1", "Sru2"}, {80, 220, 80, 80}, 460},
};

const KindColumns* columnsOf(char kind) {
    for (const KindColumns& k : kKinds) {
        if (k.kind == kind) {
            return &k;
        }
    }
    return nullptr;
}

} // namespace

isTable::isTable(QWidget* parent, zTableModel* model, char kind) : zTable(parent, model), kind_(kind) {
    if (const KindColumns* columns = columnsOf(kind)) {
        int column = 1;
        for (const char* caption : columns->captions) {
            setColumnHeading(column++, caption);
        }
    }
    setStyleSheet(QStringLiteral("QTableView { background: white; gridline-color: white; }"));
    horizontalHeader()->setHighlightSections(false);
}

int isTable::onCommand(int command) {
    // Command 499 is the one passed on, and only when a handler is set; everything else answers 0.
    return command == 499 && commandHandler_ ? commandHandler_(command) : 0;
}

void isTable::showTable() {
    if (kind_ != 'S' && kind_ != 'I' && parentWidget()) {
        move((parentWidget()->width() - QWidget::width()) / 2, QWidget::y());
    }
    setColumnWidths();
    zTable::show();
}

void isTable::setColumnWidths() {
    const KindColumns* columns = columnsOf(kind_);
    if (!columns) {
        return;
    }
    // The client width: the grid's width inside its frame, less the row headings.
    const int client = QWidget::width() - 2 * frameWidth() - rowHeadingWidth();
    // The columns share the width by their numerators; a column narrower than its heading or its
    // widest text is widened to it, and the space comes from the columns that have room to spare.
    std::vector<int> widths;
    std::vector<int> needs;
    for (const int numerator : columns->widths) {
        const int section = static_cast<int>(widths.size());
        widths.push_back(client * numerator / columns->denominator);
        // The need is the larger of the heading's width and the widest text's width.
        needs.push_back(std::max(horizontalHeader()->sectionSizeHint(section), sizeHintForColumn(section)));
    }
    // With widths 100, 60, 40 and needs 80, 75, 40, the second column grows to 75 and over becomes
    // 15. The next loop takes those 15 from the first column, giving 85, 75, 40 and the same total
    // of 200.
    int over = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        over += std::max(0, needs[i] - widths[i]);
        widths[i] = std::max(widths[i], needs[i]);
    }
    // Takes the space from left to right. No column goes below its need, so if there is too little
    // to spare, the total stays wider than the client width.
    for (std::size_t i = 0; i < widths.size() && over > 0; ++i) {
        const int spare = std::min(over, widths[i] - needs[i]);
        widths[i] -= spare;
        over -= spare;
    }
    for (std::size_t i = 0; i < widths.size(); ++i) {
        setColumnWidthOf(static_cast<int>(i) + 1, widths[i]);
    }
}

void isTable::selectRow(int row, int lastColumn) {
    // Rows count from 1; a row outside the model leaves the selection unchanged.
    if (row < 1 || row > model()->rowCount()) {
        return;
    }
    setCurrentCell(1, row);
    const QModelIndex first = model()->index(row - 1, 0);
    const QModelIndex last = model()->index(row - 1, std::min(lastColumn, model()->columnCount()) - 1);
    // Comes after setCurrentCell so that the range replaces whatever selection that call made.
    selectionModel()->select(QItemSelection(first, last), QItemSelectionModel::ClearAndSelect);
    scrollTo(first, QAbstractItemView::EnsureVisible);
    viewport()->update();
}

void isTable::mousePressEvent(QMouseEvent* event) {
    // A click within the double-click time of the one recorded before completes a double click and
    // records nothing, so that a third click starts anew.
    const std::uint32_t now = winGetTickCount();
    // The unsigned subtraction stays right when the tick counter wraps round to 0: from 0xFFFFFFF0
    // to 0x10 it gives 32 milliseconds.
    const bool second =
        recorded_ && now - lastTick_ <= static_cast<std::uint32_t>(QApplication::doubleClickInterval());
    recorded_ = !second;
    lastTick_ = second ? 0 : now;
    if (event->button() == Qt::LeftButton && second && doubleClick_) {
        event->accept();
        // Nothing in the table is used after the callback, and the press is not passed on to the
        // base class.
        doubleClick_();
        return;
    }
    zTable::mousePressEvent(event);
}
