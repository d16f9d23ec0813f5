// The main frame's services: status line and progress, the status greeting and the frame's own
// menu items, the active child windows, closing and ending, help, the commands the frame forwards,
// the Help menu's addresses and mail, and menu items by id.

#include "data/ui/CommandIds.h"
#include "framework/main/TQMain.h"

#include "core/CProgramSettings.h"
#include "core/FilesAndPaths.h"
#include "core/HelpFiles.h"
#include "core/Mail.h"
#include "forms/view/CFormResource.h"
#include "framework/document/CFrameDocumentEngine.h"
#include "framework/main/CFrameFormWindow.h"
#include "framework/main/core/FrameSettings.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zApp.h"
#include "platform/kit/qt/zMDIChildFrame.h"
#include "platform/kit/qt/zMenu.h"
#include "platform/kit/qt/zStatusLine.h"
#include "platform/kit/qt/zTimer.h"
#include "platform/kit/qt/zWaitCursor.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPalette>

#include <cmath>

using namespace framesettings;

namespace {

// The requests by which the frame asks the active child what it is.
enum : std::uint16_t {
    // The first five ask what a child is, and the answer is read from the record's data. The last
    // two belong to closing, where the return value is the answer.
    kRequestFormWindow = cmd::kArBlankettfonster,
    kRequestListWindow = cmd::kArListfonster,
    kRequestProjectManager = cmd::kArProjekthanterare,
    kRequestWindow13001 = cmd::kArFonster13001,
    kRequestWordProcessor = cmd::kArOrdbehandlare,
    kRequestCloseForm = cmd::kFarStanga,
    kRequestKeepWindow = cmd::kBehallFonstret,
};

// The pictures of the frame's menu items that start the other programs and open the customer
// pages, with their names.
struct PictureItem {
    int command;
    int bitmap;
    const char* name;
};
constexpr PictureItem kPictureItems[] = {
    {cmd::kStartaSkatt, 483, "Kelmo Skatt"},
    {cmd::kStartaBokslut, 485, "Kelmo Bokslut"},
    {cmd::kStartaAdministration, 480, "Kelmo Administration"},
    {cmd::kInstallationsadress, 495, "Mina sidor"},
};

// The Windows colour value of a Qt colour.
std::uint32_t colorRefOf(const QColor& colour) {
    // Red goes into the lowest byte, the reverse of the usual RRGGBB notation: red 0x12, green
    // 0x34 and blue 0x56 give 0x563412.
    return static_cast<std::uint32_t>(colour.red()) | (static_cast<std::uint32_t>(colour.green()) << 8) |
           (static_cast<std::uint32_t>(colour.blue()) << 16);
}

// Whether an address from the settings may go to the desktop: web and mail addresses only, so that
// a changed setting cannot start a program.
bool isWebAddress(const RWCString& address) {
    // Trimming and lower case serve the test only; callers pass on the address as it was written.
    // An empty address matches no prefix, so it also counts as none.
    const QString text = toQString(address).trimmed().toLower();
    return text.startsWith(u"https://") || text.startsWith(u"http://") || text.startsWith(u"mailto:");
}

} // namespace

// --- Status line and progress. ---

void TQMain::setStatusText(const RWCString& text) {
    // A text of 500 characters or more is dropped whole, not cut, and the old text stays.
    if (statusLine_ && text.length() < 500) {
        statusLine_->setText(text);
    }
}

// The progress item is made on the first call that finds a status line, and reused after that.
// Without a status line the call does nothing.
void TQMain::setProgress(float percentage) {
    if (statusLine_ && !progressItem_) {
        progressItem_ = createProgressItem();
    }
    if (!statusLine_ || !progressItem_) {
        return;
    }
    // Values above 100 are held at 100, so 120 shows as a full bar with "100%".
    const float p = std::min(percentage, 100.0F);
    progressItem_->show();
    // Only an exact 0 empties the item. A value of 0.3 rounds to 0 as well, but it keeps the
    // progress colour and shows "0%".
    if (p == 0.0F) {
        progressItem_->setColour(colorRefOf(progressItem_->palette().color(QPalette::Button)));
        progressItem_->setValue(0);
        progressItem_->setText(QString());
    } else {
        const long shown = std::lround(p);
        // In the byte order of colorRefOf, with red and green full and blue at 0xAA: a light
        // yellow.
        progressItem_->setColour(0xAAFFFF);
        progressItem_->setValue(static_cast<int>(shown));
        progressItem_->setText(QString::number(shown) + u'%');
    }
    // Draws at once instead of waiting for the event loop, which may not run while the work being
    // measured goes on.
    progressItem_->repaint();
}

