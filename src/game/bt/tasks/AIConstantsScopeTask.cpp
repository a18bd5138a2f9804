#include "game/bt/tasks/AIConstantsScopeTask.h"

#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/entities/DravonGameEntity.h"

static const DravonTaskRegistration<BTTaskDravonEntityGetAIConstantsDecorator> s_aiConstantsScopeRegistration;

namespace AIConstantsScope
{
// The agent whose constants fill the scope, and the last constant read: the
// scope copies each text it is given before asking for the next one, and
// holding the name keeps that text alive until then.
struct AgentConstants
{
    const DravonGameEntity* agent = nullptr;
    NameString held;
};

// The agent's constant of that name, or null (the speaker's own value) when
// it is empty.
const char* ConstantText(void* user, const char* listenerName)
{
    AgentConstants* source = static_cast<AgentConstants*>(user);
    source->held = source->agent->GetAIConstant(NameString(listenerName));
    return source->held.GetText();
}
} // namespace AIConstantsScope

void BTTaskDravonEntityGetAIConstantsDecorator::ApplySpeakers(BehaviourTreeInstance& ctx, u32 base)
{
    AIConstantsScope::AgentConstants source;
    source.agent = GetTaskAgent(ctx);
    if (source.agent == nullptr)
    {
        BTTaskChangePropertyDecorator::ApplySpeakers(ctx, base);
        return;
    }
    ApplySpeakersFrom(ctx, base, &AIConstantsScope::ConstantText, &source);
}
