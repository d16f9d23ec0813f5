// The main frame with the program's own document engine and printing: a document saved and opened
// again through the frame, a form printed from the frame's print command into a PDF file by a
// printer of the system's print path, and the message when no printer is installed.

#include "data/ui/CommandIds.h"
#include "framework/tests/FrameTestSupport.h"

#include "forms/model/CTqForm.h"
#include "forms/model/FormModelEnvironment.h"
#include "framework/document/CSaveRetrieveEngine.h"
#include "framework/document/TqDocumentFile.h"
#include "framework/main/CFrameSaveRetrieveEngine.h"
#include "framework/print/CPrintEngine.h"
#include "framework/print/CProgramPrinting.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zRecordingDisplay.h"
#include "platform/print/Printers.h"
#include "platform/rw/cp1252.h"
#include "platform/testing/TestSupport.h"
#include "platform/testing/qt/ProgramOutput.h"

#include <QRegularExpression>

#include <filesystem>
#include <optional>

using namespace frametest;

namespace {

namespace fs = std::filesystem;

// The test frame with the program's document engine in place of the double.
class WiredFrame : public TestFrame {
public:
    using TestFrame::TestFrame;
    std::unique_ptr<CFrameDocumentEngine> createSaveRetrieveEngine() override {
        return makeFrameDocumentEngine(*this);
    }
};

// The system's print path with one printer that writes its jobs into a PDF file.
class PdfPrinterPrinting : public CProgramPrinting {
public:
    explicit PdfPrinterPrinting(const RWCString& file)
        : CProgramPrinting([file](const CPrinterIdentity& printer) -> std::unique_ptr<CPagedDisplay> {
              return std::make_unique<CPrinterPageDisplay>(printer.name, file);
          }) {}
    std::optional<CPrinterIdentity> defaultPrinter() override {
        return CPrinterIdentity{"Kontorets skrivare", "", ""};
    }
    bool printerExists(const CPrinterIdentity&) override { return true; }
};

// A printer that records what is drawn on it and counts its sheets.
class RecordingPrinter : public zRecordingDisplay, public CPagedDisplay {
public:
    RecordingPrinter() { setKind(zDisplayKind::Printer); }
    zDisplay& display() override { return *this; }
    RWCString printerName() const override { return "Prov"; }
    std::uint32_t supportedFields() const override { return 0; }
    bool applyPageSettings(const CPageSettings&) override { return true; }
    bool newPage() override {
        ++sheets;
        return true;
    }
    bool drew(const RWCString& text) const {
        return std::any_of(calls().begin(), calls().end(),
                           [&text](const zRecordedCall& call) { return call.text == text; });
    }
    int sheets = 0;
};

const std::pair<int, const char*> kClientValues[] = {
    {2, "Åkessons Bygg AB"}, {3, "Östra Ågatan 12"}, {5, "Uppsala"},
    {10, "Ensamstående"},    {11, "556677-8899"},
};

class FrameWiring : public FrameFixture {
protected:
    FrameWiring() : program_("wiring") {
        for (const char* name : {"180000.ctl", "180000.gra", "190000.ctl", "190000.gra"}) {
            fs::copy_file(fs::path(KELMO_BUILD_SHARE) / name, program_.path() / name);
        }
        CFormModelEnvironment environment;
        environment.programFolder = program_.path();
        environment.caption = "rovantak";
        scope_ = std::make_unique<CFormModelEnvironmentScope>(environment);
    }

    std::unique_ptr<WiredFrame> start() {
        auto frame = std::make_unique<WiredFrame>(resources);
        frame->setCommandLineText(RWCString());
        frame->startUp();
        // The greeting of a first start is not what these tests look at.
        services.clear();
        return frame;
    }

    // Form 180 of one client in the frame's document.
    static void fillDocument(TQMain& frame) {
        frame.forms().addForm(180, 1, 1, 0, 1, 0);
        CTqForm form(frame.forms(), 180000, 1);
        for (const auto& [field, text] : kClientValues) {
            form.setField(180000000 + field, utf8ToCp1252(text), 1);
        }
        frame.client().PersonNo = "556677-8899";
        frame.client().Name = "Åkessons Bygg AB"_cp;
    }

    RWCString path(const char* name) const { return utf8ToCp1252((program_.path() / name).string()); }

    CTempFolder program_;
    std::unique_ptr<CFormModelEnvironmentScope> scope_;
};

} // namespace

