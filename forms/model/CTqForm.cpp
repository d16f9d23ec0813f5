/*
 * Carries the reads and writes of form logic through to the fields of the document. A field id is
 * split into form, page and field numbers, and the field is then looked up step by step in the
 * collection. Most operations go through checkedField, which either hands back a field fit for the
 * access or reports the misuse and returns null, so the caller then does nothing or returns an
 * empty value. The raw and clearing operations look the field up themselves and stay silent. The
 * busy state is shared by these paths and mutes every message while a quiet operation runs.
 */
#include "forms/model/CTqForm.h"

#include "forms/model/FieldTypes.h"
#include "forms/model/FormModelEnvironment.h"

#include "core/FieldText.h"
#include "core/NumberText.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"

#include <utility>

namespace {

// What a failed check of a field access says after the operation's name.
constexpr const char* kNoForm = " anropas med icke existerande blankett.";
constexpr const char* kNoPage = " anropas med icke existerande sidanummer.";
// Texts with letters outside ASCII carry the _cp suffix; the unsuffixed ones are pure ASCII.
constexpr const char* kNoField = " anropas med icke existerande fältnummer."_cp;
constexpr const char* kNotNumeric = " anropas med icke numerisk fältattribut."_cp;
constexpr const char* kNumeric = " anropas med numerisk fältattribut."_cp;
constexpr const char* kNoTable = " anropas med icke existerande tabell.";

// Silences the object while a quiet operation runs. An inner quiet operation gives back the state it
// found, so it never ends the silence of an outer one.
class BusyScope {
public:
    // The state is saved before it is overwritten. With nested scopes the outer one saves 0 and
    // the inner one saves 1, so the inner destructor puts back 1 and only the outer one returns to
    // 0.
    explicit BusyScope(std::int32_t& busy) : busy_(busy), previous_(busy) { busy_ = 1; }
    ~BusyScope() { busy_ = previous_; }
    // A copy would write the saved state back a second time, possibly in the middle of another
    // scope.
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    std::int32_t& busy_;
    std::int32_t previous_;
};

} // namespace

RWCString formatFieldLocation(std::int32_t pageKey, std::int32_t copyNo, std::int32_t fieldNo) {
    // The form number is the page key without its last three digits: page key 300001 belongs to
    // form 300.
    return " (" + formEntryToString(pageKey / 1000, copyNo, pageKey) + "," + intToString(fieldNo) + ")";
}

