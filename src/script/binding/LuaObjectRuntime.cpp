#include "script/binding/LuaObjectRuntime.h"

#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "script/ScriptObject.h"

#include <cstring>
#include <initializer_list>
#include <lua.hpp>
#include <tolua++.h>

namespace
{
// Registry keys of our own (light userdata: cheaper than strings to look up,
// and out of reach of scripts). The first two alias the run-time's own
// "tolua_super" and "tolua_gc" tables.
const char kSuperKey = 0;
const char kOwnedKey = 0;
// View userdata -> the userdata of the object it points into (weak keys).
const char kViewOwnersKey = 0;
// Kept where scripts cannot index them (the run-time leaves both as plain
// fields of every class table): metatable -> its hierarchy's userdata cache,
// and metatable -> the class's collector.
const char kCachesKey = 0;
const char kCollectorsKey = 0;
// Metatable -> the LuaObjectClassTest of its class (light userdata).
const char kClassTestsKey = 0;
// Strong cache -> the script-owned userdata of its hierarchy (weak values):
// in a hierarchy whose cache is strong but whose class has a collector, an
// object scripts own is kept here instead, so that scripts dropping it lets
// the collector run while the engine's own objects keep their userdata.
const char kOwnedCachesKey = 0;
// Userdata block -> the inert userdata a release or "delete" left behind
// (weak values), so that the collection event can tell a script's call on a
// released object from the collector finalizing it.
const char kInertKey = 0;
// Registry slots of names the hot paths push (see PushInternedName).
const char kCacheFieldNameKey = 0;
const char kIndexEventNameKey = 0;
const char kGetterTableNameKey = 0;

const char* const kCacheField = "tolua_ubox";
const char* const kCollectorField = ".collector";
constexpr size_t kConstPrefixLength = 6; // "const "
// Views nest (a Vector of a Matrix member of an object); deeper chains than
// this are not built by any binding.
constexpr int kMaxViewDepth = 8;

// A view's userdata: the address first, as the run-time reads it, then room
// that tells views apart from plain objects by their size.
struct ViewBlock
{
    void* address;
    void* reserved;
};

int AbsoluteIndex(lua_State* state, int index)
{
    return index > 0 || index <= LUA_REGISTRYINDEX ? index : lua_gettop(state) + index + 1;
}

void PushRegistryTable(lua_State* state, const char* key)
{
    lua_pushlightuserdata(state, const_cast<char*>(key));
    lua_rawget(state, LUA_REGISTRYINDEX);
}

bool IsConstName(const char* name)
{
    return std::strncmp(name, "const ", kConstPrefixLength) == 0;
}

// Pushes the string `text`, kept in the registry under `slot`: finding a
// kept string by a light key is cheaper than hashing the text again on every
// push, which the per-call paths below would otherwise do several times.
void PushInternedName(lua_State* state, const char* slot, const char* text)
{
    lua_pushlightuserdata(state, const_cast<char*>(slot));
    lua_rawget(state, LUA_REGISTRYINDEX);
    if (lua_type(state, -1) == LUA_TSTRING)
        return;
    lua_pop(state, 1);
    lua_pushstring(state, text);
    lua_pushlightuserdata(state, const_cast<char*>(slot));
    lua_pushvalue(state, -2);
    lua_rawset(state, LUA_REGISTRYINDEX);
}

// Pushes the value that the side table `key` holds for the metatable at
// `metatable` (nil when none).
void PushSideEntry(lua_State* state, const char* key, int metatable)
{
    metatable = AbsoluteIndex(state, metatable);
    PushRegistryTable(state, key);
    lua_pushvalue(state, metatable);
    lua_rawget(state, -2);
    lua_remove(state, -2);
}

// Stores the value on top (popped) as the side-table entry of the metatable
// at `metatable`.
void SetSideEntry(lua_State* state, const char* key, int metatable)
{
    metatable = AbsoluteIndex(state, metatable);
    PushRegistryTable(state, key);
    lua_pushvalue(state, metatable);
    lua_pushvalue(state, -3);
    lua_rawset(state, -3);
    lua_pop(state, 2);
}

// Pushes the userdata cache of the class whose metatable is at `metatable`:
// its hierarchy's, else the run-time's shared one.
void PushCache(lua_State* state, int metatable)
{
    PushSideEntry(state, &kCachesKey, metatable);
    if (lua_istable(state, -1))
        return;
    lua_pop(state, 1);
    PushInternedName(state, &kCacheFieldNameKey, kCacheField);
    lua_rawget(state, LUA_REGISTRYINDEX);
}

// Whether the class table at `classTable` derives from `baseName` (per the
// run-time's "tolua_super" sets).
bool DerivesFrom(lua_State* state, int classTable, const char* baseName)
{
    classTable = AbsoluteIndex(state, classTable);
    PushRegistryTable(state, &kSuperKey);
    if (!lua_istable(state, -1))
    {
        lua_pop(state, 1);
        return false;
    }
    lua_pushvalue(state, classTable);
    lua_rawget(state, -2);
    bool derives = false;
    if (lua_istable(state, -1))
    {
        lua_pushstring(state, baseName);
        lua_rawget(state, -2);
        derives = lua_toboolean(state, -1) != 0;
        lua_pop(state, 1);
    }
    lua_pop(state, 2);
    return derives;
}

// The name of the class whose metatable is at `metatable`, or null.
const char* ClassNameOfMetatable(lua_State* state, int metatable)
{
    lua_pushvalue(state, metatable);
    lua_rawget(state, LUA_REGISTRYINDEX);
    const char* name = lua_type(state, -1) == LUA_TSTRING ? lua_tostring(state, -1) : nullptr;
    lua_pop(state, 1);
    return name;
}

// Pushes the table of script-owned userdata kept beside the cache at
// `cache` (see kOwnedCachesKey), or nil when it has none.
void PushOwnedCache(lua_State* state, int cache)
{
    cache = AbsoluteIndex(state, cache);
    PushRegistryTable(state, &kOwnedCachesKey);
    lua_pushvalue(state, cache);
    lua_rawget(state, -2);
    lua_remove(state, -2);
}

// Pushes the userdata cached for `object` in the cache at `cache` (or in the
// script-owned table beside it), or nil.
void PushCached(lua_State* state, int cache, void* object)
{
    cache = AbsoluteIndex(state, cache);
    lua_pushlightuserdata(state, object);
    lua_rawget(state, cache);
    if (!lua_isnil(state, -1))
        return;
    lua_pop(state, 1);
    PushOwnedCache(state, cache);
    if (lua_istable(state, -1))
    {
        lua_pushlightuserdata(state, object);
        lua_rawget(state, -2);
        lua_remove(state, -2);
    }
}

// Removes the entry of `object` from the cache at `cache` and from the
// script-owned table beside it.
void ForgetCached(lua_State* state, int cache, void* object)
{
    cache = AbsoluteIndex(state, cache);
    lua_pushlightuserdata(state, object);
    lua_pushnil(state);
    lua_rawset(state, cache);
    PushOwnedCache(state, cache);
    if (lua_istable(state, -1))
    {
        lua_pushlightuserdata(state, object);
        lua_pushnil(state);
        lua_rawset(state, -3);
    }
    lua_pop(state, 1);
}

// Re-types the userdata on top to the class at `metatable` (named
// `className`) unless its class already is that class or derives from it.
void Retype(lua_State* state, int metatable, const char* className)
{
    if (!lua_getmetatable(state, -1))
        return;
    const bool keep = lua_rawequal(state, -1, metatable) || DerivesFrom(state, -1, className);
    lua_pop(state, 1);
    if (!keep)
    {
        lua_pushvalue(state, metatable);
        lua_setmetatable(state, -2);
    }
}

// Creates a userdata of `size` bytes whose first field is `object`, of the
// class at `metatable`, without peer, and caches it in the cache at `cache`.
void PushNewUserdata(lua_State* state, int metatable, int cache, void* object, size_t size)
{
    void* block = lua_newuserdata(state, size);
    std::memset(block, 0, size);
    *static_cast<void**>(block) = object;
    lua_pushvalue(state, metatable);
    lua_setmetatable(state, -2);
    lua_pushvalue(state, TOLUA_NOPEER);
    lua_setfenv(state, -2);
    lua_pushlightuserdata(state, object);
    lua_pushvalue(state, -2);
    lua_rawset(state, cache);
}

// Drops everything that ties the userdata at `index` to its object: its
// peer, its address, its cache entry (when it is the cached one) and any
// script ownership of the address. Scripts may still hold the userdata; it is
// remembered as inert until they drop it.
void MakeInert(lua_State* state, int index, int cache)
{
    index = AbsoluteIndex(state, index);
    void** block = static_cast<void**>(lua_touserdata(state, index));
    void* object = *block;
    *block = nullptr;
    lua_pushvalue(state, TOLUA_NOPEER);
    lua_setfenv(state, index);
    PushRegistryTable(state, &kInertKey);
    if (lua_istable(state, -1))
    {
        lua_pushlightuserdata(state, block);
        lua_pushvalue(state, index);
        lua_rawset(state, -3);
    }
    lua_pop(state, 1);
    if (!object)
        return;
    if (cache)
    {
        PushCached(state, cache, object);
        const bool cached = lua_rawequal(state, -1, index);
        lua_pop(state, 1);
        if (cached)
            ForgetCached(state, cache, object);
    }
    PushRegistryTable(state, &kOwnedKey);
    if (lua_istable(state, -1))
    {
        lua_pushlightuserdata(state, object);
        lua_pushnil(state);
        lua_rawset(state, -3);
    }
    lua_pop(state, 1);
}

int CollectWithEngineDeallocation(lua_State* state)
{
    void* block = lua_touserdata(state, 1);
    if (block)
        MemFree(*static_cast<void**>(block));
    return 0;
}

// Pushes the collector of the class whose metatable is at `metatable`: its
// own (or the one its family passed down), else the engine deallocation.
void PushCollector(lua_State* state, int metatable)
{
    PushSideEntry(state, &kCollectorsKey, metatable);
    if (lua_isfunction(state, -1))
        return;
    lua_pop(state, 1);
    lua_pushcfunction(state, CollectWithEngineDeallocation);
}

// Whether the interpreter is finalizing every object while it closes: the
// collection event then runs on the main thread with no frame below it, which
// no script call can produce (a script's call has its caller's frame, or runs
// in a coroutine).
bool IsClosingCollection(lua_State* state)
{
    const bool mainThread = lua_pushthread(state) == 1;
    lua_pop(state, 1);
    lua_Debug caller;
    return mainThread && lua_getstack(state, 1, &caller) == 0;
}

// The collection event ("__gc") of every class metatable. Scripts can read it
// from any class table and call it with anything, so it acts only on a
// script-owned object that no script can reach any more:
//  - a value that is not an engine object is an error (the collector never
//    passes one);
//  - an object still reachable (the one cached for its address, or a
//    released one still remembered as inert) is an error: only a script can
//    hold it, and it ends objects through "delete";
//  - an engine-owned object, a view, a released object and an address that
//    another value now stands for are left alone;
//  - otherwise the class's collector runs once and the userdata becomes inert.
// Nothing raises while the interpreter itself collects: an error there would
// escape the script that happened to allocate.
int CollectionEvent(lua_State* state)
{
    bool isClassTable = false;
    const char* name = LuaClassNameOf(state, 1, &isClassTable);
    if (!name || isClassTable)
        return luaL_error(state, "collection event: argument #1 is '%s'; an engine object expected",
                          luaL_typename(state, 1));
    lua_settop(state, 1);
    void** block = static_cast<void**>(lua_touserdata(state, 1));
    void* object = *block;
    lua_getmetatable(state, 1);
    const int metatable = 2;
    PushCache(state, metatable);
    const int cache = 3;
    const bool closing = IsClosingCollection(state);
    if (!object)
    {
        PushRegistryTable(state, &kInertKey);
        bool remembered = false;
        if (lua_istable(state, -1))
        {
            lua_pushlightuserdata(state, block);
            lua_rawget(state, -2);
            remembered = lua_rawequal(state, -1, 1) != 0;
        }
        if (remembered && !closing)
            return luaL_error(state, "collection event: argument #1 is a released '%s' object", name);
        return 0;
    }
    PushCached(state, cache, object);
    const bool cachedHere = lua_rawequal(state, -1, 1) != 0;
    const bool cachedElsewhere = !cachedHere && lua_type(state, -1) == LUA_TUSERDATA;
    lua_pop(state, 1);
    if (cachedHere && !closing)
        return luaL_error(state,
                          "collection event: argument #1 is a live '%s' object; scripts end objects with "
                          "delete",
                          name);
    // Views point into objects they do not own, maybe at an owned address.
    if (cachedElsewhere || lua_objlen(state, 1) == sizeof(ViewBlock))
        return 0;
    PushRegistryTable(state, &kOwnedKey);
    const int owned = lua_gettop(state);
    if (!lua_istable(state, owned))
        return 0;
    lua_pushlightuserdata(state, object);
    lua_rawget(state, owned);
    bool ownedAsThisClass = false;
    if (lua_istable(state, -1))
    {
        const char* ownerClass = ClassNameOfMetatable(state, lua_gettop(state));
        ownedAsThisClass =
            lua_rawequal(state, -1, metatable) || (ownerClass && DerivesFrom(state, metatable, ownerClass));
    }
    lua_pop(state, 1);
    if (!ownedAsThisClass)
        return 0;
    lua_pushlightuserdata(state, object);
    lua_pushnil(state);
    lua_rawset(state, owned);
    PushCollector(state, metatable);
    lua_pushvalue(state, 1);
    lua_call(state, 1, 0);
    *block = nullptr;
    if (cachedHere)
        ForgetCached(state, cache, object);
    return 0;
}

// The run-time's own script functions that could reach memory they do not
// own are replaced by these.

// The C++ test of the class named `name`, or null (a script class, a class
// outside the engine-object families, an undeclared name).
const LuaObjectClassTest* ClassTestOf(lua_State* state, const char* name)
{
    lua_getfield(state, LUA_REGISTRYINDEX, name);
    const LuaObjectClassTest* test = nullptr;
    if (lua_istable(state, -1))
    {
        PushSideEntry(state, &kClassTestsKey, -1);
        test = static_cast<const LuaObjectClassTest*>(lua_touserdata(state, -1));
        lua_pop(state, 1);
    }
    lua_pop(state, 1);
    return test;
}

// Whether the class at `metatable` or one of its bases has a C++ test: its
// objects are engine objects, whose userdata hold their ScriptObject part
// (every row of such a class reads the address so).
bool IsEngineObjectClass(lua_State* state, int metatable)
{
    metatable = AbsoluteIndex(state, metatable);
    const char* name = ClassNameOfMetatable(state, metatable);
    if (!name)
        return false;
    if (ClassTestOf(state, name))
        return true;
    const int top = lua_gettop(state);
    PushRegistryTable(state, &kSuperKey);
    lua_pushvalue(state, metatable);
    lua_rawget(state, -2);
    bool engineObjects = false;
    if (lua_istable(state, -1))
    {
        lua_pushnil(state);
        while (!engineObjects && lua_next(state, -2) != 0)
        {
            engineObjects = lua_type(state, -2) == LUA_TSTRING && ClassTestOf(state, lua_tostring(state, -2));
            lua_pop(state, 1);
        }
    }
    lua_settop(state, top);
    return engineObjects;
}

// What a cast knows of the real class of the object it re-types.
struct CastSubject
{
    // Stack index of the metatable of the object's userdata: the most
    // derived class the engine pushed the object as.
    int userdataClass = 0;
    // The object as an engine object; null outside the engine-object
    // families, whose real class nothing tells.
    const ScriptObject* engineObject = nullptr;
    // Stack index of the metatable of the engine object's own script class
    // (GetLuaClassName); 0 when there is none.
    int scriptClass = 0;
};

// Whether the subject is an object of the class named `name` (a const view's
// name counts as its class's).
bool SubjectIs(lua_State* state, const CastSubject& subject, const char* name)
{
    if (IsConstName(name))
        name += kConstPrefixLength;
    if (LuaClassDerivesFrom(state, subject.userdataClass, name))
        return true;
    if (!subject.engineObject)
        return false;
    if (const LuaObjectClassTest* test = ClassTestOf(state, name))
        return test->is(*subject.engineObject);
    return subject.scriptClass && LuaClassDerivesFrom(state, subject.scriptClass, name);
}

// Whether the subject is an object of the class at `target` and of each of
// its bases: a class whose rows read the object as its C++ type must be one
// the object really is.
bool SubjectIsClassAndBases(lua_State* state, const CastSubject& subject, int target)
{
    target = AbsoluteIndex(state, target);
    const char* targetName = ClassNameOfMetatable(state, target);
    if (!targetName || !SubjectIs(state, subject, targetName))
        return false;
    if (LuaClassDerivesFrom(state, subject.userdataClass, targetName))
        return true;
    const int top = lua_gettop(state);
    PushRegistryTable(state, &kSuperKey);
    lua_pushvalue(state, target);
    lua_rawget(state, -2);
    bool holds = true;
    if (lua_istable(state, -1))
    {
        lua_pushnil(state);
        while (holds && lua_next(state, -2) != 0)
        {
            holds = lua_type(state, -2) != LUA_TSTRING || SubjectIs(state, subject, lua_tostring(state, -2));
            lua_pop(state, 1);
        }
    }
    lua_settop(state, top);
    return holds;
}

// tolua.cast(object, className): the same object re-typed to a class of its
// own hierarchy that it really is (see SetLuaClassObjectTest); nil for a
// released object, and nil with a logged script error for a class of the
// hierarchy it is not. Light userdata and other hierarchies are refused with
// an error.
int SafeCast(lua_State* state)
{
    bool isClassTable = false;
    const char* from = LuaClassNameOf(state, 1, &isClassTable);
    if (!from || isClassTable)
        return luaL_error(state, "tolua.cast: argument #1 is '%s'; an engine object expected",
                          luaL_typename(state, 1));
    const char* to = luaL_checkstring(state, 2);
    lua_getfield(state, LUA_REGISTRYINDEX, to);
    if (!lua_istable(state, -1))
        return luaL_error(state, "tolua.cast: unknown class '%s'", to);
    const int target = lua_gettop(state);
    lua_getmetatable(state, 1);
    const int userdataClass = lua_gettop(state);
    PushCache(state, userdataClass);
    PushCache(state, target);
    const bool sameHierarchy = lua_rawequal(state, -1, -2) != 0;
    if (!sameHierarchy)
        return luaL_error(state, "tolua.cast: '%s' is not in the class hierarchy of '%s'", to, from);
    // Re-typing makes a plain object of the address: a view would lose the
    // owner it depends on, and a read-only one would become writable (the
    // engine's constants live in read-only memory).
    if (lua_objlen(state, 1) == sizeof(ViewBlock) || (IsConstName(from) && !IsConstName(to)))
        return luaL_error(state, "tolua.cast: a '%s' view cannot be re-typed", from);
    void* object = *static_cast<void**>(lua_touserdata(state, 1));
    lua_settop(state, userdataClass);
    if (!object)
    {
        lua_pushnil(state);
        return 1;
    }
    CastSubject subject;
    subject.userdataClass = userdataClass;
    if (IsEngineObjectClass(state, userdataClass))
    {
        subject.engineObject = static_cast<const ScriptObject*>(object);
        const char* scriptClass = subject.engineObject->GetLuaClassName();
        lua_getfield(state, LUA_REGISTRYINDEX, scriptClass ? scriptClass : "");
        if (lua_istable(state, -1))
            subject.scriptClass = lua_gettop(state);
    }
    if (!SubjectIsClassAndBases(state, subject, target))
    {
        luaL_where(state, 1);
        GameConsole::PrintErrorMessage(kChannelScriptConsole, "%stolua.cast: this '%s' object is not a '%s'",
                                       lua_tostring(state, -1), from, to);
        lua_settop(state, 2);
        lua_pushnil(state);
        return 1;
    }
    lua_settop(state, 2);
    PushLuaObject(state, object, to);
    return 1;
}

// Whether the value at `index` is the userdata of an engine object.
bool IsEngineObject(lua_State* state, int index)
{
    bool isClassTable = false;
    return LuaClassNameOf(state, index, &isClassTable) && !isClassTable;
}

int SafeSetPeer(lua_State* state)
{
    if (!IsEngineObject(state, 1))
        return luaL_error(state, "tolua.setpeer: argument #1 is '%s'; an engine object expected",
                          luaL_typename(state, 1));
    if (lua_isnoneornil(state, 2))
    {
        lua_settop(state, 1);
        lua_pushvalue(state, TOLUA_NOPEER);
    }
    else
    {
        luaL_checktype(state, 2, LUA_TTABLE);
        lua_settop(state, 2);
    }
    lua_setfenv(state, 1);
    return 0;
}

int SafeGetPeer(lua_State* state)
{
    if (!IsEngineObject(state, 1))
        return luaL_error(state, "tolua.getpeer: argument #1 is '%s'; an engine object expected",
                          luaL_typename(state, 1));
    lua_getfenv(state, 1);
    if (lua_rawequal(state, -1, TOLUA_NOPEER))
        lua_pushnil(state);
    return 1;
}

int SafeInherit(lua_State* state)
{
    luaL_checktype(state, 1, LUA_TTABLE);
    lua_settop(state, 2);
    lua_pushstring(state, ".c_instance");
    lua_pushvalue(state, 2);
    lua_rawset(state, 1);
    return 0;
}

// The run-time's index and new-index events of class metatables, as it
// installs them (the same C functions for every class).
lua_CFunction g_runtimeIndexEvent = nullptr;
lua_CFunction g_runtimeNewIndexEvent = nullptr;

// The index event of every class metatable. Objects are read by the
// run-time's event. A class table (a metatable whose own metatable is its
// base's) is read through its bases: the run-time's event forwards such a
// read to a test of the wrong value and finds nothing, so static functions
// and script methods of a base would not be seen from a derived class.
int ClassIndexEvent(lua_State* state)
{
    if (lua_type(state, 1) == LUA_TUSERDATA)
        return g_runtimeIndexEvent(state);
    lua_settop(state, 2);
    if (!lua_istable(state, 1))
    {
        lua_pushnil(state);
        return 1;
    }
    lua_pushvalue(state, 1);
    for (int depth = 0; depth < 64 && lua_getmetatable(state, 3); ++depth)
    {
        lua_replace(state, 3);
        lua_pushvalue(state, 2);
        lua_rawget(state, 3);
        if (!lua_isnil(state, -1))
            return 1;
        lua_pop(state, 1);
    }
    lua_pushnil(state);
    return 1;
}

// The new-index event of every class metatable. Objects are written by the
// run-time's event; a class table takes the field itself (the run-time's
// event hands a derived class table's write to its base's event, which
// hands it back, without end).
int ClassNewIndexEvent(lua_State* state)
{
    if (lua_type(state, 1) == LUA_TUSERDATA)
        return g_runtimeNewIndexEvent(state);
    lua_settop(state, 3);
    if (lua_istable(state, 1))
        lua_rawset(state, 1);
    return 0;
}

void InstallClassEvents(lua_State* state, const char* metatableName)
{
    luaL_getmetatable(state, metatableName);
    if (lua_istable(state, -1))
    {
        lua_pushstring(state, "__index");
        lua_pushcfunction(state, ClassIndexEvent);
        lua_rawset(state, -3);
        lua_pushstring(state, "__newindex");
        lua_pushcfunction(state, ClassNewIndexEvent);
        lua_rawset(state, -3);
        lua_pushstring(state, "__gc");
        lua_pushcfunction(state, CollectionEvent);
        lua_rawset(state, -3);
    }
    lua_pop(state, 1);
}

void SetField(lua_State* state, const char* name, lua_CFunction function)
{
    lua_pushstring(state, name);
    if (function)
        lua_pushcfunction(state, function);
    else
        lua_pushnil(state);
    lua_rawset(state, -3);
}

// A new table in the registry under `key`, weak as `mode` says (null: strong).
void NewRegistryTable(lua_State* state, const char* key, const char* mode)
{
    lua_pushlightuserdata(state, const_cast<char*>(key));
    lua_newtable(state);
    if (mode)
    {
        lua_newtable(state);
        lua_pushstring(state, mode);
        lua_setfield(state, -2, "__mode");
        lua_setmetatable(state, -2);
    }
    lua_rawset(state, LUA_REGISTRYINDEX);
}

// Takes the cache and the collector that the run-time stored as plain fields
// of the metatable named `metatableName` into the side tables, out of the
// scripts' reach. `cache` and `collector` are stack indices of what the class
// gets (0: nothing); the fields themselves are removed either way.
void AdoptClassFields(lua_State* state, const char* metatableName, int cache, int collector)
{
    luaL_getmetatable(state, metatableName);
    const int metatable = lua_gettop(state);
    if (lua_istable(state, metatable))
    {
        if (cache)
        {
            lua_pushvalue(state, cache);
            SetSideEntry(state, &kCachesKey, metatable);
        }
        if (collector)
        {
            lua_pushvalue(state, collector);
            SetSideEntry(state, &kCollectorsKey, metatable);
        }
        for (const char* field : {kCacheField, kCollectorField})
        {
            lua_pushstring(state, field);
            lua_pushnil(state);
            lua_rawset(state, metatable);
        }
    }
    lua_pop(state, 1);
}

void AliasRegistryTable(lua_State* state, const char* runtimeKey, const char* ourKey)
{
    lua_pushlightuserdata(state, const_cast<char*>(ourKey));
    lua_pushstring(state, runtimeKey);
    lua_rawget(state, LUA_REGISTRYINDEX);
    lua_rawset(state, LUA_REGISTRYINDEX);
}
// Pushes the metatable of a bound class for an object to be pushed; pushes
// nil instead, answering false, for a null object or an unbound class.
bool PushMetatableFor(lua_State* state, const void* object, const char* className)
{
    if (!object || !className)
    {
        lua_pushnil(state);
        return false;
    }
    lua_getfield(state, LUA_REGISTRYINDEX, className);
    if (lua_istable(state, -1))
        return true;
    lua_pop(state, 1);
    lua_pushnil(state);
    return false;
}

// A strong hierarchy keeps its objects' userdata until the engine releases
// them, so a script-owned object in it would never be collected. When its
// class has a collector (its family says how script-owned objects end), the
// userdata at `index` moves from the cache into the weak table beside it:
// the collector runs once scripts drop it, while every engine-owned object
// of the hierarchy keeps its userdata and fields.
void HoldOwnedWeakly(lua_State* state, int index, int metatable, void* object)
{
    const int top = lua_gettop(state);
    PushSideEntry(state, &kCollectorsKey, metatable);
    const bool hasCollector = lua_isfunction(state, -1);
    PushCache(state, metatable);
    const int cache = lua_gettop(state);
    const bool strong = lua_istable(state, cache) && !lua_getmetatable(state, cache);
    if (!hasCollector || !strong)
    {
        lua_settop(state, top);
        return;
    }
    PushOwnedCache(state, cache);
    if (!lua_istable(state, -1))
    {
        lua_pop(state, 1);
        lua_newtable(state);
        lua_newtable(state);
        lua_pushstring(state, "v");
        lua_setfield(state, -2, "__mode");
        lua_setmetatable(state, -2);
        PushRegistryTable(state, &kOwnedCachesKey);
        lua_pushvalue(state, cache);
        lua_pushvalue(state, -3);
        lua_rawset(state, -3);
        lua_pop(state, 1);
    }
    lua_pushlightuserdata(state, object);
    lua_pushvalue(state, index);
    lua_rawset(state, -3);
    lua_pushlightuserdata(state, object);
    lua_pushnil(state);
    lua_rawset(state, cache);
    lua_settop(state, top);
}
} // namespace

