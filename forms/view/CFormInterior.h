#pragma once
// The page pane of a form window: one page of one copy of a numbered form at a zoom, drawn in
// layers from the page's files and the document's values: the page picture (.rgb) or the graphic
// items (.gra), every field's value from the control records (.ctl), an overlay text and, in the
// developer's field-number mode, each field's type and number. The same object draws the page on
// paper: the print engine pushes a printer display, calls prepareDisplay (which rebuilds the page
// for that display) and then draw(nullptr). Screen and paper differ only by the display's kind.
//
// Only the focused field has a live control (CPaneFieldControl); every other field is painted. The
// frame, the live control's placement and the scroller reach the pane through the interfaces of
// PaneLinks.h.

#include "forms/view/CFieldControl.h"
#include "forms/view/CPane.h"
#include "forms/view/PaneLinks.h"

#include "forms/model/CControlData.h"
#include "forms/model/CFormControl.h"
#include "forms/model/CGraphicItem.h"
#include "forms/model/CPageItem.h"
#include "forms/model/DefinitionWriter.h"

#include "platform/kit/qt/zBitmap.h"
#include "platform/kit/qt/zColor.h"
#include "platform/kit/qt/zCommand.h"
#include "platform/kit/qt/zDeviceDisplays.h"
#include "platform/kit/qt/zFont.h"
#include "platform/kit/zEvH.h"
#include "platform/rw/RWCString.h"

#include <QCursor>

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CEmfControl;
class CChart;
class CToolHelper;

// What the pane last saw of a field that got a control record, and the field's highlight colour.
struct CFieldState {
    std::int32_t fieldNo = 0;
    // The controller's mark answer (numeric fields, memos and buttons at loading) or hidden answer.
    std::int32_t flag = 0;
    RWCString text;
    double value = 0.0;
    // 0x00FFFFFF (white) is no highlight.
    std::uint32_t highlight = 0x00FFFFFF;
};

using CControlDataSlist = std::list<CFieldState>;

// Takes from the text, from `position`, the characters that fit into the width into `line`, and
// answers where the next line starts; `length` is the number of characters put into the line. Tabs
// become blanks up to the next multiple of 8 columns; Å, Ä, Ö and every code from 128 up count as
// wide as "a". A line ends at a carriage return, a line feed, the end of the text, after the last
// blank or tab that fitted, or at the line buffer's 256 characters.
std::size_t breakTextLine(std::string& line, const RWCString& text, std::size_t position, std::int32_t width,
                          std::size_t& length, const zCharWidths& widths);

// The bar description of a graphics field: a blank, then up to seven tokens separated by blanks.
struct CBarDescription {
    std::int32_t direction = 0;
    std::int32_t colour = 0;
    double value = 0.0;
    double fraction = 0.0;
    std::int32_t secondColour = 0;
    double secondFraction = 0.0;
    RWCString label;
};
// Nothing is read (all zero) from a blank text or one that does not begin with a blank.
CBarDescription parseBarDescription(const RWCString& text);

// A date of 8 characters YYYYMMDD as YYMMDD; of 13 (YYYYMM-YYYYMM) as YYMM-YYMM; of 17
// (YYYYMMDD-YYYYMMDD) as YYMMDD-YYMMDD; any other text unchanged.
RWCString shortenYearDigits(const RWCString& text);

// A picture file that a field's text names, when it lies in the program folder (a name without
// folder is taken from there); none for a path outside it or through "..". Field texts come from
// documents and forms, so they may not make the program read files elsewhere.
std::unique_ptr<zBitmap> loadFieldPicture(const RWCString& path);

// 1 when every edge of the inner rectangle lies within the outer one, edges included; else 0.
int rectContains(const zRect& outer, const zRect& inner);

class CFormInterior : public CPane, public CFieldMouseOwner {
public:
    explicit CFormInterior(QWidget* frame = nullptr, const zRect& placement = {});
    ~CFormInterior() override;

    // ---- Set-up, fonts, zoom.

