// The mouse over the page pane: the help pop-up over a field, the hover marks of links and buttons,
// the cursor, the page drag, clicks and right clicks on fields with their small menus, and the
// developer's field-number mode with its form information and menu.

#include "forms/view/CFormInterior.h"

#include "core/SoundFiles.h"
#include "forms/view/CButtonFields.h"
#include "forms/view/CEmfControl.h"
#include "forms/view/CTextFields.h"
#include "forms/view/CToolHelper.h"

#include "forms/model/FieldTypes.h"

#include "core/FilesAndPaths.h"
#include "core/NumberText.h"
#include "core/SwedishText.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zControl.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include <cstdlib>

namespace {

// The cursors by their ids: 0 arrow, 1 text, 2 link, 4 grab.
QCursor cursorOf(std::int32_t id) {
    switch (id) {
    case 1:
        return QCursor(Qt::IBeamCursor);
    case 2:
        return QCursor(Qt::PointingHandCursor);
    case 4:
        return QCursor(Qt::OpenHandCursor);
    default:
        return QCursor(Qt::ArrowCursor);
    }
}

constexpr std::uint32_t kClickableBits = BUTTON_FIELD | BITMAPBUTTON_FIELD;
// Links are in this mask but not in the clickable one above. That difference lets leftButtonDown
// pick out links, which have no control that reports a click for them.
constexpr std::uint32_t kHoverBits = HYPERLINK_FIELD | BUTTON_FIELD | BITMAPBUTTON_FIELD;

// The developers whose names the developer menu shows by their login names. None are known here;
// the administrator's login stands for nobody in particular.
RWCString developerName(const RWCString& login) {
    if (toLowerSwedish(login) == "administrator") {
        return "Okänd utvecklare"_cp;
    }
    return login;
}

RWCString flagText(bool on) {
    return on ? "True" : "False";
}

RWCString row(const char* label, int tabs, const RWCString& value) {
    return RWCString(label) + RWCString('\t', static_cast<std::size_t>(tabs)) + "= " + value + "\n";
}

RWCString row(const char* label, int tabs, std::int64_t value) {
    return row(label, tabs, RWCString(std::to_string(value)));
}

} // namespace

// Packs the request for the controller. Coordinates are cut to 16 bits, so values outside 0 to
// 65535 wrap round. When text is given, the record carries a pointer to the caller's string, which
// must outlive the call; mouseMoved gets its help text this way.
std::int32_t CFormInterior::sendFieldProcess(std::uint32_t code, std::int32_t fieldNo, std::int32_t px,
                                             std::int32_t py, RWCString* text) {
    ProcessRecord record;
    record.x = static_cast<std::uint16_t>(px);
    record.y = static_cast<std::uint16_t>(py);
    record.id = fieldNo;
    record.code = code;
    record.text = text;
    return sendProcess(record);
}

// Keeps hoveredField and hoverRect in step and asks for repainting where the mark was and where it
// is going. Null clears the mark, and field number 0 means that nothing is marked.
void CFormInterior::setHover(const CControlData* record) {
    const zPoint o = screenDisplay().origin();
    if (!record) {
        if (hoveredField != 0) {
            viewport()->update(
                QRect(hoverRect.left, hoverRect.top, hoverRect.width() + 1, hoverRect.height() + 1));
            hoverRect = {};
            hoveredField = 0;
        }
        return;
    }
    if (hoveredField != record->ControlNo) {
        // Records are in page coordinates, while viewport updates need pane coordinates, so the
        // scroll origin is taken off.
        const zRect box{record->X1 - o.x, record->Y1 - o.y, record->X2 - o.x, record->Y2 - o.y};
        viewport()->update(QRect(box.left, box.top, box.width() + 1, box.height() + 1));
        // The old box must be updated before hoverRect is overwritten, otherwise the mark would
        // stay on the field just left.
        viewport()->update(
            QRect(hoverRect.left, hoverRect.top, hoverRect.width() + 1, hoverRect.height() + 1));
        hoverRect = box;
    }
    hoveredField = record->ControlNo;
}

