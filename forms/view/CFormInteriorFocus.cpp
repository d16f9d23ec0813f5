// The live control of the focused field: the control factory with the pictures of number fields,
// the placement that re-binds and moves the one control or makes it anew, keeping the focus on a
// visible field while the page scrolls, the copy of the whole page to the clipboard, and the paths
// of the page's files.

#include "forms/view/CFormInterior.h"
#include "forms/view/CFormInteriorAccessible.h"

#include "forms/view/CButtonFields.h"
#include "forms/view/CComboBoxFields.h"
#include "forms/view/CDoubleField.h"
#include "forms/view/CEmfControl.h"
#include "forms/view/CMemoField.h"
#include "forms/view/CTextFields.h"
#include "forms/view/PaneFieldValues.h"

#include "forms/model/FieldEntry.h"
#include "forms/model/FieldTypes.h"
#include "forms/model/PageFiles.h"

#include "core/SwedishText.h"
#include "platform/kit/qt/zControl.h"
#include "platform/kit/qt/zDeviceDisplays.h"
#include "platform/kit/qt/zPenBrush.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

// What the page pane keeps from the live control's windows. After a right press that the pane
// took, the control shows no menu of its own (the edit menu of a text): the pane's menu, or the
// form's own answer to the press, is all the user gets. And Tab and Shift+Tab leave a multi-line
// field for the next or previous field as they leave any other, instead of going into its text.
class CPaneControlFilter : public QObject {
public:
    // The flag is held by reference, so the filter sees the pane's state at the time of the event
    // and not at the time it was built. The bool must therefore outlive the filter.
    CPaneControlFilter(QObject* parent, const bool& rightPressTaken, bool multiLine)
        : QObject(parent), rightPressTaken_(rightPressTaken), multiLine_(multiLine) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A menu asked for from the keyboard has another reason than Mouse and goes on to the
        // control, even while the flag is set.
        if (event->type() == QEvent::ContextMenu && rightPressTaken_ &&
            static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse) {
            return true;
        }
        // Qt asks with ShortcutOverride before it sends the key press; a widget that accepts it
        // gets the key as typing. Returning true here keeps the text widget from seeing the
        // question and accepting. Shift is masked out because Shift+Tab arrives with it, while
        // Ctrl+Tab still passes through untouched.
        if (multiLine_ && event->type() == QEvent::ShortcutOverride) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::ShiftModifier;
            if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && modifiers == Qt::NoModifier) {
                // Not taken by the field: the window's key for it runs.
                event->ignore();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const bool& rightPressTaken_;
    bool multiLine_;
};

// The pane's live control: a field control of the page, owned.
class CPaneLiveControl final : public CPaneFieldControl {
public:
    explicit CPaneLiveControl(std::unique_ptr<CFieldControl> control) : control_(std::move(control)) {}
    std::int32_t fieldNumber() const override { return control_->controlNumber(); }
    // The result of commit is dropped here. Code that must know whether the text fitted goes
    // through fieldControl() instead, as placeFocus does with mayLeave.
    void commitValue() override { control_->commit(); }
    void showStoredValue() override { control_->load(); }
    void enableField(bool enable) override { control_->fieldWidget()->setEnabled(enable); }
    void showField(bool show) override { control_->fieldWidget()->setVisible(show); }
    QWidget* fieldWidget() override { return control_->fieldWidget(); }
    CFieldControl* fieldControl() override { return control_.get(); }

private:
    std::unique_ptr<CFieldControl> control_;
};

bool isComboCode(std::uint32_t code) {
    return code == COMBOBOX_FIELD || code == COMBOBOXFULL_FIELD;
}

bool isButtonCode(std::uint32_t code) {
    return code == BUTTON_FIELD || code == BITMAPBUTTON_FIELD;
}

zRect boxOf(const CControlData& record) {
    return {record.X1, record.Y1, record.X2, record.Y2};
}

} // namespace

// Edges count as inside: with an outer right edge of 100, an inner right edge of 100 passes and
// 101 fails. A box that is partly cut off gives 0.
int rectContains(const zRect& outer, const zRect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.left <= outer.right &&
                   inner.top <= outer.bottom && inner.right >= outer.left && inner.bottom >= outer.top &&
                   inner.right <= outer.right && inner.bottom <= outer.bottom
               ? 1
               : 0;
}

