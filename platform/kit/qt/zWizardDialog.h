#pragma once
// The kit's wizard: a modal frame that shows its pages one at a time, in the order they were
// added, with the buttons Back, Next, Cancel and Help. The frame keeps two texts that steer it:
// the finish text and the next text. The Next button shows the finish text on the last page (when
// the finish text is not empty) and the next text elsewhere.
//
// Next first asks onNext; a nonzero answer ends the press. Otherwise, when the Next button shows
// the finish text, onFinish is asked (nonzero ends the press), the current page stores its controls
// (a content that does not fit keeps the page) and the frame ends with OK; else the page stores its
// controls and the frame moves to the following page and enables Back. Back asks onBack, then moves
// to the page before and disables Back on the first page. Cancel, Escape and the close box end the
// frame without OK. Help and F1 open the current page's help topic.

#include "platform/kit/qt/zDialogPage.h"
#include "platform/rw/RWCString.h"

#include <QDialog>

#include <vector>

class QPushButton;
class QStackedWidget;

class zWizardDialog : public QDialog, public zPageHost {
    Q_OBJECT
public:
    // The ids the hooks get for the pressed button.
    enum Button { BackButton = 1, NextButton = 2, CancelButton = 3, HelpButton = 4 };

    // The frame takes the size of the first page's layout; `style` is the window's style word.
    zWizardDialog(QWidget* parent, int firstPageResource, unsigned style, const RWCString& caption);

    void addPage(zDialogPage* page) override;
    QWidget* hostWindow() override { return this; }

    const std::vector<zDialogPage*>& pages() const { return pages_; }
    zDialogPage* currentPage() const;
    int currentPageIndex() const;
    // Makes the page of that resource current and shows it.
    void setCurrentPage(int resourceId);
    // The five texts, in this order; the Next button's shown text follows when it was the old
    // finish or next text.
    void setButtonTexts(const RWCString& finish, const RWCString& cancel, const RWCString& back,
                        const RWCString& next, const RWCString& help);
    RWCString finishText() const;
    RWCString nextText() const;
    QPushButton* button(Button which) const;

    int runModal();
    bool isConfirmed() const { return confirmed_; }
    void pressNext();
    void pressBack();
    void pressCancel();
    void pressHelp();

protected:
    virtual int onNext(int button) {
        static_cast<void>(button);
        return 0;
    }
    virtual int onBack(int button) {
        static_cast<void>(button);
        return 0;
    }
    // Asked when the finish text is pressed, before the page stores its controls.
    virtual int onFinish() { return 0; }
    // Help and F1: the current page's help topic.
    virtual void onHelp();

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showPage(int index);

    QStackedWidget* stack_;
    QPushButton* back_;
    QPushButton* next_;
    QPushButton* cancel_;
    QPushButton* help_;
    QString finishText_;
    QString nextText_;
    std::vector<zDialogPage*> pages_;
    bool confirmed_ = false;
};
