/*
 * Runs a stack of pages with one row of buttons below it. The buttons and the keys both go through
 * the press methods, which ask the virtual hooks first and then either move with showPage or end
 * the dialog with done. showPage is where the Back, Next and Help buttons are brought in line with
 * the page shown. pages_ and stack_ hold the pages in the same order, so one index serves both.
 */
#include "platform/kit/qt/zWizardDialog.h"

#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zDialogResources.h"
#include "platform/kit/qt/zDialogUnits.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

zWizardDialog::zWizardDialog(QWidget* parent, int firstPageResource, unsigned style, const RWCString& caption)
    : QDialog(parent), stack_(new QStackedWidget(this)),
      back_(new QPushButton(QStringLiteral("< Bakåt"), this)),
      next_(new QPushButton(QStringLiteral("Nästa >"), this)),
      cancel_(new QPushButton(QStringLiteral("Avbryt"), this)),
      help_(new QPushButton(QStringLiteral("Hjälp"), this)), finishText_(QStringLiteral("Slutför")),
      nextText_(QStringLiteral("Nästa >")) {
    static_cast<void>(style);
    setWindowTitle(toQString(caption));
    // The layout's size is in dialog units, which depend on the font, so they are turned into
    // pixels with the font the layout names, or the default one. Without a layout the stack has no
    // minimum size set here.
    if (const zDialogLayout* first = zDialogResources::find(firstPageResource)) {
        const QFont font = first->font.isSet() ? zDialogFont(first->font) : zDefaultDialogFont();
        const zDialogUnits units = zDialogUnits::of(font);
        stack_->setMinimumSize(units.toPixelsX(first->cx), units.toPixelsY(first->cy));
    }
    // A focused auto-default button would take Return for itself; with this off, Return is left to
    // keyPressEvent, which presses Next.
    for (QPushButton* b : {back_, next_, cancel_, help_}) {
        b->setAutoDefault(false);
    }
    back_->setEnabled(false);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {back_, next_, cancel_, help_}) {
        buttons->addWidget(b);
    }
    auto* column = new QVBoxLayout(this);
    column->addWidget(stack_);
    column->addWidget(line);
    column->addLayout(buttons);
    // The frame keeps to the size its layout asks for, and the user cannot resize it.
    column->setSizeConstraint(QLayout::SetFixedSize);
    connect(back_, &QPushButton::clicked, this, &zWizardDialog::pressBack);
    connect(next_, &QPushButton::clicked, this, &zWizardDialog::pressNext);
    connect(cancel_, &QPushButton::clicked, this, &zWizardDialog::pressCancel);
    connect(help_, &QPushButton::clicked, this, &zWizardDialog::pressHelp);
}

void zWizardDialog::addPage(zDialogPage* page) {
    pages_.push_back(page);
    stack_->addWidget(page);
    // The stack makes the first page added current by itself. The call is still needed for each
    // page, since a new one changes which is last: after one page Next shows the finish text,
    // after a second it shows the next text.
    showPage(currentPageIndex());
}

zDialogPage* zWizardDialog::currentPage() const {
    return qobject_cast<zDialogPage*>(stack_->currentWidget());
}

int zWizardDialog::currentPageIndex() const {
    return stack_->currentIndex();
}

// The first page with that resource id wins; an unknown id leaves the current page as it is.
void zWizardDialog::setCurrentPage(int resourceId) {
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (pages_[i]->resourceId() == resourceId) {
            showPage(static_cast<int>(i));
            return;
        }
    }
}

