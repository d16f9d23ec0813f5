#include "taxagency/CSruEngine.h"

#include "core/Dates.h"
#include "core/FilesAndPaths.h"
#include "core/NumberText.h"
#include "core/PersonalNo.h"
#include "core/ProgramYear.h"
#include "core/ReferenceTablesTaxOffices.h"
#include "core/SwedishText.h"
#include "forms/model/CFormCollection.h"
#include "forms/model/CFormItem.h"
#include "forms/model/CPrivatePart.h"
#include "forms/model/CTqForm.h"
#include "forms/model/FieldTypes.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/WinFiles.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

// The field kinds whose value is their text; the others (the numbers) give their value.
constexpr std::uint32_t kTextKinds = 0xF00060F1;
constexpr std::int32_t kMainForm = 300;
// The tax office's first address line, the contact, the phone, the client rows and the two
// planned dates of the deferral form.
constexpr int kTaxOfficeField = 95;
constexpr int kContactField = 7;
constexpr int kPhoneField = 3;
constexpr int kFirstRowField = 10;
constexpr int kLastRowField = 82;
constexpr int kRowStep = 4;
constexpr int kFirstDateField = 98;
constexpr int kSecondDateField = 99;
// The file names as the format spells them.
constexpr char kBlanketterFile[] = "BLANKETTER.ANST";

RWCString numberText(double value) {
    return doubleToString(value, 0);
}

RWCString formType(std::int32_t formNo) {
    return formNo == 110 || formNo == 111 || formNo == 112 ? RWCString("ANST") : RWCString();
}

// The name and extension of a file name given with or without a folder.
RWCString filePart(const RWCString& fileName) {
    RWCString drive, folder, title, extension;
    splitPath(fileName, drive, folder, title, extension);
    return title + extension;
}

bool isWritableFolder(const RWCString& folder) {
    WinFileInfo info;
    return winFileInfo(folder, info) && info.isFolder && ::access(winSystemPath(folder).c_str(), W_OK) == 0;
}

} // namespace

RWCString sruProgramText() {
    return RWCString("Kelmo Dizoro ") + kProgramVersionText + " Ostvall";
}

RWCString toOneLine(const RWCString& text) {
    if (text.view().find_first_of("\r\n") == std::string_view::npos) {
        return text;
    }
    std::string out;
    out.reserve(text.length());
    const std::string_view in = text.view();
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '\r' && i + 1 < in.size() && in[i + 1] == '\n') {
            continue; // CR LF is one break, and the LF gives its blank
        }
        out += in[i] == '\r' || in[i] == '\n' ? ' ' : in[i];
    }
    return RWCString(std::move(out));
}

RWCString toSruText(const RWCString& text) {
    const auto control = [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7F;
    };
    if (std::none_of(text.view().begin(), text.view().end(), control)) {
        return text;
    }
    std::string out = toOneLine(text).std();
    std::replace_if(out.begin(), out.end(), control, ' ');
    return RWCString(std::move(out));
}

RWCString cutToLength(const RWCString& text, int limit) {
    const auto keep = static_cast<std::size_t>(limit > 0 ? limit - 1 : 0);
    return text.length() > keep ? text(0, keep) : text;
}

RWCString toSruNumber(const RWCString& text) {
    if (text.isNull()) {
        return text;
    }
    // Ten digits without a separator are read as the dashed form: the century tests know only the
    // eleven characters with '-' or '+'.
    const bool bare = text.length() == 10 && std::all_of(text.view().begin(), text.view().end(), isDigit);
    const RWCString dashed = bare ? formatPersonalNo(text) : text;
    const bool plus = hasCenturyPlus(dashed) != 0;
    const bool thisCentury = isShortNoOfThisCentury(dashed) != 0;
    RWCString prefix;
    if (isPersonalNo(text)) {
        prefix = plus ? "19" : thisCentury ? "20" : "19";
    } else if (isSamordningsnummer(text)) {
        prefix = plus ? "18" : thisCentury ? "20" : "19";
    } else {
        prefix = "16";
    }
    return prefix + removeDash(text);
}

CSruEngine::CSruEngine(const RWCString& folder, const RWCString& fileName, const CPrivatePart* privatePart,
                       const CFormCollection* forms, std::int32_t append)
    : folder_(folder), fileName_(append ? RWCString(kBlanketterFile) : filePart(fileName)),
      privatePart_(privatePart), forms_(forms) {
    path_ = joinPath(folder_, "/" + fileName_);
    if (forms_ && findFormNoInGroup(*forms_, 1) == kMainForm) {
        mainFormNo_ = kMainForm;
    }
    open_ = isWritableFolder(folder_);
    if (!open_) {
        ok_ = 0;
        return;
    }
    if (append) {
        const win::FileContents existing = win::readWholeFile(winSystemPath(path_));
        if (existing.status == win::FileContents::Ok) {
            previous_ = existing.bytes;
        } else if (existing.status == win::FileContents::Unreadable) {
            // What the file holds cannot be kept: nothing is written over it.
            ok_ = 0;
            open_ = false;
        }
    }
}

