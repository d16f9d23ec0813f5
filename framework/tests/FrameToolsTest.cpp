// The main frame's tools as the running program reaches them: files dropped from the desktop onto
// the frame, the copy chooser of the frame, and the project manager opened from the frame.

#include "framework/tests/DialogTestFixture.h"
#include "framework/tests/FrameTestSupport.h"

#include "forms/model/FormModelEnvironment.h"
#include "forms/view/CDragDrop.h"
#include "framework/dialogs/FormChoiceDialogs.h"
#include "framework/projectmanager/CProjectPane.h"
#include "framework/projectmanager/CTqProjectManager.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zDialogResources.h"
#include "platform/rw/cp1252.h"
#include "platform/testing/TestSupport.h"
#include "reports/FormCatalogue.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <filesystem>
#include <fstream>
#include <optional>

using namespace frametest;

namespace {

namespace fs = std::filesystem;
using dialogtest::whenModal;

class FrameTools : public FrameFixture {
protected:
    FrameTools() : program_("tools") {
        zDialogResources::setFolder((fs::path(KELMO_TEST_DATA) / "../../../data/dialogs").string());
        for (const char* name : {"180000.ctl", "180000.gra", "190000.ctl", "190000.gra"}) {
            fs::copy_file(fs::path(KELMO_BUILD_SHARE) / name, program_.path() / name);
        }
        CFormModelEnvironment environment;
        environment.programFolder = program_.path();
        environment.caption = "rovantak";
        environment.formNoToString = &formNoToString;
        model_.emplace(environment);
    }
    ~FrameTools() override { zDialogResources::setFolder(std::string()); }

    // A file of the program folder, made with some bytes; its path.
    RWCString makeFile(const char* name) const {
        std::ofstream(program_.path() / name) << "x";
        return utf8ToCp1252((program_.path() / name).string());
    }

    // Drags the addresses over the frame and drops them; whether the drag was accepted.
    static bool drop(TQMain& frame, const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&frame, &enter);
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&frame, &dropped);
        return enter.isAccepted();
    }

    CTempFolder program_;
    std::optional<CFormModelEnvironmentScope> model_;
};

} // namespace

// The device the start-up makes takes the desktop's drops: of the local files of a drop the first
// is opened as the document, once; a drop of nothing local is refused; a file that is not there
// opens nothing.
TEST_F(FrameTools, AFileDroppedOnTheFrameOpensAsTheDocument) {
    auto frame = startFrame();
    ASSERT_TRUE(frame->dropTarget());
    EXPECT_TRUE(frame->acceptDrops());
    const RWCString first = makeFile("forsta.mdb");
    const RWCString second = makeFile("andra.mdb");
    EXPECT_TRUE(
        drop(*frame, {QUrl(QStringLiteral("https://example.org/a.mdb")),
                      QUrl::fromLocalFile(toQString(first)), QUrl::fromLocalFile(toQString(second))}));
    ASSERT_EQ(frame->engine->opened.size(), 1u);
    EXPECT_EQ(frame->engine->opened[0].path, first);
    EXPECT_EQ(frame->engine->opened[0].asBackup, 0);
    EXPECT_TRUE(frame->engine->called("querySaveChanges"));

    EXPECT_FALSE(drop(*frame, {QUrl(QStringLiteral("https://example.org/a.mdb"))}));
    EXPECT_TRUE(drop(*frame, {QUrl::fromLocalFile(toQString(first + ".saknas"))}));
    EXPECT_EQ(frame->engine->opened.size(), 1u) << "nothing else was opened";
}

// The frame's copy chooser is the copy dialog over the frame on the document's copies, with new
// copies allowed; cancelling answers 0 and a form without copies is copy 1 without a dialog.
TEST_F(FrameTools, TheCopiesDialogChoosesACopyOfTheDocumentsForm) {
    auto frame = startFrame();
    for (const std::int32_t copy : {1, 2}) {
        frame->forms().addForm(145, copy, copy, 0, 1, 0);
    }
    QWidget* parent = nullptr;
    whenModal([&parent](QWidget* modal) {
        auto* dialog = dynamic_cast<DExemplar*>(modal);
        ASSERT_TRUE(dialog);
        parent = dialog->parentWidget();
        dialog->press(354); // Ny
    });
    EXPECT_EQ(frame->runCopiesDialog(145), 3) << "a new copy after the last";
    EXPECT_EQ(parent, frame.get());

    whenModal([](QWidget* modal) { dynamic_cast<DExemplar*>(modal)->press(IDOK); });
    EXPECT_EQ(frame->runCopiesDialog(145), 2) << "the highest copy is chosen first";
    whenModal([](QWidget* modal) { dynamic_cast<DExemplar*>(modal)->press(IDCANCEL); });
    EXPECT_EQ(frame->runCopiesDialog(145), 0);
    EXPECT_EQ(frame->runCopiesDialog(180), 1);
}

// The project manager opened from the frame is the frame's active child, lists the document's forms
// and changes the document through the frame's operations.
TEST_F(FrameTools, TheProjectManagerOpenedFromTheFrameListsTheDocumentsForms) {
    auto frame = startFrame();
    frame->forms().addForm(180, 1, 1, 0, 1, 0);
    frame->forms().addForm(190, 1, 2, 0, 1, 0);
    frame->modifiedFlag() = 0;
    ASSERT_EQ(frame->openProjectManager(), 0);
    auto* manager = dynamic_cast<CTqProjectManager*>(frame->activeMdiChild());
    ASSERT_TRUE(manager);
    EXPECT_EQ(frame->getActiveProjectManager(), manager);
    EXPECT_EQ(manager->windowTitle(), u"Blanketthanteraren");
    std::vector<RWCString> shown;
    for (const CProjectItem* item : manager->pane()->visibleItems()) {
        shown.push_back(item->text);
    }
    for (const std::int32_t formNo : {180, 190}) {
        const RWCString key = formEntryToString(formNo, 1, 0);
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&key](const RWCString& text) {
            return text.view().starts_with(key.view());
        })) << key;
    }

    // A form taken away in the manager goes through the frame's removal.
    manager->onItemRemoved(RWCString(formEntryToString(190, 1, 0) + " 2"));
    EXPECT_FALSE(frame->forms().findForm(190, 1));
    EXPECT_EQ(frame->modifiedFlag(), 1);
    delete manager;
}
