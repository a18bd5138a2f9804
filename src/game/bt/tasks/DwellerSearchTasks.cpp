/*
 * Implements behaviour-tree tasks that judge a character's situation or change it: a search for
 * another dweller, two gates, a state icon, suffering and removal. Several of them question the
 * character's components by sending the agent a game event with a local variable and reading it
 * once the call returns, so the variable's starting value stands when no one replies. What must
 * outlive one call sits in the per-instance task data as a weak pointer: the search fills it in
 * Condition for Start to publish on the blackboard, and the icon task fills it in Start for Finish
 * to release.
 */
#include "game/bt/tasks/DwellerSearchTasks.h"

#include "core/log/GameConsole.h"
#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/characters/DravonChildProtectorQuery.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/movement/DravonSufferRequest.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "scene/MeshEntity.h"
#include "ui/UIElement.h"
#include "ui/UIProperties.h"
#include "ui/recipes/UIElementRecipe.h"

// These objects exist for their constructors, which run during static initialisation; having
// internal linkage, they cannot be named from elsewhere. The search entry is reflected data and
// not a task, so it takes the plain registration. A new task class needs its own line here.
static const RTTIRegistration<DravonFindDwellerByParameterEntry> s_findDwellerEntryRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityFindDwellerByParameter> s_findDwellerRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityIsSelectedDecorator> s_isSelectedRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityIsScavengeModeDecorator> s_isScavengeModeRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityStateIconDecorator> s_stateIconRegistration;
static const DravonTaskRegistration<BTTaskDravonEntitySuffer> s_sufferRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityWaitForSuffer> s_waitForSufferRegistration;
static const DravonTaskRegistration<BTTaskDravonEntitySuicide> s_suicideRegistration;

namespace DwellerSearchTaskParts
{
// The movement's answer before anyone answers: no suffering reported.
constexpr i32 kSufferStateUnanswered = 2;
// These values have to agree with what the handler of DRAVON_EVENT_GETSUFFERSTATE writes, since
// Execute compares the raw integer with them.
constexpr i32 kSufferStateSuffering = 0;
constexpr i32 kSufferStateEnded = 1;

// The agent's protector in the scene as the agent's child component
// answers; null for an adult, or a kid whose protector is away.
DravonGameEntity* ProtectorOf(DravonGameEntity& agent)
{
    // The query lives on the stack, so the answer has to be in it by the time SendGameEvent
    // returns.
    DravonChildProtectorQuery query;
    agent.SendGameEvent(DRAVON_EVENT_GETCHILDPROTECTOR, &query, true);
    return query.protector;
}

// Whether the agent is in any suffer state or push-back, as its movement
// answers; false when nothing answers.
i32 WaitWhileInAnySuffer(BehaviourTreeInstance& ctx)
{
    // A missing agent counts as not suffering, so the wait ends in success and does not hold the
    // branch. The result is already a task status, which lets Start and Execute of the waiting
    // task return it unchanged.
    bool suffering = false;
    if (DravonGameEntity* agent = GetTaskAgent(ctx))
        agent->SendGameEvent(DRAVON_EVENT_ISINANYSUFFER, &suffering, true);
    return suffering ? kBehaviourRunning : kBehaviourSuccess;
}

// Whether the main configuration hides the state icon `name`.
bool IsStateIconDisabled(const NameString& name)
{
    const DravonMainParams& params = GetDravonMainParams();
    // The general switch wins over the list: while it is on, the names in the list make no
    // difference. With it off, an empty list hides nothing.
    if (params.m_disableAllStateIcons)
        return true;
    for (const NameString& disabled : params.m_disableStateIcons)
    {
        if (disabled == name)
            return true;
    }
    return false;
}
} // namespace DwellerSearchTaskParts

// ---- The dweller search ----

void DravonFindDwellerByParameterEntry::RegisterRTTI(
    RTTIClassBuilder<DravonFindDwellerByParameterEntry>& builder)
{
    using T = DravonFindDwellerByParameterEntry;
    // Both level bounds default to 0, so an entry with only its name filled in holds for dwellers
    // at level 0, which includes those that lack the parameter.
    builder.Add("ParameterName", &T::m_parameterName, 0, "Nazwa parametru mieszkanca");
    builder.Add("MinParameterLevel", &T::m_minParameterLevel, 0, "Najnizszy poziom (wlacznie)");
    builder.Add("MaxParameterLevel", &T::m_maxParameterLevel, 0, "Najwyzszy poziom (wlacznie)");
}

