/*
 * Builds an XML document as a libxml2 tree and writes it out as UTF-8. Text and names from the
 * caller are checked first, then a node is made without a parent and recorded in created_, and
 * canLink() decides whether it may be put into the tree. XmlNode is a plain handle to a tree node
 * and owns nothing; the document frees the nodes, so a handle must not be used after its document
 * is gone. The constructor sets the shared function table that the other code uses without
 * checking. Refused input gives an empty node or false and, except in the constructor, no
 * exception.
 */
#include "platform/xml/XmlDocument.h"
#include "platform/xml/LibxmlLoader.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <unistd.h>

namespace {

// libxml2 is loaded when the first document is made, not with the program, which writes XML only
// when it exports.
#define KELMO_LIBXML_FUNCTIONS(X)                                                                            \
    X(xmlBufferContent)                                                                                      \
    X(xmlBufferCreate)                                                                                       \
    X(xmlBufferFree)                                                                                         \
    X(xmlBufferLength)                                                                                       \
    X(xmlDocGetRootElement)                                                                                  \
    X(xmlFreeDoc)                                                                                            \
    X(xmlFreeNode)                                                                                           \
    X(xmlGetProp)                                                                                            \
    X(xmlNewDoc)                                                                                             \
    X(xmlNewDocNode)                                                                                         \
    X(xmlNewDocPI)                                                                                           \
    X(xmlNewDocTextLen)                                                                                      \
    X(xmlNodeGetContent)                                                                                     \
    X(xmlNodeSetContentLen)                                                                                  \
    X(xmlSaveClose)                                                                                          \
    X(xmlSaveDoc)                                                                                            \
    X(xmlSaveToBuffer)                                                                                       \
    X(xmlSetProp)                                                                                            \
    X(xmlUnlinkNode)                                                                                         \
    X(xmlValidateName)

// Makes a struct with one pointer for each listed function, typed from the libxml2 headers. A
// function called through libxml has to be in the list, and one that the library lacks makes the
// whole table unavailable.
KELMO_LIBXML_API(LibxmlFunctions, KELMO_LIBXML_FUNCTIONS)

struct Libxml : LibxmlFunctions {
    xmlFreeFunc* xmlFree = nullptr; // the library's variable that names its own release function
    // Hides the base version, and api<Libxml>() calls this one because its table is a Libxml.
    // xmlFree is looked up apart from the list because the symbol is a variable holding a function
    // pointer, not a function.
    bool find() {
        xmlFree = static_cast<xmlFreeFunc*>(libxml2::symbol("xmlFree"));
        return LibxmlFunctions::find() && xmlFree;
    }
};

// Set once libxml2 is loaded; everything below runs only after a document was made.
const Libxml* libxml = nullptr;

// Loads libxml2 and finds its functions; false when it is not installed.
bool loadLibxml() {
    // api() keeps its first answer, null included, so a failed load is not tried again while the
    // program runs.
    libxml = libxml2::api<Libxml>();
    return libxml != nullptr;
}

// The pointer lasts only as long as s, so callers keep the string in a named variable. A
// string_view is copied to a string first because libxml2 expects a closing zero.
const xmlChar* xc(const std::string& s) {
    return reinterpret_cast<const xmlChar*>(s.c_str());
}

// Takes over a string that libxml2 allocated: copies it, then releases it with the library's own
// function. Null becomes an empty string, so a missing attribute reads the same as an empty one.
std::string fromXml(xmlChar* owned) {
    if (!owned) {
        return {};
    }
    std::string s(reinterpret_cast<const char*>(owned));
    (*libxml->xmlFree)(owned);
    return s;
}

// The characters of XML 1.0: no control characters but tab, line feed and carriage return, no
// surrogates, and neither U+FFFE nor U+FFFF.
bool isXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The text without the characters XML 1.0 cannot carry; nothing when the text is not valid UTF-8.
std::optional<std::string> xmlText(std::string_view in) {
    std::string out;
    out.reserve(in.size());
    std::size_t i = 0;
    while (i < in.size()) {
        const auto b = static_cast<unsigned char>(in[i]);
        // The first byte tells the length: 0xC3 >> 5 is 6, so two bytes. A continuation byte in
        // first place matches no case and gives 0.
        std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > in.size()) {
            return std::nullopt;
        }
        char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
        for (std::size_t k = 1; k < n; ++k) {
            const auto t = static_cast<unsigned char>(in[i + k]);
            if ((t & 0xC0) != 0x80) {
                return std::nullopt;
            }
            // Each further byte adds six bits. For C3 A5 the start value is 3, and 3 * 64 + 0x25
            // gives 0xE5.
            c = (c << 6) | (t & 0x3F);
        }
        // The smallest code point that needs each length, indexed by n. It refuses overlong forms:
        // C0 AF decodes to 0x2F, below 0x80, though one byte would do.
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < least[n] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            return std::nullopt;
        }
        // A well-formed character that XML cannot carry is dropped without an error: "a", 0x01,
        // "b" becomes "ab". Zero bytes go the same way, so the result holds none.
        if (isXmlChar(c)) {
            out.append(in.substr(i, n));
        }
        i += n;
    }
    return out;
}

