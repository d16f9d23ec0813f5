#pragma once
// The base of the system's modal dialogs: a kit dialog whose controls are read and written by id,
// whose Enter and arrow keys move between the fields (controls with ids of 10000 and above are
// passed by), whose fields report to onControl when they are left, whose edit fields use a fixed
// monospaced font, and whose F12 shows the dialog's resource id in the caption and every control's
// class and id as its tool tip.

#include "forms/view/CDialogFields.h"
#include "forms/view/CWindowMessage.h"
#include "platform/kit/qt/zFormDialog.h"

#include <utility>
#include <vector>

class CDialog : public zFormDialog, public CDialogFields {
    Q_OBJECT
public:
    CDialog(QWidget* parent, int resourceId);
    CDialog(QWidget* parent, const zDialogLayout& layout);
    ~CDialog() override;

    // The key operation: arrows, F12 and the edit commands.
    int handleKey(CKeyEvent& event) override;
    // The system close command ends the dialog with 0; other messages are the kit's (0).
    virtual int handleMessage(const CWindowMessage& message);
    // Dialogs that can be shown read-only disable their editable controls here.
    virtual void lockControls() {}

    // A message box over the dialog with the program's name as caption and the style bits a | b;
    // the focus then moves on from the control that had it. Answers the button pressed.
    int showMessage(const RWCString& text, unsigned styleA, unsigned styleB = 0);

    const RWCString& dialogId() const { return dialogId_; }
    bool isShowingIds() const { return idDisplay_ != 0; }
    // The id display's table: each control's id and tool tip.
    const std::vector<std::pair<int, RWCString>>& toolTipTable() const { return toolTips_; }

protected:
    void initDialog() override;
    int onButtonPressed(int id) override;
    int onSystemClose() override;
    void reportBadId(const char* operation, int id) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUp();
    void toggleIdDisplay();

    std::int8_t idDisplay_ = 0;
    std::vector<std::pair<int, RWCString>> toolTips_;
    std::vector<QString> savedToolTips_;
    RWCString savedCaption_;
    RWCString dialogId_;
};
