#pragma once

class LuaModuleScope;

// The engine core package, one function per class or constant block, each
// in its own file. EngineCorePackage.cpp calls them in registration order.
// Unless a row says otherwise a function is a method, called on the global
// that names the engine's one object.

// Services of the engine core.
void BindVornexEngineClass(LuaModuleScope& module);
void BindLuaWrapperClass(LuaModuleScope& module);
void BindRenderSettingConstants(LuaModuleScope& module); // full-screen effects, quality, subtitles
void BindOutlineParamsClass(LuaModuleScope& module);
void BindInputButtonConstants(LuaModuleScope& module); // mouse buttons, controller index, scene switch
void BindGameClass(LuaModuleScope& module);
void BindPropertyKindConstants(LuaModuleScope& module);
void BindGameConsoleClass(LuaModuleScope& module);
void BindProfilerClass(LuaModuleScope& module);
void BindShaderManagerClass(LuaModuleScope& module);
void BindInputModeConstants(LuaModuleScope& module); // input modes and input events
void BindPostprocessManagerClass(LuaModuleScope& module);

// Time values and clocks.
void BindTimeClass(LuaModuleScope& module);
void BindEngineTimerClass(LuaModuleScope& module);
void BindGameTimerClass(LuaModuleScope& module);

// The settings facade.
void BindLUAConfigHelperClass(LuaModuleScope& module);

// Text and sequences.
void BindSequenceSystemClass(LuaModuleScope& module);
void BindSequenceActionFactoryClass(LuaModuleScope& module);
void BindSequenceSpawnerClass(LuaModuleScope& module);
void BindLanguageIDClass(LuaModuleScope& module);
void BindGameStringDescriptionClass(LuaModuleScope& module);
void BindStringManagerClass(LuaModuleScope& module);
