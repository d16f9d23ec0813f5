/*
 * Turns a choice of the print dialogs into a print kind and title, gathers the forms that kind
 * prints, and names the output file. buildPrintCollection walks series of the document through
 * CCollector, which has each accepted form copied into a separate collection and puts the print
 * mark on the copy, never on the document's own form. It then usually rewrites the kind to Marked,
 * the kind for which isPrintable looks for marked forms of serie 1. makeOutputFileName works apart
 * from this, from the last print's title, the page, the client's record and the settings.
 */
#include "yearwork/PrintRequests.h"

#include "core/CProgramSettings.h"
#include "core/FilesAndPaths.h"
#include "core/NumberText.h"
#include "core/SwedishText.h"
#include "db/CBasinfoRec.h"
#include "db/CMyADODataBase.h"
#include "forms/model/CFormCollection.h"
#include "forms/model/FieldTypes.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/win/WinFiles.h"
#include "reports/FormCatalogue.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

// Searched by the first number alone, so that number must stay unique: reportChoice returns the
// first match. Kind and title are what reportRequest passes on.
constexpr CReportChoice kReportChoices[] = {
    {110, printkind::AddressList, "Adresslista", {145, 0}, {20, 0}},
    {111, printkind::PhoneList, "Telefonlista", {140, 0}, {20, 0}},
    {112, printkind::Comment, "Kommentar", {150, 0}, {20, 0}},
    {113, printkind::ClientSheet, "Specifik klient", {190, 0}, {20, 0}},
    {114, printkind::ClientList, "Klientförteckning"_cp, {130, 0}, {0, 0}},
    {115, printkind::SubmittedDeferrals, "Inlämnade anstånd"_cp, {132, 0}, {3, 0}},
    {116, printkind::Staff, "Handläggare"_cp, {120, 0}, {0, 0}},
    {117, printkind::MainForms, "Huvudblanketter", {160, 0}, {20, 0}},
    {118, printkind::AllProgramsStatus, "Status alla program", {180, 0}, {20, 0}},
    {119, printkind::StatusReport, "Dovorudtatus", {0, 0}, {0, 0}},
    {120, printkind::Labels, "Etiketter", {200, 201}, {50, 40}},
    {121, printkind::TaxAgencyLabels, "Etikett, SKV", {205, 206}, {50, 40}},
    {122, printkind::CoverLetters, "Följebrev"_cp, {212, 0}, {20, 0}},
    {123, printkind::ClientContacts, "Kontakt med klient", {0, 0}, {0, 0}},
    {124, printkind::Diagram, "Diagram", {500, 0}, {20, 0}},
};

// The pages whose print files are named by a label of their own and the client's key.
struct CLabelledFile {
    std::int32_t pageKey;
    const char* label;
    // Only a print without a name: a named checklist of the page gets a file of its own by the
    // general rule, so that a client's checklists never write over each other's file.
    bool unnamedOnly;
};

// The label becomes part of the file name, so changing one makes later prints miss the file they
// used to replace. A page key must stand here once, since the search in makeOutputFileName lets
// the last match win.
constexpr CLabelledFile kLabelledFiles[] = {
    {180000, "Status alla program ", false}, {190000, "Status enskilt program ", false},
    {220000, "Uppdragsbrev 1", false},       {230000, "Uppdragsbrev 2", false},
    {802000, "Materiallista", true},         {820000, "Redovisning ", false},
};

