#pragma once

// Hands an engine-owned object to scripts: declares the script class
// `className` (without rows when it is new, deriving from `baseClassName`
// when one is named; a declared class keeps its definition) and stores the
// object, as a value of that class, in the global `globalName`. False, and
// nothing stored, without a script state.
//
// Main thread only.
bool SetScriptGlobal(void* object, const char* className, const char* globalName,
                     const char* baseClassName = nullptr);

// Sets the global `globalName` to nil; false, and nothing changed, without
// a script state.
bool ClearScriptGlobal(const char* globalName);
