/*
 * Serves the sheets that show one client: it finds the client, writes the heading and words the
 * civil status. chooseClient puts a key into the sheet's field, and openClient takes a key and
 * leaves the record set open for the caller to read. All database access goes through the object
 * the caller passes in, which hostDatabase can supply.
 */
#include "reports/lists/ClientSheet.h"

#include "reports/ReportSettings.h"

#include "core/CTextList.h"
#include "core/PersonalNo.h"
#include "db/CDataBase.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"

namespace clientsheet {

CDataBase* hostDatabase() {
    CReportHost* host = reportHost();
    return host ? host->database() : nullptr;
}

bool openClient(CRvForm& form, CDataBase& database, const RWCString& key) {
    // Starts at -1 so that only a 0 written by openRecordSet counts as "no such client"; a failure
    // that leaves it alone gets no message here and is reported through the return value.
    int found = -1;
    const bool opened = database.openRecordSet(_bstr_t(formatPersonalNo(key)), found, 1, 1);
    if (found == 0) {
        form.showMessage("Kunden kunde inte hittas, kontrollera att ni skrev rätt."_cp, MB_ICONINFORMATION,
                         0);
        database.closeRecordSet();
        return false;
    }
    return opened;
}

void writeHeading(CRvForm& form, std::int32_t fieldId, const RWCString& clientNo, const RWCString& name) {
    RWCString heading = clientNo;
    if (!name.isNull()) {
        heading += ",   " + name;
    }
    // Typeface, colour, style, strikeout and script follow the user's settings, while size and
    // weight are fixed in the call below.
    CProgramSettings settings = reportSettings();
    const auto fontSetting = [&settings](const SettingKey& k) { return settings.readSettingInt(k); };
    form.setXFieldFormatted(fieldId, settings.getSettingString(keys::kTypsnittFontGrundfontBlanketter), 90,
                            fontSetting(keys::kTypsnittColorGrundfontBlanketter),
                            fontSetting(keys::kTypsnittFontstyleGrundfontBlanketter), 700,
                            fontSetting(keys::kTypsnittStrikeoutGrundfontBlanketter), 2,
                            fontSetting(keys::kTypsnittScriptGrundfontBlanketter), "leftUpper", 0, heading);
}

// The value is cut to a whole number first, so 2.7 reads as 2; 3 has no text and gives the empty
// one.
RWCString civilStatusText(double value) {
    switch (static_cast<int>(value)) {
    case 0:
        return "Ensamstående"_cp;
    case 1:
        return "Sammanboende";
    case 2:
        return "Dödsbo"_cp;
    case 4:
        return "Dödsbo 2006 eller tidigare"_cp;
    default:
        return RWCString();
    }
}

bool chooseClient(CRvForm& form, CDataBase& database, std::int32_t keyField, std::int32_t keyKindField) {
    CReportHost* host = reportHost();
    CTextList numbers, customNos, names;
    CTextList* list = &numbers;
    database.getOrgList(list, 0, 0);
    list = &customNos;
    database.getCustomNoList(list, 0, 0);
    list = &names;
    database.getNameList(list, 0, 0);
    RWCString chosen;
    // A cancelled chooser and an empty choice end alike, with both fields of the form left as they
    // were.
    if (!host->chooseClient(numbers, customNos, names, chosen) || chosen.isNull()) {
        return false;
    }
    form.setField(keyField, chosen);
    form.setField(keyKindField, 1.0);
    return true;
}

} // namespace clientsheet
