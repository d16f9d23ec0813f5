#include "forms/view/CComboBoxFields.h"

#include "platform/kit/qt/QtText.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <functional>
#include <utility>

namespace {

// A drop-down with a vertical scroll bar and tab stop.
constexpr std::uint32_t kComboStyle = zStyle::TabStop | zStyle::VScroll;

// The mouse over the edit part of an editable combo box goes where the combo box's own goes.
class EditPartMouse : public QObject {
public:
    using Forward = std::function<bool(QMouseEvent*, bool press)>;
    EditPartMouse(QObject* owner, Forward forward) : QObject(owner), forward_(std::move(forward)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress) {
            return forward_(static_cast<QMouseEvent*>(event), event->type() == QEvent::MouseButtonPress);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Forward forward_;
};

// The keys of an open drop-down list belong to the list: the form window's own keys (Return and
// the arrows walk the fields) would otherwise take them first, and the list could not be set from
// the keyboard.
class PopupKeys : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(event);
            const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
            if (modifiers == Qt::NoModifier || modifiers == Qt::AltModifier) {
                switch (key->key()) {
                case Qt::Key_Up:
                case Qt::Key_Down:
                case Qt::Key_PageUp:
                case Qt::Key_PageDown:
                case Qt::Key_Home:
                case Qt::Key_End:
                case Qt::Key_Return:
                case Qt::Key_Enter:
                case Qt::Key_Escape:
                    // Accepted, the key is the list's; its own handling (Return chooses) follows.
                    key->accept();
                    break;
                default:
                    break;
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

zRect topLine(const zRect& box, int fallbackHeight) {
    const int line = box.height() / 6;
    return {box.left, box.top, box.right, box.top + (line > 0 ? line : fallbackHeight)};
}

} // namespace

CComboBoxField::CComboBoxField(QWidget* parent, const CFieldControlOptions& options)
    : CComboBoxField(parent, options, zControlKind::DropDownList) {}

CComboBoxField::CComboBoxField(QWidget* parent, const CFieldControlOptions& options, zControlKind kind)
    : zComboBox(parent, layoutFor(kind, options.controlNo,
                                  kComboStyle | (options.sorted ? std::uint32_t{zStyle::Sorted} : 0u))),
      CFieldControl(options.modifiedFlag, options.focusNumber), bound_(options.value.text) {
    setStorage(bound_);
    place(topLine(options.box, sizeHint().height()));
    connect(this, &QComboBox::activated, this, [this](int index) { onSelectionChange(index); });
    view()->installEventFilter(new PopupKeys(this));
    if (QLineEdit* edit = lineEdit()) {
        // What the user types stays as typed.
        setCompleter(nullptr);
        edit->setMouseTracking(true);
        edit->installEventFilter(new EditPartMouse(
            this, [this](QMouseEvent* event, bool press) { return forwardMouse(lineEdit(), event, press); }));
    }
}

CComboBoxField::~CComboBoxField() = default;

void CComboBoxField::bind(const CFieldValueRef& value) {
    bound_ = value.text;
    setStorage(bound_);
}

int CComboBoxField::chooseText(const RWCString& text) {
    for (int i = 0; i < entryCount(); ++i) {
        if (entryText(i) == text) {
            setCurrentIndex(i);
            return i;
        }
    }
    return selectString(text);
}

void CComboBoxField::fillChoices() {
    freeChoices();
    if (!hasEventHandler()) {
        return;
    }
    choices_ = std::make_unique<ChoiceList>();
    ChoiceList* list = choices_.get();
    if (!report(PROCESS_FILL_LIST, list) || choices_.get() != list) {
        return;
    }
    std::vector<RWCString> texts;
    texts.reserve(list->entries());
    for (const RWCString* text : *list) {
        if (text) {
            texts.push_back(*text);
        }
    }
    setStrings(texts);
    // Nothing is chosen until the bound text chooses its entry.
    setCurrentIndex(-1);
    load();
    if (list->isEmpty()) {
        freeChoices();
    }
}

void CComboBoxField::load() {
    if (!bound_) {
        return;
    }
    if (bound_->isNull()) {
        for (int i = 0; i < entryCount(); ++i) {
            if (entryText(i).isNull()) {
                setCurrentIndex(i);
                break;
            }
        }
        return;
    }
    chooseText(*bound_);
}

std::int32_t CComboBoxField::commit() {
    if (reportingGuard() == 0) {
        const std::shared_ptr<bool> alive = aliveToken();
        if (!choices_) {
            fillChoices();
            if (!*alive) {
                return 0;
            }
        }
        // A list without choices (its form not answering yet, while its window is built) shows
        // nothing that could have been chosen: the field keeps its value.
        if (!choices_ && !lineEdit() && entryCount() == 0) {
            return 1;
        }
        // A list commits the user's choice as it is made; any other time what it shows was loaded
        // from its field. When the form has written the field since, the box shows the new value
        // rather than writing its old choice over it.
        if (!lineEdit() && !choosing_ && bound_ && storedText() != *bound_) {
            load();
            return 1;
        }
        const RWCString kept = bound_ ? *bound_ : RWCString();
        store();
        const RWCString result = storedText();
        changed_ = bound_ && result != kept ? 1 : 0;
        if (changed_) {
            changed_ = 0;
            store();
            if (!report(PROCESS_FIELD_CHANGED)) {
                return 0;
            }
            markModified();
        }
    }
    return 1;
}

RWCString CComboBoxField::storedText() {
    return text();
}

void CComboBoxField::onSelectionChange(int index) {
    static_cast<void>(index);
    choosing_ = true;
    commit();
    choosing_ = false;
}

void CComboBoxField::undoEdit() {
    if (QLineEdit* edit = lineEdit()) {
        edit->undo();
    }
}

void CComboBoxField::selectWholeText() {
    if (QLineEdit* edit = lineEdit()) {
        edit->selectAll();
    }
}

void CComboBoxField::focusInEvent(QFocusEvent* event) {
    zComboBox::focusInEvent(event);
    if (isPopupFocus(event)) {
        return;
    }
    const std::shared_ptr<bool> alive = aliveToken();
    fillChoices();
    if (!*alive) {
        return;
    }
    recordFocus();
    setFocusHighlight(true);
}

void CComboBoxField::focusOutEvent(QFocusEvent* event) {
    zComboBox::focusOutEvent(event);
    if (isPopupFocus(event)) {
        return;
    }
    leaveField();
}

void CComboBoxField::mouseMoveEvent(QMouseEvent* event) {
    if (!forwardMouse(this, event, false)) {
        zComboBox::mouseMoveEvent(event);
    }
}

void CComboBoxField::mousePressEvent(QMouseEvent* event) {
    if (!forwardMouse(this, event, true)) {
        zComboBox::mousePressEvent(event);
    }
}

CComboBoxFullField::CComboBoxFullField(QWidget* parent, const CFieldControlOptions& options)
    : CComboBoxField(parent, options, zControlKind::DropDown) {
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { chosen_ = -1; });
}

void CComboBoxFullField::load() {
    chosen_ = -1;
    setCurrentIndex(-1);
    if (bound_) {
        setEditText(toQString(*bound_));
    }
}

RWCString CComboBoxFullField::storedText() {
    RWCString result = text();
    // Any chosen entry, the first one included.
    if (chosen_ >= 0 && chosen_ < entryCount()) {
        result = entryText(chosen_);
        if (bound_) {
            *bound_ = result;
        }
        load();
    }
    return result;
}

void CComboBoxFullField::onSelectionChange(int index) {
    chosen_ = index;
    commit();
}

void CComboBoxFullField::setTextLimit(std::int32_t limit) {
    if (QLineEdit* edit = lineEdit()) {
        edit->setMaxLength(limit > 0 ? limit : 32767);
    }
}
