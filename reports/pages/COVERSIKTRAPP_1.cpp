#include "reports/pages/COVERSIKTRAPP_1.h"

#include "platform/rw/cp1252Literal.h"

namespace {

constexpr std::int32_t id(std::int32_t field) {
    return 700000000 + field;
}

// What a link does: post a menu command, show another form's field, or open the notes list.
struct CLink {
    std::int32_t field;
    std::int32_t command;     // posted with the value 0; 0 when the link shows a field
    std::int32_t showFieldId; // shown on copy 1
    bool hover;               // shown as a link when the pointer rests on it
};

constexpr std::int32_t kNotesListLink = 19;

constexpr CLink kLinks[] = {
    {1, 835, 0, true},        // "&Adresslista"
    {2, 834, 0, true},        // "&Telefonlista"
    {3, 836, 0, true},        // "K&ommentar"
    {4, 0, 812000010, true},  // "Status Rapporter"
    {6, 823, 0, true},        // "&Status deklarationer"
    {7, 824, 0, true},        // "&Anstånd"
    {8, 826, 0, true},        // "&Sammanställning handläggare Kelmo Skatt"
    {9, 827, 0, true},        // "Huvud&blanketter"
    {10, 837, 0, true},       // "&Etiketter"
    {11, 838, 0, true},       // "E&tiketter, SKV"
    {12, 0, 500000010, true}, // "Statistik"
    {16, 823, 0, true},       // "&Status deklarationer"
    {17, 840, 0, true},       // "&Följebrev..."
    {18, 825, 0, true},       // "&Inlämnade anstånd"
    {kNotesListLink, 0, 0, true},
    {20, 0, 151000001, false}, // "Handläggare"
    {30, 0, 133000004, false}, // "Arkiverade klienter"
};

const CLink* linkOf(std::int32_t fieldId) {
    for (const CLink& link : kLinks) {
        if (id(link.field) == fieldId) {
            return &link;
        }
    }
    return nullptr;
}

} // namespace

COVERSIKTRAPP_1::COVERSIKTRAPP_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CRvForm(collection, formKey, copyNo) {}

std::int32_t COVERSIKTRAPP_1::recalculate() {
    return recalculateWithoutExport();
}

std::int32_t COVERSIKTRAPP_1::fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) {
    const std::int32_t answer = CRvForm::fieldClicked(fieldId, x, y);
    if (!linkOf(fieldId)) {
        return answer;
    }
    runCommand(kLinkCommand, fieldId);
    return 1;
}

std::int32_t COVERSIKTRAPP_1::fieldHover(std::int32_t fieldId) {
    const CLink* link = linkOf(fieldId);
    return link && link->hover ? 1 : CRvForm::fieldHover(fieldId);
}

std::int32_t COVERSIKTRAPP_1::runCommand(std::int32_t command, std::int32_t fieldId) {
    CRvForm::runCommand(command, fieldId);
    const CLink* link = linkOf(fieldId);
    if (!link) {
        return 0;
    }
    if (link->field == kNotesListLink) {
        openNotesList();
    } else if (link->command != 0) {
        if (CReportHost* host = reportHost()) {
            host->postCommand(link->command, 0);
        }
    } else {
        requestShowField(link->showFieldId, 1);
    }
    return 0;
}

void COVERSIKTRAPP_1::openNotesList() {
    constexpr std::int32_t kRoutines = 701, kNotes = 452;
    constexpr std::int32_t kRoutinesStaff = 701000035;
    CReportHost* host = reportHost();
    if (!host) {
        return;
    }
    if (!formExists(kRoutines, 1)) {
        host->addForm(kRoutines, 1);
    }
    if (formExists(kRoutines, 1)) {
        setField(kRoutinesStaff, "Alla handläggare"_cp, 1);
    }
    setFormUpToDate(kNotes, 1, 0);
    if (!formExists(kNotes, 1)) {
        host->addFormToGroup(kNotes, 1, 60);
    }
    if (!formExists(kNotes, 1)) {
        return;
    }
    setField(452000001,
             formExists(kRoutines, 1) ? getXField(kRoutinesStaff, 1) : RWCString("Alla handläggare"_cp), 1);
    setField(452000002, "Alla klienter", 1);
    clearFields(1, {452000600, 452000601});
    requestShowField(452000002, 1);
}
