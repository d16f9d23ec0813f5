// The page pane's requests and commands: the table of request ids that the frame, the main window,
// the toolbox and the form scripting interface send, offered to the controller first; the paste
// with its clean-up of numbers; the mouse wheel and the middle button; activation, focus and the
// scrolling that keeps the focus on a visible field.

#include "data/ui/CommandIds.h"
#include "forms/view/CFormInterior.h"

#include "forms/view/CDragDrop.h"

#include "forms/model/CMainWindowRequests.h"
#include "forms/model/FieldTypes.h"

#include "core/SwedishText.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zControl.h"
#include "platform/kit/qt/zResources.h"
#include "platform/services/CServices.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// What the main window hears after the font enlargement changed.
constexpr std::uint16_t kFontEnlargementToggled = cmd::kFaltstorlekVaxlad;

// The zoom the mouse wheel keeps to: a page far larger would take its page bitmap beyond what a
// screen needs (hundreds of megabytes), a far smaller one shows nothing legible.
constexpr float kLeastZoom = 0.25f;
constexpr float kMostZoom = 4.0f;

// Letters the paste clean-up leaves alone: the Swedish letters, W included.
bool containsLetter(const RWCString& text) {
    // pasteIntoCurrentControl chooses its way by this test for single-line fields: one letter
    // anywhere sends the text down the plain paste, none has it cleaned as a number.
    return containsSwedishLetter(text) != 0 || text.first('W') != RW_NPOS || text.first('w') != RW_NPOS;
}

// Adds one to the last digit of a number text, carrying through the digits before it (blanks
// between groups are passed over); a carry out of the first digit puts a 1 in front of it.
RWCString incrementedLastDigit(RWCString text) {
    // A first equal to the length means that no digit has been met yet; afterwards it marks the
    // leftmost digit passed so far, which is where a carried 1 would go.
    std::size_t first = text.length();
    for (std::size_t i = text.length(); i-- > 0;) {
        if (text[i] < '0' || text[i] > '9') {
            if (text[i] == ' ' || text[i] == ',') {
                continue;
            }
            // A character that is no digit, blank or comma ends the number. In "-9,99" the minus
            // stops the walk with first at 1, so the 1 lands between sign and digits and the
            // result is "-10,00".
            break;
        }
        first = i;
        if (text[i] != '9') {
            text[i] = static_cast<char>(text[i] + 1);
            // A digit below 9 absorbs the carry and ends the work: "1,29" has its 9 turned to 0
            // and its 2 to 3, giving "1,30".
            return text;
        }
        text[i] = '0';
    }
    // No digit was met before the walk stopped, so there is nothing to raise and no place for a 1.
    if (first == text.length()) {
        return text;
    }
    // Reached only when every digit walked over was a 9. "9,99" has become "0,00" with first at 0,
    // and the 1 in front makes it "10,00".
    return text(0, first) + "1" + text(first, text.length() - first);
}

// The number text of a paste: blanks in front dropped, rounded to two decimals after the first
// comma (halves up), ",00" after a whole number.
RWCString cleanedNumber(RWCString text) {
    // The null test comes first because text[0] needs at least one character.
    if (!text.isNull() && text[0] == ' ') {
        text = trimLeft(text);
    }
    const std::size_t comma = text.first(',');
    // True once two characters or more follow the comma. "1,23" passes and comes out unchanged,
    // while "1,5" is left with its single decimal.
    if (comma != RW_NPOS && text.length() > comma + 2) {
        // The third decimal must be read before the cut below removes it; a missing one counts as
        // 0.
        const char next = text.length() > comma + 3 ? text[comma + 3] : '0';
        text = text(0, comma + 3);
        // Only the third decimal decides, and later ones are ignored: "1,2349" becomes "1,23" and
        // "1,235" becomes "1,24". A minus plays no part, so "-1,235" becomes "-1,24".
        if (next >= '5' && next <= '9') {
            text = incrementedLastDigit(text);
        }
    }
    // "12" becomes "12,00". A text that has a comma already, such as "12,5", gets nothing added,
    // and an empty one stays empty.
    if (!text.isNull() && text.first(',') == RW_NPOS) {
        text += ",00";
    }
    return text;
}

} // namespace

