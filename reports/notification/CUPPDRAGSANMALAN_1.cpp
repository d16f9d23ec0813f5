/*
 * Keeps a notification of clients and their marks as rows on the copies of one form: a copy is a
 * page of one staff member, and the fields themselves are the data. Filling, loading, adding and
 * removing write the fields and then run recalculate, which counts the marks and sets which fields
 * may be changed. Saving and the XML export read the same fields back. filling_ and exporting_
 * tell fieldChanged that the form itself is writing, since a change by the user can reset the
 * notification to not written and not approved.
 */
#include "reports/notification/CUPPDRAGSANMALAN_1.h"

#include "reports/DeferralHost.h"
#include "reports/ReportSettings.h"

#include "core/CProgramSettings.h"
#include "core/CTextList.h"
#include "core/Dates.h"
#include "core/FilesAndPaths.h"
#include "core/SwedishText.h"
#include "db/CByraRec.h"
#include "db/CDataBase.h"
#include "forms/model/CFieldItem.h"
#include "forms/model/CFormItem.h"
#include "forms/model/CPageItem.h"
#include "forms/model/FieldTypes.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"

#include <algorithm>

namespace {

using F = CUPPDRAGSANMALAN_1;

constexpr std::int32_t kMarkAll = F::id(1), kStaff = F::id(2), kMemberNo = F::id(3), kMembership = F::id(4),
                       kDate = F::id(5), kCopyNo = F::id(6), kCount = F::id(7), kWritten = F::id(8),
                       kNotWritten = F::id(9), kApproved = F::id(10), kName = F::id(11);
constexpr std::int32_t kFill = F::id(900), kExport = F::id(901), kPrint = F::id(902), kPdf = F::id(903),
                       kAdd = F::id(905), kChoose = F::id(906), kDeleteSaved = F::id(907), kSave = F::id(908);
constexpr int kNameWidth = 27;
constexpr const char* kDeleteText = "Ta bort";
// Header texts that a new page of a staff member repeats from the page before it.
constexpr std::int32_t kPageHeader[] = {kMarkAll, kStaff,      kMemberNo, kMembership, kDate,
                                        kWritten, kNotWritten, kApproved, kName};

// Row fields lie 20 numbers apart with twelve in use: row 0 has 29 to 40 and row 1 has 49 to 60.
// The link field 29 and the key field 32 are therefore the row's fields 0 and 3, as writeClient
// fills them.
CPagedListLayout layout() {
    CPagedListLayout l;
    l.formNo = F::kFormNo;
    l.rowsPerCopy = F::kRows;
    l.rowStep = 20;
    for (std::int32_t k = 0; k < 12; ++k) {
        l.rowFields.push_back(29 + k);
    }
    l.linkField = 29;
    l.keyField = 32;
    l.linkText = kDeleteText;
    l.exportable = false;
    // writeClient writes all twelve texts of a row.
    l.rowsWrittenWhole = true;
    return l;
}

// The row and the field within it (0 ... 11) of a row field's id; nothing for other fields.
std::optional<std::pair<std::int32_t, std::int32_t>> rowField(std::int32_t fieldId) {
    // The distance from field 29 gives both parts: field 52 is 23 away, which is row 23 / 20 = 1
    // and field 23 % 20 = 3, the client's key. Field 41 is 12 away and falls in the gap between
    // two rows, so it belongs to none; header fields below 29 give a negative distance.
    const std::int32_t n = fieldId - F::id(29);
    if (n < 0 || n >= 20 * F::kRows || n % 20 >= 12) {
        return std::nullopt;
    }
    return std::make_pair(n / 20, n % 20);
}

// The filer of the file as the settings hold it.
CNotificationFiler storedFiler(CProgramSettings& settings) {
    CNotificationFiler filer;
    filer.name = settings.getSettingUppdragsanmalanFilinlamnarenamn();
    filer.orgNo = settings.getSettingUppdragsanmalanFilinlamnareorgno();
    filer.address = settings.getSettingUppdragsanmalanFilinlamnareadress();
    filer.postcode = settings.getSettingUppdragsanmalanFilinlamnarepostnr();
    filer.town = settings.getSettingUppdragsanmalanFilinlamnarepostort();
    filer.contact = settings.getSettingUppdragsanmalanFilinlamnarekp();
    filer.phone = settings.getSettingUppdragsanmalanFilinlamnaretel();
    filer.email = settings.getSettingUppdragsanmalanFilinlamnaremail();
    return filer;
}

// Each filer setting that is empty takes the firm's value, as the guide's first page takes them.
void completeFilerFromFirm(CProgramSettings& settings) {
    CMyADODataBase* db = reportHost() ? reportHost()->database() : nullptr;
    if (!db) {
        return;
    }
    const CByraRec firm = db->getByrauppgifter();
    const std::pair<const SettingKey*, RWCString> values[] = {
        {&keys::kUppdragsanmalanFilinlamnareorgno, firm.text(CByraRec::PersonalNo)},
        {&keys::kUppdragsanmalanFilinlamnarenamn, firm.text(CByraRec::Name)},
        {&keys::kUppdragsanmalanFilinlamnareadress, firm.text(CByraRec::StreetAddress)},
        {&keys::kUppdragsanmalanFilinlamnarepostnr, firm.text(CByraRec::ZipCode)},
        {&keys::kUppdragsanmalanFilinlamnarepostort, firm.text(CByraRec::City)},
        {&keys::kUppdragsanmalanFilinlamnarekp, firm.text(CByraRec::Kontaktperson)},
        {&keys::kUppdragsanmalanFilinlamnaretel, firm.text(CByraRec::TelephoneNo)},
        {&keys::kUppdragsanmalanFilinlamnaremail, firm.text(CByraRec::Mail)}};
    for (const auto& [key, value] : values) {
        // A setting of blanks counts as empty, and one that holds a text is left alone. The firm's
        // value may be empty as well, which is why the export tests the filer once more
        // afterwards.
        if (settings.getSettingString(*key).strip(RWCString::both).isNull()) {
            settings.setSettingString(*key, value);
        }
    }
}

// The padding is for the form alone: clientOf and the question before a removal strip the trailing
// blanks again.
RWCString padded(const RWCString& name) {
    return fitToWidth(name, kNameWidth);
}

} // namespace

