#pragma once

class LuaModuleScope;

// The scene's script rows of its gameplay sounds and story events, and the
// class "DravonSoundEntry": StartSound, FinishSound, PlaySoundEntryWithTags,
// ChangeDwellerParameter and the diary shortcuts on "DravonScene"; the
// entry's variables "Range", "Position" and "Duration" and its rows Finish
// and IsTemporary. OpenGameScriptPackage calls it.
void RegisterSceneSoundAndStoryRows(LuaModuleScope& module);
