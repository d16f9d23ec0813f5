/*
 * Hosts a word processor in a child window and saves its text without being asked. Loading decides
 * whether saving is allowed at all, and savingAllowed_ then governs the later saves. Loss of
 * focus, closing, the end of the session and the end of the program all lead to saveChanges, which
 * writes to file_ through saveDocument and clears the changed mark only on success. Commands go
 * through a handler table first and to the base class when no handler takes them.
 */
#include "forms/view/CWPWFrame.h"

#include "core/FilesAndPaths.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QSessionManager>

using namespace Qt::StringLiterals;

namespace {

// The window messages the window takes.
constexpr std::uint32_t kMessageCommand = 0x0111;
constexpr std::uint32_t kMessageEndSession = 0x0016;
constexpr std::uint32_t kMessageWinIniChange = 0x001A;

} // namespace

CWordProcessorControl::CWordProcessorControl(QWidget* parent) : zWordProcessor(parent) {
    setObjectName(QString::number(kControlId));
}

// The file starts as a temporary name until setFile gives another. The owner's flag may be null;
// otherwise it is written through during saves and has to outlive the window.
CWPWFrame::CWPWFrame(zMDIAppFrame* frame, std::int32_t* ownerModified)
    : zMDIChildFrame(frame, RWCString()), editor_(new CWordProcessorControl(this)),
      file_(makeTempFileName("wp")), ownerModified_(ownerModified) {
    setWidget(editor_);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget* old, QWidget* now) { applicationFocusChanged(old, now); });
    // The end of the session and of the program save what is still unsaved.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { saveChanges(); });
    // Several of these signals may arrive for one ending; a second call finds the text unchanged
    // and returns at once.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { saveChanges(); });
    unknownCommandHandlers_ = bindCommandHandlers(commandHandlers_, kitResources(), u"wp"_s, this,
                                                  {
                                                      KIT_HANDLER(CWPWFrame, onReturnKey),
                                                      KIT_HANDLER(CWPWFrame, onUpKey),
                                                      KIT_HANDLER(CWPWFrame, onDownKey),
                                                      KIT_HANDLER(CWPWFrame, onPageUpKey),
                                                      KIT_HANDLER(CWPWFrame, onPageDownKey),
                                                      KIT_HANDLER(CWPWFrame, onTabKey),
                                                      KIT_HANDLER(CWPWFrame, onClosing),
                                                      KIT_HANDLER(CWPWFrame, onSaveFirst),
                                                      KIT_HANDLER(CWPWFrame, onTaken),
                                                      KIT_HANDLER(CWPWFrame, onFieldNumbers),
                                                      KIT_HANDLER(CWPWFrame, onIsWordProcessor),
                                                  });
    show();
}

CWPWFrame::~CWPWFrame() = default;

bool CWPWFrame::loadDocument(const RWCString& path) {
    const bool loaded = editor_->loadFile(path);
    // Remembers that the editor dropped content it could not show, so that the first save keeps a
    // copy of the file.
    keepOriginal_ = loaded && editor_->contentLeftOut();
    // A missing file may be written, since there is nothing to lose. After any other failed load
    // the editor is read-only and saves are refused, so that a file that could not be read is not
    // overwritten.
    savingAllowed_ = loaded || editor_->loadStatus() == zWordProcessor::LoadStatus::Missing;
    editor_->setReadOnly(!savingAllowed_);
    if (!savingAllowed_) {
        services().messageBox("Texten i filen "_cp + path + " kunde inte läsas. "_cp + editor_->lastError() +
                                  " Filen har inte ändrats."_cp,
                              getModuleFileTitle(), MB_OK | MB_ICONWARNING);
    }
    return loaded;
}

bool CWPWFrame::saveDocument(const RWCString& path, int option) {
    if (!savingAllowed_ || path.isNull()) {
        return false;
    }
    if (keepOriginal_) {
        // The text is written without what the editor could not show; the file as it was stays
        // beside it, under a name no file had.
        if (!editor_->keepCopyOfFile(path)) {
            // Without the copy the save is given up. keepOriginal_ stays set, so the next attempt
            // tries to make the copy again.
            return false;
        }
        // One copy per load is enough: later saves would only copy text this window wrote itself.
        keepOriginal_ = false;
    }
    editor_->setSaveOption(option);
    return editor_->saveFile(path);
}

bool CWPWFrame::isModified() const {
    return editor_->isModified();
}

void CWPWFrame::setModified(bool modified) {
    editor_->setModified(modified);
}

