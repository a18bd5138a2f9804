/*
 * Gates behaviour-tree branches on what the agent hears, sees and remembers. In each of the three
 * decorators, Condition filters the hearing and sight lists on the agent's blackboard, proposes a
 * chosen target in the condition variables and notes it in the per-agent task data. Start hands
 * that choice to the run variables or, for the sensor condition, optionally to the agent's memory;
 * OnConditionFailed puts saved values back. Start therefore depends on an earlier Condition.
 * Entities and sounds are held there by weak pointers, which are resolved again at each use
 * because they may die between calls.
 */
#include "game/bt/tasks/SensorTasks.h"

#include "core/log/GameConsole.h"
#include "core/math/Matrix.h"
#include "game/bt/DravonTaskBoundReads.h"
#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/characters/DravonHearingTarget.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/characters/DravonSightTarget.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEvents.h"
#include "game/shelter/DravonSoundEntry.h"

#include <algorithm>
#include <cstdio>

static const DravonTaskRegistration<BTTaskDravonEntitySensorConditionDecorator> s_sensorConditionRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityIsRememberedEnemyInSightDecorator>
    s_rememberedEnemyInSightRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityIsTaggedEntityInSightDecorator>
    s_taggedEntityInSightRegistration;

namespace SensorTaskHelpers
{
// Goes with the parameters that are read through the ReadBound helpers. Parameters registered with
// flags 0 are read straight from their members, so moving one from one group to the other means
// changing both its registration and its read.
constexpr u32 kSensorInput = kBehaviourPropertyListenable;

// The sensor condition's parameters as one evaluation reads them (bound or
// stored); negative minimums already raised to 0.
struct SensorParameters
{
    // A minimum of 0 asks nothing of its list: an empty list meets it, and no target from that
    // list is handed over.
    i32 atLeastVisibleEnemies = 0;
    // In world units; any negative value means no limit, while 0 admits only a target with exactly
    // the agent's x and z.
    float maxDistToVisibleEnemies = -1.0f;
    i32 atLeastHeardEnemies = 0;
    float maxDistToHeardEnemies = -1.0f;
    bool saveLastHeardPos = false;
    bool saveLastSightedPos = false;
    // Demands the state kHeard of a sound and kInSight of a seen entity; when false, entries the
    // sensor still lists in other states count as well.
    bool onlyActiveTargets = true;
    // When false, a seen target must also have a live observer (SensorIsSpotted). Sounds are not
    // subject to this test.
    bool ignoreCovers = false;
    NameString targetTag;
    NameString soundTag;
    // Read by Execute only. When false, a started branch is not checked against the sensor lists
    // again.
    bool breakOnTargetOutOfRange = false;
    // Admits only entries whose updates counter is still 0. This depends on the age of the entry,
    // unlike firstTimePerTarget below, which depends on whether a branch has already started on
    // it.
    bool firstTime = false;
    DynarraySafe<NameString> additionalTargetTags;
    DynarraySafe<NameString> excludeTargetTags;
    bool filterOutDeadBodies = true;
    // When set, the choice goes to the agent's memory under this name; the destination and attack
    // target variables, run and condition alike, are then not pointed at it.
    NameString saveAsRememberedEntityName;
    bool sameGroupAsMine = false;
    // Rejects entries whose handled flag is set. Start sets that flag, not Condition, so an entry
    // that passed the gate without a start can still be chosen later.
    bool firstTimePerTarget = false;

