// cnvc SOURCE FOLDER: compiles one rule source into the conversion file of its version in the
// folder. Errors go to the standard error as "<file>:<line>: <what>" and fail the build.

#include "tools/cnvc/ConversionSource.h"

#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << cp1252ToUtf8("Användning: cnvc REGELKÄLLA MAPP"_cp) << '\n';
        return 2;
    }
    try {
        writeConversionFile(readConversionSource(argv[1]), argv[2]);
    } catch (const CConversionSourceError& e) {
        std::cerr << cp1252ToUtf8(e.text()) << '\n';
        return 1;
    } catch (const std::exception& e) {
        std::cerr << argv[1] << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}
