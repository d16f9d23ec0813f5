#pragma once
// The kit's table: a grid of text cells over a row model (platform/kit/zTableModel.h) that it asks
// for the cells it shows, and only for those, so that a model of a hundred thousand rows costs no
// more than its visible rows. Columns and rows count from 1, as in the model; the table has a
// current cell, column and row headings, and column widths.

#include "platform/kit/qt/zControl.h"
#include "platform/kit/zTableModel.h"

#include <QAbstractTableModel>
#include <QTableView>

#include <map>
#include <optional>

// The model a Qt view sees of a kit row model.
class zTableItemModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit zTableItemModel(QObject* parent);
    ~zTableItemModel() override;

    void setTableModel(zTableModel* model);
    zTableModel* tableModel() const { return model_; }
    void setColumnHeading(int column, const QString& text);
    QString columnHeading(int column) const;
    // The colour the view draws a cell's text in when the cell names none; a cell that names this
    // very colour is handed to the view without it, which draws it the same and spares the view a
    // palette of the cell's own. None when the view's colour depends on more than its palette.
    void setPlainTextColour(std::optional<zColour> colour) { plainText_ = colour; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // All the roles a delegate asks for when it paints a cell, from one reading of the cell's
    // text and attributes.
    void multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void modelChanged(zTableModel::Change change);
    QVariant textColourOf(const zCellAttributes& attributes) const;

    zTableModel* model_ = nullptr;
    std::optional<zColour> plainText_;
    int listener_ = 0;
    std::map<int, QString> headings_;
};

class zTable : public QTableView, public zControl {
    Q_OBJECT
public:
    // A table of a dialog layout; its model comes later.
    zTable(QWidget* parent, const zControlLayout& layout);
    // A table made by the program over a model it keeps (not owned).
    zTable(QWidget* parent, zTableModel* model, int id = -1);

    QWidget* widget() override { return this; }
    bool takesVerticalArrows() const override { return true; }

    void setTableModel(zTableModel* model);
    zTableModel* tableModel() const { return items_->tableModel(); }
    void setColumnHeading(int column, const RWCString& text);
    RWCString columnHeading(int column) const;
    int columnWidthOf(int column) const { return columnWidth(column - 1); }
    void setColumnWidthOf(int column, int width) { setColumnWidth(column - 1, width); }
    int rowHeadingWidth() const;
    void setRowHeadingWidth(int width);
    // Draws the lines between the cells in this colour rather than in the style's own.
    void setGridColour(zColour colour);

    // The current cell; 0, 0 when there is none.
    int currentColumn() const;
    int currentRow() const;
    void setCurrentCell(int column, int row);
    // Moves the current cell by whole columns and rows, stopping at the first and last ones;
    // answers whether it moved.
    bool moveCurrentCell(int columns, int rows);
    void scrollToRow(int row);

    // The text of the current cell.
    RWCString text() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void setUp();
    void notePlainTextColour();

    zTableItemModel* items_;
};
