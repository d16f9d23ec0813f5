#pragma once
// The client dialogs' tests: the dialog layouts from their sources, a client database of either
// engine with the database object opened on it, and the user's acts on a dialog's controls: typing
// into a field and leaving it, clicking, choosing in a list, and answering a modal dialog once it
// shows.

#include "core/CTextList.h"
#include "db/CBasinfoRec.h"
#include "db/CDataBase.h"
#include "db/tests/DbTestSupport.h"
#include "forms/view/CDialog.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/tests/DialogTestSupport.h"
#include "platform/kit/qt/zButtonControls.h"
#include "platform/kit/qt/zDialogResources.h"
#include "platform/kit/qt/zListControls.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/win/tests/TestHome.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dialogtest {

inline std::string sourceFolder(const char* below) {
    return (std::filesystem::path(KELMO_TEST_DATA) / "../../.." / below).lexically_normal().string();
}

// The program's dialog layouts, read from their sources.
inline void useSourceLayouts() {
    zDialogResources::setFolder(sourceFolder("data/dialogs"));
}

// A dialog test on one engine: the layouts, a database object opened on the test's database, and
// every box recorded.
class ClientDialogTest : public dbtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        useSourceLayouts();
        database = std::make_unique<CDataBase>("2013");
        ASSERT_TRUE(database->openDatabase(env().dataFolder().c_str(), "rovantak"));
    }
    void TearDown() override {
        database.reset();
        DbTest::TearDown();
    }

    // A client of the register with a name.
    void addClient(const RWCString& key, const RWCString& name) {
        CBasinfoRec rec;
        rec.setText(CBasinfoRec::PersonalNo, key);
        rec.setText(CBasinfoRec::Name, name);
        dbtest::insertRecord(env(), "BASINFO", rec);
    }

    std::unique_ptr<CDataBase> database;
};

using ::showActive;

// A dialog test without a database: the layouts, a settings home of its own and every box recorded.
class DialogOnlyTest : public testing::Test {
protected:
    void SetUp() override { useSourceLayouts(); }
    testhome::TempHome home;
    std::vector<RWCString> boxTexts() const {
        std::vector<RWCString> texts;
        for (const auto& m : boxes.messages) {
            texts.push_back(m.text);
        }
        return texts;
    }
    CRecordingServices boxes;
    CServicesScope scope{boxes};
};

// The widget of a control, which the test acts on.
inline QWidget* widgetOf(CDialog& dialog, int id) {
    zControl* control = dialog.control(id);
    if (!control) {
        throw std::runtime_error("the dialog has no control " + std::to_string(id));
    }
    return control->widget();
}

// The id of the control of the dialog that has the keyboard focus; -2 for none.
inline int focusedIdOf(CDialog& dialog) {
    const zControl* control = dialog.controlOf(dialog.focusWidget());
    return control ? control->id() : -2;
}

// Gives a field the focus, as the user's click or tab does.
inline void enter(CDialog& dialog, int id) {
    widgetOf(dialog, id)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

// Key presses with the text's characters, Swedish letters included.
inline void typeInto(QWidget* w, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(w, c.toLatin1());
        } else {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
            QApplication::sendEvent(w, &release);
        }
    }
}

// Types the text into the field (replacing what it held) and leaves it for `next`.
inline void typeAndLeave(CDialog& dialog, int id, const QString& text, int next) {
    enter(dialog, id);
    QWidget* w = widgetOf(dialog, id);
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        line->selectAll();
        line->del();
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(w)) {
        box->clear();
    }
    typeInto(w, text);
    enter(dialog, next);
}

// A mouse click on a button, check box or radio button, which also gives it the focus.
inline void click(CDialog& dialog, int id) {
    QWidget* w = widgetOf(dialog, id);
    // A check box or radio button takes clicks on its box and its text only.
    const bool boxed =
        dialog.control(id)->kind() == zControlKind::CheckBox || dialog.control(id)->isRadioButton();
    QTest::mouseClick(w, Qt::LeftButton, {}, boxed ? QPoint(4, w->height() / 2) : QPoint());
    QApplication::processEvents();
}

// Chooses the entry with the text in a drop-down list, as the user's choice does.
inline void choose(CDialog& dialog, int id, const RWCString& text) {
    auto* box = dialog.controlAs<zComboBox>(id);
    const int index = box->findText(toQString(text), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index < 0) {
        throw std::runtime_error("the list " + std::to_string(id) + " has no entry " + text.std());
    }
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
}

// The texts of a drop-down list's entries, in their order.
inline std::vector<RWCString> entries(CDialog& dialog, int id) {
    std::vector<RWCString> out;
    auto* box = dialog.controlAs<zComboBox>(id);
    for (int i = 0; i < box->entryCount(); ++i) {
        out.push_back(box->entryText(i));
    }
    return out;
}

inline bool checked(CDialog& dialog, int id) {
    return dialog.control(id)->checkState() != 0;
}
inline bool enabled(CDialog& dialog, int id) {
    return dialog.control(id)->widget()->isEnabled();
}
inline bool shown(CDialog& dialog, int id) {
    return !dialog.control(id)->widget()->isHidden();
}

// Runs `act` on the next modal dialog of class D that shows (from inside its modal run, also one
// opened by another dialog's handler); a dialog that never showed fails the test when the guard
// goes.
template <class D> class WhenModal {
public:
    explicit WhenModal(std::function<void(D&)> act) : state_(std::make_shared<State>()) {
        state_->act = std::move(act);
        poll(state_);
    }
    ~WhenModal() { EXPECT_TRUE(state_->ran) << "the dialog did not show"; }
    WhenModal(const WhenModal&) = delete;
    WhenModal& operator=(const WhenModal&) = delete;

private:
    struct State {
        std::function<void(D&)> act;
        bool ran = false;
        int tries = 0;
    };
    // Looks again at every turn of the event loop, until the dialog shows (a dialog that has
    // ended and is still the modal one, hidden, is passed by).
    static void poll(std::shared_ptr<State> state) {
        QTimer::singleShot(0, [state] {
            if (state->ran || ++state->tries > 20000) {
                return;
            }
            auto* d = dynamic_cast<D*>(QApplication::activeModalWidget());
            if (d && d->isVisible()) {
                state->ran = true;
                state->act(*d);
            } else {
                poll(state);
            }
        });
    }

    std::shared_ptr<State> state_;
};

inline std::unique_ptr<CTextList> listOf(std::initializer_list<RWCString> texts) {
    auto list = std::make_unique<CTextList>();
    for (const RWCString& t : texts) {
        list->append(t);
    }
    return list;
}

} // namespace dialogtest
