#pragma once
// One form instance of a document: one copy of one numbered form, its place in the document's series
// and enclosures, its type word with the form marks, and its pages.

#include "forms/model/CPageItem.h"

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <vector>

class StorableStream;

using CPage2Dlist = std::list<std::unique_ptr<CPageItem>>;

class CFormItem {
public:
    // The instance a stream is read into: every number 0 but SerieNo 1, no pages.
    CFormItem() = default;
    // Stores the six values, then loads the pages from the form's page files.
    CFormItem(std::int32_t formNo, std::int32_t copyNo, std::int32_t enclNo, std::int32_t linkNo,
              std::int32_t serieNo, std::uint32_t type);
    // Stores the six values, then makes the pages from the readings of the page files that
    // `loaded` was made from (see hasLoadedLayout), without looking at the files again.
    CFormItem(std::int32_t formNo, std::int32_t copyNo, std::int32_t enclNo, std::int32_t linkNo,
              std::int32_t serieNo, std::uint32_t type, const CFormItem& loaded);

    std::int32_t FormNo = 0;
    std::int32_t MultNo = 0;
    std::int32_t EnclNoInternal = 0;
    std::int32_t LinkNo = 0;
    std::int32_t SerieNo = 1;
    std::uint32_t Type = 0;
    std::int32_t NoOfPages = 0;

    const CPage2Dlist& pages() const { return pages_; }
    CPageItem& appendPage(std::unique_ptr<CPageItem> page);
    // One page item per control file of the form, in ascending page key.
    void loadPages();
    void clearPages();
    // True while the pages are as loadPages made them from control files that were read whole; a
    // page added or the pages cleared since end it.
    bool hasLoadedLayout() const { return loadedLayout_.has_value(); }

    CPageItem* findPage(std::int32_t pageKey) const;
    std::int32_t getFirstPage() const;
    std::int32_t getLastPage() const;
    std::int32_t getPrevPage(std::int32_t pageKey) const;
    std::int32_t getNextPage(std::int32_t pageKey) const;

    // Type, form number, copy, enclosure, link and serie numbers and the page count, then the pages.
    void saveGuts(StorableStream& stream) const;
    // Reads the record and its pages from the stream alone; no page file is read.
    void restoreGuts(StorableStream& stream);
    // How many times an instance that had numbers was read anew (its numbers changed in place),
    // on every thread: an index of instances by their numbers older than that is made anew.
    static std::uint64_t numbersReadInPlace();

private:
    // The page keys and the readings of their control files that the pages were made from.
    struct CLoadedPage {
        std::int32_t pageKey;
        std::shared_ptr<const CPageFileContents<CControlData>> controls;
    };
    CPage2Dlist pages_;
    std::optional<std::vector<CLoadedPage>> loadedLayout_;
};
