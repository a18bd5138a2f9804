// The LanguageID rows: scripts make language ids, empty or holding a copy
// of a GUID, and read or assign the id's "GUID" as a SimpleGUID.
#include "bindings/core/CoreBindings.h"
#include "reflection/SimpleGUID.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaObjectRuntime.h"
#include "text/LanguageID.h"

#include <cstring>
#include <new>
#include <type_traits>

namespace
{
// A language id's 16 bytes are a SimpleGUID's 16 bytes: the "GUID" variable
// hands scripts a view of them in place.
static_assert(sizeof(SimpleGUID) == sizeof(LanguageID::GUID) && alignof(SimpleGUID) == 1 &&
                  std::is_standard_layout_v<SimpleGUID> && std::is_trivially_copyable_v<SimpleGUID>,
              "a language id's bytes must read as a SimpleGUID");

SimpleGUID& GuidOf(LanguageID& id)
{
    return *reinterpret_cast<SimpleGUID*>(id.GUID);
}

// "new" / "new_local" / ".call" (SimpleGUID): tried before the empty forms,
// which take every call whose arguments are not exactly one SimpleGUID.
template <bool Owned> int NewFromGUID(lua_State* state)
{
    using Params = std::tuple<const SimpleGUID&>;
    if (luabind::HasPreviousVariant(state) &&
        !(lua_istable(state, 1) && luabind::CheckArguments<Params, 0>(state, 2, std::index_sequence<0>{})))
        return luabind::CallPreviousVariant(state);
    const SimpleGUID* guid = luabind::RequireObject<const SimpleGUID>(state, 2, true);
    auto* id = new (std::nothrow) LanguageID();
    if (!id)
        return luaL_error(state, "not enough memory for a 'LanguageID' object");
    std::memcpy(id->GUID, guid->m_bytes, sizeof(id->GUID));
    const bool pushed =
        Owned ? PushOwnedLuaObject(state, id, "LanguageID") : PushLuaObject(state, id, "LanguageID");
    if (!pushed)
        delete id;
    return 1;
}

// Read in place: a view into the id (read-only through a read-only id).
int GetGUID(lua_State* state)
{
    auto* id = const_cast<LanguageID*>(luabind::RequireObject<const LanguageID>(state, 1, true));
    luabind::PushMemberValue(state, GuidOf(*id), luabind::IsReadOnlyView(state, 1), 1);
    return 1;
}

// Assigned by copy; anything but a SimpleGUID is a script error.
int SetGUID(lua_State* state)
{
    LanguageID* id = luabind::RequireObject<LanguageID>(state, 1, false);
    const SimpleGUID* guid = luabind::RequireObject<const SimpleGUID>(state, 2, true);
    std::memmove(id->GUID, guid->m_bytes, sizeof(id->GUID));
    return 0;
}

class LanguageIDRows : public LuaClassBinding<LanguageID>
{
public:
    using LuaClassBinding<LanguageID>::LuaClassBinding;

    void GuidConstructor()
    {
        const luabind::Defaults<> none;
        Register("new", &NewFromGUID<false>, none);
        Register("new_local", &NewFromGUID<true>, none);
        Register(".call", &NewFromGUID<true>, none);
    }
};
} // namespace

void BindLanguageIDClass(LuaModuleScope& module)
{
    // The collector frees the ids scripts own once they drop them: a class
    // without one keeps its userdata cached for good, so every script-made
    // id would stay allocated until the host closes.
    LanguageIDRows id(module, "LanguageID", nullptr, &luabind::CollectByFree<LanguageID>);
    // Overloads are registered in reverse of the order they are tried in.
    id.Constructor<>();
    id.GuidConstructor();
    RegisterLuaMemberAccess(module.GetState(), "GUID", &GetGUID, &SetGUID);
}