// Hands back an empty item, or null without a status line. It does not store the item: setProgress
// puts it in progressItem_.
zStatusItemProgBar* TQMain::createProgressItem() {
    if (!statusLine_) {
        return nullptr;
    }
    zStatusItemProgBar* item = statusLine_->createProgressItem(170);
    item->setColour(0xC0C0C0);
    // The desktop's colour of a chosen item: a red bar would say that the work failed.
    item->setBarColour(colorRefOf(item->palette().color(QPalette::Highlight)));
    item->setText(QString());
    item->setValue(0);
    item->repaint();
    return item;
}

// --- The greeting and the frame's menu items. ---

void TQMain::onStatusTimer() {
    if (!statusLine_) {
        return;
    }
    // The animation works out the next text from the one now shown. When it has none to give, the
    // status line is left alone.
    if (const std::optional<RWCString> text =
            animation_.tick(statusLine_->text(), getText(4).length(), welcomeText(displayName, year))) {
        setStatusText(*text);
    }
}

std::int32_t TQMain::stopStatusTimer(int) {
    // Clears the text only while the greeting is still running. Each highlighted menu item calls
    // this method, and a later call must not wipe a status text set in the meantime.
    if (!animation_.stopped() && statusLine_) {
        setStatusText(RWCString());
    }
    animation_.stop();
    statusTimer_.reset();
    return 0;
}

std::int32_t TQMain::installMenuHandlers() {
    if (zMenu* bar = menu()) {
        // One handler serves the whole range of ids from the first to the last, so it has to learn
        // from the record which entry was chosen.
        bar->bind(cmd::kSenasteDokument, cmd::kSenasteDokumentSista,
                  [this](RequestRecord& e) { return openRecentFile(e); });
        bar->bind(cmd::kZoomgrad, cmd::kZoomgradSista, [this](RequestRecord& e) { return setZoom(e); });
    }
    if (engine_) {
        engine_->updateRecentFiles(RWCString(), 1);
    }
    const int position = getMenuId(14);
    zMenu* bar = menu();
    // Without that menu item there is no place to insert before. The handlers above are bound by
    // then, so only the picture items are left out.
    if (position == 0 || !bar) {
        return 1;
    }
    // Each item goes in front of the same fixed item, followed by its separator, so the menu shows
    // them in the order of the table.
    for (const PictureItem& item : kPictureItems) {
        bar->insertItemBefore(position, item.command, QString::fromUtf8(item.name),
                              resources().icon(item.bitmap));
        bar->insertSeparatorBefore(position);
    }
    return 1;
}

void TQMain::menuOpening() {
    // Menus that open before start-up is complete are ignored.
    if (startedUp_) {
        onInitMenu();
    }
}

void TQMain::menuItemHighlighted(int) {
    if (startedUp_) {
        stopStatusTimer();
    }
}

// --- Active child windows. ---

QMdiSubWindow* TQMain::activeMdiChild() const {
    // The current window, not the active one: Qt keeps it even while another application has the
    // focus, when activeSubWindow would give null.
    return mdiArea()->currentSubWindow();
}

// Two kinds of child can take a request. Null or another kind of child answers 0, which closeChild
// takes as no objection.
std::int32_t TQMain::sendToChild(QMdiSubWindow* child, RequestRecord& request) {
    if (auto* frame = qobject_cast<zMDIChildFrame*>(child)) {
        return frame->handleCommand(request);
    }
    if (auto* resource = qobject_cast<CFormResource*>(child)) {
        return resource->handleCommand(request);
    }
    return 0;
}

