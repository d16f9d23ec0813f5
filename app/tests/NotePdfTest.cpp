// A note printed from the firm-routines page and the notes lists: form 830 filled with the note and
// printed through the print engine into a PDF file, which pdftotext reads back with the note's text.

#include "reports/CReportHost.h"
#include "reports/CRvForm.h"
#include "reports/FormCatalogue.h"
#include "reports/NoteActions.h"

#include "db/CMyADODataBase.h"
#include "forms/model/CFormCollection.h"
#include "forms/model/FormModelEnvironment.h"
#include "framework/print/CPrintEngine.h"
#include "platform/print/CPSFileClient.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CRecordingServices.h"
#include "platform/testing/TestSupport.h"
#include "platform/testing/qt/ProgramOutput.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The main window's printing of one form into a PDF file, as its PDF choice prints.
class PdfPrintingHost : public CReportHost {
public:
    PdfPrintingHost(CFormCollection& forms, fs::path pdf) : forms_(forms), pdf_(std::move(pdf)) {}

    // The overrides without a printing or collecting task answer null, false or an empty result,
    // so no window, dialog or other program is reached through this host.
    CDataBase* database() override { return nullptr; }
    void enableCommand(std::int32_t, bool) override {}
    void postCommand(std::int32_t, std::int32_t) override {}
    // The form number is the key without its last three digits: 830000 / 1000 gives 830. The
    // second argument is ignored, as the output goes to the path given at construction.
    bool printForms(std::int32_t formKey, const RWCString&) override {
        CPSFileClient converter;
        converter.setFileName(utf8ToCp1252(pdf_.string()));
        converter.startConverter(CPSFileClient::Pdf);
        converter.prepareConversion();
        // Usability is tested after the conversion is prepared, and a converter that fails here
        // ends the printing before an engine is made.
        if (converter.usable != 1) {
            return false;
        }
        CPrintEngine engine(nullptr, &forms_, kPrintOneForm, formKey / 1000, 1, 0, 0, 1, 0);
        engine.setMargins(10, 10, 10);
        engine.setPrintOption(1);
        // The engine keeps only a pointer to the converter. The converter is declared first and so
        // destroyed last, which keeps the pointer valid for the engine's whole life.
        engine.converter = &converter;
        engine.printerDisplay = converter.display();
        // An empty function: this run has no printer choice to put back.
        engine.restorePrinter = [](const RWCString&) {};
        engine.printDocument();
        // The job runs only if printDocument left the engine positioned; otherwise the && stops
        // and the caller gets false without a job having been started.
        return engine.positioned() && engine.runJob() == 1;
    }
    // New forms land in the same collection that printForms hands to the engine, so what is added
    // through the host can be printed through it.
    void addForm(std::int32_t formNo, std::int32_t copyNo) override {
        forms_.addForm(formNo, copyNo, 1, 0, 1, 0);
    }
    // The group takes the place of the fixed 1 that addForm passes as the fifth argument; the rest
    // is the same.
    void addFormToGroup(std::int32_t formNo, std::int32_t copyNo, std::int32_t group) override {
        forms_.addForm(formNo, copyNo, 1, 0, group, 0);
    }
    void openRekoForKlient(const RWCString&) override {}
    void openReko2ForKlient(const RWCString&) override {}
    void openByrarutinerForKlient(const RWCString&) override {}
    bool startOrActivateProgram(const RWCString&, const RWCString&) override { return false; }
    CFormWindowTabs* activeFormWindow() override { return nullptr; }
    bool closeActiveFormWindow() override { return false; }
    CClientNotebookResult runClientNotebook(const CKlientNotebookRequest&) override { return {}; }
    bool chooseClient(const CTextList&, const CTextList&, const CTextList&, RWCString&) override {
        return false;
    }
    bool runNoteDialog(const CNoteDialogRequest&, CNoteDialogResult&) override { return false; }

private:
    // Held by reference: the collection must outlive the host, so the test declares it first.
    CFormCollection& forms_;
    fs::path pdf_;
};

TEST(NotePdf, APrintedNoteReadsBackFromItsPdfWithItsText) {
    // Asking for the version is a cheap probe. It comes first, so that a machine without the tool
    // skips the test before any folder or scope is set up.
    if (!programOutput(QStringLiteral("pdftotext"), {QStringLiteral("-v")})) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    CTempFolder folder("notepdf");
    // KELMO_PROGRAM_FOLDER must be set for the run, since its value is turned straight into a
    // path. A missing file makes copy_file throw, which fails the test here and not later in the
    // printing.
    for (const char* name : {"830000.ctl", "830000.gra"}) {
        fs::copy_file(fs::path(std::getenv("KELMO_PROGRAM_FOLDER")) / name, folder.path() / name);
    }
    CFormModelEnvironment environment;
    environment.programFolder = folder.path();
    environment.caption = "rovantak";
    environment.formNoToString = &formNoToString;
    // The scopes are declared after the objects they install and so are undone before those
    // objects are destroyed. Keep that order when adding another.
    CFormModelEnvironmentScope scope(environment);
    CRecordingServices services;
    CServicesScope servicesScope(services);

    CFormCollection forms;
    const fs::path pdf = folder.path() / "Notering.pdf";
    PdfPrintingHost host(forms, pdf);
    // printNoteForm is given no host as an argument; this scope is what puts the test's host in
    // place for it.
    CReportHostScope hostScope(host);
    // The page below stands on this form: key 701000 is form 701 with three zeros after it, copy
    // 1.
    forms.addForm(701, 1, 1, 0, 1, 0);
    CRvForm page(forms, 701000, 1);
    // A note on staff level: no client to look up.
    CContactRec note;
    note.setText(CContactRec::Datum, "2013-05-30");
    note.setText(CContactRec::Handlaggare, "LH");
    note.setText(CContactRec::ExtraText1, "2013-06-03");
    // Text with Swedish letters is given as code page 1252 through _cp, while the plain literals
    // above are ASCII and need no conversion.
    note.setText(CContactRec::ExtraText3, "Bokslutsmöte"_cp);
    note.setText(CContactRec::Kommentar, "Ring Åsa om årsredovisningen"_cp);
    CMyADODataBase database("2013");
    ASSERT_TRUE(printNoteForm(page, database, note, false));

    ASSERT_TRUE(fs::exists(pdf));
    // The "-" makes pdftotext write to its standard output, so no text file is left to read.
    const auto text = programOutput(QStringLiteral("pdftotext"),
                                    {QString::fromStdString(pdf.string()), QStringLiteral("-")});
    ASSERT_TRUE(text);
    // Line breaks in the page layout would split the note's text. Each run of white space becomes
    // one space, so "Ring Åsa om" followed by a new line and "årsredovisningen" still matches.
    const QString words =
        QString(*text).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    // These literals are UTF-8, unlike the _cp text put into the note. The note's own date,
    // 2013-05-30, is not among the values looked for.
    for (const char* value : {"Ring Åsa om årsredovisningen", "Bokslutsmöte", "2013-06-03", "LH"}) {
        EXPECT_TRUE(words.contains(QString::fromUtf8(value))) << value << " in: " << words.toStdString();
    }
}

} // namespace
