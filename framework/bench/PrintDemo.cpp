// Prints page 0 of form 180 with one client's values from the main frame's print operation (the
// one the form window's "Skriv ut" calls), through the program's printing and the print engine,
// onto a printer of the system's print path that writes its job into OUTPUT/utskrift.pdf; then the
// same form through the document converter into OUTPUT/Status alla program.pdf. Not a test: run
// it by hand, with HOME pointing at a folder of its own (it writes the program's settings there).
//     framework_print_demo OUTPUT-FOLDER

#include "forms/model/CTqForm.h"
#include "forms/model/FormModelEnvironment.h"
#include "framework/main/CFrameSaveRetrieveEngine.h"
#include "framework/main/TQMain.h"
#include "framework/print/CPrintEngine.h"
#include "framework/print/CProgramPrinting.h"
#include "platform/print/CPSFileClient.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"

#include <QApplication>

#include <cstdio>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

class DemoFrame : public TQMain {
public:
    DemoFrame() : TQMain("Kelmo Dizoro - zere 2013") {}
    std::unique_ptr<CFrameDocumentEngine> createSaveRetrieveEngine() override {
        return makeFrameDocumentEngine(*this);
    }
    RWCString getText(int n) override { return n == 7 ? RWCString("2013.12.102") : TQMain::getText(n); }
};

// The system's print path with one printer, which writes PDF into a file.
class FilePrinterPrinting : public CProgramPrinting {
public:
    explicit FilePrinterPrinting(const RWCString& file)
        : CProgramPrinting([file](const CPrinterIdentity& printer) -> std::unique_ptr<CPagedDisplay> {
              return std::make_unique<CPrinterPageDisplay>(printer.name, file);
          }) {}
    std::optional<CPrinterIdentity> defaultPrinter() override {
        return CPrinterIdentity{"Kontorets skrivare", "", ""};
    }
    bool printerExists(const CPrinterIdentity&) override { return true; }
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "framework_print_demo OUTPUT-FOLDER\n");
        return 2;
    }
    QApplication app(argc, argv);
    const fs::path out = fs::absolute(argv[1]);
    const fs::path program = out / "program";
    fs::create_directories(program);
    for (const char* name : {"180000.ctl", "180000.gra"}) {
        fs::copy_file(fs::path(KELMO_BUILD_SHARE) / name, program / name,
                      fs::copy_options::overwrite_existing);
    }
    CFormModelEnvironment environment;
    environment.programFolder = program;
    environment.caption = "rovantak";
    CFormModelEnvironmentScope scope(environment);

    DemoFrame frame;
    frame.displayName = "Dizoro";
    frame.year = "2013";
    frame.documentExtension = ".mdb";
    frame.documentTypeName = "Klienthanteringsfil";
    frame.versionNumber = 201312102;
    frame.setCommandLineText(RWCString());
    const RWCString printed = utf8ToCp1252((out / "utskrift.pdf").string());
    frame.setPrinting(std::make_unique<FilePrinterPrinting>(printed));
    frame.startUp();

    frame.forms().addForm(180, 1, 1, 0, 1, 0);
    CTqForm form(frame.forms(), 180000, 1);
    const std::pair<int, const char*> values[] = {
        {400, "Status för Åkessons Bygg AB, 556677-8899 – alla program"},
        {2, "Åkessons Bygg AB"},
        {3, "Östra Ågatan 12"},
        {4, "753 22"},
        {5, "Uppsala"},
        {10, "Ensamstående"},
        {11, "556677-8899"},
        {15, "Kunden vill ha bokslutet före årsskiftet; påminn om kvitton."},
    };
    for (const auto& [field, text] : values) {
        form.setField(180000000 + field, utf8ToCp1252(text), 1);
    }
    frame.client().PersonNo = "556677-8899";
    frame.client().Name = "Åkessons Bygg AB"_cp;
    frame.setMargins({10, 10, 10, 10, 10, 10});

    // The form window's "Skriv ut": one copy of the form.
    frame.printForm(180, 1, 1, false);
    std::printf("printer: %s\n", (out / "utskrift.pdf").c_str());

    // The same form into a PDF file through the document converter.
    CPSFileClient converter;
    converter.setFileName(utf8ToCp1252((out / "Status alla program.pdf").string()));
    converter.startConverter(CPSFileClient::Pdf);
    converter.prepareConversion();
    if (converter.usable == 1) {
        CPrintEngine engine(&frame, &frame.forms(), kPrintOneForm, 180, 1, 0, 0, 1, 0);
        engine.setMargins(10, 10, 10);
        engine.footerTexts = {"Dizoro 2013.12.102", frame.header().getProgramName(), frame.client().Name};
        engine.settings = frame.settings();
        engine.setPrintOption(1);
        engine.converter = &converter;
        engine.printerDisplay = converter.display();
        engine.printDocument();
        engine.runJob();
        std::printf("converter: %s\n", (out / "Status alla program.pdf").c_str());
    }
    return 0;
}
