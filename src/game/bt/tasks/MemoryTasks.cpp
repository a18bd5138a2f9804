/*
 * Tasks and gates that work on the list of remembered enemies in a character's blackboard, where
 * an entry joins an entity, the name it was remembered under and a position. Entries are added or
 * dropped for the agent's target, merged in from the target's own list, turned into an attack
 * target and destination, or searched for the current target. The gate that picks an enemy works
 * in two stages: Condition writes a proposal into the condition variables and saves what was
 * there, OnConditionFailed puts that back, and Start chooses again and writes the run variables.
 * Entries of destroyed entities can stay in the list, so readers check the weak pointer before
 * using one.
 */
#include "game/bt/tasks/MemoryTasks.h"

#include "core/log/GameConsole.h"
#include "core/math/Matrix.h"
#include "game/bt/DravonTaskBoundReads.h"
#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/DravonTaskVariables.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEvents.h"
#include "game/movement/DravonStopPositionQuery.h"

#include <cstdio>
#include <string>

// One registration object per task class of this file; a new task class needs a line of its own.
static const DravonTaskRegistration<BTTaskDravonEntityRememberedEnemy> s_memoryTasksRememberRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityGetRememberedEnemies> s_memoryTasksCopyRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityRememberedEnemyDecorator>
    s_memoryTasksChoiceRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityIsTargetRememberedDecorator>
    s_memoryTasksIsRememberedRegistration;

namespace MemoryTaskParts
{
constexpr u32 kInput = kBehaviourPropertyListenable;
constexpr u32 kValueNamesFlag = 0x80;
// Indexed by the value that Start casts to DravonRememberOperation, so the order has to follow
// that enumeration, with the null entry last.
const char* const kOperationNames[] = {"Remember", "Forget", nullptr};

// Whether `name` is one of `names`; an empty list holds every name.
bool NameAccepted(const DynarraySafe<NameString>& names, const NameString& name)
{
    if (names.IsEmpty())
        return true;
    for (const NameString& listed : names)
    {
        if (listed == name)
            return true;
    }
    return false;
}

// The index of the entry the remembered-enemy gate takes: the first live
// entry of the memory when `names` is empty, else the first live entry
// filed under one of `names`, from the front or (with `last`) from the
// back; -1 when none.
i32 ChooseEntryIn(const DravonRememberedEntities& memory, const DynarraySafe<NameString>& names, bool last)
{
    const i32 count = memory.entries.Size();
    for (i32 step = 0; step < count; ++step)
    {
        // "last" has an effect only together with names. With 4 entries and a name list, steps 0
        // to 3 visit indices 3, 2, 1, 0; with an empty list they visit 0, 1, 2, 3 whatever "last"
        // says.
        const i32 i = last && !names.IsEmpty() ? count - 1 - step : step;
        const DravonRememberedEntity& entry = memory.entries[i];
        // Callers rely on the liveness test: they dereference the entity of the returned index
        // without checking it again.
        if (entry.entity.Get() != nullptr && NameAccepted(names, entry.rememberedAs))
            return i;
    }
    return -1;
}

// Where `entity` will stop, as its movement answers for an asker standing
// on the agent's walking link; its own position without a movement.
Vector StopPositionOf(DravonGameEntity* agent, DravonGameEntity& entity)
{
    // Stays -1 when there is no agent or nothing answers the event.
    i32 linkIndex = -1;
    if (agent != nullptr)
        agent->SendGameEvent(DRAVON_EVENT_GETCURRENTLINKINDEX, &linkIndex, true);
    DravonStopPositionQuery query;
    // Filled in before the event is sent, so an entity whose movement does not answer leaves its
    // own position as the result.
    query.position = entity.GetGlobalPosition();
    query.linkIndex = linkIndex;
    entity.SendGameEvent(DRAVON_EVENT_GETPOTENTIALSTOPPOSITION, &query, true);
    return query.position;
}


// Truncates to fit and always terminates: a capacity of 4 turns "Enemy" into "Ene". A null text is
// written as an empty one, and a null buffer or zero capacity writes nothing. The text goes
// through "%s" so that percent signs in names are not read as formats.
void CopyDebugText(char* out, u32 capacity, const char* text)
{
    if (out != nullptr && capacity > 0)
        std::snprintf(out, capacity, "%s", text != nullptr ? text : "");
}
} // namespace MemoryTaskParts

