#pragma once
// The firm's reminder texts as the two reminder dialogs keep them: the rows of the schedule in
// STATUS read whole with their positions, the fifteen texts saved together with what their change
// means for every client's reminder rows in PAMINNELSESTATUS, in one transaction, and one client's
// rows of a reminder removed in every year. Each operation has a connection of its own and shows
// the database error box naming itself when it fails.

#include "db/CMyADODataBase.h"

#include <vector>

// One position of the firm's reminder schedule: STATUS.Rad, Paminnelse and Intervall.
struct CReminderText {
    int position = 0;
    RWCString text;
    RWCString interval;
};

// A position as the reminder texts dialog saves it: the text it showed when it was loaded, the text
// it holds now and the interval of its row.
struct CReminderTextChange {
    int position = 0;
    RWCString previousText;
    RWCString text;
    RWCString interval;
};

// The schedule's rows whose Rad is a position 1 ... 15, in position order, each text whole (a
// colon in it included). Empty after a failure ("getPaminnelseTexter").
std::vector<CReminderText> getPaminnelseTexter(CMyADODataBase& database);

// Writes each position's text and interval into STATUS (adding the row of a position it lacks) and
// carries each changed text to the clients' rows of its interval, in every year: they take the new
// text, or are removed when the new text is empty. Texts of one interval that change places move
// their clients' rows with them; a text that another position of the same interval keeps
// unchanged keeps its clients' rows. All or nothing: true once committed, false after the
// box ("setPaminnelseTexter").
bool setPaminnelseTexter(CMyADODataBase& database, const std::vector<CReminderTextChange>& positions);

// Removes the client's rows of the reminder (its text and interval) in every year; true when the
// statement ran ("deletePaminnelseKund").
bool deletePaminnelseKund(CMyADODataBase& database, const RWCString& key, const RWCString& text,
                          const RWCString& interval);
