#pragma once
#include "ai/generic/DecoratorEditing.h"
#include "ai/speakers/SpeakerScope.h"

class BehaviourTreePropertySpeaker;

// Announces named values (its speakers) to its subtree: around every
// condition check, tick and preparation of its child it puts its own speaker
// table in force (per agent, in its record) and restores the outer one
// afterwards. Outer values reach the subtree only through this decorator's
// own listeners, which forward them under their "Property" names.
class BTTaskChangePropertyDecorator
    : public RTTIReflectedNode<BTTaskChangePropertyDecorator,
                               BaseGenericDecorator<TreeContextNameStringArray>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskChangePropertyDecorator";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskChangePropertyDecorator>& builder);

    BTTaskChangePropertyDecorator() = default;
    // Destroys the speakers.
    ~BTTaskChangePropertyDecorator() override;

    void ResetSafePointers(bool recursive) override;
    // Binds the speakers too; answers the listener count.
    i32 BindListeners() override;
    // Own listeners' names only: the subtree's names belong to this scope.
    void CollectListenerNames(DynarraySafe<NameString>& names) override;
    // The listener names used below (what the speakers may announce).
    void GetListenablePropertyNames(DynarraySafe<NameString>& names) override;

    // The child is prepared with the speakers in force, so its enabled state
    // follows them.
    void PrepareInstance(BehaviourTreeInstance& ctx, u32 base) override;
    // Makes this agent's own speaker table.
    void OnInstanceDataInitialised(BehaviourTreeInstance& ctx, u32 base) override;
    void OnInstanceDataReleased(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Tick(BehaviourTreeInstance& ctx, u32 base) override;
    // The child's check inside the scope; the own Condition is not consulted.
    i32 CheckCondition(BehaviourTreeInstance& ctx, u32 base) override;

    // Puts this decorator's scope in force for the agent (saving the outer
    // table in the record). Derived decorators may take the values from
    // elsewhere; nothing else may be overridden.
    virtual void ApplySpeakers(BehaviourTreeInstance& ctx, u32 base);
    // Puts the outer table back.
    void RestoreSpeakers(BehaviourTreeInstance& ctx, u32 base);

    // Takes ownership of `speaker`.
    bool AddSpeaker(BehaviourTreePropertySpeaker* speaker);
    const Dynarray<BehaviourTreePropertySpeaker*>& GetSpeakers() const { return m_speakers; }

protected:
    // ApplySpeakers with each speaker's value taken from `source` when it
    // gives one.
    void ApplySpeakersFrom(BehaviourTreeInstance& ctx, u32 base, SpeakerValueSource source, void* user);

private:
    Dynarray<BehaviourTreePropertySpeaker*> m_speakers;
};
