/*
 * Registers no rows: the body only marks its parameter as used.
 */
#include "game/script/CollectionContainerScriptRows.h"

#include "script/binding/LuaBinder.h"

void RegisterCollectionContainerScriptRows(LuaModuleScope& module)
{
    (void)module;
}
