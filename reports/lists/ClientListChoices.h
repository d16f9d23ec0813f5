#pragma once
// What the client lists share: their choice lists (program, staff, status, sort) and the conditions
// the choices put on a list's statement. Staff initials and program keys compare without regard to
// letter case on both engines (the Swedish collation of both ignores it), and a NULL staff member
// counts as the empty one, so that the empty choice lists the clients without a staff member.

#include "db/TableOps.h"
#include "platform/rw/RWCString.h"
#include "platform/rw/RWCStringList.h"

#include <initializer_list>

namespace clientlists {

// The choice texts of the lists.
extern const char* const kAllStaff;        // "Alla handläggare"
extern const char* const kAllDeclarations; // "Alla deklarationer"
extern const char* const kSruFiled;        // "SRU lämnad"
extern const char* const kByKey;           // "Organisationsnummer"

// Appends new copies of the texts to a choice list, whose owner takes them over.
void appendChoices(RWCStringDlist* list, std::initializer_list<const char*> texts);
// "Alla handläggare", the empty entry, then the initials of the staff register in text order (asked
// twice when the first answer is no list; without one only the first two).
void appendStaffChoices(RWCStringDlist* list);
// The status choices of the tax-return lists, from "Alla deklarationer" to "SRU lämnad".
void appendStatusChoices(RWCStringDlist* list);

// A statement under construction: its text and the values bound to its marks.
struct CListStatement {
    RWCString text;
    BoundValues values;

    void add(const char* condition, const RWCString& value) {
        text += condition;
        values.emplace_back(value);
    }
};

// " AND" the program key of the program choice ("Kelmo Skatt" when not listed).
void addProgramCondition(CListStatement& statement, const RWCString& programChoice);
// The staff choice: nothing for "Alla handläggare", else the clients whose staff member is it.
void addStaffCondition(CListStatement& statement, const RWCString& staffChoice);
// The status choice: nothing for "Alla deklarationer" or the empty text, "SRU lämnad" the clients
// whose SRU file is filed, any other the clients of that status (a NULL status counts as started).
void addStatusCondition(CListStatement& statement, const RWCString& statusChoice);

// A column's text as a number (0 for the empty text).
double numberOf(const RWCString& text);

} // namespace clientlists
