// The three boxes that tell the user that the database failed. They show the versions that
// openDatabase read, never a connection string or a password.

#include "db/CMyADODataBase.h"

#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"

namespace {

constexpr const char* kCrLf = "\r\n";

// Both failure boxes open with this line, which puts the name in quotes exactly as the caller gave
// it.
RWCString failedIn(const RWCString& name) {
    return RWCString("Det har gått fel i funktionen '"_cp) + name + "'" + kCrLf;
}

} // namespace

// The three texts of the error pass through withoutSecrets before they are put together, because a
// provider's description can quote the connection string it was given. The version members are
// shown as they stand.
void CMyADODataBase::showComError(const _com_error& error, const RWCString& name) {
    const RWCString message = withoutSecrets(error.ErrorMessage());
    const RWCString source = withoutSecrets(RWCString(error.Source()));
    const RWCString description = withoutSecrets(RWCString(error.Description()));
    RWCString text = failedIn(name);
    text += RWCString(" Felmeddelande: ") + message + kCrLf;
    text += RWCString(" Källa: "_cp) + source + kCrLf;
    text += RWCString(" Beskrivning: ") + description + kCrLf;
    text += RWCString("--- MDAC ---") + kCrLf;
    text += RWCString("ADO Version: ") + RWCString(adoVersion_) + kCrLf;
    text += RWCString("DBMS Name: ") + RWCString(dbmsName_) + kCrLf;
    text += RWCString("DBMS Version: ") + RWCString(dbmsVersion_) + kCrLf;
    text += RWCString("OLE DB Version: ") + RWCString(oleDbVersion_) + kCrLf;
    text += RWCString("Provider Name: ") + RWCString(providerName_) + kCrLf;
    services().messageBox(text, kBoxCaption, MB_OK);
}

// For failures that come without a _com_error: there is no error text to show, so nothing needs
// masking here.
void CMyADODataBase::showError(const RWCString& name) {
    RWCString text = failedIn(name);
    text += RWCString("--- MDAC ---") + kCrLf;
    text += RWCString("ADO Version: ") + RWCString(adoVersion_) + kCrLf;
    text += RWCString("DBMS\tName: ") + RWCString(dbmsName_) + kCrLf;
    text += RWCString("DBMS\tVersion: ") + RWCString(dbmsVersion_) + kCrLf;
    text += RWCString("OLE DB Version: ") + RWCString(oleDbVersion_) + kCrLf;
    text += RWCString("Provider Name: ") + RWCString(providerName_) + kCrLf;
    services().messageBox(text, kBoxCaption, MB_OK);
}

RWCString CMyADODataBase::noContactText() {
    return RWCString("Kelmo Dizoro får inte kontakt med databasen."_cp) + kCrLf +
           "Var vänlig kontakta din databasadministratör. "_cp;
}

void CMyADODataBase::showNoContactMessage() {
    services().messageBox(noContactText(), kBoxCaption, MB_OK | MB_ICONINFORMATION);
}

// Works on its own copy in two passes: first each known secret wherever it occurs, then whatever
// still follows a "pwd=" in any letter case. "Pwd={a}}b};Server=x" becomes "Pwd=***;Server=x".
RWCString CMyADODataBase::withoutSecrets(RWCString text) const {
    for (const RWCString& secret : secrets_) {
        // An empty secret is no text to look for, so it is skipped.
        if (!secret.isNull()) {
            text.replaceAll(secret, "***");
        }
    }
    // A connection string that came back in another form still loses its password.
    for (std::size_t at = text.index("pwd=", 0, RWCString::ignoreCase); at != RW_NPOS;
         at = text.index("pwd=", at + 4, RWCString::ignoreCase)) {
        const RWCString& t = text; // reads past the end give '\0'
        const std::size_t start = at + 4;
        std::size_t end = start;
        if (t[start] == '{') {
            for (++end; end < t.length(); ++end) {
                // Inside braces a doubled "}}" stands for one brace of the password. This step and
                // the loop's own skip both, so only a single "}" ends the value.
                if (t[end] == '}' && t[end + 1] == '}') {
                    ++end;
                } else if (t[end] == '}') {
                    break;
                }
            }
            // Takes the closing brace into the masked part. Without one, end is already the text's
            // length and the whole rest is masked.
            if (end < t.length()) {
                ++end;
            }
        } else {
            // A plain value ends at the next ";" or at a carriage return, so that the lines after
            // it stay readable.
            while (end < t.length() && t[end] != ';' && t[end] != '\r') {
                ++end;
            }
        }
        // Even an empty value gets the stars, and the search goes on behind "pwd=", so the loop
        // moves forward every time and ends.
        text.replace(start, end - start, "***");
    }
    return text;
}
