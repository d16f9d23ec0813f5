#include "forms/model/PageFiles.h"

#include "forms/model/FormModelEnvironment.h"

#include "core/NumberText.h"
#include "platform/rw/RWFile.h"
#include "platform/rw/RWPersist.h"
#include "platform/rw/cp1252.h"

#include <algorithm>
#include <map>
#include <string>

RWCString pageFileName(int kind, int pageKey) {
    RWCString name(std::to_string(pageKey));
    switch (kind) {
    case PAGE_CONTROLS:
        return name + ".ctl";
    case PAGE_GRAPHICS:
        return name + ".gra";
    case PAGE_PICTURE:
        return name + ".rgb";
    default:
        return name;
    }
}

std::filesystem::path pageFilePath(int kind, int pageKey) {
    const std::filesystem::path& folder = formModelEnvironment().programFolder;
    const std::string name = pageFileName(kind, pageKey).std();
    std::error_code ec;
    if (std::filesystem::exists(folder / name, ec)) {
        return folder / name;
    }
    // The installed files came from a file system that ignores case: 180001.CTL is 180001.ctl.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string found = it->path().filename().string();
        if (found.size() == name.size() && toLower(RWCString(found)) == toLower(RWCString(name))) {
            return it->path();
        }
    }
    return folder / name;
}

RWCString pageFileRWName(int kind, int pageKey) {
    return utf8ToCp1252(pageFilePath(kind, pageKey).string());
}

namespace {

bool isPageFileOf(const std::string& name, const std::string& formNo) {
    // The form number, exactly three more characters, and ".ctl" (the installed files came from a
    // file system that ignores case).
    if (name.size() != formNo.size() + 3 + 4 || !name.starts_with(formNo)) {
        return false;
    }
    return toLower(RWCString(name.substr(name.size() - 4))) == ".ctl";
}

} // namespace

std::vector<int> findPageKeys(int formNo) {
    // Every copy of a form asks again (a list of a hundred copies a hundred times); the folder is
    // read again only when it changed since.
    struct Seen {
        std::filesystem::file_time_type changed;
        std::vector<int> keys;
    };
    static std::map<std::pair<std::filesystem::path, int>, Seen> seen;
    const std::filesystem::path& folder = formModelEnvironment().programFolder;
    std::error_code changedError;
    const std::filesystem::file_time_type changed = std::filesystem::last_write_time(folder, changedError);
    const auto known = seen.find({folder, formNo});
    if (!changedError && known != seen.end() && known->second.changed == changed) {
        return known->second.keys;
    }
    std::vector<int> keys;
    const std::string prefix = std::to_string(formNo);
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (isPageFileOf(name, prefix)) {
            keys.push_back(stringToInt(RWCString(name.substr(0, name.size() - 4))));
        }
    }
    std::sort(keys.begin(), keys.end());
    if (!changedError) {
        seen[{folder, formNo}] = Seen{changed, keys};
    }
    return keys;
}

int pageOrdinalOfKey(int pageKey) {
    const std::vector<int> keys = findPageKeys(pageKey / 1000);
    return 1 + static_cast<int>(std::count_if(keys.begin(), keys.end(), [&](int k) { return k < pageKey; }));
}

namespace {

template <class Record, class ReadOne>
CPageFileContents<Record> readPageFile(const RWCString& name, ReadOne readOne) {
    CPageFileContents<Record> contents;
    RWFile file(name, "rb");
    contents.readable = rwReadable(file);
    try {
        while (rwReadable(file)) {
            Record record;
            readOne(file, record);
            if (!rwReadable(file)) {
                break;
            }
            contents.records.push_back(std::move(record));
        }
    } catch (const RWInternalErr&) {
        contents.badReference = true;
    }
    return contents;
}

} // namespace

CPageFileContents<CControlData> readControlFile(const RWCString& name) {
    return readPageFile<CControlData>(name, [](RWFile& f, CControlData& r) { readControlData(f, r); });
}

CPageFileContents<CGraphicItem> readGraphicsFile(const RWCString& name) {
    return readPageFile<CGraphicItem>(name, [](RWFile& f, CGraphicItem& g) { readGraphicItem(f, g); });
}
