#include "platform/xml/XmlStreamWriter.h"
#include "platform/xml/LibxmlLoader.h"

#include <libxml/tree.h>

#include <algorithm>
#include <cstring>

namespace {

// Only a name outside ASCII asks libxml2, whose check knows the letters of every script.
#define KELMO_LIBXML_NAME_FUNCTIONS(X) X(xmlValidateName)

KELMO_LIBXML_API(NameApi, KELMO_LIBXML_NAME_FUNCTIONS)

// The bytes of names and layout: those that may begin a name, those that may follow in one (both
// ASCII only), and blanks.
struct NameBytes {
    bool start[256];
    bool follow[256];
    bool blank[256];
    constexpr NameBytes() : start(), follow(), blank() {
        for (int c = 0; c < 256; ++c) {
            start[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
            follow[c] = start[c] || (c >= '0' && c <= '9') || c == '-' || c == '.';
            blank[c] = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        }
    }
};
constexpr NameBytes kNameBytes;

// Whether the text is an XML name (colons allowed), as libxml2's xmlValidateName judges it.
bool isXmlName(std::string_view name) {
    if (name.empty()) {
        return false;
    }
    // One pass without branches over the bytes: a name of ASCII needs nothing else.
    bool good = kNameBytes.start[static_cast<unsigned char>(name[0])];
    unsigned high = 0;
    for (const char c : name.substr(1)) {
        const auto b = static_cast<unsigned char>(c);
        good &= kNameBytes.follow[b];
        high |= b;
    }
    if ((high & 0x80) == 0 && static_cast<unsigned char>(name[0]) < 0x80) {
        return good;
    }
    const NameApi* api = libxml2::api<NameApi>();
    if (!api || name.find('\0') != std::string_view::npos) {
        return false;
    }
    const std::string s(name);
    return api->xmlValidateName(reinterpret_cast<const xmlChar*>(s.c_str()), 0) == 0;
}

bool isBlank(std::string_view text) {
    bool blank = true;
    for (const char c : text) {
        blank &= kNameBytes.blank[static_cast<unsigned char>(c)];
    }
    return blank;
}

// How a byte is written: as it is, dropped (a control character), escaped, or as the start of a
// character of several bytes.
enum ByteKind : unsigned char { Plain, Drop, Escape, Multi };

struct ByteKinds {
    ByteKind text[256];
    ByteKind attribute[256];
    constexpr ByteKinds() : text(), attribute() {
        for (int b = 0; b < 256; ++b) {
            const ByteKind k = b < 0x20 ? Drop : b >= 0x80 ? Multi : Plain;
            text[b] = k;
            attribute[b] = k;
        }
        for (unsigned char b : {'<', '>', '&', '"', '\r'}) {
            text[b] = Escape;
        }
        text[static_cast<unsigned char>('\t')] = Plain;
        text[static_cast<unsigned char>('\n')] = Plain;
        for (unsigned char b : {'<', '>', '&', '"', '\r', '\n', '\t'}) {
            attribute[b] = Escape;
        }
    }
};
constexpr ByteKinds kKinds;

const char* escapeOf(unsigned char b) {
    switch (b) {
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '&':
        return "&amp;";
    case '"':
        return "&quot;";
    case '\r':
        return "&#13;";
    case '\n':
        return "&#10;";
    default:
        return "&#9;";
    }
}

// The character of n bytes (2 to 4) that starts at `at`; 0 when the bytes are no UTF-8 of a
// character XML may carry (overlong forms, surrogates, beyond U+10FFFF, U+FFFE and U+FFFF).
char32_t decoded(std::string_view in, std::size_t at, std::size_t& n) {
    const auto b = static_cast<unsigned char>(in[at]);
    n = (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || at + n > in.size()) {
        return 0;
    }
    char32_t c = n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (std::size_t k = 1; k < n; ++k) {
        const auto t = static_cast<unsigned char>(in[at + k]);
        if ((t & 0xC0) != 0x80) {
            return 0;
        }
        c = (c << 6) | (t & 0x3F);
    }
    constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < least[n] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF || c == 0xFFFE || c == 0xFFFF) {
        return 0;
    }
    return c;
}

// The references of characters outside ASCII: "&#x" and the number in capital hex digits.
std::size_t hexReference(char* to, char32_t c) {
    char digits[8];
    std::size_t n = 0;
    do {
        digits[n++] = "0123456789ABCDEF"[c & 0xF];
        c >>= 4;
    } while (c != 0);
    std::size_t at = 0;
    for (const char k : {'&', '#', 'x'}) {
        to[at++] = k;
    }
    while (n > 0) {
        to[at++] = digits[--n];
    }
    to[at++] = ';';
    return at;
}

} // namespace

