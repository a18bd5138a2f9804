/*
 * Drives the object binding through a real interpreter: identity and release of userdata, views
 * into members, script ownership, overloads, argument conversion, casts and calls by name. Each
 * test pushes C++ objects into Lua globals, runs short chunks and compares the answers with the
 * state of the C++ side. Point::alive and Burrow::ended count destructions, and since they run on
 * across tests, every check is made against a value taken beforehand. Errors are judged by the
 * captured log and the error counter.
 */
#include "support/LogCapture.h"

#include "script/LuaWrapper.h"
#include "script/binding/BindingTestPackage.h"
#include "script/binding/LuaObjectRuntime.h"

#include <cmath>
#include <gtest/gtest.h>
#include <lua.hpp>
#include <string>

namespace
{
class LuaObjectBindingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.Init());
        OpenBindingTestPackage(m_host.GetState());
        // The counter is shared by all hosts. It is reset after the package is opened, so a test
        // can expect an absolute count, as the last one does.
        LuaWrapper::ResetErrorCounter();
        m_log.Clear();
    }

    void Run(const std::string& text)
    {
        // A failed ASSERT in a helper leaves only the helper. The calling test is marked as failed
        // but carries on with its next line.
        ASSERT_TRUE(m_host.ExecuteString(text.c_str())) << text << "\n" << m_log.All();
    }

    // The value of a script expression, as text ("nil" for nil).
    std::string Eval(const std::string& expression)
    {
        // Takes an expression, not statements, because the text is placed between the parentheses
        // of tostring. Statements go through Run.
        const std::string chunk = "return tostring(" + expression + ")";
        if (!m_host.ExecuteString(chunk.c_str(), 1))
            return "<error>";
        std::string text = m_host.ToString(-1);
        m_host.Pop(1);
        return text;
    }

    // Runs a chunk that must fail with a message containing `fragment`,
    // counted once, with the stack as it was.
    void ExpectScriptError(const std::string& text, const std::string& fragment)
    {
        // The marker lets the height check work in both directions: one value left means the
        // failed chunk neither left anything behind nor took away what was below it. The stack
        // must be empty when this is called.
        m_host.PushString("below");
        const i32 errors = LuaWrapper::GetErrorCount();
        m_log.Clear();
        EXPECT_FALSE(m_host.ExecuteString(text.c_str())) << text;
        EXPECT_TRUE(m_log.Contains(fragment)) << text << "\n" << m_log.All();
        EXPECT_EQ(LuaWrapper::GetErrorCount(), errors + 1) << text;
        ASSERT_EQ(m_host.GetTop(), 1) << text;
        m_host.Pop(1);
    }

    void PushGlobal(const char* name, void* object, const char* className)
    {
        // lua_setglobal pops the userdata, so the stack is level again and the global holds the
        // reference.
        m_host.PushUserType(object, className);
        lua_setglobal(m_host.GetState(), name);
    }

    LogCapture m_log;
    LuaWrapper m_host;
};

TEST_F(LuaObjectBindingTest, AnEngineObjectKeepsOneUserdataAndItsFieldsUntilReleased)
{
    Critter critter;
    PushGlobal("c", &critter, "Critter");
    // `first` keeps the userdata reachable, so that later pushes can be compared with it by
    // rawequal, both before and after the release.
    Run("c.tag = 'marked'; first = c; c = nil; collectgarbage('collect')");
    PushGlobal("again", &critter, "Critter");
    EXPECT_EQ(Eval("again.tag"), "marked");
    EXPECT_EQ(Eval("rawequal(again, first)"), "true");

    // Released: the fields are gone, the next push is a fresh userdata, and
    // the value a script kept is inert.
    m_host.ReleaseObject(&critter);
    PushGlobal("fresh", &critter, "Critter");
    EXPECT_EQ(Eval("fresh.tag"), "nil");
    EXPECT_EQ(Eval("rawequal(fresh, first)"), "false");
    EXPECT_EQ(Eval("first.tag"), "nil");
    ExpectScriptError("return first:GetHunger()",
                      "error in function 'GetHunger'.\n     argument #1 is a released 'Critter' object.");
    ExpectScriptError("first.hunger = 3", "argument #1 is a released 'Critter' object.");
    // The store through the released value raised an error and must not have reached the C++
    // object.
    EXPECT_EQ(critter.hunger, 0);
}

