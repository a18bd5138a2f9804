#pragma once
#include "script/binding/LuaCallThunks.h"
#include "script/binding/LuaMemberThunks.h"

#include <cstring>
#include <vector>

// Binding rows written as C++ declarations. A package opens the global module
// with a LuaModuleScope and binds each class in a scoped LuaClassBinding,
// whose destructor closes the class:
//
//     void OpenMathPackage(lua_State* state)
//     {
//         LuaModuleScope module(state);
//         LuaClassBinding<Vector> vector(module, "Vector", nullptr, &luabind::CollectByFree<Vector>);
//         vector.Constructor<float, float, float, float>();
//         vector.Destructor();
//         vector.Variable<&Vector::x>("x");
//         vector.Method<&Vector::Length3>("Length");
//         vector.Static<&Vector::Cross3>("Cross");
//     }
//
// Each row's script name is the engine operation's own name. Registering a
// name again in the same class adds an overload: the newest variant is tried
// first and hands any call whose arguments do not fit to the one before it;
// the first variant runs unchecked. Rows follow LuaConversions.h for
// arguments and results. A binding that leaves an operation out on purpose
// says so with a comment at the class (with the reason).
//
// Registration runs while the host opens its packages (in protected mode);
// it may raise a memory error there. Main thread only.
// The rows of one table (the global module or a class) on top of the stack.
class LuaRowTable
{
public:
    explicit LuaRowTable(lua_State* state) : m_state(state) {}
    LuaRowTable(const LuaRowTable&) = delete;
    LuaRowTable& operator=(const LuaRowTable&) = delete;

    lua_State* GetState() const { return m_state; }

    // A hand-written lua_CFunction (no overloads, no upvalues of ours).
    void RawFunction(const char* name, lua_CFunction function);
    // A hand-written lua_CFunction closed over the row upvalues of
    // LuaCallThunks.h (no predecessor, no defaults, no self class), so that
    // the errors it raises through FunctionName name the row. No overloads.
    void NamedRawFunction(const char* name, lua_CFunction function);
    void Constant(const char* name, double value);
    // A read-only variable of this table (a module): reading `name` gives
    // what `get` pushes (called with no arguments); assigning it raises a
    // script error and leaves it as it was. The table's own metatable, if it
    // had one, keeps answering every other name.
    void ReadOnlyVariable(const char* name, lua_CFunction get);
    // A variable of this table (a module) that scripts may also assign:
    // assigning `name` calls `set` with (module, value) instead of storing
    // the value, so the variable keeps reading what `get` pushes.
    void Variable(const char* name, lua_CFunction get, lua_CFunction set);

protected:
    ~LuaRowTable() = default;

    // Registers `function` under `name` as a closure with the upvalues
    // LuaCallThunks.h describes.
    // `selfClass`: the class a method is bound for (null otherwise).
    template <typename... D>
    void Register(const char* name, lua_CFunction function, const luabind::Defaults<D...>& defaults,
                  const char* selfClass = nullptr)
    {
        static_assert(std::is_trivially_destructible_v<std::tuple<D...>>, "defaults must be plain values");
        PushPrevious(name);
        if constexpr (sizeof...(D) > 0)
            new (lua_newuserdata(m_state, sizeof(std::tuple<D...>))) std::tuple<D...>(defaults.values);
        else
            lua_pushnil(m_state);
        PushClosure(name, function, selfClass);
    }

    lua_State* m_state;

private:
    // Pushes the variant registered before under `name` by this table, or nil.
    void PushPrevious(const char* name);
    // Pushes the script name and the metatable of `selfClass`, closes over
    // them and the two values below and stores the closure under `name`.
    void PushClosure(const char* name, lua_CFunction function, const char* selfClass);

    std::vector<const char*> m_names;
};

// The global module: opens the object run-time and pushes the globals table
// for the package's rows; the destructor pops it.
class LuaModuleScope : public LuaRowTable
{
public:
    explicit LuaModuleScope(lua_State* state);
    ~LuaModuleScope();

    // Gives the C++ type T the script class `name` without binding rows (a
    // class used by this package and bound by another).
    template <typename T> void DeclareType(const char* name)
    {
        LuaBoundType<T>::Set(name);
        DeclareLuaType(m_state, name);
    }

