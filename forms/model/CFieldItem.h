#pragma once
// One field of a page of a form instance: its number, type word and live value (a number, a text,
// and for a table field a grid of text cells).

#include "forms/model/CFieldTable.h"

#include "platform/rw/RWCString.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <utility>

class StorableStream;

// How the failure text of a document begins whose embedded file could not be unpacked whole.
extern const char* const kEmbeddedFileNotUnpacked;

class CFieldItem {
public:
    // The item a stream is read into: number 0, value 0, text "0", type word 0, no table.
    CFieldItem() = default;
    // Stores the values unchanged; a table field gets a table of the size its text gives ("12x40").
    CFieldItem(std::int32_t fieldNo, double value, RWCString text, std::uint32_t type);
    // Deletes the temporary file that reading a document unpacked for this path field.
    ~CFieldItem();
    CFieldItem(const CFieldItem&) = delete;
    CFieldItem& operator=(const CFieldItem&) = delete;

    std::int32_t FieldNo = 0;
    double Value = 0;
    RWCString Text = "0";
    std::uint32_t Type = 0;
    std::unique_ptr<CFieldTable> Table;
    // The text is a value as it stands (a name, an address the program wrote through its setters):
    // the painter reads no format block out of it, whatever it begins with. Only a text that the
    // program formatted itself, a page's own text or a read document's keeps its block's format.
    bool PlainText = false;

    // Stores a value, rounded half up first when the field is a LONG_FIELD.
    void setValue(double value);
    // Stores a text as it stands, to be shown whole.
    void setPlainText(const RWCString& text) {
        Text = text;
        PlainText = true;
    }
    void setPlainText(RWCString&& text) {
        Text = std::move(text);
        PlainText = true;
    }

    // The field record: type word, number, value and text, then the embedded file of a path field or
    // the table of a table field. A path field whose file cannot be read in full fails the stream.
    void saveGuts(StorableStream& stream);
    // Reads a field record; one whose type word, number, value or text cannot be read changes
    // nothing. A path field's file is unpacked into a new temporary file that the field then names
    // (value 2.0). A file that cannot be unpacked whole (a full temporary folder) is removed and fails
    // the stream with a text that begins with kEmbeddedFileNotUnpacked.
    void restoreGuts(StorableStream& stream);

    // The temporary file this item unpacked, or empty.
    const std::filesystem::path& unpackedFile() const;

    // Columns and rows from a table field's size text: pieces between runs of "x" or "X".
    static void tableSizeFromText(const RWCString& text, std::uint32_t& columns, std::uint32_t& rows);

private:
    // Only the few path fields of a read document have one: the others keep a null pointer.
    std::unique_ptr<std::filesystem::path> unpackedFile_;
};

// The file that a path field carries inside a document, copied in blocks of 2048 bytes so that a
// document never holds a whole file in memory.
class CFieldFile {
public:
    static constexpr std::size_t blockSize = 2048;

    explicit CFieldFile(const std::filesystem::path& path) : path_(path) {}
    // The embedded-file record: the size, then the bytes. The file is only read, never created: a
    // missing file is written as size 0. A file that changes size or fails while it is copied fails
    // the stream, so that the count always matches the bytes that follow it.
    void writeTo(StorableStream& stream) const;
    // Reads an embedded-file record into the file (created or emptied). A size below 1 is an empty
    // file; one larger than the rest of the stream fails it. False when the stream failed, or when
    // the file could not be written, synced and closed at its whole size (the errno in `error`; the
    // record is read to its end all the same).
    bool readFrom(StorableStream& stream, int* error = nullptr) const;

private:
    std::filesystem::path path_;
};
