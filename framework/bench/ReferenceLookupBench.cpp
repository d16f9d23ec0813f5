// How fast the municipal tax look-up answers a typed character over a table of 10,000 rows: the
// dialog's search as the user types (the key, the search in the table file, the selection and the
// grid's repaint) beside a binary search over the same names held in memory, which is what a
// capable user would write, and a plain loop that compares every row with the typed text. Run by
// hand: framework_lookup_bench [rows]. The table file is made in a temporary folder.

#include "framework/dialogs/DTableDlg.h"
#include "framework/dialogs/isTable.h"

#include "core/ReferenceTablesTaxRates.h"
#include "core/SwedishText.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zDialogResources.h"
#include "platform/rw/cp1252.h"
#include "platform/services/CServices.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Names of two to four syllables in CP1252, upper case for municipalities.
std::string makeName(std::mt19937& random, bool upper) {
    static const char* const kSyllables[] = {
        "sto", "ck",  "hol", "m",   "ös",  "ter", "sun", "d",   "å", "re",   "lu", "le",   "ä",  "ng",  "by",
        "ga",  "vle", "kal", "mar", "väs", "te",  "rås", "ber", "g", "sala", "kö", "ping", "ar", "boga"};
    std::uniform_int_distribution<int> count(2, 4), pick(0, std::size(kSyllables) - 1);
    std::string utf8;
    for (int i = count(random); i > 0; --i) {
        utf8 += kSyllables[pick(random)];
    }
    RWCString name = utf8ToCp1252(utf8);
    return (upper ? toUpperSwedish(name) : toUpperSwedish(name(0, 1)) + name(1, RW_NPOS)).std();
}

bool before(const std::string& a, const std::string& b) {
    return compareSwedish(RWCString(a), RWCString(b)) < 0;
}

struct Table {
    std::vector<std::pair<std::string, std::vector<std::string>>> municipalities;
    int rows = 0;
};

// About 290 municipalities with their parishes, sorted as the real table is; no name is the
// beginning of another, so that the order is a plain one.
Table makeTable(int rows) {
    std::mt19937 random(2014);
    std::vector<std::string> names;
    while (names.size() < 290) {
        std::string name = makeName(random, true);
        if (std::none_of(names.begin(), names.end(), [&](const std::string& other) {
                return compareSwedish(RWCString(name), RWCString(other)) == 0 ||
                       compareSwedish(RWCString(other), RWCString(name)) == 0;
            })) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end(), before);
    Table table;
    for (const std::string& name : names) {
        table.municipalities.push_back({name, {}});
    }
    for (int i = 0; i < rows; ++i) {
        auto& parishes = table.municipalities[static_cast<std::size_t>(i) % names.size()].second;
        parishes.push_back(makeName(random, false) + " " + std::to_string(parishes.size() + 1));
    }
    for (auto& [name, parishes] : table.municipalities) {
        std::sort(parishes.begin(), parishes.end(), before);
    }
    table.rows = rows;
    return table;
}

void writeTable(const Table& table, const fs::path& file) {
    std::ofstream out(file, std::ios::binary);
    int code = 0;
    for (const auto& [name, parishes] : table.municipalities) {
        for (const std::string& parish : parishes) {
            std::string record(kTaxRateRecordLength, '\0');
            const std::string cells[] = {name,   parish, "32,50",
                                         "1,00", "0,25", std::to_string(100000 + code++)};
            for (int c = 0; c < 6; ++c) {
                record.replace(
                    static_cast<std::size_t>(kTaxRateFields[c].offset),
                    std::min(cells[c].size(), static_cast<std::size_t>(kTaxRateFields[c].width - 1)),
                    cells[c]);
            }
            out << record;
        }
    }
}

// The plain way: every row of the file compared with the text until the first that begins with it.
int plainLoop(KommunListVRowModel& rows, const RWCString& text) {
    for (int r = 1; r <= rows.rowCount(); ++r) {
        if (compareSwedish(rows.cellText(1, r), text) == 0) {
            return r;
        }
    }
    return 0;
}

// The names of the rows read once into memory, in the table's order: the first row that begins
// with the text by binary search.
int binarySearch(const std::vector<RWCString>& names, const RWCString& text) {
    const auto it =
        std::lower_bound(names.begin(), names.end(), text,
                         [](const RWCString& row, const RWCString& t) { return compareSwedish(row, t) < 0; });
    return it != names.end() && compareSwedish(*it, text) == 0 ? static_cast<int>(it - names.begin()) + 1 : 0;
}

