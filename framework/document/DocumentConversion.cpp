// The conversion of a document of an older version into the open document: its client record and its
// fields carried over by the rules of the version's conversion file, then handed to each form's
// controller as if the user had entered them, so that the form's own logic runs on them.

#include "framework/document/CConversion.h"
#include "framework/document/CSaveRetrieveEngine.h"

#include "core/DateArithmetic.h"
#include "core/Dates.h"
#include "core/NumberText.h"
#include "forms/model/CTqForm.h"
#include "forms/model/FieldTypes.h"
#include "platform/rw/cp1252Literal.h"

#include <algorithm>
#include <map>

namespace {

// Conversion runs in two passes over one destination collection. convertDocument first carries
// over the client record, puts the source's serie 1 in order and lets collectConvertedValues write
// the mapped values into the destination forms while it gathers a replay list. Only when that pass
// is through does it walk the list, setting each value again and notifying a newly made
// controller. Enclosure numbers and year marks are settled last, since the first pass can add
// forms without a number.
constexpr std::uint32_t kFieldTypeCodeMask = 0xF80060FF;
// The option and state bits that a converted value brings along into the destination's type word.
constexpr std::uint32_t kCarriedBits = 0x07FB9F00;
// Bits of a form's type word, not of a field's; they are cleared only on a year change, so a
// conversion within the same year keeps them.
constexpr std::uint32_t kYearMarks = FORM_PRINT_MARK | FORM_FINISHED;

// The operations a rule can give through mapField; another value, such as the initial 0, means a
// plain copy.
enum : std::int32_t { kOpAdd = 1, kOpSubtract = 2, kOpNextYear = 4, kOpFullCentury = 8 };

// Serie 1 without enclosure 0 and without forms linked to themselves.
void cleanSerieOne(CFormCollection& forms, const CSaveRetrieveOwnerOperations& owner) {
    // Gathered before anything moves, so that the loop over the collection is finished when
    // moveEnclosure works on it.
    std::vector<CFormItem*> numberless;
    for (const auto& form : forms.forms()) {
        if (form->SerieNo == 1 && form->EnclNoInternal == 0) {
            numberless.push_back(form.get());
        }
    }
    // The last number is asked for anew on each turn: with 7 as the highest, the first move goes
    // from 0 to 8. Without an installed operation the number stays 0, but the link is still
    // cleared.
    for (CFormItem* form : numberless) {
        if (owner.moveEnclosure) {
            owner.moveEnclosure(forms, 0, forms.getLastEncl(1) + 1, 1);
        }
        form->LinkNo = 0;
    }
    // Comes after the moves, because it compares with the final numbers: enclosure 3 with LinkNo 3
    // gets LinkNo 0.
    for (const auto& form : forms.forms()) {
        if (form->SerieNo == 1 && form->LinkNo == form->EnclNoInternal) {
            form->LinkNo = 0;
        }
    }
}

} // namespace

void CSaveRetrieveEngine::deliverFieldChanged(CFormControl& controller, CProcessOperation entry,
                                              std::int32_t fieldNo) {
    // The record lives on the stack for the length of this call, so the entry must not keep its
    // address.
    ProcessRecord record;
    record.id = fieldNo;
    record.code = PROCESS_FIELD_CHANGED_QUIET;
    (controller.*entry)(&record);
}

