/*
 * Puts the start-up's two database questions to the user through the services and turns the
 * pressed button into a value the steps branch on. It keeps no state: asking again after a failed
 * attempt is the caller's loop.
 */
#include "app/startup/StartupMessages.h"

#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"

#include <initializer_list>

namespace {

RWCString lines(std::initializer_list<RWCString> parts) {
    RWCString text;
    // A flag, not a test for empty text, so that an empty first part still gets its line break;
    // "a", "", "b" gives a, a blank line, b.
    bool first = true;
    for (const RWCString& part : parts) {
        text += (first ? "" : "\r\n") + part;
        first = false;
    }
    return text;
}

} // namespace

CUnreachableChoice askDatabaseUnreachable(const RWCString& reason) {
    RWCString text = "Kelmo Dizoro får inte kontakt med databasen."_cp;
    // A probe that fails without an exception leaves no reason; the gap is then left out too.
    if (!reason.isNull()) {
        text += "\r\n\r\n" + reason;
    }
    text += "\r\n\r\nVill du försöka igen, ändra databasinställningarna eller avsluta programmet?"_cp;
    const int chosen = services().chooseButton(
        text, kBoxCaption, {"Försök igen"_cp, "Ändra inställningar"_cp, "Avsluta"}, MB_ICONWARNING);
    // The cases are positions in the button list above, so both must change together; any other
    // result quits.
    switch (chosen) {
    case 0:
        return CUnreachableChoice::TryAgain;
    case 1:
        return CUnreachableChoice::ChangeSettings;
    default:
        return CUnreachableChoice::Quit;
    }
}

bool askImportPreviousYear() {
    return services().messageBox(
               lines(
                   {"Vill du importera föregående års databas?  "_cp,
                    "(Vi rekommenderar att man gör det om man haft Kelmo Dizoro föregående år "_cp,
                    "och vill få in de klienter man haft registrerade föregående år till aktuellt år)."_cp,
                    "",
                    "OBS! Har nya basuppgifter tillkommit eller ändrats i något av årets program, gör en "_cp
                    "'import av basuppgifter...' EFTER import av fjolårets databas."_cp}),
               kBoxCaption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}
