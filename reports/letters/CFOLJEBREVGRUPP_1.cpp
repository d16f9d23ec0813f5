#include "reports/letters/CFOLJEBREVGRUPP_1.h"

#include "reports/PagedList.h"

#include "core/CTextList.h"
#include "db/CDataBase.h"
#include "db/CMall.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"

namespace {

constexpr std::int32_t kForm = 212;

constexpr std::int32_t id(std::int32_t field) {
    return kForm * 1000000 + field;
}

enum : std::int32_t {
    F_MERGE_FIELD = id(10),
    F_PROGRAM = id(600),
    F_STAFF = id(601),
    F_STATUS = id(602),
    F_MAIN_FORM = id(603),
    F_CLIENT = id(604),
    F_FOUND = id(606),
    F_DEFERRAL = id(607),
    F_DEFERRAL_CAPTION = id(209),
    F_TEMPLATE = id(610),
    F_TEMPLATE_EDITOR = id(615),
    F_MAKE_LETTERS = id(616),
    F_SHOW_LETTERS = id(617),
    F_LOGO = id(701),
};

constexpr const char* kTaxProgram = "Kelmo Skatt";
constexpr const char* kClosingProgram = "Kelmo Bokslut";
constexpr const char* kAllStaff = "Alla handläggare"_cp;
constexpr const char* kAllStatuses = "Alla deklarationer";
constexpr const char* kAllMainForms = "Alla huvudblanketter";
constexpr const char* kAllClients = "Alla klienter";
constexpr const char* kAllDeferrals = "Alla";
constexpr const char* kDeferralCaption = "Anstånd:"_cp;

constexpr const char* kStatusChoices[] = {kAllStatuses,
                                          "Ej påbörjade deklarationer"_cp,
                                          "Påbörjade deklarationer"_cp,
                                          "Klara deklarationer",
                                          "Klara deklarationer hos klient",
                                          "Klara underskrivna deklarationer",
                                          "Klara lämnade till skattemyndighet"_cp,
                                          "SRU lämnad"_cp};
constexpr const char* kMainFormChoices[] = {kAllMainForms, "INK1", "INK2",
                                            "INK3",        "INK4", "Annan deklaration"};
// The names of the client's merge fields a template line can hold.
constexpr const char* kMergeFieldChoices[] = {"Kundnr", "Personnummer",       "Namn",
                                              "Adress", "Postnummer och ort", "Land"};
constexpr const char* kDeferralChoices[] = {kAllDeferrals, "Inget anstånd"_cp, "Enligt plan", "Individuellt"};

// A choice that narrows: neither empty nor its "all" text.
bool narrows(const RWCString& choice, const char* all) {
    return !choice.isNull() && choice != all;
}

} // namespace

CFOLJEBREVGRUPP_1::CFOLJEBREVGRUPP_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CCoverLetterMaker(collection, formKey, copyNo) {}

std::int32_t CFOLJEBREVGRUPP_1::fillList(std::int32_t fieldId, RWCStringDlist* list) {
    const std::int32_t answer = CCoverLetterMaker::fillList(fieldId, list);
    switch (fieldId) {
    case F_MERGE_FIELD:
        for (const char* text : kMergeFieldChoices) {
            appendChoice(list, text);
        }
        break;
    case F_PROGRAM:
        appendChoice(list, kTaxProgram);
        appendChoice(list, kClosingProgram);
        break;
    case F_STAFF:
        appendChoice(list, kAllStaff);
        appendChoice(list, RWCString());
        if (CMyADODataBase* db = database()) {
            if (const CTextList* staff = db->getAcountantNameList()) {
                for (const RWCString* code : staff->list()) {
                    appendChoice(list, *code);
                }
            }
        }
        break;
    case F_STATUS:
        for (const char* text : kStatusChoices) {
            appendChoice(list, text);
        }
        break;
    case F_MAIN_FORM:
        for (const char* text : kMainFormChoices) {
            appendChoice(list, text);
        }
        break;
    case F_CLIENT:
        appendChoice(list, kAllClients);
        for (const RWCString& number : clientNumbers_) {
            appendChoice(list, number);
        }
        break;
    case F_DEFERRAL:
        for (const char* text : kDeferralChoices) {
            appendChoice(list, text);
        }
        break;
    case F_TEMPLATE:
        appendChoice(list, RWCString());
        for (const RWCString& name : templateNames_) {
            appendChoice(list, name);
        }
        break;
    default:
        break;
    }
    return answer;
}

std::int32_t CFOLJEBREVGRUPP_1::recalculate() {
    const std::int32_t answer = recalculateWithoutExport();
    if (getCopyNo() != 1) {
        return answer;
    }
    clientNumbers_.clear();
    templateNames_.clear();
    CMyADODataBase* db = database();
    if (db) {
        if (const auto rows =
                readListRows(*db, "CFOLJEBREVGRUPP_1",
                             "SELECT PersonalNo FROM BASINFO WHERE Arkiverad = 0 ORDER BY PersonalNo")) {
            for (const std::vector<RWCString>& row : *rows) {
                clientNumbers_.push_back(row[0]);
            }
        }
        CTextList names;
        db->getMallList(names);
        for (const RWCString* name : names.list()) {
            templateNames_.push_back(*name);
        }
    }
    auto byDefault = [this](std::int32_t field, const RWCString& text) {
        if (isFieldEmpty(field) != 0) {
            setField(field, text);
        }
    };
    // The program and the template are defaults of empty fields only: the page is recalculated each
    // time its window comes forward (back from the template editor, or before a print), and a reset
    // there would throw away the user's program and template and leave the deferral choice (shown
    // for the program chosen) disagreeing with the program shown.
    byDefault(F_PROGRAM, kTaxProgram);
    if (isFieldEmpty(F_STAFF) != 0) {
        const RWCString staff = db ? db->getDefaultHandlaggare() : RWCString();
        setField(F_STAFF, staff.isNull() ? RWCString(kAllStaff) : staff);
    }
    byDefault(F_STATUS, kAllStatuses);
    byDefault(F_MAIN_FORM, kAllMainForms);
    byDefault(F_CLIENT, kAllClients);
    const bool taxProgram = getXField(F_PROGRAM) == kTaxProgram;
    if (taxProgram) {
        byDefault(F_DEFERRAL, kAllDeferrals);
    }
    enableFields(1, {F_PROGRAM, F_STAFF, F_STATUS, F_MAIN_FORM, F_CLIENT, F_TEMPLATE, F_TEMPLATE_EDITOR,
                     F_MAKE_LETTERS, F_LOGO});
    showDeferralChoice(taxProgram);
    enableField(F_SHOW_LETTERS, formExists(211, 1) ? 1 : 0);
    return answer;
}

