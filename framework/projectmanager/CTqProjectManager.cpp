/*
 * Builds and runs an MDI child window that shows one serie of a document's forms as a tree, beside
 * a column of buttons for creating, renumbering, sorting, printing and deleting. The forms stay in
 * the collection passed in. refreshTree turns them into two tab-indented text files, which the
 * pane reads back, so a shown item is only a text and formOfItem parses it back to a form when
 * something happens to it. Menu choices, keys and the pane's own requests arrive as command ids in
 * handleCommand, while clicks and drops arrive through callbacks. Most changes are passed to
 * handlers set after construction, so code here tests such a handler before calling it.
 */
#include "framework/projectmanager/CTqProjectManager.h"

#include "core/FilesAndPaths.h"
#include "core/SoundFiles.h"
#include "core/SwedishText.h"
#include "data/ui/CommandIds.h"
#include "forms/model/CFormCollection.h"
#include "forms/model/CPrivatePart.h"
#include "forms/model/CTqForm.h"
#include "forms/model/FieldTypes.h"
#include "forms/view/CDragDrop.h"
#include "framework/document/FormEntries.h"
#include "framework/projectmanager/CProjectManagerHost.h"
#include "framework/projectmanager/CProjectPane.h"
#include "framework/projectmanager/ProjectManagerEntries.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zMDIAppFrame.h"
#include "platform/kit/qt/zResources.h"
#include "platform/print/Printers.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/WinFiles.h"
#include "reports/FormCatalogue.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QPainter>
#include <QSvgRenderer>
#include <QTabBar>

#include <algorithm>
#include <set>

namespace {

// The fixed bands of the window's client area, in pixels.
constexpr int kTopBand = 20;
constexpr int kBottomBand = 20;
// The free strip to the left of the tree.
constexpr int kTreeSideBand = 30;
// Used twice in layOut: between the buttons and the right edge, and between the tree and the
// buttons.
constexpr int kColumnBand = 10;
constexpr int kButtonSize = 50;
constexpr int kTabBand = 40;
// The page items of the context menu: ids 401 and up, at most this many.
constexpr int kMaxPageItems = 99;

// Draws the numbered SVG resource into a 40 by 40 picture, which leaves a margin inside the 50
// pixel button. A missing or broken resource gives a fully transparent picture, not an error.
QPixmap buttonPicture(int id) {
    initProjectManagerResources();
    QSvgRenderer renderer(QStringLiteral(":/framework/projectmanager/bitmap%1.svg").arg(id));
    QPixmap picture(40, 40);
    // A new QPixmap has undefined contents, so it is cleared before the drawing, and also for the
    // case where nothing is drawn.
    picture.fill(Qt::transparent);
    if (renderer.isValid()) {
        QPainter painter(&picture);
        renderer.render(&painter);
    }
    return picture;
}

void playSound(const char* name) {
    playSoundFile(makeSoundPath(name, 1));
}

// The enclosure numbers of the serie's numbered forms that `wanted` picks, ascending, each once.
template <class Wanted>
std::vector<std::int32_t> enclosuresOf(const CFormCollection& forms, std::int32_t serie, Wanted wanted) {
    std::vector<std::int32_t> numbers;
    for (const auto& form : forms.forms()) {
        if (form->SerieNo == serie && form->EnclNoInternal != 0 && wanted(*form)) {
            numbers.push_back(form->EnclNoInternal);
        }
    }
    // std::unique removes only neighbouring duplicates, so the sort has to come first: 3, 1, 3
    // becomes 1, 3, 3 and then 1, 3.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

// Watches the tree's keys: Insert creates a new form.
class TreeKeys : public QObject {
public:
    TreeKeys(QObject* parent, std::function<void()> onInsert)
        : QObject(parent), onInsert_(std::move(onInsert)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The type test guards the cast: only a key press is known here to be a QKeyEvent.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert) {
            onInsert_();
            // True stops the event here, so the tree does not also act on Insert. Other events go
            // on to it.
            return true;
        }
        return false;
    }

private:
    std::function<void()> onInsert_;
};

} // namespace

