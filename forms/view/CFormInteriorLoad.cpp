// Building a page for the pane's display: the page picture and graphic items, the control records
// with their field states, and the look-ups, highlights, enabling and refresh over the records.

#include "forms/view/CFormInterior.h"

#include "forms/view/CEmfControl.h"
#include "forms/view/PaneFieldValues.h"

#include "forms/model/FieldTypes.h"
#include "forms/model/PageFiles.h"

#include "core/NumberText.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zControl.h"
#include "platform/rw/cp1252Literal.h"

#include <QFontDatabase>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <cmath>

namespace {

// The factor that turns millimetres into 1/240 inch.
constexpr double kMmToPoints = 9.448818897637796;

// A field without a number counts as 0.0, so callers can compare and store the result without
// testing for an empty field first.
double fieldNumber(const CFieldValueTable& values, std::int32_t fieldNo) {
    const CFieldValueRef& ref = values.at(static_cast<std::uint32_t>(fieldNo));
    return ref.number ? *ref.number : 0.0;
}

// These kinds share one sizing rule in prepareControlRecord: the left edge stays and the width
// follows from ShowLength. Memo fields and buttons also hold text, but they are left out because
// they are sized differently.
bool isTextLike(std::uint32_t code) {
    return code == TEXT_FIELD || code == CHECK_BOX || code == DATE_FIELD || code == COMBOBOX_FIELD ||
           code == COMBOBOXFULL_FIELD;
}

} // namespace

// Graphics.

std::int32_t CFormInterior::getFontHeightCorrection() const {
    // The result is negative and is added to a font item's height before zooming, on pages without
    // a picture. It takes 10 off above 400 dpi and 5 off otherwise.
    return display()->dpiX() > 400 ? -10 : -5;
}

RWCString CFormInterior::makeCaption(const RWCString& caption, std::int32_t copyNo) {
    // Copy numbers 0 and 1 leave the caption as it is; copy 3 of "Order" becomes "Order : 3".
    if (copyNo < 2) {
        return caption;
    }
    return caption + " : " + intToString(copyNo);
}

int CFormInterior::loadGraphics() {
    zDisplay& d = *display();
    if (picturePresent_) {
        // A picture already in memory is kept, so a repeated call just works out the target
        // rectangle again from the current zoom and offsets.
        if (!picture_) {
            picture_ = std::make_unique<CEmfControl>(pageFileRWName(PAGE_PICTURE, pageKey_));
        }
        zDimension size;
        getPageSize(size);
        picture_->targetLeft = static_cast<std::int32_t>(static_cast<float>(pageOffsetX) * unitsPerMmX);
        picture_->targetTop = static_cast<std::int32_t>(static_cast<float>(pageOffsetY) * unitsPerMmY);
        picture_->targetRight = picture_->targetLeft + size.width;
        picture_->targetBottom = picture_->targetTop + size.height;
        // The page bitmap holds the picture at the screen's zoom, as the background that fields
        // restore. Paper has none: at a printer's resolution it would take hundreds of megabytes,
        // and what paper needs of it is played into the chart's own bitmap instead.
        if (!d.isPrinter()) {
            // A bitmap needs at least one pixel each way, hence the lower bound of 1 when the page
            // size comes out as zero.
            pageBitmap_ =
                std::make_unique<zBitmapDisplay>(std::max(1, size.width), std::max(1, size.height), &d);
            // The picture plays into whatever targetDisplay points at, so it is aimed at the
            // bitmap for this one playing and turned back to the pane's display below. Leaving it
            // here would keep a pointer to a bitmap that releaseGraphics destroys.
            picture_->targetDisplay = pageBitmap_.get();
            picture_->play(0);
            pageBitmap_->finish();
        }
        picture_->targetDisplay = &d;
    }
    // A page without a graphics file is a normal case and counts as success.
    if (!graphicsFilePresent_) {
        return 1;
    }
    items_ = std::make_unique<CGraphicsDlist>();
    const RWCString name = pageFileRWName(PAGE_GRAPHICS, pageKey_);
    CPageFileContents<CGraphicItem> contents = readGraphicsFile(name);
    for (CGraphicItem& item : contents.records) {
        // Scaling changes the item in place, so each item read must pass through here exactly
        // once; a second pass would apply zoom and offset twice.
        prepareGraphicItem(item);
        items_->push_back(std::move(item));
    }
    // The test comes after the loop, so the items that could be read stay in items_ and can be
    // shown even though the result is 0.
    if (!contents.readable || contents.badReference) {
        report("Något har gått fel vid inläsning av grafik från "_cp + name);
        return 0;
    }
    return 1;
}

