/*
 * Keeps the form instances of a document in a list that owns them and answers look-ups and
 * navigation over their numbers. Questions about a form and copy number go through a sorted index
 * of raw pointers, built when first needed; questions about enclosures and series walk the list
 * instead. The index is trusted while indexed_ is set and no instance has been read anew in place,
 * and an entry about to be returned is checked against its instance's current numbers. Changes to
 * the list must therefore either update the index or clear indexed_. Adding a form asks findForm
 * first, which both rejects a duplicate and leaves the index ready for finding a copy to take
 * pages from.
 */
#include "forms/model/CFormCollection.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "forms/model/FormModelEnvironment.h"
#include "forms/model/Nearest.h"
#include "forms/model/PageFiles.h"

#include "platform/kit/StorableStream.h"

#include <string>

namespace {

// Every form record takes at least its seven numbers.
constexpr std::uint64_t kMinFormRecord = 7 * 4;

// One counter per thread, so passes made on another thread don't disturb a measurement taken on
// this one. Saving the list is not counted.
thread_local std::size_t passes = 0;

// Collects one number from the instances that match, in a single counted pass. The result keeps
// list order and duplicates, so a caller that needs sorted or distinct values must see to that
// itself.
template <class Match, class Value>
std::vector<int> valuesOf(const CForm2Dlist& forms, Match match, Value value) {
    ++passes;
    std::vector<int> values;
    for (const auto& f : forms) {
        if (match(*f)) {
            values.push_back(value(*f));
        }
    }
    return values;
}

std::vector<int> copiesOf(const CForm2Dlist& forms, std::int32_t formNo) {
    return valuesOf(
        forms, [&](const CFormItem& f) { return f.FormNo == formNo; },
        [](const CFormItem& f) { return f.MultNo; });
}

std::vector<int> enclosuresOf(const CForm2Dlist& forms, std::int32_t serieNo) {
    return valuesOf(
        forms, [&](const CFormItem& f) { return f.SerieNo == serieNo; },
        [](const CFormItem& f) { return f.EnclNoInternal; });
}

std::vector<int> series(const CForm2Dlist& forms) {
    return valuesOf(
        forms, [](const CFormItem&) { return true; }, [](const CFormItem& f) { return f.SerieNo; });
}

} // namespace

// Clearing indexed_ is what retires the index: its entries still point at the destroyed instances
// until makeIndex empties it. Type and ModelNo keep their values.
void CFormCollection::clear() {
    forms_.clear();
    indexed_ = false;
    lastFound_ = nullptr;
    NoOfForms = 0;
}

namespace {

// Packs both numbers into one sortable key, the form number in the upper 32 bits and the copy
// number in the lower. The copy goes in as unsigned so that a negative one cannot spill into the
// form's half. As a result -1 becomes 0xFFFFFFFF, and the negative copies of a form sort after its
// copies 0 and above.
std::int64_t formKeyOf(std::int32_t formNo, std::int32_t copyNo) {
    return (static_cast<std::int64_t>(formNo) << 32) | static_cast<std::uint32_t>(copyNo);
}

} // namespace

std::size_t CFormCollection::listPasses() {
    return passes;
}

// The entries borrow pointers to instances the list owns. Those stay valid while the list grows,
// since each instance is allocated on its own, and end when one is removed.
void CFormCollection::makeIndex() const {
    ++passes;
    index_.clear();
    index_.reserve(forms_.size());
    for (const auto& f : forms_) {
        index_.push_back({formKeyOf(f->FormNo, f->MultNo), f.get()});
    }
    // The first of equal instances in the list is the one found, as by the search.
    std::stable_sort(index_.begin(), index_.end(),
                     [](const IndexEntry& a, const IndexEntry& b) { return a.key < b.key; });
    indexed_ = true;
    // Remembers the count of in-place reads this index reflects; a later difference makes the next
    // look-up build it again.
    indexedAtRead_ = CFormItem::numbersReadInPlace();
    lastFound_ = nullptr;
}

