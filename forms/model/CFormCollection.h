#pragma once
// The form instances of an open document, addressed by (form number, copy number), with the
// navigation over copies, enclosures, series and pages that the form classes and the view use.

#include "forms/model/CFormItem.h"

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

class StorableStream;

using CForm2Dlist = std::list<std::unique_ptr<CFormItem>>;

class CFormCollection {
public:
    CFormCollection() = default;
    CFormCollection(const CFormCollection&) = delete;
    CFormCollection& operator=(const CFormCollection&) = delete;

    std::int32_t ModelNo = 0;
    std::int32_t Type = 0;
    std::int32_t NoOfForms = 0;

    const CForm2Dlist& forms() const { return forms_; }
    void clear();

    CFormItem* findForm(std::int32_t formNo, std::int32_t copyNo) const;
    // The instance of serie 1 with that enclosure number.
    CFormItem* findFormByEncl(std::int32_t enclNo) const;
    CFormItem* findFormBySerie(std::int32_t enclNo, std::int32_t serieNo) const;

    std::int32_t getFirstCopy(std::int32_t formNo) const;
    std::int32_t getLastCopy(std::int32_t formNo) const;
    std::int32_t getPrevCopy(std::int32_t formNo, std::int32_t copyNo) const;
    std::int32_t getNextCopy(std::int32_t formNo, std::int32_t copyNo) const;
    // The copies that getFirstCopy and getNextCopy visit, from the first until the next is 0:
    // counted in one pass over the list.
    std::int32_t countCopies(std::int32_t formNo) const;
    // The passes over the whole list of instances that look-ups, navigation and removals have made
    // on this thread so far (for tests that a list of many copies costs no pass a copy).
    static std::size_t listPasses();
    std::int32_t getFirstEncl(std::int32_t serieNo) const;
    std::int32_t getLastEncl(std::int32_t serieNo) const;
    std::int32_t getPrevEncl(std::int32_t enclNo, std::int32_t serieNo) const;
    std::int32_t getNextEncl(std::int32_t enclNo, std::int32_t serieNo) const;
    std::int32_t getFirstSerie() const;
    std::int32_t getLastSerie() const;
    std::int32_t getNextSerie(std::int32_t serieNo) const;

    // Adds a new instance (which loads its pages) unless (form number, copy number) is present.
    void addForm(std::int32_t formNo, std::int32_t copyNo, std::int32_t enclNo, std::int32_t linkNo,
                 std::int32_t serieNo, std::uint32_t type);
    void removeForm(std::int32_t formNo, std::int32_t copyNo);
    // Appends an instance built elsewhere (reading a document builds the list this way).
    CFormItem& appendForm(std::unique_ptr<CFormItem> form);

    // Type, model number and form count, then the form records.
    void saveGuts(StorableStream& stream) const;
    // Appends the forms of the stream; the count always equals the list's length afterwards, also
    // when the stream failed part of the way.
    void restoreGuts(StorableStream& stream);

private:
    // An instance of the form whose pages are as they were loaded from whole page files, or null.
    const CFormItem* loadedCopyOf(std::int32_t formNo) const;

    CForm2Dlist forms_;
    // The instances by form and copy number, made at the first look-up after a change of the list
    // and after an instance was read anew in place (CFormItem::numbersReadInPlace); a look-up that
    // finds an instance whose numbers changed since makes it anew and looks again. A number that
    // the index does not hold is not in the list: a list of thousands of copies adds its copies
    // without a search of the list for each.
    struct IndexEntry {
        std::int64_t key;
        CFormItem* form;
    };
    void makeIndex() const;
    // The copy number that `choose` picks among the index's entries of the form (those of copies
    // 0 and above, then those below 0, each part ascending), or 0 for none; an entry whose
    // numbers changed since makes the index anew and the choice is made again.
    using CopyChooser = const IndexEntry* (*)(const IndexEntry* lo, const IndexEntry* mid,
                                              const IndexEntry* hi, std::int64_t key);
    std::int32_t chooseCopy(std::int32_t formNo, std::int32_t copyNo, CopyChooser choose) const;
    mutable std::vector<IndexEntry> index_;
    mutable bool indexed_ = false;
    mutable std::uint64_t indexedAtRead_ = 0;
    // The instance the index found last and its key: a form writes its fields one after the other
    // into one copy, so the next look-up is most often for it. Forgotten whenever the index is made
    // anew or an instance goes; an instance added goes after those of equal numbers, so the index
    // would still find this one first.
    mutable CFormItem* lastFound_ = nullptr;
    mutable std::int64_t lastFoundKey_ = 0;
};

// The form number of the first instance of form 300 in the serie, visited by ascending enclosure
// number; 0 when the serie has none.
std::int32_t findFormNoInGroup(const CFormCollection& collection, std::int32_t serieNo);
// A form instance and page named for messages and help keys: "Nr" + copy + "-" when the copy is
// above 1, the form's key, and "-" + the page's ordinal when a page key is given (Nr2-STATUSMOMS-3).
RWCString formEntryToString(std::int32_t formNo, std::int32_t copyNo, std::int32_t pageKey);
