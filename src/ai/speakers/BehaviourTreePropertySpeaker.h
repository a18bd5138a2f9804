#pragma once
#include "reflection/RTTIRegistration.h"

class BehaviourNode;

// One named value ("Listener" = "Value") that a change-property decorator
// announces to its subtree. Part of the shared tree. The owner link (the
// decorator) is set by the decorator's BindListeners and serves only the
// editor's choice list of "Listener".
class BehaviourTreePropertySpeaker : public RTTIReflected<BehaviourTreePropertySpeaker, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "BehaviourTreePropertySpeaker";
    static void RegisterRTTI(RTTIClassBuilder<BehaviourTreePropertySpeaker>& builder);

    BehaviourTreePropertySpeaker() = default;
    ~BehaviourTreePropertySpeaker() override;
    BehaviourTreePropertySpeaker(const BehaviourTreePropertySpeaker&) = delete;
    BehaviourTreePropertySpeaker& operator=(const BehaviourTreePropertySpeaker&) = delete;

    // "Listener": the listener names used below the owner decorator; "Empty"
    // when there are none, "Error" without an owner.
    void GetPropertyValueChoices(const char* propertyName, DynarraySafe<NameString>& choices) override;

    // The change-property decorator that owns this speaker.
    BehaviourNode* GetOwnerDecorator() const { return m_ownerDecorator; }
    void SetOwnerDecorator(BehaviourNode* owner) { m_ownerDecorator = owner; }
    // "" when unset.
    const char* GetListenerName() const { return m_listenerName != nullptr ? m_listenerName : ""; }
    void SetListenerName(const char* name);
    // Null when unset (a null value reads as logged by the speaker table).
    const char* GetValue() const { return m_value; }
    void SetValue(const char* value);

private:
    BehaviourNode* m_ownerDecorator = nullptr;
    RTTIText m_listenerName = nullptr;
    RTTIText m_value = nullptr;
};
