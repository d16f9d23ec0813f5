/*
 * Builds an XML document through one owned XmlDocument, converting texts from CP1252 to UTF-8 on
 * the way in and back on the way out. createDocument comes first, since the building calls check
 * for a document and fail without one. createRootElement then sets rootElement, and the child
 * calls go through newIndentedElement, which writes the indentation and moves lastElement. save
 * writes the finished tree.
 */
#include "core/XmlWriter.h"

#include "platform/rw/cp1252.h"

#include <new>

namespace {

// Drops the status on purpose of use: stringToBstr reports fail for an empty text, but the empty
// string it leaves is a valid value here.
std::string wide(const RWCString& text) {
    std::string w;
    stringToBstr(text, w);
    return w;
}

bool isDeclarationTarget(const RWCString& target) {
    return toLower(target) == "xml";
}

} // namespace

long bstrToString(const char* w, RWCString& target) {
    if (!w) {
        return CXMLMgr::fail;
    }
    // An empty string still returns ok, so a caller that reuses a target would keep its old text.
    // getAttribute and getNodeName pass a fresh one.
    if (*w) {
        target = utf8ToCp1252(w);
    }
    return CXMLMgr::ok;
}

long stringToBstr(const RWCString& text, std::string& w) {
    w = text.isNull() ? std::string() : cp1252ToUtf8(text);
    return text.isNull() ? CXMLMgr::fail : CXMLMgr::ok;
}

CXMLMgr::CXMLMgr() = default;

CXMLMgr::~CXMLMgr() {
    release();
}

void CXMLMgr::release() {
    // The node handles are cleared before the document goes, so neither member refers to a node of
    // a destroyed document.
    rootElement = lastElement = XmlNode();
    doc_.reset();
}

long CXMLMgr::createDocument() {
    try {
        doc_ = std::make_unique<XmlDocument>();
    } catch (const std::bad_alloc&) {
        doc_.reset();
        return fail;
    }
    rootElement = lastElement = XmlNode();
    return ok;
}

long CXMLMgr::addXmlDeclaration() {
    if (!doc_) {
        return fail;
    }
    doc_->setDeclaration(true);
    return ok;
}

long CXMLMgr::addProcessingInstruction(const RWCString& target, const RWCString& data) {
    // The target is compared without regard to case, and data is ignored for it: the declaration
    // is only a flag on the document.
    if (isDeclarationTarget(target)) {
        return addXmlDeclaration();
    }
    if (!doc_) {
        return fail;
    }
    const XmlNode pi = doc_->createProcessingInstruction(wide(target), wide(data));
    return pi && doc_->appendChild(doc_->node(), pi) ? ok : fail;
}

long CXMLMgr::createRootElement(const RWCString& tag, const char* text) {
    const XmlNode element = createElement(tag);
    // A null or empty text makes a root without text. When setting the text fails, rootElement
    // keeps its former value. A non-null element also proves that doc_ exists for the append
    // below.
    if (!element || (text && *text && setText(text, element) != ok)) {
        return fail;
    }
    rootElement = element;
    return doc_->appendChild(doc_->node(), element) ? ok : fail;
}

XmlNode CXMLMgr::newIndentedElement(const RWCString& tag, const char* text, XmlNode indentParent, int level) {
    // The indentation must be appended before the element, as it precedes it in the parent. Its
    // status is not checked: the result depends on the element. It is written even when the caller
    // leaves the element detached.
    appendIndent(level, indentParent);
    const XmlNode element = createElement(tag);
    if (!element) {
        return element;
    }
    if (text && *text) {
        setText(text, element);
    }
    lastElement = element;
    return element;
}

long CXMLMgr::addChildElement(const RWCString& tag, const char* text, XmlNode parent, int append, int level) {
    const XmlNode element = newIndentedElement(tag, text, parent, level);
    if (!element) {
        return fail;
    }
    // Left detached on request, the element is still made: that counts as success.
    return !append || doc_->appendChild(parent, element) ? ok : fail;
}

long CXMLMgr::insertChildElement(const RWCString& tag, const char* text, XmlNode reference, int insert,
                                 int level) {
    const XmlNode element = newIndentedElement(tag, text, reference, level);
    if (!element) {
        return fail;
    }
    return !insert || doc_->insertBefore(reference, element) ? ok : fail;
}

long CXMLMgr::setAttribute(const RWCString& name, const RWCString& value, XmlNode element) {
    return doc_ && doc_->setAttribute(element, wide(name), wide(value)) ? ok : fail;
}

RWCString CXMLMgr::getAttribute(const RWCString& name, XmlNode element) const {
    RWCString value;
    // The c_str pointer is used up within this statement, so a temporary string returned by
    // attribute would still be alive.
    bstrToString(element.attribute(wide(name)).c_str(), value);
    return value;
}

long CXMLMgr::setText(const RWCString& text, XmlNode node) {
    return doc_ && doc_->setText(node, wide(text)) ? ok : fail;
}

XmlNode CXMLMgr::createElement(const RWCString& tag) {
    return doc_ ? doc_->createElement(wide(tag)) : XmlNode();
}

long CXMLMgr::appendTextNode(const std::string& text, XmlNode parent) {
    if (!doc_) {
        return fail;
    }
    const XmlNode node = doc_->createText(text);
    return node && doc_->appendChild(parent, node) ? ok : fail;
}

long CXMLMgr::appendIndent(int level, XmlNode parent) {
    // Level 2 gives a line feed and two TABs; 0 or less gives the line feed alone. These are
    // ASCII, hence already valid UTF-8.
    return appendTextNode("\n" + std::string(level > 0 ? static_cast<std::size_t>(level) : 0, '\t'), parent);
}

RWCString CXMLMgr::getNodeName(XmlNode node) const {
    RWCString name;
    bstrToString(node.name().c_str(), name);
    return name;
}

XmlNode CXMLMgr::getFirstChild(XmlNode node) const {
    return node.firstChild();
}

XmlNode CXMLMgr::getFirstChildOfRoot() const {
    return rootElement.firstChild();
}

XmlNode CXMLMgr::getNextSibling(XmlNode node) const {
    return node.nextSibling();
}

XmlNode CXMLMgr::queryElement(XmlNode node) const {
    // Indentation makes text nodes siblings of the elements, so a walk with getFirstChild and
    // getNextSibling meets both; this tells them apart.
    return node.isElement() ? node : XmlNode();
}

long CXMLMgr::save(const RWCString& path) {
    // The tests run left to right: without a document or with an empty path nothing is written.
    return doc_ && !path.isNull() && doc_->save(cp1252ToUtf8(path)) ? ok : fail;
}