CTqProjectManager::CTqProjectManager(zMDIAppFrame* mainWindow, const RWCString& title,
                                     const RWCString& documentPath, const RWCString& documentKind,
                                     CPrivatePart& privatePart, CFormCollection& forms,
                                     CProjectManagerHost* host)
    : zMDIChildFrame(mainWindow, title), title_(title), documentPath_(documentPath),
      documentKind_(documentKind), privatePart_(privatePart), forms_(forms), host_(host),
      client_(new QWidget(this)) {
    // Bound first: the main window may ask what the window is while it is still being built.
    unknownCommandHandlers_ =
        bindCommandHandlers(commandHandlers_, kitResources(), QStringLiteral("projects"), this,
                            {
                                KIT_HANDLER(CTqProjectManager, onIsProjectManager),
                                KIT_HANDLER(CTqProjectManager, onGoToPage),
                                KIT_HANDLER(CTqProjectManager, onOpenSelected),
                                KIT_HANDLER(CTqProjectManager, onContextMenu),
                                KIT_HANDLER(CTqProjectManager, onCreateNew),
                                KIT_HANDLER(CTqProjectManager, onChangeEnclosureNumber),
                                KIT_HANDLER(CTqProjectManager, onSortEnclosures),
                                KIT_HANDLER(CTqProjectManager, onPrintSelected),
                                KIT_HANDLER(CTqProjectManager, onPrintTree),
                                KIT_HANDLER(CTqProjectManager, onDeleteSelected),
                                KIT_HANDLER(CTqProjectManager, onPrintMark),
                                KIT_HANDLER(CTqProjectManager, onFinishedMark),
                                KIT_HANDLER(CTqProjectManager, onExpandCollapse),
                                KIT_HANDLER(CTqProjectManager, onSelectionMoved),
                            });
    setWidget(client_);
    // The window's background is the button face; the buttons' column stands on it.
    client_->setAutoFillBackground(true);
    client_->setBackgroundRole(QPalette::Button);

    // The client widget has no final size yet, so the gap is worked out from the MDI area. A
    // height of 300 gives (300 - 160) / 5 = 28 pixels. Below 165 the gap is 0, and from 360 up it
    // stays at 40. It is not worked out again when the window is resized.
    const int clientHeight = mainWindow->mdiArea()->viewport()->height();
    buttonGap_ = std::clamp((clientHeight - 160) / 5, 0, 40);

    auto* create602 = new CCreateChild(client_, 602);
    auto* create603 = new CCreateChild(client_, 603);
    auto* create604 = new CCreateChild(client_, 604);
    printer601_ = new CDragAndDropChild(client_, 601);
    trash_ = new CDragAndDropChild(client_, 600);
    // The order here is the order from the top down in layOut, and the destructor reaches the
    // buttons by these three indexes.
    createButtons_ = {create602, create603, create604};
    create602->setPicture(buttonPicture(12007));
    create603->setPicture(buttonPicture(12008));
    create604->setPicture(buttonPicture(12009));
    printer601_->setPicture(buttonPicture(12010));
    trash_->setPicture(buttonPicture(12006));

    // Settles currentSerie_ and whether there is a tab bar. The document check, the tree and the
    // layout below depend on both.
    buildSerieList();

    // From here on pane_ is set, and the command handlers that test it begin to act instead of
    // returning 0.
    pane_ = new CProjectPane(client_, 1.0F, 1.0F);
    pane_->setRemovalCallback([this](const RWCString& text) { onItemRemoved(text); });
    pane_->setDisplayCallback([this](const RWCString& text, std::int32_t& kind, zColor& colour,
                                     RWCString& shown, bool& flagA,
                                     bool& flagB) { onItemInfo(text, kind, colour, shown, flagA, flagB); });
    pane_->setMovedCallback(
        [this](const RWCString& dragged, const RWCString& target) { onItemDropped(dragged, target); });
    pane_->setNameMappingCallback([this](const RWCString& text) { return formNameOfItem(text); });
    pane_->setRightClickCallback([this](CMouseEvent& event, const RWCString& text) {
        showContextMenu(event.point, text.isNull() ? RWCString() : text);
    });
    pane_->setButtonUpCallback(
        [this](CMouseEvent& event, const RWCString& text) { onDroppedOnTarget(event, text); });
    pane_->setDoubleClickCallback(
        [this](CMouseEvent& event, const RWCString& text) { onItemOpened(event, text); });
    // Requests from the tree enter by the same door as the window's own commands, so both reach
    // the same handlers.
    pane_->setOwner([this](RequestRecord& request) { return handleCommand(request); });

    // The routing of the tree's mouse events to the drop buttons: moves go to the tree first,
    // then the printer, then the trash; releases to the printer, the trash, then the tree.
    pane_->addMouseMoveHandler([this](CMouseEvent& event) { return trash_->onMouseMove(event); });
    pane_->addMouseMoveHandler([this](CMouseEvent& event) { return printer601_->onMouseMove(event); });
    pane_->addMouseMoveHandler([this](CMouseEvent& event) { return pane_->onMouseMove(event); });
    pane_->addButtonUpHandler([this](CMouseEvent& event) { return pane_->onButtonUp(event); });
    pane_->addButtonUpHandler([this](CMouseEvent& event) { return trash_->onButtonUp(event); });
    pane_->addButtonUpHandler([this](CMouseEvent& event) { return printer601_->onButtonUp(event); });

    // client_ is the context object of these connections. The destructor names it as the receiver
    // when it cuts them, so a connection made with another context would survive that step.
    QObject::connect(create602, &QPushButton::clicked, client_, [this] { createNewForm(); });
    QObject::connect(create603, &QPushButton::clicked, client_, [this] { askNewEnclosureNumber(); });
    QObject::connect(create604, &QPushButton::clicked, client_, [this] { sortEnclosures(); });
    create602->setHoverHandler([this] { setStatusText("Klicka här för att skapa en ny bilaga"_cp); });
    create603->setHoverHandler([this] {
        setStatusText(pane_->isFormItem()
                          ? "Klicka här för att byta bilagenummer"_cp
                          : "Markera en blankett och klicka här för att byta bilagenummer"_cp);
    });
    create604->setHoverHandler([this] {
        setStatusText("Klicka här för att sortera alla bilagor så att dom ligger i löpande nummerordning"_cp);
    });
    printer601_->setHoverHandler([this] {
        setStatusText(
            "Dra den bilaga du vill skriva ut till skrivaren och släpp den då skrivaren startar"_cp);
    });
    trash_->setHoverHandler([this] {
        setStatusText("Dra den bilaga du vill ta bort till soptunnan och släpp den då locket öppnas"_cp);
    });

    // client_ is the parent and deletes the filter, so the destructor only has to detach it from
    // the tree.
    treeKeys_ = new TreeKeys(client_, [this] { createNewForm(); });
    pane_->installEventFilter(treeKeys_);
    // The keys the main frame's key table gives the project window (Enter, the arrows, the page
    // keys) come to its command slot while the focus is inside it.
    loadChildKeys(500);
    // layOut uses the buttons and pane_ without testing them, so it can run only after they have
    // been created.
    layOut();
    pane_->setFocus();

    // The links are checked before the tree is written, because the lists are built by following
    // them. No handler can have been set yet, so this first tree gets its titles from the fallback
    // in titleOf.
    checkDocument(false);
    refreshTree();
    showMaximized();
}

