#pragma once

class LuaModuleScope;

// The movement classes of the game's script package: the cells, the walking
// graph, its link evaluators and the field of vision. Each is registered
// with its script base, its variables and its rows so far;
// OpenGameScriptPackage calls each at its place in the package's order.
//
// "DravonCellDescriptor" (base LuaBaseClass for scripts).
void RegisterCellDescriptorClass(LuaModuleScope& module);
// "Dravon" (base LuaBaseClass): the walking graph.
void RegisterWalkingGraphClass(LuaModuleScope& module);
// "VCDravonWalkingLinkEvaluator" (base LuaBaseClass): data names script
// classes derived from this one.
void RegisterWalkingLinkEvaluatorClass(LuaModuleScope& module);
// "DravonFieldOfVision" (no base).
void RegisterFieldOfVisionClass(LuaModuleScope& module);
