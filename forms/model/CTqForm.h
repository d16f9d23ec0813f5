#pragma once
// The form scripting interface through which the logic of a form reads and writes the document.
// One object serves one copy of one form but reaches every field of every form instance of its
// document by field id and copy number; a copy argument of 0 stands for the object's own copy unless
// an operation says otherwise. Every form and report class derives from it.

#include "forms/model/CFormCollection.h"
#include "forms/model/CFormControl.h"

#include "platform/rw/RWCString.h"

#include <array>
#include <cstdint>
#include <initializer_list>

class CFieldItem;

class CTqForm : public CFormControl {
public:
    CTqForm(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);
    CTqForm(const CTqForm&) = delete;
    CTqForm& operator=(const CTqForm&) = delete;

    CFormCollection& collection() const { return collection_; }
    // 1 while a quiet operation runs: misuse messages, the checks' messages and the show-field
    // requests are then silent.
    std::int32_t busy() const { return busy_; }

    // Unless busy: the message sound, then a message box with the program's caption and the two
    // styles combined; the button pressed. 0 while busy.
    std::int32_t showMessage(const RWCString& text, unsigned styleA, unsigned styleB) const;

    // Slots that the view reaches through the dispatch.
    std::int32_t recalculateQuiet() override;
    // Clears the up-to-date mark of the start page (form 300, copy 1) when serie 1 holds it and,
    // unless busy, marks the field as changed by the user.
    std::int32_t fieldChanged(std::int32_t fieldId) override;
    // The same marks as fieldChanged, and nothing of the form class: its click has run the action.
    std::int32_t fieldChangedByClick(std::int32_t fieldId) final;
    // When the field got the focus, its help text goes to the status line (also when empty).
    std::int32_t fieldEntered(std::int32_t fieldId, std::int32_t otherFieldId, std::int32_t flag) override;
    std::int32_t fieldChangedQuiet(std::int32_t fieldId) override;
    // The view's questions and toggles of the field marks (the PROCESS_ flag codes); 0 for others.
    std::int32_t fieldFlagRequest(std::int32_t fieldId, std::int32_t code) override;
    // The help text from "textinfo.txt" in the program folder, or the date hint of an enabled date
    // field; 1 when one was given.
    std::int32_t getFieldHelpText(std::int32_t fieldId, RWCString* text) override;
    // The text of the field in the own copy; 1 when the field exists.
    std::int32_t getFieldText(std::int32_t fieldId, RWCString* text) override;

    // Number and text fields. Misuse (no such form instance, page or field, or the wrong kind of
    // field) is reported by a message naming the field and changes nothing; reads then give 0 or "".
    // A LONG_FIELD stores the number rounded half up. On a table field the text is its size text.
    // A text written here is a plain value: shown whole, also when it begins like a format block.
    void setField(std::int32_t fieldId, double value, std::int32_t copyNo = 0);
    void setField(std::int32_t fieldId, const RWCString& text, std::int32_t copyNo = 0);
    // The same, taking the text over rather than copying it (a text made for the field).
    void setField(std::int32_t fieldId, RWCString&& text, std::int32_t copyNo = 0);
    double getField(std::int32_t fieldId, std::int32_t copyNo = 0) const;
    RWCString getXField(std::int32_t fieldId, std::int32_t copyNo = 0) const;
    // Any field's text by its parts, without messages, as a plain value; copy 0 is no copy.
    void setFieldTextRaw(std::int32_t pageKey, std::int32_t copyNo, std::int32_t fieldNo,
                         const RWCString& text);
    RWCString getFieldTextRaw(std::int32_t pageKey, std::int32_t copyNo, std::int32_t fieldNo) const;

    // Table fields; columns and rows count from 1 and a cell beyond the grid grows it.
    void setTableField(std::int32_t fieldId, std::int32_t column, std::int32_t row, const RWCString& text,
                       std::int32_t copyNo = 0);
    RWCString getTableField(std::int32_t fieldId, std::int32_t column, std::int32_t row,
                            std::int32_t copyNo = 0) const;
    std::int32_t getTableNoOfRows(std::int32_t fieldId, std::int32_t copyNo = 0) const;
    std::int32_t getTableNoOfColumns(std::int32_t fieldId, std::int32_t copyNo = 0) const;
    // Empties every cell, keeping the size; nothing, without a message, when there is no table.
    void clearTableField(std::int32_t fieldId, std::int32_t copyNo = 0);

