/*
 * Builds the entries of the client lists' choices and turns the choices made into SQL conditions.
 * The append functions offer the texts; the add functions take the text picked and extend a
 * CListStatement. Each condition begins with AND, so the statement must already have its WHERE
 * clause and not yet its ORDER BY. Marks and values pair up by position, so a condition with a
 * mark and its value are added together.
 */
#include "reports/lists/ClientListChoices.h"

#include "reports/CReportHost.h"
#include "reports/CRvForm.h"

#include "core/CTextList.h"
#include "db/CDataBase.h"
#include "platform/rw/cp1252Literal.h"

#include <cstdlib>

namespace clientlists {

const char* const kAllStaff = "Alla handläggare"_cp;
const char* const kAllDeclarations = "Alla deklarationer";
const char* const kSruFiled = "SRU lämnad"_cp;
// Not offered in the choices; a stored or typed choice of it lists every finished return.
const char* const kFinishedDeclarations = "Färdiga deklarationer"_cp;
const char* const kByKey = "Organisationsnummer";

void appendChoices(RWCStringDlist* list, std::initializer_list<const char*> texts) {
    if (!list) {
        return;
    }
    for (const char* text : texts) {
        list->append(new RWCString(text));
    }
}

void appendStaffChoices(RWCStringDlist* list) {
    if (!list) {
        return;
    }
    appendChoices(list, {kAllStaff, ""});
    CReportHost* host = reportHost();
    CDataBase* database = host ? host->database() : nullptr;
    if (!database) {
        return;
    }
    CTextList* staff = database->getAcountantNameList();
    if (!staff) {
        staff = database->getAcountantNameList();
    }
    if (!staff) {
        return;
    }
    for (const RWCString* initials : staff->list()) {
        list->append(new RWCString(*initials));
    }
}

void appendStatusChoices(RWCStringDlist* list) {
    appendChoices(list,
                  {kAllDeclarations, "Ej påbörjade deklarationer"_cp, "Påbörjade deklarationer"_cp,
                   "Klara deklarationer", "Klara deklarationer hos klient",
                   "Klara underskrivna deklarationer", "Klara lämnade till skattemyndighet"_cp, kSruFiled});
}

void addProgramCondition(CListStatement& statement, const RWCString& programChoice) {
    statement.add(" AND APPDATA.ProgramName COLLATE SWEDISH = ?",
                  CRvForm::programTextToProgramName(programChoice));
}

void addStaffCondition(CListStatement& statement, const RWCString& staffChoice) {
    if (staffChoice == kAllStaff) {
        return;
    }
    statement.add(" AND COALESCE(APPDATA.Handlaggare, '') COLLATE SWEDISH = ?", staffChoice);
}

void addStatusCondition(CListStatement& statement, const RWCString& statusChoice) {
    if (statusChoice.isNull() || statusChoice == kAllDeclarations) {
        return;
    }
    // SRU filing has a column of its own, so this choice returns before the text would be turned
    // into a Status code.
    if (statusChoice == kSruFiled) {
        statement.text += " AND APPDATA.SruLamnad = 1";
        return;
    }
    // Every finished return: ready, at the client, signed or filed with the Tax Agency.
    if (statusChoice == kFinishedDeclarations) {
        // NULL matches no IN list, so a client without a stored status is left out here.
        statement.text += " AND APPDATA.Status IN (1, 2, 4, 8)";
        return;
    }
    // COALESCE reads a missing status as 0: a choice with code 0 also lists the clients whose
    // Status is NULL, one with code 4 only those storing 4.
    statement.text += " AND COALESCE(APPDATA.Status, 0) = ?";
    statement.values.emplace_back(static_cast<long>(CRvForm::statusTextToCode(statusChoice)));
}

// atof reads the number at the start of the text and stops there: "12 st" gives 12, a text without
// a leading number 0.
double numberOf(const RWCString& text) {
    return text.isNull() ? 0.0 : std::atof(text.data());
}

} // namespace clientlists
