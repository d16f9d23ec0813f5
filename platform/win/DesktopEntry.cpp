/*
 * Builds the texts of menu entries and MIME type packages and writes them with mode 0644 through
 * replaceFileAtomically. The two format functions only make text: they convert each value to UTF-8
 * first and escape it afterwards. The writing functions add the checks on names and folders;
 * writeDesktopEntry wants its folder to be there, while registerMimeType creates its own.
 */
#include "platform/win/DesktopEntry.h"

#include "platform/rw/cp1252.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/XdgFolders.h"

#include <sys/stat.h>

namespace win {

namespace {

// A value of a desktop entry: backslash and control characters escaped, a leading blank kept.
std::string entryValue(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case ' ':
            // Readers of the format skip blanks after the "=", so only a blank at the very start
            // needs the escape: " a b" becomes "\sa b".
            out += i == 0 ? "\\s" : " ";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// One argument of an Exec line: quoted when it holds a reserved character, with the characters
// that keep their meaning inside quotes escaped; field codes are disarmed by doubling "%".
std::string execArgument(const std::string& utf8) {
    std::string arg;
    // Without quotes an empty argument would disappear from the command line.
    bool quote = utf8.empty();
    for (char c : utf8) {
        if (std::string_view(" \t\n\"'\\><~|&;$*?#()`").find(c) != std::string_view::npos) {
            quote = true;
        }
        // Inside quotes only these four need a backslash; the other reserved characters are
        // covered by the quotes alone. a$b becomes "a\$b", while a&b becomes "a&b".
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            arg += '\\';
        }
        // A percent sign does not call for quotes: 100%.sh gives 100%%.sh.
        arg += c == '%' ? std::string("%%") : std::string(1, c);
    }
    return quote ? '"' + arg + '"' : arg;
}

// Fits element text and double-quoted attributes alike; a single quote needs no escape in either.
// Each character is looked at once, so the "&" of an inserted entity is not escaped again.
std::string xmlText(const std::string& utf8) {
    std::string out;
    for (char c : utf8) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Takes the path of the file, not of the folder. A path without "/" gives false, and a symbolic
// link to a folder counts as one because stat follows it.
bool folderExists(const std::string& file) {
    struct stat st {};
    const std::size_t slash = file.find_last_of('/');
    return slash != std::string::npos && ::stat(file.substr(0, slash).c_str(), &st) == 0 &&
           S_ISDIR(st.st_mode);
}

} // namespace

std::string formatDesktopEntry(const DesktopEntry& entry) {
    std::string out = "[Desktop Entry]\n"
                      "Type=Application\n"
                      "Version=1.5\n";
    out += "Name=" + entryValue(cp1252ToUtf8(entry.name)) + "\n";
    if (!entry.comment.isNull()) {
        out += "Comment=" + entryValue(cp1252ToUtf8(entry.comment)) + "\n";
    }
    // Two layers of escaping, in this order: first for the command line, then for a string in the
    // file. The path a\b becomes "a\\b" in quotes, then "a\\\\b" in the file; a reader undoes the
    // layers the other way round.
    out += "Exec=" + entryValue(execArgument(cp1252ToUtf8(entry.target))) + "\n";
    if (!entry.workingFolder.isNull()) {
        out += "Path=" + entryValue(cp1252ToUtf8(entry.workingFolder)) + "\n";
    }
    out += "Terminal=false\n";
    return out;
}

bool writeDesktopEntry(const std::string& file, const DesktopEntry& entry) {
    return folderExists(file) && replaceFileAtomically(file, formatDesktopEntry(entry), 0644);
}

std::string formatMimeTypeEntry(const RWCString& mimeType, const RWCString& comment,
                                const RWCString& extension) {
    // The pattern is "*" followed by the extension, so the extension must bring its own point:
    // ".mdb" gives "*.mdb". The usual glob weight is 50, which 10 stays below.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\"" +
           xmlText(cp1252ToUtf8(mimeType)) +
           "\">\n"
           "    <comment>" +
           xmlText(cp1252ToUtf8(comment)) +
           "</comment>\n"
           "    <glob pattern=\"*" +
           xmlText(cp1252ToUtf8(extension)) +
           "\" weight=\"10\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

bool registerMimeType(const RWCString& packageName, const RWCString& mimeType, const RWCString& comment,
                      const RWCString& extension) {
    const std::string folder = xdgDataHome() + "/mime/packages";
    // The package name becomes a file name, and a "/" in it would lead to another folder. The name
    // is tested before ensureFolder, so a refused name creates nothing.
    if (packageName.first('/') != RW_NPOS || packageName.isNull() || !ensureFolder(folder, 0755)) {
        return false;
    }
    const std::string file = folder + "/" + cp1252ToUtf8(packageName) + ".xml";
    const std::string entry = formatMimeTypeEntry(mimeType, comment, extension);
    // Every start registers the type again: an entry that says the same already is left as it is.
    const FileContents present = readWholeFile(file);
    // Only a readable file with the very same bytes saves the write; for a missing, unreadable or
    // differing one the result is that of the replacement.
    return (present.status == FileContents::Ok && present.bytes == entry) ||
           replaceFileAtomically(file, entry, 0644);
}

} // namespace win
