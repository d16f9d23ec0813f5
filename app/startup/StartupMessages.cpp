#include "app/startup/StartupMessages.h"

#include "core/CProgramSettings.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"

#include <initializer_list>

namespace {

RWCString lines(std::initializer_list<RWCString> parts) {
    RWCString text;
    bool first = true;
    for (const RWCString& part : parts) {
        text += (first ? "" : "\r\n") + part;
        first = false;
    }
    return text;
}

} // namespace

void showDatabaseUnreachableMessage(CProgramSettings& settings) {
    services().messageBox(lines({"Kelmo Dizoro får inte kontakt med databasen."_cp,
                                 "Har ni Win95/Win98/WinNT så är en trolig orsak att "_cp,
                                 "vissa komponenter saknas i Windows.",
                                 "Dessa komponenter kan finnas på våra installations CD "_cp,
                                 "Alternativt kan de hämtas från vår hemsida "_cp +
                                     settings.getSettingInternetHemsidaAdress() + " ",
                                 "där man laddar hem program."_cp}),
                          "Dizoro", MB_OK | MB_ICONINFORMATION);
}

void showDatabaseExitMessage() {
    services().messageBox(
        lines({"Kelmo Dizoro får inte kontakt med databasen."_cp,
               "Var vänlig kontakta din databasadministratör. "_cp, "Programmet kommer nu att avslutas."}),
        "Dizoro", MB_OK | MB_ICONINFORMATION);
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
               "Dizoro", MB_YESNO | MB_ICONQUESTION) == IDYES;
}