bool isXmlName(std::string_view name) {
    const auto valid = xmlText(name);
    // A shorter result means that a character was dropped, which a name does not allow. This also
    // stops a zero byte, which would otherwise end the C string early and let only the part before
    // it be checked.
    if (name.empty() || !valid || valid->size() != name.size()) {
        return false;
    }
    const std::string s(name);
    return libxml->xmlValidateName(xc(s), 0) == 0;
}

// True for an empty text too.
bool isBlank(std::string_view s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

// Links without libxml2's merging of adjacent text nodes, so the tree keeps the nodes it was given.
void link(xmlNodePtr parent, xmlNodePtr before, xmlNodePtr child) {
    // Expects what canLink() has checked: child has no parent. When before is given it must be a
    // child of parent. The parent may be the document itself, since xmlDoc begins with the same
    // fields as xmlNode.
    child->parent = parent;
    if (!before) {
        child->prev = parent->last;
        child->next = nullptr;
        if (parent->last) {
            parent->last->next = child;
        } else {
            parent->children = child;
        }
        parent->last = child;
        return;
    }
    // Inserting before a node never changes parent->last, but it changes parent->children when
    // before was the first child.
    child->next = before;
    child->prev = before->prev;
    if (before->prev) {
        before->prev->next = child;
    } else {
        parent->children = child;
    }
    before->prev = child;
}

} // namespace

XmlNodeKind XmlNode::kind() const {
    if (!node_) {
        return XmlNodeKind::None;
    }
    switch (node_->type) {
    case XML_DOCUMENT_NODE:
        return XmlNodeKind::Document;
    case XML_ELEMENT_NODE:
        return XmlNodeKind::Element;
    case XML_TEXT_NODE:
        return XmlNodeKind::Text;
    case XML_PI_NODE:
        return XmlNodeKind::ProcessingInstruction;
    default:
        return XmlNodeKind::Other;
    }
}

std::string XmlNode::name() const {
    switch (kind()) {
    case XmlNodeKind::None:
        return {};
    case XmlNodeKind::Document:
        return "#document";
    case XmlNodeKind::Text:
        return "#text";
    default:
        return node_->name ? reinterpret_cast<const char*>(node_->name) : "";
    }
}

XmlNode XmlNode::parent() const {
    return XmlNode(node_ ? node_->parent : nullptr);
}

XmlNode XmlNode::firstChild() const {
    return XmlNode(node_ ? node_->children : nullptr);
}

XmlNode XmlNode::nextSibling() const {
    // A document is not part of a sibling list, so it has no next node.
    return XmlNode(node_ && node_->type != XML_DOCUMENT_NODE ? node_->next : nullptr);
}

std::string XmlNode::attribute(std::string_view name) const {
    if (!isElement()) {
        return {};
    }
    const std::string n(name);
    return fromXml(libxml->xmlGetProp(node_, xc(n)));
}

// For an element this is the text of all its descendants joined together, not only of its direct
// children.
std::string XmlNode::text() const {
    return node_ ? fromXml(libxml->xmlNodeGetContent(node_)) : std::string();
}

XmlDocument::XmlDocument() {
    if (!loadLibxml()) {
        // Thrown before anything is allocated, which matters because the destructor does not run
        // for a constructor that throws.
        throw std::runtime_error("XML-biblioteket libxml2 finns inte p\xE5 datorn.");
    }
    doc_ = libxml->xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    if (!doc_) {
        throw std::bad_alloc();
    }
}

