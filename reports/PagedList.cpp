#include "reports/PagedList.h"

#include "reports/LongListWork.h"

#include "db/CMyADODataBase.h"
#include "forms/model/CFieldItem.h"
#include "forms/model/CFormCollection.h"
#include "forms/model/CFormItem.h"
#include "forms/model/CPageItem.h"
#include "forms/model/FieldTypes.h"
#include "forms/model/PageFiles.h"
#include "platform/rw/cp1252Literal.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

CPagedList::CPagedList(CRvForm& form, CPagedListLayout layout) : form_(form), layout_(std::move(layout)) {
    layout_.rowsPerCopy = std::max(layout_.rowsPerCopy, 1);
}

std::int32_t CPagedList::fieldId(std::int32_t fieldNo, std::int32_t row) const {
    return layout_.formNo * 1000000 + fieldNo + row * layout_.rowStep;
}

std::int32_t CPagedList::rowOfField(std::int32_t id, std::int32_t fieldNo) const {
    const std::int32_t offset = id - fieldId(fieldNo);
    if (offset < 0 || layout_.rowStep <= 0 || offset % layout_.rowStep != 0) {
        return -1;
    }
    const std::int32_t row = offset / layout_.rowStep;
    return row < layout_.rowsPerCopy ? row : -1;
}

std::int32_t CPagedList::linkFieldId(std::int32_t row) const {
    const std::int32_t step = layout_.linkStep != 0 ? layout_.linkStep : layout_.rowStep;
    return layout_.formNo * 1000000 + layout_.linkField + row * step;
}

std::int32_t CPagedList::rowOfLink(std::int32_t id) const {
    if (layout_.linkField == 0) {
        return -1;
    }
    const std::int32_t step = layout_.linkStep != 0 ? layout_.linkStep : layout_.rowStep;
    const std::int32_t offset = id - linkFieldId(0);
    if (offset < 0 || step <= 0 || offset % step != 0) {
        return -1;
    }
    const std::int32_t row = offset / step;
    return row < layout_.rowsPerCopy ? row : -1;
}

std::int32_t CPagedList::copiesFor(std::int32_t count) const {
    return count <= 0 ? 1 : (count + layout_.rowsPerCopy - 1) / layout_.rowsPerCopy;
}

bool CPagedList::isComputed() const {
    return form_.isFormUpToDate(layout_.formNo, 1) != 0;
}

void CPagedList::clearComputed() {
    form_.setFormUpToDate(layout_.formNo, 1, 0);
}

bool CPagedList::ensureCopy(std::int32_t copyNo) {
    if (form_.formExists(layout_.formNo, copyNo)) {
        return false;
    }
    if (CReportHost* host = reportHost()) {
        host->addForm(layout_.formNo, copyNo);
    }
    if (!form_.formExists(layout_.formNo, copyNo)) {
        // Without a main window (a fill for printing only) the copy joins the series of copy 1.
        form_.addForm(layout_.formNo, copyNo, 0, 0, form_.getSerieNo(layout_.formNo, 1), 0);
    }
    return form_.formExists(layout_.formNo, copyNo);
}

CFieldItem* CPagedList::fieldOf(std::int32_t id, std::int32_t copyNo) const {
    const std::int32_t pageKey = id / 1000;
    if (filling_ && lastPage_ && lastCopyNo_ == copyNo && lastPageKey_ == pageKey) {
        return lastPage_->findField(id % 1000);
    }
    const CFormItem* form = form_.collection().findForm(layout_.formNo, copyNo);
    const CPageItem* page = form ? form->findPage(pageKey) : nullptr;
    if (filling_) {
        lastPage_ = page;
        lastCopyNo_ = copyNo;
        lastPageKey_ = pageKey;
    }
    return page ? page->findField(id % 1000) : nullptr;
}

