#include "platform/xml/XmlStreamWriter.h"
#include "platform/xml/LibxmlLoader.h"

#include <libxml/parser.h>
#include <libxml/xmlwriter.h>

#include <algorithm>
#include <unordered_set>

namespace {

// Loaded with the first writer: only an export writes.
#define KELMO_LIBXML_WRITER_FUNCTIONS(X)                                                                     \
    X(xmlBufferContent)                                                                                      \
    X(xmlBufferCreate)                                                                                       \
    X(xmlBufferFree)                                                                                         \
    X(xmlBufferLength)                                                                                       \
    X(xmlFreeTextWriter)                                                                                     \
    X(xmlNewTextWriterMemory)                                                                                \
    X(xmlTextWriterEndElement)                                                                               \
    X(xmlTextWriterFlush)                                                                                    \
    X(xmlTextWriterStartElement)                                                                             \
    X(xmlTextWriterWriteAttribute)                                                                           \
    X(xmlTextWriterWriteRawLen)                                                                              \
    X(xmlTextWriterWriteString)                                                                              \
    X(xmlValidateName)

KELMO_LIBXML_API(WriterApi, KELMO_LIBXML_WRITER_FUNCTIONS)

const WriterApi* writerApi() {
    return libxml2::api<WriterApi>();
}

const xmlChar* xc(const std::string& s) {
    return reinterpret_cast<const xmlChar*>(s.c_str());
}

// The text without the control characters XML 1.0 cannot carry; false when it is no valid UTF-8.
bool xmlText(std::string_view in, std::string& out) {
    out.clear();
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size();) {
        const auto b = static_cast<unsigned char>(in[i]);
        if (b < 0x80) {
            if (b >= 0x20 || b == '\t' || b == '\n' || b == '\r') {
                out += static_cast<char>(b);
            }
            ++i;
            continue;
        }
        const std::size_t n = (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > in.size()) {
            return false;
        }
        char32_t c = n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
        for (std::size_t k = 1; k < n; ++k) {
            const auto t = static_cast<unsigned char>(in[i + k]);
            if ((t & 0xC0) != 0x80) {
                return false;
            }
            c = (c << 6) | (t & 0x3F);
        }
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < least[n] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF || c == 0xFFFE || c == 0xFFFF) {
            return false;
        }
        out.append(in.substr(i, n));
        i += n;
    }
    return true;
}

// Whether the name is an XML name; a file repeats few names many times, so each is tested once.
bool isXmlName(const std::string& name) {
    thread_local std::unordered_set<std::string> valid;
    if (valid.count(name) != 0) {
        return true;
    }
    if (name.empty() || writerApi()->xmlValidateName(xc(name), 0) != 0) {
        return false;
    }
    valid.insert(name);
    return true;
}

} // namespace

XmlStreamWriter::XmlStreamWriter(bool declaration) {
    const WriterApi* api = writerApi();
    if (!api || !(buffer_ = api->xmlBufferCreate())) {
        return;
    }
    writer_ = api->xmlNewTextWriterMemory(buffer_, 0);
    ok_ = writer_ != nullptr;
    if (ok_ && declaration) {
        // The declaration as libxml2's own save writes it, without the line end it adds.
        const std::string decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
        ok_ = api->xmlTextWriterWriteRawLen(writer_, xc(decl), static_cast<int>(decl.size())) >= 0;
    }
}

XmlStreamWriter::~XmlStreamWriter() {
    if (const WriterApi* api = writerApi()) {
        if (writer_) {
            api->xmlFreeTextWriter(writer_);
        }
        if (buffer_) {
            api->xmlBufferFree(buffer_);
        }
    }
}

void XmlStreamWriter::startElement(std::string_view tag) {
    const std::string t(tag);
    ok_ = ok_ && isXmlName(t) && writerApi()->xmlTextWriterStartElement(writer_, xc(t)) >= 0;
}

void XmlStreamWriter::attribute(std::string_view name, std::string_view value) {
    const std::string n(name);
    std::string v;
    ok_ = ok_ && isXmlName(n) && xmlText(value, v) &&
          writerApi()->xmlTextWriterWriteAttribute(writer_, xc(n), xc(v)) >= 0;
}

void XmlStreamWriter::text(std::string_view value) {
    std::string v;
    ok_ =
        ok_ && xmlText(value, v) && (v.empty() || writerApi()->xmlTextWriterWriteString(writer_, xc(v)) >= 0);
}

void XmlStreamWriter::element(std::string_view tag, std::string_view value) {
    startElement(tag);
    text(value);
    endElement();
}

void XmlStreamWriter::endElement() {
    ok_ = ok_ && writerApi()->xmlTextWriterEndElement(writer_) >= 0;
}

void XmlStreamWriter::layout(std::string_view whitespace) {
    const bool blank = std::all_of(whitespace.begin(), whitespace.end(),
                                   [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    ok_ = ok_ && blank &&
          writerApi()->xmlTextWriterWriteRawLen(writer_, reinterpret_cast<const xmlChar*>(whitespace.data()),
                                                static_cast<int>(whitespace.size())) >= 0;
}

std::string XmlStreamWriter::finish() {
    if (!writer_) {
        return {};
    }
    const WriterApi* api = writerApi();
    // Ending the document would add a line end; the caller has ended its elements.
    ok_ = ok_ && api->xmlTextWriterFlush(writer_) >= 0;
    return std::string(reinterpret_cast<const char*>(api->xmlBufferContent(buffer_)),
                       static_cast<std::size_t>(api->xmlBufferLength(buffer_)));
}
