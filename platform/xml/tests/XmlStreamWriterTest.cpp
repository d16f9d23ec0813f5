// The stream writer's bytes: the escaping of texts and attribute values, the forms of empty
// elements, and the steps it refuses.

#include "platform/xml/XmlStreamWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// No line break follows the declaration here: the stream writer puts the first element straight
// after it.
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

} // namespace

TEST(XmlStreamWriter, EscapesTextAndAttributeValuesAndDropsControlCharacters) {
    // The same value goes through both escapers. The last three letters are sequences of two,
    // three and four bytes: C3 A9 is U+00E9, E2 82 AC is U+20AC and F0 9F 98 80 is U+1F600, which
    // the attribute shows as hexadecimal references. DEL passes unchanged in both, and "]]>" loses
    // its bare ">".
    const std::string value = "<>&\"'\t\n\r\x01\x1F \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \x7F ]]>";
    XmlStreamWriter w(true);
    w.startElement("gebeko:Namn");
    w.attribute("x", value);
    w.text(value);
    w.endElement();
    ASSERT_TRUE(w.ok());
    // In text a CR is referenced (a reader would make it a line end) and letters stay UTF-8; in an
    // attribute TAB, LF and CR are referenced (a reader would make them blanks) and so is every
    // character outside ASCII.
    EXPECT_EQ(w.finish(), kDeclaration +
                              "<gebeko:Namn x=\"&lt;&gt;&amp;&quot;'&#9;&#10;&#13; &#xE9; &#x20AC; &#x1F600; "
                              "\x7F ]]&gt;\">&lt;&gt;&amp;&quot;'\t\n&#13; \xC3\xA9 \xE2\x82\xAC "
                              "\xF0\x9F\x98\x80 \x7F ]]&gt;</gebeko:Namn>");
}

TEST(XmlStreamWriter, AnElementWithNothingInsideEndsItsStartTagAndLayoutOpensIt) {
    XmlStreamWriter w(false);
    w.layout("\r\n");
    w.startElement("a");
    w.element("b", "");
    // Both characters are dropped, so the content counts as empty and the element is written as
    // "<c/>".
    w.element("c", "\x01\x02");
    w.startElement("d");
    w.attribute("y", "1");
    // Even empty layout closes the start tag, so d ends as "<d y=\"1\"></d>", whereas e, which
    // gets no such call, becomes "<e y=\"2\"/>".
    w.layout("");
    w.endElement();
    w.startElement("e");
    w.attribute("y", "2");
    w.endElement();
    w.layout("\t ");
    w.endElement();
    ASSERT_TRUE(w.ok());
    EXPECT_EQ(w.finish(), "\r\n<a><b/><c/><d y=\"1\"></d><e y=\"2\"/>\t </a>");
}

TEST(XmlStreamWriter, ATagCheckedOnceWritesAsTheSameTagAsText) {
    // A Name is built once and reused for several elements; the output must match that of the
    // overloads taking plain text.
    const XmlStreamWriter::Name outer("p:outer"), inner("p:inner");
    XmlStreamWriter checked(false), plain(false);
    checked.startElement(outer);
    checked.element(inner, "a&b");
    checked.element(inner, "");
    checked.endElement();
    plain.startElement("p:outer");
    plain.element("p:inner", "a&b");
    plain.element("p:inner", "");
    plain.endElement();
    EXPECT_TRUE(checked.ok());
    EXPECT_EQ(checked.finish(), "<p:outer><p:inner>a&amp;b</p:inner><p:inner/></p:outer>");
    EXPECT_EQ(plain.finish(), "<p:outer><p:inner>a&amp;b</p:inner><p:inner/></p:outer>");
}

// The byte cases are shaped like UTF-8 but are not valid XML characters: C0 AF would decode to 2F,
// which fits in one byte; ED A0 80 would be the surrogate D800; and EF BF BE is U+FFFE, which XML
// excludes.
TEST(XmlStreamWriter, AStepThatWouldNotGiveXmlFailsTheWholeDocument) {
    const struct {
        const char* what;
        std::function<void(XmlStreamWriter&)> steps;
    } cases[] = {
        {"text that is no UTF-8", [](XmlStreamWriter& w) { w.element("a", "\xC3"); }},
        {"an overlong form", [](XmlStreamWriter& w) { w.element("a", "\xC0\xAF"); }},
        {"a surrogate", [](XmlStreamWriter& w) { w.element("a", "\xED\xA0\x80"); }},
        {"U+FFFE", [](XmlStreamWriter& w) { w.element("a", "\xEF\xBF\xBE"); }},
        {"an attribute value that is no UTF-8",
         [](XmlStreamWriter& w) {
             w.startElement("a");
             // E2 announces three bytes and only two are given, so the value ends inside a
             // character.
             w.attribute("x", "\xE2\x82");
             w.endElement();
         }},
        {"a tag that is no name", [](XmlStreamWriter& w) { w.element("1a", "x"); }},
        {"a tag with a blank", [](XmlStreamWriter& w) { w.element("a b", "x"); }},
        {"an empty tag", [](XmlStreamWriter& w) { w.element("", "x"); }},
        {"a checked tag that is no name",
         [](XmlStreamWriter& w) { w.element(XmlStreamWriter::Name("a b"), "x"); }},
        {"a checked empty tag", [](XmlStreamWriter& w) { w.startElement(XmlStreamWriter::Name("")); }},
        {"an attribute name that is no name",
         [](XmlStreamWriter& w) {
             w.startElement("a");
             w.attribute("1y", "v");
             w.endElement();
         }},
        {"an attribute after text",
         [](XmlStreamWriter& w) {
             w.startElement("a");
             w.text("x");
             // The text has already closed the start tag, so there is no place left for an
             // attribute.
             w.attribute("y", "1");
             w.endElement();
         }},
        {"an end without an element", [](XmlStreamWriter& w) { w.endElement(); }},
        {"layout that is not blank",
         [](XmlStreamWriter& w) {
             w.startElement("a");
             w.layout("x");
             w.endElement();
         }},
        {"text outside every element", [](XmlStreamWriter& w) { w.text("a<b"); }},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh writer, since a failure lasts for the rest of a writer's life.
        XmlStreamWriter w(true);
        c.steps(w);
        // A valid element after the failed step must neither clear the failure nor bring back any
        // output.
        w.element("z", "later steps change nothing");
        EXPECT_FALSE(w.ok()) << c.what;
        // The writer was made with a declaration, yet not even that is returned: a failed document
        // is empty, never cut short.
        EXPECT_EQ(w.finish(), "") << c.what;
    }
}
