/*
 * Drives the template editor page. recalculate reads the names of the stored templates into
 * names_, fillList offers them in the name field, and fieldChanged turns a choice or a button into
 * a load, a store or a jump to the group letters. A template can be loaded only once its name is
 * in names_, put there by a recalculation or by a store. Loading and storing walk the same lines,
 * so line n of the page pairs with text n of the CMall record.
 */
#include "reports/letters/CFOLJEBREVMALL_1.h"

#include "reports/ReportSettings.h"
#include "reports/letters/CCoverLetterMaker.h"

#include "core/CTextList.h"
#include "db/CDataBase.h"
#include "db/CMall.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"

#include <algorithm>

namespace {

constexpr std::int32_t kForm = 210;

constexpr std::int32_t id(std::int32_t field) {
    // The form number stands in the millions: field 610 of form 210 becomes 210000610.
    return kForm * 1000000 + field;
}

enum : std::int32_t {
    F_FIRST_BODY_LINE = id(10),
    F_NAME = id(610),
    F_SAVE = id(615),
    F_GROUP_LETTERS = id(616),
};

// The merge fields and headings a template line offers before the firm's sender lines.
constexpr const char* kLineChoices[] = {"Dagens datum",
                                        "Ort och dagens datum",
                                        "Datum och tid",
                                        "-- Klientinformation --",
                                        "Kundnr",
                                        "Personnummer",
                                        "Namn",
                                        "Adress",
                                        "Postnummer och ort",
                                        "Land",
                                        "-- Avsändare --"_cp};

constexpr std::int32_t kGroupLetterFirstField = 212000010;

bool isLineField(std::int32_t fieldId) {
    // Stripping the form part leaves the bare number: 210000012 gives 12, a line field, while
    // 210000007 gives 7 and is refused. An id of form 212 gives more than 2000000 and fails both
    // ranges.
    const std::int32_t no = fieldId - id(0);
    return (no >= 1 && no <= 4) || (no >= 10 && no <= 34);
}

CDataBase* hostDatabase() {
    CReportHost* host = reportHost();
    return host ? host->database() : nullptr;
}

} // namespace

CFOLJEBREVMALL_1::CFOLJEBREVMALL_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CRvForm(collection, formKey, copyNo) {}

std::int32_t CFOLJEBREVMALL_1::fillList(std::int32_t fieldId, RWCStringDlist* list) {
    const std::int32_t answer = CRvForm::fillList(fieldId, list);
    if (isLineField(fieldId)) {
        for (const char* entry : kLineChoices) {
            appendChoice(list, entry);
        }
        for (const RWCString& sender : firmSenderLines(true)) {
            appendChoice(list, sender);
        }
        appendChoice(list, "Användarnamn"_cp);
    } else if (fieldId == F_NAME) {
        // The blank entry comes first so that the user can pick the empty name, which loadTemplate
        // answers by emptying the lines.
        appendChoice(list, RWCString());
        for (const RWCString& name : names_) {
            appendChoice(list, name);
        }
    }
    return answer;
}

std::int32_t CFOLJEBREVMALL_1::recalculate() {
    const std::int32_t answer = recalculateWithoutExport();
    // Cleared before the database is asked for, so without a database the choices are empty rather
    // than left from an earlier run.
    names_.clear();
    if (CDataBase* database = hostDatabase()) {
        CTextList list;
        database->getMallList(list);
        for (const RWCString* name : list.list()) {
            names_.push_back(*name);
        }
    }
    if (getCopyNo() == 1) {
        enableField(F_NAME, 1);
    }
    return answer;
}

std::int32_t CFOLJEBREVMALL_1::fieldChanged(std::int32_t fieldId) {
    const std::int32_t answer = CRvForm::fieldChanged(fieldId);
    if (fieldId == F_NAME) {
        loadTemplate();
        notifyFieldChanged(F_FIRST_BODY_LINE, 1);
    } else if (fieldId == F_SAVE) {
        saveTemplate();
    } else if (fieldId == F_GROUP_LETTERS) {
        notifyFieldChanged(kGroupLetterFirstField, 1);
    }
    return answer;
}

void CFOLJEBREVMALL_1::loadTemplate() {
    const RWCString name = getXField(F_NAME);
    CMall mall;
    // With an empty name the lookup is skipped and the loop below writes the texts of a fresh
    // record.
    if (!name.isNull()) {
        CDataBase* database = hostDatabase();
        const bool stored = std::find(names_.begin(), names_.end(), name) != names_.end();
        // Must return before the loop: the lines already typed for a name not yet stored would
        // otherwise be overwritten.
        if (!database || !stored) {
            return;
        }
        mall = database->getMall(name);
    }
    for (std::int32_t line = 1; line <= kTemplateLines; ++line) {
        setField(kForm * 1000000 + templateLineField(line), mall.textAt(static_cast<std::size_t>(line)), 1);
    }
}

bool CFOLJEBREVMALL_1::saveTemplate() {
    // Blanks around the name are dropped first, so a name of blanks alone counts as missing.
    const RWCString name = getXField(F_NAME).strip(RWCString::both);
    if (name.isNull()) {
        showMessage("Du måste ange namn för denna mall för att kunna spara"_cp, MB_ICONWARNING, MB_OK);
        return false;
    }
    CDataBase* database = hostDatabase();
    if (!database) {
        return false;
    }
    CMall mall;
    mall.setText(CMall::Name, name);
    for (std::int32_t line = 1; line <= kTemplateLines; ++line) {
        mall.setTextAt(static_cast<std::size_t>(line), getXField(kForm * 1000000 + templateLineField(line)));
    }
    const bool stored =
        reportsUseFileDatabase() ? database->updateMallInDB(mall) : database->updateMallInSQLServer(mall);
    if (!stored) {
        // The database object has said why.
        showMessage("Mallen har inte sparats."_cp, MB_ICONWARNING, MB_OK);
        return false;
    }
    // The name is read back from the record, so the list shows it as the record holds it. Storing
    // an existing template again adds no second entry.
    if (std::find(names_.begin(), names_.end(), mall.text(CMall::Name)) == names_.end()) {
        names_.push_back(mall.text(CMall::Name));
    }
    showMessage("Mallen är sparad i databasen!"_cp, MB_ICONINFORMATION, MB_OK);
    return true;
}
