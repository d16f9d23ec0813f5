/*
 * Shows thirteen settings as editable text fields and writes back the ones whose text was changed.
 * The table kDetails ties each field to its setting key, to the getter that reads it and to the
 * label used in messages. Both recalculate and closing walk the table by the same index as shown_,
 * so an entry's position is its place in shown_ too. recalculate fills the fields and remembers
 * the texts; closing compares with that memory.
 */
#include "reports/pages/CANVANDARINFO_1.h"

#include "reports/ReportSettings.h"

#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"

namespace {

constexpr std::int32_t kForm = 910;
constexpr std::int32_t kSerie = 2;

constexpr std::int32_t id(std::int32_t field) {
    return kForm * 1000000 + field;
}

// The key is held by reference, so the keys must live as long as the table.
struct CDetail {
    std::int32_t fieldId;
    const SettingKey& key;
    RWCString (CProgramSettings::*read)();
    const char* name;
};

// clang-format off
const CDetail kDetails[CANVANDARINFO_1::kFields] = {
    {id(1), keys::kAnvandarinfoKundNo, &CProgramSettings::getSettingAnvandarinfoKundNo, "Kundnummer"},
    {id(2), keys::kAnvandarinfoForetagsadress, &CProgramSettings::getSettingAnvandarinfoForetagsadress, "Företagets adressrad"_cp},
    {id(3), keys::kAnvandarinfoAnvandarNamn, &CProgramSettings::getSettingAnvandarinfoAnvandarNamn, "Ditt namn"},
    {id(4), keys::kAnvandarinfoAdress, &CProgramSettings::getSettingAnvandarinfoAdress, "Adress"},
    {id(5), keys::kAnvandarinfoPostnummer, &CProgramSettings::getSettingAnvandarinfoPostnummer, "Postnummer och ort"},
    {id(6), keys::kAnvandarinfoTelefon, &CProgramSettings::getSettingAnvandarinfoTelefon, "Telefon"},
    {id(7), keys::kAnvandarinfoFaxnummer, &CProgramSettings::getSettingAnvandarinfoFaxnummer, "Fax"},
    {id(8), keys::kAnvandarinfoEmail, &CProgramSettings::getSettingAnvandarinfoEmail, "E-post"},
    {id(10), keys::kAnvandarinfoTramselAnvandarnamn, &CProgramSettings::getSettingAnvandarinfoTramselAnvandarnamn, "Användarnamn"_cp},
    {id(11), keys::kAnvandarinfoTramselLosenord, &CProgramSettings::getSettingAnvandarinfoTramselLosenord, "Lösenord"_cp},
    {id(16), keys::kAnvandarinfoNot1, &CProgramSettings::getSettingAnvandarinfoNot1, "Anteckning 1"},
    {id(17), keys::kAnvandarinfoNot2, &CProgramSettings::getSettingAnvandarinfoNot2, "Anteckning 2"},
    {id(18), keys::kAnvandarinfoNot3, &CProgramSettings::getSettingAnvandarinfoNot3, "Anteckning 3"},
};
// clang-format on

} // namespace

CANVANDARINFO_1::CANVANDARINFO_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CRvForm(collection, formKey, copyNo) {
    setSerieNo(kForm, getCopyNo(), kSerie);
}

std::int32_t CANVANDARINFO_1::recalculate() {
    const std::int32_t answer = recalculateWithoutExport();
    CProgramSettings settings = reportSettings();
    for (std::size_t i = 0; i < kFields; ++i) {
        shown_[i] = (settings.*kDetails[i].read)();
        setField(kDetails[i].fieldId, shown_[i]);
    }
    filled_ = true;
    return answer;
}

std::int32_t CANVANDARINFO_1::closing() {
    const std::int32_t answer = CRvForm::closing();
    // Before the first fill shown_ holds only empty texts, and each non-empty field would pass for
    // a change.
    if (!filled_) {
        return answer;
    }
    CProgramSettings settings = reportSettings();
    RWCString failed;
    for (std::size_t i = 0; i < kFields; ++i) {
        const RWCString text = getXField(kDetails[i].fieldId);
        if (text == shown_[i]) {
            continue;
        }
        // A password is written in the store's protected form (or not at all).
        settings.setSharedSettingString(kDetails[i].key, text);
        // The write is checked by reading the setting back through the getter that filled the
        // field. A text that comes back different is named as not saved and keeps its old shown_,
        // so a later closing tries it again.
        if ((settings.*kDetails[i].read)() != text) {
            failed += RWCString("\n") + kDetails[i].name;
            continue;
        }
        shown_[i] = text;
    }
    if (!failed.isNull()) {
        // The failure is only reported; the base class's answer is returned unchanged.
        showMessage("Följande uppgifter kunde inte sparas:"_cp + failed, MB_ICONWARNING, MB_OK);
    }
    return answer;
}