void OpenLuaObjectRuntime(lua_State* state)
{
    PushRegistryTable(state, &kViewOwnersKey);
    const bool open = lua_istable(state, -1);
    lua_pop(state, 1);
    if (open)
        return;
    tolua_open(state);
    if (!g_runtimeIndexEvent)
    {
        luaL_getmetatable(state, "tolua_commonclass");
        lua_getfield(state, -1, "__index");
        g_runtimeIndexEvent = lua_tocfunction(state, -1);
        lua_getfield(state, -2, "__newindex");
        g_runtimeNewIndexEvent = lua_tocfunction(state, -1);
        lua_pop(state, 3);
    }
    InstallClassEvents(state, "tolua_commonclass");
    AliasRegistryTable(state, "tolua_super", &kSuperKey);
    AliasRegistryTable(state, "tolua_gc", &kOwnedKey);

    NewRegistryTable(state, &kCachesKey, nullptr);
    NewRegistryTable(state, &kCollectorsKey, nullptr);
    NewRegistryTable(state, &kClassTestsKey, nullptr);
    NewRegistryTable(state, &kOwnedCachesKey, nullptr);
    NewRegistryTable(state, &kInertKey, "v");
    // Last: its presence marks the run-time as open.
    NewRegistryTable(state, &kViewOwnersKey, "k");

    lua_getglobal(state, "tolua");
    if (lua_istable(state, -1))
    {
        SetField(state, "cast", SafeCast);
        SetField(state, "setpeer", SafeSetPeer);
        SetField(state, "getpeer", SafeGetPeer);
        SetField(state, "inherit", SafeInherit);
        SetField(state, "takeownership", nullptr);
        SetField(state, "releaseownership", nullptr);
    }
    lua_pop(state, 1);
}

