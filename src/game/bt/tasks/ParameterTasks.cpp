/*
 * Gates and actions on a character's parameters, psyche and hit points. Parameters are read
 * directly from the item entity, while psyche and hit points are asked for by sending an event
 * with a struct for the entity's components to fill in. The level and value gates share one pair
 * of templates: Condition stores the entity's change counter in the task data, and Execute repeats
 * the test only when that counter has moved. The level-change gate keeps counters too, but uses
 * them to let each change through at most once. The actions do their work in Start, and the
 * recovery remark is taken back in Finish.
 */
#include "game/bt/tasks/ParameterTasks.h"

#include "game/bt/DravonTaskBoundReads.h"
#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/DravonTaskRelation.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/characters/DravonParametersChangeSchemeData.h"
#include "game/characters/DravonPsycheInfo.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/components/DravonHPQuery.h"
#include "game/items/DravonItemEntity.h"
#include "scene/EntityManager.h"

#include <cmath>

static const DravonTaskRegistration<BTTaskDravonEntityCheckParameterLevelDecorator>
    s_parameterLevelRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityCheckParameterValueDecorator>
    s_parameterValueRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityCheckParameterLevelChangeDecorator>
    s_parameterLevelChangeRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityChangeParameter> s_changeParameterRegistration;
static const DravonTaskRegistration<BTTaskDravonEntitySolveParameterDependencyShelter>
    s_solveDependencyRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityCheckPsycheDecorator> s_psycheRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityHPCheckDecorator> s_hpCheckRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityCompareHPDecorator> s_compareHPRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityRecoveryInfoDecorator> s_recoveryInfoRegistration;

namespace ParameterTaskHelpers
{
// The stored number is cast to DravonParameterLevelDirection in the level-change gate, so these
// names have to stay in step with that enumeration.
const char* const kDirectionNames[] = {"Any", "Up", "Down", nullptr};

// The entity a task with a target switch acts on, as an item entity, the kind that carries parameters; null
// for none or for an entity of another kind.
DravonItemEntity* ChosenCharacter(BehaviourTreeInstance& ctx, bool useTarget, DravonTaskPhase phase)
{
    DravonGameEntity* entity = GetTaskAgentOrTarget(ctx, useTarget, phase);
    return entity != nullptr ? DravonItemEntity::From(entity) : nullptr;
}

// The entity's hit points as its components answer; both 0 without an
// answer.
DravonHPQuery AskHitPoints(DravonGameEntity& entity)
{
    DravonHPQuery hp;
    // Zeroed before the event goes out, because an entity without an answering component leaves
    // the struct untouched. Callers then see a maximum of 0 instead of leftover memory.
    hp.Current = 0.0f;
    hp.Maximum = 0.0f;
    entity.SendGameEvent(DRAVON_EVENT_GETHP, &hp, true);
    return hp;
}

// Whether the level (or value) of `parameter` on `character` stands in
// `relation` to `right`.
bool LevelHolds(const DravonItemEntity& character, const NameString& parameter, u32 relation, i32 right)
{
    i32 level = 0;
    // The level comes out through the pointer. The call's return value is the parameter's value,
    // which ValueHolds uses and this function drops.
    character.GetParameterValue(parameter, &level);
    // The character's level is the left operand and the configured one the right. Swapping them
    // would reverse every relation that is not symmetric.
    return DravonRelationHolds(relation, level, right);
}
bool ValueHolds(const DravonItemEntity& character, const NameString& parameter, u32 relation, float right)
{
    return DravonRelationHolds(relation, character.GetParameterValue(parameter), right);
}

// The gate of the level and value decorators: remembers the change counter
// it tested at and the answer. 0 when the relation holds, else 1.
template <class Test>
i32 TestParameterGate(BTTaskDravonEntityCheckParameterLevelDecoratorData& data, DravonItemEntity* character,
                      Test holds)
{
    // Leaves the remembered counter and answer alone, since nothing was tested.
    if (character == nullptr)
        return kBehaviourFailure;
    // Stored together with the answer, so a later look can tell whether that answer is still
    // current. The counter belongs to the whole entity, so a change of another parameter also
    // causes a new test, which then simply gives the same answer.
    data.seenChangeCounter = character->GetParameterChangeCount();
    data.levelEqual = holds(*character);
    return data.levelEqual ? kBehaviourSuccess : kBehaviourFailure;
}

// Their update while the child runs: nothing to read again while the
// entity's parameters are unchanged; 2 while the relation holds, 1 (ending
// the child) once it does not.
template <class Test>
i32 RecheckParameterGate(BTTaskDravonEntityCheckParameterLevelDecoratorData& data,
                         DravonItemEntity* character, Test holds)
{
    // A character that disappears while the child runs ends the child with failure.
    if (character == nullptr)
        return kBehaviourFailure;
    // The child runs only after a Condition that succeeded, so an unmoved counter means the
    // relation still holds. If Condition tested at 7 and the counter is still 7, nothing is read;
    // at 8 the relation is tested again.
    if (character->GetParameterChangeCount() == data.seenChangeCounter)
        return kBehaviourRunning;
    // Success has to become Running here, because returning success from an update would end the
    // child. The new test also stores the new counter, so the next update can be cheap again.
    return TestParameterGate(data, character, holds) == kBehaviourSuccess ? kBehaviourRunning
                                                                          : kBehaviourFailure;
}
} // namespace ParameterTaskHelpers

