#pragma once
// The register's search: the clients whose name, person or organisation number or customer number
// contains a text, letter case aside (Swedish letters included), in the order of that column, read
// once by a new search and walked hit by hit by the searches that continue it.

#include "platform/rw/RWCString.h"

#include <cstddef>
#include <vector>

class CMyADODataBase;

class CClientSearch {
public:
    // The searched column: 0 Name, 1 PersonalNo, 2 CustomNo (any other number: CustomNo).
    enum Field { kName = 0, kPersonalNo = 1, kCustomNo = 2 };

    // A new search: the hits of the text; the first hit's client key, or empty when there is none
    // (or the query failed, after the database's box).
    RWCString start(CMyADODataBase& database, int field, const RWCString& word);
    // The next hit of the last new search; empty after the last one and before any search.
    RWCString next();

    // The LIKE pattern that finds the text anywhere, its wildcards and the escape taken literally.
    static RWCString containsPattern(const RWCString& word);

private:
    std::vector<RWCString> hits_;
    std::size_t position_ = 0;
};