CFormItem* CFormCollection::findForm(std::int32_t formNo, std::int32_t copyNo) const {
    // A list of a hundred copies is searched for every field a list form writes: through an index.
    const std::int64_t key = formKeyOf(formNo, copyNo);
    // The pointer is tested before it is followed, and the instance's own numbers are compared
    // too, because they are open to change without the collection noticing.
    if (lastFound_ && lastFoundKey_ == key && indexed_ && indexedAtRead_ == CFormItem::numbersReadInPlace() &&
        lastFound_->FormNo == formNo && lastFound_->MultNo == copyNo) {
        return lastFound_;
    }
    // Two rounds are enough: if the first meets an entry whose instance has other numbers by now,
    // the index is rebuilt and the second searches current ones.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!indexed_ || indexedAtRead_ != CFormItem::numbersReadInPlace()) {
            makeIndex();
        }
        const auto it = std::lower_bound(index_.begin(), index_.end(), key,
                                         [](const IndexEntry& e, std::int64_t k) { return e.key < k; });
        // lower_bound gives the first key not below the wanted one, so a missing copy lands on a
        // neighbour. With copies 1 and 4, asking for 2 lands on 4 and must be refused.
        if (it == index_.end() || it->key != key) {
            return nullptr;
        }
        if (it->form->FormNo == formNo && it->form->MultNo == copyNo) {
            lastFound_ = it->form;
            lastFoundKey_ = key;
            return it->form;
        }
        // Its numbers changed in place since the index was made.
        indexed_ = false;
    }
    return nullptr;
}

CFormItem* CFormCollection::findFormByEncl(std::int32_t enclNo) const {
    return findFormBySerie(enclNo, 1);
}

// Takes the first match in list order and makes a full pass when there is none; enclosure numbers
// have no index.
CFormItem* CFormCollection::findFormBySerie(std::int32_t enclNo, std::int32_t serieNo) const {
    ++passes;
    for (const auto& f : forms_) {
        if (f->SerieNo == serieNo && f->EnclNoInternal == enclNo) {
            return f.get();
        }
    }
    return nullptr;
}

// Finds the form's stretch of the index and lets the chooser pick from it. An answer of 0 stands
// for no copy as well as for a copy numbered 0, so callers cannot tell these apart.
std::int32_t CFormCollection::chooseCopy(std::int32_t formNo, std::int32_t copyNo, CopyChooser choose) const {
    const std::int64_t key = formKeyOf(formNo, copyNo);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!indexed_ || indexedAtRead_ != CFormItem::numbersReadInPlace()) {
            makeIndex();
        }
        const auto below = [](const IndexEntry& e, std::int64_t k) { return e.key < k; };
        const IndexEntry* begin = index_.data();
        const IndexEntry* end = begin + index_.size();
        // Three bounds split the stretch: lo to mid holds copies 0 and above, mid to hi those
        // below 0. INT_MIN has the lowest unsigned pattern of the negatives, 0x80000000, so it
        // marks mid; adding 2^31 gives the key just past copy -1, which is where the next form
        // number begins. For copies -1, 2 and 5, lo is at 2, mid at -1 and hi behind it.
        const IndexEntry* lo = std::lower_bound(begin, end, formKeyOf(formNo, 0), below);
        const IndexEntry* mid = std::lower_bound(lo, end, formKeyOf(formNo, INT_MIN), below);
        const IndexEntry* hi = std::lower_bound(mid, end, formKeyOf(formNo, INT_MIN) + (1LL << 31), below);
        const IndexEntry* chosen = choose(lo, mid, hi, key);
        if (!chosen) {
            return 0;
        }
        // Only the chosen entry is compared with its instance; a mismatch rebuilds the index and
        // runs the chooser once more.
        if (chosen->form->FormNo == formNo && formKeyOf(formNo, chosen->form->MultNo) == chosen->key) {
            return chosen->form->MultNo;
        }
        // Its numbers changed in place since the index was made.
        indexed_ = false;
    }
    return 0;
}

