/*
 * Replaces a chopped object with debris that carries its contents and the gained resources. A
 * finished item action reaches the event handler, which passes the action's user on to the chop;
 * there the user is asked for a skill multiplier, the debris is created at the object's transform
 * and filled, and the object is scheduled for removal last. Quantities are drawn per resource
 * entry, then scaled and rounded up. The settings come from the configuration or, without one,
 * from shared defaults.
 */
#include "game/items/crafting/DravonChoppingComponent.h"

#include "core/log/GameConsole.h"
#include "core/random/RandomMWC.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/shelter/DravonScene.h"
#include "resources/templates/TemplateManager.h"
#include "scene/EntityManager.h"

#include <cmath>

static const RTTIRegistration<DravonChoppingResourceDef> s_choppingResourceDefRegistration;
static const RTTIRegistration<DravonChoppingComponentConfig> s_choppingConfigRegistration;
static const RTTIRegistration<DravonChoppingComponent> s_choppingComponentRegistration;

void DravonChoppingResourceDef::RegisterRTTI(RTTIClassBuilder<DravonChoppingResourceDef>& builder)
{
    using R = DravonChoppingResourceDef;
    builder.Add("ItemName", &R::m_itemName);
    builder.Add("MinQuantity", &R::m_minQuantity);
    builder.Add("MaxQuantity", &R::m_maxQuantity);
}

void DravonChoppingComponentConfig::RegisterRTTI(RTTIClassBuilder<DravonChoppingComponentConfig>& builder)
{
    using C = DravonChoppingComponentConfig;
    builder.Add("DebrisTemplateName", &C::m_debrisTemplateName);
    builder.Add("GainedResources", &C::m_gainedResources, kPropertyHintList);
}

DravonChoppingComponentConfig::DravonChoppingComponentConfig()
{
    DravonChoppingResourceDef wood;
    wood.m_itemName.Set("Wood");
    wood.m_minQuantity = 5;
    wood.m_maxQuantity = 10;
    m_gainedResources.Add(wood);
}

DravonComponent* DravonChoppingComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonChoppingComponent(this);
}

void DravonChoppingComponentConfig::RequestResources()
{
    if (!m_debrisTemplateName.IsEmpty())
        GetTemplateManager().RequestTemplate(m_debrisTemplateName.c_str());
}

DravonChoppingComponent::DravonChoppingComponent(DravonChoppingComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config)
{
    // The handler's switch has a case for exactly these two events; a further case needs its own
    // subscription here.
    SubscribeTo(DRAVON_EVENT_FINISHITEMACTION);
    SubscribeTo(DRAVON_EVENT_KILL_CHOPPING_ITEM);
}

const DravonChoppingComponentConfig& DravonChoppingComponent::Settings() const
{
    // Built once, on the first call, and shared by every component without a configuration. Its
    // resource list is what the configuration's constructor puts there, so changing that
    // constructor also changes what such components give.
    static const DravonChoppingComponentConfig s_defaults;
    const auto* config = static_cast<const DravonChoppingComponentConfig*>(GetConfig());
    return config != nullptr ? *config : s_defaults;
}

DravonGameEntity* DravonChoppingComponent::GetEntity() const
{
    // Null when there is no host or the host is not a game entity, so callers have to test the
    // result.
    return dynamic_cast<DravonGameEntity*>(GetHost());
}

void DravonChoppingComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* result)
{
    (void)host;
    (void)result;
    switch (eventId)
    {
    case DRAVON_EVENT_FINISHITEMACTION:
    {
        if (payload == nullptr)
            return;
        const auto& finished = *static_cast<const DravonItemActionFinishRecord*>(payload);
        // Both conditions must hold: a chop action that ended with another result leaves the
        // object standing, and so does any other action that completed.
        if (finished.Result != VCDravonItemAction::kResultCompleted ||
            !(finished.ActionName == NameString(kChopActionName)))
            return;
        // The action may be gone by the time its finish is handled. The chop still happens then,
        // with no user and therefore a multiplier of 1.0.
        const VCDravonItemAction* action = finished.Action.Get();
        Chop(action != nullptr ? action->GetUser() : nullptr);
        return;
    }
    case DRAVON_EVENT_KILL_CHOPPING_ITEM:
        if (DravonScene* scene = GetRunningDravonScene())
            scene->ScheduleKill(GetEntity());
        return;
    default:
        return;
    }
}

float DravonChoppingComponent::SkillOf(DravonGameEntity* chopper)
{
    // The event carries the address of this local and a listener answers by overwriting it. The
    // starting value is thus the answer when nobody listens, and it must be set before the event
    // is sent.
    float multiplier = 1.0f;
    if (chopper != nullptr)
        chopper->SendGameEvent(DRAVON_EVENT_GETCHOPPINGSKILLMUL, &multiplier, false);
    return multiplier;
}

