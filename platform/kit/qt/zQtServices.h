#pragma once
// The services over Qt: message boxes and questions, the status line and progress item of the main
// frame, sounds, documents and mail handed to the desktop, and the folder and file choosers.

#include "platform/services/CServices.h"

#include <QMessageBox>

#include <memory>

class QWidget;

class zQtServices : public CServices {
public:
    // The box a message box call shows: `caption` as title, the icon and buttons of `style`, the
    // default and escape buttons Windows gives them. The text is shown as plain text.
    static std::unique_ptr<QMessageBox> makeMessageBox(const RWCString& text, const RWCString& caption,
                                                       unsigned style, QWidget* parent);
    // The answer (IDOK, IDCANCEL, IDYES, IDNO) of the button of a box that `makeMessageBox` made;
    // for a box closed without a button, its escape button's answer.
    static int answerOf(const QMessageBox& box, const QAbstractButton* clicked);

    // The box of a choice: the buttons in their order, the first the default, the last the escape
    // button; each button's index is its answer.
    static std::unique_ptr<QMessageBox> makeChoiceBox(const RWCString& text, const RWCString& caption,
                                                      const std::vector<RWCString>& buttons, unsigned icon,
                                                      QWidget* parent);

    int messageBox(const RWCString& text, const RWCString& caption, unsigned style) override;
    int chooseButton(const RWCString& text, const RWCString& caption, const std::vector<RWCString>& buttons,
                     unsigned icon) override;
    void statusText(const RWCString& text) override;
    // Under the progress dialog over the program's window, on this thread.
    void runLongWork(const RWCString& title, const RWCString& cancelNote, const LongWork& work) override;
    void progress(double percent) override;
    // Sounds are the desktop's warning beep, of whatever kind.
    void playSound(SoundKind kind) override;
    bool openDocument(const RWCString& pathOrUrl) override;
    // Help is shown in the program's own help window, in front of the window that asked.
    bool showHelp(const RWCString& page, const RWCString& anchor) override;
    bool composeMail(const CMailMessage& message) override;
    bool chooseFolder(const RWCString& title, const RWCString& initialFolder, RWCString& chosen) override;
    bool chooseFile(const CFileChoice& choice, RWCString& chosen) override;
    // The wait cursor over the whole program.
    void busy(bool on) override;

private:
    static QWidget* owner();
    // The chosen path in `chosen` when it crosses into the system's text unchanged; otherwise a
    // message says why it is refused, and false.
    static bool keepChosenName(const QString& path, RWCString& chosen);
};