namespace {

QMdiSubWindow* childAnswering(QMdiSubWindow* child, std::uint16_t request) {
    if (!child) {
        return nullptr;
    }
    RequestRecord ask;
    ask.id = request;
    TQMain::sendToChild(child, ask);
    // The child says yes by writing 1 into the record's data; the return value of the request
    // plays no part.
    return ask.data == 1 ? child : nullptr;
}

} // namespace

CFrameFormWindow* TQMain::getActiveFormWindow() const {
    // The cast gives null both when no child said yes and when the one that did is of another
    // class, so callers need one check only.
    return dynamic_cast<CFrameFormWindow*>(childAnswering(activeMdiChild(), kRequestFormWindow));
}

QMdiSubWindow* TQMain::getActiveListWindow() const {
    return childAnswering(activeMdiChild(), kRequestListWindow);
}

QMdiSubWindow* TQMain::getActiveProjectManager() const {
    return childAnswering(activeMdiChild(), kRequestProjectManager);
}

QMdiSubWindow* TQMain::getActiveWindow13001() const {
    return childAnswering(activeMdiChild(), kRequestWindow13001);
}

QMdiSubWindow* TQMain::getActiveWordProcessorWindow() const {
    return childAnswering(activeMdiChild(), kRequestWordProcessor);
}

// --- Closing and ending. ---

namespace {

// Closes one child: its close request (a nonzero answer refuses), then the keep request (a nonzero
// answer keeps the window open without refusing).
enum class CloseOutcome { Closed, Refused, Kept };

// The answer is set in each case, but it is nonzero only for Refused. After Closed the child is
// gone and its pointer must not be used.
CloseOutcome closeChild(QMdiSubWindow* child, std::int32_t& answer) {
    RequestRecord close;
    close.id = kRequestCloseForm;
    answer = TQMain::sendToChild(child, close);
    if (answer != 0) {
        return CloseOutcome::Refused;
    }
    // A fresh record, since the child may have written into the first one.
    RequestRecord keep;
    keep.id = kRequestKeepWindow;
    if (TQMain::sendToChild(child, keep) != 0) {
        return CloseOutcome::Kept;
    }
    // Deleted at once, not later from the event loop, so a QPointer to the child is null as soon
    // as this returns.
    delete child;
    return CloseOutcome::Closed;
}

} // namespace

std::int32_t TQMain::closeActiveFormWindow() {
    QMdiSubWindow* child = activeMdiChild();
    if (!child) {
        return 0;
    }
    std::int32_t answer = 0;
    // A window that is kept open counts as success: only a refusal gives a nonzero answer.
    return closeChild(child, answer) == CloseOutcome::Refused ? answer : 0;
}

std::int32_t TQMain::rebuildActiveFormWindow() {
    // When both are found, window and child are the same object seen as two types, so deleting
    // child ends window too.
    CFrameFormWindow* window = getActiveFormWindow();
    QMdiSubWindow* child = activeMdiChild();
    if (!window || !child) {
        return 0;
    }
    // Takes in what is being typed before the window is asked to close and its position is read.
    window->commitEditing();
    RequestRecord close;
    close.id = kRequestCloseForm;
    // The keep request is not sent here, as it is in closeChild: the window has to go so that a
    // new one can take its place.
    if (const std::int32_t refused = sendToChild(child, close)) {
        return refused;
    }
    // The position is read before the delete, because window is dead after it.
    const std::int32_t pageKey = window->pageKey();
    const std::int32_t copyNo = window->copyNo();
    const std::int32_t fieldNo = window->fieldNo();
    delete child;
    // The page key holds the form number above its last three digits: 2104002 gives form 2104.
    openFormWindow(pageKey / 1000, copyNo, pageKey, fieldNo);
    return 0;
}

std::int32_t TQMain::closeAllFormWindows() {
    // Every child is asked, the active one first, so that a window that stays open (a list
    // window) does not keep the windows behind it open over an emptied document.
    QList<QMdiSubWindow*> order = mdiArea()->subWindowList(QMdiArea::ActivationHistoryOrder);
    // Qt lists the most recently activated window last, so reversing puts the active one first.
    std::reverse(order.begin(), order.end());
    // A list of guarded pointers taken beforehand: closing one window may take another with it,
    // and its entry then turns null and is skipped.
    std::vector<QPointer<QMdiSubWindow>> children(order.begin(), order.end());
    for (const QPointer<QMdiSubWindow>& child : children) {
        if (!child) {
            continue;
        }
        std::int32_t answer = 0;
        // The first refusal ends the round, and windows closed before it stay closed. A kept
        // window does not stop the loop.
        if (closeChild(child, answer) == CloseOutcome::Refused) {
            return answer;
        }
    }
    return 0;
}

