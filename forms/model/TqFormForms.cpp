// The form scripting interface: form instances, copies, series, enclosures, form marks, pages and
// the field ids of a page.

#include "forms/model/CTqForm.h"

#include "forms/model/FieldTypes.h"

#include "core/NumberText.h"

// Gives scripts access to the form instances in collection_ and to their pages and fields. Copy
// and enclosure navigation is handed straight to the collection, while single instances are found
// in one of two ways: through formOf for numbers, pages and fields, and through
// collection_.findForm for the marks. An instance or page that is not found gives 0 from the
// getters and no action from the setters. Pages and fields are walked by asking for the first and
// then the next until 0 comes back.
std::int32_t CTqForm::formExists(std::int32_t formNo, std::int32_t copyNo) const {
    return formOf(formNo, copyNo) ? 1 : 0;
}

std::int32_t CTqForm::getFirstCopy(std::int32_t formNo) const {
    return collection_.getFirstCopy(formNo);
}

std::int32_t CTqForm::getNextCopy(std::int32_t formNo, std::int32_t copyNo) const {
    return collection_.getNextCopy(formNo, copyNo);
}

std::int32_t CTqForm::getPrevCopy(std::int32_t formNo, std::int32_t copyNo) const {
    return collection_.getPrevCopy(formNo, copyNo);
}

std::int32_t CTqForm::getNoOfCopies(std::int32_t formNo) const {
    return collection_.countCopies(formNo);
}

void CTqForm::addForm(std::int32_t formNo, std::int32_t copyNo, std::int32_t enclNo, std::int32_t linkNo,
                      std::int32_t serieNo, std::uint32_t type) {
    collection_.addForm(formNo, copyNo, enclNo, linkNo, serieNo, type);
}

void CTqForm::removeForm(std::int32_t formNo, std::int32_t copyNo) {
    collection_.removeForm(formNo, copyNo);
}

// A missing instance and one whose stored number is 0 both answer 0; formExists with the same
// arguments tells them apart.
std::int32_t CTqForm::getSerieNo(std::int32_t formNo, std::int32_t copyNo) const {
    const CFormItem* form = formOf(formNo, copyNo);
    return form ? form->SerieNo : 0;
}

std::int32_t CTqForm::getEnclNo(std::int32_t formNo, std::int32_t copyNo) const {
    const CFormItem* form = formOf(formNo, copyNo);
    return form ? form->EnclNoInternal : 0;
}

// Changes the number of this instance only; no other form of the series is renumbered here.
void CTqForm::setSerieNo(std::int32_t formNo, std::int32_t copyNo, std::int32_t serieNo) {
    if (CFormItem* form = formOf(formNo, copyNo)) {
        form->SerieNo = serieNo;
    }
}

// Writes EnclNoInternal, the value getEnclNo reads back, without testing whether another form
// already has that number.
void CTqForm::setEnclNo(std::int32_t formNo, std::int32_t copyNo, std::int32_t enclNo) {
    if (CFormItem* form = formOf(formNo, copyNo)) {
        form->EnclNoInternal = enclNo;
    }
}

std::int32_t CTqForm::getFirstEnclNo(std::int32_t serieNo) const {
    return collection_.getFirstEncl(serieNo);
}

std::int32_t CTqForm::getLastEnclNo(std::int32_t serieNo) const {
    return collection_.getLastEncl(serieNo);
}

std::int32_t CTqForm::getPrevEnclNo(std::int32_t enclNo, std::int32_t serieNo) const {
    return collection_.getPrevEncl(enclNo, serieNo);
}

std::int32_t CTqForm::getNextEnclNo(std::int32_t enclNo, std::int32_t serieNo) const {
    return collection_.getNextEncl(enclNo, serieNo);
}

// The marks take the copy number as given, so copy 0 finds no instance.
void CTqForm::setFormMark(std::int32_t formNo, std::int32_t copyNo, std::uint32_t mark, std::int32_t state) {
    CFormItem* form = collection_.findForm(formNo, copyNo);
    if (!form) {
        return;
    }
    applyMark(form->Type, mark, state);
}

// A missing instance answers 0 just like an unmarked one. Because the copy number is taken as
// given, callers must pass a real copy, as fieldChangedByClick does with copy 1 of form 300.
std::int32_t CTqForm::hasFormMark(std::int32_t formNo, std::int32_t copyNo, std::uint32_t mark) const {
    const CFormItem* form = collection_.findForm(formNo, copyNo);
    return form && (form->Type & mark) ? 1 : 0;
}

