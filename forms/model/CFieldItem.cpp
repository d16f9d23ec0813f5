#include "forms/model/CFieldItem.h"

#include "forms/model/FieldTypes.h"
#include "forms/model/FormModelEnvironment.h"

#include "core/NumberText.h"
#include "platform/kit/StorableStream.h"
#include "platform/rw/RegularFile.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

// A new, empty temporary file with the prefix "fm" for an unpacked path field; empty on failure.
std::filesystem::path makeUnpackFile() {
    std::error_code ec;
    std::filesystem::path folder = formModelEnvironment().tempFolder;
    if (folder.empty()) {
        folder = std::filesystem::temp_directory_path(ec);
        if (ec) {
            return {};
        }
    }
    std::string name = (folder / "fmXXXXXX").string();
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        return {};
    }
    close(fd);
    return name;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

std::filesystem::path pathOfText(const RWCString& text) {
    return cp1252ToUtf8(text);
}

} // namespace

CFieldItem::CFieldItem(std::int32_t fieldNo, double value, const RWCString& text, std::uint32_t type)
    : FieldNo(fieldNo), Value(value), Text(text), Type(type) {
    if (type & TABLE_FIELD) {
        std::uint32_t columns = 0, rows = 0;
        tableSizeFromText(text, columns, rows);
        Table = std::make_unique<CFieldTable>(columns, rows);
    }
}

CFieldItem::~CFieldItem() {
    // Only the file this item unpacked is removed: the text may have been pointed elsewhere since.
    if (!unpackedFile_.empty()) {
        std::error_code ec;
        std::filesystem::remove(unpackedFile_, ec);
    }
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
        if (!part.empty()) {
            const int n = stringToInt(RWCString(part));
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
        CFieldFile(pathOfText(Text)).writeTo(stream);
    } else if (Type & TABLE_FIELD) {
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
    if (!stream.getUInt32(type) || !stream.getInt32(fieldNo) || !stream.getDouble(value) ||
        !stream.getText(text)) {
        return;
    }
    if (type & DATE_FIELD) {
        value = 0;
    }
    FieldNo = fieldNo;
    Type = type;
    Value = fieldTypeCode(type) == LONG_FIELD ? roundHalfUp(value) : value;
    Text = text;
    if (type & PATH_FIELD) {
        const std::filesystem::path file = makeUnpackFile();
        if (file.empty()) {
            // Without a place to unpack to, the content is passed over and the field names no file.
            std::int32_t size = 0;
            if (stream.getInt32(size) && size > 0) {
                stream.skipBytes(static_cast<std::uint64_t>(size));
            }
            Text = RWCString();
            Value = 0;
            return;
        }
        unpackedFile_ = file;
        Text = utf8ToCp1252(file.string());
        Value = 2.0;
        CFieldFile(file).readFrom(stream);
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
    const auto size = static_cast<std::uintmax_t>(st.st_size);
    if (size > static_cast<std::uintmax_t>(std::numeric_limits<std::int32_t>::max())) {
        stream.fail("Filen " + utf8ToCp1252(path_.string()) + " är för stor för dokumentet."_cp);
        return;
    }
    stream.putInt32(static_cast<std::int32_t>(size));
    char buffer[blockSize];
    for (std::uintmax_t left = size; left > 0 && stream.good();) {
        const std::size_t n = left < blockSize ? static_cast<std::size_t>(left) : blockSize;
        if (std::fread(buffer, 1, n, file.get()) != n) {
            stream.fail("Filen " + utf8ToCp1252(path_.string()) + " kunde inte läsas."_cp);
            return;
        }
        stream.putBytes(buffer, n);
        left -= n;
    }
}

bool CFieldFile::readFrom(StorableStream& stream) const {
    std::int32_t size = 0;
    if (!stream.getInt32(size) || size < 1) {
        return true;
    }
    if (!stream.expectRecords(size, 1)) {
        return false;
    }
    FilePtr file(rwOpenRegularStream(path_.string(), "wb"));
    bool written = file != nullptr;
    char buffer[blockSize];
    for (std::size_t left = static_cast<std::size_t>(size); left > 0;) {
        const std::size_t n = left < blockSize ? left : blockSize;
        if (!stream.getBytes(buffer, n)) {
            return false;
        }
        if (written && std::fwrite(buffer, 1, n, file.get()) != n) {
            written = false;
        }
        left -= n;
    }
    if (file && std::fclose(file.release()) != 0) {
        written = false;
    }
    return written;
}
