#pragma once
#include <string>

// Process exit status of a program that could not start (the engine, its
// data, its window or its instance lock). A normal end, and a second start
// that gives way to the running instance, end with 0.
inline constexpr int kExitStartFailed = 1;

// Tells the player why the program did not start, as "<title> cannot start:
// <reason>": always on standard error (the log exists only in the console
// modes), and in an error box where a display can show one. Main thread.
void ReportStartFailure(const char* title, const std::string& reason);
