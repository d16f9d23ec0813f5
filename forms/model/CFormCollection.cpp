#include "forms/model/CFormCollection.h"

#include <algorithm>

#include "forms/model/FormModelEnvironment.h"
#include "forms/model/Nearest.h"
#include "forms/model/PageFiles.h"

#include "platform/kit/StorableStream.h"

#include <string>

namespace {

// Every form record takes at least its seven numbers.
constexpr std::uint64_t kMinFormRecord = 7 * 4;

template <class Match, class Value>
std::vector<int> valuesOf(const CForm2Dlist& forms, Match match, Value value) {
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

void CFormCollection::clear() {
    forms_.clear();
    indexed_ = false;
    lastFound_ = nullptr;
    NoOfForms = 0;
}

namespace {

std::int64_t formKeyOf(std::int32_t formNo, std::int32_t copyNo) {
    return (static_cast<std::int64_t>(formNo) << 32) | static_cast<std::uint32_t>(copyNo);
}

} // namespace

void CFormCollection::ensureIndex() const {
    if (indexed_) {
        return;
    }
    index_.clear();
    index_.reserve(forms_.size());
    for (const auto& f : forms_) {
        index_.push_back({formKeyOf(f->FormNo, f->MultNo), f.get()});
    }
    // The first of equal instances in the list is the one found, as by the search.
    std::stable_sort(index_.begin(), index_.end(),
                     [](const IndexEntry& a, const IndexEntry& b) { return a.key < b.key; });
    indexed_ = true;
}

CFormItem* CFormCollection::findForm(std::int32_t formNo, std::int32_t copyNo) const {
    // A form writes its fields one after the other into one instance: the instance found last is
    // tried first, while it is still in the document with those numbers.
    if (lastFound_ && lastFound_->FormNo == formNo && lastFound_->MultNo == copyNo) {
        return lastFound_;
    }
    // A list of a hundred copies is searched for every field a list form writes: through an index.
    ensureIndex();
    const std::int64_t key = formKeyOf(formNo, copyNo);
    const auto it = std::lower_bound(index_.begin(), index_.end(), key,
                                     [](const IndexEntry& e, std::int64_t k) { return e.key < k; });
    if (it != index_.end() && it->key == key && it->form->FormNo == formNo && it->form->MultNo == copyNo) {
        lastFound_ = it->form;
        return it->form;
    }
    for (const auto& f : forms_) {
        if (f->FormNo == formNo && f->MultNo == copyNo) {
            return f.get();
        }
    }
    return nullptr;
}

CFormItem* CFormCollection::findFormByEncl(std::int32_t enclNo) const {
    return findFormBySerie(enclNo, 1);
}

CFormItem* CFormCollection::findFormBySerie(std::int32_t enclNo, std::int32_t serieNo) const {
    for (const auto& f : forms_) {
        if (f->SerieNo == serieNo && f->EnclNoInternal == enclNo) {
            return f.get();
        }
    }
    return nullptr;
}

CFormCollection::CCopyRange CFormCollection::indexedCopies(std::int32_t formNo) const {
    ensureIndex();
    const auto below = [](const IndexEntry& e, std::int64_t k) { return e.key < k; };
    const auto from = std::lower_bound(index_.begin(), index_.end(), formKeyOf(formNo, 0), below);
    auto to = from;
    while (to != index_.end() && (to->key >> 32) == formNo) {
        // An instance whose numbers changed since the index was made: the list answers instead.
        if (to->form->FormNo != formNo || formKeyOf(formNo, to->form->MultNo) != to->key) {
            return {};
        }
        ++to;
    }
    return {index_.data() + (from - index_.begin()), index_.data() + (to - index_.begin()), true};
}

// The copies of one form stand together in the index, so that walking the copies of a list of a
// hundred copies looks at those copies only, rather than at every instance of the document for
// each step.
std::int32_t CFormCollection::getFirstCopy(std::int32_t formNo) const {
    const CCopyRange r = indexedCopies(formNo);
    if (!r.valid) {
        return nearest::first(copiesOf(forms_, formNo));
    }
    bool any = false;
    std::int32_t lowest = 0;
    for (const IndexEntry* e = r.from; e != r.to; ++e) {
        const std::int32_t copy = e->form->MultNo;
        lowest = any ? std::min(lowest, copy) : copy;
        any = true;
    }
    return lowest;
}

std::int32_t CFormCollection::getLastCopy(std::int32_t formNo) const {
    const CCopyRange r = indexedCopies(formNo);
    if (!r.valid) {
        return nearest::last(copiesOf(forms_, formNo));
    }
    bool any = false;
    std::int32_t highest = 0;
    for (const IndexEntry* e = r.from; e != r.to; ++e) {
        const std::int32_t copy = e->form->MultNo;
        highest = any ? std::max(highest, copy) : copy;
        any = true;
    }
    return highest;
}

std::int32_t CFormCollection::getPrevCopy(std::int32_t formNo, std::int32_t copyNo) const {
    const CCopyRange r = indexedCopies(formNo);
    if (!r.valid) {
        return nearest::previous(copiesOf(forms_, formNo), copyNo);
    }
    // The highest copy below, when there is one: none below is copyNo at or under the first.
    bool any = false;
    std::int32_t best = 0;
    for (const IndexEntry* e = r.from; e != r.to; ++e) {
        const std::int32_t copy = e->form->MultNo;
        if (copy < copyNo && (!any || copy > best)) {
            best = copy;
            any = true;
        }
    }
    return any ? best : 0;
}

std::int32_t CFormCollection::getNextCopy(std::int32_t formNo, std::int32_t copyNo) const {
    const CCopyRange r = indexedCopies(formNo);
    if (!r.valid) {
        return nearest::next(copiesOf(forms_, formNo), copyNo);
    }
    bool any = false;
    std::int32_t best = 0;
    for (const IndexEntry* e = r.from; e != r.to; ++e) {
        const std::int32_t copy = e->form->MultNo;
        if (copy > copyNo && (!any || copy < best)) {
            best = copy;
            any = true;
        }
    }
    return any ? best : 0;
}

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

std::int32_t CFormCollection::countCopies(std::int32_t formNo) const {
    const CCopyRange r = indexedCopies(formNo);
    if (!r.valid) {
        std::int32_t count = 0;
        for (std::int32_t c = getFirstCopy(formNo); c != 0; c = getNextCopy(formNo, c)) {
            ++count;
        }
        return count;
    }
    // The walk from the first copy upwards stops at a copy 0: the distinct copies below 0, and
    // those above it only when there is no copy 0. The index holds them by number, equal ones
    // together.
    std::int32_t below = 0, above = 0;
    bool zero = false;
    for (const IndexEntry* e = r.from; e != r.to; ++e) {
        const std::int32_t copy = e->form->MultNo;
        if (e != r.from && copy == (e - 1)->form->MultNo) {
            continue;
        }
        if (copy < 0) {
            ++below;
        } else if (copy == 0) {
            zero = true;
        } else {
            ++above;
        }
    }
    return zero ? below : below + above;
}

void CFormCollection::addForm(std::int32_t formNo, std::int32_t copyNo, std::int32_t enclNo,
                              std::int32_t linkNo, std::int32_t serieNo, std::uint32_t type) {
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
    // The entries of one form number stand together in the index.
    ensureIndex();
    const std::int64_t lowest = formKeyOf(formNo, 0);
    for (auto it = std::lower_bound(index_.begin(), index_.end(), lowest,
                                    [](const IndexEntry&e, std::int64_t k) { return e.key < k; });
         it != index_.end() && (it->key >> 32) == formNo; ++it) {
        if (it->form->FormNo == formNo && it->form->hasLoadedLayout()) {
            return it->form;
        }
    }
    return nullptr;
}

void CFormCollection::removeForm(std::int32_t formNo, std::int32_t copyNo) {
    for (auto it = forms_.begin(); it != forms_.end(); ++it) {
        if ((*it)->FormNo == formNo && (*it)->MultNo == copyNo) {
            forms_.erase(it);
            indexed_ = false;
            lastFound_ = nullptr;
            NoOfForms = static_cast<std::int32_t>(forms_.size());
            return;
        }
    }
}

CFormItem& CFormCollection::appendForm(std::unique_ptr<CFormItem> form) {
    forms_.push_back(std::move(form));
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
    if (!stream.expectRecords(count, kMinFormRecord)) {
        return;
    }
    for (std::int32_t i = 0; i < count && stream.good(); ++i) {
        auto form = std::make_unique<CFormItem>();
        form->restoreGuts(stream);
        appendForm(std::move(form));
    }
}

std::int32_t findFormNoInGroup(const CFormCollection& collection, std::int32_t serieNo) {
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
