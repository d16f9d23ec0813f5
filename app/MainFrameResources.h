#pragma once
// The resources the program's main window is built from.

#include "data/ui/CommandIds.h"

inline constexpr int kMainCaptionString = 667; // "Kelmo Dizoro - zere 2013"
inline constexpr int kMainMenu = 769;
inline constexpr int kWindowMenu = 765;
inline constexpr int kWindowMenuTitleString = 666; // "&Window"
inline constexpr int kMainAccelerators = 500;
inline constexpr int kProgramIcon = 100;
inline constexpr const char* kMainToolbar = "tbMainMainTools";
// The zoom box of the toolbar (its entries are string 671).
inline constexpr int kZoomBoxId = 100;
inline constexpr int kExitCommand = cmd::kAvsluta; // "&Avsluta"