void DeclareLuaType(lua_State* state, const char* name)
{
    luaL_getmetatable(state, name);
    const bool declared = lua_istable(state, -1);
    lua_pop(state, 1);
    if (declared)
        return;
    tolua_usertype(state, name);
    InstallClassEvents(state, name);
    lua_pushfstring(state, "const %s", name);
    InstallClassEvents(state, lua_tostring(state, -1));
    lua_pop(state, 1);
    // Every class gets its base-name set at once, so that the run-time's
    // collection event, which reads the set of any userdata's class, never
    // meets a class without one.
    PushRegistryTable(state, &kSuperKey);
    luaL_getmetatable(state, name);
    lua_rawget(state, -2);
    const bool hasSet = lua_istable(state, -1);
    lua_pop(state, 1);
    if (!hasSet)
    {
        luaL_getmetatable(state, name);
        lua_newtable(state);
        lua_rawset(state, -3);
    }
    lua_pop(state, 1);
}

bool IsLuaClassDeclared(lua_State* state, const char* name)
{
    luaL_getmetatable(state, name);
    bool declared = false;
    if (lua_istable(state, -1))
    {
        PushSideEntry(state, &kCachesKey, -1);
        declared = lua_istable(state, -1);
        lua_pop(state, 1);
    }
    lua_pop(state, 1);
    return declared;
}

