#include "reports/letters/CFOLJEBREVENSTAKA_1.h"

#include "reports/PagedList.h"
#include "reports/ReportSettings.h"

#include "core/CTextList.h"
#include "db/CDataBase.h"
#include "db/CMall.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"

#include <algorithm>
#include <unordered_map>

namespace {

constexpr std::int32_t kForm = 213;

constexpr std::int32_t id(std::int32_t field) {
    return kForm * 1000000 + field;
}

// A row's fields from its base r = 10 + 10k: the tick, client number, key, name, visiting date
// and visiting time.
enum : std::int32_t {
    ROW_TICK = 10,
    ROW_CUSTOM_NO = 11,
    ROW_KEY = 12,
    ROW_NAME = 13,
    ROW_DATE = 14,
    ROW_TIME = 15
};

enum : std::int32_t {
    F_FIRST_FIELD = id(1),
    F_COUNT = id(500),
    F_STAFF = id(600),
    F_ORDER = id(601),
    F_TEMPLATE = id(602),
    F_LOGO = id(701),
    F_TICK_ALL = id(900),
    F_FIRST_PAGE = id(903),
    F_PREVIOUS_PAGE = id(904),
    F_NEXT_PAGE = id(905),
    F_LAST_PAGE = id(906),
    F_TEMPLATE_EDITOR = id(915),
    F_MAKE_LETTERS = id(916),
    F_SHOW_LETTERS = id(917),
};

constexpr const char* kAllStaff = "Alla handläggare"_cp;
constexpr const char* kDefaultTemplate = "(Default)";
constexpr const char* kTickAll = "Alla";
constexpr const char* kUntickAll = "Inga";
constexpr const char* kOrderChoices[] = {"Organisationsnummer", "Namn", "Kundnummer som siffror",
                                         "Handläggare"_cp};
// How many keys one statement of the letter run binds.
constexpr std::size_t kKeysAStatement = 200;

} // namespace

CFOLJEBREVENSTAKA_1::CFOLJEBREVENSTAKA_1(CFormCollection& collection, std::int32_t formKey,
                                         std::int32_t copyNo)
    : CCoverLetterMaker(collection, formKey, copyNo) {
    if (CMyADODataBase* db = database()) {
        CTextList names;
        db->getMallList(names);
        for (const RWCString* name : names.list()) {
            templateNames_.push_back(*name);
        }
    }
}

CPagedList CFOLJEBREVENSTAKA_1::rows() {
    CPagedListLayout layout;
    layout.formNo = kForm;
    layout.rowsPerCopy = kRowsPerPage;
    layout.rowStep = 10;
    layout.rowFields = {ROW_TICK, ROW_CUSTOM_NO, ROW_KEY, ROW_NAME, ROW_DATE, ROW_TIME};
    layout.countField = 500;
    layout.sharedFields = {600, 601, 602};
    layout.exportable = false;
    return CPagedList(*this, layout);
}

std::int32_t CFOLJEBREVENSTAKA_1::fillList(std::int32_t fieldId, RWCStringDlist* list) {
    const std::int32_t answer = CCoverLetterMaker::fillList(fieldId, list);
    if (fieldId == F_STAFF) {
        appendChoice(list, kAllStaff);
        appendChoice(list, RWCString());
        if (CMyADODataBase* db = database()) {
            if (const CTextList* staff = db->getAcountantNameList()) {
                for (const RWCString* code : staff->list()) {
                    appendChoice(list, *code);
                }
            }
        }
    } else if (fieldId == F_ORDER) {
        for (const char* order : kOrderChoices) {
            appendChoice(list, order);
        }
    } else if (fieldId == F_TEMPLATE) {
        appendChoice(list, RWCString());
        for (const RWCString& name : templateNames_) {
            appendChoice(list, name);
        }
    }
    return answer;
}

std::int32_t CFOLJEBREVENSTAKA_1::recalculate() {
    const std::int32_t answer = recalculateWithoutExport();
    refreshControls();
    readClientList();
    return answer;
}

