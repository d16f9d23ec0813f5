/*
 * Checks the fixed 35-byte record that carries a client key and a program key, and the receiver
 * that takes copy-data messages apart. Records are written, read back and handed to
 * receiveCopyData with a recording window behind it. A refused message must answer 0, leave the
 * window untouched and put one line in the refusal log; an accepted one must reach the window with
 * its bytes intact.
 */
#include "framework/siblings/CopyDataRecords.h"
#include "framework/siblings/CCopyDataReceiver.h"

#include "platform/kit/zInterProcess.h"
#include "platform/rw/cp1252.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Takes the refusal log's lines for the object's lifetime.
class RefusalLines {
public:
    // The handler holds this object's address, so the object must stay where it is. lines is
    // declared before previous_ and is therefore built before the handler is installed.
    RefusalLines() : previous_(zSetRefusalLog([this](const RWCString& r) { lines.push_back(r); })) {}
    // Puts the earlier log back before lines is destroyed, so that no later refusal is written
    // into a dead vector.
    ~RefusalLines() { zSetRefusalLog(previous_); }
    std::vector<RWCString> lines;

private:
    zRefusalLog previous_;
};

// A main window that records what reaches it.
struct RecordingTarget : CCopyDataTarget {
    std::int32_t loadClient(const RWCString& clientKey, const RWCString& programKey) override {
        calls.push_back("loadClient " + std::string(clientKey.view()) + " " + std::string(programKey.view()));
        return 1;
    }
    std::int32_t openDocument(const RWCString& path) override {
        calls.push_back("openDocument " + std::string(path.view()));
        return 1;
    }
    // Answers 9, unlike the 1 of the other methods and the 0 of a refusal, so a test can see that
    // the window's own answer is passed on.
    std::int32_t otherCopyData(std::uint32_t id, std::string_view record) override {
        calls.push_back("other " + std::to_string(id) + " " + std::string(record));
        return 9;
    }
    std::vector<std::string> calls;
};

// Builds a record without the checks of writeLoadClientRecord, so that bad keys can be sent as
// well. The key may fill 15 bytes and the program key 20; "121212-1212" takes bytes 0 to 10 and
// leaves 11 to 14 zero.
std::string record(std::string_view key, std::string_view program) {
    std::string r(CopyDataLoadClient::size, '\0');
    r.replace(0, key.size(), key);
    r.replace(15, program.size(), program);
    return r;
}

} // namespace

