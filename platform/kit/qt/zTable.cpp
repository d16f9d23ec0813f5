/*
 * Shows a zTableModel in a Qt table view, with zTableItemModel as the adapter between them. The
 * view pulls cell texts and attributes through data or multiData, and the table model reports
 * changes back through a listener that becomes Qt model signals. Columns and rows count from 1 on
 * the program's side and from 0 on Qt's, and the adapter and the zTable methods convert between
 * them. The table also tells the adapter its plain text colour, which must be kept in step with
 * palette, style and enabled state.
 */
#include "platform/kit/qt/zTable.h"

#include "platform/kit/qt/QtColour.h"
#include "platform/kit/qt/QtText.h"

#include <QApplication>
#include <QColor>
#include <QHeaderView>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>

#include <algorithm>
#include <map>
#include <optional>

namespace {

// Supplies the layout record zControl needs for a table that is built from a model and an id
// alone.
zControlLayout tableLayout(int id) {
    zControlLayout layout;
    layout.kind = zControlKind::Table;
    layout.id = id;
    layout.style = zStyle::TabStop;
    return layout;
}

// The application's style with a grid colour of its own. It is set on a table alone (its headings
// and scroll bars keep the application's style) and passes every drawing call straight on, where
// a style sheet would put its own style between the table, its headings, its scroll bars and every
// drawing call they make.
class GridColourStyle : public QProxyStyle {
public:
    // A widget does not own the style set on it, so the application is made the parent and deletes
    // it. The proxy in turn owns its base.
    GridColourStyle(QStyle* base, QRgb grid) : QProxyStyle(base), grid_(grid) { setParent(qApp); }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_Table_GridLineColor) {
            // Style hints are plain ints, so the colour's 32 bits travel as one; an opaque colour
            // comes out negative, and the view casts it back.
            return static_cast<int>(grid_);
        }
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }

private:
    QRgb grid_;
};

// One style for each grid colour, shared by the tables that draw it and kept by the application.
QStyle* gridColourStyle(QRgb grid) {
    static std::map<QRgb, QPointer<GridColourStyle>> made;
    // A new colour starts with a null pointer here. QPointer also becomes null when the style is
    // deleted, so a stale entry leads to a new style rather than a dangling pointer.
    QPointer<GridColourStyle>& style = made[grid];
    if (!style) {
        // A base of the application style's kind, since the proxy takes its base for its own.
        style = new GridColourStyle(QStyleFactory::create(QApplication::style()->name()), grid);
    }
    return style;
}

} // namespace

zTableItemModel::zTableItemModel(QObject* parent) : QAbstractTableModel(parent) {}

zTableItemModel::~zTableItemModel() {
    if (model_) {
        // The listener captures this object, so it must not stay registered after it is gone.
        model_->removeListener(listener_);
    }
}

void zTableItemModel::setTableModel(zTableModel* model) {
    beginResetModel();
    // The old model's listener goes before the pointer changes, since listener_ belongs to that
    // model. A null model is accepted and gives an empty table. The reset around the switch makes
    // the view drop indexes into the old model.
    if (model_) {
        model_->removeListener(listener_);
    }
    model_ = model;
    if (model_) {
        listener_ = model_->addListener([this](zTableModel::Change change) { modelChanged(change); });
    }
    endResetModel();
}

void zTableItemModel::modelChanged(zTableModel::Change change) {
    if (change == zTableModel::Change::Gone) {
        beginResetModel();
        // With the pointer cleared, neither the destructor nor setTableModel calls removeListener
        // on a model that has gone.
        model_ = nullptr;
        endResetModel();
    } else if (change == zTableModel::Change::Shape) {
        // Row or column counts may differ now, so the view must read everything again; a reset
        // also drops the current cell and selection.
        beginResetModel();
        endResetModel();
    } else if (rowCount() > 0 && columnCount() > 0) {
        // Reports the whole table as changed but keeps the current cell. For 10 rows and 3 columns
        // the range is (0, 0) to (9, 2); an empty table has no such corners, hence the check
        // above.
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
}

void zTableItemModel::setColumnHeading(int column, const QString& text) {
    headings_[column] = text;
    // Heading 1 belongs to Qt's section 0. Headings are stored here rather than in the table
    // model, so they survive a change of model.
    Q_EMIT headerDataChanged(Qt::Horizontal, column - 1, column - 1);
}

QString zTableItemModel::columnHeading(int column) const {
    const auto it = headings_.find(column);
    return it == headings_.end() ? QString() : it->second;
}

int zTableItemModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells have no children in a table.
    return parent.isValid() || !model_ ? 0 : model_->rowCount();
}

int zTableItemModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !model_ ? 0 : model_->columnCount();
}

namespace {

QVariant alignmentOf(const zCellAttributes& attributes) {
    if (!attributes.alignment) {
        // An empty answer leaves the alignment to the view's default.
        return {};
    }
    const Qt::Alignment horizontal = *attributes.alignment == zCellAlignment::Centre  ? Qt::AlignHCenter
                                     : *attributes.alignment == zCellAlignment::Right ? Qt::AlignRight
                                                                                      : Qt::AlignLeft;
    return QVariant::fromValue(horizontal | Qt::AlignVCenter);
}

QVariant colourOf(const std::optional<zColour>& colour) {
    return colour ? QVariant(colourOfColorRef(*colour)) : QVariant();
}

} // namespace

QVariant zTableItemModel::textColourOf(const zCellAttributes& attributes) const {
    // A cell colour equal to the one the view would use anyway is reported as none, with the same
    // result on screen. With plain black text, a cell that names black gives an empty answer,
    // while one that names red gives red.
    if (attributes.textColour && plainText_ && *attributes.textColour == *plainText_) {
        return {};
    }
    return colourOf(attributes.textColour);
}

QVariant zTableItemModel::data(const QModelIndex& index, int role) const {
    if (!model_ || !index.isValid()) {
        return {};
    }
    // Qt's column 0, row 4 is the model's column 1, row 5.
    const int column = index.column() + 1;
    const int row = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole:
        return toQString(model_->cellText(column, row));
    case Qt::TextAlignmentRole:
        return alignmentOf(model_->cellAttributes(column, row));
    case Qt::ForegroundRole:
        return textColourOf(model_->cellAttributes(column, row));
    case Qt::BackgroundRole:
        return colourOf(model_->cellAttributes(column, row).backColour);
    default:
        return {};
    }
}

// Answers several roles of one cell in a single call. Its answers must match those of data, so a
// role added to one belongs in the other too.
void zTableItemModel::multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const {
    if (!model_ || !index.isValid()) {
        for (QModelRoleData& roleData : roleDataSpan) {
            roleData.clearData();
        }
        return;
    }
    const int column = index.column() + 1;
    const int row = index.row() + 1;
    std::optional<zCellAttributes> attributes;
    const auto cell = [&]() -> const zCellAttributes& {
        // Attributes are fetched on first need and then reused, so alignment and both colours cost
        // one call to the model, and a request for text alone costs none.
        if (!attributes) {
            attributes = model_->cellAttributes(column, row);
        }
        return *attributes;
    };
    for (QModelRoleData& roleData : roleDataSpan) {
        switch (roleData.role()) {
        case Qt::DisplayRole:
            roleData.setData(toQString(model_->cellText(column, row)));
            break;
        case Qt::TextAlignmentRole:
            roleData.setData(alignmentOf(cell()));
            break;
        case Qt::ForegroundRole:
            roleData.setData(textColourOf(cell()));
            break;
        case Qt::BackgroundRole:
            roleData.setData(colourOf(cell().backColour));
            break;
        default:
            // The caller's slots may hold earlier data, so a role without an answer has to be
            // cleared, not skipped.
            roleData.clearData();
            break;
        }
    }
}

QVariant zTableItemModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        // Row headings are the row numbers, counted from 1.
        return section + 1;
    }
    return columnHeading(section + 1);
}

Qt::ItemFlags zTableItemModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

zTable::zTable(QWidget* parent, const zControlLayout& layout)
    : QTableView(parent), zControl(layout), items_(new zTableItemModel(this)) {
    setUp();
}

