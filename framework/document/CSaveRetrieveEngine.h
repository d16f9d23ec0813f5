#pragma once
// The document store of the framework's main window: it writes the open document (header, client
// record, form collection) to a document file and reads one back, converting documents of older
// versions; it holds the open document's file in use, writes the periodic backup, asks whether to
// save changes, and carries the File menu's save, save as, open and recent documents, and the checks
// of the folder settings. It never owns the document: it works on the main window's parts.
//
// The engine shows nothing itself but through the services; what it needs of the main window (texts,
// cursor, status line, the form factory, closing the document...) it asks through the owner
// operations, each called only when it is installed.

#include "data/ui/CommandIds.h"
#include "framework/document/TqDocumentFile.h"

#include "forms/model/CFormCollection.h"
#include "forms/model/CFormControl.h"
#include "forms/model/CPrivatePart.h"
#include "forms/model/CPublicPart.h"

#include "core/SettingsKeys.h"
#include "platform/kit/zEvH.h"
#include "platform/rw/RWCString.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CConversion;
class CMyADODataBase;
class CProgramSettings;
class StorableStream;

// The system cursors the engine hands to the owner's cursor operation.
enum : int { kCursorWait = 32514, kCursorArrow = 32512 };
// The command the owner's window gets before a save, so that an open word-processor window stores
// its text first.
inline constexpr int kCommandBeforeSave = 10054;
// The commands of the recent documents of the File menu: 401 (the most recent) to 405.
inline constexpr int kFirstRecentCommand = cmd::kSenasteDokument;
inline constexpr int kRecentFileCount = 5;

// A controller made by the owner's form factory for the conversion's replay.
struct CConversionController {
    std::unique_ptr<CFormControl> controller;
    CProcessOperation entry = nullptr;
};

// What the engine asks of the main window. An empty operation is skipped.
struct CSaveRetrieveOwnerOperations {
    std::function<RWCString(int index)> getText;
    std::function<int(int index)> getMenuId;
    // (page key, copy number, collection): the form's controller and its event entry.
    std::function<CConversionController(std::int32_t pageKey, std::int32_t copyNo, CFormCollection& forms)>
        createFormController;
    // Delivers the quiet field change of a field number to a controller through its entry.
    std::function<void(CFormControl& controller, CProcessOperation entry, std::int32_t fieldNo)>
        notifyFieldChanged;
    std::function<void(int cursor)> setCursor;
    std::function<void(const RWCString& text)> setStatusText;
    // Sends a command (kCommandBeforeSave) to the owner's window and waits for it.
    std::function<void(int command)> sendCommand;
    std::function<void()> beforeSave;
    std::function<void()> updateTitle;
    std::function<void(float percent)> setProgress;
    std::function<void(CFormCollection& forms, std::int32_t from, std::int32_t to, std::int32_t serie)>
        moveEnclosure;
    std::function<void(CFormCollection& forms, std::int32_t serie)> sortEnclosuresByNumber;
    std::function<void(std::int32_t formNo)> showOpenedDocument;
    // Closes every form window and empties the document; false when a window refused to close.
    std::function<bool()> closeDocument;
    std::function<void()> openProjectManager;
    std::function<void(CPrivatePart& client)> clientPartLoaded;
    std::function<void()> documentCopyHook;
    // Makes the database object of the income year for recording a saved document's path; the
    // engine makes a CDataBase when none is installed.
    std::function<std::unique_ptr<CMyADODataBase>(const RWCString& year)> makeDatabase;
};

// The File menu as the recent documents need it: the main window's menu bar behind it.
class CRecentFilesMenu {
public:
    virtual ~CRecentFilesMenu() = default;
    // Removes the separator (id 1) and the items 401-405 wherever they stand in the menu.
    virtual void removeRecentItems() = 0;
    // Appends to the first menu of the bar a separator with id 1, or an item with its id and text.
    virtual void appendSeparator(int id) = 0;
    virtual void appendItem(int id, const RWCString& text) = 0;
    virtual void checkItem(int id, bool checked) = 0;
    virtual void redraw() = 0;
};

class CSaveRetrieveEngine : public zEvH {
public:
    CSaveRetrieveEngine(int& modifiedFlag, RWCString captionText, RWCString incomeYear,
                        RWCString documentExtension, RWCString& currentPath, RWCString& pendingName,
                        RWCString& backupPath, CPrivatePart* clientPart, CPublicPart* ownHeader,
                        CFormCollection* formCollection, CProgramSettings* settings);
    ~CSaveRetrieveEngine() override;
    CSaveRetrieveEngine(const CSaveRetrieveEngine&) = delete;
    CSaveRetrieveEngine& operator=(const CSaveRetrieveEngine&) = delete;

    // Set by the owner's start-up.
    std::int32_t lowestConvertibleVersion = 0;
    std::int32_t programVersion = 0;
    CSaveRetrieveOwnerOperations ownerOperations;
    // The File menu of the owner (not owned); none until the owner has a menu.
    void setRecentFilesMenu(CRecentFilesMenu* menu) { menu_ = menu; }

    // The owner's text for the index, or "".
    RWCString getText(int index) const;