RWCString CFormInterior::pictureMask(std::uint32_t type, std::int32_t length) {
    return fieldPictureMask(type, length);
}

// Takes viewport coordinates, with the scroll origin already subtracted, and returns null for a
// type code it does not know. The caller owns the result; the window itself is a child of the
// viewport.
std::unique_ptr<CFieldControl>
CFormInterior::createFieldControl(const CFieldValueRef& binding, std::int32_t x1, std::int32_t y1,
                                  std::int32_t x2, std::int32_t y2, std::uint32_t type, std::int32_t enabled,
                                  std::int32_t length, std::int32_t showLength, std::int32_t fieldNo,
                                  std::int32_t* modified) {
    static_cast<void>(showLength);
    const RWCString mask = pictureMask(type, length);
    const std::uint32_t code = fieldTypeCode(type);
    CFieldControlOptions options;
    // placeFocus passes the record's box widened, and these insets bring it to one unit inside the
    // frame. With X1 = 10, X2 = 110 and origin 0 it passes 9 and 112, which gives 11 to 109. That
    // agrees with the geometry set on reuse: left 11, width 98.
    options.box = {x1 + 2, y1 + 2, x2 - 3, y2 - 1};
    options.controlNo = fieldNo;
    options.value = binding;
    options.modifiedFlag = modified;
    // The address is passed, not the number, so the control can follow later changes of
    // currentField without being told.
    options.focusNumber = &currentField;
    // A combo box's box holds its drop-down list of six lines.
    const zRect comboBox{x1, y1, x2, y1 + 6 * static_cast<std::int32_t>(secondFontLineSpacing)};
    QWidget* parent = viewport();
    std::unique_ptr<CFieldControl> control;
    if (code == TEXT_FIELD || code == GRAPHICS_FIELD) {
        auto text = std::make_unique<CTextField>(parent, options);
        if (type & PASSWORD_FIELD) {
            text->setEchoMode(QLineEdit::Password);
        }
        control = std::move(text);
    } else if (code == CHECK_BOX) {
        control = std::make_unique<CCheckBox>(parent, options);
    } else if (code == DATE_FIELD) {
        options.length = length;
        control = std::make_unique<CDateField>(parent, options);
    } else if (isNumericCode(code)) {
        // The number options must be filled in before the constructor runs, since it takes them
        // from the struct. On reuse the mark and the picture are set through setters instead.
        options.length = length;
        options.picture = mask;
        options.mark = askFieldMarked(fieldNo);
        control = std::make_unique<CDoubleField>(parent, options);
    } else if (code == MEMO_FIELD) {
        control = std::make_unique<CMemoField>(parent, options);
    } else if (code == COMBOBOX_FIELD) {
        options.box = comboBox;
        options.sorted = (type & OPTION_1) != 0;
        control = std::make_unique<CComboBoxField>(parent, options);
    } else if (code == COMBOBOXFULL_FIELD) {
        options.box = comboBox;
        options.sorted = (type & OPTION_1) != 0;
        control = std::make_unique<CComboBoxFullField>(parent, options);
    } else if (code == BUTTON_FIELD) {
        options.box = {x1, y1, x2, y2};
        control = std::make_unique<CButtonField>(parent, options);
    } else if (code == BITMAPBUTTON_FIELD) {
        options.box = {x1, y1, x2, y2};
        control = std::make_unique<CBitmapButtonField>(parent, options);
    } else {
        // Nothing has been attached or shown yet, so an unknown code leaves no window behind.
        return nullptr;
    }
    // The handler keeps the pane's pointer, so the control must not outlive the pane. A null
    // record is answered with 0 and does not reach sendProcess.
    control->setEventHandler([this](ProcessRecord* record) { return record ? sendProcess(*record) : 0; });
    control->setMouseOwner(this);
    QWidget* window = control->fieldWidget();
    const bool multiLine = code == MEMO_FIELD;
    // The filter is a child of the window it watches and is deleted with it.
    window->installEventFilter(new CPaneControlFilter(window, rightPressTaken_, multiLine));
    // Mouse and key events go first to the inner widget they hit, such as the line edit within a
    // combo box, so a filter on the outer window alone would miss them. The search covers nested
    // children that exist at this moment; parts created later have no filter.
    for (QWidget* part : window->findChildren<QWidget*>()) {
        part->installEventFilter(new CPaneControlFilter(part, rightPressTaken_, multiLine));
    }
    // A disabled button is hidden as well, whereas a disabled field of another kind stays visible.
    if (isButtonCode(code)) {
        if (zFont* buttons = font(5)) {
            window->setFont(buttons->qfont());
        }
        window->setEnabled(enabled != 0);
        window->setVisible(enabled != 0);
    } else {
        window->show();
    }
    // The field's text names the picture to load. When loading gives nothing, the button stays as
    // it was constructed.
    if (code == BITMAPBUTTON_FIELD) {
        if (auto picture = loadFieldPicture(fieldText(values_, fieldNo))) {
            static_cast<CBitmapButtonField*>(control.get())->setPicture(std::move(picture));
        }
    }
    // The test comes down to leaving out COMBOBOX_FIELD; the full combo box does get the limit.
    if (!isComboCode(code) || code == COMBOBOXFULL_FIELD) {
        control->setTextLimit(length);
    }
    // Fields with the BITMAP_FIELD flag skip this step, so they keep the window's own font and
    // enabled state.
    if (!isButtonCode(code) && !(type & BITMAP_FIELD)) {
        if (zFont* fields = font(2)) {
            window->setFont(fields->qfont());
        }
        window->setEnabled(enabled != 0);
    }
    return control;
}