// The copies in ascending order are the entries from mid to hi (below 0), then from lo to mid.
namespace {

// Undoes the lower half of formKeyOf, so 0xFFFFFFFF comes back as -1.
std::int32_t copyOfKey(std::int64_t key) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(key & 0xFFFFFFFF));
}

} // namespace

std::int32_t CFormCollection::getFirstCopy(std::int32_t formNo) const {
    return chooseCopy(formNo, 0,
                      [](const IndexEntry* lo, const IndexEntry* mid, const IndexEntry* hi,
                         std::int64_t) -> const IndexEntry* {
                          // The lowest negative copy comes first if there is one, otherwise the
                          // lowest from 0 up. Copies -1, 2 and 5 give -1.
                          return mid < hi ? mid : lo < mid ? lo : nullptr;
                      });
}

std::int32_t CFormCollection::getLastCopy(std::int32_t formNo) const {
    return chooseCopy(formNo, 0,
                      [](const IndexEntry* lo, const IndexEntry* mid, const IndexEntry* hi,
                         std::int64_t) -> const IndexEntry* {
                          // Here the part from 0 up has precedence, so copies -1, 2 and 5 give 5.
                          // With negatives alone the last is the one nearest to 0.
                          return lo < mid ? mid - 1 : mid < hi ? hi - 1 : nullptr;
                      });
}

std::int32_t CFormCollection::getPrevCopy(std::int32_t formNo, std::int32_t copyNo) const {
    return chooseCopy(formNo, copyNo,
                      [](const IndexEntry* lo, const IndexEntry* mid, const IndexEntry* hi,
                         std::int64_t key) -> const IndexEntry* {
                          const auto below = [](const IndexEntry& e, std::int64_t k) { return e.key < k; };
                          // The given copy need not exist. For a positive one the nearest lower
                          // copy from 0 up is taken, and when there is none the step crosses to
                          // the highest negative: with -1, 2 and 5, the copy before 5 is 2 and the
                          // one before 2 is -1.
                          if (copyOfKey(key) > 0) {
                              const IndexEntry* at = std::lower_bound(lo, mid, key, below);
                              if (at > lo) {
                                  return at - 1;
                              }
                              return mid < hi ? hi - 1 : nullptr;
                          }
                          const IndexEntry* at = std::lower_bound(mid, hi, key, below);
                          // The key of copy 0 is below those of the negatives, so the search would
                          // stop at mid and find nothing before it. Moving to hi makes the highest
                          // negative copy the one before 0.
                          if (copyOfKey(key) == 0) {
                              at = hi;
                          }
                          return at > mid ? at - 1 : nullptr;
                      });
}

std::int32_t CFormCollection::getNextCopy(std::int32_t formNo, std::int32_t copyNo) const {
    return chooseCopy(formNo, copyNo,
                      [](const IndexEntry* lo, const IndexEntry* mid, const IndexEntry* hi,
                         std::int64_t key) -> const IndexEntry* {
                          // upper_bound steps past all entries with the given number, so
                          // duplicates of a copy cannot hold a walk in place.
                          const auto above = [](std::int64_t k, const IndexEntry& e) { return k < e.key; };
                          if (copyOfKey(key) < 0) {
                              const IndexEntry* at = std::upper_bound(mid, hi, key, above);
                              if (at < hi) {
                                  return at;
                              }
                              // After the last negative copy the walk goes on with the lowest from
                              // 0 up; with -1, 2 and 5, the copy after -1 is 2.
                              return lo < mid ? lo : nullptr;
                          }
                          const IndexEntry* at = std::upper_bound(lo, mid, key, above);
                          return at < mid ? at : nullptr;
                      });
}

