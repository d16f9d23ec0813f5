/*
 * Asks for a sort order by letting the user bring one of two notebook pages to the front, so the
 * page in front at the end is the answer. OK and Slutför both finish the dialog, which sets the
 * flag that runSortChoiceDialog checks before it reads the page.
 */
#include "framework/dialogs/DSort_Choice.h"

#include "forms/view/DialogLayouts.h"
#include "platform/rw/cp1252Literal.h"

#include <QBoxLayout>
#include <QPushButton>

DSort_ChoicePage1::DSort_ChoicePage1(zPageHost* host) : CDialogPage(host, withProgramLayouts(416)) {}

DSort_ChoicePage2::DSort_ChoicePage2(zPageHost* host) : CDialogPage(host, withProgramLayouts(417)) {}

DSort_Choice::DSort_Choice(QWidget* parent)
    : zNotebookDialog(parent, "Sortera bilagor"), first_(new DSort_ChoicePage1(this)),
      second_(new DSort_ChoicePage2(this)) {
    setButtonTexts("OK", "Avbryt");
    // The notebook's row of buttons: OK and Avbryt, then Slutför, which finishes as OK does, and
    // Hjälp, which has no topic.
    if (auto* column = qobject_cast<QBoxLayout*>(layout()); column && column->count() > 1) {
        // The row of buttons is taken to be the last item of the column; if that is no box layout,
        // finish_ and help_ stay null.
        if (auto* buttons = qobject_cast<QBoxLayout*>(column->itemAt(column->count() - 1)->layout())) {
            finish_ = new QPushButton(QStringLiteral("Slutför"), this);
            help_ = new QPushButton(QStringLiteral("Hjälp"), this);
            finish_->setAutoDefault(false);
            help_->setAutoDefault(false);
            buttons->addWidget(finish_);
            buttons->addWidget(help_);
            connect(finish_, &QPushButton::clicked, this, &zNotebookDialog::pressOk);
        }
    }
    setCurrentPage(first_);
}

int DSort_Choice::getChoice() const {
    const zDialogPage* front = currentPage();
    if (front == first_) {
        return 1;
    }
    return front == second_ ? 2 : 0;
}

int DSort_Choice::onOk() {
    finished_ = 1;
    return zNotebookDialog::onOk();
}

int DSort_Choice::onCancel() {
    finished_ = 0;
    return 0;
}

int runSortChoiceDialog(QWidget* parent) {
    DSort_Choice dialog(parent);
    dialog.runModal();
    // A page is in front after a cancel too, so the flag decides between the choice and 0.
    return dialog.isFinished() ? dialog.getChoice() : 0;
}