// ---- Remember and forget ----

void BTTaskDravonEntityRememberedEnemy::RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityRememberedEnemy>& builder)
{
    using T = BTTaskDravonEntityRememberedEnemy;
    builder.Add("Task", &T::m_task, MemoryTaskParts::kValueNamesFlag,
                "Remember: zapamietuje cel, Forget: zapomina go", MemoryTaskParts::kOperationNames);
    // Registered as an input, so Start reads it through ReadBoundName by this same string; "Task"
    // above is not, and is read straight from its field.
    builder.Add("WithName", &T::m_withName, MemoryTaskParts::kInput,
                "Nazwa, pod ktora cel jest zapamietany; pusta: dowolna");
}

i32 BTTaskDravonEntityRememberedEnemy::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    DravonGameEntity* target = GetTaskTarget(ctx, DravonTaskPhase::Run);
    DravonRememberedEntities* memory =
        agent != nullptr ? GetRememberedEnemiesVariable(agent->GetAIBlackboard()) : nullptr;
    // Needed for both operations, although Remember does not use the list pointer itself: without
    // a readable list or a target the task fails before anything changes.
    if (memory == nullptr || target == nullptr)
        return kBehaviourFailure;
    const NameString name = ReadBoundName(*this, &ctx, "WithName", m_withName);
    switch (static_cast<DravonRememberOperation>(m_task))
    {
    case DravonRememberOperation::Remember:
        // The entity's own service: the same entry rule, stop position and
        // log line as the sensor's remembering.
        agent->RememberEntityInBlackboard(target, name);
        break;
    case DravonRememberOperation::Forget:
        // From the back: the last entry moves into each freed place, and it
        // has been looked at already.
        for (i32 i = memory->entries.Size() - 1; i >= 0; --i)
        {
            const DravonRememberedEntity& entry = memory->entries[i];
            // An empty name forgets the target under every name. Take [T, U, T] and target T:
            // index 2 is removed, U at index 1 stays, then index 0 is removed and U moves into its
            // place, leaving [U]. The reference to the entry must not be used after the removal,
            // as the slot may hold another entry by then.
            if (entry.entity.Get() == target && (name.IsEmpty() || entry.rememberedAs == name))
                memory->entries.RemoveAtSwappingLast(i);
        }
        break;
    }
    // Forgetting a target that was not in the list also succeeds.
    return kBehaviourSuccess;
}

void BTTaskDravonEntityRememberedEnemy::FillDebugInfo(BehaviourTreeInstance& ctx, char* label, u32 labelCapacity,
                                                      char* value, u32 valueCapacity)
{
    // Shows the name set on the task itself, not the value that ReadBoundName gives Start.
    MemoryTaskParts::CopyDebugText(label, labelCapacity, m_withName.c_str());
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (agent == nullptr)
    {
        MemoryTaskParts::CopyDebugText(value, valueCapacity, GetDebugLabel());
        return;
    }
    std::string names;
    if (const DravonRememberedEntities* memory = GetRememberedEnemiesVariable(agent->GetAIBlackboard()))
    {
        for (const DravonRememberedEntity& entry : memory->entries)
        {
            // Destroyed entities are left out. Two live ones named A and B give "A, B, ", with the
            // separator kept after the last; a long list is cut at the buffer's capacity.
            if (const DravonGameEntity* entity = entry.entity.Get())
                names.append(entity->GetName().c_str()).append(", ");
        }
    }
    MemoryTaskParts::CopyDebugText(value, valueCapacity, names.c_str());
}

// ---- Another character's memory ----

void BTTaskDravonEntityGetRememberedEnemies::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityGetRememberedEnemies>& builder)
{
    using T = BTTaskDravonEntityGetRememberedEnemies;
    builder.Add("PassRememberedOnlyWithNames", &T::m_passRememberedOnlyWithNames, MemoryTaskParts::kInput,
                "Przepisuje tylko wrogow zapamietanych pod tymi nazwami; pusta lista: wszystkich");
    builder.Add("UpdatePositionsOfAlreadyRemembered", &T::m_updatePositionsOfAlreadyRemembered, 0,
                "Nadpisuje pozycje wrogow, ktorych postac juz pamieta");
}

