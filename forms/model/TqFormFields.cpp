// The form scripting interface: operations on several fields at once, field marks and type tests.

#include "forms/model/CTqForm.h"

#include "forms/model/FieldTypes.h"

#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"

// Copies, sums, clears and ticks fields, and sets or tests the bits of a field's Type. Type holds
// both the kind of the field and its marks, so the type tests and the mark tests all come down to
// hasFieldBits, and the marks are changed through setFieldMark or flipped directly by the toggles.
// Operations on values first ask isNumericField and then use either the number or the text of the
// field. A field that is not found has no bits and so takes the text branch.
void CTqForm::copyField(std::int32_t targetId, std::int32_t sourceId, std::int32_t targetCopy,
                        std::int32_t sourceCopy) {
    // The target's type decides, not the source's: a numeric target reads the source as a number
    // through getField, any other target reads it as text.
    if (isNumericField(targetId, targetCopy)) {
        setField(targetId, getField(sourceId, sourceCopy), targetCopy);
    } else {
        setField(targetId, getXField(sourceId, sourceCopy), targetCopy);
        // A text the program formatted stays formatted in its copy; a plain one stays plain.
        const CFieldItem* source = fieldOf(sourceId, sourceCopy);
        if (CFieldItem* target = fieldOf(targetId, targetCopy); source && target) {
            target->PlainText = source->PlainText;
        }
    }
}

double CTqForm::sumFields(std::initializer_list<std::int32_t> fieldIds) const {
    double sum = 0.0;
    forEachListed(fieldIds, [&](std::int32_t id) {
        // Missing fields and text fields are skipped and add nothing to the sum.
        if (const CFieldItem* field = fieldOf(id, 0); field && isNumericType(field->Type)) {
            sum += field->Value;
        }
    });
    return sum;
}

// Both ends are included: 1001 to 1007 with step 3 adds 1001, 1004 and 1007. A range whose first
// id is above its last gives 0.
double CTqForm::sumFieldRange(std::int32_t firstId, std::int32_t lastId, std::int32_t step,
                              std::int32_t copyNo) const {
    double sum = 0.0;
    // A step of 0 or less would not move towards lastId, so it gives 0 instead of a loop without
    // end.
    if (step < 1) {
        return sum;
    }
    // Counted wide, so that a range ending near the largest id still ends.
    for (std::int64_t id = firstId; id <= lastId; id += step) {
        sum += getField(static_cast<std::int32_t>(id), copyNo);
    }
    return sum;
}

// The opposite of isFieldSet, and the two must be changed together. A numeric field holding 0
// counts as empty, so an entered zero cannot be told from a blank one; the comparison is exact, so
// 0.001 counts as set.
std::int32_t CTqForm::isFieldEmpty(std::int32_t fieldId, std::int32_t copyNo) const {
    if (isNumericField(fieldId, copyNo)) {
        return getField(fieldId, copyNo) == 0.0 ? 1 : 0;
    }
    return getXField(fieldId, copyNo).isNull() ? 1 : 0;
}

std::int32_t CTqForm::isFieldSet(std::int32_t fieldId, std::int32_t copyNo) const {
    if (isNumericField(fieldId, copyNo)) {
        return getField(fieldId, copyNo) != 0.0 ? 1 : 0;
    }
    return getXField(fieldId, copyNo).isNull() ? 0 : 1;
}

// Only the exact text "X" counts; a small x or any other text answers 0. Calling it for a numeric
// field is treated as a mistake in the calling script and shown in a message.
std::int32_t CTqForm::isXSet(std::int32_t fieldId, std::int32_t copyNo) const {
    if (isNumericField(fieldId, copyNo)) {
        showMessage("isXSet anropas med numerisk värde."_cp, MB_ICONERROR, 0);
        return 0;
    }
    return getXField(fieldId, copyNo) == "X" ? 1 : 0;
}

void CTqForm::setXExclusive(std::int32_t copyNo, std::int32_t tickId,
                            std::initializer_list<std::int32_t> fieldIds) {
    // The listed fields are cleared before the tick is set, so tickId may be in the list itself;
    // in the other order its X would be wiped out.
    forEachListed(fieldIds, [&](std::int32_t id) { setField(id, RWCString(), copyNo); });
    setField(tickId, RWCString("X"), copyNo);
}

void CTqForm::clearFields(std::int32_t copyNo, std::initializer_list<std::int32_t> fieldIds) {
    forEachListed(fieldIds, [&](std::int32_t id) {
        // The type is tested for each field, so one list may mix numeric and text fields.
        if (isNumericField(id, copyNo)) {
            setField(id, 0.0, copyNo);
        } else {
            setField(id, RWCString(), copyNo);
        }
    });
}

// Empties the whole group but keeps the first field's tick. Whatever text made the first field
// count as set, it comes back as "X"; if it was empty, the whole group ends empty.
void CTqForm::setXGroup(std::int32_t firstId, std::initializer_list<std::int32_t> fieldIds) {
    // This must be read before the clearing below, which erases the answer.
    const bool wasSet = isFieldSet(firstId) != 0;
    setField(firstId, RWCString());
    forEachListed(fieldIds, [&](std::int32_t id) { setField(id, RWCString()); });
    if (wasSet) {
        setField(firstId, RWCString("X"));
    }
}

