#pragma once
// CXMLMgr builds one XML document in memory and saves it: elements with optional text, attributes,
// processing instructions and the indentation text before each element, plus the few read steps a
// builder needs. Names, texts and values arrive as CP1252 texts; the document is saved as UTF-8.

#include "platform/rw/RWCString.h"
#include "platform/xml/XmlDocument.h"

#include <memory>
#include <string>

class CXMLMgr {
public:
    // The status codes of the building operations, as COM gives them.
    static constexpr long ok = 0;
    static constexpr long fail = -2147467259; // E_FAIL

    CXMLMgr();
    virtual ~CXMLMgr();
    // Drops the document and the root and last elements; the destructor does the same.
    void release();
    CXMLMgr(const CXMLMgr&) = delete;
    CXMLMgr& operator=(const CXMLMgr&) = delete;

    // Every other operation fails until this has made the document.
    long createDocument();
    // The declaration <?xml version="1.0" encoding="UTF-8"?> at the head of the saved file.
    long addXmlDeclaration();
    // Appends an instruction to the document; the target "xml" is the declaration.
    long addProcessingInstruction(const RWCString& target, const RWCString& data);
    long createRootElement(const RWCString& tag, const char* text = nullptr);
    // Appends to the parent the indentation (a line feed and one TAB per level), then makes the
    // element, with the text when one is given, and appends it when `append` is set; otherwise the
    // element stays detached. The element becomes the last element. Fails when the element cannot
    // be made or cannot be appended as asked.
    long addChildElement(const RWCString& tag, const char* text, XmlNode parent, int append, int level);
    // As addChildElement, but the indentation goes to the end of the reference node and the element
    // into the reference's parent directly before the reference.
    long insertChildElement(const RWCString& tag, const char* text, XmlNode reference, int insert, int level);
    long setAttribute(const RWCString& name, const RWCString& value, XmlNode element);
    // The value, or the empty text when the element has no such attribute.
    RWCString getAttribute(const RWCString& name, XmlNode element) const;
    long setText(const RWCString& text, XmlNode node);
    // A new element of the document, not yet attached; null on failure.
    XmlNode createElement(const RWCString& tag);
    // Appends a text node; the text is already in the document's encoding (UTF-8).
    long appendTextNode(const std::string& text, XmlNode parent);
    long appendIndent(int level, XmlNode parent);
    // "#text" for a text node.
    RWCString getNodeName(XmlNode node) const;
    XmlNode getFirstChild(XmlNode node) const;
    XmlNode getFirstChildOfRoot() const;
    XmlNode getNextSibling(XmlNode node) const;
    // The node when it is an element, else null.
    XmlNode queryElement(XmlNode node) const;
    // ok when the file was written, synced and closed whole; fail (errno tells why) otherwise.
    long save(const RWCString& path);

    // Read by the users: the parent of the first level, and the parent for the next one's children.
    XmlNode rootElement;
    XmlNode lastElement;

private:
    // Appends the indentation for `level` to `indentParent`, then makes the element with its text
    // (when one is given) and makes it the last element. Null when the element cannot be made.
    XmlNode newIndentedElement(const RWCString& tag, const char* text, XmlNode indentParent, int level);

    std::unique_ptr<XmlDocument> doc_;
};

// Between the system's CP1252 texts and the document's UTF-8 strings. stringToBstr fails for the
// empty text (and leaves `wide` empty); bstrToString fails for a null string and leaves the target
// unchanged when the string is empty.
long bstrToString(const char* wide, RWCString& target);
long stringToBstr(const RWCString& text, std::string& wide);
