/*
 * Reaches the system's printers and print dialogs through a print library that is loaded at run
 * time. The first call that needs it goes through printPart to loadedPart, where loadPart tries
 * the candidate files in turn and keeps either the usable table or the reason for the failure.
 * That one result is shared by the functions here for the rest of the process. Without the library
 * the look-ups give empty answers, and the functions that have a caption can tell the user why.
 */
#include "platform/print/Printers.h"

#include "platform/kit/qt/QtText.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"
#include "platform/win/WinFiles.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr const char* kPartFile = "librovantak-print.so";

// Either part is set and failure is empty, or part is null and failure says why.
struct LoadedPart {
    std::unique_ptr<CPrintPart> part;
    std::string failure;
};

// The files to try, in turn; a name without a folder (only ever named by the environment) is looked
// for by the system's loader.
std::vector<std::string> partCandidates() {
    // A set variable replaces the whole list, so there is no fallback to the installed library; an
    // empty value counts as unset.
    if (const char* named = std::getenv("KELMO_PRINT_LIBRARY"); named && *named) {
        return {named};
    }
    std::vector<std::string> candidates;
    std::error_code error;
    // The link gives the place of the running program, whatever the current folder is. If it
    // cannot be read, only the build's path is left to try.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        candidates.push_back((program.parent_path() / kPartFile).string());
        // The ".." is removed from the text alone: a program in /opt/x/bin gives
        // /opt/x/lib/rovantak/librovantak-print.so.
        candidates.push_back(
            (program.parent_path() / "../lib/rovantak" / kPartFile).lexically_normal().string());
    }
    candidates.push_back(KELMO_PRINT_LIBRARY_BUILT);
    return candidates;
}

LoadedPart loadPart() {
    // Why the first file that is there was refused says the most; else that the first is missing.
    std::string missing;
    std::string refused;
    for (const std::string& file : partCandidates()) {
        std::error_code error;
        // Only a name with a slash can be checked here; a bare name is left to the search of
        // dlopen.
        if (file.find('/') != std::string::npos && !std::filesystem::exists(file, error)) {
            if (missing.empty()) {
                missing = file + " finns inte";
            }
            continue;
        }
        // RTLD_NOW makes an unresolved symbol fail here, where the next file can still be tried,
        // and not in the middle of a print.
        void* library = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* why = ::dlerror();
            if (refused.empty()) {
                refused = why ? why : file;
            }
            continue;
        }
        const auto entry =
            reinterpret_cast<decltype(&kelmoPrintPart)>(::dlsym(library, KELMO_PRINT_PART_ENTRY));
        // A missing entry and a refused interface number both end as null. On success the handle
        // is left open, because the table's functions are code inside the library.
        if (const CPrintPartApi* api = entry ? entry(kPrintPartInterface) : nullptr) {
            return {std::make_unique<CPrintPart>(*api), std::string()};
        }
        if (refused.empty()) {
            refused = file + " är byggd för en annan version av programmet";
        }
        ::dlclose(library);
    }
    return {nullptr, refused.empty() ? missing : refused};
}

const LoadedPart& loadedPart() {
    // Runs once, even with several threads calling. A failure is kept too, so a library installed
    // later is first found after a restart.
    static const LoadedPart loaded = loadPart();
    return loaded;
}

} // namespace

// The pointer belongs to the static result and must not be deleted by the caller.
const CPrintPart* printPart() {
    return loadedPart().part.get();
}

RWCString printPartFailure() {
    return winFromSystemPath(loadedPart().failure);
}

std::vector<RWCString> installedPrinters() {
    std::vector<RWCString> names;
    if (const CPrintPart* part = printPart()) {
        for (const QString& name : part->printerNames()) {
            names.push_back(toRWCString(name));
        }
    }
    return names;
}

void tellNoPrinterInstalled(const RWCString& caption) {
    if (!printPart()) {
        services().messageBox("Programmets utskriftsdel kunde inte läsas in, så det går inte att skriva ut. "
                              "Installera om programmet.\n\n"_cp +
                                  printPartFailure(),
                              caption, MB_OK | MB_ICONERROR);
        return;
    }
    services().messageBox("Inga skrivare installerade.", caption, MB_OK | MB_ICONERROR);
}

RWCString defaultPrinterName() {
    const CPrintPart* part = printPart();
    return part ? toRWCString(part->defaultPrinterName()) : RWCString("");
}

bool printerExists(const RWCString& name) {
    const CPrintPart* part = printPart();
    return part && part->printerExists(toQString(name));
}

// The display is returned even without a device, so callers must ask hasDevice before painting. A
// null caption keeps the failure silent.
std::unique_ptr<CPrinterPageDisplay> openPrinterDisplay(const RWCString& name, const RWCString& caption) {
    auto display = std::make_unique<CPrinterPageDisplay>(name);
    if (!display->hasDevice() && !caption.isNull()) {
        tellNoPrinterInstalled(caption);
    }
    return display;
}

void runPageSetup(QWidget* owner, const RWCString& printerName, const RWCString& caption) {
    if (const CPrintPart* part = printPart()) {
        part->runPageSetup(owner, toQString(printerName));
    } else {
        tellNoPrinterInstalled(caption);
    }
}

// False also covers a null printer and a missing library, which the caller cannot tell from a
// cancelled dialog.
bool runPrintDialog(QWidget* parent, QPrinter* printer) {
    const CPrintPart* part = printPart();
    return part && printer && part->runPrintDialog(parent, *printer);
}
