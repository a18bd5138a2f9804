#pragma once

class ScriptObject;
struct lua_State;
using LuaCollector = int (*)(lua_State*);

// Whether an engine object really is an object of a bound class's C++ type
// (the object passed as its ScriptObject part, as engine objects are pushed).
struct LuaObjectClassTest
{
    bool (*is)(const ScriptObject& object);
};

// How engine objects live in the interpreter: the registry layout of the
// tolua++ run-time (Debian's stock library, unpatched), with the behaviours
// the engine needs on top of it written here over the Lua C API:
//  - a push reports whether a userdata (rather than nil) was pushed;
//  - a class hierarchy's userdata cache holds its values weakly only when the
//    hierarchy's first class has a collector, so engine-owned objects keep
//    one userdata, and its script fields, until the engine releases them
//    (script-owned objects of such a family whose class has a collector are
//    held weakly beside the cache, so that they can still be collected);
//  - releasing an object forgets its userdata and makes that userdata inert
//    (its address is cleared), so a script that kept it gets an error rather
//    than a dangling pointer;
//  - a view (a reference into an engine object, such as a Vector member)
//    keeps its owner's userdata and fails once the owner is released.
//  - a class table reads missing fields from its base classes and takes
//    fields scripts assign (the run-time's own events for class tables lose
//    inherited reads and recurse without end on writes to derived classes);
//  - a class table is also the metatable of its objects, so scripts can read
//    and call its collection event ("__gc"): ours raises a script error for
//    anything but an object the interpreter itself is finalizing, and runs
//    the collector only of a script-owned object, once, leaving the userdata
//    inert. Collectors and caches, which the run-time leaves as plain fields
//    (".collector", "tolua_ubox"), are kept where scripts cannot index them.
//
// Registry layout (all under the Lua registry): per class a metatable under
// its name and one under "const " + name (the read-only view, derived from
// the class); "tolua_ubox" caches (address -> userdata), one per hierarchy,
// found per metatable in a side table of our own; the collectors per
// metatable in another; "tolua_super" (metatable -> set of base names);
// "tolua_gc" (script-owned addresses -> metatable); registry[metatable] =
// class name.
//
// A userdata holds the object's address (plain objects hold only that, as
// the run-time expects); its environment table is the object's peer, where
// script-assigned fields live. Main thread only; nothing here raises an error
// except the Raise* functions and DeleteLuaObject, which are meant for bound
// functions.

// Opens the run-time (idempotent) and replaces the script functions of the
// `tolua` table that could reach arbitrary memory: `cast` re-types only to a
// class the object really is (see SetLuaClassObjectTest), `setpeer`/
// `getpeer`/`inherit` check their arguments, and `takeownership`/
// `releaseownership` are removed.
void OpenLuaObjectRuntime(lua_State* state);

// Creates the metatables of `name` and of its const view when missing.
void DeclareLuaType(lua_State* state, const char* name);

// Declares the class `name` in the module table on top of the stack: its base
// (null or empty for none, declared as a type when missing), its collector
// (may be null) and the cache strength described above. The module field
// `name` then holds the class table. A class already declared keeps its
// first declaration; only the module field is set.
void DeclareLuaClass(lua_State* state, const char* name, const char* baseName, LuaCollector collector);

bool IsLuaClassDeclared(lua_State* state, const char* name);

// Gives the declared class `name` (and its const view) the collector
// `collector` without touching its hierarchy's cache: an engine-owned family
// whose script-owned objects must end through the family's own operation.
// Classes declared from it afterwards inherit the collector. In a strong
// hierarchy, objects pushed owned under a class with a collector are held
// weakly beside the cache (see PushOwnedLuaObject).
void SetLuaClassCollector(lua_State* state, const char* name, LuaCollector collector);

// Gives the declared class `name` (and its const view) the test that an
// object is of its C++ type; `test` outlives the state. Only a class of
// engine objects (ScriptObject) has one; LuaClassBinding gives it.
//
// tolua.cast(object, className) answers the object under `className` when
// the object is that class: when its userdata's class (the most derived class
// the engine pushed it as) is or derives from it, or when every class of the
// cast's path that the userdata's class is not (`className` and its bases)
// holds for the object: by its test, or, for a class without one (a script
// class), by being the engine object's own script class (GetLuaClassName) or
// one of its bases. Objects outside the engine-object families have no test:
// they cast only to their userdata's class and its bases. A cast to a class
// of the hierarchy the object is not answers nil and logs a script error
// naming the call's place; another hierarchy, a non-object, a view and a
// read-only object raise script errors.
void SetLuaClassObjectTest(lua_State* state, const char* name, const LuaObjectClassTest* test);