zTable::zTable(QWidget* parent, zTableModel* model, int id)
    : QTableView(parent), zControl(tableLayout(id)), items_(new zTableItemModel(this)) {
    setUp();
    setTableModel(model);
}

void zTable::setUp() {
    setModel(items_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    // Every row has the same height, so the table never measures rows it does not show.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    notePlainTextColour();
}

// The style draws a cell that names no colour in the palette's text colour of the state the table
// is in: active or inactive when it is enabled, disabled when it is not.
void zTable::notePlainTextColour() {
    const QPalette& colours = palette();
    const bool enabled = QWidget::isEnabled();
    const QColor text = colours.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Text);
    // An enabled table can be drawn as active or inactive, so a plain colour exists only when both
    // groups agree. Otherwise none is noted and every colour a cell names is passed on.
    const bool oneColour = !enabled || text == colours.color(QPalette::Inactive, QPalette::Text);
    // Only an opaque colour draws as a cell's own colour would.
    items_->setPlainTextColour(oneColour && text.alpha() == 255 ? std::optional<zColour>(colorRefOf(text))
                                                                : std::nullopt);
}

void zTable::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::EnabledChange ||
        event->type() == QEvent::StyleChange) {
        // A stale colour would hide real ones: if plain text went from black to white, cells
        // naming black would still be reported as plain and be drawn white.
        notePlainTextColour();
    }
    QTableView::changeEvent(event);
}

void zTable::setTableModel(zTableModel* model) {
    items_->setTableModel(model);
}

void zTable::setColumnHeading(int column, const RWCString& text) {
    items_->setColumnHeading(column, toQString(text));
}

RWCString zTable::columnHeading(int column) const {
    return toRWCString(items_->columnHeading(column));
}

int zTable::rowHeadingWidth() const {
    return verticalHeader()->width();
}

void zTable::setRowHeadingWidth(int width) {
    verticalHeader()->setFixedWidth(std::max(0, width));
}

void zTable::setGridColour(zColour colour) {
    // Setting the style sends a StyleChange event, so changeEvent notes the plain text colour
    // again.
    QWidget::setStyle(gridColourStyle(colourOfColorRef(colour).rgba()));
}

int zTable::currentColumn() const {
    const QModelIndex current = currentIndex();
    // 0 means that there is no current cell, as real columns start at 1.
    return current.isValid() ? current.column() + 1 : 0;
}

int zTable::currentRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

void zTable::setCurrentCell(int column, int row) {
    // Out-of-range numbers give an invalid index, so the current cell then stays where it was.
    const QModelIndex target = items_->index(row - 1, column - 1);
    if (target.isValid()) {
        setCurrentIndex(target);
    }
}

bool zTable::moveCurrentCell(int columns, int rows) {
    const int columnCount = items_->columnCount();
    const int rowCount = items_->rowCount();
    if (columnCount == 0 || rowCount == 0) {
        return false;
    }
    // Without a current cell the move counts from column 1, row 1. The result is held inside the
    // table: from column 3 of 4, a move by 5 ends at 4.
    const int column = std::clamp(std::max(currentColumn(), 1) + columns, 1, columnCount);
    const int row = std::clamp(std::max(currentRow(), 1) + rows, 1, rowCount);
    // Compared before setCurrentCell changes the answer. At the last column a further step right
    // gives false, but with no current cell even a move by 0 gives true.
    const bool moves = column != currentColumn() || row != currentRow();
    setCurrentCell(column, row);
    return moves;
}

void zTable::scrollToRow(int row) {
    // Keeps to the current column, or takes the first when there is none, because scrollTo needs a
    // whole cell.
    const QModelIndex target = items_->index(row - 1, std::max(currentColumn(), 1) - 1);
    if (target.isValid()) {
        scrollTo(target, QAbstractItemView::PositionAtTop);
    }
}

RWCString zTable::text() const {
    zTableModel* model = items_->tableModel();
    // Gives the current cell's text, or an empty string without a model or a current cell.
    return model && currentRow() > 0 ? model->cellText(currentColumn(), currentRow()) : RWCString();
}
