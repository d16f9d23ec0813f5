// The form manager's rules of enclosure numbers and links: the check and repair of a serie, the
// renumbering and the two sorts, linking and unlinking by drop, and the creation of forms.

#include "core/FilesAndPaths.h"
#include "core/SoundFiles.h"
#include "core/SwedishText.h"
#include "forms/model/CDocumentOperations.h"
#include "framework/projectmanager/CProjectManagerHost.h"
#include "framework/projectmanager/CProjectPane.h"
#include "framework/projectmanager/CTqProjectManager.h"
#include "framework/projectmanager/ProjectManagerEntries.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"
#include "reports/FormCatalogue.h"

#include <utility>
#include <vector>

// Repairs the current serie in one pass over its forms, then treats the serie as a whole. For a
// single form the order counts: it gets its number first, because the link tests compare against
// that number, and a link to nothing is cleared before the template is asked about it. Copies the
// form cannot have are only collected during the pass. Links that go round in circles and the
// place of the main form come last, when numbers and links no longer change.
void CTqProjectManager::checkDocument(bool useTemplate) {
    bool repaired = false;
    // Numbers and copies are collected, not pointers, because the repairs call hooks that work on
    // the same collection. The pass looks each form up again and skips one that is gone or has
    // left the serie.
    std::vector<std::pair<std::int32_t, std::int32_t>> instances, impossibleCopies;
    for (const auto& form : forms_.forms()) {
        if (form->SerieNo == currentSerie_) {
            instances.emplace_back(form->FormNo, form->MultNo);
        }
    }
    for (const auto& [formNo, copyNo] : instances) {
        CFormItem* form = forms_.findForm(formNo, copyNo);
        if (!form || form->SerieNo != currentSerie_) {
            continue;
        }
        const std::int32_t last = highestNumber();
        // A form without a number gets the one after the highest; it stays unlinked.
        if (form->EnclNoInternal == 0) {
            if (moveEnclosure_) {
                moveEnclosure_(forms_, 0, last + 1, currentSerie_);
            }
            form->LinkNo = 0;
            repaired = true;
        }
        // A form linked to itself, or to a number no form has, stands alone.
        if (form->LinkNo != 0 && form->LinkNo == form->EnclNoInternal) {
            form->LinkNo = 0;
            repaired = true;
        }
        if (form->LinkNo != 0 && !formAt(form->LinkNo)) {
            form->LinkNo = 0;
            repaired = true;
        } else if (useTemplate && form->LinkNo != 0) {
            // A link the serie's template does not allow.
            const CFormItem* parent = formAt(form->LinkNo);
            // The parent exists here, since the branch above has already taken links to a missing
            // form. Both keys are plain ones, copy 1 without a page, so the template judges the
            // forms and not their copies.
            if (!pane_->isAllowedUnder(projectentries::plainKey(parent->FormNo),
                                       projectentries::plainKey(form->FormNo))) {
                form->LinkNo = 0;
                repaired = true;
            }
        }
        // Another form with the same number: the form at that number moves to the end.
        std::vector<std::pair<std::int32_t, std::int32_t>> sharing;
        // Two copies of the same form with one number do not count as a clash here, and neither do
        // forms still at number 0.
        for (const auto& other : forms_.forms()) {
            if (other.get() != form && other->SerieNo == currentSerie_ && other->FormNo != form->FormNo &&
                form->EnclNoInternal != 0 && other->EnclNoInternal == form->EnclNoInternal) {
                sharing.emplace_back(other->FormNo, other->MultNo);
            }
        }
        for (std::size_t i = 0; i < sharing.size(); ++i) {
            if (moveEnclosure_) {
                // The highest number is read again at each turn, so that two moves do not get the
                // same target: with 7 as the highest, the first goes to 8 and the next to 9.
                moveEnclosure_(forms_, form->EnclNoInternal, highestNumber() + 1, currentSerie_);
            }
            form->LinkNo = 0;
            repaired = true;
        }
        // A copy the form cannot have: it holds values, so it goes only when the user says so.
        if (form->MultNo <= 0 || (form->MultNo > 1 && !formAllowsExtraPages(form->FormNo))) {
            // Copy 0 of any form is listed, and so is copy 3 of a form that allows no extra pages;
            // copy 1 is not.
            impossibleCopies.emplace_back(form->FormNo, form->MultNo);
        }
    }
    // Without a hook that can remove forms the question is not asked at all.
    if (!impossibleCopies.empty() && removeForm_) {
        RWCString listed;
        // The titles are read before anything is removed, while the forms can still be looked up.
        for (const auto& [formNo, copyNo] : impossibleCopies) {
            listed += "\r\n" + titleOf(forms_.findForm(formNo, copyNo));
        }
        const RWCString question = "Dokumentet innehåller blanketter med ett exemplarnummer som blanketten "
                                   "inte kan ha:"_cp +
                                   listed + "\r\n\r\nVill du ta bort dem med deras värden?"_cp;
        // Any answer but Yes keeps the copies and their values, and the next check finds them and
        // asks again.
        if (services().messageBox(question, caption(), MB_YESNO | MB_ICONQUESTION) == IDYES) {
            for (const auto& [formNo, copyNo] : impossibleCopies) {
                removeForm_(formNo, copyNo);
            }
            repaired = true;
        }
    }
    // This follows the removals, so that forms left hanging by a removed parent are covered as
    // well.
    breakLinkCycles(repaired);
    if (placeMainForm_) {
        placeMainForm_(forms_, currentSerie_);
    }
    // A serie that needed no repair leaves the modified flag alone and the tree as it is drawn.
    if (repaired) {
        // The link repairs were written into the document.
        if (modifiedFlag_) {
            *modifiedFlag_ = 1;
        }
        refreshTree();
    }
}

