#pragma once
// The program's edition: its income year and the keys and numbers bound to it. The next year's
// edition changes this file.

// The income year of this edition, as the settings object and the database names use it.
inline constexpr char kProgramYear[] = "2013";
// The year before it; the settings of the previous version are taken over from the key below
// when the program first starts in this year.
inline constexpr char kPreviousProgramYear[] = "2012";
inline constexpr char kPreviousVersionKey[] = "Software\\Kelmo\\Kelmo Dizoro\\Kelmo Dizoro 2013\\";
// The program's version as the program reports it and the start page shows it.
inline constexpr char kProgramVersion[] = "2013.12.102";