TEST_F(LuaObjectBindingTest, AHierarchyWithACollectorCachesWeakly)
{
    Point point(1.0f, 2.0f);
    PushGlobal("p", &point, "Point");
    // The same steps as for Critter, with the opposite result: the weak cache does not keep the
    // userdata alive, so the field goes with it and the next push starts without one.
    Run("p.tag = 'marked'; p = nil; collectgarbage('collect')");
    PushGlobal("p", &point, "Point");
    EXPECT_EQ(Eval("p.tag"), "nil");
    // An engine-owned value is never collected by scripts.
    const int alive = Point::alive;
    Run("p = nil; collectgarbage('collect')");
    EXPECT_EQ(Point::alive, alive);
}

// A family with a strong cache and a collector of its own: the engine's
// objects keep their userdata and fields, the scripts' own are collected
// once, and one the engine released itself is never collected.
TEST_F(LuaObjectBindingTest, AStrongFamilyWithACollectorCollectsOnlyWhatScriptsOwn)
{
    lua_State* state = m_host.GetState();
    Burrow engineOwned;
    PushGlobal("b", &engineOwned, "Burrow");
    Run("b.tag = 'kept'; b = nil; collectgarbage('collect')");
    PushGlobal("b", &engineOwned, "Burrow");
    EXPECT_EQ(Eval("b.tag"), "kept");
    lua_getglobal(state, "b");
    // The check reads a value on the stack, hence the global is fetched before it and popped after
    // it.
    EXPECT_TRUE(IsLuaObjectHeldStrongly(state, -1));
    lua_pop(state, 1);

    const int ended = Burrow::ended;
    Run("owned = Burrow(); owned.tag = 'mine'");
    // The `and` gives the tag only if both names are the same userdata; otherwise the answer is
    // "false".
    EXPECT_EQ(Eval("rawequal(owned:Self(), owned) and owned:Self().tag"), "mine")
        << "an engine push finds the script's own userdata";
    lua_getglobal(state, "owned");
    EXPECT_FALSE(IsLuaObjectHeldStrongly(state, -1));
    lua_pop(state, 1);
    // Two Burrows end here, the global one and the one from new_local, so the count rises by 2.
    // `dropped` is set to nil because a live local would keep its object while the chunk still
    // runs. The second collection would expose a collector that runs twice.
    Run("owned = nil; local dropped = Burrow:new_local(); dropped = nil; "
        "collectgarbage('collect'); collectgarbage('collect')");
    EXPECT_EQ(Burrow::ended, ended + 2);

    // "new" stays the engine's; an owned one the engine releases first is
    // not collected again.
    Run("fromNew = Burrow:new(); fromNew = nil; collectgarbage('collect')");
    EXPECT_EQ(Burrow::ended, ended + 2);
    // The script built the object, so Burrow::last is how the test gets its C++ pointer.
    Burrow* fromNew = Burrow::last;
    // The release comes first, while the pointer is still valid, and makes the userdata let go of
    // the object. Only then does the test delete it, since no collector will.
    m_host.ReleaseObject(fromNew);
    delete fromNew;
    Run("released = Burrow()");
    Burrow* released = Burrow::last;
    m_host.ReleaseObject(released);
    delete released;
    // The global still held the inert userdata, so this is the point where a second deletion could
    // happen. The unchanged count shows that it does not.
    Run("released = nil; collectgarbage('collect'); collectgarbage('collect')");
    EXPECT_EQ(Burrow::ended, ended + 2);
}