bool CFormInterior::showsLiveControls() const {
    // Live controls belong to the screen: paper and the page copy's bitmap have none.
    const zDisplayKind kind = display()->kind();
    return kind != zDisplayKind::Printer && kind != zDisplayKind::Bitmap;
}

// x tells the direction, 0 for leaving and 1 for arriving. Moving from field 4 to field 7 sends
// the leaving notice with x = 0, y = 7 and id = 4; a quiet move sends id 0 in its place.
void CFormInterior::sendFocusNotice(std::int32_t x, std::int32_t y, std::int32_t id, int quiet) {
    ProcessRecord record;
    record.x = static_cast<std::uint16_t>(x);
    record.y = static_cast<std::uint16_t>(y);
    record.id = quiet ? 0 : id;
    record.code = PROCESS_FIELD_ENTERED;
    sendProcess(record);
}

void CFormInterior::giveFocus(QWidget* widget) {
    if (widget) {
        widget->setFocus(Qt::OtherFocusReason);
    }
}

// Must run after a control is created or loaded, since the text taken here is the baseline by
// which mayLeave and holdsRefusedEntry tell typing from a stored value. Leading blanks are cut on
// both sides of that comparison. Without a live control the baseline is empty.
void CFormInterior::rememberShownText() {
    CFieldControl* control = live_ ? live_->fieldControl() : nullptr;
    shownText_ = control ? trimLeft(control->control().text()) : RWCString();
}

// The comparison comes first on purpose: validate selects what does not fit, so it must not run on
// a text the user has not changed.
bool CFormInterior::holdsRefusedEntry(CFieldControl& control) {
    return trimLeft(control.control().text()) != shownText_ && !control.control().validate();
}

// Returns true when the text was committed, when the control has gone, or when the refused text is
// still the one first shown. An eight-character value loaded into a field of length 5 may thus be
// left untouched, but once edited to another text that does not fit it holds the focus.
bool CFormInterior::mayLeave(CFieldControl& control) {
    std::int32_t fits = 1;
    const std::uint64_t generation = liveGeneration_;
    // The commit can reach the controller, which may replace the live control. After that the
    // reference must not be used, so the generation is compared before the control is touched
    // again.
    keepingPlace(control, [&] { fits = control.commit(); });
    // A control the controller let go during the commit holds nothing any more.
    if (fits != 0 || generation != liveGeneration_) {
        return true;
    }
    // What does not fit is selected again, whatever the user had selected before.
    control.control().validate();
    // The commit refused the text and selected what does not fit. A stored value that does not fit
    // the field (one longer than the field, from the database say) is no typing of the user's and
    // does not hold the focus; a text the user typed or pasted does, until it is mended.
    return trimLeft(control.control().text()) == shownText_;
}

