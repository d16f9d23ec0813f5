#include "db/RecordRules.h"

#include <cerrno>
#include <string_view>

namespace recordrules {

bool runningProgramIsRovantak() {
    std::string_view name = program_invocation_short_name;
    if (const auto dot = name.rfind('.'); dot != std::string_view::npos) {
        name = name.substr(0, dot);
    }
    return name == "rovantak";
}

} // namespace recordrules
