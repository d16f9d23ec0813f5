#pragma once
// The lists of texts: singly and doubly linked lists of RWCString pointers and their iterators.
// The lists do not own the texts; owners delete them (clearAndDestroy) before the list.

#include "platform/rw/RWCString.h"
#include "platform/rw/RWTPtrList.h"

class RWCStringSlist : public RWTPtrSlist<RWCString> {};
class RWCStringDlist : public RWTPtrDlist<RWCString> {};

class RWCStringSlistIterator : public RWTPtrSlistIterator<RWCString> {
public:
    explicit RWCStringSlistIterator(RWCStringSlist& list) : RWTPtrSlistIterator<RWCString>(list) {}
};

class RWCStringDlistIterator : public RWTPtrDlistIterator<RWCString> {
public:
    explicit RWCStringDlistIterator(RWCStringDlist& list) : RWTPtrDlistIterator<RWCString>(list) {}
};
