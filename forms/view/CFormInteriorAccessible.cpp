#include "forms/view/CFormInteriorAccessible.h"

#include "forms/view/CFormInterior.h"
#include "forms/view/CTextFields.h"
#include "forms/view/PaneFieldValues.h"

#include "forms/model/FieldTypes.h"

#include "core/FieldText.h"

#include "platform/kit/qt/QtText.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

namespace {

// One child of the page: a fixed text of the graphics (by its place in the list) or a field (by
// its number).
struct PageEntry {
    bool field = false;
    std::size_t item = 0;
    std::int32_t fieldNo = 0;
    zRect box; // page coordinates, for the reading order
};

const CGraphicItem* textItem(const CFormInterior& pane, std::size_t index) {
    const CGraphicsDlist* items = pane.graphicItems();
    if (!items || index >= items->size()) {
        return nullptr;
    }
    auto it = items->begin();
    std::advance(it, static_cast<std::ptrdiff_t>(index));
    return it->getKind() == CGraphicItem::TEXT ? &*it : nullptr;
}

const CControlData* fieldRecord(const CFormInterior& pane, std::int32_t fieldNo) {
    const CControlDlist* records = pane.controlRecords();
    if (!records) {
        return nullptr;
    }
    for (const CControlData& record : *records) {
        if (record.ControlNo == fieldNo) {
            return &record;
        }
    }
    return nullptr;
}

// What the program's pictures stand for, as a person hears them; a picture not listed is read by its
// file's name.
QString pictureName(const QString& file) {
    static const std::pair<const char*, const char*> kNames[] = {
        {"sortpilASC", "Sorterad stigande"},
        {"sortpilDESC", "Sorterad fallande"},
        {"RAPP_refresh", "Ändra"},
        {"RAPP_delete", "Ta bort"},
        {"gul_refresh", "Ändra"},
        {"gul_delete", "Ta bort"},
        {"inv_refresh", "Ändra"},
        {"green", "Finns"},
        {"open", "Öppna"},
        {"arrow_first_line_normal", "Första sidan"},
        {"arrow_last_line_normal", "Sista sidan"},
        {"arrow_prev_page_normal", "Föregående sida"},
        {"arrow_next_page_normal", "Nästa sida"},
        {"arrow_prev_line_normal", "Föregående rad"},
        {"arrow_next_line_normal", "Nästa rad"},
        {"bokf", "Bokföring"},
        {"lon", "Lön"},
        {"bokslut", "Bokslut"},
        {"dekl", "Deklaration"},
        {"programval", "Programval"},
        {"anstand_blankett", "Anståndsblankett"},
        {"anstand_filer", "Anståndsfiler"},
        {"anstand_guide", "Anståndsguide"},
        {"anstand_manuell", "Manuellt anstånd"},
        {"logo", "Logotyp"},
    };
    for (const auto& [name, text] : kNames) {
        if (file.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
            return QString::fromUtf8(text);
        }
    }
    return file;
}

// A page's texts and values are drawn as they are, with no mnemonics: an "&" in a client's name is
// read as it is shown.
QString oneLine(const RWCString& text) {
    return toQString(text).simplified();
}

// The caption of the page the pane shows, from the header of its graphics.
QString pageCaption(const CFormInterior& pane) {
    if (!pane.accessibleName().isEmpty()) {
        return pane.accessibleName();
    }
    if (const CGraphicsDlist* items = pane.graphicItems()) {
        for (const CGraphicItem& item : *items) {
            if (item.getKind() == CGraphicItem::HEADER && !item.getCaption().isNull()) {
                return oneLine(CFormInterior::makeCaption(item.getCaption(), pane.copyNo()));
            }
        }
    }
    return QString();
}

bool isFixedField(const CControlData& record) {
    return !record.Enabled && (record.Type & (HYPERLINK_FIELD | BUTTON_FIELD | BITMAPBUTTON_FIELD)) == 0;
}

bool inRowOf(const CControlData& record, std::int32_t top, std::int32_t bottom) {
    return top < record.Y2 && record.Y1 < bottom;
}

// The text a caption field shows: its value, or its default text when the form wrote none.
QString captionText(const CFormInterior& pane, const CControlData& caption) {
    const bool hasValue =
        caption.ControlNo >= 0 && static_cast<std::uint32_t>(caption.ControlNo) < pane.fieldValues().size();
    const QString shown = hasValue ? oneLine(pane.getValueText(caption.Type, caption.ControlNo)) : QString();
    return shown.isEmpty() ? oneLine(caption.getText()) : shown;
}

// The text of a caption field a form class writes beside a field (a fixed field, neither link nor
// button, nearest on its left in its row), for a field without a fixed text as its label.
QString captionField(const CFormInterior& pane, const CControlData& record) {
    const CControlDlist* records = pane.controlRecords();
    if (!records) {
        return QString();
    }
    const CControlData* caption = nullptr;
    for (const CControlData& other : *records) {
        // A picture (a sort arrow) holds the path of its file: it captions nothing.
        if (isFixedField(other) && !(other.Type & BITMAP_FIELD) && inRowOf(record, other.Y1, other.Y2) &&
            other.X2 <= record.X1 && (!caption || other.X1 > caption->X1)) {
            caption = &other;
        }
    }
    return caption ? captionText(pane, *caption) : QString();
}

// The caption of a check box written on its right, as on any desktop: the fixed text or caption
// field that starts right after the box in its row (within a box's height of it).
QString rightCaption(const CFormInterior& pane, const CControlData& record) {
    const std::int32_t reach = std::max(1, record.Y2 - record.Y1);
    const auto beside = [&](std::int32_t left) {
        return left >= record.X2 - reach / 4 && left - record.X2 <= reach;
    };
    std::int32_t nearest = 0;
    QString caption;
    if (const CGraphicsDlist* items = pane.graphicItems()) {
        for (const CGraphicItem& item : *items) {
            const bool fixedText =
                item.getKind() == CGraphicItem::TEXT || item.getKind() == CGraphicItem::SCREEN_TEXT;
            const QString text = fixedText ? oneLine(item.getText()) : QString();
            if (!text.isEmpty() && inRowOf(record, item.getY1(), item.getY2()) && beside(item.getX1()) &&
                (caption.isEmpty() || item.getX1() < nearest)) {
                caption = text;
                nearest = item.getX1();
            }
        }
    }
    if (const CControlDlist* records = pane.controlRecords()) {
        for (const CControlData& other : *records) {
            if (&other == &record || !isFixedField(other) || !inRowOf(record, other.Y1, other.Y2) ||
                !beside(other.X1) || (!caption.isEmpty() && other.X1 >= nearest)) {
                continue;
            }
            const QString text = captionText(pane, other);
            if (!text.isEmpty()) {
                caption = text;
                nearest = other.X1;
            }
        }
    }
    return caption;
}

// The fixed text (printed or shown on the screen only) a person reads as a field's label: for a
// check box the caption right after it; else the nearest on its left in its row, else the nearest right
// above it. In a table of fields (other fields between the row's text and this one, under a column's
// heading) the row's text and the column's heading together.
QString fieldLabel(const CFormInterior& pane, const CControlData& record) {
    const CGraphicsDlist* items = pane.graphicItems();
    if (!items) {
        return QString();
    }
    if (fieldTypeCode(record.Type) == CHECK_BOX) {
        const QString caption = rightCaption(pane, record);
        if (!caption.isEmpty()) {
            return caption;
        }
    }
    const CGraphicItem* left = nullptr;
    const CGraphicItem* above = nullptr;
    const CGraphicItem* heading = nullptr;
    const std::int32_t rowHeight = std::max(1, record.Y2 - record.Y1);
    for (const CGraphicItem& item : *items) {
        // A text shown on the screen only labels a field there as a printed one does.
        const bool fixedText =
            item.getKind() == CGraphicItem::TEXT || item.getKind() == CGraphicItem::SCREEN_TEXT;
        if (!fixedText || oneLine(item.getText()).isEmpty()) {
            continue;
        }
        const bool sameRow = item.getY1() < record.Y2 && record.Y1 < item.getY2();
        if (sameRow && item.getX2() <= record.X1 + rowHeight && item.getX1() < record.X1 &&
            (!left || item.getX1() > left->getX1())) {
            left = &item;
        }
        const bool column = item.getX1() < record.X2 && record.X1 < item.getX2();
        const std::int32_t gap = record.Y1 - item.getY2();
        if (column && gap >= -rowHeight / 4 && gap <= 2 * rowHeight &&
            (!above || item.getY2() > above->getY2())) {
            above = &item;
        }
        // The column's heading is the nearest text above the field in its column; of two as near,
        // the one that shares the most of the field's width.
        const auto shared = [&](const CGraphicItem& text) {
            return std::min(text.getX2(), record.X2) - std::max(text.getX1(), record.X1);
        };
        if (column && gap >= -rowHeight / 4 &&
            (!heading || item.getY2() > heading->getY2() ||
             (item.getY2() == heading->getY2() && shared(item) > shared(*heading)))) {
            heading = &item;
        }
    }
    // A heading heads the fields right under it: from the field up through the column's fields, no
    // gap of more than three rows to the heading (a page's title above a lone row heads nothing).
    if (heading && pane.controlRecords()) {
        std::int32_t top = record.Y1;
        for (bool climbed = true; climbed;) {
            climbed = false;
            for (const CControlData& other : *pane.controlRecords()) {
                const bool column = other.X1 < record.X2 && record.X1 < other.X2;
                if (column && other.Y1 < top && other.Y2 <= top + rowHeight / 4 &&
                    top - other.Y2 <= 3 * rowHeight) {
                    top = other.Y1;
                    climbed = true;
                }
            }
        }
        if (top - heading->getY2() > 3 * rowHeight) {
            heading = nullptr;
        }
    }
    bool inTable = false;
    if (left && pane.controlRecords()) {
        for (const CControlData& other : *pane.controlRecords()) {
            const bool sameRow = other.Y1 < record.Y2 && record.Y1 < other.Y2;
            if (other.ControlNo != record.ControlNo && sameRow && other.X1 > left->getX1() &&
                other.X1 < record.X1) {
                inTable = true;
            }
            // A text with a field in its own row labels that row: it heads no column.
            if (heading && inRowOf(other, heading->getY1(), heading->getY2())) {
                heading = nullptr;
            }
        }
    }
    // A column's heading stands right of the rows' texts; a text over them both heads a section.
    if (inTable && heading && heading->getX1() >= left->getX2()) {
        return oneLine(left->getText()) + u' ' + oneLine(heading->getText());
    }
    const CGraphicItem* label = left ? left : above;
    return label ? oneLine(label->getText()) : captionField(pane, record);
}

bool isLink(std::uint32_t type) {
    return (type & HYPERLINK_FIELD) != 0;
}

bool isButton(std::uint32_t type) {
    return (type & (BUTTON_FIELD | BITMAPBUTTON_FIELD)) != 0;
}

class PageEntryAccessible : public QAccessibleInterface,
                            public QAccessibleActionInterface,
                            public QAccessibleTextInterface {
public:
    PageEntryAccessible(CFormInterior* pane, const PageEntry& entry) : pane_(pane), entry_(entry) {}

    bool isValid() const override {
        return pane_ && (entry_.field ? fieldRecord(*pane_, entry_.fieldNo) != nullptr
                                      : textItem(*pane_, entry_.item) != nullptr);
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return pane_ ? pane_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return pane_ ? QAccessible::queryAccessibleInterface(pane_->viewport()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QAccessible::Role role() const override {
        const CControlData* record = entry_.field && pane_ ? fieldRecord(*pane_, entry_.fieldNo) : nullptr;
        if (!record) {
            return QAccessible::StaticText;
        }
        if (isLink(record->Type)) {
            return QAccessible::Link;
        }
        if (isButton(record->Type) || pressablePicture(*record)) {
            return QAccessible::Button;
        }
        switch (fieldTypeCode(record->Type)) {
        case CHECK_BOX:
            return QAccessible::CheckBox;
        case COMBOBOX_FIELD:
        case COMBOBOXFULL_FIELD:
            return QAccessible::ComboBox;
        case GRAPHICS_FIELD:
        case TABLE_FIELD:
            return QAccessible::Graphic;
        default:
            return record->Enabled ? QAccessible::EditableText : QAccessible::StaticText;
        }
    }

    QString text(QAccessible::Text t) const override {
        if (!pane_) {
            return QString();
        }
        if (!entry_.field) {
            const CGraphicItem* item = textItem(*pane_, entry_.item);
            return item && (t == QAccessible::Name || t == QAccessible::Value) ? oneLine(item->getText())
                                                                               : QString();
        }
        const CControlData* record = fieldRecord(*pane_, entry_.fieldNo);
        if (!record) {
            return QString();
        }
        const QString value = valueOf(*record);
        switch (t) {
        case QAccessible::Name: {
            // A link, a button and a fixed field are read by what they show; an input field by its
            // label, or by its value when it has none.
            // A picture the form acts on when it is clicked is named by what the click does.
            if (pressablePicture(*record)) {
                const QString help = helpTextOf(*record);
                if (!help.isEmpty()) {
                    return help;
                }
            }
            const bool shows = isLink(record->Type) || isButton(record->Type) || !record->Enabled;
            // Links that all show one word ("Öppna") are told apart by the form's help text, when
            // it says the same more fully ("Öppna Checklista struktur").
            if (isLink(record->Type) && !value.isEmpty()) {
                const QString help = helpTextOf(*record);
                if (help.startsWith(value) && help.size() > value.size()) {
                    return help;
                }
            }
            if (shows && !value.isEmpty()) {
                return value;
            }
            const QString label = fieldLabel(*pane_, *record);
            return label.isEmpty() ? value : label;
        }
        case QAccessible::Value:
            return value;
        default:
            return QString();
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!pane_) {
            return QRect();
        }
        zRect box = entry_.box;
        if (entry_.field) {
            if (const CControlData* record = fieldRecord(*pane_, entry_.fieldNo)) {
                box = {record->X1, record->Y1, record->X2, record->Y2};
            }
        } else if (const CGraphicItem* item = textItem(*pane_, entry_.item)) {
            box = {item->getX1(), item->getY1(), item->getX2(), item->getY2()};
        }
        const zPoint o = pane_->screenDisplay().origin();
        const QPoint topLeft = pane_->viewport()->mapToGlobal(QPoint(box.left - o.x, box.top - o.y));
        return QRect(topLeft, QSize(std::max(1, box.width()), std::max(1, box.height())));
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        if (!pane_) {
            s.invalid = true;
            return s;
        }
        const QRect shown(pane_->viewport()->mapToGlobal(QPoint(0, 0)), pane_->viewport()->size());
        const QRect place = rect();
        s.invisible = !pane_->viewport()->isVisible();
        s.offscreen = !shown.intersects(place);
        if (!entry_.field) {
            s.readOnly = true;
            return s;
        }
        const CControlData* record = fieldRecord(*pane_, entry_.fieldNo);
        if (!record) {
            s.invalid = true;
            return s;
        }
        const CControlData copy = *record;
        if (!pane_->fieldShownOnScreen(copy)) {
            s.invisible = true;
        }
        record = fieldRecord(*pane_, copy.ControlNo);
        if (!record) {
            s.invalid = true;
            return s;
        }
        if (isLink(record->Type)) {
            s.linked = true;
            s.focusable = true;
        } else if (isButton(record->Type) || record->Enabled) {
            s.focusable = true;
        }
        const bool pressable = pressablePicture(*record);
        if (!record->Enabled && !isLink(record->Type) && !isButton(record->Type) && !pressable) {
            s.readOnly = true;
            // A fixed field without a value shows nothing.
            s.invisible = s.invisible || valueOf(*record).isEmpty();
        }
        if (fieldTypeCode(record->Type) == CHECK_BOX) {
            s.checkable = true;
            s.checked = !valueOf(*record).isEmpty();
        }
        if (pane_->currentField == record->ControlNo) {
            s.focused = pane_->hasFocus() || pane_->viewport()->hasFocus();
        }
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface) {
            return static_cast<QAccessibleActionInterface*>(this);
        }
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return nullptr;
    }

    // ---- Actions: a link or button presses, a field takes the focus.
    QStringList actionNames() const override {
        const CControlData* record = entry_.field && pane_ ? fieldRecord(*pane_, entry_.fieldNo) : nullptr;
        if (!record) {
            return {};
        }
        if (isLink(record->Type) || isButton(record->Type) || pressablePicture(*record)) {
            return {pressAction()};
        }
        if (fieldTypeCode(record->Type) == CHECK_BOX && record->Enabled) {
            return {toggleAction(), setFocusAction()};
        }
        return record->Enabled ? QStringList{setFocusAction()} : QStringList{};
    }
    void doAction(const QString& action) override {
        const CControlData* record = entry_.field && pane_ ? fieldRecord(*pane_, entry_.fieldNo) : nullptr;
        if (!record) {
            return;
        }
        const bool toggles =
            action == toggleAction() && fieldTypeCode(record->Type) == CHECK_BOX && record->Enabled;
        const bool presses = action == pressAction() &&
                             (isLink(record->Type) || isButton(record->Type) || pressablePicture(*record));
        if (toggles || presses) {
            pane_->clickField(record->ControlNo);
        } else if (action == setFocusAction() && record->Enabled) {
            pane_->placeFocus(pane_->findRecord(record->ControlNo), 0, 0);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // ---- The shown text, read only.
    QString shown() const {
        return text(entry_.field && role() != QAccessible::Link && role() != QAccessible::Button
                        ? QAccessible::Value
                        : QAccessible::Name);
    }
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override {
        const QString all = shown();
        start = std::clamp(start, 0, static_cast<int>(all.size()));
        end = end < 0 ? static_cast<int>(all.size()) : std::clamp(end, start, static_cast<int>(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(shown().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return QString();
    }

private:
    // A fixed picture that the form acts on when it is clicked (a row's pencil or cross): the form
    // answers its hover, as it does to set the pointing hand over it.
    bool pressablePicture(const CControlData& record) const {
        if (!pane_ || record.Enabled || !(record.Type & BITMAP_FIELD) || isLink(record.Type) ||
            isButton(record.Type) || valueOf(record).isEmpty()) {
            return false;
        }
        ProcessRecord hover;
        hover.id = record.ControlNo;
        hover.code = PROCESS_HOVER;
        return pane_->sendProcess(hover) != 0;
    }
    QString helpTextOf(const CControlData& record) const {
        RWCString help;
        ProcessRecord ask;
        ask.id = record.ControlNo;
        ask.code = PROCESS_HELP_TEXT;
        ask.text = &help;
        return pane_ && pane_->sendProcess(ask) != 0 ? oneLine(help) : QString();
    }

    QString valueOf(const CControlData& record) const {
        const CFieldValueTable& values = pane_->fieldValues();
        if (record.ControlNo < 0 || static_cast<std::uint32_t>(record.ControlNo) >= values.size()) {
            return oneLine(record.getText());
        }
        RWCString text = pane_->getValueText(record.Type, record.ControlNo);
        // A value with a format block shows only the block's text; a plain value is read whole.
        if (startsWithCurrencySign(text) && hasFormatBlock(values, record.ControlNo)) {
            RWCString block;
            removeCurrencySign(text, block);
            text = textOfFormatBlock(block);
        }
        QString value = oneLine(text);
        if (value.isEmpty()) {
            value = oneLine(record.getText());
        }
        // A picture field holds the path of its picture: a person hears the picture's name, not
        // where it lies.
        if ((record.Type & BITMAP_FIELD) && !value.isEmpty()) {
            value = pictureName(QFileInfo(value).completeBaseName());
        }
        return value;
    }

    QPointer<CFormInterior> pane_;
    PageEntry entry_;
};

// The live control of a check box is an edit that holds "X" or nothing: a screen reader hears a
// check box, ticked or not, that toggles.
class LiveCheckBoxAccessible : public QAccessibleWidget {
public:
    explicit LiveCheckBoxAccessible(CCheckBox* box) : QAccessibleWidget(box, QAccessible::CheckBox) {
        addControllingSignal(QStringLiteral("textChanged(QString)"));
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = box()->isTicked();
        return s;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return QString();
        }
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override {
        return {QAccessibleActionInterface::toggleAction(), QAccessibleActionInterface::pressAction(),
                QAccessibleActionInterface::setFocusAction()};
    }
    void doAction(const QString& action) override {
        if (action == QAccessibleActionInterface::toggleAction() ||
            action == QAccessibleActionInterface::pressAction()) {
            box()->toggle();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

private:
    CCheckBox* box() const { return static_cast<CCheckBox*>(widget()); }
};

// The page's surface (the pane's viewport) with the page's texts and fields as children.
class PageAccessible : public QAccessibleWidget {
public:
    PageAccessible(QWidget* viewport, CFormInterior* pane)
        : QAccessibleWidget(viewport, QAccessible::Pane), pane_(pane) {}
    ~PageAccessible() override { forget(); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && pane_) {
            return pageCaption(*pane_);
        }
        return QAccessibleWidget::text(t);
    }

    int childCount() const override {
        refresh();
        return static_cast<int>(entries_.size());
    }
    QAccessibleInterface* child(int index) const override {
        refresh();
        if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) {
            return nullptr;
        }
        const PageEntry& entry = entries_[static_cast<std::size_t>(index)];
        if (QWidget* live = liveWidgetOf(entry)) {
            return QAccessible::queryAccessibleInterface(live);
        }
        return QAccessible::accessibleInterface(ids_[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        refresh();
        if (!child) {
            return -1;
        }
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            QWidget* live = liveWidgetOf(entries_[i]);
            if ((live && child->object() == live) || QAccessible::accessibleInterface(ids_[i]) == child) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const int n = childCount();
        for (int i = 0; i < n; ++i) {
            QAccessibleInterface* face = child(i);
            if (face && face->rect().contains(x, y)) {
                return face;
            }
        }
        return nullptr;
    }

private:
    QWidget* liveWidgetOf(const PageEntry& entry) const {
        if (!entry.field || !pane_) {
            return nullptr;
        }
        CPaneFieldControl* live = pane_->liveControl();
        if (!live || live->fieldNumber() != entry.fieldNo) {
            return nullptr;
        }
        QWidget* widget = live->fieldWidget();
        nameLiveControl(*pane_, entry.fieldNo, widget);
        return widget;
    }

    // The entries follow the page: built again when the page's records or graphics were loaded anew.
    void refresh() const {
        if (!pane_) {
            forget();
            return;
        }
        const CGraphicsDlist* items = pane_->graphicItems();
        const CControlDlist* records = pane_->controlRecords();
        const auto signature = std::make_tuple(
            pane_->pageKey(), pane_->copyNo(), pane_->recordsGeneration(), static_cast<const void*>(items),
            items ? items->size() : 0, static_cast<const void*>(records), records ? records->size() : 0);
        if (built_ && signature == signature_) {
            return;
        }
        forget();
        built_ = true;
        signature_ = signature;
        if (items) {
            std::size_t index = 0;
            for (const CGraphicItem& item : *items) {
                if (item.getKind() == CGraphicItem::TEXT && !oneLine(item.getText()).isEmpty()) {
                    entries_.push_back(
                        {false, index, 0, {item.getX1(), item.getY1(), item.getX2(), item.getY2()}});
                }
                ++index;
            }
        }
        if (records) {
            for (const CControlData& record : *records) {
                entries_.push_back({true, 0, record.ControlNo, {record.X1, record.Y1, record.X2, record.Y2}});
            }
        }
        // Reading order: by rows from the top, left to right within a row.
        std::stable_sort(entries_.begin(), entries_.end(), [](const PageEntry& a, const PageEntry& b) {
            const bool sameRow = a.box.top < b.box.bottom && b.box.top < a.box.bottom;
            if (!sameRow) {
                return a.box.top < b.box.top;
            }
            return a.box.left < b.box.left;
        });
        for (const PageEntry& entry : entries_) {
            ids_.push_back(QAccessible::registerAccessibleInterface(new PageEntryAccessible(pane_, entry)));
        }
    }
    void forget() const {
        for (QAccessible::Id id : ids_) {
            QAccessible::deleteAccessibleInterface(id);
        }
        ids_.clear();
        entries_.clear();
        built_ = false;
    }

    QPointer<CFormInterior> pane_;
    mutable bool built_ = false;
    mutable std::tuple<std::int32_t, std::int32_t, std::uint64_t, const void*, std::size_t, const void*,
                       std::size_t>
        signature_;
    mutable std::vector<PageEntry> entries_;
    mutable std::vector<QAccessible::Id> ids_;
};

// The pane around the page (its scroll bars and the page's surface), named by the page's caption.
class PaneFrameAccessible : public QAccessibleWidget {
public:
    explicit PaneFrameAccessible(CFormInterior* pane) : QAccessibleWidget(pane, QAccessible::Pane) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return pageCaption(*static_cast<CFormInterior*>(widget()));
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* paneAccessible(const QString&, QObject* object) {
    if (!object || !object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (auto* box = dynamic_cast<CCheckBox*>(widget)) {
        return new LiveCheckBoxAccessible(box);
    }
    if (auto* pane = dynamic_cast<CFormInterior*>(widget)) {
        return new PaneFrameAccessible(pane);
    }
    auto* pane = dynamic_cast<CFormInterior*>(widget->parentWidget());
    if (pane && pane->viewport() == widget) {
        return new PageAccessible(widget, pane);
    }
    return nullptr;
}

} // namespace

void nameLiveControl(const CFormInterior& pane, std::int32_t fieldNo, QWidget* widget) {
    const CControlData* record = widget ? fieldRecord(pane, fieldNo) : nullptr;
    if (!record) {
        return;
    }
    // A check box's control is read as a check box: an interface made for it while it was still
    // being built (as a plain edit) is dropped so that the factory makes the right one.
    if (dynamic_cast<CCheckBox*>(widget)) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        if (face && !dynamic_cast<LiveCheckBoxAccessible*>(face)) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(face));
        }
    }
    // One control serves field after field of its kind: it takes the name of each.
    const QString name = fieldLabel(pane, *record);
    if (widget->accessibleName() != name) {
        widget->setAccessibleName(name);
    }
    // The edit part of an editable combo box takes the focus itself: it reads as the box.
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit()) {
        combo->lineEdit()->setAccessibleName(name);
    }
}

void installPaneAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(paneAccessible);
        return true;
    }();
    static_cast<void>(installed);
}
