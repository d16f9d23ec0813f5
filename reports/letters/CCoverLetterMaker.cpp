/*
 * Writes cover letters as copies of form 211, one for each client, by merging a template's lines
 * with client, firm and date values. writeLetters removes the old copies, reads what the letters
 * have in common once, and then for each client makes the copy, sets the current client and fills
 * the fields. mergeTemplateLine works on that current client, so it must be set before a line is
 * merged. run_ holds the common values for the length of a run. A missing visiting time is asked
 * for in a dialog during the merge and stored with the client.
 */
#include "reports/letters/CCoverLetterMaker.h"

#include "reports/FormCatalogue.h"
#include "reports/ReportSettings.h"
#include "reports/letters/LetterTexts.h"

#include "core/Dates.h"
#include "db/CDataBase.h"
#include "db/CMall.h"
#include "db/TableOps.h"
#include "forms/model/CFieldItem.h"
#include "forms/model/CFormCollection.h"
#include "forms/model/CFormItem.h"
#include "forms/model/CPageItem.h"
#include "forms/model/FieldTypes.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"

#include <atomic>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr std::int32_t kLetterForm = 211;
constexpr std::int32_t kVisitingColumnWidth = 99;
constexpr const char* kNoTown = "Ort saknas. Ange under sökandens uppg."_cp;

bool isDigit(char c) {
    // isdigit is undefined for negative values, which a plain char can hold for letters such as å,
    // hence the cast.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

RWCString cut(const RWCString& text, std::size_t length) {
    return text.length() > length ? text(0, length) : text;
}

// The text fields of one letter's page, found once for the letter's writes. A field that is not a
// text field of that page is written through setField, which names the misuse.
class CLetterFields {
public:
    // The page is looked up here once and kept as a pointer, so the copy must exist before this
    // object is made and stay while it is used. When the copy or page is not found, page_ is null
    // and the writes go through setField.
    CLetterFields(CTqForm& form, std::int32_t copyNo) : form_(form), copyNo_(copyNo) {
        const CFormItem* item = form.collection().findForm(kLetterForm, copyNo);
        page_ = item ? item->findPage(kLetterForm * 1000) : nullptr;
    }
    template <class Text> void set(std::int32_t fieldId, Text&& text) {
        // Field 211000208 gives 211000 when divided by 1000, which is this page, and the remainder
        // 208 is the number looked up on it. An id of another page fails the first test and takes
        // the setField path.
        CFieldItem* field =
            page_ && fieldId / 1000 == kLetterForm * 1000 ? page_->findField(fieldId % 1000) : nullptr;
        if (field && isTextValuedType(field->Type)) {
            field->setPlainText(std::forward<Text>(text));
        } else {
            form_.setField(fieldId, std::forward<Text>(text), copyNo_);
        }
    }

private:
    CTqForm& form_;
    std::int32_t copyNo_;
    const CPageItem* page_;
};

} // namespace

// The columns are taken by position, so the query behind the row must select them in the order of
// this array. A shorter row leaves the remaining members empty, and extra columns are ignored.
CLetterClient letterClientOf(const std::vector<RWCString>& row) {
    CLetterClient c;
    RWCString* values[] = {&c.personalNo, &c.name,    &c.customNo,     &c.streetAddress, &c.city,
                           &c.zipCode,    &c.country, &c.visitingDate, &c.visitingTime};
    for (std::size_t i = 0; i < std::size(values) && i < row.size(); ++i) {
        *values[i] = row[i];
    }
    return c;
}

void appendChoice(RWCStringDlist* list, const RWCString& text) {
    if (list) {
        list->append(new RWCString(text));
    }
}

