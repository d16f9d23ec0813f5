/*
 * Arranges a form window's tab strips, tree and page pane, and moves the window between pages,
 * copies and zooms. A change of page goes through showPage, which asks the controller for consent,
 * marks what no longer fits and lets rebuild refresh or remake the parts. The stale flags carry
 * that decision from markStaleStrips to buildStrip and buildTree, and a newly made strip or tree
 * makes rebuild replace the pane as well. Selections in the strips and the tree are not applied
 * here but posted to the main window as requests. Once closing_ is set, the forwarding methods
 * leave the pane alone.
 */
#include "forms/view/CFormExterior.h"

#include "forms/view/CFormInterior.h"
#include "forms/view/CTreeCtrl.h"

#include "core/CRegistry.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zMDIAppFrame.h"
#include "platform/rw/cp1252Literal.h"

#include <QBoxLayout>
#include <QCursor>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTreeWidgetItemIterator>
#include <QWheelEvent>

#include <utility>

namespace {

// The requests the frame sends to the main window.
enum : std::uint16_t {
    kFormClosing = 10033,
    // Carries the page key (form number * 1000 + page) in data and the copy number in extra.
    kShowPage = 10034,
    // Carries a bare form number in data, without the page, and the copy number in extra.
    kShowFormCopy = 10035,
    // Carries a position counted from 1 and the form number; the answer is used as the copy
    // number.
    kCopyAtPosition = 10036,
    kMayAddCopies = 10037,
    // With kNextCopy this walks through a form's copies; an answer of 0 ends the walk.
    kFirstCopy = 10038,
    kNextCopy = 10039,
    kShowSerie = 10057,
    // This request and kFocusField are handed to the page pane, not to the main window.
    kShowCurrentField = 11006,
    kFocusField = 11008,
};

// The key table whose child keys the form windows take.
constexpr int kKeyTable = 500;
// The menu ids of the copy pop-up: 300 + the copy's position, and a new copy.
constexpr int kFirstCopyItem = 301;
// Limits the menu to 99 copies, so that a copy's id cannot run into kNewCopyItem.
constexpr int kLastCopyItem = 399;
constexpr int kNewCopyItem = 400;

// Indexed by the Strip value in createStrip, so the order here must follow that enumeration.
const char* const kStripTips[] = {
    "Klicka på en flik för att öppna upp den serien",
    "Klicka på en flik för att gå till den blanketten",
    "Klicka på en flik för att gå till det numret",
    "Klicka på en flik för att gå till den sidan",
};

// One placement shared by the form windows; it is kept as a plain pointer and not deleted here.
CPaneFocusPlacement*& panePlacement() {
    static CPaneFocusPlacement* placement = nullptr;
    return placement;
}

} // namespace

// Makes only the empty layouts. Strips, tree and pane come with rebuild, which leaves room to add
// labels and set the fonts and flags before it runs.
CFormExterior::CFormExterior(zMDIAppFrame* parent, const CFieldValueTable& values, std::int32_t pageKey,
                             std::int32_t copyNo, std::int32_t focusControl, float zoomX, float zoomY,
                             std::int32_t* modifiedFlag, std::int32_t loadControls, std::int32_t loadGraphics)
    : zMDIChildFrame(parent, RWCString()), values_(values), pageKey_(pageKey), copyNo_(copyNo),
      focusControl_(focusControl), zoomX_(zoomX), zoomY_(zoomY), modified_(modifiedFlag),
      loadControls_(loadControls), loadGraphics_(loadGraphics) {
    body_ = new QWidget;
    auto* outer = new QVBoxLayout(body_);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    stripsLayout_ = outer;
    auto* page = new QHBoxLayout;
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    // The stretch of 1 gives the page row the spare height, while the strips inserted above it
    // keep their own.
    outer->addLayout(page, 1);
    pageLayout_ = page;
    setWidget(body_);
    loadChildKeys(kKeyTable, parent->resources());
    connect(this, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
                // Other state changes, such as maximising an active window, also arrive here, so
                // only the step from inactive to active counts.
                if (!before.testFlag(Qt::WindowActive) && now.testFlag(Qt::WindowActive)) {
                    activated();
                }
            });
}

// The pane goes before controller_, because it holds the plain pointer that installController gave
// it. Strips and tree are deleted here rather than by the base class, so that none of their
// signals arrive after this class's members are gone.
CFormExterior::~CFormExterior() {
    showToolbox(0);
    closing_ = 1;
    // The pane's own last events find the frame without it.
    if (CFormInterior* pane = std::exchange(pane_, nullptr)) {
        pane->removeEventFilter(this);
        pane->viewport()->removeEventFilter(this);
        delete pane;
    }
    controller_.reset();
    operation_ = nullptr;
    delete tree_;
    tree_ = nullptr;
    for (const Strip strip : {PageStrip, NumberStrip, FormStrip, SeriesStrip}) {
        delete strips_[strip];
        strips_[strip] = nullptr;
    }
}

// ---- Showing.