    // A heard or seen target is handed over only when its list had to yield
    // at least one passing entry.
    bool HandsOverHeard() const { return saveLastHeardPos && atLeastHeardEnemies > 0; }
    bool HandsOverSeen() const { return saveLastSightedPos && atLeastVisibleEnemies > 0; }
};

// The tag test: with a target tag or further tags given, the entity carries
// one of them (an empty name is carried by nobody); then none of the
// excluded tags.
bool SensorPassesTags(const SensorParameters& p, const DravonGameEntity& entity)
{
    // The list is tested for being empty, not for holding usable names: with no target tag and
    // further tags {""}, the test is on and nobody is admitted. With target tag "guard", further
    // tags {"dog"} and excluded tag "ally", an entity tagged "dog" passes, but one tagged both
    // "dog" and "ally" does not.
    if (!p.targetTag.IsEmpty() || !p.additionalTargetTags.IsEmpty())
    {
        bool admitted = !p.targetTag.IsEmpty() && entity.HasTagName(p.targetTag);
        for (i32 i = 0; !admitted && i < p.additionalTargetTags.Size(); ++i)
            admitted = !p.additionalTargetTags[i].IsEmpty() && entity.HasTagName(p.additionalTargetTags[i]);
        if (!admitted)
            return false;
    }
    // Runs even when no admitting tags were given, so exclusions work on their own. Empty names
    // are skipped and exclude nobody.
    for (i32 i = 0; i < p.excludeTargetTags.Size(); ++i)
    {
        if (!p.excludeTargetTags[i].IsEmpty() && entity.HasTagName(p.excludeTargetTags[i]))
            return false;
    }
    return true;
}

// The group test: the entity's personal record shares a group tag (exact
// name) with the agent's; an entity without group tags never passes.
bool SensorSharesGroup(const DravonPersonalInfo& own, DravonGameEntity& entity)
{
    // A fresh record for each entity, filled in by the handlers of the event. If nothing fills it,
    // the group list stays as constructed. The payload is a local, so it must not be kept by a
    // handler after the call.
    DravonPersonalInfo other;
    entity.SendGameEvent(DRAVON_EVENT_GETPERSONALINFO, &other, false);
    for (i32 i = 0; i < other.m_groupTags.Size(); ++i)
    {
        // An agent without group tags matches nobody, since this inner loop then never runs.
        for (i32 j = 0; j < own.m_groupTags.Size(); ++j)
        {
            if (other.m_groupTags[i] == own.m_groupTags[j])
                return true;
        }
    }
    return false;
}

// The range test in the side view's x/z plane (the depth y ignored), the
// boundary inside; a negative range passes everything.
bool SensorInRange(const Vector& position, const Vector& origin, float range)
{
    // Must come before the squared comparison: squaring would turn a range of -1 into 1 and limit
    // what is meant to be unlimited.
    if (range < 0.0f)
        return true;
    // Comparing squares avoids a square root. With range 5, a target 3 away in x and 4 in z gives
    // 9 + 16 = 25 against 25 and passes, whatever its y.
    return SquaredDistanceXZ(position, origin) <= range * range;
}

// Whether some live sensor has the entity spotted outside cover.
bool SensorIsSpotted(const DravonGameEntity& entity)
{
    const DynarraySafe<SafePointer<DravonGameEntity>>& observers = entity.GetObservers();
    for (i32 i = 0; i < observers.Size(); ++i)
    {
        // One live observer is enough, and it need not be the agent being evaluated. Entries whose
        // observer has died are skipped, so a list of nothing but dead observers counts as not
        // spotted.
        if (observers[i].Get() != nullptr)
            return true;
    }
    return false;
}


// Saves the condition set in `savedDestination` / `savedTarget`, then (when
// `write`) proposes `target` at `position` in it.
void SensorProposeTarget(AIBlackboard& blackboard, DravonGoToDestination& savedDestination,
                         SafePointer<DravonGameEntity>& savedTarget, DravonGameEntity* target,
                         const Vector& position, bool write)
{
    if (DravonGoToDestination* destination =
            GetGoToDestinationVariable(blackboard, kBlackboardConditionGoToDestination))
    {
        // Copied before PointAt changes the variable; in the other order the saved value would be
        // the proposal itself. The copy is also made when `write` is false, so the saved set then
        // equals what is still in place.
        savedDestination = *destination;
        if (write)
            destination->PointAt(position, false);
    }
    // Handled apart from the destination: if one variable cannot be had, the other is still saved
    // and written, and the saved half of the missing one keeps its earlier content.
    if (DravonBlackboardEntity* condition = GetEntityVariable(blackboard, kBlackboardConditionAttackTarget))
    {
        savedTarget = condition->entity;
        if (write)
            condition->entity = SafePointer<DravonGameEntity>(target);
    }
}

// Puts back a saved condition set when it had held a (still live) target.
// `forget` drops the saved target afterwards.
void SensorRestoreProposal(AIBlackboard& blackboard, const DravonGoToDestination& savedDestination,
                           SafePointer<DravonGameEntity>& savedTarget, bool forget)
{
    // The saved target decides for both variables. If it is null or has died, the destination is
    // left alone too, so the pair is put back together or not at all.
    if (savedTarget.Get() == nullptr)
        return;
    if (DravonGoToDestination* destination =
            GetGoToDestinationVariable(blackboard, kBlackboardConditionGoToDestination))
        *destination = savedDestination;
    if (DravonBlackboardEntity* condition = GetEntityVariable(blackboard, kBlackboardConditionAttackTarget))
        condition->entity = savedTarget;
    // An emptied target makes the next call return at the top, so a further failure without a new
    // proposal in between does not write old values over the condition set again.
    if (forget)
        savedTarget = SafePointer<DravonGameEntity>();
}

// Files `entity` in the agent's memory under `name` at its current
// position: an entry of the same entity and name is moved, otherwise one is
// added (logged).
void SensorRemember(AIBlackboard& blackboard, DravonGameEntity& entity, const NameString& name)
{
    // The accessor answers null when the variable cannot be had; the entity is then silently not
    // remembered.
    DravonRememberedEntities* memory = GetRememberedEnemiesVariable(blackboard);
    if (memory == nullptr)
        return;
    const Vector position = entity.GetGlobalPosition();
    for (i32 i = 0; i < memory->entries.Size(); ++i)
    {
        DravonRememberedEntity& entry = memory->entries[i];
        // Entity and name together form the key. One entity filed as "enemy" and then as "thief"
        // has two entries, and remembering it again as "enemy" moves only the first.
        if (entry.entity.Get() == &entity && entry.rememberedAs == name)
        {
            entry.position = position;
            return;
        }
    }
    // Reached when no entry matched. Nothing here removes entries, so those of dead entities stay
    // in the list, and code that walks it has to check the weak pointer.
    DravonRememberedEntity entry;
    entry.entity = SafePointer<DravonGameEntity>(&entity);
    entry.position = position;
    entry.rememberedAs = name;
    memory->entries.Add(entry);
    GameConsole::PrintMessage(0, kChannelGeneral, "Remembering enemy with name: %s as: %s at: %f %f %f",
                              entity.GetName().c_str(), name.c_str(), static_cast<double>(position.x),
                              static_cast<double>(position.y), static_cast<double>(position.z));
}

// The run set takes the chosen target over: into the memory under the
// remembered name, else as destination and attack target.
void SensorCommitTarget(AIBlackboard& blackboard, const SensorParameters& p, DravonGameEntity* entity,
                        const Vector& position)
{
    // Start passes the source of a sound, which may have died since the evaluation; in that case
    // neither the memory nor the run variables change.
    if (entity == nullptr)
        return;
    if (!p.saveAsRememberedEntityName.IsEmpty())
    {
        // `position` is not used on this path: SensorRemember takes the entity's own current
        // position, which for a sound can differ from where it was heard.
        SensorRemember(blackboard, *entity, p.saveAsRememberedEntityName);
        return;
    }
    // The run destination is set with true, while the condition destination is set with false
    // wherever this file points it; keep the two apart when adding a call.
    if (DravonGoToDestination* destination =
            GetGoToDestinationVariable(blackboard, kBlackboardGoToDestination))
        destination->PointAt(position, true);
    if (DravonBlackboardEntity* target = GetEntityVariable(blackboard, kBlackboardAttackTarget))
        target->entity = SafePointer<DravonGameEntity>(entity);
}

// The sight decorators' run: both sets point at the started target at
// `position`.
void InSightCommit(AIBlackboard& blackboard, DravonGameEntity* target, const Vector& position)
{
    // Run and condition sets are written with the same point and target, so after a start the two
    // agree even if the target moved after it was proposed.
    if (DravonGoToDestination* run = GetGoToDestinationVariable(blackboard, kBlackboardGoToDestination))
        run->PointAt(position, true);
    if (DravonGoToDestination* condition =
            GetGoToDestinationVariable(blackboard, kBlackboardConditionGoToDestination))
        condition->PointAt(position, false);
    for (const char* name : {kBlackboardAttackTarget, kBlackboardConditionAttackTarget})
    {
        if (DravonBlackboardEntity* variable = GetEntityVariable(blackboard, name))
            variable->entity = SafePointer<DravonGameEntity>(target);
    }
}

// Whether `names` is empty or holds `name`.
bool InSightNameAllowed(const DynarraySafe<NameString>& names, const NameString& name)
{
    // An empty list means no restriction here. InSightCarriesOneOf below treats an empty list the
    // opposite way and finds nothing.
    if (names.IsEmpty())
        return true;
    for (i32 i = 0; i < names.Size(); ++i)
    {
        if (names[i] == name)
            return true;
    }
    return false;
}

// The first memory entry of a live entity equal to `entity` filed under an
// allowed name; null when none.
const DravonRememberedEntity* InSightFindMemory(const DravonRememberedEntities& memory,
                                                const DynarraySafe<NameString>& names,
                                                const DravonGameEntity* entity)
{
    // Needed for correctness, not just speed: an entry whose entity has died also resolves to
    // null, so a null argument would otherwise match the first dead entry.
    if (entity == nullptr)
        return nullptr;
    for (i32 i = 0; i < memory.entries.Size(); ++i)
    {
        const DravonRememberedEntity& entry = memory.entries[i];
        // The name is part of the match, so an entity filed first as "thief" and later as "enemy"
        // is found through its second entry when only "enemy" is allowed. The returned address
        // points into the memory's list and must not be used after that list changes.
        if (entry.entity.Get() == entity && InSightNameAllowed(names, entry.rememberedAs))
            return &entry;
    }
    return nullptr;
}

// Whether the entity carries at least one non-empty name from the list; an empty list therefore
// matches no entity.
bool InSightCarriesOneOf(const DravonGameEntity& entity, const DynarraySafe<NameString>& tags)
{
    for (i32 i = 0; i < tags.Size(); ++i)
    {
        if (!tags[i].IsEmpty() && entity.HasTagName(tags[i]))
            return true;
    }
    return false;
}

// The live source of a heard entry whose sound still sounds; null otherwise.
DravonGameEntity* HeardSourceOf(const DravonHearingTarget& entry)
{
    // Two weak links are followed, entry to sound and sound to source. A non-null result thus
    // proves that the sound is alive too, and callers rely on this when they read the sound's name
    // or position without a test of their own.
    const DravonSoundEntry* sound = entry.sound.Get();
    return sound != nullptr ? sound->Source.Get() : nullptr;
}

} // namespace SensorTaskHelpers