    // A text with a format block for the painter: "¤ face##size##colour##...##alignment##rule##text";
    // the only route by which a text the program writes is painted by its block.
    void setXFieldFormatted(std::int32_t fieldId, const RWCString& faceName, std::int32_t size,
                            std::int32_t colour, std::int32_t styleA, std::int32_t weight,
                            std::int32_t styleB, std::int32_t styleC, std::int32_t charSet,
                            const RWCString& alignment, std::int32_t rule, const RWCString& text,
                            std::int32_t copyNo = 0);
    // The field's text, of a text with a format block only its text part; a text that setField
    // wrote is a plain value and comes back whole.
    RWCString getXFieldPlain(std::int32_t fieldId, std::int32_t copyNo = 0) const;

    // Several fields at once. The lists may end with -1; nothing after a -1 is read.
    // The target's kind decides whether the number or the text is copied.
    void copyField(std::int32_t targetId, std::int32_t sourceId, std::int32_t targetCopy = 0,
                   std::int32_t sourceCopy = 0);
    // The sum of the listed numeric fields of the own copy; other and missing fields add nothing.
    double sumFields(std::initializer_list<std::int32_t> fieldIds) const;
    // The sum over first, first + step, ... up to last; 0 when first > last or the step is below 1.
    double sumFieldRange(std::int32_t firstId, std::int32_t lastId, std::int32_t step,
                         std::int32_t copyNo = 0) const;
    // 1 for 0, "" or a missing field / 1 for a value other than 0 or a non-empty text.
    std::int32_t isFieldEmpty(std::int32_t fieldId, std::int32_t copyNo = 0) const;
    std::int32_t isFieldSet(std::int32_t fieldId, std::int32_t copyNo = 0) const;
    // 1 when the text is exactly "X" (a ticked check box).
    std::int32_t isXSet(std::int32_t fieldId, std::int32_t copyNo = 0) const;
    // Empties every listed field, then ticks one.
    void setXExclusive(std::int32_t copyNo, std::int32_t tickId,
                       std::initializer_list<std::int32_t> fieldIds);
    // 0 into the numeric and "" into the other listed fields.
    void clearFields(std::int32_t copyNo, std::initializer_list<std::int32_t> fieldIds);
    // Empties the first and the listed fields of the own copy, then ticks the first again when it
    // was set: at most the first box of the group stays ticked.
    void setXGroup(std::int32_t firstId, std::initializer_list<std::int32_t> fieldIds);

    // Form instances, copies, series and enclosures; missing instances answer 0 and change nothing.
    std::int32_t formExists(std::int32_t formNo, std::int32_t copyNo = 0) const;
    std::int32_t getFirstCopy(std::int32_t formNo) const;
    std::int32_t getNextCopy(std::int32_t formNo, std::int32_t copyNo) const;
    std::int32_t getPrevCopy(std::int32_t formNo, std::int32_t copyNo) const;
    std::int32_t getNoOfCopies(std::int32_t formNo) const;
    void addForm(std::int32_t formNo, std::int32_t copyNo, std::int32_t enclNo, std::int32_t linkNo,
                 std::int32_t serieNo, std::uint32_t type);
    void removeForm(std::int32_t formNo, std::int32_t copyNo);
    std::int32_t getSerieNo(std::int32_t formNo, std::int32_t copyNo = 0) const;
    std::int32_t getEnclNo(std::int32_t formNo, std::int32_t copyNo = 0) const;
    void setSerieNo(std::int32_t formNo, std::int32_t copyNo, std::int32_t serieNo);
    void setEnclNo(std::int32_t formNo, std::int32_t copyNo, std::int32_t enclNo);
    std::int32_t getFirstEnclNo(std::int32_t serieNo) const;
    std::int32_t getLastEnclNo(std::int32_t serieNo) const;
    std::int32_t getPrevEnclNo(std::int32_t enclNo, std::int32_t serieNo) const;
    std::int32_t getNextEnclNo(std::int32_t enclNo, std::int32_t serieNo) const;

