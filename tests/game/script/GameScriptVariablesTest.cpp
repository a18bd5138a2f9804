// The game classes' script variables through the real host: the cases of
// Variables.lua run over objects this fixture hands to scripts as globals,
// and the compiled fields are checked where the configuration registers
// them (by key, through the class record), not through the bindings.
#include "GameScriptHost.h"

#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonRoomEntity.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonCellDescriptor.h"
#include "game/script/GameScriptPackage.h"
#include "game/shelter/DravonSoundEntry.h"
#include "game/story/heritage/DravonCollectionContainerComponent.h"
#include "game/story/heritage/DravonCollectionContainerComponentConfig.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "reflection/RTTIAddress.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "script/binding/LuaConversions.h"

#include <cstring>
#include <memory>

namespace gamescriptvariablestest
{
class GameScriptVariables : public GameScriptHost
{
protected:
    void SetUp() override
    {
        GameScriptHost::SetUp();
        if (HasFatalFailure())
            return;
        s_current = this;
        m_otherParams.m_clickableObjectName = NameString("Crate");
        m_item.m_mountPosition = Vector(1.0f, 2.0f, 3.0f, 0.0f);
        m_sound.Position = Vector(4.0f, 5.0f, 6.0f, 1.0f);
        m_action.SetComponent(&m_plainComponent);
        Publish("params", &m_params);
        Publish("other_params", &m_otherParams);
        Publish("item", &m_item);
        Publish("item_config", &m_itemConfig);
        Publish("sound", &m_sound);
        Publish("cell", &m_cell);
        Publish("room", m_room.get());
        Publish("game_entity", &m_gameEntity);
        Publish("dweller", m_dweller.get());
        Publish("action", &m_action);
        Publish("container", &m_container);
        Publish("radio", &m_radio);
        Publish("broadcast", &m_broadcast);
        Publish("heritage", &m_heritage);
        Publish("box", &m_box);
        // A value whose object the engine has released: scripts keep an
        // inert value.
        Publish("released", &m_releasedEntity);
        g_luaWrapper.ReleaseObject(&m_releasedEntity);
        lua_register(g_luaWrapper.GetState(), "compiled", &Compiled);
    }
    void TearDown() override
    {
        GameScriptHost::TearDown();
        s_current = nullptr;
    }

    // Engine objects go under their compiled class: the entities here have
    // no template to name a script class (they would report "Entity").
    template <typename T> void Publish(const char* global, T* object)
    {
        lua_State* state = g_luaWrapper.GetState();
        if constexpr (std::is_base_of_v<ScriptObject, T>)
            PushLuaObject(state, luabind::ToAddress(object), T::kRTTIClassName);
        else
            luabind::Result<T*>::Push(state, object, 0);
        ASSERT_FALSE(lua_isnil(state, -1)) << global;
        lua_setglobal(state, global);
    }

    // An entity dies as compiled code ends it: its script value is released
    // first, then the object is deleted.
    template <typename T> void Kill(std::unique_ptr<T>& entity)
    {
        g_luaWrapper.ReleaseObject(entity.get());
        entity.reset();
    }

    // compiled(target, key, kind): the field the configuration registers
    // under `key` for the published object `target` ("params", "item",
    // "item_config"), read as `kind` ("f32", "i32", "u32", "bool", or "x",
    // "y", "z", "w" of a Vector) straight from the object's memory.
    static int Compiled(lua_State* state)
    {
        const char* target = luaL_checkstring(state, 1);
        const char* key = luaL_checkstring(state, 2);
        const char* kind = luaL_checkstring(state, 3);
        const void* address = nullptr;
        const RTTIClass* record = nullptr;
        if (std::strcmp(target, "params") == 0)
        {
            address = RTTIObjectAddress(&s_current->m_params);
            record = DravonMainParams::GetStaticRTTIClass();
        }
        else if (std::strcmp(target, "item") == 0)
        {
            address = RTTIObjectAddress(&s_current->m_item);
            record = DravonItemElementConfig::GetStaticRTTIClass();
        }
        else if (std::strcmp(target, "item_config") == 0)
        {
            address = RTTIObjectAddress(&s_current->m_itemConfig);
            record = DravonItemConfig::GetStaticRTTIClass();
        }
        const RTTIProperty* property = record ? record->FindPropertyInHierarchy(key) : nullptr;
        if (!property)
            return luaL_error(state, "no registered key '%s' of '%s'", key, target);
        const void* field = property->GetDataPointer(address);
        if (std::strcmp(kind, "f32") == 0)
            lua_pushnumber(state, *static_cast<const float*>(field));
        else if (std::strcmp(kind, "i32") == 0)
            lua_pushnumber(state, *static_cast<const i32*>(field));
        else if (std::strcmp(kind, "u32") == 0)
            lua_pushnumber(state, *static_cast<const u32*>(field));
        else if (std::strcmp(kind, "bool") == 0)
            lua_pushboolean(state, *static_cast<const bool*>(field));
        else if (std::strlen(kind) == 1 && std::strchr("xyzw", kind[0]))
            lua_pushnumber(state, static_cast<const float*>(field)[std::strchr("xyzw", kind[0]) - "xyzw"]);
        else
            return luaL_error(state, "no kind '%s'", kind);
        return 1;
    }

    static inline GameScriptVariables* s_current = nullptr;

