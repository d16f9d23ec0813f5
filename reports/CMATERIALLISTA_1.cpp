#include "reports/CMATERIALLISTA_1.h"

#include "db/CDataBase.h"
#include "db/CRekoMateriallistaRec.h"
#include "platform/rw/cp1252Literal.h"

#include <any>
#include <vector>

namespace {

constexpr std::int32_t kForm = 800;
// The firm-routines page and its field with the chosen client.
constexpr std::int32_t kFirmRoutinesForm = 701;
constexpr std::int32_t kFirmRoutinesClient = 701000021;

constexpr std::int32_t id(std::int32_t field) {
    return kForm * 1000000 + field;
}

constexpr const char* kArchivedText = "Klienten är arkiverad. Listan kan inte ändras."_cp;

using Rec = CRekoMateriallistaRec;

// The five texts of a line, in the order of its fields.
const std::vector<std::int32_t> kLineFields = {0, 1, 2, 3, 4};

CPagedListLayout layout() {
    CPagedListLayout layout;
    layout.formNo = kForm;
    layout.rowsPerCopy = CMATERIALLISTA_1::kLinesPerCopy;
    layout.rowStep = 10;
    for (const std::int32_t offset : kLineFields) {
        layout.rowFields.push_back(CMATERIALLISTA_1::kFirstLine + offset);
    }
    layout.exportable = false;
    return layout;
}

TextColumn columnOfLineField(std::int32_t offset) {
    switch (offset) {
    case 0:
        return Rec::datum;
    case 1:
        return Rec::materialinut;
    case 2:
        return Rec::ovrigt;
    case 3:
        return Rec::utlamnat;
    default:
        return Rec::inlamnat;
    }
}

// The lines of the list as read or last stored, and their client: a store removes and adds only
// the lines changed since, so that lines another workstation stored meanwhile stay.
struct CMaterialReading {
    RWCString key;
    std::vector<Rec> rows;
};

} // namespace

CMATERIALLISTA_1::CMATERIALLISTA_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CRvForm(collection, formKey, copyNo), lines_(*this, layout()) {}

CMyADODataBase* CMATERIALLISTA_1::database() const {
    CReportHost* host = reportHost();
    return host ? host->database() : nullptr;
}

RWCString CMATERIALLISTA_1::listClient() const {
    return formExists(kForm, 1) ? getXField(id(kClientKey), 1) : RWCString();
}

bool CMATERIALLISTA_1::isReadOnly() const {
    return listClient().isNull() || !getXField(id(kArchivedNotice), 1).isNull();
}

std::optional<bool> CMATERIALLISTA_1::archived(CMyADODataBase& db, const RWCString& key) const {
    const auto rows = readListRows(db, "loadMateriallista",
                                   "SELECT Arkiverad FROM BASINFO WHERE PersonalNo = ?", {_variant_t(key)});
    if (!rows) {
        return std::nullopt;
    }
    // A client without a row has nothing that keeps its list from being changed.
    return !rows->empty() && !(*rows)[0][0].isNull() && (*rows)[0][0] != "0";
}

std::int32_t CMATERIALLISTA_1::recalculate() {
    const std::int32_t answer = CRvForm::recalculate();
    const bool readOnly = isReadOnly();
    const std::int32_t commands = getCopyNo() == 1 && !readOnly ? 1 : 0;
    enableFields(commands, {id(kNewPage), id(kRemovePage)});
    enableField(id(kPrint), getCopyNo() == 1 ? 1 : 0);
    for (std::int32_t line = 0; line < kLinesPerCopy; ++line) {
        for (const std::int32_t offset : kLineFields) {
            enableField(lines_.fieldId(kFirstLine + offset, line), readOnly ? 0 : 1);
        }
    }
    if (getCopyNo() != 1 && formExists(kForm, 1)) {
        setField(id(kClientName), getXField(id(kClientName), 1));
        setField(id(kArchivedNotice), getXField(id(kArchivedNotice), 1));
    }
    return answer;
}

std::int32_t CMATERIALLISTA_1::fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) {
    const std::int32_t answer = CRvForm::fieldClicked(fieldId, x, y);
    // The page commands are copy 1's; on a later copy the click is answered and does nothing.
    if (getCopyNo() != 1 &&
        (fieldId == id(kNewPage) || fieldId == id(kRemovePage) || fieldId == id(kPrint))) {
        return 1;
    }
    return answer;
}

std::int32_t CMATERIALLISTA_1::fieldChanged(std::int32_t fieldId) {
    const std::int32_t answer = CRvForm::fieldChanged(fieldId);
    const bool wasUpToDate = isUpToDate();
    setUpToDate(false);
    CReportHost* host = reportHost();
    if (fieldId == id(kNewPage)) {
        // A new empty page stores nothing, and leaves edits made before it to be stored.
        setUpToDate(wasUpToDate);
        if (!isReadOnly()) {
            notifyFieldChanged(id(kFirstLine), getLastCopy(kForm) + 1);
        }
    } else if (fieldId == id(kRemovePage)) {
        setUpToDate(wasUpToDate);
        const std::int32_t copy = host && !isReadOnly() ? host->chooseMateriallistaCopy() : 0;
        if (copy != 0) {
            setUpToDate(false);
            if (saveMateriallista(copy)) {
                loadFor(listClient());
                notifyFieldChanged(id(kFirstLine), 1);
            }
        }
    } else if (fieldId == id(kPrint)) {
        setUpToDate(wasUpToDate);
        if (host) {
            host->printForms(0, listClient());
        }
        return 1;
    }
    return answer;
}