void CPagedList::setText(std::int32_t id, std::int32_t copyNo, const RWCString& text) {
    CFieldItem* field = fieldOf(id, copyNo);
    if (!field) {
        // The form's own misuse message names the missing field.
        form_.setField(id, text, copyNo);
    } else if (field->Type & FIELD_NUMERIC_MASK) {
        field->setValue(text.isNull() ? 0.0 : std::atof(text.data()));
    } else {
        field->setPlainText(text);
    }
}

void CPagedList::setRowText(std::int32_t fieldNo, std::int32_t row, std::int32_t copyNo,
                            const RWCString& text) {
    setText(fieldId(fieldNo, row), copyNo, text);
}

// The links are not emptied: every kept copy gets all its links set after the rows are written.
void CPagedList::emptyCopy(std::int32_t copyNo, std::int32_t fromRow) {
    for (std::int32_t row = fromRow; row < layout_.rowsPerCopy; ++row) {
        for (std::int32_t fieldNo : layout_.rowFields) {
            setText(fieldId(fieldNo, row), copyNo, RWCString());
        }
    }
}

bool CPagedList::rowFieldsStartEmpty() const {
    std::map<std::int32_t, std::shared_ptr<const CPageFileContents<CControlData>>> pages;
    for (std::int32_t row = 0; row < layout_.rowsPerCopy; ++row) {
        for (std::int32_t fieldNo : layout_.rowFields) {
            const std::int32_t id = fieldId(fieldNo, row);
            auto& page = pages[id / 1000];
            if (!page) {
                page = readSharedControlFile(pageFileRWName(PAGE_CONTROLS, id / 1000));
            }
            // A page's field is its first record of that number, as the page finds it.
            const auto& records = page->records;
            const auto record = std::find_if(records.begin(), records.end(),
                                             [&](const CControlData& r) { return r.ControlNo == id % 1000; });
            if (record == records.end() || !record->getText().isNull()) {
                return false;
            }
        }
    }
    return true;
}

void CPagedList::setLinks(std::int32_t copyNo) {
    if (layout_.linkField == 0) {
        return;
    }
    for (std::int32_t row = 0; row < layout_.rowsPerCopy; ++row) {
        const CFieldItem* key = fieldOf(fieldId(layout_.keyField, row), copyNo);
        const bool hasKey =
            key && ((key->Type & FIELD_NUMERIC_MASK) ? key->Value != 0.0 : !key->Text.isNull());
        setText(linkFieldId(row), copyNo, hasKey ? layout_.linkText : RWCString());
    }
}

namespace {

// The copies of a form in the order getFirstCopy and getNextCopy give them, from one pass over the
// document: ascending, up to a copy 0.
std::vector<std::int32_t> copiesOf(const CFormCollection& collection, std::int32_t formNo) {
    std::vector<std::int32_t> copies;
    for (const auto& form : collection.forms()) {
        if (form->FormNo == formNo) {
            copies.push_back(form->MultNo);
        }
    }
    std::sort(copies.begin(), copies.end());
    copies.erase(std::unique(copies.begin(), copies.end()), copies.end());
    copies.erase(std::find(copies.begin(), copies.end(), 0), copies.end());
    return copies;
}

} // namespace

bool CPagedList::fill(std::int32_t count, const RowWriter& writeRow) {
    count = std::max(count, 0);
    std::vector<std::int32_t> rowsOnCopies;
    for (std::int32_t left = count; left > 0; left -= layout_.rowsPerCopy) {
        rowsOnCopies.push_back(std::min(left, layout_.rowsPerCopy));
    }
    return fillCopies(rowsOnCopies, writeRow);
}

bool CPagedList::fillCopies(const std::vector<std::int32_t>& rowsOnCopies, const RowWriter& writeRow) {
    if (writeCopies(rowsOnCopies, writeRow)) {
        return true;
    }
    // After Avbryt the list shows no row rather than a part of its rows.
    writeCopies({}, RowWriter());
    return false;
}