std::int32_t CFormExterior::showPage(CFieldValueTable values, std::int32_t pageKey, std::int32_t copyNo,
                                     std::int32_t focusControl) {
    // Another page or copy: the controller is asked before anything changes, so a nonzero answer
    // leaves the window exactly as it was.
    if (pageKey != pageKey_ || copyNo != copyNo_) {
        if (const std::int32_t refused = noticeLeaving()) {
            return refused;
        }
        // Must run while pageKey_ and copyNo_ still name the page being left, as the field is
        // stored under them.
        rememberFocus();
        values_ = std::move(values);
        // Compares the new key with pageKey_ and therefore comes before the assignments below.
        markStaleStrips(pageKey, copyNo, focusControl);
        pageKey_ = pageKey;
        copyNo_ = copyNo;
        focusControl_ = focusControl;
        rebuild();
        // The controller belonged to the page just left. The new page has none until one is set
        // again.
        deleteController();
        return 0;
    }
    // Same page and copy, but a strip no longer matches its labels or keys.
    if (markStaleStrips(pageKey, copyNo, focusControl)) {
        values_ = std::move(values);
        focusControl_ = focusControl;
        // The pane is set up anew for the same page: its controller goes on with it.
        rebuild();
        installController();
    }
    // The focus may have moved inside the pane since focusControl_ was set, so the field that has
    // it now is taken for the comparison below.
    if (pane_) {
        if (CPaneFieldControl* control = pane_->getCurrentControl()) {
            focusControl_ = control->fieldNumber();
        }
    }
    if (focusControl != focusControl_) {
        focusControl_ = focusControl;
        if (pane_ && !closing_) {
            RequestRecord focus;
            focus.id = kFocusField;
            // Page key 12003 and field 45 travel as 12003045.
            focus.data = pageKey_ * 1000 + focusControl;
            focus.extra = copyNo_;
            pane_->handleCommand(focus);
        }
    }
    return 0;
}

std::int32_t CFormExterior::setZoom(float zoomX, float zoomY) {
    if (zoomX == zoomX_ && zoomY == zoomY_) {
        return 0;
    }
    zoomX_ = zoomX;
    zoomY_ = zoomY;
    refit();
    return 0;
}

// A new zoom or size leaves the tabs right, so the flags are cleared and existing strips keep
// them. The controller is installed again because the pane has been set up anew or replaced.
void CFormExterior::refit() {
    rememberFocus();
    staleStrips_.fill(0);
    rebuild();
    installController();
}

// Must be called with the new key while pageKey_ still holds the old one. A strip with tabs is
// stale when none of them has the new key; the page strip is stale as soon as the form changes.
// Going from 12003 to 12004 keeps it, since both belong to form 12, while 13001 does not.
bool CFormExterior::markStaleStrips(std::int32_t pageKey, std::int32_t copyNo, std::int32_t) {
    auto hasTabs = [this](Strip strip) { return strips_[strip] && strips_[strip]->count() > 0; };
    auto hasKey = [this](Strip strip, std::int32_t key) { return tabOfKey(strip, key) >= 0; };
    const std::int32_t formNo = pageKey / 1000;
    staleStrips_[SeriesStrip] = hasTabs(SeriesStrip) && !hasKey(SeriesStrip, currentSerie) ? 1 : 0;
    staleStrips_[PageStrip] = hasTabs(PageStrip) && pageKey_ / 1000 != formNo ? 1 : 0;
    staleStrips_[FormStrip] = hasTabs(FormStrip) && !hasKey(FormStrip, formNo) ? 1 : 0;
    staleStrips_[NumberStrip] = hasTabs(NumberStrip) && !hasKey(NumberStrip, copyNo) ? 1 : 0;
    staleTree_ = staleStrips_[FormStrip] || staleStrips_[NumberStrip] ? 1 : 0;
    // A tree that already lists the new page and copy is kept, even if a strip beside it must be
    // refilled.
    if (treeHasItem(pageKey, copyNo)) {
        staleTree_ = 0;
    }
    for (const Strip strip : {SeriesStrip, FormStrip, NumberStrip, PageStrip}) {
        // Catches labels added or removed since the last fill, which the key tests above miss when
        // the wanted key is still there.
        if (tabCounts_[strip] != static_cast<std::int32_t>(labels_[strip].size())) {
            staleStrips_[strip] = 1;
        }
    }
    return staleStrips_[SeriesStrip] || staleStrips_[PageStrip] || staleStrips_[FormStrip] ||
           staleStrips_[NumberStrip];
}