// Returns 0 when the call is turned away or the old field keeps the focus, and 1 when the move was
// dealt with, including the case where the controller replaced the live control on the way.
// Changing focus and sending notices can lead back here; focusGuard turns such nested calls away.
int CFormInterior::placeFocus(const CControlData* target, int quiet, int rebuildFlag) {
    hidePopupText();
    if (!target || focusGuard || fieldNumberMode) {
        return 0;
    }
    // A placement object, when set, takes over the whole move, and nothing below runs.
    if (placement_) {
        placement_->placeFocus(*this, *target, quiet, rebuildFlag);
        return 1;
    }
    // The record is copied: the controller may load the page's records afresh while it hears of
    // the move.
    const CControlData record = *target;
    const std::int32_t field = record.ControlNo;
    const std::uint32_t code = fieldTypeCode(record.Type);
    CPaneFieldControl* current = getCurrentControl();
    const CControlData* currentRecord = findRecord(currentField);
    const std::uint32_t currentType = currentRecord ? currentRecord->Type : 0;
    const std::int32_t currentLength = currentRecord ? currentRecord->Length : 0;
    CFieldControl* C = current ? current->fieldControl() : nullptr;
    // A number is compared rather than the pointer, because a new control could be given the
    // address of a freed one.
    const std::uint64_t generation = liveGeneration_;
    // The guard is set to 0 afterwards, not back to its former value, so guarded steps must not be
    // nested: the inner one would lift the guard for the rest of the outer.
    auto guarded = [this](auto&& step) {
        focusGuard = 1;
        step();
        focusGuard = 0;
    };
    // Whether the control held before a call into the controller is still the live one.
    auto stillLive = [&] { return generation == liveGeneration_; };

    // The whole type word must match, not just its code, because flags such as PASSWORD_FIELD and
    // the sorting of a combo box are applied at creation. A combo box is reused for its own field
    // and made anew for another.
    const bool reuse = C && currentRecord && record.Type == currentType &&
                       (!isComboCode(code) || C->controlNumber() == field);
    if (reuse) {
        const std::int32_t cField = C->controlNumber();
        if (field == cField) {
            guarded([&] { giveFocus(C->fieldWidget()); });
        }
        // The old text must be committed before bind points the control at the new entry;
        // otherwise it would no longer go to the field it was typed in.
        bool accepted = true;
        guarded([&] { accepted = mayLeave(*C); });
        // C may point to a deleted control from here on, so the move ends without touching it.
        if (!stillLive()) {
            return 1;
        }
        if (!accepted && field != cField) {
            // Nothing moves: the field keeps its text and the focus, the controller hears of nothing.
            guarded([&] { giveFocus(C->fieldWidget()); });
            return 0;
        }
        guarded([&] { sendFocusNotice(0, field, cField, quiet); });
        if (!stillLive()) {
            return 1;
        }
        // With a disabled target the control stays on its old field and gets the focus back,
        // though the arrival notice is still sent. For the same field there is nothing to bind or
        // move. Combo boxes end here too, as they are reused for their own field alone.
        if (!record.Enabled || field == cField) {
            guarded([&] {
                sendFocusNotice(1, field, cField, quiet);
                if (stillLive()) {
                    giveFocus(C->fieldWidget());
                }
            });
            return 1;
        }
        const CFieldValueRef& entry = values_.at(static_cast<std::uint32_t>(field));
        zDimension pictureSize;
        bool pictured = false;
        if (code == BUTTON_FIELD) {
            C->bind(entry);
        } else if (code == BITMAPBUTTON_FIELD) {
            if (auto picture = loadFieldPicture(fieldTextOf(entry))) {
                auto* button = static_cast<CBitmapButtonField*>(C);
                button->setPicture(std::move(picture));
                pictureSize = button->imageSize();
                pictured = true;
            }
        } else {
            C->bind(entry);
            if (isNumericCode(code)) {
                auto* number = static_cast<CDoubleField*>(C);
                number->setMark(askFieldMarked(field));
                // Asking for the mark can run controller code, so the control is checked again
                // before its picture is set.
                if (!stillLive()) {
                    return 1;
                }
                // The mask depends on type and length. The types are known to be equal here, so a
                // new mask is needed just when the length differs.
                if (record.Length != currentLength) {
                    number->setNumberPicture(pictureMask(record.Type, record.Length), record.Length);
                }
            }
        }
        QWidget* window = C->fieldWidget();
        C->setControlNumber(field);
        // The target is known to be enabled, since disabled ones returned above.
        window->setEnabled(true);
        if (code == BITMAPBUTTON_FIELD) {
            window->show();
        }
        // The limit is set before load, so the new text is not loaded under the former field's
        // limit.
        C->setTextLimit(record.Length);
        if (code != BITMAPBUTTON_FIELD) {
            C->load();
        }
        // Changed after the leaving notice and before the arriving one, so a controller that hears
        // of the arrival finds the new number in place.
        currentField = field;
        // Records hold page coordinates and windows take viewport coordinates. With the page
        // scrolled by 120, a field at X1 = 300 is placed at 180.
        const zPoint o = screenDisplay().origin();
        if (code == BITMAPBUTTON_FIELD) {
            // The button takes the size of its newly loaded picture; without one it falls back to
            // the record's box less 2.
            const zDimension size =
                pictured ? pictureSize : zDimension{record.X2 - record.X1 - 2, record.Y2 - record.Y1 - 2};
            window->setGeometry(record.X1 - o.x, record.Y1 - o.y, size.width, size.height);
        } else if (code == BUTTON_FIELD) {
            window->setGeometry(record.X1 - o.x, record.Y1 - o.y, record.X2 - record.X1 + 1,
                                record.Y2 - record.Y1 + 1);
        } else {
            window->setGeometry(record.X1 + 1 - o.x, record.Y1 + 1 - o.y, record.X2 - record.X1 - 2,
                                record.Y2 - record.Y1 - 2);
        }
        window->update();
        nameLiveControl(*this, field, window);
        rememberShownText();
        guarded([&] {
            sendFocusNotice(1, field, field, quiet);
            if (stillLive()) {
                // Qt sends no focus-in event to a widget that already has the focus. The detour
                // over the pane makes the reused window lose the focus and gain it again, as if
                // the user had entered another field.
                giveFocus(this);
                if (stillLive()) {
                    giveFocus(window);
                }
            }
        });
        return 1;
    }

    // Stays 0 when there was no live control, and the arrival notice then carries 0 as the field
    // left.
    std::int32_t old = 0;
    if (current) {
        bool accepted = true;
        guarded([&] {
            if (C) {
                accepted = mayLeave(*C);
            } else {
                // A control without a CFieldControl cannot refuse, so its commit counts as
                // accepted.
                current->commitValue();
            }
        });
        if (!stillLive()) {
            return 1;
        }
        old = current->fieldNumber();
        if (!accepted && field != old) {
            guarded([&] { giveFocus(current->fieldWidget()); });
            return 0;
        }
        guarded([&] { sendFocusNotice(0, field, old, quiet); });
        if (!stillLive()) {
            return 1;
        }
        if (field != currentField) {
            if (QWidget* window = current->fieldWidget()) {
                // The geometry must be read before setLive destroys the window. It is widened by
                // one on each side because the control sits that far inside its box, and the strip
                // around it has to be repainted too.
                const QRect g = window->geometry().adjusted(-1, -1, 1, 1);
                viewport()->update(g);
            }
            // After this both C and the old current are dangling; current is cleared so that the
            // code below can test it.
            setLive(nullptr);
            current = nullptr;
        }
    }
    // A disabled target gets no control, and currentField then keeps its former number.
    // rebuildFlag forces a new control even when the field is already the current one.
    if (record.Enabled && (field != currentField || rebuildFlag)) {
        const zPoint o = screenDisplay().origin();
        std::unique_ptr<CFieldControl> made =
            createFieldControl(values_.at(static_cast<std::uint32_t>(field)), record.X1 - o.x - 1,
                               record.Y1 - o.y - 1, record.X2 - o.x + 2, record.Y2 - o.y, record.Type,
                               record.Enabled, record.Length, record.ShowLength, field, modifiedFlag);
        currentField = field;
        // When the factory returns null for an unknown type, the field still becomes the current
        // one but has no live control.
        setLive(made ? std::make_unique<CPaneLiveControl>(std::move(made)) : nullptr);
        current = live_.get();
        nameLiveControl(*this, field, current ? current->fieldWidget() : nullptr);
        rememberShownText();
    }
    if (current) {
        // setLive has moved the generation on, so the value taken at the start no longer serves;
        // the new control is checked against a fresh one.
        const std::uint64_t now = liveGeneration_;
        guarded([&] {
            sendFocusNotice(1, old, field, quiet);
            if (now == liveGeneration_) {
                giveFocus(current->fieldWidget());
            }
        });
    }
    return 1;
}

