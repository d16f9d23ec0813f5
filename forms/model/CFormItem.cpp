/*
 * Holds one form instance: its identifying numbers and the pages it owns. Pages come from page
 * files, from the layout remembered by another instance of the form, or from a stream. That layout
 * is kept while the pages are just what whole page files gave, and adding or clearing pages drops
 * it. Reading an instance over existing numbers also raises a shared counter, by which collections
 * learn that their index is out of date.
 */
#include "forms/model/CFormItem.h"

#include "forms/model/Nearest.h"
#include "forms/model/PageFiles.h"

#include "platform/kit/StorableStream.h"

#include <atomic>

namespace {

// Every page record takes at least its type, key and field count.
constexpr std::uint64_t kMinPageRecord = 3 * 4;

} // namespace

CFormItem::CFormItem(std::int32_t formNo, std::int32_t copyNo, std::int32_t enclNo, std::int32_t linkNo,
                     std::int32_t serieNo, std::uint32_t type)
    : FormNo(formNo), MultNo(copyNo), EnclNoInternal(enclNo), LinkNo(linkNo), SerieNo(serieNo), Type(type) {
    loadPages();
}

// Builds the pages from the controls another instance has already read, which avoids going to the
// page files again. If that instance has no layout to offer, the files are read as in the other
// constructor. The source should be of the same form number, since its page keys are taken over as
// they are.
CFormItem::CFormItem(std::int32_t formNo, std::int32_t copyNo, std::int32_t enclNo, std::int32_t linkNo,
                     std::int32_t serieNo, std::uint32_t type, const CFormItem& loaded)
    : FormNo(formNo), MultNo(copyNo), EnclNoInternal(enclNo), LinkNo(linkNo), SerieNo(serieNo), Type(type) {
    if (!loaded.loadedLayout_) {
        loadPages();
        return;
    }
    for (const CLoadedPage& page : *loaded.loadedLayout_) {
        appendPage(std::make_unique<CPageItem>(page.pageKey, 0, *page.controls));
    }
    // Must follow the loop, because appendPage resets the layout with each page. Once set, it lets
    // this instance serve as the source for further copies.
    loadedLayout_ = loaded.loadedLayout_;
}

CPageItem& CFormItem::appendPage(std::unique_ptr<CPageItem> page) {
    pages_.push_back(std::move(page));
    // An added page means the pages may no longer equal what the files gave, so the layout must
    // not be handed to other copies. Code that wants to keep a layout sets it after its last
    // append.
    loadedLayout_.reset();
    NoOfPages = static_cast<std::int32_t>(pages_.size());
    return *pages_.back();
}

void CFormItem::loadPages() {
    std::vector<CLoadedPage> layout;
    // Pages already present rule out a layout from the start, as it would describe just the ones
    // loaded here.
    bool whole = pages_.empty();
    for (int pageKey : findPageKeys(FormNo)) {
        auto controls = CPageItem::readControls(pageKey);
        // One unreadable page or bad reference spoils the layout for good. The page itself is
        // still added, but later copies read the files for themselves.
        whole = whole && controls->readable && !controls->badReference;
        appendPage(std::make_unique<CPageItem>(pageKey, 0, *controls));
        // The controls are moved away here, so the page that is built from them has to come first.
        layout.push_back({pageKey, std::move(controls)});
    }
    // A form without page files ends up with an empty layout that is nevertheless set, so copies
    // made from it get no pages and do not search either.
    if (whole) {
        loadedLayout_ = std::move(layout);
    }
}

void CFormItem::clearPages() {
    pages_.clear();
    loadedLayout_.reset();
    NoOfPages = 0;
}

// Gives the first page with that key, or null. The page stays owned by this instance, and the
// pointer ends with clearPages.
CPageItem* CFormItem::findPage(std::int32_t pageKey) const {
    for (const auto& p : pages_) {
        if (p->PageNo == pageKey) {
            return p.get();
        }
    }
    return nullptr;
}

namespace {

// Gathers the keys in stored order, unsorted, anew for each navigation call, so no cached list has
// to follow changes to the pages.
std::vector<int> pageKeys(const CPage2Dlist& pages) {
    std::vector<int> keys;
    keys.reserve(pages.size());
    for (const auto& p : pages) {
        keys.push_back(p->PageNo);
    }
    return keys;
}

} // namespace

std::int32_t CFormItem::getFirstPage() const {
    return nearest::first(pageKeys(pages_));
}

std::int32_t CFormItem::getLastPage() const {
    return nearest::last(pageKeys(pages_));
}

std::int32_t CFormItem::getPrevPage(std::int32_t pageKey) const {
    return nearest::previous(pageKeys(pages_), pageKey);
}

std::int32_t CFormItem::getNextPage(std::int32_t pageKey) const {
    return nearest::next(pageKeys(pages_), pageKey);
}

// Writes seven numbers ahead of the pages, in the order restoreGuts reads them; the collection's
// minimum record size of 28 bytes counts on exactly these.
void CFormItem::saveGuts(StorableStream& stream) const {
    stream.putUInt32(Type);
    stream.putInt32(FormNo);
    stream.putInt32(MultNo);
    stream.putInt32(EnclNoInternal);
    stream.putInt32(LinkNo);
    stream.putInt32(SerieNo);
    stream.putInt32(static_cast<std::int32_t>(pages_.size()));
    for (const auto& p : pages_) {
        if (!stream.good()) {
            break;
        }
        p->saveGuts(stream);
    }
}

namespace {

// Shared by all instances and threads. Readers just compare it with an earlier value and draw no
// conclusion about other data from it, so relaxed ordering is enough.
std::atomic<std::uint64_t> numbersRead{0};

} // namespace

std::uint64_t CFormItem::numbersReadInPlace() {
    return numbersRead.load(std::memory_order_relaxed);
}

void CFormItem::restoreGuts(StorableStream& stream) {
    // An instance with both numbers at 0 is taken as newly made and not yet indexed, so loading a
    // document does not cause a rebuild for each form. Otherwise the counter goes up, since an
    // index may hold this instance under its old numbers.
    if (FormNo != 0 || MultNo != 0) {
        numbersRead.fetch_add(1, std::memory_order_relaxed);
    }
    // A number that cannot be read counts as 0.
    std::uint32_t type = 0;
    std::int32_t formNo = 0, multNo = 0, enclNo = 0, linkNo = 0, serieNo = 0, count = 0;
    stream.getUInt32(type);
    stream.getInt32(formNo);
    stream.getInt32(multNo);
    stream.getInt32(enclNo);
    stream.getInt32(linkNo);
    stream.getInt32(serieNo);
    stream.getInt32(count);
    Type = type;
    FormNo = formNo;
    MultNo = multNo;
    EnclNoInternal = enclNo;
    LinkNo = linkNo;
    SerieNo = serieNo;
    // By this point the numbers have been replaced, even if the page count is refused and no page
    // is read.
    if (!stream.expectRecords(count, kMinPageRecord)) {
        return;
    }
    // Pages are added behind those already held. A page whose reading fails partway is kept, and
    // the loop ends after it.
    for (std::int32_t i = 0; i < count && stream.good(); ++i) {
        auto page = std::make_unique<CPageItem>();
        page->restoreGuts(stream);
        appendPage(std::move(page));
    }
}