std::int32_t TQMain::closeDocument() {
    // The windows go first, while the document is still whole. After a refusal nothing below has
    // run, and forms, client and path are as before.
    if (const std::int32_t refused = closeAllFormWindows()) {
        return refused;
    }
    modified_ = 0;
    forms_.clear();
    client_.setDefaults();
    // Has to run while documentPath_ still names the file, as the path is emptied just below.
    if (!documentPath_.isNull()) {
        setWritable(documentPath_);
    }
    documentPath_ = RWCString();
    saveAsSuggestion_ = RWCString();
    if (engine_) {
        engine_->documentClosed();
    }
    // With anotherInstance_ set, the stored entry is left as it is.
    if (settings_ && !anotherInstance_) {
        writeText(*settings_, keys::kSakerhetsSystemAktuellFil, RWCString());
    }
    updateMenuState();
    onFormListChanged(0);
    // Comes after the client has been reset, so that the caption is not built from the old
    // client's name.
    updateCaption();
    return 0;
}

std::int32_t TQMain::queryCloseDocument() {
    // An answer of 0 from the save question stops the closing before any window is asked. The
    // method returns 1 when the document stays open and 0 when it has been closed.
    if (engine_ && engine_->querySaveChanges() == 0) {
        return 1;
    }
    return closeDocument() != 0 ? 1 : 0;
}

std::int32_t TQMain::exitApplication() {
    // The sense turns round here: 0 means that the closing was stopped and the program goes on, 1
    // that the end is under way.
    if (queryCloseDocument() != 0) {
        return 0;
    }
    postQuitMessage();
    return 1;
}

void TQMain::postQuitMessage() {
    if (zApp* app = zApp::instance()) {
        app->quit();
    } else {
        QCoreApplication::quit();
    }
}

bool TQMain::queryClose() {
    // Closing the frame is put as a system close command to handleMessage, so the decision is made
    // there and not here. A nonzero answer becomes true.
    CFrameMessage close{0, kSysCommandClose, kMessageSysCommand};
    return handleMessage(close) != 0;
}

void TQMain::focusInEvent(QFocusEvent* event) {
    // The frame passes the focus on to the current child, so that typing reaches it. The base
    // class takes over only when there is no child.
    if (QMdiSubWindow* child = activeMdiChild()) {
        child->setFocus();
        return;
    }
    zMDIAppFrame::focusInEvent(event);
}

// --- Help. ---

std::int32_t TQMain::showHelpContext(int context) {
    // Without help files nothing is shown, yet the command still answers 1, as the two below do.
    if (helpFiles_) {
        helpFiles_->showContext(context);
    }
    return 1;
}

std::int32_t TQMain::showHelpContents(RequestRecord&) {
    if (helpFiles_) {
        helpFiles_->showContents();
    }
    return 1;
}

std::int32_t TQMain::showHelpSearch(RequestRecord&) {
    if (helpFiles_) {
        helpFiles_->showSearch();
    }
    return 1;
}

// --- Document commands and the commands forwarded to the frame's own handler. ---

std::int32_t TQMain::openWithDialog(int fromCurrentYear) {
    // Without an engine there is nothing to open or save with, and the answer is 0, as in the
    // three methods below.
    return engine_ ? engine_->openWithDialog(fromCurrentYear) : 0;
}

std::int32_t TQMain::saveDocument() {
    return engine_ ? engine_->saveDocument() : 0;
}

std::int32_t TQMain::saveDocumentAs() {
    return engine_ ? engine_->saveDocumentAs() : 0;
}

std::int32_t TQMain::openRecentFile(RequestRecord& command) {
    return engine_ ? engine_->openRecentFile(command) : 0;
}

