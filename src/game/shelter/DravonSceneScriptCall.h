#pragma once
#include <initializer_list>

// Calls the running scene's script method `method` ("OnBeforeDayBegin",
// "OnDayBegin", "OnEnterScavenge" ...) with the boolean arguments in
// order. Nothing happens without a running scene, an open script host or a
// script that defines the method: a scene's script names only the moments
// it cares about.
//
// Main thread only.
void CallRunningSceneScript(const char* method, std::initializer_list<bool> arguments = {});
