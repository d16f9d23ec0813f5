/*
 * Holds one field's values and moves them to and from a document stream, with the file or cell
 * grid the field may carry. The type word decides what follows the text: a file for PATH_FIELD,
 * otherwise a table for TABLE_FIELD. saveGuts and restoreGuts must therefore keep the same order
 * of values and the same order of tests. When read, an embedded file goes into a new temporary
 * file that the item owns and deletes in its destructor. Trouble with the disk is turned into a
 * stream failure, so that an incomplete document is not taken for a whole one.
 */
#include "forms/model/CFieldItem.h"

#include "forms/model/FieldTypes.h"
#include "forms/model/FormModelEnvironment.h"

#include "core/NumberText.h"
#include "platform/kit/StorableStream.h"
#include "platform/rw/RegularFile.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/win/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

const char* const kEmbeddedFileNotUnpacked =
    "En fil som dokumentet bär med sig kunde inte packas upp hel i mappen för tillfälliga filer"_cp;

namespace {

// Where path fields are unpacked: the program's temporary folder, else the system's.
std::filesystem::path unpackFolder() {
    std::filesystem::path folder = formModelEnvironment().tempFolder;
    if (folder.empty()) {
        std::error_code ec;
        // With an error code this call returns an empty path instead of throwing; makeUnpackFile
        // reports that as ENOENT.
        folder = std::filesystem::temp_directory_path(ec);
    }
    return folder;
}

// A new, empty temporary file with the prefix "fm" for an unpacked path field; empty (with the
// errno in `error`) on failure.
std::filesystem::path makeUnpackFile(int& error) {
    const std::filesystem::path folder = unpackFolder();
    if (folder.empty()) {
        error = ENOENT;
        return {};
    }
    // mkostemp writes the chosen name over the X characters, so it needs a modifiable string.
    std::string name = (folder / "fmXXXXXX").string();
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return {};
    }
    // Only the reserved name is needed: CFieldFile opens the file again by its path.
    close(fd);
    return name;
}

// The document cannot be read whole: the reader stops, so that the document's own copy of the file
// is never replaced by a cut one on the next save.
void failUnpacking(StorableStream& stream, int error) {
    stream.fail(RWCString(kEmbeddedFileNotUnpacked) + " " + utf8ToCp1252(unpackFolder().string()) + " (" +
                win::fileErrorText(error) + "). Dokumentet har inte lästs in och är oförändrat."_cp);
}

// unique_ptr does not call its deleter for a null pointer, so a failed open never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Field texts are cp1252 while paths are handled as UTF-8, so a name with å, ä or ö must be
// converted before the file is opened.
std::filesystem::path pathOfText(const RWCString& text) {
    return cp1252ToUtf8(text);
}

} // namespace

CFieldItem::CFieldItem(std::int32_t fieldNo, double value, RWCString text, std::uint32_t type)
    : FieldNo(fieldNo), Value(value), Text(std::move(text)), Type(type) {
    if (type & TABLE_FIELD) {
        std::uint32_t columns = 0, rows = 0;
        // Reads the member Text, because the parameter has already been moved from.
        tableSizeFromText(Text, columns, rows);
        Table = std::make_unique<CFieldTable>(columns, rows);
    }
}

CFieldItem::~CFieldItem() {
    // Only the file this item unpacked is removed: the text may have been pointed elsewhere since.
    if (unpackedFile_ && !unpackedFile_->empty()) {
        // The error code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove(*unpackedFile_, ec);
    }
}

const std::filesystem::path& CFieldItem::unpackedFile() const {
    // A static empty path gives the returned reference something lasting to refer to when nothing
    // was unpacked.
    static const std::filesystem::path none;
    return unpackedFile_ ? *unpackedFile_ : none;
}

void CFieldItem::setValue(double value) {
    Value = fieldTypeCode(Type) == LONG_FIELD ? roundHalfUp(value) : value;
}

void CFieldItem::tableSizeFromText(const RWCString& text, std::uint32_t& columns, std::uint32_t& rows) {
    std::uint32_t counts[2] = {0, 0};
    int piece = 0;
    const std::string& s = text.std();
    for (std::size_t i = 0; i < s.size() && piece < 2;) {
        const std::size_t end = s.find_first_of("xX", i);
        const std::string part = s.substr(i, end == std::string::npos ? std::string::npos : end - i);
        // Empty pieces are skipped, so "12x40" and "12xx40" both give 12 columns and 40 rows. "12"
        // alone gives 12 and 0, and a third piece is ignored.
        if (!part.empty()) {
            const int n = stringToInt(RWCString(part));
            // A negative count becomes 0 before the cast, which would otherwise turn it into a
            // huge unsigned number.
            counts[piece++] = n > 0 ? static_cast<std::uint32_t>(n) : 0;
        }
        if (end == std::string::npos) {
            break;
        }
        i = end + 1;
    }
    columns = counts[0];
    rows = counts[1];
}

void CFieldItem::saveGuts(StorableStream& stream) {
    stream.putUInt32(Type);
    stream.putInt32(FieldNo);
    stream.putDouble(Value);
    stream.putText(Text);
    if (Type & PATH_FIELD) {
        // The file named by the current text is embedded, which need not be the one that was
        // unpacked.
        CFieldFile(pathOfText(Text)).writeTo(stream);
    } else if (Type & TABLE_FIELD) {
        // The type word already written promises a table, so a missing one is written as a 1 by 1
        // grid to keep the record readable.
        if (!Table) {
            Table = std::make_unique<CFieldTable>(1, 1);
        }
        Table->saveGuts(stream);
    }
}

