#pragma once
// An XML document written as a stream into one buffer: elements, attributes and texts in document
// order, every text and attribute value escaped, and the layout between the elements (line ends and
// indentation) given by the caller. For files too large to build as a tree first; the bytes are
// UTF-8, escaped as libxml2's text writer escapes them (the bytes of files written before stay the
// same), without loading the library for it.

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class XmlStreamWriter {
public:
    // Starts with the declaration (version 1.0, encoding UTF-8) when asked for; nothing follows it
    // until the caller writes the layout.
    explicit XmlStreamWriter(bool declaration);

    // A tag checked once, for documents that write the same tags many times; the text it views
    // must outlive it (a literal). A tag that is no XML name makes every step given it fail.
    class Name {
    public:
        explicit Name(std::string_view tag);
        std::string_view view() const { return tag_; }
        bool valid() const { return valid_; }

    private:
        std::string_view tag_;
        bool valid_;
    };

    // Whether every step so far succeeded (names valid, texts valid UTF-8, steps in an order that
    // gives XML).
    bool ok() const { return ok_; }

    void startElement(std::string_view tag);
    void startElement(const Name& tag);
    // An attribute of the element just started, before anything inside it.
    void attribute(std::string_view name, std::string_view value);
    // Text of the open element. Characters XML 1.0 does not allow (control characters other than
    // TAB, LF and CR) are dropped; other text outside every element makes the writer fail.
    void text(std::string_view value);
    // An element with its text and its end.
    void element(std::string_view tag, std::string_view value);
    void element(const Name& tag, std::string_view value);
    void endElement();
    // Layout between elements: blanks, TABs, CRs and LFs only (anything else makes the writer fail).
    void layout(std::string_view whitespace);

    // Room for a document of about this many bytes, so that the buffer is not copied as it grows.
    void reserve(std::size_t bytes);
    // The document written, the empty text when a step failed; the caller ends its elements first.
    // The writer is left empty.
    std::string finish();

private:
    void put(std::string_view bytes) {
        if (used_ + bytes.size() > out_.size()) {
            grow(bytes.size());
        }
        std::memcpy(out_.data() + used_, bytes.data(), bytes.size());
        used_ += bytes.size();
    }
    void put(char c) {
        if (used_ == out_.size()) {
            grow(1);
        }
        out_[used_++] = c;
    }
    void grow(std::size_t more);
    bool putEscaped(std::string_view value, bool attribute);
    void startCheckedElement(std::string_view tag);
    // Ends the start tag of the innermost element with '>' when nothing was written inside it yet.
    void closeStartTag();

    std::string out_;
    std::size_t used_ = 0;
    // The open elements, innermost last: where each one's tag stands in out_, and its length.
    std::vector<std::pair<std::size_t, std::size_t>> open_;
    bool startTagOpen_ = false;
    bool ok_ = true;
};
