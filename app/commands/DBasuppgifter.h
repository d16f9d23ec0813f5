#pragma once
// "Basuppgifter för blanketter och uppgifter för medielämnare": the applicant block (the firm that
// applies for deferrals, its contact person and the receiving tax office) and the sender block of
// the SRU files with the e-service's folder and address. The values are settings, not rows: they
// are read when the dialog is built and written only when OK has passed every check.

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
        kNamn = 146,
        kOrgNr = 148,
        kTelefon = 108,
        kAdress = 149,
        kPostnummer = 150,
        kPostort = 152,
        kKontaktperson = 153,
        kSkattekontor1 = 154,
        kSkattekontor2 = 156,
        kSkattekontor3 = 157,
        kSkattekontor4 = 158,
        kSruOrgNr = 178,
        kSruForetag = 370,
        kSruAdress = 371,
        kSruPostnummer = 372,
        kSruPostort = 373,
        kSruAvdelning = 374,
        kSruNamn = 375,
        kSruEmail = 376,
        kSruTelefon = 377,
        kSruFax = 240,
        kEtjanstFolder = 378,
        kEnhet = 379,
        kEtjanstAddress = 380,
        kChooseTaxOffice = 369,
        kFirmData = 381,
        kFirmDataSru = 382,
        kBrowseEtjanst = 166,
        kBrowseEnhet = 101,
        kHelp = 129,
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
