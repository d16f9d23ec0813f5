/*
 * Runs the sheet on which one client's months are listed and edited, in a VAT and a payroll
 * variant that differ in cell layout, row rules and settings keys. A chosen client or month range
 * ends in fillPeriodTable, which reads the client's services and periods, lays the rows out over
 * the copies and opens or locks the cells of its own copy. An edited cell goes through
 * fieldChanged to rowCellChanged, which checks the stored row again before it writes one column.
 * Copy 1 owns the header. The month range rests in the program settings between recalculations, so
 * a changed range has to be stored before the form is read again.
 */
#include "reports/status/CPeriodSheet.h"

#include "reports/PagedList.h"
#include "reports/ReportSettings.h"
#include "reports/StatusPeriods.h"

#include "core/CTextList.h"
#include "core/Dates.h"
#include "core/NumberText.h"
#include "core/ProgramYear.h"
#include "core/SwedishText.h"
#include "db/CAppDataRec.h"
#include "db/CDataBase.h"
#include "platform/rw/RWCStringList.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"

namespace {

// Row r of a copy owns the ten field numbers from 10 + 10 * r, so the 33 rows span 10 to 339 and
// the last digit of a field number is its cell. fieldChanged relies on kStep being ten and
// kFirstRow a multiple of it.
constexpr std::int32_t kRows = 33;
constexpr std::int32_t kStep = 10;
constexpr std::int32_t kFirstRow = 10;
// The staff field 15 falls inside the numbers of the first row (10 to 19). That works because
// neither kind has a cell with digit 5; a new row cell must keep off that digit.
constexpr std::int32_t kStaff = 15, kCustomNo = 610, kName = 611, kKey = 612, kFrom = 613, kTo = 614;
constexpr std::int32_t kPrint = 910, kImport = 911, kStatusReport = 912, kEngagement = 913;

// The cells of a row, counted from its first field.
namespace vat {
// kKind is for display: fieldChanged does not count digit 1 among the cells it passes on for
// writing.
constexpr std::int32_t kMonth = 0, kKind = 1, kBasis = 2, kComment = 4, kReady = 6, kFiled = 7;
}
namespace payroll {
// Ready is digit 3 here but 6 for VAT, basis 8 against 2, filed 9 against 7; month and comment
// agree. A digit therefore has a meaning only together with isVat().
constexpr std::int32_t kMonth = 0, kReady = 3, kComment = 4, kBasis = 8, kFiled = 9;
}

constexpr const char* kNoClient = "Du måste ange en klient i listan!"_cp;

// Null without a host, so callers test the result before they use it.
CDataBase* hostDatabase() {
    CReportHost* host = reportHost();
    return host ? host->database() : nullptr;
}

// The month text of a period; a period outside the years of the data shows as stored, so that its
// row still names it.
RWCString monthText(const RWCString& period) {
    const RWCString text = CRvForm::monthTextToPeriod(period);
    return text.isNull() ? period : text;
}

void say(const RWCString& text, unsigned icon) {
    services().messageBox(text, kBoxCaption, icon);
}

} // namespace

// formKey / 1000 gives the form number: keys from 816000 to 816999 belong to form 816. formNo_ has
// to be set before id() gives usable numbers. The layout tells the list which cells a row has and
// which header fields the copies share, and only the VAT sheet is marked exportable.
CPeriodSheet::CPeriodSheet(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo, Kind kind)
    : CRvForm(collection, formKey, copyNo), kind_(kind), formNo_(formKey / 1000) {
    CPagedListLayout layout;
    layout.formNo = formNo_;
    layout.rowsPerCopy = kRows;
    layout.rowStep = kStep;
    const std::int32_t b = kFirstRow;
    layout.rowFields =
        isVat() ? std::vector<std::int32_t>{b + vat::kMonth,   b + vat::kKind,  b + vat::kBasis,
                                            b + vat::kComment, b + vat::kReady, b + vat::kFiled}
                : std::vector<std::int32_t>{b + payroll::kMonth, b + payroll::kReady, b + payroll::kComment,
                                            b + payroll::kBasis, b + payroll::kFiled};
    layout.sharedFields = {kStaff, kCustomNo, kName, kKey, kFrom, kTo};
    layout.exportable = isVat();
    list_ = std::make_unique<CPagedList>(*this, layout);
}

