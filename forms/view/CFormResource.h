#pragma once
// A scrollable MDI child of ordinary controls (edits, lists, tables) that behaves like a form: the
// window scrolls over its controls with its scroll bars and with numbered commands, moves the
// keyboard focus from control to control, restores the focus when it is activated, offers the
// clipboard commands on the control it remembers as focused, and sizes its scrolled contents to
// its controls. The controls come from a dialog layout, or the derived window adds its own.

#include "forms/view/CResourceChildFrame.h"
#include "forms/view/CWindowMessage.h"
#include "platform/kit/qt/zControlHost.h"
#include "platform/kit/qt/zScroller.h"
#include "platform/kit/zEvH.h"

#include <memory>

class QScrollArea;

class CFormResource : public CResourceChildFrame, public zControlHost {
    Q_OBJECT
public:
    // With a layout id the window's controls are those of the layout.
    CFormResource(QWidget* parent, const RWCString& title, int layoutId = 0);
    ~CFormResource() override;

    // The window's commands (scrolling, focus moves, clipboard); 0 for an id it does not handle.
    virtual std::int32_t handleCommand(RequestRecord& request);
    // The scroll messages of its bars and its scroll-bar controls, and the deferred scroll range;
    // every message is then the frame's.
    virtual std::int32_t handleMessage(const CWindowMessage& message);
    // The size of the contents: the controls' boxes from the window's origin; 100 x 100 without any.
    virtual QSize contentExtent() const;

    // Focus services.
    void restoreFocus();
    zControl* rememberedControl() const;
    zControl* firstFocusable() const;
    zControl* nextFocusable(zControl* control) const;
    zControl* previousFocusable(zControl* control) const;
    void scrollControlIntoView();

    // Focus tracking: while on, a tracked control that loses the focus calls focusLeft.
    virtual int startFocusTracking();
    // A hook for derived windows: the remembered control lost the focus.
    virtual int focusLeft(int controlId);
    virtual int stopFocusTracking();

    int rememberedControlId() const { return rememberedId_; }
    bool isFocusTracking() const { return focusTracking_ != 0; }
    zScroller* scroller() const { return scroller_.get(); }
    QScrollArea* scrollArea() const { return area_; }
    // The surface the controls live on.
    QWidget* contents() const { return surface(); }
    // A control made by the derived window joins the window (its focus is tracked).
    void addChild(zControl* control);

protected:
    // Activation: the remembered focus comes back and every control shows its storage again.
    virtual void handleActivate(bool active);
    // The window changed size: the scrolled contents follow.
    virtual void handleSize();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void trackChildFocus(zControl* control);
    void untrackChildren();
    void paste(zControl* control);
    static bool focusable(const zControl* control);

    int rememberedId_ = 0;
    int focusTracking_ = 1;
    int hooksInstalled_ = 0;
    QScrollArea* area_;
    std::unique_ptr<zScroller> scroller_;
};
