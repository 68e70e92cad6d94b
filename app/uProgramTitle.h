#pragma once
// The program's title as users see it, the same in every frontend: the main window's title (the task
// list's entry), the tray icon's tip and the caption of the program's own message boxes.
inline constexpr const char* ProgramTitle = "Chimewick";