// Merges the target's list into the agent's. An entry the agent lacks is added whole, one it has
// is left alone or gets the newer position, and nothing is ever removed. It succeeds even when no
// entry was copied.
i32 BTTaskDravonEntityGetRememberedEnemies::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    DravonGameEntity* other = GetTaskTarget(ctx, DravonTaskPhase::Run);
    if (agent == nullptr || other == nullptr)
        return kBehaviourFailure;
    // With the agent as its own target both pointers name the same list. Every live entry then
    // finds a match, at the latest itself, so nothing is added and the loop over the growing size
    // still ends.
    DravonRememberedEntities* own = GetRememberedEnemiesVariable(agent->GetAIBlackboard());
    const DravonRememberedEntities* theirs = GetRememberedEnemiesVariable(other->GetAIBlackboard());
    if (own == nullptr || theirs == nullptr)
        return kBehaviourFailure;
    DynarraySafe<NameString> names;
    ReadBoundNameList(*this, &ctx, "PassRememberedOnlyWithNames", m_passRememberedOnlyWithNames, names);
    // By index: the two lists are one when the target is the agent itself.
    for (i32 i = 0; i < theirs->entries.Size(); ++i)
    {
        // A copy: appending may move the list it comes from.
        const DravonRememberedEntity entry = theirs->entries[i];
        const DravonGameEntity* entity = entry.entity.Get();
        if (entity == nullptr || !MemoryTaskParts::NameAccepted(names, entry.rememberedAs))
            continue;
        DravonRememberedEntity* known = nullptr;
        for (DravonRememberedEntity& mine : own->entries)
        {
            // An entry is identified by entity and name together. If the agent knows X as "Seen",
            // an incoming X as "Heard" becomes a second entry, while another X as "Seen" matches
            // the first.
            if (mine.entity.Get() == entity && mine.rememberedAs == entry.rememberedAs)
            {
                // Points into the agent's list, so it may be used only until the next Add, which
                // can move the entries. The branch below finishes with it before that.
                known = &mine;
                break;
            }
        }
        if (known != nullptr)
        {
            if (m_updatePositionsOfAlreadyRemembered)
                known->position = entry.position;
            continue;
        }
        // The entry is taken over as it is, with the position the other character remembered, not
        // where the enemy stands now.
        own->entries.Add(entry);
        GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "Getting enemy with name: %s as: %s at: %f %f %f",
                                  entity->GetName().c_str(), entry.rememberedAs.c_str(),
                                  static_cast<double>(entry.position.x), static_cast<double>(entry.position.y),
                                  static_cast<double>(entry.position.z));
    }
    return kBehaviourSuccess;
}

// ---- The remembered-enemy gate ----

void BTTaskDravonEntityRememberedEnemyDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityRememberedEnemyDecorator>& builder)
{
    using T = BTTaskDravonEntityRememberedEnemyDecorator;
    builder.Add("InvertCondition", &T::m_invertCondition, 0,
                "Przepuszcza galaz, gdy zaden zapamietany wrog nie pasuje (bez ustawiania celu)");
    builder.Add("OnlyRememberedWithNames", &T::m_onlyRememberedWithNames, MemoryTaskParts::kInput,
                "Bierze tylko wrogow zapamietanych pod tymi nazwami; pusta lista: pierwszego");
    builder.Add("SaveActualPosition", &T::m_saveActualPosition, 0,
                "Cel ruchu w biezacej pozycji wroga zamiast zapamietanej");
    builder.Add("SuccessOnFailure", &T::m_successOnFailure, 0,
                "Zamiast porazki sukces bez uruchamiania galezi");
    builder.Add("GetLast", &T::m_getLast, 0, "Bierze ostatniego pasujacego zamiast pierwszego");
}

