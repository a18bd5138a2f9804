/*
 * Describes overlays and overlay lists to the reflection system and passes an overlay list's calls
 * on to the overlays it owns. The animation name is registered through a getter and a setter, as
 * the member behind it is private. The names offered for that property come from one array shared
 * by the whole process.
 */
#include "scene/templates/MeshTemplateAnimationOverlay.h"

#include <cstring>

static const RTTIRegistration<MeshTemplateAnimationOverlay> s_overlayRegistration;
static const RTTIRegistration<MeshTemplateAnimationOverlayList> s_overlayListRegistration;

namespace
{
// Editor hints carried in the class records.
constexpr u32 kHintTagList = 0x10000;
constexpr u32 kHintOverlayArray = 0x910000;

// The address stays valid because GetAnimation returns a reference to the member; returned by
// value, the name would be gone before the caller read it.
const NameString* GetOverlayAnimation(const MeshTemplateAnimationOverlay& overlay)
{
    return &overlay.GetAnimation();
}

void SetOverlayAnimation(MeshTemplateAnimationOverlay& overlay, const NameString& animation)
{
    overlay.SetAnimation(animation);
}
} // namespace

void MeshTemplateAnimationOverlay::RegisterRTTI(RTTIClassBuilder<MeshTemplateAnimationOverlay>& builder)
{
    using T = MeshTemplateAnimationOverlay;
    builder.Add("Tags", &T::m_tags, kHintTagList);
    builder.AddSG<NameString>("Animation", &GetOverlayAnimation, &SetOverlayAnimation, kPropertyEnumerated);
    builder.Add("Time multiplier", &T::m_timeMultiplier);
    builder.Add("Priority", &T::m_priority);
}

void MeshTemplateAnimationOverlayList::RegisterRTTI(
    RTTIClassBuilder<MeshTemplateAnimationOverlayList>& builder)
{
    using T = MeshTemplateAnimationOverlayList;
    builder.Add("Name", &T::m_name);
    builder.AddPolyPointerArrayInXML("Overlays", &T::m_overlays, nullptr,
                                     MeshTemplateAnimationOverlay::kRTTIClassName, kHintOverlayArray);
}

// Out of line, so that these classes' type information lives in this file
// and any program that can read them links their registration in.
MeshTemplateAnimationOverlay::~MeshTemplateAnimationOverlay() = default;
MeshTemplateAnimationOverlayList::~MeshTemplateAnimationOverlayList() = default;

DynarraySafe<NameString>& MeshTemplateAnimationOverlay::AnimationNameChoices()
{
    // Built on the first call, so it is usable even from another file's static initialisation.
    static DynarraySafe<NameString> s_choices;
    return s_choices;
}

void MeshTemplateAnimationOverlay::GetPropertyValueChoices(const char* propertyName,
                                                           DynarraySafe<NameString>& choices)
{
    // The match is exact, including case, and a null name leaves `choices` as it was.
    if (propertyName == nullptr || std::strcmp(propertyName, "Animation") != 0)
        return;
    choices.Assign(AnimationNameChoices());
}

void MeshTemplateAnimationOverlayList::ResetSafePointers(bool recursive)
{
    // Naming the base class runs its version; an unqualified call would enter this override again
    // without end.
    RTTIReflected::ResetSafePointers(recursive);
    for (MeshTemplateAnimationOverlay* overlay : m_overlays)
    {
        if (overlay != nullptr)
            overlay->ResetSafePointers(recursive);
    }
}

void MeshTemplateAnimationOverlayList::ForwardToOwnedObjects()
{
    for (MeshTemplateAnimationOverlay* overlay : m_overlays)
    {
        if (overlay != nullptr)
            overlay->ForwardToOwnedObjects();
    }
}