XmlDocument::~XmlDocument() {
    // Detached subtrees are ours to free; collect their roots before freeing any of them.
    std::vector<xmlNodePtr> roots;
    // created_ also holds nodes that are now in a tree; those are freed with their root. If a
    // detached a contains b, only a is collected, and freeing it frees b, so no node may be looked
    // at once freeing has begun.
    for (xmlNodePtr n : created_) {
        if (!n->parent) {
            roots.push_back(n);
        }
    }
    for (xmlNodePtr n : roots) {
        libxml->xmlFreeNode(n);
    }
    // Last, because xmlFreeNode consults the node's document while it frees.
    libxml->xmlFreeDoc(doc_);
}

XmlNode XmlDocument::node() const {
    return XmlNode(reinterpret_cast<xmlNodePtr>(doc_));
}

XmlNode XmlDocument::documentElement() const {
    return XmlNode(libxml->xmlDocGetRootElement(doc_));
}

// True for detached nodes and for the document node as well, so callers that need a parent or an
// element check that separately.
bool XmlDocument::owns(XmlNode n) const {
    return n.node_ && n.node_->doc == doc_;
}

XmlNode XmlDocument::createElement(std::string_view tag) {
    if (!isXmlName(tag)) {
        return {};
    }
    const std::string t(tag);
    xmlNodePtr n = libxml->xmlNewDocNode(doc_, nullptr, xc(t), nullptr);
    if (n) {
        // Recorded at once, so the node is freed even if it is never linked.
        created_.push_back(n);
    }
    return XmlNode(n);
}

XmlNode XmlDocument::createText(std::string_view text) {
    const auto t = xmlText(text);
    if (!t) {
        return {};
    }
    // The text is stored as it is; characters such as "&" are escaped when the document is
    // written.
    xmlNodePtr n = libxml->xmlNewDocTextLen(doc_, xc(*t), static_cast<int>(t->size()));
    if (n) {
        created_.push_back(n);
    }
    return XmlNode(n);
}

XmlNode XmlDocument::createProcessingInstruction(std::string_view target, std::string_view data) {
    const auto d = xmlText(data);
    // "?>" would end the instruction early. The search uses the filtered text, because dropping a
    // character between "?" and ">" can bring the two together.
    if (!isXmlName(target) || !d || d->find("?>") != std::string::npos) {
        return {};
    }
    std::string t(target);
    std::string lower(t);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    // XML reserves this target in any mix of upper and lower case. The lowering handles ASCII only
    // and so does not depend on the locale.
    if (lower == "xml") {
        return {};
    }
    xmlNodePtr n = libxml->xmlNewDocPI(doc_, xc(t), d->empty() ? nullptr : xc(*d));
    if (n) {
        created_.push_back(n);
    }
    return XmlNode(n);
}

bool XmlDocument::canLink(xmlNodePtr parent, xmlNodePtr child) const {
    // Only a node without a parent may be linked. To move a linked node it would have to be
    // detached first, or two parents would point to it.
    if (!parent || !child || child->doc != doc_ || child->parent || child->type == XML_DOCUMENT_NODE) {
        return false;
    }
    const bool atDocument = parent == reinterpret_cast<xmlNodePtr>(doc_);
    if (!atDocument && (parent->doc != doc_ || parent->type != XML_ELEMENT_NODE)) {
        return false;
    }
    // Walks up from the parent to keep the tree free of loops: if a contains b, a cannot be put
    // into b, and a node cannot go into itself.
    for (xmlNodePtr up = parent; up; up = up->parent) {
        if (up == child) {
            return false;
        }
    }
    // Directly under the document there is room for one element, and text there may only be white
    // space. Processing instructions may stand beside the root.
    if (atDocument) {
        if (child->type == XML_ELEMENT_NODE) {
            return libxml->xmlDocGetRootElement(doc_) == nullptr;
        }
        if (child->type == XML_TEXT_NODE) {
            return isBlank(child->content ? reinterpret_cast<const char*>(child->content) : "");
        }
    }
    return true;
}

