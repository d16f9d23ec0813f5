/*
 * Reaches another program by a class name read from settings, or passes a document or address to
 * the desktop. Both hand-overs follow one order: start the program if it is not found, read its
 * class name again, find it, bring it forward, and send only when a window came forward. Calls
 * naming this program start nothing; a document for it goes through the owner's callbacks. Desktop
 * targets first pass a check that sorts addresses, folders, documents and programs.
 */
#include "framework/siblings/CSiblingPrograms.h"

#include "framework/siblings/CopyDataRecords.h"

#include "core/FilesAndPaths.h"

#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/WinFiles.h"

#include <array>
#include <unistd.h>

namespace {

bool sameName(const RWCString& a, const RWCString& b) {
    return a.compareTo(b, RWCString::ignoreCase) == 0;
}

// The scheme of an address ("https" of "https://..."), empty for a path.
RWCString schemeOf(const RWCString& target) {
    const std::string_view v = target.view();
    const std::size_t colon = v.find(':');
    // A colon at index 1 is a drive letter, so "C:\a.doc" counts as a path; a scheme needs at
    // least two characters before the colon.
    if (colon == std::string_view::npos || colon < 2) {
        return RWCString();
    }
    auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!alpha(v[0])) {
        return RWCString();
    }
    for (std::size_t i = 1; i < colon; ++i) {
        const char c = v[i];
        if (!alpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') {
            return RWCString();
        }
    }
    return toLower(RWCString(v.substr(0, colon)));
}

bool isExistingFile(const RWCString& path) {
    WinFileInfo info;
    return !path.isNull() && winFileInfo(path, info) && !info.isFolder;
}

// The extensions of program files that a desktop would run rather than show.
constexpr std::array kProgramExtensions = {".desktop", ".exe", ".com", ".bat", ".cmd",     ".msi",
                                           ".scr",     ".pif", ".jar", ".sh",  ".appimage"};

enum class FileStart { Document, Program, Unreadable };

// Whether the file begins as a program does: a Linux program, a script for an interpreter, a Windows
// program, or a desktop entry (a program starter) whatever its name.
FileStart howFileBegins(const RWCString& path) {
    int error = 0;
    const int fd = win::openRegularFileForReading(winSystemPath(path), error);
    if (fd < 0) {
        return FileStart::Unreadable;
    }
    std::string head(4096, '\0');
    std::size_t got = 0;
    // One read may return fewer bytes than asked for, so the loop goes on until 4096 bytes, the
    // end of the file or an error; what was read by then is judged.
    for (ssize_t n; got < head.size() && (n = ::read(fd, head.data() + got, head.size() - got)) > 0;) {
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    head.resize(got);
    const std::string_view h = head;
    // The literal is split because E is a hexadecimal digit: written in one piece, the escape
    // would take it in as part of the number.
    if (h.starts_with("\x7F"
                      "ELF") ||
        h.starts_with("#!")) {
        return FileStart::Program;
    }
    // Bytes 0x3C to 0x3E hold the offset of the PE signature, lowest byte first: 80 00 00 gives
    // 0x80. The size test keeps these reads inside the bytes that were read.
    if (h.starts_with("MZ") && h.size() >= 0x40) {
        const std::size_t pe = static_cast<unsigned char>(h[0x3C]) |
                               static_cast<unsigned char>(h[0x3D]) << 8 |
                               static_cast<std::size_t>(static_cast<unsigned char>(h[0x3E])) << 16;
        // The bound comes before substr, which throws for a start past the end. The length 4 is
        // given because the signature ends in two zero bytes, where a plain literal would stop.
        if (pe + 4 <= h.size() && h.substr(pe, 4) == std::string_view("PE\0\0", 4)) {
            return FileStart::Program;
        }
    }
    // The first line that is neither blank nor a # comment decides, since a desktop entry may have
    // such lines above its group header. A last line without a line feed ends at h.size(), and end
    // + 1 then stops the loop.
    for (std::size_t at = 0; at < h.size();) {
        const std::size_t end = std::min(h.find('\n', at), h.size());
        std::string_view line = h.substr(at, end - at);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t' || line.front() == '\r')) {
            line.remove_prefix(1);
        }
        if (!line.empty() && line.front() != '#') {
            return line.starts_with("[Desktop Entry]") ? FileStart::Program : FileStart::Document;
        }
        at = end + 1;
    }
    return FileStart::Document;
}

} // namespace

