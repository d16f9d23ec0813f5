#pragma once
// The form window of the main frame: the form frame as the frame asks it (request 11001 finds it)
// and as the form catalogue's tab-row rule sees the active form window.

#include "forms/view/CFormExterior.h"
#include "framework/main/CFrameFormWindow.h"
#include "reports/CReportHost.h"

class TQMainFormWindow : public CFormExterior, public CFrameFormWindow, public CFormWindowTabs {
public:
    using CFormExterior::CFormExterior;

    // CFrameFormWindow.
    std::int32_t pageKey() const override { return CFormExterior::shownPageKey(); }
    std::int32_t copyNo() const override { return shownCopyNo(); }
    std::int32_t fieldNo() const override { return focusControl(); }
    void commitEditing() override;
    std::int32_t currentFieldId() const override { return getClickedFieldId(); }
    void refreshFields() override { CFormExterior::refreshFields(); }
    void toggleFieldNumbers() override { CFormExterior::toggleFieldNumbers(); }
    void toggleFieldFontSize() override { CFormExterior::toggleFieldFontSize(); }
    void showToolbox(bool shown) override { CFormExterior::showToolbox(shown ? 1 : 0); }

    // CFormWindowTabs: the series, form and number rows.
    std::int32_t shownPageKey() const override { return CFormExterior::shownPageKey(); }
    void setRowShown(CTabRow row, bool shown) override;
    void clearLabels(CTabRow row) override;
    using CFormExterior::clearLabels;
};

// The strip of a tab row.
CFormExterior::Strip stripOfRow(CTabRow row);
