#include "reports/letters/CFAX_1.h"

#include "reports/ReportSettings.h"
#include "reports/letters/LetterTexts.h"

#include "core/Dates.h"
#include "platform/rw/cp1252Literal.h"

#include <string>

namespace {

constexpr std::int32_t kForm = 295;

constexpr std::int32_t id(std::int32_t field) {
    return kForm * 1000000 + field;
}

enum : std::int32_t {
    F_HEADING = id(1),
    F_DATE = id(2),
    F_SENDER = id(5),   // 5 ... 12: company, name, telephone, fax, e-mail, notes 1-3
    F_ADDRESS = id(20), // 20 ... 23: where the sheet is sent
    F_INTRODUCTION = id(30),
    F_FETCH = id(900),
};

constexpr std::int32_t kAddressLines = 4;

} // namespace

CFAX_1::CFAX_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CRvForm(collection, formKey, copyNo) {}

std::int32_t CFAX_1::recalculate() {
    const std::int32_t answer = recalculateWithoutExport();
    setField(F_HEADING, "Synpunkter på Dizoro 2013.12.102"_cp);
    setField(F_DATE, todayDashed());
    setField(F_INTRODUCTION, letterText("synpunkter.inledning"));
    for (std::int32_t line = 0; line < kAddressLines; ++line) {
        setField(F_ADDRESS + line, letterText(("synpunkter.adress" + std::to_string(line + 1)).c_str()));
    }
    if (reportSettings().getSettingAnvandarinfoForetagsadress().isNull()) {
        enableFields(0, {F_FETCH});
    }
    return answer;
}

std::int32_t CFAX_1::fieldChanged(std::int32_t fieldId) {
    const std::int32_t answer = CRvForm::fieldChanged(fieldId);
    if (fieldId != F_FETCH) {
        return answer;
    }
    CProgramSettings s = reportSettings();
    const RWCString sender[] = {
        s.getSettingAnvandarinfoForetagsadress(), s.getSettingAnvandarinfoAnvandarNamn(),
        s.getSettingAnvandarinfoTelefon(),        s.getSettingAnvandarinfoFaxnummer(),
        s.getSettingAnvandarinfoEmail(),          s.getSettingAnvandarinfoNot1(),
        s.getSettingAnvandarinfoNot2(),           s.getSettingAnvandarinfoNot3()};
    for (std::int32_t i = 0; i < 8; ++i) {
        setField(F_SENDER + i, sender[i]);
    }
    return answer;
}