// Empty values give no line, so the number of lines varies with the firm data. Without labelled
// the number and telephone stand bare, while the contact person keeps its label in both cases.
std::vector<RWCString> firmSenderLines(bool labelled) {
    CProgramSettings s = reportSettings();
    std::vector<RWCString> lines;
    auto offer = [&](const RWCString& label, const RWCString& value) {
        if (!value.isNull()) {
            lines.push_back((labelled ? label : RWCString()) + value);
        }
    };
    offer(RWCString(), s.getSettingBasuppgifterNamn());
    offer("Orgnr: ", s.getSettingBasuppgifterOrganisationsnummer());
    offer("Tel: ", s.getSettingBasuppgifterTelefonnummer());
    // The firm's postal line: the stored one, or the postcode and town the firm data keep.
    RWCString postal = s.getSettingBasuppgifterAdress2();
    if (postal.isNull()) {
        // The strip removes the joining blank when one part is missing: an empty postcode and
        // "Umeå" give "Umeå", and two empty parts give an empty text.
        postal = (s.getSettingBasuppgifterPostnummer() + " " + s.getSettingBasuppgifterPostort())
                     .strip(RWCString::both);
    }
    // The postal line appears only together with the first address line; without that line both
    // are left out.
    if (!s.getSettingBasuppgifterAdress1().isNull()) {
        lines.push_back(s.getSettingBasuppgifterAdress1() + " " + postal);
    }
    if (!s.getSettingBasuppgifterKontaktperson().isNull()) {
        lines.push_back("Kontaktperson: " + s.getSettingBasuppgifterKontaktperson());
    }
    return lines;
}

CMyADODataBase* CCoverLetterMaker::database() const {
    CReportHost* host = reportHost();
    return host ? host->database() : nullptr;
}

// The stored town wins; otherwise it is cut out of the postal line. In "123 45 Umeå" the loop
// stops at index 6 after five digits, and the rest, stripped, is "Umeå".
RWCString CCoverLetterMaker::firmTown(const RWCString& postort, const RWCString& postalLine) {
    const RWCString town = postort.strip(RWCString::both);
    if (!town.isNull()) {
        return town;
    }
    // Five digits, a blank allowed after the third, then the town.
    const RWCString line = postalLine.strip(RWCString::both);
    std::size_t i = 0;
    int digits = 0;
    while (i < line.length() && digits < 5) {
        if (isDigit(line[i])) {
            ++digits;
            ++i;
        } else if (line[i] == ' ' && digits == 3) {
            ++i;
        } else {
            break;
        }
    }
    // A sixth digit means that the number is no postcode, and a line ending after the digits has
    // no town; both give the empty text.
    if (digits != 5 || i >= line.length() || isDigit(line[i])) {
        return RWCString();
    }
    return line(i, line.length() - i).strip(RWCString::both);
}

// A line is replaced only when the whole of it equals a placeholder, letter case included: "Namn"
// becomes the client's name, while "Namn:" is returned unchanged.
RWCString CCoverLetterMaker::mergeTemplateLine(const RWCString& line) {
    // Every line of every letter is looked at: compared as views, whose lengths differ at once.
    const std::string_view text = line.view();
    if (text == "Kundnr") {
        return client_.customNo;
    }
    if (text == "Personnummer") {
        return client_.personalNo;
    }
    if (text == "Namn") {
        return client_.name;
    }
    if (text == "Adress") {
        return client_.streetAddress;
    }
    if (text == "Postnummer och ort") {
        return client_.zipCode + " " + client_.city;
    }
    if (text == "Land") {
        return client_.country;
    }
    const bool today = text == "Dagens datum";
    const bool townAndDate = text == "Ort och dagens datum";
    if (today || townAndDate || text == std::string_view("Användarnamn"_cp)) {
        // Inside a run the stored values are used, so its letters carry the same date even past
        // midnight. Outside one they are computed for this call, and ownValues keeps them alive
        // for the reference below.
        const std::optional<CRunValues> ownValues = run_ ? std::nullopt : std::optional(runValues());
        const CRunValues& values = run_ ? *run_ : *ownValues;
        if (today) {
            return values.today;
        }
        return townAndDate ? values.townAndDate : values.userName;
    }
    if (text == "Datum och tid") {
        return visitingTimeSentence();
    }
    return line;
}

