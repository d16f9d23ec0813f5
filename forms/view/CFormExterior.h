#pragma once
// The form frame: the MDI window in which one page of one copy of a form of the open document is
// shown. It owns the page pane and the form's controller, and around the pane up to four tab strips
// (series, forms, copies and pages, from the top down) and a navigation tree on the left, through
// which the user moves about the document; it keeps the field that had the focus on every page and
// copy, hands the pane the form's base font, and opens the floating toolbox.
//
// The frame decides no move itself: every tab, tree or pop-up choice becomes a request to the main
// window (10034 page, 10035 form and copy, 10057 serie; 10036 to 10039 ask about copies), which
// shows the new page through showPage. Before the shown form is left, the form's controller is
// asked for consent (process code 2). Every command that is not the frame's own goes to the pane.

#include "forms/view/CFormWindowRecords.h"
#include "forms/view/CToolPalette.h"
#include "forms/view/PaneLinks.h"

#include "forms/model/CFormControl.h"
#include "forms/model/CPageItem.h"

#include "platform/kit/qt/zMDIChildFrame.h"
#include "platform/rw/RWCString.h"

#include <QPoint>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CFormInterior;
class CTreeCtrl;
class QAction;
class QBoxLayout;
class QEvent;
class QMenu;
class QTabBar;
class zDisplay;
class zMDIAppFrame;

// A mouse button pressed over the page or a strip of a form frame, as the main window's navigation
// pop-up takes it.
struct CFormFrameButton {
    // 1 left, 2 right, 3 middle.
    int button = 0;
    bool doubleClick = false;
    // The point in the frame's client coordinates, and on the screen.
    zPoint point;
    QPoint globalPosition;
};

class CFormExterior : public zMDIChildFrame, public CPaneFrame, public CToolPaletteTarget {
public:
    // The four strips, from the top down, with their control ids 100 to 103; the tree has 104.
    enum Strip : int { SeriesStrip = 0, FormStrip = 1, NumberStrip = 2, PageStrip = 3 };
    static constexpr std::int32_t kTreeId = 104;
    static std::int32_t stripId(Strip strip) { return 100 + static_cast<std::int32_t>(strip); }
    // The tree's width when the settings hold none.
    static constexpr int kDefaultTreeWidth = 240;

    // Nothing is built until the first rebuild. The values table is copied.
    CFormExterior(zMDIAppFrame* parent, const CFieldValueTable& values, std::int32_t pageKey,
                  std::int32_t copyNo, std::int32_t focusControl, float zoomX, float zoomY,
                  std::int32_t* modifiedFlag, std::int32_t loadControls, std::int32_t loadGraphics);
    ~CFormExterior() override;

    // ---- Showing.

    // Another page or copy: the controller is asked first (a nonzero answer is returned and nothing
    // changes), the focus remembered, the frame rebuilt and the old controller deleted; the main
    // window then installs the new one. The same page and copy: the strips are rebuilt when stale
    // and the focus moves to the field asked for. 0 when shown.
    std::int32_t showPage(CFieldValueTable values, std::int32_t pageKey, std::int32_t copyNo,
                          std::int32_t focusControl);
    // A new zoom pair lays the page out again and installs the same controller again; the present
    // pair changes nothing.
    std::int32_t setZoom(float zoomX, float zoomY);
    // Builds the strips, the tree and the pane for the labels and the page, as far as they are
    // stale; the first build makes everything that is to be shown.
    std::int32_t rebuild();
    std::int32_t buildTabStrips() { return rebuild(); }
    // The form's controller, owned from now on, with its entry; the pane's process sink.
    void setController(std::unique_ptr<CFormControl> object, CProcessOperation operation);
    // Deletes the installed controller.
    void deleteController();
    CFormControl* controllerObject() const;
    CProcessOperation controllerOperation() const;

    // ---- The strips' labels; they take effect at the next rebuild. A label is added unless one
    // with the same key and text is in the list already.

    void clearSeriesLabels() { clearLabels(SeriesStrip); }
    void clearFormLabels() { clearLabels(FormStrip); }
    void clearNumberLabels() { clearLabels(NumberStrip); }
    void clearPageLabels() { clearLabels(PageStrip); }
    void addSeriesLabel(const RWCString& text, std::int32_t serie) { addLabel(SeriesStrip, text, serie); }
    void addFormLabel(const RWCString& text, std::int32_t formNo) { addLabel(FormStrip, text, formNo); }
    void addNumberLabel(const RWCString& text, std::int32_t copyNo) { addLabel(NumberStrip, text, copyNo); }
    void addPageLabel(const RWCString& text, std::int32_t pageNo) { addLabel(PageStrip, text, pageNo); }
    void clearLabels(Strip strip);
    void addLabel(Strip strip, const RWCString& text, std::int32_t key);
    const std::vector<CTabLabel>& labels(Strip strip) const { return labels_[strip]; }

    // ---- Set by the main window before the first rebuild.

