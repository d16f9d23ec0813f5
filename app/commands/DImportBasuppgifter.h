#pragma once
// The dialogs of the imports of base data: the folder to read (shown and typed, or chosen with
// "Bläddra..."), the staff member and what to do with clients that exist already.
//
//   DKMSImportBas (740), DKMBImportBas (739)  the tax-return and closing programs' export lists
//   DImportKMA (730)                          the administration program's files
//   DImportBasuppgift (702)                   a folder of a sibling program's documents

#include "data/dialogs/DialogControls.h"
#include "forms/view/CDialog.h"

#include <vector>

// What the four dialogs share: the folder (210 shown, 211 typed), "Bläddra..." (212) and the
// staff list (177) where the dialog has one.
class CHelpFiles;
class zControlHost;

// The current-folder line (`shown`) of an import dialog follows the folder as it is typed into
// the folder field (`typed`).
void followTypedFolder(zControlHost& dialog, int typed, int shown);

class CFolderImportDialog : public CDialog {
    Q_OBJECT
public:
    // The browser starts in `dataFolder` while the folder field is empty.
    CFolderImportDialog(QWidget* parent, int resource, const RWCString& dataFolder);

    void setMapp(const RWCString& folder);
    RWCString getMapp();
    // "Alla handläggare" and then the initials, the first selected.
    void setHandlaggarList(const std::vector<RWCString>& initials);
    RWCString getHandlaggare();
    void onBrowse();

protected:
    // The id of the chosen one of the radio buttons, 0 for none.
    int chosen(std::initializer_list<int> ids);

private:
    RWCString dataFolder_;
};

class DKMSImportBas : public CFolderImportDialog {
    Q_OBJECT
public:
    static constexpr int kResource = 740;
    explicit DKMSImportBas(QWidget* parent, const RWCString& dataFolder, int resource = kResource);
    // 0 the clients noted for this register, 1 those not noted, 2 all.
    int getNoteras();
    // 1 ask, 0 always overwrite, 2 never overwrite.
    int getOverwriteMode();
};

class DKMBImportBas : public DKMSImportBas {
    Q_OBJECT
public:
    static constexpr int kResource = 739;
    explicit DKMBImportBas(QWidget* parent, const RWCString& dataFolder)
        : DKMSImportBas(parent, dataFolder, kResource) {}
};

class DImportKMA : public CFolderImportDialog {
    Q_OBJECT
public:
    static constexpr int kResource = 730;
    explicit DImportKMA(QWidget* parent, const RWCString& dataFolder);
    int getOverwriteMode();
    // 1 the companies of the list ("Kelmo Klienter.kva"), 0 the customers ("Kelmo Kunder.kva").
    int getForetag();
    // OK keeps the dialog open while the chosen file is not in the folder.
    int onOk();
};

class DImportBasuppgift : public CFolderImportDialog {
    Q_OBJECT
public:
    static constexpr int kResource = 702;
    // The help button shows its topic through `helpFiles` (not owned; none: nothing).
    DImportBasuppgift(QWidget* parent, const RWCString& dataFolder, CHelpFiles* helpFiles = nullptr);
    // 1 ask before a client is overwritten, 0 overwrite without a question.
    int askBeforeOverwrite();

private:
    CHelpFiles* helpFiles_;
};