std::int32_t CFOLJEBREVGRUPP_1::fieldChanged(std::int32_t fieldId) {
    const std::int32_t answer = CCoverLetterMaker::fieldChanged(fieldId);
    switch (fieldId) {
    case F_PROGRAM:
        if (getCopyNo() == 1) {
            const bool taxProgram = getXField(F_PROGRAM) == kTaxProgram;
            showDeferralChoice(taxProgram);
            setField(F_DEFERRAL, taxProgram ? RWCString(kAllDeferrals) : RWCString());
        }
        break;
    case F_TEMPLATE_EDITOR:
        notifyFieldChanged(210000010, 1);
        break;
    case F_MAKE_LETTERS:
        if (getCopyNo() == 1) {
            createLetters();
            if (formExists(211, 1)) {
                enableField(F_SHOW_LETTERS, 1);
            }
        }
        break;
    case F_SHOW_LETTERS:
        notifyFieldChanged(211000001, 1);
        break;
    default:
        break;
    }
    return answer;
}

// The deferral kind is chosen for the tax-return program only; its caption stands while it is.
void CFOLJEBREVGRUPP_1::showDeferralChoice(bool taxProgram) {
    enableField(F_DEFERRAL, taxProgram ? 1 : 0);
    setField(F_DEFERRAL_CAPTION, taxProgram ? RWCString(kDeferralCaption) : RWCString());
}

void CFOLJEBREVGRUPP_1::createLetters() {
    const RWCString name = getXField(F_TEMPLATE, 1);
    if (name.isNull()) {
        showMessage("Du måste ange mall för att kunna skapa följebrev!"_cp, MB_ICONWARNING, MB_OK);
        return;
    }
    CMyADODataBase* db = database();
    if (!db) {
        return;
    }
    const CMall mall = db->getMall(name);

    RWCString statement = RWCString("SELECT DISTINCT ") + kLetterClientColumns +
                          " FROM BASINFO, APPDATA WHERE BASINFO.PersonalNo = APPDATA.PersonalNo"
                          " AND BASINFO.Arkiverad = 0 AND APPDATA.ProgramName = ?";
    BoundValues values{_variant_t(CRvForm::programTextToProgramName(getXField(F_PROGRAM, 1)))};
    const RWCString program = getXField(F_PROGRAM, 1);
    if (program != kTaxProgram && program != kClosingProgram) {
        values[0] = _variant_t(program);
    }
    auto narrow = [&](const RWCString& condition, const _variant_t& value) {
        statement += " AND " + condition;
        values.push_back(value);
    };
    // Staff initials compare without regard to letter case, as the staff register keeps them.
    if (const RWCString staff = getXField(F_STAFF, 1); narrows(staff, kAllStaff)) {
        narrow("APPDATA.Handlaggare COLLATE SWEDISH = ?", _variant_t(staff));
    }
    if (const RWCString status = getXField(F_STATUS, 1); narrows(status, kAllStatuses)) {
        narrow("APPDATA.Status = ?", _variant_t(static_cast<double>(statusTextToCode(status))));
    }
    if (const RWCString mainForm = getXField(F_MAIN_FORM, 1); narrows(mainForm, kAllMainForms)) {
        narrow("APPDATA.MainForm = ?", _variant_t(mainForm));
    }
    if (const RWCString client = getXField(F_CLIENT, 1); narrows(client, kAllClients)) {
        narrow("BASINFO.PersonalNo = ?", _variant_t(client));
    }
    if (const RWCString deferral = getXField(F_DEFERRAL, 1);
        program == kTaxProgram && narrows(deferral, kAllDeferrals)) {
        narrow("APPDATA.Anstand = ?", _variant_t(static_cast<double>(anstandTextToCode(deferral))));
    }
    // One order on both engines, so that a run gives its letters in the same order each time.
    statement += " ORDER BY BASINFO.PersonalNo";

    setStatusText("Läser in klienter. Var god dröj..."_cp);
    const std::optional<CListRows> rows = readListRows(*db, "createLetters", statement, values);
    setStatusText(RWCString());
    if (!rows) {
        return;
    }
    std::vector<CLetterClient> clients;
    for (const std::vector<RWCString>& row : *rows) {
        if (clients.size() == kMostLetters) {
            break;
        }
        clients.push_back(letterClientOf(row));
    }
    const double found = static_cast<double>(rows->size());
    // Avbryt keeps the letters written so far.
    writeLettersShowingProgress(mall, clients, found, false, isXSet(F_LOGO, 1) != 0);
    setField(F_FOUND, found, 1);
    if (rows->size() > kMostLetters) {
        showMessage("Kan inte skapa mer än 100 följebrev åt gången. Var god begränsa ditt urval mer."_cp,
                    MB_ICONWARNING, MB_OK);
    }
}