std::int32_t CFormExterior::rebuild() {
    bool created = false;
    // The order matters: a stale strip may remove strips that come after it and the tree, and
    // these are then made again in the same pass.
    for (const Strip strip : {SeriesStrip, FormStrip, NumberStrip, PageStrip}) {
        // The build call stands left of the || so that it still runs when an earlier strip has
        // already set created.
        created = buildStrip(strip) || created;
    }
    created = buildTree() || created;

    // The pane: made anew when the layout around it changed, else torn down and set up again with
    // its enlargement and field-number mode.
    std::int32_t enlargement = -20;
    std::int32_t numbers = 0;
    if (created && pane_) {
        retirePane();
    }
    // A kept pane carries its own enlargement and number mode over the new set-up; a pane made
    // anew starts from the two defaults above.
    const bool kept = pane_ != nullptr;
    if (kept) {
        pane_->teardown();
        if (!closing_) {
            enlargement = pane_->fontEnlargement;
            numbers = pane_->fieldNumberMode;
        }
    } else {
        pane_ = new CFormInterior(body_);
        // Its first showing below would build a page it has not been given yet; set up, it
        // builds the page it is given.
        pane_->rebuildOnSetUp = 0;
        pane_->setFrame(this);
        pane_->setFocusPlacement(panePlacement());
        pane_->installEventFilter(this);
        pageLayout_->addWidget(pane_, 1);
    }
    // The pane fits its page to the size it has when it is set up: it is shown and the frame lays
    // itself out first.
    pane_->setVisible(shownFlag > 0);
    // The window's own layout comes first, because it gives body_ the size that the inner layout
    // then divides.
    if (QLayout* own = layout()) {
        own->activate();
    }
    body_->layout()->activate();

    // Field 0 means that no field was asked for. The one remembered for this page and copy is
    // used, which needs pageKey_ and copyNo_ to be up to date already.
    if (focusControl_ == 0) {
        focusControl_ = recallFocus();
    }
    pane_->setUp(values_, pageKey_, copyNo_, focusControl_, zoomX_, zoomY_, modified_, loadControls_,
                 loadGraphics_);
    // The frame holds these settings and gives them on each pass, so a pane that replaces another
    // gets them too, before prepareDisplay.
    pane_->baseFontFace = baseFontFace;
    pane_->baseFontHeight = baseFontSize;
    pane_->baseFontColour = zColor::fromColorRef(static_cast<std::uint32_t>(baseFontColour));
    pane_->baseItalic = baseFontStyle;
    pane_->baseFontWeight = baseFontWeight;
    pane_->baseStrikeOut = baseFontStrikeout;
    pane_->baseUnderline = baseFontUnderline;
    pane_->baseCharSet = baseFontCharSet;
    pane_->colourPrinting = colourPrinting;
    pane_->setOverlayText(overlayText_);
    pane_->setFontEnlargement(enlargement);
    pane_->fieldNumberMode = numbers;
    pane_->noScrollBars = 0;
    pane_->setPageOffset(pageOffsetY_, pageOffsetX_, pageOffsetApply_);

    pane_->prepareDisplay();
    // A rebuild of a hidden window must not pull the focus away from the window in use.
    if (shownFlag > 0 && isVisible()) {
        pane_->setFocus();
    }
    // Runs when control is back in the event loop. With the pane as context object, Qt drops the
    // call if the pane is destroyed before that.
    QMetaObject::invokeMethod(
        pane_,
        [pane = pane_] {
            RequestRecord show = commandEvent(kShowCurrentField);
            pane->handleCommand(show);
        },
        Qt::QueuedConnection);
    // Does nothing when the toolbox is already in the wanted state, so it can be called on each
    // pass.
    showToolbox(showToolboxFlag);
    return 0;
}

// Answers true only when the tab bar itself was made, which tells rebuild that the layout around
// the pane has changed. Refilling an existing bar answers false.
bool CFormExterior::buildStrip(Strip strip) {
    const std::vector<CTabLabel>& list = labels_[strip];
    // The form strip is shown even for a single form; the others need two labels, as one tab
    // offers no choice.
    const std::size_t least = strip == FormStrip ? 1 : 2;
    if (showStrip[strip] == 0 || list.size() < least) {
        destroyStrip(strip);
        return false;
    }
    const bool stale = staleStrips_[strip] != 0;
    if (stale) {
        switch (strip) {
        case SeriesStrip:
        case FormStrip:
            // Copies, pages and tree depend on the chosen serie or form, so they are removed here
            // and built again later in the same rebuild.
            destroyStrip(NumberStrip);
            destroyStrip(PageStrip);
            destroyTree();
            break;
        case NumberStrip:
            // A copy strip that merely needs new tabs leaves the page strip standing. One still to
            // be made takes it down, and without a page strip the tree goes as well.
            if (!strips_[NumberStrip]) {
                destroyStrip(PageStrip);
            }
            if (!strips_[PageStrip]) {
                destroyTree();
            }
            break;
        case PageStrip:
            if (!strips_[PageStrip]) {
                destroyTree();
            }
            break;
        }
        if (QTabBar* bar = strips_[strip]) {
            // Removing the current tab makes QTabBar select a neighbour and signal it, which would
            // post a request for a page nobody chose.
            const QSignalBlocker quiet(bar);
            while (bar->count() > 0) {
                bar->removeTab(bar->count() - 1);
            }
        }
    }
    bool created = false;
    if (!strips_[strip]) {
        strips_[strip] = createStrip(strip);
        created = true;
    }
    QTabBar* bar = strips_[strip];
    // A new strip is empty: it takes its tabs as a stale one does.
    const bool fill = stale || bar->count() == 0;
    // The key to select: for page key 12003 and copy 2 the form strip looks for 12, the number
    // strip for 2 and the page strip for 3.
    std::int32_t wanted = 0;
    switch (strip) {
    case SeriesStrip:
        wanted = currentSerie;
        break;
    case FormStrip:
        wanted = pageKey_ / 1000;
        break;
    case NumberStrip:
        wanted = copyNo_;
        break;
    case PageStrip:
        wanted = pageKey_ % 1000;
        break;
    }
    // Qt makes the first tab added to an empty bar current, and setCurrentIndex signals too.
    // Neither is a choice by the user.
    const QSignalBlocker quiet(bar);
    if (fill) {
        for (const CTabLabel& label : list) {
            if (strip == FormStrip && label.number < 1) {
                continue;
            }
            bar->setTabData(bar->addTab(toQString(label.text)), label.number);
        }
    }
    // Counts the labels, not the tabs, because form labels numbered below 1 get no tab.
    // markStaleStrips compares with the same label count.
    tabCounts_[strip] = static_cast<std::int32_t>(list.size());
    const int index = tabOfKey(strip, wanted);
    // When no tab has the key, the bar still has a current tab of its own. This flag records that
    // the tab stands for nothing shown, and handleCommand depends on the difference.
    hasSelection_[strip] = index >= 0;
    if (index >= 0) {
        bar->setCurrentIndex(index);
    }
    if (fill) {
        bar->setVisible(shownFlag != 0);
    }
    return created;
}

