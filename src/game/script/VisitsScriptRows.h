#pragma once

class LuaModuleScope;

// The visits system's script rows, on its class "DravonVisitsSystem" (the
// global "gDravonVisitsSystem"):
//
//   OnVisitAction(visitor, dweller)      a dweller answers a visitor at
//                                        the door
//   AddLateVisit(name)                   starts today the unused visit
//                                        named `name`
//   OnDialogueFinish(visitor, dweller)   a visitor's dialogue ended
//
// An entity that is no game entity reads as none; a nil name as the empty
// name. OpenGameScriptPackage calls it.
void RegisterVisitsScriptRows(LuaModuleScope& module);
