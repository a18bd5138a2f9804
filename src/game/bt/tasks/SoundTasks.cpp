/*
 * Four behaviour tree tasks turn their settings into sounds, and each does all its work in Start.
 * Two of them play entries of the sound table through PlayTreeSound, which fixes channel, delay
 * and volume for both; one stops such a sound again, and one starts a gameplay sound in the
 * running scene instead. The starting and the stopping task share no state but an int variable on
 * the agent's blackboard: the first writes the sound id there, the second reads it and resets it
 * to 0. The two nodes must therefore name the same variable, and the start has to run first.
 */
#include "game/bt/tasks/SoundTasks.h"

#include "audio/SoundEngine.h"
#include "audio/SoundEntriesContainer.h"
#include "game/bt/DravonTaskBoundReads.h"
#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/DravonTaskVariables.h"
#include "game/entities/DravonGameEntity.h"
#include "game/shelter/DravonScene.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "scene/entities/Entity.h"

// Nothing refers to these objects by name; constructing them during static initialisation is their
// whole use here. A task class added to this file needs one as well.
static const DravonTaskRegistration<BTTaskDravonStartSoundFX> s_startSoundFXRegistration;
static const DravonTaskRegistration<BTTaskDravonStopSoundFX> s_stopSoundFXRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityPlaySoundFromTable> s_playSoundFromTableRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityMakeSound> s_makeSoundRegistration;

namespace SoundTaskParts
{
// Given to the properties that Start reads through ReadBoundName. Properties registered with 0 are
// read straight from their member, so a binding on them would not be looked at.
constexpr u32 kSoundIdInput = kBehaviourPropertyListenable;
// Tree sounds play on the default channel, at once, at the entry's volume.
constexpr i32 kTreeSoundChannel = 0;
constexpr float kTreeSoundStartDelay = 0.0f;
constexpr float kTreeSoundVolume = 1.0f;
// A stopped tree sound ends at once.
constexpr float kStopFadeSeconds = 0.0f;

// Plays the entry `name` at `owner` (null: without position) with the tag
// filter `tags` (null: none); the sound id, 0 when nothing played.
u32 PlayTreeSound(const NameString& name, SoundSourceOwner* owner, const DynarraySafe<NameString>* tags)
{
    return SoundEntriesContainer::PlaySoundEntry(name.c_str(), owner, kTreeSoundChannel, kTreeSoundStartDelay,
                                                 kTreeSoundVolume, tags, 0);
}
} // namespace SoundTaskParts

// ---- Sound entries ----

void BTTaskDravonStartSoundFX::RegisterRTTI(RTTIClassBuilder<BTTaskDravonStartSoundFX>& builder)
{
    using T = BTTaskDravonStartSoundFX;
    builder.Add("SoundId", &T::m_soundId, SoundTaskParts::kSoundIdInput, "Nazwa wpisu w tabeli dzwiekow");
    builder.Add("MountToEntity", &T::m_mountToEntity, 0,
                "Nazwa encji, na ktorej gra dzwiek (puste: bez pozycji)");
    builder.Add("RememberSoundAs", &T::m_rememberSoundAs, 0,
                "Zmienna blackboardu, w ktorej zapamietac identyfikator dzwieku (puste: nie zapamietuje)");
}

// The sound starts before the variable is looked up, so a failure result does not mean silence:
// the sound may be playing with its id stored nowhere.
i32 BTTaskDravonStartSoundFX::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    // An unknown name is no entity: the sound plays without position (a
    // positional entry then logs and plays nothing).
    SoundSourceOwner* owner = nullptr;
    if (!m_mountToEntity.IsEmpty())
        owner = GetEntityManager().FindEntityByName(m_mountToEntity.c_str());
    // The string "SoundId" repeats the name given in RegisterRTTI; renaming the property means
    // changing both.
    const u32 id = SoundTaskParts::PlayTreeSound(ReadBoundName(*this, &ctx, "SoundId", m_soundId), owner, nullptr);
    if (m_rememberSoundAs.IsEmpty())
        return kBehaviourSuccess;
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    // The variable is a signed int while ids are unsigned. The casts here and in the stop task
    // undo each other, so an id such as 0x80000001 is held as a negative number and comes back
    // unchanged. A start that played nothing stores 0 over an older id.
    i32* remembered = blackboard != nullptr ? GetIntObjectVariable(*blackboard, m_rememberSoundAs.c_str()) : nullptr;
    if (remembered == nullptr)
        return kBehaviourFailure;
    *remembered = static_cast<i32>(id);
    return kBehaviourSuccess;
}

void BTTaskDravonStopSoundFX::RegisterRTTI(RTTIClassBuilder<BTTaskDravonStopSoundFX>& builder)
{
    using T = BTTaskDravonStopSoundFX;
    builder.Add("SoundName", &T::m_soundName, 0,
                "Zmienna blackboardu z identyfikatorem dzwieku do zatrzymania");
}

i32 BTTaskDravonStopSoundFX::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    if (m_soundName.IsEmpty())
        return kBehaviourSuccess;
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    // Without a blackboard there is no variable to read, and the task fails just as it does when
    // the accessor returns null.
    i32* remembered = blackboard != nullptr ? GetIntObjectVariable(*blackboard, m_soundName.c_str()) : nullptr;
    if (remembered == nullptr)
        return kBehaviourFailure;
    // Id 0 is never handed out, so a stop of a forgotten sound addresses none.
    GetSoundEngine().StopSound(static_cast<u32>(*remembered), SoundTaskParts::kStopFadeSeconds, nullptr);
    *remembered = 0;
    return kBehaviourSuccess;
}

void BTTaskDravonEntityPlaySoundFromTable::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityPlaySoundFromTable>& builder)
{
    using T = BTTaskDravonEntityPlaySoundFromTable;
    builder.Add("SoundId", &T::m_soundId, SoundTaskParts::kSoundIdInput,
                "Nazwa wpisu w tabeli dzwiekow; liste wybieraja tagi animacji ciala postaci");
}

i32 BTTaskDravonEntityPlaySoundFromTable::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    // A null tag list and an empty one differ: without a body no filter is passed, while a body
    // that carries no tags still passes its empty list as a filter.
    const MeshEntity* body = agent != nullptr ? agent->GetCollidableChild() : nullptr;
    const DynarraySafe<NameString>* tags = body != nullptr ? &body->GetAnimationTags() : nullptr;
    // The returned id is dropped, so a sound started here cannot be stopped through a blackboard
    // variable.
    SoundTaskParts::PlayTreeSound(ReadBoundName(*this, &ctx, "SoundId", m_soundId), agent, tags);
    return kBehaviourSuccess;
}

// ---- Gameplay sounds ----

void BTTaskDravonEntityMakeSound::RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityMakeSound>& builder)
{
    using T = BTTaskDravonEntityMakeSound;
    builder.Add("SoundId", &T::m_soundId, SoundTaskParts::kSoundIdInput,
                "Nazwa dzwieku rozgrywki z konfiguracji dzwiekow");
}

i32 BTTaskDravonEntityMakeSound::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    DravonScene* scene = GetRunningDravonScene();
    // Both are needed, the agent for position and source and the scene to start the sound; lacking
    // either, the task still succeeds, so a sequence around it goes on.
    if (agent == nullptr || scene == nullptr)
        return kBehaviourSuccess;
    // An entry the configuration lacks starts nothing; the scene keeps what
    // it starts and ends it when it expires.
    scene->StartSound(agent->GetGlobalPosition(), agent, ReadBoundName(*this, &ctx, "SoundId", m_soundId),
                      NameString());
    return kBehaviourSuccess;
}
