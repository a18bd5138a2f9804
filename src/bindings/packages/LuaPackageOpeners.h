#pragma once

class LuaWrapper;

// The openers of the binding packages that have something to open, in the
// order of GetLuaPackages.
void OpenEngineCorePackage(LuaWrapper& host);
void OpenEntitiesPackage(LuaWrapper& host);
void OpenSoundPackage(LuaWrapper& host);
void OpenNetworkPackage(LuaWrapper& host);
void OpenMathPackage(LuaWrapper& host);
void OpenInputConstantsPackage(LuaWrapper& host);
void OpenCamerasPackage(LuaWrapper& host);
void OpenCharacterControllerPackage(LuaWrapper& host);
void OpenUIPackage(LuaWrapper& host);
void OpenUIScriptFunctionsPackage(LuaWrapper& host);
void OpenOnlinePackage(LuaWrapper& host);
void OpenVideoPackage(LuaWrapper& host);
