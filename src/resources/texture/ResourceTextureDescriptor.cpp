/*
 * Describes texture conversion settings to the reflection system and guards the program-wide list
 * that holds them. The RegisterRTTI methods bind keys, value names and help text to the fields. In
 * the container, each hook that runs before an edit, load or save enters m_lock and counts the
 * entry in m_hookDepth, and its partner afterwards leaves once, so the lock stays held between two
 * separate calls. A "before" hook therefore needs its "after" hook on the same thread, or other
 * threads stay shut out.
 */
#include "resources/texture/ResourceTextureDescriptor.h"

#include "reflection/SerializationMode.h"
#include "reflection/SolidStream.h"

static const RTTIRegistration<ResourceTextureDescriptor> s_descriptorRegistration;
static const RTTIRegistration<ResourceTextureDescriptorContainer> s_containerRegistration;

namespace
{
// Editor hint on the descriptor's key.
constexpr u32 kNamePropertyFlags = 0x1;

// The editor shows these texts as they are, runs of spaces included: they
// line the tier labels up in its list.
const char* const kDistributionFormatNames[] = {
    "Compressed",          "Luminance only",      "Alpha only", "Alpha+Luminance",
    "16 bit uncompressed", "32 bit uncompressed", nullptr,
};
const char* const kDistributionScaleNames[] = {"1:1", "1:2", "1:4", "1:8", "1:16", nullptr};
const char* const kAlphaModeNames[] = {"Gradient", "Mask", "None", nullptr};
// A name's position is the value stored in the field, so the order must match
// ResourceTexture::SkippedLevels: "Ultra low" is 1 and drops 4 - 1 = 3 levels, "High" is 4 and
// drops none, and "Very high" is 5, above the modes that drop anything.
const char* const kTextureResolutionModeNames[] = {
    "Default",         "Ultra low  (tr0)",   "Low          (tr1)",
    "Medium    (tr2)", "High         (tr3)", "Very high (tr4)",
    nullptr,
};
const char* const kResolutionReductionModeNames[] = {"Automatic", "Preserve original", "Allow reduction",
                                                     nullptr};

constexpr const char* kTextureResolutionModeHelp = "Overwrite default resource texture resolution mode.\n"
                                                   "Skip mipmaps: \n"
                                                   " Ultra low - 3\n"
                                                   " Low - 2\n"
                                                   " Medium - 1\n"
                                                   " High - 0\n"
                                                   " Very high - 0";
} // namespace

void ResourceTextureDescriptor::RegisterRTTI(RTTIClassBuilder<ResourceTextureDescriptor>& builder)
{
    using D = ResourceTextureDescriptor;
    builder.Add("Name", &D::m_name, kNamePropertyFlags);
    builder.Add("Distro format", &D::m_distributionFormat, kPropertyEnumerated, nullptr,
                kDistributionFormatNames);
    builder.Add("Distro scale", &D::m_distributionScale, kPropertyEnumerated, nullptr,
                kDistributionScaleNames);
    builder.Add("Mobile distro scale", &D::m_mobileDistributionScale, kPropertyEnumerated, nullptr,
                kDistributionScaleNames);
    builder.Add("Alpha mode", &D::m_alphaMode, kPropertyEnumerated, nullptr, kAlphaModeNames);
    builder.Add("Texture resolution mode", &D::m_textureResolutionMode, kPropertyEnumerated,
                kTextureResolutionModeHelp, kTextureResolutionModeNames);
    builder.Add("Resolution reduction mode", &D::m_resolutionReductionMode, kPropertyEnumerated, nullptr,
                kResolutionReductionModeNames);
    builder.AddMemoryBlock("Modification time", &D::m_modificationTime);
}

void ResourceTextureDescriptorContainer::RegisterRTTI(
    RTTIClassBuilder<ResourceTextureDescriptorContainer>& builder)
{
    builder.Add("Descriptors", &ResourceTextureDescriptorContainer::m_descriptors);
}

ResourceTextureDescriptorContainer& ResourceTextureDescriptorContainer::Get()
{
    static ResourceTextureDescriptorContainer s_container;
    return s_container;
}

void ResourceTextureDescriptorContainer::Clear()
{
    ScopedLock lock(&m_lock);
    m_descriptors.Free();
}

void ResourceTextureDescriptorContainer::EnterHook()
{
    m_lock.Enter();
    // Counted only once the lock is held, so the plain increment cannot race with another thread.
    ++m_hookDepth;
}

void ResourceTextureDescriptorContainer::LeaveHook()
{
    // Holding the lock makes every counted entry this thread's own.
    m_lock.Enter();
    // Two leaves undo two entries: the one just made above and the one from EnterHook. After a
    // single EnterHook the lock is held twice here, then once, then not at all. With a depth of
    // zero only the entry made above is undone.
    if (m_hookDepth > 0)
    {
        --m_hookDepth;
        m_lock.Leave();
    }
    m_lock.Leave();
}

void ResourceTextureDescriptorContainer::OnPrePropertyChange()
{
    EnterHook();
}

void ResourceTextureDescriptorContainer::OnPropertyChanged(const char* propertyName)
{
    RTTIPolyBaseClass::OnPropertyChanged(propertyName);
    // Comes last so that the base class's handling still runs under the lock.
    LeaveHook();
}

void ResourceTextureDescriptorContainer::OnPreDeserialize(u32 mode)
{
    EnterHook();
    RTTIPolyBaseClass::OnPreDeserialize(mode);
}

void ResourceTextureDescriptorContainer::OnPostDeserialize(u32 mode)
{
    RTTIPolyBaseClass::OnPostDeserialize(mode);
    LeaveHook();
}

void ResourceTextureDescriptorContainer::OnPreSerialize(u32 mode)
{
    EnterHook();
    RTTIPolyBaseClass::OnPreSerialize(mode);
}

void ResourceTextureDescriptorContainer::OnPostSerialize(u32 mode)
{
    RTTIPolyBaseClass::OnPostSerialize(mode);
    LeaveHook();
}

void ResourceTextureDescriptorContainer::SolidSerializeProperties(SolidWriter& writer)
{
    ScopedLock lock(&m_lock);
    RTTIPolyBaseClass::SolidSerializeProperties(writer);
    // On the writing pass the lock is held twice by now, by the scope and by the "before" hook;
    // OnPostSerialize gives back the hook's entry and the scope its own. The measuring pass opened
    // no hook, so there is none to close.
    if (!writer.IsMeasuring())
    {
        OnPostSerialize(writer.GetMode());
    }
}
