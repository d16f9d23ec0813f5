#pragma once
// What the to-do list (form 451) and the notes lists (forms 452 and 453) do alike: the staff and
// client choices of copy 1, the staff member's name, and the two pictures of every row, which open
// the row's note in the note dialog or delete it after a question. The lists differ in their
// columns, their filters and what the list shows after a deletion.

#include "reports/CRvForm.h"
#include "reports/PagedList.h"

#include "core/CTextList.h"
#include "platform/rw/RWCString.h"
#include "platform/rw/RWCStringList.h"
#include "platform/rw/cp1252Literal.h"

#include <cstdint>
#include <functional>

class CMyADODataBase;

namespace notelists {

inline constexpr const char* kAllStaff = "Alla handläggare"_cp;
inline constexpr const char* kAllClients = "Alla klienter";

// The numbers in row 0 of a row's edit picture, its delete picture and its note's key.
inline constexpr std::int32_t kEditPicture = 10;
inline constexpr std::int32_t kDeletePicture = 11;
inline constexpr std::int32_t kNoteKey = 620;

// The main window's database object, or null.
CMyADODataBase* hostDatabase();

// Appends copies of the texts, the empty ones too unless `skipEmpty`.
void appendTexts(RWCStringDlist& list, const CTextList& texts, bool skipEmpty);
// "Alla handläggare", the empty entry, then the initials of the staff register.
void appendStaffChoices(RWCStringDlist& list, CMyADODataBase& database);
// "Alla klienter", then the clients' names (a client without a name is left out).
void appendClientChoices(RWCStringDlist& list, CMyADODataBase& database);

// The name of the staff member of the initials ("" for initials the register lacks).
RWCString staffMemberName(CMyADODataBase& database, const RWCString& initials);

// What a click on a field of a list of notes did.
enum class CNoteRowClick {
    None,    // the field is no picture of a row
    Handled, // a row's picture: its note was edited, or a row without a note was clicked
    Deleted, // a row's note was deleted
};
// A row's edit picture opens its note in the note dialog (a row without a note does nothing), then
// `refill` reads the list anew; its delete picture deletes the note after the question, then
// `refill`. A note changed or deleted marks the other lists of notes not computed.
CNoteRowClick clickNoteRow(CRvForm& form, const CPagedList& list, CMyADODataBase& database,
                           std::int32_t fieldId, const std::function<void()>& refill);

// What a row's picture does, as its help over it and a screen reader say it: "Ändra notering" or
// "Ta bort notering"; "" for another field and for a row without a note.
RWCString noteRowPictureHelp(CRvForm& form, const CPagedList& list, std::int32_t fieldId);

// The form's answers for the pictures of its rows: a hover is 1 where a click acts, and the help
// text is what the click does. `answer` is the base class's, which any other field keeps.
std::int32_t noteRowPictureHover(CRvForm& form, const CPagedList& list, std::int32_t fieldId,
                                 std::int32_t answer);
std::int32_t noteRowPictureHelpText(CRvForm& form, const CPagedList& list, std::int32_t fieldId,
                                    RWCString* text, std::int32_t answer);

} // namespace notelists