// Chooses an entry and offers it to the child's conditions as target and destination. An inverted
// gate passes when nothing matches and then writes no variables.
i32 BTTaskDravonEntityRememberedEnemyDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    BTTaskDravonEntityRememberedEnemyDecoratorData* data = TaskData(ctx, base);
    // Only a proposal of this evaluation is taken back on a failed child.
    data->proposal.Forget();
    // Tells Start whether the gate really passed. It stays false when "SuccessOnFailure" turns a
    // miss into success, and that is how Start knows not to run the child.
    data->hasTarget = false;
    const DravonRememberedEntities* memory = nullptr;
    const i32 chosen = ChooseEntry(ctx, memory);
    DravonGameEntity* agent = GetTaskAgent(ctx);
    // ChooseEntry returns -1 both for a missing list and for no match; the memory pointer
    // separates the two. A missing list or agent fails here, before "InvertCondition" or
    // "SuccessOnFailure" can turn it into success.
    if (memory == nullptr || agent == nullptr)
        return kBehaviourFailure;
    if (!m_invertCondition && chosen >= 0)
    {
        AIBlackboard& blackboard = agent->GetAIBlackboard();
        const DravonRememberedEntity entry = memory->entries[chosen];
        DravonBlackboardEntity* target = GetEntityVariable(blackboard, kBlackboardConditionAttackTarget);
        DravonGoToDestination* destination =
            GetGoToDestinationVariable(blackboard, kBlackboardConditionGoToDestination);
        // Both variables are looked up before either is written, so a failure here leaves no
        // half-made proposal behind.
        if (target == nullptr || destination == nullptr)
            return kBehaviourFailure;
        // Saved before the writes below; in the other order Restore would bring back the proposal
        // itself.
        data->proposal.savedConditionAttackTarget = target->entity;
        data->proposal.targetReplaced = target->entity.Get() != nullptr;
        data->proposal.savedConditionGoToDestination = *destination;
        target->entity = entry.entity;
        // The entity is dereferenced without a check because ChooseEntryIn returns live entries
        // only.
        const Vector position =
            m_saveActualPosition ? MemoryTaskParts::StopPositionOf(agent, *entry.entity.Get()) : entry.position;
        PointGoToDestinationAt(blackboard, kBlackboardConditionGoToDestination, position, false);
        data->hasTarget = true;
        return kBehaviourSuccess;
    }
    if (m_invertCondition && chosen < 0)
    {
        // Set although there is no enemy: here it means that the gate passed on its own condition.
        data->hasTarget = true;
        return kBehaviourSuccess;
    }
    // Reached when a plain gate found nothing or an inverted one found a match. With
    // "SuccessOnFailure" both report success, with hasTarget still false.
    return m_successOnFailure ? kBehaviourSuccess : kBehaviourFailure;
}

// Undoes the proposal when the gate passed but its child's conditions did not, so that branches
// evaluated later do not see an enemy nobody took.
void BTTaskDravonEntityRememberedEnemyDecorator::OnConditionFailed(BehaviourTreeInstance& ctx, u32 base)
{
    if (AIBlackboard* blackboard = GetTaskBlackboard(ctx))
        TaskData(ctx, base)->proposal.Restore(*blackboard);
}

i32 BTTaskDravonEntityRememberedEnemyDecorator::Start(BehaviourTreeInstance& ctx, u32 base)
{
    BTTaskDravonEntityRememberedEnemyDecoratorData* data = TaskData(ctx, base);
    // Must come before the inversion test: an inverted gate that found a match also gets here with
    // hasTarget false, and would otherwise run the child.
    if (!data->hasTarget && m_successOnFailure)
        return kBehaviourSuccess;
    if (m_invertCondition)
        return kBehaviourRunning;
    const DravonRememberedEntities* memory = nullptr;
    // Chosen afresh instead of being kept from Condition, so the entry is live at this moment. It
    // can differ from the proposed one if the list or the names have changed, which is why the
    // condition variables are written again below.
    const i32 chosen = ChooseEntry(ctx, memory);
    DravonGameEntity* agent = GetTaskAgent(ctx);
    // A negative index also covers a missing list, so the memory pointer is not null past this
    // line.
    if (chosen < 0 || agent == nullptr)
        return kBehaviourFailure;
    const DravonRememberedEntity entry = memory->entries[chosen];
    AIBlackboard& blackboard = agent->GetAIBlackboard();
    // Run and condition variables get the same enemy, so that tasks reading either agree. A
    // variable that cannot be read is skipped here, whereas Condition fails on it.
    for (const char* name : {kBlackboardAttackTarget, kBlackboardConditionAttackTarget})
    {
        if (DravonBlackboardEntity* target = GetEntityVariable(blackboard, name))
            target->entity = entry.entity;
    }
    // Worked out once and used for both destinations; asking the entity's movement twice could
    // give two different positions.
    const Vector position =
        m_saveActualPosition ? MemoryTaskParts::StopPositionOf(agent, *entry.entity.Get()) : entry.position;
    PointGoToDestinationAt(blackboard, kBlackboardGoToDestination, position, true);
    PointGoToDestinationAt(blackboard, kBlackboardConditionGoToDestination, position, false);
    // The choice is now in force, so the saved values must not be restored over it later.
    data->proposal.Forget();
    return kBehaviourRunning;
}