// Duplicates count once, and copy 0 ends the count: copies 1, 2, 2 and 5 give 3, while -2, -1, 0
// and 1 give 2. If copy 0 is the lowest, the count is 0.
std::int32_t CFormCollection::countCopies(std::int32_t formNo) const {
    std::vector<int> copies = copiesOf(forms_, formNo);
    std::sort(copies.begin(), copies.end());
    copies.erase(std::unique(copies.begin(), copies.end()), copies.end());
    // The visit starts at the lowest copy and stops where the next copy is 0.
    const auto zero = std::find(copies.begin(), copies.end(), 0);
    return static_cast<std::int32_t>(zero - copies.begin());
}

// The enclosure and serie look-ups below gather their numbers afresh, one pass a call, so they
// need no upkeep when the list changes.
std::int32_t CFormCollection::getFirstEncl(std::int32_t serieNo) const {
    return nearest::first(enclosuresOf(forms_, serieNo));
}

std::int32_t CFormCollection::getLastEncl(std::int32_t serieNo) const {
    return nearest::last(enclosuresOf(forms_, serieNo));
}

std::int32_t CFormCollection::getPrevEncl(std::int32_t enclNo, std::int32_t serieNo) const {
    return nearest::previous(enclosuresOf(forms_, serieNo), enclNo);
}

std::int32_t CFormCollection::getNextEncl(std::int32_t enclNo, std::int32_t serieNo) const {
    return nearest::next(enclosuresOf(forms_, serieNo), enclNo);
}

std::int32_t CFormCollection::getFirstSerie() const {
    return nearest::first(series(forms_));
}

std::int32_t CFormCollection::getLastSerie() const {
    return nearest::last(series(forms_));
}

std::int32_t CFormCollection::getNextSerie(std::int32_t serieNo) const {
    return nearest::next(series(forms_), serieNo);
}

void CFormCollection::addForm(std::int32_t formNo, std::int32_t copyNo, std::int32_t enclNo,
                              std::int32_t linkNo, std::int32_t serieNo, std::uint32_t type) {
    // This call must come before loadedCopyOf, which reads the index without checking that it is
    // current.
    if (findForm(formNo, copyNo)) {
        return;
    }
    // A further copy of a form takes its pages as a copy loaded before took them from the page
    // files: a list of a hundred copies would otherwise look at the folder and read the same
    // control files for every copy.
    if (const CFormItem* loaded = loadedCopyOf(formNo)) {
        appendForm(std::make_unique<CFormItem>(formNo, copyNo, enclNo, linkNo, serieNo, type, *loaded));
        return;
    }
    appendForm(std::make_unique<CFormItem>(formNo, copyNo, enclNo, linkNo, serieNo, type));
}

const CFormItem* CFormCollection::loadedCopyOf(std::int32_t formNo) const {
    // findForm made the index; the entries of one form number stand together in it.
    const std::int64_t lowest = formKeyOf(formNo, 0);
    // Starting at copy 0 covers the negative copies too, as they sort behind the others of the
    // same form. The shifted key gives back the form number and ends the walk at the next form.
    for (auto it = std::lower_bound(index_.begin(), index_.end(), lowest,
                                    [](const IndexEntry&e, std::int64_t k) { return e.key < k; });
         it != index_.end() && (it->key >> 32) == formNo; ++it) {
        // The form number is compared again with the instance itself, since it may have changed
        // after the index was made.
        if (it->form->FormNo == formNo && it->form->hasLoadedLayout()) {
            return it->form;
        }
    }
    return nullptr;
}

