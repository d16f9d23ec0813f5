/*
 * Keeps the reason lines of the form and the settings in step: a recalculation loads them, an
 * edited line is stored at once, and closing stores all six again. The fetch field copies the
 * current client from the settings into the form, replacing what stood in those fields. Changes to
 * the two dates are validated, and the three boxes are handled as one group.
 */
#include "reports/deferral/C2600_1.h"

#include "reports/ReportSettings.h"

#include "core/Dates.h"
#include "core/SwedishText.h"
#include "platform/rw/cp1252Literal.h"

namespace {

constexpr std::int32_t id(std::int32_t field) {
    return 100000000 + field;
}

constexpr std::int32_t kName = id(1), kAddress = id(2), kPersonNo = id(4), kTelephone = id(5), kDate = id(6),
                       kBox1 = id(11), kBox2 = id(12), kBox3 = id(13), kViaSru = id(18),
                       kIndividualDate = id(19), kFirstReason = id(20), kFetchText = id(900),
                       kFetch = id(901);

// Entry i belongs to field 20 + i; loading, storing and the update of a single line all rely on
// this order.
const SettingKey* const kReasons[6] = {
    &keys::kBasuppgifterSkalforAnsokan1, &keys::kBasuppgifterSkalforAnsokan2,
    &keys::kBasuppgifterSkalforAnsokan3, &keys::kBasuppgifterSkalforAnsokan4,
    &keys::kBasuppgifterSkalforAnsokan5, &keys::kBasuppgifterSkalforAnsokan6};

} // namespace

C2600_1::C2600_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CRvForm(collection, formKey, copyNo) {}

std::int32_t C2600_1::recalculate() {
    const std::int32_t result = recalculateWithoutExport();
    CProgramSettings settings = reportSettings();
    const RWCString name = settings.getSettingAktuellKlientNamn();
    // Without a current client the fetch text is left as it stands.
    if (!name.isNull()) {
        setField(kFetchText, "Hämta information från "_cp + name);
    }
    for (int i = 0; i < 6; ++i) {
        setField(kFirstReason + i, settings.getSettingString(*kReasons[i]));
    }
    return result;
}

std::int32_t C2600_1::fieldChanged(std::int32_t fieldId) {
    const std::int32_t result = CRvForm::fieldChanged(fieldId);
    if (fieldId == kFetch) {
        fetchCurrentClient();
    } else if (fieldId == kDate || fieldId == kIndividualDate) {
        validateDate(fieldId);
    } else if (fieldId == kBox1 || fieldId == kBox2 || fieldId == kBox3) {
        // The group call needs the changed box and its two companions: a change in 12 is passed on
        // with 11 and 13.
        std::int32_t others[2] = {};
        int n = 0;
        for (std::int32_t box : {kBox1, kBox2, kBox3}) {
            if (box != fieldId) {
                others[n++] = box;
            }
        }
        setXGroup(fieldId, {others[0], others[1]});
    } else if (fieldId >= kFirstReason && fieldId < kFirstReason + 6) {
        // The range test above keeps the index within the six keys: field 22 gives entry 2, the
        // third line.
        reportSettings().setSettingString(*kReasons[fieldId - kFirstReason], getXField(fieldId, 1));
    }
    return result;
}

std::int32_t C2600_1::closing() {
    const std::int32_t result = CRvForm::closing();
    storeReasons();
    return result;
}

// Writes empty lines too, so that a reason the user cleared does not come back at the next
// recalculation. The texts are read from copy 1, whichever copy is closing.
void C2600_1::storeReasons() {
    CProgramSettings settings = reportSettings();
    for (int i = 0; i < 6; ++i) {
        settings.setSettingString(*kReasons[i], getXField(kFirstReason + i, 1));
    }
}

void C2600_1::fetchCurrentClient() {
    CProgramSettings settings = reportSettings();
    setField(kName, settings.getSettingAktuellKlientNamn());
    const RWCString postcode = settings.getSettingAktuellKlientPostnummer();
    const RWCString town = settings.getSettingAktuellKlientPostadress();
    // With both parts present, "123 45" and "Umeå" become "123 45 Umeå". With one of them blank
    // the other stands without leading blanks, and with both blank the result is empty, which
    // keeps the comma out of the address below.
    const RWCString townPart = !removeBlanks(postcode).isNull() && !removeBlanks(town).isNull()
                                   ? trimRight(postcode) + " " + trimRight(town)
                                   : trimLeft(postcode + town);
    const RWCString street = settings.getSettingAktuellKlientGatuadress();
    setField(kAddress, townPart.isNull() ? street : street + ", " + townPart);
    setField(kPersonNo, settings.getSettingAktuellKlientPersonnummer());
    setField(kTelephone, settings.getSettingAktuellKlientTelefonnummer());
    // Written in both cases, so that the X of a client fetched earlier does not stay.
    setField(kViaSru, settings.readSettingInt(keys::kAktuellKlientRakenskapsar) != 0 ? RWCString("X")
                                                                                     : RWCString(" "));
    // The register keeps the date as it was typed; the page shows it as it shows its own date.
    setField(kIndividualDate,
             formatDateDashed(settings.getSettingAktuellKlientAnstandsDatumIndividuellt(), 0));
    fillAnstandFormHeader(100, getCopyNo());
}
