#include "game/items/equipment/DravonGuitarPlayerComponent.h"

#include "core/random/RandomLCG.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/VCDravonItemAction.h"

static const RTTIRegistration<DravonGuitarPlayerComponentConfig> s_guitarPlayerConfigRegistration;
static const RTTIRegistration<DravonGuitarPlayerComponent> s_guitarPlayerComponentRegistration;

namespace GuitarPlayerParts
{
// The tag of the item action during which the character plays.
constexpr const char* kGuitarActionTag = "GuitarAction";
} // namespace GuitarPlayerParts

void DravonGuitarPlayerComponentConfig::RegisterRTTI(
    RTTIClassBuilder<DravonGuitarPlayerComponentConfig>& builder)
{
    builder.Add("PlayerTags", &DravonGuitarPlayerComponentConfig::m_playerTags);
    builder.Add("ProbabilityOfGoodPlay", &DravonGuitarPlayerComponentConfig::m_probabilityOfGoodPlay);
}

DravonComponent* DravonGuitarPlayerComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonGuitarPlayerComponent(this);
}

DravonGuitarPlayerComponent::DravonGuitarPlayerComponent(DravonGuitarPlayerComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config), m_guitarConfig(config)
{
    SubscribeTo(DRAVON_EVENT_BEGINITEMACTION);
    SubscribeTo(DRAVON_EVENT_FINISHITEMACTION);
    SubscribeTo(DRAVON_EVENT_CANLISTENTOGUITARPLAY);
}

void DravonGuitarPlayerComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                                  void* result)
{
    (void)host;
    (void)result;
    if (payload == nullptr)
        return;
    switch (eventId)
    {
    case DRAVON_EVENT_BEGINITEMACTION:
    {
        VCDravonItemAction* action = static_cast<const SafePointer<VCDravonItemAction>*>(payload)->Get();
        if (action != nullptr && action->HasTag(GuitarPlayerParts::kGuitarActionTag))
            m_playedAction = SafePointer<VCDravonItemAction>(action);
        return;
    }
    case DRAVON_EVENT_FINISHITEMACTION:
        if (static_cast<const DravonItemActionFinishRecord*>(payload)->Action.Get() == m_playedAction.Get())
            m_playedAction = nullptr;
        return;
    case DRAVON_EVENT_CANLISTENTOGUITARPLAY:
    {
        bool& answer = *static_cast<bool*>(payload);
        if (!IsPlaying())
        {
            answer = false;
            return;
        }
        const float probability = m_guitarConfig != nullptr ? m_guitarConfig->m_probabilityOfGoodPlay : 0.0f;
        answer = static_cast<float>(RandomLCG()) / 65536.0f <= probability;
        return;
    }
    default:
        return;
    }
}
