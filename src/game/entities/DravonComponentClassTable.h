#pragma once

// What sets the component classes apart in the framework's base
// operations, one row per class, kept together so that the differences
// between classes read as one table rather than as overrides scattered over
// their files:
// - AnswersBaseClassName: GetClassName answers "DravonComponent" instead of
//   the class's own name, so a look-up by class name finds the class only
//   under "DravonComponent" and its default script class is that one;
// - UsesScript: the framework calls the script hooks "OnAddToHost" and
//   "OnRemoveFromHost" of the component's script class;
// - HasSavedState: the component's reflected state goes into saved games.
struct DravonComponentClassRow
{
    const char* ClassName;
    bool AnswersBaseClassName;
    bool UsesScript;
    bool HasSavedState;
};

// The row of the component class named `className` (exact), or null for a
// class without one (it then answers its own name, uses no script and has
// no saved state).
const DravonComponentClassRow* FindComponentClassRow(const char* className);
