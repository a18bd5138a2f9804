#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/bt/DravonTaskBlock.h"

// Where a fighting character should go next. Both tasks only write the
// destination that a following go-to walks the agent to, and end at once;
// neither scores its candidates: the first one, in list order, that passes
// every test wins.

// Picks, among the items an earlier item search found, a cover that hides
// the agent from its attacker while the attacker stays in sight from it.
// For each found item in list order (at most the 16 the list holds): an
// item on another storey than the attacker is skipped (when either storey
// cannot be found the test passes); the side is the action tagged
// "CoverRight" when the item's box centre lies right of the attacker, else
// "CoverLeft" (an attacker exactly at the item's x included); the look-out
// point is the item's position plus the action's local position for the
// agent, one unit up, and the agent's sensor must be able to see the
// attacker from there within "OverrideRange" (below 0: its own sight
// range). The gate writes the choice into "ConditionGoToDestination"; Start
// repeats the search on the run set and writes it into both destinations,
// clearing the run destination's override animation. A missing attacker is
// logged and fails.
class BTTaskDravonEntityTakeCoverAgainstAttacker
    : public RTTIReflectedNode<BTTaskDravonEntityTakeCoverAgainstAttacker, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityTakeCoverAgainstAttacker";
    static constexpr const char* kTaskHelpText =
        "Wybiera oslone przed atakujacym sposrod znalezionych przedmiotow i ustawia ja jako cel ruchu.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityTakeCoverAgainstAttacker>& builder);

    // The action tags of the two sides of a cover.
    static constexpr const char* kCoverRightTag = "CoverRight";
    static constexpr const char* kCoverLeftTag = "CoverLeft";
    // How far above the action's place the agent looks out from, and how
    // far the cover's box centre is raised before its storey is looked up.
    static constexpr float kLookOutHeight = 1.0f;
    static constexpr float kFloorLookupLift = 0.5f;

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

private:
    float m_overrideRange = -1.0f;
};

// Retired. Picks a walking point beyond the place the agent last remembered
// an enemy, as seen from its attack target: with r the first remembered
// enemy's position and T the target, the first walking point q of r's floor
// area (else of T's), in list order, with (r.x - T.x) (r.x - q.x) < 0. It
// becomes "GoToDestination" as a plain point and Start succeeds; with no
// target, no remembered enemy, no area or no such point it fails.
class BTTaskDravonEntityFindFlankingPos
    : public RTTIReflectedNode<BTTaskDravonEntityFindFlankingPos, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityFindFlankingPos";
    static constexpr const char* kTaskHelpText =
        "DEPRECATED. Wybiera punkt za zapamietanym wrogiem, patrzac od celu ataku.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityFindFlankingPos>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

private:
    // Kept for trees that set it; the search does not read it.
    DynarraySafe<NameString> m_goToTags;
};
