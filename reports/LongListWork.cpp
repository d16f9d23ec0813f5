/*
 * Runs a list's work either directly or under the program's progress dialog, depending on the
 * number of rows and on whether such a dialog is already open. The work is the same function in
 * both cases and learns of a cancel only through the answer of its step.
 */
#include "reports/LongListWork.h"

#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <utility>

namespace {

std::int32_t leastLongRows = 5000;
// A list filled inside long list work (a reading followed by its filling never nests; a list
// recalculated while another is filled does) reports to the dialog already open.
bool working = false;

RWCString number(std::int32_t n) {
    return RWCString(std::to_string(n));
}

} // namespace

bool runListWork(const RWCString& title, const RWCString& cancelNote, std::int32_t rows,
                 const std::function<bool(const CListStep& step)>& work) {
    if (rows < leastLongRows || working) {
        return work([](std::int32_t) { return true; });
    }
    working = true;
    // Clears the flag on leaving the function, also by an exception; a flag left set would keep
    // later lists from getting a dialog.
    struct CWorking {
        ~CWorking() { working = false; }
    } const reset;
    bool whole = true;
    services().runLongWork(title, cancelNote,
                           [&](const std::atomic<bool>& cancel, const CServices::LongWorkProgress& progress) {
                               const auto report = [&](std::int32_t done) {
                                   done = std::clamp(done, 0, rows);
                                   progress("Rad " + number(done) + " av " + number(rows),
                                            100.0F * static_cast<float>(done) / static_cast<float>(rows));
                                   // With 2000 of 8000 rows done the dialog shows "Rad 2000 av
                                   // 8000" and 25 percent.
                                   return !cancel.load();
                               };
                               whole = work(report);
                               // Steps may be reported before their rows are done, so finished
                               // work reports the full count itself. The answer is ignored: a
                               // cancel this late discards nothing.
                               if (whole) {
                                   report(rows);
                               }
                           });
    return whole;
}

RWCString longListCancelNote() {
    return "Om du avbryter visar listan inga rader. Ingenting ändras i databasen."_cp;
}

std::int32_t longListRows() {
    return leastLongRows;
}

std::int32_t setLongListRows(std::int32_t rows) {
    // The minimum of 1 keeps a list of 0 rows away from the dialog, where the percentage divides
    // by the row count.
    return std::exchange(leastLongRows, std::max(rows, 1));
}