// Removes the first match in list order; others with the same numbers stay, and an unknown pair
// changes nothing.
void CFormCollection::removeForm(std::int32_t formNo, std::int32_t copyNo) {
    ++passes;
    for (auto it = forms_.begin(); it != forms_.end(); ++it) {
        if ((*it)->FormNo == formNo && (*it)->MultNo == copyNo) {
            forms_.erase(it);
            // The index still points at the instance just destroyed, and lastFound_ may as well,
            // so both must be dropped before the next look-up.
            indexed_ = false;
            lastFound_ = nullptr;
            NoOfForms = static_cast<std::int32_t>(forms_.size());
            return;
        }
    }
}

// Takes ownership of an instance that must not be null. Equal numbers are not rejected here; that
// check belongs to addForm.
CFormItem& CFormCollection::appendForm(std::unique_ptr<CFormItem> form) {
    forms_.push_back(std::move(form));
    // Inserting into a live index spares a rebuild for each added form. Without one there is
    // nothing to update, and the next look-up builds it from the list.
    if (indexed_) {
        // The new instance goes after the ones of equal numbers, as it stands after them in the
        // list.
        CFormItem* added = forms_.back().get();
        const IndexEntry entry{formKeyOf(added->FormNo, added->MultNo), added};
        index_.insert(
            std::upper_bound(index_.begin(), index_.end(), entry,
                             [](const IndexEntry& a, const IndexEntry& b) { return a.key < b.key; }),
            entry);
    }
    NoOfForms = static_cast<std::int32_t>(forms_.size());
    return *forms_.back();
}

// The order of the numbers must match restoreGuts. The count is written ahead of the records, so a
// stream that fails midway holds fewer forms than it announces.
void CFormCollection::saveGuts(StorableStream& stream) const {
    stream.putInt32(Type);
    stream.putInt32(ModelNo);
    stream.putInt32(static_cast<std::int32_t>(forms_.size()));
    for (const auto& f : forms_) {
        if (!stream.good()) {
            break;
        }
        f->saveGuts(stream);
    }
}

void CFormCollection::restoreGuts(StorableStream& stream) {
    std::int32_t type = 0, modelNo = 0, count = 0;
    stream.getInt32(type);
    stream.getInt32(modelNo);
    stream.getInt32(count);
    Type = type;
    ModelNo = modelNo;
    // A refused count leaves the list as it was, though Type and ModelNo have been replaced by
    // then.
    if (!stream.expectRecords(count, kMinFormRecord)) {
        return;
    }
    for (std::int32_t i = 0; i < count && stream.good(); ++i) {
        auto form = std::make_unique<CFormItem>();
        // The form is read before it is appended, so that a live index files it under its real
        // numbers and not under those of a blank form. One whose reading fails partway is still
        // appended, and then the loop stops.
        form->restoreGuts(stream);
        appendForm(std::move(form));
    }
}

std::int32_t findFormNoInGroup(const CFormCollection& collection, std::int32_t serieNo) {
    // An enclosure number of 0 ends the walk, as 0 is the answer for no further one. Each round
    // makes a pass to find the form and another for the next number.
    for (std::int32_t encl = collection.getFirstEncl(serieNo); encl != 0;
         encl = collection.getNextEncl(encl, serieNo)) {
        const CFormItem* form = collection.findFormBySerie(encl, serieNo);
        if (form && form->FormNo == 300) {
            return form->FormNo;
        }
    }
    return 0;
}

RWCString formEntryToString(std::int32_t formNo, std::int32_t copyNo, std::int32_t pageKey) {
    RWCString entry;
    if (copyNo > 1) {
        entry += "Nr" + RWCString(std::to_string(copyNo)) + "-";
    }
    // Both the lookup function and its result may be null; the entry then lacks the form's key but
    // keeps its other parts. Copy 2 with no key and no page gives "Nr2-".
    const auto lookup = formModelEnvironment().formNoToString;
    if (lookup) {
        const int number = formNo;
        if (const char* key = lookup(&number)) {
            entry += key;
        }
    }
    if (pageKey > 0) {
        entry += "-" + RWCString(std::to_string(pageOrdinalOfKey(pageKey)));
    }
    return entry;
}
