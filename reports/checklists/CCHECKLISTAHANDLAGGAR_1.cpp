/*
 * Lets a staff member's checklist be answered on form 803 and keeps the answers in that person's
 * database row. Recalculation takes the initials from form 701 and loads the answers; closing the
 * form saves them. The up-to-date flag of form 803 steers both: loading and saving each do their
 * work only while it is 0, and a changed field sets it to 0. The answers last read or stored are
 * remembered with their initials and handed back to the database at the next save.
 */
#include "reports/checklists/CCHECKLISTAHANDLAGGAR_1.h"

#include "db/CDataBase.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"

#include <string>

namespace {

constexpr std::int32_t kForm = 803;
constexpr std::int32_t id(std::int32_t field) {
    return kForm * 1000000 + field;
}
constexpr std::int32_t kStaff = 10;
constexpr std::int32_t kStaffName = 11;
constexpr std::int32_t kPrint = 900;
// The firm-routines form, its chosen staff member and client.
constexpr std::int32_t kFirmRoutinesForm = 701;
constexpr std::int32_t kFirmRoutinesStaff = 701000035;
constexpr std::int32_t kFirmRoutinesClient = 701000021;

CDataBase* hostDatabase() {
    CReportHost* host = reportHost();
    return host ? host->database() : nullptr;
}

std::vector<RWCString> answerColumns() {
    std::vector<RWCString> columns;
    // Field 20 becomes column "s20". Columns and values are matched by position, so both must
    // follow the order of answerFields.
    for (const std::int32_t field : CCHECKLISTAHANDLAGGAR_1::answerFields()) {
        columns.emplace_back("s" + std::to_string(field));
    }
    return columns;
}

} // namespace

CCHECKLISTAHANDLAGGAR_1::CCHECKLISTAHANDLAGGAR_1(CFormCollection& collection, std::int32_t formKey,
                                                 std::int32_t copyNo)
    : CRvForm(collection, formKey, copyNo) {}

std::vector<std::int32_t> CCHECKLISTAHANDLAGGAR_1::answerFields() {
    std::vector<std::int32_t> fields;
    // Gives 20 to 150 in tens, 14 fields; the second loop adds 300 to 340, 5 more, making 19
    // answers.
    for (std::int32_t field = 20; field <= 150; field += 10) {
        fields.push_back(field);
    }
    for (std::int32_t field = 300; field <= 340; field += 10) {
        fields.push_back(field);
    }
    return fields;
}

std::int32_t CCHECKLISTAHANDLAGGAR_1::recalculate() {
    const std::int32_t answer = CRvForm::recalculate();
    const bool firmRoutines = formExists(kFirmRoutinesForm, 1) != 0;
    const RWCString initials = firmRoutines ? getXField(kFirmRoutinesStaff, 1) : RWCString();
    // Must be set before loadChecklist runs, which reads the initials back from this field.
    setField(id(kStaff), initials);
    RWCString name, telephone, mail, personalNo, membership1, membership2;
    CDataBase* database = hostDatabase();
    if (database && !initials.isNull()) {
        database->getNamnTelefon(initials, name, telephone, mail, personalNo, membership1, membership2);
    }
    setField(id(kStaffName), name);
    loadChecklist();
    return answer;
}

std::int32_t CCHECKLISTAHANDLAGGAR_1::fieldChanged(std::int32_t fieldId) {
    const std::int32_t answer = CRvForm::fieldChanged(fieldId);
    if (fieldId == id(kPrint)) {
        if (CReportHost* host = reportHost()) {
            host->printForms(0, formExists(kFirmRoutinesForm, 1) ? getXField(kFirmRoutinesClient, 1)
                                                                 : RWCString());
        }
        // Returns before the flag is touched, so printing does not count as a changed answer.
        return 1;
    }
    setFormUpToDate(kForm, 1, 0);
    return answer;
}

// The base's answer is returned whatever happens to the save, so a failed save does not show in
// it.
std::int32_t CCHECKLISTAHANDLAGGAR_1::closing() {
    const std::int32_t answer = CRvForm::closing();
    saveChecklist();
    return answer;
}

void CCHECKLISTAHANDLAGGAR_1::loadChecklist() {
    if (isFormUpToDate(kForm, 1)) {
        return;
    }
    const std::vector<std::int32_t> fields = answerFields();
    for (const std::int32_t field : fields) {
        setField(id(field), RWCString());
    }
    CDataBase* database = hostDatabase();
    const RWCString initials = getXField(id(kStaff));
    if (!database || initials.isNull()) {
        // With nobody to read for, the blank form counts as up to date, and closing will not try
        // to save it.
        setFormUpToDate(kForm, 1, 1);
        return;
    }
    std::vector<RWCString> values;
    bool found = false;
    if (!database->readStaffChecklist(initials, answerColumns(), values, found)) {
        services().messageBox("Kontakta programvaruleverantören. Uppge felkod: 2001"_cp, kBoxCaption,
                              MB_OK | MB_ICONERROR);
        // The flag stays 0 after a failed read, so the initials are emptied instead: saveChecklist
        // stops on empty initials and cannot store the blanked fields over the answers in the
        // database.
        setField(id(kStaff), RWCString());
        return;
    }
    // Stops at the shorter list; fields without a value stay blank from the loop above.
    for (std::size_t i = 0; i < fields.size() && i < values.size(); ++i) {
        setField(id(fields[i]), values[i]);
    }
    answersReadFor_ = initials;
    answersRead_ = values;
    setFormUpToDate(kForm, 1, 1);
}

void CCHECKLISTAHANDLAGGAR_1::saveChecklist() {
    CDataBase* database = hostDatabase();
    const RWCString initials = getXField(id(kStaff));
    if (isFormUpToDate(kForm, 1) || !database || initials.isNull()) {
        return;
    }
    // The answers live in the staff member's row: without one there is nowhere to keep them.
    std::vector<RWCString> stored;
    bool found = false;
    if (!database->readStaffChecklist(initials, answerColumns(), stored, found)) {
        return;
    }
    if (!found) {
        services().messageBox("Handläggaren "_cp + initials +
                                  " finns inte i handläggarregistret. Checklistans svar kan därför inte "
                                  "sparas. Lägg först upp handläggaren i handläggarregistret."_cp,
                              kBoxCaption, MB_OK | MB_ICONWARNING);
        return;
    }
    std::vector<RWCString> values;
    for (const std::int32_t field : answerFields()) {
        values.push_back(getXField(id(field)));
    }
    // The remembered answers are passed only if they belong to these initials; for anyone else an
    // empty list goes along. They are replaced only once the store has succeeded.
    if (database->storeStaffChecklist(initials, answerColumns(), values,
                                      initials == answersReadFor_ ? answersRead_
                                                                  : std::vector<RWCString>())) {
        answersReadFor_ = initials;
        answersRead_ = values;
    }
}
