#pragma once
// The document converter: turns one print job into a file, PDF, RTF, HTML or the vector picture of
// the pages (SVG, in the place of a metafile). It asks the user for the file, gives the caller a
// display to print the job's pages on, and when the job has ended puts the file in place (keeping
// the file it replaces as a backup) and opens it with the desktop's program for it. The pages are
// rendered in the program itself; no printer of the system is used or changed.
//
// One client serves one job: construct, resetSettings, setFileName and the members below,
// startConverter(format), prepareConversion; while `usable` is 1 the caller prints its pages on
// display(), then calls finishConversion, which ends the job. The client reports through its three
// callbacks (cursor, status text, progress), asks the overwrite question through the services and
// says so in a message box when the file could not be made.

#include "platform/print/CPrintDisplays.h"

#include "platform/kit/zEvH.h"
#include "platform/rw/RWCString.h"

#include <cstdint>
#include <functional>
#include <memory>

class CPSFileClient : public zEvH {
public:
    // The values of the setting utskrift\filFormat; 0 (paper) starts no converter.
    enum Format : std::int32_t { Pdf = 1, Rtf = 2, Picture = 3, Html = 4 };
    // The cursors handed to the cursor callback.
    enum : int { kCursorWait = 32514, kCursorArrow = 32512 };

    CPSFileClient();
    ~CPSFileClient() override;
    CPSFileClient(const CPSFileClient&) = delete;
    CPSFileClient& operator=(const CPSFileClient&) = delete;

    void resetSettings();
    void setFileName(const RWCString& name) { targetName = name; }
    void startConverter(std::int32_t format);
    void prepareConversion();
    void finishConversion();
    // Drops an unfinished job: its display and its temporary file.
    void endDriver();
    void reportStatus(const RWCString& text) const;

    // The display the job's pages are printed on; none unless prepareConversion left the client usable.
    CPagedDisplay* display() const { return display_.get(); }
    // The file the job wrote, under the name the user chose when asked; empty until the whole
    // file is in its place (a cancelled or failed job writes none).
    RWCString writtenFile() const { return written_; }

    template <class T> void setCursorCallback(T* object, void (T::*member)(int)) {
        cursorCallback = object && member
                             ? std::function<void(int)>([object, member](int c) { (object->*member)(c); })
                             : nullptr;
    }
    template <class T> void setStatusCallback(T* object, void (T::*member)(RWCString)) {
        statusCallback = object && member ? std::function<void(RWCString)>([object, member](RWCString t) {
            (object->*member)(std::move(t));
        })
                                          : nullptr;
    }
    template <class T> void setProgressCallback(T* object, void (T::*member)(float)) {
        progressCallback =
            object && member ? std::function<void(float)>([object, member](float p) { (object->*member)(p); })
                             : nullptr;
    }

    RWCString printerName;
    // Non-zero from startConverter to the end of the job.
    std::int32_t driverHandle = 0;
    RWCString filterDescription;
    RWCString filterPattern;
    RWCString extension;
    RWCString targetName;
    RWCString targetFolder;
    RWCString backupName;
    RWCString temporaryName;
    RWCString temporaryFolder;
    std::int32_t usable = 1;
    std::int32_t openWhenDone = 0;
    std::int32_t rtfWithoutGraphics = 0;
    std::int32_t formatInitialisationOnly = 0;
    std::int32_t alwaysAsk = 0;
    std::int32_t resolution = 300;
    std::uint32_t driverEventMessage = 0;
    std::int32_t fileNameOptions = 0;
    std::int32_t format = 0;
    std::function<void(int)> cursorCallback;
    std::function<void(RWCString)> statusCallback;
    std::function<void(float)> progressCallback;

private:
    void cursor(int id) const;
    void progress(float percent) const;
    // Reports a failing step and makes the client unusable; the first failure of a job is also shown.
    void failStep(const RWCString& text);
    // Writes what the display holds into the temporary file; false when it could not.
    bool writeOutput();
    void removeTemporary();

    std::unique_ptr<CPagedDisplay> display_;
    RWCString failure_;
    RWCString written_;
};
