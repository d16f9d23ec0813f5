#include "platform/kit/qt/zQtServices.h"

#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zHelpTopic.h"
#include "platform/kit/qt/zHelpWindow.h"
#include "platform/kit/qt/zMDIAppFrame.h"
#include "platform/kit/qt/zProgressDialog.h"
#include "platform/kit/qt/zStatusLine.h"
#include "platform/kit/qt/zWaitCursor.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/win/WinShell.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSocketNotifier>
#include <QTreeView>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr unsigned kButtonsMask = 0xF;
constexpr unsigned kIconMask = 0xF0;
constexpr unsigned kDefaultButtonMask = 0xF00;

struct ButtonAnswer {
    QMessageBox::StandardButton button;
    int answer;
};

// The buttons of a style, in Windows' order, and which one Escape and the close box press. A
// yes/no question, where Windows ignores both, takes them for No.
std::vector<ButtonAnswer> buttonsOf(unsigned style, int& escape) {
    switch (style & kButtonsMask) {
    case MB_OKCANCEL:
        escape = 1;
        return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNOCANCEL:
        escape = 2;
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO:
        escape = 1;
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    default:
        escape = 0;
        return {{QMessageBox::Ok, IDOK}};
    }
}

QMessageBox::Icon iconOf(unsigned style) {
    switch (style & kIconMask) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The buttons speak Swedish whatever the desktop's language.
QString swedishText(QMessageBox::StandardButton button) {
    switch (button) {
    case QMessageBox::Ok:
        return u"OK"_s;
    case QMessageBox::Cancel:
        return u"Avbryt"_s;
    case QMessageBox::Yes:
        return u"&Ja"_s;
    case QMessageBox::No:
        return u"&Nej"_s;
    default:
        return QString();
    }
}

// A filter for the file dialog: the description with its patterns in parentheses at the end, as
// the dialog reads them; "*.*" (every file on Windows) becomes "*".
QString dialogFilter(const CFileChoice::Filter& filter) {
    QStringList patterns = toQString(filter.pattern).split(u';', Qt::SkipEmptyParts);
    for (QString& p : patterns) {
        p = p.trimmed();
        if (p == u"*.*"_s) {
            p = u"*"_s;
        }
    }
    QString description = toQString(filter.description);
    const qsizetype open = description.lastIndexOf(u'(');
    if (open > 0 && description.endsWith(u')')) {
        description = description.left(open).trimmed();
    }
    if (patterns.isEmpty()) {
        patterns << u"*"_s;
    }
    return u"%1 (%2)"_s.arg(description, patterns.join(u' '));
}

// Where the folder dialog opens: the named folder, or the nearest folder above it that exists, or
// the user's home folder for a name that is empty or not absolute; never the program's working
// folder, where the dialog would open on a folder it does not find.
QString startFolderOf(const RWCString& named) {
    QString folder = QDir::cleanPath(toQString(named));
    while (!named.isNull() && QDir::isAbsolutePath(folder)) {
        if (QFileInfo(folder).isDir()) {
            return folder;
        }
        const QString parent = QFileInfo(folder).path();
        if (parent == folder) {
            break;
        }
        folder = parent;
    }
    return QDir::homePath();
}

// The columns of the folder window's detailed list as wide as what they show (the date and time
// of "Ändringsdatum" whole); the name takes the room left.
void fitFolderColumns(QFileDialog& dialog) {
    for (QTreeView* view : dialog.findChildren<QTreeView*>()) {
        QHeaderView* header = view->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
}

// F1 anywhere in the folder window asks the dialog that wants the folder for its help, its topic
// telling what the folder is for; asked for from elsewhere, it opens the topic on choosing a folder.
// It watches the program's key presses while the folder window is up, since the window's own
// controls keep the key.
class FolderHelp : public QObject {
public:
    FolderHelp(QWidget* folderWindow, QWidget* asker) : folderWindow_(folderWindow), asker_(asker) {
        qApp->installEventFilter(this);
    }
    ~FolderHelp() override { qApp->removeEventFilter(this); }
    FolderHelp(const FolderHelp&) = delete;
    FolderHelp& operator=(const FolderHelp&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType() ||
            static_cast<QWidget*>(watched)->window() != folderWindow_) {
            return QObject::eventFilter(watched, event);
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) {
            return QObject::eventFilter(watched, event);
        }
        if (asker_ && qobject_cast<QDialog*>(asker_->window())) {
            QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
            QApplication::sendEvent(asker_->window(), &f1);
            if (f1.isAccepted()) {
                return true;
            }
        }
        zHelpTopic::show(zHelpTopic::kFolderChoice);
        return true;
    }

private:
    QWidget* folderWindow_;
    QPointer<QWidget> asker_;
};

} // namespace

