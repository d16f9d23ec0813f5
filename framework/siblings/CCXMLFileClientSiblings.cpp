// The series and table writers of the sibling programs: the tax-return program ("fjalor"), the
// closing-of-accounts program ("sendk"), the closely-held-companies program ("morlit") and the
// portfolio program ("drumm"). Which forms and fields the numbers below stand for belongs to those
// programs' form sets.

#include "framework/siblings/CCXMLFileClient.h"

#include "core/NumberText.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

// The closing-of-accounts program's tables whose rows are all written, whatever their first cell.
constexpr std::array<std::int32_t, 7> kEveryRowTables = {100017001, 100017002, 100017701, 100017702,
                                                         100017703, 605010001, 605000001};
// Of the forms 132, 236, 605 and 805 the closing-of-accounts program examines only the pages that
// begin with one of these fields.
constexpr std::array<std::int32_t, 4> kFilteredForms = {132, 236, 605, 805};
constexpr std::array<std::int32_t, 11> kExaminedFirstFields = {100017001, 100017002, 100017701, 100017702,
                                                               100017703, 605000001, 605000002, 605015001,
                                                               805000001, 820000011, 831000001};
// The table whose rows come from every copy of its form, each row followed by five fields of it.
constexpr std::int32_t kCopiesTable = 820000011;
constexpr std::int32_t kThirdCellTable = 805000001;