int CSaveRetrieveEngine::convertDocument(std::int32_t documentVersion, CPrivatePart& sourceClient,
                                         CFormCollection& sourceForms, std::int32_t version,
                                         CPrivatePart& client, CFormCollection& forms, int asCurrent) {
    status("Konvertering pågår från version "_cp + intToString(documentVersion));
    CConversion conversion(documentVersion, version, RWCString());
    // Left before the client or the destination forms are touched, so a 0 from here leaves both as
    // they were.
    if (!conversion.isLoaded() || !conversion.needsConversion()) {
        // The conversion said what is wrong; the document is not opened half-converted.
        conversionReported_ = true;
        return 0;
    }
    const bool newYear = conversion.isYearChange();

    // The whole record is copied first; the year change below then replaces only what belongs to
    // the old year. Without a year change the copy stays as it is, and asCurrent has no effect.
    client = sourceClient;
    if (newYear) {
        // A six-digit fiscal year gets its century by the window, as at the year's roll-over.
        client.setRakenAr(nextPeriodAfter(completeCentury(client.getRakenAr(), 1)));
        client.ExportedSRUDate = RWCString();
        client.setAnstandsDatumEnligtPlan(RWCString());
        client.setAnstandsDatumIndividuellt(RWCString());
        // Of the started and not-started dates exactly one gets today's date and the other is
        // emptied, because the copy may have brought either from the old year.
        if (asCurrent) {
            client.setStatus(0);
            client.setDatumPoborjad(getToday());
            client.setDatumEjPoborjad(RWCString());
        } else {
            client.setStatus(32);
            client.setDatumEjPoborjad(getToday());
            client.setDatumPoborjad(RWCString());
        }
        client.setDatumFardig(RWCString());
        client.setDatumHosKlient(RWCString());
        client.setDatumUnderskriven(RWCString());
        client.setDatumLamnadTillSKM(RWCString());
        client.setSruLamnad(0);
        client.setDatumSRULamnad(RWCString());
    }
    forms.ModelNo = sourceForms.ModelNo;
    forms.Type = sourceForms.Type;

    // This changes the caller's source collection. It must precede the sort and the collecting,
    // which read EnclNoInternal and LinkNo from it.
    cleanSerieOne(sourceForms, ownerOperations);
    // Every instance, serie by serie and enclosure by enclosure; instances that share a number are
    // all converted, in the order the document holds them.
    std::vector<const CFormItem*> order;
    for (const auto& form : sourceForms.forms()) {
        order.push_back(form.get());
    }
    // The stable sort is what keeps forms with equal serie and enclosure in document order. That
    // order decides how added texts are joined and which of several plain copies to one target
    // stays.
    std::stable_sort(order.begin(), order.end(), [](const CFormItem* a, const CFormItem* b) {
        return a->SerieNo != b->SerieNo ? a->SerieNo < b->SerieNo : a->EnclNoInternal < b->EnclNoInternal;
    });
    // Collecting for all forms ends before the first controller runs, so a form's logic that reads
    // other fields finds converted values there instead of blanks.
    std::vector<ReplayRecord> replay;
    for (const CFormItem* form : order) {
        collectConvertedValues(*form, sourceForms, forms, conversion, replay);
    }

    const std::size_t n = replay.size();
    for (std::size_t i = 0; i < n; ++i) {
        const ReplayRecord& record = replay[i];
        if (ownerOperations.setProgress) {
            ownerOperations.setProgress(static_cast<float>(i + 1) / static_cast<float>(n) * 100.0f);
        }
        const std::int32_t formNo = formNoOfFieldId(record.fieldId);
        const std::int32_t pageKey = pageNoOfFieldId(record.fieldId);
        // Without a form factory nothing is replayed, and the values stay as
        // collectConvertedValues wrote them.
        if (!forms.findForm(formNo, record.copyNo) || !ownerOperations.createFormController) {
            continue;
        }
        // The controller lives for this one record only, so nothing it remembers reaches the next
        // record; results must be in the collection.
        CConversionController made = ownerOperations.createFormController(pageKey, record.copyNo, forms);
        if (!made.controller || !made.entry) {
            continue;
        }
        CTqForm fields(forms, makeFieldId(formNo, 0), record.copyNo);
        // The value is set again although the first pass wrote it, since the logic run for an
        // earlier record may have changed the field. The record holds both number and text, and
        // the field's kind picks one.
        if (fields.isNumericField(record.fieldId, record.copyNo)) {
            fields.setField(record.fieldId, record.number, record.copyNo);
        } else {
            fields.setField(record.fieldId, record.text, record.copyNo);
        }
        if (ownerOperations.notifyFieldChanged) {
            ownerOperations.notifyFieldChanged(*made.controller, made.entry,
                                               fieldNoOfFieldId(record.fieldId));
        }
    }
    if (ownerOperations.setProgress) {
        ownerOperations.setProgress(0);
    }

    for (const auto& form : forms.forms()) {
        if (newYear) {
            form->Type &= ~kYearMarks;
        }
    }
    // Needed a second time, now for the destination: a form that the source did not have was added
    // with enclosure 0 and gets its number here. The sort by number below relies on that.
    cleanSerieOne(forms, ownerOperations);
    const std::int32_t highest = forms.getLastEncl(1);
    if (highest != 0 && ownerOperations.moveEnclosure) {
        ownerOperations.moveEnclosure(forms, highest, highest, 1);
    }
    if (newYear && ownerOperations.sortEnclosuresByNumber) {
        ownerOperations.sortEnclosuresByNumber(forms, 1);
    }
    return 1;
}

