#pragma once
// A page pane on screen as a form window holds it: a main frame with one MDI child that carries the
// form windows' keys of the program's key table (Tab, Enter, the arrows ...) and hands its commands
// to the pane, a document of one form loaded from the page files the test writes, and a controller
// on the form scripting interface that records what its slots hear.

#include "PaneTestSupport.h"

#include "forms/view/CFieldControl.h"

#include "forms/model/CFormCollection.h"
#include "forms/model/CTqForm.h"

#include "core/ProgramYear.h"

#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/tests/DialogTestSupport.h"
#include "platform/kit/qt/tests/ProgramCommands.h"
#include "platform/kit/qt/zMDIAppFrame.h"
#include "platform/kit/qt/zMDIChildFrame.h"
#include "platform/kit/qt/zResources.h"

#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace panetest {

// The program's tables as the build made them.
inline const zResources& programResources() {
    static const zResources resources = [] {
        zResources r;
        r.setVariable(QStringLiteral("year"), QString::fromUtf8(kProgramYear));
        QString error;
        if (!r.load(QString::fromUtf8(KELMO_BUILD_SHARE "/ui"), &error)) {
            ADD_FAILURE() << error.toStdString();
        }
        return r;
    }();
    return resources;
}

// What a slot of the controller heard: the slot's name, its field id and its other two arguments.
struct Heard {
    std::string slot;
    std::int32_t fieldId = 0;
    std::int32_t a = 0;
    std::int32_t b = 0;
    bool operator==(const Heard&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Heard& h) {
    return out << "{" << h.slot << " " << h.fieldId << " " << h.a << " " << h.b << "}";
}

// A form's controller over the document that records its slots and answers as the test says; the
// slots of the scripting interface run as well, so a change reaches the form's logic as it would
// in the program.
class RecordingForm : public CTqForm {
public:
    RecordingForm(CFormCollection& collection, std::int32_t pageKey) : CTqForm(collection, pageKey, 1) {}

    std::int32_t fieldChanged(std::int32_t fieldId) override {
        heard.push_back({"fieldChanged", fieldId});
        CTqForm::fieldChanged(fieldId);
        if (script) {
            script(fieldId);
        }
        return 0;
    }
    std::int32_t fieldEntered(std::int32_t fieldId, std::int32_t otherFieldId, std::int32_t flag) override {
        heard.push_back({"fieldEntered", fieldId, otherFieldId, flag});
        return CTqForm::fieldEntered(fieldId, otherFieldId, flag);
    }
    std::int32_t fillList(std::int32_t fieldId, RWCStringDlist* list) override {
        heard.push_back({"fillList", fieldId});
        for (const RWCString& choice : choices) {
            list->append(new RWCString(choice));
        }
        return 1;
    }
    std::int32_t fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) override {
        heard.push_back({"fieldClicked", fieldId, x, y});
        return answerOf(clickAnswers, fieldId);
    }
    std::int32_t fieldRightClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) override {
        heard.push_back({"fieldRightClicked", fieldId, x, y});
        return answerOf(rightClickAnswers, fieldId);
    }
    std::int32_t fieldHover(std::int32_t fieldId) override { return answerOf(hoverAnswers, fieldId); }
    std::int32_t getFieldHelpText(std::int32_t fieldId, RWCString* text) override {
        const auto it = helpTexts.find(fieldId);
        if (it == helpTexts.end()) {
            return 0;
        }
        *text = it->second;
        return 1;
    }
    std::int32_t activated(std::int32_t flag) override {
        heard.push_back({"activated", 0, flag});
        return 0;
    }
    std::int32_t closing() override {
        heard.push_back({"closing"});
        return closingAnswer;
    }
    std::int32_t handleEvent(RequestRecord& event) override {
        requests.push_back(event.id);
        return answerOf(requestAnswers, event.id);
    }

    // What was heard of one slot only.
    std::vector<Heard> of(const std::string& slot) const {
        std::vector<Heard> found;
        for (const Heard& h : heard) {
            if (h.slot == slot) {
                found.push_back(h);
            }
        }
        return found;
    }

    std::vector<Heard> heard;
    std::vector<std::uint16_t> requests;
    std::function<void(std::int32_t fieldId)> script;
    std::vector<RWCString> choices;
    std::map<std::int32_t, std::int32_t> clickAnswers, rightClickAnswers, hoverAnswers, requestAnswers;
    std::map<std::int32_t, RWCString> helpTexts;
    std::int32_t closingAnswer = 0;

private:
    static std::int32_t answerOf(const std::map<std::int32_t, std::int32_t>& answers, std::int32_t key) {
        const auto it = answers.find(key);
        return it == answers.end() ? 0 : it->second;
    }
};

// The MDI child that holds the pane and takes the form windows' keys, as the form frame does.
class PaneWindow : public zMDIChildFrame {
public:
    PaneWindow(zMDIAppFrame* frame, CFormInterior* held) : zMDIChildFrame(frame, "Blankett"), pane(held) {
        setWidget(pane);
        loadChildKeys(500, programResources());
    }
    std::int32_t handleCommand(RequestRecord& event) override {
        commands.push_back(event.id);
        return pane->handleCommand(event);
    }
    CFormInterior* pane;
    std::vector<std::uint16_t> commands;
};

