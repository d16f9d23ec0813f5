#include "taxagency/DeferralExport.h"

#include "taxagency/CSruEngine.h"

#include "core/CProgramSettings.h"
#include "core/Dates.h"
#include "core/FilesAndPaths.h"
#include "forms/model/CFormCollection.h"
#include "forms/model/CPrivatePart.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/win/WinFiles.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

RWCString makeDeferralExportFolder(const RWCString& etjanstFolder, const RWCString& date,
                                   const RWCString& time) {
    if (etjanstFolder.isNull()) {
        return RWCString();
    }
    createFolderPath(etjanstFolder);
    const RWCString base = joinPath(etjanstFolder, RWCString("/Filöverföring "_cp) + date + " " + time);
    // mkdir is the test and the making in one step: a folder another export of the same second
    // made is never shared.
    for (int n = 1; n < 100; ++n) {
        const RWCString path = n == 1 ? base : base + " (" + RWCString(std::to_string(n)) + ")";
        if (::mkdir(winSystemPath(path).c_str(), 0755) == 0) {
            return path;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return RWCString();
}

RWCString makeDeferralExportFolder(const RWCString& etjanstFolder) {
    return makeDeferralExportFolder(etjanstFolder, getToday(), getCurrentTime());
}

bool writeDeferralSruFiles(CProgramSettings& settings, const CPrivatePart& filer,
                           const CFormCollection& forms, const RWCString& folder, std::int32_t formNo,
                           std::int32_t append) {
    const RWCString orgNo = settings.getSettingBasuppgifterSRUOrganisationsnummer();
    const RWCString company = settings.getSettingBasuppgifterSRUForetag();
    const RWCString street = settings.getSettingBasuppgifterSRUGatuadress();
    const RWCString postcode = settings.getSettingBasuppgifterSRUPostnummer();
    const RWCString town = settings.getSettingBasuppgifterSRUPostort();
    const RWCString department = settings.getSettingBasuppgifterSRUAvdelning();
    const RWCString contact = settings.getSettingBasuppgifterSRUNamn();
    const RWCString email = settings.getSettingBasuppgifterSRUEmail();
    const RWCString telephone = settings.getSettingBasuppgifterSRUTelefon();
    const RWCString fax = settings.getSettingBasuppgifterSRUFax();

    bool formsStored = false;
    {
        CSruEngine blanketter(folder, "BLANKETTER.ANST", &filer, &forms, append);
        blanketter.formNo = formNo;
        blanketter.taxOfficeNumber = settings.getSettingBasuppgifterSkattekontoretsAdress4();
        blanketter.setAvsandare(orgNo, company, street, postcode, town);
        blanketter.setKontakt(department, contact, email, telephone, fax);
        if (blanketter.isOpen() && blanketter.writeBlanketter(0) == 1) {
            formsStored = true;
            settings.setSettingBasuppgifterSRUExportDatum(getToday());
        }
    }
    CSruEngine info(folder, "INFO.ANST", nullptr, nullptr, 0);
    info.setAvsandare(orgNo, company, street, postcode, town);
    info.setKontakt(department, contact, email, telephone, fax);
    const bool infoStored = info.writeInfo() == 1;
    return formsStored && infoStored;
}
