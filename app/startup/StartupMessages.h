#pragma once
// The start-up's own boxes and questions about the database, shown through the services.

class CProgramSettings;

// "Kelmo Dizoro får inte kontakt med databasen." with the hint about missing components and the
// maker's web address (WMain::showDatabaseUnreachableMessage).
void showDatabaseUnreachableMessage(CProgramSettings& settings);
// "Kelmo Dizoro får inte kontakt med databasen." and that the program now ends
// (WMain::showDatabaseExitMessage).
void showDatabaseExitMessage();
// Whether to import last year's database; true for yes.
bool askImportPreviousYear();
