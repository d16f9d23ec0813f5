#pragma once
// What a caller asks of the client data notebook: the client register, the main window and the
// reports fill in one of these. The window that runs the notebook sets the parent, the database
// and the host; the pointers are not owned.

#include "platform/rw/RWCString.h"

class CDataBase;
class CKlientNotebookHost;
class CKlientRegisterRows;
class CTextList;
class QWidget;

struct CKlientNotebookRequest {
    QWidget* parent = nullptr;
    CDataBase* database = nullptr;
    CKlientNotebookHost* host = nullptr;
    // The register's grid, when the register opens the notebook.
    CKlientRegisterRows* registerRows = nullptr;
    // The staff initials (CMyADODataBase::getAcountantNameList).
    CTextList* staff = nullptr;
    // The client; empty for a new client.
    RWCString key;
    // What a report shows while the notebook loads the client.
    RWCString waitCaption;
    // 1 (client register) or 2 (client reports): the caller opens a letter or firm-routine form
    // the user asked for; 0: the notebook asks the host to open it.
    int callerOpensForms = 0;
    int newKlientMode = 0;
    // The notebook shows this one client only: no moves, no "Ny klient".
    bool oneClientOnly = false;
    // The number cannot be changed.
    bool numberDisabled = false;
    // The register's row of the client (1 ...), 0 for none.
    int selectedRow = 0;
    // The page shown first (752, 753, 754 or 755).
    int firstPage = 752;
};
