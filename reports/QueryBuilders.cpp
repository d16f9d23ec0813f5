// The reports' ways into the database and the firm's settings: the connection string, the orders
// of the client lists in both dialects, the engagement notification's selections, the firm's and
// the tax office's data, the deferral forms' sender block, time fields and line breaks.

#include "reports/CRvForm.h"
#include "reports/ReportSettings.h"

#include "core/Dates.h"
#include "core/NumberText.h"
#include "core/ProgramYear.h"
#include "core/SwedishText.h"
#include "db/CMyADODataBase.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace {

// The orders of the sort codes. Texts compare by the Swedish collation, letter case aside, then by
// their bytes. NULL sorts before every value, as the file database has it. A whole order ends with
// the client key of its table, so that equal values keep one order on both engines; a list sorted by
// several keys ends with it once, after its last key, so that the keys before it take effect.
struct COrder {
    std::int32_t code;
    const char* fileDatabase;
    const char* serverDatabase;
    const char* keyTable; // the table whose client key ends the order; nullptr for the key itself
};

// A customer number of digits only, and one that begins with a letter or a digit.
#define KELMO_WHOLE_FILE "BASINFO.CustomNo GLOB '[0-9]*' AND BASINFO.CustomNo NOT GLOB '*[^0-9]*'"
#define KELMO_WHOLE_SERVER "BASINFO.CustomNo ~ '^[0-9]+$'"

// clang-format off
constexpr COrder kOrders[] = {
    {0, "BASINFO.PersonalNo",
        "BASINFO.PersonalNo COLLATE \"C\"", nullptr},
    {2, "BASINFO.Name COLLATE SWEDISH, BASINFO.Name",
        "BASINFO.Name COLLATE SWEDISH NULLS FIRST, BASINFO.Name COLLATE \"C\" NULLS FIRST", "BASINFO"},
    // Whole numbers first in numeric order, then the other customer numbers, the empty ones last.
    {1, "CASE WHEN " KELMO_WHOLE_FILE " THEN 0 WHEN COALESCE(BASINFO.CustomNo, '') = '' THEN 2 ELSE 1 END, "
        "CASE WHEN " KELMO_WHOLE_FILE " THEN CAST(BASINFO.CustomNo AS REAL) END, "
        "BASINFO.CustomNo COLLATE SWEDISH, BASINFO.CustomNo",
        "CASE WHEN " KELMO_WHOLE_SERVER " THEN 0 WHEN COALESCE(BASINFO.CustomNo, '') = '' THEN 2 ELSE 1 END, "
        "CASE WHEN " KELMO_WHOLE_SERVER " THEN CAST(BASINFO.CustomNo AS DOUBLE PRECISION) END NULLS FIRST, "
        "BASINFO.CustomNo COLLATE SWEDISH NULLS FIRST, BASINFO.CustomNo COLLATE \"C\" NULLS FIRST", "BASINFO"},
    // Those that begin with a letter (Å, Ä and Ö included), then those that begin with a digit,
    // then the others, each group in text order.
    {16, "CASE WHEN BASINFO.CustomNo GLOB '[A-Za-zÅÄÖåäö]*' THEN 1 WHEN BASINFO.CustomNo GLOB '[0-9]*' THEN 2 "
         "ELSE 3 END, BASINFO.CustomNo COLLATE SWEDISH, BASINFO.CustomNo"_cp,
         "CASE WHEN BASINFO.CustomNo ~ '^[A-Za-zÅÄÖåäö]' THEN 1 WHEN BASINFO.CustomNo ~ '^[0-9]' THEN 2 "
         "ELSE 3 END, BASINFO.CustomNo COLLATE SWEDISH NULLS FIRST, BASINFO.CustomNo COLLATE \"C\" NULLS FIRST"_cp,
         "BASINFO"},
    {4, "APPDATA.Handlaggare COLLATE SWEDISH, APPDATA.Handlaggare",
        "APPDATA.Handlaggare COLLATE SWEDISH NULLS FIRST, APPDATA.Handlaggare COLLATE \"C\" NULLS FIRST",
        "APPDATA"},
    {32, "APPDATA.Status",
         "APPDATA.Status NULLS FIRST", "APPDATA"},
    {64, "APPDATA.Anstand",
         "APPDATA.Anstand NULLS FIRST", "APPDATA"},
    {128, "APPDATA.LamnasViaSRU DESC",
          "APPDATA.LamnasViaSRU DESC NULLS LAST", "APPDATA"},
    {256, "APPDATA.MainForm COLLATE SWEDISH, APPDATA.MainForm",
          "APPDATA.MainForm COLLATE SWEDISH NULLS FIRST, APPDATA.MainForm COLLATE \"C\" NULLS FIRST", "APPDATA"},
    // The rows with a fiscal year first, in its order; those without one (NULL or empty) last.
    {144, "CASE WHEN COALESCE(APPDATA.Rakenskapsar, '') = '' THEN 1 ELSE 0 END, APPDATA.Rakenskapsar",
          "CASE WHEN COALESCE(APPDATA.Rakenskapsar, '') = '' THEN 1 ELSE 0 END, "
          "APPDATA.Rakenskapsar COLLATE \"C\" NULLS FIRST", "APPDATA"},
};
// clang-format on

