#pragma once
#include <span>

class LuaWrapper;

// A binding package: declares its classes and registers its functions,
// variables and constants on the host's interpreter. Packages follow the
// host's object conventions; a class that several packages use is declared
// by each, and the first declaration stands.
using LuaPackageOpener = void (*)(LuaWrapper& host);

struct LuaPackage
{
    const char* name;
    // Null while the package has nothing to open.
    LuaPackageOpener open;
};

// The engine's twelve binding packages in their fixed opening order (later
// packages may rely on classes that earlier ones declared): engine core,
// entities, sound, players and network, math, input constants, cameras,
// character controller, UI, UI script functions, online services, video.
std::span<const LuaPackage> GetLuaPackages();

// Opens `packages` in order; nothing without an interpreter.
void OpenLuaPackages(LuaWrapper& host, std::span<const LuaPackage> packages);

// Opens the engine's packages in their fixed order; nothing without an
// interpreter. Part of the host's Init (EngineScriptBindings).
void registerLuaPackages(LuaWrapper& host);