QTabBar* CFormExterior::createStrip(Strip strip) {
    auto* bar = new QTabBar(body_);
    bar->setObjectName(QStringLiteral("strip%1").arg(stripId(strip)));
    bar->setProperty("controlId", stripId(strip));
    bar->setToolTip(QString::fromUtf8(kStripTips[strip]));
    bar->setExpanding(false);
    bar->setUsesScrollButtons(true);
    bar->setDrawBase(strip == PageStrip);
    int position = 0;
    // Counts the strips present that come earlier in Strip order, so the new one lands in its
    // place even when others are missing. A page strip made beside a lone series strip goes to
    // position 1.
    for (int earlier = 0; earlier < strip; ++earlier) {
        if (strips_[static_cast<std::size_t>(earlier)]) {
            ++position;
        }
    }
    stripsLayout_->insertWidget(position, bar);
    connect(bar, &QTabBar::currentChanged, this, [this, strip](int index) {
        if (index >= 0) {
            onStripSelected(strip);
        }
    });
    // A press on the tab already selected selects nothing, yet it may lead somewhere (the form
    // strip shows a form tab selected while another form's page is shown, for one).
    connect(bar, &QTabBar::tabBarClicked, this, [this, strip, bar](int index) {
        // Qt sends this signal before it changes the current tab. A press on another tab fails the
        // test here and arrives through currentChanged, so one press posts one request.
        if (index >= 0 && index == bar->currentIndex()) {
            onStripSelected(strip);
        }
    });
    // eventFilter handles mouse presses for these two strips only.
    if (strip == SeriesStrip || strip == FormStrip) {
        bar->installEventFilter(this);
    }
    return bar;
}

void CFormExterior::destroyStrip(Strip strip) {
    if (QTabBar* bar = strips_[strip]) {
        // The strip may be in the middle of its own event: it goes once that is over.
        bar->blockSignals(true);
        bar->removeEventFilter(this);
        bar->hide();
        stripsLayout_->removeWidget(bar);
        bar->deleteLater();
        strips_[strip] = nullptr;
    }
    // Leaves the state of a strip without content: the stale flag makes the next buildStrip fill a
    // new bar, even within the same rebuild.
    tabCounts_[strip] = 0;
    staleStrips_[strip] = 1;
    hasSelection_[strip] = false;
}

// Answers true only when the tree widget was made now. Clearing and refilling an existing one
// changes nothing in the layout, so the pane can stay.
bool CFormExterior::buildTree() {
    if (showTree == 0) {
        destroyTree();
        return false;
    }
    bool created = false;
    if (!tree_) {
        int width = CRegistry().readInt(treeWidthKey);
        if (width <= 0) {
            width = kDefaultTreeWidth;
        }
        tree_ = new CTreeCtrl(body_, {}, kTreeId);
        tree_->widthKey = treeWidthKey;
        tree_->setFixedWidth(width);
        QPalette palette = tree_->palette();
        palette.setColor(QPalette::Base, QColor(255, 255, 255));
        tree_->setPalette(palette);
        // Position 0 puts the tree ahead of the pane in the row, also when the pane exists
        // already.
        pageLayout_->insertWidget(0, tree_);
        connect(tree_, &QTreeWidget::currentItemChanged, this,
                [this](QTreeWidgetItem* item, QTreeWidgetItem*) {
                    if (item) {
                        onTreeItemSelected();
                    }
                });
        created = true;
    }
    if (staleTree_ != 0) {
        // Clearing changes the current item, which must not be taken for a choice by the user.
        const QSignalBlocker quiet(tree_);
        tree_->clear();
    } else if (!created) {
        // The content still fits, so just the selection moves to the page shown.
        selectCurrentTreeItem();
        return false;
    }
    {
        const QSignalBlocker quiet(tree_);
        if (treeFiller_) {
            treeFiller_(*tree_);
        }
    }
    selectCurrentTreeItem();
    tree_->setVisible(shownFlag != 0);
    tree_->viewport()->update();
    return created;
}

void CFormExterior::destroyTree() {
    if (tree_) {
        // Signals stop at once, but the widget itself goes later, as with a strip, because one of
        // its own events may still be running.
        tree_->blockSignals(true);
        tree_->hide();
        pageLayout_->removeWidget(tree_);
        tree_->deleteLater();
        tree_ = nullptr;
    }
    staleTree_ = 1;
}

