#pragma once
// The start-up's own boxes and questions about the database, shown through the services.

#include "platform/rw/RWCString.h"

// What the user chose when the database could not be reached.
enum class CUnreachableChoice { TryAgain, ChangeSettings, Quit };

// "Kelmo Dizoro får inte kontakt med databasen." with the engine's reason (when there is one),
// and the choice: "Försök igen", "Ändra inställningar" or "Avsluta" (also a box closed without
// a button).
CUnreachableChoice askDatabaseUnreachable(const RWCString& reason);
// Whether to import last year's database; true for yes.
bool askImportPreviousYear();
