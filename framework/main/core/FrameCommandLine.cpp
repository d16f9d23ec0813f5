#include "framework/main/core/FrameCommandLine.h"

#include "core/FilesAndPaths.h"
#include "platform/rw/RWCTokenizer.h"

namespace {

bool isOption(const RWCString& argument) {
    return argument.length() == 2 && argument[0] == '/';
}

// The next path of an option's text: the next run up to a double quote with its leading blanks
// removed, or, when that leaves nothing (the blank before a quoted path), the run after it.
RWCString nextPath(RWCTokenizer& next) {
    RWCString path = next("\"").strip(RWCString::leading);
    if (path.isNull()) {
        path = next("\"").strip(RWCString::leading);
    }
    return path.isNull() ? path : normalizePath(path);
}

} // namespace

RWCString commandLineText(const std::vector<RWCString>& arguments) {
    RWCString text;
    for (const RWCString& argument : arguments) {
        if (!text.isNull()) {
            text += " ";
        }
        text += isOption(argument) ? argument : "\"" + argument + "\"";
    }
    return text;
}

CCommandLine parseCommandLine(const RWCString& text) {
    CCommandLine line;
    if (text.isNull()) {
        return line;
    }
    RWCTokenizer next(text);
    if (text[0] == '/') {
        RWCTokenizer probe(text);
        const RWCString option = probe(" ,");
        if (option.length() == 2) {
            line.option = next(" ,");
            line.firstFile = nextPath(next);
            line.secondFile = nextPath(next);
            return line;
        }
    }
    const RWCString path = next("\"");
    line.option = path.isNull() ? path : normalizePath(path);
    return line;
}