void CFormExterior::selectCurrentTreeItem() {
    if (!tree_) {
        return;
    }
    // The selection follows the page shown here; with signals on, it would come back through
    // onTreeItemSelected.
    const QSignalBlocker quiet(tree_);
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
        const auto* item = dynamic_cast<const CTreeItem*>(*it);
        // Nodes that are not CTreeItems give null and are passed over.
        if (!item || item->first != pageKey_ || item->second != copyNo_) {
            continue;
        }
        // Opens the ancestors, so that the selected item is not hidden in a closed branch.
        for (QTreeWidgetItem* parent = (*it)->parent(); parent; parent = parent->parent()) {
            parent->setExpanded(true);
        }
        tree_->setCurrentItem(*it);
        tree_->scrollToItem(*it);
    }
}

bool CFormExterior::treeHasItem(std::int32_t pageKey, std::int32_t copyNo) const {
    if (!tree_) {
        return false;
    }
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
        if (const auto* item = dynamic_cast<const CTreeItem*>(*it);
            item && item->first == pageKey && item->second == copyNo) {
            return true;
        }
    }
    return false;
}

void CFormExterior::retirePane() {
    // The pane may be in the middle of its own event (a field's report that led here): it lets go
    // of the controller at once and goes once that event is over.
    CFormInterior* old = pane_;
    // Cleared first, so whatever the teardown sets off finds the frame without a pane, and rebuild
    // sees that it must make one.
    pane_ = nullptr;
    old->removeEventFilter(this);
    old->viewport()->removeEventFilter(this);
    if (old->sinkObject()) {
        old->setProcessSink(nullptr, nullptr);
    }
    old->teardown();
    old->hide();
    pageLayout_->removeWidget(old);
    old->deleteLater();
}

// ---- The controller.

std::int32_t CFormExterior::noticeLeaving() {
    // An answer of 0 means the page may be left; with no pane, or while closing, there is nobody
    // to ask. Any other value is a refusal, which the callers obey.
    if (!pane_ || closing_) {
        return 0;
    }
    ProcessRecord closingNotice;
    closingNotice.code = PROCESS_CLOSING;
    return pane_->sendProcess(closingNotice);
}

void CFormExterior::setController(std::unique_ptr<CFormControl> object, CProcessOperation operation) {
    // The controller it replaces goes only once the pane has let go of it.
    std::unique_ptr<CFormControl> previous;
    if (object.get() == controller_.get()) {
        // The object handed in is the one already owned. Releasing it keeps the parameter from
        // deleting it at the end of the call while controller_ still points to it.
        static_cast<void>(object.release());
    } else {
        previous = std::move(controller_);
        controller_ = std::move(object);
    }
    operation_ = operation;
    installController();
}

// Without a controller the operation is passed as null too, so the pane does not keep an operation
// that has no object.
void CFormExterior::installController() {
    if (pane_ && !closing_) {
        pane_->setProcessSink(controller_.get(), controller_ ? operation_ : nullptr);
    }
}

void CFormExterior::deleteController() {
    // A sink that was set to some other object through setPaneSinkObject stays in place.
    if (pane_ && controller_ && pane_->sinkObject() == controller_.get()) {
        pane_->setProcessSink(nullptr, nullptr);
    }
    controller_.reset();
    operation_ = nullptr;
}

CFormControl* CFormExterior::controllerObject() const {
    return closing_ ? nullptr : controller_.get();
}

CProcessOperation CFormExterior::controllerOperation() const {
    return closing_ ? nullptr : operation_;
}

// ---- Labels.

void CFormExterior::clearLabels(Strip strip) {
    labels_[strip].clear();
}

// A label is a duplicate only if key and text both match. Two texts under one key both get tabs,
// and tabOfKey then finds the first.
void CFormExterior::addLabel(Strip strip, const RWCString& text, std::int32_t key) {
    std::vector<CTabLabel>& list = labels_[strip];
    for (const CTabLabel& label : list) {
        if (label.number == key && label.text == text) {
            return;
        }
    }
    list.emplace_back(text, key);
}

// ---- Queries.

std::int32_t CFormExterior::getClickedFieldId() const {
    // Page key 12003 and clicked field 45 give 12003045.
    return pane_ ? pageKey_ * 1000 + pane_->clickedField : 0;
}

std::int32_t CFormExterior::getStripsHeight() const {
    std::int32_t height = 0;
    for (const QTabBar* bar : strips_) {
        if (bar) {
            // A bar not shown yet may have no laid-out height, so its size hint stands in for it.
            height += bar->isVisible() ? bar->height() : bar->sizeHint().height();
        }
    }
    return height;
}

std::int32_t CFormExterior::getTreeWidth() const {
    return tree_ ? tree_->QWidget::width() : 0;
}

RWCString CFormExterior::getCopyTitle(std::int32_t formKey, std::int32_t copyNo) const {
    return copyTitleSource_ ? copyTitleSource_(formKey, copyNo) : RWCString();
}

void CFormExterior::rememberFocus() {
    if (!pane_ || closing_) {
        return;
    }
    const CPaneFieldControl* control = pane_->getCurrentControl();
    // Stores 0 when no field has the focus, which rebuild later reads as no field asked for.
    focusMemory_.remember(pageKey_, copyNo_, control ? control->fieldNumber() : 0);
}

std::int32_t CFormExterior::recallFocus() const {
    return focusMemory_.recall(pageKey_, copyNo_);
}