// Fills commandHandlers_, the table that handleCommand runs for requests the controller did not
// answer. A handler method missing from this list is not reached that way.
void CFormInterior::bindCommands() {
    unknownCommandHandlers_ =
        bindCommandHandlers(commandHandlers_, kitResources(), QStringLiteral("form"), this,
                            {
                                KIT_HANDLER(CFormInterior, onSelectionEmpty),
                                KIT_HANDLER(CFormInterior, onCut),
                                KIT_HANDLER(CFormInterior, onCopy),
                                KIT_HANDLER(CFormInterior, onPaste),
                                KIT_HANDLER(CFormInterior, onUndo),
                                KIT_HANDLER(CFormInterior, onNextField),
                                KIT_HANDLER(CFormInterior, onPreviousField),
                                KIT_HANDLER(CFormInterior, onPageUp),
                                KIT_HANDLER(CFormInterior, onPageDown),
                                KIT_HANDLER(CFormInterior, onLineUp),
                                KIT_HANDLER(CFormInterior, onLineDown),
                                KIT_HANDLER(CFormInterior, onLineRight),
                                KIT_HANDLER(CFormInterior, onLineLeft),
                                KIT_HANDLER(CFormInterior, onPageLeft),
                                KIT_HANDLER(CFormInterior, onPageRight),
                                KIT_HANDLER(CFormInterior, onTop),
                                KIT_HANDLER(CFormInterior, onBottom),
                                KIT_HANDLER(CFormInterior, onContextMenu),
                                KIT_HANDLER(CFormInterior, onNextTabField),
                                KIT_HANDLER(CFormInterior, onPreviousTabField),
                                KIT_HANDLER(CFormInterior, onClosing),
                                KIT_HANDLER(CFormInterior, onKeepWindow),
                                KIT_HANDLER(CFormInterior, onCopyPage),
                                KIT_HANDLER(CFormInterior, onIsFormPane),
                                KIT_HANDLER(CFormInterior, onNoScrollBars),
                                KIT_HANDLER(CFormInterior, onHasScrollBars),
                                KIT_HANDLER(CFormInterior, onEnableField),
                                KIT_HANDLER(CFormInterior, onDeleteSelection),
                                KIT_HANDLER(CFormInterior, onShowCurrentField),
                                KIT_HANDLER(CFormInterior, onSelectAll),
                                KIT_HANDLER(CFormInterior, onGoToField),
                                KIT_HANDLER(CFormInterior, onHighlight),
                                KIT_HANDLER(CFormInterior, onClearHighlights),
                                KIT_HANDLER(CFormInterior, onOverlayText),
                                KIT_HANDLER(CFormInterior, onIsFieldEnabled),
                                KIT_HANDLER(CFormInterior, onUnlockField),
                                KIT_HANDLER(CFormInterior, onCopyChart),
                                KIT_HANDLER(CFormInterior, onOpenDrawing),
                            });
}

// The controller has the first say: a nonzero answer from it ends the request, and the pane's own
// table is then not consulted. A zero answer lets the same event record go on to the table, with
// whatever the controller wrote into it.
std::int32_t CFormInterior::handleCommand(RequestRecord& event) {
    if (!focusGuard && sinkObject_) {
        // While the guard is set, a request that arrives from inside the dispatch skips the
        // controller and goes straight to the pane's table, so the two cannot call each other
        // without end.
        focusGuard = 1;
        const std::int32_t answer = sinkObject_->dispatch(event);
        focusGuard = 0;
        if (answer != 0) {
            // The controller may have changed field values while answering, so the fields are
            // refreshed before the sender gets its answer.
            refreshFields();
            return answer;
        }
    }
    std::int32_t answer = 0;
    return commandHandlers_.run(event, answer) ? answer : 0;
}

// Gives null both when no field is being edited and when the live control has no field control
// behind it, so the edit handlers below test the result before use.
CFieldControl* CFormInterior::currentFieldControl() {
    CPaneFieldControl* live = getCurrentControl();
    return live ? live->fieldControl() : nullptr;
}

