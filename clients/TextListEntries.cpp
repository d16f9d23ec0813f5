/*
 * Copies the texts a list points to into a vector by value; a null list gives an empty vector.
 */
#include "clients/TextListEntries.h"

#include "core/CTextList.h"

std::vector<RWCString> textsOf(const CTextList& list) {
    std::vector<RWCString> texts;
    for (const RWCString* text : list.list()) {
        texts.push_back(*text);
    }
    return texts;
}

std::vector<RWCString> textsOf(const CTextList* list) {
    return list ? textsOf(*list) : std::vector<RWCString>();
}
