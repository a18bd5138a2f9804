// Lines a hostile mod script could run against the program's own script host
// (the engine's bindings, as the program opens them): each is refused with a
// script error or a logged line, and the host goes on as before. Run under
// AddressSanitizer, a line that frees or reaches memory it does not own fails
// here rather than later in the game.
#include "bindings/support/BoundHostTest.h"

#include <string>

namespace
{
class HostileScriptLineTest : public BoundHostTest
{
protected:
    // After a refused line: an ordinary call still works, script-owned
    // values are still made, used and collected, and nothing was left on
    // the stack.
    void ExpectHostGoesOn(const std::string& line)
    {
        EXPECT_EQ(Number("local v = Vector:Instance(1, 2, 3); local w = Vector:Instance(4, 5, 6); return v.y + w.z"), 8.0)
            << line;
        Run("collectgarbage('collect'); collectgarbage('collect')");
        EXPECT_EQ(Number("return survivor.x + survivor.y + survivor.z"), 6.0) << line;
        EXPECT_EQ(m_host.GetTop(), 0) << line;
    }
};

TEST_F(HostileScriptLineTest, ClassTableEventsAndCollectorsAreRefusedOnEveryKindOfValue)
{
    // A script-owned value that must outlive every line.
    Run("survivor = Vector:Instance(1, 2, 3)");
    const struct
    {
        const char* line;
        const char* error;
    } cases[] = {
        // Not an object at all.
        {"Vector.__gc(5)", "argument #1 is 'number'; an engine object expected"},
        {"Vector.__gc()", "argument #1 is 'no value'; an engine object expected"},
        {"Vector.__gc(io.stdout)", "argument #1 is 'userdata'; an engine object expected"},
        {"Vector.__gc(Vector)", "argument #1 is 'table'; an engine object expected"},
        {"getmetatable(Vector).__gc(5)", "an engine object expected"},
        {"Vector['.collector'](5)", "attempt to call field '.collector' (a nil value)"},
        // Engine objects.
        {"Vector.__gc(gGame)", "argument #1 is a live 'Game' object"},
        {"getmetatable(gGame).__gc(gGame)", "argument #1 is a live 'Game' object"},
        {"Vector['.collector'](gGame)", "attempt to call field '.collector' (a nil value)"},
        {"engineKept = EntityBlender:new(); EntityBlender.__gc(engineKept)", "is a live 'EntityBlender' object"},
        // Script-owned objects, also where the caller's frame is hidden.
        {"Vector.__gc(survivor)", "argument #1 is a live 'Vector' object"},
        {"Vector['.collector'](survivor)", "attempt to call field '.collector' (a nil value)"},
        {"coroutine.wrap(function(v) return Vector.__gc(v) end)(survivor)", "argument #1 is a live 'Vector' object"},
        {"local ok, e = pcall(Vector.__gc, survivor); error(e)", "argument #1 is a live 'Vector' object"},
        {"Quaternion.__gc(survivor)", "argument #1 is a live 'Vector' object"},
        {"local b = EntityBlender(); kept = b; EntityBlender.__gc(b)", "is a live 'EntityBlender' object"},
        // Released objects.
        {"local o = OutlineParams:Instance(); o:delete(); OutlineParams.__gc(o)",
         "argument #1 is a released 'OutlineParams' object"},
        {"local b = EntityBlender:new(); b:delete(); Vector.__gc(b)", "is a released 'EntityBlender' object"},
        {"local o = OutlineParams:Instance(); o:delete(); OutlineParams['.collector'](o)",
         "attempt to call field '.collector'"},
        // The userdata caches stay out of reach too: through them a script
        // could re-type one object's value into another class.
        {"local n = 0; for k in pairs(Vector.tolua_ubox) do n = n + 1 end", "table expected, got nil"},
        {"local n = 0; for k in pairs(Game.tolua_ubox) do n = n + 1 end", "table expected, got nil"},
    };
    for (const auto& c : cases)
    {
        LogCapture log;
        const i32 errors = LuaWrapper::GetErrorCount();
        EXPECT_FALSE(m_host.ExecuteString(c.line)) << c.line;
        EXPECT_TRUE(log.Contains(c.error)) << c.line << "\n" << log.All();
        EXPECT_EQ(LuaWrapper::GetErrorCount(), errors + 1) << c.line;
        ExpectHostGoesOn(c.line);
    }
    // The engine-owned value the table made is still the script's to delete.
    Run("engineKept:delete(); kept:delete()");

    // The other events every class table carries: each line may answer or
    // raise, but none may crash or leave state behind.
    for (const char* line : {
             "pcall(Vector.__index, 5, 'x')",
             "pcall(Vector.__index, io.stdout, 'x')",
             "pcall(Vector.__index, gGame, 'x')",
             "pcall(Vector.__newindex, 5, 'x', 1)",
             "pcall(Vector.__newindex, io.stdout, 'x', 1)",
             "pcall(Vector.__newindex, Vector, nil, 1)",
             "pcall(Vector.__call, 5)",
             "pcall(Vector.__call, gGame)",
             "pcall(Vector.__add, gGame, 5)",
             "pcall(Vector.__sub, 5, gGame)",
             "pcall(Vector.__mul, io.stdout, survivor)",
             "pcall(Vector.__div, survivor, io.stdout)",
             "pcall(Vector.__eq, gGame, survivor)",
             "pcall(Vector.__lt, survivor, 5)",
             "pcall(Vector.__le, Vector, Vector)",
             "pcall(Vector['.add'], gGame, survivor)",
             "pcall(Vector['.call'], 5)",
         })
    {
        Run(line);
        ExpectHostGoesOn(line);
    }
}

TEST_F(HostileScriptLineTest, ProcessWideFunctionsAreAbsentFromTheScriptsLibrary)
{
    Run("survivor = Vector:Instance(1, 2, 3)");
    for (const char* line : {"os.setlocale('de_DE.UTF-8')", "os.setlocale(nil, 'numeric')", "return os.getenv('HOME')"})
    {
        LogCapture log;
        EXPECT_FALSE(m_host.ExecuteString(line)) << line;
        EXPECT_TRUE(log.Contains("(a nil value)")) << line << "\n" << log.All();
        ExpectHostGoesOn(line);
    }
    // Number text is untouched by any line above.
    EXPECT_EQ(Number("return tonumber('2.5') * 2"), 5.0);
}

TEST_F(HostileScriptLineTest, ExecuteStringRefusesPrecompiledChunks)
{
    Run("survivor = Vector:Instance(1, 2, 3)");
    // A string cannot carry the zero bytes of a whole chunk, but its header
    // alone already chose the bytecode loader.
    for (const char* chunk : {"\x1bLua\x51", "\x1bLua\x51\x01\x04\x08\x04\x08", "\x1b"})
    {
        LogCapture log;
        const i32 errors = LuaWrapper::GetErrorCount();
        EXPECT_FALSE(m_host.ExecuteString(chunk));
        EXPECT_EQ(log.Count("LUA: ExecuteString refused: precompiled chunks are not loaded"), 1) << log.All();
        EXPECT_EQ(LuaWrapper::GetErrorCount(), errors);
        ExpectHostGoesOn("bytecode");
    }
}

} // namespace