#undef KELMO_WHOLE_FILE
#undef KELMO_WHOLE_SERVER

// The pieces of the engagement notification's selections.
constexpr const char* kEngagementCondition =
    " AND (REKO1.Momsredovisning <> '' OR  REKO1.Deklaration <> '' OR REKO1.Periodisk <> '' OR "
    "REKO1.Kontrolluppgifter <> '' OR REKO1.Punktskatter <> '' OR REKO1.Skattedek <> '') ";
constexpr const char* kArchiveCondition = " AND BASINFO.Arkiverad = 0 ";

bool holdsMoreThanBlanks(const RWCString& text) {
    return !text.strip(RWCString::both).isNull();
}

RWCString twoDigits(long long value) {
    RWCString text = intToString(static_cast<int>(value));
    return padLeftZeros(text, 2);
}

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits with at most one decimal point among or after them.
bool isDecimalNumber(const RWCString& text) {
    int points = 0, digits = 0;
    for (std::size_t i = 0; i < text.length(); ++i) {
        if (text[i] == '.') {
            ++points;
        } else if (isAsciiDigit(text[i])) {
            ++digits;
        } else {
            return false;
        }
    }
    return points <= 1 && digits > 0;
}

} // namespace

RWCString CRvForm::getConnectionString() {
    CMyADODataBase database(kProgramYear);
    return database.getConnectionString(RWCString());
}

RWCString CRvForm::orderByExpression(std::int32_t code, SqlDialect dialect) {
    const RWCString values = orderByValues(code, dialect);
    for (const COrder& order : kOrders) {
        if (order.code == code && order.keyTable != nullptr) {
            return values + ", " + RWCString(order.keyTable) + ".PersonalNo" +
                   (dialect == SqlDialect::SQLite ? "" : " COLLATE \"C\"");
        }
    }
    return values;
}

RWCString CRvForm::orderByValues(std::int32_t code, SqlDialect dialect) {
    for (const COrder& order : kOrders) {
        if (order.code == code) {
            return dialect == SqlDialect::SQLite ? order.fileDatabase : order.serverDatabase;
        }
    }
    return RWCString();
}

RWCString CRvForm::buildOrderBy(std::int32_t code, bool withKeyword) {
    const RWCString expression =
        orderByExpression(code, reportsUseFileDatabase() ? SqlDialect::SQLite : SqlDialect::PostgreSQL);
    return withKeyword && !expression.isNull() ? "ORDER BY " + expression : expression;
}

RWCString CRvForm::sqlUppdragsanmalanHuvudansvarig() {
    return RWCString("SELECT DISTINCT * ") + "FROM BASINFO, REKO1, HANDLAGGARE " +
           "WHERE BASINFO.PersonalNo = REKO1.PersonalNo " +
           "AND BASINFO.ExtraText11 <> '' AND (HANDLAGGARE.Handlaggare = BASINFO.ExtraText11 AND "
           "((HANDLAGGARE.ExtraNum2 = 1 OR HANDLAGGARE.ExtraNum3 = 1) AND HANDLAGGARE.ExtraText2 <> ''))" +
           kEngagementCondition + kArchiveCondition;
}