    // The virtual operations, in the order of the original table after the kit's two.
    virtual int convertDocument(std::int32_t documentVersion, CPrivatePart& sourceClient,
                                CFormCollection& sourceForms, std::int32_t programVersion,
                                CPrivatePart& client, CFormCollection& forms, int asCurrent);
    virtual int saveDocumentFile(const RWCString& path, CPublicPart& header, CPrivatePart& client,
                                 CFormCollection& forms, int asCurrent);
    virtual int extensionHook1(const RWCString& text, int a, int b, int c);
    virtual int startupOpenHook(const RWCString& path);
    virtual int extensionHook2(const RWCString& a, const RWCString& b, const RWCString& c);
    virtual int openDocumentFile(const RWCString& path, CPublicPart& header, CPrivatePart& client,
                                 CFormCollection& forms, int asBackup);
    virtual int extensionHook3(const RWCString& a, const RWCString& b, int c, int d, int e);
    virtual int exportDocumentCopy(const RWCString& path, const RWCString& folder);
    virtual int saveDocumentAs();

    // The File menu.
    int saveDocument();
    int querySaveChanges();
    int openWithDialog(int fromCurrentYear);
    void onBackupTimer();

    // Files.
    int checkCanOpen(const RWCString& path);
    int readDocumentFile(const RWCString& path, CPublicPart& header, CPrivatePart& client,
                         CFormCollection& forms, int asCurrent);
    int readAndConvertDocument(StorableStream& stream, CPublicPart& header, CPrivatePart& client,
                               CFormCollection& forms, int asCurrent);
    int writeDocumentParts(StorableStream& stream, CPublicPart& header, CPrivatePart& client,
                           CFormCollection& forms);
    int readDocumentParts(const RWCString& path, CPublicPart& header, CPrivatePart& client,
                          CFormCollection& forms);
    int checkDocumentFile(const RWCString& path, CPublicPart& programHeader, CPrivatePart& client,
                          int withCheck);
    int replaceClientPart(const RWCString& path, CPublicPart& header, CPrivatePart& client,
                          int createIfMissing);
    void copyFormValues(const CFormCollection& source, std::int32_t formNo, std::int32_t copyNo,
                        CFormCollection& target);

    // The lock of the open document: the owner's closeDocument releases it when it clears the path.
    void unlockCurrentDocument();
    bool isCurrentDocumentLocked() const { return currentLock_.isHeld(); }
    // The open document is another program's, or lies on a read-only file system: it was opened for
    // reading, so that Save asks for a name instead of writing over the file.
    bool isReadOnly() const { return readOnly_; }

    // Recent documents.
    int updateRecentFiles(const RWCString& path, int onlyRebuild);
    int openRecentFile(int command);
    // The text of a recent document's menu item: the path, or a short form of a long one.
    static RWCString shownRecentPath(const RWCString& path);

    // Folder settings.
    int storeFolderSetting(const SettingKey& key, const RWCString& folder);
    int checkFolderSetting(const SettingKey& key, const RWCString& folder);
    int storeDataFolder(const RWCString& folder);
    int checkDataFolder(const RWCString& folder);
    int storeSieFolder(const RWCString& folder);
    int checkSieFolder(const RWCString& folder);

    // The conversion of one form instance; the rules' collector.
    struct ReplayRecord {
        std::int32_t fieldId;
        std::int32_t copyNo;
        double number;
        RWCString text;
    };
    void collectConvertedValues(const CFormItem& sourceForm, const CFormCollection& sourceForms,
                                CFormCollection& destinationForms, const CConversion& conversion,
                                std::vector<ReplayRecord>& list);

    // The owner's adapter for notifyFieldChanged: a process record with the field number and the
    // quiet field-changed code, through the controller's event entry. Installed from the start.
    static void deliverFieldChanged(CFormControl& controller, CProcessOperation entry, std::int32_t fieldNo);

    const RWCString& captionText() const { return captionText_; }
    const RWCString& documentExtension() const { return documentExtension_; }
    const RWCString& incomeYear() const { return incomeYear_; }

protected:
    // Each shows a message box with the engine's caption.
    int message(const RWCString& text, unsigned style) const;

private:
    enum class FolderKind { ByKey, Data, Sie };
    int folderCheck(FolderKind kind, const SettingKey* key, const RWCString& folder, bool store);
    void rebuildRecentMenu();
    void cursor(int id) const;
    void status(const RWCString& text) const;
    // Writes the three parts to the backup file; false when it could not.
    bool writeBackup();
    // Records the saved document's path for the client in the database (the client's row of the
    // program).
    void recordSavedPath(const CPrivatePart& client, const CPublicPart& header, const RWCString& path);
    // Whether a document of that version, lying outside the data folder, comes from another year.
    bool isOtherYear(std::int32_t documentVersion) const;

    int& modifiedFlag_;
    RWCString captionText_;
    RWCString incomeYear_;
    RWCString documentExtension_;
    RWCString& currentPath_;
    RWCString& pendingName_;
    RWCString& backupPath_;
    CPrivatePart* clientPart_;
    CPublicPart* ownHeader_;
    CFormCollection* formCollection_;
    CProgramSettings* settings_;
    CRecentFilesMenu* menu_ = nullptr;
    DocumentLock currentLock_;
    bool readOnly_ = false;
    // Set when a read failed after a message of its own, which text 2 would only contradict.
    bool conversionReported_ = false;
};
