/*
 * Reads and changes single entries of an INI file. splitLines sorts the file's bytes into
 * sections, entries and other lines, which the reader and the writer both walk, comparing names
 * through sameName. The lines are views into those bytes, so the FileContents has to outlive them.
 * The writer holds the lock from before its read until after the replacement, or a change made in
 * between would be lost; the reader takes no lock and relies on files being replaced whole.
 */
#include "platform/win/ProfileFile.h"

#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/XdgFolders.h"

#include <sys/stat.h>

#include <mutex>
#include <set>
#include <vector>

namespace win {

namespace {

std::string_view trim(std::string_view s) {
    const std::size_t b = s.find_first_not_of(" \t");
    // A text of blanks alone has to leave here, since substr would throw on npos.
    if (b == std::string_view::npos) {
        return {};
    }
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// Only `b`, the caller's name, is trimmed; `a` comes from splitLines, which has trimmed it.
bool sameName(std::string_view a, const RWCString& b) {
    return RWCString(a).compareTo(trim(b.view()), RWCString::ignoreCase) == 0;
}

struct Line {
    std::string_view text; // without its line end
    enum Kind { Other, Section, Entry } kind = Other;
    std::string_view name;  // section or key name, trimmed
    std::string_view value; // entry value, trimmed
};

// A final line feed starts no further line: "a\nb\n" and "a\nb" both give two lines.
std::vector<Line> splitLines(std::string_view text) {
    std::vector<Line> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        Line line;
        line.text = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.text.empty() && line.text.back() == '\r') {
            line.text.remove_suffix(1);
        }
        const std::string_view t = trim(line.text);
        // The name ends at the first "]" and the rest of the line is not looked at: "[ Mail ] x"
        // names the section Mail. A line with "[" but no "]" is still an entry when it holds "=".
        if (t.starts_with("[") && t.find(']') != std::string_view::npos) {
            line.kind = Line::Section;
            line.name = trim(t.substr(1, t.find(']') - 1));
        } else if (!t.starts_with(";") && t.find('=') != std::string_view::npos) {
            line.kind = Line::Entry;
            // The first "=" divides the line, so a=b=c has the name a and the value b=c.
            line.name = trim(t.substr(0, t.find('=')));
            line.value = trim(t.substr(t.find('=') + 1));
        }
        lines.push_back(line);
    }
    return lines;
}

// A profile file that is there but cannot be read is left alone, and said once for each file that
// stands under its name (a FIFO or a folder in its place, a file the user may not read).
void reportUnreadable(const std::string& path, const FileContents& file) {
    static std::mutex mutex;
    static std::set<std::string> reported;
    // With the inode and the nanoseconds of the change time in the key, another file put under the
    // same name later is reported anew, while repeated reads of one unchanged file stay silent.
    const std::string key =
        path + '\n' + std::to_string(file.identity.inode) + '\n' + std::to_string(file.identity.ctimeNsec);
    {
        // The guard covers the set alone and is released before the message box, so no thread
        // waits here for another's message.
        std::lock_guard guard(mutex);
        if (!reported.insert(key).second) {
            return;
        }
    }
    services().messageBox("Filen " + utf8ToCp1252(path) + " kan inte läsas ("_cp + fileErrorText(file.error) +
                              "). Programmet fortsätter utan inställningarna i den."_cp,
                          kBoxCaption, MB_OK | MB_ICONWARNING);
}

bool oneLine(const RWCString& s) {
    return s.first('\n') == RW_NPOS && s.first('\r') == RW_NPOS;
}

} // namespace

std::string profileFilePath(const RWCString& fileName) {
    if (fileName.first('/') == RW_NPOS) {
        return kelmoConfigFolder() + "/" + cp1252ToUtf8(fileName);
    }
    return cp1252ToUtf8(fileName);
}

