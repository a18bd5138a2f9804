/*
 * Gives Lua scripts the scene's creation, lookup, flag, line-of-sight and layer calls.
 * BindEntityManagerClass registers thin adapters that turn script arguments into what the engine
 * takes: nil becomes a null pointer, a left-out matrix becomes Matrix::ONE, and script numbers
 * used as ids or indices are range-checked first. Several adapters share one script name; the
 * arguments and the registration order decide which one runs, since the form registered last is
 * tried first. The adapters keep no state between calls.
 */
#include "bindings/entities/EntityArguments.h"
#include "bindings/entities/EntityBindings.h"
#include "bindings/entities/RowIndexWarning.h"
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "net/Player.h"
#include "scene/EntityManager.h"
#include "scene/FlagEntity.h"
#include "scene/SceneParametersEntity.h"
#include "scene/entities/Entity.h"
#include "scene/layers/EntityLayerSystem.h"
#include "scene/spatial/LOSResult.h"
#include "script/ScriptIntegers.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaObjectRuntime.h"

#include <cfloat>

// The scene object. Scripts reach the one instance through gEntityManager and
// never create or delete it, so the class has no constructor or collector.
// Left out on purpose: "LogMPEntities" is bound but logs nothing, as there is
// no multiplayer entity report on this side.

luabind::Param<TemplateIdentifierArgument>::Stored
luabind::Param<TemplateIdentifierArgument>::Get(lua_State* state, int index)
{
    Stored stored;
    // The identifier class is tried first and a plain SimpleGUID second. The address is read only
    // when the status is Live.
    const LuaObjectRef identifier = ToObject<LuaTemplateIdentifier>(state, index, true);
    if (identifier.status == LuaObjectStatus::Live)
    {
        stored.guid = TemplateGUIDOf(*FromAddress<LuaTemplateIdentifier>(identifier.address));
        return stored;
    }
    const LuaObjectRef guid = ToObject<SimpleGUID>(state, index, true);
    if (guid.status == LuaObjectStatus::Live)
        stored.guid = *FromAddress<SimpleGUID>(guid.address);
    // An argument that is neither class raises no error here: the result keeps the guid that
    // Stored starts with.
    return stored;
}

namespace
{
using OptionalParent = LuaNilOr<Entity>;

// The multiplayer id table has this many slots; ids at or above it name no
// entity.
constexpr u32 kMultiplayerIdSlots = 4096;

// CreateEntityInGame takes its owner as a SafePointer, while the rows receive a raw pointer that
// is null when the script names no owner.
SafePointer<Player> OwnerOf(Player* owner)
{
    return SafePointer<Player>(owner);
}

Entity* CreateEntityAtIdentity(EntityManager& manager, const char* templatePath, OptionalParent parent)
{
    return manager.CreateEntity(templatePath, parent.object, Matrix::ONE, 0);
}

// The location has no default, so a call without a matrix does not fit this form and falls to
// CreateEntityAtIdentity.
Entity* CreateEntityAt(EntityManager& manager, const char* templatePath, OptionalParent parent,
                       const Matrix& location, u32 flags)
{
    return manager.CreateEntity(templatePath, parent.object, location, flags);
}

Entity* CreateInGameByIdentifierAtIdentity(EntityManager& manager, TemplateIdentifierArgument identifier,
                                           OptionalParent parent)
{
    return manager.CreateEntityInGame(identifier.guid, parent.object, Matrix::ONE, 0);
}

// Takes LuaTemplateIdentifier itself, not TemplateIdentifierArgument, so the SimpleGUID fallback
// in Get above plays no part in this form.
Entity* CreateInGameByIdentifier(EntityManager& manager, const LuaTemplateIdentifier& identifier,
                                 OptionalParent parent, const Matrix& location, u32 flags, Player* owner)
{
    return manager.CreateEntityInGame(TemplateGUIDOf(identifier), parent.object, location, flags,
                                      OwnerOf(owner));
}

Entity* CreateInGameByNameAtIdentity(EntityManager& manager, const char* templatePath, OptionalParent parent)
{
    return manager.CreateEntityInGame(templatePath, parent.object, Matrix::ONE, 0);
}

Entity* CreateInGameByName(EntityManager& manager, const char* templatePath, OptionalParent parent,
                           const Matrix& location, u32 flags, Player* owner)
{
    return manager.CreateEntityInGame(templatePath, parent.object, location, flags, OwnerOf(owner));
}

// Nil is accepted and does nothing, so scripts need no check of their own before destroying.
void DestroyEntity(EntityManager& manager, OptionalParent entity)
{
    if (entity.object)
        manager.DestroyEntity(entity.object);
}

Entity* FindEntityByName(EntityManager& manager, const char* name)
{
    // A null name is answered here and never reaches the engine's lookup.
    return name ? manager.FindEntityByName(name) : nullptr;
}

Entity* FindEntityByGUID(EntityManager& manager, const SimpleGUID& guid)
{
    return manager.FindEntityByGUID(guid);
}

// Script numbers reach the table through their low 16 bits, as the network
// stores ids; whatever lands above the table's last slot names nothing.
Entity* GetEntityByMID(EntityManager& manager, double id)
{
    // 65541 keeps its low 16 bits and finds slot 5; 70000 becomes 4464, which is past slot 4095
    // and gives nil.
    const u32 slot = ScriptNumberToInteger<u16>(id);
    return slot < kMultiplayerIdSlots ? manager.GetEntityByMID(slot) : nullptr;
}

i32 GetNamedEntityCount(EntityManager& manager)
{
    return manager.GetNamedEntityCount();
}

Entity* GetNamedEntityByIndex(EntityManager& manager, double index)
{
    // The range check runs on the 64-bit value, before the cast. Narrowed first, 4294967296 would
    // become 0 and fetch the first named entity instead of being refused.
    const i64 slot = ScriptNumberToInt64(index);
    if (!CheckRowIndex("EntityManager::GetNamedEntityByIndex", slot, manager.GetNamedEntityCount()))
        return nullptr;
    return manager.GetNamedEntityByIndex(static_cast<i32>(slot));
}

SceneParametersEntity* GetActiveSceneParamsEntity(EntityManager& manager)
{
    // static_cast checks nothing at run time, so this relies on the manager returning a
    // SceneParametersEntity or null. The cast lets the row push the result under that class.
    return static_cast<SceneParametersEntity*>(manager.GetActiveSceneParamsEntity());
}

const char* GetSceneFileName(EntityManager& manager)
{
    return manager.GetSceneFileName();
}

FlagEntity* GetNearestFlagAnyDirection(EntityManager& manager, const Vector& position, float radius,
                                       LuaNilOr<FlagEntity> exclude)
{
    // A zero direction makes every dot product 0, which is above -FLT_MAX, so the direction limit
    // excludes no flag and only position, radius and the excluded flag matter.
    return manager.GetNearestFlag(position, radius, exclude.object, Vector(0.0f, 0.0f, 0.0f, 0.0f), -FLT_MAX);
}

FlagEntity* GetNearestFlagInDirection(EntityManager& manager, const Vector& position, float radius,
                                      LuaNilOr<FlagEntity> exclude, const Vector& direction, float minimumDot)
{
    return manager.GetNearestFlag(position, radius, exclude.object, direction, minimumDot);
}

// The hit details go into the caller's LOSResult, so the script must supply one and can reuse it
// between calls. Either ignored entity may be nil, which is passed on as null.
bool LineOfSight(EntityManager& manager, const Vector& from, const Vector& to, u32 flags, LOSResult& result,
                 u32 mask, OptionalParent ignored1, OptionalParent ignored2)
{
    return manager.LOS(from, to, flags, result, mask, ignored1.object, ignored2.object);
}

EntityLayerSystem* GetLayerSystem(EntityManager& manager)
{
    return manager.GetLayerSystem();
}

void LogMPEntities(EntityManager&) {}
} // namespace