// The single selection rule behind Condition, Start and the debug text. It hands the list back
// through "memory", set to null when there is none, because the returned index has a meaning only
// together with that list.
i32 BTTaskDravonEntityRememberedEnemyDecorator::ChooseEntry(BehaviourTreeInstance& ctx,
                                                            const DravonRememberedEntities*& memory) const
{
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    memory = blackboard != nullptr ? GetRememberedEnemiesVariable(*blackboard) : nullptr;
    if (memory == nullptr)
        return -1;
    // Filled anew on each call, so a change in the bound names takes effect at the next choice.
    DynarraySafe<NameString> names;
    ReadBoundNameList(*this, &ctx, "OnlyRememberedWithNames", m_onlyRememberedWithNames, names);
    return MemoryTaskParts::ChooseEntryIn(*memory, names, m_getLast);
}

const char* BTTaskDravonEntityRememberedEnemyDecorator::GetDebugValue() const
{
    // Shows the first name alone: a list of "A" and "B" gives "A". The emptiness test guards the
    // access to entry 0.
    return m_onlyRememberedWithNames.IsEmpty() ? "" : m_onlyRememberedWithNames[0].c_str();
}

void BTTaskDravonEntityRememberedEnemyDecorator::FillDebugInfo(BehaviourTreeInstance& ctx, char* label,
                                                               u32 labelCapacity, char* value,
                                                               u32 valueCapacity)
{
    MemoryTaskParts::CopyDebugText(label, labelCapacity, GetDebugValue());
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (agent == nullptr)
    {
        MemoryTaskParts::CopyDebugText(value, valueCapacity, GetDebugLabel());
        return;
    }
    // Written first, so that the field is blank and not left with earlier text when no entry is
    // chosen.
    MemoryTaskParts::CopyDebugText(value, valueCapacity, "");
    const DravonRememberedEntities* memory = nullptr;
    // Shows what the gate would take at this moment, which need not be the enemy the running
    // branch started with. ChooseEntry does not write target or destination.
    const i32 chosen = ChooseEntry(ctx, memory);
    if (chosen >= 0)
        MemoryTaskParts::CopyDebugText(value, valueCapacity,
                                       memory->entries[chosen].entity.Get()->GetName().c_str());
}

// ---- Is the target remembered ----

void BTTaskDravonEntityIsTargetRememberedDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityIsTargetRememberedDecorator>& builder)
{
    using T = BTTaskDravonEntityIsTargetRememberedDecorator;
    builder.Add("InvertCondition", &T::m_invertCondition, 0, "Przepuszcza, gdy cel nie jest zapamietany");
}

i32 BTTaskDravonEntityIsTargetRememberedDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    // The target of the condition phase, so below a gate that has just proposed an enemy the
    // question is about that enemy.
    const DravonGameEntity* target = GetTaskTarget(ctx, DravonTaskPhase::Condition);
    const DravonRememberedEntities* memory =
        agent != nullptr ? GetRememberedEnemiesVariable(agent->GetAIBlackboard()) : nullptr;
    // The null test on the target matters for the search as well: an entry whose entity was
    // destroyed gives null and would match a null target. No target also fails the inverted gate.
    if (target == nullptr || memory == nullptr)
        return kBehaviourFailure;
    bool remembered = false;
    // Any entry for the target is enough; the name it was remembered under plays no part.
    for (const DravonRememberedEntity& entry : memory->entries)
        remembered = remembered || entry.entity.Get() == target;
    return DravonGateResult(remembered, m_invertCondition);
}