std::int32_t TQMain::openDroppedFile(const RWCString& path) {
    // The order matters: the file is checked first, so the user is not asked about saving for the
    // sake of a file that is not there.
    if (fileExists(path) && engine_ && engine_->querySaveChanges() != 0) {
        // Takes the public part that the opening asks for; it is local and is dropped afterwards.
        CPublicPart scratch;
        engine_->openDocumentFile(path, scratch, client_, forms_, 0);
    }
    return 1;
}

std::int32_t TQMain::forwardCommand(std::uint16_t id, RequestRecord* record) {
    RequestRecord own;
    // Without a record an empty one stands in. The id is replaced in either case, so a caller's
    // own record comes back carrying the forwarded id.
    RequestRecord& event = record ? *record : own;
    event.id = id;
    return handleCommand(event);
}

std::int32_t TQMain::cutCommand(RequestRecord&) {
    return forwardCommand(cmd::kFaltKlippUt);
}

std::int32_t TQMain::copyCommand(RequestRecord&) {
    return forwardCommand(cmd::kFaltKopiera);
}

std::int32_t TQMain::pasteCommand(RequestRecord&) {
    return forwardCommand(cmd::kFaltKlistraIn);
}

std::int32_t TQMain::deleteCommand(RequestRecord&) {
    return forwardCommand(cmd::kTaBortMarkeringen);
}

std::int32_t TQMain::nextPageCommand(RequestRecord& command) {
    // Hands on the caller's record, so its other fields reach the handler. Cut, copy, paste and
    // delete start from an empty record instead.
    return forwardCommand(cmd::kNastaSida, &command);
}

std::int32_t TQMain::previousPageCommand(RequestRecord& command) {
    return forwardCommand(cmd::kForegaendeSida, &command);
}

std::int32_t TQMain::copyPage(RequestRecord&) {
    // The wait cursor lasts as long as this object, that is to the end of the method.
    const zWaitCursor wait;
    setStatusText("Kopierar sida...");
    // The answer is held back so that the status text can be cleared before returning.
    const std::int32_t answer = forwardCommand(cmd::kKopieraSidan);
    setStatusText(RWCString());
    return answer;
}

// --- The Help menu's addresses and mail. ---

void TQMain::openAddress(const RWCString& address) {
    // An address of another kind is dropped without a word; openAddressOf makes the same test
    // first in order to tell the user.
    if (!isWebAddress(address)) {
        return;
    }
    if (engine_) {
        // The engine's program starter says itself when the desktop could not open it.
        engine_->startOrActivateProgram(RWCString(), address);
    } else {
        openDocumentOrTell(address, displayName);
    }
}

namespace {

// Where the user sets a shared setting, as the message names it: the shared key, which ends in
// its backslash, and the setting's own name under it.
RWCString sharedSettingPlace(const CProgramSettings* settings, const SettingKey& key) {
    if (!settings) {
        return RWCString(key.key);
    }
    RWCString place = settings->getSharedKey();
    // The null test protects the look at the last character, which an empty string does not have.
    // A backslash is added only where it is lacking: "A\B" and "Namn" give "A\B\Namn", and so does
    // "A\B\".
    if (!place.isNull() && place(place.length() - 1) != '\\') {
        place += "\\";
    }
    return place + key.key;
}

} // namespace

void TQMain::openAddressOf(const SettingKey& key) {
    const RWCString address = settings_ ? readSharedText(*settings_, key) : RWCString();
    // A missing setting, missing settings and an address of the wrong kind all lead to the same
    // message, which names the place where the address is set.
    if (isWebAddress(address)) {
        openAddress(address);
        return;
    }
    const RWCString where = sharedSettingPlace(settings_.get(), key);
    services().messageBox("Det finns ingen webbadress att öppna.\nAdressen anges i inställningen "_cp +
                              where + " i användarens inställningar."_cp,
                          displayName, MB_OK | MB_ICONINFORMATION);
}

std::int32_t TQMain::openDownloadPage(RequestRecord&) {
    const RWCString address =
        settings_ ? readSharedText(*settings_, keys::kInternetInstallationAdress) : RWCString();
    // Uses the same setting as openMyPages, but hands the address straight to the desktop and not
    // by way of the engine. When the address will not do, openAddressOf is called for its message.
    if (!isWebAddress(address)) {
        openAddressOf(keys::kInternetInstallationAdress);
    } else {
        openDocumentOrTell(address, displayName);
    }
    return 1;
}