CCoverLetterMaker::CRunValues CCoverLetterMaker::runValues() const {
    CProgramSettings settings = reportSettings();
    CRunValues values;
    values.today = todayDashed();
    values.userName = settings.getSettingAnvandarinfoAnvandarNamn();
    const RWCString town =
        firmTown(settings.getSettingBasuppgifterPostort(), settings.getSettingBasuppgifterAdress2());
    // With a town the text reads like "Umeå, 2024-05-03"; without one the notice stands alone,
    // with no date.
    values.townAndDate = town.isNull() ? RWCString(kNoTown) : town + ", " + values.today;
    return values;
}

// Stored values "20240503" and "10:30" give "den 2024-05-03 klockan 10:30." If either is missing,
// the user is asked, and without a host the result is empty.
RWCString CCoverLetterMaker::visitingTimeSentence() {
    const RWCString& stored = client_.visitingDate;
    const RWCString date = stored.length() == 8 ? ymdToDashed(stored) : stored;
    const RWCString& time = client_.visitingTime;
    // A time field that shows only its colon, or nothing, holds no time.
    if (!date.isNull() && !time.isNull() && time != ":") {
        // Made in one text: every letter of a run asks for it.
        constexpr std::string_view kDen = "den ", kKlockan = " klockan ";
        std::string sentence;
        sentence.reserve(kDen.size() + date.length() + kKlockan.size() + time.length() + 1);
        sentence.append(kDen).append(date.view()).append(kKlockan).append(time.view()).push_back('.');
        return RWCString(std::move(sentence));
    }
    CReportHost* host = reportHost();
    if (visitingTimeDeclined_ || !host) {
        return RWCString();
    }
    RWCString typedDate, typedTime;
    if (!host->runVisitingTimeDialog("Kundnr: " + client_.customNo, "Namn: " + client_.name, typedDate,
                                     typedTime)) {
        // Cancelling is remembered, so while the flag is set no further dialog opens and the line
        // stays empty.
        visitingTimeDeclined_ = true;
        return RWCString();
    }
    storeVisitingTime(typedDate, typedTime);
    // The sentence uses the text as typed, whether or not it could be stored.
    return "den " + typedDate + " klockan " + typedTime + ".";
}

void CCoverLetterMaker::storeVisitingTime(const RWCString& date, const RWCString& time) {
    CMyADODataBase* db = database();
    // Without a database nothing is stored, and the letter still gets the typed values.
    if (!db) {
        return;
    }
    // Only the two columns change, so that what another user changed of the client stays.
    db->runOperation("storeVisitingTime", [&] {
        COwnConnection connection(*db);
        if (connection.isOpen()) {
            // The date goes to ExtraText7 and the time to ExtraText6; the values follow the order
            // of the question marks, with the client's number last.
            connection.execute("UPDATE BASINFO SET ExtraText7 = ?, ExtraText6 = ? WHERE PersonalNo = ?",
                               {_variant_t(cut(date, kVisitingColumnWidth)),
                                _variant_t(cut(time, kVisitingColumnWidth)), _variant_t(client_.personalNo)});
        }
    });
}

void CCoverLetterMaker::ensureLetter(std::int32_t copyNo) {
    if (formExists(kLetterForm, copyNo)) {
        return;
    }
    if (CReportHost* host = reportHost()) {
        host->addForm(kLetterForm, copyNo);
    }
    // The host gets the first chance to add the copy; the direct call covers a missing host or one
    // that did not add it.
    if (!formExists(kLetterForm, copyNo)) {
        addForm(kLetterForm, copyNo, 0, 0, formNoToGroup(1, kLetterForm), 0);
    }
}