void DeclareLuaClass(lua_State* state, const char* name, const char* baseName, LuaCollector collector)
{
    const bool hasBase = baseName && *baseName && std::strcmp(baseName, name) != 0;
    if (!IsLuaClassDeclared(state, name))
    {
        DeclareLuaType(state, name);
        if (hasBase && !IsLuaClassDeclared(state, baseName))
            DeclareLuaClass(state, baseName, nullptr, nullptr);
        tolua_cclass(state, name, name, hasBase ? baseName : "", collector);
        const int top = lua_gettop(state);
        // The class's cache: its base's (shared by the hierarchy), else the
        // one the run-time made, which it makes weak; an engine-owned family
        // keeps one userdata per object until the engine releases it.
        if (hasBase)
        {
            luaL_getmetatable(state, baseName);
            PushCache(state, -1);
        }
        else
        {
            luaL_getmetatable(state, name);
            lua_pushstring(state, kCacheField);
            lua_rawget(state, -2);
            if (!collector && lua_istable(state, -1))
            {
                lua_pushnil(state);
                lua_setmetatable(state, -2);
            }
        }
        const int cache = lua_gettop(state);
        // The collector: its own, else (a script-owned object re-typed to
        // this class must still be released by its family's collector) its
        // base's.
        if (collector)
        {
            lua_pushcfunction(state, collector);
        }
        else if (hasBase)
        {
            luaL_getmetatable(state, baseName);
            PushSideEntry(state, &kCollectorsKey, -1);
        }
        else
        {
            lua_pushnil(state);
        }
        const int classCollector = lua_isnil(state, -1) ? 0 : lua_gettop(state);
        AdoptClassFields(state, name, cache, classCollector);
        lua_pushfstring(state, "const %s", name);
        AdoptClassFields(state, lua_tostring(state, -1), cache, classCollector);
        lua_settop(state, top);
        return;
    }
    lua_pushstring(state, name);
    luaL_getmetatable(state, name);
    lua_rawset(state, -3);
}

