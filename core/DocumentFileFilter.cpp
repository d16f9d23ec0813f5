/*
 * Decides by name alone whether a folder entry may be a document: the lower-cased name's extension
 * is looked up in a fixed list of excluded ones.
 */
#include "core/DocumentFileFilter.h"

#include "core/FilesAndPaths.h"
#include "core/SwedishText.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

constexpr std::string_view kNoDocuments[] = {
    ".exe", ".xls", ".doc", ".com", ".hed", ".ind", ".dll", ".sys", ".bat", ".ini", ".cpp", ".hpp",
    ".pch", ".apd", ".bmp", ".ctl", ".gra", ".h",   ".i",   ".dlg", ".grp", ".cnv", ".ico", ".z",
    ".mak", ".rul", ".pkg", ".def", ".lgo", ".lst", ".wsp", ".wav", ".arr", ".hlp", ".res", ".rc",
    ".txt", ".rtf", ".hh",  ".hpj", ".wri", ".vh",  ".lnk", ".bin", ".cpi", ".w95", ".cpl", ".vxd",
    ".drv", ".mpd", ".pdr", ".mod", ".fdw", ".ogl", ".inf", ".sym", ".cnt", ".bak", ".tmp", ".ani",
    ".pif", ".zip", ".obj", ".lib", ".cur", ".asm", ".sbr", ".vcw", ".rep", ".plt", ".pdf", ".rgb"};
// A comma lost between two entries would join them into one literal that matches neither; the
// count catches that at compile time.
static_assert(std::size(kNoDocuments) == 72);

} // namespace

bool isDocumentFileCandidate(const RWCString& name) {
    if (name == "." || name == "..") {
        return false;
    }
    RWCString drive, folder, title, extension;
    // The list is in lower case, so "Notes.TXT" has to be lowered first for ".txt" to be found.
    splitPath(toLowerSwedish(name), drive, folder, title, extension);
    return std::find(std::begin(kNoDocuments), std::end(kNoDocuments), extension.view()) ==
           std::end(kNoDocuments);
}
