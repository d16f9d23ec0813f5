// Another program of the family as a command: it hands a client to the program that listens under
// the class name, as a sibling does when the user opens the client there, and prints the answer.
//     framework_siblings_qt_send <class name> <client key> [program key]
// The exit status is 0 when the program took the client (answered 1), 1 when it refused, 2 when it
// could not be reached.

#include "framework/siblings/CopyDataRecords.h"
#include "platform/kit/qt/zLocalInterProcess.h"
#include "platform/rw/cp1252.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: framework_siblings_qt_send <class name> <client key> [program key]\n";
        return 2;
    }
    QCoreApplication app(argc, argv);
    const RWCString className = utf8ToCp1252(argv[1]);
    const std::optional<std::string> record =
        writeLoadClientRecord(utf8ToCp1252(argv[2]), utf8ToCp1252(argc == 4 ? argv[3] : ""));
    if (!record) {
        std::cerr << "the client key or the program key does not fit the record\n";
        return 2;
    }
    zLocalInterProcess programs;
    const std::optional<std::int32_t> answer =
        programs.sendCopyData(className, COPYDATA_LOAD_CLIENT, *record);
    if (!answer) {
        std::cerr << "no program listens under " << argv[1] << "\n";
        return 2;
    }
    std::cout << "answer " << *answer << "\n";
    return *answer == 1 ? 0 : 1;
}