void CTqForm::setFormUpToDate(std::int32_t formNo, std::int32_t copyNo, std::int32_t state) {
    setFormMark(formNo, copyNo, FORM_UP_TO_DATE, state);
}

std::int32_t CTqForm::isFormUpToDate(std::int32_t formNo, std::int32_t copyNo) const {
    return hasFormMark(formNo, copyNo, FORM_UP_TO_DATE);
}

void CTqForm::setFormPrintMarked(std::int32_t formNo, std::int32_t copyNo, std::int32_t state) {
    setFormMark(formNo, copyNo, FORM_PRINT_MARK, state);
}

std::int32_t CTqForm::isFormPrintMarked(std::int32_t formNo, std::int32_t copyNo) const {
    return hasFormMark(formNo, copyNo, FORM_PRINT_MARK);
}

// The mark behind this flag is FORM_FINISHED, which isFormFlag25 reads; the two must keep using
// the same one.
void CTqForm::setFormFlag25(std::int32_t formNo, std::int32_t copyNo, std::int32_t state) {
    setFormMark(formNo, copyNo, FORM_FINISHED, state);
}

std::int32_t CTqForm::isFormFlag25(std::int32_t formNo, std::int32_t copyNo) const {
    return hasFormMark(formNo, copyNo, FORM_FINISHED);
}

std::int32_t CTqForm::getFirstPage(std::int32_t formNo, std::int32_t copyNo) const {
    const CFormItem* form = formOf(formNo, copyNo);
    return form ? form->getFirstPage() : 0;
}

std::int32_t CTqForm::getNextPage(std::int32_t pageKey, std::int32_t formNo, std::int32_t copyNo) const {
    // Without the instance there is no next page: answering the given key would never end a walk.
    const CFormItem* form = formOf(formNo, copyNo);
    return form ? form->getNextPage(pageKey) : 0;
}

// This is the count stored in the instance; the pages are not counted here.
std::int32_t CTqForm::getNoOfPages(std::int32_t formNo, std::int32_t copyNo) const {
    const CFormItem* form = formOf(formNo, copyNo);
    return form ? form->NoOfPages : 0;
}

namespace {

// Accepts a null form, so that callers can pass the result of formOf on without testing it; a
// missing form and a missing page both end as null.
const CPageItem* pageOf(const CFormItem* form, std::int32_t pageKey) {
    return form ? form->findPage(pageKey) : nullptr;
}

} // namespace

std::int32_t CTqForm::getFirstFieldId(std::int32_t pageKey, std::int32_t copyNo) const {
    // A field numbered 0 is a field like any other: its id is the page key times 1000.
    const CPageItem* page = pageOf(formOf(pageKey / 1000, copyNo), pageKey);
    // The empty page has to be tested for itself, since a first field number of 0 is valid and
    // cannot serve as the sign for "none". For page key 180001 the form is 180001 / 1000 = 180,
    // and a first field numbered 0 gives the id 180001000.
    if (!page || page->fields().empty()) {
        return 0;
    }
    return makeFieldId(pageKey, page->getFirstFieldNo());
}

// The page is taken from pageKey alone; only the field number within fieldId is used. An id from
// another page therefore continues on the page given by pageKey.
std::int32_t CTqForm::getNextFieldId(std::int32_t fieldId, std::int32_t pageKey, std::int32_t copyNo) const {
    const CPageItem* page = pageOf(formOf(pageKey / 1000, copyNo), pageKey);
    if (!page) {
        return 0;
    }
    const std::int32_t next = page->getNextFieldNo(fieldNoOfFieldId(fieldId));
    // Here 0 does mean the end, and it must not go through makeFieldId: that would give the id of
    // the page's field 0 and a walk would start over instead of stopping.
    return next == 0 ? 0 : makeFieldId(pageKey, next);
}

// The form number is derived from the page key, so a key whose form has no such copy answers 0, as
// does a page with no fields.
std::int32_t CTqForm::getNoOfFields(std::int32_t pageKey, std::int32_t copyNo) const {
    const CPageItem* page = pageOf(formOf(pageKey / 1000, copyNo), pageKey);
    return page ? page->NoOfFields : 0;
}
