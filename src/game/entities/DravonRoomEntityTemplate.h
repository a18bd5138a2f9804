#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "game/config/DravonRoomDisablePoint.h"
#include "game/config/DravonRoomWalkLink.h"
#include "game/items/DravonItemEntityTemplate.h"

// The template of room entities (kind 770, below the item entity kind 771):
// one room of the shelter or of a location. On top of the item template it
// gives the walk links and disable points the walking graph lays the room's
// nodes out from, an occlusion type, and whether (and where) the room takes
// a construction by default. Main thread, except loading.
class DravonRoomEntityTemplate : public RTTIReflected<DravonRoomEntityTemplate, DravonItemEntityTemplate>
{
public:
    static constexpr const char* kRTTIClassName = "DravonRoomEntityTemplate";
    static void RegisterRTTI(RTTIClassBuilder<DravonRoomEntityTemplate>& builder);

    // The values of "Occlusion type"; no operation of the game reads it.
    enum OcclusionType : u32
    {
        kOcclusionNone = 0,
        kOcclusionBox = 1,
        kOcclusionFace = 2,
        kOcclusionTypeCount = 3,
    };
    // "None", "Box", "Face"; null outside the table.
    static const char* OcclusionTypeName(u32 type);

    // Of the room kind (770), as the template manager makes them.
    DravonRoomEntityTemplate();
    ~DravonRoomEntityTemplate() override = default;

    // The room template behind `entityTemplate` (any class derived from this
    // one); null when it is none.
    static DravonRoomEntityTemplate* Of(EntityTemplate* entityTemplate);
    static const DravonRoomEntityTemplate* Of(const EntityTemplate* entityTemplate);

    // Empties the lists first, so that loading replaces them.
    void OnPreDeserialize(u32 mode) override;
    const char* GetTemplateClassName() const override { return kRTTIClassName; }
    // A new DravonRoomEntity, without parts.
    Entity* CreateEntity() override;
    const char* GetEntityClassName() const override { return "DravonRoomEntity"; }

    u32 GetOcclusionType() const { return m_occlusionType; }
    // Takes the type named exactly `name`; a null or unknown name keeps the
    // current one.
    void SetOcclusionTypeName(const char* name);

    DynarraySafe<DravonRoomWalkLink> m_roomWalkLinks;
    DynarraySafe<DravonRoomDisablePoint> m_roomDisablePoints;
    bool m_enableConstruction = false;
    // Where a construction's anchor lies, in the room's frame.
    Vector m_constructionOffset;

private:
    u32 m_occlusionType = kOcclusionNone;
};
