#pragma once
#include "bindings/entities/EntityBindings.h"
#include "bindings/entities/RowIndexWarning.h"
#include "scene/entities/Entity.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaNilOr.h"

// Helpers shared by the Entity rows, which EntityBinding*.cpp split by role.

using EntityRows = LuaClassBinding<Entity>;

// Registered in this order by BindEntityClass.
void BindEntityLifeAndIdentityRows(EntityRows& entity);
void BindEntityLocationRows(EntityRows& entity);
void BindEntityFlagAndPropertyRows(EntityRows& entity);
void BindEntitySetScriptAndSoundRows(EntityRows& entity);
void BindEntityMultiplayerRows(EntityRows& entity);

// A template identifier pushed as a view under the usertype "const", tied to
// the entity in argument 1 (so that it fails once that entity is destroyed);
// nil when there is no identifier.
struct TemplateIdentifierView
{
    const SimpleGUID* guid = nullptr;
};

namespace luabind
{
template <> struct Result<TemplateIdentifierView>
{
    static int Push(lua_State* state, TemplateIdentifierView value, int owner)
    {
        if (value.guid)
            PushLuaView(state, AsLuaTemplateIdentifier(*value.guid),
                        LuaBoundType<LuaTemplateIdentifier>::name, owner);
        else
            lua_pushnil(state);
        return 1;
    }
};
} // namespace luabind
