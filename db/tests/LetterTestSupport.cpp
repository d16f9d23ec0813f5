/*
 * Reduces the recorded message boxes to the names of the operations that failed, for comparison as
 * one ordered list.
 */
#include "LetterTestSupport.h"

#include "platform/rw/cp1252Literal.h"

namespace dbtest {

std::vector<RWCString> errorBoxNames(const CRecordingServices& boxes) {
    static const RWCString start = "Det har gått fel i funktionen '"_cp;
    std::vector<RWCString> names;
    for (const auto& m : boxes.messages) {
        if (!m.text.startsWith(start)) {
            names.push_back(m.text);
            continue;
        }
        // The search starts past the prefix, which itself ends in a quote.
        const std::size_t end = m.text.index("'", start.length());
        names.push_back(m.text(start.length(), end - start.length()));
    }
    return names;
}

} // namespace dbtest