    DravonMainParams m_params;
    DravonMainParams m_otherParams;
    DravonItemElementConfig m_item;
    DravonItemConfig m_itemConfig;
    DravonSoundEntry m_sound;
    DravonCellDescriptor m_cell;
    std::unique_ptr<DravonRoomEntity> m_room = std::make_unique<DravonRoomEntity>();
    DravonGameEntity m_gameEntity;
    DravonGameEntity m_releasedEntity;
    std::unique_ptr<DravonItemEntity> m_dweller = std::make_unique<DravonItemEntity>();
    DravonItemEntity m_actionOwner;
    VCDravonItemAction m_action{&m_actionOwner, VCDravonItemAction::kRTTIClassName,
                                Vector(0.0f, 0.0f, 0.0f, 0.0f)};
    DravonCollectionContainerComponentConfig m_containerConfig;
    DravonCollectionContainerComponent m_container{&m_containerConfig};
    DravonCollectionContainerComponent m_plainComponent{&m_containerConfig};
    DravonUIPanelRadioParams m_radio;
    DravonUIPanelBroadcastRadioParams m_broadcast;
    DravonUIPanelHeritageManagerParams m_heritage;
    DravonUIMessageBoxParams m_box;
};

// Every number and boolean variable of a type: its default read as the
// compiled field, a write reaching the registered field, the value read back.
TEST_F(GameScriptVariables, FloatVariablesReadAndWriteTheirFields)
{
    EXPECT_EQ(RunCase("Variables", "Floats"), "");
    EXPECT_EQ(m_sound.Range, 7.5f);
    EXPECT_EQ(m_sound.Duration, -3.25f);
}

TEST_F(GameScriptVariables, IntegerVariablesReadAndWriteTheirFields)
{
    EXPECT_EQ(RunCase("Variables", "Integers"), "");
    EXPECT_EQ(m_box.m_mode, 4000000000u);
}

TEST_F(GameScriptVariables, BooleanVariablesReadAndWriteTheirFields)
{
    EXPECT_EQ(RunCase("Variables", "Booleans"), "");
    EXPECT_TRUE(m_box.m_heritageTakable);
    EXPECT_TRUE(m_box.m_darken);
}

TEST_F(GameScriptVariables, NumbersConvertByTheFieldType)
{
    EXPECT_EQ(RunCase("Variables", "NumberConversions"), "");
    EXPECT_EQ(m_item.m_stackSize, 4294967295u);
    EXPECT_EQ(m_params.m_outdoorCellCount, -2);
}

TEST_F(GameScriptVariables, VectorsAreViewsIntoTheirOwner)
{
    EXPECT_EQ(RunCase("Variables", "Vectors"), "");
    EXPECT_EQ(m_sound.Position.x, 30.0f);
    EXPECT_EQ(m_item.m_mountRotation.x, 1.0f);
    EXPECT_EQ(m_item.m_mountRotation.w, 4.0f);
}

TEST_F(GameScriptVariables, NameVariableSharesTheAssignedName)
{
    EXPECT_EQ(RunCase("Variables", "Names"), "");
    EXPECT_STREQ(m_params.m_clickableObjectName.c_str(), "Crate");
}

TEST_F(GameScriptVariables, ObjectFieldsTakeObjectsOfTheirClass)
{
    EXPECT_EQ(RunCase("Variables", "ObjectFields"), "");
    EXPECT_EQ(m_radio.m_radioItem.Get(), m_dweller.get());
    EXPECT_EQ(m_radio.m_user.Get(), nullptr);
    EXPECT_EQ(m_broadcast.m_action.Get(), &m_action);
    EXPECT_EQ(m_broadcast.m_item.Get(), &m_gameEntity);
    EXPECT_EQ(m_heritage.m_item.Get(), m_dweller.get());

    // The entity dies while the parameters still name it.
    Kill(m_dweller);
    EXPECT_EQ(RunCase("Variables", "ObjectFieldsAfterTheirEntityDied"), "");
}

TEST_F(GameScriptVariables, ComponentIsPushedAsAComponentUnlessMoreDerived)
{
    EXPECT_EQ(RunCase("Variables", "Component"), "");
    EXPECT_EQ(m_action.GetComponent(), &m_container);
}

TEST_F(GameScriptVariables, CellRoomsAreWeakReferences)
{
    EXPECT_EQ(RunCase("Variables", "CellRooms"), "");
    EXPECT_EQ(m_cell.Room.Get(), m_room.get());
    EXPECT_TRUE(m_cell.StubRoom.IsNull());
    EXPECT_FALSE(m_cell.StubRoom.HoldsLink());

    Kill(m_room);
    EXPECT_EQ(RunCase("Variables", "CellRoomAfterTheRoomDied"), "");
}

TEST_F(GameScriptVariables, HostPartIsAReadOnlyViewOfTheSameEntity)
{
    EXPECT_EQ(RunCase("Variables", "HostPart"), "");
    lua_State* state = g_luaWrapper.GetState();
    lua_getglobal(state, "host_view");
    const LuaObjectRef view = ToLuaObject(state, -1, "DravonComponentHost", false);
    lua_pop(state, 1);
    EXPECT_EQ(view.status, LuaObjectStatus::Live);
    EXPECT_EQ(view.address, static_cast<DravonComponentHost*>(&m_gameEntity));
}

// A second opening (the distribution start opens the package again) binds
// the same variables to the same fields.
TEST_F(GameScriptVariables, VariablesSurviveASecondOpening)
{
    lua_State* state = g_luaWrapper.GetState();
    OpenGameScriptPackage(state);
    lua_settop(state, 0);
    EXPECT_EQ(RunCase("Variables", "Integers"), "");
    EXPECT_EQ(RunCase("Variables", "CellRooms"), "");
    EXPECT_EQ(RunCase("Variables", "HostPart"), "");
}

TEST_F(GameScriptVariables, HostileValuesNeverCrash)
{
    EXPECT_EQ(RunCase("Variables", "Hostile"), "");
}
} // namespace gamescriptvariablestest