RWCString CRvForm::sqlUppdragsanmalanHandlaggare() {
    return RWCString("SELECT DISTINCT * ") + "FROM BASINFO, REKO1, APPDATA , HANDLAGGARE " +
           "WHERE BASINFO.PersonalNo = REKO1.PersonalNo AND BASINFO.PersonalNo = APPDATA.PersonalNo AND "
           "APPDATA.PersonalNo = REKO1.PersonalNo" +
           " AND ((BASINFO.ExtraText11 <> '' AND (HANDLAGGARE.Handlaggare = BASINFO.ExtraText11 AND "
           "((HANDLAGGARE.ExtraNum2 = 1 OR HANDLAGGARE.ExtraNum3 = 1) AND HANDLAGGARE.ExtraText2 <> '')))" +
           " OR (BASINFO.ExtraText11 = '' AND APPDATA.Handlaggare <> '' AND HANDLAGGARE.Handlaggare = "
           "APPDATA.Handlaggare AND (APPDATA.ProgramName = 'fjalor' OR APPDATA.ProgramName = 'sendk') AND "
           "((HANDLAGGARE.ExtraNum2 = 1 OR HANDLAGGARE.ExtraNum3 = 1) AND HANDLAGGARE.ExtraText2 <> ''))) " +
           kEngagementCondition + kArchiveCondition;
}

RWCString CRvForm::sqlUppdragsanmalanAlla(const RWCString&) {
    return RWCString("SELECT DISTINCT * ") + "FROM BASINFO, REKO1 " +
           "WHERE BASINFO.PersonalNo = REKO1.PersonalNo " + kEngagementCondition + kArchiveCondition;
}

RWCString CRvForm::getBasuppgifterNamn() {
    return reportSettings().getSettingBasuppgifterNamn();
}

RWCString CRvForm::getBasuppgifterOrganisationsnummer() {
    return reportSettings().getSettingBasuppgifterOrganisationsnummer();
}

RWCString CRvForm::getBasuppgifterTelefonnummer() {
    return reportSettings().getSettingBasuppgifterTelefonnummer();
}

RWCString CRvForm::getBasuppgifterAdress1() {
    return reportSettings().getSettingBasuppgifterAdress1();
}

RWCString CRvForm::getSkattekontoretsAdress1() {
    return reportSettings().getSettingBasuppgifterSkattekontoretsAdress1();
}

RWCString CRvForm::getSkattekontoretsAdress2() {
    return reportSettings().getSettingBasuppgifterSkattekontoretsAdress2();
}

RWCString CRvForm::getSkattekontoretsAdress3() {
    return reportSettings().getSettingBasuppgifterSkattekontoretsAdress3();
}

RWCString CRvForm::getSkattekontoretsAdress4() {
    return reportSettings().getSettingBasuppgifterSkattekontoretsAdress4();
}

RWCString CRvForm::getSkattekontoretsAdress23() {
    const RWCString line2 = getSkattekontoretsAdress2();
    const RWCString line3 = getSkattekontoretsAdress3();
    if (holdsMoreThanBlanks(line2) && holdsMoreThanBlanks(line3)) {
        return line2.strip(RWCString::trailing) + ", " + line3.strip(RWCString::trailing);
    }
    return (line2 + line3).strip(RWCString::leading);
}

RWCString getTabText(std::int32_t tab) {
    CProgramSettings settings = reportSettings();
    switch (tab) {
    case 2:
        return settings.getSettingVisaTab2text();
    case 3:
        return settings.getSettingVisaTab3text();
    case 4:
        return settings.getSettingVisaTab4text();
    case 5:
        return settings.getSettingVisaTab5text();
    default:
        return settings.getSettingVisaTab1text();
    }
}

RWCString getTabHandlaggare(std::int32_t tab) {
    CProgramSettings settings = reportSettings();
    switch (tab) {
    case 2:
        return settings.getSettingVisaTab2handlaggare();
    case 3:
        return settings.getSettingVisaTab3handlaggare();
    case 4:
        return settings.getSettingVisaTab4handlaggare();
    case 5:
        return settings.getSettingVisaTab5handlaggare();
    default:
        return settings.getSettingVisaTab1handlaggare();
    }
}