// ---- Sensor condition ----

void BTTaskDravonEntitySensorConditionDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntitySensorConditionDecorator>& builder)
{
    using T = BTTaskDravonEntitySensorConditionDecorator;
    using SensorTaskHelpers::kSensorInput;
    // ReadParameters looks these parameters up by the same literals, so each name registered here
    // with kSensorInput has to match its read there.
    builder.Add("AtLeastVisibleEnemies", &T::m_atLeastVisibleEnemies, kSensorInput,
                "Najmniejsza liczba widzianych celow");
    builder.Add("MaxDistToVisibleEnemies", &T::m_maxDistToVisibleEnemies, kSensorInput,
                "Zasieg widzianych celow w plaszczyznie x-z; ujemny bez limitu");
    builder.Add("AtLeastHeardEnemies", &T::m_atLeastHeardEnemies, kSensorInput,
                "Najmniejsza liczba slyszanych dzwiekow");
    builder.Add("MaxDistToHeardEnemies", &T::m_maxDistToHeardEnemies, kSensorInput,
                "Zasieg slyszanych dzwiekow w plaszczyznie x-z; ujemny bez limitu");
    builder.Add("SaveLastHeardPos", &T::m_saveLastHeardPos, kSensorInput,
                "Przekazuje wybrany dzwiek (pozycje i zrodlo) galezi");
    builder.Add("SaveLastSightedPos", &T::m_saveLastSightedPos, kSensorInput,
                "Przekazuje wybrany widziany cel (pozycje i postac) galezi");
    builder.Add("OnlyActiveTargets", &T::m_onlyActiveTargets, kSensorInput,
                "Licza sie tylko cele postrzegane teraz");
    builder.Add("IgnoreCovers", &T::m_ignoreCovers, kSensorInput, "Licza sie tez cele w ukryciu");
    builder.Add("TargetTag", &T::m_targetTag, kSensorInput, "Tag, ktory musi miec cel");
    builder.Add("SoundTag", &T::m_soundTag, kSensorInput, "Tag, ktory musi miec dzwiek");
    builder.Add("BreakOnTargetOutOfRange", &T::m_breakOnTargetOutOfRange, kSensorInput,
                "Przerywa galaz, gdy wybrany cel wypadnie z list czujnika");
    builder.Add("FirstTime", &T::m_firstTime, kSensorInput,
                "Licza sie tylko wpisy z ostatniej aktualizacji czujnika");
    builder.Add("AdditionalTargetTags", &T::m_additionalTargetTags, kSensorInput,
                "Dalsze tagi, z ktorych kazdy dopuszcza cel");
    builder.Add("ExcludeTargetTags", &T::m_excludeTargetTags, kSensorInput, "Tagi wykluczajace cel");
    // Flags 0, as for "SameGroupAsMine": ReadParameters copies these two from their members and
    // does not ask for a bound value.
    builder.Add("FilterOutDeadBodies", &T::m_filterOutDeadBodies, 0, "Martwe cele sie nie licza");
    builder.Add("SaveAsRememberedEntityName", &T::m_saveAsRememberedEntityName, kSensorInput,
                "Zapamietuje cel pod ta nazwa zamiast ustawiac go jako cel");
    builder.Add("SameGroupAsMine", &T::m_sameGroupAsMine, 0,
                "Licza sie tylko cele z co najmniej jednym wspolnym tagiem grupy");
    builder.Add("FirstTimePerTarget", &T::m_firstTimePerTarget, kSensorInput,
                "Kazdy wpis czujnika uruchamia galaz tylko raz");
}