// With bounds 1 and 3, level 3 holds and level 4 does not, and a dweller without the parameter
// fails because its level reads as 0. Lowering the minimum to 0 lets that dweller in. A minimum
// above the maximum holds for no one.
bool DravonFindDwellerByParameterEntry::Holds(const DravonGameEntity& dweller) const
{
    // A dweller without parameters lacks this one too: level 0.
    const DravonItemEntity* character = DravonItemEntity::From(&dweller);
    const i32 level = character != nullptr ? character->GetParameterLevelOfName(m_parameterName) : 0;
    return level >= m_minParameterLevel && level <= m_maxParameterLevel;
}

void BTTaskDravonEntityFindDwellerByParameter::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityFindDwellerByParameter>& builder)
{
    using T = BTTaskDravonEntityFindDwellerByParameter;
    // The entries are alternatives, so an empty list matches no dweller and the search fails.
    builder.Add("Parameters", &T::m_parameters, 0, "Warunki na poziomy parametrow; wystarczy spelnic jeden");
    builder.Add("ExcludeProtector", &T::m_excludeProtector, 0, "Pomija opiekuna dziecka");
}

// Walks the scene's dwellers in list order and stops at the first match; there is no ranking by
// level or distance. The choice goes only into the task data, so evaluating the condition leaves
// the blackboard targets as they were until Start runs.
i32 BTTaskDravonEntityFindDwellerByParameter::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    BTTaskDravonEntityFindDwellerByParameterData* data = TaskData(ctx, base);
    // Cleared before the first return, so that a failed evaluation cannot leave an earlier dweller
    // for Start to publish.
    data->FoundDweller = SafePointer<DravonGameEntity>();
    DravonGameEntity* agent = GetTaskAgent(ctx);
    const DravonScene* scene = GetRunningDravonScene();
    if (agent == nullptr || scene == nullptr)
        return kBehaviourFailure;
    // Asked once ahead of the loop because the answer depends on the agent alone. Null means there
    // is no one to exclude, and it matches no dweller since null slots are skipped below.
    const DravonGameEntity* protector =
        m_excludeProtector ? DwellerSearchTaskParts::ProtectorOf(*agent) : nullptr;
    for (i32 i = 0; i < scene->GetDwellerCount(); ++i)
    {
        DravonGameEntity* dweller = scene->GetDweller(i);
        if (dweller == nullptr || dweller == agent)
            continue;
        // One entry is enough. Given the ranges 2 to 5 for one parameter and 1 to 1 for another, a
        // dweller with levels 0 and 1 fails the first entry and is taken on the second.
        for (const DravonFindDwellerByParameterEntry& entry : m_parameters)
        {
            if (!entry.Holds(*dweller))
                continue;
            // The protector meets an entry: the next dweller is asked.
            if (m_excludeProtector && dweller == protector)
                break;
            data->FoundDweller = SafePointer<DravonGameEntity>(dweller);
            return kBehaviourSuccess;
        }
    }
    return kBehaviourFailure;
}

// Succeeds even when the dweller has gone or a blackboard variable is missing, so tasks that
// follow cannot take a live target for granted.
i32 BTTaskDravonEntityFindDwellerByParameter::Start(BehaviourTreeInstance& ctx, u32 base)
{
    // The evaluation's choice, not searched again; one that has gone since
    // empties both targets.
    DravonGameEntity* found = TaskData(ctx, base)->FoundDweller.Get();
    if (AIBlackboard* blackboard = GetTaskBlackboard(ctx))
    {
        // Both variables receive the same dweller, so that tasks reading the target while
        // evaluating and tasks reading it while running agree. A variable the blackboard lacks is
        // skipped and the other is still written.
        for (const char* name : {kBlackboardAttackTarget, kBlackboardConditionAttackTarget})
        {
            if (DravonBlackboardEntity* target = GetEntityVariable(*blackboard, name))
                target->entity = SafePointer<DravonGameEntity>(found);
        }
    }
    return kBehaviourSuccess;
}

// ---- Focus and scavenging gates ----

void BTTaskDravonEntityIsSelectedDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityIsSelectedDecorator>& builder)
{
    using T = BTTaskDravonEntityIsSelectedDecorator;
    // Version 2 goes with the SinceVersion mark on "CheckTarget", the property that came with it.
    builder.SetVersion(2);
    builder.Add("InvertCondition", &T::m_invertCondition, 0, "Przepuszcza, gdy postac nie jest wybrana");
    builder.Add("CheckTarget", &T::m_checkTarget, 0, "Sprawdza cel zamiast postaci").SinceVersion(2);
}

i32 BTTaskDravonEntityIsSelectedDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    const DravonGameEntity* entity = GetTaskAgentOrTarget(ctx, m_checkTarget, DravonTaskPhase::Condition);
    // This exit comes before the inversion, so "InvertCondition" does not turn a missing entity
    // into a pass. Only a missing target is logged; a missing agent fails silently.
    if (entity == nullptr)
    {
        if (m_checkTarget)
            GameConsole::PrintMessage(0, kChannelGeneral,
                                      "No target set in BTTaskDravonEntityIsSelectedDecorator!");
        return kBehaviourFailure;
    }
    // Compares identity, not name or tag. The entity is not null here, so an empty focus counts as
    // not selected, and the inverted gate then passes.
    const bool selected = GetDravonGameDelegate().GetFocusData().GetFocusedDweller() == entity;
    return DravonGateResult(selected, m_invertCondition);
}

void BTTaskDravonEntityIsScavengeModeDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityIsScavengeModeDecorator>& builder)
{
    using T = BTTaskDravonEntityIsScavengeModeDecorator;
    builder.Add("InvertCondition", &T::m_invertCondition, 0, "Przepuszcza w schronie zamiast na wyprawie");
}

i32 BTTaskDravonEntityIsScavengeModeDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
    // The answer depends on the game mode alone, so every agent gets the same one. During a
    // scavenging night the plain gate passes and the inverted one fails.
    return DravonGateResult(GetDravonGameDelegate().IsScavenge(), m_invertCondition);
}

// ---- The state icon ----

void BTTaskDravonEntityStateIconDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityStateIconDecorator>& builder)
{
    using T = BTTaskDravonEntityStateIconDecorator;
    builder.Add("IconName", &T::m_iconName, 0,
                "PRZESTARZALE: nazwa elementu ekranu gry, ktorego kopia wisi nad postacia");
}

void BTTaskDravonEntityStateIconDecorator::OnInstanceDataInitialised(BehaviourTreeInstance& ctx, u32 base)
{
    // The base call comes first because the next line already writes to the instance data. In the
    // release below the order is reversed, with the pointer emptied before the base lets the data
    // go.
    DravonDecoratorTask<BTTaskDravonEntityStateIconDecoratorData>::OnInstanceDataInitialised(ctx, base);
    TaskData(ctx, base)->Icon = SafePointer<UIElement>();
}

void BTTaskDravonEntityStateIconDecorator::OnInstanceDataReleased(BehaviourTreeInstance& ctx, u32 base)
{
    // Finish has released a shown icon; the screen owns anything left.
    TaskData(ctx, base)->Icon = SafePointer<UIElement>();
    DravonDecoratorTask<BTTaskDravonEntityStateIconDecoratorData>::OnInstanceDataReleased(ctx, base);
}

// Builds the icon from the recipe of a named screen element, hands it to the screen and ties it to
// the agent's body. Each success path returns running, which keeps the decorator open until Finish
// takes the icon away.
i32 BTTaskDravonEntityStateIconDecorator::Start(BehaviourTreeInstance& ctx, u32 base)
{
    // A hidden icon is no failure: the child still runs, and the stored pointer stays empty so
    // that Finish has nothing to release.
    if (DwellerSearchTaskParts::IsStateIconDisabled(m_iconName))
        return kBehaviourRunning;
    // Each step needs the one before it, and a missing screen, element or recipe ends as a null
    // icon. All of these cases therefore share the one message and failure below.
    DravonUIScreenInGame* screen = GetDravonGameDelegate().GetInGameScreen();
    UIElement* model = screen != nullptr ? screen->FindElementByNameString(m_iconName) : nullptr;
    UIElementRecipe* recipe = model != nullptr ? model->GetRecipe() : nullptr;
    // The copy holds the template its recipe belongs to, so that the recipe
    // stays loaded while the icon shows.
    UIElement* icon = recipe != nullptr
                          ? recipe->CreateElement(model->GetRecipeTemplate(), 0, &GetUIProperties())
                          : nullptr;
    if (icon == nullptr)
    {
        GameConsole::PrintMessage(0, kChannelGeneral, "Icon recipe: %s not found", m_iconName.c_str());
        return kBehaviourFailure;
    }
    TaskData(ctx, base)->Icon = SafePointer<UIElement>(icon);
    icon->SetPosition(Vector(0.0f, 0.0f, 0.0f, 1.0f));
    icon->SetVisible(true);
    screen->AddChild(icon);
    // An agent without a collidable child still gets its icon, but no tracking is turned on for
    // it.
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (MeshEntity* body = agent != nullptr ? agent->GetCollidableChild() : nullptr)
        screen->EnableEntityTracking(icon, body, 0, Vector(0.0f, 0.0f, 0.0f, 0.0f), 1.0f);
    return kBehaviourRunning;
}