// Converts one item from file units to display units. On a page with a picture the file
// coordinates are scaled per millimetre, otherwise per point of 1/240 inch. The page offset is in
// millimetres in both cases, which is why the second branch multiplies it by kMmToPoints: 10 mm
// becomes about 94.5 points before scaling.
void CFormInterior::prepareGraphicItem(CGraphicItem& item) {
    zDisplay& d = *display();
    const std::int32_t kind = item.getKind();
    if (picturePresent_) {
        item.scale(unitsPerMmX, unitsPerMmY);
        item.offset(static_cast<float>(pageOffsetX) * unitsPerMmX,
                    static_cast<float>(pageOffsetY) * unitsPerMmY);
        if (kind == CGraphicItem::FONT) {
            item.setWidth(static_cast<std::int32_t>(static_cast<float>(item.getWidth()) * zoomX));
            const std::int32_t h = static_cast<std::int32_t>(static_cast<float>(item.getHeight()) * zoomY);
            // Pixels per inch worked out from the display's real size: 1080 pixels over 285.75 mm
            // give 96. The nominal dpi steps in when no size is reported, which also avoids a
            // division by zero.
            const double r = d.sizeMmY() > 0 ? static_cast<double>(d.resY()) / d.sizeMmY() * 25.4 : d.dpiY();
            // The height goes in as tenths of a point and comes out as rounded pixels. For h = 120
            // at 96 dpi, 120 * 96 / 72 is 160, and (160 + 5) / 10 truncates to 16, the pixel
            // height of 12 points.
            item.setHeight(static_cast<std::int32_t>((h * r / 72.0 + 5.0) / 10.0));
        } else if (kind == CGraphicItem::ROUND_RECTANGLE) {
            item.setWidth(static_cast<std::int32_t>(static_cast<float>(item.getWidth()) * unitsPerMmX));
            item.setHeight(static_cast<std::int32_t>(static_cast<float>(item.getHeight()) * unitsPerMmY));
        }
    } else {
        item.scale(unitsPerPointX, unitsPerPointY);
        item.offset(static_cast<float>(pageOffsetX * unitsPerPointX * kMmToPoints),
                    static_cast<float>(pageOffsetY * unitsPerPointY * kMmToPoints));
        if (kind == CGraphicItem::ROUND_RECTANGLE) {
            item.setWidth(static_cast<std::int32_t>(static_cast<float>(item.getWidth()) * unitsPerPointX));
            item.setHeight(static_cast<std::int32_t>(static_cast<float>(item.getHeight()) * unitsPerPointY));
        } else if (kind == CGraphicItem::FONT) {
            item.setWidth(static_cast<std::int32_t>(static_cast<float>(item.getWidth()) * zoomX));
            // A negative fontEnlargement is treated as none. The sum is taken before zooming, so
            // the correction grows with the zoom: height 100 with correction -5 and zoomY 1.5
            // gives 142 after truncation.
            item.setHeight(
                static_cast<std::int32_t>(static_cast<float>(item.getHeight() + std::max(0, fontEnlargement) +
                                                             getFontHeightCorrection()) *
                                          zoomY));
        }
    }
    // Caption, background colour and the small-font adjustments below concern the screen alone; on
    // paper the item is finished here.
    if (d.isPrinter()) {
        return;
    }
    if (kind == CGraphicItem::HEADER) {
        if (frame_) {
            frame_->setFrameCaption(makeCaption(item.getCaption(), copyNo_));
        }
    } else if (kind == CGraphicItem::BACKGROUND_COLOR) {
        const zColor colour(item.getColorRd(), item.getColorGr(), item.getColorBl());
        if (frame_) {
            frame_->setFrameBackground(colour.red, colour.green, colour.blue);
        }
        setBackgroundColor(colour);
        d.setBackgroundColor(colour);
    }
    // The height tested here is already zoomed. Unrotated text below smallFontsLimit changes face,
    // while normal-weight text from the limit up to 90 * zoomY is made larger by 10 * zoomY. With
    // zoomY 1 and a limit of 67, height 60 gets the new face, 80 becomes 90, and 95 stays as it
    // is.
    if (!picturePresent_ && kind == CGraphicItem::FONT) {
        const std::int32_t h = item.getHeight();
        if (h < smallFontsLimit && item.getEscapement() == 0) {
            item.setFaceName("Small Fonts");
        } else if (item.getWeight() == 400 && h >= smallFontsLimit &&
                   static_cast<float>(h) <= 90.0f * zoomY) {
            item.setHeight(static_cast<std::int32_t>(static_cast<float>(h) + 10.0f * zoomY));
        }
    }
}

