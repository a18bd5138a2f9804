/*
 * Keeps the instances in a doubly linked list whose links are stored in the instances themselves,
 * so that adding at the tail and removing from the middle need no search.
 */
#include "audio/instances/SoundInstanceList.h"

#include "audio/instances/SoundInstanceBase.h"
#include "core/log/repeated/RepeatedLineLog.h"

SoundInstanceList::SoundInstanceList(SoundMixState& mix, PlayedSoundsRegistry& registry, Clock clock)
    : m_mix(mix), m_registry(registry), m_clock(clock), m_factory(&GetPlayingInstanceFactory()),
      m_lines(std::make_unique<RepeatedLineLog>())
{
}

SoundInstanceList::~SoundInstanceList()
{
    DestroyAll();
}

void SoundInstanceList::DestroyAll()
{
    // The head is read afresh after each delete, as a saved next pointer could belong to an
    // instance that went along with this one.
    while (m_head != nullptr)
        delete m_head;
}

void SoundInstanceList::Append(SoundInstanceBase* instance)
{
    instance->m_previous = m_tail;
    instance->m_next = nullptr;
    if (m_tail != nullptr)
        m_tail->m_next = instance;
    else
        m_head = instance;
    m_tail = instance;
    ++m_count;
}

void SoundInstanceList::Unlink(SoundInstanceBase* instance)
{
    // An instance without a predecessor is either the head or not linked at all. Telling them
    // apart lets a second call leave the list and m_count alone.
    if (instance->m_previous != nullptr)
        instance->m_previous->m_next = instance->m_next;
    else if (m_head == instance)
        m_head = instance->m_next;
    else
        return; // not linked
    if (instance->m_next != nullptr)
        instance->m_next->m_previous = instance->m_previous;
    else
        m_tail = instance->m_previous;
    instance->m_previous = nullptr;
    instance->m_next = nullptr;
    --m_count;
}