using namespace ParameterTaskHelpers;

// ---- Level and value gates ----

void BTTaskDravonEntityCheckParameterLevelDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityCheckParameterLevelDecorator>& builder)
{
    using T = BTTaskDravonEntityCheckParameterLevelDecorator;
    builder.Add("Parameter", &T::m_parameter, 0, "Nazwa parametru postaci");
    builder.Add("Level", &T::m_level, 0, "Poziom po prawej stronie relacji");
    builder.Add("Relation", &T::m_relation, kDravonTaskRelationValueNamesFlag,
                "Relacja: poziom postaci ? Level", kDravonTaskRelationNames);
    builder.Add("CheckTargetInsteadOfMe", &T::m_checkTargetInsteadOfMe, 0, "Sprawdza cel zamiast siebie");
}

// Looks at the condition-phase target when the target switch is set, as the branch has not started
// yet. The lambda supplies the comparison, so the counter handling stays in the shared template.
i32 BTTaskDravonEntityCheckParameterLevelDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    return TestParameterGate(*TaskData(ctx, base),
                             ChosenCharacter(ctx, m_checkTargetInsteadOfMe, DravonTaskPhase::Condition),
                             [this](const DravonItemEntity& character)
                             { return LevelHolds(character, m_parameter, m_relation, m_level); });
}

// Same comparison as in Condition, but on the run-phase target, the one the running branch works
// with.
i32 BTTaskDravonEntityCheckParameterLevelDecorator::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    return RecheckParameterGate(*TaskData(ctx, base),
                                ChosenCharacter(ctx, m_checkTargetInsteadOfMe, DravonTaskPhase::Run),
                                [this](const DravonItemEntity& character)
                                { return LevelHolds(character, m_parameter, m_relation, m_level); });
}

void BTTaskDravonEntityCheckParameterValueDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityCheckParameterValueDecorator>& builder)
{
    using T = BTTaskDravonEntityCheckParameterValueDecorator;
    builder.Add("Parameter", &T::m_parameter, 0, "Nazwa parametru postaci");
    builder.Add("Value", &T::m_value, 0, "Wartosc po prawej stronie relacji");
    builder.Add("Relation", &T::m_relation, kDravonTaskRelationValueNamesFlag,
                "Relacja: wartosc parametru postaci ? Value", kDravonTaskRelationNames);
    builder.Add("CheckTargetInsteadOfMe", &T::m_checkTargetInsteadOfMe, 0, "Sprawdza cel zamiast siebie");
}

// Works like the level gate, including its task data and counter, but compares the parameter's
// float value instead of its whole-number level.
i32 BTTaskDravonEntityCheckParameterValueDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    return TestParameterGate(*TaskData(ctx, base),
                             ChosenCharacter(ctx, m_checkTargetInsteadOfMe, DravonTaskPhase::Condition),
                             [this](const DravonItemEntity& character)
                             { return ValueHolds(character, m_parameter, m_relation, m_value); });
}

// Values can drift often, so this is where the counter check saves the most: an update without any
// parameter change reads no value.
i32 BTTaskDravonEntityCheckParameterValueDecorator::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    return RecheckParameterGate(*TaskData(ctx, base),
                                ChosenCharacter(ctx, m_checkTargetInsteadOfMe, DravonTaskPhase::Run),
                                [this](const DravonItemEntity& character)
                                { return ValueHolds(character, m_parameter, m_relation, m_value); });
}

