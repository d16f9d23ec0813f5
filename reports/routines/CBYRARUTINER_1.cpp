/*
 * Runs the page of form 701: green marks for the state of a client's quality routine, a scrolling
 * grid of a staff member's notes, and the buttons that lead to other forms, dialogs and programs.
 * The page's own fields hold the choices, so methods read the client key, staff member and last
 * date from them rather than from parameters. fillNotesList reads the notes into notes_ and shows
 * the first rows, and pageNotes then moves position_ over that list without a new read. The stored
 * sort directions belong to the next fill, not to the order shown, so a refresh that must keep the
 * order goes through refillInOrder. Clicks enter at fieldClicked, which checks for a client or
 * staff member where the target needs one before it prepares and shows the target form.
 */
#include "reports/routines/CBYRARUTINER_1.h"

#include "reports/CMATERIALLISTA_1.h"
#include "reports/NoteActions.h"
#include "reports/PagedList.h"
#include "reports/ReportSettings.h"

#include "data/pages/PageFields.h"

#include "core/CTextList.h"
#include "core/Dates.h"
#include "core/FilesAndPaths.h"
#include "db/CBasinfoRec.h"
#include "db/CDataBase.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"
#include "platform/win/XdgFolders.h"

#include <algorithm>
#include <optional>

namespace {

constexpr std::int32_t kForm = 701;

// The form number makes up the millions and the field number the rest, so field 50 of form 701 is
// 701000050. The result fits 32 bits for form numbers up to 2146.
constexpr std::int32_t id(std::int32_t field) {
    return kForm * 1000000 + field;
}

// The two prompts are written into the client fields as values and compared there to tell whether
// a client is chosen, so writing and comparing must keep the same text.
constexpr const char* kChooseClient = "Välj klient"_cp;
constexpr const char* kChooseNumber = "Välj på org.nr"_cp;
// The directions are both compared in code and put into the ORDER BY clause as they stand, so they
// must remain valid SQL words.
constexpr const char* kAscending = "ASC";
constexpr const char* kDescending = "DESC";

// Grid row r: reminder date, matter and time, the change and delete buttons, the note's key.
constexpr std::int32_t gridDate(std::int32_t r) {
    // A row takes ten field numbers here and among the buttons, but one among the keys: row 3 has
    // date, matter and time in 80, 81 and 82, its buttons in 480 and 481 and its key in 953.
    return id(50 + 10 * r);
}
constexpr std::int32_t gridMatter(std::int32_t r) {
    return id(51 + 10 * r);
}
constexpr std::int32_t gridTime(std::int32_t r) {
    return id(52 + 10 * r);
}
constexpr std::int32_t gridChange(std::int32_t r) {
    return id(450 + 10 * r);
}
constexpr std::int32_t gridDelete(std::int32_t r) {
    return id(451 + 10 * r);
}
constexpr std::int32_t gridKey(std::int32_t r) {
    return id(950 + r);
}

// The row of a grid field of the kind, or -1.
std::int32_t gridRowOf(std::int32_t fieldId, std::int32_t (*field)(std::int32_t)) {
    // Asks the numbering function for each row's field and compares, so the search needs no change
    // when the numbering does. Passing gridDate, gridMatter or another of these functions picks
    // the column searched.
    for (std::int32_t r = 0; r < CBYRARUTINER_1::kGridRows; ++r) {
        if (field(r) == fieldId) {
            return r;
        }
    }
    return -1;
}

// The program folder that a recalculation found, while it runs: the page shows twenty pictures
// or more, and finding the folder looks at the file system each time.
thread_local const RWCString* recalculationFolder = nullptr;

// Keeps the folder for the length of one scope, so that picture can reuse it. The destructor puts
// back the pointer that was there before, so an inner recalculation on the same thread leaves the
// outer one's folder in force when it ends.
class CFolderOfRecalculation {
public:
    CFolderOfRecalculation() : folder_(getProgramFolder()), outer_(recalculationFolder) {
        recalculationFolder = &folder_;
    }
    ~CFolderOfRecalculation() { recalculationFolder = outer_; }
    // A copy would restore the pointer a second time, and the shared pointer refers to a member of
    // this very object, so copying is ruled out.
    CFolderOfRecalculation(const CFolderOfRecalculation&) = delete;
    CFolderOfRecalculation& operator=(const CFolderOfRecalculation&) = delete;

private:
    const RWCString folder_;
    const RWCString* outer_;
};

RWCString picture(const char* name) {
    // Outside a recalculation on this thread the pointer is null and the folder is looked up for
    // this one call.
    return (recalculationFolder ? *recalculationFolder : getProgramFolder()) + "/" + name;
}

RWCString flipped(const RWCString& direction) {
    // Anything that is not ASC, an empty direction included, turns into ASC, so the result is one
    // of the two valid words whatever comes in.
    return direction == kAscending ? RWCString(kDescending) : RWCString(kAscending);
}

RWCString arrowFor(const RWCString& direction) {
    return picture(direction == kAscending ? "sortpilASC.bmp" : "sortpilDESC.bmp");
}

RWCString lower(const RWCString& text) {
    // The lambda takes an unsigned char because cp1252 letters such as å lie above 127; as
    // negative char values they would be undefined input for tolower.
    std::string s(text.data(), text.length());
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return RWCString(s);
}

// The four programs whose pictures the page shows: program key, picture field and picture.
struct CProgramPicture {
    const char* program;
    std::int32_t field;
    const char* picture;
};
// The program keys must be written in lower case here, since showProgramIcons lowers the
// database's names before comparing them with these.
constexpr CProgramPicture kPrograms[] = {
    {"pravik", id(610), "bokf.bmp"},
    {"tumlar", id(640), "lon.bmp"},
    {"sendk", id(650), "bokslut.bmp"},
    {"fjalor", id(660), "dekl.bmp"},
};

// The state of the client's quality routine, all in one statement: whether the client exists,
// its name, whether any engagement notification exists, and the client's engagement letter,
// material list, business information, checklists and documents. The key is bound at every '?'.
constexpr const char* kStatusStatement =
    "SELECT (SELECT COUNT(*) FROM BASINFO WHERE PersonalNo = ?), "
    "(SELECT MAX(Name) FROM BASINFO WHERE PersonalNo = ?), "
    "(SELECT COUNT(*) FROM UPPDRAGSANMALAN WHERE COALESCE(NameBrev, '') <> ''), "
    "(SELECT COUNT(*) FROM REKO1 WHERE PersonalNo = ? AND COALESCE(Rekomall, '') <> '' AND "
    "COALESCE(Externtbrev, '') = '') + "
    "(SELECT COUNT(*) FROM REKO2 WHERE PersonalNo = ? AND COALESCE(Rekomall, '') <> '' AND "
    "COALESCE(Externtbrev, '') = '') + "
    "(SELECT COUNT(*) FROM DOKUMENT WHERE PersonalNo = ? AND Externtbrev = 1), "
    "(SELECT COUNT(*) FROM MATERIALLISTA WHERE PersonalNo = ?), "
    "(SELECT COUNT(*) FROM BASINFO WHERE PersonalNo = ? AND (COALESCE(beskrivningavverksamhet, '') <> '' "
    "OR COALESCE(branch, '') <> '' OR COALESCE(speciellalagar, '') <> '' OR COALESCE(ovrigviktiginfo, '') <> "
    "'' "
    "OR COALESCE(foretagetsregdatum, '') <> '' OR COALESCE(uppdragsavtalunderskrivet, '') <> '' "
    "OR COALESCE(evreviderat, '') <> '' OR COALESCE(infoomverksamhetenkommentar, '') <> '')), "
    "(SELECT COUNT(*) FROM CHECKLISTABETALUPPDRAG WHERE PersonalNo = ?) + "
    "(SELECT COUNT(*) FROM CHECKLISTASTRUKTUR WHERE PersonalNo = ?) + "
    "(SELECT COUNT(*) FROM CHECKLISTABOKSLUTSMOTE WHERE PersonalNo = ?) + "
    "(SELECT COUNT(*) FROM CHECKLISTAANTAGANDE WHERE PersonalNo = ?) + "
    "(SELECT COUNT(*) FROM CHECKRAPPKUND WHERE PersonalNo = ?) + "
    "(SELECT COUNT(*) FROM CHECKUTVARDUPPDRAG WHERE PersonalNo = ?), "
    "(SELECT COUNT(*) FROM DOKUMENT WHERE PersonalNo = ?)";
// Must equal the number of '?' in the statement: one each for existence and name, three for the
// letter, one for the material list, one for the business information, six for the checklists and
// one for the documents, which makes 14. The notification subquery takes no key.
constexpr int kStatusKeys = 14;

// The columns of the status statement's row.
enum StatusColumn {
    // The order is that of the subqueries in kStatusStatement. S_DOCUMENTS must stay last, because
    // a row is accepted as complete when it has more than S_DOCUMENTS columns, that is at least
    // eight.
    S_EXISTS,
    S_NAME,
    S_NOTIFICATION,
    S_LETTER,
    S_MATERIAL,
    S_BUSINESS,
    S_CHECKLISTS,
    S_DOCUMENTS
};

bool counted(const std::vector<RWCString>& row, StatusColumn column) {
    // Counts arrive as text, so "0" and an empty value both mean none and anything else means at
    // least one. The caller must have checked that the row has the column.
    const RWCString& text = row[static_cast<std::size_t>(column)];
    return !text.isNull() && text != "0";
}

void appendTexts(RWCStringDlist* list, const CTextList& texts, bool emptyFirst) {
    // The blank first entry lets the user choose nothing. Every entry is a new string of its own,
    // because the texts belong to a local list in fillList that is gone when the dialog shows the
    // choices.
    if (emptyFirst) {
        list->append(new RWCString());
    }
    for (const RWCString* text : texts.list()) {
        list->append(new RWCString(*text));
    }
}

} // namespace

