#pragma once
// The word-processor window: an MDI child of the main frame that edits one rich-text file. It
// writes the changed text back to the file whenever the editor loses the focus, when the main
// frame asks it to save or to close, when the window closes and when the session ends, and it
// reports the change to the main frame's modified flag. A file that could not be read is never
// written: the window then shows why and keeps its empty editor read-only.

#include "platform/kit/qt/zMDIChildFrame.h"
#include "platform/kit/qt/zWordProcessor.h"

#include "platform/rw/RWCString.h"

#include <cstdint>

class QWidget;

// The editor control of the window (control id 14002).
class CWordProcessorControl : public zWordProcessor {
public:
    static constexpr int kControlId = 14002;
    explicit CWordProcessorControl(QWidget* parent);
};

class CWPWFrame : public zMDIChildFrame {
public:
    // The window in the main frame's MDI area with an empty editor and a new temporary file name
    // (prefix "wp"); the owner's modified flag (not owned, may be null) is set to 1 when the text
    // is saved changed. Shown at once.
    CWPWFrame(zMDIAppFrame* frame, std::int32_t* ownerModified);
    ~CWPWFrame() override;

    CWordProcessorControl* editor() const { return editor_; }
    const RWCString& file() const { return file_; }
    void setFile(const RWCString& path) { file_ = path; }

    // Loads the file into the editor; true when it was read. A missing file leaves an empty
    // editor that saving creates; a file that cannot be read or is no valid RTF is shown in a
    // message, and the window then leaves it untouched.
    bool loadDocument(const RWCString& path);
    // The option is handed to the editor before the text is written; true when the file was
    // replaced.
    bool saveDocument(const RWCString& path, int option);
    bool isModified() const;
    void setModified(bool modified);
    // False after a failed load: the window then never writes the file.
    bool savingAllowed() const { return savingAllowed_; }

    // The commands the main frame hands on, answered by the handlers the command table names for
    // the word processor (the keys its key table turns into commands go back to the editor; the
    // close request and the save save, and the window says it is a word-processor window).
    std::int32_t handleCommand(RequestRecord& event) override;
    const zCommandHandlers& commandHandlers() const { return commandHandlers_; }
    // The handlers of the window that the command table does not name; none when all is well.
    const QStringList& unknownCommandHandlers() const { return unknownCommandHandlers_; }
    // The window messages the main frame hands on: WM_COMMAND, WM_ENDSESSION (which saves) and
    // WM_WININICHANGE are taken (1); any other gives 0.
    std::int32_t handleMessage(std::uint32_t message);
    // The focus left the window (gained = false) or came to it.
    void focusChanged(bool gained);

protected:
    bool queryClose() override;

private:
    std::int32_t onReturnKey(RequestRecord& event);
    std::int32_t onUpKey(RequestRecord& event);
    std::int32_t onDownKey(RequestRecord& event);
    std::int32_t onPageUpKey(RequestRecord& event);
    std::int32_t onPageDownKey(RequestRecord& event);
    std::int32_t onTabKey(RequestRecord& event);
    std::int32_t onClosing(RequestRecord& event);
    std::int32_t onSaveFirst(RequestRecord& event);
    std::int32_t onTaken(RequestRecord& event);
    std::int32_t onFieldNumbers(RequestRecord& event);
    std::int32_t onIsWordProcessor(RequestRecord& event);
    // Presses and releases the key in the editor; answers 1.
    std::int32_t pressKey(int qtKey);
    // Saves a changed text; true when nothing was left unsaved.
    bool saveChanges();
    void applicationFocusChanged(QWidget* old, QWidget* now);

    CWordProcessorControl* editor_;
    RWCString file_;
    std::int32_t* ownerModified_;
    bool savingAllowed_ = true;
    // The file held content the editor cannot show (pictures, hidden text, margins, any format it does
    // not keep): the first save keeps the original beside it, under a name no file had.
    bool keepOriginal_ = false;
    zCommandHandlers commandHandlers_;
    QStringList unknownCommandHandlers_;
};

// What the main frame's opener does: the window on the file, loaded; the modified flag is the main
// frame's (not owned). The window is shown.
CWPWFrame* openWordProcessorFrame(zMDIAppFrame* frame, std::int32_t* ownerModified, const RWCString& path);