CUPPDRAGSANMALAN_1::CUPPDRAGSANMALAN_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CRvForm(collection, formKey, copyNo), list_(*this, layout()) {}

CUPPDRAGSANMALAN_1::CopyFields::CopyFields(const CUPPDRAGSANMALAN_1& form, std::int32_t copyNo)
    : form_(form), copyNo_(copyNo) {
    const CFormItem* item = form.collection().findForm(kFormNo, copyNo);
    // The page is looked up once here and then used for all fields of the copy. The pointer is
    // only good while the copy keeps its page, so a CopyFields is made for a short loop and not
    // kept.
    page_ = item ? item->findPage(kFormNo * 1000) : nullptr;
}

CFieldItem* CUPPDRAGSANMALAN_1::CopyFields::field(std::int32_t fieldId) const {
    // An id without its last three digits must be this form's page number, and those three digits
    // are the field's number on it. Another id, a missing page or a field that holds no text gives
    // null, and the caller takes the form's ordinary way.
    CFieldItem* f = page_ && fieldId / 1000 == kFormNo * 1000 ? page_->findField(fieldId % 1000) : nullptr;
    return f && isTextValuedType(f->Type) ? f : nullptr;
}

const RWCString& CUPPDRAGSANMALAN_1::CopyFields::text(std::int32_t fieldId) const {
    if (const CFieldItem* f = field(fieldId)) {
        return f->Text;
    }
    // The result is a reference, so a text fetched the ordinary way needs a place that outlives
    // the call. The next such fetch overwrites checked_, so a caller that needs two texts at once
    // has to copy the first.
    checked_ = form_.getXField(fieldId, copyNo_);
    return checked_;
}

void CUPPDRAGSANMALAN_1::CopyFields::set(std::int32_t fieldId, RWCString text) {
    if (CFieldItem* f = field(fieldId)) {
        f->setPlainText(std::move(text));
    } else {
        // The form is held as const because the counting and export loops only read. The cast is
        // for writeClient, a method that is not const and so may change the form.
        const_cast<CUPPDRAGSANMALAN_1&>(form_).setField(fieldId, std::move(text), copyNo_);
    }
}

CMyADODataBase* CUPPDRAGSANMALAN_1::database() const {
    CReportHost* host = reportHost();
    return host ? host->database() : nullptr;
}

int CUPPDRAGSANMALAN_1::box(const RWCString& text, unsigned style, const RWCString& caption) const {
    return services().messageBox(text, caption, style);
}

// The numbers are a snapshot taken copy by copy until 0 ends the run; after addForm the list must
// be fetched again.
std::vector<std::int32_t> CUPPDRAGSANMALAN_1::copies() const {
    std::vector<std::int32_t> all;
    for (std::int32_t c = getFirstCopy(kFormNo); c != 0; c = getNextCopy(kFormNo, c)) {
        all.push_back(c);
    }
    return all;
}

std::int32_t CUPPDRAGSANMALAN_1::recalculate() {
    const std::int32_t answer = CRvForm::recalculate();
    countKindTotals();
    enableFields(0, {kFill, kExport, kPrint, kPdf, kAdd, kChoose, kDeleteSaved, kSave});
    updateRowStates();
    // The three captions stand on copy 1 only, and fieldClicked ignores the same three commands on
    // the later copies.
    const bool first = getCopyNo() == 1;
    setField(kFill, RWCString(first ? "Hämta uppgifter från avtalade uppdrag"_cp : ""));
    setField(kChoose, RWCString(first ? "Välj uppdragsanmälan"_cp : ""));
    setField(kDeleteSaved, RWCString(first ? "Ta bort uppdragsanmälan"_cp : ""));
    return answer;
}

void CUPPDRAGSANMALAN_1::countKindTotals() {
    for (std::int32_t c : copies()) {
        const CopyFields fields(*this, c);
        // The kinds are the row's fields from 6 on, and their totals stand in the same order from
        // field 805: the second kind, field 7 of a row, is counted in 806.
        for (std::int32_t k = 0; k < kNotificationKinds; ++k) {
            int marked = 0;
            for (std::int32_t r = 0; r < kRows; ++r) {
                marked += isNotificationMark(fields.text(rowId(r, 6 + k))) ? 1 : 0;
            }
            setField(id(805 + k), static_cast<double>(marked), c);
        }
    }
}

void CUPPDRAGSANMALAN_1::updateRowStates() {
    for (std::int32_t r = 0; r < kRows; ++r) {
        // A row is in use when it has a client key. Its include mark and field 5 can then be
        // changed, but the kinds only while field 5 has no mark, because fieldChanged empties the
        // kinds of a row when field 5 is filled.
        const bool used = !getXField(rowId(r, 3)).isNull();
        const bool deregistered = isNotificationMark(getXField(rowId(r, 5)));
        enableField(rowId(r, 1), used ? 1 : 0);
        enableField(rowId(r, 5), used ? 1 : 0);
        for (std::int32_t k = 6; k <= 11; ++k) {
            enableField(rowId(r, k), used && !deregistered ? 1 : 0);
        }
    }
}