// Raises the flag when forms were freed but does not clear it, so that repairs made earlier in the
// check still count.
void CTqProjectManager::breakLinkCycles(bool& repaired) {
    if (CDocumentOperations(forms_, {}).freeUnreachableForms(currentSerie_)) {
        repaired = true;
    }
}

// The question is put to a document operations object made for this one call over the same forms;
// it is asked for the current serie only.
bool CTqProjectManager::isEnclosureFree(std::int32_t number) const {
    return CDocumentOperations(forms_, {}).isEnclosureFree(number, currentSerie_);
}

// The title is read after the move and from the new number, so that the selected item in the pane
// shows the form as it is now numbered. With no form at that number the item keeps its text.
void CTqProjectManager::moveEnclosure(std::int32_t from, std::int32_t to) {
    if (moveEnclosure_) {
        moveEnclosure_(forms_, from, to, currentSerie_);
    }
    if (const CFormItem* form = formAt(to)) {
        pane_->renameSelected(titleOf(form));
    }
}

// Lets the user give the selected form another number. A number in use is refused, not swapped:
// for a form at 3, the answer 5 moves it when 5 is free, and otherwise brings the warning and
// leaves it at 3.
void CTqProjectManager::askNewEnclosureNumber() {
    if (!pane_->isFormItem()) {
        return;
    }
    const CFormItem* form = formOfItem(pane_->getSelectedText());
    const std::int32_t current = form ? form->EnclNoInternal : 0;
    std::int32_t newNumber = current;
    if (!host().askEnclosureNumber(current, newNumber, helpContext_)) {
        return;
    }
    // Numbers start at 1; the same number changes nothing.
    if (!form || newNumber < 1 || newNumber == current) {
        return;
    }
    if (isEnclosureFree(newNumber)) {
        moveEnclosure(current, newNumber);
    } else {
        services().messageBox("Detta bilagenummer är redan upptaget. Var god välj ett annat."_cp, caption(),
                              MB_OK | MB_ICONWARNING);
    }
}

void CTqProjectManager::sortEnclosuresByNumber() {
    if (sortByNumber_) {
        sortByNumber_(forms_, currentSerie_);
    }
    refreshTree();
}

// Orders two enclosure numbers by the names of their forms: negative when a comes first, positive
// when b does. The sort text is the plain key followed by the copy number, so copies of one form
// stay together.
int CTqProjectManager::compareEnclosures(std::int32_t a, std::int32_t b) const {
    const CFormItem* formA = formAt(a);
    const CFormItem* formB = formAt(b);
    const RWCString titleA = titleOf(formA);
    const RWCString titleB = titleOf(formB);
    // Numbers without a form sort last.
    if (titleA.isNull() || titleB.isNull()) {
        return titleA.isNull() ? 1 : -1;
    }
    const RWCString keyA = projectentries::plainKey(formA->FormNo);
    const RWCString keyB = projectentries::plainKey(formB->FormNo);
    auto sortText = [](const RWCString& key, std::int32_t copyNo) {
        RWCString copy(std::to_string(copyNo));
        // Zeros in front make the copy number compare as a number: as bare text, copy 10 would
        // come before copy 2.
        return key + padLeftZeros(copy, 10);
    };
    RWCString sortA = sortText(keyA, formA->MultNo);
    RWCString sortB = sortText(keyB, formB->MultNo);
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // A letter followed by digits (K2, K10): the shorter number gets zeros after the letter, so that
    // K2 sorts before K10.
    if (toUpperCharSwedish(sortA[0]) == toUpperCharSwedish(sortB[0]) && keyA.length() >= 2 &&
        keyB.length() >= 2 && !isDigit(sortA[0]) && !isDigit(sortB[0]) && isDigit(sortA[1]) &&
        isDigit(sortB[1])) {
        // Only the sort texts are changed. K2 against K10 differs by one character, so K2 gets one
        // zero and is compared as K02, which comes before K10.
        if (keyA.length() < keyB.length()) {
            sortA.insert(1, RWCString('0', keyB.length() - keyA.length()));
        } else if (keyB.length() < keyA.length()) {
            sortB.insert(1, RWCString('0', keyA.length() - keyB.length()));
        }
    }
    return compareSwedish(sortA, sortB);
}

