#pragma once
#include "core/names/NameString.h"
#include "game/bt/DravonTaskBlock.h"

// Sounds a tree plays. Two kinds:
// - entries of the sound-entry table (audio/SoundEntriesContainer.h), heard
//   by the player only; a tree may remember a started one's id in an int
//   variable of the agent's AI blackboard and stop it later by that name;
// - gameplay sounds of the game's sound configuration, started through the
//   running scene, which the characters' senses hear as well.
//
// Each task does its whole work when it starts and succeeds then. An
// unknown entry, entity or variable plays nothing (the sound side logs its
// own errors) and is no failure; the one failure is a remembering variable
// that already holds a value of another type (the accessor logs it).
// A remembered id of 0 means "no sound".

// Plays the sound-entry "SoundId" (bindable), at the entity named
// "MountToEntity" when that names one, else without position; with
// "RememberSoundAs" its id (0 when nothing played) goes to that variable.
class BTTaskDravonStartSoundFX
    : public RTTIReflectedNode<BTTaskDravonStartSoundFX, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonStartSoundFX";
    static constexpr const char* kTaskHelpText =
        "Odtwarza wpis z tabeli dzwiekow (opcjonalnie na podanej encji) i moze zapamietac jego "
        "identyfikator w zmiennej blackboardu.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonStartSoundFX>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

    bool HasDebugValue() const override { return true; }
    const char* GetDebugValue() const override { return m_soundId.c_str(); }
    const char* GetDebugLabel() const override { return "SoundId"; }

private:
    NameString m_soundId;
    NameString m_mountToEntity;
    NameString m_rememberSoundAs;
};

// Stops at once the sound whose id the agent's variable "SoundName" holds
// and sets the variable to 0, so that a second stop addresses no sound.
// Nothing at all for an empty name.
class BTTaskDravonStopSoundFX : public RTTIReflectedNode<BTTaskDravonStopSoundFX, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonStopSoundFX";
    static constexpr const char* kTaskHelpText =
        "Zatrzymuje dzwiek, ktorego identyfikator zapamietano w zmiennej blackboardu o podanej nazwie.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonStopSoundFX>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

    bool HasDebugValue() const override { return true; }
    const char* GetDebugValue() const override { return m_soundName.c_str(); }
    const char* GetDebugLabel() const override { return "SoundName"; }

private:
    NameString m_soundName;
};

// Plays the sound-entry "SoundId" (bindable) at the agent, choosing the
// entry's first sound list whose tags the agent's body (its collidable
// child) all carries as animation tags; without a body the entry's first
// list. A body whose tags no list matches plays nothing.
class BTTaskDravonEntityPlaySoundFromTable
    : public RTTIReflectedNode<BTTaskDravonEntityPlaySoundFromTable, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityPlaySoundFromTable";
    static constexpr const char* kTaskHelpText =
        "Odtwarza wpis z tabeli dzwiekow na postaci, wybierajac liste dzwiekow po tagach animacji jej ciala.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityPlaySoundFromTable>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

    bool HasDebugValue() const override { return true; }
    const char* GetDebugValue() const override { return m_soundId.c_str(); }
    const char* GetDebugLabel() const override { return "SoundId"; }

private:
    NameString m_soundId;
};

// Starts the gameplay sound "SoundId" (bindable) of the sound configuration
// at the agent's position, made by the agent, in the running scene: the
// characters around hear it. Without a running scene nothing is started.
class BTTaskDravonEntityMakeSound
    : public RTTIReflectedNode<BTTaskDravonEntityMakeSound, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityMakeSound";
    static constexpr const char* kTaskHelpText =
        "Wydaje dzwiek rozgrywki w miejscu postaci; slysza go inne postacie.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityMakeSound>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

    bool HasDebugValue() const override { return true; }
    const char* GetDebugValue() const override { return m_soundId.c_str(); }
    const char* GetDebugLabel() const override { return "SoundId"; }

private:
    NameString m_soundId;
};