void CUPPDRAGSANMALAN_1::updateClientCounts() {
    // A staff group is a run of copies with the same staff member; each copy shows the group's
    // number of clients.
    const std::vector<std::int32_t> all = copies();
    // The inner loop takes at least the copy it starts on, so first moves on each time. Three
    // copies with staff members A, A and B and with 8, 3 and 5 clients give the groups 8 + 3 = 11
    // and 5, so the copies show 11, 11 and 5.
    for (std::size_t first = 0; first < all.size();) {
        const RWCString staff = getXField(kStaff, all[first]);
        std::size_t end = first;
        int clients = 0;
        for (; end < all.size() && getXField(kStaff, all[end]) == staff; ++end) {
            const CopyFields fields(*this, all[end]);
            for (std::int32_t r = 0; r < kRows; ++r) {
                clients += fields.text(rowId(r, 3)).isNull() ? 0 : 1;
            }
        }
        for (std::size_t c = first; c < end; ++c) {
            setField(kCount, static_cast<double>(clients), all[c]);
        }
        first = end;
    }
}

void CUPPDRAGSANMALAN_1::setStatusOnEveryCopy(const char* written, const char* notWritten,
                                              const char* approved) {
    for (std::int32_t c : copies()) {
        setField(kWritten, RWCString(written), c);
        setField(kNotWritten, RWCString(notWritten), c);
        setField(kApproved, RWCString(approved), c);
    }
}

void CUPPDRAGSANMALAN_1::writeClient(std::int32_t copyNo, std::int32_t row,
                                     const CNotificationClient& client) {
    CopyFields fields(*this, copyNo);
    fields.set(rowId(row, 0), RWCString(kDeleteText));
    // A client written to a row is included from the start; savedNotification leaves out a row
    // whose include mark is empty.
    fields.set(rowId(row, 1), RWCString("X"));
    fields.set(rowId(row, 2), client.customNo);
    fields.set(rowId(row, 3), client.key);
    fields.set(rowId(row, 4), padded(client.name));
    fields.set(rowId(row, 5), client.deregistered);
    for (std::int32_t k = 0; k < kNotificationKinds; ++k) {
        fields.set(rowId(row, 6 + k), client.kinds[static_cast<std::size_t>(k)]);
    }
}

CNotificationClient CUPPDRAGSANMALAN_1::clientOf(std::int32_t copyNo, std::int32_t row) const {
    CNotificationClient c;
    c.customNo = getXField(rowId(row, 2), copyNo);
    c.key = getXField(rowId(row, 3), copyNo);
    // Takes away the blanks that writeClient added, so that the name compares equal to a stored
    // one.
    c.name = getXField(rowId(row, 4), copyNo).strip(RWCString::trailing);
    c.deregistered = getXField(rowId(row, 5), copyNo);
    for (std::int32_t k = 0; k < kNotificationKinds; ++k) {
        c.kinds[static_cast<std::size_t>(k)] = getXField(rowId(row, 6 + k), copyNo);
    }
    return c;
}

void CUPPDRAGSANMALAN_1::writePages(const std::vector<CNotificationPage>& pages, bool showProgress) {
    // fieldChanged returns at once while this is set; without it the header texts written below
    // would count as edits. It is a plain flag, so nothing called before its end here may clear
    // it.
    filling_ = true;
    std::vector<std::int32_t> rows;
    std::size_t total = 0;
    for (const CNotificationPage& p : pages) {
        rows.push_back(static_cast<std::int32_t>(p.clients.size()));
        total += p.clients.size();
    }
    std::size_t written = 0;
    // The status line of each client, made in one text that keeps its room from client to client.
    const RWCString kReading = "Läser klient "_cp;
    RWCString reading = kReading;
    list_.fillCopies(rows, [&](std::int32_t, std::int32_t copyNo, std::int32_t row) {
        // Copies are numbered from 1 and pages from 0. The row stays within the page's clients
        // because rows gave the list the number of clients of each page, in page order.
        const CNotificationClient& client =
            pages[static_cast<std::size_t>(copyNo - 1)].clients[static_cast<std::size_t>(row)];
        writeClient(copyNo, row, client);
        if (showProgress) {
            // The callback runs for a client, so total is at least 1 here; the third of 12 clients
            // shows 3 / 12 * 100 = 25.
            setProgress(static_cast<float>(++written) / static_cast<float>(total) * 100.0f);
            reading.resize(kReading.length());
            reading.append(client.name);
            services().statusText(reading);
        }
    });
    if (showProgress) {
        setProgress(100);
        services().statusText(RWCString());
        setProgress(0);
    }
    for (std::int32_t c : copies()) {
        // A copy past the last page has no page to show and gets empty header texts, as copy 1
        // does when there are no pages at all.
        const CNotificationPage* page =
            c <= static_cast<std::int32_t>(pages.size()) ? &pages[c - 1] : nullptr;
        setField(kMarkAll, RWCString("X"), c);
        setField(kStaff, page ? page->staff : RWCString(), c);
        setField(kMemberNo, page ? page->memberNo : RWCString(), c);
        setField(kMembership, page ? page->membership : RWCString(), c);
        setField(kCopyNo, static_cast<double>(c), c);
    }
    // The count goes over neighbouring copies with the same staff member, so it has to wait until
    // kStaff is set on every copy.
    updateClientCounts();
    filling_ = false;
}

