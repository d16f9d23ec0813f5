#include "forms/model/PageFiles.h"

#include "forms/model/FormModelEnvironment.h"

#include "core/NumberText.h"
#include "platform/rw/RWFile.h"
#include "platform/rw/RWPersist.h"
#include "platform/rw/cp1252.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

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

namespace {

// The names of a folder's entries, looked at once while its entries stay as they were.
std::shared_ptr<const std::vector<std::string>> folderNames(const std::filesystem::path& folder);

std::shared_ptr<const std::vector<std::string>> programFolderNames() {
    return folderNames(formModelEnvironment().programFolder);
}

} // namespace

std::filesystem::path pageFilePath(int kind, int pageKey) {
    const std::filesystem::path& folder = formModelEnvironment().programFolder;
    const std::string name = pageFileName(kind, pageKey).std();
    std::error_code ec;
    if (std::filesystem::exists(folder / name, ec)) {
        return folder / name;
    }
    // The installed files came from a file system that ignores case: 180001.CTL is 180001.ctl.
    const RWCString wanted = toLower(RWCString(name));
    const auto names = programFolderNames();
    for (const std::string& found : *names) {
        if (found.size() == name.size() && toLower(RWCString(found)) == wanted) {
            return folder / found;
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

namespace {

// What a look at the program folder found, kept while the folder and the file are as they were: a
// list of a hundred copies of a form would otherwise scan the folder and read and parse the same
// control file for every copy. A file written anew (a new time or size) or a folder whose entries
// changed is read again.
struct CFolderLook {
    std::filesystem::file_time_type folderTime;
    std::vector<int> keys;
};
struct CControlFileLook {
    struct timespec time {};
    std::uintmax_t size = 0;
    std::shared_ptr<const CPageFileContents<CControlData>> contents;
};
std::mutex lookMutex;

// A time stamp is whole ticks of a coarse clock: a file written twice within one tick keeps its
// time. What was looked at while its time was that recent is not kept.
bool settled(std::filesystem::file_time_type time) {
    return std::filesystem::file_time_type::clock::now() - time > std::chrono::seconds(2);
}
std::map<std::pair<std::string, int>, CFolderLook> pageKeyLooks;
std::map<std::string, CControlFileLook> controlFileLooks;
struct CFolderNames {
    std::filesystem::file_time_type folderTime;
    std::shared_ptr<const std::vector<std::string>> names;
};
std::map<std::string, CFolderNames> folderNameLooks;

std::vector<int> scanPageKeys(int formNo);

std::shared_ptr<const std::vector<std::string>> folderNames(const std::filesystem::path& folder) {
    const auto scan = [&] {
        auto names = std::make_shared<std::vector<std::string>>();
        std::error_code ec;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            names->push_back(it->path().filename().string());
        }
        return std::shared_ptr<const std::vector<std::string>>(std::move(names));
    };
    std::error_code ec;
    const auto folderTime = std::filesystem::last_write_time(folder, ec);
    if (ec) {
        return scan();
    }
    {
        const std::lock_guard lock(lookMutex);
        if (const auto it = folderNameLooks.find(folder.string());
            it != folderNameLooks.end() && it->second.folderTime == folderTime) {
            return it->second.names;
        }
    }
    auto names = scan();
    if (settled(folderTime)) {
        const std::lock_guard lock(lookMutex);
        folderNameLooks[folder.string()] = {folderTime, names};
    }
    return names;
}

} // namespace

void lookAtPageFolder(const std::filesystem::path& folder) {
    folderNames(folder);
}

std::vector<int> findPageKeys(int formNo) {
    const std::filesystem::path& folder = formModelEnvironment().programFolder;
    std::error_code ec;
    const auto folderTime = std::filesystem::last_write_time(folder, ec);
    if (ec) {
        return scanPageKeys(formNo);
    }
    const auto key = std::make_pair(folder.string(), formNo);
    {
        const std::lock_guard lock(lookMutex);
        if (const auto it = pageKeyLooks.find(key);
            it != pageKeyLooks.end() && it->second.folderTime == folderTime) {
            return it->second.keys;
        }
    }
    std::vector<int> keys = scanPageKeys(formNo);
    if (settled(folderTime)) {
        const std::lock_guard lock(lookMutex);
        pageKeyLooks[key] = {folderTime, keys};
    }
    return keys;
}

namespace {

std::vector<int> scanPageKeys(int formNo) {
    std::vector<int> keys;
    const std::string prefix = std::to_string(formNo);
    const auto names = programFolderNames();
    for (const std::string& name : *names) {
        if (isPageFileOf(name, prefix)) {
            keys.push_back(stringToInt(RWCString(name.substr(0, name.size() - 4))));
        }
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace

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
    return *readSharedControlFile(name);
}

std::shared_ptr<const CPageFileContents<CControlData>> readSharedControlFile(const RWCString& name) {
    const auto read = [&] {
        return std::make_shared<const CPageFileContents<CControlData>>(
            readPageFile<CControlData>(name, [](RWFile& f, CControlData& r) { readControlData(f, r); }));
    };
    const std::filesystem::path path(cp1252ToUtf8(name));
    // One look at the file gives both its time and its size.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return read();
    }
    const auto size = static_cast<std::uintmax_t>(st.st_size);
    const auto sameTime = [&](const struct timespec& t) {
        return t.tv_sec == st.st_mtim.tv_sec && t.tv_nsec == st.st_mtim.tv_nsec;
    };
    {
        const std::lock_guard lock(lookMutex);
        if (const auto it = controlFileLooks.find(path.string());
            it != controlFileLooks.end() && sameTime(it->second.time) && it->second.size == size) {
            return it->second.contents;
        }
    }
    auto contents = read();
    if (std::time(nullptr) - st.st_mtim.tv_sec > 2) {
        const std::lock_guard lock(lookMutex);
        controlFileLooks[path.string()] = {st.st_mtim, size, contents};
    }
    return contents;
}

CPageFileContents<CGraphicItem> readGraphicsFile(const RWCString& name) {
    return readPageFile<CGraphicItem>(name, [](RWFile& f, CGraphicItem& g) { readGraphicItem(f, g); });
}