// A missing field is passed over silently. The mark shares Type with the bits that give the
// field's kind, so a mask that reached those bits would change what the type tests answer.
void CTqForm::setFieldMark(std::int32_t fieldId, std::int32_t copyNo, std::uint32_t mark,
                           std::int32_t state) {
    CFieldItem* field = fieldOf(fieldId, copyNo);
    if (!field) {
        return;
    }
    applyMark(field->Type, mark, state);
}

// One matching bit is enough: with a mask of several bits, such as FIELD_NUMERIC_MASK, not all of
// them need be set. The answer is 1 or 0, not the bits themselves.
std::int32_t CTqForm::hasFieldBits(std::int32_t fieldId, std::int32_t copyNo, std::uint32_t bits) const {
    const CFieldItem* field = fieldOf(fieldId, copyNo);
    return field && (field->Type & bits) ? 1 : 0;
}

void CTqForm::setFieldCalcHelp(std::int32_t fieldId, std::int32_t copyNo, std::int32_t state) {
    setFieldMark(fieldId, copyNo, CALC_HELP, state);
}

std::int32_t CTqForm::hasFieldCalcHelp(std::int32_t fieldId, std::int32_t copyNo) const {
    return hasFieldBits(fieldId, copyNo, CALC_HELP);
}

void CTqForm::setFieldUserChanged(std::int32_t fieldId, std::int32_t copyNo, std::int32_t state) {
    // This one takes the copy as given: copy 0 names no instance.
    if (copyNo != 0) {
        setFieldMark(fieldId, copyNo, USER_CHANGED, state);
    }
}

// Uses the copy number getCopyNo gives; when that is 0, setFieldUserChanged does nothing.
void CTqForm::markFieldUserChanged(std::int32_t fieldId, std::int32_t state) {
    setFieldUserChanged(fieldId, getCopyNo(), state);
}

std::int32_t CTqForm::isFieldUserChanged(std::int32_t fieldId, std::int32_t copyNo) const {
    return hasFieldBits(fieldId, copyNo, USER_CHANGED);
}

// Flips the SHOW_ZERO bit that isFieldMarked reads, so two calls restore the old state. A missing
// field is ignored.
void CTqForm::toggleFieldMark(std::int32_t fieldId) {
    if (CFieldItem* field = fieldOf(fieldId, 0)) {
        field->Type ^= SHOW_ZERO;
    }
}

std::int32_t CTqForm::isFieldMarked(std::int32_t fieldId, std::int32_t copyNo) const {
    return hasFieldBits(fieldId, copyNo, SHOW_ZERO);
}

// Flips the same NO_DISPLAY bit that setFieldHidden sets to a given state.
void CTqForm::toggleFieldHidden(std::int32_t fieldId) {
    if (CFieldItem* field = fieldOf(fieldId, 0)) {
        field->Type ^= NO_DISPLAY;
    }
}

void CTqForm::setFieldHidden(std::int32_t fieldId, std::int32_t copyNo, std::int32_t state) {
    setFieldMark(fieldId, copyNo, NO_DISPLAY, state);
}

std::int32_t CTqForm::isFieldHidden(std::int32_t fieldId, std::int32_t copyNo) const {
    return hasFieldBits(fieldId, copyNo, NO_DISPLAY);
}

std::int32_t CTqForm::isDateField(std::int32_t fieldId, std::int32_t copyNo) const {
    return hasFieldBits(fieldId, copyNo, DATE_FIELD);
}

std::int32_t CTqForm::isNumericField(std::int32_t fieldId, std::int32_t copyNo) const {
    return hasFieldBits(fieldId, copyNo, FIELD_NUMERIC_MASK);
}

std::int32_t CTqForm::isTableField(std::int32_t fieldId, std::int32_t copyNo) const {
    return hasFieldBits(fieldId, copyNo, TABLE_FIELD);
}

std::int32_t CTqForm::isFloatField(std::int32_t fieldId, std::int32_t copyNo) const {
    return hasFieldBits(fieldId, copyNo, FLOAT_FIELD);
}

std::int32_t CTqForm::isDoubleField(std::int32_t fieldId, std::int32_t copyNo) const {
    return hasFieldBits(fieldId, copyNo, DOUBLE_FIELD);
}

std::int32_t CTqForm::isMemoField(std::int32_t fieldId, std::int32_t copyNo) const {
    return hasFieldBits(fieldId, copyNo, MEMO_FIELD);
}

std::int32_t CTqForm::isLongField(std::int32_t fieldId, std::int32_t copyNo) const {
    return hasFieldBits(fieldId, copyNo, LONG_FIELD);
}

// Anything not numeric is text here, so a field that does not exist also answers 1.
std::int32_t CTqForm::isTextField(std::int32_t fieldId, std::int32_t copyNo) const {
    return isNumericField(fieldId, copyNo) ? 0 : 1;
}

// The bit has the reverse sense: zeros are printed when NO_ZERO_PRINT is absent. A missing field
// answers 0 and not 1, which is why this is not simply the negation of hasFieldBits.
std::int32_t CTqForm::isZeroPrinted(std::int32_t fieldId, std::int32_t copyNo) const {
    const CFieldItem* field = fieldOf(fieldId, copyNo);
    return field && !(field->Type & NO_ZERO_PRINT) ? 1 : 0;
}
