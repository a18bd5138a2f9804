#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// One candidate of an overlay list: when an entity carries every one of
// "Tags", the list plays "Animation" (the list's own name when empty) with
// "Time multiplier" applied; among matching candidates the highest
// "Priority" wins, the earliest on a tie (MeshTemplate::GetAnimationPreset).
class MeshTemplateAnimationOverlay : public RTTIReflected<MeshTemplateAnimationOverlay, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "MeshTemplateAnimationOverlay";
    static void RegisterRTTI(RTTIClassBuilder<MeshTemplateAnimationOverlay>& builder);

    MeshTemplateAnimationOverlay() = default;
    ~MeshTemplateAnimationOverlay() override;
    MeshTemplateAnimationOverlay(const MeshTemplateAnimationOverlay&) = delete;
    MeshTemplateAnimationOverlay& operator=(const MeshTemplateAnimationOverlay&) = delete;

    // For "Animation" only: the list is replaced by the process-wide
    // animation name choices; other names leave it untouched.
    void GetPropertyValueChoices(const char* propertyName, DynarraySafe<NameString>& choices) override;
    virtual const char* GetClassName() const { return kRTTIClassName; }
    // A byte flag, false at construction, that nothing here sets.
    virtual bool GetFlag() const { return m_flag; }

    const NameString& GetAnimation() const { return m_animation; }
    void SetAnimation(const NameString& animation) { m_animation = animation; }

    // The names offered for "Animation" by every overlay; starts empty. Main
    // thread.
    static DynarraySafe<NameString>& AnimationNameChoices();

    DynarraySafe<NameString> m_tags;
    float m_timeMultiplier = 0.0f;
    i32 m_priority = 0;
    bool m_flag = false;

private:
    NameString m_animation;
};

// A named set of overlays, found by name like an animation and numbered after
// the definitions in the template's animation index space. Owns its overlays
// (null entries allowed, as files may hold them, and skipped everywhere).
class MeshTemplateAnimationOverlayList
    : public RTTIReflected<MeshTemplateAnimationOverlayList, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "MeshTemplateAnimationOverlayList";
    static void RegisterRTTI(RTTIClassBuilder<MeshTemplateAnimationOverlayList>& builder);

    MeshTemplateAnimationOverlayList() = default;
    ~MeshTemplateAnimationOverlayList() override;
    MeshTemplateAnimationOverlayList(const MeshTemplateAnimationOverlayList&) = delete;
    MeshTemplateAnimationOverlayList& operator=(const MeshTemplateAnimationOverlayList&) = delete;

    // The base behaviour, then each overlay's.
    void ResetSafePointers(bool recursive) override;
    void ForwardToOwnedObjects() override;
    virtual const char* GetClassName() const { return kRTTIClassName; }

    NameString m_name;
    DynarrayOfPointers<MeshTemplateAnimationOverlay> m_overlays;
};