CTqProjectManager::~CTqProjectManager() {
    // The children outlive this window's own part for as long as Qt takes to delete them: none of
    // them may call back into a window that is going.
    pane_->removeEventFilter(treeKeys_);
    for (CPictureButton* button : std::initializer_list<CPictureButton*>{
             createButtons_[0], createButtons_[1], createButtons_[2], printer601_, trash_}) {
        // Cuts the clicked connections, whose lambdas hold this window's pointer.
        QObject::disconnect(button, nullptr, client_, nullptr);
        button->setHoverHandler(nullptr);
    }
    // There is no tab bar when fewer than two series are listed.
    if (tabs_) {
        QObject::disconnect(tabs_, nullptr, client_, nullptr);
    }
    pane_->removeMouseHandlers();
    pane_->setRemovalCallback(nullptr);
    pane_->setDisplayCallback(nullptr);
    pane_->setMovedCallback(nullptr);
    pane_->setNameMappingCallback(nullptr);
    pane_->setRightClickCallback(nullptr);
    pane_->setButtonUpCallback(nullptr);
    pane_->setDoubleClickCallback(nullptr);
    pane_->setOwner(nullptr);
}

CProjectManagerHost& CTqProjectManager::host() const {
    static CProjectManagerHost fallback;
    return host_ ? *host_ : fallback;
}

CCreateChild* CTqProjectManager::createButton(std::int32_t id) const {
    for (CCreateChild* button : createButtons_) {
        // Only the three create buttons, 602 to 604, are searched. The ids 600 and 601 give null
        // here and have accessors of their own.
        if (button->id() == id) {
            return button;
        }
    }
    return nullptr;
}

RWCString CTqProjectManager::caption() const {
    return getModuleFileTitle();
}

void CTqProjectManager::setStatusText(const RWCString& text) {
    // Until the main window has set its handler the text is simply dropped.
    if (statusText_) {
        statusText_(text);
    }
}

// ---------------------------------------------------------------------------------------------
// Layout and series.