CBYRARUTINER_1::CBYRARUTINER_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CRvForm(collection, formKey, copyNo) {
    // A controller made without its form in the document (to learn whether the form has a class)
    // reads nothing.
    if (!formExists(kForm, 1)) {
        return;
    }
    // The arrow stored in the page shows the direction of the next sort, so the order last shown
    // is its opposite. With the ascending arrow in the field the notes were last shown descending,
    // and DESC is used here again; the fill then flips it to ASC, which matches the arrow. The
    // comparison is on the whole path, so an empty field or a picture from another folder gives
    // ASC.
    const RWCString ascendingArrow = picture("sortpilASC.bmp");
    if (getXField(page701000::kArendePil, 1).isNull()) {
        sortColumn_ = "ExtraText1";
        dateSortDirection_ =
            getXField(page701000::kPaminnelsePil, 1) == ascendingArrow ? kDescending : kAscending;
    } else {
        sortColumn_ = "Kommentar";
        textSortDirection_ =
            getXField(page701000::kArendePil, 1) == ascendingArrow ? kDescending : kAscending;
        // Both directions start out equal here and are flipped together by each completed fill, so
        // they stay in step.
        dateSortDirection_ = textSortDirection_;
    }
    fillNotesList(sortColumn_, sortColumn_ == "ExtraText1" ? dateSortDirection_ : textSortDirection_);
}

CMyADODataBase* CBYRARUTINER_1::database() const {
    // Null when no host is set, which the callers must allow for; they then leave out the work
    // that needs the database.
    CReportHost* host = reportHost();
    return host ? host->database() : nullptr;
}

bool CBYRARUTINER_1::clientChosen() const {
    // The number field must hold something other than its prompt, and the name field must not show
    // its prompt. Whether the key exists in the database is not asked here; recalculate does that
    // and puts the prompts back when it doesn't.
    const RWCString key = getXField(page701000::kPersonOrgNr, 1);
    return !key.isNull() && key != kChooseNumber && getXField(page701000::kKlient, 1) != kChooseClient;
}

bool CBYRARUTINER_1::requireClient(bool byNumber) const {
    // Shows the message itself, so a caller only has to stop on false. byNumber merely selects
    // whether the message speaks of the number list or the client list.
    if (clientChosen()) {
        return true;
    }
    services().messageBox(byNumber ? "Du måste ange ett organisationsnummer i listan!"_cp
                                   : "Du måste ange en klient i listan!"_cp,
                          kBoxCaption, MB_ICONERROR);
    return false;
}

bool CBYRARUTINER_1::requireStaff() const {
    if (!getXField(page701000::kHandlaggare, 1).isNull()) {
        return true;
    }
    services().messageBox("Du måste ange en handläggare i listan!"_cp, kBoxCaption, MB_ICONERROR);
    return false;
}

// --- Choice lists, recalculation, changes, closing. ---

std::int32_t CBYRARUTINER_1::fillList(std::int32_t fieldId, RWCStringDlist* list) {
    const std::int32_t answer = CRvForm::fillList(fieldId, list);
    CMyADODataBase* db = database();
    // Before the first recalculation has finished, the base class's answer stands alone and no
    // client or staff list is read from the database.
    if (!listsReady_ || !list || !db) {
        return answer;
    }
    CTextList texts;
    CTextList* target = &texts;
    if (fieldId == page701000::kKlient) {
        db->getNameList(target, 0, 0);
        appendTexts(list, texts, true);
    } else if (fieldId == page701000::kPersonOrgNr) {
        db->getOrgList(target, 0, 0);
        appendTexts(list, texts, true);
    } else if (fieldId == page701000::kHandlaggare) {
        db->getHandlaggareTableList(texts);
        appendTexts(list, texts, false);
    }
    return answer;
}

