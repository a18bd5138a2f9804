/*
 * Gives a character its chopping skill by answering the query event that the chopping component
 * sends to the chopper. The answer goes into the float the payload points to, not into the result
 * argument.
 */
#include "game/items/crafting/DravonChoppingSkillComponent.h"

#include "game/entities/DravonGameEvents.h"

static const RTTIRegistration<DravonChoppingSkillComponentConfig> s_choppingSkillConfigRegistration;
static const RTTIRegistration<DravonChoppingSkillComponent> s_choppingSkillComponentRegistration;

void DravonChoppingSkillComponentConfig::RegisterRTTI(RTTIClassBuilder<DravonChoppingSkillComponentConfig>& builder)
{
    builder.Add("ChoppingMultiplier", &DravonChoppingSkillComponentConfig::m_choppingMultiplier);
}

DravonComponent* DravonChoppingSkillComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonChoppingSkillComponent(this);
}

DravonChoppingSkillComponent::DravonChoppingSkillComponent(DravonChoppingSkillComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config)
{
    SubscribeTo(DRAVON_EVENT_GETCHOPPINGSKILLMUL);
}

void DravonChoppingSkillComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                                   void* result)
{
    (void)host;
    (void)result;
    if (eventId != DRAVON_EVENT_GETCHOPPINGSKILLMUL || payload == nullptr)
        return;
    // The value is assigned, not multiplied in, so it replaces whatever an earlier listener wrote.
    // With 1.5 configured, the sender's initial 1.0 becomes 1.5 and a drawn quantity of 5 yields 8
    // pieces.
    const auto* config = static_cast<const DravonChoppingSkillComponentConfig*>(GetConfig());
    *static_cast<float*>(payload) = config != nullptr ? config->m_choppingMultiplier : 1.0f;
}