bool oneOf(std::int32_t value, std::initializer_list<std::int32_t> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The forms of a serie in enclosure order (forms of one number in the order the document holds
// them).
std::vector<const CFormItem*> serieForms(const CFormCollection& collection, std::int32_t serieNo) {
    // The pointers belong to the collection and hold only as long as its forms do. Enclosure
    // numbers 3, 1, 3 come out as 1, 3, 3, and the two threes keep their order only because the
    // sort is stable.
    std::vector<const CFormItem*> forms;
    for (const auto& f : collection.forms()) {
        if (f->SerieNo == serieNo) {
            forms.push_back(f.get());
        }
    }
    std::stable_sort(forms.begin(), forms.end(), [](const CFormItem* a, const CFormItem* b) {
        return a->EnclNoInternal < b->EnclNoInternal;
    });
    return forms;
}

// The print mark of form 814's and 830's family: bit of the form's type word.
constexpr std::uint32_t kPrintMark = FORM_PRINT_MARK;

// Holds references only, so the document, the copier and the target must outlive it. The document
// and the target must be two collections: a fresh walk clears the target and would otherwise
// destroy the forms it is about to read.
class CCollector {
public:
    CCollector(const CFormCollection& document, const CFormCopier& copier, CFormCollection& printed)
        : document_(document), copier_(copier), printed_(printed) {}

    // Walks the serie and takes each form that `take` accepts; `fresh` starts a new collection,
    // `keepSerie` leaves the copies in their serie (then serie 1 already).
    template <class Take> void walk(std::int32_t serieNo, bool fresh, bool keepSerie, Take take) {
        // Cleared before any form is tested, so a fresh walk that accepts nothing leaves the
        // collection empty, whatever earlier walks gathered.
        if (fresh) {
            printed_.clear();
        }
        for (const CFormItem* form : serieForms(document_, serieNo)) {
            if (!take(*form)) {
                continue;
            }
            // The copier may be empty. Its result is not returned but looked up in the target by
            // form and copy number, and a form not found there is passed over without an error.
            if (copier_) {
                copier_(document_, form->FormNo, form->MultNo, printed_);
            }
            CFormItem* copy = printed_.findForm(form->FormNo, form->MultNo);
            if (!copy) {
                continue;
            }
            copy->Type |= kPrintMark;
            // The new enclosure number is taken before the serie is changed; otherwise the copy's
            // old number would count in the maximum. With serie 1 ending at 4, a copy that had
            // number 9 becomes 5, not 10.
            if (!keepSerie && copy->SerieNo != 1) {
                copy->EnclNoInternal = lastEnclosureOfSerie1() + 1;
                copy->SerieNo = 1;
            }
        }
    }

private:
    // Gives 0 when serie 1 is empty, so the first copy moved there gets number 1.
    std::int32_t lastEnclosureOfSerie1() const {
        std::int32_t last = 0;
        for (const auto& f : printed_.forms()) {
            if (f->SerieNo == 1) {
                last = std::max(last, f->EnclNoInternal);
            }
        }
        return last;
    }

    const CFormCollection& document_;
    const CFormCopier& copier_;
    CFormCollection& printed_;
};

// A name part that comes from outside: without folder separators, so that it names a file only.
RWCString fileNamePart(const RWCString& text) {
    RWCString part = replaceChar(text, '/', ' ');
    part = replaceChar(part, '\\', ' ');
    // A part that is only one or two dots would name a folder, so it becomes the empty text; "a/b"
    // has already become "a b".
    return part == "." || part == ".." ? RWCString() : part;
}

// The client's own document folder when it is a plain absolute path, else none.
RWCString clientFolder(const RWCString& folder) {
    // The empty test must come first, as the next one reads the first character.
    if (folder.isNull() || folder[0] != '/') {
        return RWCString();
    }
    RWCString plain = folder;
    // "/srv/a//" becomes "/srv/a" before the comparison below; the length test keeps a lone "/"
    // from being emptied.
    while (plain.length() > 1 && plain.endsWith("/")) {
        plain = plain(0, plain.length() - 1);
    }
    // A folder that winFullPath would write differently is refused, and the caller then falls back
    // to the data folder.
    return winFullPath(plain) == plain ? plain : RWCString();
}

// Reads from copy 1 of the form. A missing form, page or field gives the empty text, the same as
// an empty field.
RWCString fieldText(const CFormCollection& document, std::int32_t fieldId) {
    const CFormItem* form = document.findForm(formNoOfFieldId(fieldId), 1);
    const CPageItem* page = form ? form->findPage(pageNoOfFieldId(fieldId)) : nullptr;
    const CFieldItem* field = page ? page->findField(fieldNoOfFieldId(fieldId)) : nullptr;
    return field ? field->Text : RWCString();
}

} // namespace

// The pointer leads into the constant table, so it stays valid and must not be freed; an unknown
// choice gives null.
const CReportChoice* reportChoice(int choice) {
    for (const CReportChoice& c : kReportChoices) {
        if (c.choice == choice) {
            return &c;
        }
    }
    return nullptr;
}

// An unknown choice still returns a request with the copies set, but kind and title keep the
// defaults of CPrintRequest.
CPrintRequest reportRequest(int choice, std::int32_t copies) {
    CPrintRequest request;
    request.copies = copies;
    if (const CReportChoice* c = reportChoice(choice)) {
        request.kind = c->kind;
        request.title = c->title;
    }
    return request;
}

CPrintRequest formChoiceRequest(int choice, std::int32_t copies) {
    CPrintRequest request;
    request.copies = copies;
    switch (choice) {
    case printchoice::AllForms:
        request.kind = printkind::AllForms;
        request.title = "Samtliga blanketter";
        break;
    case printchoice::DeferralSpread:
        request.kind = printkind::DeferralSpread;
        request.title = "Anståndsfördelning"_cp;
        break;
    case printchoice::AllDeferralForms:
        request.kind = printkind::AllDeferralForms;
        request.title = "Alla blanketter av 2604";
        break;
    default:
        break;
    }
    return request;
}

// Forms 110 to 112 share one title and ignore the page text; any other form gets "blankett "
// followed by it.
RWCString oneFormTitle(std::int32_t formNo, const RWCString& pageText) {
    return formNo >= 110 && formNo <= 112 ? RWCString("Alla blanketter av 2604") : "blankett " + pageText;
}

// The last member returned is true only for a form without an entry: 125 gives DeferralSpread, no
// report and false, while 818 falls through to OneForm, no report and true.
CPrintMenuPreset printMenuPreset(std::int32_t formNo) {
    using namespace printchoice;
    struct Entry {
        std::int32_t form;
        int formChoice;
        int reportChoice;
    };
    // The cover letters' forms (210, 211, 213) print as the report of letters: the form choice
    // takes no letter form.
    static constexpr Entry kPresets[] = {
        {500, NoForms, 124}, {120, NoForms, 116}, {125, DeferralSpread, NoReports},
        {130, NoForms, 114}, {132, NoForms, 115}, {140, NoForms, 111},
        {145, NoForms, 110}, {150, NoForms, 112}, {160, NoForms, 117},
        {180, NoForms, 118}, {190, NoForms, 113}, {200, NoForms, 120},
        {205, NoForms, 121}, {210, NoForms, 122}, {211, NoForms, 122},
        {212, NoForms, 122}, {213, NoForms, 122},
    };
    for (const Entry& e : kPresets) {
        if (e.form == formNo) {
            return {e.formChoice, e.reportChoice, false};
        }
    }
    return {OneForm, NoReports, true};
}

// The form, copy and page arguments count only for OneForm and Pages. Marked and AllForms look at
// serie 1 alone, which is why the collector moves its copies there. Kinds not listed are never
// printable as they stand.
bool isPrintable(const CFormCollection& collection, std::int32_t kind, std::int32_t formNo,
                 std::int32_t copyNo, std::int32_t pageKey) {
    switch (kind) {
    case printkind::Marked:
        return std::any_of(collection.forms().begin(), collection.forms().end(),
                           [](const auto& f) { return f->SerieNo == 1 && (f->Type & kPrintMark) != 0; });
    case printkind::AllForms:
        return std::any_of(collection.forms().begin(), collection.forms().end(),
                           [](const auto& f) { return f->SerieNo == 1; });
    case printkind::OneForm:
        return collection.findForm(formNo, copyNo) != nullptr;
    case printkind::Pages: {
        const CFormItem* form = collection.findForm(formNo, copyNo);
        return form && form->findPage(pageKey);
    }
    default:
        return false;
    }
}

// `kind` is both input and output. A kind outside the list returns false with `kind` and `printed`
// untouched. True means only that the kind was accepted, not that a form was found. The order of
// the blocks decides the result: a fresh walk drops what was gathered before it, the others add to
// it.
bool buildPrintCollection(const CFormCollection& document, std::int32_t& kind, std::int32_t formNo,
                          std::int32_t firstPageKey, std::int32_t shownCopy, const CFormCopier& copier,
                          CFormCollection& printed) {
    using namespace printkind;
    if (!oneOf(kind,
               {OneForm, Pages, AllDeferralForms, ClientList, Staff, DeferralSpread, Labels, StatusReport,
                MainForms, PhoneList, AddressList, Comment, TaxAgencyLabels, SubmittedDeferrals, CoverLetters,
                ClientSheet, ClientContacts, AllProgramsStatus, Diagram})) {
        return false;
    }
    // Kept apart because `kind` is overwritten before returning, while the tests below must go on
    // asking for what was requested.
    const std::int32_t requested = kind;
    const auto catalogue = [requested](const CFormItem& f) {
        return formMatchesPrintChoice(static_cast<std::uint32_t>(requested), f.FormNo);
    };
    const auto sameForm = [&](const CFormItem& f) { return catalogue(f) && f.FormNo == formNo; };
    CCollector collect(document, copier, printed);

    collect.walk(1, true, true, catalogue);
    if (firstPageKey == 121000) {
        collect.walk(3, true, false, sameForm);
    }
    if (firstPageKey == 133000) {
        collect.walk(20, true, false, sameForm);
    }
    if (oneOf(firstPageKey, {110000, 112000, 111000, 100000, 100005})) {
        collect.walk(1, true, true, sameForm);
        collect.walk(2, true, false, sameForm);
    }
    // Adds to what is gathered so far and goes by form number without asking the catalogue. Of
    // form 814 only the copy on screen is taken: with copies 1 to 3 and shownCopy 2, copy 2 alone.
    // Every copy of the other forms is taken.
    if ((requested == OneForm || requested == Pages) &&
        oneOf(firstPageKey,
              {818000, 121000, 220000, 220005, 230000, 230005, 451000, 820000, 452000, 830000,
               453000, 803000, 802000, 804000, 807000, 810000, 809000, 808000, 800000, 806000,
               811000, 812000, 813000, 137000, 136000, 814000, 151000, 815000, 817000, 816000})) {
        collect.walk(60, false, false, [&](const CFormItem& f) {
            return f.FormNo == formNo && (f.FormNo != 814 || f.MultNo == shownCopy);
        });
    }
    if (oneOf(requested, {Labels, StatusReport, PhoneList, AddressList, Comment, TaxAgencyLabels})) {
        collect.walk(20, true, false, catalogue);
    }
    // Returns here so that the kind becomes Marked even for page key 100005, which the last step
    // would leave unchanged.
    if (requested == AllDeferralForms) {
        collect.walk(2, true, false, catalogue);
        kind = Marked;
        return true;
    }
    if (oneOf(requested, {SubmittedDeferrals, MainForms, ClientList, Staff})) {
        collect.walk(3, true, false, catalogue);
    }
    if (requested == Labels || requested == TaxAgencyLabels) {
        collect.walk(40, true, false, catalogue);
    }
    // Not fresh, so the forms of serie 20 follow those already gathered: after enclosures 1 to 3
    // the first one becomes 4.
    if (oneOf(requested,
              {CoverLetters, ClientSheet, ClientContacts, AllProgramsStatus, Diagram, OneForm, Pages})) {
        const bool oneForm = requested == OneForm || requested == Pages;
        collect.walk(20, false, false,
                     [&](const CFormItem& f) { return oneForm ? sameForm(f) : catalogue(f); });
    }
    // Named pages print those pages; every other request the forms it marked.
    if (requested != Pages && firstPageKey != 100005) {
        kind = Marked;
    }
    return true;
}

// Without a last title the page's own title names the file in the data folder and no client is
// looked up. Otherwise the first that applies decides: a page label, the client's own folder, a
// name together with a key, and last the title alone.
RWCString makeOutputFileName(CMyADODataBase& database, CProgramSettings& settings,
                             const CFormCollection& document, const RWCString& lastPrintTitle,
                             std::int32_t pageKey, COutputExtension extension, const RWCString& clientKey,
                             const RWCString& givenName) {
    const RWCString ext = extension == COutputExtension::Pdf   ? RWCString(".pdf")
                          : extension == COutputExtension::Xml ? RWCString(".xml")
                                                               : RWCString();
    const RWCString dataFolder = settings.getSettingMapparData();
    if (lastPrintTitle.isNull()) {
        return joinFolderAndName(dataFolder, fileNamePart(formNoToTitle(pageKey)), ext);
    }
    RWCString drive, folder, title, extensionPart;
    // Only the title part is used; the folder and extension of the last print do not affect where
    // this one goes.
    splitPath(lastPrintTitle, drive, folder, title, extensionPart);
    const RWCString baseTitle = fileNamePart(toLowerSwedish(title));

    RWCString key = clientKey;
    RWCString name = givenName;
    // The client checklists: printed from the menu, the page's own client and checklist name, so
    // that one client's file never replaces another's.
    const bool checklist = oneOf(pageKey, {802000, 804000, 807000, 808000, 809000, 810000});
    // A key from the caller wins; the page's field is read only when none was given.
    if (key.isNull() && pageKey == 190000) {
        key = fieldText(document, 190000011);
    } else if (key.isNull() && pageKey == 180000) {
        key = fieldText(document, 180000011);
    } else if (key.isNull() && checklist) {
        // Field ids are the page key times 1000 plus the field number: 802000 gives 802000010 here
        // and 802000913 for the name. A page key above 2147482 could overflow the 32-bit number.
        key = fieldText(document, pageKey * 1000 + 10);
    }
    if (name.isNull() && checklist) {
        name = fieldText(document, pageKey * 1000 + 913);
    }
    // The record is looked up with the key as entered, less its blanks; cleaning it for the file
    // name must wait until afterwards, or a key with a slash would be changed before the search.
    const CBasinfoRec client = database.getRecord(_bstr_t(removeBlanks(key)));
    const RWCString ownFolder = clientFolder(client.text(CBasinfoRec::ExtraText1));
    const RWCString target = ownFolder.isNull() ? dataFolder : ownFolder;
    key = fileNamePart(key);

    const char* label = nullptr;
    for (const CLabelledFile& file : kLabelledFiles) {
        // The name may by now come from the page's field, so a material list (802000) with a name
        // filled in there skips its label and goes by the general rule.
        if (file.pageKey == pageKey && (!file.unnamedOnly || name.isNull())) {
            label = file.label;
        }
    }
    if (label) {
        return joinFolderAndName(target, RWCString(label) + " " + key, ext);
    }
    // A checklist's title is its client's key: the key stands once in its name.
    const RWCString named =
        fileNamePart(name) + (baseTitle == toLowerSwedish(key) ? RWCString() : " " + baseTitle) + " " + key;
    if (!ownFolder.isNull()) {
        return joinFolderAndName(ownFolder, named, ext);
    }
    // A named print in the shared data folder carries its client's key, so that two clients'
    // documents of one name are two files.
    if (!name.isNull() && !key.isNull()) {
        return joinFolderAndName(dataFolder, named, ext);
    }
    return joinFolderAndName(dataFolder, baseTitle, ext);
}
