#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/sync/CriticalSection.h"
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/RTTIRegistration.h"

// How the texture pipeline converts one source texture: distribution format
// and scale, alpha handling, the resolution mode that ends up in the texture
// file's header (it decides how many of the largest levels a load drops) and
// the source's modification time. A new descriptor is all zero: empty name,
// the first value of every list, zero time.
class ResourceTextureDescriptor : public RTTIReflected<ResourceTextureDescriptor, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "ResourceTextureDescriptor";
    static void RegisterRTTI(RTTIClassBuilder<ResourceTextureDescriptor>& builder);

    static constexpr u32 kModificationTimeBytes = 8;

    NameString m_name;
    u8 m_distributionFormat = 0;
    u8 m_distributionScale = 0;
    u8 m_mobileDistributionScale = 0;
    u8 m_alphaMode = 0;
    u8 m_textureResolutionMode = 0;
    u8 m_resolutionReductionMode = 0;
    // The source file's raw time stamp, compared byte for byte.
    u8 m_modificationTime[kModificationTimeBytes] = {};
};

// The engine's list of texture descriptors. Loading, saving and editing go
// through the generic reflected-object operations; each is atomic with
// respect to the others because every "before" hook (property change,
// serialisation, deserialisation) enters the container's lock and the
// matching "after" hook leaves it. The lock is re-entrant, so nested hooks
// on one thread do not block; code that reads or changes the list directly
// holds GetLock() meanwhile. Any thread.
class ResourceTextureDescriptorContainer
    : public RTTIReflected<ResourceTextureDescriptorContainer, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "ResourceTextureDescriptorContainer";
    static void RegisterRTTI(RTTIClassBuilder<ResourceTextureDescriptorContainer>& builder);

    // The program's container, built on first use: empty, its lock ready.
    static ResourceTextureDescriptorContainer& Get();

    ResourceTextureDescriptorContainer() = default;
    ResourceTextureDescriptorContainer(const ResourceTextureDescriptorContainer&) = delete;
    ResourceTextureDescriptorContainer& operator=(const ResourceTextureDescriptorContainer&) = delete;

    // Empties the list under the lock (the engine's close).
    void Clear();
    CriticalSection& GetLock() { return m_lock; }

    void OnPrePropertyChange() override;
    void OnPropertyChanged(const char* propertyName) override;
    void OnPreDeserialize(u32 mode) override;
    void OnPostDeserialize(u32 mode) override;
    void OnPreSerialize(u32 mode) override;
    void OnPostSerialize(u32 mode) override;
    // The generic solid write runs the "before" hook on its writing pass but
    // no "after" hook; this override closes what that hook opened and holds
    // the lock over the measuring pass as well.
    void SolidSerializeProperties(SolidWriter& writer) override;

    DynarraySafe<ResourceTextureDescriptor> m_descriptors;

private:
    void EnterHook();
    // Leaves once for an earlier EnterHook of this thread; does nothing for
    // an "after" hook without its "before" hook, so a stray call cannot
    // release a lock another thread holds.
    void LeaveHook();

    CriticalSection m_lock;
    // Hook entries not yet left; changed only by the lock's holder.
    u32 m_hookDepth = 0;
};
