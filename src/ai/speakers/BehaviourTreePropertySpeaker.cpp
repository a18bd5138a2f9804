/*
 * Holds one name and value pair as texts it owns, registers both with reflection and builds the
 * editor's choices for the name. The choices are gathered through the owner decorator, so they
 * depend on SetOwnerDecorator having been called.
 */
#include "ai/speakers/BehaviourTreePropertySpeaker.h"

#include "ai/nodes/BehaviourNode.h"
#include "core/memory/Memory.h"

#include <cstring>

static const RTTIRegistration<BehaviourTreePropertySpeaker> s_speakerRegistration;

void BehaviourTreePropertySpeaker::RegisterRTTI(RTTIClassBuilder<BehaviourTreePropertySpeaker>& builder)
{
    // "Listener" is offered from a choice list in the editor.
    builder.Add("Listener", &BehaviourTreePropertySpeaker::m_listenerName, 0x80);
    builder.Add("Value", &BehaviourTreePropertySpeaker::m_value, 0x100);
}

BehaviourTreePropertySpeaker::~BehaviourTreePropertySpeaker()
{
    MemFree(m_listenerName);
    m_listenerName = nullptr;
    MemFree(m_value);
    m_value = nullptr;
}

void BehaviourTreePropertySpeaker::SetListenerName(const char* name)
{
    MemReplaceText(m_listenerName, name);
}

void BehaviourTreePropertySpeaker::SetValue(const char* value)
{
    MemReplaceText(m_value, value);
}

void BehaviourTreePropertySpeaker::GetPropertyValueChoices(const char* propertyName,
                                                           DynarraySafe<NameString>& choices)
{
    if (propertyName == nullptr || std::strcmp(propertyName, "Listener") != 0)
        return;
    // Without the link there is no subtree to search; the single entry "Error" shows that in the
    // list.
    if (m_ownerDecorator == nullptr)
    {
        choices.Add(NameString("Error"));
        return;
    }
    DynarraySafe<NameString> names;
    m_ownerDecorator->CollectChildListenerNames(names);
    if (names.IsEmpty())
    {
        choices.Add(NameString("Empty"));
        return;
    }
    // Names are passed on in the order gathered, with no test for repeats.
    for (const NameString& name : names)
        choices.Add(name);
}