void CTqProjectManager::buildSerieList() {
    std::vector<std::int32_t> listed;
    std::vector<RWCString> titles;
    // 0 ends the walk, so it cannot be used as the number of a serie.
    for (std::int32_t serie = forms_.getFirstSerie(); serie != 0; serie = forms_.getNextSerie(serie)) {
        RequestRecord request;
        request.id = cmd::kSerieVisad;
        request.data = serie;
        // A serie is listed only if the host answers exactly 1 and setTabRowsForPage gives
        // something other than 0. Any other serie is passed over and gets no tab.
        if (host().sendRequest(request) != 1 || setTabRowsForPage(serie) == 0) {
            continue;
        }
        RWCString serieTitle = formNoToTitle(serie);
        // A serie without a title shows its number instead.
        titles.push_back(serieTitle.isNull() ? RWCString(std::to_string(serie)) : serieTitle);
        listed.push_back(serie);
    }
    // With nothing listed, currentSerie_ keeps its starting value of 1.
    if (!listed.empty()) {
        currentSerie_ = listed.front();
    }
    if (listed.size() >= 2) {
        tabSeries_ = listed;
        tabs_ = new QTabBar(client_);
        tabs_->setObjectName(QStringLiteral("101"));
        for (std::size_t i = 0; i < listed.size(); ++i) {
            const int index = tabs_->addTab(toQString(titles[i]));
            // The tab carries its serie number as data because position and number can differ:
            // series 1 and 3 sit at tabs 0 and 3's tab is 1.
            tabs_->setTabData(index, listed[i]);
        }
        tabs_->setCurrentIndex(0);
        // Connected after the tabs are added and the first is chosen. QTabBar reports a change
        // when its first tab appears, and the tree that setCurrentSerie may refresh does not exist
        // yet at that point.
        QObject::connect(tabs_, &QTabBar::currentChanged, client_,
                         [this](int index) { setCurrentSerie(tabs_->tabData(index).toInt()); });
    } else {
        tabSeries_.clear();
        delete tabs_;
        tabs_ = nullptr;
    }
}

void CTqProjectManager::setCurrentSerie(std::int32_t serie) {
    // Choosing the serie already shown does not rewrite the list files or reload the tree.
    if (serie == currentSerie_) {
        return;
    }
    currentSerie_ = serie;
    refreshTree();
}

void CTqProjectManager::layOut() {
    const int w = client_->width();
    const int h = client_->height();
    // With a client width of 800 the buttons start at 800 - 10 - 50 = 740, and the tree gets 740 -
    // 10 - 30 = 700 pixels, from x = 30 to 730.
    const int columnLeft = w - kColumnBand - kButtonSize;
    int y = kTopBand;
    for (QPushButton* button : std::initializer_list<QPushButton*>{createButtons_[0], createButtons_[1],
                                                                   createButtons_[2], printer601_, trash_}) {
        button->setGeometry(columnLeft, y, kButtonSize, kButtonSize);
        y += kButtonSize + buttonGap_;
    }
    int top = kTopBand;
    // Held at 0 so that a very narrow window does not give the tree a negative width.
    const int treeWidth = std::max(0, columnLeft - kColumnBand - kTreeSideBand);
    if (tabs_) {
        tabs_->setGeometry(kTreeSideBand, top, treeWidth, kTabBand);
        top += kTabBand;
    }
    // The tree takes the height that is left. In a client height of 600 that is 560 pixels without
    // tabs and 520 with them.
    pane_->setGeometry(kTreeSideBand, top, treeWidth, std::max(0, h - top - kBottomBand));
}

void CTqProjectManager::resizeEvent(QResizeEvent* event) {
    zMDIChildFrame::resizeEvent(event);
    layOut();
}

void CTqProjectManager::focusInEvent(QFocusEvent* event) {
    zMDIChildFrame::focusInEvent(event);
    // The tree must hold the focus for its key filter to see Insert, so focus given to the frame
    // is passed on.
    pane_->setFocus();
}

// ---------------------------------------------------------------------------------------------
// The tree.

RWCString CTqProjectManager::itemKeyOf(const RWCString& text) const {
    // The headings are compared as whole texts before any cutting. They may contain blanks
    // themselves, and the first word of the root text would otherwise be taken for a form key.
    if (text == pane_->rootText() || text == pane_->branchAText() || text == pane_->branchBText() ||
        text == pane_->placeholderText()) {
        return RWCString();
    }
    const std::size_t blank = text.first(' ');
    return blank == RW_NPOS ? text : text(0, blank);
}

CFormItem* CTqProjectManager::formOfItem(const RWCString& text, std::int32_t* pageKey) const {
    const RWCString key = itemKeyOf(text);
    if (key.isNull()) {
        return nullptr;
    }
    // pageKey is written only when the key parses, so a caller has to give its variable a starting
    // value.
    std::int32_t formNo = 0;
    std::int32_t copyNo = 0;
    std::int32_t page = 0;
    if (!projectentries::parseEntry(key, formNo, copyNo, page)) {
        return nullptr;
    }
    if (pageKey) {
        *pageKey = page;
    }
    // The pointer refers to a form held by the collection, not to a copy. It should not be kept
    // across a call that may remove forms.
    return forms_.findForm(formNo, copyNo);
}

CFormItem* CTqProjectManager::formAt(std::int32_t enclNo) const {
    return forms_.findFormBySerie(enclNo, currentSerie_);
}