// Defined here because the header merely forward-declares CPagedList, and destroying the
// unique_ptr needs the complete type.
CPeriodSheet::~CPeriodSheet() = default;

std::int32_t CPeriodSheet::fillList(std::int32_t fieldId, RWCStringDlist* list) {
    const std::int32_t answer = CRvForm::fillList(fieldId, list);
    if (!list) {
        return answer;
    }
    // id(0) is the form number times a million, so 816000611 becomes 611 and the same constants
    // serve both forms.
    const std::int32_t field = fieldId - id(0);
    CDataBase* database = hostDatabase();
    if ((field == kName || field == kKey) && database) {
        CTextList texts;
        CTextList* out = &texts;
        if (field == kName) {
            database->getNameList(out, 0, 0);
        } else {
            database->getOrgList(out, 0, 0);
        }
        // An empty name is left out of the choices, while the key list goes through as the
        // database gave it.
        for (const RWCString* text : texts.list()) {
            if (field == kKey || !text->isNull()) {
                list->append(new RWCString(*text));
            }
        }
    } else if (field == kFrom || field == kTo) {
        // Four years of months, 48 entries, from the year before the program's year to two years
        // after it: 2013 to 2016 for a program year of 2014. The text is month abbreviation,
        // blank, year, the form that fillPeriodTable later hands to monthTextToPeriod.
        for (std::int32_t year = stringToInt(kProgramYear) - 1; year <= stringToInt(kProgramYear) + 2;
             ++year) {
            for (int month = 1; month <= 12; ++month) {
                list->append(new RWCString(monthAbbreviation(month) + " " + intToString(year)));
            }
        }
    }
    return answer;
}

std::int32_t CPeriodSheet::recalculate() {
    const std::int32_t answer = CRvForm::recalculate();
    // Copy 1 takes its range from the settings and overwrites what the two fields held.
    if (getCopyNo() == 1) {
        CProgramSettings settings = reportSettings();
        setField(id(kFrom), settings.getSettingString(isVat() ? keys::kBasuppgifterMomsperiodfran
                                                              : keys::kBasuppgifterLonperiodfran));
        setField(id(kTo), settings.getSettingString(isVat() ? keys::kBasuppgifterMomsperiodtill
                                                            : keys::kBasuppgifterLonperiodtill));
    } else {
        // A later copy repeats the header of copy 1 and locks it, so the client and the range are
        // changed on copy 1.
        for (std::int32_t field : {kStaff, kName, kKey, kFrom, kTo}) {
            setField(id(field), getXField(id(field), 1));
        }
        enableFields(0, {id(kStaff), id(kName), id(kKey), id(kFrom), id(kTo)});
    }
    fillPeriodTable(false);
    return answer;
}

