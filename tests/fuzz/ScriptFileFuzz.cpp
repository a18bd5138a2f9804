// Feeds arbitrary bytes to the script host as a script file's contents, on a
// fresh interpreter per input, as far as compiling: what a file's bytes can
// do to the loader, never what running them would do. A chunk that compiles
// is left on the stack as one function; one that does not leaves nothing.
//
// With VX_FUZZ_WRITE_SEED set, compiles the text of that file and writes the
// host's precompiled form of it beside it (".chunk"), then exits: a file's
// bytes may be a precompiled chunk as well as source text.
#include "FuzzScratch.h"

#include "script/LuaWrapper.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <lua.hpp>
#include <string>

namespace
{
int AppendChunk(lua_State*, const void* bytes, size_t size, void* chunk)
{
    static_cast<std::string*>(chunk)->append(static_cast<const char*>(bytes), size);
    return 0;
}

void WritePrecompiledSeed(const std::string& path)
{
    std::ifstream source(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    LuaWrapper host;
    std::string chunk;
    const bool written = host.Init() && host.LoadFileContents("seed", text.data(), text.size()) &&
                         lua_dump(host.GetState(), AppendChunk, &chunk) == 0 &&
                         WriteSeedFile(path + ".chunk", chunk);
    host.Close();
    std::exit(written ? 0 : 1);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seedPath = std::getenv("VX_FUZZ_WRITE_SEED"))
    {
        WritePrecompiledSeed(seedPath);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > (1u << 20))
    {
        return 0;
    }
    LuaWrapper host;
    if (!host.Init())
    {
        return 0;
    }
    const bool loaded = host.LoadFileContents("fuzz", reinterpret_cast<const char*>(data), size);
    lua_State* state = host.GetState();
    if (loaded ? lua_gettop(state) != 1 || !lua_isfunction(state, 1) : lua_gettop(state) != 0)
    {
        __builtin_trap();
    }
    host.Close();
    return 0;
}
