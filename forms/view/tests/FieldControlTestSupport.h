#pragma once
// A page for the field-control tests: a shown, active window that is the controls' parent, an
// edit beside them to take the focus away, the field values they bind, and recorders of what they
// report and of the mouse they hand to their owner.

#include "forms/view/CFieldControl.h"

#include "core/NumberText.h"
#include "platform/kit/qt/tests/DialogTestSupport.h"
#include "platform/kit/zPicture.h"
#include "platform/services/CRecordingServices.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <functional>
#include <vector>

// Swedish separators for a test, put back after it.
class SwedishNumbersScope {
public:
    SwedishNumbersScope() : decimal_(getDecimalSeparator()), thousands_(getThousandsSeparator()) {
        setRegionalSeparators(',', ' ');
        zSetNumberSeparators(',', ' ');
    }
    ~SwedishNumbersScope() {
        setRegionalSeparators(decimal_, thousands_);
        zSetNumberSeparators(decimal_, thousands_);
    }
    SwedishNumbersScope(const SwedishNumbersScope&) = delete;
    SwedishNumbersScope& operator=(const SwedishNumbersScope&) = delete;

private:
    char decimal_;
    char thousands_;
};

// Types the text key by key, letters beyond ASCII too.
inline void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        const Qt::Key key =
            c.unicode() < 0x80 ? static_cast<Qt::Key>(c.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
    }
}

// What a control reported, in order.
struct ReportedProcess {
    std::int32_t id;
    std::uint32_t code;
    bool operator==(const ReportedProcess&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ReportedProcess& p) {
    return out << "{id " << p.id << ", code 0x" << std::hex << p.code << std::dec << "}";
}

class RecordingOwner : public CFieldMouseOwner {
public:
    std::int32_t fieldMouseMove(const CFieldMouse& mouse) override {
        moves.push_back(mouse);
        return takeMoves;
    }
    std::int32_t fieldMouseDown(const CFieldMouse& mouse) override {
        presses.push_back(mouse);
        return takePresses;
    }
    std::vector<CFieldMouse> moves;
    std::vector<CFieldMouse> presses;
    std::int32_t takeMoves = 0;
    std::int32_t takePresses = 0;
};

class FieldPage {
public:
    FieldPage() {
        window.resize(400, 300);
        other = new QLineEdit(&window);
        other->setGeometry(300, 250, 80, 20);
    }

    // The options of a control at (10, 20)-(110, 40) for field 7 bound to `value`.
    CFieldControlOptions options(CFieldValueRef value, std::int32_t controlNo = 7) {
        CFieldControlOptions o;
        o.box = {10, 20, 110, 40};
        o.controlNo = controlNo;
        o.value = value;
        o.modifiedFlag = &modified;
        o.focusNumber = &currentField;
        return o;
    }
    CFieldValueRef textValue() { return CFieldValueRef{nullptr, &text, nullptr}; }
    CFieldValueRef numberValue() { return CFieldValueRef{&number, nullptr, nullptr}; }

    // Links the control to the recorders, as the page pane links the control it makes.
    void link(CFieldControl& control) {
        control.setEventHandler([this](ProcessRecord* record) {
            reported.push_back({record->id, record->code});
            if (record->list) {
                for (const RWCString& choice : choices) {
                    record->list->append(new RWCString(choice));
                }
            }
            if (onReport) {
                onReport(*record);
            }
            return 0;
        });
        control.setMouseOwner(&owner);
    }

    bool show() { return showActive(window); }
    void focus(QWidget* widget) {
        widget->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    void leave() { focus(other); }

    QWidget window;
    QLineEdit* other;
    RWCString text;
    double number = 0.0;
    std::int32_t modified = 0;
    std::int32_t currentField = 0;
    std::vector<ReportedProcess> reported;
    std::vector<RWCString> choices;
    std::function<void(ProcessRecord&)> onReport;
    RecordingOwner owner;
    CRecordingServices services;
    CServicesScope servicesScope{services};
};
