/*
 * Turns animation names into slot numbers of a mesh template, and slot numbers back into presets.
 * Definitions take the low slots, one for the default preset and one per variant; after them comes
 * one slot per overlay list. ComputeAnimationIndexSpace has to run before the slot lookups, and
 * again after either array changes, because they trust the stored first slots and counts. An
 * overlay slot has no preset of its own: the entity's tags turn it into an animation name, which
 * is then looked up among the definitions.
 */
#include "core/log/GameConsole.h"
#include "scene/templates/MeshTemplate.h"
#include "scene/templates/MeshTemplateAnimationOverlay.h"

// The animation index space and the lookups over it. Definitions and overlay
// lists are found by binary search, so both arrays must be stored sorted by
// name in the order of CompareAnimationNames.

namespace
{
// Letters folded to lower case (ASCII), every other byte kept.
struct FoldTable
{
    u8 folded[256];
    constexpr FoldTable() : folded()
    {
        // The counter is an int because a u8 would wrap from 255 to 0 and the loop would never
        // end.
        for (int c = 0; c < 256; ++c)
            folded[c] = static_cast<u8>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
};
constexpr FoldTable kFold;

// Null and empty names are equal and sort before any other; otherwise byte
// order after folding letters to lower case.
int CompareAnimationNames(const char* a, const char* b)
{
    // Read as unsigned bytes, since a plain char above 127 may be negative and would index before
    // the table.
    const auto* left = reinterpret_cast<const u8*>(a != nullptr ? a : "");
    const auto* right = reinterpret_cast<const u8*>(b != nullptr ? b : "");
    for (;; ++left, ++right)
    {
        const u8 l = kFold.folded[*left];
        const u8 r = kFold.folded[*right];
        if (l != r)
            return l < r ? -1 : 1;
        // The bytes are equal here, so a zero means both names ended together. A shorter name has
        // already returned above: for "run" against "Run2" the terminator 0 is less than '2',
        // which gives -1.
        if (l == 0)
            return 0;
    }
}

// Index of the element whose name (`nameOf`) matches `name`, or -1.
template <class Array, class NameOf>
i32 BinarySearchByName(const Array& array, const char* name, NameOf nameOf)
{
    i32 low = 0;
    // An empty array gives -1 here, so the loop is skipped.
    i32 high = array.Size() - 1;
    while (low <= high)
    {
        const i32 middle = low + (high - low) / 2;
        // Among equal names the first one probed wins, not the first stored: with three equal
        // elements, index 1 is returned.
        const int order = CompareAnimationNames(nameOf(array[middle]), name);
        if (order == 0)
            return middle;
        if (order < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return -1;
}

i32 FindDefinition(const DynarraySafe<MeshTemplateAnimationDefinition>& definitions, const char* name)
{
    return BinarySearchByName(definitions, name,
                              [](const MeshTemplateAnimationDefinition& definition)
                              { return definition.GetName().GetText(); });
}

i32 FindOverlayList(const DynarraySafe<MeshTemplateAnimationOverlayList*>& lists, const char* name)
{
    // Null entries read as unnamed lists, which keeps the order intact.
    return BinarySearchByName(lists, name,
                              [](const MeshTemplateAnimationOverlayList* list)
                              { return list != nullptr ? list->m_name.GetText() : nullptr; });
}

// An overlay without tags passes, so it can serve as the choice for an entity with any tags at
// all.
bool CarriesEveryTag(const MeshTemplateAnimationOverlay& overlay, const DynarraySafe<NameString>& tags)
{
    for (const NameString& wanted : overlay.m_tags)
    {
        if (tags.Find(wanted) < 0)
            return false;
    }
    return true;
}

// The overlay of `list` that an entity with `tags` plays: the highest
// priority among those whose tags it all carries, the earliest on a tie; null
// when none applies or the entity has no tags.
const MeshTemplateAnimationOverlay* ChooseOverlay(const MeshTemplateAnimationOverlayList& list,
                                                  const DynarraySafe<NameString>& tags)
{
    if (tags.IsEmpty())
        return nullptr;
    const MeshTemplateAnimationOverlay* chosen = nullptr;
    for (const MeshTemplateAnimationOverlay* overlay : list.m_overlays)
    {
        // Cheap rejection before names are compared. Repeated tags count too, so an overlay
        // listing one tag twice needs an entity with at least two.
        if (overlay == nullptr || overlay->m_tags.Size() > tags.Size())
            continue;
        // The "<=" keeps the earlier overlay on a tie: with matching priorities 5, 5, 7 the second
        // is skipped and the third replaces the first.
        if (chosen != nullptr && overlay->m_priority <= chosen->m_priority)
            continue;
        if (CarriesEveryTag(*overlay, tags))
            chosen = overlay;
    }
    return chosen;
}

// A slot resolved to a stored preset and the time multiplier to apply to it
// (0 for none).
struct ResolvedPreset
{
    const MeshTemplateAnimationPreset* preset = nullptr;
    float timeMultiplier = 0.0f;
};

// Multipliers at or below this count as none, which also keeps zero and negative values out of the
// division in GetAnimationPreset.
constexpr float kSmallestTimeMultiplier = 0.001f;
} // namespace

void MeshTemplate::ComputeAnimationIndexSpace()
{
    // Two definitions with 2 and 0 variants and three overlay lists give first slots 0 and 3, an
    // animation slot count of 4, overlay slots 4 to 6 and a total of 7.
    i32 nextSlot = 0;
    for (MeshTemplateAnimationDefinition& definition : m_animations)
    {
        // The definitions keep plain pointers to this template and its preset tree, so these hold
        // only while the template stays at the same address.
        definition.SetOwner(this, &m_presetTree);
        definition.SetFirstSlot(nextSlot);
        nextSlot += definition.GetSlotCount();
    }
    m_animationSlotCount = nextSlot;
    m_animationAndOverlaySlotCount = nextSlot + m_overlayLists.Size();
}

i32 MeshTemplate::FindAnimationIndex(const char* animation, const char* variant)
{
    const i32 slot = FindAnimationIndexQuiet(animation, variant);
    if (slot < 0)
        GameConsole::PrintErrorMessage(kChannelGeneral, "Couldn`t find animation %s!",
                                       animation != nullptr ? animation : "");
    return slot;
}

i32 MeshTemplate::FindAnimationIndexQuiet(const char* animation, const char* variant) const
{
    // Overlay lists are searched first, so a list hides a definition of the same name, and
    // `variant` is ignored for it.
    const i32 list = FindOverlayList(m_overlayLists, animation);
    if (list >= 0)
        return m_animationSlotCount + list;
    const i32 found = FindDefinition(m_animations, animation);
    if (found < 0)
        return -1;
    const MeshTemplateAnimationDefinition& definition = m_animations[found];
    for (i32 i = 0; i < definition.m_presets.Size(); ++i)
    {
        // Variant i sits one past the default: with first slot 3, the variant at index 1 has slot
        // 5. An unknown variant ends at the default's slot; the preset tree is not consulted here,
        // unlike in FindPreset.
        if (definition.m_presets[i].m_name.Equals(variant))
            return definition.GetFirstSlot() + 1 + i;
    }
    return definition.GetFirstSlot();
}

const MeshTemplateAnimationPreset* MeshTemplate::GetPresetBySlot(i32 slot) const
{
    // Overlay slots are refused here as well; GetPresetForSlot and ResolveSlot deal with those.
    if (slot < 0 || slot >= m_animationSlotCount)
        return nullptr;
    i32 low = 0;
    i32 high = m_animations.Size() - 1;
    // The halving works because first slots ascend with the array index. With first slots 0 and 3,
    // slot 2 is below 3 and so belongs to definition 0 at offset 2, its second variant.
    while (low <= high)
    {
        const i32 middle = low + (high - low) / 2;
        const MeshTemplateAnimationDefinition& definition = m_animations[middle];
        const i32 first = definition.GetFirstSlot();
        if (slot < first)
            high = middle - 1;
        else if (slot >= first + definition.GetSlotCount())
            low = middle + 1;
        else
            return definition.GetPresetAtOffset(slot - first);
    }
    return nullptr;
}

const MeshTemplateAnimationPreset* MeshTemplate::FindPresetByAnimationName(const char* animation,
                                                                           const char* preset) const
{
    // Only definitions are searched, so resolving an overlay list by its own name reaches the
    // definition behind it and cannot lead back to the list.
    const i32 found = FindDefinition(m_animations, animation);
    if (found < 0)
        return nullptr;
    if (preset == nullptr || preset[0] == '\0')
        return &m_animations[found].FindPreset(NameString());
    return &m_animations[found].FindPreset(NameString(preset));
}

const MeshTemplateAnimationPreset* MeshTemplate::GetPresetForSlot(i32 slot) const
{
    // Slots outside both ranges also go this way and come back as null.
    if (slot < m_animationSlotCount || slot >= m_animationAndOverlaySlotCount)
        return GetPresetBySlot(slot);
    const MeshTemplateAnimationOverlayList* list = m_overlayLists[slot - m_animationSlotCount];
    if (list == nullptr || list->m_name.IsEmpty())
        return nullptr;
    // Without tags no overlay can be chosen, so the list stands for the default preset of the
    // animation that shares its name.
    return FindPresetByAnimationName(list->m_name.GetText(), nullptr);
}

namespace
{
ResolvedPreset ResolveSlot(const MeshTemplate& meshTemplate, i32 slot, const DynarraySafe<NameString>& tags)
{
    ResolvedPreset resolved;
    const i32 firstOverlaySlot = meshTemplate.GetAnimationSlotCount();
    if (slot < firstOverlaySlot || slot >= meshTemplate.GetAnimationAndOverlaySlotCount())
    {
        resolved.preset = meshTemplate.GetPresetBySlot(slot);
        return resolved;
    }
    const MeshTemplateAnimationOverlayList* list = meshTemplate.GetOverlayLists()[slot - firstOverlaySlot];
    if (list == nullptr)
        return resolved;
    const NameString* chosenName = &list->m_name;
    if (const MeshTemplateAnimationOverlay* overlay = ChooseOverlay(*list, tags))
    {
        // An overlay that names no animation keeps the list's own name, but its time multiplier
        // still applies.
        if (!overlay->GetAnimation().IsEmpty())
            chosenName = &overlay->GetAnimation();
        resolved.timeMultiplier = overlay->m_timeMultiplier;
    }
    // An empty name must not reach the lookup, where it would match an unnamed definition.
    if (!chosenName->IsEmpty())
        resolved.preset = meshTemplate.FindPresetByAnimationName(chosenName->GetText(), nullptr);
    return resolved;
}
} // namespace

MeshTemplateAnimationPreset& MeshTemplate::GetAnimationPreset(MeshTemplateAnimationPreset& out, i32 slot,
                                                              const DynarraySafe<NameString>& tags) const
{
    const ResolvedPreset resolved = ResolveSlot(*this, slot, tags);
    if (resolved.preset == nullptr)
    {
        out.Reset();
        return out;
    }
    out = *resolved.preset;
    // Only the copy in `out` is scaled. A multiplier of 2 turns time 1.5 and speed 4 into 3 and 2,
    // so their product stays 6.
    if (resolved.timeMultiplier > kSmallestTimeMultiplier)
    {
        out.m_time *= resolved.timeMultiplier;
        out.m_movementSpeed /= resolved.timeMultiplier;
    }
    return out;
}

// The caller gets no reference of its own and must add one to keep the animation beyond the stored
// preset's hold on it.
ResourceAnimation* MeshTemplate::GetAnimationResource(i32 slot, const DynarraySafe<NameString>& tags) const
{
    // The stored preset carries the same resource a copy would, so no copy
    // (and no reference traffic) is needed.
    const ResolvedPreset resolved = ResolveSlot(*this, slot, tags);
    return resolved.preset != nullptr ? resolved.preset->GetAnimationResource() : nullptr;
}