std::int32_t CBYRARUTINER_1::recalculate() {
    // Must live until the end of the method: the many picture calls below, also those in
    // showProgramIcons and showSortArrows, take the folder from it.
    const CFolderOfRecalculation folder;
    const std::int32_t answer = recalculateWithoutExport();
    setField(page701000::kForstaSidan, picture("arrow_first_line_normal.bmp"), 1);
    setField(page701000::kSistaSidan, picture("arrow_last_line_normal.bmp"), 1);
    setField(page701000::kSidaUpp, picture("arrow_prev_page_normal.bmp"), 1);
    setField(page701000::kSidaNer, picture("arrow_next_page_normal.bmp"), 1);
    setField(page701000::kRadUpp, picture("arrow_prev_line_normal.bmp"), 1);
    setField(page701000::kRadNer, picture("arrow_next_line_normal.bmp"), 1);
    // Only the counters and the cursor mark are reset. notes_ and position_ keep their values, and
    // pageNotes takes its count from notes_ anew, so scrolling still works after a recalculation
    // that doesn't refill.
    rowCount_ = 0;
    recordCount_ = 0;
    cursorOnLastRow_ = false;
    // The staff member the user chose stays; only an empty choice takes the default.
    if (getXField(page701000::kHandlaggare, 1).isNull()) {
        setField(page701000::kHandlaggare, reportSettings().getSettingBasuppgifterDefaulthandlaggare(), 1);
    }

    const RWCString key = getXField(page701000::kPersonOrgNr, 1);
    std::vector<RWCString> status;
    // The recalculation's reads share one connection.
    CMyADODataBase* db = database();
    std::optional<CListReads> reads;
    if (db) {
        reads.emplace(*db);
        // The same key is bound 14 times, once for each mark of the statement, instead of naming
        // one parameter several times.
        const BoundValues keys(kStatusKeys, _variant_t(key));
        if (const auto rows = reads->read("getByrarutinerStatus", kStatusStatement, keys);
            rows && !rows->empty()) {
            status = rows->front();
        }
    }
    // A failed or skipped read leaves status empty, which counts as no client here. The size is
    // tested before counted, which indexes the row without a check of its own. If the number field
    // holds the prompt, the count is 0 and the prompts are simply written again.
    const bool exists = !key.isNull() && status.size() > S_DOCUMENTS && counted(status, S_EXISTS);
    if (exists) {
        setField(page701000::kKlient, status[S_NAME], 1);
    } else {
        setField(page701000::kPersonOrgNr, RWCString(kChooseNumber), 1);
        setField(page701000::kKlient, RWCString(kChooseClient), 1);
    }
    setField(page701000::kStartaAdministration, "Starta Kelmo Administration", 1);
    if (getXField(page701000::kPaminnelserTillOchMed, 1).isNull()) {
        setField(page701000::kPaminnelserTillOchMed, todayDashed(), 1);
    }
    if (exists) {
        showProgramIcons(reads ? &*reads : nullptr);
    }
    // Closed before the database object opens its own for the agreed services, which then takes
    // the engine's kept connection rather than a new one.
    reads.reset();
    // Clears the marks before setting them, so a mark of the client shown earlier doesn't remain
    // when the new client lacks that item or no client is chosen.
    clearFields(1, {id(669), id(670), id(680), id(690), id(700), id(710), id(720), id(681), id(730)});
    const RWCString green = picture("green.bmp");
    // This mark stands outside the test for a client because its subquery counts the notifications
    // of the whole database; it can be green with no client chosen.
    if (status.size() > S_DOCUMENTS && counted(status, S_NOTIFICATION)) {
        setField(page701000::kUppdragsanmalanMarke, green, 1);
    }
    if (exists) {
        // The list is evaluated here, so the agreed services are read at this point, after the
        // shared connection was given up above. Every other mark comes from the status row already
        // in memory.
        const std::pair<std::int32_t, bool> marks[] = {
            {id(670), counted(status, S_LETTER)},     {id(680), counted(status, S_MATERIAL)},
            {id(690), counted(status, S_BUSINESS)},   {id(700), db && db->getClientRekoServices(key)},
            {id(710), counted(status, S_CHECKLISTS)}, {id(720), counted(status, S_DOCUMENTS)},
        };
        for (const auto& [field, set] : marks) {
            if (set) {
                setField(field, green, 1);
            }
        }
    }
    showSortArrows();
    // From now on fillList offers its own choices as well.
    listsReady_ = true;
    // Notes changed elsewhere (the lists of notes mark the page) show at once.
    if (!isFormUpToDate(kForm, 1)) {
        // The constructor's fill marks the page as up to date, so a first recalculation normally
        // doesn't read the notes twice. A changed client, which fieldChanged marks as out of date,
        // comes through here too.
        refillInOrder();
        showSortArrows();
    }
    return answer;
}

void CBYRARUTINER_1::showProgramIcons() {
    showProgramIcons(nullptr);
}

void CBYRARUTINER_1::showProgramIcons(CListReads* reads) {
    // Clears before the tests below, so that the method, called without a client, still removes
    // the icons of the previous one.
    clearFields(1, {id(600), id(610), id(620), id(630), id(640), id(650), id(660)});
    CMyADODataBase* db = database();
    const RWCString key = getXField(page701000::kPersonOrgNr, 1);
    if (!db || key.isNull()) {
        return;
    }
    std::optional<CListReads> own;
    if (!reads) {
        // A caller without reads of its own gets one that lives in this method; a caller's object
        // is used as it is and stays open for the caller.
        reads = &own.emplace(*db);
    }
    // Program keys are compared without regard to letter case: the sibling programs have stored
    // them both ways.
    const auto rows = reads->read("getProgInUse",
                                  "SELECT ProgramName FROM APPDATA WHERE PersonalNo = ? AND "
                                  "COALESCE(ProgramText, '') <> ''",
                                  {_variant_t(key)});
    bool any = false;
    for (const CProgramPicture& program : kPrograms) {
        // A failed read gives no rows and so no program in use; the icons then stay cleared.
        // Several rows for the same program still give one icon.
        const bool inUse =
            rows && std::any_of(rows->begin(), rows->end(), [&](const std::vector<RWCString>& row) {
                return !row.empty() && lower(row[0]) == program.program;
            });
        if (inUse) {
            setField(program.field, picture(program.picture), 1);
            any = true;
        }
    }
    // The common picture appears as soon as at least one of the four programs is in use.
    if (any) {
        setField(page701000::kProgram, picture("programval.bmp"), 1);
    }
}

void CBYRARUTINER_1::showSortArrows() {
    // Shows the arrow over the sorted column and empties the other one, which is how the
    // constructor later learns which column was used. Since a completed fill has already flipped
    // the direction, the arrow tells what the next click on the heading will give: notes shown
    // ascending have the descending arrow.
    if (sortColumn_ == "ExtraText1") {
        setField(page701000::kPaminnelsePil, arrowFor(dateSortDirection_), 1);
        setField(page701000::kArendePil, RWCString(), 1);
    } else {
        setField(page701000::kArendePil, arrowFor(textSortDirection_), 1);
        setField(page701000::kPaminnelsePil, RWCString(), 1);
    }
}

