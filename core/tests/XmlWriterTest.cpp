/*
 * Builds small trees through CXMLMgr, saves them and compares the bytes of the file, indentation
 * included. The tests lean on the manager's state: createDocument comes first, rootElement is the
 * parent for most additions, and lastElement is the element just made, to which the next call can
 * add. Text goes in as Windows-1252 and is saved as UTF-8.
 */
#include "core/XmlWriter.h"
#include "platform/testing/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

// POSIX leaves this declaration to the program; posix_spawnp below hands the environment to the
// child.
extern char** environ;

namespace fs = std::filesystem;

namespace {

class XmlWriterTest : public testing::Test {
protected:
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Saves the document and gives the file's text.
    std::string saved(CXMLMgr& xml) {
        const fs::path file = dir_.path() / "ut.xml";
        EXPECT_EQ(xml.save(RWCString(file.string())), CXMLMgr::ok);
        return read(file);
    }
    static bool wellFormed(const fs::path& file) {
        const char* argv[] = {"xmllint", "--noout", file.c_str(), nullptr};
        pid_t pid;
        if (posix_spawnp(&pid, "xmllint", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
            ADD_FAILURE() << "xmllint is not installed (libxml2-utils)";
            return false;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // The exit code means something only after a normal exit, so a child ended by a signal
        // counts as not well formed.
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    CTempFolder dir_{"xmlwriter"};
};

TEST_F(XmlWriterTest, WritesTheIndentedTreeAsTheReferenceFileAndWellFormed) {
    CXMLMgr xml;
    ASSERT_EQ(xml.createDocument(), CXMLMgr::ok);
    ASSERT_EQ(xml.addXmlDeclaration(), CXMLMgr::ok);
    ASSERT_EQ(xml.addProcessingInstruction("mso-application", "progid=\"Excel.Sheet\""), CXMLMgr::ok);
    ASSERT_EQ(xml.createRootElement("A"), CXMLMgr::ok);
    // Quote, ampersand, less-than and the euro sign (\x80) all need escaping or conversion in the
    // file; getAttribute at the end must still give the text as set.
    ASSERT_EQ(xml.setAttribute("Namn", "\"\xC5r\" & \x80 <5>", xml.rootElement), CXMLMgr::ok);
    ASSERT_EQ(xml.addChildElement("B", "x", xml.rootElement, 1, 1), CXMLMgr::ok);
    // Copied because adding C moves lastElement on. The last argument is the depth of the
    // indentation: 1 below the root, 2 below B.
    const XmlNode b = xml.lastElement;
    ASSERT_EQ(xml.addChildElement("C", nullptr, b, 1, 2), CXMLMgr::ok);
    ASSERT_EQ(xml.addChildElement("D", "R&D < \xE5\xE4\xF6", xml.rootElement, 1, 1), CXMLMgr::ok);
    ASSERT_EQ(xml.setAttribute("typ", "2", xml.lastElement), CXMLMgr::ok);

    const fs::path file = dir_.path() / "bok.xml";
    ASSERT_EQ(xml.save(RWCString(file.string())), CXMLMgr::ok);
    EXPECT_EQ(read(file), read(fs::path(KELMO_TEST_DATA) / "xmlwriter.xml"));
    EXPECT_TRUE(wellFormed(file));
    EXPECT_EQ(xml.getAttribute("Namn", xml.rootElement), "\"\xC5r\" & \x80 <5>");
}

TEST_F(XmlWriterTest, ReadStepsWalkTheNodesAsBuilt) {
    CXMLMgr xml;
    ASSERT_EQ(xml.createDocument(), CXMLMgr::ok);
    ASSERT_EQ(xml.createRootElement("Rot", "t"), CXMLMgr::ok);
    ASSERT_EQ(xml.addChildElement("Barn", nullptr, xml.rootElement, 1, 1), CXMLMgr::ok);
    std::vector<RWCString> names;
    for (XmlNode n = xml.getFirstChildOfRoot(); n; n = xml.getNextSibling(n)) {
        names.push_back(xml.getNodeName(n));
    }
    // The first #text is the root's own t, the second the line feed and tab put before Barn;
    // indentation is a node of its own, so a walk over siblings meets it.
    EXPECT_EQ(names, (std::vector<RWCString>{"#text", "#text", "Barn"}));
    EXPECT_FALSE(xml.queryElement(xml.getFirstChildOfRoot()));
    EXPECT_EQ(xml.getNodeName(xml.queryElement(xml.lastElement)), "Barn");
    EXPECT_FALSE(xml.getFirstChild(xml.lastElement));
    EXPECT_EQ(xml.getAttribute("saknas", xml.lastElement), "");
    EXPECT_EQ(saved(xml), "<Rot>t\n\t<Barn/></Rot>\n");
}

TEST_F(XmlWriterTest, DetachedElementsAndInsertsBeforeAReference) {
    CXMLMgr xml;
    ASSERT_EQ(xml.createDocument(), CXMLMgr::ok);
    ASSERT_EQ(xml.createRootElement("A"), CXMLMgr::ok);
    ASSERT_EQ(xml.addChildElement("B", nullptr, xml.rootElement, 1, 1), CXMLMgr::ok);
    const XmlNode b = xml.lastElement;
    // Not appended: success, the parent keeps the indentation, the element stays outside.
    ASSERT_EQ(xml.addChildElement("Fri", "f", xml.rootElement, 0, 1), CXMLMgr::ok);
    EXPECT_EQ(xml.getNodeName(xml.lastElement), "Fri");
    EXPECT_FALSE(xml.lastElement.parent());
    ASSERT_EQ(xml.insertChildElement("F", nullptr, b, 1, 1), CXMLMgr::ok);
    // F lands before its reference B, but its indentation goes inside B. The line feed and tab
    // before the closing A are what the detached Fri left behind.
    EXPECT_EQ(saved(xml), "<A>\n\t<F/><B>\n\t</B>\n\t</A>\n");
    // A parent that is no element cannot take the element it asked for.
    EXPECT_EQ(xml.addChildElement("G", nullptr, XmlNode(), 1, 1), CXMLMgr::fail);
    // An XML name cannot begin with a digit.
    EXPECT_EQ(xml.addChildElement("1G", nullptr, xml.rootElement, 1, 1), CXMLMgr::fail);
}

TEST_F(XmlWriterTest, FailuresAndConversions) {
    CXMLMgr xml;
    EXPECT_EQ(xml.createRootElement("A"), CXMLMgr::fail); // no document yet
    EXPECT_EQ(xml.save(RWCString((dir_.path() / "a.xml").string())), CXMLMgr::fail);
    ASSERT_EQ(xml.createDocument(), CXMLMgr::ok);
    EXPECT_EQ(xml.createRootElement(""), CXMLMgr::fail);
    ASSERT_EQ(xml.createRootElement("A"), CXMLMgr::ok);
    EXPECT_EQ(xml.createRootElement("B"), CXMLMgr::fail); // one document element
    EXPECT_EQ(xml.setAttribute("", "v", xml.rootElement), CXMLMgr::fail);
    // Saving does not create the folder that is absent from the path.
    EXPECT_EQ(xml.save(RWCString((dir_.path() / "saknas" / "a.xml").string())), CXMLMgr::fail);
    EXPECT_EQ(xml.addProcessingInstruction("XML", "version='1.0'"), CXMLMgr::ok);
    // rfind from position 0 tests the beginning only. The declaration was added after the root,
    // yet it stands first in the file, with the encoding filled in.
    EXPECT_EQ(saved(xml).rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<A/>", 0), 0u);

    std::string w = "x";
    // Empty input fails and also clears the target, which is why w starts as x.
    EXPECT_EQ(stringToBstr("", w), CXMLMgr::fail);
    EXPECT_EQ(w, "");
    EXPECT_EQ(stringToBstr("\xC5", w), CXMLMgr::ok);
    EXPECT_EQ(w, "\xC3\x85");
    RWCString t = "kvar";
    EXPECT_EQ(bstrToString(nullptr, t), CXMLMgr::fail);
    // Empty input succeeds here but leaves the target alone, unlike the conversion the other way.
    EXPECT_EQ(bstrToString("", t), CXMLMgr::ok);
    EXPECT_EQ(t, "kvar");
    EXPECT_EQ(bstrToString("\xE2\x82\xAC", t), CXMLMgr::ok);
    EXPECT_EQ(t, "\x80");
}

} // namespace