void zWizardDialog::showPage(int index) {
    // Callers pass the current index plus or minus one without checking, so a step past either end
    // lands here and changes nothing.
    if (index < 0 || index >= static_cast<int>(pages_.size())) {
        return;
    }
    stack_->setCurrentIndex(index);
    back_->setEnabled(index > 0);
    // A page with a help button of its own shows one: the guide's own is hidden beside it.
    const QString help = withoutMnemonics(help_->text());
    const QList<QAbstractButton*> onPage =
        pages_[static_cast<std::size_t>(index)]->findChildren<QAbstractButton*>();
    // Texts are compared without mnemonics, so "&Hjälp" on the page matches "Hjälp" here; a button
    // without that text can match by its accessible name.
    help_->setVisible(std::none_of(onPage.begin(), onPage.end(), [&](const QAbstractButton* b) {
        return withoutMnemonics(b->text()) == help || b->accessibleName() == help;
    }));
    const bool last = index == static_cast<int>(pages_.size()) - 1;
    next_->setText(last && !finishText_.isEmpty() ? finishText_ : nextText_);
}

void zWizardDialog::setButtonTexts(const RWCString& finish, const RWCString& cancel, const RWCString& back,
                                   const RWCString& next, const RWCString& help) {
    const QString shown = next_->text();
    const QString newFinish = toQString(finish);
    const QString newNext = toQString(next);
    // Compares with the old texts, so it must come before they are replaced below. A text that is
    // neither of the two stays on the button.
    if (shown == finishText_) {
        next_->setText(newFinish);
    } else if (shown == nextText_) {
        next_->setText(newNext);
    }
    finishText_ = newFinish;
    nextText_ = newNext;
    cancel_->setText(toQString(cancel));
    back_->setText(toQString(back));
    help_->setText(toQString(help));
}

RWCString zWizardDialog::finishText() const {
    return toRWCString(finishText_);
}

RWCString zWizardDialog::nextText() const {
    return toRWCString(nextText_);
}

QPushButton* zWizardDialog::button(Button which) const {
    switch (which) {
    case BackButton:
        return back_;
    case NextButton:
        return next_;
    case CancelButton:
        return cancel_;
    case HelpButton:
        return help_;
    }
    return nullptr;
}

int zWizardDialog::runModal() {
    // Accepted alone is not enough: confirmed_ is set in pressNext when finishing, so a dialog
    // accepted by another route still answers 0.
    return exec() == Accepted && confirmed_ ? 1 : 0;
}

void zWizardDialog::pressNext() {
    if (onNext(NextButton) != 0) {
        return;
    }
    // Read after the hook, which may have changed the page or the button's text.
    zDialogPage* page = currentPage();
    if (!page) {
        return;
    }
    // Goes by the text on the button, not by the page index. An empty finish text therefore never
    // finishes.
    const bool finishing = !finishText_.isEmpty() && next_->text() == finishText_;
    if (finishing && onFinish() != 0) {
        return;
    }
    if (!page->storeData()) {
        return;
    }
    if (finishing) {
        confirmed_ = true;
        done(Accepted);
        return;
    }
    // On the last page with an empty finish text this index is one too far, and showPage ignores
    // it.
    showPage(currentPageIndex() + 1);
}

void zWizardDialog::pressBack() {
    if (onBack(BackButton) != 0) {
        return;
    }
    showPage(currentPageIndex() - 1);
}

void zWizardDialog::pressCancel() {
    done(Rejected);
}

void zWizardDialog::pressHelp() {
    onHelp();
}

void zWizardDialog::onHelp() {
    if (zDialogPage* page = currentPage()) {
        page->showHelpTopic();
    }
}

// Return and Escape are taken here before QDialog sees them: it would click a default button or
// reject on its own, passing by pressNext and pressCancel.
void zWizardDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        pressCancel();
        event->accept();
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        pressNext();
        event->accept();
    } else if (event->key() == Qt::Key_F1) {
        pressHelp();
        event->accept();
    } else {
        QDialog::keyPressEvent(event);
    }
}

void zWizardDialog::closeEvent(QCloseEvent* event) {
    // A close that arrives when the frame is already hidden must not overwrite the result that
    // done has set.
    if (isVisible()) {
        done(Rejected);
    }
    event->accept();
}
