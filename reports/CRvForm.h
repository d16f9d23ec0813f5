#pragma once
// The base of every report and list form: the form scripting interface with the reports' command
// slot, the copy walk, the exchange with the client notebook, and the choice codes, query builders
// and utilities the reports and their neighbours share (ChoiceCodes.cpp, QueryBuilders.cpp).

#include "data/ui/CommandIds.h"
#include "reports/CReportHost.h"

#include "db/Schema.h"
#include "forms/model/CTqForm.h"

#include "platform/rw/RWCString.h"

#include <cstdint>

class CRvForm : public CTqForm {
public:
    // Command ids 14100 ... 14199 of the form's command buttons reach runCommand as 0 ... 99; a click
    // on a link field arrives as this command with the field's id.
    static constexpr std::int32_t kFirstCommand = 14100;
    static constexpr std::int32_t kLinkCommand = 14199;

    CRvForm(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo);

    // The target of the form's buttons and of clicked rows; the base does nothing and answers 0.
    virtual std::int32_t runCommand(std::int32_t command, std::int32_t fieldId);
    // After the inherited handling, a command with an id (low 16 bits) from 14100 to 14199 goes to
    // runCommand(id - 14100, 0) and is answered 1.
    std::int32_t handleEvent(RequestRecord& event) override;

    // Copies.

    // The highest copy of the form in the document, 0 when it has none.
    std::int32_t getLastCopy(std::int32_t formNo) const;
    // Field 3 of the first page of every copy above 1 of the form gets the number.
    void setField3OfLaterCopies(std::int32_t formNo, double value);
    // "first, second", or the one that is set, or "".
    RWCString joinFieldTexts(std::int32_t firstId, std::int32_t secondId, std::int32_t copyNo = 0) const;

    // The client notebook.

    // Hands on what the notebook asked for when it closed: the client's first (kind 1) or second
    // (kind 2) engagement letter, else the firm routines. True when a letter or the routines were
    // asked for (a letter of another kind opens nothing).
    bool openRequestedClientForm(bool engagementLetterWanted, bool firmRoutinesWanted,
                                 std::int32_t letterKind, const RWCString& clientKey);
    // Runs the notebook on the client at `page` with the database object's staff list, then hands
    // on its requests; `openedForm` tells whether that opened a form. The values the notebook holds
    // are the answer. Nothing runs (an empty answer) without a host or a database object.
    CClientNotebookResult editClientInNotebook(const RWCString& clientNo, std::int32_t page,
                                               const RWCString& waitCaption, bool& openedForm);

    // Stored letters (StoredLetters.cpp): a client's checklists, named rows of one of the six
    // checklist tables with the path of the PDF printed from each, and the engagement-letter
    // templates. The table name is checked by the database object; every name is bound as a value.

    // "Välj mall att ta bort": deletes the picked template of the kind ("1" or "2"); nothing for the
    // empty entry or Avbryt.
    void removeRekoMall(const RWCString& kind);
    // Opens the PDF document of the letter named in field `nameFieldId` (copy 1) when it is an
    // existing regular .pdf file; when the stored one is gone, offers to link another .pdf file.
    void linkPdfDocument(const RWCString& clientKey, const RWCString& table, std::int32_t nameFieldId);
    // "Ändra namn": renames a picked letter of the client, refusing an empty new name and one the
    // client's letters already have, and offers to rename its PDF document in its folder; true when
    // the letter was renamed. The name field of the own copy is emptied and copy 1 recomputed.
    bool renameBrev(const RWCString& clientKey, const RWCString& table, std::int32_t nameFieldId);
    // "Välj brev att ta bort": deletes the picked letter's row (its PDF document stays); true when
    // a row was deleted. The name field is emptied when it showed that letter.
    bool deleteBrev(const RWCString& clientKey, const RWCString& table, std::int32_t nameFieldId);
    // An existing regular file of the PDF type: the only kind of document these forms hand to the
    // desktop.
    static bool isPdfDocument(const RWCString& path);
    // A typed name as the title of a file in its folder: every '/', '\\' and control character
    // becomes '_', blanks and dots at the ends go; "" when nothing is left.
    static RWCString letterFileTitle(const RWCString& typed);
    // Why a typed letter name cannot be stored ("" when it can): empty, holding "/", "\\" or "..",
    // or nothing left of it as the title of a file.
    static RWCString letterNameRefusal(const RWCString& name);

    // Choice codes (ChoiceCodes.cpp). Texts are compared byte for byte.

