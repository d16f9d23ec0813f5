#pragma once
// An XML document built in memory over libxml2's tree and saved to a file: the build-and-save part
// of a DOM, with the few read steps a builder needs. Texts are UTF-8; escaping of text and
// attribute values and the encoding named in the declaration are libxml2's.

#include <string>
#include <string_view>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

enum class XmlNodeKind { None, Document, Element, Text, ProcessingInstruction, Other };

// A node of an XmlDocument: a handle that the document owns; null when it names no node.
class XmlNode {
public:
    XmlNode() = default;
    explicit operator bool() const { return node_ != nullptr; }
    friend bool operator==(const XmlNode&, const XmlNode&) = default;

    XmlNodeKind kind() const;
    bool isElement() const { return kind() == XmlNodeKind::Element; }
    // The element's tag or the instruction's target; "#text" for text, "#document" for the document.
    std::string name() const;
    XmlNode parent() const;
    XmlNode firstChild() const;
    XmlNode nextSibling() const;
    // The attribute's value; the empty text when the node is no element or lacks the attribute.
    std::string attribute(std::string_view name) const;
    // The text of the node and all its descendants.
    std::string text() const;

private:
    friend class XmlDocument;
    explicit XmlNode(_xmlNode* n) : node_(n) {}
    _xmlNode* node_ = nullptr;
};

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    XmlNode node() const;
    XmlNode documentElement() const;

    // Whether the saved text begins with the XML declaration (version 1.0 and the encoding written).
    void setDeclaration(bool on) { declaration_ = on; }
    bool declaration() const { return declaration_; }

    // New nodes belong to the document but stay detached until appended or inserted. Each gives a
    // null node when its name is no XML name or its text cannot be written as XML (invalid UTF-8,
    // "?>" in an instruction, the reserved target "xml": the declaration is setDeclaration's).
    // Characters that XML 1.0 does not allow (control characters other than TAB, LF and CR) are
    // dropped from texts and values.
    XmlNode createElement(std::string_view tag);
    XmlNode createText(std::string_view text);
    XmlNode createProcessingInstruction(std::string_view target, std::string_view data);

    // Links a detached node of this document as the parent's last child, or into the reference's
    // parent directly before the reference. Fails for a node that is already linked, for a parent
    // inside the node itself, for a second document element and for non-blank text at document
    // level. Adjacent text nodes stay separate nodes.
    bool appendChild(XmlNode parent, XmlNode child);
    bool insertBefore(XmlNode reference, XmlNode child);

    bool setAttribute(XmlNode element, std::string_view name, std::string_view value);
    // Replaces the node's children (or a text node's text) by the text.
    bool setText(XmlNode node, std::string_view text);

    // The document as saved: UTF-8, no indentation added beyond the document's own text nodes.
    std::string toString() const;
    // Writes toString() to the file (created or replaced) and syncs it to the disk; false, with errno
    // set to the first failure, when it could not be written, synced or closed whole.
    bool save(const std::string& path) const;

private:
    bool owns(XmlNode n) const;
    bool canLink(_xmlNode* parent, _xmlNode* child) const;

    _xmlDoc* doc_;
    bool declaration_ = false;
    std::vector<_xmlNode*> created_;
};