void CPeriodSheet::fillPeriodTable(bool notify) {
    const CStatusPeriods& periods = statusPeriods();
    // An empty first month takes the default range; a last month the user gave stays.
    if (getXField(id(kFrom)).isNull()) {
        setField(id(kFrom), isVat() ? periods.vatRangeFirst : periods.payrollRangeFirst, 1);
        if (getXField(id(kTo)).isNull()) {
            setField(id(kTo), isVat() ? periods.vatRangeLast : periods.payrollRangeLast, 1);
        }
    }
    const RWCString key = getXField(id(kKey));
    const RWCString from = getXField(id(kFrom));
    const RWCString to = getXField(id(kTo));
    CDataBase* database = hostDatabase();
    std::vector<CPeriodRow> rows;
    // Emptied before the read, so that a missing client or database leaves no services or fiscal
    // year of the former client behind for the row rules.
    services_ = {};
    fiscalYear_ = RWCString();
    if (database && !key.isNull()) {
        services_ = readPeriodServices(*database, key);
        fiscalYear_ =
            removeBlanks(database->getAppDataRec(_bstr_t(key), "fjalor").text(CAppDataRec::Rakenskapsar));
        // A range needs both ends. With a first month and no last one the defaults above do not
        // step in, and readPeriodRows is told that there is no range.
        const bool ranged = !from.isNull() && !to.isNull();
        std::optional<std::vector<CPeriodRow>> read =
            readPeriodRows(*database, key, ranged, monthTextToPeriod(from), monthTextToPeriod(to));
        if (!read) {
            // The error box was shown; the rows stay empty and the form is read again next time.
            list_->clear();
            list_->clearComputed();
            enableRows(getCopyNo(), {}, 0);
            return;
        }
        rows = std::move(*read);
    }

    const std::int32_t b = kFirstRow;
    // The list calls back with the index into rows, the copy and the row within that copy;
    // setField gets the copy number so that one fill can write outside this copy.
    list_->fill(static_cast<std::int32_t>(rows.size()),
                [&](std::int32_t index, std::int32_t copyNo, std::int32_t r) {
                    const CPeriodRow& row = rows[static_cast<std::size_t>(index)];
                    const std::int32_t first = b + r * kStep;
                    auto put = [&](std::int32_t cell, const RWCString& text) {
                        setField(id(first + cell), text, copyNo);
                    };
                    if (isVat()) {
                        const CVatRowRules rules = vatRowRules(services_, row, fiscalYear_);
                        // A VAT row whose month is not shown gets none of its cells written.
                        // Payroll differs: ready, basis and filed are written in any case, and
                        // only month and comment are held back.
                        if (!rules.monthShown) {
                            return;
                        }
                        put(vat::kMonth, monthText(row.period));
                        put(vat::kKind, row.momstyp);
                        put(vat::kBasis, row.underlagBok);
                        put(vat::kReady, row.fardigBok);
                        put(vat::kComment, row.kommentarMoms);
                        put(vat::kFiled, rules.filed.shown ? row.lamnadBok : RWCString());
                    } else {
                        const CPayrollRowRules rules = payrollRowRules(services_);
                        put(payroll::kReady, row.fardigLon);
                        put(payroll::kBasis, row.underlagLon);
                        put(payroll::kFiled, row.lamnadLon);
                        if (rules.monthShown) {
                            put(payroll::kMonth, monthText(row.period));
                            put(payroll::kComment, row.kommentar);
                        }
                    }
                });
    const std::int32_t own = getCopyNo();
    // The rows of copy n start at index (n - 1) * 33. With 40 periods copy 2 begins at index 33,
    // so its first 7 rows are present and the other 26 are locked.
    enableRows(own, rows, (own - 1) * kRows);
    if (notify) {
        requestShowField(id(kImport), own);
    }
}

void CPeriodSheet::enableRows(std::int32_t copyNo, const std::vector<CPeriodRow>& rows,
                              std::int32_t firstIndex) {
    // The enableField calls below carry no copy number, so a request for a copy other than this
    // one is dropped.
    if (copyNo != getCopyNo()) {
        return;
    }
    for (std::int32_t r = 0; r < kRows; ++r) {
        const std::int32_t first = id(kFirstRow + r * kStep);
        const std::size_t index = static_cast<std::size_t>(firstIndex + r);
        // The sign is tested on the signed sum, because a negative value would already have turned
        // into a huge size_t in index.
        const bool present = firstIndex + r >= 0 && index < rows.size();
        if (isVat()) {
            CVatRowRules rules;
            // rows[index] may only be read for a row that exists. Absent rows keep default rules
            // and are locked by the present test in the calls below.
            if (present) {
                rules = vatRowRules(services_, rows[index], fiscalYear_);
            }
            // The month stays locked in every row because rowCellChanged uses it to find the
            // database row that an edit belongs to.
            enableField(first + vat::kMonth, 0);
            enableField(first + vat::kBasis, present && rules.basisAndReady.editable);
            enableField(first + vat::kReady, present && rules.basisAndReady.editable);
            enableField(first + vat::kComment, present && rules.comment.editable);
            enableField(first + vat::kFiled, present && rules.filed.editable);
        } else {
            const CPayrollRowRules rules = payrollRowRules(services_);
            enableField(first + payroll::kMonth, 0);
            enableField(first + payroll::kBasis, present && rules.basisAndReady.editable);
            enableField(first + payroll::kReady, present && rules.basisAndReady.editable);
            enableField(first + payroll::kComment, present && rules.comment.editable);
            enableField(first + payroll::kFiled, present && rules.filed.editable);
        }
    }
}

