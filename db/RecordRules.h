#pragma once
// Which program is running decides what a per-program row carries over from another database.

namespace recordrules {

// True when the running program is this system's own ("rovantak", without folder and extension).
bool runningProgramIsRovantak();

} // namespace recordrules