void CUPPDRAGSANMALAN_1::importAvtaladeUppdrag(NotificationFill fill, const RWCString& chosenStaff) {
    CMyADODataBase* db = database();
    if (!db) {
        return;
    }
    std::vector<CAgreedEngagement> clients;
    CReportingMembers members;
    // A failed read has shown the database's box; the form keeps what it held.
    if (!db->readReportingMembers(members) || !db->readAgreedEngagements(fill, clients)) {
        return;
    }
    std::vector<CNotificationPage> pages = notificationPages(std::move(clients), members, fill, chosenStaff);
    const bool none = pages.empty();
    if (none && fill == NotificationFill::OneStaffMember) {
        // The chosen staff member's page heads the empty notification, so that clients added by hand
        // lie under the member who reports them.
        if (const auto member = members.find(toUpper(chosenStaff.strip(RWCString::both)));
            member != members.end()) {
            // The value of none was settled before this page is added, so the box at the end still
            // tells that no client was found.
            pages.push_back(CNotificationPage{
                member->second.initials, member->second.personalNo, member->second.membership, {}});
        }
    }
    writePages(pages, true);
    const RWCString today = getToday();
    for (std::int32_t c : copies()) {
        setField(kDate, today, c);
        // A fresh fill has no name, which makes a save ask for one instead of storing over the
        // notification shown before.
        setField(kName, RWCString(), c);
    }
    setStatusOnEveryCopy("", "X", "");
    recalculate();
    if (none) {
        box("Det finns ingen klient med avtalade uppdrag att anmäla. Klienter kan läggas till med \"Lägg till klient\"."_cp,
            MB_OK | MB_ICONINFORMATION);
    }
}

