/*
 * Writes the two files of a compiled page, one for its controls and one for its graphics. Each is
 * first built whole in memory and then passed to writeWhole, which replaces the target by a
 * rename.
 */
#include "tools/pagec/PageOutput.h"

#include "forms/model/PageFiles.h"

#include "platform/rw/RWvstream.h"
#include "platform/rw/cp1252.h"

#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace {

void writeWhole(const CPageSource& source, const std::filesystem::path& path, const std::string& bytes) {
    // The process id keeps two runs writing the same page from sharing a temporary file. It lies
    // in the target's folder because a rename does not work across file systems.
    const std::filesystem::path temporary =
        path.parent_path() / (path.filename().string() + ".tmp" + std::to_string(::getpid()));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << bytes;
        // Closed before the test, so that errors from the last buffered bytes are seen too.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw CPageSourceError(source.file, 0,
                                   "sidfilen " + utf8ToCp1252(path.string()) + " kan inte skrivas");
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        throw CPageSourceError(source.file, 0,
                               "sidfilen " + utf8ToCp1252(path.string()) + " kan inte skrivas");
    }
}

} // namespace

// Keeps the order of the list, which for a page made of definition lines is the tab order.
std::string controlFileBytes(const CControlDlist& records) {
    std::ostringstream out;
    RWbostream stream(out);
    for (const auto& r : records) {
        writeControlDataToStream(stream, r);
    }
    return out.str();
}

std::string graphicsFileBytes(const CGraphicsDlist& items) {
    std::ostringstream out;
    RWbostream stream(out);
    for (const auto& item : items) {
        writeGraphicItemToStream(stream, item);
    }
    return out.str();
}

void writePageFiles(const CPageSource& source, const std::filesystem::path& folder) {
    std::error_code ec;
    // The result is not examined here: without the folder, writeWhole cannot open its file and
    // reports that.
    std::filesystem::create_directories(folder, ec);
    writeWhole(source, folder / pageFileName(PAGE_CONTROLS, source.pageKey).std(),
               controlFileBytes(source.page.controls));
    writeWhole(source, folder / pageFileName(PAGE_GRAPHICS, source.pageKey).std(),
               graphicsFileBytes(source.page.graphics));
}