std::int32_t CFormExterior::selectedKey(Strip strip) const {
    const QTabBar* bar = strips_[strip];
    const int index = bar ? bar->currentIndex() : -1;
    // A result of 0 stands for a missing strip or one without a current tab.
    return index >= 0 ? bar->tabData(index).toInt() : 0;
}

int CFormExterior::tabOfKey(Strip strip, std::int32_t key) const {
    const QTabBar* bar = strips_[strip];
    if (!bar) {
        return -1;
    }
    for (int i = 0; i < bar->count(); ++i) {
        if (bar->tabData(i).toInt() == key) {
            return i;
        }
    }
    return -1;
}

// ---- Forwarding to the pane.

void CFormExterior::setPaneSinkObject(CFormControl* object) {
    // Exchanges the object alone and keeps the pane's operation. controller_ is not touched, so
    // the frame does not take ownership of this object.
    if (pane_ && !closing_) {
        pane_->setProcessSink(object, pane_->sinkOperation());
    }
}

void CFormExterior::setPaneSinkFunction(CProcessOperation operation) {
    if (pane_ && !closing_) {
        pane_->setProcessSink(pane_->sinkObject(), operation);
    }
}

CFormControl* CFormExterior::getPaneSinkObject() const {
    return pane_ && !closing_ ? pane_->sinkObject() : nullptr;
}

CProcessOperation CFormExterior::getPaneSinkFunction() const {
    return pane_ && !closing_ ? pane_->sinkOperation() : nullptr;
}

void CFormExterior::refreshFields() {
    if (pane_ && !closing_) {
        pane_->showAllValues();
    }
}

void CFormExterior::setPaneShowZeros(std::int32_t flag) {
    if (pane_ && !closing_) {
        pane_->showZeros = flag;
    }
}

void CFormExterior::setPaneFilterPrint(std::int32_t flag) {
    if (pane_ && !closing_) {
        pane_->filterPrint = flag;
    }
}

void CFormExterior::setPaneMarkTexts(const RWCString& text1, const RWCString& text2, const RWCString& text3,
                                     const RWCString& text4) {
    if (pane_ && !closing_) {
        pane_->markTexts = {text1, text2, text3, text4};
    }
}

void CFormExterior::setPageOffset(std::int32_t yMillimetres, std::int32_t xMillimetres, std::uint8_t apply) {
    // Kept here as well as in the pane, so that rebuild can hand the values to a pane it sets up
    // or makes later. The vertical offset comes first.
    pageOffsetY_ = yMillimetres;
    pageOffsetX_ = xMillimetres;
    pageOffsetApply_ = apply;
    if (pane_ && !closing_) {
        pane_->setPageOffset(yMillimetres, xMillimetres, apply);
    }
}

void CFormExterior::toggleFieldNumbers() {
    if (pane_ && !closing_) {
        pane_->toggleFieldNumbers();
    }
}

void CFormExterior::toggleFieldFontSize() {
    if (pane_ && !closing_) {
        pane_->toggleFontEnlargement();
    }
}

int CFormExterior::renderPaneOn(zDisplay& display, const zRect& rect) {
    return pane_ && !closing_ ? pane_->renderOn(display, rect) : 0;
}

// ---- The toolbox.

void CFormExterior::showToolbox(int on) {
    const CToolboxKeys keys{toolboxXKey, toolboxYKey, toolboxTabKey};
    // Acts only when the state changes: the stored place is read before the toolbox appears and
    // written back before it goes.
    if (on != 0 && !toolbox_) {
        toolbox_ = new CToolPalette(this, this);
        CRegistry registry;
        readToolboxPlacement(*toolbox_, registry, keys);
        toolbox_->closeCommand = toolboxValue;
        toolbox_->placeAndShow();
    } else if (on == 0 && toolbox_) {
        CRegistry registry;
        storeToolboxPlacement(*toolbox_, registry, keys);
        // The toolbox's own close box may be what led here.
        CToolPalette* toolbox = toolbox_;
        // Cleared before hiding, so that a call arriving meanwhile does not close the same toolbox
        // twice.
        toolbox_ = nullptr;
        toolbox->hide();
        if (closing_) {
            delete toolbox;
        } else {
            toolbox->deleteLater();
        }
    }
}

std::int32_t CFormExterior::sendToMainFrame(RequestRecord& command) {
    zMDIAppFrame* main = frame();
    return main ? main->handleCommand(command) : 0;
}

// ---- Requests to the main window.

std::int32_t CFormExterior::requestMain(std::uint16_t id, std::int32_t value, std::int32_t extra) {
    // The call is direct and its answer is returned. Without a main window the answer is 0, which
    // also ends a walk through the copies.
    zMDIAppFrame* main = frame();
    if (!main) {
        return 0;
    }
    RequestRecord request;
    request.data = value;
    request.id = id;
    request.extra = extra;
    return main->handleCommand(request);
}

// Waits until the current event is over, because carrying out the request may rebuild this window
// and remove the very strip or tree that is signalling. No answer comes back.
void CFormExterior::postRequestMain(std::uint16_t id, std::int32_t value, std::int32_t extra) {
    QMetaObject::invokeMethod(
        this, [this, id, value, extra] { requestMain(id, value, extra); }, Qt::QueuedConnection);
}

// ---- Selection handlers.