// Empties and locks the rows but, unlike the failed read in fillPeriodTable, does not call
// clearComputed.
void CPeriodSheet::clearRows() {
    list_->clear();
    enableRows(getCopyNo(), {}, 0);
}

// The field the user filled in decides the other one: a name is turned into the key, a key into
// the name. Customer number and staff member then follow from the key, the staff member from
// ExtraText14 for VAT and ExtraText15 for payroll.
void CPeriodSheet::clientChosen(bool byName) {
    CDataBase* database = hostDatabase();
    if (!database) {
        return;
    }
    RWCString key;
    if (byName) {
        key = database->getPersonalNoFromName(getXField(id(kName)));
        setField(id(kKey), key);
    } else {
        key = getXField(id(kKey));
        setField(id(kName), database->getNameFromPersonalNo(key));
    }
    setField(id(kCustomNo), database->getCustomNoFromPersonalNo(key));
    setField(id(kStaff),
             database->getBasInfoString("PersonalNo", key, isVat() ? "ExtraText14" : "ExtraText15"));
    setFormUpToDate(formNo_, 1, 0);
    const CPeriodServices services = readPeriodServices(*database, key);
    // One of the two services of the kind is enough to open the month range for input.
    const bool any =
        isVat() ? services.bookkeeping || services.vatReturn : services.payroll || services.declarations;
    enableFields(any ? 1 : 0, {id(kFrom), id(kTo)});
    if (!any) {
        // Chosen by name, a client without the services shows an empty sheet at once.
        if (byName && !isVat()) {
            clearRows();
        }
        // Without the services a choice by key ends here for both kinds, and a choice by name ends
        // here for payroll. A VAT client chosen by name goes on to the fill, where vatRowRules
        // decides row by row what is shown.
        if (!byName || !isVat()) {
            return;
        }
    }
    if (!getXField(id(byName ? kName : kKey)).isNull()) {
        fillPeriodTable(true);
    }
}

void CPeriodSheet::storeRange() {
    CProgramSettings settings = reportSettings();
    settings.setSettingString(isVat() ? keys::kBasuppgifterMomsperiodfran : keys::kBasuppgifterLonperiodfran,
                              getXField(id(kFrom)));
    settings.setSettingString(isVat() ? keys::kBasuppgifterMomsperiodtill : keys::kBasuppgifterLonperiodtill,
                              getXField(id(kTo)));
}

std::int32_t CPeriodSheet::fieldChanged(std::int32_t fieldId) {
    const std::int32_t answer = CRvForm::fieldChanged(fieldId);
    const std::int32_t field = fieldId - id(0);
    switch (field) {
    case kName:
        clientChosen(true);
        return answer;
    case kKey:
        clientChosen(false);
        return answer;
    case kFrom:
    case kTo:
        // Stored first: recalculate on copy 1 takes the range from the settings, so marking the
        // form for rereading without this would bring the old months back.
        storeRange();
        setFormUpToDate(formNo_, 1, 0);
        fillPeriodTable(true);
        return answer;
    case kPrint:
    case kImport:
    case kStatusReport:
    case kEngagement:
        command(field);
        return 1;
    default:
        break;
    }
    // Field 42 of the VAT sheet has digit 2, the basis, and lies in row (42 - 10) / 10 = 3,
    // counted from 0. The month and the VAT type are not among the accepted digits, so a change of
    // those is not written.
    if (field >= kFirstRow && field < kFirstRow + kRows * kStep && field != kStaff) {
        const std::int32_t digit = field % 10;
        const bool rowCell = isVat() ? digit == vat::kBasis || digit == vat::kComment ||
                                           digit == vat::kReady || digit == vat::kFiled
                                     : digit == payroll::kReady || digit == payroll::kComment ||
                                           digit == payroll::kBasis || digit == payroll::kFiled;
        if (rowCell) {
            rowCellChanged(fieldId, (field - kFirstRow) / kStep, digit);
        }
    }
    return answer;
}

