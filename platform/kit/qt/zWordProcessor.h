#pragma once
// The kit's word processor: a rich-text editor that loads and saves one RTF file. Loading never
// changes the file; saving writes the whole text to a temporary file beside it (beside a link's
// target) and renames that over it, so the file is either the old one or the new one, never half
// written. The editor keeps a changed mark: set by every edit, cleared by a load and by the caller
// after a save.

#include "platform/kit/RtfCodec.h"
#include "platform/rw/RWCString.h"

#include <QTextEdit>

#include <string>

class QTextDocument;

class zWordProcessor : public QTextEdit {
public:
    // What the last load found.
    enum class LoadStatus {
        Loaded,
        // No file of that name: the editor is empty.
        Missing,
        // The file is there but could not be read, or it is no readable RTF: the editor is empty.
        Unreadable,
        Broken,
    };

    explicit zWordProcessor(QWidget* parent = nullptr);

    // Replaces the text by the file's; true when it was read. The changed mark is cleared.
    bool loadFile(const RWCString& path);
    LoadStatus loadStatus() const { return loadStatus_; }
    // Why the last load or save failed, in the user's words; empty after a success.
    const RWCString& lastError() const { return lastError_; }
    // True when the last file read held content the editor cannot show (pictures, tables, colours).
    bool contentLeftOut() const { return contentLeftOut_; }

    // The option of the next save; kept for the callers that pass one, and otherwise unused.
    void setSaveOption(int option) { saveOption_ = option; }
    int saveOption() const { return saveOption_; }
    // Writes the text to the file; true when the whole file was replaced. A file reached through a
    // symbolic link is written where the link points, and the link stays.
    bool saveFile(const RWCString& path);
    // Copies the file as it is now to a name beside it that no file has yet ("brev.rtf.bak", else
    // "brev.rtf.2.bak", ...), so a save that leaves content out loses nothing; true when the copy is
    // whole or there is no file to copy.
    bool keepCopyOfFile(const RWCString& path);

    bool isModified() const;
    void setModified(bool modified);

    // The editor's text as the file format holds it, and the other way round.
    rtf::Document toRtfDocument() const;
    void setRtfDocument(const rtf::Document& document);

private:
    LoadStatus loadStatus_ = LoadStatus::Missing;
    RWCString lastError_;
    bool contentLeftOut_ = false;
    int saveOption_ = 0;
};

// The file a save of `path` writes: the end of a chain of symbolic links, or the path itself.
std::string letterFileOf(const std::string& path);
// Copies the file to the first name of "<file>.bak", "<file>.2.bak", "<file>.3.bak" ... that no file
// has, never replacing one. The copy's name, or empty with `error` set (an errno, or
// win::kNotARegularFile); a missing file gives empty with `error` ENOENT.
std::string copyToNewBackup(const std::string& path, int& error);

// The document's text as the file format holds it, and a document made from it.
rtf::Document rtfDocumentOf(const QTextDocument& document);
void fillTextDocument(QTextDocument& document, const rtf::Document& rtf);