// A form of the document shown in a form window: the page files are written first, then the form
// is added to the document (which loads its page), the pane is set up on the page and shown with
// the controller installed.
class FormOnScreen {
public:
    static constexpr std::int32_t kForm = 990;
    static constexpr std::int32_t kPage = 990000;

    FormOnScreen(PaneEnvironment& env, const std::vector<Field>& fields,
                 const std::function<void(FormOnScreen&)>& beforeShow = {}, std::int32_t firstField = 0)
        : FormOnScreen((env.writeControls(kPage, fields), kPage), beforeShow, firstField) {}
    // A page whose files the program folder holds already.
    explicit FormOnScreen(std::int32_t pageKey, const std::function<void(FormOnScreen&)>& beforeShow = {},
                          std::int32_t firstField = 0)
        : frame("Huvudfönster", 2000, programResources()), pageKey_(pageKey) {
        const std::int32_t formNo = pageKey / 1000;
        collection.addForm(formNo, 1, 0, 0, 1, 0);
        page = collection.findForm(formNo, 1)->findPage(pageKey);
        if (page) {
            page->collectFieldValues(values);
        }
        controller = std::make_unique<RecordingForm>(collection, pageKey);
        pane = new CFormInterior();
        window = new PaneWindow(&frame, pane);
        frame.resize(900, 900);
        pane->setUp(values, pageKey, 1, firstField, 1.0f, 1.0f, &modified, 1, 1);
        if (beforeShow) {
            beforeShow(*this);
        }
        window->showMaximized();
        shown = showActive(frame);
        frame.mdiArea()->setActiveSubWindow(window);
        pane->setProcessSink(controller.get(), &CFormControl::dispatchProcess);
        pane->setFocus();
        QApplication::processEvents();
        controller->heard.clear();
    }
    ~FormOnScreen() {
        // The pane goes before the controller it reports to.
        delete window;
    }
    FormOnScreen(const FormOnScreen&) = delete;
    FormOnScreen& operator=(const FormOnScreen&) = delete;

    std::int32_t id(std::int32_t field) const { return pageKey_ * 1000 + field; }
    CFieldItem* field(std::int32_t no) const { return page ? page->findField(no) : nullptr; }
    QWidget* focused() const { return QApplication::focusWidget(); }
    CFieldControl* live() const {
        CPaneFieldControl* c = pane->getCurrentControl();
        return c ? c->fieldControl() : nullptr;
    }
    QWidget* liveWidget() const {
        CFieldControl* c = live();
        return c ? c->fieldWidget() : nullptr;
    }
    // The key to whatever has the keyboard focus.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = focused() ? focused() : pane;
        QTest::keyClick(target, key, modifiers);
        QApplication::processEvents();
    }
    void type(const QString& text) {
        QWidget* target = focused() ? focused() : pane;
        QTest::keyClicks(target, text);
        QApplication::processEvents();
    }
    std::int32_t send(std::uint16_t request, std::int32_t data = 0, std::int32_t extra = 0) {
        RequestRecord event;
        event.id = request;
        event.data = data;
        event.extra = extra;
        return pane->handleCommand(event);
    }
    // The pane window's point at the middle of the field's box.
    QPoint middleOf(std::int32_t no) const {
        const CControlData* r = pane->findRecord(no);
        const zPoint o = pane->screenDisplay().origin();
        return r ? QPoint((r->X1 + r->X2) / 2 - o.x, (r->Y1 + r->Y2) / 2 - o.y) : QPoint();
    }

    CRecordingServices recording;
    CServicesScope services{recording};
    // The pane binds its commands from the program's table.
    ProgramCommandsScope commands;
    zMDIAppFrame frame;
    CFormCollection collection;
    CPageItem* page = nullptr;
    CFieldValueTable values;
    std::int32_t modified = 0;
    std::unique_ptr<RecordingForm> controller;
    CFormInterior* pane = nullptr;
    PaneWindow* window = nullptr;
    bool shown = false;

private:
    std::int32_t pageKey_;
};

// Runs `step` on the pop-up menu once it is open (a modal menu's loop waits for it).
inline void onMenu(std::function<void(QMenu&)> step) {
    QTimer::singleShot(0, [step = std::move(step)] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            step(*menu);
        }
    });
}

// Chooses the menu's entry as the user does, with the keyboard on the open menu.
inline void choose(QMenu& menu, QAction* action) {
    menu.setActiveAction(action);
    QTest::keyClick(&menu, Qt::Key_Return);
}

inline std::vector<std::string> menuTexts(const QMenu& menu) {
    std::vector<std::string> texts;
    for (const QAction* action : menu.actions()) {
        texts.push_back(action->isSeparator() ? std::string("-") : action->text().toStdString());
    }
    return texts;
}

} // namespace panetest
