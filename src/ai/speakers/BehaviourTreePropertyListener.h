#pragma once
#include "reflection/RTTIRegistration.h"

class BehaviourNode;

// Binds one input property of a node ("Property") to a name ("Listener")
// announced by an enclosing change-property decorator. While the node runs
// inside that decorator's scope and the scope's speaker table holds the name,
// the node reads the announced value instead of its stored property.
//
// Part of the shared tree: never changed while agents run it. The owner link
// is set by the node's BindListeners and serves only the editor's choice
// list of "Property".
class BehaviourTreePropertyListener : public RTTIReflected<BehaviourTreePropertyListener, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "BehaviourTreePropertyListener";
    static void RegisterRTTI(RTTIClassBuilder<BehaviourTreePropertyListener>& builder);

    BehaviourTreePropertyListener() = default;
    ~BehaviourTreePropertyListener() override;
    BehaviourTreePropertyListener(const BehaviourTreePropertyListener&) = delete;
    BehaviourTreePropertyListener& operator=(const BehaviourTreePropertyListener&) = delete;

    // "Property": the owner's listenable inputs, adjacent duplicates removed;
    // "Error" without an owner.
    void GetPropertyValueChoices(const char* propertyName, DynarraySafe<NameString>& choices) override;

    BehaviourNode* GetOwnerNode() const { return m_ownerNode; }
    void SetOwnerNode(BehaviourNode* owner) { m_ownerNode = owner; }
    // The input this listener drives; "" when unset.
    const char* GetPropertyName() const { return m_propertyName != nullptr ? m_propertyName : ""; }
    void SetPropertyName(const char* name);
    // The speaker name looked up; "" when unset.
    const char* GetListenerName() const { return m_listenerName != nullptr ? m_listenerName : ""; }
    void SetListenerName(const char* name);

private:
    BehaviourNode* m_ownerNode = nullptr;
    RTTIText m_propertyName = nullptr;
    RTTIText m_listenerName = nullptr;
};