// The checks run in a fixed order: the row names a period, the period converts, the database has
// the row, the rules allow the cell. A refusal returns before the write and replaces the typed
// text, with an empty text in the first three cases and the stored value in the last.
void CPeriodSheet::rowCellChanged(std::int32_t fieldId, std::int32_t row, std::int32_t digit) {
    static_cast<void>(row);
    CDataBase* database = hostDatabase();
    if (!database) {
        return;
    }
    const RWCString key = getXField(id(kKey), 1);
    // The month cell has digit 0, so subtracting the cell's own digit leads to it: 816000042 - 2 =
    // 816000040. The row number is not needed for this.
    const RWCString monthText = getXField(fieldId - digit);
    const RWCString typed = getXField(fieldId);
    if (monthText.isNull() || key.isNull()) {
        // A row without a period: nothing to write to.
        setField(fieldId, RWCString());
        return;
    }
    const RWCString period = monthTextToPeriod(monthText);
    if (period.isNull()) {
        say("Perioden " + monthText + " ligger utanför programmets år. Ändringen sparades inte."_cp,
            MB_ICONWARNING);
        setField(fieldId, RWCString());
        return;
    }
    const std::optional<CPeriodRow> stored = readPeriodRow(*database, key, period);
    if (!stored) {
        say("Perioden " + monthText + " finns inte för klienten. Ändringen sparades inte."_cp,
            MB_ICONWARNING);
        setField(fieldId, RWCString());
        return;
    }
    // The rules of the row as the database holds it now, not as the sheet was filled.
    const CPeriodServices services = readPeriodServices(*database, key);
    bool allowed = false;
    // A start value only; each branch of the two switches sets the column anew.
    CPeriodColumn column = CPeriodColumn::Kommentar;
    RWCString before;
    if (isVat()) {
        const RWCString fiscalYear =
            removeBlanks(database->getAppDataRec(_bstr_t(key), "fjalor").text(CAppDataRec::Rakenskapsar));
        const CVatRowRules rules = vatRowRules(services, *stored, fiscalYear);
        switch (digit) {
        case vat::kBasis:
            allowed = rules.basisAndReady.editable, column = CPeriodColumn::UnderlagBok,
            before = stored->underlagBok;
            break;
        case vat::kReady:
            allowed = rules.basisAndReady.editable, column = CPeriodColumn::FardigBok,
            before = stored->fardigBok;
            break;
        case vat::kComment:
            allowed = rules.comment.editable, column = CPeriodColumn::KommentarMoms,
            before = stored->kommentarMoms;
            break;
        default:
            // Only the filed cell arrives here, since fieldChanged passes on just four digits. A
            // filed date that the rules hide goes back as an empty text, which is also what
            // fillPeriodTable shows for it.
            allowed = rules.filed.editable, column = CPeriodColumn::LamnadBok;
            before = rules.filed.shown ? stored->lamnadBok : RWCString();
            break;
        }
    } else {
        const CPayrollRowRules rules = payrollRowRules(services);
        switch (digit) {
        case payroll::kBasis:
            allowed = rules.basisAndReady.editable, column = CPeriodColumn::UnderlagLon,
            before = stored->underlagLon;
            break;
        case payroll::kReady:
            allowed = rules.basisAndReady.editable, column = CPeriodColumn::FardigLon,
            before = stored->fardigLon;
            break;
        case payroll::kComment:
            allowed = rules.comment.editable, column = CPeriodColumn::Kommentar, before = stored->kommentar;
            break;
        default:
            allowed = rules.filed.editable, column = CPeriodColumn::LamnadLon, before = stored->lamnadLon;
            break;
        }
    }
    if (!allowed) {
        say(isVat() ? "Uppgiften kan inte ändras för perioden "_cp + monthText +
                          ": klientens uppdrag och momsredovisning tillåter det inte."_cp
                    : "Uppgiften kan inte ändras för perioden "_cp + monthText +
                          ": klientens uppdrag omfattar inte lönerna eller arbetsgivardeklarationen."_cp,
            MB_ICONWARNING);
        setField(fieldId, before);
        return;
    }
    // Comments are stored as typed. The other cells go through formatDateDashed, and the field is
    // rewritten further down when that changed the text, so sheet and database agree.
    const bool comment = column == CPeriodColumn::KommentarMoms || column == CPeriodColumn::Kommentar;
    const RWCString value = comment ? typed : formatDateDashed(typed, 0);
    if (!writePeriodCell(*database, key, period, column, value)) {
        return;
    }
    if (value != typed) {
        setField(fieldId, value);
    }
    // The status list of the kind shows the change when it is next computed.
    const std::int32_t statusList = isVat() ? 813 : 811;
    if (formExists(statusList, 1)) {
        setFormUpToDate(statusList, 1, 0);
    }
}