std::optional<RWCString> getPrivateProfileString(const RWCString& section, const RWCString& key,
                                                 const RWCString& fileName) {
    const std::string path = profileFilePath(fileName);
    const FileContents file = readWholeFile(path);
    if (file.status == FileContents::Unreadable) {
        reportUnreadable(path, file);
    }
    if (file.status != FileContents::Ok) {
        return std::nullopt;
    }
    // Set anew at each section line, so a section that occurs twice is searched in both places and
    // the first match wins. Entries before the first section are not matched.
    bool inSection = false;
    for (const Line& line : splitLines(file.bytes)) {
        if (line.kind == Line::Section) {
            inSection = sameName(line.name, section);
        } else if (inSection && line.kind == Line::Entry && sameName(line.name, key)) {
            std::string_view v = line.value;
            // The size test keeps a lone quote from serving as both the opening and the closing
            // one.
            if (v.size() >= 2 && v.front() == '"' && v.back() == '"') {
                v = v.substr(1, v.size() - 2);
            }
            return RWCString(v);
        }
    }
    return std::nullopt;
}

bool writePrivateProfileString(const RWCString& section, const RWCString& key, const RWCString& value,
                               const RWCString& fileName) {
    const RWCString k = RWCString(trim(key.view()));
    // These texts would not be read back as written: a key starting with "[" or ";" could pass for
    // a section or a comment, and a "=" in it would move the split. `k` is trimmed, so k[0] is its
    // first visible character, and the test for an empty key comes before k[0] is read.
    if (!oneLine(section) || !oneLine(key) || !oneLine(value) || k.isNull() || k.first('=') != RW_NPOS ||
        k[0] == '[' || k[0] == ';' || section.first(']') != RW_NPOS) {
        return false;
    }
    const std::string path = profileFilePath(fileName);
    const std::size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && !ensureFolder(path.substr(0, slash), 0700)) {
        return false;
    }
    // Taken after ensureFolder, because the lock file lies in the same folder, and before the
    // read, so that the text changed below is the latest.
    CFileLock lock(path);
    const FileContents file = readWholeFile(path);
    if (file.status == FileContents::Unreadable) {
        reportUnreadable(path, file);
    }
    // A missing file passes: it has no lines, and the write below creates it.
    if (!lock.locked() || file.status == FileContents::Unreadable) {
        return false; // never overwrite what could not be read
    }
    const std::vector<Line> lines = splitLines(file.bytes);
    // One CRLF anywhere gives every line of the output CRLF; otherwise, and for a new file, the
    // line end is a plain line feed.
    const char* eol = file.bytes.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    const std::string entry = k.std() + "=" + value.std();

    // Where the entry goes: over the existing one, or after the last entry of its section.
    std::size_t replace = lines.size(), insertAfter = lines.size();
    bool inSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind == Line::Section) {
            inSection = sameName(lines[i].name, section);
            // lines.size() stands for "not found" in both indexes. The section's own line serves
            // until an entry is met, so a section without entries still gets the new one. With the
            // lines [a], x=1, an empty one and [b], the index goes from 0 to 1 and the new entry
            // lands before the empty line.
            if (inSection && insertAfter == lines.size()) {
                insertAfter = i;
            }
        } else if (inSection && lines[i].kind == Line::Entry) {
            insertAfter = i;
            if (sameName(lines[i].name, key)) {
                replace = i;
                break;
            }
        }
    }
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A changed entry keeps the spelling of its key.
        out += i == replace ? std::string(lines[i].name) + "=" + value.std() : std::string(lines[i].text);
        out += eol;
        // The line at `insertAfter` has just been copied, so the entry follows it; a replaced
        // entry rules this out.
        if (i == insertAfter && replace == lines.size()) {
            out += entry + eol;
        }
    }
    // The section does not occur. A replaced entry has also set `insertAfter`, so this cannot add
    // it a second time.
    if (insertAfter == lines.size()) {
        if (!out.empty()) {
            out += eol;
        }
        out += "[" + section.std() + "]" + eol + entry + eol;
    }
    struct stat st {};
    // Read before the replacement, which puts a new file in place: an existing file keeps its
    // permission bits, and a new one gets 0600.
    const unsigned mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0600;
    return replaceFileAtomically(path, out, mode);
}

} // namespace win
