#include "platform/kit/qt/zMDIChildFrame.h"

#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zMDIAppFrame.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QShortcut>

namespace {

// The key sequences one table entry stands for: Return also for the keypad's Enter, Shift+Tab
// also as Qt reports it (Backtab).
std::vector<QKeySequence> variantsOf(const QKeySequence& keys) {
    std::vector<QKeySequence> variants{keys};
    const QKeyCombination key = keys[0];
    if (key.key() == Qt::Key_Return) {
        variants.emplace_back(QKeyCombination(key.keyboardModifiers() | Qt::KeypadModifier, Qt::Key_Enter));
    } else if (key.key() == Qt::Key_Tab && (key.keyboardModifiers() & Qt::ShiftModifier)) {
        variants.emplace_back(QKeyCombination(key.keyboardModifiers(), Qt::Key_Backtab));
    }
    return variants;
}

} // namespace

// Made in the area's viewport, where the area puts it, so that it is never a window of its own
// first: taking it from the top level into the area made the whole window anew.
zMDIChildFrame::zMDIChildFrame(zMDIAppFrame* frame, const RWCString& caption)
    : QMdiSubWindow(frame->mdiArea()->viewport()), frame_(frame), childId_(frame->nextChildId()) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(toQString(caption));
    frame->mdiArea()->addSubWindow(this);
}

zMDIChildFrame::~zMDIChildFrame() = default;

void zMDIChildFrame::setCaption(const RWCString& caption) {
    setWindowTitle(toQString(caption));
}

RWCString zMDIChildFrame::caption() const {
    return toRWCString(windowTitle());
}

std::int32_t zMDIChildFrame::handleCommand(RequestRecord&) {
    return 0;
}

std::int32_t zMDIChildFrame::sendCommand(std::uint16_t id, std::int32_t lParam) {
    RequestRecord event = commandEvent(id, lParam);
    return handleCommand(event);
}

void zMDIChildFrame::postCommand(std::uint16_t id, std::int32_t lParam) {
    QMetaObject::invokeMethod(
        this, [this, id, lParam] { sendCommand(id, lParam); }, Qt::QueuedConnection);
}

bool zMDIChildFrame::loadChildKeys(int table, const zResources& resources) {
    const std::vector<zAccelerator>* keys = resources.accelerators(table);
    if (!keys) {
        return false;
    }
    for (QShortcut* key : keys_) {
        delete key;
    }
    keys_.clear();
    for (const zAccelerator& key : *keys) {
        if (key.route != zKeyRoute::Child) {
            continue;
        }
        for (const QKeySequence& variant : variantsOf(key.keys)) {
            auto* shortcut = new QShortcut(variant, this);
            shortcut->setContext(Qt::WidgetWithChildrenShortcut);
            const auto id = static_cast<std::uint16_t>(key.command);
            connect(shortcut, &QShortcut::activated, this, [this, id] { sendCommand(id); });
            keys_.push_back(shortcut);
        }
    }
    return true;
}

void zMDIChildFrame::closeEvent(QCloseEvent* event) {
    if (queryClose()) {
        QMdiSubWindow::closeEvent(event);
    } else {
        event->ignore();
    }
}