TEST_F(FrameWiring, TheFrameSavesItsDocumentAndOpensItAgainThroughTheProgramsEngine) {
    auto frame = start();
    ASSERT_TRUE(saveRetrieveEngineOf(frame->TQMain::engine()))
        << "the frame's engine is the save/retrieve engine";
    fillDocument(*frame);
    const RWCString document = path("akesson.mdb");
    frame->documentPath() = document;
    frame->modifiedFlag() = 1;
    ASSERT_EQ(frame->saveDocument(), 1);
    EXPECT_EQ(frame->modifiedFlag(), 0);
    ASSERT_TRUE(fs::exists(program_.path() / "akesson.mdb"));
    // Nothing but the document is left of the save in its folder.
    for (const auto& entry : fs::directory_iterator(program_.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "akesson.mdb" || name.starts_with("180000.") || name.starts_with("190000."))
            << name;
    }

    ASSERT_EQ(frame->closeDocument(), 0);
    ASSERT_TRUE(frame->forms().forms().empty());
    frame->openDroppedFile(document);
    for (const auto& m : services.messages) {
        ADD_FAILURE() << m.text;
    }
    ASSERT_EQ(frame->forms().forms().size(), 1u);
    EXPECT_EQ(frame->documentPath(), document);
    EXPECT_EQ(frame->client().PersonNo, RWCString("556677-8899"));
    EXPECT_EQ(frame->client().Name, "Åkessons Bygg AB"_cp);
    CTqForm form(frame->forms(), 180000, 1);
    for (const auto& [field, text] : kClientValues) {
        EXPECT_EQ(form.getXField(180000000 + field, 1), utf8ToCp1252(text)) << field;
    }
    EXPECT_TRUE(services.messages.empty()) << services.messages.front().text;
}

TEST_F(FrameWiring, TheFramesPrintCommandPrintsTheFormIntoAPdfThroughThePrinter) {
    if (!programOutput(QStringLiteral("pdftotext"), {QStringLiteral("-v")})) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    auto frame = start();
    const RWCString pdf = path("utskrift.pdf");
    frame->setPrinting(std::make_unique<PdfPrinterPrinting>(pdf));
    fillDocument(*frame);
    auto* window = new FakeFormWindow(frame.get(), 180000, 1);
    window->show();
    frame->mdiArea()->setActiveSubWindow(window);
    // "Skriv ut" of the form window.
    frame->sendCommand(cmd::kSkrivUtBlanketten);
    EXPECT_TRUE(services.messages.empty()) << services.messages.front().text;
    ASSERT_TRUE(frame->printEngine());
    const auto text = programOutput(QStringLiteral("pdftotext"), {toQString(pdf), QStringLiteral("-")});
    ASSERT_TRUE(text) << "the printer wrote the job";
    const QString words =
        QString(*text).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    for (const auto& [field, value] : kClientValues) {
        EXPECT_TRUE(words.contains(QString::fromUtf8(value))) << value << " in: " << words.toStdString();
    }
    // The document itself is untouched: the job printed a copy of its form.
    EXPECT_EQ(frame->forms().forms().size(), 1u);
}

TEST_F(FrameWiring, WithoutAnInstalledPrinterThePrintCommandSaysSoAndPrintsNothing) {
    if (!defaultPrinterName().isNull()) {
        GTEST_SKIP() << "this system has a printer";
    }
    auto frame = start();
    frame->setPrinting(std::make_unique<CProgramPrinting>());
    fillDocument(*frame);
    frame->printForm(180, 1, 1, false);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, RWCString("Inga skrivare installerade."));
    EXPECT_EQ(services.messages[0].caption, RWCString("Dizoro"));
    EXPECT_FALSE(frame->printEngine());
    EXPECT_FALSE(frame->printer().has_value()) << "the next print looks for a printer again";
}

// While the frame holds the document open no other holder can lock its file; once the frame has
// closed the document another can, at once.
TEST_F(FrameWiring, ClosingTheDocumentReleasesItsFile) {
    auto frame = start();
    fillDocument(*frame);
    const RWCString document = path("akesson.mdb");
    frame->documentPath() = document;
    frame->modifiedFlag() = 1;
    ASSERT_EQ(frame->saveDocument(), 1);
    ASSERT_EQ(frame->closeDocument(), 0);
    frame->openDroppedFile(document);
    ASSERT_EQ(frame->documentPath(), document);
    {
        DocumentLock other;
        EXPECT_FALSE(other.lock(document)) << "the open document is in use";
    }
    ASSERT_EQ(frame->closeDocument(), 0);
    DocumentLock other;
    EXPECT_TRUE(other.lock(document)) << "the closed document is free";
    EXPECT_TRUE(services.messages.empty()) << services.messages.front().text;
}

// The frame's print engine draws every page through a form window of its own on the frame, which
// never joins the frame's windows: the two forms of the serie come out on two sheets with the
// client's values.
TEST_F(FrameWiring, APrintRunDrawsThePagesThroughHiddenFormWindows) {
    auto frame = start();
    fillDocument(*frame);
    frame->forms().addForm(190, 1, 2, 0, 1, 0);
    RecordingPrinter printer;
    CPrintEngine engine(frame.get(), &frame->forms(), kPrintSerie, 0, 0, 0, 0, 1, 0);
    engine.setMargins(10, 10, 10);
    engine.printerDisplay = &printer;
    const int childIdBefore = frame->nextChildId();
    engine.printDocument();
    ASSERT_TRUE(engine.positioned());
    EXPECT_EQ(engine.runJob(), 2);
    EXPECT_EQ(frame->nextChildId(), childIdBefore + 3) << "a form window for each of the two pages";
    for (const auto& [field, text] : kClientValues) {
        EXPECT_TRUE(printer.drew(utf8ToCp1252(text))) << text;
    }
    EXPECT_TRUE(frame->mdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(services.messages.empty()) << services.messages.front().text;
}
