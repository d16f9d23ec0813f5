/*
 * Runs a modal notebook whose buttons, Enter, Escape and close box all lead to one of two
 * questions, onOk or onCancel; an answer of 0 ends the dialog. Pages are held both in pages_,
 * whose order onOk follows, and in the tab widget, which knows the one shown. confirmed_ is set
 * only on the OK path, and runModal needs it to answer 1.
 */
#include "platform/kit/qt/zNotebookDialog.h"

#include "platform/kit/qt/QtText.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

zNotebookDialog::zNotebookDialog(QWidget* parent, const RWCString& caption)
    : QDialog(parent), tabs_(new QTabWidget(this)), ok_(new QPushButton(QStringLiteral("&OK"), this)),
      cancel_(new QPushButton(QStringLiteral("&Avbryt"), this)) {
    setWindowTitle(toQString(caption));
    // Left on, Qt would make one of the buttons the automatic default and Enter would click it;
    // here keyPressEvent decides what Enter does.
    ok_->setAutoDefault(false);
    cancel_->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* column = new QVBoxLayout(this);
    column->addWidget(tabs_);
    column->addLayout(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);
    // The notebook takes the focus itself at times; a screen reader names it by the page shown.
    connect(tabs_, &QTabWidget::currentChanged, this,
            [this](int index) { tabs_->setAccessibleName(withoutMnemonics(tabs_->tabText(index))); });
    connect(ok_, &QPushButton::clicked, this, &zNotebookDialog::pressOk);
    connect(cancel_, &QPushButton::clicked, this, &zNotebookDialog::pressCancel);
}

void zNotebookDialog::addPage(zDialogPage* page) {
    pages_.push_back(page);
    tabs_->addTab(page, page->caption());
}

zDialogPage* zNotebookDialog::currentPage() const {
    return qobject_cast<zDialogPage*>(tabs_->currentWidget());
}

void zNotebookDialog::setCurrentPage(zDialogPage* page) {
    tabs_->setCurrentWidget(page);
}

void zNotebookDialog::setButtonTexts(const RWCString& ok, const RWCString& cancel) {
    ok_->setText(toQString(ok));
    cancel_->setText(toQString(cancel));
}

void zNotebookDialog::setCaption(const RWCString& caption) {
    setWindowTitle(toQString(caption));
}

int zNotebookDialog::runModal() {
    return exec() == Accepted && confirmed_ ? 1 : 0;
}

int zNotebookDialog::onOk() {
    // Stops at the first page that refuses and shows it. Of three pages where the second refuses,
    // the first has stored already, the third is not asked, and the next OK starts from the first
    // again.
    for (zDialogPage* page : pages_) {
        if (!page->storeData()) {
            tabs_->setCurrentWidget(page);
            return 1;
        }
    }
    return 0;
}

void zNotebookDialog::pressOk() {
    if (onOk() == 0) {
        confirmed_ = true;
        done(Accepted);
    }
}

void zNotebookDialog::pressCancel() {
    if (onCancel() == 0) {
        done(Rejected);
    }
}

void zNotebookDialog::keyPressEvent(QKeyEvent* event) {
    // Taken here because QDialog's own Escape rejects without asking onCancel.
    if (event->key() == Qt::Key_Escape) {
        pressCancel();
        event->accept();
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        pressOk();
        event->accept();
    } else if (event->key() == Qt::Key_F1) {
        if (zDialogPage* page = currentPage()) {
            page->showHelpTopic();
        }
        event->accept();
    } else {
        QDialog::keyPressEvent(event);
    }
}

void zNotebookDialog::closeEvent(QCloseEvent* event) {
    // A close that comes when the notebook is already hidden is accepted without asking onCancel.
    if (!isVisible()) {
        event->accept();
        return;
    }
    if (onCancel() == 0) {
        done(Rejected);
        event->accept();
    } else {
        event->ignore();
    }
}
