#pragma once
// A tab's settings as the register uses them: the columns, headings, widths and sort keys of its
// FLIKINST row, and its selection turned into condition fragments for the statement that reads
// its rows, every value bound.

#include "db/CFlikInstRec.h"
#include "db/Schema.h"
#include "platform/com/ComVariant.h"
#include "platform/rw/RWCString.h"

#include <array>
#include <vector>

class CMyADODataBase;

// A piece of SQL and the values bound to its '?' marks, in order.
struct CSqlPart {
    RWCString text;
    std::vector<_variant_t> values;
    bool isEmpty() const { return text.isNull(); }
};

struct CTabSettings {
    static constexpr int kColumns = 7;

    // The condition fragments in the order the statement takes them; each begins with "AND ".
    enum Fragment {
        HandlaggareCondition,
        ProgramCondition,
        StatusDateCondition,
        MainFormCondition,
        LamnasViaSruCondition,
        AnstandCondition,
        AnstandDateCondition,
        StatusCondition,
        SruLamnadCondition,
        SruDateCondition,
        CityCondition,
        PersonalNoCondition,
        SpareCondition,
        FragmentCount
    };

    std::array<int, 3> sortKeys{};
    std::array<int, kColumns> columnChoices{};
    // Pixels; 0 when no width is stored.
    std::array<int, kColumns> columnWidths{};
    std::array<RWCString, kColumns> columnTexts;
    // The grid's columns: the hidden key column and the seven chosen ones.
    int columnCount = 8;
    std::array<CSqlPart, FragmentCount> fragments;
    // The selection restricts the list (and so reads the clients' program rows).
    bool selectionActive = false;
    // The declaration period of the tab's legal persons (FLIKINST.ExtraNum1): 0 all, 1, 2, 4, 8.
    int declarationPeriod = 0;
};

// The tab's settings from its row; the server database's dialect matches texts without regard to
// case as the file database does.
CTabSettings tabSettingsFromRow(const CFlikInstRec& row, SqlDialect dialect);

// The row of tab `tabNumber` (1 ... 5; another number is tab 1) of this user: FLIKINST by the tab's
// caption and the login name, made with its defaults when it is missing. Without a database the
// defaults of a new row.
CFlikInstRec readTabRow(CMyADODataBase* database, int tabNumber);