void SetLuaClassCollector(lua_State* state, const char* name, LuaCollector collector)
{
    if (!collector || !IsLuaClassDeclared(state, name))
        return;
    luaL_getmetatable(state, name);
    lua_pushfstring(state, "const %s", name);
    lua_rawget(state, LUA_REGISTRYINDEX);
    for (int metatable = lua_gettop(state) - 1; metatable <= lua_gettop(state); ++metatable)
    {
        if (!lua_istable(state, metatable))
            continue;
        lua_pushcfunction(state, collector);
        SetSideEntry(state, &kCollectorsKey, metatable);
    }
    lua_pop(state, 2);
}

void SetLuaClassObjectTest(lua_State* state, const char* name, const LuaObjectClassTest* test)
{
    if (!test || !name || !IsLuaClassDeclared(state, name))
        return;
    luaL_getmetatable(state, name);
    lua_pushfstring(state, "const %s", name);
    lua_rawget(state, LUA_REGISTRYINDEX);
    for (int metatable = lua_gettop(state) - 1; metatable <= lua_gettop(state); ++metatable)
    {
        if (!lua_istable(state, metatable))
            continue;
        lua_pushlightuserdata(state, const_cast<LuaObjectClassTest*>(test));
        SetSideEntry(state, &kClassTestsKey, metatable);
    }
    lua_pop(state, 2);
}