std::int32_t CBYRARUTINER_1::fieldChanged(std::int32_t fieldId) {
    const std::int32_t answer = CRvForm::fieldChanged(fieldId);
    CMyADODataBase* db = database();
    // Marking the page as out of date makes recalculate refill the notes. The icons are handled
    // first and separately because recalculate leaves them alone when the key is unknown, and the
    // previous client's icons would then stay.
    const auto showClient = [&] {
        setFormUpToDate(kForm, 1, 0);
        showProgramIcons();
        recalculate();
    };
    // A chosen name decides the number, and in the branch below the number decides the name.
    // Choosing the name prompt while a number is still present lands in that second branch, which
    // brings the name of that client back.
    if (fieldId == page701000::kKlient && getXField(page701000::kKlient, 1) != kChooseClient) {
        setField(page701000::kPersonOrgNr,
                 db ? db->getPersonalNoFromName(getXField(page701000::kKlient, 1)) : RWCString(), 1);
        showClient();
    } else if (fieldId == page701000::kKlient || fieldId == page701000::kPersonOrgNr) {
        const RWCString key = getXField(page701000::kPersonOrgNr, 1);
        if (key != kChooseNumber) {
            if (CReportHost* host = reportHost()) {
                host->setCurrentClientKey(key);
            }
            setField(page701000::kKlient, db && !key.isNull() ? db->getNameFromPersonalNo(key) : RWCString(),
                     1);
            showClient();
        } else {
            // With the number prompt in place there is no client to look up, so only the notes are
            // read again, in the order already shown.
            refillInOrder();
            return 0;
        }
    } else if (fieldId == page701000::kVisaKlarmarkerade || fieldId == page701000::kHandlaggare ||
               fieldId == page701000::kPaminnelserTillOchMed) {
        // The page writes its dates as the grid does: a date typed without hyphens gets them.
        const RWCString typed = getXField(page701000::kPaminnelserTillOchMed, 1);
        const std::string_view digits = typed.view();
        // Eight digits such as 20240315 become 2024-03-15. Any other text stays as typed, and
        // fillNotesList decides what it is worth as a limit.
        if (fieldId == page701000::kPaminnelserTillOchMed && digits.size() == 8 &&
            std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            setField(page701000::kPaminnelserTillOchMed, ymdToDashed(typed), 1);
        }
        refillInOrder();
        return 0;
    }
    return answer;
}

std::int32_t CBYRARUTINER_1::closing() {
    const std::int32_t answer = CRvForm::closing();
    // Emptying the list and setting the cursor to 0 makes a later pageNotes return without
    // touching the grid.
    notes_.clear();
    position_ = 0;
    return answer;
}

// --- The notes grid. ---

void CBYRARUTINER_1::refillInOrder() {
    // Undoes in advance the flip that fillNotesList makes at its end. If the notes are shown
    // ascending, the stored direction is DESC; it becomes ASC here, the fill uses ASC and leaves
    // DESC stored again. Calling fillNotesList with the stored direction instead would reverse the
    // order at every refresh.
    dateSortDirection_ = flipped(dateSortDirection_);
    textSortDirection_ = flipped(textSortDirection_);
    fillNotesList(sortColumn_, sortColumn_ == "ExtraText1" ? dateSortDirection_ : textSortDirection_);
}

void CBYRARUTINER_1::writeGridRow(std::int32_t row, const CNoteRow& note, bool withButtons) {
    setField(gridDate(row), note.reminderDate, 1);
    setField(gridMatter(row), note.matter, 1);
    setField(gridTime(row), note.reminderTime, 1);
    // The key is kept in a field of the same row, so a click on a button or a hover can find the
    // note from the row number alone.
    setField(gridKey(row), note.key, 1);
    // Only a fill sets the buttons. Paging leaves them, since it goes on only when there are more
    // notes than rows, and then the fill has given every row its buttons already.
    if (withButtons) {
        setField(gridChange(row), picture("RAPP_refresh.bmp"), 1);
        setField(gridDelete(row), picture("RAPP_delete.bmp"), 1);
    }
}

void CBYRARUTINER_1::emptyGridRow(std::int32_t row, bool withButtons) {
    clearFields(1, {gridDate(row), gridMatter(row), gridTime(row), gridKey(row)});
    if (withButtons) {
        clearFields(1, {gridChange(row), gridDelete(row)});
    }
}

// Empties the grid, reads the notes that match the page's choices and shows the first rows. The
// direction given is used for this read, and after it both stored directions are reversed, so that
// clicking the same heading again turns the order.
void CBYRARUTINER_1::fillNotesList(const RWCString& column, const RWCString& direction) {
    rowCount_ = 0;
    for (std::int32_t r = 0; r < kGridRows; ++r) {
        emptyGridRow(r, true);
    }
    const RWCString defaultStaff = reportSettings().getSettingBasuppgifterDefaulthandlaggare();
    if (getXField(page701000::kHandlaggare, 1).isNull()) {
        // With neither a chosen nor a default staff member there is nobody to list notes for, and
        // the grid stays empty.
        if (defaultStaff.isNull()) {
            return;
        }
        setField(page701000::kHandlaggare, defaultStaff, 1);
    }
    CMyADODataBase* db = database();
    if (!db) {
        return;
    }
    // The order's column comes from this list only; every value is bound. Notes on staff level
    // (no client) are listed with the notes of clients that are not archived.
    const RWCString orderColumn = column == "Kommentar" ? "Kommentar" : "ExtraText1";
    const RWCString orderDirection = direction == kDescending ? kDescending : kAscending;
    // A staff-level note has no matching BASINFO row and passes by its empty client key. A note
    // whose key is missing from BASINFO fails both tests, as b.Arkiverad is then NULL, and isn't
    // listed. The limit compares text, which works because the dates are written year first with
    // hyphens.
    RWCString statement =
        "SELECT h.ExtraText1, h.ExtraText3, h.ExtraText2, h.Timestamp FROM HISTORIK h "
        "LEFT JOIN BASINFO b ON b.PersonalNo = h.PersonalNo "
        "WHERE h.ExtraNum2 = 1 AND COALESCE(h.ExtraText1, '') <= ? AND UPPER(h.Handlaggare) = UPPER(?) "
        "AND (COALESCE(h.PersonalNo, '') = '' OR b.Arkiverad = 0)";
    // Unless the field is marked, only notes with ExtraNum3 equal to 0 are listed.
    if (getXField(page701000::kVisaKlarmarkerade, 1).isNull()) {
        statement += " AND h.ExtraNum3 = 0";
    }
    // Time and then Timestamp settle ties, so notes with equal sort values come in a fixed order,
    // ascending whichever way the main column is sorted.
    statement += " ORDER BY COALESCE(h." + orderColumn + ", '') " + orderDirection +
                 ", COALESCE(h.ExtraText2, '') ASC, h.Timestamp ASC";
    // A page without a last reminder date shows the reminders up to today, as its recalculation
    // sets it.
    if (getXField(page701000::kPaminnelserTillOchMed, 1).isNull()) {
        setField(page701000::kPaminnelserTillOchMed, todayDashed(), 1);
    }
    const RWCString lastDate = getXField(page701000::kPaminnelserTillOchMed, 1);
    // A text of neither 8 nor 10 characters becomes an empty limit, and then only notes without a
    // reminder date pass the comparison.
    const RWCString bound =
        lastDate.length() == 8 || lastDate.length() == 10 ? ymdToDashed(lastDate) : RWCString();
    const auto rows = readListRows(*db, "fillNotesList", statement,
                                   {_variant_t(bound), _variant_t(getXField(page701000::kHandlaggare, 1))});
    notes_.clear();
    position_ = 0;
    if (!rows) {
        return;
    }
    for (const std::vector<RWCString>& row : *rows) {
        // The four columns go into CNoteRow by position, so the SELECT list and the struct must be
        // changed together.
        notes_.push_back({row[0], row[1], row[2], row[3]});
    }
    recordCount_ = static_cast<std::int32_t>(notes_.size());
    if (recordCount_ > 0) {
        // position_ counts from 1 and ends one past the last note shown. With 5 notes in a larger
        // grid it ends at 6, beyond the list, which tells pageNotes that there is nothing to
        // scroll to.
        for (position_ = 1; position_ <= recordCount_ && rowCount_ < kGridRows; ++position_) {
            writeGridRow(rowCount_, notes_[static_cast<std::size_t>(position_ - 1)], true);
            ++rowCount_;
        }
    }
    setFormUpToDate(kForm, 1, 1);
    // Reached only after a successful read. Both directions turn, whichever column was sorted, and
    // refillInOrder relies on exactly one such flip.
    dateSortDirection_ = flipped(dateSortDirection_);
    textSortDirection_ = flipped(textSortDirection_);
}

