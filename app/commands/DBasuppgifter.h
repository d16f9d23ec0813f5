#pragma once
// "Basuppgifter för blanketter och uppgifter för medielämnare": the applicant block (the firm that
// applies for deferrals, its contact person and the receiving tax office) and the sender block of
// the SRU files with the e-service's folder and address. The values are settings, not rows: they
// are read when the dialog is built and written only when OK has passed every check.

#include "data/dialogs/DialogControls.h"
#include "forms/view/CDialog.h"

#include "core/ReferenceTablesTaxOffices.h"

#include <array>
#include <functional>

class CHelpFiles;
class CMyADODataBase;
class CProgramSettings;

// The tax-office chooser over SKADRADB.ARR: true with the chosen row's record when the user chose
// one.
using CTaxOfficeChooser = std::function<bool(QWidget* owner, TaxOfficeRecord& record)>;

class DBasuppgifter : public CDialog {
    Q_OBJECT
public:
    static constexpr int kResource = 724;
    enum Control : int {
        kNamn = dlg724::kNamn,
        kOrgNr = dlg724::kOrgNr,
        kTelefon = dlg724::kTelefon,
        kAdress = dlg724::kAdress,
        kPostnummer = dlg724::kPostnummer,
        kPostort = dlg724::kPostort,
        kKontaktperson = dlg724::kKontaktperson,
        kSkattekontor1 = dlg724::kSkattekontor1,
        kSkattekontor2 = dlg724::kSkattekontor2,
        kSkattekontor3 = dlg724::kSkattekontor3,
        kSkattekontor4 = dlg724::kSkattekontor4,
        kSruOrgNr = dlg724::kSruOrgNr,
        kSruForetag = dlg724::kSruForetag,
        kSruAdress = dlg724::kSruAdress,
        kSruPostnummer = dlg724::kSruPostnummer,
        kSruPostort = dlg724::kSruPostort,
        kSruAvdelning = dlg724::kSruAvdelning,
        kSruNamn = dlg724::kSruNamn,
        kSruEmail = dlg724::kSruEmail,
        kSruTelefon = dlg724::kSruTelefon,
        kSruFax = dlg724::kSruFax,
        kEtjanstFolder = dlg724::kEtjanstFolder,
        kEnhet = dlg724::kEnhet,
        kEtjanstAddress = dlg724::kEtjanstAddress,
        kChooseTaxOffice = dlg724::kChooseTaxOffice,
        kFirmData = dlg724::kFirmData,
        kFirmDataSru = dlg724::kFirmDataSru,
        kBrowseEtjanst = dlg724::kBrowseEtjanst,
        kBrowseEnhet = dlg724::kBrowseEnhet,
        kHelp = dlg724::kHelp,
    };

    // Works on the main window's settings and database (not owned); the chooser and the help files
    // may be missing (the buttons then do nothing).
    DBasuppgifter(QWidget* parent, CProgramSettings& settings, CMyADODataBase* database,
                  CTaxOfficeChooser chooser = {}, CHelpFiles* helpFiles = nullptr);
    ~DBasuppgifter() override;

    // The buttons.
    int onSkattekontoretsAdress();
    int onHamtaByrauppgifter();
    int onHamtaByrauppgifterSRU();
    int onBladdraEtjanst();
    int onBladdraEnhet();
    // Checks the fields in order; the first that fails shows its message and answers 1 (the dialog
    // stays open, nothing stored); otherwise every field is stored and 0 ends the dialog.
    int onOK();
    // Both organisation-number fields: a wrong number is reported and emptied, a right one written
    // in its dashed form.
    int onOrgNrChanged();
    void clearSkattekontor();
    void saveSettings();

protected:
    // Leaving a postcode fills its town; leaving an organisation number that changed checks both.
    int onControl(int id) override;

private:
    // Every field into its member, or every member into its field.
    void storeFields();
    void loadFields();
    bool checkOrgNr(int id, const char* message);
    void warn(const RWCString& text, unsigned icon);
    void focusOn(int id);

    CProgramSettings& settings_;
    CMyADODataBase* database_;
    CTaxOfficeChooser chooser_;
    CHelpFiles* helpFiles_;
    // The 24 texts, in the order of the settings keys (kFields in the source).
    std::array<RWCString, 24> values_;
    RWCString lastOrgNr_;
    RWCString lastSruOrgNr_;
};
