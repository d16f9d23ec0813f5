#pragma once
// The engagement notification as the Tax Agency's XML file uppdragsanmalan.xml: the filer, one
// member block per copy of the notification with its written client rows, built with libxml2 (so
// every value is escaped) as UTF-8 with CR LF line ends, written into a dated folder through a
// temporary file and a rename, and checked against the file's XML Schema.

#include "platform/rw/RWCString.h"

#include <array>
#include <ctime>
#include <string>
#include <vector>

// The six kinds of information a member reports, in the order of the row's fields and the file.
inline constexpr int kNotificationKinds = 6;
inline constexpr std::array<const char*, kNotificationKinds> kNotificationKindCodes = {
    "MOMS", "ARB_AVG_AVDR_SKATT", "PUNKTSKATT", "PERIODISKA_SAM", "INK_SKATT", "KU"};

// The namespace base (scheme and host) in front of the file's two namespace paths, when the setting
// uppdragsanmalan\namnrymd is blank.
inline constexpr const char* kNotificationNamespaceBase = "http://xmls.skatteverket.se";
inline constexpr const char* kNotificationFileName = "uppdragsanmalan.xml";
// The schema of the file and the one of its components that it imports, in the program folder.
inline constexpr const char* kNotificationSchemaFile = "Uppdragsanmalan.xsd";
inline constexpr const char* kNotificationComponentSchemaFile = "UppdragsanmalanKomponent.xsd";

// The filer's eight values, as the guide stores them.
struct CNotificationFiler {
    RWCString name, orgNo, address, postcode, town, contact, phone, email;
    // Whether all eight hold a text other than blanks: the file asks for each.
    bool complete() const;
};

// A mark of the notification's columns: the "X" the form writes, or the "x" a person types in its
// place. The form's totals, its rows' states and the file take the same marks.
bool isNotificationMark(const RWCString& text);

// One client row of a copy: the include mark, the client key, the de-registration mark and the
// six kind marks.
struct CNotificationRow {
    RWCString include, key, deregistered;
    std::array<RWCString, kNotificationKinds> kinds;
    // A row goes into the file when it is included and any of its marks holds a text.
    bool written() const;
};

// One copy of the notification: the reporting member's number and membership, and its rows.
struct CNotificationCopy {
    RWCString memberNo, membership;
    std::vector<CNotificationRow> rows;
};

// A person or coordination number with its century, twelve digits (born 2000 or later gets 20,
// '+' one century earlier); an organisation number keeps its ten digits. Separators and blanks are
// dropped; any other text keeps its characters apart from those.
RWCString notificationNumber(const RWCString& text);
// The creation time of the file: the time in UTC as YYYY-MM-DDThh:mm:ssZ.
std::string notificationCreatedTime(std::time_t t);
// The namespace base of the setting, or the default when it is blank.
std::string notificationNamespaceBase(const RWCString& setting);

// The whole file. Copies without a written row give no member block.
std::string notificationXml(const CNotificationFiler& filer, const std::vector<CNotificationCopy>& copies,
                            const std::string& namespaceBase, const std::string& createdTime);

// The first complaint of the file's schema (in `schemaFolder`, for the namespace base) about the
// bytes; the empty text when they conform.
std::string notificationSchemaComplaint(const std::string& bytes, const RWCString& schemaFolder,
                                        const std::string& namespaceBase);

struct CNotificationWrite {
    bool ok = false;
    RWCString path;  // the file written
    RWCString error; // why it was not, in Swedish, for the message box
};
// Writes the bytes as uppdragsanmalan.xml into "Skapad YYYYMMDD HHMMSS" (the local date and time of
// `now`) below the folder, making the missing folders; a file of the same second is replaced.
CNotificationWrite writeNotificationFile(const RWCString& folder, const std::string& bytes, std::time_t now);