// Does the same work whether the branch ended by itself or was interrupted, since the icon has to
// go in both cases.
void BTTaskDravonEntityStateIconDecorator::Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted)
{
    (void)interrupted;
    BTTaskDravonEntityStateIconDecoratorData* data = TaskData(ctx, base);
    UIElement* icon = data->Icon.Get();
    // Emptied before the early return, so a repeated Finish or the later data release finds no
    // icon to handle a second time.
    data->Icon = SafePointer<UIElement>();
    // Gone with the screen when the screen went first.
    DravonUIScreenInGame* screen = GetDravonGameDelegate().GetInGameScreen();
    if (icon == nullptr || screen == nullptr || icon->IsReleased())
        return;
    // Tracking stops while the element is still valid; released first, it would leave the screen
    // following an element on its way out.
    screen->DisableEntityTracking(icon);
    icon->Release();
}

// ---- Suffering ----

void BTTaskDravonEntitySuffer::RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntitySuffer>& builder)
{
    using T = BTTaskDravonEntitySuffer;
    builder.Add("Animation", &T::m_animation, 0, "Nazwa bazowa animacji cierpienia");
    builder.Add("Time", &T::m_time, 0, "Czas cierpienia w sekundach; ujemny: decyduje ruch postaci");
    builder.Add("Continue action", &T::m_continueAction, 0, "Potem postac wraca do tego, co robila");
    builder.Add("Interruptable", &T::m_interruptable, 0, "Rozkazy (ruch, strzal) moga je przerwac");
}

// The request carries the settings out and the verdict back. Running means only that the movement
// accepted; how the suffering ends is left to Execute.
i32 BTTaskDravonEntitySuffer::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (agent == nullptr)
        return kBehaviourFailure;
    DravonSufferRequest request;
    request.Name = m_animation;
    request.Duration = m_time;
    request.ContinueAction = m_continueAction ? 1 : 0;
    // Starts as refused, so an agent on which nothing handles the event makes the task fail
    // instead of waiting for suffering that never began.
    request.Accepted = 0;
    request.Interruptible = m_interruptable ? 1 : 0;
    agent->SendGameEvent(DRAVON_EVENT_SUFFER, &request, true);
    return request.Accepted != 0 ? kBehaviourRunning : kBehaviourFailure;
}

// Polls the movement on each call and keeps no state of its own. State 0 keeps the task running, 1
// gives success, and the starting value 2 or anything else gives failure, as does a missing agent.
i32 BTTaskDravonEntitySuffer::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    i32 state = DwellerSearchTaskParts::kSufferStateUnanswered;
    if (DravonGameEntity* agent = GetTaskAgent(ctx))
        agent->SendGameEvent(DRAVON_EVENT_GETSUFFERSTATE, &state, true);
    if (state == DwellerSearchTaskParts::kSufferStateSuffering)
        return kBehaviourRunning;
    return state == DwellerSearchTaskParts::kSufferStateEnded ? kBehaviourSuccess : kBehaviourFailure;
}

void BTTaskDravonEntityWaitForSuffer::RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityWaitForSuffer>& builder)
{
    (void)builder;
}

// Asks at once, so a character that is not suffering passes through without waiting for an Execute
// call.
i32 BTTaskDravonEntityWaitForSuffer::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    return DwellerSearchTaskParts::WaitWhileInAnySuffer(ctx);
}

// Repeats the question afresh, so going straight from one suffer state into another keeps the task
// waiting.
i32 BTTaskDravonEntityWaitForSuffer::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    return DwellerSearchTaskParts::WaitWhileInAnySuffer(ctx);
}

// ---- Removal ----

void BTTaskDravonEntitySuicide::RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntitySuicide>& builder)
{
    (void)builder;
}

// Schedules the removal because the agent's own tree is still running this call; the agent has to
// stay valid until that step has returned. Success therefore says nothing about the agent being
// gone already.
i32 BTTaskDravonEntitySuicide::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonScene* scene = GetRunningDravonScene();
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (scene != nullptr && agent != nullptr)
        scene->ScheduleKill(agent);
    return kBehaviourSuccess;
}
