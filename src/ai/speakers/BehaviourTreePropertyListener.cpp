/*
 * Registers a property-to-listener binding with reflection, owns its two texts and answers the
 * editor's choice list for one of them. The choices come from the owner node, so SetOwnerNode has
 * to run before the list is useful.
 */
#include "ai/speakers/BehaviourTreePropertyListener.h"

#include "ai/nodes/BehaviourNode.h"
#include "core/memory/Memory.h"

#include <cstring>

static const RTTIRegistration<BehaviourTreePropertyListener> s_listenerRegistration;

void BehaviourTreePropertyListener::RegisterRTTI(RTTIClassBuilder<BehaviourTreePropertyListener>& builder)
{
    // "Property" is offered from a choice list in the editor.
    builder.Add("Property", &BehaviourTreePropertyListener::m_propertyName, 0x80);
    builder.Add("Listener", &BehaviourTreePropertyListener::m_listenerName, 0x100);
}

BehaviourTreePropertyListener::~BehaviourTreePropertyListener()
{
    MemFree(m_propertyName);
    m_propertyName = nullptr;
    MemFree(m_listenerName);
    m_listenerName = nullptr;
}

void BehaviourTreePropertyListener::SetPropertyName(const char* name)
{
    MemReplaceText(m_propertyName, name);
}

void BehaviourTreePropertyListener::SetListenerName(const char* name)
{
    MemReplaceText(m_listenerName, name);
}

void BehaviourTreePropertyListener::GetPropertyValueChoices(const char* propertyName,
                                                            DynarraySafe<NameString>& choices)
{
    // Other properties get no choices from here, and `choices` is left as it came.
    if (propertyName == nullptr || std::strcmp(propertyName, "Property") != 0)
        return;
    if (m_ownerNode == nullptr)
    {
        choices.Add(NameString("Error"));
        return;
    }
    DynarraySafe<NameString> names;
    m_ownerNode->GetListenablePropertyNames(names);
    // Only neighbours are compared, so the names A, A, B give A, B, while A, B, A would keep all
    // three.
    for (i32 i = 0; i < names.Size(); ++i)
    {
        // A property registered again by a derived class shows once.
        if (i > 0 && names[i] == names[i - 1])
            continue;
        choices.Add(names[i]);
    }
}
