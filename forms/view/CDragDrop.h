#pragma once
// Drag and drop. Files dragged from the desktop onto a window: the drop device makes the window
// accept them and hands every drop, once, to the handler its creator names. Items dragged out of
// the project manager's tree onto its buttons: the create buttons light up under the mouse, and
// the drop buttons become checked while a dragged item is over them, so that releasing the item
// there hands the button's id to the tree.

#include "platform/kit/qt/zColor.h"
#include "platform/kit/qt/zGeometry.h"

#include <QObject>
#include <QPixmap>
#include <QPushButton>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QMouseEvent;
class QTimer;
class RWCString;

// The files of one drop, in the order the desktop gave them.
class CDropEvent {
public:
    explicit CDropEvent(std::vector<QString> files) : files_(std::move(files)) {}
    std::uint32_t fileCount() const { return static_cast<std::uint32_t>(files_.size()); }
    // The length in characters of file name number `index`; 0 past the last.
    std::uint32_t fileNameLength(std::uint32_t index) const;
    // File name number `index` (empty past the last).
    RWCString fileName(std::uint32_t index) const;

private:
    std::vector<QString> files_;
};

// Makes a window accept files dropped on it from the desktop (local files only) and calls the
// handler once for every drop; from its destruction on the window accepts no more.
class CDragDropDevice : public QObject {
public:
    using Handler = std::function<std::int32_t(CDropEvent&)>;
    CDragDropDevice(QWidget* window, Handler handler);
    template <class T>
    CDragDropDevice(QWidget* window, T* object, std::int32_t (T::*function)(CDropEvent&))
        : CDragDropDevice(window, object && function ? Handler([object, function](CDropEvent& event) {
                              return (object->*function)(event);
                          })
                                                     : Handler()) {}
    ~CDragDropDevice() override;

    QWidget* window() const { return window_; }
    // The handler's answer to the drop, as the device hands it on.
    std::int32_t onDropFiles(CDropEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    Handler handler_;
    bool acceptedBefore_;
};

// The mouse event that the tree and the drop buttons pass between them: the point, the key-state
// word (the MK_ flags of the message, which a drag replaces by 1 and a checked drop button by its
// id) and the window message.
struct CMouseEvent {
    zPoint point;
    std::int32_t keyState = 0;
    std::uint32_t message = 0;
};

// The window messages and key flags of the mouse events.
enum : std::uint32_t {
    kMouseMove = 0x0200,
    kLeftButtonDown = 0x0201,
    kLeftButtonUp = 0x0202,
    kLeftButtonDoubleClick = 0x0203,
    kRightButtonDown = 0x0204,
    kRightButtonUp = 0x0205,
    kRightButtonDoubleClick = 0x0206,
    kMiddleButtonDown = 0x0207,
    kMiddleButtonUp = 0x0208,
    kMiddleButtonDoubleClick = 0x0209,
    kMouseWheel = 0x020A,
};
enum : std::int32_t {
    kKeyLeftButton = 0x01,
    kKeyRightButton = 0x02,
    kKeyShift = 0x04,
    kKeyControl = 0x08,
    kKeyMiddleButton = 0x10,
};
// The key-state word of the buttons and modifiers held.
std::int32_t keyStateOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
// A mouse event as the panes take it: its place, the key-state word and the message.
CMouseEvent mouseEventOf(const QMouseEvent* event, std::uint32_t message);

// The picture button of the project manager's palette: the picture on the button-face colour, and a
// bevel while the button is hot.
class CPictureButton : public QPushButton {
public:
    CPictureButton(QWidget* parent, std::int32_t id);
    std::int32_t id() const { return id_; }
    bool hot() const { return hot_ != 0; }
    zColor backgroundColor() const { return background_; }
    void setPicture(const QPixmap& picture);
    // Called whenever the mouse moves over the button by itself (the owner's status-line hint).
    void setHoverHandler(std::function<void()> handler) { hover_ = std::move(handler); }

protected:
    void setHot(bool hot);
    void hovered();
    void paintEvent(QPaintEvent* event) override;

private:
    std::int32_t id_;
    std::uint8_t hot_ = 0;
    zColor background_;
    QPixmap picture_;
    std::function<void()> hover_;
};

// A flat push button that lights up while the mouse is over it; a click sends its id as a command
// to its parent's handler.
class CCreateChild : public CPictureButton {
public:
    CCreateChild(QWidget* parent, std::int32_t id);
    // Over the button, its right and bottom edge included: hot, with the hand cursor; off it: the
    // arrow, not hot. Answers 1.
    std::int32_t onMouseMove(const CMouseEvent& event);
    // A left press brings the arrow back (the bevel stays until the mouse leaves). Answers 1.
    std::int32_t onButtonDown(const CMouseEvent& event);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

// A drop target: checked while a dragged item is over it. The change shows a while after the item
// reaches the button or leaves it; a release settles a pending change first, so that what the user
// saw coming is what the release finds.
class CDragAndDropChild : public CPictureButton {
public:
    static constexpr int kDefaultDelay = 750;
    CDragAndDropChild(QWidget* parent, std::int32_t id);

    // The mouse moves of the tree (key-state word 1 during a drag, the point in the parent's
    // coordinates) and the button's own. Answers 0 during a drag, 1 otherwise.
    std::int32_t onMouseMove(const CMouseEvent& event);
    // A left-button message while checked writes the button's id into the key-state word. 0.
    std::int32_t onButtonUp(CMouseEvent& event);
    // The button's own press does nothing of its own. 0.
    std::int32_t onButtonDown(const CMouseEvent& event);

    // Milliseconds between the item reaching or leaving the button and the change of its state.
    void setDelay(int milliseconds) { delay_ = milliseconds; }
    // Carries out a pending change at once.
    void settle();
    bool changePending() const;
    // Unchecks at once and forgets a pending change (the owner after a drop).
    void reset();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void schedule(bool checked, bool dragging);
    void apply();

    int delay_ = kDefaultDelay;
    QTimer* timer_;
    bool target_ = false;
    bool targetByDrag_ = false;
};