TEST(CopyDataRecords, TheLoadClientRecordHoldsBothKeysInTheirFieldsAndNothingElse) {
    // A 13-character key and a 6-character program key: zero bytes up to offset 15 and after.
    const auto written = writeLoadClientRecord("19121212-1212", "morlit");
    ASSERT_TRUE(written);
    // 13 characters and 2 zeros make the key field of 15, 6 characters and 14 zeros the program
    // field of 20. The length 35 is given because the literal would otherwise end at its first
    // zero byte.
    EXPECT_EQ(*written, std::string("19121212-1212\0\0morlit\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 35));
    // 14 and 19 characters are the longest that fit, as each field keeps one byte for its
    // terminator.
    EXPECT_TRUE(writeLoadClientRecord(RWCString(std::string(14, '1')), RWCString(std::string(19, 'p'))));
    // What does not fit is refused, never cut: a cut key would name another client.
    EXPECT_FALSE(writeLoadClientRecord(RWCString(std::string(15, '1')), "morlit"));
    EXPECT_FALSE(writeLoadClientRecord("121212-1212", RWCString(std::string(20, 'p'))));
    // A zero byte inside the key would make it read back as the shorter "12", so it is refused
    // too.
    EXPECT_FALSE(writeLoadClientRecord(RWCString(std::string("12\0", 3)), "morlit"));

    RWCString reason;
    const auto read = readLoadClientRecord(*writeLoadClientRecord("121212-1212", "fjalor"), reason);
    ASSERT_TRUE(read) << reason;
    EXPECT_EQ(read->clientKey, "121212-1212");
    EXPECT_EQ(read->programKey, "fjalor");
    EXPECT_TRUE(readLoadClientRecord(record("5560000001", ""), reason)) << "an empty program key is a text";
}

TEST(CopyDataRecords, TheReceiverRefusesWhatDoesNotFitAndLogsIt) {
    // Lengths are tried one byte to either side of 35, and the long path is one byte over the
    // limit: the slash and kMaxDocumentPathBytes letters. For the check digit, the digits of
    // 121212-1212, every other one doubled, sum to 20, a multiple of ten; with a final 3 they sum
    // to 21.
    const struct {
        const char* what;
        std::uint32_t id;
        std::string record;
        const char* logged;
    } refused[] = {
        {"34 bytes", COPYDATA_LOAD_CLIENT, record("121212-1212", "morlit").substr(0, 34), "fel längd"},
        {"36 bytes", COPYDATA_LOAD_CLIENT, record("121212-1212", "morlit") + '\0', "fel längd"},
        {"no record", COPYDATA_LOAD_CLIENT, "", "fel längd"},
        {"a key without its terminator", COPYDATA_LOAD_CLIENT,
         std::string(15, '1') + record("", "morlit").substr(15), "avslutning"},
        {"a program key without its terminator", COPYDATA_LOAD_CLIENT,
         record("121212-1212", "").substr(0, 15) + std::string(20, 'p'), "avslutning"},
        {"a wrong check digit", COPYDATA_LOAD_CLIENT, record("121212-1213", "morlit"), "giltigt"},
        {"an empty key", COPYDATA_LOAD_CLIENT, record("", "morlit"), "giltigt"},
        {"a text for a key", COPYDATA_LOAD_CLIENT, record("DROP TABLE", "morlit"), "giltigt"},
        {"an empty path", COPYDATA_OPEN_DOCUMENT, "", "fel längd"},
        {"a path with a zero byte", COPYDATA_OPEN_DOCUMENT, std::string("/a\0/b", 5), "nollbyte"},
        {"a path too long", COPYDATA_OPEN_DOCUMENT, "/" + std::string(kMaxDocumentPathBytes, 'a'),
         "fel längd"},
        {"an export path with a zero byte", COPYDATA_EXPORT_REQUEST, std::string("\0", 1), "nollbyte"},
    };
    for (const auto& c : refused) {
        // A fresh window and log for each case, so the count of one line belongs to this case
        // alone.
        RecordingTarget target;
        RefusalLines log;
        EXPECT_EQ(receiveCopyData(target, c.id, c.record), 0) << c.what;
        EXPECT_TRUE(target.calls.empty()) << c.what;
        ASSERT_EQ(log.lines.size(), 1u) << c.what;
        EXPECT_TRUE(log.lines[0].contains(utf8ToCp1252(c.logged))) << c.what << ": " << log.lines[0];
        EXPECT_FALSE(log.lines[0].contains("121212")) << "no person number in the log";
    }
}

TEST(CopyDataRecords, TheReceiverHandsWhatFitsToTheWindow) {
    RecordingTarget target;
    RefusalLines log;
    EXPECT_EQ(receiveCopyData(target, COPYDATA_LOAD_CLIENT, record("121212-1212", "rovantak")), 1);
    // A key of ten digits without a hyphen is accepted as well, and reaches the window as it was
    // written.
    EXPECT_EQ(receiveCopyData(target, COPYDATA_LOAD_CLIENT, record("5560000001", "morlit")), 1)
        << "whatever program the record names";
    EXPECT_EQ(receiveCopyData(target, COPYDATA_OPEN_DOCUMENT, "/data/Andersson.mdb"), 1);
    // RecordingTarget does not override the export request, so the answer 0 comes from the base
    // class. Unlike a refusal it leaves no line in the log.
    EXPECT_EQ(receiveCopyData(target, COPYDATA_EXPORT_REQUEST, "/data/a.mdb"), 0)
        << "not handled unless said";
    EXPECT_EQ(receiveCopyData(target, 999, std::string("x\0y", 3)), 9);
    // The length 13 keeps the zero byte in the expected text: 10 characters for "other 999 " and 3
    // for the record.
    EXPECT_EQ(target.calls, (std::vector<std::string>{
                                "loadClient 121212-1212 rovantak", "loadClient 5560000001 morlit",
                                "openDocument /data/Andersson.mdb", std::string("other 999 x\0y", 13)}));
    EXPECT_TRUE(log.lines.empty());
}
