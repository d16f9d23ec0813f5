/*
 * Fills a page with 24 copies of one tax office's three address lines. recalculate chooses the
 * office, makes sure that the print form exists and lets writeLabels fill both forms. runCommand
 * lets the user pick another office, which is kept per document outside the controller, so a
 * second controller of the same document finds it in recalculate. closing drops that entry.
 */
#include "reports/letters/CETIKETTSKM_1.h"

#include "reports/ReportSettings.h"

#include <map>

namespace {

constexpr std::int32_t kForm = 205;
constexpr std::int32_t kPrintForm = 206;
constexpr std::int32_t kLabels = 24;
constexpr std::int32_t kPrintGroup = 40;

constexpr std::int32_t id(std::int32_t field) {
    return kForm * 1000000 + field;
}

enum : std::int32_t {
    F_CHOOSE_OFFICE = id(900),
    F_PRINT = id(950),
};

// The office picked through 900 for a document's labels, by the document's forms, until the labels'
// window closes: it stays on the labels whatever the settings hold, also when a print recalculates
// the labels through a controller of its own, so that the labels printed are the ones shown.
std::map<const CFormCollection*, std::array<RWCString, 3>>& pickedOffices() {
    // One map serves all controllers of this form. Its key is the address of the form collection,
    // so it neither owns the collection nor keeps it alive.
    static std::map<const CFormCollection*, std::array<RWCString, 3>> offices;
    return offices;
}

} // namespace

CETIKETTSKM_1::CETIKETTSKM_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CRvForm(collection, formKey, copyNo) {}

void CETIKETTSKM_1::writeLabels() {
    for (const std::int32_t formNo : {kForm, kPrintForm}) {
        for (std::int32_t k = 0; k < kLabels; ++k) {
            // Line index 2 of the last label, k = 23, goes to 10 * 23 + 2 + 1 = 233, that is to
            // fields 205000233 and 206000233.
            for (std::int32_t line = 0; line < 3; ++line) {
                setField(formNo * 1000000 + 10 * k + line + 1, addressLines_[static_cast<std::size_t>(line)],
                         getCopyNo());
            }
        }
    }
}

std::int32_t CETIKETTSKM_1::recalculate() {
    const std::int32_t answer = recalculateWithoutExport();
    if (const auto picked = pickedOffices().find(&collection()); picked != pickedOffices().end()) {
        addressLines_ = picked->second;
    } else {
        // The first address line decides whether the settings hold an office. If it is empty, the
        // second and third are not looked at and addressLines_ keeps what it had, which is three
        // empty lines in a new controller.
        CProgramSettings settings = reportSettings();
        if (!settings.getSettingBasuppgifterSkattekontoretsAdress1().isNull()) {
            addressLines_ = {settings.getSettingBasuppgifterSkattekontoretsAdress1(),
                             settings.getSettingBasuppgifterSkattekontoretsAdress2(),
                             settings.getSettingBasuppgifterSkattekontoretsAdress3()};
        }
    }
    // The print copy has to be there before writeLabels, which writes to both forms under this
    // copy's number.
    if (!formExists(kPrintForm, getCopyNo())) {
        if (CReportHost* host = reportHost()) {
            host->addFormToGroup(kPrintForm, getCopyNo(), kPrintGroup);
        }
    }
    writeLabels();
    return answer;
}

std::int32_t CETIKETTSKM_1::fieldClicked(std::int32_t fieldId, std::int32_t, std::int32_t) {
    if (fieldId == F_CHOOSE_OFFICE) {
        runCommand(kLinkCommand, fieldId);
        return 1;
    }
    if (fieldId == F_PRINT) {
        if (CReportHost* host = reportHost()) {
            host->printForms(0, RWCString());
        }
        return 1;
    }
    return 0;
}

std::int32_t CETIKETTSKM_1::fieldHover(std::int32_t fieldId) {
    return fieldId == F_CHOOSE_OFFICE ? 1 : 0;
}

std::int32_t CETIKETTSKM_1::runCommand(std::int32_t command, std::int32_t fieldId) {
    CRvForm::runCommand(command, fieldId);
    CReportHost* host = reportHost();
    if (fieldId != F_CHOOSE_OFFICE || !host) {
        return 0;
    }
    std::array<RWCString, 3> office;
    // Without a choice the labels, the kept office and the settings all stay as they were.
    if (!host->chooseTaxOffice(office)) {
        return 0;
    }
    addressLines_ = office;
    // Without this entry the next recalculation would go back to the office of the settings.
    pickedOffices()[&collection()] = office;
    writeLabels();
    // The picked office becomes the stored one only in the lines that the settings leave empty.
    CProgramSettings settings = reportSettings();
    if (settings.getSettingBasuppgifterSkattekontoretsAdress1().isNull()) {
        settings.setSettingBasuppgifterSkattekontoretsAdress1(office[0]);
    }
    if (settings.getSettingBasuppgifterSkattekontoretsAdress2().isNull()) {
        settings.setSettingBasuppgifterSkattekontoretsAdress2(office[1]);
    }
    if (settings.getSettingBasuppgifterSkattekontoretsAdress3().isNull()) {
        settings.setSettingBasuppgifterSkattekontoretsAdress3(office[2]);
    }
    return 0;
}

std::int32_t CETIKETTSKM_1::closing() {
    const std::int32_t answer = CRvForm::closing();
    // The office is dropped when the base class answers 0; any other answer keeps it for the
    // labels. An entry left behind could be found by a later collection that happens to get the
    // same address.
    if (answer == 0) {
        pickedOffices().erase(&collection());
    }
    return answer;
}
