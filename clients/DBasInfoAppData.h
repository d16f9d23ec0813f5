#pragma once
// The client data notebook: the modal notebook in which the user enters and changes a client's
// basic data and its rows of the tax-return, closely-held-companies and closing-of-accounts
// programs. It holds the client's lock while it shows the client and releases it on every way
// out. runKlientNotebook below is how the client register, the main window and the reports open
// it.

#include "platform/kit/qt/zNotebookDialog.h"
#include "platform/rw/RWCString.h"
#include "reports/KlientNotebookRequest.h"

class CDataBase;
class CKlientNotebookHost;
class CKlientRegisterRows;
class CTextList;
class DBasInfoAppDataBasInfo;
class DBasInfoAppDataFjalor;
class DBasInfoAppDataMorlit;
class DBasInfoAppDataSendrik;

class DBasInfoAppData : public zNotebookDialog {
    Q_OBJECT
public:
    explicit DBasInfoAppData(QWidget* parent);
    ~DBasInfoAppData() override;

    void setDataBase(CDataBase* database);
    // The client register's grid, when the register opens the notebook (not owned).
    void setRegisterRows(CKlientRegisterRows* rows);
    // The staff initials of the caller (not owned); unknown initials of a program row join it.
    void setStaffList(CTextList* staff);
    // The main window's services (not owned).
    void setHost(CKlientNotebookHost* host);

    // Loads the client into all pages; the empty key shows an empty notebook for a new client.
    void readKlient(const RWCString& key);
    // True hides the moves to other clients and "Ny klient"; the focus goes to the number.
    void setKeyFieldsReadOnly(bool readOnly);
    int getKeyFieldsReadOnly() const { return keyFieldsHidden_; }
    void setSelectedRow(int row);
    // The page of the resource (752, 753, 754 or 755) to the front.
    void showPage(int resourceId);

    bool isChanged() const;
    // A program page carries its changed flag.
    bool programChanged() const;
    // OK, and the notebook ends whatever OK answered (a form the user asked for opens next),
    // unless nothing could be stored: then it stays open with the user's values.
    void okAndEnd();

    DBasInfoAppDataBasInfo* basInfoPage() const { return basInfo_; }
    DBasInfoAppDataFjalor* taxPage() const { return tax_; }
    DBasInfoAppDataMorlit* companiesPage() const { return companies_; }
    DBasInfoAppDataSendrik* closingPage() const { return closing_; }

protected:
    int onOk() override;
    int onCancel() override;

private:
    DBasInfoAppDataBasInfo* basInfo_;
    DBasInfoAppDataFjalor* tax_;
    DBasInfoAppDataMorlit* companies_;
    DBasInfoAppDataSendrik* closing_;
    CDataBase* database_ = nullptr;
    CKlientRegisterRows* registerRows_ = nullptr;
    CTextList* staff_ = nullptr;
    int keyFieldsHidden_ = 0;
    bool saveFailed_ = false;
};

// What the caller reads after the notebook ended.
struct CKlientNotebookResult {
    bool changed = false;
    // The number to select afterwards: the client the notebook ended with, or the one it opened
    // with after Avbryt.
    RWCString resultNo;
    int selectedRow = 0;
    int letterRequested = 0;
    int firmRoutinesRequested = 0;
    int letterKind = 0;
    // The texts of the tax-return and closing pages for the callers' rows.
    RWCString taxStatus, taxStatusDate, deferral, closingStatus, closingStatusDate;
};

// Builds the notebook, loads the client, runs it modally and deletes it: the calling sequence
// every caller follows.
CKlientNotebookResult runKlientNotebook(const CKlientNotebookRequest& request);
// The same sequence up to the modal run, for a caller that runs or shows the notebook itself.
DBasInfoAppData* prepareKlientNotebook(const CKlientNotebookRequest& request);
CKlientNotebookResult klientNotebookResult(const DBasInfoAppData& notebook);
