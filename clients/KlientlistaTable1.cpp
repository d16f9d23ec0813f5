/*
 * Shows a tab's clients and keeps its column widths, turning keys, mouse presses and commands into
 * moves in the list or calls to the owner's callbacks. Tab settings and rows come from the loader,
 * and the model shows the loader's rows. Grid columns count from 1 and column 1 is the hidden key,
 * so the tab's column k is grid column k + 1. Until the user sizes a column, showing or resizing
 * the grid lays the columns out again; `applying_` marks the grid's own width changes so that they
 * are not taken for the user's.
 */
#include "clients/KlientlistaTable1.h"

#include "core/FilesAndPaths.h"
#include "data/ui/CommandIds.h"
#include "db/CDataBase.h"
#include "platform/kit/qt/zKeys.h"
#include "platform/kit/qt/zResources.h"
#include "platform/rw/cp1252Literal.h"
#include "reports/CRvForm.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <chrono>

// The view answers each column's new width with a relayout and a repaint of the columns right of
// it, both deferred to the message loop, where they come after the grid's next paint and paint it
// once more. While the grid sets its widths it hears none of them, and lays itself out and asks
// for one repaint when all are set.
class KlientlistaTable1::WidthsAtOnce {
public:
    explicit WidthsAtOnce(KlientlistaTable1& grid) : grid_(grid), quiet_(grid.horizontalHeader()) {}
    ~WidthsAtOnce() {
        // The blocker is a member and would release the header only after this body has run, so it
        // is released by hand before the grid lays itself out.
        quiet_.unblock();
        grid_.updateGeometries();
        grid_.viewport()->update();
    }
    WidthsAtOnce(const WidthsAtOnce&) = delete;
    WidthsAtOnce& operator=(const WidthsAtOnce&) = delete;

private:
    KlientlistaTable1& grid_;
    QSignalBlocker quiet_;
};

KlientlistaTable1::KlientlistaTable1(QWidget* parent, CProgramSettings* settings, CDataBase* database,
                                     int tabNumber)
    : zTable(parent, nullptr), tabNumber_(tabNumber), settings_(settings), database_(database),
      loader_(database), model_(std::make_unique<CKlientlistaModel>(loader_.rows())) {
    // A browser of clients: the current row is what the commands act on, whichever of its cells
    // is current, and a block of rows can be chosen for printing.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // A column can be squeezed away, as the widths the tab keeps allow for.
    horizontalHeader()->setMinimumSectionSize(0);
    setGridColour(0xFFFFFF);
    setTableModel(model_.get());
    // A resize that arrives while `applying_` is false is the user's own, and it ends the
    // automatic spreading for the life of this grid.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (!applying_) {
            spreading_ = false;
        }
    });
    unknownCommandHandlers_ =
        bindCommandHandlers(commandHandlers_, kitResources(), QStringLiteral("register"), this,
                            {
                                KIT_HANDLER(KlientlistaTable1, onChangeRow),
                                KIT_HANDLER(KlientlistaTable1, onRowUp),
                                KIT_HANDLER(KlientlistaTable1, onRowDown),
                                KIT_HANDLER(KlientlistaTable1, onPageUp),
                                KIT_HANDLER(KlientlistaTable1, onPageDown),
                                KIT_HANDLER(KlientlistaTable1, onFirstRow),
                                KIT_HANDLER(KlientlistaTable1, onLastRow),
                                KIT_HANDLER(KlientlistaTable1, onTopRow),
                                KIT_HANDLER(KlientlistaTable1, onBottomRow),
                                KIT_HANDLER(KlientlistaTable1, onLastColumn),
                                KIT_HANDLER(KlientlistaTable1, onFirstColumn),
                                KIT_HANDLER(KlientlistaTable1, onPageLeft),
                                KIT_HANDLER(KlientlistaTable1, onPageRight),
                            });
    // The settings come first, because the layout reads the column count and the widths they fill
    // in.
    loadTabSettings(tabNumber);
    layoutColumns(tabNumber, false);
    printTitle_ = "Kelmo Dizoro Klientförteckning"_cp;
    lastClickTick_ = 0;
}

KlientlistaTable1::~KlientlistaTable1() {
    // The rows' model goes before the table that shows it.
    setTableModel(nullptr);
}

