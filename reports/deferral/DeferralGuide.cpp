/*
 * Checks the stored settings for the deferral guide and then builds the form that the chosen send
 * way needs. The checks only read settings and return a yes or no; transferGuideClients does not
 * repeat them, so a caller has to make them beforehand. The transfer empties the target form,
 * makes a new copy 1 and hands a controller of the matching class to transferAnstandClients, whose
 * count it returns.
 */
#include "reports/deferral/DeferralGuide.h"

#include "reports/CReportHost.h"
#include "reports/FormCatalogue.h"
#include "reports/deferral/AnstandTransfer.h"
#include "reports/deferral/C2604_1.h"
#include "reports/deferral/C2604_SEMI_1.h"

#include "core/CProgramSettings.h"
#include "core/ReferenceTablesTaxOffices.h"
#include "core/SwedishText.h"
#include "forms/model/CFormCollection.h"

#include <memory>

std::int32_t formOfSendWay(CSendWay way) {
    switch (way) {
    case CSendWay::Files:
        return 110;
    case CSendWay::FilesTypedByHand:
        return 111;
    // Paper lands here, as would a value outside the enumeration.
    default:
        return 112;
    }
}

bool senderDataIncomplete(CProgramSettings& settings) {
    for (const SettingKey* key :
         {&keys::kBasuppgifterSRUOrganisationsnummer, &keys::kBasuppgifterSRUForetag,
          &keys::kBasuppgifterSRUPostnummer, &keys::kBasuppgifterSRUPostort,
          &keys::kBasuppgifterKontaktperson, &keys::kBasuppgifterSkattekontoretsAdress1}) {
        if (settings.getSettingString(*key).isNull()) {
            return true;
        }
    }
    return false;
}

bool taxOfficeTakesApplications(CProgramSettings& settings) {
    // The number is one office's whole number: a stored "1" is not the office 14800.
    const RWCString stored = trimRight(trimLeft(settings.getSettingBasuppgifterSkattekontoretsAdress4()));
    // An empty number is refused before the table is read, as it could otherwise equal an empty
    // cell.
    if (stored.isNull()) {
        return false;
    }
    adrListVRowModel offices(4, 113, "SKADRADB.ARR", "2");
    // The rows of the table are counted from 1, so the last one is rowCount() itself.
    for (int row = 1; row <= offices.rowCount(); ++row) {
        if (trimRight(trimLeft(offices.cellText(4, row))) == stored) {
            return true;
        }
    }
    return false;
}

bool requiredDataPresent(CProgramSettings& settings, CSendWay way) {
    std::initializer_list<const SettingKey*> paper = {
        &keys::kBasuppgifterNamn,       &keys::kBasuppgifterOrganisationsnummer,
        &keys::kBasuppgifterPostnummer, &keys::kBasuppgifterAdress1,
        &keys::kBasuppgifterPostort,    &keys::kBasuppgifterKontaktperson};
    std::initializer_list<const SettingKey*> files = {&keys::kBasuppgifterOrganisationsnummer,
                                                      &keys::kBasuppgifterKontaktperson,
                                                      &keys::kBasuppgifterSRUForetag,
                                                      &keys::kBasuppgifterSRUOrganisationsnummer,
                                                      &keys::kBasuppgifterSRUPostnummer,
                                                      &keys::kBasuppgifterSRUPostort,
                                                      &keys::kBasuppgifterSRUNamn};
    // Both file ways share one list; paper asks for the firm's own address instead of the SRU
    // sender's.
    for (const SettingKey* key : way == CSendWay::Paper ? paper : files) {
        if (settings.getSettingString(*key).isNull()) {
            return false;
        }
    }
    // The tax office number is needed whatever the send way.
    return !settings.getSettingBasuppgifterSkattekontoretsAdress4().isNull();
}

std::int32_t transferGuideClients(CFormCollection& collection, CSendWay way, std::int32_t alternative,
                                  bool notAppliedBefore, const RWCString& staff) {
    // Returning before the rebuild leaves form 111 with what the user typed.
    if (way == CSendWay::FilesTypedByHand) {
        return 0;
    }
    const std::int32_t formNo = formOfSendWay(way);
    {
        CRvForm walker(collection, formNo * 1000, 1);
        // The first copy is asked for anew after each removal, so the walk never has to step on
        // from a copy that is gone.
        for (std::int32_t c = walker.getFirstCopy(formNo); c != 0; c = walker.getFirstCopy(formNo)) {
            walker.removeForm(formNo, c);
        }
        if (walker.formExists(formNo, 1) == 0) {
            if (CReportHost* host = reportHost()) {
                host->addForm(formNo, 1);
            }
        }
        // Reached when there is no host or the host did not add the copy; the transfer needs copy
        // 1 to write into.
        if (walker.formExists(formNo, 1) == 0) {
            walker.addForm(formNo, 1, 0, 0, formNoToGroup(1, formNo), 0);
        }
    }
    std::unique_ptr<CRvForm> controller;
    if (way == CSendWay::Files) {
        controller = std::make_unique<C2604_1>(collection, formNo * 1000, 1);
    } else {
        // The key 112 * 1000 = 112000 is what the controller divides by 1000 to find its form
        // number, so one class can serve several forms.
        controller = std::make_unique<C2604_SEMI_1>(collection, formNo * 1000, 1);
    }
    return transferAnstandClients(*controller, formNo, alternative, notAppliedBefore, staff);
}
