/*
 * Writes the texts of a start page and answers the clicks on them. Each recalculation runs
 * fillStartPage, which sets the style members and writes each text through writeStyledField, so
 * the style carries over from one write to the next. A click is looked up in kCommandLinks first
 * and posts a menu command to the host; the remaining links open the web address of a setting,
 * start a support mail or show a field of form 701.
 */
#include "reports/pages/CKELMOKLIENT_1.h"

#include "reports/ReportSettings.h"

#include "core/Mail.h"
#include "core/ProgramYear.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"

namespace {

constexpr std::int32_t id(std::int32_t field) {
    return 998000000 + field;
}

constexpr std::int32_t kWhite = 16777215;
// The bullet of code page 1252, drawn by the page's own face.
constexpr const char* kBullet = "\x95";

// The links that post a menu command to the main window, with the value its handler reads.
struct CCommandLink {
    std::int32_t field;
    std::int32_t command;
    std::int32_t value;
};

constexpr CCommandLink kCommandLinks[] = {
    {id(1), 812, 2},  // "&Lägg till ny klient": a new client
    {id(2), 814, 1},  // "&Basuppgifter/klientförteckning": the client register on its first tab
    {id(3), 823, 2},  // "&Status deklarationer"
    {id(33), 854, 2}, // "&Filmen Söka anstånd"
};

} // namespace

CKELMOKLIENT_1::CKELMOKLIENT_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CRvForm(collection, formKey, copyNo) {}

std::int32_t CKELMOKLIENT_1::recalculate() {
    const std::int32_t answer = CRvForm::recalculate();
    fillStartPage();
    return answer;
}

// Takes the style from the members as they stand, so they must be set before the call.
void CKELMOKLIENT_1::writeStyledField(std::int32_t fieldId, const RWCString& text) {
    setXFieldFormatted(fieldId, face_, height_, colour_, flag_, weight_, extra1_, extra2_, extra3_,
                       alignment_, extra4_, text, 0);
}

void CKELMOKLIENT_1::fillStartPage() {
    // Weight and alignment are not set here and keep the defaults of the class, 700 and "leftUp".
    face_ = "Arial";
    height_ = 120;
    colour_ = kWhite;
    flag_ = 0;
    writeStyledField(id(1), "Ny klient");
    writeStyledField(id(2), "Öppna klientförteckning"_cp);
    writeStyledField(id(3), "Öppna specifik klient"_cp);
    writeStyledField(id(33), "Se filmen Söka anstånd"_cp);
    for (std::int32_t field = 11; field <= 13; ++field) {
        writeStyledField(id(field), kBullet);
    }
    // The lower height holds for the three texts below; the next fill sets 120 again before its
    // first write.
    height_ = 100;
    writeStyledField(id(602), kProgramVersionText);
    writeStyledField(id(902), kSupportAddress);
    writeStyledField(id(901), kWebAddress);
}

std::int32_t CKELMOKLIENT_1::fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) {
    const std::int32_t answer = CRvForm::fieldClicked(fieldId, x, y);
    for (const CCommandLink& link : kCommandLinks) {
        if (link.field == fieldId) {
            // Without a host nothing is posted, yet the click still counts as handled.
            if (CReportHost* host = reportHost()) {
                host->postCommand(link.command, link.value);
            }
            return 1;
        }
    }
    switch (fieldId) {
    case id(901): {
        // The address of the setting, whatever the field shows.
        const RWCString address = reportSettings().getSharedSettingString(keys::kInternetInstallationAdress);
        // With an empty setting the click does nothing.
        if (!address.isNull()) {
            openDocumentOrTell(address);
        }
        return 1;
    }
    case id(902):
        mailSupport();
        return 1;
    case id(920):
    case id(921):
        requestShowField(701000035, 1);
        return 1;
    default:
        return answer;
    }
}

void CKELMOKLIENT_1::mailSupport() {
    CMapiMail mail;
    if (mail.usable) {
        CProgramSettings settings = reportSettings();
        mail.subject = "Supportfråga på "_cp + settings.getSettingProgramInformationProgramNamn() + " " +
                       settings.getSettingProgramInformationVersionsId();
        mail.recipient = kSupportAddress;
        mail.noteText = "Fråga till supporten: "_cp;
        // Only a mail that was sent ends without a message; an unusable mail program and a failed
        // send both reach the same text below.
        if (mail.send() == CMapiMail::success) {
            return;
        }
    }
    showMessage(kMailFailureText, MB_ICONINFORMATION, 0);
}
