/*
 * Exposes shader reloading to scripts as the single row of a class with no base, constructor or
 * collector.
 */
#include "bindings/core/CoreBindings.h"
#include "renderer/ShaderManager.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaObjectRuntime.h"

// Engine-owned (gShaderManager).
void BindShaderManagerClass(LuaModuleScope& module)
{
    LuaClassBinding<ShaderManager> shaders(module, "ShaderManager", nullptr, nullptr);
    shaders.Method<&ShaderManager::ReloadShaders>("ReloadShaders");
}
