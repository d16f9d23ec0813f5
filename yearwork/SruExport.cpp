/*
 * Collects the SRU sender settings into one struct and runs the deferral export with the firm put
 * in as filer. The files are written by writeDeferralSruFiles; exportSruToEnhet prepares the
 * filer, brackets that call with the feedback and reports its result. It hands the settings on
 * whole and does not call getSruUppgifter itself.
 */
#include "yearwork/SruExport.h"

#include "core/CProgramSettings.h"
#include "forms/model/CFormCollection.h"
#include "forms/model/CPrivatePart.h"
#include "platform/rw/cp1252Literal.h"
#include "taxagency/DeferralExport.h"

CSruSenderData getSruUppgifter(CProgramSettings& settings) {
    CSruSenderData d;
    d.organisationsnummer = settings.getSettingBasuppgifterSRUOrganisationsnummer();
    d.foretag = settings.getSettingBasuppgifterSRUForetag();
    d.gatuadress = settings.getSettingBasuppgifterSRUGatuadress();
    d.postnummer = settings.getSettingBasuppgifterSRUPostnummer();
    d.postort = settings.getSettingBasuppgifterSRUPostort();
    d.avdelning = settings.getSettingBasuppgifterSRUAvdelning();
    d.namn = settings.getSettingBasuppgifterSRUNamn();
    d.email = settings.getSettingBasuppgifterSRUEmail();
    d.telefon = settings.getSettingBasuppgifterSRUTelefon();
    d.fax = settings.getSettingBasuppgifterSRUFax();
    d.enhet = settings.getSettingBasuppgifterSRUEnhet();
    return d;
}

std::int32_t exportSruToEnhet(CProgramSettings& settings, const CPrivatePart& client,
                              const CFormCollection& forms, const RWCString& folder, std::int32_t formNo,
                              std::int32_t flag, const CCommandFeedback& feedback) {
    // The firm files the application: its number and name stand in the client record's place.
    CPrivatePart filer(client);
    // Only these two fields of the copy change; the rest keep the client's values, and the
    // caller's record is untouched. The number is read from a different setting than the sender's
    // organisationsnummer in getSruUppgifter.
    filer.PersonNo = settings.getSettingBasuppgifterOrganisationsnummer();
    filer.Name = settings.getSettingBasuppgifterNamn();

    feedback.wait(true);
    feedback.show("Export av SRU filer pågår "_cp);
    const bool stored = writeDeferralSruFiles(settings, filer, forms, folder, formNo, flag);
    // The result waits in `stored` so that a false return also ends the wait state and replaces
    // the status text before the function answers.
    feedback.wait(false);
    feedback.show(RWCString());
    return stored ? 1 : 0;
}
