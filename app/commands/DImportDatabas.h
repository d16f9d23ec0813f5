#pragma once
// "Import  från annan databas": the folder of the database to import, one responsible staff member
// or all, and whether a client that exists already is overwritten after a question or always.
// The staff list is read from the database the folder holds.

#include "data/dialogs/DialogControls.h"
#include "forms/view/CDialog.h"

class CHelpFiles;

class DImportDatabas : public CDialog {
    Q_OBJECT
public:
    static constexpr int kResource = 703;
    enum Control : int {
        kAktuellMapp = dlg703::kAktuellMapp,
        kMapp = dlg703::kMapp,
        kBladdra = dlg703::kBladdra,
        kHandlaggare = dlg703::kHandlaggare,
        kFraga = dlg703::kFragaOmKlienten,
        kSkrivAlltid = dlg703::kSkrivAlltidOver,
        kHjalp = dlg703::kHjalp,
    };

    DImportDatabas(QWidget* parent, bool previousYear, CHelpFiles* helpFiles);
    ~DImportDatabas() override;

    RWCString getMapp();
    // Sets the folder field and the current-folder line, and fills the staff list from the
    // folder's database.
    void setMapp(const RWCString& folder);
    // "Alla handläggare" or the staff member chosen.
    RWCString getHandlaggare();
    // 1 for "Fråga om klienten ska skrivas över" (the default), 0 for "Skriv alltid över klienten".
    int askBeforeOverwrite();
    // The staff list of the folder's database: "Alla handläggare" first, selected; a message when
    // the folder holds no database to import.
    void fillHandlaggareList(const RWCString& folder);
    int onBladdra();

private:
    bool previousYear_;
    CHelpFiles* helpFiles_;
};