    // Marks of a form instance. The copy number is used as given (0 finds no instance); state 0
    // clears, 1 sets, any other value changes nothing.
    void setFormUpToDate(std::int32_t formNo, std::int32_t copyNo, std::int32_t state);
    std::int32_t isFormUpToDate(std::int32_t formNo, std::int32_t copyNo) const;
    void setFormPrintMarked(std::int32_t formNo, std::int32_t copyNo, std::int32_t state);
    std::int32_t isFormPrintMarked(std::int32_t formNo, std::int32_t copyNo) const;
    void setFormFlag25(std::int32_t formNo, std::int32_t copyNo, std::int32_t state);
    std::int32_t isFormFlag25(std::int32_t formNo, std::int32_t copyNo) const;

    // Pages and field ids of a form instance, in ascending order; 0 when there is none (also when
    // the instance or page is missing), so that every walk ends.
    std::int32_t getFirstPage(std::int32_t formNo, std::int32_t copyNo = 0) const;
    std::int32_t getNextPage(std::int32_t pageKey, std::int32_t formNo, std::int32_t copyNo = 0) const;
    std::int32_t getNoOfPages(std::int32_t formNo, std::int32_t copyNo = 0) const;
    std::int32_t getFirstFieldId(std::int32_t pageKey, std::int32_t copyNo = 0) const;
    std::int32_t getNextFieldId(std::int32_t fieldId, std::int32_t pageKey, std::int32_t copyNo = 0) const;
    std::int32_t getNoOfFields(std::int32_t pageKey, std::int32_t copyNo = 0) const;

    // Field marks and type tests; a missing field answers 0 and changes nothing, without a message.
    // State 0 clears a mark, 1 sets it, any other value changes nothing.
    void setFieldCalcHelp(std::int32_t fieldId, std::int32_t copyNo, std::int32_t state);
    std::int32_t hasFieldCalcHelp(std::int32_t fieldId, std::int32_t copyNo = 0) const;
    // The copy number is used as given.
    void setFieldUserChanged(std::int32_t fieldId, std::int32_t copyNo, std::int32_t state);
    void markFieldUserChanged(std::int32_t fieldId, std::int32_t state);
    std::int32_t isFieldUserChanged(std::int32_t fieldId, std::int32_t copyNo = 0) const;
    void toggleFieldMark(std::int32_t fieldId);
    std::int32_t isFieldMarked(std::int32_t fieldId, std::int32_t copyNo = 0) const;
    void toggleFieldHidden(std::int32_t fieldId);
    void setFieldHidden(std::int32_t fieldId, std::int32_t copyNo, std::int32_t state);
    std::int32_t isFieldHidden(std::int32_t fieldId, std::int32_t copyNo = 0) const;
    std::int32_t isDateField(std::int32_t fieldId, std::int32_t copyNo = 0) const;
    std::int32_t isNumericField(std::int32_t fieldId, std::int32_t copyNo = 0) const;
    std::int32_t isTableField(std::int32_t fieldId, std::int32_t copyNo = 0) const;
    std::int32_t isFloatField(std::int32_t fieldId, std::int32_t copyNo = 0) const;
    std::int32_t isDoubleField(std::int32_t fieldId, std::int32_t copyNo = 0) const;
    std::int32_t isMemoField(std::int32_t fieldId, std::int32_t copyNo = 0) const;
    std::int32_t isLongField(std::int32_t fieldId, std::int32_t copyNo = 0) const;
    // Not numeric, so also 1 for a missing field.
    std::int32_t isTextField(std::int32_t fieldId, std::int32_t copyNo = 0) const;
    std::int32_t isZeroPrinted(std::int32_t fieldId, std::int32_t copyNo = 0) const;