i32 DravonChoppingComponent::PiecesFor(i32 quantity, float multiplier)
{
    // Single precision as the skill is given: 10 x 1.1 makes 11 pieces, not
    // the 12 that the double product 11.0000002 would round up to.
    const float pieces = std::ceil(static_cast<float>(quantity) * multiplier);
    // Written as a negated comparison so that NaN, which fails every comparison, also ends here.
    // Any product above zero passes and gives at least one piece: 5 x 0.1 is 0.5 and rounds up to
    // 1.
    if (!(pieces > 0.0f))
        return 0;
    // The limit is tested while the value is still a float, because converting a float beyond the
    // range of i32 is undefined behaviour. With 5000 x 3 the product 15000 becomes 9999.
    if (pieces >= static_cast<float>(kMaxPiecesPerResource))
        return kMaxPiecesPerResource;
    return static_cast<i32>(pieces);
}

Entity* DravonChoppingComponent::Chop(DravonGameEntity* chopper)
{
    DravonGameEntity* object = GetEntity();
    DravonScene* scene = GetRunningDravonScene();
    // Tested before anything is created, so an early return leaves no debris behind and the object
    // untouched.
    if (object == nullptr || scene == nullptr || scene->IsScheduledForKill(object))
        return nullptr;

    // Asked once per chop, so all entries of this object are scaled by the same value.
    const float multiplier = SkillOf(chopper);
    const DravonChoppingComponentConfig& settings = Settings();
    Entity* debris = GetEntityManager().CreateEntityInGame(settings.m_debrisTemplateName.c_str(), nullptr,
                                                           object->GetGlobalLocationMatrix(), 0);
    if (debris != nullptr)
    {
        // The debris joins the scene before its type is checked. One that is no item entity
        // therefore stays in the scene and is still returned to the caller, only without contents,
        // resources or tag.
        scene->AddEntity(debris);
        DravonItemEntity* debrisItem = DravonItemEntity::From(debris);
        if (debrisItem == nullptr)
        {
            GameConsole::PrintErrorMessage(0,
                                           "[DravonChoppingComponent::Chop] debris %s of %s is no item entity: "
                                           "it holds nothing",
                                           settings.m_debrisTemplateName.c_str(), object->GetName().c_str());
        }
        else
        {
            // The contents have to move while the object still exists, ahead of the removal
            // scheduled at the end. An object that is no item entity has no equipment to hand
            // over, but its debris still gets the resources.
            if (DravonItemEntity* objectItem = DravonItemEntity::From(object))
                debrisItem->GetEquipmentContainer().MoveItemsFrom(objectItem->GetEquipmentContainer(), NameString(),
                                                                  0);
            // Each entry is rounded up by itself: two entries of 3 pieces at 1.1 give 4 each, 8
            // together, where a single entry of 6 would give 7.
            for (const DravonChoppingResourceDef& resource : settings.m_gainedResources)
                AddResource(*debrisItem, resource, multiplier);
            if (object->HasTag(kPrivateTag))
                debrisItem->AddTag(NameString(kPrivateTag));
        }
    }
    // Asking again once the object waits for removal changes nothing.
    scene->ScheduleKill(object);
    return debris;
}

void DravonChoppingComponent::AddResource(DravonItemEntity& debris, const DravonChoppingResourceDef& resource,
                                          float multiplier) const
{
    // This value stands unless the range below is wider than a single value; equal bounds skip the
    // draw, which also keeps the modulo away from a zero divisor.
    i32 quantity = resource.m_minQuantity;
    if (resource.m_maxQuantity < resource.m_minQuantity)
    {
        // The unsigned range would be nearly 2^32 wide: the fixed minimum
        // stands instead.
        const DravonGameEntity* object = GetEntity();
        GameConsole::PrintWarningMessage(0,
                                         "[DravonChoppingComponent] %s: resource %s has MaxQuantity %d below "
                                         "MinQuantity %d; %d pieces are used",
                                         object != nullptr ? object->GetName().c_str() : "(none)",
                                         resource.m_itemName.c_str(), static_cast<int>(resource.m_maxQuantity),
                                         static_cast<int>(resource.m_minQuantity),
                                         static_cast<int>(resource.m_minQuantity));
    }
    else if (resource.m_maxQuantity != resource.m_minQuantity)
    {
        // The subtraction is done in 64 bits because the distance between two i32 bounds can
        // exceed i32. For 5 and 10 the range is 5; a draw of 13 leaves remainder 3 and a quantity
        // of 8, which a multiplier of 1.5 turns into 12 pieces. Bounds of 5 and 6 still use up a
        // draw, though the result can only be 5.
        const u32 range = static_cast<u32>(static_cast<i64>(resource.m_maxQuantity) - resource.m_minQuantity);
        quantity = static_cast<i32>(static_cast<i64>(resource.m_minQuantity) + RandomMWC() % range);
    }
    const i32 pieces = PiecesFor(quantity, multiplier);
    // A zero or negative product adds no record at all for this resource.
    if (pieces > 0)
        debris.GetEquipmentContainer().AddItems(resource.m_itemName, pieces);
}
