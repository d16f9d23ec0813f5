/*
 * Builds report forms from short field lists and takes an exported workbook back apart with a
 * streaming XML reader. The small makers give Field values, which addReport turns into a one-page
 * form in a collection; CRecordingFrame uses the same function for reports asked for later, and
 * notes each request. On the way back, readWorkbook passes once through the start elements in
 * document order and remembers the last style, row and column seen, so that nested elements are
 * filed under the right one.
 */
#pragma once
// What the spreadsheet tests share: report forms built in memory, a main window that adds missing
// reports, and a reader that takes a written workbook apart again into its sheet, columns, cells
// and styles.

#include "framework/dialogs/FrameToolsInterfaces.h"

#include "forms/model/CFormCollection.h"
#include "forms/model/FieldTypes.h"
#include "platform/kit/qt/QtText.h"

#include <QFile>
#include <QXmlStreamReader>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace spreadsheettest {

// The makers below fill this by position, so a change in the order of the members must be made
// there too.
struct Field {
    int number;
    std::uint32_t type;
    double value;
    const char* text;
};

inline Field text(int number, const char* value) {
    return {number, TEXT_FIELD, 0, value};
}
// The number travels in value; the text is "0" whatever the number is, so whole(15, 7) still has
// the text "0".
inline Field whole(int number, double value) {
    return {number, LONG_FIELD, value, "0"};
}
inline Field decimal(int number, double value) {
    return {number, DOUBLE_FIELD, value, "0"};
}

// Copy `copy` of a report with its first page holding the fields in this order.
inline void addReport(CFormCollection& collection, int formNo, int copy,
                      std::initializer_list<Field> fields) {
    auto form = std::make_unique<CFormItem>();
    form->FormNo = formNo;
    form->MultNo = copy;
    auto page = std::make_unique<CPageItem>();
    // The first page's key is the form number times 1000: report 145 gets page 145000. Field
    // numbers are passed on without this prefix.
    page->PageNo = formNo * 1000;
    for (const Field& f : fields) {
        // CFieldItem takes value, text and then type, which is not the order of Field's members.
        page->appendField(std::make_unique<CFieldItem>(f.number, f.value, RWCString(f.text), f.type));
    }
    form->appendPage(std::move(page));
    collection.appendForm(std::move(form));
}

// The main window: a missing report is added with an empty first page.
class CRecordingFrame : public CSpreadsheetFrame {
public:
    // The collection is held by reference and must outlive this frame.
    explicit CRecordingFrame(CFormCollection& collection) : collection_(collection) {}
    // The report is in the collection when the call returns, so the caller can look it up at once.
    void addForm(std::int32_t formNo, std::int32_t copyNo) override {
        added.emplace_back(formNo, copyNo);
        addReport(collection_, formNo, copyNo, {});
    }
    // Nothing is calculated here; the call is just noted.
    void recalculateForms(std::int32_t formNo) override { recalculated.push_back(formNo); }

    std::vector<std::pair<int, int>> added;
    std::vector<int> recalculated;

private:
    CFormCollection& collection_;
};

struct Cell {
    QString text;
    QString type;
    QString style;
};

struct Style {
    std::map<QString, QString> font;
    std::map<QString, QString> alignment;
    QString format;
};

// A workbook as it reads back.
struct Workbook {
    // Stays false until the reader has come to the end without an XML error.
    bool readable = false;
    QString error;
    QString sheetName;
    // Counted because the cells of several worksheets would fall into the one map below, and
    // sheetName would keep the last name.
    int worksheets = 0;
    std::vector<int> columns;
    std::vector<int> rows;
    std::map<std::pair<int, int>, Cell> cells; // (row, column)
    std::map<QString, Style> styles;
    // The map sorts styles by ID, so the order in the document is kept here.
    std::vector<QString> styleOrder;
    QString created;

    // The pointer leads into the map of this workbook and must not be used after it is gone.
    const Cell* at(int row, int column) const {
        const auto it = cells.find({row, column});
        return it == cells.end() ? nullptr : &it->second;
    }
};

inline std::map<QString, QString> attributesOf(const QXmlStreamReader& reader) {
    std::map<QString, QString> attributes;
    for (const QXmlStreamAttribute& a : reader.attributes()) {
        // Keys keep their prefix, as in "ss:Index", while element names are compared without
        // theirs.
        attributes[a.qualifiedName().toString()] = a.value().toString();
    }
    return attributes;
}

inline Workbook readWorkbook(const std::string& path) {
    Workbook book;
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        book.error = QStringLiteral("not readable");
        return book;
    }
    QXmlStreamReader reader(&file);
    int row = 0, column = 0;
    QString style, element;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement()) {
            continue;
        }
        const QString name = reader.name().toString();
        const auto attributes = attributesOf(reader);
        auto value = [&](const char* key) {
            const auto it = attributes.find(QString::fromUtf8(key));
            return it == attributes.end() ? QString() : it->second;
        };
        if (name == u"Created") {
            book.created = reader.readElementText();
        } else if (name == u"Style") {
            style = value("ss:ID");
            book.styleOrder.push_back(style);
            // Makes an entry even for a style without any child elements.
            book.styles[style];
        } else if (name == u"Font") {
            book.styles[style].font = attributes;
        } else if (name == u"Alignment") {
            book.styles[style].alignment = attributes;
        } else if (name == u"NumberFormat") {
            book.styles[style].format = value("ss:Format");
        } else if (name == u"Worksheet") {
            ++book.worksheets;
            book.sheetName = value("ss:Name");
        } else if (name == u"Column") {
            // A missing index reads as 0, since an empty text converts to 0.
            book.columns.push_back(value("ss:Index").toInt());
        } else if (name == u"Row") {
            row = value("ss:Index").toInt();
            book.rows.push_back(row);
        } else if (name == u"Cell") {
            column = value("ss:Index").toInt();
            // The cell is entered here, so one that has a style but no Data still shows up, with
            // empty text.
            book.cells[{row, column}].style = value("ss:StyleID");
        } else if (name == u"Data") {
            Cell& cell = book.cells[{row, column}];
            cell.type = value("ss:Type");
            cell.text = reader.readElementText();
        }
    }
    // What was read before an error stays in the workbook, so a test should look at readable
    // first.
    book.readable = !reader.hasError();
    if (reader.hasError()) {
        book.error = reader.errorString();
    }
    return book;
}

} // namespace spreadsheettest