void CFOLJEBREVENSTAKA_1::refreshControls() {
    enableFields(1, {F_TICK_ALL, F_TEMPLATE_EDITOR, F_MAKE_LETTERS});
    if (formExists(211, 1)) {
        enableField(F_SHOW_LETTERS, 1);
    }
    const bool firstPage = getCopyNo() == 1;
    enableFields(firstPage ? 1 : 0, {F_STAFF, F_ORDER, F_TEMPLATE, F_LOGO});
    if (firstPage) {
        // The page opens on the firm's default staff member when one is set.
        if (isFieldEmpty(F_STAFF) != 0) {
            const RWCString defaultStaff = reportSettings().getSettingBasuppgifterDefaulthandlaggare();
            setField(F_STAFF, defaultStaff.isNull() ? RWCString(kAllStaff) : defaultStaff);
        }
        if (isFieldEmpty(F_ORDER) != 0) {
            setField(F_ORDER, kOrderChoices[0]);
        }
        // The template of the name "(Default)" is offered first, when the firm has stored one.
        if (isFieldEmpty(F_TEMPLATE) != 0 && std::find(templateNames_.begin(), templateNames_.end(),
                                                       RWCString(kDefaultTemplate)) != templateNames_.end()) {
            setField(F_TEMPLATE, kDefaultTemplate);
        }
    } else {
        setField(F_ORDER, getXField(F_ORDER, 1));
        setField(F_TEMPLATE, getXField(F_TEMPLATE, 1));
    }
    const std::int32_t own = getCopyNo();
    enableFields(own == getFirstCopy(kForm) ? 0 : 1, {F_FIRST_PAGE, F_PREVIOUS_PAGE});
    enableFields(own == getLastCopy(kForm) ? 0 : 1, {F_NEXT_PAGE, F_LAST_PAGE});
    if (isFieldEmpty(F_TICK_ALL) != 0) {
        setField(F_TICK_ALL, kTickAll);
    }
    for (std::int32_t k = 0; k < kRowsPerPage; ++k) {
        const std::int32_t r = id(10 * k);
        const std::int32_t state = isFieldEmpty(r + ROW_KEY) != 0 ? 0 : 1;
        enableFields(state, {r + ROW_TICK, r + ROW_DATE, r + ROW_TIME});
    }
}

void CFOLJEBREVENSTAKA_1::readClientList() {
    CPagedList list = rows();
    if (list.isComputed()) {
        return;
    }
    CMyADODataBase* db = database();
    if (!db) {
        return;
    }
    // One row per client with program rows; the staff order sorts by the client's first staff
    // member (of those chosen), so that no client is listed twice.
    RWCString programRows = "SELECT PersonalNo, MIN(Handlaggare) AS Handlaggare FROM APPDATA";
    BoundValues values;
    const RWCString staff = getXField(F_STAFF, 1);
    if (!staff.isNull() && staff != kAllStaff) {
        programRows += " WHERE Handlaggare COLLATE SWEDISH = ?";
        values.emplace_back(staff);
    }
    programRows += " GROUP BY PersonalNo";
    const RWCString statement =
        "SELECT BASINFO.PersonalNo, BASINFO.CustomNo, BASINFO.Name, BASINFO.ExtraText7, BASINFO.ExtraText6 "
        "FROM BASINFO, (" +
        programRows + ") APPDATA WHERE BASINFO.PersonalNo = APPDATA.PersonalNo " +
        getOrderBy(getXField(F_ORDER, 1), 0);
    setProgress(0);
    setStatusText("Läser in klienter. Var god dröj..."_cp);
    const std::optional<CListRows> clients = readListRows(*db, "readClientList", statement, values);
    if (clients) {
        list.fill(*clients, {ROW_KEY, ROW_CUSTOM_NO, ROW_NAME, ROW_DATE, ROW_TIME});
    } else {
        // The box has been shown; the list counts as read, empty.
        list.clear();
    }
    setProgress(0);
    setStatusText(RWCString());
    refreshControls();
}

void CFOLJEBREVENSTAKA_1::storeRow(std::int32_t row) {
    CMyADODataBase* db = database();
    if (!db) {
        return;
    }
    const std::int32_t r = id(10 * row);
    const RWCString key = getXField(r + ROW_KEY);
    const RWCString date = getXField(r + ROW_DATE);
    const RWCString time = getXField(r + ROW_TIME);
    // Only the visiting date and time change, so that what another user changed of the client
    // stays.
    db->runOperation("storeVisitingTime", [&] {
        COwnConnection connection(*db);
        if (connection.isOpen()) {
            connection.execute("UPDATE BASINFO SET ExtraText7 = ?, ExtraText6 = ? WHERE PersonalNo = ?",
                               {_variant_t(date(0, std::min<std::size_t>(date.length(), 99))),
                                _variant_t(time(0, std::min<std::size_t>(time.length(), 99))),
                                _variant_t(key)});
        }
    });
}