// ---- Level change ----

void BTTaskDravonEntityCheckParameterLevelChangeDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityCheckParameterLevelChangeDecorator>& builder)
{
    using T = BTTaskDravonEntityCheckParameterLevelChangeDecorator;
    builder.Add("Parameter", &T::m_parameter, 0, "Nazwa parametru postaci");
    builder.Add("From", &T::m_from, 0, "Poziom przed zmiana");
    builder.Add("UseFrom", &T::m_useFrom, 0, "Wymaga poziomu From przed zmiana");
    builder.Add("To", &T::m_to, 0, "Poziom po zmianie");
    builder.Add("UseTo", &T::m_useTo, 0, "Wymaga poziomu To po zmianie");
    builder.Add("Direction", &T::m_direction, kDravonTaskRelationValueNamesFlag,
                "Kierunek zmiany: dowolny, w gore, w dol", kDirectionNames);
}

// Lets a change of level through once. Say the stored count is 4 and the level goes from 2 to 3,
// making it 5: this look stores 5 and can succeed. The next look gets past the early exit because
// lastResult is true, finds 5 equal to 5, clears lastResult and fails. From then on the early exit
// answers until some parameter changes.
i32 BTTaskDravonEntityCheckParameterLevelChangeDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    BTTaskDravonEntityCheckParameterLevelChangeDecoratorData* data = TaskData(ctx, base);
    DravonItemEntity* character = ChosenCharacter(ctx, false, DravonTaskPhase::Condition);
    if (character == nullptr)
        return kBehaviourFailure;
    // Nothing changed since a look that found no change to pass on.
    if (character->GetParameterChangeCount() == data->seenChangeCounter && !data->lastResult)
        return kBehaviourFailure;
    // Stored before the level is looked at, so a change that turns out to concern another
    // parameter is not examined a second time.
    data->seenChangeCounter = character->GetParameterChangeCount();
    i32 level = 0;
    i32 previousLevel = 0;
    i32 levelChangeCount = 0;
    character->GetParameterValue(m_parameter, &level, &previousLevel, &levelChangeCount);
    // The value may have moved without crossing into another level, or another parameter may have
    // changed; neither counts as a level change.
    if (levelChangeCount == data->seenLevelChangeCount)
    {
        data->lastResult = false;
        return kBehaviourFailure;
    }
    bool directionFits = true;
    switch (static_cast<DravonParameterLevelDirection>(m_direction))
    {
    case DravonParameterLevelDirection::Any:
        break;
    case DravonParameterLevelDirection::Up:
        // Strict on purpose of the direction: when the level equals the previous one, the change
        // fits neither Up nor Down, only Any.
        directionFits = level > previousLevel;
        break;
    case DravonParameterLevelDirection::Down:
        directionFits = level < previousLevel;
        break;
    default:
        // A direction outside the enumeration fits no change.
        directionFits = false;
        break;
    }
    // From and To count only with their switches on. With UseFrom set, From 1, UseTo off and any
    // direction, a change from 1 to 2 matches and one from 2 to 3 does not.
    const bool matches =
        (!m_useFrom || previousLevel == m_from) && (!m_useTo || level == m_to) && directionFits;
    // Stored whether or not the change matched. A rejected change is used up as well and will not
    // be tested again on the next look.
    data->seenLevelChangeCount = levelChangeCount;
    data->lastResult = matches;
    return matches ? kBehaviourSuccess : kBehaviourFailure;
}

// ---- Change scheme and dependency solve ----

void BTTaskDravonEntityChangeParameter::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityChangeParameter>& builder)
{
    using T = BTTaskDravonEntityChangeParameter;
    builder.Add("ChangeInTargetInsteadOfMe", &T::m_changeInTargetInsteadOfMe, 0,
                "Zmienia cel zamiast siebie");
    builder.Add("ParameterChangeSchemeName", &T::m_parameterChangeSchemeName, 0,
                "Nazwa schematu zmian parametrow (konfiguracja emocji, Schemes)");
}

