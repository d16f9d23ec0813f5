// pagec SOURCE FOLDER: compiles one page source into the page's control and graphics files in the
// folder. pagec fields FOLDER HEADER: writes the header of the named fields of the folder's pages.
// Errors go to the standard error as "<file>:<line>: <what>" and fail the build.

#include "tools/pagec/PageFields.h"
#include "tools/pagec/PageOutput.h"
#include "tools/pagec/PageSource.h"

#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"

#include <exception>
#include <iostream>
#include <string_view>

int main(int argc, char** argv) {
    const bool fields = argc == 4 && std::string_view(argv[1]) == "fields";
    if (argc != 3 && !fields) {
        std::cerr << cp1252ToUtf8("Användning: pagec SIDKÄLLA MAPP"_cp) << '\n';
        return 2;
    }
    try {
        if (fields) {
            writePageFields(argv[2], argv[3]);
        } else {
            writePageFiles(readPageSource(argv[1]), argv[2]);
        }
    } catch (const CPageSourceError& e) {
        std::cerr << cp1252ToUtf8(e.text()) << '\n';
        return 1;
    } catch (const std::exception& e) {
        std::cerr << argv[1] << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}
