/*
 * Builds a notebook or wizard page from a dialog layout. Both constructors end in build, which
 * sets the caption and size before it calls addPage, so the host can already read them there. That
 * call comes during construction, before a derived class's own part exists.
 */
#include "platform/kit/qt/zDialogPage.h"

#include "platform/kit/qt/zDialogResources.h"
#include "platform/kit/qt/zFormDialog.h"

zDialogPage::zDialogPage(zPageHost* host, int resourceId)
    : QWidget(host->hostWindow()), zControlHost(this), host_(host) {
    const zDialogLayout* layout = zDialogResources::find(resourceId);
    build(layout ? *layout : zEmptyDialogLayout(resourceId));
}

zDialogPage::zDialogPage(zPageHost* host, const zDialogLayout& layout)
    : QWidget(host->hostWindow()), zControlHost(this), host_(host) {
    build(layout);
}

void zDialogPage::build(const zDialogLayout& layout) {
    caption_ = QString::fromUtf8(layout.caption.data(), static_cast<qsizetype>(layout.caption.size()));
    buildControls(layout);
    layoutSize_ = QSize(units().toPixelsX(layout.cx), units().toPixelsY(layout.cy));
    setMinimumSize(layoutSize_);
    host_->addPage(this);
}

void zDialogPage::showEvent(QShowEvent* event) {
    if (!shown_) {
        // Set before the call, so a show event arriving during firstShown doesn't run it again.
        shown_ = true;
        firstShown();
    }
    QWidget::showEvent(event);
}