// Takes the scroll step as a member pointer, so that all the scroll requests share one null check.
// The answer is 1 even without a scroller, which marks the request as handled.
std::int32_t CFormInterior::scrollBy(void (CPageScroller::*step)()) {
    if (scroller_) {
        (scroller_.get()->*step)();
    }
    return 1;
}

std::int32_t CFormInterior::onSelectionEmpty(RequestRecord& event) {
    if (CFieldControl* control = currentFieldControl()) {
        // Written only when there is a current control; otherwise event.data keeps what the sender
        // put there, although the answer is still 1.
        event.data = control->control().selectedText().isNull() ? 1 : 0;
    }
    return 1;
}

std::int32_t CFormInterior::onCut(RequestRecord&) {
    if (CFieldControl* control = currentFieldControl()) {
        control->control().cut();
    }
    return 1;
}

std::int32_t CFormInterior::onCopy(RequestRecord&) {
    if (CFieldControl* control = currentFieldControl()) {
        control->control().copy();
    }
    return 1;
}

std::int32_t CFormInterior::onPaste(RequestRecord&) {
    pasteIntoCurrentControl();
    return 1;
}

std::int32_t CFormInterior::onUndo(RequestRecord&) {
    if (CFieldControl* control = currentFieldControl()) {
        control->undoEdit();
    }
    return 1;
}

std::int32_t CFormInterior::onNextField(RequestRecord&) {
    stepField(true, false, true);
    return 1;
}

std::int32_t CFormInterior::onPreviousField(RequestRecord&) {
    stepField(false, false, true);
    return 1;
}

std::int32_t CFormInterior::onPageUp(RequestRecord&) {
    return scrollBy(&CPageScroller::pageUp);
}

std::int32_t CFormInterior::onPageDown(RequestRecord&) {
    return scrollBy(&CPageScroller::pageDown);
}

std::int32_t CFormInterior::onLineUp(RequestRecord&) {
    return scrollBy(&CPageScroller::lineUp);
}

std::int32_t CFormInterior::onLineDown(RequestRecord&) {
    return scrollBy(&CPageScroller::lineDown);
}

std::int32_t CFormInterior::onLineRight(RequestRecord&) {
    return scrollBy(&CPageScroller::lineRight);
}

std::int32_t CFormInterior::onLineLeft(RequestRecord&) {
    return scrollBy(&CPageScroller::lineLeft);
}

std::int32_t CFormInterior::onPageLeft(RequestRecord&) {
    return scrollBy(&CPageScroller::pageLeft);
}

std::int32_t CFormInterior::onPageRight(RequestRecord&) {
    return scrollBy(&CPageScroller::pageRight);
}

std::int32_t CFormInterior::onTop(RequestRecord&) {
    return scrollBy(&CPageScroller::toTop);
}

std::int32_t CFormInterior::onBottom(RequestRecord&) {
    return scrollBy(&CPageScroller::toBottom);
}

// Opens the menu from the keyboard's side by acting as a right press at the current field's X1,
// Y1. Subtracting the display origin turns the page position into the pane position that
// rightButtonDown gets from real presses too.
std::int32_t CFormInterior::onContextMenu(RequestRecord&) {
    if (getCurrentControl()) {
        if (const CControlData* record = findRecord(currentField)) {
            const zPoint o = screenDisplay().origin();
            rightButtonDown(record->X1 - o.x, record->Y1 - o.y);
        }
    }
    return 1;
}

std::int32_t CFormInterior::onNextTabField(RequestRecord&) {
    stepField(true, true, false);
    return 1;
}

std::int32_t CFormInterior::onPreviousTabField(RequestRecord&) {
    stepField(false, true, false);
    return 1;
}

std::int32_t CFormInterior::onClosing(RequestRecord&) {
    ProcessRecord record;
    record.code = PROCESS_CLOSING;
    // The answer of the process call goes back to the sender unchanged, unlike the fixed 1 of most
    // handlers here.
    return sendProcess(record);
}

