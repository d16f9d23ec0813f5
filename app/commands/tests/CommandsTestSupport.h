#pragma once
// The fixtures of the command and dialog tests on both engines: the database of the test, the
// settings of the program's year, the dialog layouts and resource tables of the sources, a main
// frame, and the main window's side and printing recorded, answering as the test sets them.

#include "app/commands/CMainCommands.h"
#include "app/commands/MainCommandHost.h"

#include "core/CProgramSettings.h"
#include "db/tests/DbTestSupport.h"
#include "forms/model/CFormControl.h"
#include "framework/main/TQMain.h"
#include "framework/tests/FrameTestSupport.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zButtonControls.h"
#include "platform/kit/qt/zDialogResources.h"
#include "platform/kit/qt/zFormDialog.h"
#include "platform/kit/qt/zMenu.h"
#include "platform/kit/qt/zResources.h"
#include "platform/rw/cp1252Literal.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace commandstest {

inline std::string sourceFolder(const char* below) {
    return (std::filesystem::path(KELMO_DATA) / ".." / below).lexically_normal().string();
}

// Lets the posted work run.
inline void settle() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
    }
}

// Runs `answer` on the next modal dialog of type T once it is up.
template <class T> void whenShown(std::function<void(T&)> answer) {
    QTimer::singleShot(0, [answer] {
        auto* dialog = dynamic_cast<T*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no such dialog is shown";
            if (QWidget* other = QApplication::activeModalWidget()) {
                other->close();
            }
            return;
        }
        answer(*dialog);
    });
}

// Presses a dialog's button as the user does: the button takes the focus, then the press.
inline void click(zFormDialog& dialog, int id) {
    if (zControl* button = dialog.control(id)) {
        button->widget()->setFocus(Qt::OtherFocusReason);
    }
    dialog.press(id);
}

// The main frame, its form windows recorded rather than built: the test's program folder holds
// no compiled pages.
// A page's controller that records its recalculations.
class CRecordingControl : public CFormControl {
public:
    CRecordingControl(std::vector<std::int32_t>& log, std::int32_t pageKey, std::int32_t copyNo)
        : CFormControl(pageKey, copyNo), log_(log) {}
    std::int32_t recalculate() override {
        log_.push_back(getFormKey());
        return 0;
    }

private:
    std::vector<std::int32_t>& log_;
};

class CRecordingFrame : public TQMain {
public:
    using TQMain::TQMain;
    // The pages recalculated as when they are opened (not the quiet recalculations).
    std::vector<std::int32_t> recalculated;
    std::unique_ptr<CFormControl> createFormControl(std::int32_t pageKey, std::int32_t copyNo,
                                                    CFormCollection&) override {
        return std::make_unique<CRecordingControl>(recalculated, pageKey, copyNo);
    }
    struct Opened {
        std::int32_t formNo, copyNo, pageKey, fieldNo;
        bool operator==(const Opened&) const = default;
    };
    std::int32_t openFormWindow(std::int32_t formNo, std::int32_t copyNo, std::int32_t pageKey,
                                std::int32_t fieldNo) override {
        opened.push_back({formNo, copyNo, pageKey, fieldNo});
        return 1;
    }
    std::vector<Opened> opened;
};

// The main window's side: what the commands asked of it, and the answers of its dialogs.
class CRecordingHost : public CMainCommandHost {
public:
    explicit CRecordingHost(CFormCollection& document) : document_(document) {}

    void addForm(std::int32_t formNo, std::int32_t copyNo) override { addFormToGroup(formNo, copyNo, 0); }
    void addFormToGroup(std::int32_t formNo, std::int32_t copyNo, std::int32_t group) override {
        added.emplace_back(formNo, group);
        if (!document_.findForm(formNo, copyNo)) {
            document_.addForm(formNo, copyNo, 0, 0, group == 0 ? 1 : group, 0);
        }
    }
    void beforeSave() override { ++beforeSaves; }
    void reopenKlientlista(std::int32_t tab) override { reopened.push_back(tab); }
    void recheckDatabase() override { ++rechecks; }
    void runChangeDeferrals(QWidget*, CDataBase&, std::int32_t tab) override { deferralTabs.push_back(tab); }
    bool runFolderSettings(QWidget*) override {
        ++folderDialogs;
        if (folderAnswer) {
            folderAnswer();
        }
        return folderConfirmed;
    }
    bool runFontDialog(QWidget*) override { return fontAnswers.empty() ? false : pop(fontAnswers); }
    bool chooseTaxOffice(QWidget*, TaxOfficeRecord& record) override {
        if (!taxOffice) {
            return false;
        }
        record = *taxOffice;
        return true;
    }
    std::optional<bool> chooseOwnLetter(QWidget*) override { return ownLetter; }
    std::optional<RWCString> chooseExternalLetter(QWidget*, const std::vector<RWCString>& names) override {
        externalNames = names;
        return externalLetter;
    }
    std::int32_t chooseRekoLetter(QWidget*) override {
        ++rekoChoices;
        return rekoLetter;
    }
    bool runNoteDialog(QWidget*, const CNoteDialogRequest& request, CNoteDialogResult& result) override {
        noteRequests.push_back(request.personalNo);
        noteChoicesEnabled.push_back(request.clientChoicesEnabled);
        if (!note) {
            return false;
        }
        result = *note;
        return true;
    }
    std::optional<CFiledDatesChoices> runFiledDatesOptions(QWidget*) override { return filedDatesChoices; }
    void exportSpreadsheet(std::int32_t formNo, const RWCString& name) override {
        exported.emplace_back(formNo, name);
    }
    void postOptionsCommand() override { ++optionsCommands; }