// Exchanges the numbers of two forms. Nothing happens when the numbers are equal or when either
// has no titled form.
void CTqProjectManager::swapEnclosures(std::int32_t a, std::int32_t b) {
    if (a == b || isEnclosureFree(a) || isEnclosureFree(b) || titleOf(formAt(a)).isNull() ||
        titleOf(formAt(b)).isNull()) {
        return;
    }
    // The swap goes by way of an unused number, so that the two forms do not share one in between.
    // For 2 and 5 with 7 as the highest: 2 goes to 8, 5 to 2, and 8 to 5.
    const std::int32_t spare = highestNumber() + 1;
    moveEnclosure(a, spare);
    moveEnclosure(b, a);
    moveEnclosure(spare, b);
}

// A quicksort that works on the enclosure numbers themselves: what it exchanges is the numbers of
// the forms. Instead of calling itself it keeps the ranges still to be sorted in a list.
void CTqProjectManager::sortEnclosuresByName() {
    // The numbers of the current serie, the main form's (the last) left out.
    const std::int32_t last = highestNumber();
    const std::int32_t top = mainForm() ? last - 1 : last;
    std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
    std::int32_t lo = 1;
    std::int32_t hi = top;
    while (true) {
        while (hi > lo) {
            // Partition around the number at hi.
            std::int32_t i = lo - 1;
            std::int32_t j = hi;
            while (true) {
                while (i < hi) {
                    ++i;
                    if (compareEnclosures(i, hi) >= 0) {
                        break;
                    }
                }
                while (j > lo) {
                    --j;
                    if (compareEnclosures(j, hi) <= 0) {
                        break;
                    }
                }
                if (i >= j) {
                    break;
                }
                // Both i and j are below hi here, so the number compared against stays in place
                // until the partition is done.
                swapEnclosures(i, j);
            }
            // Names C, A, B at 1 to 3 are compared against B: the first exchange gives A, C, B,
            // then i stops at 2 and this one gives A, B, C.
            swapEnclosures(i, hi);
            const std::int32_t p = i;
            // The larger part is put aside and the smaller one sorted at once, which keeps the
            // list of waiting ranges short.
            if (p - lo <= hi - p) {
                ranges.emplace_back(p + 1, hi);
                hi = p - 1;
            } else {
                ranges.emplace_back(lo, p - 1);
                lo = p + 1;
            }
        }
        if (ranges.empty()) {
            break;
        }
        std::tie(lo, hi) = ranges.back();
        ranges.pop_back();
    }
}

// Dropping on a form links the dragged form under it without a question; dropping anywhere else
// means unlinking, which the user must confirm.
void CTqProjectManager::onItemDropped(const RWCString& draggedText, const RWCString& targetText) {
    if (draggedText.isNull() && targetText.isNull()) {
        refreshTree();
        return;
    }
    // Link 0 stands for no parent and remains when the target is not a form.
    std::int32_t newLink = 0;
    if (const CFormItem* target = formOfItem(targetText)) {
        newLink = target->EnclNoInternal;
    } else {
        const RWCString question =
            "Vill du frikoppla "_cp + draggedText +
            "? Tänk på att den blankett du vill frikoppla innehåller värden som har överförts till andra "
            "blanketter. De överförda värdena måste tas bort manuellt om du inte önskar ha dem kvar."_cp;
        if (services().messageBox(question, caption(), MB_YESNO | MB_ICONQUESTION) != IDYES) {
            return;
        }
    }
    const CFormItem* dragged = formOfItem(draggedText);
    if (dragged && link_) {
        link_(dragged->EnclNoInternal, newLink, currentSerie_);
    }
}

void CTqProjectManager::createNewForm() {
    RWCString entry;
    if (const CFormItem* form = formOfItem(pane_->getSelectedText());
        form && formAllowsExtraPages(form->FormNo)) {
        // Proposes the next copy of the selected form: when its last copy is 2, the dialog opens
        // with copy 3. For other forms the proposal stays empty.
        entry = formEntryToString(form->FormNo, forms_.getLastCopy(form->FormNo) + 1, 0);
    }
    if (!host().askFormEntry(createHint1_, createHint2_, entry, helpContext_)) {
        return;
    }
    std::int32_t formNo = 0;
    std::int32_t copyNo = 0;
    std::int32_t pageKey = 0;
    // The typed text may name a page too, but only form and copy are used to create the form.
    if (projectentries::parseEntry(entry, formNo, copyNo, pageKey)) {
        addForm(formNo, copyNo);
    } else {
        services().messageBox("Denna bilaga/blankett finns inte.", caption(), MB_OK | MB_ICONWARNING);
    }
}

void CTqProjectManager::addForm(std::int32_t formNo, std::int32_t copyNo) {
    if (addForm_) {
        addForm_(formNo, copyNo);
    }
    refreshTree();
}
