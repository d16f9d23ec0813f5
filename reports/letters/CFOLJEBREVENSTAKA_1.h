#pragma once
// The controller of form 213, cover letters to single clients: the clients (33 a page, narrowed by
// staff member, in a chosen order) with their visiting date and time, which are corrected in place
// and stored at once; the ticked clients get one letter each in the copies of form 211.

#include "reports/letters/CCoverLetterMaker.h"

#include <vector>

class CPagedList;

class CFOLJEBREVENSTAKA_1 : public CCoverLetterMaker {
public:
    CFOLJEBREVENSTAKA_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    std::int32_t fillList(std::int32_t fieldId, RWCStringDlist* list) override;
    std::int32_t recalculate() override;
    std::int32_t fieldChanged(std::int32_t fieldId) override;

    // Reads the clients into the rows of the pages while copy 1 is not marked computed.
    void readClientList();
    // One letter per ticked row, in the order of the rows, for the client whose key the row shows.
    void createLetters();
    void refreshControls();

    static constexpr std::int32_t kRowsPerPage = 33;

private:
    CPagedList rows();
    void storeRow(std::int32_t row);
    void tickAll(bool tick);

    std::vector<RWCString> templateNames_;
};