void CPeriodSheet::command(std::int32_t fieldNo) {
    CReportHost* host = reportHost();
    const RWCString key = getXField(id(kKey), 1);
    switch (fieldNo) {
    case kPrint:
        if (host) {
            host->printForms(0, key);
        }
        break;
    case kImport:
        if (key.isNull()) {
            say(kNoClient, MB_ICONERROR);
            break;
        }
        importSkatteuppgifter();
        setFormUpToDate(formNo_, 1, 0);
        fillPeriodTable(false);
        break;
    case kStatusReport:
        notifyFieldChanged((isVat() ? 813000001 : 811000001), getCopyNo());
        break;
    case kEngagement:
        editEngagement(key);
        break;
    default:
        break;
    }
}

void CPeriodSheet::editEngagement(const RWCString& key) {
    CReportHost* host = reportHost();
    if (key.isNull()) {
        say(kNoClient, MB_ICONERROR);
        return;
    }
    if (!host) {
        return;
    }
    const CReportHost::CAgreedServices end = host->runAgreedServices(getXField(id(kName), 1), key);
    if (!end.ok) {
        return;
    }
    // request carries two answers: the low byte asks for the engagement letter, the next byte for
    // the firm routines. 0x0101 opens the letter and then the routines, 0x0001 the letter alone,
    // 0x0100 the routines alone, and 0 opens nothing and reads the sheet again.
    const bool letterWanted = (end.request & 0xFF) != 0;
    if (letterWanted) {
        if (end.letterKind == 2) {
            host->openReko2ForKlient(key);
        } else {
            host->openRekoForKlient(key);
        }
    }
    if ((end.request & 0xFF00) != 0) {
        host->openByrarutinerForKlient(key);
        return;
    }
    if (!letterWanted) {
        // The services may have changed what the sheet allows: it is read again.
        setFormUpToDate(formNo_, 1, 0);
        fillPeriodTable(true);
    }
}

std::int32_t CPeriodSheet::importSkatteuppgifter() {
    CReportHost* host = reportHost();
    const RWCString key = getXField(id(kKey));
    if (!host || key.isNull()) {
        return 0;
    }
    const std::optional<std::int32_t> imported = host->importFiledDatesOfClient(isVat() ? 1 : 2, key);
    const CStatusPeriods& periods = statusPeriods();
    // Without an answer from the import the range is left alone. An empty first month resets both
    // ends to the defaults whatever the answer; an empty last month does so only for an answer
    // above 0. With "Mar 2014" as first month, no last month and the answer 5, the first month is
    // replaced too.
    if (imported && (getXField(id(kFrom)).isNull() || (getXField(id(kTo)).isNull() && *imported > 0))) {
        setField(id(kFrom), isVat() ? periods.vatRangeFirst : periods.payrollRangeFirst);
        setField(id(kTo), isVat() ? periods.vatRangeLast : periods.payrollRangeLast);
    }
    return 0;
}

std::int32_t CPeriodSheet::closing() {
    const std::int32_t answer = CRvForm::closing();
    // Default months that fillPeriodTable put into the header are not stored there; storing at
    // closing lets them come back the next time.
    storeRange();
    return answer;
}