std::int32_t TQMain::openMyPages(RequestRecord&) {
    openAddressOf(keys::kInternetInstallationAdress);
    return 1;
}

std::int32_t TQMain::openSupportPage(RequestRecord&) {
    openAddressOf(keys::kInternetSupportAdress);
    return 1;
}

std::int32_t TQMain::openReadme(RequestRecord&) {
    // The version news of this version, shipped in the program folder.
    const RWCString readme = getProgramFolder() + "/versionsnytt.html";
    // The file is a local path, which openAddress would turn away, so the engine or the desktop is
    // called directly.
    if (engine_) {
        engine_->startOrActivateProgram(RWCString(), readme);
    } else {
        openDocumentOrTell(readme, displayName);
    }
    return 1;
}

std::int32_t TQMain::showWebGuide(RequestRecord&) {
    // The address of the film is the firm's setting; without one the user learns where it is set.
    const RWCString address =
        settings_ ? readSharedText(*settings_, keys::kInternetFilmSokaAnstandAdress) : RWCString();
    // Tested here and not left to openAddressOf, because the message below speaks of the film.
    if (isWebAddress(address)) {
        openAddress(address);
        return 1;
    }
    const RWCString key = sharedSettingPlace(settings_.get(), keys::kInternetFilmSokaAnstandAdress);
    services().messageBox(
        "Ingen webbadress till filmen Söka anstånd är angiven.\nAdressen anges i inställningen "_cp + key +
            " i användarens inställningar."_cp,
        displayName, MB_OK | MB_ICONINFORMATION);
    return 1;
}

std::int32_t TQMain::openTaxAgencyWebPage(RequestRecord&) {
    openAddressOf(keys::kInternetSkatteverketAdress);
    return 1;
}

std::int32_t TQMain::sendSupportQuestion(RequestRecord&) {
    CMapiMail mail;
    // Tested before anything is filled in: without usable mail the user gets the message and the
    // method ends.
    if (!mail.usable) {
        services().messageBox(kMailFailureText, displayName, MB_OK | MB_ICONINFORMATION);
        return 1;
    }
    // Without settings the mail goes on with neither subject nor recipient, only the opening words
    // of the note.
    if (settings_) {
        mail.subject = RWCString("Supportfråga på Kelmo "_cp) +
                       readText(*settings_, keys::kProgramInformationProgramNamn) + " " +
                       readText(*settings_, keys::kProgramInformationVersionsId);
        mail.recipient = readSharedText(*settings_, keys::kInternetSupportEmail);
    }
    mail.noteText = "Fråga till supporten: "_cp;
    if (mail.send() != CMapiMail::success) {
        services().messageBox(kMailFailureText, displayName, MB_OK | MB_ICONINFORMATION);
    }
    return 1;
}

// --- Menu items by id. ---

void TQMain::addMenuItem(QMenu* target, int id, const RWCString& text, int enabled) {
    if (!target) {
        return;
    }
    QAction* action = target->addAction(toQString(text));
    action->setData(id);
    action->setEnabled(enabled != 0);
    // The item sends its id as a command when chosen. Ids must fit in 16 bits: 65537 would go out
    // as 1. With the frame as context, Qt drops the connection when the frame is destroyed.
    connect(action, &QAction::triggered, this, [this, id] { sendCommand(static_cast<std::uint16_t>(id)); });
}

void TQMain::enableMenuItem(int id, int enabled) {
    zMDIAppFrame::enableMenuItem(id, enabled != 0);
}

void TQMain::setMenuItemChecked(int id, int on) {
    // The value governs both states: 0 greys the item and removes its mark, any other value
    // enables and marks it.
    zMDIAppFrame::enableMenuItem(id, on != 0);
    checkMenuItem(id, on != 0);
}

int TQMain::getShowState() const {
    // Tested first, because Qt can hold a window as minimized and maximized at the same time. Full
    // screen counts as maximized.
    if (isMinimized()) {
        return 2;
    }
    return isMaximized() || isFullScreen() ? 3 : 1;
}
