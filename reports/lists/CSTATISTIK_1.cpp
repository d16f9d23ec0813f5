#include "reports/lists/CSTATISTIK_1.h"

#include "core/NumberText.h"
#include "db/CDataBase.h"
#include "platform/rw/cp1252Literal.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::int32_t kForm = 500;

constexpr std::int32_t id(std::int32_t field) {
    return kForm * 1000000 + field;
}

// The style the chart reads from column 7 of row 1: percentages, the unit, and one colour for
// each value column in its order.
constexpr const char* kThreeColours = "PERCENT-st-RED-ORANGE-DARKGREEN";
constexpr const char* kFourColours = "PERCENT-st-RED-ORANGE-YELLOW-DARKGREEN";

struct CChartTable {
    std::int32_t fieldId;
    const char* caption;
    double total;
    const char* style;
    std::vector<const char*> labels;
    std::vector<double> values;
};

void writeTable(CRvForm& form, const CChartTable& table) {
    // The table is emptied first, so that no count of an earlier recalculation stays in it. A
    // program without clients keeps its title with the count 0 and its zeros, which the chart
    // shows as nothing to draw rather than as an empty scale.
    form.clearTableField(table.fieldId);
    form.setTableField(table.fieldId, 1, 1, RWCString());
    // The count as a reader writes it: "50 000".
    form.setTableField(table.fieldId, 2, 1,
                       RWCString(table.caption) +
                           groupThousands(doubleToString(std::max(table.total, 0.0), 1)));
    form.setTableField(table.fieldId, 6, 1, "1");
    form.setTableField(table.fieldId, 7, 1, table.style);
    for (std::size_t i = 0; i < table.labels.size(); ++i) {
        form.setTableField(table.fieldId, static_cast<std::int32_t>(i + 1), 2, table.labels[i]);
    }
    for (std::size_t i = 0; i < table.values.size(); ++i) {
        form.setTableField(table.fieldId, static_cast<std::int32_t>(i + 1), 3,
                           doubleToString(table.values[i], 1));
    }
}

} // namespace

CSTATISTIK_1::CSTATISTIK_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CRvForm(collection, formKey, copyNo) {}

std::int32_t CSTATISTIK_1::recalculate() {
    const std::int32_t answer = recalculateWithoutExport();
    CReportHost* host = reportHost();
    CDataBase* db = host ? host->database() : nullptr;
    if (!db) {
        for (const std::int32_t table : {id(15), id(20), id(10)}) {
            clearTableField(table);
        }
        return answer;
    }
    db->setProgramInformation();
    const double t = db->fjalorCount, b = db->sendkCount;
    const CChartTable tables[] = {
        {id(15),
         "Antal klienter, Kelmo Skatt: ",
         t,
         kFourColours,
         {"Ej påbörjad"_cp, "Påbörjad"_cp, "Klara", "Underskriven"},
         {db->fjalorStatus32Count, db->fjalorStatus0Count, db->fjalorStatus1Count,
          db->fjalorStatus2Count + db->fjalorStatus4Count + db->fjalorStatus8Count}},
        {id(20),
         "Antal klienter, Kelmo Bokslut: ",
         b,
         kThreeColours,
         {"Påbörjad"_cp, "Klara", "Underskriven"},
         {db->sendkStatus32Count + db->sendkStatus0Count, db->sendkStatus1Count,
          db->sendkStatus2Count + db->sendkStatus64Count}},
        {id(10),
         "Antal klienter att behandla: ",
         t + b,
         kThreeColours,
         {"Påbörjad"_cp, "Klara", "Underskriven"},
         {db->sendkStatus32Count + db->sendkStatus0Count + db->fjalorStatus32Count + db->fjalorStatus0Count,
          db->sendkStatus1Count + db->fjalorStatus1Count,
          db->sendkStatus2Count + db->sendkStatus64Count + db->fjalorStatus2Count + db->fjalorStatus4Count +
              db->fjalorStatus8Count}},
    };
    for (const CChartTable& table : tables) {
        writeTable(*this, table);
    }
    return answer;
}