bool XmlDocument::appendChild(XmlNode parent, XmlNode child) {
    if (!canLink(parent.node_, child.node_)) {
        return false;
    }
    link(parent.node_, nullptr, child.node_);
    return true;
}

bool XmlDocument::insertBefore(XmlNode reference, XmlNode child) {
    // owns() comes first because it also rules out an empty handle, whose node_ is read next. A
    // reference without a parent makes canLink() refuse.
    if (!owns(reference) || !canLink(reference.node_->parent, child.node_)) {
        return false;
    }
    link(reference.node_->parent, reference.node_, child.node_);
    return true;
}

bool XmlDocument::setAttribute(XmlNode element, std::string_view name, std::string_view value) {
    const auto v = xmlText(value);
    if (!owns(element) || !element.isElement() || !isXmlName(name) || !v) {
        return false;
    }
    const std::string n(name);
    // An attribute that already exists gets the new value; it is not added twice.
    return libxml->xmlSetProp(element.node_, xc(n), xc(*v)) != nullptr;
}

bool XmlDocument::setText(XmlNode node, std::string_view text) {
    const auto t = xmlText(text);
    if (!owns(node) || !t) {
        return false;
    }
    if (node.kind() == XmlNodeKind::Text) {
        // For a text node libxml2 takes the content literally. For an element it would read entity
        // references in it, so elements get a text node of their own below.
        libxml->xmlNodeSetContentLen(node.node_, xc(*t), static_cast<int>(t->size()));
        return true;
    }
    if (!node.isElement()) {
        return false;
    }
    // The old children become detached (freed with the document), so handles to them stay valid.
    while (xmlNodePtr c = node.node_->children) {
        // Unlinking moves the element's children pointer on to the next child, which is what ends
        // the loop.
        libxml->xmlUnlinkNode(c);
        // A node listed twice would be freed twice by the destructor.
        if (std::find(created_.begin(), created_.end(), c) == created_.end()) {
            created_.push_back(c);
        }
    }
    if (t->empty()) {
        return true;
    }
    // The text has already been filtered, so the second pass in createText() drops nothing more.
    XmlNode textNode = createText(*t);
    return textNode && appendChild(node, textNode);
}

std::string XmlDocument::toString() const {
    std::unique_ptr<xmlBuffer, decltype(libxml->xmlBufferFree)> buffer(libxml->xmlBufferCreate(),
                                                                       libxml->xmlBufferFree);
    if (!buffer) {
        return {};
    }
    int options = XML_SAVE_AS_XML;
    if (!declaration_) {
        options |= XML_SAVE_NO_DECL;
    }
    xmlSaveCtxtPtr ctxt = libxml->xmlSaveToBuffer(buffer.get(), "UTF-8", options);
    if (!ctxt) {
        return {};
    }
    libxml->xmlSaveDoc(ctxt, doc_);
    // Flushes what is still held back into the buffer and frees the context, so it has to come
    // before the buffer is read.
    libxml->xmlSaveClose(ctxt);
    return std::string(reinterpret_cast<const char*>(libxml->xmlBufferContent(buffer.get())),
                       static_cast<std::size_t>(libxml->xmlBufferLength(buffer.get())));
}

bool XmlDocument::save(const std::string& path) const {
    const std::string text = toString();
    // Opening empties an existing file at once, so the text is built before this. O_CLOEXEC keeps
    // the descriptor from programs started meanwhile.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    // Every step is checked: a full disk may take only part of the text, or fail only on the sync
    // or the close.
    int failure = 0;
    for (std::size_t done = 0; done < text.size() && failure == 0;) {
        // A write may take only part: of 10000 bytes with 4096 taken, the next round starts at
        // 4096 and offers 5904. An interrupted write matches neither branch below and is simply
        // tried again.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno != EINTR) {
            failure = errno;
        } else if (n > 0) {
            done += static_cast<std::size_t>(n);
        }
    }
    if (failure == 0 && ::fsync(fd) != 0) {
        failure = errno;
    }
    // Closed whatever happened before, but a close error counts only when nothing failed earlier,
    // so the first cause is the one reported.
    if (::close(fd) != 0 && failure == 0) {
        failure = errno;
    }
    // Set last, since fsync and close may have changed errno. The caller finds the cause here
    // after false, and 0 after true.
    errno = failure;
    return failure == 0;
}