// Called anew by Condition, Start and Execute, so a bound variable that changes between those
// calls changes the parameters too. What must survive from the evaluation is kept in the task data
// instead.
void BTTaskDravonEntitySensorConditionDecorator::ReadParameters(BehaviourTreeInstance& ctx,
                                                                SensorTaskHelpers::SensorParameters& p) const
{
    // A negative minimum such as -3 becomes 0, so it behaves as no demand.
    p.atLeastVisibleEnemies =
        std::max(0, ReadBoundInt(*this, &ctx, "AtLeastVisibleEnemies", m_atLeastVisibleEnemies));
    p.maxDistToVisibleEnemies =
        ReadBoundFloat(*this, &ctx, "MaxDistToVisibleEnemies", m_maxDistToVisibleEnemies);
    p.atLeastHeardEnemies =
        std::max(0, ReadBoundInt(*this, &ctx, "AtLeastHeardEnemies", m_atLeastHeardEnemies));
    p.maxDistToHeardEnemies = ReadBoundFloat(*this, &ctx, "MaxDistToHeardEnemies", m_maxDistToHeardEnemies);
    p.saveLastHeardPos = ReadBoundBool(*this, &ctx, "SaveLastHeardPos", m_saveLastHeardPos);
    p.saveLastSightedPos = ReadBoundBool(*this, &ctx, "SaveLastSightedPos", m_saveLastSightedPos);
    p.onlyActiveTargets = ReadBoundBool(*this, &ctx, "OnlyActiveTargets", m_onlyActiveTargets);
    p.ignoreCovers = ReadBoundBool(*this, &ctx, "IgnoreCovers", m_ignoreCovers);
    p.targetTag = ReadBoundName(*this, &ctx, "TargetTag", m_targetTag);
    p.soundTag = ReadBoundName(*this, &ctx, "SoundTag", m_soundTag);
    p.breakOnTargetOutOfRange =
        ReadBoundBool(*this, &ctx, "BreakOnTargetOutOfRange", m_breakOnTargetOutOfRange);
    p.firstTime = ReadBoundBool(*this, &ctx, "FirstTime", m_firstTime);
    ReadBoundNameList(*this, &ctx, "AdditionalTargetTags", m_additionalTargetTags, p.additionalTargetTags);
    ReadBoundNameList(*this, &ctx, "ExcludeTargetTags", m_excludeTargetTags, p.excludeTargetTags);
    p.filterOutDeadBodies = m_filterOutDeadBodies;
    p.saveAsRememberedEntityName =
        ReadBoundName(*this, &ctx, "SaveAsRememberedEntityName", m_saveAsRememberedEntityName);
    p.sameGroupAsMine = m_sameGroupAsMine;
    p.firstTimePerTarget = ReadBoundBool(*this, &ctx, "FirstTimePerTarget", m_firstTimePerTarget);
}