CFormItem* CTqProjectManager::mainForm() const {
    const std::int32_t formNo = findFormNoInGroup(forms_, currentSerie_);
    if (formNo == 0) {
        return nullptr;
    }
    CFormItem* found = nullptr;
    for (const auto& form : forms_.forms()) {
        // Among several copies of the main form the one with the lowest enclosure number wins:
        // with 4 and 2, the form at 2. A copy that still has number 0 also counts as lowest, which
        // is why writeTreeLists tests for 0.
        if (form->SerieNo == currentSerie_ && form->FormNo == formNo &&
            (!found || form->EnclNoInternal < found->EnclNoInternal)) {
            found = form.get();
        }
    }
    return found;
}

RWCString CTqProjectManager::titleOf(const CFormItem* form) const {
    if (!form) {
        return RWCString();
    }
    // Without a title handler the line shows the plain entry text made from the form and copy
    // numbers.
    return formTitle_ ? formTitle_(form->FormNo, form->MultNo)
                      : formEntryToString(form->FormNo, form->MultNo, 0);
}

std::int32_t CTqProjectManager::highestNumber() const {
    return forms_.getLastEncl(currentSerie_);
}

void CTqProjectManager::writeTreeLine(std::string& out, std::int32_t depth, std::int32_t enclNo) const {
    // The number of tabs gives the item's level in the tree. It stops at 20, so a form at depth 25
    // is written at the same level as one at depth 20.
    out.append(static_cast<std::size_t>(std::min(depth, 20)), '\t');
    out += titleOf(formAt(enclNo)).std();
    out += "\r\n";
}

void CTqProjectManager::writeLinkedBelow(std::string& out, std::int32_t parentEncl, std::int32_t depth,
                                         std::vector<std::int32_t>& path) const {
    // Works depth first: each linked form is written, then everything below it, before its next
    // sibling. The lambda leaves out a form whose link names its own number.
    const std::vector<std::int32_t> linked =
        enclosuresOf(forms_, currentSerie_, [parentEncl](const CFormItem& form) {
            return form.LinkNo == parentEncl && form.EnclNoInternal != parentEncl;
        });
    for (std::int32_t number : linked) {
        // A chain of links that comes back on itself is written once.
        if (std::find(path.begin(), path.end(), number) != path.end()) {
            continue;
        }
        writeTreeLine(out, depth, number);
        // path holds only the numbers from the top form down to the current one. If 3 links to 2
        // and 2 links to 3, then starting at 2 writes 2 and 3 and skips the second 2. The number
        // is taken off again afterwards so that it does not affect the siblings.
        path.push_back(number);
        writeLinkedBelow(out, number, depth + 1, path);
        path.pop_back();
    }
}

void CTqProjectManager::writeTreeLists() {
    RWCString root = privatePart_.getName();
    if (root.isNull()) {
        root = "Namnlös"_cp;
    }
    if (!documentPath_.isNull()) {
        root += " -- " + fileTitleOfPath(documentPath_);
    }
    pane_->setRootText(root);
    pane_->setBranchAText("Kopplade");
    pane_->setBranchBText("Fristående"_cp);
    pane_->setPlaceholderText("Inget skapat");

    // A form at the top of a list, with the forms linked below it.
    auto writeTop = [this](std::string& out, std::int32_t number) {
        writeTreeLine(out, 0, number);
        std::vector<std::int32_t> path{number};
        writeLinkedBelow(out, number, 1, path);
    };
    std::string linked;
    // Number 0 must not be used as a parent. LinkNo 0 means no link, so writeLinkedBelow would put
    // all the unlinked forms below it.
    if (const CFormItem* main = mainForm(); main && main->EnclNoInternal != 0) {
        writeTop(linked, main->EnclNoInternal);
    }
    std::string standalone;
    // Only forms without a link start a branch here, and form 300 is left out. A linked form is
    // reached through the form it links to, so the links must be in order before the lists are
    // written.
    const std::vector<std::int32_t> unlinked = enclosuresOf(
        forms_, currentSerie_, [](const CFormItem& form) { return form.LinkNo == 0 && form.FormNo != 300; });
    for (std::int32_t number : unlinked) {
        writeTop(standalone, number);
    }
    for (auto [file, text] :
         {std::pair{&pane_->firstListFile(), &linked}, std::pair{&pane_->secondListFile(), &standalone}}) {
        if (!file->isNull()) {
            // Replaced in one step, so a reader finds either the old list or the new one, never
            // half of it. Mode 0600 keeps the file to its owner.
            win::replaceFileAtomically(winSystemPath(*file), *text, 0600);
        }
    }
}