bool CPagedList::writeCopies(const std::vector<std::int32_t>& rowsOnCopies, const RowWriter& writeRow) {
    std::int32_t count = 0;
    for (std::int32_t n : rowsOnCopies) {
        count += std::clamp(n, 0, layout_.rowsPerCopy);
    }
    const std::int32_t formNo = layout_.formNo;
    if (CReportHost* host = reportHost()) {
        host->enableCommand(kExportToExcelCommand, layout_.exportable);
    }
    const std::int32_t copiesBefore = form_.getNoOfCopies(formNo);
    const std::int32_t copies = std::max<std::int32_t>(1, static_cast<std::int32_t>(rowsOnCopies.size()));

    // The surplus copies go first, so that the kept ones are the ones emptied and written. The
    // copy whose form object runs the fill cannot go; it is emptied like a kept one.
    const std::int32_t ownCopy = form_.getFormKey() / 1000 == formNo ? form_.getCopyNo() : 0;
    std::vector<std::int32_t> surplus;
    for (std::int32_t c : copiesOf(form_.collection(), formNo)) {
        if (c > copies && c != ownCopy) {
            surplus.push_back(c);
        }
    }
    for (std::int32_t c : surplus) {
        form_.removeForm(formNo, c);
    }
    // Each copy is made where it is missing, emptied unless it was just made with its row fields
    // empty, and written at once, while its fields are at hand. From here on no copy goes, and a
    // row's field is found on the page its copy's previous field was found on.
    const FillScope scope(*this);
    std::optional<bool> madeEmpty;
    const auto start = [&](std::int32_t c, bool made) {
        // A copy made just now holds its page's start values.
        if (made && !madeEmpty) {
            madeEmpty = rowFieldsStartEmpty();
        }
        if (!made || !*madeEmpty) {
            // Rows that a writer of whole rows writes next need no emptying.
            const std::size_t at = static_cast<std::size_t>(c - 1);
            const bool written = layout_.rowsWrittenWhole && writeRow && c >= 1 && at < rowsOnCopies.size();
            emptyCopy(c, written ? std::clamp(rowsOnCopies[at], 0, layout_.rowsPerCopy) : 0);
        }
        if (layout_.countField != 0) {
            form_.setField(fieldId(layout_.countField), static_cast<double>(count), c);
        }
    };
    std::int32_t index = 0;
    const auto writeAll = [&](const CListStep& step) {
        for (std::int32_t c = 1; c <= copies; ++c) {
            if (!step(index)) {
                return false;
            }
            const bool made = ensureCopy(c);
            const bool exists = made || form_.formExists(formNo, c);
            if (exists) {
                start(c, made);
            }
            const std::size_t at = static_cast<std::size_t>(c - 1);
            if (at < rowsOnCopies.size() && writeRow) {
                for (std::int32_t row = 0; row < std::clamp(rowsOnCopies[at], 0, layout_.rowsPerCopy);
                     ++row) {
                    writeRow(index++, c, row);
                }
            }
            // A writer writes the rows of its own copy only: the copy's keys are final.
            if (exists) {
                setLinks(c);
            }
        }
        return true;
    };
    if (!runListWork("Fyller i listan", longListCancelNote(), count, writeAll)) {
        return false;
    }
    // The copy that runs the fill, kept beyond the copies the rows need.
    const std::vector<std::int32_t> kept = copiesOf(form_.collection(), formNo);
    for (std::int32_t c : kept) {
        if (c < 1 || c > copies) {
            start(c, false);
            setLinks(c);
        }
    }

    std::vector<RWCString> shared;
    for (std::int32_t id : layout_.sharedFields) {
        shared.push_back(form_.getXField(fieldId(id), 1));
    }
    for (std::int32_t c : kept) {
        if (c == 1) {
            continue;
        }
        for (std::size_t i = 0; i < shared.size(); ++i) {
            form_.setField(fieldId(layout_.sharedFields[i]), shared[i], c);
        }
    }
    form_.setFormUpToDate(formNo, 1, 1);
    if (form_.getNoOfCopies(formNo) != copiesBefore) {
        // The form window learns that its copy tabs changed.
        form_.notifyFieldChanged(fieldId(1), 1);
    }
    return true;
}