template <class A> bool listed(const A& list, std::int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

void CCXMLFileClient::writeSeriesFiltered(CXMLMgr& writer, std::int32_t serie) {
    walkSeries(writer, serie, SerieOrder::ToFour, FormFilter::Closing);
}

void CCXMLFileClient::writeSeriesToLast(CXMLMgr& writer, std::int32_t serie) {
    walkSeries(writer, serie, programTitle == "drumm" ? SerieOrder::Collection : SerieOrder::ToThree,
               FormFilter::None);
}

void CCXMLFileClient::writeTables(CXMLMgr& writer, std::int32_t serie) {
    writer.addChildElement("Tables", nullptr, writer.rootElement, 1, 1);
    const XmlNode tables = writer.lastElement;
    std::int32_t previousFormNo = 0;
    for (std::int32_t encl = collection->getFirstEncl(serie); encl != 0;
         encl = collection->getNextEncl(encl, serie)) {
        if (const CFormItem* form = collection->findFormBySerie(encl, serie)) {
            writeTablesOf(writer, tables, *form, false, previousFormNo);
        }
    }
}

void CCXMLFileClient::writeTablesFiltered(CXMLMgr& writer, std::int32_t serie) {
    writer.addChildElement("Tables", nullptr, writer.rootElement, 1, 1);
    const XmlNode tables = writer.lastElement;
    std::int32_t previousFormNo = 0;
    // From enclosure 1 on; without an enclosure 1 the walk begins at the next one there is.
    for (std::int32_t encl = 1; encl != 0; encl = collection->getNextEncl(encl, serie)) {
        if (const CFormItem* form = collection->findFormBySerie(encl, serie)) {
            writeTablesOf(writer, tables, *form, true, previousFormNo);
        }
    }
    if (serie != 20) {
        return;
    }
    for (std::int32_t encl = collection->getFirstEncl(10); encl != 0;
         encl = collection->getNextEncl(encl, 10)) {
        if (const CFormItem* form = collection->findFormBySerie(encl, 10)) {
            writeTablesOf(writer, tables, *form, true, previousFormNo);
        }
    }
}

void CCXMLFileClient::writeTablesOf(CXMLMgr& writer, XmlNode tables, const CFormItem& form, bool filtered,
                                    std::int32_t& previousFormNo) {
    const bool sameAsBefore = form.FormNo == previousFormNo;
    previousFormNo = form.FormNo;
    if (sameAsBefore) {
        return;
    }
    const std::int32_t copy = form.MultNo;
    for (std::int32_t page = form.getFirstPage(); page != 0;
         page = formApi->getNextPage(page, form.FormNo, copy)) {
        const std::int32_t first = formApi->getFirstFieldId(page, copy);
        const bool examined =
            filtered ? !listed(kFilteredForms, form.FormNo) || listed(kExaminedFirstFields, first)
                     : form.FormNo != 948 || first == 948000001;
        if (!examined) {
            continue;
        }
        for (std::int32_t id = first; id != 0; id = formApi->getNextFieldId(id, page, copy)) {
            if (!formApi->isTableField(id, copy)) {
                continue;
            }
            writer.addChildElement("ControlNo", intToString(id).data(), tables, 1, 2);
            writer.addChildElement("NoOfColumns", intToString(tableColumns(id, copy)).data(), tables, 1, 3);
            writer.addChildElement("Rows", nullptr, tables, 1, 4);
            const XmlNode rows = writer.lastElement;
            std::int32_t rowNo = 0;
            if (!filtered) {
                if (formApi->formExists(form.FormNo, 1)) {
                    writeTableRows(writer, rows, id, 1, false, rowNo);
                }
                continue;
            }
            const std::int32_t lastCopy = id == kCopiesTable ? collection->getLastCopy(id / 1000000) : 1;
            for (std::int32_t c = 1; c <= lastCopy; ++c) {
                if (formApi->formExists(id / 1000000, c)) {
                    writeTableRows(writer, rows, id, c, true, rowNo);
                }
            }
        }
    }
}

void CCXMLFileClient::writeTableRows(CXMLMgr& writer, XmlNode rows, std::int32_t tableId, std::int32_t copyNo,
                                     bool filtered, std::int32_t& rowNo) {
    const std::int32_t rowCount = tableRows(tableId, copyNo);
    const std::int32_t columnCount = tableColumns(tableId, copyNo);
    // A table of one row gets four cells more, read past its end, so "0".
    const std::int32_t lastColumn = rowCount == 1 ? columnCount + 4 : columnCount;
    for (std::int32_t r = 1; r <= rowCount; ++r) {
        const bool firstCellSet = !tableCell(tableId, 1, r, copyNo).isNull();
        const bool written =
            filtered ? firstCellSet || listed(kEveryRowTables, tableId) ||
                           (tableId == kThirdCellTable && !tableCell(tableId, 3, r, copyNo).isNull())
                     : firstCellSet;
        if (!written) {
            continue;
        }
        writer.addChildElement("Row" + intToString(++rowNo), nullptr, rows, 1, 5);
        const XmlNode row = writer.lastElement;
        const auto cell = [&](std::int32_t column, const RWCString& text) {
            writer.addChildElement("column" + intToString(column), text.isNull() ? "0" : text.data(), row, 1,
                                   6);
        };
        for (std::int32_t c = 1; c <= lastColumn; ++c) {
            cell(c, tableCell(tableId, c, r, copyNo));
        }
        if (filtered && tableId == kCopiesTable) {
            const RWCString dates = intToString(static_cast<int>(fieldNumber(820000106, copyNo))) + "-" +
                                    intToString(static_cast<int>(fieldNumber(820000107, copyNo)));
            cell(6, fieldText(820000001, copyNo));
            cell(7, intToString(static_cast<int>(fieldNumber(820000003, copyNo))));
            cell(8, fieldText(820000005, copyNo));
            cell(9, fieldText(820000004, copyNo));
            cell(10, dates == "0-0" ? RWCString() : dates);
        }
    }
}

int CCXMLFileClient::pageHasEnteredData(std::int32_t formNo, std::int32_t pageKey, std::int32_t copyNo) {
    if (formNo == 495) {
        return 1;
    }
    const CFormItem* form = collection->findForm(formNo, copyNo);
    const CPageItem* page = form ? form->findPage(pageKey) : nullptr;
    if (!page) {
        return 0;
    }
    // Each comparison reads the page's definition file, so each is made once.
    std::optional<bool> textsDiffer;
    std::optional<bool> numbersDiffer;
    for (std::int32_t id = formApi->getFirstFieldId(pageKey, copyNo); id != 0;
         id = formApi->getNextFieldId(id, pageKey, copyNo)) {
        const char letter = typeLetter(id, copyNo);
        if (letter == 'X') {
            if (!textsDiffer) {
                textsDiffer = page->textFieldsDiffer();
            }
            if (*textsDiffer) {
                return 1;
            }
        } else if (letter == 'L' || letter == 'F' || letter == 'D') {
            if (!numbersDiffer) {
                numbersDiffer = page->numericFieldsDiffer();
            }
            if (*numbersDiffer) {
                return 1;
            }
        }
    }
    return 0;
}
