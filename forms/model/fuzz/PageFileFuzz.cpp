// Fuzz target: the bytes as a control file and as a graphics file, read by the records' reading
// contract and by the page loader. Any input ends in records or an error, never a crash or a hang.

#include "FuzzSupport.h"

#include "forms/model/CPageItem.h"
#include "forms/model/PageFiles.h"

#include <cstdint>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path program = fuzz::workFolder() / "program";
    for (const char* name : {"999001.ctl", "999001.gra"}) {
        std::ofstream out(program / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const auto controls = readControlFile(pageFileRWName(PAGE_CONTROLS, 999001));
    fuzz::check(controls.readable);
    // Every record takes at least its marker and ten numbers.
    fuzz::check(controls.records.size() * 41 <= size);
    const auto graphics = readGraphicsFile(pageFileRWName(PAGE_GRAPHICS, 999001));
    fuzz::check(graphics.records.size() * 5 <= size);
    for (CGraphicItem item : graphics.records) {
        item.scale(2.5f, 0.5f);
        item.offset(-3.0f, 7.0f);
    }

    CPageItem page(999001, 0);
    fuzz::check(page.NoOfFields == static_cast<std::int32_t>(controls.records.size()));
    CFieldValueTable values;
    page.collectFieldValues(values);
    page.textFieldsDiffer();
    page.numericFieldsDiffer();
    page.resetToDefaults();
    return 0;
}
