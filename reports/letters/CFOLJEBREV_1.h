#pragma once
// The controller of form 211, the cover letter: every copy is one letter to one client, written by
// the letter makers (forms 212 and 213). The page leads through the letters, to the template
// editor and back to the maker, and records the mailing as a note of every addressed client.

#include "reports/CRvForm.h"

class CFOLJEBREV_1 : public CRvForm {
public:
    CFOLJEBREV_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    std::int32_t recalculate() override;
    std::int32_t fieldChanged(std::int32_t fieldId) override;

    // Asks for the note once and stores it for the client of every letter, all notes in one
    // transaction: all of them are stored or none. True when they were stored.
    bool registerLetterNotes();
};
