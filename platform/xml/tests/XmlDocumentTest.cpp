/*
 * Builds small XML trees through XmlDocument and checks the serialized text, the saved bytes and
 * the node handles left behind. Nodes are created by the document first and linked by a separate
 * call, so a test can hold one that is still unlinked. The fixture gives the tests a temporary
 * folder and hands saved files to the external xmllint program, a judge independent of the class
 * under test. One test also checks that libxml2 enters the process only with a document.
 */
#include "platform/xml/XmlDocument.h"
#include "platform/testing/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

bool libxmlLoaded() {
    // RTLD_NOLOAD yields a handle only if the library is already resident, so asking does not load
    // it. A successful call still takes a reference, which dlclose gives back.
    void* lib = ::dlopen("libxml2.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (lib) {
        ::dlclose(lib);
    }
    return lib != nullptr;
}

// Whether libxml2 was in the process before main(), as a linked library is.
const bool libxmlAtStart = libxmlLoaded();

class XmlDocumentTest : public testing::Test {
protected:
    // Exit status of `xmllint --noout file`: 0 when the file is well-formed XML.
    static int xmllint(const std::string& file) {
        const char* argv[] = {"xmllint", "--noout", file.c_str(), nullptr};
        pid_t pid;
        // posix_spawnp returns an error number instead of setting errno, and it searches PATH. A
        // missing xmllint, like one ended by a signal, gives -1, so a comparison with 0 fails
        // rather than passing unnoticed.
        if (posix_spawnp(&pid, "xmllint", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
            return -1;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static std::string readFile(const std::filesystem::path& p) {
        // Binary mode keeps line ends as stored; a file that cannot be opened reads as an empty
        // string.
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    CTempFolder dir_{"xmldoc"};
};

TEST_F(XmlDocumentTest, SavesTheTreeAsBuiltWithTheLibrarysDeclarationAndEscaping) {
    XmlDocument doc;
    doc.setDeclaration(true);
    ASSERT_TRUE(doc.appendChild(
        doc.node(), doc.createProcessingInstruction("mso-application", "progid=\"Excel.Sheet\"")));
    XmlNode root = doc.createElement("ss:Workbook");
    ASSERT_TRUE(doc.appendChild(doc.node(), root));
    // The prefix is declared after the element that uses it was created, so createElement has to
    // accept "ss:Workbook" while ss is still undeclared.
    ASSERT_TRUE(doc.setAttribute(root, "xmlns:ss", "urn:schemas-microsoft-com:office:spreadsheet"));
    ASSERT_TRUE(doc.appendChild(root, doc.createText("\n\t")));
    XmlNode cell = doc.createElement("Cell");
    ASSERT_TRUE(doc.appendChild(root, cell));
    ASSERT_TRUE(doc.setAttribute(cell, "Namn", "\"Å\" & <b>"));
    ASSERT_TRUE(doc.setText(cell, "a < b & c > d, \xC3\xA5\xC3\xA4\xC3\xB6"));

    // Line breaks follow the declaration and each top-level node, but none are added inside the
    // root: the "\n\t" there is the text node appended above.
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<?mso-application progid=\"Excel.Sheet\"?>\n"
        "<ss:Workbook xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n\t"
        "<Cell Namn=\"&quot;Å&quot; &amp; &lt;b&gt;\">a &lt; b &amp; c &gt; d, åäö</Cell>"
        "</ss:Workbook>\n";
    EXPECT_EQ(doc.toString(), expected);

    const auto file = dir_.path() / "bok.xml";
    ASSERT_TRUE(doc.save(file.string()));
    EXPECT_EQ(readFile(file), expected);
    EXPECT_EQ(xmllint(file.string()), 0);
    // The root's first child is the "\n\t" text, so Cell is its next sibling. The value reads back
    // unescaped.
    EXPECT_EQ(doc.documentElement().firstChild().nextSibling().attribute("Namn"), "\"Å\" & <b>");
}

TEST_F(XmlDocumentTest, WithoutDeclarationTheTextStartsWithTheFirstNode) {
    // Uses the value taken before main(), because an earlier test in the same process may already
    // have loaded the library.
    EXPECT_FALSE(libxmlAtStart); // the library comes with the first document
    XmlDocument doc;
    EXPECT_TRUE(libxmlLoaded());
    ASSERT_TRUE(doc.appendChild(doc.node(), doc.createElement("A")));
    EXPECT_EQ(doc.toString(), "<A/>\n");
}

TEST_F(XmlDocumentTest, RefusesWhatWouldNotBeWellFormed) {
    XmlDocument doc;
    EXPECT_FALSE(doc.createElement(""));
    EXPECT_FALSE(doc.createElement("1a"));
    EXPECT_FALSE(doc.createElement("a b"));
    EXPECT_FALSE(doc.createText("\xC5")); // not UTF-8
    // The target "xml" is reserved for the declaration; in the next case "?>" would end the
    // instruction early.
    EXPECT_FALSE(doc.createProcessingInstruction("xml", "version='1.0'"));
    EXPECT_FALSE(doc.createProcessingInstruction("p", "a ?> b"));

    XmlNode a = doc.createElement("A");
    XmlNode b = doc.createElement("B");
    ASSERT_TRUE(doc.appendChild(a, b));
    // B already hangs under A, so linking A under B would close a cycle.
    EXPECT_FALSE(doc.appendChild(b, a)); // a parent inside the node
    EXPECT_FALSE(doc.appendChild(a, b)); // already linked
    EXPECT_FALSE(doc.setAttribute(a, "x y", "1"));
    ASSERT_TRUE(doc.appendChild(doc.node(), a));
    EXPECT_FALSE(doc.appendChild(doc.node(), doc.createElement("C"))); // a second document element
    EXPECT_FALSE(doc.appendChild(doc.node(), doc.createText("x")));
    EXPECT_FALSE(doc.insertBefore(XmlNode(), doc.createElement("D")));

    // Control characters are dropped, so the saved text stays XML.
    ASSERT_TRUE(doc.setText(b, std::string("a\x01"
                                           "b\x1F"
                                           "c\td",
                                           7)));
    // Seven characters go in and five remain: \x01 and \x1F disappear, while the tab, which XML
    // allows, stays.
    EXPECT_EQ(b.text(), "abc\td");
    const auto file = dir_.path() / "a.xml";
    ASSERT_TRUE(doc.save(file.string()));
    EXPECT_EQ(xmllint(file.string()), 0);
}

TEST_F(XmlDocumentTest, KeepsAdjacentTextNodesAndInsertsBeforeTheReference) {
    XmlDocument doc;
    XmlNode root = doc.createElement("R");
    ASSERT_TRUE(doc.appendChild(doc.node(), root));
    ASSERT_TRUE(doc.appendChild(root, doc.createText("\n")));
    // libxml2's own xmlAddChild merges neighbouring text nodes. The serialized text would be the
    // same either way, so the list of names below is what proves that two nodes remain.
    ASSERT_TRUE(doc.appendChild(root, doc.createText("\t")));
    XmlNode last = doc.createElement("Z");
    ASSERT_TRUE(doc.appendChild(root, last));
    ASSERT_TRUE(doc.insertBefore(last, doc.createElement("Y")));

    std::vector<std::string> names;
    for (XmlNode n = root.firstChild(); n; n = n.nextSibling()) {
        names.push_back(n.name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"#text", "#text", "Y", "Z"}));
    EXPECT_EQ(doc.toString(), "<R>\n\t<Y/><Z/></R>\n");
}

TEST_F(XmlDocumentTest, ReplacingTextKeepsOldNodesValidAndDetachedNodesAreFreed) {
    XmlDocument doc;
    XmlNode root = doc.createElement("R");
    ASSERT_TRUE(doc.appendChild(doc.node(), root));
    XmlNode child = doc.createElement("C");
    ASSERT_TRUE(doc.appendChild(root, child));
    ASSERT_TRUE(doc.setText(root, "ny"));
    // setText unlinked C from the root, yet the handle must still be readable: it keeps its name
    // and has no parent.
    EXPECT_EQ(child.name(), "C");
    EXPECT_FALSE(child.parent());
    EXPECT_EQ(doc.toString(), "<R>ny</R>\n");
    // Empty text leaves no child behind, hence "<R/>" and not "<R></R>".
    ASSERT_TRUE(doc.setText(root, ""));
    EXPECT_EQ(doc.toString(), "<R/>\n");
    // Never linked: freed with the document (the sanitizer build checks for leaks).
    XmlNode loose = doc.createElement("L");
    ASSERT_TRUE(doc.appendChild(loose, doc.createText("x")));
}

TEST_F(XmlDocumentTest, SaveReportsAFileThatCannotBeWritten) {
    XmlDocument doc;
    // The folder "saknas" is never created, and save must report that instead of making it.
    EXPECT_FALSE(doc.save((dir_.path() / "saknas" / "a.xml").string()));
}

} // namespace