bool CPagedList::fill(const CListRows& rows, const std::vector<std::int32_t>& columns) {
    return fill(static_cast<std::int32_t>(rows.size()),
                [&](std::int32_t index, std::int32_t copyNo, std::int32_t row) {
                    const std::vector<RWCString>& texts = rows[static_cast<std::size_t>(index)];
                    const std::size_t n = std::min(texts.size(), columns.size());
                    for (std::size_t i = 0; i < n; ++i) {
                        if (columns[i] != 0) {
                            setRowText(columns[i], row, copyNo, texts[i]);
                        }
                    }
                });
}

namespace {

// A column of the record set's current row as text, NULL as the empty text; a stored text is
// copied once, straight from the record set.
RWCString columnText(_Recordset& recordset, std::size_t column) {
    if (std::string_view text; recordset.storedText(column, text)) {
        return RWCString(text);
    }
    _variant_t value = recordset.value(column);
    return value.isNull() ? RWCString() : RWCString(static_cast<_bstr_t>(std::move(value)));
}

} // namespace

RWCString CListRecord::text(std::size_t column) const {
    return columnText(recordset_, column);
}

bool CPagedList::fillRead(CMyADODataBase& database, const RWCString& operation, const RWCString& statement,
                          const BoundValues& values, const RecordWriter& writeRow) {
    return database.runOperation(operation, false, [&] {
        COwnConnection db(database);
        if (!db.isOpen()) {
            return false;
        }
        _RecordsetPtr rs = db.query(statement, values, RecordsetForm::Static);
        _Recordset& recordset = *rs;
        // The record set holds every row once it has counted them; the fill writes them in order.
        const long count = recordset.GetRecordCount();
        const CListRecord record(recordset);
        fill(static_cast<std::int32_t>(count), [&](std::int32_t, std::int32_t copyNo, std::int32_t row) {
            writeRow(record, copyNo, row);
            recordset.MoveNext();
        });
        return true;
    });
}

namespace {

// The rows read between two reports of a long reading.
constexpr std::int32_t kRowsAStep = 256;

} // namespace

std::optional<CListRows> readListRows(CMyADODataBase& database, const RWCString& operation,
                                      const RWCString& statement, const BoundValues& values) {
    return CListReads(database).read(operation, statement, values);
}

std::optional<CListRows> CListReads::read(const RWCString& operation, const RWCString& statement,
                                          const BoundValues& values) {
    bool read = false;
    std::optional<CListRows> answer =
        database_.runOperation(operation, std::optional<CListRows>(), [&]() -> std::optional<CListRows> {
            if (!connection_) {
                connection_.emplace(database_);
            }
            if (!connection_->isOpen()) {
                return std::nullopt;
            }
            _RecordsetPtr rs = connection_->query(statement, values, RecordsetForm::Static);
            CListRows rows;
            rows.reserve(static_cast<std::size_t>(std::max(rs->GetRecordCount(), 0L)));
            const long columns = rs->GetFields()->GetCount();
            // The values by column number straight from the record set, without a field object or
            // a look-up of the column a cell.
            _Recordset& recordset = *rs;
            const auto readAll = [&](const CListStep& step) {
                for (std::int32_t n = 0; !recordset.GetEOF(); recordset.MoveNext(), ++n) {
                    if (n % kRowsAStep == 0 && !step(n)) {
                        return false;
                    }
                    std::vector<RWCString>& row = rows.emplace_back();
                    row.reserve(static_cast<std::size_t>(columns));
                    for (std::size_t column = 0; column < static_cast<std::size_t>(columns); ++column) {
                        row.push_back(columnText(recordset, column));
                    }
                }
                return true;
            };
            if (!runListWork("Läser in listan"_cp, longListCancelNote(),
                             static_cast<std::int32_t>(std::max(rs->GetRecordCount(), 0L)), readAll)) {
                // Avbryt: no row, and no error either.
                rows.clear();
            }
            // The rows are the list's now; the record set's copy goes before the next read.
            closeQuietly(rs);
            read = true;
            return rows;
        });
    if (!read) {
        connection_.reset();
    }
    return answer;
}
