#include "game/script/GameScriptCreation.h"
#include "game/script/GameScriptVariables.h"
#include "game/script/scene/SceneScriptClasses.h"
#include "game/shelter/DravonSoundEntry.h"
#include "script/binding/LuaBinder.h"

// Left out on purpose: "delete" on DravonSoundEntry. The scene owns the
// entries it starts, and a script deleting one would leave the scene a
// dangling pointer; entries end through FinishSound (or Finish). An entry a
// script makes with "new_local" ends with its value; one made with "new"
// lives as long as the script host.
namespace SoundEntryScriptClass
{
void FinishRow(DravonSoundEntry& self)
{
    self.Finish();
}

bool IsTemporaryRow(DravonSoundEntry& self)
{
    return self.IsTemporary();
}
} // namespace SoundEntryScriptClass

void RegisterSoundEntryClass(LuaModuleScope& module)
{
    using namespace SoundEntryScriptClass;
    LuaClassBinding<DravonSoundEntry> entry(module, DravonSoundEntry::kRTTIClassName, "LuaBaseClass",
                                            nullptr);
    RegisterSoundEntryCreation(entry);
    RegisterSoundEntryVariables(entry);
    entry.Method<&FinishRow>("Finish");
    entry.Method<&IsTemporaryRow>("IsTemporary");
}
