/*
 * Turns one stored tab row into the settings the register works with. The layout is copied first;
 * then the selection fields that are not at their "all" value become SQL fragments, with values in
 * the order of the "?" marks. Fragments end with a blank, so that they can be set one after
 * another, and filling one switches selectionActive on. The codes tested come from the lists in
 * TabDefinition, and the constants here must agree with them.
 */
#include "clients/register/TabSettings.h"

#include "clients/register/TabDefinition.h"
#include "core/FilesAndPaths.h"
#include "core/PersonalNo.h"
#include "db/CMyADODataBase.h"
#include "platform/rw/cp1252Literal.h"
#include "reports/CRvForm.h"

// tabSettingsFromRow loops to the tabdef counts while indexing the arrays of CTabSettings, so
// unequal sizes could run past an array.
static_assert(CTabSettings::kColumns == tabdef::kColumns);
static_assert(std::tuple_size_v<decltype(CTabSettings::sortKeys)> == tabdef::kSortKeys);

namespace {

// The texts that mean "every client" compare exactly, letter case included.
constexpr const char* kAllStaff = "Alla handläggare"_cp;
constexpr const char* kAllPrograms = "Alla program";
constexpr const char* kAllMainForms = "Alla huvudblanketter";
// These codes repeat entries of statusChoices and deferralChoices: 63 and 4 are the "all" entries,
// 8 is both kinds of deferral and 1 is the ready group.
constexpr int kAllStatuses = 63;
constexpr int kAllDeferrals = 4;
constexpr int kBothDeferrals = 8;
constexpr int kReady = 1;

int whole(double value) {
    return static_cast<int>(value);
}

// Dates are stored as YYYYMMDD or YYYY-MM-DD and chosen as YYYYMMDD: both sides are compared
// without their dashes.
RWCString dateWithoutDashes(const RWCString& date) {
    RWCString digits;
    for (std::size_t i = 0; i < date.length(); ++i) {
        if (date[i] != '-') {
            digits += date[i];
        }
    }
    return digits;
}

// "AND <column> >= ? AND <column> <= ?" over the dates without dashes, both days kept; an empty
// end leaves that side of the period open.
CSqlPart dateRange(const RWCString& column, const RWCString& start, const RWCString& stop) {
    // The column name goes into the SQL text itself and so must be a fixed name of the program,
    // not user input; the dates are bound. They compare as text, which puts YYYYMMDD in date
    // order. With both ends empty the part stays empty.
    CSqlPart part;
    const RWCString compared = "REPLACE(" + column + ", '-', '')";
    if (!start.isNull()) {
        part.text += "AND " + compared + " >= ? ";
        part.values.emplace_back(dateWithoutDashes(start));
    }
    if (!stop.isNull()) {
        part.text += "AND " + compared + " <= ? ";
        part.values.emplace_back(dateWithoutDashes(stop));
    }
    return part;
}

// The prefix pattern of a town: its own "%", "_" and "!" stand for themselves, escaped by "!".
RWCString prefixPattern(const RWCString& text) {
    RWCString pattern;
    for (std::size_t i = 0; i < text.length(); ++i) {
        const char c = text[i];
        // "!" must be escaped too, or a town ending in it would turn the closing "%" into a plain
        // character. "50%_a" becomes "50!%!_a%", and the city condition has to name the same
        // escape character.
        if (c == '%' || c == '_' || c == '!') {
            pattern += '!';
        }
        pattern += c;
    }
    return pattern + "%";
}

// The column of a status's date; the statuses of the whole system, "checked" included.
RWCString statusDateColumnOf(int status) {
    return status == 64 ? RWCString("APPDATA.DatumKontrollerad") : CRvForm::statusDateColumn(status);
}

CSqlPart statusCondition(int status, bool exclude) {
    CSqlPart part;
    // Ready is a group: status 1 asks for 1, 2, 4 or 8, and its exclusion for 0 or 32. The
    // parentheses hold the OR terms together, since AND binds tighter in SQL.
    if (status == kReady) {
        const std::vector<int> codes = exclude ? std::vector<int>{0, 32} : std::vector<int>{1, 2, 4, 8};
        part.text = "AND (";
        for (std::size_t i = 0; i < codes.size(); ++i) {
            part.text += i == 0 ? "APPDATA.Status = ?" : " OR APPDATA.Status = ?";
            part.values.emplace_back(static_cast<double>(codes[i]));
        }
        part.text += ") ";
        return part;
    }
    part.text = exclude ? "AND (APPDATA.Status <> ?) " : "AND (APPDATA.Status = ?) ";
    part.values.emplace_back(static_cast<double>(status));
    return part;
}

} // namespace

