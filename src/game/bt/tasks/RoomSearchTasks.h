#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/bt/DravonTaskBlock.h"

// The room-by-room search for a lost enemy. Characters that search at the
// same time share one search group of the running scene
// (DravonScene::GetSearchGroups), so that a room one of them has looked
// into is skipped by the others. An agent's own search state is its
// "LevelData" (level and room being searched, direction of the level walk,
// its group's id, the start room and level).
//
// A tree wraps the search branch in the decorator, starts the search with
// the first task and then repeats choosing the next room (and walking
// there) until the choice reports the search over.

// Wraps the search branch: while it runs, the room the agent's body stands
// in is marked searched in its group on every update; when it ends (also
// when the agent's tree is released) the agent leaves its group, and the
// group is dissolved once no searcher is left.
class BTTaskDravonEntityLookForEnemyDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityLookForEnemyDecorator, DravonActionDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityLookForEnemyDecorator";
    static constexpr const char* kTaskHelpText =
        "Obejmuje przeszukiwanie pokoi: oznacza pokoj postaci jako przeszukany, a na koniec wypisuje ja "
        "z grupy poszukiwan.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityLookForEnemyDecorator>& builder);

    // Always 2: the child's result is the decorator's.
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;
    void Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted) override;
};

// Starts a search: joins the running scene's first search group, or opens
// one at the agent's place raised by 0.5 when there is none; records the
// level and room the agent stands in (both marked searched; the level
// counts as exhausted for the level walk, its rooms are still searched
// first) as the start; the level walk goes down when the agent stands
// above its live "AttackTarget", else up. "GoToDestination" becomes the
// agent's place. Succeeds; fails, joining nothing, without a running scene
// or when the scene has no level for the agent to stand on.
class BTTaskDravonEntityLookForEnemyGetFirstLevelAndRoom
    : public RTTIReflectedNode<BTTaskDravonEntityLookForEnemyGetFirstLevelAndRoom, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityLookForEnemyGetFirstLevelAndRoom";
    static constexpr const char* kTaskHelpText =
        "Rozpoczyna przeszukiwanie: dolacza postac do grupy poszukiwan i zapisuje jej pietro i pokoj.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityLookForEnemyGetFirstLevelAndRoom>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

    // How far above the agent's feet its place counts.
    static constexpr float kSearchPointLift = 0.5f;

private:
    DynarraySafe<NameString> m_goToTags;
};

// Chooses the next unsearched room, the one the walk reaches most cheaply,
// first on the current level, then level by level in the walk's direction
// (turning back once at the end of the building or of the floor limits,
// skipping exhausted levels). Rooms whose centre lies farther than
// "MaxRange" from the group's origin (x-z plane; negative: no limit) or
// outside the trigger named "RangeTriggerName" are marked searched and
// never tried again; unreachable rooms stay unsearched. The chosen room's
// centre, lowered by 1.32, goes to both destinations.
//
// Reversed results, so that a tree can repeat the step until it succeeds:
// 1 with a room chosen, 0 when the search is over, when the agent has no
// group (any more), or when its level lies outside the scene. When the
// building is exhausted the group is dissolved for all its members.
class BTTaskDravonEntityLookForEnemyGetNextRoomAtLevel
    : public RTTIReflectedNode<BTTaskDravonEntityLookForEnemyGetNextRoomAtLevel, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityLookForEnemyGetNextRoomAtLevel";
    static constexpr const char* kTaskHelpText =
        "Wybiera nastepny nieprzeszukany pokoj (najblizszy po drodze), pietro po pietrze; 1 gdy wybrano, "
        "0 gdy koniec poszukiwan.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityLookForEnemyGetNextRoomAtLevel>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

    // How far below a room's centre the destination lies.
    static constexpr float kRoomPointDrop = 1.32f;

private:
    float m_maxRange = -1.0f;
    i32 m_floorsLimitUp = -1;
    i32 m_floorsLimitDown = -1;
    NameString m_rangeTriggerName;
    DynarraySafe<NameString> m_goToTags;
};
