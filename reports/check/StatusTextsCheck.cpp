// Reads the table of status texts as the program does and names its faults; the build runs it
// over data/reference/statustexter.txt and stops at a fault.
//     reports_statuscheck <table>

#include "reports/StatusTexts.h"

#include "platform/rw/cp1252.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "användning: reports_statuscheck <tabell>\n");
        return 2;
    }
    CStatusTexts table;
    std::vector<RWCString> faults;
    if (table.readFile(RWCString(argv[1]), faults)) {
        return 0;
    }
    for (const RWCString& fault : faults) {
        std::fprintf(stderr, "%s: %s\n", argv[1], cp1252ToUtf8(fault).c_str());
    }
    return 1;
}