// Registration order is part of the behaviour here: within one script name, later rows are tried
// before earlier ones.
void BindEntityManagerClass(LuaModuleScope& module)
{
    // Classes the rows take or push, whichever file binds them.
    module.DeclareType<FlagEntity>("FlagEntity");
    module.DeclareType<SceneParametersEntity>("SceneParametersEntity");
    module.DeclareType<SimpleGUID>("SimpleGUID");
    module.DeclareType<LOSResult>("LOSResult");
    module.DeclareType<EntityLayerSystem>("EntityLayerSystem");

    LuaClassBinding<EntityManager> manager(module, "EntityManager", nullptr, nullptr);

    manager.Method<&CreateEntityAtIdentity>("CreateEntity");
    // Tried before the identity form above; with a matrix but no flags, the flags are 0.
    manager.Method<&CreateEntityAt>("CreateEntity", luabind::Defaults<u32>{{0}});

    manager.Method<&CreateInGameByIdentifierAtIdentity>("CreateEntityInGame");
    manager.Method<&CreateInGameByIdentifier>("CreateEntityInGame",
                                              luabind::Defaults<u32, Player*>{{0, nullptr}});
    // The parent may be left out here, so a template path alone is enough. The identifier form at
    // identity has no such default.
    manager.Method<&CreateInGameByNameAtIdentity>("CreateEntityInGame",
                                                  luabind::Defaults<OptionalParent>{{OptionalParent{}}});
    // Registered last, so this is the first CreateEntityInGame form tried; the identifier forms
    // come after both name forms.
    manager.Method<&CreateInGameByName>("CreateEntityInGame", luabind::Defaults<u32, Player*>{{0, nullptr}});

    manager.Method<&DestroyEntity>("DestroyEntity");
    manager.Method<&FindEntityByName>("FindEntityByName");
    manager.Method<&FindEntityByGUID>("FindEntityByGUID");
    manager.Method<&GetEntityByMID>("GetEntityByMID");
    manager.Method<&GetNamedEntityCount>("GetNamedEntityCount");
    manager.Method<&GetNamedEntityByIndex>("GetNamedEntityByIndex");
    manager.Method<&EntityManager::GetRootEntity>("GetRootEntity");
    manager.Method<&GetActiveSceneParamsEntity>("GetActiveSceneParamsEntity");
    manager.Method<&GetSceneFileName>("GetSceneFileName");

    manager.Method<&GetNearestFlagAnyDirection>("GetNearestFlag");
    // The dot product of two unit vectors is never below -1, so leaving out the limit sets no
    // narrower cone for unit directions.
    manager.Method<&GetNearestFlagInDirection>("GetNearestFlag", luabind::Defaults<float>{{-1.0f}});

    manager.Method<&LineOfSight>("LOS");
    manager.Method<&GetLayerSystem>("GetLayerSystem");
    manager.Method<&LogMPEntities>("LogMPEntities");
}
