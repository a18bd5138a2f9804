#pragma once

class LuaModuleScope;

// The scene's script rows of its gameplay sounds and story events:
// StartSound, FinishSound, PlaySoundEntryWithTags, ChangeDwellerParameter
// and the diary shortcuts on "DravonScene". OpenGameScriptPackage calls it
// after it has declared the scene's class.
void RegisterSceneSoundAndStoryRows(LuaModuleScope& module);
// The sound entry's rows Finish and IsTemporary on "DravonSoundEntry"; its
// variables and creation forms come with its class.
void RegisterSoundEntryScriptRows(LuaModuleScope& module);