bool PushLuaObject(lua_State* state, void* object, const char* className)
{
    if (!PushMetatableFor(state, object, className))
        return false;
    return PushLuaObjectOfClass(state, object, className);
}

bool PushLuaObjectOfClass(lua_State* state, void* object, const char* className)
{
    if (!object || !className || !lua_istable(state, -1))
    {
        lua_pop(state, 1);
        lua_pushnil(state);
        return false;
    }
    const int metatable = lua_gettop(state);
    PushCache(state, metatable);
    const int cache = metatable + 1;
    PushCached(state, cache, object);
    if (lua_type(state, -1) == LUA_TUSERDATA)
    {
        Retype(state, metatable, className);
    }
    else
    {
        lua_pop(state, 1);
        PushNewUserdata(state, metatable, cache, object, sizeof(void*));
    }
    lua_replace(state, metatable);
    lua_settop(state, metatable);
    return true;
}

bool PushOwnedLuaObject(lua_State* state, void* object, const char* className)
{
    if (!PushLuaObject(state, object, className))
        return false;
    lua_getmetatable(state, -1);
    const int metatable = lua_gettop(state);
    PushRegistryTable(state, &kOwnedKey);
    lua_pushlightuserdata(state, object);
    lua_rawget(state, -2);
    if (lua_isnil(state, -1))
    {
        lua_pushlightuserdata(state, object);
        lua_pushvalue(state, metatable);
        lua_rawset(state, -4);
    }
    lua_settop(state, metatable);
    HoldOwnedWeakly(state, metatable - 1, metatable, object);
    lua_settop(state, metatable - 1);
    return true;
}