namespace {

// A box with the caption, the text as plain text and the icon, and no buttons yet. The system
// breaks its own lines. Qt would break them again at its fixed width of about 500 pixels, leaving
// every long line with a short one after it; the box grows to the widest line instead, up to two
// thirds of the screen, and only wider lines are broken there.
std::unique_ptr<QMessageBox> boxWithText(const RWCString& text, const RWCString& caption,
                                         QMessageBox::Icon icon, QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(toQString(caption));
    QString body = toQString(text);
    body.remove(u'\r');
    box->setTextFormat(Qt::PlainText);
    box->setText(body);
    box->setIcon(icon);
    if (auto* label = box->findChild<QLabel*>(u"qt_msgbox_label"_s)) {
        const QFontMetrics metrics(label->font());
        int widest = 0;
        for (const QString& line : body.split(u'\n')) {
            widest = std::max(widest, metrics.horizontalAdvance(line));
        }
        const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
        const int limit = screen ? screen->availableGeometry().width() * 2 / 3 : 800;
        label->setMinimumWidth(std::min(widest + metrics.averageCharWidth(), limit));
    }
    return box;
}

} // namespace

std::unique_ptr<QMessageBox> zQtServices::makeMessageBox(const RWCString& text, const RWCString& caption,
                                                         unsigned style, QWidget* parent) {
    std::unique_ptr<QMessageBox> box = boxWithText(text, caption, iconOf(style), parent);
    int escape = 0;
    const std::vector<ButtonAnswer> buttons = buttonsOf(style, escape);
    for (const ButtonAnswer& b : buttons) {
        QPushButton* button = box->addButton(b.button);
        button->setText(swedishText(b.button));
        button->setProperty("kitAnswer", b.answer);
    }
    const unsigned defaultIndex = (style & kDefaultButtonMask) >> 8;
    const std::size_t chosen = defaultIndex < buttons.size() ? defaultIndex : 0;
    box->setDefaultButton(buttons[chosen].button);
    box->setEscapeButton(box->button(buttons[static_cast<std::size_t>(escape)].button));
    return box;
}

int zQtServices::answerOf(const QMessageBox& box, const QAbstractButton* clicked) {
    if (!clicked) {
        clicked = box.escapeButton();
    }
    const QVariant answer = clicked ? clicked->property("kitAnswer") : QVariant();
    return answer.isValid() ? answer.toInt() : IDCANCEL;
}

bool zQtServices::keepChosenName(const QString& path, RWCString& chosen) {
    if (const std::optional<RWCString> kept = toRWCStringExactly(path)) {
        chosen = *kept;
        return true;
    }
    // Another name would reach another file, or none: the choice is refused, as if cancelled.
    const std::unique_ptr<QMessageBox> box = makeMessageBox(
        RWCString(), toRWCString(QCoreApplication::applicationName()), MB_OK | MB_ICONWARNING, owner());
    box->setText(u"Namnet %1 innehåller tecken som programmet inte kan hantera. Välj en fil eller mapp vars "
                 u"namn inte har dessa tecken."_s.arg(QDir::toNativeSeparators(path)));
    {
        const zProgressDialog::CBoxShown shown;
        box->exec();
    }
    return false;
}

QWidget* zQtServices::owner() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    if (QWidget* active = QApplication::activeWindow()) {
        return active;
    }
    return zMDIAppFrame::mainFrame();
}

int zQtServices::messageBox(const RWCString& text, const RWCString& caption, unsigned style) {
    const std::unique_ptr<QMessageBox> box = makeMessageBox(text, caption, style, owner());
    {
        const zProgressDialog::CBoxShown shown;
        box->exec();
    }
    return answerOf(*box, box->clickedButton());
}

std::unique_ptr<QMessageBox> zQtServices::makeChoiceBox(const RWCString& text, const RWCString& caption,
                                                        const std::vector<RWCString>& buttons, unsigned icon,
                                                        QWidget* parent) {
    std::unique_ptr<QMessageBox> box = boxWithText(text, caption, iconOf(icon), parent);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Every button in the action role keeps the order given, whatever the desktop's style.
        QPushButton* button = box->addButton(toQString(buttons[i]), QMessageBox::ActionRole);
        button->setProperty("kitAnswer", static_cast<int>(i));
        if (i == 0) {
            box->setDefaultButton(button);
        }
        if (i + 1 == buttons.size()) {
            box->setEscapeButton(button);
        }
    }
    return box;
}