    // Status of a client's work: 32 not started, 0 started, 1 ready, 2 at the client, 4 signed,
    // 8 filed, 16 SRU file filed, 256 annual report filed; 63 for "all" and any text not listed.
    static std::int32_t statusTextToCode(const RWCString& text);
    static RWCString statusCodeToText(std::int32_t code);
    // The APPDATA column of the status's date; "" for 256 and codes not listed.
    static RWCString statusDateColumn(std::int32_t code);
    // Deferral: 0 none, 1 by plan, 2 individual, 8 both, 4 all (and any text not listed).
    static std::int32_t anstandTextToCode(const RWCString& text);
    static RWCString anstandDateColumn(std::int32_t code);
    static RWCString yesNoText(std::int32_t value);
    // The APPDATA program key of a program choice ("fjalor" unless it names the closing program).
    static RWCString programTextToProgramName(const RWCString& text);
    // The client notebook's page for a program or comment choice: 752, 753 or 755.
    static std::int32_t programChoiceToDialogPage(const RWCString& text);
    // The sort code of a sort choice, `defaultCode` for a text not listed.
    static std::int32_t sortTextToCode(const RWCString& text, std::int32_t defaultCode);
    // "ORDER BY " and the order of the sort choice (buildOrderBy), "" for codes without one.
    static RWCString getOrderBy(const RWCString& sortText, std::int32_t defaultCode);
    // The select-list column(s) of a client-list column choice (1 ... 45), its field name(s) in
    // `first` and `second` (both emptied first), and whether the query needs the APPDATA rows or the
    // deferral table: the flags are only ever set, so that one query's columns accumulate them.
    static RWCString columnChoiceToColumns(std::int32_t code, RWCString& first, RWCString& second,
                                           std::int32_t& needsAppdata, std::int32_t& needsAnstand);
    // A month text ("Maj 2013") to its period ("201305") and back, for the months of the year
    // before the edition's year to two years after it; "" for anything else.
    static RWCString monthTextToPeriod(const RWCString& text);
    // The same day one month earlier, YYYY-MM-DD (31 → 30 in months after a 30-day month; the
    // 29th to 31st of March → 28 February).
    static RWCString oneMonthEarlier(const RWCString& date);

    // Query builders and utilities (QueryBuilders.cpp).

    // The connection string of the client database of the edition's year, by the settings.
    static RWCString getConnectionString();
    // The order of a sort code in the dialect of `databas\typ`, read at each call: "ORDER BY " and
    // the expression when `withKeyword` is set and there is one; "" for codes without an order
    // (8 and any code not listed). Client order is made total by the client key. With SELECT
    // DISTINCT the server database wants every expression in the select list: such queries group
    // instead.
    static RWCString buildOrderBy(std::int32_t code, bool withKeyword);
    static RWCString orderByExpression(std::int32_t code, SqlDialect dialect);
    // The same order without the client key at its end, for a key that another key follows; the
    // key order itself (0) is its own.
    static RWCString orderByValues(std::int32_t code, SqlDialect dialect);
    // The fixed selections of the engagement notification; no value from outside enters them.
    static RWCString sqlUppdragsanmalanHuvudansvarig();
    static RWCString sqlUppdragsanmalanHandlaggare();
    static RWCString sqlUppdragsanmalanAlla(const RWCString& unused = RWCString());

    // The firm's and the receiving tax office's data, as stored ("" when unset).
    static RWCString getBasuppgifterNamn();
    static RWCString getBasuppgifterOrganisationsnummer();
    static RWCString getBasuppgifterTelefonnummer();
    static RWCString getBasuppgifterAdress1();
    static RWCString getSkattekontoretsAdress1();
    static RWCString getSkattekontoretsAdress2();
    static RWCString getSkattekontoretsAdress3();
    static RWCString getSkattekontoretsAdress4();
    // Lines 2 and 3 as one: "line 2, line 3" when both hold more than blanks, else both joined
    // without their leading blanks.
    static RWCString getSkattekontoretsAdress23();

    // The sender block of the deferral application forms 100, 110, 111 and 112 on the copy; later
    // copies show what copy 1 shows. Other forms are left alone.
    void fillAnstandFormHeader(std::int32_t formNo, std::int32_t copyNo);
    // Its second half: the copy shows the sender block of copy 1.
    void copyAnstandFormHeader(std::int32_t formNo, std::int32_t copyNo);
    // A time of day as hours and minutes: "8,5" and "8.5" → "08:30", "8:5" → "08:05", "8" →
    // "08:00", "14" → "14:00"; true with the text normalised, false with it unchanged.
    static bool normalizeTime(RWCString& text);
    // Normalises the time in the field; an invalid one is emptied after "Felaktig tid (TT:MM).".
    // False also for an empty field, which is left alone.
    bool checkTimeField(std::int32_t fieldId, std::int32_t copyNo = 0);
    // Every CR and every LF becomes one blank.
    static RWCString replaceLineBreaks(const RWCString& text);

protected:
    // The recalculation of the forms without a table to export: the base's, then the main
    // window's command 841 ("&Exportera till Excel") disabled.
    std::int32_t recalculateWithoutExport();
};

// The caption and the staff filter of client-list tab 1 ... 5 (tab 1's for any other number).
RWCString getTabText(std::int32_t tab);
RWCString getTabHandlaggare(std::int32_t tab);

// The main window's command "&Exportera till Excel".
inline constexpr std::int32_t kExportToExcelCommand = cmd::kExporteraTillExcel;
