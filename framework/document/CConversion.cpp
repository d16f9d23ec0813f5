#include "framework/document/CConversion.h"

#include "core/CTextList.h"
#include "core/FilesAndPaths.h"
#include "core/NumberText.h"
#include "core/SwedishText.h"
#include "platform/kit/StorableStream.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"
#include "platform/win/WinFiles.h"

#include <algorithm>

namespace {

// An object entry's tag: a new object, a reference to one read before, no object.
enum : std::uint8_t { kNewObject = 1, kObjectReference = 0, kNoObject = 2 };
// The bytes of the one class a conversion file may hold, with its terminating zero.
constexpr char kRuleClass[] = "Ci";
// The smallest rule entry: tag, number, name length, the name and three integers.
constexpr std::uint64_t kMinRuleEntry = 1 + 4 + 4 + sizeof kRuleClass + 3 * 4;

bool readRule(StorableStream& in, Ci& rule) {
    char tag = 0;
    std::int32_t number = 0;
    std::int32_t nameLength = 0;
    if (!in.getBytes(&tag, 1) || !in.getInt32(number) || !in.getInt32(nameLength)) {
        return false;
    }
    // Only new "Ci" objects are rules: a reference would put one rule in the list twice and "no
    // object" none at all, and any other class is none the program knows.
    if (static_cast<std::uint8_t>(tag) != kNewObject ||
        nameLength != static_cast<std::int32_t>(sizeof kRuleClass)) {
        in.fail("okänd post i konverteringsfilen"_cp);
        return false;
    }
    char name[sizeof kRuleClass];
    if (!in.getBytes(name, sizeof name) || !std::equal(name, name + sizeof name, kRuleClass)) {
        in.fail("okänd klass i konverteringsfilen"_cp);
        return false;
    }
    return in.getInt32(rule.oldId) && in.getInt32(rule.newId) && in.getInt32(rule.kind);
}

} // namespace

CConversion::CConversion(std::int32_t from, std::int32_t to, const RWCString& path)
    : fromVersion(from), toVersion(to) {
    chooseFile(path);
    loaded_ = load();
}

CConversion::~CConversion() = default;

void CConversion::chooseFile(const RWCString& path) {
    RWCString wanted;
    RWCString folder;
    if (path.isNull()) {
        wanted = intToString(fromVersion) + ".cnv";
        folder = getProgramFolder() + "/";
    } else {
        wanted = fileTitleOfPath(path) + extensionOfPath(path);
        folder = folderPartOfPath(path);
    }
    // The names are compared without regard to case; the file keeps the name it has on disk.
    CTextList names;
    WinFindData entry;
    WinFindHandle handle = 0;
    for (int more = findFiles(folder + "*.cnv", entry, handle, 1); more;
         more = findFiles({}, entry, handle, 0)) {
        if (!entry.isFolder) {
            names.insertSortedByLength(entry.name, 0);
        }
    }
    const RWCString sought = toLowerSwedish(wanted);
    for (const RWCString* name : names.list()) {
        if (toLowerSwedish(*name) == sought) {
            file = folder + *name;
            return;
        }
    }
    // Without a file of the document's version there is no rule: every field keeps its id.
}

bool CConversion::load() {
    info_ = std::make_unique<CConversionInfo>();
    if (file.isNull()) {
        return true;
    }
    StorableStream in(std::filesystem::path(winSystemPath(file)), StorableStream::restoring);
    auto rules = std::make_unique<std::vector<Ci>>();
    std::int32_t count = 0;
    if (in.good()) {
        in.getInt32(info_->flag);
        in.getInt32(info_->value1);
        in.getInt32(info_->value2);
        in.getInt32(info_->value3);
        in.getText(info_->text1);
        in.getText(info_->text2);
        in.getText(info_->text3);
        if (in.getInt32(count) && (count > maxRules || !in.expectRecords(count, kMinRuleEntry))) {
            in.fail("för många regler i konverteringsfilen"_cp);
        }
        for (std::int32_t i = 0; i < count && in.good(); ++i) {
            Ci rule;
            if (readRule(in, rule)) {
                rules->push_back(rule);
            }
        }
    }
    if (!in.good()) {
        // A broken file is refused whole: half a set of rules would convert some fields wrongly.
        *info_ = CConversionInfo();
        services().messageBox("Något har gått fel vid konvertering från "_cp + file, kBoxCaption,
                              MB_OK | MB_ICONERROR);
        return false;
    }
    rules_ = std::move(rules);
    return true;
}

bool CConversion::needsConversion() const {
    const bool older =
        (fromVersion != 0 && toVersion != 0 && fromVersion < toVersion) || fromVersion == 0 || toVersion == 0;
    return older && (file.isNull() || (loaded_ && rules_));
}

bool CConversion::mapId(std::int32_t& id, std::int32_t& kind, std::int32_t n) const {
    if (!info_ || !rules_) {
        return n == 0;
    }
    mappedId = n > 0 ? 0 : (info_->flag == 0 ? id : 0);
    mappedKind = 0;
    const std::int32_t start = mappedId;
    std::int32_t seen = 0;
    bool found = false;
    for (const Ci& rule : *rules_) {
        if (rule.oldId != id) {
            continue;
        }
        if (seen == n) {
            mappedId = rule.newId;
            mappedKind = rule.kind;
            found = true;
            break;
        }
        ++seen;
    }
    id = mappedId;
    kind = mappedKind;
    if (found) {
        return mappedId != 0;
    }
    return n == 0 && seen == 0 && start != 0;
}
