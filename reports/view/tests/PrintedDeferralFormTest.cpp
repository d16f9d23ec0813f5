// The deferral application 2604 (form 110) filled by the guide's transfer and printed by its print
// field into a PDF file: pdftotext reads back the form's own texts and the values it was filled with.

#include "reports/tests/DeferralSupport.h"

#include "reports/deferral/C2604_1.h"
#include "reports/deferral/DeferralGuide.h"

#include "framework/print/CPrintEngine.h"
#include "platform/print/CPSFileClient.h"
#include "platform/rw/cp1252.h"
#include "platform/testing/TestSupport.h"
#include "platform/testing/qt/ProgramOutput.h"

#include <QRegularExpression>

#include <filesystem>

namespace {

using namespace deferraltest;
using dbtest::engineName;
using dbtest::kBothEngines;
namespace fs = std::filesystem;

// The main window's printing of the form in front into a PDF file, as its PDF choice prints it.
class PdfPrintingHost : public reporttest::CRecordingHost {
public:
    // The forms are held by reference because printForms hands their address to the print engine,
    // so the document has to outlive this host.
    PdfPrintingHost(CFormCollection& forms, CDataBase* database, fs::path pdf)
        : CRecordingHost(forms), forms_(forms), pdf_(std::move(pdf)) {
        setDatabase(database);
    }

    bool printForms(std::int32_t formKey, const RWCString& clientKey) override {
        // The call of the base class is kept because the test looks at host.printed after the
        // click.
        CRecordingHost::printForms(formKey, clientKey);
        CPSFileClient converter;
        converter.setFileName(utf8ToCp1252(pdf_.string()));
        converter.startConverter(CPSFileClient::Pdf);
        converter.prepareConversion();
        // Without a usable converter the method answers false before any engine is built, so a
        // failed setup counts as a failed print and not as an empty file.
        if (converter.usable != 1) {
            return false;
        }
        // The form number is fixed at 110 here and formKey does not steer the choice, so this host
        // suits a test of that form alone.
        CPrintEngine engine(nullptr, &forms_, kPrintOneForm, 110, 1, 0, 0, 1, 0);
        engine.setMargins(10, 10, 10);
        engine.setPrintOption(1);
        // The engine is given the address of a local converter and the display that comes from it.
        // The converter is declared before the engine and so is destroyed after it.
        engine.converter = &converter;
        engine.printerDisplay = converter.display();
        // Nothing is restored after the job: the pages go to the converter's display, and this
        // host has not changed a printer.
        engine.restorePrinter = [](const RWCString&) {};
        engine.printDocument();
        // The job runs only when the engine is positioned, because && stops at the first false; a
        // runJob result other than 1 also makes the print fail.
        return engine.positioned() && engine.runJob() == 1;
    }

private:
    CFormCollection& forms_;
    fs::path pdf_;
};

class PrintedDeferralForm : public DeferralDatabase {};

TEST_P(PrintedDeferralForm, TheApplicationPrintsItsTextsAndItsClients) {
    // The harmless call with -v only finds out whether the tool can be run. If not, the test is
    // skipped before any client is stored.
    if (!programOutput(QStringLiteral("pdftotext"), {QStringLiteral("-v")})) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    addClient("460315-1236", "Åsa Öberg"_cp, 1, true, "AB");
    addClient("470202-2222", "Erik Ek", 1, false, "AB");
    // Both clients must have been transferred, or the comparison with the printed values further
    // down would mean nothing.
    ASSERT_EQ(transferGuideClients(document->collection, CSendWay::Files, 1, false, "Alla handläggare"_cp),
              2);

    CTempFolder folder("deferralpdf");
    const fs::path pdf = folder.path() / "2604.pdf";
    PdfPrintingHost host(document->collection, database.get(), pdf);
    CReportHostScope scope(host);
    C2604_1 form(document->collection, 110000, 1);
    form.recalculate();
    // The key is made of the page and the field: 110000900 is field 900 of page 110000. The click
    // has to end in the host's printForms, which writes the file.
    EXPECT_EQ(form.fieldClicked(110000900, 0, 0), 1);
    ASSERT_EQ(host.printed.size(), 1U);

    ASSERT_TRUE(fs::exists(pdf));
    const auto text = programOutput(QStringLiteral("pdftotext"),
                                    {QString::fromStdString(pdf.string()), QStringLiteral("-")});
    ASSERT_TRUE(text);
    // Line breaks and runs of spaces become one space, so a phrase that the page layout splits
    // over two lines is still found by contains.
    const QString words =
        QString(*text).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    for (const char* value : {"Ansökan om anstånd med att lämna deklaration (SKV 2604)", "Sökande byrå",
                              "Mottagande skattekontor", "Person-/organisationsnummer", "Pappersblanketter",
                              "ADB-medium", "Byrån i Göteborg AB", "556677-8899", "Skatteverket Göteborg",
                              "2013-03-14", "460315-1236", "Åsa Öberg", "470202-2222", "Erik Ek"}) {
        EXPECT_TRUE(words.contains(QString::fromUtf8(value))) << value << " in: " << words.toStdString();
    }
}

KELMO_ON_BOTH_ENGINES(PrintedDeferralForm);

} // namespace
