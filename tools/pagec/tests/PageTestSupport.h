#pragma once
// Fixtures of the page-source tests: the authored sources of data/pages, the field numbers the
// forms' controllers read and write on each page, and a temporary folder.

#include "tools/pagec/PageSource.h"

#include "platform/testing/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace pagetest {

inline std::vector<std::filesystem::path> authoredSources() {
    std::vector<std::filesystem::path> sources;
    for (const auto& entry : std::filesystem::directory_iterator(KELMO_PAGE_SOURCES)) {
        const std::string extension = entry.path().extension().string();
        if (extension == ".page" || extension == ".lines") {
            sources.push_back(entry.path());
        }
    }
    std::sort(sources.begin(), sources.end());
    return sources;
}

inline std::vector<int> range(int first, int last) {
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n) {
        numbers.push_back(n);
    }
    return numbers;
}

inline std::vector<int> joined(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> all;
    for (const auto& p : parts) {
        all.insert(all.end(), p.begin(), p.end());
    }
    return all;
}

// The fields of `count` rows `step` apart whose row 0 holds `fields`.
inline std::vector<int> rows(std::initializer_list<int> fields, int step, int count) {
    std::vector<int> numbers;
    for (int r = 0; r < count; ++r) {
        for (const int f : fields) {
            numbers.push_back(f + r * step);
        }
    }
    return numbers;
}

// The fields the controllers of the forms fill, read and answer clicks on, by page key.
inline const std::map<int, std::vector<int>>& controllerFields() {
    static const std::map<int, std::vector<int>> fields = {
        // Client status sheet (all programs).
        {180000, joined({range(2, 12),
                         {15, 16, 17},
                         range(18, 24),
                         {38},
                         range(58, 64),
                         range(110, 112),
                         range(115, 126),
                         range(215, 226),
                         {300, 301, 400, 401, 402, 406, 409, 900, 901, 902, 950}})},
        // Client sheet.
        {190000, joined({range(2, 11),
                         {15},
                         range(20, 24),
                         {30, 31, 40, 50, 51, 52, 53, 60},
                         {300, 301, 400, 900, 903, 950}})},
        // To-do list.
        {451000, joined({{1, 2, 3, 4, 5, 7}, rows({10, 11, 12, 13, 14, 15, 16, 17, 18, 614, 620}, 10, 33)})},
        // Notes lists and the printed note.
        {452000,
         joined({{1, 2, 3, 4, 6, 7, 600, 601, 798, 901}, rows({10, 11, 12, 14, 16, 18, 614, 620}, 10, 33)})},
        {453000,
         joined({{1, 2, 3, 4, 6, 7, 600, 601, 798, 901}, rows({10, 11, 12, 14, 18, 614, 620}, 10, 33)})},
        {830000, joined({range(10, 18), {30}})},
        // Overview of the reports.
        {700000, joined({range(1, 4), range(6, 12), range(16, 20), {30}})},
        // Firm routines: the client and the staff choice, the notes grid and the buttons.
        {701000, joined({{5,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,  24,
                          25, 26, 27, 29, 30, 32, 33, 34, 35, 36, 37, 38, 40, 41, 200, 900},
                         {600, 610, 620, 630, 640, 650, 660, 669, 670, 680, 681, 690, 700, 710, 720, 730},
                         rows({50, 51, 52}, 10, 14),
                         rows({450, 451}, 10, 14),
                         range(950, 963),
                         {801, 802, 901, 902, 910, 911, 912, 914, 915, 916}})},
        // Material list.
        {800000, joined({{10, 11, 12, 901, 902, 903}, rows({20, 21, 22, 23, 24}, 10, 31)})},
        // Client document register.
        {806000, joined({{1, 600, 601, 610, 611, 612, 620, 625, 690, 691, 692, 910},
                         rows({3, 4, 5, 6, 7, 8}, 10, 33)})},
        // Reconciliation.
        {814000, joined({{603, 605, 606, 607, 608, 609, 610, 611, 616, 617, 910, 911},
                         rows({3, 10, 11, 12, 14, 16, 17, 18, 19, 402}, 10, 33)})},
        // Agreed engagements: the icon, the client and the 21 service cells of each row.
        {815000, joined({{2, 900, 901, 910},
                         rows({28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40,
                               41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52},
                              30, 29)})},
        // VAT periods, as the client status sheet opens them for a client.
        {816000, {15, 610, 611, 612, 613, 614}},
        // Client start page.
        {998000, {1, 2, 3, 11, 12, 13, 33, 602, 901, 902, 920, 921}},
    };
    return fields;
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A folder of its own, removed afterwards.
class TempFolder : public CTempFolder {
public:
    TempFolder() : CTempFolder("pagec") {}
};

} // namespace pagetest
