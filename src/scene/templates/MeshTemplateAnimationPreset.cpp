/*
 * Describes presets and their frame events to the reflection system and keeps the count right for
 * the one reference a preset holds on its animation resource. Copying adds a reference, while
 * moving hands over the source's and leaves it null. Assignment, reset and destruction give up the
 * old reference through AdoptAnimationResource.
 */
#include "scene/templates/MeshTemplateAnimationPreset.h"

#include "resources/ResourceAnimation.h"

#include <utility>

static const RTTIRegistration<MeshTemplateAnimationFrameData> s_frameDataRegistration;
static const RTTIRegistration<MeshTemplateAnimationPreset> s_presetRegistration;

namespace
{
// Indexed by ItemAction value, so the order must follow the enum: "Hide" at index 2 is
// kItemActionHide. The null entry ends the list.
const char* const kItemActionNames[] = {"None", "Show", "Hide", "BreakLoop", nullptr};
const char* const kUserDataNames[] = {"None", "USER_DATA_01", nullptr};

// Editor hints carried in the class records.
constexpr u32 kHintHidden = 0x2;
constexpr u32 kHintResourceName = 0x800;
} // namespace

void MeshTemplateAnimationFrameData::RegisterRTTI(RTTIClassBuilder<MeshTemplateAnimationFrameData>& builder)
{
    using T = MeshTemplateAnimationFrameData;
    builder.Add("Name", &T::m_name);
    builder.Add("SoundEvent", &T::m_soundEvent);
    builder.Add("Item name", &T::m_itemName);
    builder.Add("Item action", &T::m_itemAction, kPropertyEnumerated, nullptr, kItemActionNames);
    builder.Add("TimeStamp", &T::m_timeStamp);
}

// The animation pointer and the timing flag are not registered, so they stay out of the reflected
// data.
void MeshTemplateAnimationPreset::RegisterRTTI(RTTIClassBuilder<MeshTemplateAnimationPreset>& builder)
{
    using T = MeshTemplateAnimationPreset;
    builder.Add("Name", &T::m_name);
    builder.Add("File name", &T::m_fileName, kHintResourceName, nullptr, ResourceAnimation::kFolder);
    builder.Add("Time", &T::m_time);
    builder.Add("Movement speed", &T::m_movementSpeed);
    builder.Add("Cooldown", &T::m_cooldown);
    builder.Add("RemovedFrames", &T::m_removedFrames, kHintHidden);
    builder.Add("Frames", &T::m_frames, kHintHidden);
    builder.Add("UserData", &T::m_userData, kPropertyEnumerated, nullptr, kUserDataNames);
}

MeshTemplateAnimationPreset::~MeshTemplateAnimationPreset()
{
    ReleaseAnimationResource();
}

MeshTemplateAnimationPreset::MeshTemplateAnimationPreset(const MeshTemplateAnimationPreset& other)
    : RTTIReflected()
{
    // The member defaults have already set the resource pointer to null, so the copy finds no old
    // reference to release.
    CopyValuesFrom(other);
}

MeshTemplateAnimationPreset& MeshTemplateAnimationPreset::operator=(const MeshTemplateAnimationPreset& other)
{
    if (this != &other)
        CopyValuesFrom(other);
    return *this;
}

// The exchange leaves the source without a resource, so its destructor does not release the
// reference that now belongs here.
MeshTemplateAnimationPreset::MeshTemplateAnimationPreset(MeshTemplateAnimationPreset&& other) noexcept
    : RTTIReflected(), m_name(std::move(other.m_name)), m_fileName(std::move(other.m_fileName)),
      m_time(other.m_time), m_movementSpeed(other.m_movementSpeed), m_cooldown(other.m_cooldown),
      m_removedFrames(other.m_removedFrames), m_userData(other.m_userData),
      m_frames(std::move(other.m_frames)), m_animation(std::exchange(other.m_animation, nullptr))
{
}

MeshTemplateAnimationPreset&
MeshTemplateAnimationPreset::operator=(MeshTemplateAnimationPreset&& other) noexcept
{
    // Without this test a self-move would move the strings and the frames onto themselves.
    if (this == &other)
        return *this;
    m_name = std::move(other.m_name);
    m_fileName = std::move(other.m_fileName);
    m_time = other.m_time;
    m_movementSpeed = other.m_movementSpeed;
    m_cooldown = other.m_cooldown;
    m_removedFrames = other.m_removedFrames;
    m_userData = other.m_userData;
    m_frames = std::move(other.m_frames);
    AdoptAnimationResource(std::exchange(other.m_animation, nullptr));
    return *this;
}

void MeshTemplateAnimationPreset::CopyValuesFrom(const MeshTemplateAnimationPreset& other)
{
    m_name = other.m_name;
    m_fileName = other.m_fileName;
    m_time = other.m_time;
    m_movementSpeed = other.m_movementSpeed;
    m_cooldown = other.m_cooldown;
    m_removedFrames = other.m_removedFrames;
    m_userData = other.m_userData;
    m_frames.Assign(other.m_frames);
    // The reference is taken before the old one goes, so copying a preset
    // that shares this one's resource never lets the count reach zero.
    if (other.m_animation != nullptr)
        other.m_animation->AddRef();
    AdoptAnimationResource(other.m_animation);
}

void MeshTemplateAnimationPreset::AdoptAnimationResource(ResourceAnimation* resource)
{
    // The new pointer is stored before the old reference is released, so the member never points
    // at a resource already given up. Passing the resource already held is fine if the caller
    // brings a reference: a count of 2 drops to 1, which the preset keeps.
    ResourceAnimation* previous = std::exchange(m_animation, resource);
    if (previous != nullptr)
        previous->Release();
}

// Move-assigns a fresh preset, so the defaults come from the member initialisers in one place: the
// time returns to 1, and the null resource pointer makes the assignment release the old reference.
void MeshTemplateAnimationPreset::Reset()
{
    *this = MeshTemplateAnimationPreset();
}

float MeshTemplateAnimationPreset::GetFrameTimeStamp(const NameString& eventName, float fallback) const
{
    for (const MeshTemplateAnimationFrameData& frame : m_frames)
    {
        // The first match in stored order wins, not the earliest in time: two events of one name
        // at 0.7 and then 0.3 answer 0.7.
        if (frame.m_name == eventName)
            return frame.m_timeStamp;
    }
    return fallback;
}