// Applies the named scheme's changes one after another, in the order the scheme lists them, within
// this one call.
i32 BTTaskDravonEntityChangeParameter::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonItemEntity* character = ChosenCharacter(ctx, m_changeInTargetInsteadOfMe, DravonTaskPhase::Run);
    if (character == nullptr)
        return kBehaviourFailure;
    const DravonParametersChangeSchemeData* scheme =
        GetDravonEmotionalInfluenceConfig().FindParameterChangeScheme(m_parameterChangeSchemeName);
    // An unknown scheme name changes nothing and returns the same result as an applied scheme, so
    // the tree cannot tell the two apart.
    if (scheme == nullptr)
        return kBehaviourRunning;
    // The value-changed events of one write may end the character before
    // the next.
    const SafePointer<DravonItemEntity> alive(character);
    // The guard is tested before each entry, ahead of any use of character. The raw pointer may be
    // used inside the body only because of that test.
    for (i32 i = 0; alive && i < scheme->m_parameters.Size(); ++i)
    {
        const DravonParameterChangeData& change = scheme->m_parameters[i];
        // Replacing takes the configured number as it is, adding puts it on top of the current
        // value: with a current value of 40 and a change of -15, the first gives -15 and the
        // second 25. The current value is read afresh for each entry, so a second entry for the
        // same parameter builds on the first.
        const float value = change.m_replaceValue
                                ? change.m_changeValue
                                : character->GetParameterValue(change.m_parameterName) + change.m_changeValue;
        character->SetParameterValue(change.m_parameterName, value);
    }
    return kBehaviourRunning;
}

void BTTaskDravonEntitySolveParameterDependencyShelter::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntitySolveParameterDependencyShelter>& builder)
{
    (void)builder;
}

i32 BTTaskDravonEntitySolveParameterDependencyShelter::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonItemEntity* character = ChosenCharacter(ctx, false, DravonTaskPhase::Run);
    // Also taken when the agent exists but is not an item entity, since only that kind carries
    // parameters.
    if (character == nullptr)
        return kBehaviourFailure;
    character->SolveParameterDependency(false);
    return kBehaviourSuccess;
}

// ---- Psyche ----

void BTTaskDravonEntityCheckPsycheDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityCheckPsycheDecorator>& builder)
{
    using T = BTTaskDravonEntityCheckPsycheDecorator;
    builder.Add("PsycheTag", &T::m_psycheTag, 0, "Typ psychiki");
    builder.Add("PsycheSubTag", &T::m_psycheSubTag, 0, "Odmiana typu psychiki (pusta: brak)");
    builder.Add("CheckTargetInsteadOfMe", &T::m_checkTargetInsteadOfMe, 0, "Sprawdza cel zamiast siebie");
}

i32 BTTaskDravonEntityCheckPsycheDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* entity =
        GetTaskAgentOrTarget(ctx, m_checkTargetInsteadOfMe, DravonTaskPhase::Condition);
    if (entity == nullptr)
        return kBehaviourFailure;
    DravonPsycheInfo psyche;
    // The components write their answer into psyche through the pointer. If none answers, the
    // comparison below runs on the struct as it was constructed.
    entity->SendGameEvent(DRAVON_EVENT_GETPSYCHEINFO, &psyche, true);
    // Both tags must be equal. An unset PsycheSubTag is not a wildcard: a character whose psyche
    // has some other modifier does not pass.
    return psyche.psycheTag == m_psycheTag && psyche.psycheTagModifier == m_psycheSubTag ? kBehaviourSuccess
                                                                                         : kBehaviourFailure;
}

// ---- Hit points ----

void BTTaskDravonEntityHPCheckDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityHPCheckDecorator>& builder)
{
    using T = BTTaskDravonEntityHPCheckDecorator;
    // A share and not a percentage, despite the name: a quarter of full health is 0.25, not 25.
    // Condition looks up a bound value under this same string.
    builder.Add("HPPercent", &T::m_hpPercent, kBehaviourPropertyListenable,
                "Ulamek punktow zycia (1.0 = pelne zdrowie)");
    builder.Add("Relation", &T::m_relation, kDravonTaskRelationValueNamesFlag,
                "Relacja: ulamek zycia postaci ? HPPercent", kDravonTaskRelationNames);
    builder.Add("CheckTargetInsteadOfMe", &T::m_checkTargetInsteadOfMe, 0, "Sprawdza cel zamiast siebie");
}

