// A sibling program for the tests: it listens under the class name of $KELMO_PEER_CLASS, as a
// program of the family does, and writes each message that reaches its main window, and each
// refusal, as a line into the file $KELMO_PEER_OUT. It answers 1, ends on the copy-data message 999
// and after 30 seconds in any case. The tests start it as the system starts a sibling: from its
// file, without arguments.

#include "framework/siblings/qt/CProgramMessages.h"

#include "platform/rw/cp1252.h"

#include <QApplication>
#include <QTimer>

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

std::string outFile;

void note(const std::string& line) {
    std::ofstream(outFile, std::ios::app) << line << '\n';
}

class PeerWindow : public CCopyDataTarget {
public:
    std::int32_t loadClient(const RWCString& clientKey, const RWCString& programKey) override {
        note("loadClient " + cp1252ToUtf8(clientKey) + " " + cp1252ToUtf8(programKey));
        return 1;
    }
    std::int32_t openDocument(const RWCString& path) override {
        note("openDocument " + cp1252ToUtf8(path));
        return 1;
    }
    std::int32_t otherCopyData(std::uint32_t id, std::string_view) override {
        if (id == 999) {
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return 1;
    }
};

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const char* className = std::getenv("KELMO_PEER_CLASS");
    const char* out = std::getenv("KELMO_PEER_OUT");
    if (!className || !out) {
        return 2;
    }
    outFile = out;
    QApplication app(argc, argv);
    zSetRefusalLog([](const RWCString& reason) { note("refused " + cp1252ToUtf8(reason)); });
    PeerWindow window;
    CProgramMessages messages(window, nullptr);
    if (!messages.listen(className)) {
        note("cannot listen: " + cp1252ToUtf8(messages.errorText()));
        return 1;
    }
    note("listening " + std::to_string(::getpid()));
    QTimer::singleShot(30000, &app, &QCoreApplication::quit);
    const int result = QApplication::exec();
    note("ended");
    return result;
}
