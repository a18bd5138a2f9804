// The delegate's debug rows: the cheat switch, healing every dweller and
// invulnerability.
#include "game/flow/DravonGameDelegate.h"
#include "game/script/flow/GameDelegateScriptRows.h"

namespace GameDelegateDebugRows
{
// Flips the cheat switch and answers its new state.
bool IAmCheaterRow(LuaGameDelegate& self)
{
    DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self);
    return delegate != nullptr && delegate->ToggleCheater();
}

void HealAllRow(LuaGameDelegate& self)
{
    if (DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self))
        delegate->HealAll();
}

void ToggleBulletproofRow(LuaGameDelegate& self)
{
    if (DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self))
        delegate->ToggleBulletproof();
}

bool IsBulletproofCheatEnabledRow(LuaGameDelegate& self)
{
    const DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self);
    return delegate != nullptr && delegate->IsBulletproofCheatEnabled();
}

// Kept for old scripts: the text goes nowhere.
void DebugEndLogRow(LuaGameDelegate& self, const char* text)
{
    (void)text;
    if (DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self))
        delegate->DebugEndLog();
}
} // namespace GameDelegateDebugRows

void RegisterGameDelegateDebugRows(LuaClassBinding<DravonGameDelegate>& delegate)
{
    using namespace GameDelegateDebugRows;
    delegate.Method<&IAmCheaterRow>("IAmCheater");
    delegate.Method<&HealAllRow>("HealAll");
    delegate.Method<&ToggleBulletproofRow>("ToggleBulletproof");
    delegate.Method<&IsBulletproofCheatEnabledRow>("IsBulletproofCheatEnabled");
    delegate.Method<&DebugEndLogRow>("DebugEndLog");
}
