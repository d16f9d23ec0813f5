#include "reports/status/CSTATUSRAPPORTER_1.h"

namespace {

// The link fields and the field of the report each one shows (copy 1 always).
struct CMenuLink {
    std::int32_t field;
    std::int32_t target;
};
constexpr CMenuLink kLinks[] = {
    {812000010, 811000010}, {812000020, 813000690}, {812000030, 132000001},
    {812000060, 137000001}, {812000070, 136000690}, {812000080, 820000025},
};

const CMenuLink* linkOf(std::int32_t fieldId) {
    for (const CMenuLink& link : kLinks) {
        if (link.field == fieldId) {
            return &link;
        }
    }
    return nullptr;
}

} // namespace

CSTATUSRAPPORTER_1::CSTATUSRAPPORTER_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CRvForm(collection, formKey, copyNo) {}

std::int32_t CSTATUSRAPPORTER_1::fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) {
    const std::int32_t answer = CRvForm::fieldClicked(fieldId, x, y);
    const CMenuLink* link = linkOf(fieldId);
    if (!link) {
        return answer;
    }
    // The closing status is read again each time the menu shows it.
    if (link->target / 1000000 == 137) {
        setFormUpToDate(137, 1, 0);
    }
    notifyFieldChanged(link->target, 1);
    return 1;
}

std::int32_t CSTATUSRAPPORTER_1::fieldHover(std::int32_t fieldId) {
    return linkOf(fieldId) ? 1 : CRvForm::fieldHover(fieldId);
}
