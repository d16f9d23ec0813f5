#pragma once
// The client data notebook in the tests: a database of either engine with the member connection
// open, the program folder's postcode file, the layouts of the source tree, a host that answers
// for the main window, and typing and clicking as the user does on an active notebook.

#include "clients/CKlientPage.h"
#include "clients/DBasInfoAppData.h"
#include "clients/DBasInfoAppDataBasInfo.h"
#include "clients/DBasInfoAppDataFjalor.h"
#include "clients/DBasInfoAppDataMorlit.h"
#include "clients/DBasInfoAppDataSendrik.h"
#include "clients/KlientNotebookHost.h"
#include "db/tests/DbTestSupport.h"
#include "platform/kit/qt/zDialogResources.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <memory>
#include <optional>

namespace dbtest {

// Numbers whose check digit is right: a person, a limited company, a coordination number.
inline constexpr const char* kPerson = "811218-9876";
inline constexpr const char* kCompany = "556036-0793";
inline constexpr const char* kOtherCompany = "559900-1236";

// Answers for the main window: the new-company dialog gives what the test put in.
class CTestNotebookHost : public CKlientNotebookHost {
public:
    using CKlientNotebookHost::CKlientNotebookHost;
    std::optional<CNewCompany> newCompany() override { return company; }
    std::optional<CNewCompany> company;
};

class KlientNotebookTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // The layouts of the source tree: <root>/clients/tests/data -> <root>/data/dialogs.
        zDialogResources::setFolder(
            (std::filesystem::path(KELMO_TEST_DATA).parent_path().parent_path().parent_path() / "data" /
             "dialogs")
                .string());
        programFolder_ = std::make_unique<CTempFolder>("kelmo-program-");
        // Postcodes and towns, in the code page of the shipped file.
        writeFile((programFolder_->path() / "P_rec.txt").string(),
                  "12345\tStockholm\r\n211 20\tMalm\xF6\r\n");
        programScope_ = std::make_unique<CEnvScope>("KELMO_PROGRAM_FOLDER", programFolder_->path().string());
        database = std::make_unique<CDataBase>("2013");
        ASSERT_TRUE(database->openDatabase(env().dataFolder().c_str(), "rovantak"));
        // As after the program's start-up check, which found the database.
        database->setDatabaseAvailable(1);
        host = std::make_unique<CTestNotebookHost>(database.get());
    }
    void TearDown() override {
        host.reset();
        database.reset();
        programScope_.reset();
        programFolder_.reset();
        zDialogResources::setFolder(std::string());
        DbTest::TearDown();
    }

    // A notebook on the client (empty: a new client), shown and active, as a caller opens it.
    std::unique_ptr<DBasInfoAppData> open(const RWCString& key, CTextList* staff = nullptr) {
        auto notebook = std::make_unique<DBasInfoAppData>(nullptr);
        notebook->setDataBase(database.get());
        notebook->setStaffList(staff);
        notebook->setHost(host.get());
        notebook->readKlient(key);
        notebook->basInfoPage()->enableKlientButtons();
        notebook->show();
        notebook->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(notebook.get()));
        return notebook;
    }

    static QWidget* widgetOf(CKlientPage& page, int id) {
        zControl* control = page.control(id);
        EXPECT_TRUE(control) << "no control " << id;
        return control ? control->widget() : nullptr;
    }

    // Brings the page to the front and puts the focus into the control.
    static QWidget* enter(DBasInfoAppData& notebook, CKlientPage& page, int id) {
        notebook.setCurrentPage(&page);
        QWidget* w = widgetOf(page, id);
        w->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        return w;
    }

    // The focus leaves the control that has it, as when the user moves on.
    static void leave(DBasInfoAppData& notebook) {
        notebook.cancelButton()->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }

    // Types the text over the control's content and leaves the control.
    static void type(DBasInfoAppData& notebook, CKlientPage& page, int id, const QString& text) {
        QWidget* w = enter(notebook, page, id);
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            line->selectAll();
        } else if (auto* box = qobject_cast<QPlainTextEdit*>(w)) {
            box->selectAll();
        }
        typeKeys(w, text);
        leave(notebook);
    }

    // Key presses of the text's characters; those beyond ASCII with their Latin-1 key codes.
    static void typeKeys(QWidget* w, const QString& text) {
        for (const QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(w, static_cast<char>(c.unicode()));
                continue;
            }
            const int key = c.toUpper().unicode();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
            QApplication::sendEvent(w, &release);
        }
    }

    // A click on the control; on a check box or radio button, on its box.
    static void click(DBasInfoAppData& notebook, CKlientPage& page, int id) {
        notebook.setCurrentPage(&page);
        QWidget* w = widgetOf(page, id);
        const bool box =
            page.control(id)->kind() == zControlKind::CheckBox || page.control(id)->isRadioButton();
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, box ? QPoint(6, w->height() / 2) : QPoint());
        QApplication::processEvents();
    }

    // Chooses the next entry of a drop-down list with the keyboard.
    static void chooseNext(DBasInfoAppData& notebook, CKlientPage& page, int id) {
        QWidget* w = enter(notebook, page, id);
        QTest::keyClick(w, Qt::Key_Down);
        leave(notebook);
    }

    std::unique_ptr<CDataBase> database;
    std::unique_ptr<CTestNotebookHost> host;

private:
    std::unique_ptr<CTempFolder> programFolder_;
    std::unique_ptr<CEnvScope> programScope_;
};

// The id of the page's control that has the keyboard focus; -2 when none of its controls has it.
inline int focusedControl(const CKlientPage& page) {
    const zControl* control = page.controlOf(QApplication::focusWidget());
    return control ? control->id() : -2;
}

// The text of a query's first value, with the key's apostrophes as they stand.
inline RWCString basinfo(const Environment& env, const char* column, const char* key) {
    return env.value(RWCString("SELECT ") + column + " FROM BASINFO WHERE PersonalNo = '" + key + "'");
}

} // namespace dbtest