// Works out from the cursor which note should come on top, then writes the grid from there. The
// cursor is normally one past the last note shown, but stays on the last note when the grid
// reaches the end. The offsets below are plain numbers that fit a grid of 14 rows, so a change of
// kGridRows must be carried over to them.
void CBYRARUTINER_1::pageNotes(const RWCString& step) {
    rowCount_ = 0;
    const std::int32_t n = static_cast<std::int32_t>(notes_.size());
    recordCount_ = n;
    const std::int32_t p = position_;
    // After a fill in which all notes fit, the cursor is one past the end, and with no notes it is
    // 0; both stop here and leave the grid as it is.
    if (p < 1 || p > n) {
        return;
    }
    // A move to a place before the first record leaves the cursor before the start.
    const auto back = [this](std::int32_t k) { position_ = std::max(position_ - k, 0); };
    if (step == "firstPage") {
        position_ = 1;
    } else if (step == "onePageUp") {
        if (p <= 29) {
            position_ = 1;
        } else {
            // Traced with 14 rows: a cursor at 43 means notes 29 to 42 are shown, and 28 back
            // gives 15 as the new top. When the grid ends at the last note the cursor hasn't moved
            // past it, so 27 back makes the same step.
            back(p == n ? 27 : 28);
        }
    } else if (step == "oneRowUp") {
        if (p <= 15) {
            return;
        }
        // One row up needs the note above the present top. With a cursor at 20 the grid shows 6 to
        // 19, and 15 back gives 5. With the cursor resting on the last note, say 20 with 7 to 20
        // shown, 14 back gives 6.
        if (cursorOnLastRow_) {
            back(14);
            cursorOnLastRow_ = false;
        } else {
            back(15);
        }
    } else if (step == "lastPage") {
        // Going 13 back from the last note leaves exactly 14 notes, so the last page is full
        // rather than a remainder.
        position_ = n;
        back(13);
    } else if (step == "onePageDown") {
        if (p == n) {
            back(13);
        }
        // The cursor already stands on the top of the next page. If fewer notes than a full grid
        // would follow, the last full page is shown instead: with 30 notes and the cursor at 29,
        // the grid shows 17 to 30.
        if (n - p < kGridRows) {
            position_ = n;
            back(13);
        }
    } else if (step == "oneRowDown") {
        // With the cursor at 15 the grid shows 1 to 14, and 13 back makes 2 the new top. If the
        // cursor rests on the last note, the result is the same last page again.
        back(13);
    } else {
        return;
    }
    while (position_ >= 1 && position_ <= n && rowCount_ < kGridRows) {
        writeGridRow(rowCount_, notes_[static_cast<std::size_t>(position_ - 1)], false);
        ++rowCount_;
        // Stops on the last note instead of moving past it, because a cursor beyond the list would
        // make the next call return at once and the user could not scroll back.
        if (position_ == n) {
            cursorOnLastRow_ = true;
            break;
        }
        ++position_;
    }
    // Fewer notes than rows would leave texts and keys of the earlier page in the rows below, so
    // these are emptied.
    if (rowCount_ > 0 && rowCount_ < kGridRows) {
        for (std::int32_t r = rowCount_; r < kGridRows; ++r) {
            emptyGridRow(r, false);
        }
    }
}

std::int32_t CBYRARUTINER_1::fieldHover(std::int32_t fieldId) {
    // The three text columns of a row all show the same tip, so each is tried in turn until one
    // gives a row.
    std::int32_t row = gridRowOf(fieldId, gridDate);
    if (row < 0) {
        row = gridRowOf(fieldId, gridMatter);
    }
    if (row < 0) {
        row = gridRowOf(fieldId, gridTime);
    }
    CReportHost* host = reportHost();
    CMyADODataBase* db = database();
    // An empty cell has no note behind it, so no tip is shown and no lookup is made.
    if (row < 0 || !host || !db || getXField(fieldId, 1).isNull()) {
        return 0;
    }
    const CContactRec note = db->getContactInfoTimestamp(getXField(gridKey(row), 1));
    const RWCString key = note.text(CContactRec::PersonalNo);
    host->showToolTip(fieldId, key.isNull() ? RWCString("Notering på handläggarnivå"_cp)
                                            : "Notering för "_cp + db->getNameFromPersonalNo(key));
    return 0;
}

// --- Notes. ---