struct Timing {
    std::vector<double> samples;
    double mean() const {
        double sum = 0;
        for (double s : samples) {
            sum += s;
        }
        return samples.empty() ? 0 : sum / static_cast<double>(samples.size());
    }
    double percentile(double p) {
        std::sort(samples.begin(), samples.end());
        return samples.empty()
                   ? 0
                   : samples[static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1))];
    }
};

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication application(argc, argv);
    const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;

    const fs::path folder = fs::temp_directory_path() / ("lookup-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    setenv("KELMO_PROGRAM_FOLDER", folder.c_str(), 1);
    zDialogResources::setFolder(KELMO_DIALOG_LAYOUTS);
    const Table table = makeTable(rows);
    writeTable(table, folder / "KOMM1401.ARR");
    writeTable(table, folder / "KOMM1402.ARR");

    // What the user types: the names of 100 municipalities spread over the table, letter by letter
    // after an emptied field, as far as the name goes.
    std::vector<std::string> typed;
    for (std::size_t i = 0; i < table.municipalities.size();
         i += std::max<std::size_t>(1, table.municipalities.size() / 100)) {
        typed.push_back(table.municipalities[i].first);
    }

    DTaxTableDlg dialog(nullptr, 310, 0, 1);
    if (!dialog.grid()) {
        std::fprintf(stderr, "the table file could not be read\n");
        return 1;
    }
    dialog.show();
    QApplication::processEvents();
    auto* search = dynamic_cast<QLineEdit*>(dialog.control(324));
    isTable& grid = *dialog.grid();

    Timing lookup, findOnly, loop, binary;
    int answered = 0, missed = 0, binaryMissed = 0;
    KommunListVRowModel plainRows(6, 0, "KOMM1401.ARR");
    KommunListVRowModel searchRows(6, 0, "KOMM1401.ARR");
    std::vector<RWCString> names;
    for (int r = 1; r <= plainRows.rowCount(); ++r) {
        names.push_back(plainRows.cellText(1, r));
    }
    for (const std::string& name : typed) {
        search->clear();
        QApplication::processEvents();
        const QString unicode = toQString(RWCString(name));
        for (qsizetype i = 0; i < unicode.size(); ++i) {
            const Clock::time_point start = Clock::now();
            QTest::sendKeyEvent(QTest::Click, search, Qt::Key_unknown, unicode.mid(i, 1), Qt::NoModifier);
            grid.viewport()->repaint();
            lookup.samples.push_back(millisecondsSince(start));

            const RWCString prefix = toRWCString(unicode.left(i + 1));
            const Clock::time_point searchStart = Clock::now();
            int row = 0;
            searchRows.findRow(row, prefix, RWCString());
            findOnly.samples.push_back(millisecondsSince(searchStart));
            const Clock::time_point plainStart = Clock::now();
            const int found = plainLoop(plainRows, prefix);
            loop.samples.push_back(millisecondsSince(plainStart));
            const Clock::time_point binaryStart = Clock::now();
            const int inMemory = binarySearch(names, prefix);
            binary.samples.push_back(millisecondsSince(binaryStart));
            (found == dialog.currentRow() ? answered : missed) += 1;
            binaryMissed += inMemory == found ? 0 : 1;
        }
    }
    fs::remove_all(folder);

    const double lookupMean = lookup.mean(), loopMean = loop.mean();
    std::printf("table: %d rows, %zu municipalities; %zu characters typed\n", table.rows,
                table.municipalities.size(), lookup.samples.size());
    std::printf("dialog search (key, search, selection, repaint): mean %.3f ms, 95%% %.3f ms, max %.3f ms\n",
                lookupMean, lookup.percentile(0.95), lookup.percentile(1.0));
    std::printf("  of which the search in the table file:        mean %.3f ms, 95%% %.3f ms, max %.3f ms\n",
                findOnly.mean(), findOnly.percentile(0.95), findOnly.percentile(1.0));
    std::printf("plain loop over the rows:                       mean %.3f ms, 95%% %.3f ms, max %.3f ms\n",
                loopMean, loop.percentile(0.95), loop.percentile(1.0));
    std::printf("binary search over the names in memory:        mean %.3f ms, 95%% %.3f ms, max %.3f ms\n",
                binary.mean(), binary.percentile(0.95), binary.percentile(1.0));
    std::printf("ratio dialog / binary search: %.1f; search in the table file / binary search: %.1f\n",
                binary.mean() > 0 ? lookupMean / binary.mean() : 0.0,
                binary.mean() > 0 ? findOnly.mean() / binary.mean() : 0.0);
    std::printf("ratio plain loop / dialog: %.1f; plain loop / search: %.0f\n",
                lookupMean > 0 ? loopMean / lookupMean : 0.0,
                findOnly.mean() > 0 ? loopMean / findOnly.mean() : 0.0);
    std::printf("same row as the plain loop: %d of %d (the binary search: %d)\n", answered, answered + missed,
                answered + missed - binaryMissed);
    std::printf("every character answered within one frame (16 ms): %s\n",
                lookup.percentile(1.0) < 16.0 ? "yes" : "no");
    return missed == 0 && binaryMissed == 0 ? 0 : 1;
}
