#include "platform/ado/AdoErrors.h"

#include <mutex>

void adoRegisterErrorMessages() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct Message {
            HRESULT hr;
            const char* text;
        };
        const Message messages[] = {
            {adoHresult(adErrInvalidArgument),
             "Argumenten \xE4r av fel typ, utanf\xF6r till\xE5tet intervall eller i konflikt med varandra."},
            {adoHresult(adErrNoCurrentRecord),
             "BOF eller EOF \xE4r sann, eller s\xE5 har den aktuella posten tagits bort."},
            {adoHresult(adErrIllegalOperation),
             "\xC5tg\xE4rden \xE4r inte till\xE5ten i det h\xE4r sammanhanget."},
            {adoHresult(adErrFeatureNotAvailable), "\xC5tg\xE4rden st\xF6"
                                                   "ds inte av den h\xE4r databasen."},
            {adoHresult(adErrItemNotFound),
             "Det g\xE5r inte att hitta objektet i samlingen med det beg\xE4rda namnet eller ordningstalet."},
            {adoHresult(adErrObjectClosed),
             "\xC5tg\xE4rden \xE4r inte till\xE5ten n\xE4r objektet \xE4r st\xE4ngt."},
            {adoHresult(adErrObjectOpen),
             "\xC5tg\xE4rden \xE4r inte till\xE5ten n\xE4r objektet \xE4r \xF6ppet."},
            {adoHresult(adErrProviderNotFound), "Det g\xE5r inte att hitta providern."},
            {adoHresult(adErrInvalidConnection), "Anslutningen kan inte anv\xE4ndas f\xF6r den h\xE4r "
                                                 "\xE5tg\xE4rden. Den \xE4r st\xE4ngd eller ogiltig."},
            {adoHresult(adErrCantChangeProvider), "Databasen kan inte bytas under en p\xE5g\xE5"
                                                  "ende \xE5tg\xE4rd."},
            {DB_E_ERRORSINCOMMAND, "Kommandot inneh\xE5ller ett eller flera fel."},
            {DB_E_INTEGRITYVIOLATION, "Ett v\xE4rde bryter mot en integritetsbegr\xE4nsning."},
            {DB_E_NOTABLE, "Tabellen finns inte."},
            {DB_E_CANTCONVERTVALUE, "V\xE4rdet kan inte konverteras till kolumnens typ."},
            {DB_E_DATAOVERFLOW, "V\xE4rdet f\xE5r inte plats i kolumnen."},
            {DB_E_ROWCHANGED,
             "Raden har \xE4ndrats eller tagits bort av n\xE5gon annan sedan den l\xE4stes."},
            {DB_E_TIMEOUT, "Tidsgr\xE4nsen f\xF6r \xE5tg\xE4rden \xF6verskreds."},
            {DB_SEC_E_AUTH_FAILED, "Inloggningen misslyckades."},
            {DB_E_NOTSUPPORTED, "\xC5tg\xE4rden st\xF6"
                                "ds inte."},
        };
        for (const Message& m : messages)
            comRegisterErrorMessage(m.hr, m.text);
    });
}

void adoRaise(HRESULT hr, const RWCString& description, const char* source) {
    adoRegisterErrorMessages();
    throw _com_error(hr, description, source);
}

void adoRaise(ErrorValueEnum e, const RWCString& description, const char* source) {
    adoRaise(adoHresult(e), description, source);
}