// Pushes the object's userdata under `className` (re-typing a cached
// userdata to `className` unless its class already is or derives from it).
// Pushes nil and answers false for a null object or an undeclared class.
bool PushLuaObject(lua_State* state, void* object, const char* className);
// PushLuaObject for a caller that has pushed the registry's value under
// `className` (the class's metatable when it is declared): that value is
// replaced by the object's userdata, or by nil with the answer false.
bool PushLuaObjectOfClass(lua_State* state, void* object, const char* className);

// As PushLuaObject, then the object becomes script-owned: when scripts drop
// it (or the interpreter closes) the class's collector runs (the engine
// deallocation for a class without one). In a hierarchy without a collector
// the cache keeps the userdata, so such an object lives until it is
// released; in a strong hierarchy whose class has a collector of its own
// (SetLuaClassCollector) the userdata is held weakly, so that the collector
// runs once scripts drop it.
bool PushOwnedLuaObject(lua_State* state, void* object, const char* className);
// Pushes a reference to storage inside the object whose userdata is at
// `ownerIndex` (0: none), as a new userdata (views are not cached). The view
// keeps that userdata alive and stops converting once it is released.
bool PushLuaView(lua_State* state, void* member, const char* className, int ownerIndex);

// Forgets the userdata of `object` in the cache of `className`'s hierarchy:
// its peer is dropped, its address cleared and any script ownership
// forgotten (the collector will not run). Nothing when none is cached.
void ReleaseLuaObject(lua_State* state, void* object, const char* className);

// What a value converts to as an object argument.
enum class LuaObjectStatus
{
    Live,      // a live object of the class (or a derived class)
    Nil,       // nil or no value
    WrongType, // not an object, or an object of an unrelated class
    ReadOnly,  // a const view where the operation changes the object
    Released,  // an object released by the engine or deleted by a script
    DeadView,  // a view whose owner was released
};

struct LuaObjectRef
{
    void* address = nullptr;
    LuaObjectStatus status = LuaObjectStatus::Nil;
};

// Converts the value at `index` to an object of `className`. `allowConst`:
// a const view of the class is accepted (the parameter is read-only).
LuaObjectRef ToLuaObject(lua_State* state, int index, const char* className, bool allowConst);

// Raises the script error for an object argument that `status` rejects:
// "error in function '<function>'.\n     argument #<n> is '<found>'; '<expected>' expected.\n"
// for a wrong type or nil, and the same head with "is a released object.",
// "is a view into a released object." or "is a read-only view." otherwise.
[[noreturn]] void RaiseLuaObjectError(lua_State* state, const char* function, int argument,
                                      LuaObjectStatus status, const char* expected);

// The "delete" row of `className`: runs the collector of the object in
// argument 1 at once, clears its userdata and forgets its ownership, so that
// a later collection does not run the collector again. Raises for anything
// but a live, non-const object of the class.
int DeleteLuaObject(lua_State* state, const char* function, const char* className);

// The bound class name of a userdata, or the class name of a class table (then
// `isClassTable` is set); null for other values. Allocates nothing (the crash
// handler's stack dump uses it).
const char* LuaClassNameOf(lua_State* state, int index, bool* isClassTable);
// Whether the class table `classTable` (a metatable) is `baseName` or derives from it.
bool LuaClassDerivesFrom(lua_State* state, int classTable, const char* baseName);

// Reads the string key `key` of the engine object at `index` the way the
// run-time's index event does (peer, then class and bases), without calling
// into the interpreter. Answers false, pushing nothing, when the read needs
// the event itself (a variable getter, a peer with a metatable, a class whose
// index event a script replaced); otherwise pushes the value (nil when
// absent) and answers true.
bool LookupLuaMember(lua_State* state, int index, const char* key);
// Whether the userdata at `index` is an engine object that its hierarchy's
// cache holds strongly (it lives until the engine releases it; not a view,
// a released object or a script-owned object held weakly), so a further
// reference to it never keeps alive a value scripts could drop.
bool IsLuaObjectHeldStrongly(lua_State* state, int index);

// Whether `function` is the index event that every class metatable gets
// (a script may have replaced a metatable's __index with its own).
bool IsLuaClassIndexEvent(int (*function)(lua_State*));

// LookupLuaMember with the key already pushed on top: on true the key is
// replaced by the value, on false the key is left on top.
bool LookupLuaMemberByKey(lua_State* state, int index);