// Compares the share of hit points left, so characters with different maximums can be held to one
// limit. An entity that does not answer the query has a maximum of 0 and fails for every relation.
i32 BTTaskDravonEntityHPCheckDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* entity =
        GetTaskAgentOrTarget(ctx, m_checkTargetInsteadOfMe, DravonTaskPhase::Condition);
    if (entity == nullptr)
        return kBehaviourFailure;
    const DravonHPQuery hp = AskHitPoints(*entity);
    // Without a positive finite maximum the share is undefined: no relation
    // holds for it.
    if (!(hp.Maximum > 0.0f) || !std::isfinite(hp.Maximum))
        return kBehaviourFailure;
    // The maximum is known to be positive and finite here; the negated comparison above also turns
    // away a NaN. With 30 of 120 points the share is 0.25.
    const float share = hp.Current / hp.Maximum;
    return DravonRelationHolds(m_relation, share, ReadBoundFloat(*this, &ctx, "HPPercent", m_hpPercent))
               ? kBehaviourSuccess
               : kBehaviourFailure;
}

void BTTaskDravonEntityCompareHPDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityCompareHPDecorator>& builder)
{
    using T = BTTaskDravonEntityCompareHPDecorator;
    builder.Add("HPOffset", &T::m_hpOffset, kBehaviourPropertyListenable,
                "Punkty zycia dodane do punktow celu przed porownaniem");
    builder.Add("Relation", &T::m_relation, kDravonTaskRelationValueNamesFlag,
                "Relacja: zycie postaci ? zycie celu + HPOffset", kDravonTaskRelationNames);
}

// Compares points, not shares: an agent with 40 of 50 has less than a target with 60 of 200. With
// an HPOffset of -30 the target counts as 30, and the agent has more.
i32 BTTaskDravonEntityCompareHPDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* target = GetTaskTarget(ctx, DravonTaskPhase::Condition);
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (target == nullptr || agent == nullptr)
        return kBehaviourFailure;
    // No maximum is checked here, so an entity that does not answer takes part in the comparison
    // with 0 points instead of failing the gate.
    const float mine = AskHitPoints(*agent).Current;
    const float theirs = AskHitPoints(*target).Current + m_hpOffset;
    return DravonRelationHolds(m_relation, mine, theirs) ? kBehaviourSuccess : kBehaviourFailure;
}

// ---- Recovery remark ----

void BTTaskDravonEntityRecoveryInfoDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityRecoveryInfoDecorator>& builder)
{
    using T = BTTaskDravonEntityRecoveryInfoDecorator;
    builder.Add("ParameterName", &T::m_parameterName, 0, "Parametr, przy ktorym stoi uwaga");
    builder.Add("StringName", &T::m_stringName, 0, "Klucz tekstu uwagi o regeneracji");
}

// Puts the remark on the agent and, if there is one, on the target as well. Either may be missing;
// the branch runs in any case.
i32 BTTaskDravonEntityRecoveryInfoDecorator::Start(BehaviourTreeInstance& ctx, u32 base)
{
    if (DravonItemEntity* agent = ChosenCharacter(ctx, false, DravonTaskPhase::Run))
        agent->AddRecoveryInfo(m_parameterName, m_stringName, true);
    if (DravonGameEntity* target = GetTaskTarget(ctx, DravonTaskPhase::Run))
    {
        // The GUID is kept instead of a pointer, so nothing in the task data can dangle if the
        // target is destroyed while the branch runs.
        TaskData(ctx, base)->targetGUID = target->GetGUID();
        if (DravonItemEntity* character = DravonItemEntity::From(target))
            character->AddRecoveryInfo(m_parameterName, m_stringName, true);
    }
    return kBehaviourRunning;
}

// Takes back what Start added, with the same parameter and string names, and does so for an
// interrupted branch too. Otherwise the remark would stay on the characters after the branch
// ended.
void BTTaskDravonEntityRecoveryInfoDecorator::Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted)
{
    (void)interrupted;
    if (DravonItemEntity* agent = ChosenCharacter(ctx, false, DravonTaskPhase::Run))
        agent->RemoveRecoveryInfo(m_parameterName, m_stringName);
    // Found again by its GUID: the target may be gone by now.
    const SimpleGUID& guid = TaskData(ctx, base)->targetGUID;
    // A null GUID means no target was noted, so only the agent had a remark to remove.
    if (guid.IsNull())
        return;
    // Goes by the stored GUID and not by the task's present target, which may have changed since
    // Start; the remark has to come off the entity that received it.
    if (DravonItemEntity* character = DravonItemEntity::From(GetEntityManager().FindEntityByGUID(guid)))
        character->RemoveRecoveryInfo(m_parameterName, m_stringName);
}
