#pragma once
// The deferral guide "Sök anstånd": the send way (page 756), the applicant's data for the paper
// way (757) or the applicant's and media supplier's data for the file ways (758), and the choice
// of clients and staff member (759), whose Finish fills form 110 or 112 of the open document with
// the clients. Each sender page is loaded from the settings when the user goes forward to it and
// stored when the user goes forward from it; going back stores nothing.

#include "reports/deferral/DeferralGuide.h"

#include "core/SettingsKeys.h"
#include "forms/view/CDialogPage.h"
#include "forms/view/CWizardDialog.h"

#include <vector>

class CFormCollection;
class CMyADODataBase;
class CProgramSettings;
class CTextList;

// Page 756: the send way.
class DAnstandGuideSkickasVia : public CDialogPage {
    Q_OBJECT
public:
    explicit DAnstandGuideSkickasVia(zPageHost* host);
    // 1 paper (also when nothing is chosen), 2 files, 3 files typed by hand on form 2604.
    CSendWay getSkickasVia();

private:
    int chosen_ = 0;
};

// Pages 757 and 758: the sender data and their settings.
class DAnstandGuideSender : public CDialogPage {
    Q_OBJECT
public:
    DAnstandGuideSender(zPageHost* host, int resourceId, CProgramSettings& settings,
                        CMyADODataBase* database);
    void loadSettings();
    // Stores every field; true when the stored tax office is not one of the table (its four fields
    // are then emptied on the page).
    bool saveSettings();
    // Both organisation numbers: a wrong one is reported and emptied, a right one dashed.
    void orgNrChanged();

protected:
    int onControl(int id) override;

private:
    struct Field {
        int id;
        const SettingKey* key;
    };
    bool filesPage() const { return resourceId() == 758; }
    void chooseTaxOffice();
    void moveFocusTo(zControl* target);
    void copyFirmData(bool mediaSupplier);
    void browse(int fieldId);

    CProgramSettings& settings_;
    CMyADODataBase* database_;
    std::vector<Field> fields_;
};

// Page 759: the clients and the staff member.
class DAnstandGuideOverfor : public CDialogPage {
    Q_OBJECT
public:
    explicit DAnstandGuideOverfor(zPageHost* host);
    // "Alla handläggare", then every text of the list in its order.
    void fillHandlaggare(const CTextList* staff);
    void showEtjanstFolder(CProgramSettings& settings);
    // 1 by plan (also when nothing is chosen), 0 all clients.
    std::int32_t getOverforingsalternativ();
    bool notAppliedBefore();
    RWCString getHandlaggare();

private:
    int chosen_ = 0;
    int notApplied_ = 0;
    RWCString staff_;
};

class DAnstandGuide : public CWizardDialog {
    Q_OBJECT
public:
    // Over the main window's settings, database and open document (not owned).
    DAnstandGuide(QWidget* parent, CProgramSettings& settings, CMyADODataBase* database,
                  CFormCollection& document);

    DAnstandGuideSkickasVia* skickasVia() const { return skickasVia_; }
    DAnstandGuideSender* manuell() const { return manuell_; }
    DAnstandGuideSender* skv() const { return skv_; }
    DAnstandGuideOverfor* overfor() const { return overfor_; }
    // The number of clients the finish transferred.
    std::int32_t transferred() const { return transferred_; }

protected:
    int onNext(int button) override;
    int onBack(int button) override;

private:
    void setCaptions(const RWCString& finish, const RWCString& next);
    int currentResource() const;
    // The tax-office test and the required data after a sender page was stored; false keeps it.
    bool senderPageAccepted(DAnstandGuideSender& page, CSendWay way);

    CProgramSettings& settings_;
    CFormCollection& document_;
    DAnstandGuideSkickasVia* skickasVia_;
    DAnstandGuideSender* manuell_;
    DAnstandGuideSender* skv_;
    DAnstandGuideOverfor* overfor_;
    std::int32_t transferred_ = 0;
};