void CFormExterior::onStripSelected(Strip strip) {
    // From here on the bar's current tab is a real choice, even if no tab matched when the strip
    // was built.
    hasSelection_[strip] = true;
    const std::int32_t key = selectedKey(strip);
    switch (strip) {
    case PageStrip:
        // The tab holds only the page within the form: with 12003 shown and tab 5 chosen the new
        // key is 12005. The tab of the page shown posts nothing.
        if (const std::int32_t pageKey = pageKey_ / 1000 * 1000 + key; pageKey != pageKey_) {
            postRequestMain(kShowPage, pageKey, copyNo_);
        }
        break;
    case SeriesStrip:
        if (key != currentSerie) {
            postRequestMain(kShowSerie, key, 0);
        }
        break;
    case FormStrip:
        if (key != pageKey_ / 1000) {
            // chosenCopy_ has been set beforehand, by onStripButton for a left press or by
            // handleCommand for a choice in the menu.
            postRequestMain(kShowFormCopy, key, chosenCopy_);
        }
        break;
    case NumberStrip:
        if (key != copyNo_) {
            postRequestMain(kShowFormCopy, pageKey_ / 1000, key);
        }
        break;
    }
}

void CFormExterior::onTreeItemSelected() {
    const auto* item = tree_ ? dynamic_cast<const CTreeItem*>(tree_->currentItem()) : nullptr;
    if (!item) {
        return;
    }
    // A serie's node stands for no page, and the page shown is where the window is already.
    const std::int32_t pageKey = item->first;
    const std::int32_t copyNo = item->second;
    if (pageKey == 0 || copyNo == 0 || (pageKey == pageKey_ && copyNo == copyNo_)) {
        return;
    }
    postRequestMain(kShowPage, pageKey, copyNo);
}

// ---- Buttons and commands.

std::int32_t CFormExterior::onStripButton(Strip strip, const CFormFrameButton& event) {
    // Presses on the series strip ask as well. A refusal is nonzero, so eventFilter swallows the
    // press and the tab does not change.
    if (const std::int32_t refused = noticeLeaving()) {
        return refused;
    }
    // Only the form strip's own tabs are hit: a press on the series strip lies over no form tab.
    QTabBar* bar = strips_[FormStrip];
    if (strip != FormStrip || !bar) {
        return 0;
    }
    // Kept in members because handleCommand needs the form that was hit once the menu has been
    // answered.
    hitTab_ = false;
    hitForm_ = 0;
    const QPoint point(event.point.x, event.point.y);
    for (int i = bar->count() - 1; i >= 0; --i) {
        if (bar->tabRect(i).contains(point)) {
            hitTab_ = true;
            hitForm_ = bar->tabData(i).toInt();
        }
    }
    if (!hitTab_) {
        return 0;
    }
    if (event.button == 1) {
        // The filter sees the press before the tab bar does, so the form's first copy is known
        // when the selection signal arrives. Answering 0 then lets the bar select the tab.
        chosenCopy_ = requestMain(kCopyAtPosition, 1, hitForm_);
        return 0;
    }
    if (event.button != 2 || event.doubleClick) {
        return 0;
    }
    // For a form other than the one shown this is 0, which matches no copy in the walk, so every
    // entry stays enabled.
    const std::int32_t current = hitForm_ == pageKey_ / 1000 ? copyNo_ : 0;
    QMenu menu(this);
    int item = kFirstCopyItem;
    // The ids follow the position, not the copy number: the third copy gets 303 whatever its
    // number, and handleCommand turns that back into position 3.
    for (std::int32_t copy = requestMain(kFirstCopy, 0, hitForm_); copy != 0 && item <= kLastCopyItem;
         copy = requestMain(kNextCopy, copy, hitForm_), ++item) {
        QAction* action = menu.addAction(toQString(RWCString("Gå till "_cp) + getCopyTitle(hitForm_, copy)));
        action->setData(item);
        action->setEnabled(copy != current);
    }
    if (requestMain(kMayAddCopies, 0, hitForm_) != 0 && noNewCopy != 1) {
        menu.addSeparator();
        const int hit = tabOfKey(FormStrip, hitForm_);
        QAction* action = menu.addAction(QStringLiteral("Skapa ny ") + bar->tabText(hit));
        action->setData(kNewCopyItem);
    }
    // Points to a menu on the stack and is therefore valid only while the menu is open.
    popup_ = &menu;
    const QAction* chosen = execPopupMenu(menu, event.globalPosition);
    popup_ = nullptr;
    if (chosen) {
        RequestRecord command = commandEvent(static_cast<std::uint16_t>(chosen->data().toInt()));
        handleCommand(command);
    }
    // The right press is used up even when nothing was chosen, so the tab bar does not see it.
    return 1;
}

QAction* CFormExterior::execPopupMenu(QMenu& menu, const QPoint& globalPosition) {
    // Runs an event loop of its own until the menu closes, and gives null when it is dismissed.
    return menu.exec(globalPosition);
}

