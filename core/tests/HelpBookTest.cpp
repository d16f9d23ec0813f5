// The help book answers every topic the program can open: each named topic and each page key of
// the page files has its section, and the links of the book lead to anchors that exist.

#include "core/HelpContexts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string readBook() {
    std::ifstream in(KELMO_HELP_BOOK, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::set<std::string> matchesOf(const std::string& text, const std::regex& pattern) {
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator();
         ++it) {
        found.insert((*it)[1].str());
    }
    return found;
}

class HelpBookTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(book_.empty()) << "no help book at " << KELMO_HELP_BOOK; }

    const std::string book_ = readBook();
    const std::set<std::string> anchors_ = matchesOf(book_, std::regex(R"re(\bid="([^"]+)")re"));
};

TEST_F(HelpBookTest, EveryNamedTopicHasItsSection) {
    for (const int topic : help::kAll) {
        EXPECT_TRUE(anchors_.contains("context-" + std::to_string(topic)))
            << "no section for topic " << topic;
    }
}

// F1 on a form window opens its page's key as the topic.
TEST_F(HelpBookTest, EveryPageOfTheProgramFolderHasItsSection) {
    int pages = 0;
    for (const auto& entry : std::filesystem::directory_iterator(KELMO_PAGE_SOURCES)) {
        if (entry.path().extension() != ".page") {
            continue;
        }
        ++pages;
        const std::string key = entry.path().stem().string();
        EXPECT_TRUE(anchors_.contains("context-" + key)) << "no section for page " << key;
    }
    EXPECT_GT(pages, 50);
}

// The contents, the index and every other link lead to anchors of the book; nothing leaves it.
TEST_F(HelpBookTest, EveryLinkLeadsToAnAnchorOfTheBook) {
    const std::set<std::string> links = matchesOf(book_, std::regex(R"re(\bhref="([^"]*)")re"));
    ASSERT_FALSE(links.empty());
    for (const std::string& link : links) {
        ASSERT_FALSE(link.empty());
        EXPECT_EQ(link[0], '#') << "a link out of the book: " << link;
        EXPECT_TRUE(anchors_.contains(link.substr(1))) << "a link to no anchor: " << link;
    }
    EXPECT_TRUE(anchors_.contains("search"));
    EXPECT_EQ(book_.find("<script"), std::string::npos);
    EXPECT_EQ(book_.find("src="), std::string::npos);
}

// Each section is its own: no anchor is given twice, and each topic's heading is followed by text.
TEST_F(HelpBookTest, EveryTopicHasAHeadingAndText) {
    const std::regex heading(
        R"re(<h([23]) id="(context-[0-9]+)">([^<]+)</h\1>\s*<p>((?:(?!</p>)[^])+)</p>)re");
    std::set<std::string> headed;
    for (auto it = std::sregex_iterator(book_.begin(), book_.end(), heading); it != std::sregex_iterator();
         ++it) {
        if ((*it)[4].length() >= 20) {
            headed.insert((*it)[2].str());
        }
    }
    const std::regex topicAnchor(R"re(\bid="context-[0-9]+")re");
    const auto ids =
        std::distance(std::sregex_iterator(book_.begin(), book_.end(), topicAnchor), std::sregex_iterator());
    EXPECT_EQ(static_cast<std::size_t>(ids), headed.size())
        << "an anchor given twice or a topic without heading and text";
}

} // namespace