// Both lists must satisfy their minimums. Hearing is judged first and sight second, and the heard
// proposal is made before sight is looked at. Within each list the last passing entry is the one
// chosen.
i32 BTTaskDravonEntitySensorConditionDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    using namespace SensorTaskHelpers;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (agent == nullptr)
        return kBehaviourFailure;
    AIBlackboard& blackboard = agent->GetAIBlackboard();
    BTTaskDravonEntitySensorConditionDecoratorData* data = TaskData(ctx, base);
    SensorParameters p;
    ReadParameters(ctx, p);

    // The agent's own record serves only the group test; asked for it alone,
    // so that a gate without it does not query (and log about) the agent's
    // personality on every update.
    DravonPersonalInfo own;
    if (p.sameGroupAsMine)
        agent->SendGameEvent(DRAVON_EVENT_GETPERSONALINFO, &own, false);
    const Vector origin = agent->GetGlobalPosition();

    // Fetched even when no heard target is asked for, so an unreadable hearing variable fails the
    // gate whatever the parameters say.
    const DravonHearingTargets* hearing = GetHearingTargetsVariable(blackboard);
    if (hearing == nullptr)
        return kBehaviourFailure;
    // Holds list positions rather than addresses: the position of the chosen entry goes into the
    // task data, where Start uses it to find the entry again.
    Dynarray<i32> heard;
    for (i32 i = 0; i < hearing->targets.Size(); ++i)
    {
        const DravonHearingTarget& entry = hearing->targets[i];
        const DravonSoundEntry* sound = entry.sound.Get();
        // A sound with no live source is dropped even when no tags are asked for, so such sounds
        // never count towards the minimum.
        DravonGameEntity* source = HeardSourceOf(entry);
        if (source == nullptr || !SensorPassesTags(p, *source))
            continue;
        // Placed after the tag test because it sends an event to the source; sources already
        // rejected are not queried.
        if (p.sameGroupAsMine && !SensorSharesGroup(own, *source))
            continue;
        // `sound` cannot be null here, since a live source was found through it.
        if (!p.soundTag.IsEmpty() && !(sound->Name == p.soundTag))
            continue;
        if ((p.firstTime && entry.updates != 0) ||
            (p.onlyActiveTargets && entry.state != DravonHearingTarget::kHeard) ||
            (p.firstTimePerTarget && entry.handled))
            continue;
        // Measured to where the sound is, not to where its source stands now.
        if (SensorInRange(sound->Position, origin, p.maxDistToHeardEnemies))
            heard.Add(i);
    }
    // Too few passing entries fail the gate before anything is proposed. With a minimum of 2,
    // passing positions {0, 3} go on and {3} alone fails.
    if (heard.Size() < p.atLeastHeardEnemies)
        return kBehaviourFailure;
    // With a remembered name the proposal calls below only save the condition set and do not write
    // to it.
    const bool remember = !p.saveAsRememberedEntityName.IsEmpty();
    if (p.HandsOverHeard())
    {
        // HandsOverHeard requires a minimum of at least 1 and the size test above has been met, so
        // the list is not empty. Passing positions {0, 2, 3} choose 3.
        const i32 index = heard[heard.Size() - 1];
        DravonSoundEntry* sound = hearing->targets[index].sound.Get();
        DravonGameEntity* source = sound->Source.Get();
        SensorProposeTarget(blackboard, data->savedConditionGoToDestination, data->savedConditionAttackTarget,
                            source, sound->Position, !remember);
        // Sound, source and list position are all kept: the position lets Start find the entry
        // quickly, and the sound lets it confirm that the entry is still the same one.
        data->heardSound = SafePointer<DravonSoundEntry>(sound);
        data->heardEntity = SafePointer<DravonGameEntity>(source);
        data->heardIndex = index;
        data->heardChosen = true;
    }

    // Also required when no visible target is asked for, just like the hearing list.
    const DravonSightTargets* sight = GetSightTargetsVariable(blackboard);
    if (sight == nullptr)
        return kBehaviourFailure;
    Dynarray<i32> seen;
    for (i32 i = 0; i < sight->targets.Size(); ++i)
    {
        const DravonSightTarget& entry = sight->targets[i];
        DravonGameEntity* target = entry.entity.Get();
        // The null test has to stay first, as the later tests in this chain dereference the
        // target.
        if (target == nullptr || (p.firstTime && entry.updates != 0) ||
            (p.filterOutDeadBodies && target->IsDead()) || !SensorPassesTags(p, *target))
            continue;
        // State and cover are separate demands: an entry may be in sight for the agent and still
        // be rejected because the target has no live observer.
        if ((p.onlyActiveTargets && entry.state != DravonSightTarget::kInSight) ||
            (!p.ignoreCovers && !SensorIsSpotted(*target)))
            continue;
        // The group test sends an event to each target that gets this far, so the tests on state,
        // tags and cover run before it.
        if ((p.sameGroupAsMine && !SensorSharesGroup(own, *target)) ||
            (p.firstTimePerTarget && entry.handled))
            continue;
        if (SensorInRange(target->GetGlobalPosition(), origin, p.maxDistToVisibleEnemies))
            seen.Add(i);
    }
    // A heard proposal may already stand in the condition set at this point; the values it
    // replaced are in the task data for OnConditionFailed.
    if (seen.Size() < p.atLeastVisibleEnemies)
        return kBehaviourFailure;
    if (p.HandsOverSeen())
    {
        const i32 index = seen[seen.Size() - 1];
        DravonGameEntity* target = sight->targets[index].entity.Get();
        // The position is the target's at evaluation time. Start asks for it again, so the run
        // destination follows a target that has moved meanwhile.
        SensorProposeTarget(blackboard, data->savedConditionGoToDestination, data->savedConditionAttackTarget,
                            target, target->GetGlobalPosition(), !remember);
        data->seenEntity = SafePointer<DravonGameEntity>(target);
        data->seenIndex = index;
        data->seenChosen = true;
    }
    return kBehaviourSuccess;
}

