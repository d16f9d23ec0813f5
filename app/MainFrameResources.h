#pragma once
// The resources the program's main frame is built from.

inline constexpr int kMainCaptionString = 667; // "Kelmo Dizoro - zere 2013"
inline constexpr int kMainMenu = 769;
inline constexpr int kMainAccelerators = 500;
inline constexpr int kProgramIcon = 100;
inline constexpr const char* kMainToolbar = "tbMainMainTools";
inline constexpr int kExitCommand = 789; // "&Avsluta"