std::int32_t CFormInterior::onKeepWindow(RequestRecord&) {
    // The flag itself is the answer here, so a 0 looks the same to the sender as a request nobody
    // handled; onNoScrollBars reports the same flag through event.data.
    return noScrollBars;
}

std::int32_t CFormInterior::onCopyPage(RequestRecord&) {
    copyPageToClipboard();
    return 1;
}

std::int32_t CFormInterior::onIsFormPane(RequestRecord& event) {
    event.data = 1;
    return 1;
}

std::int32_t CFormInterior::onNoScrollBars(RequestRecord& event) {
    event.data = noScrollBars;
    return 1;
}

std::int32_t CFormInterior::onHasScrollBars(RequestRecord& event) {
    event.data = noScrollBars == 0 ? 1 : 0;
    return 1;
}

std::int32_t CFormInterior::onEnableField(RequestRecord& event) {
    // event.data packs page and field as page * 1000 + field: 12034 means field 34 of page 12.
    // This leaves three digits for the field number. A request for another page changes nothing
    // but is still answered with 1.
    if (event.data / 1000 == pageKey_) {
        setFieldEnabled(event.data % 1000, event.extra);
    }
    return 1;
}

std::int32_t CFormInterior::onDeleteSelection(RequestRecord&) {
    if (CFieldControl* control = currentFieldControl()) {
        control->deleteSelection();
    }
    return 1;
}

std::int32_t CFormInterior::onShowCurrentField(RequestRecord&) {
    scrollToCurrentField();
    return 1;
}

std::int32_t CFormInterior::onSelectAll(RequestRecord&) {
    if (CFieldControl* control = currentFieldControl()) {
        control->selectWholeText();
    }
    return 1;
}

std::int32_t CFormInterior::onGoToField(RequestRecord& event) {
    // The copy number must match as well as the page, since several copies of one page share the
    // same page key.
    if (event.data / 1000 == pageKey_ && event.extra == copyNo_) {
        placeFocus(findRecord(event.data % 1000), 0, 0);
        scrollToCurrentField();
    }
    return 1;
}

std::int32_t CFormInterior::onHighlight(RequestRecord& event) {
    if (event.data / 1000 == pageKey_) {
        setHighlight(event.data % 1000, static_cast<std::uint32_t>(event.extra));
    }
    return 1;
}

std::int32_t CFormInterior::onClearHighlights(RequestRecord&) {
    clearHighlights();
    return 1;
}

std::int32_t CFormInterior::onOverlayText(RequestRecord& event) {
    // Here the page key comes in event.extra, unpacked, and event.pointer must point to an
    // RWCString that stays alive during the call.
    if (event.extra == pageKey_ && event.pointer) {
        setOverlayText(*static_cast<const RWCString*>(event.pointer));
        invalidateAll(true);
        // repaint draws at once instead of waiting for the event loop, so the text shows even
        // while the sender keeps the program busy.
        viewport()->repaint();
    }
    return 1;
}

std::int32_t CFormInterior::onIsFieldEnabled(RequestRecord& event) {
    if (event.data / 1000 == pageKey_) {
        if (const CControlData* record = findRecord(event.data % 1000)) {
            // The state is the return value, not event.data. A 0 therefore covers a disabled
            // field, an unknown field and a field of another page alike.
            return record->Enabled;
        }
    }
    return 0;
}

std::int32_t CFormInterior::onUnlockField(RequestRecord&) {
    // Works on clickedField, which need not be the field being edited; onCopyChart does the same.
    setFieldEnabled(clickedField, 1);
    return 1;
}

std::int32_t CFormInterior::onCopyChart(RequestRecord&) {
    copyChartToClipboard(clickedField);
    return 1;
}

std::int32_t CFormInterior::onOpenDrawing(RequestRecord&) {
    const RWCString path = drawingFilePath(pageKey_);
    if (!path.isNull()) {
        openDocumentOrTell(path);
    }
    return 1;
}

