#pragma once
// The kit's notebook: a modal dialog of pages under tabs, with the buttons OK and Cancel below
// them. OK asks onOk (an answer of 1 keeps the notebook open); Cancel, Escape and the close box ask
// onCancel. Enter that no page takes presses OK; F1 opens the help topic of the page shown.

#include "platform/kit/qt/zDialogPage.h"
#include "platform/rw/RWCString.h"

#include <QDialog>

#include <vector>

class QPushButton;
class QTabWidget;

class zNotebookDialog : public QDialog, public zPageHost {
    Q_OBJECT
public:
    explicit zNotebookDialog(QWidget* parent, const RWCString& caption = RWCString());

    void addPage(zDialogPage* page) override;
    QWidget* hostWindow() override { return this; }

    const std::vector<zDialogPage*>& pages() const { return pages_; }
    zDialogPage* currentPage() const;
    void setCurrentPage(zDialogPage* page);
    QTabWidget* tabs() const { return tabs_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    void setButtonTexts(const RWCString& ok, const RWCString& cancel);
    void setCaption(const RWCString& caption);

    int runModal();
    bool isConfirmed() const { return confirmed_; }
    void pressOk();
    void pressCancel();

protected:
    // 1 keeps the notebook open, 0 ends it confirmed. By default every page stores its controls.
    virtual int onOk();
    // 1 keeps the notebook open, 0 ends it.
    virtual int onCancel() { return 0; }

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QTabWidget* tabs_;
    QPushButton* ok_;
    QPushButton* cancel_;
    std::vector<zDialogPage*> pages_;
    bool confirmed_ = false;
};
