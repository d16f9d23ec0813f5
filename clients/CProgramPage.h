#pragma once
// What the tax-return and closing pages of the client data notebook share: the client's row of one
// program with its number, name, comment, fiscal year, staff member, status, program and
// document, and the buttons that open the program options and the document.

#include "clients/CKlientPage.h"
#include "db/CAppDataRec.h"

#include <optional>
#include <span>
#include <vector>

class CBasinfoRec;
class CKlientNotebookHost;
class DBasInfoAppDataBasInfo;

class CProgramPage : public CKlientPage {
    Q_OBJECT
public:
    void setBasInfoPage(DBasInfoAppDataBasInfo* page) { basInfo_ = page; }

    RWCString getPersonalNo() const { return personalNo_; }
    RWCString getProgramText();
    RWCString getComments() const { return comments_; }
    RWCString getRakenskapsar() const { return rakenskapsar_; }
    RWCString getFilNamn() const { return filNamn_; }
    RWCString getStatus() const { return statusText_; }
    RWCString getStatusDatum() const { return statusDatum_; }
    void setStatus(const RWCString& text) { statusText_ = text; }
    void setStatusDatum(const RWCString& date) { statusDatum_ = date; }

protected:
    // A client not stored yet shows the name and number typed on the basic-data page.
    void showEvent(QShowEvent* event) override;

    // `programName` is the program's name in its rows, `programList` the list of programs to open
    // the document with and `optionsButton` the button of the program options.
    CProgramPage(zPageHost* notebook, int resourceId, const char* programName, int programList,
                 int optionsButton, std::span<const CStatusChoice> statuses);

    CKlientNotebookHost* host() const;
    // Prepares the controls, then gives the client's name and number and the file their read-only
    // look and the document button its tip.
    void prepareProgramControls();
    // Whether the file field names a document.
    bool namesFile() const;
    // The staff member chosen in the list, kept for the callers.
    RWCString chosenHandlaggare();

    // The shared part of a row into the members, before they are shown; the changed flag is 0.
    void takeRow(const CAppDataRec& row, const CBasinfoRec& client);
    // After the row is shown: the document button when the row names a document, and the lists of
    // staff and programs with the row's choices.
    void showDocumentAndLists(const CAppDataRec& row, const std::vector<RWCString>& staff,
                              const std::vector<RWCString>& programs);

    // The loaded row with the page's program, the client's key, the flag, the staff member, the
    // fiscal year and the comment; nothing when a field's content does not fit it.
    std::optional<CAppDataRec> startRow(const CAppDataRec& loaded, const RWCString& key);
    // The chosen status into the row, with the status text and status date for the callers.
    void putStatus(CAppDataRec& row);
    // The document and the program that opens it into the row.
    void putDocument(CAppDataRec& row, const RWCString& key);

    DBasInfoAppDataBasInfo* basInfo_ = nullptr;

    RWCString personalNo_, filNamn_, name_, comments_, rakenskapsar_;
    int status_ = 246, noterasIRovanta_ = 0;
    RWCString handlaggare_, programText_;
    RWCString statusText_, statusDatum_;
    // The status as read, kept when it is none the page shows and the user chose no other.
    double loadedStatus_ = 32;
    bool statusChosen_ = false;
    // Whether the user chose an entry of the program list, the empty one included.
    bool programChosen_ = false;

private:
    // Marks the page changed; the choice is stored with the page on OK.
    void onProgramChosen();
    void onOpenInProgram();

    const char* programName_;
    int programList_;
    std::span<const CStatusChoice> statuses_;
};