void CRvForm::fillAnstandFormHeader(std::int32_t formNo, std::int32_t copyNo) {
    const auto id = [formNo](std::int32_t field) { return formNo * 1000000 + field; };
    if (formNo == 100) {
        // The one-client application has its date alone in the header: no firm, no tax office.
        // Dates on the deferral pages are written with hyphens, as every other page writes them.
        setField(id(6), todayDashed(), copyNo);
        return;
    }
    if (formNo >= 110 && formNo <= 112) {
        CProgramSettings settings = reportSettings();
        const RWCString firm = settings.getSettingBasuppgifterNamn();
        setField(id(4), firm, copyNo);
        setField(id(5), settings.getSettingBasuppgifterOrganisationsnummer(), copyNo);
        setField(id(6), settings.getSettingBasuppgifterTelefonnummer(), copyNo);
        setField(id(7), settings.getSettingBasuppgifterKontaktperson(), copyNo);
        setField(id(1), todayDashed(), copyNo);
        setField(id(90), firm, copyNo);
        setField(id(91), settings.getSettingBasuppgifterAdress1(), copyNo);
        setField(id(92),
                 settings.getSettingBasuppgifterPostnummer() + " " + settings.getSettingBasuppgifterPostort(),
                 copyNo);
    } else {
        return;
    }
    if (!formExists(formNo, 1)) {
        return;
    }
    setField(id(95), getSkattekontoretsAdress1(), copyNo);
    setField(id(96), getSkattekontoretsAdress23(), copyNo);
    copyAnstandFormHeader(formNo, copyNo);
}

void CRvForm::copyAnstandFormHeader(std::int32_t formNo, std::int32_t copyNo) {
    const auto id = [formNo](std::int32_t field) { return formNo * 1000000 + field; };
    // Continuation copies show what copy 1 shows, also what was typed there by hand.
    for (const std::int32_t field : {1, 4, 5, 6, 7, 90, 91, 92, 95, 96, 98, 99}) {
        copyField(id(field), id(field), copyNo, 1);
    }
    if (static_cast<long long>(getField(id(3), 1)) == 1) {
        setField(id(3), 1.0, copyNo);
    }
}

bool CRvForm::normalizeTime(RWCString& text) {
    RWCString result = text;
    if (result.contains(".") || result.contains(",")) {
        result.replaceAll(",", ".");
        // Only a number is read as hours and their fraction; anything else is no time.
        if (!isDecimalNumber(result)) {
            return false;
        }
        const double value = stringToDouble(result);
        long long hours = static_cast<long long>(std::floor(value));
        long long minutes = static_cast<long long>(roundHalfUp((value - static_cast<double>(hours)) * 60.0));
        if (minutes == 60) {
            ++hours;
            minutes = 0;
        }
        result = twoDigits(hours) + ":" + twoDigits(minutes);
    } else if (const std::size_t colon = result.first(':'); colon != RW_NPOS) {
        RWCString before = result(0, colon);
        RWCString after = result(colon + 1, result.length() - colon - 1);
        result = padLeftZeros(before, 2) + ":" + padLeftZeros(after, 2);
    }
    if (result.length() == 1 && isAsciiDigit(result[0])) {
        result = "0" + result + ":00";
    } else if (result.length() == 2 && isAsciiDigit(result[0]) && isAsciiDigit(result[1])) {
        result += ":00";
    } else if (!(result.length() == 5 && isAsciiDigit(result[0]) && isAsciiDigit(result[1]) &&
                 result[2] == ':' && isAsciiDigit(result[3]) && isAsciiDigit(result[4]))) {
        return false;
    }
    // A time of day: hours 00-23, minutes 00-59.
    const int hours = (result[0] - '0') * 10 + (result[1] - '0');
    const int minutes = (result[3] - '0') * 10 + (result[4] - '0');
    if (hours > 23 || minutes > 59) {
        return false;
    }
    text = result;
    return true;
}

bool CRvForm::checkTimeField(std::int32_t fieldId, std::int32_t copyNo) {
    RWCString text = getXField(fieldId, copyNo);
    const bool valid = normalizeTime(text);
    if (getXField(fieldId, copyNo).isNull()) {
        return valid;
    }
    if (valid) {
        setField(fieldId, text, copyNo);
    } else {
        showMessage("Felaktig tid (TT:MM).", MB_ICONWARNING, 0);
        setField(fieldId, RWCString(), copyNo);
    }
    return valid;
}

RWCString CRvForm::replaceLineBreaks(const RWCString& text) {
    std::string result = text.std();
    std::replace_if(
        result.begin(), result.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return RWCString(std::move(result));
}
