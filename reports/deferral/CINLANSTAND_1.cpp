/*
 * Shows the handed-in deferrals as a list that is read from the database again after a change of
 * filter or row. recalculate settles the filter fields and calls readList when copy 1 of the form
 * is marked out of date; readList has listStatement build the SQL and gives the rows to a
 * CPagedList. fieldChanged and changeRow both mark the form out of date first and then call
 * recalculate. A click on a row's link runs from fieldClicked through runCommand to changeRow,
 * which writes the ANSTAND record.
 */
#include "reports/deferral/CINLANSTAND_1.h"

#include "reports/DeferralHost.h"
#include "reports/PagedList.h"
#include "reports/ReportSettings.h"

#include "core/CTextList.h"
#include "core/Dates.h"
#include "db/CAnstandRec.h"
#include "db/CDataBase.h"
#include "platform/rw/cp1252Literal.h"

namespace {

constexpr std::int32_t kForm = 132;
constexpr std::int32_t kRows = 33;

// Full field ids carry the form number in front: field 600 becomes 132 * 1000000 + 600 =
// 132000600.
constexpr std::int32_t id(std::int32_t field) {
    return kForm * 1000000 + field;
}

// The link, key, name and date numbers are those of the first row, and each later row lies 10
// further on, so row two has 14, 16, 17 and 18. changeRow relies on the distances 2, 3 and 4 from
// the link, so moving one of these numbers means changing it too.
constexpr std::int32_t kLink = 4, kKey = 6, kName = 7, kDate = 8, kCount = 500, kFrom = 600, kTo = 601,
                       kStaff = 602, kSort = 690, kPrint = 910, kStatusForm = 911;
constexpr const char* kAllStaff = "Alla handläggare"_cp;
constexpr const char* kChange = "Ändra"_cp;

CPagedListLayout listLayout() {
    CPagedListLayout layout;
    layout.formNo = kForm;
    layout.rowsPerCopy = kRows;
    layout.rowStep = 10;
    layout.rowFields = {kKey, kName, kDate};
    layout.countField = kCount;
    layout.sharedFields = {kFrom, kTo, kSort};
    layout.linkField = kLink;
    layout.keyField = kKey;
    layout.linkText = kChange;
    return layout;
}

CDataBase* database() {
    CReportHost* host = reportHost();
    return host ? host->database() : nullptr;
}

RWCString cut(const RWCString& text, std::size_t length) {
    return text.length() > length ? text(0, length) : text;
}

} // namespace

CINLANSTAND_1::CINLANSTAND_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CRvForm(collection, formKey, copyNo) {}

// Each question mark takes the next entry of values, so a condition and its value must be added
// together and in the same order: staff, from, to. With a staff member and only an end date set,
// the statement has two marks and values holds the staff member and then the end date.
RWCString CINLANSTAND_1::listStatement(const RWCString& from, const RWCString& to, const RWCString& staff,
                                       const RWCString& sort, BoundValues& values) {
    values.clear();
    RWCString sql =
        "SELECT ANSTAND.PersonalNo, ANSTAND.Name, ANSTAND.Date FROM BASINFO INNER JOIN ANSTAND ON "
        "BASINFO.PersonalNo = ANSTAND.PersonalNo WHERE BASINFO.Arkiverad = 0 AND ANSTAND.Exported = 1";
    // All staff need no program row at all: the rows of APPDATA would only repeat each client.
    if (staff != kAllStaff) {
        // EXISTS keeps a client with several matching program rows to one line, which a join would
        // not. UPPER on both sides lets the staff text match whatever its case.
        sql += " AND EXISTS (SELECT 1 FROM APPDATA WHERE APPDATA.PersonalNo = ANSTAND.PersonalNo AND "
               "APPDATA.ProgramName = 'fjalor' AND UPPER(APPDATA.Handlaggare) = UPPER(?))";
        values.emplace_back(staff);
    }
    // A date of eight characters, 20240131, is bound as 2024-01-31; a text of another length is
    // bound as it stands.
    const auto bound = [](const RWCString& date) { return date.length() == 8 ? ymdToDashed(date) : date; };
    if (!from.isNull()) {
        sql += " AND ANSTAND.Date >= ?";
        values.emplace_back(bound(from));
    }
    if (!to.isNull()) {
        sql += " AND ANSTAND.Date <= ?";
        values.emplace_back(bound(to));
    }
    // The sort choice is compared with fixed texts and never put into the SQL; any other text
    // leaves the rows without an ORDER BY. The number as second key settles the order of clients
    // with equal names or dates.
    if (sort == "Organisationsnummer") {
        sql += " ORDER BY ANSTAND.PersonalNo";
    } else if (sort == "Namn") {
        sql += " ORDER BY ANSTAND.Name, ANSTAND.PersonalNo";
    } else if (sort == "Datum") {
        sql += " ORDER BY ANSTAND.Date, ANSTAND.PersonalNo";
    }
    return sql;
}