int zQtServices::chooseButton(const RWCString& text, const RWCString& caption,
                              const std::vector<RWCString>& buttons, unsigned icon) {
    const std::unique_ptr<QMessageBox> box = makeChoiceBox(text, caption, buttons, icon, owner());
    {
        const zProgressDialog::CBoxShown shown;
        box->exec();
    }
    const QAbstractButton* clicked = box->clickedButton() ? box->clickedButton() : box->escapeButton();
    const QVariant answer = clicked ? clicked->property("kitAnswer") : QVariant();
    return answer.isValid() ? answer.toInt() : static_cast<int>(buttons.size()) - 1;
}

void zQtServices::statusText(const RWCString& text) {
    if (zMDIAppFrame* frame = zMDIAppFrame::mainFrame(); frame && frame->statusLine()) {
        frame->statusLine()->setText(text);
    }
}

void zQtServices::runLongWork(const RWCString& title, const RWCString& cancelNote, const LongWork& work) {
    zProgressDialog dialog(owner(), toQString(title));
    dialog.setCancelNote(toQString(cancelNote));
    dialog.runHere([&](zProgress& p) {
        work(p.cancelFlag(),
             [&p](const RWCString& text, float percent) { p.report(toQString(text), percent); });
    });
}

void zQtServices::progress(double percent) {
    zMDIAppFrame* frame = zMDIAppFrame::mainFrame();
    if (!frame || !frame->statusLine()) {
        return;
    }
    zStatusLine* line = frame->statusLine();
    if (percent < 0) {
        if (line->progressItem()) {
            line->progressItem()->hide();
        }
        return;
    }
    zStatusItemProgBar* item = line->createProgressItem();
    const int value = static_cast<int>(std::lround(std::min(percent, 100.0)));
    item->setValue(value);
    item->setText(u"%1%"_s.arg(value));
    item->show();
}

void zQtServices::playSound(SoundKind) {
    QApplication::beep();
}

namespace {

// Starts the desktop's handler and, when it ends without having opened anything (no browser, no
// program for the file, no mail program), tells the user: a failure the desktop reports only as
// the handler's exit status, after the caller has gone on.
bool startHandler(const std::vector<RWCString>& command, const RWCString& failure) {
    if (command.empty()) {
        return false;
    }
    WinWatchedProcess started = winStartWatchedProcess(command);
    if (started.endedFd < 0) {
        return false;
    }
    auto* ended = new QSocketNotifier(started.endedFd, QSocketNotifier::Read, qApp);
    QObject::connect(ended, &QSocketNotifier::activated, ended, [ended, started, failure]() mutable {
        ended->setEnabled(false);
        ended->deleteLater();
        if (winWatchedProcessEnded(started) != 0) {
            services().messageBox(failure, kBoxCaption, MB_OK | MB_ICONWARNING);
        }
    });
    return true;
}

} // namespace

bool zQtServices::openDocument(const RWCString& pathOrUrl) {
    return startHandler(winShellOpenCommand(pathOrUrl), openFailureText(pathOrUrl));
}

bool zQtServices::showHelp(const RWCString& page, const RWCString& anchor) {
    zHelpWindow::forOwner(owner())->showTopic(QUrl(toQString(page)), toQString(anchor));
    return true;
}

bool zQtServices::composeMail(const CMailMessage& message) {
    return startHandler(winComposeMailCommand(message), kMailFailureText);
}

bool zQtServices::chooseFolder(const RWCString& title, const RWCString& initialFolder, RWCString& chosen) {
    const zProgressDialog::CBoxShown shown;
    QWidget* asker = owner();
    QFileDialog dialog(asker, toQString(title), startFolderOf(initialFolder));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    fitFolderColumns(dialog);
    const FolderHelp help(&dialog, asker);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    const QString folder = dialog.selectedFiles().constFirst();
    if (folder.isEmpty()) {
        return false;
    }
    return keepChosenName(QDir::cleanPath(folder), chosen);
}

bool zQtServices::chooseFile(const CFileChoice& choice, RWCString& chosen) {
    QStringList filters;
    for (const CFileChoice::Filter& f : choice.filters) {
        filters << dialogFilter(f);
    }
    const QString filter = filters.join(u";;"_s);
    const QString title = toQString(choice.title);
    const QString start = toQString(choice.initialPath);
    const zProgressDialog::CBoxShown shown;
    const QString file = choice.save ? QFileDialog::getSaveFileName(owner(), title, start, filter, nullptr,
                                                                    QFileDialog::DontConfirmOverwrite)
                                     : QFileDialog::getOpenFileName(owner(), title, start, filter);
    if (file.isEmpty()) {
        return false;
    }
    return keepChosenName(QDir::cleanPath(file), chosen);
}

void zQtServices::busy(bool on) {
    showWaitCursor(on);
}