void CBYRARUTINER_1::addNote() {
    CReportHost* host = reportHost();
    CMyADODataBase* db = database();
    if (!host || !db) {
        return;
    }
    // The request points into these choices, so the object must outlive the dialog call below.
    const CNoteChoices choices(*db);
    CNoteDialogRequest request;
    request.staff = &choices.staff;
    request.personalNos = &choices.personalNos;
    request.names = &choices.names;
    request.noteDate = todayDashed();
    request.handlaggare = getXField(page701000::kHandlaggare, 1);
    const RWCString key = getXField(page701000::kPersonOrgNr, 1);
    // A client on the page is the suggestion for the note; without one the dialog starts on staff
    // level with the client choices disabled.
    const bool hasClient = !key.isNull() && key != kChooseNumber;
    if (hasClient) {
        request.personalNo = key;
    }
    request.clientLevel = hasClient;
    request.clientChoicesEnabled = hasClient;
    CNoteDialogResult answer;
    if (host->runNoteDialog(request, answer)) {
        const CContactRec note = contactRecOf(answer);
        // A note the database did not take was reported there; it is neither confirmed nor printed.
        if (storeNewNote(*db, note)) {
            markNoteListsChanged(*this);
            if (answer.printRequested) {
                services().messageBox("Noteringen sparas och utskrift förbereds!"_cp, kBoxCaption,
                                      MB_ICONINFORMATION);
                printNoteForm(*this, *db, note, false);
            } else {
                services().messageBox("Noteringen är registrerad!"_cp, kBoxCaption, MB_ICONINFORMATION);
            }
        }
    }
    // Runs after a cancelled dialog as well, so the grid also picks up notes that were changed
    // elsewhere in the meantime.
    refillInOrder();
}

void CBYRARUTINER_1::changeNote(const RWCString& key) {
    CMyADODataBase* db = database();
    if (key.isNull() || !db) {
        return;
    }
    if (editNoteInDialog(*this, *db, key, "Noteringen är ändrad!"_cp,
                         "Noteringen är sparad och skrivs ut!"_cp)) {
        // Other note lists are marked only when the edit reports success, while this page's grid
        // is read again either way.
        markNoteListsChanged(*this);
    }
    refillInOrder();
}

void CBYRARUTINER_1::deleteNote(const RWCString& key) {
    CMyADODataBase* db = database();
    if (key.isNull() || !db) {
        return;
    }
    // A refused or failed deletion leaves both the grid and the other lists untouched.
    if (askAndDeleteNote(*db, key)) {
        markNoteListsChanged(*this);
        refillInOrder();
    }
}

// --- Clicks and buttons. ---

std::int32_t CBYRARUTINER_1::fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) {
    // The base class handles the click first. Its answer is returned only for fields this page
    // doesn't know; handled fields return 1.
    const std::int32_t answer = CRvForm::fieldClicked(fieldId, x, y);
    CReportHost* host = reportHost();
    const auto post = [host](std::int32_t command, std::int32_t value) {
        if (host) {
            host->postCommand(command, value);
        }
    };
    // Read once before the switch. Cases that change the client choice or wait for a dialog
    // therefore work with the key as it was at the click.
    const RWCString key = getXField(page701000::kPersonOrgNr, 1);
    // The grid buttons are found by calculation and not by case labels, so they are tested before
    // the switch. An empty row gives an empty key, which changeNote and deleteNote ignore.
    if (const std::int32_t row = gridRowOf(fieldId, gridChange); row >= 0) {
        changeNote(getXField(gridKey(row), 1));
        return 1;
    }
    if (const std::int32_t row = gridRowOf(fieldId, gridDelete); row >= 0) {
        deleteNote(getXField(gridKey(row), 1));
        return 1;
    }
    switch (fieldId) {
    case page701000::kForstaSidan:
    case page701000::kSidaUpp:
    case page701000::kRadUpp:
    case page701000::kSistaSidan:
    case page701000::kSidaNer:
    case page701000::kRadNer:
        // Goes through runCommand, so a click and a link command for the same arrow field end in
        // the same paging step.
        runCommand(kLinkCommand, fieldId);
        break;
    case page701000::kPaminnelseRubrik:
        sortColumn_ = "ExtraText1";
        // Uses the stored direction directly, which is what turns the order: after an ascending
        // fill it holds DESC. The arrow is drawn afterwards because the fill flips the direction
        // it shows.
        fillNotesList(sortColumn_, dateSortDirection_);
        showSortArrows();
        break;
    case page701000::kArendeRubrik:
        sortColumn_ = "Kommentar";
        fillNotesList(sortColumn_, textSortDirection_);
        showSortArrows();
        break;
    case page701000::kKlientforteckning:
        post(cmd::kKlientforteckning, 1);
        break;
    case page701000::kNyKlient:
        post(cmd::kNyKlient, 2);
        break;
    case page701000::kAnstandsguide:
        post(cmd::kGuideAnstandsansokan, 2);
        break;
    case page701000::kRekoRamverk:
        requestShowField(page801000::kAvsnitt, 1);
        break;
    case page701000::kAllmannaVillkor:
        if (host) {
            host->openAllmannaVillkor();
        }
        break;
    case page701000::kAvtaladeUppdrag:
        // Marks form 815 as out of date before it is shown, so it doesn't appear with the rows of
        // an earlier visit.
        setFormUpToDate(815, 1, 0);
        requestShowField(page815000::kUrval, 1);
        break;
    case page701000::kMomsperioder:
        if (requireClient()) {
            openPeriods(816);
        }
        break;
    case page701000::kArbetsgivardeklarationer:
        if (requireClient()) {
            openPeriods(817);
        }
        break;
    case page701000::kUppdragsanmalan:
        post(cmd::kUppdragsanmalan, 1);
        break;
    case page701000::kAndraKlient:
        if (requireClient()) {
            post(cmd::kNyKlient, 3);
            recalculate();
        }
        break;
    case page701000::kUppdragsbrev:
        if (requireClient() && host) {
            host->openUppdragsbrevForKlient(key);
        }
        break;
    case page701000::kChecklistaKlientniva:
        if (requireClient()) {
            requestShowField(page805000::kOppnaAntagandeAvUppdrag, 1);
        }
        break;
    case page701000::kMateriallista:
        if (requireClient()) {
            openMaterialList();
        }
        break;
    case page701000::kKlientdokument:
        if (requireClient()) {
            openClientDocuments();
        }
        break;
    case page701000::kInfoOmVerksamheten:
        if (requireClient(true)) {
            editBusinessInfo();
        }
        break;
    case page701000::kAvtaladeTjanster:
        if (requireClient()) {
            editAgreedServices();
        }
        break;
    case page701000::kStartaAdministration:
        post(cmd::kStartaAdministration, 0);
        break;
    case page701000::kAttGoraLista:
        if (requireStaff()) {
            openToDoList();
        }
        break;
    case page701000::kChecklistaHandlaggarniva:
        if (requireStaff()) {
            setFormUpToDate(803, 1, 0);
            requestShowField(page803000::kFraga2, 1);
        }
        break;
    case page701000::kNoteringslista:
        if (requireStaff()) {
            openNotesList();
        }
        break;
    case page701000::kNyNotering:
        addNote();
        break;
    case page701000::kMenyHandlaggare:
        post(cmd::kHandlaggare, 1);
        break;
    case page701000::kStatusrapporter:
        requestShowField(page812000::kRapportRedovisning, 1);
        break;
    case page701000::kAvstamning:
        openReconciliation();
        break;
    case page701000::kMinaSidor:
        openWebAddress(reportSettings().getSettingInternetInstallationAdress(),
                       keys::kInternetInstallationAdress, "\"Mina sidor på internet\""_cp);
        break;
    case page701000::kMallarOchDokument:
        openTemplateServer();
        break;
    case page701000::kProgramPravik:
        startSibling("pravik");
        break;
    case page701000::kProgramTumlar:
        startSibling("tumlar");
        break;
    case page701000::kProgramSendk:
        startSibling("sendk");
        break;
    case page701000::kProgramFjalor:
        startSibling("fjalor");
        break;
    case page701000::kWebbguide:
        post(cmd::kFilmenSokaAnstand, 0);
        break;
    default:
        return answer;
    }
    return 1;
}

