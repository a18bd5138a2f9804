#pragma once
#include "reflection/RTTIRegistration.h"

// What the editor and the game know about one string beside its texts: who
// speaks it, notes for writers and actors, and the animation played with it.
// A plain reflected record; it owns its texts.
class GameStringDescription : public RTTIPropertiesBase
{
public:
    static constexpr const char* kRTTIClassName = "GameStringDescription";
    using Base = RTTIPropertiesBase;
    static void RegisterRTTI(RTTIClassBuilder<GameStringDescription>& builder);
    static const RTTIClass* GetStaticRTTIClass();

    enum PivotDrive : u32
    {
        kPivotDisabled = 0,
        kPivotSightDir = 1,
        kPivotReverseSightDir = 2,
    };

    GameStringDescription() = default;
    ~GameStringDescription() override;
    GameStringDescription(const GameStringDescription& other);
    GameStringDescription& operator=(const GameStringDescription& other);

    // Index into the speaker names (0: none).
    u32 Speaker = 0;
    RTTIText Notes = nullptr;
    RTTIText SituationDescription = nullptr;
    RTTIText NotesForActors = nullptr;
    RTTIText Animation = nullptr;
    float AnimationBlendTime = 0.0f;
    u32 AnimationPivotDrive = kPivotDisabled;
    bool AnimationLoop = false;
};
