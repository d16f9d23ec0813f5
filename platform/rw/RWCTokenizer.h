#pragma once
// Walks a text token by token: each call skips the delimiters at the position and returns the run
// of other characters that follows; the empty text once the text is used up.

#include "platform/rw/RWCString.h"

#include <cstddef>
#include <string_view>

class RWCTokenizer {
public:
    explicit RWCTokenizer(const RWCString& text) : text_(text) {}

    // The next token; the delimiters are the characters of the given text (blank, tab and new line
    // when none are given).
    RWCString operator()(std::string_view delimiters = " \t\n");
    RWCString operator()(const char* delimiters) {
        return (*this)(std::string_view(delimiters ? delimiters : ""));
    }
    RWCString operator()(const RWCString& delimiters) { return (*this)(delimiters.view()); }

private:
    RWCString text_;
    std::size_t pos_ = 0;
};