void CFOLJEBREVENSTAKA_1::tickAll(bool tick) {
    for (std::int32_t c = getFirstCopy(kForm); c != 0; c = getNextCopy(kForm, c)) {
        for (std::int32_t k = 0; k < kRowsPerPage; ++k) {
            const std::int32_t r = id(10 * k);
            const bool hasKey = isFieldEmpty(r + ROW_KEY, c) == 0;
            setField(r + ROW_TICK, tick && hasKey ? RWCString("X") : RWCString(), c);
        }
        setField(F_TICK_ALL, tick ? kUntickAll : kTickAll, c);
    }
}

std::int32_t CFOLJEBREVENSTAKA_1::fieldChanged(std::int32_t fieldId) {
    const std::int32_t answer = CCoverLetterMaker::fieldChanged(fieldId);
    const std::int32_t no = fieldId - id(0);
    if (no >= 10 && no < 10 + 10 * kRowsPerPage) {
        const std::int32_t row = no / 10 - 1;
        const std::int32_t part = no % 10 + 10;
        // A cleared time is stored as cleared, so that no letter names the old one.
        if (part == ROW_DATE ||
            (part == ROW_TIME && (isFieldEmpty(fieldId) != 0 || checkTimeField(fieldId)))) {
            storeRow(row);
        }
        return answer;
    }
    const std::int32_t own = getCopyNo();
    switch (fieldId) {
    case F_STAFF:
    case F_ORDER:
        rows().clearComputed();
        readClientList();
        break;
    case F_TEMPLATE:
        // The template chooses no clients: the list and its ticks stay.
        break;
    case F_TICK_ALL:
        if (getXField(F_TICK_ALL) == kTickAll) {
            tickAll(true);
        } else if (getXField(F_TICK_ALL) == kUntickAll) {
            tickAll(false);
        }
        break;
    case F_FIRST_PAGE:
        notifyFieldChanged(F_FIRST_FIELD, getFirstCopy(kForm));
        break;
    case F_PREVIOUS_PAGE: {
        const std::int32_t previous = getPrevCopy(kForm, own);
        notifyFieldChanged(F_FIRST_FIELD, previous != 0 ? previous : getFirstCopy(kForm));
        break;
    }
    case F_NEXT_PAGE: {
        const std::int32_t next = getNextCopy(kForm, own);
        notifyFieldChanged(F_FIRST_FIELD, next != 0 ? next : own);
        break;
    }
    case F_LAST_PAGE:
        notifyFieldChanged(F_FIRST_FIELD, getLastCopy(kForm));
        break;
    case F_TEMPLATE_EDITOR:
        notifyFieldChanged(210000010, 1);
        break;
    case F_MAKE_LETTERS:
        createLetters();
        break;
    case F_SHOW_LETTERS:
        notifyFieldChanged(211000001, 1);
        break;
    default:
        break;
    }
    return answer;
}

void CFOLJEBREVENSTAKA_1::createLetters() {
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

    // The ticked rows by their keys, in the order of the rows: the clients the user saw.
    std::vector<RWCString> keys;
    for (std::int32_t c = getFirstCopy(kForm); c != 0; c = getNextCopy(kForm, c)) {
        for (std::int32_t k = 0; k < kRowsPerPage; ++k) {
            const std::int32_t r = id(10 * k);
            if (isXSet(r + ROW_TICK, c) != 0 && isFieldEmpty(r + ROW_KEY, c) == 0) {
                keys.push_back(getXField(r + ROW_KEY, c));
            }
        }
    }
    std::unordered_map<RWCString, CLetterClient> byKey;
    setStatusText("Läser in klienter. Var god dröj..."_cp);
    for (std::size_t start = 0; start < keys.size(); start += kKeysAStatement) {
        const std::size_t end = std::min(keys.size(), start + kKeysAStatement);
        RWCString statement =
            RWCString("SELECT ") + kLetterClientColumns + " FROM BASINFO WHERE BASINFO.PersonalNo IN (";
        BoundValues values;
        for (std::size_t i = start; i < end; ++i) {
            statement += i == start ? "?" : ", ?";
            values.emplace_back(keys[i]);
        }
        statement += ")";
        const std::optional<CListRows> found = readListRows(*db, "createLetters", statement, values);
        if (!found) {
            setStatusText(RWCString());
            return;
        }
        for (const std::vector<RWCString>& row : *found) {
            CLetterClient client = letterClientOf(row);
            byKey.emplace(client.personalNo, std::move(client));
        }
    }
    setStatusText(RWCString());
    std::vector<CLetterClient> clients;
    for (const RWCString& key : keys) {
        // A client removed since the list was read gets no letter.
        if (const auto found = byKey.find(key); found != byKey.end()) {
            clients.push_back(found->second);
        }
    }
    writeLettersShowingProgress(mall, clients, 0.0, true, isXSet(F_LOGO, 1) != 0);
    refreshControls();
}