TEST_F(LuaObjectBindingTest, PushingRetypesTowardTheDerivedClassOnly)
{
    Beast beast;
    PushGlobal("asBase", &beast, "Critter");
    // All the names share one userdata. Pushing it as "Beast" therefore changes the class that
    // `asBase` reports as well, and the later push as "Critter" does not turn it back.
    EXPECT_EQ(Eval("tolua.type(asBase)"), "Critter");
    PushGlobal("asDerived", &beast, "Beast");
    EXPECT_EQ(Eval("tolua.type(asBase)"), "Beast");
    EXPECT_EQ(Eval("rawequal(asBase, asDerived)"), "true");
    PushGlobal("asBaseAgain", &beast, "Critter");
    EXPECT_EQ(Eval("tolua.type(asBaseAgain)"), "Beast");
    // Bound methods of the base work on the derived class.
    Run("asBaseAgain:SetHunger(4)");
    EXPECT_EQ(beast.hunger, 4);

    // Engine objects are pushed under the class they report.
    m_host.PushObject(&beast);
    // A value always equals itself, so this only proves that PushObject left something on the
    // stack; an invalid index would answer 0.
    EXPECT_EQ(lua_rawequal(m_host.GetState(), -1, -1), 1);
    lua_setglobal(m_host.GetState(), "pushed");
    EXPECT_EQ(Eval("rawequal(pushed, asBase)"), "true");
}

TEST_F(LuaObjectBindingTest, ViewsReadAndWriteTheLiveMemberAndDieWithTheirOwner)
{
    Critter critter;
    critter.position = Point(1.0f, 2.0f);
    PushGlobal("c", &critter, "Critter");
    // Reaches the member by two routes, a method returning a reference and a bound variable. Both
    // write into the C++ object, which then holds 5 and 7, and so Sum gives 12.
    Run("view = c:Position(); view.x = 5; c.position.y = 7; member = c.position");
    EXPECT_EQ(critter.position.x, 5.0f);
    EXPECT_EQ(critter.position.y, 7.0f);
    EXPECT_EQ(Eval("c:GetPosition():Sum()"), "12");
    // A const reference is a read-only view.
    EXPECT_EQ(Eval("tolua.type(c:GetPosition())"), "const Point");
    // A const view refuses the non-const method just as it refuses the field store in the next
    // line, while Sum, a const method, was allowed above.
    ExpectScriptError("c:GetPosition():Scale(2)", "is a read-only 'const Point' view; 'Point' expected.");
    ExpectScriptError("c:GetPosition().x = 1", "is a read-only 'const Point' view");
    EXPECT_EQ(critter.position.x, 5.0f);

    // Views are never collected by scripts, and keep their owner alive.
    const int alive = Point::alive;
    Run("c = nil; collectgarbage('collect')");
    EXPECT_EQ(Point::alive, alive);

    m_host.ReleaseObject(&critter);
    // Both views outlived the variable `c`, but releasing the object behind them ends them,
    // whether they came from a method or from a member, and for reading as well as writing.
    for (const char* text : {"return view.x", "return member:Sum()", "view.y = 1"})
        ExpectScriptError(text, "view into a released object.");
}

TEST_F(LuaObjectBindingTest, AScriptOwnedValueIsCollectedOnceAlsoAfterDelete)
{
    Critter critter;
    critter.position = Point(3.0f, 4.0f);
    PushGlobal("c", &critter, "Critter");
    const int alive = Point::alive;
    // A method that returns by value gives the script a Point of its own, so one more is alive
    // until the script drops it.
    Run("copy = c:GetPositionCopy()");
    EXPECT_EQ(Eval("copy:Sum()"), "7");
    EXPECT_EQ(Point::alive, alive + 1);
    Run("copy = nil; collectgarbage('collect'); collectgarbage('collect')");
    EXPECT_EQ(Point::alive, alive);

    // Two Points are made and one is deleted at once, which leaves one more than before. `kept`
    // holds on to the userdata of the deleted one, so that its later uses can be tested.
    Run("local a = Point(1, 2); local b = Point:new_local(); kept = a; a:delete()");
    EXPECT_EQ(Point::alive, alive + 1);
    Run("collectgarbage('collect'); collectgarbage('collect')");
    // b is collected; a's collector does not run a second time.
    EXPECT_EQ(Point::alive, alive);
    ExpectScriptError("return kept:Sum()", "is a released 'Point' object.");
    ExpectScriptError("kept:delete()",
                      "error in function 'delete'.\n     argument #1 is a released 'Point' object.");
    Run("kept = nil; collectgarbage('collect')");
    EXPECT_EQ(Point::alive, alive);

    // "new" is engine-owned: scripts must delete it.
    Run("engineOwned = Point:new(5, 6); local alias = engineOwned; alias = nil; collectgarbage('collect')");
    // No collector ends an object made by "new", so it counts as alive until the explicit delete
    // below brings the number back.
    EXPECT_EQ(Point::alive, alive + 1);
    EXPECT_EQ(Eval("engineOwned:Sum()"), "11");
    Run("engineOwned:delete()");
    EXPECT_EQ(Point::alive, alive);
}