    // Requests to the main window. Unless busy, asks it to show the field of that copy once the
    // running operation has returned; the third argument has no effect.
    void notifyFieldChanged(std::int32_t fieldId, std::int32_t copyNo = 0, std::int32_t unused = 0) const;
    // The names some form classes use for notifyFieldChanged.
    void requestShowField(std::int32_t fieldId, std::int32_t copyNo = 0, std::int32_t unused = 0) const {
        notifyFieldChanged(fieldId, copyNo, unused);
    }
    void gotoField(std::int32_t fieldId, std::int32_t copyNo = 0) const {
        notifyFieldChanged(fieldId, copyNo);
    }
    // The enabled value of the field's control on the page the active form window shows, else 0.
    std::int32_t isFieldEnabled(std::int32_t fieldId) const;
    void enableField(std::int32_t fieldId, std::int32_t state) const;
    void enableFields(std::int32_t state, std::initializer_list<std::int32_t> fieldIds) const;
    void setStatusText(const RWCString& text) const;
    void setProgress(float percentage) const;

    // The client of the open document; empty or 0 without one.
    RWCString getClientPersonNo() const;
    RWCString getClientName() const;
    double getClientExtra27() const;
    // "INK1" ... "INK4" or "Annan deklaration" for a person or organisation number.
    RWCString getMainTaxForm(const RWCString& personalNo) const;

    // Checks of entered values, with exclamation messages (silent while busy).
    // A set field that is no valid date is emptied.
    void validateDate(std::int32_t fieldId, std::int32_t copyNo = 0);
    // An invalid number stays for the user to correct; a valid one is written back in its dashed form.
    void validatePersonNo(std::int32_t fieldId, std::int32_t copyNo = 0);
    // A fiscal year "YYYYMMDD-YYYYMMDD" of the own copy: an invalid range or one that ends before it
    // starts is emptied; a too long one stays.
    void validateFiscalYear(std::int32_t fieldId);

protected:
    // Clears the work state that form classes may keep between their operations.
    void resetState();

    std::array<std::int32_t, 13> workValues_{};
    RWCString workText_;
    std::int32_t workNumber_ = 0;
    RWCString workText2_;

private:
    enum Access { NUMBER_ACCESS, TEXT_ACCESS, TABLE_ACCESS };

    std::int32_t resolveCopy(std::int32_t copyNo) const { return copyNo == 0 ? getCopyNo() : copyNo; }
    // The field of that id and copy (0 = own), or null; no message.
    CFieldItem* fieldOf(std::int32_t fieldId, std::int32_t copyNo) const;
    // The field for an operation with checks, or null after the operation's misuse message. A table
    // access also needs the field's table.
    CFieldItem* checkedField(const char* operation, Access access, std::int32_t fieldId,
                             std::int32_t copyNo) const;
    CFormItem* formOf(std::int32_t formNo, std::int32_t copyNo) const;
    // A mark's state on a Type word: 0 clears the mark, 1 sets it, any other value changes nothing.
    static void applyMark(std::uint32_t& type, std::uint32_t mark, std::int32_t state) {
        if (state == 0) {
            type &= ~mark;
        } else if (state == 1) {
            type |= mark;
        }
    }
    void setFormMark(std::int32_t formNo, std::int32_t copyNo, std::uint32_t mark, std::int32_t state);
    std::int32_t hasFormMark(std::int32_t formNo, std::int32_t copyNo, std::uint32_t mark) const;
    void setFieldMark(std::int32_t fieldId, std::int32_t copyNo, std::uint32_t mark, std::int32_t state);
    std::int32_t hasFieldBits(std::int32_t fieldId, std::int32_t copyNo, std::uint32_t bits) const;
    std::int32_t sendRequest(std::uint16_t id, std::int32_t data, std::int32_t extra) const;
    // Calls f for each id of a list up to its end or its first -1.
    template <class F> static void forEachListed(std::initializer_list<std::int32_t> fieldIds, F f) {
        for (const std::int32_t id : fieldIds) {
            if (id == -1) {
                break;
            }
            f(id);
        }
    }

    CFormCollection& collection_;
    std::int32_t busy_ = 0;
};

// The location that misuse messages name a field by: " (" + the form instance and page as
// formEntryToString names them + "," + the field number + ")".
RWCString formatFieldLocation(std::int32_t pageKey, std::int32_t copyNo, std::int32_t fieldNo);
