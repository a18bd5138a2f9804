#pragma once
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "script/ScriptObject.h"

class DravonGameEntity;

// One live gameplay sound of the running scene, as characters hear it: how
// far it carries, where it sounds, who made it, how long it lasts and when
// its range marker shows again. The scene makes and owns the entries
// (DravonScene::StartSound) and ends them (FinishSound, expiry, its own
// end); others keep weak pointers, which read null once the sound has
// ended, and scripts that kept one get a released value (nil to the scene's
// rows) rather than freed memory.
//
// Scripts see the class "DravonSoundEntry" with the variables "Range",
// "Position" and "Duration" and the rows Finish and IsTemporary. Main
// thread only.
class DravonSoundEntry : public RTTIReflected<DravonSoundEntry, ScriptObject>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSoundEntry";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // Made empty by name, as scripts' constructors make it.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonSoundEntry>&) {}

    const char* GetLuaClassName() const override { return kRTTIClassName; }

    // Whether the sound ends by itself: true unless its duration is below
    // 0, so a duration that is not a number answers true.
    bool IsTemporary() const { return !(Duration < 0.0f); }
    // Ends the sound for good while a scene runs: stops it in the sound
    // engine by its handle, takes it off its source while that lives and
    // out of the scene's list, and destroys it (DestroyFromScript), be it
    // the scene's or a script's own. Nothing without a running scene. The
    // entry must be a heap object (the scene's or a script's).
    void Finish();
    // Lets scripts go of the entry (their values become released), then
    // deletes it. The scene's way of destroying its entries.
    void DestroyFromScript() override;

    // Hearing range, after the source's multiplier.
    float Range = 0.0f;
    Vector Position = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    // The entity the sound is attached to; null for a sound of nobody or
    // once the entity is gone.
    SafePointer<DravonGameEntity> Source;
    // Seconds to the next range marker.
    float RepeatTimer = 0.0f;
    // Seconds between two markers; 0 or less: no repetition.
    float RepeatInterval = 0.0f;
    // Seconds the sound lasts; negative: until it is finished.
    float Duration = -1.0f;
    // The sound configuration's entry it was started from.
    NameString Name;
    // Its range marker shows at each repetition.
    u8 Visualise = 0;
    // The playing sound in the sound engine; 0 for none.
    u32 SoundId = 0;
    // Seconds a temporary sound has lasted.
    float Elapsed = 0.0f;
};
