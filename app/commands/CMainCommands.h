#pragma once
// The main window's commands and services of this folder, over its frame, its database, its
// settings, its side (CMainCommandHost) and its printing (CCommandPrinting):
//
//   772 onBasuppgifter, 773 onByrauppgifter, 778 importLamnadDatum, 788 onPrint,
//   774 onExportAdressuppgifter, 779 onImportKma, 781-784 the imports of base data,
//   796 onAndraAnstand, 813 onAddNoteForClient, 841 onExportToExcel, 849 onInstallningar
//
// each a handler of the command table (RequestRecord&, answering 0), which the main window binds
// to its menu with bindTo, and the services other parts call: the printing of forms and letters,
// the output file names, the spreadsheet export, the engagement letters of a client, the SRU
// export of a deferral form and the program lists of the client notebook.

#include "app/commands/MainCommandHost.h"
#include "yearwork/CommandFeedback.h"
#include "yearwork/PrintRequests.h"

#include "platform/kit/zEvH.h"
#include "platform/rw/RWCString.h"

#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

class CDataBase;
class CProgramSettings;
class TQMain;
class zComboBox;
class zMenu;

class CMainCommands {
public:
    // The frame, database, settings and host are the main window's (not owned); without printing
    // nothing is printed.
    CMainCommands(TQMain& frame, CDataBase& database, CProgramSettings& settings, CMainCommandHost& host,
                  CCommandPrinting* printing = nullptr);
    ~CMainCommands();
    CMainCommands(const CMainCommands&) = delete;
    CMainCommands& operator=(const CMainCommands&) = delete;

    // --- The menu commands. ---
    std::int32_t onBasuppgifter(RequestRecord& event);
    std::int32_t onByrauppgifter(RequestRecord& event);
    std::int32_t importLamnadDatum(RequestRecord& event);
    // The import of one client's filed VAT (kind 1) or payroll (kind 2) dates, from its work sheet:
    // the number of periods that took a date, none when the user cancelled or nothing was stored.
    std::optional<std::int32_t> importLamnadDatumForClient(std::int32_t kind, const RWCString& clientKey);
    std::int32_t onPrint(RequestRecord& event);
    std::int32_t onAndraAnstand(RequestRecord& event);
    std::int32_t onAddNoteForClient(RequestRecord& event);
    std::int32_t onExportToExcel(RequestRecord& event);
    std::int32_t onInstallningar(RequestRecord& event);
    // 774, 779, 781-784: the address list export and the imports of base data (ImportCommands.cpp).
    std::int32_t onExportAdressuppgifter(RequestRecord& event);
    std::int32_t onImportKma(RequestRecord& event);
    std::int32_t onImportSkattAktuelltAr(RequestRecord& event);
    std::int32_t onImportSkattForegaendeAr(RequestRecord& event);
    std::int32_t onImportBokslutAktuelltAr(RequestRecord& event);
    std::int32_t onImportMorlit(RequestRecord& event);
    // Binds the menu commands to the menu; the names of those the menu has no item for.
    QStringList bindTo(zMenu& menu);

    // --- Printing (every print of the program goes through these two). ---
    // Runs the print menu on the page (0: the active form window's) and prints what it chose; the
    // text is a client key or empty. 0 when the request was carried out (or printed nothing), 1
    // when the menu was cancelled or the PDF file could not be prepared.
    std::int32_t printForms(std::int32_t pageKey, const RWCString& text);
    // Prints the active letter or checklist form into a PDF file without the menu; the file's path
    // once it is written, else the empty text.
    RWCString printBrev(const RWCString& name, const RWCString& clientKey, bool openAfterConversion,
                        bool keepTitle);
    RWCString makeOutputFileName(std::int32_t pageKey, COutputExtension extension, const RWCString& clientKey,
                                 const RWCString& name);
    const RWCString& lastPrintTitle() const { return lastPrintTitle_; }
    // Whether the last printForms started a job with something to print.
    bool lastPrintStarted() const { return lastPrintStarted_; }
    void exportActiveFormToExcel();

    // --- Engagement letters of a client. ---
    // The client into letter form 220 (230) of the document, to be computed when next shown.
    void openRekoForKlient(const RWCString& clientKey);
    void openReko2ForKlient(const RWCString& clientKey);
    // The right letter of the client: an external one, letter 1 or letter 2; 1.
    std::int32_t openUppdragsbrevForKlient(const RWCString& clientKey);
    // The client's and the firm's address fields into letter form 230 (kind "2") or 220; 1.
    // Without `showLetter` the letter is not asked to show itself again: the letter's own window
    // asks while it shows itself, and the request would open it anew without end.
    std::int32_t fillKlientFields(const RWCString& clientKey, const RWCString& kind, bool showLetter = true);

    // --- The SRU files of a deferral form, and their sender data. ---
    std::int32_t exportSruToEnhet(const RWCString& folder, std::int32_t formNo, std::int32_t flag);

    // --- The program lists of the client notebook (each after an empty entry). ---
    zComboBox* fillBokforingProgramList(zComboBox* list);
    zComboBox* fillLonProgramList(zComboBox* list);
    zComboBox* fillBokslutProgramList(zComboBox* list);
    zComboBox* fillDeklProgramList(zComboBox* list);
    RWCString getProgramPathForText(const RWCString& name);
    RWCString addAppDataIfMissing(const RWCString& clientKey, const RWCString& name,
                                  const RWCString& programKey);

    // The wait cursor and the frame's status line.
    const CCommandFeedback& feedback() const { return feedback_; }
    // The engine of the last print request (kept until the next one).
    CFramePrintEngine* lastPrintEngine() const { return engine_.get(); }

private:
    // The import of a sibling program's export list: the tax-return program's (of this edition, or
    // of the previous year's), or the closing program's.
    void importExportList(bool closing, bool previousYear = false);
    void openLetter(std::int32_t formNo, const RWCString& clientKey);
    // Prints the request's collection; what printForms and printBrev share.
    CPrintStart print(CPrintRequest request, bool pdf, const RWCString& pdfFile, bool openAfter,
                      bool waitForEnd, bool letterSettings, const RWCString& clientKey,
                      bool& nothingPrintable);
    void copyForm(const CFormCollection& source, std::int32_t formNo, std::int32_t copyNo,
                  CFormCollection& target);

    TQMain& frame_;
    CDataBase& database_;
    CProgramSettings& settings_;
    CMainCommandHost& host_;
    CCommandPrinting* printing_;
    CCommandFeedback feedback_;
    RWCString lastPrintTitle_;
    bool lastPrintStarted_ = false;
    std::unique_ptr<CFramePrintEngine> engine_;
};
