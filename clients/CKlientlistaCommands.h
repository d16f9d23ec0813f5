#pragma once
// The client commands of the register: a new client and a change of the selected one through the
// client notebook, the deletion of the selected client (with or without its document files, which
// go to the desktop's trash), its removal from a program's tab, and the search for a client by
// name, number or customer number, which keeps its hits from one search to the next.

#include "clients/KlientlistaInterfaces.h"
#include "clients/register/ClientSearch.h"

#include <functional>

class CDataBase;
class CKlientNotebookHost;
class CKlientRegisterRows;
class DSok;
struct CKlientNotebookRequest;
struct CKlientNotebookResult;

class CKlientlistaCommands : public CKlientlistaClientCommands {
public:
    // `notebookHost` is the main window's side of the notebook (not owned; none: the notebook's
    // own answers).
    explicit CKlientlistaCommands(CKlientNotebookHost* notebookHost);

    void onNewKlient(WKlientlista& window) override;
    void onChangeKlient(WKlientlista& window) override;
    void onDeleteKlient(WKlientlista& window) override;
    void onDeleteKlientAndCases(WKlientlista& window) override;
    void onRemoveFromTab(WKlientlista& window) override;
    void onSearch(WKlientlista& window) override;

    // How the notebook and the search dialog run: modally by default; tests answer them.
    std::function<CKlientNotebookResult(const CKlientNotebookRequest&)> notebookRunner;
    std::function<bool(DSok&)> searchRunner;

private:
    // The notebook over the register, as both client commands open it.
    CKlientNotebookRequest notebookRequest(WKlientlista& window, CDataBase& database,
                                           CKlientRegisterRows& rows) const;
    // The lock test of the deletions; false (after the message) when the client is locked.
    bool isFree(WKlientlista& window, const RWCString& key);
    void reloadAt(WKlientlista& window, int row);

    CKlientNotebookHost* notebookHost_;
    CClientSearch search_;
};