CSruEngine::~CSruEngine() = default;

void CSruEngine::setMedielev(RWCString orgNo, RWCString name, RWCString streetAddress, RWCString postcode,
                             RWCString town) {
    orgNo_ = std::move(orgNo);
    name_ = std::move(name);
    streetAddress_ = std::move(streetAddress);
    postcode_ = std::move(postcode);
    town_ = std::move(town);
}

void CSruEngine::setMedielevContact(RWCString department, RWCString contact, RWCString email,
                                    RWCString telephone, RWCString fax) {
    department_ = std::move(department);
    contact_ = std::move(contact);
    email_ = std::move(email);
    telephone_ = std::move(telephone);
    fax_ = std::move(fax);
}

std::int32_t CSruEngine::isReady() const {
    return privatePart_ && forms_ && open_ && ok_ ? 1 : 0;
}

void CSruEngine::writeLine(const RWCString& text) {
    // A line of the file ends only where the writer ends it: a break inside a value would cut the
    // line in two for the reader, and another control byte is no text of the line.
    content_ += toSruText(text).std();
    content_ += "\r\n";
}

void CSruEngine::writeKeyValue(const RWCString& key, const RWCString& value, int limit) {
    const RWCString line = toSruText(value);
    writeLine(key + " " + (limit > 0 ? cutToLength(line, limit) : line));
}

bool CSruEngine::store() {
    if (!open_ || !ok_) {
        ok_ = 0;
        return false;
    }
    if (!win::replaceFileAtomically(winSystemPath(path_), previous_ + content_, 0644)) {
        ok_ = 0;
        return false;
    }
    return true;
}

// --- INFO.ANST. ---

void CSruEngine::writeDataDescription() {
    writeLine("#DATABESKRIVNING_START");
    writeLine("#PRODUKT ANST");
    writeLine("#SKAPAD " + getToday() + " " + getCurrentTime());
    writeLine("#PROGRAM " + sruProgramText());
}

void CSruEngine::writeFileName(const RWCString& name, const std::string* formFile) {
    // Named only when the form file is there and begins as an SRU file does.
    win::FileContents forms;
    if (formFile) {
        forms.status = win::FileContents::Ok;
        forms.bytes = *formFile;
    } else {
        forms = win::readWholeFile(winSystemPath(joinPath(folder_, RWCString("/") + kBlanketterFile)));
    }
    const std::string& bytes = forms.bytes;
    if (forms.status == win::FileContents::Ok && bytes.size() >= 2 && bytes[0] == '#' &&
        (std::isalpha(static_cast<unsigned char>(bytes[1])) != 0)) {
        writeLine("#FILNAMN " + name);
    }
    writeLine("#DATABESKRIVNING_SLUT");
}

void CSruEngine::writeMedielev() {
    writeLine("#MEDIELEV_START");
    writeLine("#ORGNR " + toSruNumber(orgNo_));
    writeKeyValue("#NAMN", name_, 30);
    if (!streetAddress_.isNull()) {
        writeKeyValue("#ADRESS", streetAddress_, 30);
    }
    writeLine("#POSTNR " + removeBlanks(postcode_));
    writeKeyValue("#POSTORT", town_, 15);
    const struct {
        const char* key;
        const RWCString& value;
        int limit;
    } optional[] = {{"#AVDELNING", department_, 30},
                    {"#KONTAKT", contact_, 30},
                    {"#EMAIL", email_, 50},
                    {"#TELEFON", telephone_, 15},
                    {"#FAX", fax_, 15}};
    for (const auto& line : optional) {
        if (!line.value.isNull()) {
            writeKeyValue(line.key, line.value, line.limit);
        }
    }
    writeLine("#MEDIELEV_SLUT");
}

std::int32_t CSruEngine::buildInfo(const std::string* formFile) {
    writeDataDescription();
    writeFileName("BLANKETTER.ANST", formFile);
    writeMedielev();
    return open_ && ok_ ? 1 : 0;
}

std::int32_t CSruEngine::writeInfo() {
    return buildInfo() == 1 && store() ? 1 : 0;
}

// --- BLANKETTER.ANST. ---

RWCString CSruEngine::getField(std::int32_t fieldId, std::int32_t copyNo) const {
    const std::int32_t form = formNoOfFieldId(fieldId);
    const std::int32_t pageKey = pageNoOfFieldId(fieldId);
    const std::int32_t fieldNo = fieldNoOfFieldId(fieldId);
    auto missing = [&](const char* what) {
        services().messageBox(RWCString("getField anropas med icke existerande ") + what +
                                  formatFieldLocation(pageKey, copyNo, fieldNo),
                              "Rovanta", MB_OK | MB_ICONINFORMATION);
        return RWCString();
    };
    const CFormItem* item = forms_ ? forms_->findForm(form, copyNo) : nullptr;
    if (!item) {
        return missing("blankett.");
    }
    const CPageItem* page = item->findPage(pageKey);
    if (!page) {
        return missing("sidanummer.");
    }
    const CFieldItem* field = page->findField(fieldNo);
    if (!field) {
        return missing("fältnummer."_cp);
    }
    return (field->Type & kTextKinds) != 0 ? field->Text : numberText(field->Value);
}