// The two page flags decide what is dropped, so they must still describe the loaded page when this
// runs. Changing them for the next page first would leave the old picture or items in place.
int CFormInterior::releaseGraphics() {
    if (picturePresent_) {
        picture_.reset();
        pageBitmap_.reset();
    }
    if (graphicsFilePresent_) {
        items_.reset();
        smallFontFaces_.clear();
    }
    return 1;
}

// Finds the tallest size the face offers and returns it in tenths of a point. If the largest size
// is 7 points at 96 dpi, 7 * 96 / 72 truncates to 9 pixels, and 9 * 720 / 96 gives 67. Without the
// face, or without a dpi value, the current limit is handed back unchanged.
std::int32_t CFormInterior::measureSmallFontsLimit() {
    if (!zFontFactory::faceExists("Small Fonts")) {
        return smallFontsLimit;
    }
    const zDisplay& d = *display();
    const QString family = zFontFactory::family("Small Fonts");
    std::int32_t largest = 0;
    for (const int points : QFontDatabase::pointSizes(family)) {
        largest = std::max(largest, points * d.dpiY() / 72);
    }
    return d.dpiY() > 0 ? largest * 720 / d.dpiY() : smallFontsLimit;
}

// Control records.

int CFormInterior::loadControlRecords() {
    // Both lists must exist before the loop, because prepareControlRecord appends a field state
    // while the record itself is still on its way into records_.
    states_ = std::make_unique<CControlDataSlist>();
    records_ = std::make_unique<CControlDlist>();
    // Goes up here and in releaseControls, so a changed number means that pointers into the
    // earlier record list are no longer valid.
    ++recordsGeneration_;
    const RWCString name = pageFileRWName(PAGE_CONTROLS, pageKey_);
    CPageFileContents<CControlData> contents = readControlFile(name);
    for (CControlData& record : contents.records) {
        prepareControlRecord(record);
        records_->push_back(std::move(record));
    }
    // As with the graphics, records read before the trouble was noticed are kept, and the 0 tells
    // the caller that the page may be incomplete.
    if (!contents.readable || contents.badReference) {
        report("Något har gått fel vid inläsning av fält från "_cp + name);
        return 0;
    }
    return 1;
}

