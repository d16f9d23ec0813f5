#pragma once
// A scrollable MDI child of ordinary controls (edits, lists, tables) that behaves like a form: the
// window scrolls over its controls with its scroll bars and with numbered commands, moves the
// keyboard focus from control to control, restores the focus when it is activated, offers the
// clipboard commands on the control it remembers as focused, and sizes its scrolled contents to
// its controls. The controls come from a dialog layout, or the derived window adds its own.

#include "forms/view/CResourceChildFrame.h"
#include "forms/view/CWindowMessage.h"
#include "platform/kit/qt/zCommand.h"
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

    // The window's commands (scrolling, focus moves, clipboard), answered by the handlers the
    // command table names for a resource window; 0 for an id it does not handle.
    virtual std::int32_t handleCommand(RequestRecord& request);
    const zCommandHandlers& commandHandlers() const { return commandHandlers_; }
    // The handlers of the window that the command table does not name; none when all is well.
    const QStringList& unknownCommandHandlers() const { return unknownCommandHandlers_; }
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
    std::int32_t onReload(RequestRecord& request);
    std::int32_t onSelectionEmpty(RequestRecord& request);
    std::int32_t onCut(RequestRecord& request);
    std::int32_t onCopy(RequestRecord& request);
    std::int32_t onPaste(RequestRecord& request);
    std::int32_t onNextField(RequestRecord& request);
    std::int32_t onPreviousField(RequestRecord& request);
    std::int32_t onPageUp(RequestRecord& request);
    std::int32_t onPageDown(RequestRecord& request);
    std::int32_t onLineUp(RequestRecord& request);
    std::int32_t onLineDown(RequestRecord& request);
    std::int32_t onLineRight(RequestRecord& request);
    std::int32_t onLineLeft(RequestRecord& request);
    std::int32_t onPageLeft(RequestRecord& request);
    std::int32_t onPageRight(RequestRecord& request);
    std::int32_t onTop(RequestRecord& request);
    std::int32_t onBottom(RequestRecord& request);
    std::int32_t onClosing(RequestRecord& request);
    std::int32_t onIsResourceWindow(RequestRecord& request);
    // Runs the action on the remembered control, if any; answers 1.
    template <class Action> std::int32_t withControl(Action action);
    // Takes the scroll step; answers 1.
    std::int32_t scrollBy(void (zScroller::*step)());
    void trackChildFocus(zControl* control);
    void untrackChildren();
    void paste(zControl* control);
    static bool focusable(const zControl* control);

    int rememberedId_ = 0;
    int focusTracking_ = 1;
    int hooksInstalled_ = 0;
    QScrollArea* area_;
    std::unique_ptr<zScroller> scroller_;
    zCommandHandlers commandHandlers_;
    QStringList unknownCommandHandlers_;
};
