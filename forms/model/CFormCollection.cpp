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
    NoOfForms = 0;
}

namespace {

std::int64_t formKeyOf(std::int32_t formNo, std::int32_t copyNo) {
    return (static_cast<std::int64_t>(formNo) << 32) | static_cast<std::uint32_t>(copyNo);
}

} // namespace

CFormItem* CFormCollection::findForm(std::int32_t formNo, std::int32_t copyNo) const {
    // A list of a hundred copies is searched for every field a list form writes: through an index.
    if (!indexed_) {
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
    const std::int64_t key = formKeyOf(formNo, copyNo);
    const auto it = std::lower_bound(index_.begin(), index_.end(), key,
                                     [](const IndexEntry& e, std::int64_t k) { return e.key < k; });
    if (it != index_.end() && it->key == key && it->form->FormNo == formNo && it->form->MultNo == copyNo) {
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

std::int32_t CFormCollection::getFirstCopy(std::int32_t formNo) const {
    return nearest::first(copiesOf(forms_, formNo));
}

std::int32_t CFormCollection::getLastCopy(std::int32_t formNo) const {
    return nearest::last(copiesOf(forms_, formNo));
}

std::int32_t CFormCollection::getPrevCopy(std::int32_t formNo, std::int32_t copyNo) const {
    return nearest::previous(copiesOf(forms_, formNo), copyNo);
}

std::int32_t CFormCollection::getNextCopy(std::int32_t formNo, std::int32_t copyNo) const {
    return nearest::next(copiesOf(forms_, formNo), copyNo);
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
    // findForm made the index; the entries of one form number stand together in it.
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