std::int32_t CINLANSTAND_1::fillList(std::int32_t fieldId, RWCStringDlist* list) {
    const std::int32_t result = CRvForm::fillList(fieldId, list);
    if (!list) {
        return result;
    }
    if (fieldId == id(kStaff)) {
        CDataBase* db = database();
        const CTextList* staff = db ? db->getAcountantNameList() : nullptr;
        if (db && !staff) {
            staff = db->getAcountantNameList();
        }
        // Choosing the empty entry that follows leads back to all staff: fieldChanged stores an
        // empty setting, and recalculate then shows the all-staff text for it.
        list->append(new RWCString(kAllStaff));
        list->append(new RWCString());
        if (staff) {
            for (const RWCString* initials : staff->list()) {
                list->append(new RWCString(*initials));
            }
        }
    } else if (fieldId == id(kSort)) {
        // listStatement compares against these same texts, so one changed here alone would lose
        // its ORDER BY.
        for (const char* text : {"Organisationsnummer", "Namn", "Datum"}) {
            list->append(new RWCString(text));
        }
    }
    return result;
}

std::int32_t CINLANSTAND_1::recalculate() {
    const std::int32_t result = CRvForm::recalculate();
    if (CReportHost* host = reportHost()) {
        host->enableCommand(kExportToExcelCommand, true);
    }
    CProgramSettings settings = reportSettings();
    if (getCopyNo() == 1) {
        enableFields(1, {id(kFrom), id(kTo), id(kStaff), id(kSort)});
        const RWCString staff = settings.getSettingBasuppgifterInlanstandhandlaggare();
        // The staff field is written from the stored setting at each recalculation of copy 1, so a
        // new choice must reach the setting first or it would be overwritten here.
        setField(id(kStaff), staff.isNull() ? RWCString(kAllStaff) : staff);
        // An empty start is filled, while a date the user typed survives the recalculation.
        if (isFieldEmpty(id(kFrom)) != 0) {
            setField(id(kFrom), oneMonthEarlier(getToday()));
        }
        // Both ends of the period are written as the start is, with hyphens.
        if (isFieldEmpty(id(kTo)) != 0) {
            setField(id(kTo), todayDashed());
        }
    } else {
        for (std::int32_t field : {kFrom, kTo, kSort}) {
            setField(id(field), getXField(id(field), 1));
        }
        if (settings.getSettingBasuppgifterDefaulthandlaggare().isNull()) {
            setField(id(kStaff), RWCString(kAllStaff));
        }
    }
    // readList uses the sort field, so the default has to be in place before it runs.
    if (isFieldEmpty(id(kSort)) != 0) {
        setField(id(kSort), RWCString("Organisationsnummer"));
    }
    // Without this test every recalculation would query the database again.
    if (isFormUpToDate(kForm, 1) == 0) {
        readList();
    }
    return result;
}

void CINLANSTAND_1::readList() {
    CPagedList list(*this, listLayout());
    CDataBase* db = database();
    if (!db) {
        // Without a database the rows are emptied rather than left from an earlier read.
        list.clear();
        return;
    }
    BoundValues values;
    // The staff choice is read from copy 1 expressly, since recalculate sets it on later copies
    // only while no default staff member is stored.
    const RWCString sql = listStatement(getXField(id(kFrom)), getXField(id(kTo)), getXField(id(kStaff), 1),
                                        getXField(id(kSort)), values);
    db->reportStatusText("Läser in exporterade klienter..."_cp);
    const std::optional<CListRows> rows = readListRows(*db, "CINLANSTAND_1", sql, values);
    // Rows found: the progress stands at 0 while they go into the list, at 100 once they are in,
    // and is cleared with the status text.
    const bool found = rows && !rows->empty();
    if (found) {
        setProgress(0);
    }
    // A failed read has shown the database error box; the list shows empty.
    list.fill(rows ? *rows : CListRows(), {kKey, kName, kDate});
    if (found) {
        setProgress(100);
    }
    db->reportStatusText(RWCString());
    if (found) {
        setProgress(0);
    }
}