std::int32_t CFormInterior::mouseMoved(std::int32_t px, std::int32_t py) {
    if (pickMode) {
        // Moves of up to 10 pixels are swallowed without touching mouseX and mouseY, so slow
        // movement adds up until it passes the threshold instead of being lost.
        if (std::abs(px - mouseX) > 10 || std::abs(py - mouseY) > 10) {
            // Old position minus new, so the page follows the hand: dragging from 100 to 85 gives
            // a step of 15.
            const std::int32_t dx = mouseX - px, dy = mouseY - py;
            mouseX = px;
            mouseY = py;
            if (scroller_) {
                scroller_->dragStep(dx, dy);
            }
            viewport()->repaint();
            return 1;
        }
        return 0;
    }
    const CControlData* found = recordAt(px, py);
    if (!found) {
        // Field number 0 tells the controller that the mouse is over no field.
        sendFieldProcess(PROCESS_HOVER, 0);
        hidePopupText();
        setCursorShape(cursorOf(0), 0);
        if (picturePresent_) {
            setHover(nullptr);
        }
        return 0;
    }
    // The controller hears of the move below and may load the page's records afresh meanwhile.
    const CControlData record = *found;
    const std::int32_t fieldNo = record.ControlNo;
    // Closing the pop-up of another field first lets the tests of popup_ below mean "no pop-up for
    // this field yet".
    if (popup_ && popup_->id() != fieldNo) {
        hidePopupText();
    }
    // Looked up afresh at each use, because a message to the controller in between may have
    // replaced or dropped the live control.
    auto liveWindow = [this]() -> QWidget* {
        CPaneFieldControl* live = getCurrentControl();
        return live ? live->fieldWidget() : nullptr;
    };
    auto overLive = [&](QWidget* window) {
        return window && window->geometry().adjusted(0, 0, 1, 1).contains(QPoint(px, py));
    };
    if (!fieldNumberMode) {
        if (!overLive(liveWindow())) {
            RWCString text;
            // The controller is asked at each move outside the live control, even while a pop-up
            // is open; its answer is shown only if none is.
            if (sendFieldProcess(PROCESS_HELP_TEXT, fieldNo, 0, 0, &text) != 0 && !popup_) {
                showPopupText(fieldNo, text);
            }
        }
    } else if (!popup_) {
        showPopupText(fieldNo, record.getDefinitionLine() + "  Value: " + getValueText(record.Type, fieldNo));
    }
    if (picturePresent_) {
        setHover((record.Type & kHoverBits) ? &record : nullptr);
    }
    if (sendFieldProcess(PROCESS_HOVER, fieldNo) != 0) {
        QWidget* window = liveWindow();
        if (overLive(window)) {
            // The live control's window lies on top of the pane and has its own cursor, so setting
            // the pane's cursor would not show there.
            window->setCursor(cursorOf(2));
        } else {
            setCursorShape(cursorOf(2), 2);
        }
        return 1;
    }
    // A link or a button takes its click whatever the form answers here (a click on it always
    // reaches the form), so it always shows the link cursor.
    if (record.Type & kHoverBits) {
        setCursorShape(cursorOf(2), 2);
    } else if (record.Enabled) {
        // A disabled field that is neither link nor button leaves the cursor as it was.
        setCursorShape(cursorOf(1), 1);
    }
    // A move over the live control is the control's own as well.
    return 0;
}

