#include "game/script/GameScriptClasses.h"

#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntity.h"
#include "script/LuaWrapper.h"

void RegisterGameScriptClasses()
{
    if (g_luaWrapper.GetState() == nullptr)
        return;
    g_luaWrapper.RegisterClass(DravonGameEntity::kRTTIClassName, "CompoundEntity");
    g_luaWrapper.RegisterClass(DravonComponent::kRTTIClassName, nullptr);
}