CSiblingPrograms::CSiblingPrograms(CProgramSettings& settings, zInterProcess& programs, Owner owner)
    : settings_(settings), programs_(programs), owner_(std::move(owner)) {}

// Reads from the settings at each call, so a name stored meanwhile is seen. With root
// software\kelmo, key morlit and year 2013 the name is looked up under software\kelmo\morlit2013\.
RWCString CSiblingPrograms::siblingClassName(const RWCString& programKey) {
    const RWCString key =
        settings_.makerRootKey + "\\" + programKey + settings_.findYearKey(programKey) + "\\";
    return settings_.readString(key + keys::kProgramInformationKlassNamn.key);
}

// Takes a bare title or a whole path, as both are reduced to the file title, and ignores case. An
// empty key is never this program, which lets startOrActivateProgram go on to its desktop branch.
bool CSiblingPrograms::isThisProgram(const RWCString& programKey) const {
    return !programKey.isNull() && sameName(fileTitleOfPath(programKey), getModuleFileTitle());
}

// True means found or started, not that the program already listens: the outcome of the wait is
// not passed on, so both callers look for the program again before they send.
bool CSiblingPrograms::startUnlessRunning(const RWCString& className, const RWCString& programFile) {
    if (programs_.findProgram(className)) {
        return true;
    }
    if (!programs_.startProgram(programFile)) {
        return false;
    }
    // A program that has not stored its class name cannot be waited for; it is started all the
    // same, and nothing is sent to it.
    if (!className.isNull()) {
        programs_.waitForProgram(className, kStartWaitMilliseconds);
    }
    return true;
}

int CSiblingPrograms::sendClientToProgram(const RWCString& programKey) {
    // The callback may be unset, and calling an empty std::function throws; no callback and no
    // client both end in 0.
    const RWCString clientKey = owner_.clientPersonNo ? owner_.clientPersonNo() : RWCString();
    if (clientKey.isNull()) {
        return 0;
    }
    // A key that does not fit the record is not cut: the sibling would show another client.
    const std::optional<std::string> record = writeLoadClientRecord(clientKey, programKey);
    if (!record) {
        zLogRefusedMessage("klientnyckeln eller programnyckeln ryms inte i klientposten"_cp);
        return 0;
    }
    if (!isThisProgram(programKey)) {
        startUnlessRunning(siblingClassName(programKey), settings_.getSiblingProgramExePath(programKey));
    }
    // Read again: a program that has just started stores its class name as it starts.
    const RWCString className = siblingClassName(programKey);
    if (!programs_.findProgram(className) ||
        programs_.bringForward(className) != zInterProcess::Forward::Window) {
        return 0;
    }
    const std::optional<std::int32_t> answer =
        programs_.sendCopyData(className, COPYDATA_LOAD_CLIENT, *record);
    // No answer and the answer 0 both give 0; any other answer, 7 for instance, gives 1.
    return answer && *answer != 0 ? 1 : 0;
}