CTabSettings tabSettingsFromRow(const CFlikInstRec& row, SqlDialect dialect) {
    CTabSettings s;
    for (std::size_t k = 0; k < tabdef::kSortKeys; ++k) {
        s.sortKeys[k] = whole(row.number(tabdef::kSortColumns[k]));
    }
    for (std::size_t k = 0; k < tabdef::kColumns; ++k) {
        s.columnChoices[k] = whole(row.number(tabdef::kChoiceColumns[k]));
        s.columnWidths[k] = whole(row.number(tabdef::kWidthColumns[k]));
        s.columnTexts[k] = row.text(tabdef::kHeadingColumns[k]);
        // A chosen column without a text of its own is headed by the column's name.
        if (s.columnChoices[k] != 0 && s.columnTexts[k].strip(RWCString::both).isNull()) {
            // The name is filled into the settings alone, not the row; a code the table lacks
            // leaves the heading empty.
            s.columnTexts[k] = tabdef::codeToText(tabdef::kColumnKind, s.columnChoices[k]);
        }
    }
    s.columnCount = 8;

    auto set = [&s](CTabSettings::Fragment f, CSqlPart part) {
        s.fragments[f] = std::move(part);
        s.selectionActive = true;
    };

    const RWCString staff = row.text(CFlikInstRec::handlaggare);
    // In SQL "= ?" is not true for a NULL column, hence the separate IS NULL test.
    if (staff != kAllStaff) {
        // The empty text chooses the clients whose program row names no staff member.
        set(CTabSettings::HandlaggareCondition,
            staff.isNull()
                ? CSqlPart{"AND (APPDATA.Handlaggare = ? OR APPDATA.Handlaggare IS NULL) ", {staff}}
                : CSqlPart{"AND APPDATA.Handlaggare = ? ", {staff}});
    }

    const RWCString program = row.text(CFlikInstRec::program);
    if (program != kAllPrograms) {
        set(CTabSettings::ProgramCondition,
            {"AND APPDATA.ProgramName = ? ", {CRvForm::programTextToProgramName(program)}});
    }

    const int status = whole(row.number(CFlikInstRec::status));
    // The date column depends on the chosen status; a status without one gets no date condition,
    // whatever dates the row holds.
    if (whole(row.number(CFlikInstRec::statusAllNone)) != 0) {
        const RWCString column = statusDateColumnOf(status);
        if (!column.isNull()) {
            s.fragments[CTabSettings::StatusDateCondition] = dateRange(
                column, row.text(CFlikInstRec::statusStartDate), row.text(CFlikInstRec::statusStopDate));
            s.selectionActive = true;
        }
    }
    if (status != kAllStatuses) {
        set(CTabSettings::StatusCondition,
            statusCondition(status, whole(row.number(CFlikInstRec::statusExclude)) == 1));
    }

    const RWCString range = row.text(CFlikInstRec::pNoInterval);
    // "600101-691231" has its dash at index 6 and gives the bounds "600101-0000" and
    // "691231-9999", so both end days are included. Another length or a missing dash sets no
    // condition.
    if (range.length() == 13) {
        const std::size_t dash = range.index("-");
        if (dash != RW_NPOS) {
            set(CTabSettings::PersonalNoCondition,
                {"AND BASINFO.PersonalNo >= ? AND BASINFO.PersonalNo <= ? ",
                 {range(0, dash) + "-0000", range(dash + 1, range.length() - dash - 1) + "-9999"}});
        }
    }

    const RWCString city = row.text(CFlikInstRec::city);
    if (!city.isNull()) {
        // A prefix, the stored town taken literally; the server's LIKE would tell letter case
        // apart, the file database's does not.
        set(CTabSettings::CityCondition,
            {dialect == SqlDialect::PostgreSQL ? "AND BASINFO.City ILIKE ? ESCAPE '!' "
                                               : "AND BASINFO.City LIKE ? ESCAPE '!' ",
             {prefixPattern(city)}});
    }

    const RWCString mainForm = row.text(CFlikInstRec::mainform);
    if (mainForm != kAllMainForms) {
        set(CTabSettings::MainFormCondition,
            {"AND (APPDATA.MainForm = ? OR APPDATA.MainForm = ?) ", {mainForm, mainTaxFormTitle(mainForm)}});
    }

    // 1 asks for a flag of 0 and 2 for a flag of 1; sruFiled below is coded the same way.
    const int viaSru = whole(row.number(CFlikInstRec::lamnasViaSru));
    if (viaSru != 0) {
        set(CTabSettings::LamnasViaSruCondition,
            {"AND APPDATA.LamnasViaSRU = ? ", {viaSru == 1 ? 0.0 : 1.0}});
    }

    const int deferral = whole(row.number(CFlikInstRec::anstand));
    if (deferral == kBothDeferrals) {
        set(CTabSettings::AnstandCondition,
            {"AND (APPDATA.Anstand = ? OR APPDATA.Anstand = ?) ", {1.0, 2.0}});
    } else if (deferral != kAllDeferrals) {
        set(CTabSettings::AnstandCondition, {"AND APPDATA.Anstand = ? ", {static_cast<double>(deferral)}});
    }
    // Deferrals 1 and 2 are each asked for their own date column, so the combined choice 8 gets no
    // date condition.
    if (whole(row.number(CFlikInstRec::anstandAllNone)) != 0 && (deferral == 1 || deferral == 2)) {
        s.fragments[CTabSettings::AnstandDateCondition] =
            dateRange(CRvForm::anstandDateColumn(deferral), row.text(CFlikInstRec::anstandStartDate),
                      row.text(CFlikInstRec::anstandStopDate));
        s.selectionActive = true;
    }

    const int sruFiled = whole(row.number(CFlikInstRec::sruLamnad));
    if (sruFiled != 0) {
        set(CTabSettings::SruLamnadCondition, {"AND APPDATA.SruLamnad = ? ", {sruFiled == 1 ? 0.0 : 1.0}});
    }
    const RWCString sruStart = row.text(CFlikInstRec::sruLamnadStartDate);
    const RWCString sruStop = row.text(CFlikInstRec::sruLamnadStopDate);
    // Both ends are required here, while the status and deferral periods accept one open end.
    if (whole(row.number(CFlikInstRec::sruLamnadAllNone)) != 0 && !sruStart.isNull() && !sruStop.isNull()) {
        set(CTabSettings::SruDateCondition, dateRange("APPDATA.DatumSRULamnad", sruStart, sruStop));
    }

    // The period makes no fragment: it is handed on as a code, and selectionActive tells that the
    // list is restricted.
    s.declarationPeriod = whole(row.number(CFlikInstRec::ExtraNum1));
    if (s.declarationPeriod != 0) {
        s.selectionActive = true;
    }
    return s;
}

// The caption is part of the key, so a tab renamed in its slot finds its settings again only if
// the row's name changes with it.
CFlikInstRec readTabRow(CMyADODataBase* database, int tabNumber) {
    if (!database) {
        return CFlikInstRec();
    }
    return database->getFlikInst(getTabText(tabNumber), getWindowsUserName());
}