void CTqProjectManager::refreshTree() {
    // Remembered here and put back at the end, so that merely redrawing the tree cannot change
    // whether the document counts as modified.
    const std::int32_t modified = modifiedFlag_ ? *modifiedFlag_ : 0;
    const CFormItem* main = mainForm();
    // The order matters: the template is named before it is loaded, and the list files are written
    // before the tree reads them.
    pane_->setTemplateFile(main ? projectentries::plainKey(main->FormNo) : RWCString());
    pane_->loadTemplate();
    writeTreeLists();
    pane_->reloadTree();
    if (modifiedFlag_) {
        *modifiedFlag_ = modified;
    }
}

void CTqProjectManager::showItemInStatusLine(const RWCString& text) {
    if (text.isNull()) {
        setStatusText(documentPath_);
        return;
    }
    const CFormItem* form = formOfItem(text);
    // Stays 0 for headings, for texts without a form and when no info handler is set. In those
    // cases the item's own text is shown. Any other kind clears the status line.
    std::int32_t kind = 0;
    if (form && formInfo_) {
        std::uint32_t colour = 0;
        RWCString shown;
        std::int32_t printMarked = 0;
        std::int32_t finished = 0;
        formInfo_(form->FormNo, form->MultNo, kind, colour, shown, printMarked, finished);
    }
    setStatusText(kind == 0 ? text : RWCString());
}

// ---------------------------------------------------------------------------------------------
// The pane's callbacks.

void CTqProjectManager::onItemRemoved(const RWCString& text) {
    // A null text names no item and only asks for the tree to be rebuilt.
    if (text.isNull()) {
        refreshTree();
        return;
    }
    const CFormItem* form = formOfItem(text);
    if (form && removeForm_) {
        // The numbers are taken out first because the handler may destroy the form. The pointer is
        // not used after the call.
        const std::int32_t formNo = form->FormNo;
        const std::int32_t copyNo = form->MultNo;
        removeForm_(formNo, copyNo);
    }
}

void CTqProjectManager::onItemInfo(const RWCString& text, std::int32_t& kind, zColor& colour,
                                   RWCString& shown, bool& printMarked, bool& finished) {
    const CFormItem* form = formOfItem(text);
    // The caller's values are left untouched here, so its defaults stand for headings and while no
    // handler is set.
    if (!form || !formInfo_) {
        return;
    }
    // The current colour is handed in converted, so a handler that does not set one leaves it as
    // it was.
    std::uint32_t colourRef = colour.colorRef();
    RWCString title;
    std::int32_t print = 0;
    std::int32_t done = 0;
    formInfo_(form->FormNo, form->MultNo, kind, colourRef, title, print, done);
    colour = zColor::fromColorRef(colourRef);
    // An empty title keeps the text the tree already had.
    if (!title.isNull()) {
        shown = title;
    }
    printMarked = print != 0;
    finished = done != 0;
}

RWCString CTqProjectManager::formNameOfItem(const RWCString& text) const {
    const CFormItem* form = formOfItem(text);
    // The name is built from the form number alone, so all copies of a form get the same one. A
    // text without a form falls back to its key.
    return form ? projectentries::plainKey(form->FormNo) : itemKeyOf(text);
}

void CTqProjectManager::onDroppedOnTarget(CMouseEvent& event, const RWCString& text) {
    // keyState holds the id of the button under the drop, the same 600 and 601 given in the
    // constructor. The trash works on the tree's selection, while the printer takes the dragged
    // text.
    if (event.keyState == 600) {
        deleteSelectedForms();
    } else if (event.keyState == 601) {
        printForm(text);
    }
}

bool CTqProjectManager::openItem(const RWCString& text, int pagePosition) {
    std::int32_t pageKey = 0;
    const CFormItem* form = formOfItem(text, &pageKey);
    if (!form || !openForm_) {
        return false;
    }
    // Positions count from 1, so position 2 opens the second of the sorted page keys. Position 0
    // keeps the page named by the item itself, and a position past the last page gives page key 0.
    if (pagePosition > 0) {
        const std::vector<std::int32_t> pageKeys = sortedPageKeys(*form);
        pageKey = static_cast<std::size_t>(pagePosition) <= pageKeys.size()
                      ? pageKeys[static_cast<std::size_t>(pagePosition - 1)]
                      : 0;
    }
    openForm_(form->FormNo, form->MultNo, pageKey, 1);
    return true;
}

void CTqProjectManager::onItemOpened(CMouseEvent& event, const RWCString& text) {
    if (event.message == kLeftButtonDown || event.message == kLeftButtonDoubleClick) {
        // A null text means the selected item is opened.
        openItem(text.isNull() ? pane_->getSelectedText() : text, 0);
    }
}

// ---------------------------------------------------------------------------------------------
// Commands and the context menu.