// Shared by the four step requests. The plain next and previous steps pass scrollAtEnd and visit
// fields of either kind, while the tab steps set tabOnly and do not scroll by a line.
void CFormInterior::stepField(bool forward, bool tabOnly, bool scrollAtEnd) {
    CControlData* record = findRecord(currentField);
    auto lineStep = [this, forward] {
        if (scroller_) {
            forward ? scroller_->lineDown() : scroller_->lineUp();
        }
    };
    // With no current field there is nothing to step from: the plain steps scroll one line, and
    // the tab steps leave the choice to placeFocus by passing it null.
    if (!record) {
        if (scrollAtEnd) {
            lineStep();
        } else {
            placeFocus(nullptr, 0, 0);
        }
        scrollToCurrentField();
        return;
    }
    CControlData* next = forward ? nextRecord(record, tabOnly) : previousRecord(record, tabOnly);
    // Getting the same record back means there is no further field in that direction, so the page
    // moves a line instead.
    if (scrollAtEnd && next == record) {
        lineStep();
    }
    placeFocus(next, 0, 0);
    scrollToCurrentField();
}

// Has three ways in: a multi-line field takes the text unchanged at its selection, text with a
// letter goes through the control's own paste, and the rest is cleaned as a number that replaces
// the whole content.
void CFormInterior::pasteIntoCurrentControl() {
    CPaneFieldControl* live = getCurrentControl();
    CFieldControl* control = live ? live->fieldControl() : nullptr;
    if (!control) {
        return;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    const RWCString text = clipboard ? toRWCString(clipboard->text()) : RWCString();
    // An empty clipboard, or one without text, pastes nothing: the field keeps its value.
    if (!text.isNull()) {
        if (control->isMultiLine()) {
            control->control().replaceSelection(text);
        } else if (containsLetter(text)) {
            control->control().paste();
        } else {
            const RWCString cleaned = cleanedNumber(text);
            if (clipboard) {
                // The clipboard takes the cleaned text too, so after pasting "1234,567" a second
                // paste, here or elsewhere, gives "1234,57".
                clipboard->setText(toQString(cleaned));
            }
            // The whole cleaned text goes in, whatever the field's limit; the commit then decides
            // whether it fits.
            if (auto* line = qobject_cast<QLineEdit*>(control->fieldWidget())) {
                // QLineEdit cuts a text longer than its maximum length, so the limit has to rise
                // before setText. With a limit of 6, "12345,67" raises it to 8; a limit that is
                // already larger stays.
                line->setMaxLength(std::max(line->maxLength(), static_cast<int>(toQString(cleaned).size())));
            }
            control->control().setText(cleaned);
        }
    }
    // Runs even when nothing was pasted, so whatever the control holds at this point is committed.
    control->commit();
}

void CFormInterior::wheelTurned(std::int32_t keyState, std::int32_t delta) {
    // Only the sign of delta counts: each call makes one step, however large the turn.
    const bool down = delta < 1;
    const bool verticalRange = verticalScrollBar()->minimum() < verticalScrollBar()->maximum();
    const bool horizontalRange = horizontalScrollBar()->minimum() < horizontalScrollBar()->maximum();
    // The key states are compared as whole values, not bit by bit. A combined state such as 12
    // matches none of them and scrolls by pages.
    if (keyState == 8) {
        const float factor = down ? 0.9f : 1.1f;
        const float x = zoomX * factor, y = zoomY * factor;
        // Both axes are tested before either is stored, so they keep their ratio. A step past a
        // limit is refused rather than shortened: 3.8 * 1.1 gives 4.18, above 4, and the zoom
        // stays at 3.8.
        if (std::min(x, y) < kLeastZoom || std::max(x, y) > kMostZoom) {
            return;
        }
        zoomX = x;
        zoomY = y;
        rebuild();
        return;
    }
    // Tested after the zoom branch, so zooming works without a scroller.
    if (keyState == 16 || !scroller_) {
        return;
    }
    const bool byLine = keyState == 4;
    if (verticalRange) {
        if (byLine) {
            down ? scroller_->lineDown() : scroller_->lineUp();
        } else {
            down ? scroller_->pageDown() : scroller_->pageUp();
        }
    } else if (horizontalRange) {
        if (byLine) {
            down ? scroller_->lineRight() : scroller_->lineLeft();
        } else {
            down ? scroller_->pageRight() : scroller_->pageLeft();
        }
    }
}

void CFormInterior::wheelEvent(QWheelEvent* event) {
    const QPoint angle = event->angleDelta();
    // A turn along the x axis counts only when there is none along y.
    const std::int32_t delta = angle.y() != 0 ? angle.y() : angle.x();
    if (delta != 0) {
        wheelTurned(keyStateOf(event->buttons(), event->modifiers()), delta);
    }
    // Accepted even when nothing moved, so Qt does not hand the turn on to the parent widget.
    event->accept();
}

std::int32_t CFormInterior::handleActivation(int activated) {
    if (activated) {
        focusCurrentField(0);
        refreshFields();
    }
    return 0;
}

void CFormInterior::handleFocus(bool gained) {
    ProcessRecord record;
    record.id = gained ? 1 : 0;
    record.code = PROCESS_ACTIVATED;
    // The process record goes out first, for gain and loss alike. Since closing is read after it,
    // a pane that starts to close during this call leaves its control alone too.
    sendProcess(record);
    if (closing) {
        return;
    }
    if (gained) {
        focusCurrentField(0);
        refreshFields();
    } else if (CPaneFieldControl* control = getCurrentControl()) {
        // Losing the focus commits the edited value, so that it is not left only in the live
        // control.
        control->commitValue();
    }
}

void CFormInterior::focusInEvent(QFocusEvent* event) {
    CPane::focusInEvent(event);
    handleFocus(true);
}

void CFormInterior::focusOutEvent(QFocusEvent* event) {
    CPane::focusOutEvent(event);
    handleFocus(false);
}

void CFormInterior::scrollContentsBy(int dx, int dy) {
    // The drag steps of the page leave the focus where it is.
    if (!scroller_ || scroller_->follows()) {
        // Must come before the base class moves the contents, while the live control is still at
        // its old place; dx and dy tell how far the move will go.
        keepFocusInView(dx, dy);
    }
    CPane::scrollContentsBy(dx, dy);
}

// Buttons are 1 for left, 2 for right and 3 for middle. A nonzero answer means that the press was
// taken.
std::int32_t CFormInterior::buttonPressed(int button, zPoint point, bool doubleClick) {
    std::int32_t answer = 0;
    if (button == 3) {
        // The middle button's presses are the pane's; a double click toggles the enlarged fonts.
        if (doubleClick) {
            toggleFontEnlargement();
            if (CMainWindowRequests* window = mainWindowRequests()) {
                RequestRecord request;
                request.id = kFontEnlargementToggled;
                window->handleCommand(request);
            }
        }
        // Single middle presses end here as well and never reach the frame.
        return 1;
    }
    if (button == 1) {
        answer = leftButtonDown(point.x, point.y);
    } else if (button == 2) {
        answer = rightButtonDown(point.x, point.y);
    }
    if (answer == 0 && frame_) {
        // A press the page did not take is offered to the frame, with the pane's own position
        // added to bring the point into the parent's coordinates.
        answer = frame_->frameButtonPressed(button, {point.x + x(), point.y + y()});
    }
    return answer;
}

std::int32_t CFormInterior::fieldMouseMove(const CFieldMouse& mouse) {
    return mouseMoved(mouse.point.x, mouse.point.y);
}

std::int32_t CFormInterior::fieldMouseDown(const CFieldMouse& mouse) {
    const int button = paneButtonOf(mouse.button);
    rightPressTaken_ = false;
    // The outer value is saved and put back, so a press nested within another one from a control
    // does not clear the flag too early.
    const bool outer = pressFromControl_;
    pressFromControl_ = true;
    const std::int32_t answer = buttonPressed(button, mouse.point);
    pressFromControl_ = outer;
    // Set only for a right press that was taken. Because it is cleared on entry, it always speaks
    // of the latest press.
    rightPressTaken_ = button == 2 && answer != 0;
    return answer;
}