    // The serie shown (its tab is selected).
    std::int32_t currentSerie = 0;
    // Strips, tree and pane are shown when nonzero; a print run's frame sets 0.
    std::int32_t shownFlag = 1;
    // Which of the strips and the tree exist (1 each).
    std::array<std::int32_t, 4> showStrip{1, 1, 1, 1};
    std::int32_t showTree = 1;
    std::uint8_t showToolboxFlag = 1;
    // The settings keys (below the user's root) of the toolbox's place and tab and of the tree's
    // width.
    RWCString toolboxXKey;
    RWCString toolboxYKey;
    RWCString toolboxTabKey;
    RWCString treeWidthKey;
    // The command the toolbox sends when its close box is used.
    std::int32_t toolboxValue = 0;
    // 1: the copy pop-up offers no new copy.
    std::int32_t noNewCopy = 0;
    std::uint8_t colourPrinting = 0;
    // The forms' base font, handed to the pane: face, size in tenths of a point, colour (red in the
    // lowest byte), style, weight, strikeout, underline and character set.
    RWCString baseFontFace = "Arial";
    std::int32_t baseFontSize = 80;
    std::int32_t baseFontColour = 0;
    std::int32_t baseFontStyle = 0;
    std::int32_t baseFontWeight = 400;
    std::int32_t baseFontStrikeout = 0;
    std::int32_t baseFontUnderline = 0;
    std::int32_t baseFontCharSet = 0;
    void setToolboxXKey(const RWCString& key) { toolboxXKey = key; }
    void setToolboxYKey(const RWCString& key) { toolboxYKey = key; }
    void setToolboxTabKey(const RWCString& key) { toolboxTabKey = key; }
    void setNavigationTreeWidthKey(const RWCString& key) { treeWidthKey = key; }
    void setBaseFontName(const RWCString& face) { baseFontFace = face; }

    // The title of a copy in the copy pop-up (the main window's form titles).
    using CopyTitleSource = std::function<RWCString(std::int32_t formKey, std::int32_t copyNo)>;
    void setCopyTitleSource(CopyTitleSource source) { copyTitleSource_ = std::move(source); }
    // Fills the empty navigation tree (the main window's tree builder).
    using TreeFiller = std::function<void(CTreeCtrl& tree)>;
    void setTreeFiller(TreeFiller filler) { treeFiller_ = std::move(filler); }
    // The main window's handling of a button pressed over the page that the pane did not take (its
    // navigation pop-up); nonzero when it took it.
    using ButtonHandler = std::function<std::int32_t(const CFormFrameButton& event)>;
    void setButtonHandler(ButtonHandler handler) { buttonHandler_ = std::move(handler); }

    // ---- Queries.

    std::int32_t shownPageKey() const { return pageKey_; }
    std::int32_t shownCopyNo() const { return copyNo_; }
    std::int32_t focusControl() const { return focusControl_; }
    float zoomX() const { return zoomX_; }
    float zoomY() const { return zoomY_; }
    std::int32_t* modifiedFlag() const { return modified_; }
    // Page key × 1000 + the field of the last mouse action in the pane; 0 without a pane.
    std::int32_t getClickedFieldId() const;
    std::int32_t getStripsHeight() const;
    std::int32_t getTreeWidth() const;
    RWCString getCopyTitle(std::int32_t formKey, std::int32_t copyNo) const;
    // The field that had the focus when the shown page and copy were last left; 0 for none.
    std::int32_t recallFocus() const;
    void rememberFocus();
    const CCursorPosSlist& focusMemory() const { return focusMemory_; }
    std::int32_t tabCount(Strip strip) const { return tabCounts_[strip]; }
    bool closing() const { return closing_ != 0; }

    // The children; none until built (or when the frame does not show them).
    CFormInterior* pane() const { return pane_; }
    QTabBar* strip(Strip strip) const { return strips_[strip]; }
    CTreeCtrl* tree() const { return tree_; }
    CToolPalette* toolbox() const { return toolbox_; }

    // ---- Forwarded to the pane (nothing without a pane or while closing).

    void setPaneSinkObject(CFormControl* object);
    void setPaneSinkFunction(CProcessOperation operation);
    CFormControl* getPaneSinkObject() const;
    CProcessOperation getPaneSinkFunction() const;
    // Every field shows its stored value again.
    void refreshFields();
    void setPaneShowZeros(std::int32_t flag);
    void setPaneFilterPrint(std::int32_t flag);
    void setPaneMarkTexts(const RWCString& text1, const RWCString& text2, const RWCString& text3,
                          const RWCString& text4);
    // Kept in the frame as well, for the next rebuild.
    void setPageOffset(std::int32_t yMillimetres, std::int32_t xMillimetres, std::uint8_t apply);
    void toggleFieldNumbers();
    void toggleFieldFontSize();
    int renderPaneOn(zDisplay& display, const zRect& rect);
    // The text the pane draws over the page, from the next rebuild on.
    void setOverlayText(const RWCString& text) { overlayText_ = text; }

