#pragma once
// The controller of form 210, the editor of cover-letter templates: a stored template is chosen by
// name in 610 and its 29 lines loaded; the lines are typed or chosen among the merge fields and
// the firm's sender lines; 615 stores the page under the name, 616 leads on to the group letters.

#include "reports/CRvForm.h"

#include <vector>

class CFOLJEBREVMALL_1 : public CRvForm {
public:
    CFOLJEBREVMALL_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    std::int32_t fillList(std::int32_t fieldId, RWCStringDlist* list) override;
    std::int32_t recalculate() override;
    std::int32_t fieldChanged(std::int32_t fieldId) override;

    // The lines of the template named in 610; a name no template has leaves the lines as they
    // are (a new template is named before or after its lines are written), the empty name
    // empties them.
    void loadTemplate();
    // Stores the page as the template of the name in 610; true when it was stored.
    bool saveTemplate();

private:
    std::vector<RWCString> names_;
};
