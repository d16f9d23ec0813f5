#pragma once
// What a print request of the main window prints, without windows: the print kinds, the choices of
// the print menu and the request each gives, the collection of forms a request prints, whether
// anything of it can be printed, and the name of the file a print to PDF (or an export) writes.

#include "platform/rw/RWCString.h"

#include <cstdint>
#include <functional>

class CFormCollection;
class CMyADODataBase;
class CProgramSettings;

// The print kinds: what a request prints. The engine prints 1 (every form of serie 1), 4 (one form
// copy), 8 (pages of one form copy) and 256 (the forms of serie 1 that carry the print mark); the
// report choices of the print menu have kinds of their own that the collection turns into 256.
namespace printkind {
enum : std::int32_t {
    None = 0,
    AllForms = 1,
    OneForm = 4,
    Pages = 8,
    Marked = 256,
    AllDeferralForms = 512,
    ClientList = 1024,
    Staff = 2048,
    DeferralSpread = 4096,
    Labels = 8192,
    StatusReport = 16384,
    MainForms = 32768,
    PhoneList = 65536,
    AddressList = 131072,
    Comment = 262144,
    TaxAgencyLabels = 524288,
    SubmittedDeferrals = 1048576,
    CoverLetters = 16777216,
    ClientSheet = 33554432,
    ClientContacts = 67108864,
    AllProgramsStatus = 134217728,
    Diagram = 268435456,
};
} // namespace printkind

// One print request: what to print, of which form copy and pages, how many copies, and its title.
struct CPrintRequest {
    std::int32_t kind = printkind::None;
    std::int32_t formNo = 0;
    std::int32_t copyNo = 0;
    std::int32_t firstPageKey = 0;
    std::int32_t lastPageKey = 0;
    std::int32_t copies = 1;
    RWCString title;
};

// The print menu's choices (their control ids).
namespace printchoice {
enum : int {
    Printer = 102,
    PdfFile = 103,
    AllForms = 104,
    DeferralSpread = 105,
    AllDeferralForms = 106,
    OneForm = 107,
    NoForms = 109,
    FirstReport = 110,
    LastReport = 124,
    NoReports = 125,
};
} // namespace printchoice

// A report choice of the print menu: its kind, its title and the forms (with their groups, 0: the
// form's own) that the document must hold for it.
struct CReportChoice {
    int choice;
    std::int32_t kind;
    const char* title;
    std::int32_t forms[2];
    std::int32_t groups[2];
};
// The choice's entry; null for 125 (none) and ids that are no report choice.
const CReportChoice* reportChoice(int choice);
// The request of a report choice with its copies; kind 0 for no report.
CPrintRequest reportRequest(int choice, std::int32_t copies);
// The request of the form choices 104 (all forms), 105 (the deferral spread) and 106 (every
// deferral form); kind 0 for 109 (none). The page text of 107 is read by the print menu.
CPrintRequest formChoiceRequest(int choice, std::int32_t copies);
// The title of choice 107: "Alla blanketter av 2604" for forms 110 to 112, else "blankett " and the
// page text.
RWCString oneFormTitle(std::int32_t formNo, const RWCString& pageText);

// How the print menu opens for a form: the form and report choices, and whether the page text is
// shown (with form choice 107).
struct CPrintMenuPreset {
    int formChoice = printchoice::NoForms;
    int reportChoice = printchoice::NoReports;
    bool showsPageText = false;
};
CPrintMenuPreset printMenuPreset(std::int32_t formNo);

// Whether the collection holds something of the request: 256 a marked form of serie 1, 1 any form
// of serie 1, 4 the form copy, 8 the form copy and its page; any other kind nothing.
bool isPrintable(const CFormCollection& collection, std::int32_t kind, std::int32_t formNo,
                 std::int32_t copyNo, std::int32_t pageKey);

// Copies a form copy with its pages and field values from the document into a print collection
// (the save/retrieve engine's copy).
using CFormCopier = std::function<void(const CFormCollection& source, std::int32_t formNo,
                                       std::int32_t copyNo, CFormCollection& target)>;

// The collection a request prints. For the kinds that print part of the document it copies the
// forms of the request into `printed`, marks them for printing and gathers them in serie 1, and
// answers true; the kind then becomes 256 (print the marked forms) except for a request of named
// pages (8), which prints those pages. Other kinds (among them 0 and 1) print the document's own
// collection: false, the kind unchanged. `shownCopy` is the copy of form 814 the active form window
// shows, the only one of that form that is printed.
bool buildPrintCollection(const CFormCollection& document, std::int32_t& kind, std::int32_t formNo,
                          std::int32_t firstPageKey, std::int32_t shownCopy, const CFormCopier& copier,
                          CFormCollection& printed);

// The extensions of makeOutputFileName.
enum class COutputExtension { Pdf = 0, Xml = 1, None = 2 };

// The file a print of the page (or an export) writes: in the client's own document folder
// (BASINFO.ExtraText1) or the data folder, named by the page's label or the last print's title and
// the client key (given, or read from the client sheet of page 190000 or 180000). A key, title or
// folder typed or stored elsewhere cannot lead the file elsewhere: names lose their folder
// separators, and a client folder that is not a plain absolute path gives way to the data folder.
RWCString makeOutputFileName(CMyADODataBase& database, CProgramSettings& settings,
                             const CFormCollection& document, const RWCString& lastPrintTitle,
                             std::int32_t pageKey, COutputExtension extension, const RWCString& clientKey,
                             const RWCString& name);