// The collection is held by reference, so it must outlive this object.
CTqForm::CTqForm(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CFormControl(formKey, copyNo), collection_(collection) {
    resetState();
}

void CTqForm::resetState() {
    workValues_.fill(0);
    workText_ = RWCString();
    workNumber_ = 0;
    workText2_ = RWCString();
}

std::int32_t CTqForm::showMessage(const RWCString& text, unsigned styleA, unsigned styleB) const {
    if (busy_) {
        return 0;
    }
    // The sound comes first because the message box does not return until the user has answered
    // it.
    services().playSound(SoundKind::Default);
    return services().messageBox(text, formModelEnvironment().caption, styleA | styleB);
}

std::int32_t CTqForm::recalculateQuiet() {
    // The scope lasts until the result has been computed, and its destructor restores the state on
    // an exception too.
    BusyScope quiet(busy_);
    return recalculate();
}

std::int32_t CTqForm::fieldChangedQuiet(std::int32_t fieldId) {
    BusyScope quiet(busy_);
    return fieldChanged(fieldId);
}

CFormItem* CTqForm::formOf(std::int32_t formNo, std::int32_t copyNo) const {
    return collection_.findForm(formNo, resolveCopy(copyNo));
}

// Each step passes a null on to the next, so a missing form, page or field all end as null without
// a message.
CFieldItem* CTqForm::fieldOf(std::int32_t fieldId, std::int32_t copyNo) const {
    const CFormItem* form = formOf(formNoOfFieldId(fieldId), copyNo);
    const CPageItem* page = form ? form->findPage(pageNoOfFieldId(fieldId)) : nullptr;
    return page ? page->findField(fieldNoOfFieldId(fieldId)) : nullptr;
}

// Tests run from the form down to the field's table, and the first failure decides the message.
// Each later test relies on the earlier ones: the type is read only once the field is known to
// exist, and the table pointer only matters for a table access.
CFieldItem* CTqForm::checkedField(const char* operation, Access access, std::int32_t fieldId,
                                  std::int32_t copyNo) const {
    // Resolved here so that the message names the real copy and not the 0 that stands for the
    // object's own.
    const std::int32_t copy = resolveCopy(copyNo);
    const std::int32_t pageKey = pageNoOfFieldId(fieldId);
    const std::int32_t fieldNo = fieldNoOfFieldId(fieldId);
    const char* fault = nullptr;
    CFieldItem* field = nullptr;
    if (const CFormItem* form = collection_.findForm(formNoOfFieldId(fieldId), copy); !form) {
        fault = kNoForm;
    } else if (const CPageItem* page = form->findPage(pageKey); !page) {
        fault = kNoPage;
    } else if (field = page->findField(fieldNo); !field) {
        fault = kNoField;
    } else if (access == NUMBER_ACCESS && !isNumericType(field->Type)) {
        fault = kNotNumeric;
    } else if ((access == TEXT_ACCESS && !isTextValuedType(field->Type)) ||
               (access == TABLE_ACCESS && !(field->Type & TABLE_FIELD))) {
        fault = kNumeric;
    } else if (access == TABLE_ACCESS && !field->Table) {
        fault = kNoTable;
    }
    if (!fault) {
        return field;
    }
    // The location names the page through the installed page files: not worth finding while silent.
    if (!busy_) {
        showMessage(operation + RWCString(fault) + formatFieldLocation(pageKey, copy, fieldNo), MB_ICONERROR,
                    0);
    }
    // Reached for every fault, also when silent, so callers must test for null even where no
    // message appears.
    return nullptr;
}

void CTqForm::setField(std::int32_t fieldId, double value, std::int32_t copyNo) {
    if (CFieldItem* field = checkedField("setField", NUMBER_ACCESS, fieldId, copyNo)) {
        field->setValue(value);
    }
}

void CTqForm::setField(std::int32_t fieldId, const RWCString& text, std::int32_t copyNo) {
    if (CFieldItem* field = checkedField("setField", TEXT_ACCESS, fieldId, copyNo)) {
        field->setPlainText(text);
    }
}

void CTqForm::setField(std::int32_t fieldId, RWCString&& text, std::int32_t copyNo) {
    if (CFieldItem* field = checkedField("setField", TEXT_ACCESS, fieldId, copyNo)) {
        // The text is moved from only after the check has passed; on misuse the caller's string is
        // left as it was.
        field->setPlainText(std::move(text));
    }
}

double CTqForm::getField(std::int32_t fieldId, std::int32_t copyNo) const {
    const CFieldItem* field = checkedField("getField", NUMBER_ACCESS, fieldId, copyNo);
    // A result of 0 may be a stored zero or a misuse; the value alone does not tell which.
    return field ? field->Value : 0.0;
}

RWCString CTqForm::getXField(std::int32_t fieldId, std::int32_t copyNo) const {
    const CFieldItem* field = checkedField("getXField", TEXT_ACCESS, fieldId, copyNo);
    return field ? field->Text : RWCString();
}

void CTqForm::setFieldTextRaw(std::int32_t pageKey, std::int32_t copyNo, std::int32_t fieldNo,
                              const RWCString& text) {
    // The copy number goes to the collection unresolved, unlike in the checked operations, so 0
    // does not mean the own copy here.
    const CFormItem* form = collection_.findForm(pageKey / 1000, copyNo);
    const CPageItem* page = form ? form->findPage(pageKey) : nullptr;
    if (CFieldItem* field = page ? page->findField(fieldNo) : nullptr) {
        field->setPlainText(text);
    }
}

RWCString CTqForm::getFieldTextRaw(std::int32_t pageKey, std::int32_t copyNo, std::int32_t fieldNo) const {
    const CFormItem* form = collection_.findForm(pageKey / 1000, copyNo);
    const CPageItem* page = form ? form->findPage(pageKey) : nullptr;
    const CFieldItem* field = page ? page->findField(fieldNo) : nullptr;
    return field ? field->Text : RWCString();
}

void CTqForm::setTableField(std::int32_t fieldId, std::int32_t column, std::int32_t row,
                            const RWCString& text, std::int32_t copyNo) {
    if (CFieldItem* field = checkedField("setTableField", TABLE_ACCESS, fieldId, copyNo)) {
        // The table pointer needs no test of its own, since a table access returns a field only
        // when its table exists.
        field->Table->setCell(column, row, text);
    }
}

RWCString CTqForm::getTableField(std::int32_t fieldId, std::int32_t column, std::int32_t row,
                                 std::int32_t copyNo) const {
    const CFieldItem* field = checkedField("getTableField", TABLE_ACCESS, fieldId, copyNo);
    return field ? field->Table->getCell(column, row) : RWCString();
}

std::int32_t CTqForm::getTableNoOfRows(std::int32_t fieldId, std::int32_t copyNo) const {
    const CFieldItem* field = checkedField("getTableNoOfRows", TABLE_ACCESS, fieldId, copyNo);
    return field ? static_cast<std::int32_t>(field->Table->grid().rowCount()) : 0;
}

std::int32_t CTqForm::getTableNoOfColumns(std::int32_t fieldId, std::int32_t copyNo) const {
    const CFieldItem* field = checkedField("getTableNoOfColumns", TABLE_ACCESS, fieldId, copyNo);
    return field ? static_cast<std::int32_t>(field->Table->grid().columnCount()) : 0;
}

void CTqForm::clearTableField(std::int32_t fieldId, std::int32_t copyNo) {
    CFieldItem* field = fieldOf(fieldId, copyNo);
    if (field && (field->Type & TABLE_FIELD) && field->Table) {
        field->Table->reset();
    }
}

void CTqForm::setXFieldFormatted(std::int32_t fieldId, const RWCString& faceName, std::int32_t size,
                                 std::int32_t colour, std::int32_t styleA, std::int32_t weight,
                                 std::int32_t styleB, std::int32_t styleC, std::int32_t charSet,
                                 const RWCString& alignment, std::int32_t rule, const RWCString& text,
                                 std::int32_t copyNo) {
    if (CFieldItem* field = checkedField("setField", TEXT_ACCESS, fieldId, copyNo)) {
        // Text and flag belong together: the text now starts with a format block, and the cleared
        // flag lets getXFieldPlain strip that block. With the flag left set, the block would come
        // back as part of the text.
        field->Text = makeFormattedFieldText(faceName, size, colour, styleA, weight, styleB, styleC, charSet,
                                             alignment, rule, text);
        field->PlainText = false;
    }
}

RWCString CTqForm::getXFieldPlain(std::int32_t fieldId, std::int32_t copyNo) const {
    const RWCString text = getXField(fieldId, copyNo);
    // A second lookup is needed for the flag, as getXField returns only the text. It is the silent
    // one, so a misuse is not reported twice.
    const CFieldItem* field = fieldOf(fieldId, copyNo);
    // The sign alone does not prove a format block: a plain value may begin with it too, and then
    // the flag makes it come back whole.
    if (!startsWithCurrencySign(text) || (field && field->PlainText)) {
        return text;
    }
    RWCString block;
    removeCurrencySign(text, block);
    return textOfFormatBlock(block);
}
