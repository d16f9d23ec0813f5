#pragma once
// A page of a notebook or a wizard, built from a dialog layout like a dialog: its caption is the
// tab's text (or the wizard page's title), its size in dialog units the room it needs. The page is
// made with its host, which shows it among its other pages.

#include "platform/kit/qt/zControlHost.h"

#include <QWidget>

class zDialogPage;

// What holds pages: a notebook or a wizard.
class zPageHost {
public:
    virtual ~zPageHost() = default;
    virtual void addPage(zDialogPage* page) = 0;
    // The window of the host: the page passes it the keys that are the host's (Escape).
    virtual QWidget* hostWindow() = 0;
};

class zDialogPage : public QWidget, public zControlHost {
    Q_OBJECT
public:
    zDialogPage(zPageHost* host, int resourceId);
    zDialogPage(zPageHost* host, const zDialogLayout& layout);

    zPageHost* host() const { return host_; }
    QWidget* hostWindow() const { return host_->hostWindow(); }
    QString caption() const { return caption_; }
    // The room the page needs, from its layout.
    QSize layoutSize() const { return layoutSize_; }

protected:
    // Runs once, when the page is first shown.
    virtual void firstShown() {}
    void showEvent(QShowEvent* event) override;

private:
    void build(const zDialogLayout& layout);

    zPageHost* host_;
    QString caption_;
    QSize layoutSize_;
    bool shown_ = false;
};
