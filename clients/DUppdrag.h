#pragma once
// "Uppdrag": for one client, the services the firm performs under the engagement letter (the
// client's REKO1 row), who handles and which program keeps the client's bookkeeping and payroll
// (BASINFO and the reserved APPDATA rows "pravik" and "tumlar"), the VAT reporting type
// (SKATTEDEK) and period range (REDOVISNINGSKATTEDEKL), and whether a periodic summary is
// reported monthly or quarterly; with the way to the client's engagement letter or to an
// externally linked one. Some services create the client's monthly periods at once.

#include "clients/CKlientDialog.h"
#include "data/dialogs/DialogControls.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class CDataBase;
class CFormCollection;
class CProgramSettings;
class CRekoRec;

// What the engagement services dialog asks of the program around it: the firm's programs, the
// reserved program rows and the VAT range of the open document. The main window implements it; the
// base answers from the settings and the database and knows no document.
class CUppdragHost {
public:
    explicit CUppdragHost(CDataBase* database = nullptr) : database_(database) {}
    virtual ~CUppdragHost() = default;
    CUppdragHost(const CUppdragHost&) = delete;
    CUppdragHost& operator=(const CUppdragHost&) = delete;

    // The firm's bookkeeping programs (forvaltprogram\bokforing1text ... bokforing3text) and
    // payroll programs (lon1text, lon2text) that are set, in that order.
    virtual std::vector<RWCString> bookkeepingPrograms();
    virtual std::vector<RWCString> payrollPrograms();
    // Stores the program text and the path configured for it (empty for none) in the client's
    // APPDATA row of `program`, adding the row when the client has none.
    virtual void addAppDataIfMissing(const RWCString& key, const RWCString& text, const RWCString& program);
    // The VAT range just chosen for the client (YYYYMM, the end possibly "Tillsvidare"), for the
    // VAT period form of the open document; the base has no document.
    virtual void vatRangeChosen(const RWCString& fran, const RWCString& till);

protected:
    CDataBase* database_;
};

// What vatRangeChosen does in the main window: when form 816 (the VAT periods of a client), copy 1,
// is in the document, its range fields 613 and 614 show the months of the range ("Jan 2013"; the
// empty text for "Tillsvidare"), and the same texts become basuppgifter\momsperiodfran and
// basuppgifter\momsperiodtill.
void showVatRangeInDocument(CFormCollection& document, CProgramSettings& settings, const RWCString& fran,
                            const RWCString& till);

class DUppdrag : public CKlientDialog {
    Q_OBJECT
public:
    enum : int {
        kNamn = dlg731::kNamn,
        kOrgNr = dlg731::kOrgNr,
        kLopande = dlg731::kLopande,
        kMomsredovisning = dlg731::kMomsredovisning,
        kManadsmoms = dlg731::kManadsmoms,
        kKvartalsmoms = dlg731::kKvartalsmoms,
        kArsmoms = dlg731::kArsmoms,
        kAndraTypPeriod = dlg731::kAndraTypPeriod,
        kPeriodisk = dlg731::kPeriodisk,
        kManadsvis = dlg731::kManadsvis,
        kKvartalsvis = dlg731::kKvartalsvis,
        kLoneadmin = dlg731::kLoneadmin,
        kSkattedek = dlg731::kSkattedek,
        kOvrigttext = dlg731::kOvrigttext,
        kSpec1 = dlg731::kSpec1,
        kSpec2 = dlg731::kSpec2,
        kSpec3 = dlg731::kSpec3,
        kHandlaggareBokforing = dlg731::kHandlaggareBokforing,
        kProgramBokforing = dlg731::kProgramBokforing,
        kHandlaggareLoner = dlg731::kHandlaggareLoner,
        kProgramLoner = dlg731::kProgramLoner,
        kGaTillBrev = dlg731::kGaTillBrev,
        kBrevText = dlg731::kBrevText,
        kExterntBrev = dlg731::kExterntBrev,
    };
    // The request word's two bytes.
    enum : std::uint16_t { kRequestLetter = 1, kRequestExternal = 256 };

    DUppdrag(QWidget* parent, CDataBase* database, CUppdragHost* host, int resourceId = 731);
    ~DUppdrag() override;

    void setNamn(const RWCString& name);
    void setPersonalNo(const RWCString& key);
    // The first and the second text of the dialog, as the firm routines preset them: the client's
    // name and its key, each stored and shown.
    void setPeriodFran(const RWCString& text) { setNamn(text); }
    void setPeriodTill(const RWCString& text) { setPersonalNo(text); }
    RWCString getPersonalNo() const { return personalNo_; }

    // Loads everything of the client; false hides the two letter buttons and the letter text.
    void updateFromKlient(bool showLetterButtons);
    // Writes everything back (OK and the two letter buttons).
    void saveUppdrag();

    // After OK: the request word (low byte: the engagement letter; high byte: the external letter)
    // and the letter kind (0 none, 1 engagement letter 1, 2 engagement letter 2).
    std::uint16_t request() const { return request_; }
    int letterKind() const { return letterKind_; }
    // The VAT code written on save: 1 monthly, 2 quarterly, 0 yearly, 3 none.
    int vatCode() const { return vatCode_; }

    // The display boxes from a type name ("Månad", "Kvartals", "Ettårs"; "Ej moms" unticks).
    void setMomstyp(const RWCString& name);

protected:
    // The type and period dialog, run with the type name preset, until OK with a start period not
    // later than the end or Avbryt; the chosen type id, start and end, or none for Avbryt.
    struct VatChoice {
        int typeId = 0;
        RWCString fran;
        RWCString till;
    };
    virtual std::optional<VatChoice> chooseVatPeriod(const RWCString& presetName);

private:
    void onPeriodService();
    void onMomsredovisning();
    void onAndraTypPeriod();
    void onPeriodisk();
    void onPair(int clicked, int other);
    int onOk();
    int onLetterButton(std::uint16_t request);
    // The period change after a valid choice; the display boxes only when `showType` is set.
    void changePeriods(const VatChoice& choice, bool showType);
    bool hasLetter1();
    RWCString presetFromBoxes();
    void loadLists();
    void setBox(int id, bool ticked);
    bool box(int id);

    CDataBase* database_;
    CUppdragHost* host_;
    CUppdragHost ownHost_;
    RWCString namn_;
    RWCString personalNo_;
    // The client's REKO1 row as loaded: saving writes it back whole, the columns the dialog does
    // not show as they were.
    std::unique_ptr<CRekoRec> reko_;
    std::vector<int> checks_;
    RWCString ovrigttext_, spec1_, spec2_, spec3_;
    std::uint16_t request_ = 0;
    int letterKind_ = 1;
    int vatCode_ = 3;
};

// How the engagement services dialog ended: after OK, the request word and the letter kind.
struct CUppdragEnd {
    bool ok = false;
    std::uint16_t request = 0;
    int letterKind = 0;
};

// The engagement services of a client over `parent` (the main window), as the basic-data page of
// the notebook and the VAT, payroll, firm-routines, agreed-engagements and engagement-letter forms
// open it: name and key shown, everything loaded (the letter buttons only with
// `showLetterButtons`), a modal run; the opener then opens engagement letter 1 or 2 for the low
// byte of the request and the firm routines for its high byte.
CUppdragEnd runUppdrag(QWidget* parent, CDataBase* database, CUppdragHost* host, const RWCString& name,
                       const RWCString& key, bool showLetterButtons);
