/*
 * Keeps the enclosure numbers and links of a serie consistent while forms are added, removed,
 * linked or renumbered. A link holds the enclosure number of another form, not a pointer, so a
 * step that gives a form a new number must also rewrite the links holding the old one. Adding,
 * removing and renumbering shift the main form so that it ends up behind the others. The forms
 * belong to the collection passed in, which must outlive this object, as must the modified flag
 * when one is given.
 */
#include "forms/model/CDocumentOperations.h"

#include <map>
#include <memory>
#include <set>
#include <utility>

namespace {

// The up-to-date bit of a form instance's type word.
constexpr std::uint32_t kUpToDate = 0x20000;

} // namespace

CDocumentOperations::CDocumentOperations(CFormCollection& forms, Rules rules, std::int32_t* modified)
    : forms_(forms), rules_(std::move(rules)), modified_(modified) {}

void CDocumentOperations::changed() {
    if (modified_) {
        *modified_ = 1;
    }
}

// Takes copy 1 of the main form, while lowestMainForm takes the copy with the lowest enclosure
// number; the two can differ when the serie holds several copies.
CFormItem* CDocumentOperations::mainForm(std::int32_t serieNo) const {
    const std::int32_t mainNo = findFormNoInGroup(forms_, serieNo);
    return mainNo != 0 ? forms_.findForm(mainNo, 1) : nullptr;
}

const CFormItem* CDocumentOperations::lowestMainForm(std::int32_t serieNo) const {
    const std::int32_t formNo = findFormNoInGroup(forms_, serieNo);
    if (formNo == 0) {
        return nullptr;
    }
    const CFormItem* found = nullptr;
    for (const auto& form : forms_.forms()) {
        if (form->SerieNo == serieNo && form->FormNo == formNo &&
            (!found || form->EnclNoInternal < found->EnclNoInternal)) {
            found = form.get();
        }
    }
    return found;
}

void CDocumentOperations::renumberEnclosures(std::int32_t serieNo) {
    std::int32_t counter = 1;
    // The walk goes on from encl, the number the form had before it was moved, so the next step
    // looks for the form that followed the old place. With numbers 2, 3 and main form 4, the forms
    // become 1 and 2 and the main form follows to 3.
    for (std::int32_t encl = forms_.getFirstEncl(serieNo); encl != 0;
         encl = forms_.getNextEncl(encl, serieNo)) {
        // A form already in place is skipped: setEnclosureNumber would set the modified flag even
        // when the number stays the same.
        if (encl != counter) {
            setEnclosureNumber(encl, counter, serieNo);
        }
        ++counter;
    }
}

// Only links change here, not the enclosure numbers that the walk steps through, so the loop is
// not disturbed by its own edits.
void CDocumentOperations::relinkForms(std::int32_t oldLink, std::int32_t newLink, std::int32_t serieNo) {
    for (std::int32_t encl = forms_.getFirstEncl(serieNo); encl != 0;
         encl = forms_.getNextEncl(encl, serieNo)) {
        if (CFormItem* form = forms_.findFormBySerie(encl, serieNo); form && form->LinkNo == oldLink) {
            form->LinkNo = newLink;
        }
    }
}

void CDocumentOperations::keepMainFormLast(std::int32_t serieNo) {
    CFormItem* main = mainForm(serieNo);
    if (!main) {
        return;
    }
    const std::int32_t encl = main->EnclNoInternal;
    const std::int32_t previous = forms_.getPrevEncl(encl, serieNo);
    const std::int32_t last = forms_.getLastEncl(serieNo);
    main->LinkNo = 0;
    // Another form stands behind the main form, so it jumps past the highest number; its old
    // number is left unused. With main form 2 and last 4 it becomes 5.
    if (last > encl) {
        main->EnclNoInternal = last + 1;
        relinkForms(encl, last + 1, serieNo);
    } else if (previous + 1 != encl) {
        // The main form is already last but a gap lies before it: with others 1 and 2 and main
        // form 5 it becomes 3.
        main->EnclNoInternal = previous + 1;
        relinkForms(encl, previous + 1, serieNo);
    }
}