    std::vector<std::pair<std::int32_t, std::int32_t>> added;
    int beforeSaves = 0;
    std::vector<std::int32_t> reopened;
    int rechecks = 0;
    std::vector<std::int32_t> deferralTabs;
    int folderDialogs = 0;
    std::function<void()> folderAnswer;
    bool folderConfirmed = false;
    std::vector<bool> fontAnswers;
    std::optional<TaxOfficeRecord> taxOffice;
    std::optional<bool> ownLetter;
    std::optional<RWCString> externalLetter;
    std::vector<RWCString> externalNames;
    int rekoChoices = 0;
    std::int32_t rekoLetter = 0;
    std::optional<CNoteDialogResult> note;
    std::vector<RWCString> noteRequests;
    std::vector<bool> noteChoicesEnabled;
    std::optional<CFiledDatesChoices> filedDatesChoices;
    std::vector<std::pair<std::int32_t, RWCString>> exported;
    int optionsCommands = 0;

private:
    static bool pop(std::vector<bool>& answers) {
        const bool answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    CFormCollection& document_;
};

// The engine a recorded job leaves behind: it names the file the job wrote.
class CRecordedPrintRun : public CFramePrintEngine {
public:
    explicit CRecordedPrintRun(RWCString written) : written_(std::move(written)) {}
    void printDocument() override {}
    RWCString writtenFile() const override { return written_; }

private:
    RWCString written_;
};

// The printers of the test, and the jobs started on them. A job to a PDF file that runs to its
// end writes the file; it names the file it wrote, under `writtenAs` when that is set (a name
// the user typed in the save dialog), and none when `writesNoFile` (a cancelled job).
class CRecordingPrinting : public CCommandPrinting {
public:
    struct Job {
        std::int32_t mode;
        std::int32_t formNo;
        RWCString title;
        CPrinterIdentity printer;
        CCommandPrintOptions options;
        std::vector<std::int32_t> forms;
        CFramePrintSettings settings;
    };
    std::vector<CPrinterIdentity> printers{{"Kontor", "cups", "ipp://kontor"},
                                           {"Hall", "cups", "usb://hall"}};
    std::vector<Job> jobs;
    std::vector<RWCString> setUps;
    RWCString writtenAs;
    bool writesNoFile = false;

    std::vector<CPrinterIdentity> installedPrinters() override { return printers; }
    std::optional<CPrinterIdentity> defaultPrinter() override {
        return printers.empty() ? std::nullopt : std::optional<CPrinterIdentity>(printers.front());
    }
    void runPrinterSetup(QWidget*, const CPrinterIdentity& printer) override {
        setUps.push_back(printer.name);
    }
    CPrintStart startJob(TQMain&, CFramePrintJob job, const CCommandPrintOptions& options,
                         std::unique_ptr<CFramePrintEngine>& engine) override {
        Job recorded{job.printMode, job.formNo, job.jobTitle, job.printer, options, {}, job.settings};
        for (const auto& f : job.forms->forms()) {
            recorded.forms.push_back(f->FormNo);
        }
        jobs.push_back(recorded);
        if (options.toPdf && options.waitForEnd) {
            std::ofstream(std::string(options.pdfFile)) << "%PDF-1.4\n";
        }
        const RWCString written = !options.toPdf || writesNoFile ? RWCString()
                                  : writtenAs.isNull()           ? options.pdfFile
                                                                 : writtenAs;
        engine = std::make_unique<CRecordedPrintRun>(written);
        return CPrintStart::Started;
    }
};

class CommandsTest : public dbtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        zDialogResources::setFolder(sourceFolder("data/dialogs"));
        QString error;
        resources.setVariable(QStringLiteral("year"), QStringLiteral("2013"));
        ASSERT_TRUE(resources.load(QString::fromStdString(sourceFolder("data/ui")), &error))
            << error.toStdString();
        database = std::make_unique<CDataBase>("2013");
        ASSERT_TRUE(database->openDatabase(env().dataFolder().c_str(), "rovantak"));
        settings = std::make_unique<CProgramSettings>(database->makeSettings());
        frame = std::make_unique<CRecordingFrame>("Kelmo Dizoro", 2000, resources);
        frame->resize(900, 600);
        host = std::make_unique<CRecordingHost>(frame->forms());
        commands = std::make_unique<CMainCommands>(*frame, *database, *settings, *host, &printing);
    }
    void TearDown() override {
        commands.reset();
        host.reset();
        frame.reset();
        database.reset();
        DbTest::TearDown();
    }
    std::vector<RWCString> texts() const {
        std::vector<RWCString> out;
        for (const auto& m : boxes.messages) {
            out.push_back(m.text);
        }
        return out;
    }
    RWCString setting(const SettingKey& key) { return settings->getSettingString(key); }
    // Client 460315-1236, Anna, whose responsible staff member is EF, Erik Fors (08-12,
    // erik@firman.se).
    void addClientWithStaffMember() {
        env().addClient("460315-1236", "Anna");
        env().run({"UPDATE BASINFO SET ExtraText11 = 'EF' WHERE PersonalNo = '460315-1236'",
                   "INSERT INTO HANDLAGGARE (Handlaggare, Namn, Telefon, ExtraText1, ExtraText2, ExtraText3, "
                   "ExtraNum1, ExtraNum2, ExtraNum3) VALUES ('EF', 'Erik Fors', '08-12', 'erik@firman.se', "
                   "'', '', 0, 0, 0)"});
    }

    zResources resources;
    std::unique_ptr<CDataBase> database;
    std::unique_ptr<CProgramSettings> settings;
    std::unique_ptr<CRecordingFrame> frame;
    std::unique_ptr<CRecordingHost> host;
    CRecordingPrinting printing;
    std::unique_ptr<CMainCommands> commands;
};

} // namespace commandstest