// Moves the record's rectangle into display units, fits it to the font and the number of
// characters shown, and on the screen stores the field's present value and flag. hasFieldChanged
// later compares against that stored state. The order matters: scaling first, then fitting, then
// the frame around the fitted size.
void CFormInterior::prepareControlRecord(CControlData& record) {
    const bool screen = !display()->isPrinter();
    // Set back for each record, but kept as a member afterwards: setFieldEnabled uses it to
    // repaint the frame together with the field.
    controlFrameWidth = 1;
    if (picturePresent_) {
        record.scale(unitsPerMmX, unitsPerMmY);
        record.offset(static_cast<float>(pageOffsetX) * unitsPerMmX,
                      static_cast<float>(pageOffsetY) * unitsPerMmY);
    } else {
        record.scale(unitsPerPointX, unitsPerPointY);
        record.offset(static_cast<float>(pageOffsetX * unitsPerPointX * kMmToPoints),
                      static_cast<float>(pageOffsetY * unitsPerPointY * kMmToPoints));
    }
    const std::uint32_t code = fieldTypeCode(record.Type);
    // One character of room is added to the shown length, so a field showing 10 characters in a
    // font 8 units wide becomes 88 units wide.
    const std::int32_t n = record.ShowLength + 1;
    const std::int32_t fieldNo = record.ControlNo;
    // Paper gets no field states, so on a printer states_ stays empty and findState answers null.
    auto addState = [&](std::int32_t flag, const RWCString& text, double value) {
        if (screen) {
            states_->push_back(CFieldState{fieldNo, flag, text, value, 0x00FFFFFF});
        }
    };
    if (isTextLike(code)) {
        // A bitmap or link field without a text of its own keeps the rectangle given in the file,
        // since there is no text to fit it to.
        const bool keepRect =
            (record.Type & (BITMAP_FIELD | HYPERLINK_FIELD)) != 0 && record.getText().isNull();
        if (!keepRect) {
            record.X2 = record.X1 + static_cast<std::int32_t>(n * firstFontCharWidth);
            record.Y2 = record.Y1 + static_cast<std::int32_t>(firstFontLineHeight);
        }
        if (screen) {
            addState(askFieldHidden(fieldNo), fieldText(values_, fieldNo), 0.0);
        }
    } else if (isNumericCode(code)) {
        // Numbers keep their right edge and grow to the left, so columns of figures stay lined up.
        // With X2 = 200, n = 6 and a character width of 8, X1 becomes 152.
        record.X1 = record.X2 - static_cast<std::int32_t>(n * firstFontCharWidth);
        record.Y2 = record.Y1 + static_cast<std::int32_t>(firstFontLineHeight);
        if (screen) {
            addState(askFieldMarked(fieldNo), RWCString(), fieldNumber(values_, fieldNo));
        }
    } else if (code == MEMO_FIELD) {
        if (screen) {
            addState(askFieldMarked(fieldNo), fieldText(values_, fieldNo), 0.0);
        }
    } else if (code == BUTTON_FIELD) {
        // Buttons are measured with the fifth font, not the first, though they grow to the right
        // from X1 as text fields do.
        record.X2 = record.X1 + static_cast<std::int32_t>(n * fifthFontCharWidth);
        record.Y2 = record.Y1 + static_cast<std::int32_t>(fifthFontLineHeight);
        if (screen) {
            addState(askFieldMarked(fieldNo), fieldText(values_, fieldNo), 0.0);
        }
    }
    if (picturePresent_) {
        controlFrameWidth = static_cast<std::int32_t>(unitsPerMmX);
        if (record.Type & BITMAPBUTTON_FIELD) {
            if (const auto bitmap = loadFieldPicture(fieldText(values_, fieldNo))) {
                // The field is as wide as a sixth of the bitmap and as high as all of it: a bitmap
                // of 240 by 30 gives a field of 40 by 30. When no bitmap loads, the earlier
                // rectangle stands.
                record.X2 = record.X1 + bitmap->width() / 6;
                record.Y2 = record.Y1 + bitmap->height();
            }
        }
        // The frame is added outside the fitted size. The enlarged rectangle is also what recordAt
        // tests, so a click on the frame hits the field.
        if (record.Type & (BITMAPBUTTON_FIELD | HYPERLINK_FIELD | BUTTON_FIELD)) {
            record.X1 -= controlFrameWidth;
            record.Y1 -= controlFrameWidth;
            record.X2 += controlFrameWidth;
            record.Y2 += controlFrameWidth;
        }
    } else if (record.Type & HYPERLINK_FIELD) {
        // A link's text is drawn inside its frame, so the frame lies around the text's whole line
        // (its descenders included), as on a page with a picture.
        record.X1 -= controlFrameWidth;
        record.Y1 -= controlFrameWidth;
        record.X2 += controlFrameWidth;
        record.Y2 += controlFrameWidth;
    }
}

void CFormInterior::commitAndDropLive() {
    if (!live_) {
        return;
    }
    // setLive must not be called for a control that is no longer the one committed, so the
    // generation is noted before the commit and compared after it.
    const std::uint64_t generation = liveGeneration_;
    live_->commitValue();
    // The commit may have reached a controller that released the controls already.
    if (generation == liveGeneration_) {
        setLive(nullptr);
    }
}

int CFormInterior::releaseControls() {
    // The commit goes first, while records and states are still there for any look-up it sets off.
    commitAndDropLive();
    records_.reset();
    states_.reset();
    ++recordsGeneration_;
    return 1;
}

// Answers null both for an unknown number and when no page is loaded. If a number occurs twice the
// first record wins. The pointer points into records_ and dies when that list is replaced.
CControlData* CFormInterior::findRecord(std::int32_t fieldNo) {
    if (!records_) {
        return nullptr;
    }
    for (CControlData& record : *records_) {
        if (record.ControlNo == fieldNo) {
            return &record;
        }
    }
    return nullptr;
}

// Takes a point in the pane and adds the scroll origin to reach page coordinates. All four edges
// count as inside, and where fields overlap the earlier record in the list is chosen.
CControlData* CFormInterior::recordAt(std::int32_t px, std::int32_t py) {
    if (!records_) {
        return nullptr;
    }
    const zPoint origin = display()->origin();
    const std::int32_t x = px + origin.x, y = py + origin.y;
    for (CControlData& record : *records_) {
        if (record.X1 <= x && x <= record.X2 && record.Y1 <= y && y <= record.Y2) {
            return &record;
        }
    }
    return nullptr;
}