// Handles a press in this order: empty page, field-number mode, the controller's own handling,
// focus, and last the control under the mouse. A result of 1 means that the press was used here.
std::int32_t CFormInterior::leftButtonDown(std::int32_t px, std::int32_t py) {
    const CControlData* found = recordAt(px, py);
    if (!found) {
        // A press beside the fields starts dragging the page. The position stored here is what
        // mouseMoved measures its first step from.
        setCursorShape(cursorOf(4), 4);
        pickMode = 1;
        mouseX = px;
        mouseY = py;
        return 1;
    }
    if (fieldNumberMode) {
        services().messageBox(formInformation(*found), getModuleFileTitle(), MB_ICONINFORMATION);
        return 1;
    }
    // Copied out before the controller is told of the click, since it may reload the page and
    // leave found pointing into a list that is gone.
    const std::int32_t fieldNo = found->ControlNo;
    const std::int32_t enabled = found->Enabled;
    const std::uint32_t type = found->Type;
    // One click runs its action once, whatever the controller answers: a controller that answers
    // the click has run the action, and the one change that follows only tells it of the click; one
    // that answers 0 gets the click as the change of a link or a button, which is then its action.
    std::int32_t result = 0;
    const bool handled = sendFieldProcess(PROCESS_CLICK, fieldNo, px, py) != 0;
    const auto tellChange = [this, fieldNo, handled] {
        ProcessRecord change;
        change.id = fieldNo;
        change.code = PROCESS_FIELD_CHANGED;
        change.afterHandledClick = handled;
        sendProcess(change);
    };
    if (handled) {
        clickedField = fieldNo;
        tellChange();
        result = 1;
    }
    // A link has no click of its own to report; a button reports its own below.
    const bool linkUntold = !handled && (type & HYPERLINK_FIELD) && !(type & kClickableBits);
    // A disabled field takes no focus and passes nothing on to a control, but a link the
    // controller did not handle still has its click told as a change.
    if (!enabled) {
        if (linkUntold) {
            tellChange();
            return 1;
        }
        return result;
    }
    CPaneFieldControl* before = getCurrentControl();
    // From here the result says whether the press moves to another field; it replaces the value
    // set when the controller handled the click.
    result = !before || before->fieldNumber() != fieldNo ? 1 : 0;
    // The record is looked up again by number, because the messages above may have replaced the
    // record list.
    placeFocus(findRecord(fieldNo), 0, 0);
    if (linkUntold) {
        tellChange();
        return 1;
    }
    CPaneFieldControl* live = getCurrentControl();
    // Focus may have been refused or have landed elsewhere, so the control is used only if it
    // belongs to the field that was pressed.
    CFieldControl* control = live && live->fieldNumber() == fieldNo ? live->fieldControl() : nullptr;
    if (!control) {
        return result;
    }
    // A press on a check box ticks or clears it, as on any desktop; a press on the box's own control
    // is toggled by the control after the pane has seen it.
    if (fieldTypeCode(type) == CHECK_BOX && !pressFromControl_) {
        if (auto* box = dynamic_cast<CCheckBox*>(control)) {
            box->toggle();
            return 1;
        }
    }
    // Tells the button whether the controller has already run the action, so the button's own
    // report does not run it a second time.
    const CPaneClick told = handled ? CPaneClick::Handled : CPaneClick::Left;
    if (type & BUTTON_FIELD) {
        if (auto* button = dynamic_cast<CButtonField*>(control)) {
            button->onClick(told);
            return 1;
        }
    }
    if (type & BITMAPBUTTON_FIELD) {
        if (auto* button = dynamic_cast<CBitmapButtonField*>(control)) {
            // A press on the picture button itself clicks it when the button is let go.
            if (!button->isDown()) {
                button->onClick(told);
            } else {
                button->clickToldByPane(told);
            }
            return 1;
        }
    }
    return result;
}

// Presses the middle of the field as if with the mouse. The origin is taken off here because
// recordAt adds it again: X1 = 100 and X2 = 141 with origin 50 give pane position 70. Where
// another record earlier in the list covers that point, that one gets the click.
std::int32_t CFormInterior::clickField(std::int32_t fieldNo) {
    const CControlData* record = findRecord(fieldNo);
    if (!record) {
        return 0;
    }
    const zPoint o = screenDisplay().origin();
    return leftButtonDown((record->X1 + record->X2) / 2 - o.x, (record->Y1 + record->Y2) / 2 - o.y);
}