TEST_F(LuaObjectBindingTest, OverloadsAreTriedNewestFirstAndTheFirstRunsUnchecked)
{
    Critter critter;
    PushGlobal("c", &critter, "Critter");
    // Critter is asked first, then text, then the number version. A nil passes as a text pointer
    // but not as a Critter reference. In Pick(c, 1) the extra argument rules out Critter and the
    // object is no text, so the call falls through to the last one.
    const struct
    {
        const char* call;
        const char* picked;
    } cases[] = {
        {"Pick(c)", "critter"},  {"Pick('a')", "text"}, {"Pick(5)", "text"}, // numbers are text too
        {"Pick(nil)", "text"},   {"Pick({})", "first"}, {"Pick()", "first"},
        {"Pick(c, 1)", "first"}, // nothing may follow the last parameter
    };
    for (const auto& c : cases)
        EXPECT_EQ(Eval(c.call), c.picked) << c.call;
    // An overload that declines must do so silently, because another one may still take the call.
    EXPECT_TRUE(m_log.Lines().empty()) << m_log.All();
}

TEST_F(LuaObjectBindingTest, AMissingArgumentTakesItsDefaultAndAnExplicitNilDoesNot)
{
    // The sums show what each parameter received. WithDefaults(1) is 1 + 10 + 100. With an
    // explicit nil the second number is 0 and not 10, which gives 101, and a nil flag is false,
    // which gives 3. Text that is no number reads as 0, hence 110 for 'x'.
    const struct
    {
        const char* call;
        const char* result;
    } cases[] = {
        {"WithDefaults(1)", "111"},
        {"WithDefaults(1, 2)", "103"},
        {"WithDefaults(1, nil)", "101"},
        {"WithDefaults(1, 2, false)", "3"},
        {"WithDefaults(1, 2, nil)", "3"},
        {"WithDefaults('x')", "110"},
        {"Double(21)", "42"}, // a reference to a number comes back as a result
    };
    for (const auto& c : cases)
        EXPECT_EQ(Eval(c.call), c.result) << c.call;
}