std::int32_t CMATERIALLISTA_1::closing() {
    const std::int32_t answer = CRvForm::closing();
    saveMateriallista(0);
    return answer;
}

void CMATERIALLISTA_1::loadMateriallista() {
    if (!saveMateriallista(0) && !isUpToDate() && !isReadOnly()) {
        // The edits of the list shown could not be stored: they stay on screen.
        return;
    }
    loadFor(formExists(kFirmRoutinesForm, 1) ? getXField(kFirmRoutinesClient, 1) : RWCString());
}

void CMATERIALLISTA_1::keepReading(const RWCString& key, std::vector<CRekoMateriallistaRec> rows) {
    if (CReportHost* host = reportHost()) {
        std::any& reading = host->formReading(collection(), kForm);
        if (key.isNull()) {
            reading.reset();
        } else {
            reading = CMaterialReading{key, std::move(rows)};
        }
    }
}

const std::vector<CRekoMateriallistaRec>* CMATERIALLISTA_1::readingOf(const RWCString& key) const {
    CReportHost* host = reportHost();
    const auto* reading =
        host ? std::any_cast<CMaterialReading>(&host->formReading(collection(), kForm)) : nullptr;
    return reading && reading->key == key ? &reading->rows : nullptr;
}

void CMATERIALLISTA_1::loadFor(const RWCString& key) {
    CMyADODataBase* db = database();
    keepReading(RWCString(), {});
    // Until a load succeeds the list has no client, so that nothing shown is stored over the
    // stored list.
    setField(id(kClientKey), RWCString(), 1);
    setField(id(kArchivedNotice), RWCString(), 1);
    setField(id(kClientName), RWCString(), 1);
    if (!db || key.isNull()) {
        lines_.clear();
        setUpToDate(true);
        return;
    }
    const std::optional<bool> isArchived = archived(*db, key);
    const auto rows =
        isArchived
            ? readListRows(*db, "loadMateriallista",
                           "SELECT datum, materialinut, ovrigt, utlamnat, inlamnat FROM MATERIALLISTA "
                           "WHERE PersonalNo = ? ORDER BY datum, materialinut, ovrigt, utlamnat, inlamnat",
                           {_variant_t(key)})
            : std::nullopt;
    if (!rows) {
        lines_.clear();
        setUpToDate(true);
        return;
    }
    std::vector<std::int32_t> columns;
    for (const std::int32_t offset : kLineFields) {
        columns.push_back(kFirstLine + offset);
    }
    lines_.fill(*rows, columns);
    std::vector<Rec> read;
    for (const auto& values : *rows) {
        Rec row;
        for (std::size_t i = 0; i < kLineFields.size() && i < values.size(); ++i) {
            row.setText(columnOfLineField(kLineFields[i]), values[i]);
        }
        read.push_back(row);
    }
    keepReading(key, std::move(read));
    setField(id(kClientKey), key, 1);
    setField(id(kClientName), db->getNameFromPersonalNo(key), 1);
    setField(id(kArchivedNotice), *isArchived ? RWCString(kArchivedText) : RWCString(), 1);
    setUpToDate(true);
}

bool CMATERIALLISTA_1::saveMateriallista(std::int32_t leaveOut) {
    if (isUpToDate()) {
        return true;
    }
    CMyADODataBase* db = database();
    const RWCString key = listClient();
    if (!db || key.isNull()) {
        return false;
    }
    // An archived client's list is only read, also when it was archived after it was loaded.
    const std::optional<bool> isArchived = archived(*db, key);
    if (!isArchived || *isArchived) {
        return false;
    }
    std::vector<Rec> rows;
    for (std::int32_t c = getFirstCopy(kForm); c != 0; c = getNextCopy(kForm, c)) {
        if (c == leaveOut) {
            continue;
        }
        for (std::int32_t line = 0; line < kLinesPerCopy; ++line) {
            Rec row;
            bool filled = false;
            for (const std::int32_t offset : kLineFields) {
                const RWCString text = getXField(lines_.fieldId(kFirstLine + offset, line), c);
                filled = filled || !text.isNull();
                row.setText(columnOfLineField(offset), text);
            }
            if (filled) {
                rows.push_back(row);
            }
        }
    }
    // Without a reading of this client's list (a list restored from a document file) the list
    // shown replaces the stored one.
    const std::vector<Rec>* read = readingOf(key);
    if (!(read ? db->saveMateriallista(key, rows, *read) : db->saveMateriallista(key, rows))) {
        return false;
    }
    keepReading(key, std::move(rows));
    if (leaveOut == 0) {
        setUpToDate(true);
    }
    return true;
}
