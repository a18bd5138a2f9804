#pragma once

// Whole-object assignment of a script value into one of the game's
// singletons (a script writing "gDravonDiary = other" and the like): the
// one place where such a write reaches the game. `source` is a live object
// of the singleton's class; its contents are copied into the singleton with
// the class's copy assignment, so the singleton keeps its identity and
// address (weak pointers to it and its script value stay valid) and the
// source stays as it was. Assigning the singleton to itself changes
// nothing (every copy assignment guards it).
template <typename T> void AssignScriptSingleton(T& singleton, const T& source)
{
    singleton = source;
}