TEST_F(LuaObjectBindingTest, IntegerArgumentsTruncateThroughSixtyFourBits)
{
    // The same rules as for plain numbers, now through a call. 4294967296 + 5 keeps its low 32
    // bits, 5, and 0/0 and 1/0 are NaN and infinity, which give 0. A string is read as a number
    // where it is one, so '12' works and 'twelve' counts as 0.
    const struct
    {
        const char* call;
        const char* result;
    } cases[] = {
        {"StoreUnsigned(-1)", "4294967295"}, {"StoreUnsigned(4294967296 + 5)", "5"},
        {"StoreUnsigned(7.9)", "7"},         {"StoreUnsigned(0/0)", "0"},
        {"StoreUnsigned(1/0)", "0"},         {"StoreSigned(2147483648)", "-2147483648"},
        {"StoreSigned(-2.7)", "-2"},         {"StoreSigned(1e300)", "0"},
        {"StoreSigned('12')", "12"},         {"StoreSigned('twelve')", "0"},
        {"StoreShort(65537)", "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Eval(c.call), c.result) << c.call;
}

TEST_F(LuaObjectBindingTest, ArraysTakeZeroBasedIndicesInRange)
{
    Segment segment;
    PushGlobal("s", &segment, "Segment");
    // Index 1 is the second element, unlike in Lua's own tables. An element read this way is a
    // view, so setting its field changes the C++ array.
    Run("s.ends[1].x = 4; s.ends[0].y = 2");
    EXPECT_EQ(segment.ends[1].x, 4.0f);
    EXPECT_EQ(segment.ends[0].y, 2.0f);
    // Assigning a whole element overwrites the Point in the array with the values of the script's
    // Point.
    Run("s.ends[0] = Point(8, 9)");
    EXPECT_EQ(segment.ends[0].x, 8.0f);
    ExpectScriptError("return s.ends[2]", "array index 2 is out of range (0 to 1).");
    ExpectScriptError("return s.ends[-1]", "array index -1 is out of range (0 to 1).");
    ExpectScriptError("return s.ends.first", "array index is 'string'; 'number' expected.");
    // A store passes table, key and value in that order, so the value counts as argument #3.
    ExpectScriptError("s.ends[0] = 5", "argument #3 is 'number'; 'Point' expected.");
    // A variable without a setter reads as a read-only view.
    EXPECT_EQ(Eval("tolua.type(s.middle)"), "const Point");
}

TEST_F(LuaObjectBindingTest, SelfAndRequiredObjectsRaiseNamedErrors)
{
    Critter critter;
    Point point;
    PushGlobal("c", &critter, "Critter");
    PushGlobal("p", &point, "Point");
    // Called with a dot, the method takes self as an ordinary argument, which is how a wrong one
    // can be passed. With the colon, as in c:Feed(nil), self is argument #1 and the nil becomes
    // #2.
    ExpectScriptError("Critter.GetHunger(nil)",
                      "error in function 'GetHunger'.\n     argument #1 is 'nil'; 'Critter' expected.");
    ExpectScriptError("Critter.GetHunger(5)", "argument #1 is 'number'; 'Critter' expected.");
    ExpectScriptError("Critter.GetHunger(p)", "argument #1 is 'Point'; 'Critter' expected.");
    ExpectScriptError("c:Feed(nil)",
                      "error in function 'Feed'.\n     argument #2 is 'nil'; 'Critter' expected.");
    // A pointer parameter passes nil as null.
    EXPECT_EQ(Eval("c:IsSame(nil)"), "false");
    EXPECT_EQ(Eval("c:IsSame(c)"), "true");
    // An object of another class does not raise for a pointer parameter either; the answer is
    // false.
    EXPECT_EQ(Eval("c:IsSame(p)"), "false");
}

TEST_F(LuaObjectBindingTest, CastStaysInsideTheHierarchyAndOwnershipIsNotScriptable)
{
    Beast beast;
    // Pushed as its base class although it is a Beast, which leaves room for the cast downwards.
    PushGlobal("b", &beast, "Critter");
    EXPECT_EQ(Eval("tolua.type(tolua.cast(b, 'Beast'))"), "Beast");
    // The message names 'Beast' because the successful cast above has already changed the class of
    // this userdata.
    ExpectScriptError("return tolua.cast(b, 'Point')",
                      "tolua.cast: 'Point' is not in the class hierarchy of 'Beast'");
    ExpectScriptError("local s = 'text'; return tolua.cast(s, 'Critter')",
                      "tolua.cast: argument #1 is 'string'; an engine object expected");
    EXPECT_EQ(Eval("tolua.takeownership"), "nil");
    EXPECT_EQ(Eval("tolua.releaseownership"), "nil");
    // io.stdout is a userdata too, but not one of the engine's, so it gets no peer table.
    ExpectScriptError("tolua.setpeer(io.stdout, {})", "tolua.setpeer: argument #1 is 'userdata'");
    ExpectScriptError("tolua.setpeer(b, 5)", "table expected");
    Run("tolua.setpeer(b, { peer = 1 })");
    EXPECT_EQ(Eval("b.peer"), "1");
}

// A cast reaches only classes the object is: its rows read the object as
// the class's C++ type. Engine objects are judged by their real class; plain
// objects by the classes the engine pushed them as.
TEST_F(LuaObjectBindingTest, CastReachesOnlyClassesTheObjectReallyIs)
{
    lua_State* state = m_host.GetState();
    // A class known by name alone: the object in its row does not report "Pet" as its class, so
    // the cast is refused although "Pet" derives from "Critter".
    m_host.RegisterClass("Pet", "Critter");
    Critter critter;
    Beast beast;
    Circle circle;
    Shape shape;
    struct Row
    {
        void* object;
        const char* pushedAs;
        const char* castTo;
        const char* answer; // the class of the value the cast gives, or "nil"
    };
    // Critter and Beast report their class themselves, so the beast pushed as "Critter" can be
    // cast down to "Beast". Shape and Circle report nothing, and a circle pushed as "Shape" stays
    // one. A Hound has a field past the Critter part, so a Beast treated as one would be read
    // beyond its end.
    const Row rows[] = {
        {&beast, "Beast", "Critter", "Beast"}, // up: the same value, still a Beast
        {&beast, "Critter", "Critter", "Critter"},
        {&beast, "Critter", "Beast", "Beast"}, // down to what it really is
        {&critter, "Critter", "Beast", "nil"}, // deeper than it is
        {&beast, "Critter", "Hound", "nil"},   // a sibling
        {&beast, "Beast", "Hound", "nil"},
        {&beast, "Critter", "Pet", "nil"}, // a script class it is not
        {&circle, "Circle", "Shape", "Circle"},
        {&circle, "Shape", "Circle", "nil"}, // nothing says it is one
        {&shape, "Shape", "Circle", "nil"},
    };
    for (const Row& row : rows)
    {
        const std::string name = std::string(row.pushedAs) + " -> " + row.castTo;
        PushGlobal("o", row.object, row.pushedAs);
        const i32 errors = LuaWrapper::GetErrorCount();
        m_log.Clear();
        // The chunk is kept in a variable because Lua names a string chunk after its own text, and
        // the log check below looks for that name with its line number.
        const std::string chunk = std::string("c = tolua.cast(o, '") + row.castTo + "')";
        Run(chunk);
        // tolua.type is asked only when the cast gave a value; a refused cast yields the text
        // 'nil'.
        EXPECT_EQ(Eval("c and tolua.type(c) or 'nil'"), row.answer) << name;
        EXPECT_EQ(LuaWrapper::GetErrorCount(), errors) << name << ": a refusal answers nil, not an error";
        if (std::string(row.answer) == "nil")
        {
            EXPECT_EQ(m_log.Count("tolua.cast: this '" + std::string(row.pushedAs) + "' object is not a '" +
                                  row.castTo + "'"),
                      1)
                << name << "\n"
                << m_log.All();
            EXPECT_TRUE(m_log.Contains("[string \"" + chunk + "\"]:1:")) << name << ": names the place";
            EXPECT_EQ(Eval("tolua.type(o)"), row.pushedAs) << name << ": the value keeps its class";
        }
        else
        {
            EXPECT_EQ(Eval("rawequal(c, o)"), "true") << name;
            EXPECT_EQ(m_log.All(), "") << name;
        }
        Run("o = nil c = nil");
        // The rows reuse the same C++ objects, and a userdata keeps the most derived class it was
        // given. Without the release, the first row would leave the beast typed as "Beast", and
        // the second row, which expects "Critter", would fail.
        ReleaseLuaObject(state, row.object, row.pushedAs);
    }
}

TEST_F(LuaObjectBindingTest, ABoundMethodIsCalledByNameAndFailsWithoutLeavingValues)
{
    Critter critter;
    // Arguments are pushed before the call; the two numbers that follow are the argument and
    // result counts. SetHunger takes one and gives none, GetHunger the reverse, and its result has
    // to be popped.
    m_host.PushInt(9);
    ASSERT_TRUE(m_host.CallClassMethod(1, 0, &critter, "Critter", "SetHunger"));
    EXPECT_EQ(critter.hunger, 9);
    ASSERT_TRUE(m_host.CallClassMethod(0, 1, &critter, "Critter", "GetHunger"));
    EXPECT_EQ(m_host.ToNumber(-1), 9.0f);
    m_host.Pop(1);

    // "kept" lies below the argument as a marker. The failing call must still remove its own
    // argument and leave no result or message, so exactly this one value remains.
    m_host.PushString("kept");
    m_host.PushString("not an object");
    EXPECT_FALSE(m_host.CallClassMethod(1, 0, &critter, "Critter", "Feed"));
    ASSERT_EQ(m_host.GetTop(), 1);
    EXPECT_STREQ(m_host.ToString(1), "kept");
    EXPECT_EQ(LuaWrapper::GetErrorCount(), 1);
    EXPECT_TRUE(m_log.Contains("LUA: error in 'Feed'")) << m_log.All();
    m_host.Pop(1);
}
} // namespace