std::int32_t CFormInterior::rightButtonDown(std::int32_t px, std::int32_t py) {
    playSoundFile(makeSoundPath("click.wav", 1));
    const CControlData* found = recordAt(px, py);
    // After a menu the controller hears of the field clicked, if any, and the chosen item runs as
    // a request.
    auto afterMenu = [this](bool onField, std::int32_t fieldNo, std::int32_t chosen) {
        if (onField) {
            clickedField = fieldNo;
            sendFieldProcess(PROCESS_FIELD_CHANGED, fieldNo);
        }
        if (chosen != 0) {
            RequestRecord request;
            request.id = static_cast<std::uint16_t>(chosen);
            handleCommand(request);
        }
    };
    if (!fieldNumberMode) {
        if (!found) {
            return 0;
        }
        const std::int32_t fieldNo = found->ControlNo;
        const std::uint32_t type = found->Type;
        // Set before the controller is told, so it can already see which field was clicked while
        // it handles the message.
        clickedField = fieldNo;
        if (sendFieldProcess(PROCESS_RIGHT_CLICK, fieldNo, px, py) != 0) {
            sendFieldProcess(PROCESS_FIELD_CHANGED, fieldNo);
            return 1;
        }
        // When the controller declines, table fields are the one kind with a menu of their own
        // outside field-number mode.
        if (fieldTypeCode(type) != TABLE_FIELD) {
            return 0;
        }
        afterMenu(true, fieldNo, showMenu({{11017, "Kopiera diagram"}}, {px, py}));
        return 1;
    }
    std::vector<std::pair<std::int32_t, RWCString>> items;
    const RWCString drawing = drawingFilePath(pageKey_);
    if (!drawing.isNull()) {
        // The heading has id 0, the same value showMenu returns for no choice, so picking it runs
        // nothing. Ids below zero become separator lines.
        items.push_back({0, developerName(getWindowsUserName()) + " kan göra följande:"_cp});
        items.push_back({-1, RWCString()});
        items.push_back({11018, "Starta Visio med " + drawing});
    }
    const std::int32_t fieldNo = found ? found->ControlNo : 0;
    if (found && !found->Enabled) {
        items.push_back({-1, RWCString()});
        items.push_back({11016, "Lås upp fält"_cp});
    }
    // With no items no menu opens, but the controller still hears of the field clicked.
    afterMenu(found != nullptr, fieldNo, items.empty() ? 0 : showMenu(items, {px, py}));
    return 1;
}

// Shows the menu at a point in the pane and waits for the choice. The id travels in the action's
// data; 0 means that the menu was closed without a choice, so real commands need ids other than 0.
std::int32_t CFormInterior::showMenu(const std::vector<std::pair<std::int32_t, RWCString>>& items,
                                     zPoint at) {
    QMenu menu(this);
    for (const auto& [id, text] : items) {
        if (id < 0) {
            menu.addSeparator();
        } else {
            menu.addAction(toQString(text))->setData(id);
        }
    }
    const QPointer<QWidget> self(this);
    QAction* chosen = menu.exec(viewport()->mapToGlobal(QPoint(at.x, at.y)));
    if (!self || !chosen) {
        return 0;
    }
    return chosen->data().toInt();
}

void CFormInterior::toggleFieldNumbers() {
    fieldNumberMode = fieldNumberMode ? 0 : 1;
    if (fieldNumberMode) {
        // The live value must be committed before the loop below overwrites the texts of the child
        // controls, or a field number could be stored as the user's entry.
        commitAndDropLive();
        for (QWidget* child : viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (zControl* control = zControlOf(child)) {
                control->setText(RWCString(std::to_string(control->id())));
            }
        }
    } else {
        // Leaving the mode makes the current field live again first, so that refreshFields can
        // then put its stored value back in place of a number.
        focusCurrentField(1);
        refreshFields();
    }
    invalidateAll(true);
}