bool PushLuaView(lua_State* state, void* member, const char* className, int ownerIndex)
{
    ownerIndex = ownerIndex ? AbsoluteIndex(state, ownerIndex) : 0;
    if (!PushMetatableFor(state, member, className))
        return false;
    // Views are not cached: a read-only and a writable view of one member
    // may live side by side, and each keeps the owner it was read from.
    ViewBlock* block = static_cast<ViewBlock*>(lua_newuserdata(state, sizeof(ViewBlock)));
    block->address = member;
    block->reserved = nullptr;
    lua_insert(state, -2);
    lua_setmetatable(state, -2);
    lua_pushvalue(state, TOLUA_NOPEER);
    lua_setfenv(state, -2);
    if (ownerIndex && lua_type(state, ownerIndex) == LUA_TUSERDATA)
    {
        PushRegistryTable(state, &kViewOwnersKey);
        lua_pushvalue(state, -2);
        lua_pushvalue(state, ownerIndex);
        lua_rawset(state, -3);
        lua_pop(state, 1);
    }
    return true;
}

void ReleaseLuaObject(lua_State* state, void* object, const char* className)
{
    if (!object || !className)
        return;
    const int top = lua_gettop(state);
    lua_getfield(state, LUA_REGISTRYINDEX, className);
    if (lua_istable(state, -1))
    {
        PushCache(state, top + 1);
        const int cache = top + 2;
        PushCached(state, cache, object);
        if (lua_isuserdata(state, -1))
            MakeInert(state, -1, cache);
    }
    lua_settop(state, top);
    // A script-owned object the engine destroys itself is not collected again.
    PushRegistryTable(state, &kOwnedKey);
    if (lua_istable(state, -1))
    {
        lua_pushlightuserdata(state, object);
        lua_pushnil(state);
        lua_rawset(state, -3);
    }
    lua_settop(state, top);
}

LuaObjectRef ToLuaObject(lua_State* state, int index, const char* className, bool allowConst)
{
    LuaObjectRef ref;
    const int type = lua_type(state, index);
    if (type == LUA_TNONE || type == LUA_TNIL)
        return ref;
    ref.status = LuaObjectStatus::WrongType;
    if (type != LUA_TUSERDATA || !lua_getmetatable(state, index))
        return ref;
    const int metatable = lua_gettop(state);
    const char* name = ClassNameOfMetatable(state, metatable);
    bool isConst = false;
    bool matches = false;
    if (name)
    {
        isConst = IsConstName(name);
        matches = std::strcmp(name, className) == 0 ||
                  (isConst && std::strcmp(name + kConstPrefixLength, className) == 0) ||
                  DerivesFrom(state, metatable, className);
    }
    lua_settop(state, metatable - 1);
    if (!matches)
        return ref;
    if (isConst && !allowConst && !IsConstName(className))
    {
        ref.status = LuaObjectStatus::ReadOnly;
        return ref;
    }
    void* object = *static_cast<void**>(lua_touserdata(state, index));
    if (!object)
    {
        ref.status = LuaObjectStatus::Released;
        return ref;
    }
    if (lua_objlen(state, index) == sizeof(ViewBlock))
    {
        PushRegistryTable(state, &kViewOwnersKey);
        const int owners = lua_gettop(state);
        lua_pushvalue(state, index);
        for (int depth = 0; depth < kMaxViewDepth; ++depth)
        {
            lua_rawget(state, owners);
            if (lua_type(state, -1) != LUA_TUSERDATA)
                break;
            if (!*static_cast<void**>(lua_touserdata(state, -1)))
            {
                lua_settop(state, owners - 1);
                ref.status = LuaObjectStatus::DeadView;
                return ref;
            }
            if (lua_objlen(state, -1) != sizeof(ViewBlock))
                break;
        }
        lua_settop(state, owners - 1);
    }
    ref.address = object;
    ref.status = LuaObjectStatus::Live;
    return ref;
}

void RaiseLuaObjectError(lua_State* state, const char* function, int argument, LuaObjectStatus status,
                         const char* expected)
{
    const char* head = "error in function '%s'.\n     argument #%d ";
    bool isClassTable = false;
    const char* found = LuaClassNameOf(state, argument, &isClassTable);
    if (!found || isClassTable)
        found = lua_type(state, argument) == LUA_TNONE ? "[no object]" : luaL_typename(state, argument);
    lua_pushfstring(state, head, function ? function : "?", argument);
    switch (status)
    {
    case LuaObjectStatus::Released:
        lua_pushfstring(state, "is a released '%s' object.\n", found);
        break;
    case LuaObjectStatus::DeadView:
        lua_pushfstring(state, "is a '%s' view into a released object.\n", found);
        break;
    case LuaObjectStatus::ReadOnly:
        lua_pushfstring(state, "is a read-only '%s' view; '%s' expected.\n", found, expected);
        break;
    default:
        lua_pushfstring(state, "is '%s'; '%s' expected.\n", found, expected);
        break;
    }
    lua_concat(state, 2);
    luaL_where(state, 1);
    lua_insert(state, -2);
    lua_concat(state, 2);
    lua_error(state);
    // lua_error does not return; the interpreter unwinds with longjmp.
    __builtin_unreachable();
}

