/*
 * Checks that opening a stream by name succeeds for regular files and reports an error code for
 * fifos, folders, missing files and bad modes. Each case runs under a time limit, since a plain
 * open of a fifo with no partner can block forever.
 */
#include "platform/rw/RegularFile.h"
#include "platform/testing/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class RegularFileTest : public testing::Test {
protected:
    RegularFileTest() {
        std::ofstream(dir_.path() / "file", std::ios::binary) << "abc";
        ::mkfifo((dir_.path() / "fifo").c_str(), 0600);
        fs::create_directory(dir_.path() / "folder");
    }
    std::string in(const char* name) const { return (dir_.path() / name).string(); }

    CTempFolder dir_{"regular-"};
};

} // namespace

TEST_F(RegularFileTest, OnlyARegularFileIsOpenedAndNothingWaits) {
    struct Case {
        const char* name;
        const char* mode;
        int error; // 0: opened
    } cases[] = {
        {"file", "rb", 0},
        {"file", "rb+", 0},
        {"file", "ab", 0},
        {"missing", "rb", ENOENT},
        {"new", "wb", 0},
        {"fifo", "rb", kRwNotARegularFile},
        {"fifo", "wb", kRwNotARegularFile},
        {"fifo", "ab+", kRwNotARegularFile},
        {"fifo", "r+", kRwNotARegularFile},
        {"folder", "rb", EISDIR},
        {"folder", "wb", EISDIR},
        {"file", "rx", EINVAL},
    };
    // The cases share one folder and run in order, so "new" exists once its case has run.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.mode);
        EXPECT_TRUE(finishesInChildWithin(10, [&] {
            int error = 0;
            std::FILE* f = rwOpenRegularStream(in(c.name), c.mode, error);
            if (f) {
                // What is opened is read and written as usual: it does not give up on an empty read.
                const int flags = ::fcntl(::fileno(f), F_GETFL);
                std::fclose(f);
                return c.error == 0 && (flags & O_NONBLOCK) == 0;
            }
            return error == c.error;
        }));
    }
    // The write modes must not have replaced the fifo with a regular file.
    EXPECT_TRUE(fs::is_fifo(in("fifo")));
}
