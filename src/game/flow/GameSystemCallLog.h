#pragma once
#include "core/containers/Dynarray.h"

// The game systems that the game does not run yet are least stand-ins: each
// operation the delegate calls only remembers that it was called, here, in
// one list shared by all of them, so that the order of the delegate's calls
// across systems can be checked. Each entry is the operation's name,
// "Class::Operation", a string literal. Stand-ins never record from their
// destructors: the list may already be gone at exit.
//
// Recording is off unless switched on: the running game calls some of these
// operations every tick, and a list that only grew would cost it memory for
// nothing. Tests switch it on.
//
// Main thread only.
void SetGameSystemCallRecording(bool on);
// Appends `call` while recording is on.
void RecordGameSystemCall(const char* call);
// Every call recorded since the last ClearGameSystemCalls, oldest first.
const Dynarray<const char*>& GetGameSystemCalls();
void ClearGameSystemCalls();