void CSaveRetrieveEngine::collectConvertedValues(const CFormItem& sourceForm,
                                                 const CFormCollection& sourceForms,
                                                 CFormCollection& destinationForms,
                                                 const CConversion& conversion,
                                                 std::vector<ReplayRecord>& list) {
    // Pointers are sorted instead of the pages, as the source form is const; the fields within a
    // page keep their stored order.
    std::vector<const CPageItem*> pages;
    for (const auto& page : sourceForm.pages()) {
        pages.push_back(page.get());
    }
    std::stable_sort(pages.begin(), pages.end(),
                     [](const CPageItem* a, const CPageItem* b) { return a->PageNo < b->PageNo; });
    const std::int32_t copyNo = sourceForm.MultNo;
    for (const CPageItem* page : pages) {
        for (const auto& field : page->fields()) {
            const std::int32_t sourceId = makeFieldId(page->PageNo, field->FieldNo);
            const std::uint32_t sourceType = field->Type;
            const std::uint32_t sourceCode = sourceType & kFieldTypeCodeMask;
            // One source field can feed several targets, so k counts up until mapField finds no
            // more. Target and operation start afresh each turn because mapField overwrites them.
            for (std::int32_t k = 0;; ++k) {
                std::int32_t target = sourceId;
                std::int32_t operation = 0;
                if (!conversion.mapField(target, operation, k)) {
                    break;
                }
                // A target of 0 skips this rule only; a later k may still give a real one.
                if (target == 0) {
                    continue;
                }
                const std::int32_t formNo = formNoOfFieldId(target);
                std::int32_t enclNo = sourceForm.EnclNoInternal;
                std::int32_t linkNo = sourceForm.LinkNo;
                std::int32_t serieNo = sourceForm.SerieNo;
                std::uint32_t type = sourceForm.Type;
                // A field may move to another form. If that form is not yet in the destination, it
                // takes its place from the same form and copy in the source. If the source lacks
                // it too, it gets enclosure 0 and link 0 in this form's serie, to be numbered at
                // the end when that is serie 1.
                if (!destinationForms.findForm(formNo, copyNo) && formNo != sourceForm.FormNo) {
                    if (const CFormItem* same = sourceForms.findForm(formNo, copyNo)) {
                        enclNo = same->EnclNoInternal;
                        linkNo = same->LinkNo;
                        serieNo = same->SerieNo;
                        type = same->Type;
                    } else {
                        enclNo = 0;
                        linkNo = 0;
                    }
                }
                destinationForms.addForm(formNo, copyNo, enclNo, linkNo, serieNo, type);
                CFormItem* instance = destinationForms.findForm(formNo, copyNo);
                CPageItem* targetPage = instance ? instance->findPage(pageNoOfFieldId(target)) : nullptr;
                CFieldItem* targetField =
                    targetPage ? targetPage->findField(fieldNoOfFieldId(target)) : nullptr;
                // A target without a page or field in the destination form is dropped, though
                // addForm has already been called for its form.
                if (!targetField) {
                    continue;
                }
                targetPage->Type = page->Type;
                const std::uint32_t targetCode = targetField->Type & kFieldTypeCodeMask;
                double number = field->Value;
                RWCString text = field->Text;
                if (isTextValuedType(sourceCode) && isNumericType(targetCode)) {
                    number = stringToDouble(field->Text);
                } else if (isNumericType(sourceCode) && isTextValuedType(targetCode)) {
                    text = doubleToString(field->Value, 1);
                }
                // Done before the test for numeric or textual types, so a table field that is
                // neither still gets its grid.
                if ((sourceType & TABLE_FIELD) && !(sourceType & PATH_FIELD) && field->Table &&
                    targetField->Table) {
                    targetField->Table->restoreFrom(&field->Table->grid());
                }
                // The destination keeps its own type code, but its other bits are replaced by the
                // source's. The two masks do not overlap; bit 0x00040000 is in neither and ends up
                // cleared.
                targetField->Type = (sourceType & kCarriedBits) | targetCode;
                const bool numeric = isNumericType(targetCode);
                const bool textual = !numeric && isTextValuedType(targetCode);
                if (!numeric && !textual) {
                    continue;
                }
                // Compares the incoming value with what the destination held before the operation:
                // a 0 copied over a 0 counts as unchanged, a 500 over a 0 as changed.
                const bool changed = numeric ? targetField->Value != number : targetField->Text != text;
                switch (operation) {
                // Adding lets several source fields gather in one target: 100 and then 50 on an
                // empty field give 150, and the texts "A" and "B" give "AB".
                case kOpAdd:
                    targetField->Value += number;
                    targetField->Text = targetField->Text + text;
                    break;
                // Only the number is subtracted; the text is replaced, so for a textual target
                // this works as a plain copy.
                case kOpSubtract:
                    targetField->Value -= number;
                    targetField->Text = text;
                    break;
                case kOpNextYear:
                    targetField->Text = nextYearDate(text);
                    targetField->Value = number;
                    break;
                case kOpFullCentury:
                    targetField->Text = completeCentury(text, 1);
                    targetField->Value = number;
                    break;
                default:
                    targetField->Text = text;
                    targetField->Value = number;
                    break;
                }
                // Rounding follows the operation, so a sum is rounded after each added field and
                // the replay list gets the rounded value.
                if (targetCode == LONG_FIELD) {
                    targetField->Value = roundHalfUp(targetField->Value);
                }
                // Ruled values are replayed even when they look unchanged: adding 50 to a field
                // that holds 50 compares as equal, yet the result is 100.
                const bool ruled = operation == kOpAdd || operation == kOpSubtract ||
                                   operation == kOpNextYear || operation == kOpFullCentury;
                const bool emptyCheckBox = targetCode == CHECK_BOX && text.isNull();
                if (ruled || (changed && !emptyCheckBox)) {
                    // Each step of a sum leaves its own record with the total so far, 100 and then
                    // 150, so the last one replayed sets the full sum.
                    list.push_back({target, copyNo, targetField->Value, targetField->Text});
                }
            }
        }
    }
}