// The saved target is dropped after it is put back, so repeated failures restore one proposal at
// most once. Without a blackboard nothing is restored and the saved values stay.
void BTTaskDravonEntitySensorConditionDecorator::OnConditionFailed(BehaviourTreeInstance& ctx, u32 base)
{
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    BTTaskDravonEntitySensorConditionDecoratorData* data = TaskData(ctx, base);
    if (blackboard != nullptr)
        SensorTaskHelpers::SensorRestoreProposal(*blackboard, data->savedConditionGoToDestination,
                                                 data->savedConditionAttackTarget, true);
}

// Turns the evaluation's choice into run state: marks the entry as handled if asked, then commits
// the target. It returns running on every path, even without a blackboard or when the chosen
// target has died; ending the branch is left to Execute.
i32 BTTaskDravonEntitySensorConditionDecorator::Start(BehaviourTreeInstance& ctx, u32 base)
{
    using namespace SensorTaskHelpers;
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    if (blackboard == nullptr)
        return kBehaviourRunning;
    BTTaskDravonEntitySensorConditionDecoratorData* data = TaskData(ctx, base);
    SensorParameters p;
    ReadParameters(ctx, p);

    // The chosen entries are marked only while they still hold what was
    // chosen: the lists may have changed since the evaluation.
    if (p.HandsOverHeard() && data->heardChosen)
    {
        DravonSoundEntry* sound = data->heardSound.Get();
        DravonHearingTargets* hearing = GetHearingTargetsVariable(*blackboard);
        // Position and identity are both checked. If position 3 was chosen and the list now has
        // two entries, the bounds test stops the access; if another sound has moved into position
        // 3, the comparison keeps that one from being marked in its place.
        if (p.firstTimePerTarget && sound != nullptr && hearing != nullptr && data->heardIndex >= 0 &&
            data->heardIndex < hearing->targets.Size() &&
            hearing->targets[data->heardIndex].sound.Get() == sound)
            hearing->targets[data->heardIndex].handled = true;
        // Remembering needs only the source; the destination needs the sound.
        if (sound != nullptr || !p.saveAsRememberedEntityName.IsEmpty())
            SensorCommitTarget(*blackboard, p, data->heardEntity.Get(),
                               sound != nullptr ? sound->Position : Vector());
    }
    // Runs after the heard part, so when both are handed over as targets the seen one ends up in
    // the run variables. With a remembered name both are filed, one after the other.
    if (p.HandsOverSeen() && data->seenChosen)
    {
        DravonGameEntity* target = data->seenEntity.Get();
        DravonSightTargets* sight = GetSightTargetsVariable(*blackboard);
        // The same two checks as for sounds, with the entity as the identity to compare.
        if (p.firstTimePerTarget && target != nullptr && sight != nullptr && data->seenIndex >= 0 &&
            data->seenIndex < sight->targets.Size() && sight->targets[data->seenIndex].entity.Get() == target)
            sight->targets[data->seenIndex].handled = true;
        // A dead target commits nothing, as there is no position left to ask for.
        if (target != nullptr)
            SensorCommitTarget(*blackboard, p, target, target->GetGlobalPosition());
    }
    return kBehaviourRunning;
}

// Keeps the branch running while each chosen target still has an acceptable entry in its list.
// When both a heard and a seen target were chosen, losing either one fails the branch.
i32 BTTaskDravonEntitySensorConditionDecorator::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    using namespace SensorTaskHelpers;
    SensorParameters p;
    ReadParameters(ctx, p);
    // Without the break option this is the whole update: the lists are not read and the branch
    // keeps running.
    if (!p.breakOnTargetOutOfRange)
        return kBehaviourRunning;
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    if (blackboard == nullptr)
        return kBehaviourFailure;
    const BTTaskDravonEntitySensorConditionDecoratorData* data = TaskData(ctx, base);

    // Range, group and first-time filters are not asked again: a chosen
    // target that walks out of range but stays listed keeps the branch.
    if (data->heardChosen)
    {
        // The search is by source, not by sound: if the chosen sound ends but the same entity is
        // heard through another one that passes the filters, the branch goes on. A source that has
        // died leaves the loop unentered and `listed` false.
        const DravonGameEntity* chosen = data->heardEntity.Get();
        const DravonHearingTargets* hearing = GetHearingTargetsVariable(*blackboard);
        bool listed = false;
        for (i32 i = 0; chosen != nullptr && hearing != nullptr && !listed && i < hearing->targets.Size();
             ++i)
        {
            const DravonHearingTarget& entry = hearing->targets[i];
            const DravonSoundEntry* sound = entry.sound.Get();
            const DravonGameEntity* source = HeardSourceOf(entry);
            // The comparison must come first. `chosen` is non-null inside the loop, so equality
            // proves that the source and its sound are alive before the later terms read them.
            listed = source == chosen && (p.soundTag.IsEmpty() || sound->Name == p.soundTag) &&
                     SensorPassesTags(p, *source) &&
                     (!p.onlyActiveTargets || entry.state == DravonHearingTarget::kHeard);
        }
        if (!listed)
            return kBehaviourFailure;
    }
    // Only a heard target, or none at all, was chosen, and the part above has already passed; the
    // sight list has no say.
    if (!data->seenChosen)
        return kBehaviourRunning;
    const DravonGameEntity* chosen = data->seenEntity.Get();
    const DravonSightTargets* sight = GetSightTargetsVariable(*blackboard);
    // The null tests sit in the loop condition, so a dead target or an unreadable list falls
    // through to the failure below.
    for (i32 i = 0; chosen != nullptr && sight != nullptr && i < sight->targets.Size(); ++i)
    {
        const DravonSightTarget& entry = sight->targets[i];
        const DravonGameEntity* target = entry.entity.Get();
        // Equality with the non-null `chosen` guards the dereferences that follow. The dead-body,
        // tag, state and cover filters are asked again with the current parameters, so a target
        // that dies or loses its last observer can end the branch.
        if (target == chosen && !(p.filterOutDeadBodies && target->IsDead()) &&
            SensorPassesTags(p, *target) &&
            (!p.onlyActiveTargets || entry.state == DravonSightTarget::kInSight) &&
            (p.ignoreCovers || SensorIsSpotted(*target)))
            return kBehaviourRunning;
    }
    return kBehaviourFailure;
}