// Appends the value escaped for text or for an attribute in double quotes; false when it is no
// valid UTF-8. Characters outside ASCII stay as they are in text and become character references
// in attributes. Runs of bytes that need nothing are copied at once.
bool XmlStreamWriter::putEscaped(std::string_view in, bool attribute) {
    const ByteKind* kinds = attribute ? kKinds.attribute : kKinds.text;
    std::size_t run = 0;
    for (std::size_t i = 0; i < in.size();) {
        const auto b = static_cast<unsigned char>(in[i]);
        const ByteKind k = kinds[b];
        if (k == Plain) {
            ++i;
            continue;
        }
        put(in.substr(run, i - run));
        if (k == Multi) {
            std::size_t n = 0;
            const char32_t c = decoded(in, i, n);
            if (c == 0) {
                return false;
            }
            if (attribute) {
                char reference[16];
                put(std::string_view(reference, hexReference(reference, c)));
            } else {
                put(in.substr(i, n));
            }
            i += n;
        } else {
            if (k == Escape) {
                put(escapeOf(b));
            }
            ++i;
        }
        run = i;
    }
    put(in.substr(run));
    return true;
}

void XmlStreamWriter::grow(std::size_t more) {
    // The buffer is kept filled to its size, so that writes are plain copies; used_ is the end. It
    // is filled a piece at a time within the room reserved, so that no page is touched before the
    // document needs it.
    const std::size_t piece = std::max<std::size_t>(more, 64 * 1024);
    const std::size_t room = out_.capacity();
    out_.resize(used_ + piece <= room ? std::min(room, out_.size() + piece)
                                      : std::max(out_.size() * 2, used_ + piece));
}

XmlStreamWriter::XmlStreamWriter(bool declaration) {
    if (declaration) {
        // The declaration as libxml2's own save writes it, without the line end it adds.
        put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    }
}

void XmlStreamWriter::closeStartTag() {
    if (startTagOpen_) {
        put('>');
        startTagOpen_ = false;
    }
}

XmlStreamWriter::Name::Name(std::string_view tag) : tag_(tag), valid_(isXmlName(tag)) {}

void XmlStreamWriter::startElement(std::string_view tag) {
    if (!ok_ || !(ok_ = isXmlName(tag))) {
        return;
    }
    startCheckedElement(tag);
}

void XmlStreamWriter::startElement(const Name& tag) {
    if (!ok_ || !(ok_ = tag.valid())) {
        return;
    }
    startCheckedElement(tag.view());
}

void XmlStreamWriter::startCheckedElement(std::string_view tag) {
    closeStartTag();
    put('<');
    open_.emplace_back(used_, tag.size());
    put(tag);
    startTagOpen_ = true;
}

void XmlStreamWriter::attribute(std::string_view name, std::string_view value) {
    if (!ok_ || !(ok_ = startTagOpen_ && isXmlName(name))) {
        return;
    }
    put(' ');
    put(name);
    put("=\"");
    ok_ = putEscaped(value, true);
    put('"');
}

void XmlStreamWriter::text(std::string_view value) {
    if (!ok_ || value.empty()) {
        return;
    }
    if (open_.empty()) {
        // Text outside every element would not be XML; control characters alone are dropped.
        ok_ = std::all_of(value.begin(), value.end(),
                          [](char c) { return kKinds.text[static_cast<unsigned char>(c)] == Drop; });
        return;
    }
    const std::size_t before = used_;
    const bool wasOpen = startTagOpen_;
    closeStartTag();
    const std::size_t start = used_;
    ok_ = putEscaped(value, false);
    if (ok_ && used_ == start && wasOpen) {
        // Nothing of the text was kept: the element stays as empty as before.
        used_ = before;
        startTagOpen_ = true;
    }
}

void XmlStreamWriter::element(std::string_view tag, std::string_view value) {
    startElement(tag);
    text(value);
    endElement();
}

void XmlStreamWriter::element(const Name& tag, std::string_view value) {
    startElement(tag);
    text(value);
    endElement();
}

void XmlStreamWriter::endElement() {
    if (!ok_ || !(ok_ = !open_.empty())) {
        return;
    }
    const auto [at, length] = open_.back();
    open_.pop_back();
    if (startTagOpen_) {
        put("/>");
        startTagOpen_ = false;
        return;
    }
    put("</");
    if (used_ + length > out_.size()) {
        grow(length);
    }
    std::memcpy(out_.data() + used_, out_.data() + at, length);
    used_ += length;
    put('>');
}

void XmlStreamWriter::layout(std::string_view whitespace) {
    if (!ok_ || !(ok_ = isBlank(whitespace))) {
        return;
    }
    closeStartTag();
    put(whitespace);
}

void XmlStreamWriter::reserve(std::size_t bytes) {
    out_.reserve(bytes);
}

std::string XmlStreamWriter::finish() {
    out_.resize(ok_ ? used_ : 0);
    std::string written = std::move(out_);
    out_.clear();
    used_ = 0;
    open_.clear();
    startTagOpen_ = false;
    return written;
}
