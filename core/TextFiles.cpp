/*
 * Reads line-based text files and registry exports, reporting a failed read as an empty text or a
 * cleared ok flag. CTextIO loads its input into memory in the constructor, so readLine and eof
 * work on that copy, while the output is an open file stream. townOfPostcode goes through
 * lookupKeyInTextFile, which drives a CTextIO in a fixed order: setOem before the first line, then
 * ok, then eof and readLine in turn.
 */
#include "core/TextFiles.h"

#include "core/FilesAndPaths.h"
#include "core/SwedishText.h"
#include "platform/datecalc/DateCalc.h"
#include "platform/services/CServices.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/RegText.h"
#include "platform/win/WinFiles.h"

#include <cstring>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <vector>

CTextIO::CTextIO(const RWCString& inputFile, const RWCString& outputFile)
    : inputName_(inputFile), outputName_(outputFile) {
    if (!inputFile.isNull()) {
        // Read whole and at once, and only from a regular file: a FIFO in its place would keep
        // the open waiting for a writer.
        win::FileContents file = win::readWholeFile(winSystemPath(inputFile));
        // The stream is made even when the read failed. With failbit set, eof gives 1 and readLine
        // an empty text, whereas a null in_ would bring up the message box.
        in_ = std::make_unique<std::istringstream>(std::move(file.bytes));
        if (file.status != win::FileContents::Ok) {
            in_->setstate(std::ios::failbit);
            ok_ = 0;
        }
    }
    if (!outputFile.isNull()) {
        // Written only into a regular file or a new one: opening a FIFO would wait for a reader.
        std::error_code error;
        // The error_code overload reports a failure through the type instead of throwing. A kind
        // other than regular or not_found leaves out_ null, which clears ok_ below.
        const auto kind = std::filesystem::status(winSystemPath(outputFile), error).type();
        if (kind == std::filesystem::file_type::not_found || kind == std::filesystem::file_type::regular) {
            out_ = std::make_unique<std::ofstream>(winSystemPath(outputFile),
                                                   std::ios::binary | std::ios::trunc);
        }
        // Keeps the earlier ok_ on success, so a good output cannot hide a failed input.
        ok_ = out_ && out_->good() ? ok_ : 0;
    }
}

CTextIO::~CTextIO() = default;

RWCString CTextIO::readLine() {
    if (!in_) {
        services().messageBox("Call to readLine with uninitialized istream", "CTextIO",
                              MB_OK | MB_ICONINFORMATION);
        return RWCString();
    }
    RWCString line;
    if (!line.readLine(*in_)) {
        return RWCString();
    }
    if (line.endsWith("\r")) {
        line.remove(line.length() - 1);
    }
    return oem_ ? oemToAnsi(line) : line;
}

int CTextIO::eof() const {
    // A failed stream counts as ended too, so a loop on eof stops after a read error.
    return !in_ || !in_->good() ? 1 : 0;
}

void CTextIO::closeOutput() {
    if (out_) {
        out_->close();
    }
}

RWCString townOfPostcode(const RWCString& postcode, const RWCString& typedTown) {
    const RWCString town = lookupKeyInTextFile(postcode, "P_rec.txt");
    return town.isNull() ? typedTown : town;
}

RWCString lookupKeyInTextFile(const RWCString& key, const RWCString& fileName) {
    CTextIO file(getProgramFolder() + "/" + fileName, "");
    // The conversion starts switched on; it must go off before the first readLine, or the file's
    // CP1252 letters would be converted as if they were OEM.
    file.setOem(0);
    const RWCString sought = removeBlanks(key);
    if (!file.ok()) {
        return RWCString();
    }
    while (!file.eof()) {
        const RWCString line = file.readLine();
        // Fields between TABs; empty ones do not count.
        std::vector<RWCString> fields;
        std::size_t start = 0;
        // Stops after two non-empty fields, the key and its value. A line of TAB, "12345", TAB,
        // TAB, "Lund" yields "12345" and "Lund". With no further TAB, start becomes length + 1 and
        // ends the loop.
        while (start <= line.length() && fields.size() < 2) {
            std::size_t tab = line.index("\t", start);
            if (tab == RW_NPOS) {
                tab = line.length();
            }
            if (tab > start) {
                fields.push_back(line(start, tab - start));
            }
            start = tab + 1;
        }
        // Blanks are removed on both sides, so "123 45" matches "12345". Empty lines have no
        // fields and are passed over.
        if (fields.empty() || removeBlanks(fields[0]) != sought) {
            continue;
        }
        std::string value = fields.size() > 1 ? fields[1].std() : std::string();
        StrUprFWX(value.data());
        return RWCString(value);
    }
    return RWCString();
}

RWCString readDataFolderFromRegFile(const RWCString& path) {
    // Read as the export wrote it: Windows code page, REGEDIT4 escapes, the exact key.
    const win::FileContents file = win::readWholeFile(winSystemPath(path));
    if (file.status != win::FileContents::Ok) {
        return RWCString();
    }
    const std::string& text = file.bytes;
    const RWCString tail = "\\mappar\\data";
    for (const auto& key : win::parseRegText(text).keys) {
        // The length test must come first: the unsigned subtraction would wrap round for a path
        // shorter than the tail.
        if (key.path.length() < tail.length() ||
            key.path.subString(key.path.length() - tail.length()).compareTo(tail, RWCString::ignoreCase) !=
                0) {
            continue;
        }
        for (const auto& value : key.values) {
            // The folder is the key's unnamed value. A matching key without one does not end the
            // search; later keys are still tried.
            if (value.name.isNull()) {
                return RWCString(value.data);
            }
        }
    }
    return RWCString();
}

int readLineFromStream(std::istream& in, char* buffer, int size) {
    if (!buffer || size <= 0) {
        return 0;
    }
    std::memset(buffer, 0, static_cast<std::size_t>(size));
    int n = 0;
    // One place is kept for the closing zero, so a size of 1 reads nothing.
    while (n < size - 1) {
        const int c = in.get();
        if (c == std::char_traits<char>::eof()) {
            break;
        }
        // The line feed overwrites the stored carriage return and n stays put: "ab", CR, LF is
        // stored as "ab" and LF, and 3 is returned.
        if (c == '\n' && n > 0 && buffer[n - 1] == '\r') {
            buffer[n - 1] = '\n';
            break;
        }
        buffer[n++] = static_cast<char>(c);
        if (c == '\n' || c == '\0') {
            break;
        }
    }
    buffer[n] = '\0';
    return n;
}
