#pragma once
// Sortera bilagor: how the enclosures of the document are to be sorted, by number or by name, as
// the page in front when the user confirms. The project manager sorts accordingly.

#include "forms/view/CDialogPage.h"
#include "platform/kit/qt/zNotebookDialog.h"

#include <cstdint>

class QPushButton;

class DSort_ChoicePage1 : public CDialogPage {
    Q_OBJECT
public:
    explicit DSort_ChoicePage1(zPageHost* host);
};

class DSort_ChoicePage2 : public CDialogPage {
    Q_OBJECT
public:
    explicit DSort_ChoicePage2(zPageHost* host);
};

class DSort_Choice : public zNotebookDialog {
    Q_OBJECT
public:
    explicit DSort_Choice(QWidget* parent);

    // 1 with the enclosure-number page in front, 2 with the name page, 0 otherwise.
    int getChoice() const;
    bool isFinished() const { return finished_ != 0; }
    DSort_ChoicePage1* numberPage() const { return first_; }
    DSort_ChoicePage2* namePage() const { return second_; }
    QPushButton* finishButton() const { return finish_; }
    QPushButton* helpButton() const { return help_; }

protected:
    // OK and Slutför finish; Avbryt and the close box cancel.
    int onOk() override;
    int onCancel() override;

private:
    DSort_ChoicePage1* first_;
    DSort_ChoicePage2* second_;
    QPushButton* finish_ = nullptr;
    QPushButton* help_ = nullptr;
    std::int8_t finished_ = 0;
};

// 1 or 2 as the choice when the dialog was finished, 0 when it was cancelled.
int runSortChoiceDialog(QWidget* parent);
