/*
 * Registers the room template's properties with the reflection and creates room entities from the
 * template. The occlusion type is held as a number but exposed as text: the getter and setter pair
 * below translates through one name table, which OcclusionTypeName and SetOcclusionTypeName share.
 * Loading empties the two lists in OnPreDeserialize before new entries arrive.
 */
#include "game/entities/DravonRoomEntityTemplate.h"

#include "game/entities/DravonRoomEntity.h"
#include "game/entities/DravonTemplateTypes.h"

#include <cstring>
#include <new>

static const RTTIRegistration<DravonRoomEntityTemplate> s_roomEntityTemplateRegistration;

namespace
{
// Indexed by OcclusionType, so the order must follow the enum: "Face" at index 2 is
// kOcclusionFace. Changing a name also changes the property text that is matched on reading.
const char* const kRoomOcclusionTypeNames[DravonRoomEntityTemplate::kOcclusionTypeCount] = {"None", "Box",
                                                                                          "Face"};

// An editor hint on the construction offset: shown as a point in the room's
// frame.
constexpr u32 kRoomTemplateLocalPoint = 0x40;

// The reflection reads a text through a pointer to its pointer; one slot per
// name keeps each valid for the process.
const RTTIText* GetRoomOcclusionType(const DravonRoomEntityTemplate& roomTemplate)
{
    static RTTIText s_names[DravonRoomEntityTemplate::kOcclusionTypeCount] = {};
    static RTTIText s_emptyText = const_cast<char*>("");
    const u32 type = roomTemplate.GetOcclusionType();
    if (type >= DravonRoomEntityTemplate::kOcclusionTypeCount)
        return &s_emptyText;
    s_names[type] = const_cast<char*>(kRoomOcclusionTypeNames[type]);
    return &s_names[type];
}

void SetRoomOcclusionType(DravonRoomEntityTemplate& roomTemplate, const RTTIText& text)
{
    roomTemplate.SetOcclusionTypeName(text);
}
} // namespace

void DravonRoomEntityTemplate::RegisterRTTI(RTTIClassBuilder<DravonRoomEntityTemplate>& builder)
{
    using T = DravonRoomEntityTemplate;
    builder.Add("RoomWalkLinks", &T::m_roomWalkLinks);
    builder.Add("RoomDisablePoints", &T::m_roomDisablePoints);
    builder.AddSG<RTTIText>("Occlusion type", &GetRoomOcclusionType, &SetRoomOcclusionType);
    builder.Add("EnableConstruction", &T::m_enableConstruction);
    builder.Add("ConstructionOffset", &T::m_constructionOffset, kRoomTemplateLocalPoint);
}

DravonRoomEntityTemplate::DravonRoomEntityTemplate()
{
    // Set after the base constructors have run, so the room kind is the one that stands.
    SetTypeId(DRAVON_TEMPLATE_ROOMENTITY);
}

const char* DravonRoomEntityTemplate::OcclusionTypeName(u32 type)
{
    return type < kOcclusionTypeCount ? kRoomOcclusionTypeNames[type] : nullptr;
}

void DravonRoomEntityTemplate::SetOcclusionTypeName(const char* name)
{
    if (name == nullptr)
        return;
    for (u32 type = 0; type < kOcclusionTypeCount; ++type)
    {
        // The comparison is case-sensitive: "Box" selects 1, while "box" matches nothing and
        // leaves m_occlusionType alone.
        if (std::strcmp(name, kRoomOcclusionTypeNames[type]) == 0)
        {
            m_occlusionType = type;
            return;
        }
    }
}

DravonRoomEntityTemplate* DravonRoomEntityTemplate::Of(EntityTemplate* entityTemplate)
{
    if (entityTemplate == nullptr || !entityTemplate->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<DravonRoomEntityTemplate*>(entityTemplate);
}

const DravonRoomEntityTemplate* DravonRoomEntityTemplate::Of(const EntityTemplate* entityTemplate)
{
    // The shared check only reads the template, and const comes back with the return type.
    return Of(const_cast<EntityTemplate*>(entityTemplate));
}

void DravonRoomEntityTemplate::OnPreDeserialize(u32 mode)
{
    DravonItemEntityTemplate::OnPreDeserialize(mode);
    m_roomWalkLinks.Clear();
    m_roomDisablePoints.Clear();
}

Entity* DravonRoomEntityTemplate::CreateEntity()
{
    // nothrow gives null when memory runs out, so the caller has to test the result.
    return new (std::nothrow) DravonRoomEntity();
}