void CSruEngine::writeFormStart(std::int32_t form) {
    formWritten_ = 1;
    writeLine("#BLANKETT " + formType(form));
    writeLine("#IDENTITET " + toSruNumber(privatePart_->PersonNo) + " " + getToday() + " " +
              getCurrentTime());
    writeKeyValue("#NAMN", privatePart_->Name, 30);
}

int CSruEngine::taxOfficeNumberOf(const RWCString& officeName) const {
    // The office is the one chosen: the row whose whole number the stored number is, of several
    // the one whose name field 95 holds; without such a row the row whose name is field 95
    // exactly. A number that only begins another office's ("1" of 14800) names none, and two
    // offices whose names begin alike are two.
    adrListVRowModel offices(4, 113, "SKADRADB.ARR", "2");
    const RWCString stored = trimRight(trimLeft(taxOfficeNumber));
    const RWCString name = trimRight(officeName);
    int byNumber = 0;
    int byName = 0;
    for (int row = 1; row <= offices.rowCount(); ++row) {
        const RWCString number = trimRight(trimLeft(offices.cellText(4, row)));
        const bool named = !name.isNull() && trimRight(offices.cellText(1, row)) == name;
        if (!stored.isNull() && number == stored) {
            if (byNumber == 0 || named) {
                byNumber = stringToInt(number);
            }
            if (named) {
                break;
            }
        } else if (named && byName == 0) {
            byName = stringToInt(number);
        }
    }
    return byNumber != 0 ? byNumber : byName;
}

void CSruEngine::writeUppgiftText(int code, const RWCString& text) {
    const bool date = code == 15 || code == 16;
    if (!text.isNull() || date) {
        writeLine("#UPPGIFT " + numberText(code) + " " + (text.isNull() ? RWCString("0") : text));
    }
}

void CSruEngine::writeUppgiftNumber(int code, double number) {
    if (number != 0) {
        writeLine("#UPPGIFT " + numberText(code) + " " + numberText(number));
    }
}

namespace {

// The copies of the form as getFirstCopy and getNextCopy visit them (ascending, each number once),
// found in one pass over the document: an application of many thousand clients has many hundred
// copies, and a step from copy to copy searches them all.
std::vector<std::int32_t> copiesInOrder(const CFormCollection& forms, std::int32_t formNo) {
    std::vector<std::int32_t> copies;
    for (const auto& form : forms.forms()) {
        if (form->FormNo == formNo) {
            copies.push_back(form->MultNo);
        }
    }
    std::sort(copies.begin(), copies.end());
    copies.erase(std::unique(copies.begin(), copies.end()), copies.end());
    // The visit ends at copy 0, as getNextCopy's answer 0 ends it.
    copies.erase(std::find(copies.begin(), copies.end(), 0), copies.end());
    return copies;
}

} // namespace

void CSruEngine::writeUppgifter(std::int32_t form, std::int32_t copyNo) {
    const auto id = [form](int field) { return form * 1000000 + field; };
    writeUppgiftNumber(1, taxOfficeNumberOf(getField(id(kTaxOfficeField), copyNo)));
    writeUppgiftText(2, getField(id(kContactField), copyNo));
    writeUppgiftText(3, getField(id(kPhoneField), copyNo));
    for (const std::int32_t copy : copiesInOrder(*forms_, form)) {
        for (int field = kFirstRowField; field <= kLastRowField; field += kRowStep) {
            const RWCString row = getField(id(field), copy);
            if (!row.isNull()) {
                writeLine("#UPPGIFT 4 " + toSruNumber(row));
            }
        }
    }
    writeUppgiftText(15, getField(id(kFirstDateField), copyNo));
    writeUppgiftText(16, getField(id(kSecondDateField), copyNo));
}

void CSruEngine::writeFormEnd() {
    writeLine("#BLANKETTSLUT");
}

void CSruEngine::writeFileEnd() {
    if (formWritten_) {
        writeLine("#FIL_SLUT");
    }
}

std::int32_t CSruEngine::writeForm(std::int32_t moreFollow) {
    return buildForm(moreFollow) == 1 && store() ? 1 : 0;
}

std::int32_t CSruEngine::buildForm(std::int32_t moreFollow) {
    if (!isReady()) {
        ok_ = 0;
        return 0;
    }
    // The application is the deferral form's copies, wherever the document keeps its main form:
    // the form block needs the form, not the client form 300 in series 1.
    if (const std::int32_t copy = forms_->getFirstCopy(formNo); copy != 0) {
        writeFormStart(formNo);
        writeUppgifter(formNo, copy);
        writeFormEnd();
        if (moreFollow == 0) {
            writeFileEnd();
        }
    }
    if (content_.empty() || !formWritten_) {
        ok_ = 0;
        return 0;
    }
    return 1;
}