    // Sets the pane up for a page; the page itself is built by the display preparation (rebuild).
    void setUp(const CFieldValueTable& values, std::int32_t pageKey, std::int32_t copyNo,
               std::int32_t currentField, float zoomX, float zoomY, std::int32_t* modifiedFlag,
               std::int32_t controlsLoaded, std::int32_t graphicsLoaded);
    // The five fonts and six metrics for the current display, zoom, base font and enlargement.
    void makeFonts();
    void deleteFonts();
    RWCString getFontName() const { return baseFontFace; }
    // The page's size in device units; always 1.
    int getPageSize(zDimension& size) const;
    // On picture pages a positive value enlarges the zoom by 1.2, any other brings the set-up zoom
    // back. Nothing is redrawn.
    void setFontEnlargement(std::int32_t value);
    // The print margins in millimetres; the page moves by them less 6 mm when apply is nonzero.
    void setPageOffset(std::int32_t y, std::int32_t x, std::int32_t apply);
    void createScrollers();
    void deleteScroller();
    CPageScroller* scroller() const { return scroller_.get(); }
    // Makes the scroller of every pane from now on (the form window's own scroller).
    static void setScrollerMaker(CPageScrollerMaker maker);
    void setCursorShape(const QCursor& cursor, std::int32_t id);
    // A small framed text under the field; ignored while one is shown.
    void showPopupText(std::int32_t fieldNo, const RWCString& text);
    void hidePopupText();
    bool popupShown() const { return popup_ != nullptr; }
    const CToolHelper* popup() const { return popup_.get(); }
    int sizeChanged();
    // 1 when the pane took the release (the end of pick mode), else the frame's answer.
    int buttonReleased(int button, zPoint point);

    // ---- Graphics.

    int loadGraphics();
    int releaseGraphics();
    std::int32_t getFontHeightCorrection() const;
    static RWCString makeCaption(const RWCString& caption, std::int32_t copyNo);

    // ---- Control records and field states.

    int loadControlRecords();
    CControlData* findRecord(std::int32_t fieldNo);
    // The first record whose rectangle holds the point of the pane's window (bounds included).
    CControlData* recordAt(std::int32_t x, std::int32_t y);
    // A tip beside the pointer resting on the field, unless a tip shows already or the page has
    // no such field.
    void showToolTip(std::int32_t fieldNo, const RWCString& text);
    CControlData* firstEnabledRecord();
    CControlData* previousRecord(CControlData* record, bool tabOnly);
    CControlData* nextRecord(CControlData* record, bool tabOnly);
    // The live control when it edits the current field.
    CPaneFieldControl* getCurrentControl() const;
    void showAllValues();
    void clearHighlights();
    void setHighlight(std::int32_t fieldNo, std::uint32_t colour);
    std::uint32_t getHighlight(std::int32_t fieldNo) const;
    void enableControl(std::int32_t fieldNo, std::int32_t enable);
    void setFieldEnabled(std::int32_t fieldNo, std::int32_t enabled);
    int hasFieldChanged(const CControlData& record);
    void refreshFields();
    void scrollToCurrentField();
    std::int32_t askFieldMarked(std::int32_t fieldNo);
    std::int32_t askCalcHelp(std::int32_t fieldNo);
    std::int32_t askFieldHidden(std::int32_t fieldNo);
    RWCString askFieldText(std::int32_t fieldNo);

    // ---- Field services.

    static RWCString getTypeName(std::uint32_t type);
    static void getTypeColor(zColor& colour, std::uint32_t type);
    RWCString getValueText(std::uint32_t type, std::int32_t fieldNo) const;
    // The text broken into lines of the box's width, every line that fits wholly drawn, in the
    // display's current font and text colour.
    void drawWrappedText(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                         const RWCString& text);
    // The chart of a table field onto the clipboard as a picture.
    void copyChartToClipboard(std::int32_t fieldNo);

    // ---- Painting.

    int paintFields();
    void paintField(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::uint32_t type,
                    std::int32_t fieldNo, std::int32_t enabled, std::int32_t length, std::int32_t showLength,
                    std::int32_t hasHighlight);

    // ---- Drawing, printing, rebuild.

    int draw(const zDrawEvt* event) override;
    int prepareDisplay() override;
    int rebuild();
    void setOverlayText(const RWCString& text);
    void toggleFontEnlargement();
    void teardown();
    int releaseControls();

    // ---- The live control: the factory, its placement on the focused field, the page copy.

