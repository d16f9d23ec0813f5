#pragma once
// The controller of form 998, the program's start page: its link texts in the page's own style,
// the program version and the maker's addresses, and the links to a new client, the client
// register, the status of the tax returns, the film on deferrals, the maker's web page, a support
// question by mail and the firm's routines.

#include "reports/CRvForm.h"

class CKELMOKLIENT_1 : public CRvForm {
public:
    // The maker's support address and web address that the page shows.
    static constexpr const char* kSupportAddress = "support@kelmo.se";
    static constexpr const char* kWebAddress = "www.kelmo.se";

    CKELMOKLIENT_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    std::int32_t recalculate() override;
    std::int32_t fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) override;

    // Writes the text into the field of the own copy with the current style.
    void writeStyledField(std::int32_t fieldId, const RWCString& text);
    void fillStartPage();

private:
    // Hands a support question to the user's mail program, or says that none can be reached.
    void mailSupport();

    RWCString face_ = "Arial";
    std::int32_t height_ = 160;
    std::int32_t flag_ = 0;
    std::int32_t weight_ = 700;
    std::int32_t extra1_ = 0;
    std::int32_t extra2_ = 0;
    std::int32_t extra3_ = 0;
    std::int32_t colour_ = 0;
    RWCString alignment_ = "leftUp";
    std::int32_t extra4_ = 0;
};
