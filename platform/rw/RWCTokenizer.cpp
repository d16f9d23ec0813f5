/*
 * Cuts tokens by moving one saved position forward, so the delimiters may differ from call to
 * call; with none, the whole rest is one token.
 */
#include "platform/rw/RWCTokenizer.h"

RWCString RWCTokenizer::operator()(std::string_view delimiters) {
    const std::string_view text = text_.view();
    auto isDelimiter = [&](char c) { return delimiters.find(c) != std::string_view::npos; };
    while (pos_ < text.size() && isDelimiter(text[pos_])) {
        ++pos_;
    }
    const std::size_t start = pos_;
    while (pos_ < text.size() && !isDelimiter(text[pos_])) {
        ++pos_;
    }
    return RWCString(text.substr(start, pos_ - start));
}
