#pragma once
// "Utskrifter", the print menu: where to print (a printer of the list, or a PDF file), one choice of
// the deferral forms (all forms, the deferral spread, every deferral form, one form or pages of it
// named by their entry text, none) or one of the reports, each with its number of copies; the
// buttons for the printer's set-up, the options and the margins.

#include "data/dialogs/DialogControls.h"
#include "forms/view/CDialog.h"
#include "framework/print/CFramePrinting.h"
#include "yearwork/PrintRequests.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

class CCommandPrinting;
class CFormCollection;
class CHelpFiles;
class CMainCommandHost;
class CProgramSettings;
class TQMain;

class DUtskriftsmeny : public CDialog {
    Q_OBJECT
public:
    static constexpr int kResource = 694;
    enum Control : int {
        kPrinterSetup = dlg694::kPrinterSetup,
        kPrinters = dlg694::kPrinters,
        kPageText = dlg694::kPageText,
        kFormCopies = dlg694::kFormCopies,
        kReportCopies = dlg694::kReportCopies,
        kOptions = dlg694::kOptions,
        kMargins = dlg694::kMargins,
        kHelp = dlg694::kHelp,
    };

    // The frame's printer and status line, the printers of the system and the main window's side
    // (not owned).
    DUtskriftsmeny(QWidget* parent, TQMain& frame, CProgramSettings& settings, CCommandPrinting* printing,
                   CMainCommandHost& host);
    ~DUtskriftsmeny() override;

    // The six margins (the frame's order), set by the caller before the run and read after it.
    void setMargins(const std::array<std::int32_t, 6>& margins) { margins_ = margins; }
    const std::array<std::int32_t, 6>& margins() const { return margins_; }

    // Presets the choices for a form and the page text (its catalogue title).
    void preselect(std::int32_t formNo, const RWCString& pageText);

    // After the run: 1 for "PDF-fil", else 0.
    int getFileFormat();
    int formChoice();
    int reportChoice();
    // The request of the form choice; false when the page text names no page.
    bool getFormsSelection(CPrintRequest& request);
    // The request of the report choice: only kind, copies and title.
    bool getReportsSelection(CPrintRequest& request);
    // Adds the forms the report choice (or form choice 105) needs to the document.
    void addReportForm();

    // The buttons and choices.
    void onPrinterSetup();
    void onPrinterChosen();
    void onMargins();
    void onFormChoice(int id);
    void onReportChoice(int id);
    void onOutputChoice(int id);
    // The installed printers into the list, the current one chosen.
    void fillPrinterList();
    const std::vector<CPrinterIdentity>& printers() const { return printers_; }

protected:
    int onControl(int id) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillCopies(int id);
    int copies(int id);
    void setStatus(const RWCString& text);

    TQMain& frame_;
    CProgramSettings& settings_;
    CCommandPrinting* printing_;
    CMainCommandHost& host_;
    std::array<std::int32_t, 6> margins_{};
    std::vector<CPrinterIdentity> printers_;
    bool filling_ = false;
};
