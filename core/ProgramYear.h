#pragma once
// The program's edition: its income year and the keys and numbers bound to it. The next year's
// edition changes this file.

// The income year of this edition, as the settings object and the database names use it.
inline constexpr char kProgramYear[] = "2013";
// The year before it; the settings of the previous version are taken over from the key below
// when the program first starts in this year.
inline constexpr char kPreviousProgramYear[] = "2012";
inline constexpr char kPreviousVersionKey[] = "Software\\Kelmo\\Kelmo Dizoro\\Kelmo Dizoro 2013\\";
// The version number of this edition; the start-up stores it as `programInformation\versionsNummer`
// and compares the one the previous run stored with the versions that brought schema changes.
inline constexpr int kProgramVersion = 201312102;
// The same version as the program shows it (the start page, the about box).
inline constexpr char kProgramVersionText[] = "2013.12.102";
