#pragma once
// The engagement-notification guide "Uppdragsanmälan": the filer of the file to the Tax Agency and
// the export folder (page 760), a reminder to complete the staff members' data (761), and how the
// import of the agreed engagements chooses each client's staff member (762). Each press of Next
// checks the filer's data; Finish stores it in the settings and then checks the import choice.

#include "db/NotificationRows.h"
#include "forms/view/CDialogPage.h"
#include "forms/view/CWizardDialog.h"

#include <array>
#include <optional>

class CMyADODataBase;
class CProgramSettings;
class CTextList;

// Page 760: the filer and the export folder.
class DUppdragsanmalanGuideAnge : public CDialogPage {
    Q_OBJECT
public:
    DUppdragsanmalanGuideAnge(zPageHost* host, CProgramSettings& settings, CMyADODataBase* database);
    // The export folder (made when missing) and the stored filer; all eight from the firm's data
    // when any one of them is not stored.
    void initFromSettings();
    // The filer's data as last taken from the page.
    RWCString getFilinlamnareOrgNo() const { return values_[0]; }
    RWCString getFilinlamnareNamn() const { return values_[1]; }
    RWCString getFilinlamnareAdress() const { return values_[2]; }
    RWCString getFilinlamnarePostnr() const { return values_[3]; }
    RWCString getFilinlamnarePostort() const { return values_[4]; }
    RWCString getFilinlamnareKontaktperson() const { return values_[5]; }
    RWCString getFilinlamnareTel() const { return values_[6]; }
    RWCString getFilinlamnareEmail() const { return values_[7]; }
    RWCString getExportFolder() const { return folder_; }
    // Takes the eight data fields into the values; true when none is empty.
    bool takeValues();
    // Writes the eight values to their settings.
    void saveSettings();

protected:
    int onControl(int id) override;

private:
    void showValues();
    void copyFirmData();
    void browse();

    CProgramSettings& settings_;
    CMyADODataBase* database_;
    std::array<RWCString, 8> values_;
    RWCString folder_;
};

// Page 761: the reminder.
class DUppdragsanmalanGuideKontrollera : public CDialogPage {
    Q_OBJECT
public:
    explicit DUppdragsanmalanGuideKontrollera(zPageHost* host);
};

// Page 762: the import choice.
class DUppdragsanmalanGuideSkicka : public CDialogPage {
    Q_OBJECT
public:
    explicit DUppdragsanmalanGuideSkicka(zPageHost* host);
    // Every text of the list in its order, the first chosen; none without a list.
    void setHandlaggareList(const CTextList* staff);
    RWCString getHandlaggare();
    // The choice as the fill takes it; none when no import option is ticked.
    std::optional<CNotificationGuideChoice> choice();

    int importHuvudansvarig = 0;
    int valjAnsvarig = 0;
    int importEnHandlaggare = 0;

private:
    void clicked(int id);

    RWCString handlaggare_;
};

class DUppdragsanmalanGuide : public CWizardDialog {
    Q_OBJECT
public:
    // Over the main window's settings and database (not owned).
    DUppdragsanmalanGuide(QWidget* parent, CProgramSettings& settings, CMyADODataBase* database);

    DUppdragsanmalanGuideAnge* ange() const { return ange_; }
    DUppdragsanmalanGuideKontrollera* kontrollera() const { return kontrollera_; }
    DUppdragsanmalanGuideSkicka* skicka() const { return skicka_; }
    // The last page's choice once the guide finished; none before or after a cancel.
    std::optional<CNotificationGuideChoice> finishedChoice();

protected:
    int onNext(int button) override;

private:
    CMyADODataBase* database_;
    DUppdragsanmalanGuideAnge* ange_;
    DUppdragsanmalanGuideKontrollera* kontrollera_;
    DUppdragsanmalanGuideSkicka* skicka_;
};
