// The main frame's window messages: the desktop's events as the messages they stand for, the
// messages the system posts to itself, and the copy-data messages of other programs.

#include "framework/main/TQMain.h"

#include "framework/document/CFrameDocumentEngine.h"
#include "framework/main/CFrameFormWindow.h"
#include "platform/kit/qt/QtText.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QTimer>

namespace {

constexpr std::uint16_t kPasteCommand = 770;
// The wait between the export request's save and the end of the program.
constexpr int kExportEndDelayMs = 1000;

} // namespace

std::int32_t TQMain::handleMessage(CFrameMessage& message) {
    if (registeredMessage_ != 0 && message.message == registeredMessage_) {
        if (getActiveFormWindow()) {
            RequestRecord paste;
            paste.id = kPasteCommand;
            sendToChild(activeMdiChild(), paste);
            return 1;
        }
        return 0;
    }
    switch (message.message) {
    case kMessageSettingsChanged:
        settingsChanged();
        if (QMdiSubWindow* child = getActiveWordProcessorWindow()) {
            if (auto* target = dynamic_cast<CFrameMessageWindow*>(child)) {
                target->handleMessage(message);
            }
            return 1;
        }
        return 0;
    case kMessageEndSession:
        if (QMdiSubWindow* child = getActiveWordProcessorWindow()) {
            if (auto* target = dynamic_cast<CFrameMessageWindow*>(child)) {
                target->handleMessage(message);
            }
            return 1;
        }
        return 0;
    case kMessageSysCommand:
        if (message.wParam == kSysCommandClose) {
            return exitApplication();
        }
        return 0;
    case kMessageShowField: {
        const std::int32_t fieldId = message.lParam;
        openFormWindow(fieldId / 1000000, message.wParam, fieldId / 1000, fieldId % 1000);
        return 1;
    }
    case kMessageRebuildFormWindow:
        if (getActiveFormWindow()) {
            rebuildFormWindow();
            return 1;
        }
        return 0;
    default:
        return 0;
    }
}

std::int32_t TQMain::handleCopyData(std::uint32_t id, const std::string& bytes) {
    if (id != kMessageExportRequest) {
        return 0;
    }
    // The path is the record's bytes; a terminating zero that a sender added is no part of it.
    std::string path = bytes;
    while (!path.empty() && path.back() == '\0') {
        path.pop_back();
    }
    exportRequest(RWCString(std::move(path)));
    return 1;
}

void TQMain::exportRequest(const RWCString& path) {
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
    CPublicPart scratch(RWCString(), 0, 0);
    if (!engine_ || engine_->querySaveChanges() == 0) {
        return;
    }
    // A document that could not be read is not saved: the engine has told why, and the program
    // stays as it is.
    if (path.isNull() || engine_->openDocumentFile(path, scratch, client_, forms_, 0) == 0) {
        return;
    }
    engine_->saveDocument();
    if (modified_ != 0) {
        engine_->saveDocument();
    }
    QTimer::singleShot(kExportEndDelayMs, this, [this] { exitApplication(); });
}

void TQMain::settingsChanged() {
    // The printer chosen stays unless it is gone; the next print then takes the default printer.
    if (printer_ && printing_ && !printing_->printerExists(*printer_)) {
        printer_.reset();
    }
}

void TQMain::rebuildFormWindow() {
    const CFrameFormWindow* window = getActiveFormWindow();
    if (!window) {
        return;
    }
    const std::int32_t pageKey = window->pageKey();
    const std::int32_t copyNo = window->copyNo();
    setUpdatesEnabled(false);
    closeActiveFormWindow();
    openFormWindow(pageKey / 1000, copyNo, pageKey, 0);
    setUpdatesEnabled(true);
    update();
}

void TQMain::changeEvent(QEvent* event) {
    zMDIAppFrame::changeEvent(event);
    if (startedUp_ &&
        (event->type() == QEvent::LocaleChange || event->type() == QEvent::ApplicationPaletteChange)) {
        CFrameMessage changed{0, 0, kMessageSettingsChanged};
        handleMessage(changed);
    }
}