std::unique_ptr<QMenu> CTqProjectManager::buildContextMenu(const RWCString& text) {
    auto menu = std::make_unique<QMenu>();
    auto item = [&menu](const RWCString& label, int id) {
        QAction* action = menu->addAction(toQString(label));
        action->setData(id);
        return action;
    };
    const RWCString printTreeText = "Skriv ut "_cp + toLowerSwedish(title_);
    // No item under the pointer: only the commands that need no form are offered.
    if (text.isNull()) {
        item("Skapa ny...", cmd::kSkapaNy);
        item("Sortera bilagenummer...", cmd::kSorteraBilagenummer);
        item(printTreeText, cmd::kSkrivUtTradet);
        return menu;
    }
    const CFormItem* form = formOfItem(text);
    if (!form) {
        return nullptr;
    }
    int position = 0;
    for (std::int32_t pageKey : sortedPageKeys(*form)) {
        // Further pages would take the ids of the commands after the page items.
        if (++position > kMaxPageItems) {
            break;
        }
        // Position 1 gets id 401 and position 99 gets id 499. onGoToPage reverses the sum, so the
        // two must be changed together.
        item("Gå till sida "_cp + formEntryToString(form->FormNo, form->MultNo, pageKey),
             cmd::kProjektGaTillSida - 1 + position);
    }
    menu->addSeparator();
    item("Skapa ny...", cmd::kSkapaNy);
    item("Ändra bilagenummer..."_cp, cmd::kAndraBilagenummer);
    item("Sortera bilagenummer...", cmd::kSorteraBilagenummer);
    // Expanding concerns the tree's selected item, which is looked up apart from the text passed
    // in. The entry appears only when that item has children.
    const CProjectItem* current = pane_->selectedItem();
    if (current && !current->children.empty()) {
        menu->addSeparator();
        item(current->collapsed ? "Expandera träd..."_cp : "Kollapsa träd..."_cp, cmd::kExpanderaKollapsa);
    }
    menu->addSeparator();
    QAction* print = item("Markera för utskrift"_cp, cmd::kUtskriftsmarkering);
    print->setCheckable(true);
    print->setChecked((form->Type & FORM_PRINT_MARK) != 0);
    QAction* finished = item("Markera färdig"_cp, cmd::kKlarmarkering);
    finished->setCheckable(true);
    finished->setChecked((form->Type & FORM_FINISHED) != 0);
    menu->addSeparator();
    item("Skriv ut " + formEntryToString(form->FormNo, form->MultNo, 0), cmd::kSkrivUtMarkerad);
    item(printTreeText, cmd::kSkrivUtTradet);
    menu->addSeparator();
    item("Ta bort...", cmd::kTaBortMarkerade);
    return menu;
}

void CTqProjectManager::showContextMenu(zPoint point, const RWCString& text) {
    std::unique_ptr<QMenu> menu = buildContextMenu(text);
    if (!menu) {
        return;
    }
    playSound("click.wav");
    // popup returns at once, so the menu must outlive this method. Ownership passes from the
    // unique_ptr to the menu itself, which is deleted when it closes.
    QMenu* shown = menu.release();
    shown->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(shown, &QMenu::triggered, client_, [this](QAction* action) {
        // The choice is sent as a command id, so a menu entry and a key with the same id end in
        // the same handler.
        postCommand(static_cast<std::uint16_t>(action->data().toInt()));
    });
    // The point is relative to the tree's viewport, while popup expects screen coordinates.
    shown->popup(pane_->viewport()->mapToGlobal(QPoint(point.x, point.y)));
}

void CTqProjectManager::toggleMark(std::uint32_t mark) {
    const CFormItem* form = formOfItem(pane_->getSelectedText());
    if (!form) {
        return;
    }
    CTqForm marks(forms_, form->FormNo * 1000, form->MultNo);
    // Read before the setter is called, as the setter may change Type. A mark that is on is sent
    // as 0, one that is off as 1.
    const bool on = (form->Type & mark) != 0;
    if (mark == FORM_PRINT_MARK) {
        marks.setFormPrintMarked(form->FormNo, form->MultNo, on ? 0 : 1);
    } else {
        // Every mark other than FORM_PRINT_MARK ends up here, so a third kind of mark would need a
        // branch of its own.
        marks.setFormFlag25(form->FormNo, form->MultNo, on ? 0 : 1);
    }
    // The mark is part of the document.
    if (modifiedFlag_) {
        *modifiedFlag_ = 1;
    }
    // The flag is set before this call: refreshTree puts back the value it finds on entry, which
    // is now 1.
    refreshTree();
}

