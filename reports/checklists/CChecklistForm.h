#pragma once
// The client checklists of the quality routines: forms whose rows of questions each hold an answer
// and a staff member's initials, stored under a name per client in the table of the form. The
// client is the one chosen on the firm-routines form. One class serves every checklist of this
// layout; the forms differ in their number, their table and their count of rows.
//
// The up-to-date mark of the form's copy 1 tells whether the fields are in step with the stored
// checklist (set) or hold edits to store (clear).

#include "reports/CRvForm.h"

#include "core/CTextList.h"

#include <cstdint>
#include <memory>
#include <vector>

// What sets one checklist form apart.
struct CChecklistKind {
    std::int32_t formNo;
    const char* table;
    // 14 or 16: row k has the answer field 20 + 10 (k - 1) and the staff field 25 + 10 (k - 1).
    std::int32_t rows;
    // The field shown after the new-checklist command stored a new checklist.
    std::int32_t shownAfterNew;
};

class CChecklistForm : public CRvForm {
public:
    // Field numbers of the form's page.
    static constexpr std::int32_t kClientKey = 10;
    static constexpr std::int32_t kClientName = 11;
    static constexpr std::int32_t kOverview = 900;
    static constexpr std::int32_t kNewChecklist = 910;
    static constexpr std::int32_t kRename = 911;
    static constexpr std::int32_t kDelete = 912;
    static constexpr std::int32_t kName = 913;
    static constexpr std::int32_t kPrintPdf = 914;
    static constexpr std::int32_t kPrint = 915;
    static constexpr std::int32_t kOpenPdf = 916;

    CChecklistForm(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo,
                   const CChecklistKind& kind);

    // The name choice: the empty entry and the client's stored names; a staff choice: the empty
    // entry and every staff member's initials.
    std::int32_t fillList(std::int32_t fieldId, RWCStringDlist* list) override;
    // Takes over the client of the firm-routines form (another client: edits not yet stored are
    // offered for storing under the previous client, then the form empties), then reads the
    // stored checklist when the form is not up to date.
    std::int32_t recalculate() override;
    // Another name chosen: the shown checklist is stored under its own name, the chosen one read.
    std::int32_t fieldChanged(std::int32_t fieldId) override;
    // Stores a named checklist that holds edits; offers to name an unnamed one. The window closes.
    std::int32_t closing() override;
    std::int32_t fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) override;
    // The command of the clicked field.
    std::int32_t runCommand(std::int32_t command, std::int32_t fieldId) override;

    // The field id of field number `field` of this form.
    std::int32_t id(std::int32_t field) const { return kind_.formNo * 1000000 + field; }
    // The stored fields' numbers: the answers, the staff initials, then the five further texts.
    std::vector<std::int32_t> checklistFields() const;

protected:
    void clearChecklist();
    // Reads the checklist of the shown name when the form is not up to date; a checklist that
    // could not be read leaves the form empty and unnamed, so that nothing is written over it.
    void loadChecklist();
    // Stores the fields under the name when the form is not up to date and the name is not empty;
    // true when stored. The form is up to date afterwards only when the store succeeded.
    bool saveChecklist(const RWCString& name);

private:
    bool isUpToDate() const { return isFormUpToDate(kind_.formNo, 1) != 0; }
    void setUpToDate(bool upToDate) { setFormUpToDate(kind_.formNo, 1, upToDate ? 1 : 0); }
    RWCString clientKey() const { return getXField(id(kClientKey), 1); }
    // The new-checklist command; the naming after closing.
    void newChecklist();
    void nameOnClosing();
    // Asks whether edits not yet stored are to be stored (an unnamed checklist is named first).
    void offerToStoreEdits();
    // Names the client's stored checklist to show on opening: the one last shown in this run,
    // else the only one; a client with several and none shown before gets none.
    void chooseStoredChecklist();
    // Keeps the name of the shown or stored checklist for the next opening.
    void rememberShown(const RWCString& name);
    void printToPdf();

    CChecklistKind kind_;
    RWCString currentName_;
    // The answers of the checklist of that name as last read or stored: a store writes only the
    // answers that differ from them.
    RWCString answersReadName_;
    std::vector<RWCString> answersRead_;
};

class CCHECKLISTAKLIENT_1 : public CChecklistForm {
public:
    CCHECKLISTAKLIENT_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
        : CChecklistForm(collection, formKey, copyNo, {802, "CHECKLISTAANTAGANDE", 14, 25}) {}
};

class CCHECKBETUPPDRAG_1 : public CChecklistForm {
public:
    CCHECKBETUPPDRAG_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
        : CChecklistForm(collection, formKey, copyNo, {804, "CHECKLISTABETALUPPDRAG", 16, 20}) {}
};

class CCHECKBOKSLUTSMOTE_1 : public CChecklistForm {
public:
    CCHECKBOKSLUTSMOTE_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
        : CChecklistForm(collection, formKey, copyNo, {807, "CHECKLISTABOKSLUTSMOTE", 14, 25}) {}
};

class CCHECKSTRUKTUR_1 : public CChecklistForm {
public:
    CCHECKSTRUKTUR_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
        : CChecklistForm(collection, formKey, copyNo, {808, "CHECKLISTASTRUKTUR", 14, 25}) {}
};

class CCHECKRAPPKUND_1 : public CChecklistForm {
public:
    CCHECKRAPPKUND_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
        : CChecklistForm(collection, formKey, copyNo, {809, "CHECKRAPPKUND", 14, 25}) {}
};

class CCHECKUTVARDUPPDRAG_1 : public CChecklistForm {
public:
    CCHECKUTVARDUPPDRAG_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
        : CChecklistForm(collection, formKey, copyNo, {810, "CHECKUTVARDUPPDRAG", 14, 25}) {}
};
