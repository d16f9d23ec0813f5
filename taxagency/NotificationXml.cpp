#include "taxagency/NotificationXml.h"

#include "core/Dates.h"
#include "core/FilesAndPaths.h"
#include "core/PersonalNo.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/WinFiles.h"
#include "platform/xml/XmlSchema.h"
#include "platform/xml/XmlStreamWriter.h"
#include "taxagency/CSruEngine.h"
#include "taxagency/FileFailure.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* kInstancePath = "/se/skatteverket/bq/instans/gemensamInformationForBeskattning/1.0";
constexpr const char* kComponentPath = "/se/skatteverket/bq/komponent/gemensamInformationForBeskattning/1.0";
constexpr const char* kSchemaInstance = "http://www.w3.org/2001/XMLSchema-instance";

bool isDigitText(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Writes the file's elements with their line ends (CR LF) and TABs.
class CNotificationBuilder {
public:
    explicit CNotificationBuilder(XmlStreamWriter& w) : w_(w) {}

    // The tags are those of the component namespace, "gebeko:" and the element's name: a text, or
    // a name the writer checked once for the tags of every client.
    template <typename Tag> void open(int tabs, const Tag& tag) {
        indent(tabs);
        w_.startElement(tag);
    }
    template <typename Tag> void value(int tabs, const Tag& tag, std::string_view text) {
        indent(tabs);
        w_.element(tag, text);
    }
    template <typename Tag> void value(int tabs, const Tag& tag, const RWCString& typed) {
        // A value typed over several lines is one line of the file, a break giving a blank as in
        // the SRU files: a break kept would reach the disk as a bare LF in a file of CR LF.
        const RWCString text = toOneLine(typed);
        // ASCII is the same in both code pages: most values (numbers, marks) need no conversion.
        if (std::all_of(text.view().begin(), text.view().end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            value(tabs, tag, text.view());
            return;
        }
        const std::string utf8 = cp1252ToUtf8(text);
        value(tabs, tag, std::string_view(utf8));
    }
    void close(int tabs) {
        indent(tabs);
        w_.endElement();
    }
    void emptyLine() { w_.layout("\r\n"); }

private:
    void indent(int tabs) {
        static constexpr std::string_view kLayouts[] = {"\r\n", "\r\n\t", "\r\n\t\t", "\r\n\t\t\t",
                                                        "\r\n\t\t\t\t"};
        w_.layout(kLayouts[tabs]);
    }
    XmlStreamWriter& w_;
};

using CheckedTag = XmlStreamWriter::Name;
const CheckedTag kMemberTag{"gebeko:UppgiftOmMedlem"};
const CheckedTag kMemberNoTag{"gebeko:UppgiftslamnarePersonnummerMedSekel"};
const CheckedTag kMembershipTag{"gebeko:Medlemsskap"};
const CheckedTag kClientTag{"gebeko:Kund"};
const CheckedTag kOrgNoTag{"gebeko:Organisationsnummer"};
const CheckedTag kDeregisteredTag{"gebeko:Avanmalan"};
const CheckedTag kKindTag{"gebeko:Uppgiftstyp"};

// The member block of a copy; nothing when none of its rows is written.
void appendMember(CNotificationBuilder& b, const CNotificationCopy& copy) {
    bool opened = false;
    for (const CNotificationRow& row : copy.rows) {
        if (!row.written()) {
            continue;
        }
        if (!opened) {
            // The block follows the one before after an empty line.
            b.emptyLine();
            b.open(1, kMemberTag);
            b.value(2, kMemberNoTag, notificationNumber(copy.memberNo));
            b.value(2, kMembershipTag, copy.membership);
            opened = true;
        }
        b.open(3, kClientTag);
        b.value(4, kOrgNoTag, notificationNumber(row.key));
        if (isNotificationMark(row.deregistered)) {
            b.value(4, kDeregisteredTag, std::string_view("JA"));
        } else {
            for (std::size_t k = 0; k < kNotificationKinds; ++k) {
                if (isNotificationMark(row.kinds[k])) {
                    b.value(4, kKindTag, std::string_view(kNotificationKindCodes[k]));
                }
            }
        }
        b.close(3);
    }
    if (opened) {
        b.close(1);
    }
}

std::string escapedAttribute(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

// The column shows both as marked: dropping the lower-case one would leave a kind the user marked
// out of the file without a word.
bool isNotificationMark(const RWCString& text) {
    return text == "X" || text == "x";
}

bool CNotificationFiler::complete() const {
    // A value of blanks only is as missing as an empty one.
    for (const RWCString* v : {&name, &orgNo, &address, &postcode, &town, &contact, &phone, &email}) {
        if (v->strip(RWCString::both).isNull()) {
            return false;
        }
    }
    return true;
}

bool CNotificationRow::written() const {
    if (include.isNull()) {
        return false;
    }
    return !deregistered.isNull() ||
           std::any_of(kinds.begin(), kinds.end(), [](const RWCString& k) { return !k.isNull(); });
}

RWCString notificationNumber(const RWCString& text) {
    std::string digits;
    for (char c : text.view()) {
        if (c != '-' && c != '+' && c != ' ') {
            digits += c;
        }
    }
    // Ten digits of a person or coordination number get their century from the separator typed
    // (none reads as '-'); organisation numbers and twelve-digit numbers stand as they are.
    if (digits.size() == 10 && isDigitText(digits) && (isPersonalNo(text) || isSamordningsnummer(text))) {
        const bool plus = text.view().find('+') != std::string_view::npos;
        const RWCString dashed = formatPersonalNo(RWCString(digits));
        return toSruNumber(plus ? RWCString(digits.substr(0, 6) + "+" + digits.substr(6)) : dashed);
    }
    return RWCString(digits);
}

std::string notificationCreatedTime(std::time_t t) {
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

std::string notificationNamespaceBase(const RWCString& setting) {
    std::string base = cp1252ToUtf8(setting.strip(RWCString::both));
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    return base.empty() ? std::string(kNotificationNamespaceBase) : base;
}

std::string notificationXml(const CNotificationFiler& filer, const std::vector<CNotificationCopy>& copies,
                            const std::string& namespaceBase, const std::string& createdTime) {
    XmlStreamWriter w(true);
    // About what a client with two kinds takes, so that the file is built in one buffer.
    std::size_t rows = 0;
    for (const CNotificationCopy& copy : copies) {
        rows += copy.rows.size();
    }
    w.reserve(2048 + 256 * rows);
    CNotificationBuilder b(w);
    const std::string instance = namespaceBase + kInstancePath;
    w.layout("\r\n");
    w.startElement("gebein:Uppdragsanmalan");
    // The schema location is the pair of namespace and schema file, a line end between them.
    w.attribute("xsi:schemaLocation", instance + "\n" + kNotificationSchemaFile);
    w.attribute("xmlns:xsi", kSchemaInstance);
    w.attribute("xmlns:gebein", instance);
    w.attribute("xmlns:gebeko", namespaceBase + kComponentPath);

    b.open(1, "gebeko:Filinlamnare");
    b.value(2, "gebeko:Skapad", std::string_view(createdTime));
    b.value(2, "gebeko:Orgnr", notificationNumber(filer.orgNo));
    b.value(2, "gebeko:Namn", filer.name);
    b.value(2, "gebeko:Kontaktperson", filer.contact);
    b.value(2, "gebeko:Adress", filer.address);
    RWCString postcode;
    for (char c : filer.postcode.view()) {
        if (c != ' ') {
            postcode.append(c);
        }
    }
    b.value(2, "gebeko:Postnummer", postcode);
    b.value(2, "gebeko:Postort", filer.town);
    b.value(2, "gebeko:Telefon", filer.phone);
    b.value(2, "gebeko:Email", filer.email);
    b.close(1);
    for (const CNotificationCopy& copy : copies) {
        appendMember(b, copy);
    }
    b.close(0);
    // The writer gives the empty text when a step failed; the buffer is handed on, not copied.
    return w.finish();
}

std::string notificationSchemaComplaint(const std::string& bytes, const RWCString& schemaFolder,
                                        const std::string& namespaceBase) {
    const std::string folder = winSystemPath(schemaFolder);
    const std::string main = folder + "/" + kNotificationSchemaFile;
    if (namespaceBase == kNotificationNamespaceBase) {
        return xmlSchemaComplaint(bytes, main);
    }
    // Another base gives the schemas other target namespaces: a copy of both with that base.
    std::string temp = (std::filesystem::temp_directory_path() / "kelmo-xsd-XXXXXX").string();
    if (!::mkdtemp(temp.data())) {
        return "schemat kan inte förberedas";
    }
    std::string complaint;
    for (const char* file : {kNotificationSchemaFile, kNotificationComponentSchemaFile}) {
        const win::FileContents source = win::readWholeFile(folder + "/" + file);
        if (source.status != win::FileContents::Ok) {
            complaint = "schemat " + folder + "/" + file + " kan inte läsas";
            break;
        }
        std::string text = source.bytes;
        const std::string from = kNotificationNamespaceBase;
        const std::string to = escapedAttribute(namespaceBase);
        for (std::size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
        if (!win::replaceFileAtomically(temp + "/" + file, text)) {
            complaint = "schemat kan inte förberedas";
            break;
        }
    }
    if (complaint.empty()) {
        complaint = xmlSchemaComplaint(bytes, temp + "/" + kNotificationSchemaFile);
    }
    std::error_code ignored;
    std::filesystem::remove_all(temp, ignored);
    return complaint;
}

CNotificationWrite writeNotificationFile(const RWCString& folder, const std::string& bytes, std::time_t now) {
    CNotificationWrite result;
    const std::tm local = localTimeOf(now);
    char name[96];
    std::snprintf(name, sizeof name, "/Skapad %04d%02d%02d %02d%02d%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    const RWCString target = joinPath(folder, name);
    // Within the same second the folder is there already: only a new one is made, folder by folder.
    const bool madeHere = !pathExists(target);
    if (madeHere) {
        errno = 0;
        createFolderPath(target);
        const int folderError = errno != 0 ? errno : EACCES;
        if (!pathExists(target)) {
            result.error =
                "Mappen "_cp + target + " kan inte skapas: "_cp + win::fileErrorText(folderError) + "."_cp;
            return result;
        }
    }
    result.path = joinPath(target, RWCString("/") + kNotificationFileName);
    errno = 0;
    if (CTaxFileFailureScope::fails(kNotificationFileName, CTaxFileFailureScope::Writing)) {
        errno = ENOSPC;
    } else if (win::replaceFileAtomically(winSystemPath(result.path), bytes, 0644)) {
        result.ok = true;
        return result;
    }
    const int fileError = errno != 0 ? errno : EIO;
    result.error =
        "Filen "_cp + result.path + " kan inte skrivas: "_cp + win::fileErrorText(fileError) + "."_cp;
    // A folder made for the file goes with it; one that held a file of the same second stays.
    if (madeHere) {
        ::rmdir(winSystemPath(target).c_str());
    }
    return result;
}