bool CUPPDRAGSANMALAN_1::loadUppdragsanmalan(const RWCString& name) {
    CMyADODataBase* db = database();
    CSavedNotification saved;
    if (!db || !db->loadUppdragsanmalanRows(name, saved)) {
        return false;
    }
    writePages(saved.pages);
    for (std::int32_t c : copies()) {
        setField(kDate, saved.createdTime, c);
        setField(kName, name, c);
    }
    // The stored flag becomes a pair of marks, exactly one of which is "X"; approved has a single
    // mark of its own.
    setStatusOnEveryCopy(saved.exported ? "X" : "", saved.exported ? "" : "X", saved.approved ? "X" : "");
    recalculate();
    if (saved.pages.empty()) {
        // Nothing of the notification shown before stays under the new name.
        box("Det finns ingen sparad uppdragsanmälan med namnet "_cp + name + "."_cp,
            MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

CSavedNotification CUPPDRAGSANMALAN_1::savedNotification() const {
    CSavedNotification saved;
    for (std::int32_t c : copies()) {
        CNotificationPage page;
        page.staff = getXField(kStaff, c);
        page.memberNo = getXField(kMemberNo, c);
        page.membership = getXField(kMembership, c);
        for (std::int32_t r = 0; r < kRows; ++r) {
            // A row is stored only with both an include mark and a client key; a client whose mark
            // was taken away is left out.
            if (!getXField(rowId(r, 1), c).isNull() && !getXField(rowId(r, 3), c).isNull()) {
                page.clients.push_back(clientOf(c, r));
            }
        }
        // A copy without clients still gives a page, which keeps the pages in step with copies().
        // missingMemberHeader pairs the two by index, while hasUnsavedRows drops the empty ones
        // before it compares.
        saved.pages.push_back(page);
    }
    saved.exported = getXField(kWritten) == "X";
    saved.approved = getXField(kApproved) == "X";
    return saved;
}

bool CUPPDRAGSANMALAN_1::saveUppdragsanmalan(bool askName) {
    CMyADODataBase* db = database();
    CReportHost* host = reportHost();
    if (!db) {
        return false;
    }
    // When askName is false and the form has a name, the loop is skipped, and with it the question
    // whether stored rows may be replaced: the notification is saved under its own name.
    RWCString name = getXField(kName).strip(RWCString::both);
    // The name is asked for until one is given that is not stored yet, or whose stored rows the
    // user agrees to replace.
    for (bool asking = askName || name.isNull(); asking;) {
        // An empty name, or No to replacing a stored notification, goes round the loop again. A
        // dialog without an answer, or no host to show it, ends here with nothing stored.
        const std::optional<RWCString> typed = host ? host->askNotificationName() : std::nullopt;
        if (!typed) {
            return false;
        }
        name = typed->strip(RWCString::both);
        if (name.isNull()) {
            box("Inget namn är angivet!"_cp, MB_OK | MB_ICONERROR);
            continue;
        }
        // A database that cannot be reached shows its box here and is taken as "not saved yet";
        // the save then reports it again.
        const bool exists =
            db->runOperation("uppdragsanmalanExist", false, [&] { return db->uppdragsanmalanExist(name); });
        if (exists && box("Angivet namn existerar redan i databasen. Vill du uppdatera det?",
                          MB_YESNO | MB_ICONINFORMATION) != IDYES) {
            continue;
        }
        asking = false;
    }
    CSavedNotification saved = savedNotification();
    saved.createdTime = getToday() + "  " + currentTimeHHMM();
    if (!db->saveUppdragsanmalanRows(name, saved)) {
        return false;
    }
    // Neither the name nor the date is among the fields that keep the status, so without the flag
    // these writes would turn a written notification back to not written.
    filling_ = true;
    for (std::int32_t c : copies()) {
        setField(kName, name, c);
        setField(kDate, saved.createdTime, c);
    }
    filling_ = false;
    return true;
}

void CUPPDRAGSANMALAN_1::askSave() {
    if (box("Vill du spara Uppdragsanmälan till databasen?"_cp, MB_YESNO | MB_ICONINFORMATION) == IDYES) {
        // A notification that already has a name is saved under it without a further question; one
        // without a name asks for it.
        saveUppdragsanmalan(getXField(kName).isNull());
    }
}

namespace {

// The pages that hold clients: a page without rows is not stored.
std::vector<CNotificationPage> pagesWithClients(std::vector<CNotificationPage> pages) {
    std::erase_if(pages, [](const CNotificationPage& page) { return page.clients.empty(); });
    return pages;
}

} // namespace

bool CUPPDRAGSANMALAN_1::hasUnsavedRows() const {
    const std::vector<CNotificationPage> shown = pagesWithClients(savedNotification().pages);
    const RWCString name = getXField(kName).strip(RWCString::both);
    // With no name there is nothing stored to compare with, so any included client on the form
    // counts as unsaved.
    if (name.isNull()) {
        return !shown.empty();
    }
    CMyADODataBase* db = database();
    CSavedNotification stored;
    if (!db || !db->loadUppdragsanmalanRows(name, stored)) {
        // Stored rows that cannot be read count as different, so that the user is asked rather
        // than losing edits in silence.
        return true;
    }
    return pagesWithClients(std::move(stored.pages)) != shown;
}

std::int32_t CUPPDRAGSANMALAN_1::closing() {
    const std::int32_t answer = CRvForm::closing();
    const std::vector<std::int32_t> all = copies();
    // Only the controller of the first copy goes on to the question, so a notification of many
    // copies asks once. An answer other than 0 from the base class is passed on untouched, and
    // hasUnsavedRows stands last because it may have to read the database.
    if (answer != 0 || all.empty() || all.front() != getCopyNo() || !hasUnsavedRows()) {
        return answer;
    }
    // 0 lets the form close and 1 holds it: a save that fails or is broken off keeps the form
    // open, just as Avbryt does.
    switch (box("Vill du spara Uppdragsanmälan till databasen?"_cp, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDNO:
        return 0;
    case IDYES:
        return saveUppdragsanmalan(getXField(kName).strip(RWCString::both).isNull()) ? 0 : 1;
    default:
        return 1;
    }
}

RWCString CUPPDRAGSANMALAN_1::savedNotificationsQuestion(int names, bool fromMenu) {
    const RWCString text = names <= 1 ? "Det finns en sparad uppdragsanmälan i databasen.  \r\n\r\n"
                                        "Om du vill visa den, tryck Ja. \r\n"_cp
                                      : "Det finns sparade uppdragsanmälningar i databasen.  \r\n\r\n"
                                        "Om du vill välja någon av dem, tryck Ja. \r\n"_cp;
    return fromMenu ? text + "Om du vill skapa en ny via guiden, tryck Nej.\r\n" : text;
}

bool CUPPDRAGSANMALAN_1::chooseAndLoad() {
    CMyADODataBase* db = database();
    CReportHost* host = reportHost();
    CTextList names;
    CTextList* list = &names;
    int count = 0;
    if (!db || !host) {
        return false;
    }
    const bool stored = db->getUppdragsanmalan(list, count);
    // Without stored names no question is put, and the answer then counts as No: either the count
    // is 0 and the box below tells it, or the rows saved without a name are tried.
    int answer = IDNO;
    if (stored) {
        answer = box(savedNotificationsQuestion(count, false), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL) {
            return false;
        }
    }
    if (count == 0) {
        box("Inga Uppdragsanmälningar finns registrerade i databasen."_cp, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (answer == IDNO) {
        // The rows saved without a name, when there are any; otherwise the form stays as it is, so
        // that "Nej" never empties a notification that is being worked on.
        const bool unnamed =
            db->runOperation("uppdragsanmalanExist", false, [&] { return db->uppdragsanmalanExist(""); });
        return unnamed && loadUppdragsanmalan(RWCString());
    }
    RWCString chosen;
    if (count > 1) {
        const std::optional<RWCString> picked = host->chooseNotification(names, false);
        if (!picked) {
            return false;
        }
        chosen = *picked;
    } else {
        // A single name needs no chooser: the loop takes the first text and stops.
        for (const RWCString* name : names.list()) {
            chosen = *name;
            break;
        }
    }
    return loadUppdragsanmalan(chosen);
}

void CUPPDRAGSANMALAN_1::deleteSavedUppdragsanmalan() {
    CMyADODataBase* db = database();
    CReportHost* host = reportHost();
    CTextList names;
    CTextList* list = &names;
    int count = 0;
    if (!db || !host) {
        return;
    }
    if (!db->getUppdragsanmalan(list, count) || count == 0) {
        box("Ingen uppdragsanmälan finns registrerad i databasen."_cp, MB_OK | MB_ICONINFORMATION);
        return;
    }
    const std::optional<RWCString> chosen = host->chooseNotification(names, true);
    if (chosen && box("Är du säker på att du vill radera brevet "_cp + *chosen + " ur databasen?",
                      MB_OKCANCEL | MB_ICONINFORMATION) == IDOK) {
        // Only the database is changed. If the deleted notification is the one on the form, its
        // rows stay there and closing finds them unsaved, since nothing is stored under the name
        // any more.
        db->deleteUppdragsanmalan(*chosen);
    }
}

bool CUPPDRAGSANMALAN_1::addKlient(const RWCString& key) {
    CMyADODataBase* db = database();
    if (!db || key.isNull()) {
        return false;
    }
    const std::vector<std::int32_t> all = copies();
    for (std::int32_t c : all) {
        for (std::int32_t r = 0; r < kRows; ++r) {
            // The key identifies a client, so the search covers the rows of all staff members and
            // not just this copy's page.
            if (getXField(rowId(r, 3), c) == key) {
                box("Klienten "_cp + key + " finns redan i uppdragsanmälan."_cp, MB_OK | MB_ICONINFORMATION);
                return false;
            }
        }
    }
    CNotificationClient client;
    client.key = key;
    client.customNo = db->getCustomNoFromPersonalNo(key);
    client.name = db->getNameFromPersonalNo(key);
    const std::int32_t own = getCopyNo() > 0 ? getCopyNo() : 1;
    const RWCString staff = getXField(kStaff, own);
    // The last page of the own copy's staff member takes the client; when it is full, a new page of
    // that staff member follows it and the later pages move one up.
    std::int32_t last = own;
    for (std::int32_t next = getNextCopy(kFormNo, last); next != 0 && getXField(kStaff, next) == staff;
         next = getNextCopy(kFormNo, last)) {
        last = next;
    }
    filling_ = true;
    std::int32_t row = 0;
    // The first row without a key takes the client. removeRow closes the gap it makes, so this is
    // normally the row after the last client; kRows means that the page is full.
    while (row < kRows && !getXField(rowId(row, 3), last).isNull()) {
        ++row;
    }
    if (row == kRows) {
        const std::int32_t end = getLastCopy(kFormNo);
        addForm(kFormNo, end + 1, 0, 0, 1, 0);
        // The pages move from the last one down, so that none is overwritten before it has been
        // copied. With four copies and last = 2 the new copy is 5: page 4 goes to copy 5 and page
        // 3 to copy 4, which leaves copy 3 for the staff member's new page.
        for (std::int32_t m = end + 1; m > last + 1; --m) {
            for (std::int32_t fieldId : kPageHeader) {
                setField(fieldId, getXField(fieldId, m - 1), m);
            }
            for (std::int32_t r = 0; r < kRows; ++r) {
                for (std::int32_t k = 0; k < 12; ++k) {
                    setField(rowId(r, k), getXField(rowId(r, k), m - 1), m);
                }
            }
        }
        for (std::int32_t fieldId : kPageHeader) {
            setField(fieldId, getXField(fieldId, last), last + 1);
        }
        for (std::int32_t r = 0; r < kRows; ++r) {
            for (std::int32_t k = 0; k < 12; ++k) {
                setField(rowId(r, k), RWCString(), last + 1);
            }
        }
        // The copy number and the client count are not in kPageHeader, because they follow the
        // place and not the page moved. The number is set here, over copies fetched after addForm,
        // and the count by updateClientCounts below.
        for (std::int32_t c : copies()) {
            setField(kCopyNo, static_cast<double>(c), c);
        }
        last += 1;
        row = 0;
    }
    writeClient(last, row, client);
    updateClientCounts();
    filling_ = false;
    setStatusOnEveryCopy("", "X", "");
    recalculate();
    gotoField(kWritten, 1);
    return true;
}

void CUPPDRAGSANMALAN_1::removeRow(std::int32_t row) {
    filling_ = true;
    // Going downwards, each row takes the texts of the row below before that row is overwritten,
    // and the last one is emptied. Clients on the staff member's next page stay where they are, so
    // a page can have free rows.
    for (std::int32_t r = row; r < kRows; ++r) {
        for (std::int32_t k = 0; k < 12; ++k) {
            setField(rowId(r, k), r + 1 < kRows ? getXField(rowId(r + 1, k)) : RWCString());
        }
    }
    updateClientCounts();
    filling_ = false;
    setStatusOnEveryCopy("", "X", "");
    recalculate();
}

std::vector<CNotificationCopy> CUPPDRAGSANMALAN_1::xmlCopies() const {
    std::vector<CNotificationCopy> out;
    readXmlCopies(out, [](std::int32_t) { return true; });
    return out;
}

bool CUPPDRAGSANMALAN_1::readXmlCopies(std::vector<CNotificationCopy>& out, const CListStep& step) const {
    std::int32_t done = 0;
    for (std::int32_t c : copies()) {
        // The step is told how many rows are done before a copy is read, starting with 0. When it
        // answers false, out holds the copies read so far and the caller has to throw them away.
        if (!step(done)) {
            return false;
        }
        done += kRows;
        const CopyFields fields(*this, c);
        CNotificationCopy& copy = out.emplace_back();
        copy.memberNo = fields.text(kMemberNo);
        copy.membership = fields.text(kMembership);
        copy.rows.resize(kRows);
        for (std::int32_t r = 0; r < kRows; ++r) {
            CNotificationRow& row = copy.rows[static_cast<std::size_t>(r)];
            row.include = fields.text(rowId(r, 1));
            row.key = fields.text(rowId(r, 3));
            row.deregistered = fields.text(rowId(r, 5));
            for (std::int32_t k = 0; k < kNotificationKinds; ++k) {
                row.kinds[static_cast<std::size_t>(k)] = fields.text(rowId(r, 6 + k));
            }
        }
    }
    return true;
}

std::string CUPPDRAGSANMALAN_1::xmlText(const CNotificationFiler& filer, const std::string& namespaceBase,
                                        const std::string& createdTime) const {
    return notificationXml(filer, xmlCopies(), namespaceBase, createdTime);
}

RWCString CUPPDRAGSANMALAN_1::missingMemberHeader() const {
    const std::vector<std::int32_t> numbers = copies();
    const std::vector<CNotificationPage> pages = savedNotification().pages;
    for (std::size_t i = 0; i < pages.size() && i < numbers.size(); ++i) {
        const CNotificationPage& page = pages[i];
        // These are the rows with both a mark and a key, so an incomplete header does not stop the
        // export on a page that adds no client.
        if (page.clients.empty()) {
            continue;
        }
        // The staff member's initials are not in the file: only the member's number and membership.
        std::vector<const char*> missing;
        if (page.memberNo.strip(RWCString::both).isNull()) {
            missing.push_back("Personnr");
        }
        if (page.membership.strip(RWCString::both).isNull()) {
            missing.push_back("Medlemskap");
        }
        if (missing.empty()) {
            continue;
        }
        RWCString fields = missing.front();
        for (std::size_t m = 1; m < missing.size(); ++m) {
            // The last name is joined with " och " and those between with ", ", so with both
            // missing the text reads "Personnr och Medlemskap".
            fields += (m + 1 == missing.size() ? " och " : ", ") + RWCString(missing[m]);
        }
        return "Sidan "_cp + RWCString(std::to_string(numbers[i])) + " saknar " + fields +
               ". Ingen XML-fil skrivs förrän det är ifyllt."_cp;
    }
    return RWCString();
}

bool CUPPDRAGSANMALAN_1::exportXmlFile() {
    // A member block without the member's number or membership is of no use to the Tax Agency: no
    // file is written until the page's header names them.
    if (const RWCString missing = missingMemberHeader(); !missing.isNull()) {
        box(missing, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    CProgramSettings settings = reportSettings();
    CReportHost* host = reportHost();
    RWCString folder = settings.getSettingUppdragsanmalanPathexportuppdragsanmalan();
    // An empty setting gets a folder under the data folder and is stored at once, so the next
    // export starts from the same place. The folder is created before the chooser opens on it.
    if (folder.strip(RWCString::both).isNull()) {
        folder = joinPath(settings.getSettingMapparData(), "/Uppdragsanmälan"_cp);
        settings.setSettingString(keys::kUppdragsanmalanPathexportuppdragsanmalan, folder);
    }
    if (!pathExists(folder)) {
        createFolderPath(folder);
    }
    const std::optional<RWCString> chosen =
        host ? host->chooseFolder("Spara fil i aktuell mapp", folder) : std::nullopt;
    if (!chosen) {
        return false;
    }
    CNotificationFiler filer = storedFiler(settings);
    // Three steps stand behind an incomplete filer: the user agrees, the dialog is confirmed, and
    // the firm's data fill the gaps. filer is a copy of the settings, so it is read anew and
    // tested again.
    if (!filer.complete()) {
        if (box("Alla obligatoriska uppgifter för filinlämnare är inte ifyllda. Vill du komplettera dem nu?"_cp,
                MB_YESNO | MB_ICONINFORMATION) != IDYES ||
            !host || !host->runFirmDataDialog()) {
            return false;
        }
        // The filer's values that are still missing come from the firm's data as the dialog left it.
        completeFilerFromFirm(settings);
        filer = storedFiler(settings);
        if (!filer.complete()) {
            return false;
        }
    }
    const std::string base = notificationNamespaceBase(settings.getSettingUppdragsanmalanNamnrymd());
    // The clock is read once for both the created time in the XML and the writing of the file, so
    // the two cannot differ.
    const std::time_t now = currentTimeValue();
    // The copies of a large firm are read, built into the file and checked under the progress
    // dialog; Avbryt there comes before the file is written, and the form stays as it was.
    const std::int32_t rows = static_cast<std::int32_t>(copies().size()) * kRows;
    std::string bytes;
    std::string complaint;
    const bool whole =
        runListWork("Skapar uppdragsanmälan"_cp, "Om du avbryter skrivs ingen fil. Ingenting ändras."_cp,
                    rows, [&](const CListStep& step) {
                        std::vector<CNotificationCopy> read;
                        if (!readXmlCopies(read, step)) {
                            return false;
                        }
                        bytes = notificationXml(filer, read, base, notificationCreatedTime(now));
                        complaint = notificationSchemaComplaint(bytes, getProgramFolder(), base);
                        // A last step at the full count lets Avbryt take effect even after the
                        // schema check. The result is then false, and bytes is dropped unused.
                        return step(rows);
                    });
    if (!whole) {
        return false;
    }
    // A file the Tax Agency's schema would refuse is not written.
    if (!complaint.empty()) {
        box("Filen följer inte Skatteverkets schema och skrivs inte: "_cp + utf8ToCp1252(complaint),
            MB_OK | MB_ICONERROR, "Kelmo Dizoro");
        return false;
    }
    const CNotificationWrite written = writeNotificationFile(*chosen, bytes, now);
    if (!written.ok) {
        box(written.error, MB_OK | MB_ICONERROR, "Kelmo Dizoro");
        return false;
    }
    // The export changes the status and nothing else. The flag keeps fieldChanged from treating
    // these writes as edits, and an approval given earlier stays on the copies.
    exporting_ = true;
    setStatusOnEveryCopy("X", "", getXField(kApproved) == "X" ? "X" : "");
    exporting_ = false;
    const RWCString text = "För att komma till Skatteverkets hemsida tryck Ja.\r\n"
                           "Följ sedan anvisningarna för filöverföring.\r\n"
                           "Din uppdragsanmälan ligger i mappen:\r\n\r\n"_cp +
                           folderOfPath(written.path) +
                           "\r\n\r\nFör att stanna kvar på blanketten Uppdragsanmälan, tryck Nej.\r\n"_cp;
    if (box(text, MB_YESNO | MB_ICONINFORMATION, "Kelmo Dizoro") == IDYES && deferralHost()) {
        deferralHost()->openTaxAgencyWebPage();
    }
    return true;
}

void CUPPDRAGSANMALAN_1::printToPdf() {
    CReportHost* host = reportHost();
    const bool open = box("Vill du öppna PDF-filen som skapas?"_cp, MB_YESNO | MB_ICONINFORMATION) == IDYES;
    if (!host) {
        return;
    }
    // The notification belongs to no client: its name stands in the client's place, so the file
    // goes to the data folder under that name.
    const RWCString name = "Uppdgragsanmälan"_cp;
    const RWCString path = host->printFormToPdf(letterFileTitle(name), name);
    // The wish to open the file was asked for before the printing, so the result is tested first:
    // a path that leads to no PDF document is not opened.
    if (open && isPdfDocument(path)) {
        openDocumentOrTell(path);
    }
}

std::int32_t CUPPDRAGSANMALAN_1::fieldChanged(std::int32_t fieldId) {
    const std::int32_t answer = CRvForm::fieldChanged(fieldId);
    // The form's own writes end here. Without this, setting the status would lead back into the
    // branches below, which set the status themselves.
    if (filling_ || exporting_) {
        return answer;
    }
    // Fields whose change leaves the notification as written and approved as it was: the copy's
    // number and count, the status itself and the command fields.
    static constexpr std::int32_t kKeepsStatus[] = {F::id(6), F::id(7),     kWritten, kNotWritten, kApproved,
                                                    kFill,    kExport,      kPrint,   kPdf,        kAdd,
                                                    kChoose,  kDeleteSaved, kSave};
    bool changed =
        std::find(std::begin(kKeepsStatus), std::end(kKeepsStatus), fieldId) == std::end(kKeepsStatus);
    const auto at = rowField(fieldId);
    if (fieldId == kMarkAll) {
        changed = false;
        if (!busy()) {
            // The copy's mark is carried over to its rows in both directions, setting or emptying
            // their include marks. Rows without a client key are passed over, so an empty row does
            // not become marked.
            const bool all = !getXField(kMarkAll).isNull();
            filling_ = true;
            for (std::int32_t r = 0; r < kRows; ++r) {
                if (!getXField(rowId(r, 3)).isNull()) {
                    setField(rowId(r, 1), RWCString(all ? "X" : ""));
                }
            }
            filling_ = false;
        } else if (modified_) {
            // The quiet change of the mark arrives when the form is left: an edited notification
            // is offered to be saved.
            askSave();
            return 1;
        }
    } else if (fieldId == kWritten || fieldId == kNotWritten || fieldId == kApproved) {
        // Written and not written are two fields for one state, and the field just changed
        // decides. Emptying "not written" makes written true, and marking it makes written false;
        // after a change of the other two fields kWritten is read. All copies then get exactly one
        // of the two marks and keep the approval.
        bool written = fieldId == kNotWritten ? getXField(kNotWritten) != "X" : getXField(kWritten) == "X";
        filling_ = true;
        setStatusOnEveryCopy(written ? "X" : "", written ? "" : "X", getXField(kApproved) == "X" ? "X" : "");
        filling_ = false;
    }
    if (changed) {
        // A changed notification, a header field as much as a row, is neither written to file nor
        // approved any more.
        filling_ = true;
        setStatusOnEveryCopy("", "X", "");
        if (at) {
            const auto [row, k] = *at;
            // Field 5 and the kinds exclude each other in a row: filling it empties the kinds,
            // which updateRowStates then locks while the mark stands.
            if (k == 5 && !getXField(fieldId).isNull()) {
                for (std::int32_t kind = 6; kind <= 11; ++kind) {
                    setField(rowId(row, kind), RWCString());
                }
            }
            // A mark typed into a field of a row includes the row; the header fields have no such rule.
            if (k >= 2 && isNotificationMark(getXField(fieldId))) {
                setField(rowId(row, 1), RWCString("X"));
            }
        }
        filling_ = false;
        // Comes after the rules above, because the row's final texts decide which of its fields
        // can be changed.
        updateRowStates();
    }
    countKindTotals();
    modified_ = true;
    return answer;
}

std::int32_t CUPPDRAGSANMALAN_1::fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) {
    const std::int32_t answer = CRvForm::fieldClicked(fieldId, x, y);
    CReportHost* host = reportHost();
    const bool first = getCopyNo() == 1;
    if (const auto at = rowField(fieldId); at && at->second == 0) {
        const RWCString name = getXField(rowId(at->first, 4)).strip(RWCString::trailing);
        // A row without a client key raises no question, but the click on its first field is still
        // answered as handled.
        if (!getXField(rowId(at->first, 3)).isNull() &&
            box("Vill du ta bort klienten "_cp + name + "?", MB_YESNO | MB_ICONINFORMATION) == IDYES) {
            // The rows below move up, so the same link then belongs to the next client. The view
            // goes back one row instead: the link of row 1 is field 49, and 49 - 17 = 32 is the
            // key of row 0.
            removeRow(at->first);
            // The status of the first row, or the client key of the row before.
            gotoField(at->first == 0 ? kWritten : fieldId - 17);
        }
        return 1;
    }
    if (fieldId == kMarkAll) {
        // The mark itself is handled as a change.
        return 1;
    }
    if (!first && (fieldId == kFill || fieldId == kChoose || fieldId == kDeleteSaved)) {
        // Commands of the first copy only.
        return 1;
    }
    if (fieldId == kFill) {
        // The guide's last page chooses how the fill picks each client's staff member.
        if (const std::optional<CNotificationGuideChoice> chosen =
                host ? host->runNotificationGuide() : std::nullopt) {
            importAvtaladeUppdrag(chosen->fill, chosen->staff);
            askSave();
            // The filled notification is shown from its top again, at its status.
            gotoField(kWritten, 1);
        }
    } else if (fieldId == kExport) {
        exportXmlFile();
    } else if (fieldId == kPrint && host) {
        host->printForms(0, RWCString());
        // Printing hands back the base class's answer, while the other commands reach the 1 at the
        // end.
        return answer;
    } else if (fieldId == kPdf) {
        printToPdf();
    } else if (fieldId == kAdd && host) {
        CDataBase* db = host->database();
        CTextList numbers, customNos, names;
        CTextList* list = &numbers;
        RWCString chosen;
        if (db) {
            // The lists as the client chooser reads them elsewhere, by the setting of time entries.
            const int variant = reportSettings().getSettingVisaTidregistreringar();
            db->getOrgList(list, variant, 0);
            list = &customNos;
            db->getCustomNoList(list, variant, 0);
            list = &names;
            db->getNameList(list, variant, 0);
            // Avbryt leaves the form as it was; OK without a client says why nothing was added.
            if (host->chooseClient(numbers, customNos, names, chosen)) {
                // addKlient refuses a client that is already on a page, and places a new one with
                // the staff member of the copy that was clicked.
                if (!chosen.isNull()) {
                    addKlient(chosen);
                } else if (numbers.list().isEmpty()) {
                    box("Det finns ingen klient att välja i klientregistret."_cp, MB_OK | MB_ICONINFORMATION);
                } else {
                    box("Ingen klient valdes. Välj en klient i listan och tryck OK."_cp,
                        MB_OK | MB_ICONINFORMATION);
                }
            }
        }
    } else if (fieldId == kChoose) {
        chooseAndLoad();
    } else if (fieldId == kDeleteSaved) {
        deleteSavedUppdragsanmalan();
    } else if (fieldId == kSave) {
        askSave();
    } else {
        return answer;
    }
    return 1;
}