bool CWPWFrame::saveChanges() {
    // True also covers a window that may not save, so an unreadable file does not hold up closing.
    if (!isModified() || !savingAllowed_) {
        return true;
    }
    // The owner is told before the file is written, so its flag is set even when the save then
    // fails.
    if (ownerModified_) {
        *ownerModified_ = 1;
    }
    if (!saveDocument(file_, 0)) {
        return false;
    }
    setModified(false);
    return true;
}

void CWPWFrame::focusChanged(bool gained) {
    if (gained) {
        return;
    }
    // A failed save keeps the changed mark, so the next loss of focus tries again.
    saveChanges();
}

void CWPWFrame::applicationFocusChanged(QWidget* old, QWidget* now) {
    // Only crossing the window's border counts; moving between widgets inside it saves nothing. Qt
    // passes null when the focus goes to another application, so now is null, isInside is false
    // and the text is saved.
    const bool wasInside = old && (old == this || isAncestorOf(old));
    const bool isInside = now && (now == this || isAncestorOf(now));
    if (wasInside && !isInside) {
        focusChanged(false);
    } else if (!wasInside && isInside) {
        focusChanged(true);
    }
}

std::int32_t CWPWFrame::handleCommand(RequestRecord& event) {
    std::int32_t answer = 0;
    if (commandHandlers_.run(event, answer)) {
        return answer;
    }
    return zMDIChildFrame::handleCommand(event);
}

// Turns a command into a key press and release sent straight to the editor. sendEvent delivers at
// once, so the key has taken effect before the answer 1 goes back.
std::int32_t CWPWFrame::pressKey(int qtKey) {
    if (editor_) {
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
        QCoreApplication::sendEvent(editor_, &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier);
        QCoreApplication::sendEvent(editor_, &release);
    }
    return 1;
}

std::int32_t CWPWFrame::onReturnKey(RequestRecord&) {
    return pressKey(Qt::Key_Return);
}

std::int32_t CWPWFrame::onUpKey(RequestRecord&) {
    return pressKey(Qt::Key_Up);
}

std::int32_t CWPWFrame::onDownKey(RequestRecord&) {
    return pressKey(Qt::Key_Down);
}

std::int32_t CWPWFrame::onPageUpKey(RequestRecord&) {
    return pressKey(Qt::Key_PageUp);
}

std::int32_t CWPWFrame::onPageDownKey(RequestRecord&) {
    return pressKey(Qt::Key_PageDown);
}

std::int32_t CWPWFrame::onTabKey(RequestRecord&) {
    return pressKey(Qt::Key_Tab);
}

// The base class is asked first, and the text is saved only if it answers 0. Its answer is passed
// on unchanged, whatever the save gave.
std::int32_t CWPWFrame::onClosing(RequestRecord& event) {
    const std::int32_t answer = zMDIChildFrame::handleCommand(event);
    if (answer == 0) {
        saveChanges();
    }
    return answer;
}

std::int32_t CWPWFrame::onSaveFirst(RequestRecord&) {
    // The answer is 1 even if the save fails; the text then stays marked as changed for a later
    // attempt.
    saveChanges();
    return 1;
}

std::int32_t CWPWFrame::onTaken(RequestRecord&) {
    return 1;
}

std::int32_t CWPWFrame::onFieldNumbers(RequestRecord&) {
    return 1;
}

std::int32_t CWPWFrame::onIsWordProcessor(RequestRecord& event) {
    // The reply is placed in the caller's record, besides the return value.
    event.data = 1;
    return 1;
}

// The end of the session saves the text. The other two messages are answered with 1 and need no
// work, and an unlisted message gives 0.
std::int32_t CWPWFrame::handleMessage(std::uint32_t message) {
    switch (message) {
    case kMessageEndSession:
        saveChanges();
        return 1;
    case kMessageCommand:
    case kMessageWinIniChange:
        return 1;
    default:
        return 0;
    }
}

bool CWPWFrame::queryClose() {
    // Unchanged text closes without a question; only a failed save reaches the message box.
    if (saveChanges()) {
        return true;
    }
    // Closing would lose the text: the user decides.
    const int answer = services().messageBox(
        "Texten kunde inte sparas i filen "_cp + file_ + ". "_cp + editor_->lastError() +
            " Vill du stänga fönstret ändå? Ändringarna går då förlorade."_cp,
        getModuleFileTitle(), MB_YESNO | MB_ICONWARNING);
    return answer == IDYES;
}

CWPWFrame* openWordProcessorFrame(zMDIAppFrame* frame, std::int32_t* ownerModified, const RWCString& path) {
    auto* window = new CWPWFrame(frame, ownerModified);
    // The name is set before loading so that later saves go to this path and not to the temporary
    // file. That matters for a missing file too, whose window opens ready for writing. The result
    // of the load is not needed: after a failure the window still opens, but read-only.
    window->setFile(path);
    window->loadDocument(path);
    return window;
}
