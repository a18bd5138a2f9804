/*
 * Carries a walker's sound names and path options from its configuration to whoever asks for them.
 * The configuration creates a component that points back at it; the component subscribes to one
 * request event and answers by filling the sender's payload. Values are read from the
 * configuration at each request, so the component holds no copy of its own.
 */
#include "game/characters/DravonWalkerMiscConfig.h"

#include "game/characters/DravonWalkerMiscInfo.h"
#include "game/entities/DravonGameEvents.h"

static const RTTIRegistration<DravonWalkerMiscConfig> s_walkerMiscConfigRegistration;
static const RTTIRegistration<DravonWalkerMiscComponent> s_walkerMiscComponentRegistration;

void DravonWalkerMiscConfig::RegisterRTTI(RTTIClassBuilder<DravonWalkerMiscConfig>& builder)
{
    using C = DravonWalkerMiscConfig;
    builder.Add("Walk sound id", &C::m_walkSoundId);
    builder.Add("Run sound id", &C::m_runSoundId);
    builder.Add("Fall sound id", &C::m_fallSoundId);
    builder.Add("One At A Time", &C::m_oneAtATime);
    builder.Add("Ignore Doors", &C::m_ignoreDoors);
    builder.Add("Add Ignore Mask", &C::m_addIgnoreMask);
}

DravonComponent* DravonWalkerMiscConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonWalkerMiscComponent(this);
}

DravonWalkerMiscComponent::DravonWalkerMiscComponent(DravonWalkerMiscConfig* config)
    : RTTIReflected(kRTTIClassName, config)
{
    SubscribeTo(DRAVON_EVENT_GET_WALKER_MISC_CONFIG);
}

const DravonWalkerMiscConfig& DravonWalkerMiscComponent::MiscConfig() const
{
    // Stands in when the component has no configuration, so the reference returned is valid in
    // either case; it is built once, on the first call.
    static const DravonWalkerMiscConfig s_defaults;
    const auto* config = static_cast<const DravonWalkerMiscConfig*>(GetConfig());
    return config != nullptr ? *config : s_defaults;
}

void DravonWalkerMiscComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                                void* result)
{
    if (eventId != DRAVON_EVENT_GET_WALKER_MISC_CONFIG)
    {
        DravonComponent::HandleGameEvent(host, eventId, payload, result);
        return;
    }
    // The cast is unchecked: a sender of this event has to pass a DravonWalkerMiscInfo or null.
    auto* info = static_cast<DravonWalkerMiscInfo*>(payload);
    if (info == nullptr)
        return;
    const DravonWalkerMiscConfig& config = MiscConfig();
    // All six fields are overwritten, so the values the sender put in beforehand last only when no
    // component answers.
    info->RunSound = config.m_runSoundId;
    info->WalkSound = config.m_walkSoundId;
    info->FallSound = config.m_fallSoundId;
    info->IgnoreDoors = config.m_ignoreDoors;
    info->OneAtATime = config.m_oneAtATime;
    info->AddIgnoreMask = config.m_addIgnoreMask;
}
