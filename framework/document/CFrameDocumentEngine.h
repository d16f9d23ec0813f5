#pragma once
// What the main frame asks of the document's save/retrieve engine: opening, saving and the file
// dialogs, the recent documents, the question about unsaved changes, the periodic backup, copying a
// form instance between collections, and handing a client or a document to another program. The
// engine works on the frame's open document (TQMain gives it the three parts, the modified flag, the
// document path, the save-as suggestion and the backup path) and reports its failures itself.
// TQMain::createSaveRetrieveEngine makes it; tests give a double of their own.

#include "platform/kit/zEvH.h"
#include "platform/rw/RWCString.h"

#include <cstdint>

class CFormCollection;
class CFormItem;
class CPrivatePart;
class CPublicPart;

class CFrameDocumentEngine {
public:
    virtual ~CFrameDocumentEngine() = default;

    // Opens the document file into the header (a scratch one of the caller's), the client part and
    // the form collection: 1 when it was read. With asBackup 1 the document keeps no file name and
    // does not join the recent documents.
    virtual int openDocumentFile(const RWCString& path, CPublicPart& header, CPrivatePart& client,
                                 CFormCollection& forms, int asBackup) = 0;
    // The open dialog; fromCurrentYear 1 starts in the data folder, 0 in last year's. 1 when a
    // document was opened.
    virtual int openWithDialog(int fromCurrentYear) = 0;
    // Saves under the present name, or asks for one when the document has none. 1 on success.
    virtual int saveDocument() = 0;
    virtual int saveDocumentAs() = 0;
    // Commands 401 to 405: opens recent document number (command - 400). 1.
    virtual int openRecentFile(RequestRecord& command) = 0;
    // Puts the path first among the recent documents and rebuilds their menu items; onlyRebuild
    // nonzero only rebuilds them. 1.
    virtual int updateRecentFiles(const RWCString& path, int onlyRebuild) = 0;
    // 1 when the caller may go on (nothing to save, saved, or changes dropped), 0 when the user
    // cancelled or the save failed.
    virtual int querySaveChanges() = 0;
    // The handler of the frame's five-minute timer entry: writes the backup of a modified document.
    virtual void onBackupTimer() = 0;
    // The frame has closed its document (and emptied its path): the file is no longer in use by
    // this program, and another may open it. Nothing here.
    virtual void documentClosed() {}
    // The hook the start-up calls with the first path of the options /s and /t. 1.
    virtual int startupOpenHook(const RWCString& path) = 0;
    // Adds (form number, copy) of the source collection to the target with the same numbers and
    // type word and copies its field values; nothing when the source lacks it.
    virtual void copyFormValues(const CFormCollection& source, std::int32_t formNo, std::int32_t copyNo,
                                CFormCollection& target) = 0;
    // Has the program of the key show the open document's client; 1 when the message was sent.
    virtual int sendClientToProgram(const RWCString& programKey) = 0;
    // Starts or brings forward the program and hands it the document; without a program the
    // desktop opens the document or address.
    virtual void startOrActivateProgram(const RWCString& programPath, const RWCString& documentPath) = 0;
};