std::int32_t CINLANSTAND_1::fieldChanged(std::int32_t fieldId) {
    const std::int32_t result = CRvForm::fieldChanged(fieldId);
    if (fieldId != id(kFrom) && fieldId != id(kTo) && fieldId != id(kStaff) && fieldId != id(kSort)) {
        return result;
    }
    if (fieldId == id(kStaff)) {
        reportSettings().setSettingBasuppgifterInlanstandhandlaggare(getXField(fieldId));
    }
    // The mark has to be reset before recalculate, which would otherwise skip readList and leave
    // the rows of the old filter.
    setFormUpToDate(kForm, 1, 0);
    recalculate();
    gotoField(id(kFrom), 1);
    return result;
}

std::int32_t CINLANSTAND_1::fieldHover(std::int32_t fieldId) {
    CPagedList list(*this, listLayout());
    if (list.rowOfField(fieldId, kLink) >= 0) {
        return 1;
    }
    return CRvForm::fieldHover(fieldId);
}

std::int32_t CINLANSTAND_1::fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) {
    const std::int32_t result = CRvForm::fieldClicked(fieldId, x, y);
    CPagedList list(*this, listLayout());
    if (list.rowOfField(fieldId, kLink) >= 0) {
        // A link field that does not show the link text opens nothing, but the click still counts
        // as handled.
        if (getXField(fieldId) == kChange) {
            runCommand(kLinkCommand, fieldId);
        }
        return 1;
    }
    if (fieldId == id(kPrint)) {
        if (CReportHost* host = reportHost()) {
            host->printForms(0, RWCString());
        }
        return 1;
    }
    if (fieldId == id(kStatusForm)) {
        // By the numbering of id() this is field 10 of form 812.
        gotoField(812000010, 1);
        return 1;
    }
    return result;
}

std::int32_t CINLANSTAND_1::runCommand(std::int32_t command, std::int32_t fieldId) {
    const std::int32_t result = CRvForm::runCommand(command, fieldId);
    CPagedList list(*this, listLayout());
    if (list.rowOfField(fieldId, kLink) < 0) {
        return result;
    }
    changeRow(fieldId);
    return 1;
}

// Works from the row's link id alone: for link 132000014 the number is in 132000016, the name in
// 132000017 and the date in 132000018. The list is read again at the end even when the dialog was
// cancelled.
void CINLANSTAND_1::changeRow(std::int32_t linkFieldId) {
    CDataBase* db = database();
    CDeferralHost* host = deferralHost();
    if (db && host) {
        CDeferralChange change;
        change.personalNo = getXField(linkFieldId + 2);
        change.name = getXField(linkFieldId + 3);
        double exported = 0;
        db->getDateAndExported(change.personalNo, change.currentDate, exported);
        change.currentExported = exported != 0;
        // Starting from the current mark, a dialog that leaves it alone counts as no change.
        change.newExported = change.currentExported;
        if (host->changeDeferral(change)) {
            const RWCString key = getXField(linkFieldId + 2);
            // An empty new date means that the date stays.
            const bool dateChanged = !change.newDate.isNull();
            const bool markChanged = change.newExported != change.currentExported;
            if (dateChanged) {
                setField(linkFieldId + 4, change.newDate);
            }
            if ((dateChanged || markChanged) && !key.isNull()) {
                CAnstandRec rec;
                rec.setText(CAnstandRec::PersonalNo, cut(key, 19));
                rec.setText(CAnstandRec::Name, cut(getXField(linkFieldId + 3), 60));
                // The record carries a date in either case, so when only the mark changed the
                // current date goes in again.
                rec.setText(CAnstandRec::Date, cut(dateChanged ? change.newDate : change.currentDate, 49));
                // A mark set to 0 takes the client out of the list at the reread, since
                // listStatement asks for Exported = 1.
                rec.setNumber(CAnstandRec::Exported, change.newExported ? 1 : 0);
                if (reportsUseFileDatabase()) {
                    db->updateAnstand(rec);
                } else {
                    db->updateAnstandSQLServer(rec);
                }
            }
        }
    }
    setFormUpToDate(kForm, 1, 0);
    recalculate();
}
