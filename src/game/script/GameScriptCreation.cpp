#include "game/script/GameScriptCreation.h"

#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/DravonSoundEntry.h"

namespace GameScriptCreation
{
// The object a collected userdata still stands for; null when it was
// released or deleted already (its address is cleared then).
template <typename T> T* CollectedObject(lua_State* state)
{
    void* block = lua_touserdata(state, 1);
    if (block == nullptr || *static_cast<void**>(block) == nullptr)
        return nullptr;
    return luabind::FromAddress<T>(*static_cast<void**>(block));
}

// Whether the game has taken the entity over: an entity with a parent is
// its parent's (the scene's tree releases it with the root), and one the
// running scene lists among its game entities ends with the scene.
bool IsKeptByGame(const DravonItemEntity& item)
{
    if (item.GetParent() != nullptr)
        return true;
    const DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return false;
    for (const SafePointer<DravonGameEntity>& listed : scene->GetGameEntities())
    {
        if (listed.Get() == &item)
            return true;
    }
    return false;
}

// A script-owned item entity whose value was dropped: destroyed the way
// entities end (Release: network walk, triggers, weak pointers, then the
// deletion), unless the game has taken it over meanwhile. A kept entity
// meets scripts again under a fresh value, as the game's own objects do.
int CollectItemEntity(lua_State* state)
{
    DravonItemEntity* item = CollectedObject<DravonItemEntity>(state);
    if (item != nullptr && !IsKeptByGame(*item))
        item->Release();
    return 0;
}

// A script-owned sound entry whose value was dropped: deleted (destructor
// included). An entry of the running scene's list is the scene's to end,
// and one still registered with an entity leaves that entity first, so no
// list is left pointing at it.
int CollectSoundEntry(lua_State* state)
{
    DravonSoundEntry* entry = CollectedObject<DravonSoundEntry>(state);
    if (entry == nullptr)
        return 0;
    if (const DravonScene* scene = GetRunningDravonScene())
    {
        for (const DravonSoundEntry* sound : scene->GetGameplaySounds())
        {
            if (sound == entry)
                return 0;
        }
    }
    if (DravonGameEntity* source = entry->Source.Get())
        source->RemoveSoundEntry(entry);
    delete entry;
    return 0;
}
} // namespace GameScriptCreation

// Both classes sit in engine-owned families whose roots have no collector,
// so the collector is given to the class itself: its script-owned objects
// are then held weakly and collected, while the game's own keep their
// values until the game releases them.
void RegisterItemEntityCreation(LuaClassBinding<DravonItemEntity>& item)
{
    item.Constructor<>();
    SetLuaClassCollector(item.GetState(), LuaBoundType<DravonItemEntity>::name,
                         &GameScriptCreation::CollectItemEntity);
}

void RegisterSoundEntryCreation(LuaClassBinding<DravonSoundEntry>& sound)
{
    sound.Constructor<>();
    SetLuaClassCollector(sound.GetState(), LuaBoundType<DravonSoundEntry>::name,
                         &GameScriptCreation::CollectSoundEntry);
}
