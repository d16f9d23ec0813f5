#pragma once
// The basic-data page of the client data notebook (resource 752, "Basinfo/uppdrag"): the
// client's row of BASINFO. It also carries the notebook's state of the client shown: the rows as
// read, the lock, the numbers it opened with and ends with, the changed flag, and the loading and
// saving of all four pages through the notebook's store.

#include "clients/CKlientPage.h"
#include "db/KlientNotebookStore.h"

#include <array>
#include <memory>

class CDataBase;
class CKlientNotebookHost;
class CKlientRegisterRows;
class CTextList;
class DBasInfoAppData;
class DBasInfoAppDataFjalor;
class DBasInfoAppDataMorlit;
class DBasInfoAppDataSendrik;

class DBasInfoAppDataBasInfo : public CKlientPage {
    Q_OBJECT
public:
    DBasInfoAppDataBasInfo(DBasInfoAppData* notebook, int resourceId = 752);
    ~DBasInfoAppDataBasInfo() override;

    void setPages(DBasInfoAppDataFjalor* tax, DBasInfoAppDataMorlit* companies,
                  DBasInfoAppDataSendrik* closing);
    void setDataBase(CDataBase* database);
    CDataBase* getDataBase() const { return database_; }
    void setStaffList(CTextList* staff) { staff_ = staff; }
    void setRegisterRows(CKlientRegisterRows* rows) { registerRows_ = rows; }
    void setHost(CKlientNotebookHost* host) { host_ = host; }
    CKlientNotebookHost* host() const { return host_; }
    CKlientNotebookStore* store() const { return store_.get(); }

    // Reading (an empty key: an empty notebook for a new client), showing and saving the client.
    void loadKlient(const RWCString& key);
    void showKlient(const CKlientLoad& load);
    void fillBasicFields(const CBasinfoRec& client);
    void loadProgramPage(const CKlientLoad& load, int program);
    // Writes what changed; false, with the notebook left as it is, when nothing could be stored.
    bool saveKlient();
    void releaseKlientLock();
    bool askLinkToProgram();
    void onNewKlient();
    void enableKlientButtons();
    // Every managed control of the four pages disabled (true) or enabled (false).
    void lockAllPages(bool locked);

    // The rows as they were read for the client shown.
    const CKlientRows& loadedRows() const { return loaded_.rows; }
    const CKlientLoad& loaded() const { return loaded_; }
    bool isReadOnly() const { return openedReadOnly_ != 0; }
    // The client is shown read-only because another holds it: nothing of it is written.
    bool writesNothing() const {
        return loaded_.access == KlientAccess::LockedByOther || loaded_.access == KlientAccess::DocumentInUse;
    }
    // The staff initials for the program pages' lists, with `initials` added when missing.
    std::vector<RWCString> staffListWith(const RWCString& initials);

    RWCString getPersonalNo() const { return personalNo_; }
    RWCString getName() const { return name_; }
    RWCString getCareOf() const { return careOf_; }
    RWCString getStreetAddress() const { return streetAddress_; }
    RWCString getZipCode() const { return zipCode_; }
    RWCString getCity() const { return city_; }
    RWCString getCountry() const { return country_; }
    RWCString getTelephoneNo() const { return telephoneNo_; }
    RWCString getTelephoneNoArb() const { return telephoneNoArb_; }
    RWCString getCustomNo() const { return customNo_; }
    RWCString getSate() const { return sate_; }
    RWCString getComments() const { return comments_; }
    RWCString getHandlaggare() const { return handlaggare_; }
    RWCString getOpenedPersonalNo() const { return openedNo_; }
    // Whether the client shown is not stored yet (a new client, or a number the database lacks):
    // the other pages then show the name and number typed on this page.
    bool showsUnstoredKlient() const { return loaded_.rows.client.text(CBasinfoRec::PersonalNo).isNull(); }
    RWCString getResultPersonalNo() const { return resultNo_; }
    void setResultPersonalNo(const RWCString& key) { resultNo_ = key; }

    int getBasicChanged() const { return changed_; }
    int getSelectedRow() const { return selectedRow_; }
    void setSelectedRow(int row) { selectedRow_ = row; }
    int getNewKlientMode() const { return newKlientMode_; }
    void setNewKlientMode(int mode) { newKlientMode_ = mode; }
    int getCallerOpensForms() const { return callerOpensForms_; }
    void setCallerOpensForms(int callerOpens) { callerOpensForms_ = callerOpens; }
    int getLetterRequested() const { return letterRequested_; }
    int getFirmRoutinesRequested() const { return firmRoutinesRequested_; }
    int getLetterKind() const { return letterKind_; }

    int fieldExit(int id) override;
    int handleKey(CKeyEvent& event) override;

    void onFirstKlient();
    void onPreviousKlient();
    void onNextKlient();
    void onLastKlient();

private:
    void goTo(CKlientNotebookStore::Move move);
    void applyPersonTypeRule();
    void onArchiveClicked();
    void onChooseClientFolder();
    void onOpenDocument();
    void onReminders();
    void onBusinessInfo();
    void onAgreedServices();
    CBasinfoRec collectBasicFields();
    // The fields of the text controls, in the order of the page's table of controls.
    std::array<RWCString*, 17> basicFields();
    void showEmptyKlient();

    DBasInfoAppData* notebook_;
    DBasInfoAppDataFjalor* tax_ = nullptr;
    DBasInfoAppDataMorlit* companies_ = nullptr;
    DBasInfoAppDataSendrik* closing_ = nullptr;
    CDataBase* database_ = nullptr;
    CTextList* staff_ = nullptr;
    CKlientRegisterRows* registerRows_ = nullptr;
    CKlientNotebookHost* host_ = nullptr;
    std::unique_ptr<CKlientNotebookStore> store_;

    // The page's fields, bound to their controls.
    RWCString name_, careOf_, streetAddress_, city_, country_, telephoneNo_, telephoneNoArb_, customNo_,
        sate_, contactPerson_, email_, signatory_, comments_, personalNo_, zipCode_, visitingTime_,
        visitingDate_;
    int archived_ = 0;
    RWCString handlaggare_;
    // The client folder (static 235) as the record holds it; the static shows the resource's text
    // while the record has none.
    RWCString clientFolder_;

    // The notebook's state of the client shown: the rows as read (or as last saved), against which
    // a save finds what changed, and the client's row as the notebook holds it, with what the
    // dialogs of the page changed in it.
    CKlientLoad loaded_;
    CBasinfoRec client_;
    int openedReadOnly_ = 0;
    RWCString openedNo_;
    RWCString resultNo_;
    int selectedRow_ = 0;
    int letterRequested_ = 0;
    int firmRoutinesRequested_ = 0;
    int letterKind_ = 0;
    int callerOpensForms_ = 0;
    int newKlientMode_ = 0;
};
