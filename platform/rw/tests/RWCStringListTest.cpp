#include "platform/rw/RWCStringList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The texts of a list in order, joined by commas.
template <class List> std::string joined(const List& list) {
    std::string out;
    for (const RWCString* s : list) {
        out += (out.empty() ? "" : ",") + s->std();
    }
    return out;
}

// Owns what a test appends, as the lists' owners do.
struct OwnedDlist {
    RWCStringDlist list;
    ~OwnedDlist() { list.clearAndDestroy(); }
};

TEST(RWCStringList, BuildsAndFindsByValue) {
    OwnedDlist o;
    RWCStringDlist& l = o.list;
    EXPECT_TRUE(l.isEmpty());
    EXPECT_EQ(l.first(), nullptr);
    EXPECT_EQ(l.last(), nullptr);
    EXPECT_EQ(l.removeFirst(), nullptr);

    l.append(new RWCString("b"));
    l.prepend(new RWCString("a"));
    l.insert(new RWCString("d"));
    l.insertAt(2, new RWCString("c"));
    l.insertAt(99, new RWCString("e"));
    EXPECT_EQ(joined(l), "a,b,c,d,e");
    EXPECT_EQ(l.entries(), 5u);
    EXPECT_EQ(*l.first(), "a");
    EXPECT_EQ(*l.last(), "e");
    EXPECT_EQ(*l.at(3), "d");
    EXPECT_EQ(l.at(5), nullptr);

    const RWCString c("c"), x("x");
    EXPECT_TRUE(l.contains(&c));
    EXPECT_FALSE(l.contains(&x));
    EXPECT_EQ(l.index(&c), 2u);
    EXPECT_EQ(l.index(&x), RW_NPOS);
    EXPECT_NE(l.find(&c), &c); // the list's own element, equal in value

    // Removing unlinks and hands the element back; the caller deletes it.
    RWCString* removed = l.remove(&c);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(*removed, "c");
    delete removed;
    EXPECT_EQ(l.remove(&x), nullptr);
    delete l.removeFirst();
    delete l.removeLast();
    EXPECT_EQ(joined(l), "b,d");
}

TEST(RWCStringList, IteratorWalksFirstToLastAndStaysPastTheEnd) {
    OwnedDlist o;
    for (const char* s : {"1", "2", "3"}) {
        o.list.append(new RWCString(s));
    }
    RWCStringDlistIterator it(o.list);
    EXPECT_EQ(it.key(), nullptr);
    std::string walked;
    while (RWCString* s = it()) {
        walked += s->std();
        EXPECT_EQ(it.key(), s);
    }
    EXPECT_EQ(walked, "123");
    EXPECT_EQ(it(), nullptr);
    EXPECT_FALSE(++it);
    it.reset();
    ASSERT_TRUE(++it);
    EXPECT_EQ(*it.key(), "1");

    // Backwards, with the doubly linked list's iterator.
    it.toLast();
    std::string back = it.key()->std();
    while (--it) {
        back += it.key()->std();
    }
    EXPECT_EQ(back, "321");
    EXPECT_EQ(it.key(), nullptr);
    EXPECT_EQ(*it(), "1");

    RWCStringDlist empty;
    RWCStringDlistIterator none(empty);
    EXPECT_EQ(none(), nullptr);
    none.toLast();
    EXPECT_EQ(none.key(), nullptr);
}

TEST(RWCStringList, IteratorInsertsNextToItsPosition) {
    // Sorted insertion as the text list does it: after the element when it is smaller, else before.
    OwnedDlist o;
    for (const char* t : {"m", "c", "x", "a", "p", "m"}) {
        const RWCString text(t);
        RWCStringDlistIterator it(o.list);
        bool placed = false;
        while (RWCString* c = it()) {
            if (text < *c) {
                it.insertBeforePoint(new RWCString(text));
                placed = true;
                break;
            }
            if (c == o.list.last()) {
                it.insertAfterPoint(new RWCString(text));
                placed = true;
                break;
            }
        }
        if (!placed) {
            o.list.append(new RWCString(text));
        }
    }
    EXPECT_EQ(joined(o.list), "a,c,m,m,p,x");

    // The position stays where it was: the next step reaches the element inserted after it.
    RWCStringDlistIterator it(o.list);
    it.toFirst();
    it.insertAfterPoint(new RWCString("b"));
    EXPECT_EQ(*it(), "b");
    it.reset();
    it.insertBeforePoint(new RWCString("0")); // before the first element: at the front
    EXPECT_EQ(*it(), "0");
    while (it()) {
    }
    it.insertAfterPoint(new RWCString("z")); // past the last: appended
    it.insertBeforePoint(new RWCString("y"));
    EXPECT_EQ(joined(o.list), "0,a,b,c,m,m,p,x,z,y");
}

TEST(RWCStringList, IteratorRemovesDuringTheWalk) {
    OwnedDlist o;
    for (const char* s : {"a", "b", "c", "d", "e"}) {
        o.list.append(new RWCString(s));
    }
    RWCStringDlistIterator it(o.list);
    std::string visited;
    while (RWCString* s = it()) {
        visited += s->std();
        if (*s == "a" || *s == "c" || *s == "e") {
            delete it.remove();
        }
    }
    EXPECT_EQ(visited, "abcde");
    EXPECT_EQ(joined(o.list), "b,d");
    EXPECT_EQ(it.remove(), nullptr);

    const RWCString d("d");
    it.reset();
    EXPECT_TRUE(it.findNext(&d));
    EXPECT_EQ(it.key()->std(), "d");
    EXPECT_FALSE(it.findNext(&d));
}

TEST(RWCStringList, SinglyLinkedListAndDestroyingItsTexts) {
    RWCStringSlist l;
    auto* shared = new RWCString("twice");
    l.append(new RWCString("one"));
    l.append(shared);
    l.append(shared); // a pointer held twice is deleted once
    RWCStringSlistIterator it(l);
    std::string walked;
    while (it()) {
        walked += it.key()->std() + ";";
    }
    EXPECT_EQ(walked, "one;twice;twice;");
    l.clearAndDestroy();
    EXPECT_TRUE(l.isEmpty());
    EXPECT_EQ(l.entries(), 0u);
}

} // namespace