void CFieldItem::restoreGuts(StorableStream& stream) {
    std::uint32_t type = 0;
    std::int32_t fieldNo = 0;
    double value = 0;
    RWCString text;
    // Everything is read into locals first, so a record cut short here leaves the item untouched.
    if (!stream.getUInt32(type) || !stream.getInt32(fieldNo) || !stream.getDouble(value) ||
        !stream.getText(text)) {
        return;
    }
    // The stored number of a date field is dropped and reads as 0.
    if (type & DATE_FIELD) {
        value = 0;
    }
    FieldNo = fieldNo;
    Type = type;
    Value = fieldTypeCode(type) == LONG_FIELD ? roundHalfUp(value) : value;
    Text = text;
    if (type & PATH_FIELD) {
        int error = 0;
        const std::filesystem::path file = makeUnpackFile(error);
        if (file.empty()) {
            failUnpacking(stream, error);
            return;
        }
        // From here the destructor removes the file.
        unpackedFile_ = std::make_unique<std::filesystem::path>(file);
        Text = utf8ToCp1252(file.string());
        Value = 2.0;
        if (!CFieldFile(file).readFrom(stream, &error)) {
            // A file cut short is never kept: the next save would store it in place of the whole one.
            std::error_code ec;
            std::filesystem::remove(file, ec);
            // The item lets go of the removed file and takes back the stored text and value, so
            // that it does not name a file that is gone.
            unpackedFile_.reset();
            Text = text;
            Value = value;
            // Error 0 means that the stream itself has failed already; any other value is a file
            // error that the stream does not know of yet.
            if (error != 0) {
                failUnpacking(stream, error);
            }
        }
    } else if (type & TABLE_FIELD) {
        if (!Table) {
            Table = std::make_unique<CFieldTable>(1, 1);
        }
        Table->restoreGuts(stream);
    }
}

void CFieldFile::writeTo(StorableStream& stream) const {
    FilePtr file(rwOpenRegularStream(path_.string(), "rb"));
    struct stat st {};
    if (!file || ::fstat(::fileno(file.get()), &st) != 0) {
        stream.putInt32(0);
        return;
    }
    // The size comes from the open file, not from a second look at the path, so it describes the
    // same file that is read below. It must fit the signed 32-bit count of the record.
    const auto size = static_cast<std::uintmax_t>(st.st_size);
    if (size > static_cast<std::uintmax_t>(std::numeric_limits<std::int32_t>::max())) {
        stream.fail("Filen " + utf8ToCp1252(path_.string()) + " är för stor för dokumentet."_cp);
        return;
    }
    stream.putInt32(static_cast<std::int32_t>(size));
    char buffer[blockSize];
    for (std::uintmax_t left = size; left > 0 && stream.good();) {
        // A file of 5000 bytes goes out as blocks of 2048, 2048 and 904.
        const std::size_t n = left < blockSize ? static_cast<std::size_t>(left) : blockSize;
        // The count is already in the stream, so a short read cannot be mended and must fail it.
        if (std::fread(buffer, 1, n, file.get()) != n) {
            stream.fail("Filen " + utf8ToCp1252(path_.string()) + " kunde inte läsas."_cp);
            return;
        }
        stream.putBytes(buffer, n);
        left -= n;
    }
}

bool CFieldFile::readFrom(StorableStream& stream, int* error) const {
    int failure = 0;
    const auto failed = [&](int e) {
        if (failure == 0) {
            // The first error is kept, as later ones often follow from it. An errno of 0 becomes
            // EIO, so that a failure never looks like success.
            failure = e != 0 ? e : EIO;
        }
    };
    std::int32_t size = 0;
    if (!stream.getInt32(size)) {
        return false;
    }
    // Only a regular file is unpacked into, never waited on: a FIFO under the name is refused.
    int openError = 0;
    const int fd = rwOpenRegularFile(path_.string(), O_WRONLY | O_CREAT | O_TRUNC, openError, 0600);
    if (fd < 0) {
        // The reading goes on without a file, so that the stream ends up at the start of the next
        // record.
        failed(openError);
    }
    if (size > 0) {
        // The count is checked against the rest of the stream before the copy starts.
        if (!stream.expectRecords(size, 1)) {
            if (fd >= 0) {
                ::close(fd);
            }
            return false;
        }
        char buffer[blockSize];
        for (std::size_t left = static_cast<std::size_t>(size); left > 0;) {
            const std::size_t n = left < blockSize ? left : blockSize;
            if (!stream.getBytes(buffer, n)) {
                if (fd >= 0) {
                    ::close(fd);
                }
                return false;
            }
            // A full folder may take part of a block or none: every write is checked to its end.
            for (std::size_t done = 0; fd >= 0 && failure == 0 && done < n;) {
                // Continues after the bytes already taken; a write interrupted with EINTR is tried
                // again.
                const ssize_t w = ::write(fd, buffer + done, n - done);
                if (w < 0 && errno != EINTR) {
                    failed(errno);
                } else if (w > 0) {
                    done += static_cast<std::size_t>(w);
                }
            }
            left -= n;
        }
    }
    if (fd >= 0) {
        struct stat st {};
        // Some write errors show only when the data is forced to disk, so the file is synced
        // before it counts as whole.
        if (failure == 0 && ::fsync(fd) != 0) {
            failed(errno);
        }
        if (failure == 0 &&
            (::fstat(fd, &st) != 0 || st.st_size != static_cast<off_t>(size < 0 ? 0 : size))) {
            failed(errno);
        }
        // The file is closed after a failure too, and a close error counts only when nothing
        // failed earlier.
        if (::close(fd) != 0) {
            failed(errno);
        }
    }
    // Reached only when the record was read to its end; the earlier returns leave *error
    // untouched, so the caller must set it to 0 first.
    if (error) {
        *error = failure;
    }
    return failure == 0;
}
