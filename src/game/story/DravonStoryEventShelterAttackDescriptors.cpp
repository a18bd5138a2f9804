/*
 * Registers the three record types of the attack text and looks up their pieces.
 * FindValueDescriptor turns a value into a descriptor index, and FindConjunction takes two such
 * indices to find the joining text. Both scan in list order and return the first hit.
 */
#include "game/story/DravonStoryEventShelterAttackDescriptors.h"

static const RTTIRegistration<DravonStoryEventShelterAttackValueDescriptorEntry>
    s_storyEventShelterAttackValueDescriptorRegistration;
static const RTTIRegistration<DravonStoryEventShelterAttackConjunctionDescriptorEntry>
    s_storyEventShelterAttackConjunctionDescriptorRegistration;
static const RTTIRegistration<DravonStoryEventShelterAttackModuleDescriptorEntry>
    s_storyEventShelterAttackModuleDescriptorRegistration;

void DravonStoryEventShelterAttackValueDescriptorEntry::RegisterRTTI(
    RTTIClassBuilder<DravonStoryEventShelterAttackValueDescriptorEntry>& builder)
{
    using V = DravonStoryEventShelterAttackValueDescriptorEntry;
    builder.Add("Text container", &V::m_textContainer);
    builder.Add("Min Value", &V::m_minValue);
    builder.Add("Max Value", &V::m_maxValue);
}

void DravonStoryEventShelterAttackConjunctionDescriptorEntry::RegisterRTTI(
    RTTIClassBuilder<DravonStoryEventShelterAttackConjunctionDescriptorEntry>& builder)
{
    using C = DravonStoryEventShelterAttackConjunctionDescriptorEntry;
    builder.Add("Conjunction text", &C::m_conjunctionText);
    builder.Add("Connect from", &C::m_connectFrom);
    builder.Add("Connect To", &C::m_connectTo);
}

void DravonStoryEventShelterAttackModuleDescriptorEntry::RegisterRTTI(
    RTTIClassBuilder<DravonStoryEventShelterAttackModuleDescriptorEntry>& builder)
{
    using M = DravonStoryEventShelterAttackModuleDescriptorEntry;
    builder.Add("Module name", &M::m_moduleName);
    // Conjunctions refer to value descriptors by position, so inserting or reordering descriptors
    // changes which joining texts apply.
    builder.Add("Value Descriptors", &M::m_valueDescriptors);
    builder.Add("Conjunction Descriptors", &M::m_conjunctionDescriptors);
}

i32 DravonStoryEventShelterAttackModuleDescriptorEntry::FindValueDescriptor(i32 value) const
{
    for (i32 index = 0; index < m_valueDescriptors.Size(); ++index)
    {
        // Where ranges overlap the earlier one wins: with 0 to 10 and 10 to 20, the value 10 gives
        // index 0.
        if (m_valueDescriptors[index].Covers(value))
            return index;
    }
    return -1;
}

// The result points into a module's own list, so it holds only while that list is unchanged.
const DravonStoryEventShelterAttackConjunctionDescriptorEntry*
DravonStoryEventShelterAttackModuleDescriptorEntry::FindConjunction(i32 fromIndex, i32 toIndex) const
{
    for (const DravonStoryEventShelterAttackConjunctionDescriptorEntry& conjunction :
         m_conjunctionDescriptors)
    {
        // Direction counts: a conjunction from 0 to 1 does not answer a request for 1 to 0.
        if (conjunction.Joins(fromIndex, toIndex))
            return &conjunction;
    }
    return nullptr;
}
