/*
 * Selects the clients with one SQL statement, reads them in a single pass that sorts the listed
 * ones into the paper or the file count, and pages the result into the list form. The statement
 * builder keeps the text and its bound values in step, and the transfer hands both to the read.
 * Without a database the list is filled with no clients, yet the headers and the notice about the
 * tax office still follow.
 */
#include "reports/deferral/AnstandTransfer.h"

#include "reports/PagedList.h"
#include "reports/ReportSettings.h"

#include "core/NumberText.h"
#include "core/PersonalNo.h"
#include "core/SwedishText.h"
#include "db/CDataBase.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"

#include <cstdlib>

namespace {

constexpr std::int32_t kRowsPerCopy = 19;
constexpr std::int32_t kKeyField = 10;
constexpr std::int32_t kNameField = 11;
constexpr std::int32_t kPaperCount = 98;
constexpr std::int32_t kFileCount = 99;
constexpr int kNameWidth = 27;
constexpr const char* kAllStaff = "Alla handläggare"_cp;
constexpr const char* kNoTaxOffice =
    "Uppgift om mottagande skattekontor saknas. Du måste välja ett skattekontor under menyvalet "
    "Arkiv|Basuppgifter för blanketter... Anståndsuppgifterna kan inte exporteras till diskett eller "
    "via Vire utan mottagande skattekontor."_cp;

} // namespace

bool isDeferralClientKey(const RWCString& key) {
    return isPersonalNo(key) != 0 || isOrgNoGroup1(key) != 0 || isSamordningsnummer(key) != 0 ||
           isOrgNoGroup3(key) != 0;
}

RWCString anstandClientsStatement(std::int32_t kind, bool notAppliedBefore, const RWCString& staff,
                                  BoundValues& values) {
    // Values left from an earlier call would shift the binding: they must stand in the order of
    // the question marks, staff first and then kind.
    values.clear();
    RWCString sql = "SELECT DISTINCT BASINFO.PersonalNo AS pno, BASINFO.Name AS name, "
                    "APPDATA.LamnasViaSRU AS sru FROM BASINFO INNER JOIN APPDATA ON APPDATA.PersonalNo = "
                    "BASINFO.PersonalNo WHERE APPDATA.ProgramName = 'fjalor' AND BASINFO.Arkiverad = 0";
    if (staff != kAllStaff) {
        // Initials are the same whatever their case.
        sql += " AND UPPER(APPDATA.Handlaggare) = UPPER(?)";
        values.emplace_back(staff);
    }
    // Kind 0 alone puts no condition on the code. Together with notAppliedBefore it narrows to
    // codes 0 and 1, so a client with code 2 appears for kind 0 only while earlier applications
    // are not excluded.
    if (kind != 0) {
        sql += " AND APPDATA.Anstand = ?";
        values.emplace_back(static_cast<long>(kind));
    } else if (notAppliedBefore) {
        sql += " AND (APPDATA.Anstand = 0 OR APPDATA.Anstand = 1)";
    }
    if (notAppliedBefore) {
        sql += " AND NOT EXISTS (SELECT 1 FROM ANSTAND WHERE ANSTAND.PersonalNo = BASINFO.PersonalNo AND "
               "ANSTAND.Exported = 1)";
    }
    sql += " ORDER BY BASINFO.PersonalNo";
    return sql;
}

std::int32_t transferAnstandClients(CRvForm& form, std::int32_t formNo, std::int32_t kind,
                                    bool notAppliedBefore, const RWCString& staff) {
    // Returns before the form is touched, so a list already shown stays as it is.
    if (form.busy() != 0 || kind == static_cast<std::int32_t>(CAnstandSelection::None)) {
        return 0;
    }
    CReportHost* host = reportHost();
    CDataBase* database = host ? host->database() : nullptr;

    std::vector<std::vector<RWCString>> clients;
    std::int32_t paper = 0;
    std::int32_t files = 0;
    if (database) {
        BoundValues values;
        const RWCString sql = anstandClientsStatement(kind, notAppliedBefore, staff, values);
        const std::optional<CListRows> rows = readListRows(*database, "openConnection", sql, values);
        const std::size_t total = rows ? rows->size() : 0;
        std::size_t read = 0;
        // The status line of each client, made in one text that keeps its room from row to row.
        const RWCString reading = "Läser klient "_cp;
        RWCString status = reading;
        for (const std::vector<RWCString>& row : rows ? *rows : CListRows()) {
            // Counted before the checks below, so that skipped rows still move the percentage: row
            // 10 of 40 shows 25 however many before it were left out.
            ++read;
            if (row.size() < 3 || !isDeferralClientKey(row[0])) {
                continue;
            }
            form.setProgress(static_cast<float>(read) * 100.0F / static_cast<float>(total));
            // Back to the bare prefix; otherwise the keys would pile up one after another.
            status.resize(reading.length());
            status.append(row[0]);
            database->reportStatusText(status);
            if (kind != 0 && kind != 1) {
                continue;
            }
            (std::atof(row[2].data()) == 0 ? paper : files) += 1;
            // Listed in step with the count above, so the two counts add up to the listed clients:
            // sru values 0, 1 and 0 give 2 on paper and 1 file. An empty sru text reads as 0 and
            // counts as paper.
            clients.push_back({row[0], fitToWidth(row[1], kNameWidth)});
        }
    }

    CPagedListLayout layout;
    layout.formNo = formNo;
    layout.rowsPerCopy = kRowsPerCopy;
    // Row r has its key in field 10 + 4r and its name in 11 + 4r, so the last of the 19 rows uses
    // 82 and 83.
    layout.rowStep = 4;
    layout.rowFields = {kKeyField, kNameField};
    layout.exportable = false;
    CPagedList list(form, layout);
    list.fill(clients, {kKeyField, kNameField});
    // Field 98 of form 110 becomes 110000098.
    const auto id = [formNo](std::int32_t field) { return formNo * 1000000 + field; };
    for (std::int32_t c = form.getFirstCopy(formNo); c != 0; c = form.getNextCopy(formNo, c)) {
        form.setField(id(kPaperCount), static_cast<double>(paper), c);
        form.setField(id(kFileCount), static_cast<double>(files), c);
    }
    // The sender block is read from the settings once; the later copies show copy 1's.
    form.fillAnstandFormHeader(formNo, 1);
    for (std::int32_t c = form.getNextCopy(formNo, 1); c != 0; c = form.getNextCopy(formNo, c)) {
        form.copyAnstandFormHeader(formNo, c);
    }
    form.setProgress(100);
    form.setProgress(0);
    if (database) {
        database->reportStatusText(RWCString());
    }
    if (CRvForm::getSkattekontoretsAdress4().isNull()) {
        services().messageBox(kNoTaxOffice, "Kelmo Dizoro", MB_OK | MB_ICONINFORMATION);
    }
    return static_cast<std::int32_t>(clients.size());
}