// Builds the path from the program's title and the page key and tries the two roots in order:
// title "sendk" with page 12003 is first sought as c:\root\SX\vsd\12003.vsd. A null string comes
// back when neither file exists, and rightButtonDown then leaves the drawing items out of its
// menu.
RWCString CFormInterior::drawingFilePath(std::int32_t pageKey) {
    const RWCString title = getModuleFileTitle();
    RWCString prefix;
    if (title == "fjalor") {
        prefix = "FJ";
    } else if (title == "rovantak") {
        prefix = "RV";
    } else if (title == "morlit") {
        prefix = "MQ";
    } else if (title == "sendk") {
        prefix = "SX";
    }
    const RWCString name = intToString(pageKey) + ".vsd";
    for (const char* root : {"c:\\root\\", "i:\\rootwork\\"}) {
        const RWCString path = RWCString(root) + prefix + "\\vsd\\" + name;
        if (fileExists(path)) {
            return path;
        }
    }
    return RWCString();
}

RWCString CFormInterior::formInformation(const CControlData& record) {
    const std::int32_t fieldNo = record.ControlNo;
    const std::uint32_t type = record.Type;
    RWCString text = "FORM INFORMATION\n";
    text += row("controlFile", 2, controlFilePath(pageKey_));
    if (graphicsFilePresent_) {
        text += row("GRA graphicFile", 1, graphicsFilePath(pageKey_));
    }
    if (picturePresent_) {
        text += row("RGB graphicFile", 1, pictureFilePath(pageKey_));
        text += row("Width in mm", 1, picture_ ? static_cast<std::int64_t>(picture_->width()) : 0);
        text += row("Height in mm", 1, picture_ ? static_cast<std::int64_t>(picture_->height()) : 0);
    }
    // The form number is the page key without its last three digits, so page 12003 belongs to form
    // 12.
    text += row("formNo", 2, pageKey_ / 1000);
    text += row("pageNo", 2, pageKey_);
    text += row("multNo", 2, copyNo_);
    // Widened to 64 bits before multiplying, as the product can exceed 32 bits. Page 12003 and
    // field 7 give 12003007.
    text += row("controlNo", 2, static_cast<std::int64_t>(pageKey_) * 1000 + fieldNo);
    text += row("fieldNo", 2, fieldNo);
    text += "\n";
    text += "CONTROL BASIC INFORMATION\n";
    text += row("X1", 2, record.X1);
    text += row("Y1", 2, record.Y1);
    text += row("X2", 2, record.X2);
    text += row("Y2", 2, record.Y2);
    text += row("type", 2, getTypeName(type));
    text += row("controlNo", 2, record.ControlNo);
    text += row("enabled", 2, flagText(record.Enabled >= 1));
    text += row("length", 2, record.Length);
    text += row("showLength", 1, record.ShowLength);
    text += "\n";
    text += "CONTROL OPTION INFORMATION\n";
    text += row("defaultFilter", 1, flagText((type & DEFAULT_FILTER) != 0));
    text += row("tabMark", 2, flagText((type & TAB_MARK) != 0));
    text += row("noDisplay", 2, flagText((type & NO_DISPLAY) != 0));
    text += row("screenDisplay", 1, flagText((type & SCREEN_DISPLAY) != 0));
    text += row("longDate", 2, flagText((type & LONG_DATE) != 0));
    text += row("noZeroPrint", 1, flagText((type & NO_ZERO_PRINT) != 0));
    text += row("hyperLink", 2, flagText((type & HYPERLINK_FIELD) != 0));
    text += row("forceDecimals", 1, flagText((type & FORCE_DECIMALS) != 0));
    std::int64_t position = 0;
    if (records_) {
        std::int64_t n = 0;
        for (const CControlData& r : *records_) {
            ++n;
            // Finds the record's place in the list, counted from 1. The same object settles it and
            // ends the search; until then the first record with the same number is held as a
            // fallback, for a record that is a copy. The place stays 0 when nothing matches.
            if (&r == &record || (position == 0 && r.ControlNo == record.ControlNo)) {
                position = n;
                if (&r == &record) {
                    break;
                }
            }
        }
    }
    text += row("tabNo", 2, position);
    text += row("fieldPrintMode", 1, flagText((type & FIELD_PRINT_MODE) != 0));
    text += row("bitmap", 2, flagText((type & BITMAP_FIELD) != 0));
    return text;
}