int DeleteLuaObject(lua_State* state, const char* function, const char* className)
{
    const LuaObjectRef self = ToLuaObject(state, 1, className, false);
    if (self.status != LuaObjectStatus::Live)
        RaiseLuaObjectError(state, function, 1, self.status, className);
    lua_settop(state, 1);
    lua_getmetatable(state, 1);
    PushCache(state, 2);
    PushCollector(state, 2);
    lua_pushvalue(state, 1);
    lua_call(state, 1, 0);
    MakeInert(state, 1, 3);
    return 0;
}

const char* LuaClassNameOf(lua_State* state, int index, bool* isClassTable)
{
    index = AbsoluteIndex(state, index);
    const int type = lua_type(state, index);
    *isClassTable = type == LUA_TTABLE;
    if (type == LUA_TTABLE)
        lua_pushvalue(state, index);
    else if (type != LUA_TUSERDATA || !lua_getmetatable(state, index))
        return nullptr;
    lua_rawget(state, LUA_REGISTRYINDEX);
    // The registry keeps the name alive while the class exists.
    const char* name = lua_type(state, -1) == LUA_TSTRING ? lua_tostring(state, -1) : nullptr;
    lua_pop(state, 1);
    return name;
}

bool LuaClassDerivesFrom(lua_State* state, int classTable, const char* baseName)
{
    classTable = AbsoluteIndex(state, classTable);
    const char* name = ClassNameOfMetatable(state, classTable);
    if (!name)
        return false;
    if (std::strcmp(name, baseName) == 0 ||
        (IsConstName(name) && std::strcmp(name + kConstPrefixLength, baseName) == 0))
        return true;
    // The base names are walked rather than looked up, so that no string is
    // made (the crash handler's dump allocates nothing).
    const int top = lua_gettop(state);
    PushRegistryTable(state, &kSuperKey);
    bool derives = false;
    if (lua_istable(state, -1))
    {
        lua_pushvalue(state, classTable);
        lua_rawget(state, -2);
        if (lua_istable(state, -1))
        {
            lua_pushnil(state);
            while (!derives && lua_next(state, -2) != 0)
            {
                derives =
                    lua_type(state, -2) == LUA_TSTRING && std::strcmp(lua_tostring(state, -2), baseName) == 0;
                lua_pop(state, 1);
            }
        }
    }
    lua_settop(state, top);
    return derives;
}

bool IsLuaClassIndexEvent(int (*function)(lua_State*))
{
    return function != nullptr && function == ClassIndexEvent;
}

bool IsLuaObjectHeldStrongly(lua_State* state, int index)
{
    index = AbsoluteIndex(state, index);
    if (lua_type(state, index) != LUA_TUSERDATA || !lua_getmetatable(state, index))
        return false;
    const int top = lua_gettop(state);
    PushCache(state, top);
    // Weak caches are the ones with a metatable (their __mode); a
    // script-owned object of a strong hierarchy is held beside the cache.
    const int cache = top + 1;
    bool strong = lua_istable(state, cache) && !lua_getmetatable(state, cache);
    if (strong)
    {
        lua_pushlightuserdata(state, *static_cast<void**>(lua_touserdata(state, index)));
        lua_rawget(state, cache);
        strong = lua_rawequal(state, -1, index) != 0;
    }
    lua_settop(state, top - 1);
    return strong;
}

bool LookupLuaMember(lua_State* state, int index, const char* key)
{
    index = AbsoluteIndex(state, index);
    lua_pushstring(state, key);
    if (LookupLuaMemberByKey(state, index))
        return true;
    lua_pop(state, 1);
    return false;
}

bool LookupLuaMemberByKey(lua_State* state, int index)
{
    index = AbsoluteIndex(state, index);
    if (lua_type(state, index) != LUA_TUSERDATA || !lua_getmetatable(state, index))
        return false;
    // key, metatable
    const int top = lua_gettop(state) - 2;
    const int name = top + 1;
    const int metatable = top + 2;
    PushInternedName(state, &kIndexEventNameKey, "__index");
    lua_rawget(state, metatable);
    const lua_CFunction event = lua_tocfunction(state, -1);
    lua_pop(state, 1);
    if (event != ClassIndexEvent)
    {
        lua_settop(state, name);
        return false;
    }
    lua_getfenv(state, index);
    if (!lua_rawequal(state, -1, TOLUA_NOPEER))
    {
        if (!lua_istable(state, -1) || lua_getmetatable(state, -1))
        {
            lua_settop(state, name);
            return false;
        }
        lua_pushvalue(state, name);
        lua_rawget(state, -2);
        if (!lua_isnil(state, -1))
        {
            lua_replace(state, top + 1);
            lua_settop(state, top + 1);
            return true;
        }
        lua_pop(state, 1);
    }
    lua_pop(state, 1);
    // Class and bases, as the event walks them.
    lua_pushvalue(state, metatable);
    for (int depth = 0; depth < 64; ++depth)
    {
        lua_pushvalue(state, name);
        lua_rawget(state, -2);
        if (!lua_isnil(state, -1))
        {
            lua_replace(state, top + 1);
            lua_settop(state, top + 1);
            return true;
        }
        lua_pop(state, 1);
        PushInternedName(state, &kGetterTableNameKey, ".get");
        lua_rawget(state, -2);
        if (lua_istable(state, -1))
        {
            lua_pushvalue(state, name);
            lua_rawget(state, -2);
            const bool variable = !lua_isnil(state, -1);
            lua_pop(state, 1);
            if (variable)
            {
                lua_settop(state, name);
                return false;
            }
        }
        lua_pop(state, 1);
        if (!lua_getmetatable(state, -1))
            break;
        lua_remove(state, -2);
    }
    lua_settop(state, top);
    lua_pushnil(state);
    return true;
}
