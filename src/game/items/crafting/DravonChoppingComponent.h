#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class DravonGameEntity;
class DravonItemEntity;
class Entity;
struct DravonItemActionFinishRecord;

// One resource a chopped object gives: between MinQuantity and
// MaxQuantity - 1 pieces of ItemName (exactly MinQuantity when the two are
// equal, or when MaxQuantity is below MinQuantity: such data is warned
// about at each chop), before the chopper's skill scales them.
class DravonChoppingResourceDef : public RTTIReflected<DravonChoppingResourceDef, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonChoppingResourceDef";
    static void RegisterRTTI(RTTIClassBuilder<DravonChoppingResourceDef>& builder);

    NameString m_itemName;
    i32 m_minQuantity = 0;
    i32 m_maxQuantity = 0;
};

// What chopping an object leaves: the debris template that replaces it and
// the resources put into the debris (by default 5 to 9 pieces of "Wood").
class DravonChoppingComponentConfig
    : public RTTIReflected<DravonChoppingComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonChoppingComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonChoppingComponentConfig>& builder);

    DravonChoppingComponentConfig();

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonChoppingComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;
    // Asks for the debris template (loaded without waiting) so that it is
    // ready when the object is chopped; nothing for an empty name.
    void RequestResources() override;

    NameString m_debrisTemplateName;
    DynarraySafe<DravonChoppingResourceDef> m_gainedResources;
};

// Makes an object choppable: when a character completes the object's item
// action "ChopAction" (DRAVON_EVENT_FINISHITEMACTION with result 0), the
// object is replaced by a debris entity made from the configuration's
// template at the object's place. The debris (an item entity) receives
// everything the object's equipment inventory held, the configured
// resources scaled by the chopper's skill (DRAVON_EVENT_GETCHOPPINGSKILLMUL,
// 1.0 for a character without one) and the object's "Private" tag. The
// object is scheduled for removal whether or not the debris could be made
// (a missing template is logged by the entity manager; the contents and
// resources are then lost with the object), and an object already waiting
// for removal is not chopped again, so that one object never gives two
// debris. DRAVON_EVENT_KILL_CHOPPING_ITEM schedules the removal alone.
//
// Resource draws use the game's shared multiply-with-carry generator: one
// draw per entry whose range is not a single value. Holds no state of its
// own. Main thread only.
class DravonChoppingComponent : public RTTIReflected<DravonChoppingComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonChoppingComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonChoppingComponent>&) {}

    // The item action whose completion chops the object.
    static constexpr const char* kChopActionName = "ChopAction";
    // The tag the debris inherits from the object.
    static constexpr const char* kPrivateTag = "Private";
    // The most pieces one resource entry adds, whatever the data and the
    // skill say: a stack holds one record per piece.
    static constexpr i32 kMaxPiecesPerResource = 9999;

    // `config` may be null: the default settings then.
    explicit DravonChoppingComponent(DravonChoppingComponentConfig* config);

    // DRAVON_EVENT_FINISHITEMACTION: Chop for a completed "ChopAction";
    // DRAVON_EVENT_KILL_CHOPPING_ITEM: the object's removal scheduled.
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* result) override;

    // Chops the host object for `chopper` (may be null: no skill). Answers
    // the debris, or null when none was made. Does nothing (null) outside a
    // running scene or for an object already waiting for removal.
    Entity* Chop(DravonGameEntity* chopper);

    // Pieces one entry gives at skill `multiplier` for the drawn quantity
    // `quantity`: ceil(quantity x multiplier) in single precision, 0 for a
    // non-positive or non-finite product, at most kMaxPiecesPerResource.
    static i32 PiecesFor(i32 quantity, float multiplier);
    // The chopping skill of `chopper`: its answer to
    // DRAVON_EVENT_GETCHOPPINGSKILLMUL, 1.0 without a chopper or an answer.
    static float SkillOf(DravonGameEntity* chopper);

private:
    const DravonChoppingComponentConfig& Settings() const;
    DravonGameEntity* GetEntity() const;
    // Draws the quantity of `resource` (one generator draw unless its
    // range is one value) and adds its pieces to `debris`.
    void AddResource(DravonItemEntity& debris, const DravonChoppingResourceDef& resource, float multiplier) const;
};
