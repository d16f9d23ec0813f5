// The name of a cover-letter template (field 210000610) takes at most the 19 characters a template
// name is stored with while the user types it, so that no name is cut when it is saved.

#include "reports/tests/ReportTestSupport.h"

#include "forms/model/CFormCollection.h"
#include "forms/view/CFieldControl.h"
#include "forms/view/CFormInterior.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

using namespace reporttest;

TEST(TemplateNameField, TakesNineteenCharactersWhileTyping) {
    CReportDocument document;
    document.add(210);
    CPageItem* page = document.collection.findForm(210, 1)->findPage(210000);
    ASSERT_NE(page, nullptr);
    CFieldValueTable values;
    page->collectFieldValues(values);
    std::int32_t modified = 0;
    CFormInterior pane;
    pane.resize(800, 1100);
    pane.setUp(values, 210000, 1, 0, 1.0f, 1.0f, &modified, 1, 1);
    pane.prepareDisplay();
    pane.draw(nullptr);
    const CControlData* name = pane.findRecord(610);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->Length, 19);
    std::unique_ptr<CFieldControl> control =
        pane.createFieldControl(values.at(610), name->X1, name->Y1, name->X2, name->Y2, name->Type, 1,
                                name->Length, name->ShowLength, 610, &modified);
    ASSERT_NE(control, nullptr);
    auto* combo = qobject_cast<QComboBox*>(control->fieldWidget());
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(combo->lineEdit(), nullptr);
    EXPECT_EQ(combo->lineEdit()->maxLength(), 19);
}

} // namespace