void CDocumentOperations::setEnclosureNumber(std::int32_t oldNo, std::int32_t newNo, std::int32_t serieNo) {
    CFormItem* form = forms_.findFormBySerie(oldNo, serieNo);
    if (!form) {
        return;
    }
    // The main form gives way first, so that it does not count as a holder of newNo below and the
    // forms between need not shift for its sake.
    if (CFormItem* main = mainForm(serieNo); main && main != form && main->EnclNoInternal == newNo) {
        const std::int32_t last = forms_.getLastEncl(serieNo);
        main->EnclNoInternal = last + 1;
        relinkForms(newNo, last + 1, serieNo);
    }
    // When another form holds the number, the forms between the old place and the new one close
    // up behind the form that moves: two forms of a serie never share a number (the second could
    // not be reached, nor its links told apart), and every link follows its form.
    std::map<std::int32_t, std::int32_t> renumbered;
    if (const CFormItem* holder = forms_.findFormBySerie(newNo, serieNo); holder && holder != form) {
        for (const std::unique_ptr<CFormItem>& item : forms_.forms()) {
            const std::int32_t encl = item->EnclNoInternal;
            if (item.get() == form || item->SerieNo != serieNo) {
                continue;
            }
            // Moving 1 to 3 among 1, 2, 3 gives 2 to 1 and 3 to 2; moving 3 to 1 gives 1 to 2 and
            // 2 to 3. The map is completed from the old numbers before a form changes, so no
            // number is shifted twice.
            if (oldNo < newNo && encl > oldNo && encl <= newNo) {
                renumbered[encl] = encl - 1;
            } else if (oldNo > newNo && encl >= newNo && encl < oldNo) {
                renumbered[encl] = encl + 1;
            }
        }
    }
    renumbered[oldNo] = newNo;
    for (const std::unique_ptr<CFormItem>& item : forms_.forms()) {
        if (item->SerieNo != serieNo) {
            continue;
        }
        if (item.get() == form) {
            // The moving form is recognised by its pointer, not by its number, so another form
            // that happens to hold oldNo does not move with it.
            item->EnclNoInternal = newNo;
        } else if (const auto it = renumbered.find(item->EnclNoInternal);
                   it != renumbered.end() && it->first != oldNo) {
            item->EnclNoInternal = it->second;
        }
        // Links are looked up by their old value in the same map. Link 0 means that the form
        // stands alone and is never a reference to follow.
        if (const auto link = renumbered.find(item->LinkNo); link != renumbered.end() && item->LinkNo != 0) {
            item->LinkNo = link->second;
        }
    }
    keepMainFormLast(serieNo);
    changed();
}

CFormItem* CDocumentOperations::linkForm(std::int32_t enclNo, std::int32_t linkNo, std::int32_t serieNo) {
    CFormItem* form = forms_.findFormBySerie(enclNo, serieNo);
    if (!form) {
        return nullptr;
    }
    // The link is stored as given; 0 makes the form stand alone.
    form->LinkNo = linkNo;
    if (const std::int32_t mainNo = findFormNoInGroup(forms_, serieNo); mainNo != 0) {
        markForm(mainNo, 1, 0);
    }
    changed();
    return form;
}

CFormItem* CDocumentOperations::markForm(std::int32_t formNo, std::int32_t copyNo, int mode) {
    CFormItem* form = forms_.findForm(formNo, copyNo);
    if (form) {
        // Only the one bit changes; the rest of the type word is kept.
        form->Type = mode == 1 ? (form->Type | kUpToDate) : (form->Type & ~kUpToDate);
    }
    return form;
}

bool CDocumentOperations::isFormMarked(const CFormCollection& forms, std::int32_t formNo,
                                       std::int32_t copyNo) {
    const CFormItem* form = forms.findForm(formNo, copyNo);
    return form && (form->Type & kUpToDate) != 0;
}

bool CDocumentOperations::isEnclosureFree(std::int32_t number, std::int32_t serieNo) const {
    if (!forms_.findFormBySerie(number, serieNo)) {
        return true;
    }
    const CFormItem* main = lowestMainForm(serieNo);
    // The main form's number counts as free because setEnclosureNumber moves the main form out of
    // the way.
    return main && main->EnclNoInternal == number;
}