    // A global function.
    template <auto F, typename... D> void Function(const char* name, luabind::Defaults<D...> defaults = {})
    {
        Register(name, &luabind::Thunk<F, luabind::CallKind::Module, D...>, defaults);
    }
};

// A named module inside the global module (a table of its own, such as a
// package's table of error codes): created when missing, shared when another
// package opened it first; the destructor pops it.
class LuaNamedModuleScope : public LuaRowTable
{
public:
    LuaNamedModuleScope(LuaModuleScope& module, const char* name);
    ~LuaNamedModuleScope();
};

// Stores getter and setter closures (upvalue: the name) under `name` in the
// ".get" and ".set" tables of the class on top of the stack; no setter makes
// the variable read-only.
void RegisterLuaMemberAccess(lua_State* state, const char* name, lua_CFunction get, lua_CFunction set);
// Stores the getter of the array member `name` in the class's ".get" table:
// reading the member gives a proxy whose ".self" field is the object and
// whose index and new-index events are the element getter and setter.
void RegisterLuaArrayAccess(lua_State* state, const char* name, lua_CFunction get, lua_CFunction set);

template <typename T> class LuaClassBinding : public LuaRowTable
{
public:
    // Declares the class (see DeclareLuaClass) in `module` and opens it.
    // `collector` runs when scripts drop a script-owned object and on
    // "delete"; null for engine-owned families. A class of engine objects
    // gets the test that an object is a T (SetLuaClassObjectTest).
    LuaClassBinding(LuaModuleScope& module, const char* name, const char* baseName, LuaCollector collector)
        : LuaRowTable(module.GetState())
    {
        LuaBoundType<T>::Set(name);
        DeclareLuaClass(m_state, name, baseName, collector);
        if constexpr (std::is_base_of_v<ScriptObject, T>)
            SetLuaClassObjectTest(m_state, name, &luabind::kObjectClassTest<T>);
        luaL_getmetatable(m_state, name);
    }
    ~LuaClassBinding() { lua_pop(m_state, 1); }

    template <auto F, typename... D> void Method(const char* name, luabind::Defaults<D...> defaults = {})
    {
        using Self = std::remove_cv_t<typename luabind::Row<F, luabind::CallKind::Method>::Self>;
        Register(name, &luabind::Thunk<F, luabind::CallKind::Method, D...>, defaults,
                 LuaBoundType<Self>::name);
    }
    template <auto F, typename... D> void Static(const char* name, luabind::Defaults<D...> defaults = {})
    {
        Register(name, &luabind::Thunk<F, luabind::CallKind::Static, D...>, defaults);
    }
    // "new" (engine-owned: scripts delete it), "new_local" and a call of the
    // class table (script-owned), taking A... after the class table.
    template <typename... A> void Constructor()
    {
        const luabind::Defaults<> none;
        Register("new", &luabind::ConstructorThunk<T, false, A...>, none);
        Register("new_local", &luabind::ConstructorThunk<T, true, A...>, none);
        Register(".call", &luabind::ConstructorThunk<T, true, A...>, none);
    }
    // "delete": the class's collector at once.
    void Destructor() { Register("delete", &luabind::DeleteThunk<T>, luabind::Defaults<>{}); }

    template <auto Member> void Variable(const char* name)
    {
        RegisterLuaMemberAccess(m_state, name, &luabind::VariableGet<Member, false>,
                                &luabind::VariableSet<Member>);
    }
    template <auto Member> void ReadOnlyVariable(const char* name)
    {
        RegisterLuaMemberAccess(m_state, name, &luabind::VariableGet<Member, true>, nullptr);
    }
    template <auto Member> void Array(const char* name)
    {
        RegisterLuaArrayAccess(m_state, name, &luabind::ArrayGet<Member, false>, &luabind::ArraySet<Member>);
    }
    template <auto Member> void ReadOnlyArray(const char* name)
    {
        RegisterLuaArrayAccess(m_state, name, &luabind::ArrayGet<Member, true>,
                               &luabind::RefuseReadOnlyArray);
    }
};
