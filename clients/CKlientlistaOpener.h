#pragma once
// Makes the client register on the main frame and makes it anew on another tab: the main window's
// side of the register (its command 814, the remaking, the remembered row) for a main window that
// keeps one opener, and what the register's commands and dialogs are given.

#include "clients/KlientlistaInterfaces.h"

#include <QPointer>

#include <memory>

class CDataBase;
class CProgramSettings;
class WKlientlista;
class zMDIAppFrame;

class CKlientlistaOpener : public CKlientlistaHost {
public:
    // Not owned; they outlive the opener.
    CKlientlistaOpener(zMDIAppFrame* frame, CProgramSettings* settings, CDataBase* database);
    ~CKlientlistaOpener() override;
    CKlientlistaOpener(const CKlientlistaOpener&) = delete;
    CKlientlistaOpener& operator=(const CKlientlistaOpener&) = delete;

    // Command 814: the tab from its parameter when that is 2 to 9, else tab 1; the register made
    // last is closed, the remembered row is 1, and a new one is made.
    WKlientlista* onKlientlista(int parameter);
    // Closes the register made last (when it is still there) and makes one on the tab.
    WKlientlista* open(int tab);
    // The register made last, or none once it is closed.
    WKlientlista* current() const { return current_.data(); }

    void setClientCommands(CKlientlistaClientCommands* commands) { clientCommands_ = commands; }
    void setPrinting(CKlientlistaPrinting* printing) { printing_ = printing; }
    void setTabDialogs(CKlientlistaTabDialogs* dialogs) { tabDialogs_ = dialogs; }

    void reopenKlientlista(int tab) override;
    void postKlientlista(int tab) override;
    int rememberedRow() const override { return rememberedRow_; }
    void setRememberedRow(int row) override { rememberedRow_ = row; }

private:
    zMDIAppFrame* frame_;
    CProgramSettings* settings_;
    CDataBase* database_;
    CKlientlistaClientCommands* clientCommands_ = nullptr;
    CKlientlistaPrinting* printing_ = nullptr;
    CKlientlistaTabDialogs* tabDialogs_ = nullptr;
    QPointer<WKlientlista> current_;
    int rememberedRow_ = 1;
    // Set while the opener goes, so that a posted remaking finds nothing to do.
    std::shared_ptr<bool> alive_;
};
