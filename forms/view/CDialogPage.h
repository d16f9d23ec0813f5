#pragma once
// The base of the system's notebook and wizard pages: the typed access, focus moves and reports of
// the dialog base on a kit page. Enter moves to the next field (except on radio buttons and
// multi-line edits), Escape goes to the notebook or wizard the page is on, and the page never
// closes its host. The controls are prepared when the page is first shown.

#include "forms/view/CDialogFields.h"
#include "forms/view/CWindowMessage.h"
#include "platform/kit/qt/zDialogPage.h"

class CDialogPage : public zDialogPage, public CDialogFields {
    Q_OBJECT
public:
    CDialogPage(zPageHost* parent, int resourceId);
    CDialogPage(zPageHost* parent, const zDialogLayout& layout);
    ~CDialogPage() override;

    // The key operation: arrows, Enter, Escape and the edit commands.
    int handleKey(CKeyEvent& event) override;
    // The system close command is swallowed, so that a page never closes its notebook.
    virtual int handleMessage(const CWindowMessage& message);

    // Prepares the controls once: the edit font, the hooks, activation and the focus record.
    void prepareControls();
    // Undoes prepareControls.
    void releaseControls();
    // Enables (0) or disables every button, list box, edit field and combo box of the page.
    void setControlsLocked(int locked);
    // A warning box with the program's name as caption; the page then gets the focus back.
    int showMessage(const RWCString& text);

protected:
    void firstShown() override { prepareControls(); }
    void buttonPressed(int id) override;
    void reportBadId(const char* operation, int id) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUp();
};
