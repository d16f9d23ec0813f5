#pragma once
// An XML document written as a stream by libxml2's text writer: elements, attributes and texts in
// document order, every text and attribute value escaped by libxml2, and the layout between the
// elements (line ends and indentation) given by the caller. For files too large to build as a tree
// first; the bytes are UTF-8.

#include <string>
#include <string_view>

struct _xmlBuffer;
struct _xmlTextWriter;

class XmlStreamWriter {
public:
    // Starts with the declaration (version 1.0, encoding UTF-8) when asked for; nothing follows it
    // until the caller writes the layout.
    explicit XmlStreamWriter(bool declaration);
    ~XmlStreamWriter();
    XmlStreamWriter(const XmlStreamWriter&) = delete;
    XmlStreamWriter& operator=(const XmlStreamWriter&) = delete;

    // Whether every step so far succeeded (libxml2 loaded, names valid, texts valid UTF-8).
    bool ok() const { return ok_; }

    void startElement(std::string_view tag);
    // An attribute of the element just started.
    void attribute(std::string_view name, std::string_view value);
    // Text of the open element. Characters XML 1.0 does not allow are dropped.
    void text(std::string_view value);
    // An element with its text and its end.
    void element(std::string_view tag, std::string_view value);
    void endElement();
    // Layout between elements: blanks, TABs, CRs and LFs only (anything else makes the writer fail).
    void layout(std::string_view whitespace);

    // The document written so far; the caller ends its elements first.
    std::string finish();

private:
    _xmlBuffer* buffer_ = nullptr;
    _xmlTextWriter* writer_ = nullptr;
    bool ok_ = false;
};