void CFormInterior::keepFocusInView(std::int32_t dx, std::int32_t dy) {
    const CControlData* current = findRecord(currentField);
    if (!current || !records_) {
        return;
    }
    const zPoint o = screenDisplay().origin();
    const QSize size = viewport()->size();
    // The viewport is expressed in page coordinates, with the scroll step taken off the origin.
    // With origin 100, dy = -50 and a height of 600, the visible strip runs from 150 to 750.
    const zRect visible = zRect{0, 0, size.width(), size.height()}.moved(o.x - dx, o.y - dy);
    if (rectContains(visible, boxOf(*current))) {
        return;
    }
    // The field has gone off at the top, so the first enabled record lying wholly in view takes
    // the focus. If there is none, the focus stays where it is.
    if (current->Y1 < visible.top) {
        for (CControlData& record : *records_) {
            if (record.Enabled != 0 && rectContains(visible, boxOf(record))) {
                // The return must follow at once: the controller may reload the records during the
                // move, which would invalidate the loop's iterator.
                placeFocus(&record, 0, 0);
                return;
            }
        }
        return;
    }
    if (records_->empty()) {
        return;
    }
    // In the other cases, below or to the side, the search runs backwards from the last record, so
    // the last fitting field in record order is taken.
    CControlData* record = &records_->back();
    while (record) {
        if (record->Enabled != 0 && rectContains(visible, boxOf(*record))) {
            placeFocus(record, 0, 0);
            return;
        }
        CControlData* previous = previousRecord(record, false);
        // The walk ends at the start of the list, whether previousRecord answers with null or with
        // the same record.
        if (previous == record) {
            return;
        }
        record = previous;
    }
}