std::int32_t CFormExterior::handleCommand(RequestRecord& event) {
    if (event.data == 0 && event.id >= 300 && event.id <= kNewCopyItem) {
        // Item 302 asks for position 2. The item for a new copy, 400, goes out as position 100,
        // just past the 99 the menu can list.
        chosenCopy_ = requestMain(kCopyAtPosition, event.id - 300, hitForm_);
        if (QTabBar* bar = strips_[FormStrip]) {
            const int hit = hitTab_ ? tabOfKey(FormStrip, hitForm_) : -1;
            auto select = [this, bar](int index) {
                // QTabBar does not signal when the index stays the same, so the handler is then
                // called directly.
                if (bar->currentIndex() != index) {
                    bar->setCurrentIndex(index);
                } else {
                    onStripSelected(FormStrip);
                }
            };
            // If another form was hit, selecting its tab posts the request. If the form is already
            // selected, the request is posted directly, because onStripSelected drops one for the
            // form shown. Without a real selection the tab that was hit is used.
            if (hasSelection_[FormStrip] && hit >= 0 && selectedKey(FormStrip) != hitForm_) {
                select(hit);
            } else if (hasSelection_[FormStrip]) {
                postRequestMain(kShowFormCopy, selectedKey(FormStrip), chosenCopy_);
            } else if (hit >= 0) {
                select(hit);
            }
        }
        return 1;
    }
    if (!pane_ || closing_) {
        return 0;
    }
    return pane_->handleCommand(event);
}

std::int32_t CFormExterior::onButton(const CFormFrameButton& event) {
    CFormFrameButton moved = event;
    // Moves the point into the parent's coordinates: (10, 20) in a window at (100, 50) becomes
    // (110, 70).
    moved.point = {event.point.x + x(), event.point.y + y()};
    return buttonHandler_ ? buttonHandler_(moved) : 0;
}

void CFormExterior::setPaneFocusPlacement(CPaneFocusPlacement* placement) {
    // Reaches panes made from now on, since rebuild passes the pointer on only when it makes a
    // pane.
    panePlacement() = placement;
}

void CFormExterior::keepOutOfMdiArea() {
    // Qt takes the window out of the area and clears its parent without deleting it, so its owner
    // must do that. A window outside an area is left as it is.
    if (zMDIAppFrame* main = frame(); main && mdiArea()) {
        main->mdiArea()->removeSubWindow(this);
    }
}

bool CFormExterior::queryClose() {
    // A window loaded without its controls or its graphics closes at once, without asking the
    // controller or telling the main window.
    if (loadControls_ == 0 || loadGraphics_ == 0) {
        return true;
    }
    if (noticeLeaving() != 0) {
        return false;
    }
    // Sent only after the controller has agreed, so the main window does not hear of a close that
    // was refused.
    requestMain(kFormClosing, 0, 0);
    // From here on frameButtonPressed ignores presses in the pane of a window that is going away.
    routePaneButtons_ = false;
    return true;
}

void CFormExterior::focusInEvent(QFocusEvent* event) {
    if (pane_ && !closing_) {
        // The frame has no use for the focus itself and hands it to the pane; the base class gets
        // it only when there is no pane to take it.
        pane_->setFocus();
        return;
    }
    zMDIChildFrame::focusInEvent(event);
}

void CFormExterior::activated() {
    if (pane_ && !closing_) {
        pane_->handleActivation(1);
    }
}

bool CFormExterior::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == pane_ && type == QEvent::Resize && !closing_ &&
        pane_->fitsAnotherZoomAt(static_cast<QResizeEvent*>(event)->size())) {
        // A page fitted to the pane that takes another size before it is first painted (the
        // window reaching the size the window system gives it) is fitted again, so that it is
        // first shown fitted to the pane as it is then.
        refit();
        // False lets the pane handle the resize itself as well.
        return false;
    }
    for (const Strip strip : {SeriesStrip, FormStrip}) {
        if (watched != strips_[strip] ||
            (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)) {
            continue;
        }
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int button = paneButtonOf(mouse->button());
        if (button != 1 && button != 2) {
            // Other buttons go to the base class and then to the tab bar as usual.
            break;
        }
        // Relative to the strip, as tabRect in onStripButton expects; the menu needs the global
        // position passed along with it.
        const QPoint p = mouse->position().toPoint();
        CFormFrameButton press{
            button, type == QEvent::MouseButtonDblClick, {p.x(), p.y()}, mouse->globalPosition().toPoint()};
        // True keeps the press from the tab bar, so no tab is selected after a refusal or a menu.
        return onStripButton(strip, press) != 0;
    }
    return zMDIChildFrame::eventFilter(watched, event);
}

// ---- The pane's frame.

void CFormExterior::setFrameCaption(const RWCString& caption) {
    setCaption(caption);
}

void CFormExterior::setFrameBackground(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    QPalette palette = body_->palette();
    palette.setColor(QPalette::Window, QColor(red, green, blue));
    body_->setPalette(palette);
    // A plain child widget paints no background by itself, so the palette colour would not show
    // without this.
    body_->setAutoFillBackground(true);
}

int CFormExterior::frameButtonReleased(int, zPoint) {
    return 0;
}

int CFormExterior::frameButtonPressed(int button, zPoint point) {
    // Buttons other than left and right are not passed on, nor is anything after queryClose has
    // agreed to the close.
    if (closing_ || !routePaneButtons_ || (button != 1 && button != 2)) {
        return 0;
    }
    // Always told as a single press, with the pointer's present screen position, since the pane
    // gives only a point.
    return onButton(CFormFrameButton{button, false, point, QCursor::pos()});
}