void CSiblingPrograms::startOrActivateProgram(const RWCString& programPath, const RWCString& documentPath) {
    const RWCString title = programPath.isNull() ? RWCString() : fileTitleOfPath(programPath);
    if (isThisProgram(title)) {
        // The file is tested first, so the user is not asked about unsaved changes for a document
        // that does not exist.
        if (isExistingFile(documentPath) && owner_.querySaveChanges && owner_.querySaveChanges() &&
            owner_.openDocumentHere) {
            owner_.openDocumentHere(documentPath);
        }
        // Leaves also when the user declined; going on would treat this program as a sibling to
        // start.
        return;
    }
    if (programPath.isNull()) {
        if (!documentPath.isNull()) {
            openWithDesktop(documentPath);
        }
        return;
    }
    if (!startUnlessRunning(siblingClassName(title), programPath)) {
        services().messageBox(startFailureText(programPath), owner_.caption, MB_OK | MB_ICONWARNING);
        return;
    }
    const RWCString className = siblingClassName(title);
    // Without an existing document the program has still been started or brought forward, and
    // nothing is sent.
    if (!programs_.findProgram(className) ||
        programs_.bringForward(className) != zInterProcess::Forward::Window ||
        !isExistingFile(documentPath)) {
        return;
    }
    // The other program resolves a relative path against its own folder: it gets the full path.
    const RWCString path = winFullPath(documentPath);
    // The same limit as in readDocumentPathRecord, which would refuse a longer record.
    if (path.length() <= kMaxDocumentPathBytes) {
        programs_.sendCopyData(className, COPYDATA_OPEN_DOCUMENT, path.view());
    }
}

void CSiblingPrograms::openWithDesktop(const RWCString& target) {
    RWCString opened;
    RWCString refusal;
    if (!isOpenableByDesktop(target, opened, refusal)) {
        services().messageBox(refusal, owner_.caption, MB_ICONWARNING);
        return;
    }
    if (!services().openDocument(opened)) {
        services().messageBox(openFailureText(target), owner_.caption, MB_OK | MB_ICONWARNING);
    }
}

// Each character outside a-z, 0-9, _ and - becomes an underscore: "My App" and "2013" give
// "my_app2013". The result is cut at 64 characters.
RWCString programClassName(const RWCString& moduleTitle, const RWCString& year) {
    RWCString name;
    const RWCString lowered = toLower(moduleTitle + year);
    for (const char c : lowered.view()) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        name += allowed ? c : '_';
    }
    return name.length() > 64 ? RWCString(name.view().substr(0, 64)) : name;
}

bool isOpenableByDesktop(const RWCString& target, RWCString& opened, RWCString& refusal) {
    opened = RWCString();
    refusal = RWCString();
    const RWCString scheme = schemeOf(target);
    if (!scheme.isNull()) {
        // Any other scheme ends here and is not tried as a path, so "file:" and "ftp:" addresses
        // are refused.
        if (scheme == "http" || scheme == "https" || scheme == "mailto") {
            opened = target;
            return true;
        }
        refusal = RWCString("Adressen "_cp) + target +
                  " öppnas inte. Bara webbadresser (http, https) och e-postadresser (mailto) öppnas."_cp;
        return false;
    }
    if (target.view().size() > 4 && sameName(RWCString(target.view().substr(0, 4)), "www.")) {
        opened = "http://" + target;
        return true;
    }
    const RWCString path = winFullPath(target);
    WinFileInfo info;
    if (target.isNull() || path.isNull() || !winFileInfo(path, info)) {
        refusal = RWCString("Filen "_cp) + target + " finns inte."_cp;
        return false;
    }
    // Folders are accepted before the extension is looked at, so one named "old.com" opens as a
    // folder.
    if (info.isFolder) {
        opened = path;
        return true;
    }
    const RWCString extension = toLower(extensionOfPath(path));
    bool program = false;
    for (const char* e : kProgramExtensions) {
        program = program || extension == e;
    }
    // A listed extension settles the matter without opening the file; for other files the first
    // bytes decide.
    const FileStart start = program ? FileStart::Program : howFileBegins(path);
    if (start == FileStart::Unreadable) {
        refusal = RWCString("Filen "_cp) + target + " kan inte läsas."_cp;
        return false;
    }
    if (start == FileStart::Program) {
        refusal = RWCString("Filen "_cp) + target + " är ett program och öppnas inte."_cp;
        return false;
    }
    opened = path;
    return true;
}
