/*
 * Turns error codes of the layer into thrown _com_error objects and gives the COM layer a Swedish
 * text for each code in its table. Both forms of adoRaise end in the same throw, and the
 * registration runs first, so the texts are in place before an error reaches a handler.
 */
#include "platform/ado/AdoErrors.h"
#include "platform/rw/cp1252Literal.h"

#include <mutex>

// Cheap to call again: after the first successful run call_once does nothing, also when several
// threads arrive together. Should the registration throw, the flag stays unset and the next call
// tries again.
void adoRegisterErrorMessages() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct Message {
            HRESULT hr;
            const char* text;
        };
        // Where a literal is split, a _cp suffix on one piece applies to the whole joined text.
        // The entries without the suffix contain ASCII letters only.
        const Message messages[] = {
            {adoHresult(adErrInvalidArgument),
             "Argumenten är av fel typ, utanför tillåtet intervall eller i konflikt med varandra."_cp},
            {adoHresult(adErrNoCurrentRecord),
             "BOF eller EOF är sann, eller så har den aktuella posten tagits bort."_cp},
            {adoHresult(adErrIllegalOperation), "Åtgärden är inte tillåten i det här sammanhanget."_cp},
            {adoHresult(adErrFeatureNotAvailable), "Åtgärden "_cp
                                                   "stöds inte av den här databasen."_cp},
            {adoHresult(adErrItemNotFound),
             "Det går inte att hitta objektet i samlingen med det begärda namnet eller ordningstalet."_cp},
            {adoHresult(adErrObjectClosed), "Åtgärden är inte tillåten när objektet är stängt."_cp},
            {adoHresult(adErrObjectOpen), "Åtgärden är inte tillåten när objektet är öppet."_cp},
            {adoHresult(adErrProviderNotFound), "Det går inte att hitta providern."_cp},
            {adoHresult(adErrInvalidConnection), "Anslutningen kan inte användas för den här "_cp
                                                 "åtgärden. Den är stängd eller ogiltig."_cp},
            {adoHresult(adErrCantChangeProvider), "Databasen kan inte bytas under en "
                                                  "pågående åtgärd."_cp},
            {DB_E_ERRORSINCOMMAND, "Kommandot innehåller ett eller flera fel."_cp},
            {DB_E_INTEGRITYVIOLATION, "Ett värde bryter mot en integritetsbegränsning."_cp},
            {DB_E_NOTABLE, "Tabellen finns inte."},
            {DB_E_CANTCONVERTVALUE, "Värdet kan inte konverteras till kolumnens typ."_cp},
            {DB_E_DATAOVERFLOW, "Värdet får inte plats i kolumnen."_cp},
            {DB_E_ROWCHANGED, "Raden har ändrats eller tagits bort av någon annan sedan den lästes."_cp},
            {DB_E_TIMEOUT, "Tidsgränsen för åtgärden överskreds."_cp},
            {DB_SEC_E_AUTH_FAILED, "Inloggningen misslyckades."},
            {DB_E_NOTSUPPORTED, "Åtgärden "_cp
                                "stöds inte."_cp},
        };
        for (const Message& m : messages) {
            comRegisterErrorMessage(m.hr, m.text);
        }
    });
}

// The description belongs to this one error, while the registered text is general for its code.
void adoRaise(HRESULT hr, const RWCString& description, const char* source) {
    adoRegisterErrorMessages();
    throw _com_error(hr, description, source);
}

// Maps the number to its HRESULT first: adErrItemNotFound, 3265, is thrown as 0x800A0CC1.
void adoRaise(ErrorValueEnum e, const RWCString& description, const char* source) {
    adoRaise(adoHresult(e), description, source);
}
