// The main tax form of a program row was once stored as its name; the form codes took its place.

#include "db/CMyADODataBase.h"
#include "platform/rw/cp1252Literal.h"

void CMyADODataBase::updateMainFormCodes() {
    const char* const statements[] = {
        "UPDATE APPDATA SET MainForm = 'INK1' WHERE MainForm = 'Allmän självdeklaration'"_cp,
        "UPDATE APPDATA SET MainForm = 'INK2' WHERE MainForm = 'Bolagsdeklaration'",
        "UPDATE APPDATA SET MainForm = 'INK3' WHERE MainForm = 'Stiftelsedeklaration'",
        "UPDATE APPDATA SET MainForm = 'INK4' WHERE MainForm = 'Handelsbolagsdeklaration'",
    };
    for (const char* statement : statements) {
        executeQuestion(statement, RWCString());
    }
}