// Selects the step by field, not by command number. The base class's result isn't used, and fields
// other than the six arrows do nothing more here.
std::int32_t CBYRARUTINER_1::runCommand(std::int32_t command, std::int32_t fieldId) {
    CRvForm::runCommand(command, fieldId);
    switch (fieldId) {
    case page701000::kForstaSidan:
        pageNotes("firstPage");
        break;
    case page701000::kSidaUpp:
        pageNotes("onePageUp");
        break;
    case page701000::kRadUpp:
        pageNotes("oneRowUp");
        break;
    case page701000::kSistaSidan:
        pageNotes("lastPage");
        break;
    case page701000::kSidaNer:
        pageNotes("onePageDown");
        break;
    case page701000::kRadNer:
        pageNotes("oneRowDown");
        break;
    default:
        break;
    }
    return 0;
}

// Prepares form 816 or 817 for the page's client. The two share their field numbers, so one method
// serves both and only the column for field 15 and the field shown differ.
void CBYRARUTINER_1::openPeriods(std::int32_t formNo) {
    CReportHost* host = reportHost();
    CMyADODataBase* db = database();
    if (!host || !db) {
        return;
    }
    setFormUpToDate(formNo, 1, 0);
    if (!formExists(formNo, 1)) {
        host->addForm(formNo, 1);
    }
    // Asked a second time because adding the form may not have succeeded, and without it there are
    // no fields to write to.
    if (!formExists(formNo, 1)) {
        return;
    }
    // Follows the same numbering as id: for form 816 the customer number goes to field 816000610.
    const std::int32_t base = formNo * 1000000;
    const RWCString key = getXField(page701000::kPersonOrgNr, 1);
    setField(base + 610, db->getCustomNoFromPersonalNo(key), 1);
    setField(base + 611, getXField(page701000::kKlient, 1), 1);
    setField(base + 612, key, 1);
    setField(base + 15,
             db->getBasInfoString("PersonalNo", key, formNo == 816 ? "ExtraText14" : "ExtraText15"), 1);
    // These two fields would otherwise keep what was entered for the client shown before.
    clearFields(1, {base + 613, base + 614});
    // The period form fills itself from these fields when it is shown: the VAT form at its import
    // button, the payroll form at its customer number.
    requestShowField(base + (formNo == 816 ? 911 : 610), 1);
}

void CBYRARUTINER_1::openMaterialList() {
    CReportHost* host = reportHost();
    if (host && !formExists(800, 1)) {
        host->addFormToGroup(800, 1, 60);
    }
    if (!formExists(800, 1)) {
        return;
    }
    // The list shown keeps its client: its edits are stored under that client before the list of
    // the client chosen here is loaded.
    CMATERIALLISTA_1(collection(), 800000, 1).loadMateriallista();
    requestShowField(800000020, 1);
}

void CBYRARUTINER_1::openClientDocuments() {
    CReportHost* host = reportHost();
    CMyADODataBase* db = database();
    if (!host || !db) {
        return;
    }
    const CBasinfoRec client = db->getRecord(_bstr_t(getXField(page701000::kPersonOrgNr, 1)));
    if (!formExists(806, 1)) {
        host->addForm(806, 1);
    }
    if (!formExists(806, 1)) {
        return;
    }
    // Only an exact X is carried over; any other content empties the field, which also removes the
    // mark of an earlier client.
    setField(806000625, client.text(CBasinfoRec::ExtraText13) == "X" ? "X" : "", 1);
    setFormUpToDate(806, 1, 0);
    requestShowField(806000001, 1);
}

void CBYRARUTINER_1::editBusinessInfo() {
    CReportHost* host = reportHost();
    CMyADODataBase* db = database();
    if (!host || !db) {
        return;
    }
    const RWCString key = getXField(page701000::kPersonOrgNr, 1);
    // Two copies are kept: the dialog changes client, while read stays as it came from the
    // database, and storeBusinessInfo is given both.
    const CBasinfoRec read = db->getRecord(_bstr_t(key));
    CBasinfoRec client = read;
    const CBusinessInfoEnd end = host->runBusinessInfo(getXField(page701000::kKlient, 1), key, client);
    if (end == CBusinessInfoEnd::Cancelled) {
        return;
    }
    if (db->storeBusinessInfo(client, read)) {
        // The business information mark depends on fields edited here, so the page is computed
        // again once they are stored.
        recalculate();
    }
    if (end == CBusinessInfoEnd::Print) {
        // The client sheet of the client, filled when it is computed, printed.
        if (!formExists(190, 1)) {
            host->addForm(190, 1);
        }
        if (formExists(190, 1)) {
            // The key must be in the form before the form is marked and printed, since the sheet
            // is filled from it when it is computed.
            setField(190000300, key, 1);
            setFormUpToDate(190, 1, 0);
            host->printForms(190000, RWCString());
        }
    }
}

void CBYRARUTINER_1::editAgreedServices() {
    CReportHost* host = reportHost();
    if (!host) {
        return;
    }
    const RWCString key = getXField(page701000::kPersonOrgNr, 1);
    const CReportHost::CAgreedServices end = host->runAgreedServices(getXField(page701000::kKlient, 1), key);
    if (!end.ok) {
        return;
    }
    // The request carries two independent wishes, the low byte for the engagement letter and the
    // next byte for the office routines. A value of 0x0101 therefore opens both, one after the
    // other.
    if ((end.request & 0xFF) != 0) {
        if (end.letterKind == 2) {
            host->openReko2ForKlient(key);
        } else {
            host->openRekoForKlient(key);
        }
    }
    if ((end.request & 0xFF00) != 0) {
        host->openByrarutinerForKlient(key);
    }
    // The dialog may have changed the agreed services, so their mark is read again.
    recalculate();
}