void BTTaskDravonEntitySensorConditionDecorator::FillDebugInfo(BehaviourTreeInstance& ctx, char* label,
                                                               u32 labelCapacity, char* value,
                                                               u32 valueCapacity)
{
    FillAttackTargetDebugInfo(ctx, label, labelCapacity, value, valueCapacity);
}

// ---- The sight decorators' run ----

template <class T> void DravonInSightDecoratorTask::RegisterSearchFlags(RTTIClassBuilder<T>& builder)
{
    // The `.template` is required because the builder's type depends on T. As the body lives in
    // this source file, a class that calls it from another one would need an explicit
    // instantiation here.
    builder.template Add<bool>("InSight", &T::m_inSight, 0, "Szuka wsrod widzianych celow");
    builder.template Add<bool>("Heard", &T::m_heard, 0, "Szuka wsrod zrodel slyszanych dzwiekow");
    builder.template Add<bool>("OnlyActiveTargets", &T::m_onlyActiveTargets, 0,
                               "Widziane cele musza byc widoczne teraz");
}

// Passes false for `forget`, unlike the sensor condition, so each later failure writes the same
// saved values again for as long as the saved target lives.
void DravonInSightDecoratorTask::OnConditionFailed(BehaviourTreeInstance& ctx, u32 base)
{
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    DravonInSightDecoratorData* data = TaskData(ctx, base);
    // The saved values stay for later failures.
    if (blackboard != nullptr)
        SensorTaskHelpers::SensorRestoreProposal(*blackboard, data->savedConditionGoToDestination,
                                                 data->savedConditionAttackTarget, false);
}

// Fails when the candidate died between the evaluation and the start. The sensor condition differs
// here: its Start returns running even without a target.
i32 DravonInSightDecoratorTask::Start(BehaviourTreeInstance& ctx, u32 base)
{
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    DravonInSightDecoratorData* data = TaskData(ctx, base);
    DravonGameEntity* candidate = data->candidate.Get();
    if (blackboard == nullptr || candidate == nullptr)
        return kBehaviourFailure;
    // The started pair is copied from the candidate because Condition writes only the candidate; a
    // later evaluation can replace it without changing what the running branch started on.
    data->startedTarget = data->candidate;
    data->startedPosition = data->candidatePosition;
    // StartsAtRememberedPosition picks between the position noted at evaluation and the one the
    // candidate has now.
    SensorTaskHelpers::InSightCommit(*blackboard, candidate,
                                     StartsAtRememberedPosition() ? data->startedPosition
                                                                  : candidate->GetGlobalPosition());
    return kBehaviourRunning;
}

// Clears the started target whether or not the run was interrupted. The candidate is left in
// place.
void DravonInSightDecoratorTask::Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted)
{
    (void)interrupted;
    TaskData(ctx, base)->startedTarget = SafePointer<DravonGameEntity>();
}

// ---- Remembered enemy in sight ----

void BTTaskDravonEntityIsRememberedEnemyInSightDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityIsRememberedEnemyInSightDecorator>& builder)
{
    using T = BTTaskDravonEntityIsRememberedEnemyInSightDecorator;
    RegisterSearchFlags(builder);
    builder.Add("OnlyRememberedWithNames", &T::m_onlyRememberedWithNames, SensorTaskHelpers::kSensorInput,
                "Tylko postacie zapamietane pod tymi nazwami; pusta lista: wszystkie");
}