bool CDocumentOperations::freeUnreachableForms(std::int32_t serieNo) {
    bool freed = false;
    const CFormItem* main = lowestMainForm(serieNo);
    for (const auto& form : forms_.forms()) {
        if (form->SerieNo != serieNo || form->LinkNo == 0 || form.get() == main) {
            continue;
        }
        // Follows the links from this form and remembers the forms passed, so that a circle ends
        // the walk instead of running forever.
        std::set<const CFormItem*> seen{form.get()};
        const CFormItem* current = form.get();
        bool reaches = false;
        while (true) {
            const CFormItem* next = forms_.findFormBySerie(current->LinkNo, serieNo);
            // A link to a number that no form holds also ends the chain as reached; only a circle
            // fails.
            if (!next || next == main || next->LinkNo == 0) {
                reaches = true;
                break;
            }
            if (!seen.insert(next).second) {
                break;
            }
            current = next;
        }
        if (!reaches) {
            // Cutting one link is enough to open a circle: with 1 linked to 2 and 2 to 1, form 1
            // is freed, and form 2 then reaches a form that stands alone and keeps its link.
            form->LinkNo = 0;
            freed = true;
        }
    }
    return freed;
}

void CDocumentOperations::addForm(std::int32_t formNo, std::int32_t copyNo) {
    addFormToGroup(formNo, copyNo, rules_.serieOf ? rules_.serieOf(formNo) : 1);
}

void CDocumentOperations::addFormToGroup(std::int32_t formNo, std::int32_t copyNo, std::int32_t serieNo) {
    if (forms_.findForm(formNo, copyNo)) {
        return;
    }
    if (rules_.mayHold && !rules_.mayHold(formNo)) {
        return;
    }
    std::int32_t companionNo = 0;
    std::int32_t companionCopy = 0;
    // Must come before the numbers are read: adding the companion can itself raise the last number
    // and move the main form.
    addCompanionForm(formNo, copyNo, companionNo, companionCopy, serieNo);

    const std::int32_t last = forms_.getLastEncl(serieNo);
    std::int32_t enclNo = last + 1;
    if (CFormItem* main = mainForm(serieNo)) {
        // The new copy takes the main form's number: with the main form last at 3, the copy gets 3
        // and the main form 4, its links following.
        enclNo = main->EnclNoInternal;
        main->EnclNoInternal = last + 1;
        relinkForms(enclNo, last + 1, serieNo);
    }
    forms_.addForm(formNo, copyNo, enclNo, 0, 1, 0);
    if (CFormItem* added = forms_.findForm(formNo, copyNo)) {
        // The companion is looked up again, since it may have been refused. Its number is read
        // after the main form has moved, so the link is right even when the companion is the main
        // form.
        if (const CFormItem* companion =
                companionNo != 0 ? forms_.findForm(companionNo, companionCopy) : nullptr) {
            added->LinkNo = companion->EnclNoInternal;
        }
        added->SerieNo = serieNo;
    }
    if (rules_.formAdded) {
        rules_.formAdded(formNo);
    }
    changed();
}

void CDocumentOperations::addCompanionForm(std::int32_t formNo, std::int32_t, std::int32_t& companionNo,
                                           std::int32_t& companionCopy, std::int32_t serieNo) {
    companionCopy = 0;
    companionNo = rules_.companionOf ? rules_.companionOf(findFormNoInGroup(forms_, serieNo), formNo) : 0;
    if (companionNo == 0) {
        return;
    }
    companionCopy = forms_.getFirstCopy(companionNo);
    if (companionCopy == 0) {
        companionCopy = 1;
    }
    // Goes back through addForm, so a companion can bring its own companion, and the chain that
    // companionOf names must come to an end. A copy already present is left as it is.
    addForm(companionNo, companionCopy);
}

bool CDocumentOperations::removeForm(std::int32_t formNo, std::int32_t copyNo) {
    const CFormItem* form = forms_.findForm(formNo, copyNo);
    if (!form) {
        return false;
    }
    // Read before the removal, after which the form pointer must not be used.
    const std::int32_t enclNo = form->EnclNoInternal;
    const std::int32_t serieNo = rules_.serieOf ? rules_.serieOf(formNo) : 1;
    forms_.removeForm(formNo, copyNo);
    // Must precede keepMainFormLast. After removing 2 from 1, 2 and main form 3, the main form
    // moves to 2; clearing links to 2 only then would also cut those that follow the main form.
    relinkForms(enclNo, 0, serieNo);
    keepMainFormLast(serieNo);
    if (const std::int32_t first = findFormNoInGroup(forms_, serieNo); first != 0) {
        markForm(first, 1, 0);
    }
    changed();
    return true;
}
