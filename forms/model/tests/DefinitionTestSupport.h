#pragma once
// The items and records of the reference text tests/data/DefinitionBlocks.txt: one block of every
// kind, and control records with and without the lines the writer may leave out.

#include "forms/model/CControlData.h"
#include "forms/model/CGraphicItem.h"
#include "forms/model/DefinitionWriter.h"
#include "forms/model/FieldTypes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace definitiontest {

inline CGraphicsDlist referenceItems() {
    CGraphicsDlist items(15);
    auto it = items.begin();
    (it++)->setHeader(3, "Sida 3");
    (it++)->setBackgroundColor(255, 255, 224);
    (it++)->setTextColor(1, 2, 3);
    (it++)->setPen(0, 0, 128, 2, 3);
    (it++)->setBrush(10, 20, 30, 4);
    (it++)->setBrush(0, 51, 102, 99);
    (it++)->setFont("Arial", 0, 90, 700, 2, 900);
    (it++)->setTextItem(100, 200, 900, 260, "Kund \"AB\";");
    (it++)->setScreenText(0, -5, 10, 20, "");
    (it++)->setTextByNumber(1, 2, 3, 4, 7);
    (it++)->setLine(240, 480, 2400, 480);
    (it++)->setRectangle(0, 0, 100, 50);
    (it++)->setEllipse(10, 20, 30, 40);
    (it++)->setRoundRectangle(10, 20, 300, 400, 20, 30);
    (it++)->setCircle(200, 300, 50);
    return items;
}

// The third record has a type code without a name and an enabled value other than 0 and 1.
inline CControlDlist referenceRecords() {
    return {
        {100, 200, 380, 246, TEXT_FIELD | NO_ZERO_PRINT | TAB_MARK | OPTION_1, "d", 1, 10, 8, 12},
        {0, 0, 0, 0, DATE_FIELD | LONG_DATE | HYPERLINK_FIELD | FORCE_DECIMALS, "", 0, 8, 8, 0},
        {-1, -2, -3, -4, 0x3, "x", 2, 0, 0, 999},
    };
}

inline std::string referenceText() {
    std::ifstream in(KELMO_TEST_DATA "/DefinitionBlocks.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Two items are the same when they have the same kind and write the same block.
inline std::string blockOf(const CGraphicItem& item) {
    std::ostringstream out;
    CDefinitionTextStream s(out);
    writeGraphicBlock(s, item);
    return std::to_string(item.getKind()) + "\n" + out.str();
}

inline void expectSameItems(const CGraphicsDlist& a, const CGraphicsDlist& b) {
    ASSERT_EQ(a.size(), b.size());
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        EXPECT_EQ(blockOf(*i), blockOf(*j));
    }
}

} // namespace definitiontest
