#pragma once
#include "ai/generic/BTTaskChangePropertyDecorator.h"

// The decorator that puts the agent's AI constants into the tree-variable
// scope of its branch. It is the change-property decorator (its record, its
// "Speakers" list and its per-agent scope) with one difference in how the
// scope is filled: each speaker's variable takes the agent's AI constant of
// the same name (DravonGameEntity::GetAIConstant: the entity's value, or its
// template's where the entity lists the constant empty), and the speaker's
// own "Value" only where that constant is empty. The outer variables that
// the decorator's own listeners name are re-exported as the base does, and
// nothing else of the outer scope is visible below.
//
// Without a game-entity agent every speaker keeps its own value. The
// constants are read again at every visit of the child (its preparation,
// evaluation and tick), so a changed constant shows at the next update.
class BTTaskDravonEntityGetAIConstantsDecorator
    : public RTTIReflected<BTTaskDravonEntityGetAIConstantsDecorator, BTTaskChangePropertyDecorator>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityGetAIConstantsDecorator";
    static constexpr const char* kTaskHelpText =
        "Udostepnia galezi stale AI postaci jako zmienne drzewa; pusta stala daje wartosc mowcy.";
    // No parameters of its own: the base's "Speakers" name the constants.
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityGetAIConstantsDecorator>& builder)
    {
        (void)builder;
    }

    void ApplySpeakers(BehaviourTreeInstance& ctx, u32 base) override;
};