void CBYRARUTINER_1::openToDoList() {
    CReportHost* host = reportHost();
    setFormUpToDate(451, 1, 0);
    if (host && !formExists(451, 1)) {
        host->addFormToGroup(451, 1, 60);
    }
    if (!formExists(451, 1)) {
        return;
    }
    const RWCString name = getXField(page701000::kKlient, 1);
    // The prompt isn't a client name, so it is translated into the choice for all clients before
    // it reaches the other form.
    setField(451000002, name == kChooseClient ? RWCString("Alla klienter") : name, 1);
    setField(451000001, getXField(page701000::kHandlaggare, 1), 1);
    requestShowField(451000002, 1);
}

void CBYRARUTINER_1::openNotesList() {
    CReportHost* host = reportHost();
    CMyADODataBase* db = database();
    if (!host || !db) {
        return;
    }
    const RWCString staff = getXField(page701000::kHandlaggare, 1);
    RWCString staffName, telephone, mail, personalNo, member1, member2;
    // The call fills six texts, of which only the staff member's name is used here.
    db->getNamnTelefon(staff, staffName, telephone, mail, personalNo, member1, member2);
    const bool withClient = getXField(page701000::kKlient, 1) != kChooseClient;
    // The choice of form follows the client field: 453 lists the notes of one client, 452 those of
    // all clients. The fields written below have the same numbers in both, apart from the client's
    // key and customer number, which only 453 receives.
    const std::int32_t formNo = withClient ? 453 : 452;
    const std::int32_t base = formNo * 1000000;
    setFormUpToDate(formNo, 1, 0);
    if (!formExists(formNo, 1)) {
        host->addFormToGroup(formNo, 1, 60);
    }
    if (!formExists(formNo, 1)) {
        return;
    }
    setField(base + 1, staff, 1);
    setField(base + 7, staffName, 1);
    clearFields(1, {base + 600, base + 601});
    if (withClient) {
        const RWCString key = getXField(page701000::kPersonOrgNr, 1);
        setField(base + 2, getXField(page701000::kKlient, 1), 1);
        setField(base + 3, key, 1);
        setField(base + 4, db->getCustomNoFromPersonalNo(key), 1);
    } else {
        setField(base + 2, "Alla klienter", 1);
    }
    requestShowField(base + 2, 1);
}

void CBYRARUTINER_1::openReconciliation() {
    CReportHost* host = reportHost();
    setFormUpToDate(814, 1, 0);
    if (host && !formExists(814, 1)) {
        host->addForm(814, 1);
    }
    requestShowField(814000603, 1);
}

void CBYRARUTINER_1::openWebAddress(const RWCString& address, const SettingKey& key, const RWCString& what) {
    // Only a web address is handed to the desktop: a setting may hold anything. A missing or
    // unusable address is named, with the setting that holds it.
    const RWCString text = lower(address);
    // The test uses the lowered text, but the address is opened as it was written, because paths,
    // user names and passwords may depend on letter case. The scheme must come first; a leading
    // space is enough to be refused.
    if (text.index("https://") == 0 || text.index("http://") == 0) {
        openDocumentOrTell(address);
        return;
    }
    const RWCString where = "Adressen anges i inställningen "_cp + reportSettings().getSharedKey() + "\\" +
                            key.key + " i användarens inställningar i mappen "_cp +
                            RWCString(win::kelmoConfigFolder()) + ".";
    // An address of blanks only is reported as missing, any other refused text as not being a web
    // address. Both messages go on to name where the setting is kept.
    services().messageBox((address.strip(RWCString::both).isNull()
                               ? "Ingen adress till "_cp + what + " är angiven."_cp
                               : "Adressen till "_cp + what + " är ingen webbadress: "_cp + address) +
                              "\n" + where,
                          kBoxCaption, MB_OK | MB_ICONINFORMATION);
}

void CBYRARUTINER_1::openTemplateServer() {
    const RWCString question =
        RWCString("Du kommer nu att kopplas upp mot vår FTP-server där vi har aktuella och "
                  "uppdaterade dokument som ska hjälpa dig att följa Reko.\n"_cp) +
        "Tryck på den katalog som har aktuellt dokument. Du kan där klicka på den fil du vill "
        "ha och välja att spara den på din egen dator för att använda den.\n"_cp +
        "Tryck på Ja för att fortsätta till våra mallar och dokument.\n"_cp +
        "\nDenna funktion kräver att du använder Internet Explorer eller Mozilla Firefox "
        "som din standardwebläsare."_cp;
    if (services().messageBox(question, kBoxCaption, MB_YESNO | MB_ICONINFORMATION) != IDYES) {
        return;
    }
    // The server's address, user and password are settings, empty until the firm sets them; the
    // user and password go into the address as its user part.
    CProgramSettings settings = reportSettings();
    RWCString address = settings.getSettingInternetMallServerAdress();
    const RWCString user = settings.getSettingInternetMallAnvandare();
    const RWCString password = settings.getSettingInternetMallLosenord();
    const std::size_t scheme = address.index("://");
    // Without a user, or without a scheme to put it behind, the address is passed on unchanged. A
    // password without a user is ignored.
    if (!user.isNull() && scheme != RW_NPOS) {
        const RWCString credentials = password.isNull() ? user : user + ":" + password;
        // For an address that begins with https the separator is found at 5, so the first 8
        // characters are kept, then come user, colon, password and an at sign, and then the rest.
        // Without a password the colon is left out too.
        address =
            address(0, scheme + 3) + credentials + "@" + address(scheme + 3, address.length() - scheme - 3);
    }
    openWebAddress(address, keys::kInternetMallServerAdress, "\"Mallar och dokument\"");
}

void CBYRARUTINER_1::startSibling(const RWCString& program) {
    CReportHost* host = reportHost();
    CMyADODataBase* db = database();
    const RWCString key = getXField(page701000::kPersonOrgNr, 1);
    if (!host || !db || key.isNull()) {
        return;
    }
    const auto rows = readListRows(*db, "getPathToDefaultProgram",
                                   "SELECT ProgramPath, FilNamn FROM APPDATA WHERE PersonalNo = ? AND "
                                   "UPPER(ProgramName) = UPPER(?)",
                                   {_variant_t(key), _variant_t(program)});
    // No row, or a row without a path, means that the program isn't linked to this client, and
    // nothing is started.
    if (!rows || rows->empty() || rows->front()[0].isNull()) {
        return;
    }
    // Only the sibling's own program is started, never a program the database names: the stored
    // path only says which sibling handles the client.
    const RWCString exe = reportSettings().getSiblingProgramExePath(program);
    // Compares file titles without regard to letter case, so the stored folder may differ from the
    // configured one. A sibling with no configured path isn't started.
    if (exe.isNull() || lower(fileTitleOfPath(rows->front()[0])) != lower(fileTitleOfPath(exe))) {
        return;
    }
    // For sendk and fjalor the client's stored file is passed along; the other programs start with
    // an empty document name.
    const bool withDocument = program == "sendk" || program == "fjalor";
    host->startOrActivateProgram(exe, withDocument ? rows->front()[1] : RWCString());
}
