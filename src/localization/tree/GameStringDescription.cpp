#include "localization/tree/GameStringDescription.h"

#include "localization/SpeakerNames.h"
#include "reflection/SerializationMode.h"

static const RTTIRegistration<GameStringDescription> s_descriptionRegistration;

namespace
{
const char* const kPivotDriveNames[] = {"Disabled", "SightDir", "ReverseSightDir", nullptr};

using TextTraits = RTTIValueTraits<RTTIText>;
} // namespace

void GameStringDescription::RegisterRTTI(RTTIClassBuilder<GameStringDescription>& builder)
{
    using D = GameStringDescription;
    builder.Add("Speaker", &D::Speaker, kPropertyEnumerated, nullptr, kSpeakerNames);
    builder.AddGroup("Misc", 3);
    builder.Add("Situation description", &D::SituationDescription);
    builder.Add("Notes for actors", &D::NotesForActors);
    builder.Add("Notes", &D::Notes);
    builder.AddGroup("Animations", 4);
    builder.Add("Animation", &D::Animation);
    builder.Add("AnimationPivotDrive", &D::AnimationPivotDrive, kPropertyEnumerated, nullptr,
                kPivotDriveNames);
    builder.Add("AnimationLoop", &D::AnimationLoop);
    builder.Add("AnimationBlendTime", &D::AnimationBlendTime);
}

const RTTIClass* GameStringDescription::GetStaticRTTIClass()
{
    return GetRTTIClassOf<GameStringDescription>();
}

GameStringDescription::~GameStringDescription()
{
    TextTraits::Release(Notes);
    TextTraits::Release(SituationDescription);
    TextTraits::Release(NotesForActors);
    TextTraits::Release(Animation);
}

GameStringDescription::GameStringDescription(const GameStringDescription& other) : RTTIPropertiesBase()
{
    *this = other;
}

GameStringDescription& GameStringDescription::operator=(const GameStringDescription& other)
{
    if (this == &other)
        return *this;
    Speaker = other.Speaker;
    TextTraits::Assign(Notes, other.Notes);
    TextTraits::Assign(SituationDescription, other.SituationDescription);
    TextTraits::Assign(NotesForActors, other.NotesForActors);
    TextTraits::Assign(Animation, other.Animation);
    AnimationBlendTime = other.AnimationBlendTime;
    AnimationPivotDrive = other.AnimationPivotDrive;
    AnimationLoop = other.AnimationLoop;
    return *this;
}