std::uint32_t KlientlistaTable1::now() const {
    if (tickCount) {
        return tickCount();
    }
    using namespace std::chrono;
    // The count is cut to 32 bits and wraps around; the click timing only uses unsigned
    // differences, which stay right across the wrap.
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void KlientlistaTable1::loadTabSettings(int tabNumber) {
    const CTabSettings& s = loader_.loadTabSettings(tabNumber);
    columnWidths_ = s.columnWidths;
    columnCount_ = s.columnCount;
    setColumnHeading(1, RWCString());
    for (int k = 1; k <= CTabSettings::kColumns; ++k) {
        setColumnHeading(k + 1, s.columnTexts[static_cast<std::size_t>(k - 1)]);
    }
}

void KlientlistaTable1::loadRows(int tabNumber) {
    // The grid is emptied while it loads; the columns keep their widths.
    const bool wasApplying = applying_;
    // The old value is put back at the end instead of false, so a call made inside another width
    // change does not lift the outer guard early.
    applying_ = true;
    std::vector<int> widths;
    for (int c = 1; c <= model_->columnCount(); ++c) {
        widths.push_back(columnWidthOf(c));
    }
    // The model shows the loader's own rows, so its columns are taken away before the loader
    // replaces them. This also drops the widths in the view, which is why they were collected
    // first.
    model_->setColumnCount(0);
    loader_.loadRows(tabNumber);
    const CTabSettings& s = loader_.settings();
    columnWidths_ = s.columnWidths;
    columnCount_ = s.columnCount;
    for (int k = 1; k <= CTabSettings::kColumns; ++k) {
        setColumnHeading(k + 1, s.columnTexts[static_cast<std::size_t>(k - 1)]);
    }
    model_->setColumnCount(columnCount_);
    {
        const WidthsAtOnce once(*this);
        // The widths from before the load are put back, not the stored ones, so a reload keeps
        // what the user has sized. If the tab now has fewer columns the surplus widths are
        // dropped; columns beyond the old count are not set here.
        for (std::size_t c = 0; c < widths.size() && static_cast<int>(c) < columnCount_; ++c) {
            setColumnWidthOf(static_cast<int>(c) + 1, widths[c]);
        }
        setColumnHidden(0, true);
    }
    applying_ = wasApplying;
}

// A grid that is not visible answers 0, which makes `applyOrStore` skip the even spreading and use
// the stored widths alone.
int KlientlistaTable1::clientWidth() const {
    // The client area holds the row headings and the cells, not the scroll bars.
    return isVisible() ? viewport()->width() + verticalHeader()->width() : 0;
}

void KlientlistaTable1::layoutColumns(int tabNumber, bool storeWidths) {
    const bool wasApplying = applying_;
    applying_ = true;
    {
        // The inner block ends before `applying_` is restored, so the relayout in the destructor
        // of `once` still runs under the guard.
        const WidthsAtOnce once(*this);
        applyOrStore(tabNumber, storeWidths);
    }
    applying_ = wasApplying;
}

void KlientlistaTable1::applyOrStore(int tabNumber, bool storeWidths) {
    // Only applying may change the model's column count; when storing, the columns stay as they
    // are, since their widths on screen are what is about to be read.
    if (!storeWidths && model_->columnCount() != columnCount_) {
        model_->setColumnCount(columnCount_);
    }
    const int columns = model_->columnCount();
    if (columns == 0) {
        return;
    }
    if (!storeWidths) {
        const int width = clientWidth();
        const int headings = rowHeadingWidth();
        if (columns > 1 && width > headings) {
            // The width beside the row headings is shared among the columns other than the key.
            // With a width of 840, headings of 40 and 8 columns, the average is 800 / 7 = 114,
            // given to columns 2 to 7; the loop leaves the last column alone.
            const int average = (width - headings) / (columns - 1);
            if (average != 0) {
                for (int c = 2; c <= columns - 1; ++c) {
                    setColumnWidthOf(c, average);
                }
            }
        }
    }
    // The key column is never shown.
    setColumnWidthOf(1, 0);
    setColumnHidden(0, true);
    for (int k = 1; k <= CTabSettings::kColumns && k <= columns; ++k) {
        int& member = columnWidths_[static_cast<std::size_t>(k - 1)];
        if (!storeWidths) {
            // A stored width of 0 means none was kept, and the column stays at its spread width;
            // any other value overrides the spreading.
            if (member != 0) {
                setColumnWidthOf(k + 1, member);
            }
        } else if (columnWidthOf(k + 1) > 1) {
            member = columnWidthOf(k + 1);
        }
    }
    if (storeWidths && database_) {
        loader_.forgetTabSettings();
        database_->updateFlikWidth(getTabText(tabNumber), getWindowsUserName(), columnWidths_[0],
                                   columnWidths_[1], columnWidths_[2], columnWidths_[3], columnWidths_[4],
                                   columnWidths_[5], columnWidths_[6]);
    }
}

void KlientlistaTable1::showEvent(QShowEvent* event) {
    zTable::showEvent(event);
    if (spreading_) {
        // The layout waits for the message loop, when the window has placed the grid. `spreading_
        // ` is tested again there because the user may have sized a column meanwhile, and `this`
        // as context drops the call if the grid is destroyed first.
        QTimer::singleShot(0, this, [this] {
            if (spreading_) {
                layoutColumns(tabNumber_, false);
            }
        });
    }
}

void KlientlistaTable1::resizeEvent(QResizeEvent* event) {
    zTable::resizeEvent(event);
    // Resizes of a hidden grid are passed over, as its width would count as 0; the layout is made
    // up for in `showEvent`.
    if (spreading_ && isVisible()) {
        layoutColumns(tabNumber_, false);
    }
}

void KlientlistaTable1::halveRowHeadingWidth() {
    setRowHeadingWidth(rowHeadingWidth() / 2);
}

void KlientlistaTable1::goToRow(int row) {
    // An empty grid has no valid row, so moves such as `onLastRow`, which then asks for row 0, end
    // here without effect.
    if (row < 1 || row > rows()) {
        return;
    }
    setCurrentCell(1, row);
    // The bar scrolls by whole rows, so its value is the number of rows above the view: row 41
    // gives 40 and lands at the top, unless the list ends too soon for that.
    verticalScrollBar()->setValue(row - 1);
    viewport()->update();
}

RWCString KlientlistaTable1::keyOfRow(int row) const {
    return loader_.rows().key(row);
}

RWCString KlientlistaTable1::currentKey() const {
    return currentRow() > 0 ? keyOfRow(currentRow()) : RWCString();
}

std::int32_t KlientlistaTable1::handleCommand(RequestRecord& event) {
    std::int32_t answer = 0;
    return commandHandlers_.run(event, answer) ? answer : 0;
}

std::int32_t KlientlistaTable1::onChangeRow(RequestRecord&) {
    return changeHandler_ ? changeHandler_(0) : 0;
}

std::int32_t KlientlistaTable1::onRowUp(RequestRecord&) {
    moveCurrentCell(0, -1);
    return 1;
}

std::int32_t KlientlistaTable1::onRowDown(RequestRecord&) {
    moveCurrentCell(0, 1);
    return 1;
}

std::int32_t KlientlistaTable1::onPageUp(RequestRecord&) {
    // No current row counts as row 1. From row 30 the move goes to 10, and from row 15 it stops at
    // 1.
    goToRow(std::max(std::max(currentRow(), 1) - kPageRows, 1));
    return 1;
}

std::int32_t KlientlistaTable1::onPageDown(RequestRecord&) {
    // From row 90 of 100 the sum 110 is held to 100. In an empty grid the result is 0, which
    // `goToRow` ignores.
    goToRow(std::min(std::max(currentRow(), 1) + kPageRows, rows()));
    return 1;
}

std::int32_t KlientlistaTable1::onFirstRow(RequestRecord&) {
    goToRow(1);
    return 1;
}

std::int32_t KlientlistaTable1::onLastRow(RequestRecord&) {
    goToRow(rows());
    return 1;
}

template <class Step> std::int32_t KlientlistaTable1::moveInCells(Step step) {
    const int columns = model_->columnCount();
    const int rowCount = rows();
    if (columns == 0 || rowCount == 0) {
        return 0;
    }
    // The step gets a row of at least 1 and a column of at least 2, so these moves never pick the
    // hidden key column. That matters after `goToRow`, which leaves column 1 current.
    step(columns, rowCount, std::max(currentRow(), 1), std::max(currentColumn(), 2));
    return 1;
}

// Ctrl+Up: the first row.
std::int32_t KlientlistaTable1::onTopRow(RequestRecord&) {
    return moveInCells([this](int, int, int, int column) {
        setCurrentCell(column, 1);
        scrollToRow(1);
    });
}

// Ctrl+Down: the last row.
std::int32_t KlientlistaTable1::onBottomRow(RequestRecord&) {
    return moveInCells([this](int, int rowCount, int, int column) {
        setCurrentCell(column, rowCount);
        scrollToRow(rowCount);
    });
}

// Ctrl+Right: the last column.
std::int32_t KlientlistaTable1::onLastColumn(RequestRecord&) {
    return moveInCells([this](int columns, int, int row, int) { setCurrentCell(columns, row); });
}

// Ctrl+Left: the first shown column.
std::int32_t KlientlistaTable1::onFirstColumn(RequestRecord&) {
    return moveInCells([this](int, int, int row, int) { setCurrentCell(2, row); });
}

// Ctrl+Page Up and Down: a page to the left or right.
std::int32_t KlientlistaTable1::onPageLeft(RequestRecord&) {
    return moveInCells([this](int, int, int, int) {
        // Only the view scrolls; the current cell stays where it was.
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
    });
}

std::int32_t KlientlistaTable1::onPageRight(RequestRecord&) {
    return moveInCells([this](int, int, int, int) {
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    });
}

std::int32_t KlientlistaTable1::onKey(int virtualKey) {
    switch (virtualKey) {
    case zKey::Insert:
        return newHandler_ ? newHandler_(0) : 0;
    case zKey::Enter:
        return changeHandler_ ? changeHandler_(0) : 0;
    case zKey::Delete:
        return deleteHandler_ ? deleteHandler_(0) : 0;
    default:
        return 0;
    }
}

void KlientlistaTable1::keyPressEvent(QKeyEvent* event) {
    const int key = zVirtualKey(*event);
    // With any modifier, the keypad's own included, the key goes to the kit table. Without one it
    // is accepted even if no callback is set, and the callback's answer is not used.
    if ((key == zKey::Insert || key == zKey::Enter || key == zKey::Delete) &&
        event->modifiers() == Qt::NoModifier) {
        onKey(key);
        event->accept();
        return;
    }
    zTable::keyPressEvent(event);
}

bool KlientlistaTable1::onButtonDown(QMouseEvent* event) {
    const std::uint32_t tick = now();
    const auto interval = static_cast<std::uint32_t>(QApplication::doubleClickInterval());
    // A `lastClickTick_` of 0 marks the press as the second of a double click. With an interval of
    // 500, a press at 10000 is stored; one at 10300 is only 300 later and sets 0; a third at 10400
    // is measured from 0 and so counts as single again. Presses of all buttons share this one
    // tick.
    if (interval < tick - lastClickTick_) {
        lastClickTick_ = tick;
    } else {
        lastClickTick_ = 0;
    }
    switch (event->button()) {
    case Qt::LeftButton:
        // Without a double-click callback the press is left to the kit, like a single click.
        if (lastClickTick_ == 0 && doubleClickHandler_) {
            doubleClickHandler_(event);
            return true;
        }
        return false;
    case Qt::RightButton: {
        const QModelIndex hit = indexAt(event->position().toPoint());
        if (hit.isValid()) {
            // Model indexes count from 0 and the grid's cells from 1, with the column first. A
            // right click beside the rows keeps the current cell, but the callback still runs.
            setCurrentCell(hit.column() + 1, hit.row() + 1);
        }
        if (rightClickHandler_) {
            rightClickHandler_(event->position().toPoint());
        }
        return true;
    }
    default:
        return false;
    }
}

void KlientlistaTable1::mousePressEvent(QMouseEvent* event) {
    if (!onButtonDown(event)) {
        zTable::mousePressEvent(event);
    }
}

void KlientlistaTable1::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click comes as its own event; it takes part in the timing too.
    if (!onButtonDown(event)) {
        zTable::mouseDoubleClickEvent(event);
    }
}