CControlData* CFormInterior::firstEnabledRecord() {
    if (!records_) {
        return nullptr;
    }
    for (CControlData& record : *records_) {
        if (record.Enabled != 0) {
            return &record;
        }
    }
    return nullptr;
}

// Remembers the latest enabled record passed on the way to the given one. There is no wrapping
// round: with nothing suitable before it, the given record itself comes back, so callers see "no
// move" as the same pointer.
CControlData* CFormInterior::previousRecord(CControlData* record, bool tabOnly) {
    if (!records_ || !record) {
        return record;
    }
    CControlData* found = nullptr;
    for (CControlData& r : *records_) {
        if (&r == record) {
            return found ? found : record;
        }
        if (r.Enabled != 0 && (!tabOnly || (r.Type & TAB_MARK))) {
            found = &r;
        }
    }
    return record;
}

CControlData* CFormInterior::nextRecord(CControlData* record, bool tabOnly) {
    if (!records_ || !record) {
        return record;
    }
    bool after = false;
    for (CControlData& r : *records_) {
        if (after && r.Enabled != 0 && (!tabOnly || (r.Type & TAB_MARK))) {
            return &r;
        }
        // Set after the test above, so the given record can't be returned as its own successor.
        after = after || &r == record;
    }
    return record;
}

void CFormInterior::showAllValues() {
    if (!live_) {
        return;
    }
    CFieldControl* control = live_->fieldControl();
    if (!control) {
        live_->showStoredValue();
        return;
    }
    // An entry the commit refused stays for the user to mend, its offending characters selected.
    if (holdsRefusedEntry(*control)) {
        return;
    }
    keepingPlace(*control, [this] { live_->showStoredValue(); });
}

// Runs a step that may rewrite the control's text, then puts the selection or cursor back. The
// place is restored only when the text is the same as before, as old positions mean nothing in a
// new text.
void CFormInterior::keepingPlace(CFieldControl& control, const std::function<void()>& step) {
    QWidget* window = control.fieldWidget();
    auto* line = qobject_cast<QLineEdit*>(window);
    auto* lines = qobject_cast<QPlainTextEdit*>(window);
    const RWCString before = control.control().text();
    // Qt answers -1 when nothing is selected; the cursor position is then restored instead of a
    // selection.
    const int start = line ? line->selectionStart() : -1;
    const int length = line ? line->selectionLength() : 0;
    const int cursor = line ? line->cursorPosition() : 0;
    const QTextCursor place = lines ? lines->textCursor() : QTextCursor();
    // After the step the generation is compared before the control's text is read, because the
    // reference may by then point to a control that is gone.
    const std::uint64_t generation = liveGeneration_;
    step();
    // The step may have reached a controller that let the control go.
    if (generation != liveGeneration_ || control.control().text() != before) {
        return;
    }
    if (line) {
        if (start >= 0) {
            line->setSelection(start, length);
        } else {
            line->setCursorPosition(cursor);
        }
    } else if (lines) {
        lines->setTextCursor(place);
    }
}

CFieldState* CFormInterior::findState(std::int32_t fieldNo) {
    if (!states_) {
        return nullptr;
    }
    for (CFieldState& state : *states_) {
        if (state.fieldNo == fieldNo) {
            return &state;
        }
    }
    return nullptr;
}

const CFieldState* CFormInterior::findState(std::int32_t fieldNo) const {
    return const_cast<CFormInterior*>(this)->findState(fieldNo);
}

zRect CFormInterior::pageRect(const CControlData& record, std::int32_t grow) const {
    // Record corners are inclusive, while the rectangle's right and bottom lie one past the end.
    // X1 = 10 and X2 = 50 with grow 1 give 9 and 52.
    return {record.X1 - grow, record.Y1 - grow, record.X2 + 1 + grow, record.Y2 + 1 + grow};
}

void CFormInterior::invalidateRecord(const zRect& rect) {
    invalidate(rect, true);
}

void CFormInterior::clearHighlights() {
    if (!states_) {
        return;
    }
    for (CFieldState& state : *states_) {
        // 0x00FFFFFF stands for no highlight, so unmarked fields are skipped and cause no
        // repainting.
        if (state.highlight != 0x00FFFFFF) {
            state.highlight = 0x00FFFFFF;
            if (const CControlData* record = findRecord(state.fieldNo)) {
                invalidateRecord(pageRect(*record));
            }
        }
    }
}

