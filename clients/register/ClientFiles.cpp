/*
 * Takes the listed files one at a time through a chain of checks, from text tests on the path to a
 * look at the disk, and hands on to the trash only what passes them all. A failed check or move
 * adds a line to the report and the loop goes on, so one bad file does not stop the rest. Earlier
 * moves are not undone.
 */
#include "clients/register/ClientFiles.h"

#include "core/DocumentFileFilter.h"
#include "core/FilesAndPaths.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/WinFiles.h"

#include <cerrno>
#include <sys/stat.h>

namespace {

RWCString joined(const std::vector<RWCString>& paths) {
    RWCString out;
    for (const RWCString& p : paths) {
        out += (out.isNull() ? "" : ", ") + p;
    }
    return out;
}

// Why the file is not one to move, or the empty text when it is.
RWCString refusal(const CClientFile& file, const struct stat& st) {
    // The order picks the reason shown: a folder is called a folder, not merely something other
    // than a regular file, and the name is tested last.
    if (S_ISDIR(st.st_mode)) {
        return "det är en mapp"_cp;
    }
    if (!S_ISREG(st.st_mode)) {
        return "det är ingen vanlig fil"_cp;
    }
    if (!isDocumentFileCandidate(file.path)) {
        return "det är inget dokument för "_cp + file.programTitle;
    }
    return RWCString();
}

} // namespace

std::vector<RWCString> moveClientFilesToTrash(const std::vector<CClientFile>& files) {
    std::vector<RWCString> report;
    for (const CClientFile& file : files) {
        if (file.path.isNull()) {
            continue;
        }
        const RWCString named = file.programTitle + ": " + file.path + "\n";
        // A relative name would be taken against whatever folder the program runs in.
        if (!file.path.view().starts_with("/")) {
            report.push_back(named + "Filen flyttades inte: sökvägen är inte fullständig."_cp);
            continue;
        }
        struct stat st {};
        // lstat does not follow a symbolic link, so a link is judged as itself and refused as no
        // regular file, whatever it points to.
        if (::lstat(winSystemPath(file.path).c_str(), &st) != 0) {
            if (errno != ENOENT) {
                report.push_back(named + "Filen flyttades inte: "_cp + win::fileErrorText(errno) + ".");
            }
            continue;
        }
        if (const RWCString why = refusal(file, st); !why.isNull()) {
            report.push_back(named + "Filen flyttades inte: "_cp + why + ".");
            continue;
        }
        WinTrashResult result;
        if (deleteToRecycleBin(file.path, result) == 1) {
            continue;
        }
        // A failure that carries no error number is reported as EIO, so that the message does not
        // give the text for error 0 as its reason.
        const RWCString why = win::fileErrorText(result.error != 0 ? result.error : EIO);
        if (result.outcome == WinTrashResult::PartlyMoved) {
            report.push_back(named + "En kopia finns i papperskorgen ("_cp + result.trashPath +
                             "), men filen kunde inte tas bort från sin plats ("_cp + why +
                             "). Kvar på sin plats finns: "_cp + joined(result.left) + ".");
        } else {
            report.push_back(named + "Filen kunde inte flyttas till papperskorgen ("_cp + why +
                             ") och finns kvar på sin plats."_cp);
        }
    }
    return report;
}