// Sight is searched before hearing and the first match in list order wins, whereas the sensor
// condition takes the last passing entry. The proposed position is the one stored in memory, not
// where the entity is now.
i32 BTTaskDravonEntityIsRememberedEnemyInSightDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    using namespace SensorTaskHelpers;
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    if (blackboard == nullptr)
        return kBehaviourFailure;
    const DravonRememberedEntities* memory = GetRememberedEnemiesVariable(*blackboard);
    // With nothing remembered no entity can match, so the sensor lists are not even fetched.
    if (memory == nullptr || memory->entries.IsEmpty())
        return kBehaviourFailure;
    DravonInSightDecoratorData* data = TaskData(ctx, base);
    DynarraySafe<NameString> names;
    ReadBoundNameList(*this, &ctx, "OnlyRememberedWithNames", m_onlyRememberedWithNames, names);

    // A switched-off search yields null, which keeps its loop from running; an unreadable variable
    // is treated the same way and does not fail the gate by itself.
    const DravonSightTargets* sight = m_inSight ? GetSightTargetsVariable(*blackboard) : nullptr;
    for (i32 i = 0; sight != nullptr && i < sight->targets.Size(); ++i)
    {
        const DravonSightTarget& entry = sight->targets[i];
        if (m_onlyActiveTargets && entry.state != DravonSightTarget::kInSight)
            continue;
        if (const DravonRememberedEntity* match = InSightFindMemory(*memory, names, entry.entity.Get()))
        {
            // A seen match proposes without keeping the replaced values.
            data->candidate = match->entity;
            data->candidatePosition = match->position;
            if (DravonGoToDestination* destination =
                    GetGoToDestinationVariable(*blackboard, kBlackboardConditionGoToDestination))
            {
                destination->PointAt(match->position, false);
            }
            if (DravonBlackboardEntity* condition =
                    GetEntityVariable(*blackboard, kBlackboardConditionAttackTarget))
                condition->entity = match->entity;
            return kBehaviourSuccess;
        }
    }
    // "OnlyActiveTargets" is not applied to sounds: an entry in any state matches as long as its
    // sound and source are alive.
    const DravonHearingTargets* hearing = m_heard ? GetHearingTargetsVariable(*blackboard) : nullptr;
    for (i32 i = 0; hearing != nullptr && i < hearing->targets.Size(); ++i)
    {
        if (const DravonRememberedEntity* match =
                InSightFindMemory(*memory, names, HeardSourceOf(hearing->targets[i])))
        {
            data->candidate = match->entity;
            data->candidatePosition = match->position;
            // Unlike the seen match, this one goes through SensorProposeTarget, so the replaced
            // values are saved for OnConditionFailed.
            SensorProposeTarget(*blackboard, data->savedConditionGoToDestination,
                                data->savedConditionAttackTarget, match->entity.Get(), match->position, true);
            return kBehaviourSuccess;
        }
    }
    return kBehaviourFailure;
}

// ---- Tagged entity in sight ----

void BTTaskDravonEntityIsTaggedEntityInSightDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityIsTaggedEntityInSightDecorator>& builder)
{
    using T = BTTaskDravonEntityIsTaggedEntityInSightDecorator;
    RegisterSearchFlags(builder);
    builder.Add("OnlyRememberedWithTags", &T::m_onlyRememberedWithTags, SensorTaskHelpers::kSensorInput,
                "Postac musi miec jeden z tych tagow; pusta lista nic nie znajduje");
}

// Picks the first seen entity with one of the tags and turns to sound sources only if there was
// none. The entity found need not be in the agent's memory.
i32 BTTaskDravonEntityIsTaggedEntityInSightDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    using namespace SensorTaskHelpers;
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    if (blackboard == nullptr)
        return kBehaviourFailure;
    // The memory is not otherwise used, but an empty one fails the gate.
    const DravonRememberedEntities* memory = GetRememberedEnemiesVariable(*blackboard);
    if (memory == nullptr || memory->entries.IsEmpty())
        return kBehaviourFailure;
    DravonInSightDecoratorData* data = TaskData(ctx, base);
    DynarraySafe<NameString> tags;
    ReadBoundNameList(*this, &ctx, "OnlyRememberedWithTags", m_onlyRememberedWithTags, tags);

    DravonGameEntity* winner = nullptr;
    const DravonSightTargets* sight = m_inSight ? GetSightTargetsVariable(*blackboard) : nullptr;
    // The winner test in the loop condition stops the search at the first match, so the order of
    // the sight list decides between several tagged entities.
    for (i32 i = 0; winner == nullptr && sight != nullptr && i < sight->targets.Size(); ++i)
    {
        const DravonSightTarget& entry = sight->targets[i];
        DravonGameEntity* target = entry.entity.Get();
        // The null test guards the tag lookup that follows, since an entry can outlast its entity.
        if (target != nullptr && (!m_onlyActiveTargets || entry.state == DravonSightTarget::kInSight) &&
            InSightCarriesOneOf(*target, tags))
            winner = target;
    }
    // With a seen winner the hearing variable is not fetched at all, and the loop below does not
    // run.
    const DravonHearingTargets* hearing =
        winner == nullptr && m_heard ? GetHearingTargetsVariable(*blackboard) : nullptr;
    for (i32 i = 0; winner == nullptr && hearing != nullptr && i < hearing->targets.Size(); ++i)
    {
        DravonGameEntity* source = HeardSourceOf(hearing->targets[i]);
        if (source != nullptr && InSightCarriesOneOf(*source, tags))
            winner = source;
    }
    if (winner == nullptr)
        return kBehaviourFailure;
    // Only the candidate is noted. candidatePosition is not written by this search, so it does not
    // describe the winner.
    data->candidate = SafePointer<DravonGameEntity>(winner);
    // Proposes where the winner is now, since this search has no remembered position to offer, and
    // saves the replaced values for seen and heard winners alike.
    SensorProposeTarget(*blackboard, data->savedConditionGoToDestination, data->savedConditionAttackTarget,
                        winner, winner->GetGlobalPosition(), true);
    return kBehaviourSuccess;
}