void CCoverLetterMaker::writeLettersShowingProgress(const CMall& mall,
                                                    const std::vector<CLetterClient>& clients, double found,
                                                    bool emptyFirst208, bool logo) {
    services().runLongWork("Skapar följebrev"_cp, "Om du avbryter skapas inga fler följebrev."_cp,
                           [&](const std::atomic<bool>& cancel, const CServices::LongWorkProgress& progress) {
                               writeLetters(mall, clients, found, emptyFirst208, logo,
                                            [&](const RWCString& text, float percent) {
                                                progress(text, percent);
                                                // The cancel flag is turned round, since
                                                // writeLetters goes on while this returns true.
                                                // Letters finished before the cancel stay in the
                                                // document.
                                                return !cancel.load();
                                            });
                           });
}

void CCoverLetterMaker::writeLetters(const CMall& mall, const std::vector<CLetterClient>& clients,
                                     double found, bool emptyFirst208, bool logo,
                                     const std::function<bool(const RWCString& text, float percent)>& goOn) {
    // The copy numbers are collected before anything is removed, because getNextCopy steps on from
    // a copy that must still exist. Removal then runs from the last one found to the first.
    std::vector<std::int32_t> copies;
    for (std::int32_t c = getFirstCopy(kLetterForm); c != 0; c = getNextCopy(kLetterForm, c)) {
        copies.push_back(c);
    }
    for (auto c = copies.rbegin(); c != copies.rend(); ++c) {
        removeForm(kLetterForm, *c);
    }
    // Copy 1 is made even for an empty client list, so that the count field below has a form to
    // stand on.
    ensureLetter(1);
    // The count belongs to the first letter; the loop writes 0 into this field on the later ones.
    setField(211000606, clients.empty() ? 0.0 : found, 1);
    // From here until the reset at the end, mergeTemplateLine takes its date, town and user name
    // from run_.
    run_ = runValues();
    const RWCString logoPath = logo ? reportSettings().getSettingUtskriftLogoFil() : RWCString();
    const RWCString closing = letterText("foljebrev.avslutning");
    // The template's lines are the same for every letter: read once.
    std::vector<RWCString> lines;
    lines.reserve(kTemplateLines);
    for (std::int32_t line = 1; line <= kTemplateLines; ++line) {
        lines.push_back(mall.textAt(static_cast<std::size_t>(line)));
    }
    std::int32_t letter = 0;
    // The progress text of each letter, made in one text that keeps its room from letter to letter.
    const RWCString progressLead = "Följebrev till "_cp;
    RWCString progress = progressLead;
    for (const CLetterClient& client : clients) {
        // Cutting back to the lead removes the previous client's name before the next is appended.
        progress.resize(progressLead.length());
        progress.append(client.name);
        // Asked before the letter is made, so a cancel leaves no half-filled copy. As letter still
        // counts the finished ones, four clients report 0, 25, 50 and 75 percent.
        if (goOn &&
            !goOn(progress, 100.0F * static_cast<float>(letter) / static_cast<float>(clients.size()))) {
            break;
        }
        ++letter;
        ensureLetter(letter);
        // Must come before the merge, which would otherwise fill in the previous client's data.
        setCurrentClient(client);
        if (letter > 1) {
            setField(211000606, 0.0, letter);
        }
        // Made after ensureLetter, because the constructor looks up the page of this copy.
        CLetterFields fields(*this, letter);
        // Later letters always get this field emptied; the first keeps its content unless
        // emptyFirst208 is set.
        if (letter > 1 || emptyFirst208) {
            fields.set(211000208, RWCString());
        }
        fields.set(kLetterClientKeyField, client.personalNo);
        for (std::int32_t line = 1; line <= kTemplateLines; ++line) {
            fields.set(kLetterForm * 1000000 + templateLineField(line),
                       mergeTemplateLine(lines[static_cast<std::size_t>(line - 1)]));
        }
        // With logo off the path is empty, and writing it clears the field.
        fields.set(211000700, logoPath);
        fields.set(211000040, closing);
    }
    // Dropping the values makes a later merge outside a run read the date and settings afresh.
    run_.reset();
}