void CFormInterior::copyPageToClipboard() {
    if (!picturePresent_) {
        return;
    }
    const float keptX = zoomX, keptY = zoomY;
    // The copy is made at zoom 1 whatever the user has set. computeScale must run before the sizes
    // below, which use the units per millimetre.
    zoomX = zoomY = 1.0f;
    computeScale();
    // Without a picture the page is taken as A4. At 4 units per millimetre that gives 840 by 1188.
    const double widthMm = picture_ && picture_->hasPicture() ? picture_->width() : 210.0;
    const double heightMm = picture_ && picture_->hasPicture() ? picture_->height() : 297.0;
    const std::int32_t w = static_cast<std::int32_t>(widthMm * unitsPerMmX);
    const std::int32_t h = static_cast<std::int32_t>(heightMm * unitsPerMmY);
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Keeps the window from repainting while the scale and the current display belong to the
    // bitmap.
    setUpdatesEnabled(false);
    auto bitmap = std::make_unique<zBitmapDisplay>(std::max(1, w), std::max(1, h), display());
    // From here until popDisplay, display() is the bitmap, so draw goes there and
    // showsLiveControls answers false. The bitmap must stay alive until it has been popped.
    pushDisplay(*bitmap);
    prepareDisplay();
    invalidateAll(true);
    zBrush white(zColor(255, 255, 255));
    bitmap->fillRect({0, 0, w, h}, white);
    draw(nullptr);
    // The zoom is put back before prepareDisplay runs for the screen, so that the screen is set up
    // with the user's zoom and not with the copy's.
    zoomX = keptX;
    zoomY = keptY;
    popDisplay();
    prepareDisplay();
    if (clipboard) {
        clipboard->setImage(bitmap->image());
    }
    bitmap.reset();
    setUpdatesEnabled(true);
}

RWCString CFormInterior::controlFilePath(std::int32_t pageKey) {
    return pageFileRWName(PAGE_CONTROLS, pageKey);
}

RWCString CFormInterior::graphicsFilePath(std::int32_t pageKey) {
    return pageFileRWName(PAGE_GRAPHICS, pageKey);
}

RWCString CFormInterior::pictureFilePath(std::int32_t pageKey) {
    return pageFileRWName(PAGE_PICTURE, pageKey);
}

void CFormInterior::displayRoundRect(std::int32_t left, std::int32_t top, std::int32_t right,
                                     std::int32_t bottom, std::int32_t cornerWidth,
                                     std::int32_t cornerHeight) {
    // Draws on whichever display is current, so during a page copy the shape goes into the bitmap.
    display()->roundRect(left, top, right, bottom, cornerWidth, cornerHeight);
}
