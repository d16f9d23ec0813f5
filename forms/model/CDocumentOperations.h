#pragma once
// The rules of a document's enclosure numbers and links, over its form collection: the numbers of a
// serie from 1 without gaps, a number moved, the links that follow a number, the main form kept last,
// the up-to-date mark, and forms added to a serie behind their companion form or removed from it.

#include "forms/model/CFormCollection.h"

#include <cstdint>
#include <functional>

class CDocumentOperations {
public:
    // What the program holding the document decides; a rule not given allows everything, names no
    // companion, and puts every form into serie 1.
    struct Rules {
        // The serie a form goes into when none is named.
        std::function<std::int32_t(std::int32_t formNo)> serieOf;
        // Whether the document may take the form; the program tells the user why not.
        std::function<bool(std::int32_t formNo)> mayHold;
        // The form added together with a form, into a serie whose main form is given; 0: none.
        std::function<std::int32_t(std::int32_t mainFormNo, std::int32_t formNo)> companionOf;
        // A form was added to the document.
        std::function<void(std::int32_t formNo)> formAdded;
    };

    // Every change of the document sets *modified to 1 (none when no flag is given).
    CDocumentOperations(CFormCollection& forms, Rules rules, std::int32_t* modified = nullptr);

    // The enclosures of the serie numbered 1, 2, 3 ... in their order, the links following them.
    void renumberEnclosures(std::int32_t serieNo);
    // Every form of the serie linked to oldLink is linked to newLink.
    void relinkForms(std::int32_t oldLink, std::int32_t newLink, std::int32_t serieNo);
    // The serie's main form stands alone, right behind the last other form, its links with it.
    void keepMainFormLast(std::int32_t serieNo);
    // The form at oldNo moves to newNo; a holder of newNo and the forms between close up behind it,
    // the main form giving way to the end; every link follows its form. Nothing without a form at oldNo.
    void setEnclosureNumber(std::int32_t oldNo, std::int32_t newNo, std::int32_t serieNo);
    // The form of enclosure enclNo linked to linkNo, and the serie's main form no longer up to date;
    // the form, or none when the serie has no such number.
    CFormItem* linkForm(std::int32_t enclNo, std::int32_t linkNo, std::int32_t serieNo);
    // The up-to-date mark of a copy set (mode 1) or cleared (any other); the copy, or none.
    CFormItem* markForm(std::int32_t formNo, std::int32_t copyNo, int mode);
    static bool isFormMarked(const CFormCollection& forms, std::int32_t formNo, std::int32_t copyNo);

    // A number is free for a form of the serie when no form holds it or the serie's main form does
    // (it gives way); any other holder keeps it, in a serie without a main form too.
    bool isEnclosureFree(std::int32_t number, std::int32_t serieNo) const;
    // A form whose chain of links never reaches the main form or a form that stands alone would be
    // out of the user's reach in the serie's tree: it is made to stand alone. True when one was.
    bool freeUnreachableForms(std::int32_t serieNo);

    // The copy in the serie its form goes into.
    void addForm(std::int32_t formNo, std::int32_t copyNo);
    // The copy in the serie, unless present or refused: its companion form first; the serie's main
    // form moves one place down and the copy takes its place (without a main form it goes last).
    void addFormToGroup(std::int32_t formNo, std::int32_t copyNo, std::int32_t serieNo);
    // The companion of the form added in its own serie (its first copy, or copy 1); its number and
    // copy, 0 and 0 when the form has none.
    void addCompanionForm(std::int32_t formNo, std::int32_t copyNo, std::int32_t& companionNo,
                          std::int32_t& companionCopy, std::int32_t serieNo);
    // The copy out of the document: the forms linked to it stand alone, the main form stays last and
    // is no longer up to date. False when there is no such copy.
    bool removeForm(std::int32_t formNo, std::int32_t copyNo);

private:
    // The first copy of the serie's main form.
    CFormItem* mainForm(std::int32_t serieNo) const;
    // The serie's main form as its tree shows it: the copy of form 300 with the lowest number.
    const CFormItem* lowestMainForm(std::int32_t serieNo) const;
    void changed();

    CFormCollection& forms_;
    Rules rules_;
    std::int32_t* modified_;
};