std::int32_t CTqProjectManager::handleCommand(RequestRecord& event) {
    std::int32_t answer = 0;
    // run tells whether a handler took the command, apart from its answer. A handler that answers
    // 0 has still dealt with it, and the tree is not asked as well.
    if (commandHandlers_.run(event, answer)) {
        return answer;
    }
    return pane_ ? pane_->handleCommand(event) : 0;
}

// The main window's question whether this is the project manager; it may ask while the window is
// still being built, and the other commands wait for the tree.
std::int32_t CTqProjectManager::onIsProjectManager(RequestRecord& event) {
    event.data = 1;
    return 1;
}

std::int32_t CTqProjectManager::onGoToPage(RequestRecord& event) {
    if (!pane_) {
        return 0;
    }
    // Turns the id back into a position: 403 - 401 + 1 = 3, the third page.
    openItem(pane_->getSelectedText(), event.id - cmd::kProjektGaTillSida + 1);
    return 1;
}

std::int32_t CTqProjectManager::onOpenSelected(RequestRecord&) {
    return pane_ && openItem(pane_->getSelectedText(), 0) ? 1 : 0;
}

std::int32_t CTqProjectManager::onContextMenu(RequestRecord&) {
    if (!pane_) {
        return 0;
    }
    // itemKeyOf gives an empty text for the root and the headings, so this command opens the short
    // menu there. A right click passes the full heading text, for which buildContextMenu gives
    // null and no menu opens.
    showContextMenu(pane_->getCursorPoint(), itemKeyOf(pane_->getSelectedText()));
    return 1;
}

std::int32_t CTqProjectManager::onCreateNew(RequestRecord&) {
    if (pane_) {
        createNewForm();
    }
    return 0;
}

std::int32_t CTqProjectManager::onChangeEnclosureNumber(RequestRecord&) {
    if (pane_) {
        askNewEnclosureNumber();
    }
    return 0;
}

std::int32_t CTqProjectManager::onSortEnclosures(RequestRecord&) {
    if (pane_) {
        sortEnclosures();
    }
    return 0;
}

std::int32_t CTqProjectManager::onPrintSelected(RequestRecord&) {
    if (pane_) {
        printForm(pane_->getSelectedText());
    }
    return 0;
}

std::int32_t CTqProjectManager::onPrintTree(RequestRecord&) {
    if (pane_) {
        printTree();
    }
    return 0;
}

std::int32_t CTqProjectManager::onDeleteSelected(RequestRecord&) {
    if (pane_) {
        deleteSelectedForms();
    }
    return 0;
}

std::int32_t CTqProjectManager::onPrintMark(RequestRecord&) {
    if (pane_) {
        toggleMark(FORM_PRINT_MARK);
    }
    return 0;
}

std::int32_t CTqProjectManager::onFinishedMark(RequestRecord&) {
    if (pane_) {
        toggleMark(FORM_FINISHED);
    }
    return 0;
}

std::int32_t CTqProjectManager::onExpandCollapse(RequestRecord&) {
    if (pane_) {
        pane_->toggleExpand();
    }
    return 0;
}

std::int32_t CTqProjectManager::onSelectionMoved(RequestRecord&) {
    if (pane_) {
        showItemInStatusLine(pane_->getSelectedText());
    }
    return 0;
}

void CTqProjectManager::deleteSelectedForms() {
    // The tree carries out the deletion, and this window takes part through onItemRemoved, its
    // removal callback. The sound is played only when the tree reports success.
    if (pane_->deleteSelected(true)) {
        playSound("trash.wav");
    }
    // Done after a refused or failed deletion too, so the trash button does not stay in its drop
    // state.
    trash_->reset();
}

void CTqProjectManager::sortEnclosures() {
    switch (host().askSortChoice()) {
    case 1:
        sortEnclosuresByNumber();
        break;
    case 2:
        sortEnclosuresByName();
        refreshTree();
        break;
    default:
        // Any other answer leaves the numbers alone and skips the sound below.
        return;
    }
    playSound("ding.wav");
}

void CTqProjectManager::printForm(const RWCString& text) {
    const CFormItem* form = formOfItem(text);
    if (!form || !printForm_) {
        return;
    }
    // Passes printFlag 1 and allCopies 0, so the request concerns the copy named by the item.
    printForm_(form->FormNo, form->MultNo, 1, 0);
    playSound("print.wav");
}

void CTqProjectManager::printTree() {
    // A printer set by the opener goes before the host's default. If both are empty the user is
    // told so and nothing is printed.
    const RWCString printer = printer_.isNull() ? host().defaultPrinter() : printer_;
    if (printer.isNull()) {
        tellNoPrinterInstalled(documentKind_);
        return;
    }
    // The sound follows only when the host reports that the tree was printed.
    if (host().printPane(*pane_, printer, "Utskrift " + documentKind_, printJobDialogId_)) {
        playSound("print.wav");
    }
}