void CFormInterior::setHighlight(std::int32_t fieldNo, std::uint32_t colour) {
    // State and record are looked up separately: a field without a state keeps no colour but is
    // still repainted.
    if (CFieldState* state = findState(fieldNo)) {
        state->highlight = colour;
    }
    if (const CControlData* record = findRecord(fieldNo)) {
        invalidateRecord(pageRect(*record));
    }
}

std::uint32_t CFormInterior::getHighlight(std::int32_t fieldNo) const {
    const CFieldState* state = findState(fieldNo);
    return state ? state->highlight : 0x00FFFFFF;
}

void CFormInterior::enableControl(std::int32_t fieldNo, std::int32_t enable) {
    // Just the live control has a window to enable; other fields are drawn from their records,
    // which setFieldEnabled updates.
    if (!live_ || live_->fieldNumber() != fieldNo) {
        return;
    }
    live_->enableField(enable != 0);
    if (const CControlData* record = findRecord(fieldNo)) {
        const std::uint32_t code = fieldTypeCode(record->Type);
        if (code == BUTTON_FIELD || code == BITMAPBUTTON_FIELD) {
            // A disabled button is hidden as well, which leaves its place to the page's own
            // drawing.
            live_->showField(enable != 0);
        }
    }
}

void CFormInterior::setFieldEnabled(std::int32_t fieldNo, std::int32_t enabled) {
    enableControl(fieldNo, enabled);
    CControlData* record = findRecord(fieldNo);
    if (record && record->Enabled != enabled) {
        record->Enabled = enabled;
        // The rectangle is widened by the frame, so the frame around the field is redrawn along
        // with its contents.
        invalidateRecord(pageRect(*record, controlFrameWidth));
    }
}

// Compares the present value and flag with the stored state and stores the new ones in the same
// go. It is therefore not a plain question: a second call straight after reports no change, and
// the caller that gets 1 has to do the repainting. Without a state the comparison is with zero or
// empty text.
int CFormInterior::hasFieldChanged(const CControlData& record) {
    const std::uint32_t code = fieldTypeCode(record.Type);
    const std::int32_t fieldNo = record.ControlNo;
    if (isNumericCode(code)) {
        const double value = fieldNumber(values_, fieldNo);
        const std::int32_t flag = askFieldMarked(fieldNo);
        CFieldState* state = findState(fieldNo);
        const double oldValue = state ? state->value : 0.0;
        const std::int32_t oldFlag = state ? state->flag : 0;
        if (state) {
            state->value = value;
            state->flag = flag;
        }
        return oldValue == value && oldFlag == flag ? 0 : 1;
    }
    const bool textValued = code == TEXT_FIELD || code == MEMO_FIELD || code == CHECK_BOX ||
                            code == BITMAPBUTTON_FIELD || code == GRAPHICS_FIELD || code == COMBOBOX_FIELD ||
                            code == BUTTON_FIELD || code == DATE_FIELD || code == COMBOBOXFULL_FIELD;
    // Kinds without a comparable value count as changed each time, so they are repainted at every
    // refresh.
    if (!textValued) {
        return 1;
    }
    const RWCString text = fieldText(values_, fieldNo);
    const std::int32_t flag = askFieldHidden(fieldNo);
    CFieldState* state = findState(fieldNo);
    const RWCString oldText = state ? state->text : RWCString();
    const std::int32_t oldFlag = state ? state->flag : 0;
    if (state) {
        state->text = text;
        state->flag = flag;
    }
    return oldText == text && oldFlag == flag ? 0 : 1;
}

void CFormInterior::refreshFields() {
    // The live control shows its value through its own window, so it is brought up to date even
    // when the records are not loaded.
    showAllValues();
    if (!controlsLoaded || !records_) {
        return;
    }
    for (const CControlData& record : *records_) {
        if (hasFieldChanged(record)) {
            invalidateRecord(pageRect(record));
        }
    }
}

void CFormInterior::scrollToCurrentField() {
    const CControlData* record = findRecord(currentField);
    // With no current field, an unknown number or no scroller there is nothing to bring into view.
    if (!record || !scroller_) {
        return;
    }
    scroller_->bringIntoView(display()->visibleRect(), pageRect(*record));
}
