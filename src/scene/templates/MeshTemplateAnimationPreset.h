#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

class ResourceAnimation;

// One event inside an animation: at progress "TimeStamp" (0 to 1) playback
// plays "SoundEvent" and applies "Item action" to the item named "Item name".
class MeshTemplateAnimationFrameData
    : public RTTIReflected<MeshTemplateAnimationFrameData, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "MeshTemplateAnimationFrameData";
    static void RegisterRTTI(RTTIClassBuilder<MeshTemplateAnimationFrameData>& builder);

    // Values of "Item action".
    enum ItemAction : u32
    {
        kItemActionNone = 0,
        kItemActionShow = 1,
        kItemActionHide = 2,
        kItemActionBreakLoop = 3,
    };

    NameString m_name;
    NameString m_soundEvent;
    NameString m_itemName;
    u32 m_itemAction = kItemActionNone;
    float m_timeStamp = 0.0f;
};

// A playable variant of an animation: its file, timing and frame events, plus
// the animation resource acquired for the file (null until the owning
// template acquires it, see MeshTemplate::AcquireAnimationResources).
//
// The preset holds one reference on its resource. Copying takes a reference
// on the source's resource and releases the previous one; destruction
// releases it. Main thread, except that the owning template's resource load
// may acquire resources on the loading thread before the template is shared.
class MeshTemplateAnimationPreset : public RTTIReflected<MeshTemplateAnimationPreset, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "MeshTemplateAnimationPreset";
    static void RegisterRTTI(RTTIClassBuilder<MeshTemplateAnimationPreset>& builder);

    // Values of "UserData".
    enum UserData : u32
    {
        kUserDataNone = 0,
        kUserData01 = 1,
    };

    MeshTemplateAnimationPreset() = default;
    ~MeshTemplateAnimationPreset() override;
    MeshTemplateAnimationPreset(const MeshTemplateAnimationPreset& other);
    MeshTemplateAnimationPreset& operator=(const MeshTemplateAnimationPreset& other);
    MeshTemplateAnimationPreset(MeshTemplateAnimationPreset&& other) noexcept;
    MeshTemplateAnimationPreset& operator=(MeshTemplateAnimationPreset&& other) noexcept;

    // "TimeStamp" of the first frame event whose "Name" is `eventName`
    // (NameString identity); `fallback` when none is.
    float GetFrameTimeStamp(const NameString& eventName, float fallback) const;

    // The acquired animation, or null; no reference is added for the caller.
    ResourceAnimation* GetAnimationResource() const { return m_animation; }
    // Adopts the caller's reference on `resource` (may be null) and releases
    // the previous one.
    void AdoptAnimationResource(ResourceAnimation* resource);
    void ReleaseAnimationResource() { AdoptAnimationResource(nullptr); }

    // Every value back to its default; the resource is released.
    void Reset();

    NameString m_name;
    NameString m_fileName;
    float m_time = 1.0f;
    float m_movementSpeed = 0.0f;
    float m_cooldown = 0.0f;
    u32 m_removedFrames = 0;
    u32 m_userData = kUserDataNone;
    DynarraySafe<MeshTemplateAnimationFrameData> m_frames;
    // Set once playback has reported this preset's timing as unusable, so
    // each stored preset is reported once; copies and moves start unset.
    mutable bool m_timingReported = false;

private:
    void CopyValuesFrom(const MeshTemplateAnimationPreset& other);

    ResourceAnimation* m_animation = nullptr;
};
