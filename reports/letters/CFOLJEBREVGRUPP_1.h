#pragma once
// The controller of form 212, the group cover letter: the clients of one program narrowed by staff
// member, status, main tax form, a single client and (for the tax-return program) deferral kind
// get one letter each, up to 100, merged from the chosen template into the copies of form 211.

#include "reports/letters/CCoverLetterMaker.h"

#include <vector>

class CFOLJEBREVGRUPP_1 : public CCoverLetterMaker {
public:
    CFOLJEBREVGRUPP_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    std::int32_t fillList(std::int32_t fieldId, RWCStringDlist* list) override;
    // Fills the empty choices with their defaults; a choice the user made stays.
    std::int32_t recalculate() override;
    std::int32_t fieldChanged(std::int32_t fieldId) override;

    // The letter run of button 616.
    void createLetters();

    static constexpr std::size_t kMostLetters = 100;

private:
    void showDeferralChoice(bool taxProgram);

    std::vector<RWCString> clientNumbers_;
    std::vector<RWCString> templateNames_;
};