    // Opens the toolbox where the settings place it, or closes it and stores its place and tab.
    void showToolbox(int on);

    // ---- The kit's slots.

    // Menu commands 300 to 400 of the copy pop-up are the frame's; every other command goes to the
    // pane.
    std::int32_t handleCommand(RequestRecord& event) override;
    // A button pressed over the page: the pane's handling first, then the main window's.
    std::int32_t onButton(const CFormFrameButton& event);
    // A button pressed over the series or form strip: consent, the hit form tab, its copy pop-up.
    std::int32_t onStripButton(Strip strip, const CFormFrameButton& event);
    // The print run keeps its hidden frame out of the main window's window list.
    void keepOutOfMdiArea();
    // The focus placement (the control factory's) that every page pane the frames make from now on
    // gets; none for panes without live controls. Not owned.
    static void setPaneFocusPlacement(CPaneFocusPlacement* placement);

    // CToolPaletteTarget: the toolbox's commands go to the main window.
    std::int32_t sendToMainFrame(RequestRecord& command) override;
    // CPaneFrame.
    void setFrameCaption(const RWCString& caption) override;
    void setFrameBackground(std::uint8_t red, std::uint8_t green, std::uint8_t blue) override;
    int frameButtonReleased(int button, zPoint point) override;
    int frameButtonPressed(int button, zPoint point) override;

    // The last copy pop-up shown, while it is being shown.
    QMenu* copyPopup() const { return popup_; }

protected:
    // Shows the pop-up at the screen position and answers the chosen item, null for none. Tests
    // choose without a modal loop.
    virtual QAction* execPopupMenu(QMenu& menu, const QPoint& globalPosition);
    // Sends a request to the main window's command slot and answers its answer.
    std::int32_t requestMain(std::uint16_t id, std::int32_t value, std::int32_t extra);
    // The same once the running event has returned to the loop: the moves, whose answers rebuild
    // the strip or tree that sent them.
    void postRequestMain(std::uint16_t id, std::int32_t value, std::int32_t extra);

    // The close box: the controller may refuse; the main window hears of the closing.
    bool queryClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // The page laid out again at the frame's zoom pair and the pane's size, with the same controller.
    void refit();
    // The steps of the rebuild and the strips' selection handlers.
    bool markStaleStrips(std::int32_t pageKey, std::int32_t copyNo, std::int32_t focusControl);
    bool buildStrip(Strip strip);
    QTabBar* createStrip(Strip strip);
    void destroyStrip(Strip strip);
    bool buildTree();
    void destroyTree();
    void selectCurrentTreeItem();
    bool treeHasItem(std::int32_t pageKey, std::int32_t copyNo) const;
    void retirePane();
    void onStripSelected(Strip strip);
    void onTreeItemSelected();
    std::int32_t selectedKey(Strip strip) const;
    int tabOfKey(Strip strip, std::int32_t key) const;
    void installController();
    // Tells the controller that the page is being left (another page, the strip's pop-up, the
    // close box); its answer, nonzero when it refuses.
    std::int32_t noticeLeaving();
    void activated();

    CFieldValueTable values_;
    CCursorPosSlist focusMemory_;
    std::array<std::vector<CTabLabel>, 4> labels_;
    CFormInterior* pane_ = nullptr;
    std::array<QTabBar*, 4> strips_{};
    CTreeCtrl* tree_ = nullptr;
    QWidget* body_ = nullptr;
    QBoxLayout* stripsLayout_ = nullptr;
    QBoxLayout* pageLayout_ = nullptr;
    std::unique_ptr<CFormControl> controller_;
    CProcessOperation operation_ = nullptr;
    std::array<std::int32_t, 4> tabCounts_{};
    // Whether a strip's tab was selected by the build or by the user (a tab bar always shows one).
    std::array<bool, 4> hasSelection_{};
    std::int32_t pageKey_;
    std::int32_t copyNo_;
    std::int32_t focusControl_;
    std::int32_t hitForm_ = 0;
    std::int32_t chosenCopy_ = 0;
    bool hitTab_ = false;
    float zoomX_;
    float zoomY_;
    std::array<std::int32_t, 4> staleStrips_{1, 1, 1, 1};
    std::int32_t staleTree_ = 1;
    std::int32_t* modified_;
    std::int32_t loadControls_;
    std::int32_t loadGraphics_;
    std::uint8_t closing_ = 0;
    CToolPalette* toolbox_ = nullptr;
    RWCString overlayText_;
    CopyTitleSource copyTitleSource_;
    TreeFiller treeFiller_;
    ButtonHandler buttonHandler_;
    std::int32_t pageOffsetY_ = 0;
    std::int32_t pageOffsetX_ = 0;
    std::uint8_t pageOffsetApply_ = 0;
    QMenu* popup_ = nullptr;
    bool routePaneButtons_ = true;
};
