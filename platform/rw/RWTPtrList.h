#pragma once
// Singly and doubly linked lists of pointers, with iterators that walk from the first element to
// the last. A list does not own its elements: the owner deletes them, or calls clearAndDestroy.
// Elements are found and compared by the values they point to.

#include "platform/rw/RWCString.h"

#include <cstddef>
#include <iterator>
#include <list>
#include <unordered_set>

template <class T> class RWTPtrListIterator;

// What the singly and the doubly linked list share; use RWTPtrSlist or RWTPtrDlist.
template <class T> class RWTPtrList {
public:
    using const_iterator = typename std::list<T*>::const_iterator;

    void append(T* a) { items_.push_back(a); }
    void prepend(T* a) { items_.push_front(a); }
    void insert(T* a) { append(a); }
    // Inserts before the element at index i; at or beyond the end it appends.
    void insertAt(std::size_t i, T* a) { items_.insert(iteratorAt(i), a); }

    std::size_t entries() const { return items_.size(); }
    bool isEmpty() const { return items_.empty(); }
    // The element at an index, the first or the last; null when there is none.
    T* at(std::size_t i) const {
        auto it = iteratorAt(i);
        return it == items_.end() ? nullptr : *it;
    }
    T* first() const { return items_.empty() ? nullptr : items_.front(); }
    T* last() const { return items_.empty() ? nullptr : items_.back(); }

    // The first element equal in value to *a, its index (RW_NPOS when none) and whether there is one.
    T* find(const T* a) const {
        auto it = findValue(a);
        return it == items_.end() ? nullptr : *it;
    }
    std::size_t index(const T* a) const {
        auto it = findValue(a);
        return it == items_.end() ? RW_NPOS : static_cast<std::size_t>(std::distance(items_.begin(), it));
    }
    bool contains(const T* a) const { return findValue(a) != items_.end(); }

    // Unlink an element and hand it back (null when there is none); nothing is deleted.
    T* get() { return removeFirst(); }
    T* removeFirst() { return items_.empty() ? nullptr : unlink(items_.begin()); }
    T* removeLast() { return items_.empty() ? nullptr : unlink(std::prev(items_.end())); }
    T* remove(const T* a) {
        auto it = findValue(a);
        return it == items_.end() ? nullptr : unlink(it);
    }

    // Unlinks every element; clearAndDestroy also deletes them, each pointer once.
    void clear() { items_.clear(); }
    void clearAndDestroy() {
        std::unordered_set<T*> seen;
        for (T* p : items_) {
            if (seen.insert(p).second) {
                delete p;
            }
        }
        items_.clear();
    }

    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

protected:
    RWTPtrList() = default;
    ~RWTPtrList() = default; // lists are not deleted through this base

private:
    friend class RWTPtrListIterator<T>;
    using Items = std::list<T*>;

    typename Items::const_iterator iteratorAt(std::size_t i) const {
        return i >= items_.size() ? items_.end() : std::next(items_.begin(), static_cast<std::ptrdiff_t>(i));
    }
    typename Items::const_iterator findValue(const T* a) const {
        for (auto it = items_.begin(); it != items_.end(); ++it) {
            if (a && *it && **it == *a) {
                return it;
            }
        }
        return items_.end();
    }
    T* unlink(typename Items::const_iterator it) {
        T* p = *it;
        items_.erase(it);
        return p;
    }

    Items items_;
};

template <class T> class RWTPtrSlist : public RWTPtrList<T> {};
template <class T> class RWTPtrDlist : public RWTPtrList<T> {};

// A position in a list: before the first element after construction or reset, then on each
// element in turn, and past the last once the walk is over.
template <class T> class RWTPtrListIterator {
public:
    // Moves to the next element and returns it; null once past the last.
    T* operator()() {
        if (before_) {
            before_ = false;
            pos_ = items().begin();
        } else if (pos_ != items().end()) {
            ++pos_;
        }
        return key();
    }
    bool operator++() { return (*this)() != nullptr; }
    // The element at the position; null before the first and past the last.
    T* key() const { return before_ || pos_ == items().end() ? nullptr : *pos_; }
    void reset() {
        before_ = true;
        pos_ = items().end();
    }
    void reset(RWTPtrList<T>& list) {
        list_ = &list;
        reset();
    }
    RWTPtrList<T>* container() const { return list_; }
    void toFirst() {
        reset();
        (*this)();
    }
    void toLast() {
        if (items().empty()) {
            reset();
        } else {
            before_ = false;
            pos_ = std::prev(items().end());
        }
    }

    // Moves on to the next element equal in value to *a; false (past the last) when there is none.
    bool findNext(const T* a) {
        while (T* p = (*this)()) {
            if (a && *p == *a) {
                return true;
            }
        }
        return false;
    }

    // Unlinks the element at the position and returns it (null when there is none); the position
    // steps back, so that the next step reaches the element that followed it.
    T* remove() {
        T* p = key();
        if (!p) {
            return nullptr;
        }
        auto next = items().erase(pos_);
        if (next == items().begin()) {
            reset();
        } else {
            pos_ = std::prev(next);
        }
        return p;
    }
    // Insert next to the position, which stays where it is. Before the first element both insert
    // at the front, past the last both append.
    void insertAfterPoint(T* a) {
        if (before_) {
            items().push_front(a);
        } else if (pos_ == items().end()) {
            items().push_back(a);
        } else {
            items().insert(std::next(pos_), a);
        }
    }
    void insertBeforePoint(T* a) {
        if (before_) {
            items().push_front(a);
        } else {
            items().insert(pos_, a);
        }
    }

protected:
    explicit RWTPtrListIterator(RWTPtrList<T>& list) : list_(&list), pos_(list.items_.end()) {}

    typename RWTPtrList<T>::Items& items() const { return list_->items_; }
    void stepBack() {
        if (before_) {
            return;
        }
        if (pos_ == items().begin()) {
            reset();
        } else {
            --pos_;
        }
    }

private:
    RWTPtrList<T>* list_;
    typename RWTPtrList<T>::Items::iterator pos_;
    bool before_ = true;
};

template <class T> class RWTPtrSlistIterator : public RWTPtrListIterator<T> {
public:
    explicit RWTPtrSlistIterator(RWTPtrSlist<T>& list) : RWTPtrListIterator<T>(list) {}
};

// The doubly linked list's iterator also walks backwards.
template <class T> class RWTPtrDlistIterator : public RWTPtrListIterator<T> {
public:
    explicit RWTPtrDlistIterator(RWTPtrDlist<T>& list) : RWTPtrListIterator<T>(list) {}
    // Moves to the previous element; false (before the first) when there is none.
    bool operator--() {
        this->stepBack();
        return this->key() != nullptr;
    }
};