    // The picture of a number field (its type word and length); empty for other fields.
    static RWCString pictureMask(std::uint32_t type, std::int32_t length);
    // The control of a field of this type word at the box (the pane window's coordinates), bound
    // to the field's entry of the field-value table and reporting to sendProcess; none for a type
    // without a control.
    std::unique_ptr<CFieldControl> createFieldControl(const CFieldValueRef& binding, std::int32_t x1,
                                                      std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                                      std::uint32_t type, std::int32_t enabled,
                                                      std::int32_t length, std::int32_t showLength,
                                                      std::int32_t fieldNo, std::int32_t* modified);
    // Moves the keyboard focus to the record's field: the control of the field being left commits
    // and the controller hears of the move; the live control is re-bound and moved when the record
    // is of the same kind, else made anew. 1 when handled; 0 without a record, during another
    // placement, in field-number mode, and while the field being left holds a text the user typed
    // that cannot be stored (the focus stays there, the offending characters selected).
    int placeFocus(const CControlData* record, int quiet, int rebuildFlag);
    // Before the page scrolls by (dx, dy): a focused field that would leave the visible area gives
    // the focus to the first (scrolling up) or last (down) enabled field wholly visible after it.
    void keepFocusInView(std::int32_t dx, std::int32_t dy);
    // The whole page at zoom 1 as a picture on the clipboard; nothing on a page without picture.
    void copyPageToClipboard();
    static RWCString controlFilePath(std::int32_t pageKey);
    static RWCString graphicsFilePath(std::int32_t pageKey);
    static RWCString pictureFilePath(std::int32_t pageKey);
    // A rounded rectangle on the current display.
    void displayRoundRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                          std::int32_t cornerWidth, std::int32_t cornerHeight);

    // ---- Requests and commands, activation, focus.

    // The pane's request handler: the frame hands it every command that is not its own, and the
    // main window the requests of the form scripting interface. The controller sees the request
    // first; the pane's own table answers only when the controller answers 0. 0: not handled.
    std::int32_t handleCommand(RequestRecord& event);
    // The handlers of the pane's own table, which the command table names for the form window.
    const zCommandHandlers& commandHandlers() const { return commandHandlers_; }
    // The handlers of the pane that the command table does not name; none when all is well.
    const QStringList& unknownCommandHandlers() const { return unknownCommandHandlers_; }
    // The form window became active (nonzero) or inactive: an active one puts the focus back on its
    // field. Answers 0.
    std::int32_t handleActivation(int activated);
    // The pane gained or lost the keyboard focus; the pane's own focus events run it.
    void handleFocus(bool gained);

    // ---- The mouse.

    // A move to the point of the pane's window: the page drag, the help pop-up, the hover marks of
    // links and buttons, the cursor. 1 when the pane took the move, else 0.
    std::int32_t mouseMoved(std::int32_t x, std::int32_t y);
    // A press or double click (button 1 left, 2 right, 3 middle) at the point of the pane's window;
    // what the pane leaves alone goes to the frame. The frame's answer, or the pane's.
    std::int32_t buttonPressed(int button, zPoint point, bool doubleClick = false);
    std::int32_t leftButtonDown(std::int32_t x, std::int32_t y);
    // A left press in the middle of the field, as the mouse would give it (a screen reader's press
    // of a link or button). 0 without such a field.
    std::int32_t clickField(std::int32_t fieldNo);
    std::int32_t rightButtonDown(std::int32_t x, std::int32_t y);
    // Field-number mode, the developer's view of the page's definition.
    void toggleFieldNumbers();
    // The developer's drawing of the page, or "".
    static RWCString drawingFilePath(std::int32_t pageKey);
    // The text of the form information of the record's field, as field-number mode shows it.
    RWCString formInformation(const CControlData& record);
    // The mouse over the live control, in the pane window's coordinates.
    std::int32_t fieldMouseMove(const CFieldMouse& mouse) override;
    std::int32_t fieldMouseDown(const CFieldMouse& mouse) override;

    // ---- The controller.

    // Installs the controller that answers the pane's process records, and lets it recalculate.
    void setProcessSink(CFormControl* object, CProcessOperation operation);
    CFormControl* sinkObject() const { return sinkObject_; }
    CProcessOperation sinkOperation() const { return sinkOperation_; }
    // Hands a record to the controller (committing the live control first for the codes that
    // change values, refreshing after); 0 when the page or the sink is incomplete.
    std::int32_t sendProcess(ProcessRecord& record);
    // The focus to the current field, or to the first enabled field.
    void focusCurrentField(int rebuildFlag);

    // ---- Links.

    // The live control of the focused field (owned by the pane).
    void setLiveControl(std::unique_ptr<CPaneFieldControl> control);
    CPaneFieldControl* liveControl() const { return live_.get(); }
    std::unique_ptr<CPaneFieldControl> takeLiveControl();
    void setFocusPlacement(CPaneFocusPlacement* placement) { placement_ = placement; }
    void setFrame(CPaneFrame* frame) { frame_ = frame; }

    // Messages of the page loaders wait here while the pane prints or paints, and are shown after.
    void flushMessages();
    std::size_t pendingMessages() const { return pending_.size(); }

    // ---- The page.

    const CControlDlist* controlRecords() const { return records_.get(); }
    // Counts the loads and releases of the control records.
    std::uint64_t recordsGeneration() const { return recordsGeneration_; }
    // Whether the field is drawn on the screen (its type and the controller may hide it); the
    // controller is asked, and may load the records anew meanwhile.
    bool fieldShownOnScreen(const CControlData& record);
    const CControlDataSlist* fieldStates() const { return states_.get(); }
    const CGraphicsDlist* graphicItems() const { return items_.get(); }
    CEmfControl* pagePicture() const { return picture_.get(); }
    zBitmapDisplay* pageBitmap() const { return pageBitmap_.get(); }
    const CFieldValueTable& fieldValues() const { return values_; }
    std::int32_t pageKey() const { return pageKey_; }
    std::int32_t copyNo() const { return copyNo_; }
    bool picturePresent() const { return picturePresent_; }
    bool graphicsFilePresent() const { return graphicsFilePresent_; }
    bool horizontalBarShown() const { return horizontalBar_ != 0; }
    bool verticalBarShown() const { return verticalBar_ != 0; }
    // True when the pane fits its page to its size, has not been painted since it was set up, and
    // would fit the page at another zoom at the given size.
    bool fitsAnotherZoomAt(const QSize& size) const;
    // True once the pane has been painted since it was last set up.
    bool paintedSinceSetUp() const { return paintedSinceSetUp_; }
    float setUpZoomX() const { return setUpZoomX_; }
    float setUpZoomY() const { return setUpZoomY_; }
    const RWCString& overlayText() const { return overlayText_; }
    bool overlayShown() const { return overlayShown_ != 0; }
    zFont* font(int n) const {
        return n >= 1 && n <= 5 ? fonts_[static_cast<std::size_t>(n - 1)].get() : nullptr;
    }

    // ---- State the frame, the controls and the print engine set and read.

    std::int32_t currentField = 0;
    std::int32_t cursorId = 0;
    std::int32_t clickedField = 0;
    double secondFontLineSpacing = 0;
    double secondFontCharWidth = 0;
    double firstFontLineHeight = 0;
    double firstFontCharWidth = 0;
    double fifthFontLineHeight = 0;
    double fifthFontCharWidth = 0;
    std::int32_t graphicsLoaded = 0;
    std::int32_t controlsLoaded = 0;
    std::int32_t rebuildOnSetUp = 1;
    std::int32_t fieldNumberMode = 0;
    std::int32_t noScrollBars = 0;
    std::int32_t pickMode = 0;
    std::int32_t mouseX = 0;
    std::int32_t mouseY = 0;
    std::int32_t* modifiedFlag = nullptr;
    std::int32_t pageOffsetY = 0;
    std::int32_t pageOffsetX = 0;
    std::int32_t fontEnlargement = -20;
    std::int32_t smallFontsLimit = 0;
    std::int32_t filterPrint = 0;
    std::int32_t focusGuard = 0;
    std::uint8_t closing = 0;
    std::uint8_t sinkGuard = 0;
    std::int32_t hoveredField = 0;
    zRect hoverRect;
    std::int32_t controlFrameWidth = 0;
    std::uint8_t colourPrinting = 0;
    // The base font description: the face of the first four fonts, their height in tenths of a
    // point at zoom 1, the colour of field texts, style values and character set.
    RWCString baseFontFace = "Arial";
    std::int32_t baseFontHeight = 80;
    zColor baseFontColour;
    std::int32_t baseItalic = 0;
    std::int32_t baseFontWeight = 400;
    std::int32_t baseStrikeOut = 0;
    std::int32_t baseUnderline = 0;
    std::int32_t baseCharSet = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The painting of one field, step by step, its value by a painter of its kind.
    class FieldPainter;

    // Binds the pane's handlers to the ids the command table gives them.
    void bindCommands();
    CFieldControl* currentFieldControl();
    // Takes the scroll step; answers 1.
    std::int32_t scrollBy(void (CPageScroller::*step)());
    std::int32_t onSelectionEmpty(RequestRecord& event);
    std::int32_t onCut(RequestRecord& event);
    std::int32_t onCopy(RequestRecord& event);
    std::int32_t onPaste(RequestRecord& event);
    std::int32_t onUndo(RequestRecord& event);
    std::int32_t onNextField(RequestRecord& event);
    std::int32_t onPreviousField(RequestRecord& event);
    std::int32_t onPageUp(RequestRecord& event);
    std::int32_t onPageDown(RequestRecord& event);
    std::int32_t onLineUp(RequestRecord& event);
    std::int32_t onLineDown(RequestRecord& event);
    std::int32_t onLineRight(RequestRecord& event);
    std::int32_t onLineLeft(RequestRecord& event);
    std::int32_t onPageLeft(RequestRecord& event);
    std::int32_t onPageRight(RequestRecord& event);
    std::int32_t onTop(RequestRecord& event);
    std::int32_t onBottom(RequestRecord& event);
    std::int32_t onContextMenu(RequestRecord& event);
    std::int32_t onNextTabField(RequestRecord& event);
    std::int32_t onPreviousTabField(RequestRecord& event);
    std::int32_t onClosing(RequestRecord& event);
    std::int32_t onKeepWindow(RequestRecord& event);
    std::int32_t onCopyPage(RequestRecord& event);
    std::int32_t onIsFormPane(RequestRecord& event);
    std::int32_t onNoScrollBars(RequestRecord& event);
    std::int32_t onHasScrollBars(RequestRecord& event);
    std::int32_t onEnableField(RequestRecord& event);
    std::int32_t onDeleteSelection(RequestRecord& event);
    std::int32_t onShowCurrentField(RequestRecord& event);
    std::int32_t onSelectAll(RequestRecord& event);
    std::int32_t onGoToField(RequestRecord& event);
    std::int32_t onHighlight(RequestRecord& event);
    std::int32_t onClearHighlights(RequestRecord& event);
    std::int32_t onOverlayText(RequestRecord& event);
    std::int32_t onIsFieldEnabled(RequestRecord& event);
    std::int32_t onUnlockField(RequestRecord& event);
    std::int32_t onCopyChart(RequestRecord& event);
    std::int32_t onOpenDrawing(RequestRecord& event);
    zCommandHandlers commandHandlers_;
    QStringList unknownCommandHandlers_;
    void report(const RWCString& text);
    void forgetMeasures();
    // The text's extent and ink extent in the display's current font.
    zDimension extentOf(const RWCString& text);
    zDimension inkExtentOf(const RWCString& text);
    // How the set-up zoom pair asks for the page to be fitted: not at all (a zoom of its own), to
    // the width, or whole.
    enum FitMode : std::uint8_t { FitNone, FitWidth, FitWhole };
    struct CFit {
        float zoomX = 0, zoomY = 0;
        bool moved = false; // the picture's bounds move the page by the offsets
        std::int32_t offsetX = 0, offsetY = 0;
    };
    CFit fitForSize(double w, double h) const;
    void settleZoom();
    void updateScrollRanges();
    std::int32_t measureSmallFontsLimit();
    void prepareGraphicItem(CGraphicItem& item);
    void prepareControlRecord(CControlData& record);
    void drawGraphicItems();
    void drawOverlay();
    void drawDeveloperCaption();
    void playPicture();
    void paintGraphicsField(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                            std::uint32_t type, std::int32_t fieldNo);
    void paintChart(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t fieldNo);
    // The right edge a text field's value may reach on paper: up to what stands next on its right.
    std::int32_t paperRoom(std::int32_t fieldNo, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                           std::int32_t y2) const;
    // The bottom edge a text field's value may reach on paper: down to what stands next below it.
    std::int32_t paperFloor(std::int32_t fieldNo, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                            std::int32_t y2) const;
    // A text wider than its room, whole on paper: smaller, or broken into the lines the box holds.
    void drawFittedOnPaper(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                           const RWCString& text);
    CFieldState* findState(std::int32_t fieldNo);
    const CFieldState* findState(std::int32_t fieldNo) const;
    std::int32_t ask(std::int32_t fieldNo, std::uint32_t code);
    void invalidateRecord(const zRect& pageRect);
    zRect pageRect(const CControlData& record, std::int32_t grow = 0) const;
    std::int32_t mmX(double mm) const;
    std::int32_t mmY(double mm) const;

    // Placement helpers.
    bool showsLiveControls() const;
    void sendFocusNotice(std::int32_t x, std::int32_t y, std::int32_t id, int quiet);
    void giveFocus(QWidget* widget);
    void setLive(std::unique_ptr<CPaneFieldControl> control);
    // The live control commits what it holds and goes (unless the commit let it go already).
    void commitAndDropLive();
    // Whether the control may be left: its commit took the text, or the text is the one the
    // placement showed (a stored value that does not fit is no typing of the user's).
    bool mayLeave(CFieldControl& control);
    // The control holds a text the user typed or pasted that its commit refused.
    bool holdsRefusedEntry(CFieldControl& control);
    // Runs the step on the control; when the control shows the same text after it, the user's
    // place in the text (the selection, the cursor) is as before.
    void keepingPlace(CFieldControl& control, const std::function<void()>& step);
    void rememberShownText();
    // The requests.
    void stepField(bool forward, bool tabOnly, bool scrollAtEnd);
    void pasteIntoCurrentControl();
    std::int32_t showMenu(const std::vector<std::pair<std::int32_t, RWCString>>& items, zPoint at);
    void wheelTurned(std::int32_t keyState, std::int32_t delta);
    void setHover(const CControlData* record);
    std::int32_t sendFieldProcess(std::uint32_t code, std::int32_t fieldNo, std::int32_t x = 0,
                                  std::int32_t y = 0, RWCString* text = nullptr);

    CFormControl* sinkObject_ = nullptr;
    CProcessOperation sinkOperation_ = nullptr;
    std::int32_t pageKey_ = 0;
    std::int32_t copyNo_ = 0;
    std::array<std::unique_ptr<zFont>, 5> fonts_;
    std::uint8_t overlayShown_ = 0;
    bool picturePresent_ = false;
    bool graphicsFilePresent_ = false;
    std::int32_t horizontalBar_ = 1;
    std::int32_t verticalBar_ = 1;
    RWCString overlayText_;
    CFieldValueTable values_;
    std::unique_ptr<CGraphicsDlist> items_;
    // The faces of font items that the enlargement toggle gave the small face, for the way back.
    std::map<const CGraphicItem*, RWCString> smallFontFaces_;
    std::unique_ptr<CControlDlist> records_;
    // Counts the loads and releases of the records, so that a walk over them sees a change.
    std::uint64_t recordsGeneration_ = 0;
    std::unique_ptr<CControlDataSlist> states_;
    std::unique_ptr<CToolHelper> popup_;
    std::unique_ptr<zBitmapDisplay> pageBitmap_;
    std::unique_ptr<CEmfControl> picture_;
    float setUpZoomX_ = 0;
    float setUpZoomY_ = 0;
    FitMode fitMode_ = FitNone;
    bool paintedSinceSetUp_ = false;
    std::unique_ptr<CPageScroller> scroller_;

    std::unique_ptr<CPaneFieldControl> live_;
    // Counts every change of the live control, so that a step after a call into the controller
    // sees that the control it held is gone.
    std::uint64_t liveGeneration_ = 0;
    // The text the live control showed when the placement gave it its field (blanks on the left
    // dropped).
    RWCString shownText_;
    // The pane took the last right press over the live control: the control shows no menu of its
    // own for it.
    bool rightPressTaken_ = false;
    // True while a field's control hands its own press to the pane: a check box then toggles itself.
    bool pressFromControl_ = false;
    CPaneFocusPlacement* placement_ = nullptr;
    CPaneFrame* frame_ = nullptr;
    // The character widths of the fonts that wrapped texts were drawn in, by display and font: the
    // fonts live from one rebuild to the next, and measuring 256 characters costs more than a page.
    std::map<std::pair<const zDisplay*, std::uint64_t>, zCharWidths> charWidthsCache_;
    // The extents and ink extents of field texts in the pane's own fonts, for the same reason: a
    // page's texts change far less often than it is painted.
    struct MeasuredText {
        zDimension extent;
        zDimension ink;
    };
    std::map<std::uint64_t, std::map<std::string, MeasuredText, std::less<>>> measuredCache_;
    std::size_t measuredCount_ = 0;
    const MeasuredText& measured(const RWCString& text);
    std::vector<RWCString> pending_;
    bool flushQueued_ = false;
    bool inPaint_ = false;
};
