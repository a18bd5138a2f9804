// The crafter's construction sites: a placed shelter item or a defence spot
// (StartRemoteConstruction) and a build station
// (StartBuildStationConstruction) take the order over.
#include "game/config/DravonItemElementCraftingRecipe.h"
#include "game/entities/DravonComponentConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/items/crafting/DravonCraftingComponent.h"
#include "game/items/crafting/DravonCraftingRecords.h"
#include "game/items/equipment/DravonBuildstationComponent.h"
#include "game/movement/DravonMoveRequest.h"
#include "reflection/ClassFactory.h"

#include <memory>

namespace CraftingSites
{
constexpr const char* kUseCrafterTag = "UseCrafter";

// The order as a construction site takes it, with the ingredients blocked
// in `ingredients`.
DravonConstructionInit MakeConstructionInit(const DravonCraftRequest& request, DravonGameEntity* crafter,
                                            DravonInventoryContainer& ingredients)
{
    DravonConstructionInit init;
    // An order without its crafter named reports back to the one that
    // started the site, so that a crafter waiting for it is released.
    init.Crafter = request.Crafter.Get() != nullptr ? request.Crafter.Get() : crafter;
    init.ItemIndex = request.ItemIndex;
    init.Ingredients = &ingredients;
    init.CraftTime = DravonCraftingBaseComponent::HoursToSeconds(request.Recipe->m_craftTimeInHours);
    init.WaitTime = DravonCraftingBaseComponent::HoursToSeconds(request.Recipe->m_craftWaitInHours);
    return init;
}

void TagForChildren(const DravonCraftRequest& request, DravonGameEntity& target)
{
    if (!request.Recipe->m_onlyForChildren)
        return;
    target.AddTag(NameString("AllowChildCrafting"));
    target.AddTag(NameString("AllowChildCraftingCancel"));
}

// What a site did not take over goes back where it came from: nothing of
// an order is lost because no site answered.
void ReturnLeftovers(DravonInventoryContainer& ingredients, DravonInventoryContainer& source)
{
    if (ingredients.GetTotalItemCount() > 0)
        source.MoveItemsFrom(ingredients, NameString(), 0);
}

// Whether the request can go to a site: a live target, a recipe and a
// source. When it can, its ingredients are blocked in `ingredients` and
// `init` describes the order.
bool PrepareSiteOrder(DravonCraftingComponent& crafter, DravonCraftRequest& request,
                      DravonInventoryContainer& ingredients, DravonConstructionInit& init)
{
    if (request.Target.Get() == nullptr || request.Recipe == nullptr || request.Source == nullptr)
        return false;
    crafter.BlockIngredients(request, ingredients);
    init = MakeConstructionInit(request, dynamic_cast<DravonGameEntity*>(crafter.GetHost()), ingredients);
    return true;
}

// A construction component without settings, for a build station that
// has none: made by class name through the construction site's empty
// configuration, which the program keeps.
DravonComponent* NewConstructionComponent()
{
    static std::unique_ptr<RTTIPolyBaseClass> s_siteConfig(ClassFactory::Create("DravonConstructionComponentConfig"));
    auto* config = dynamic_cast<DravonComponentConfig*>(s_siteConfig.get());
    return config != nullptr ? config->CreateComponent(0) : nullptr;
}
} // namespace CraftingSites

bool DravonCraftingComponent::StartRemoteConstruction(DravonCraftRequest& request)
{
    DravonInventoryContainer ingredients;
    DravonConstructionInit init;
    if (!CraftingSites::PrepareSiteOrder(*this, request, ingredients, init))
        return false;
    DravonGameEntity* target = request.Target.Get();
    target->SendGameEvent(DRAVON_EVENT_INITCONSTRUCTION, &init, true);
    CraftingSites::TagForChildren(request, *target);

    DravonGameEntity* worker = request.Operator;
    auto* site = dynamic_cast<DravonItemEntity*>(target);
    if (worker != nullptr && site != nullptr && dynamic_cast<DravonItemEntity*>(GetOwnEntity()) != nullptr)
    {
        if (VCDravonItemAction* action = site->GetActionWithTag(NameString(CraftingSites::kUseCrafterTag)))
        {
            const auto* runner = dynamic_cast<const DravonItemEntity*>(worker);
            const bool run = runner != nullptr && runner->GetParameterLevel("Power") >=
                                                      GetDravonItemConfig().m_minPowerLevelToRunForCrafting;
            DravonMoveRequest move;
            move.DestinationTransform = action->GetActionPosition(worker, nullptr);
            move.TargetItemAction = action;
            move.GoToMode = run ? 1 : 0;
            move.Run = run;
            worker->SendGameEvent(DRAVON_EVENT_GOTOCELL, &move, true);
        }
    }
    ++m_remoteConstructionSiteCount;
    ReportItemCounts();
    CraftingSites::ReturnLeftovers(ingredients, *request.Source);
    return true;
}

bool DravonCraftingComponent::StartBuildStationConstruction(DravonCraftRequest& request)
{
    DravonInventoryContainer ingredients;
    DravonConstructionInit init;
    if (!CraftingSites::PrepareSiteOrder(*this, request, ingredients, init))
        return false;
    DravonGameEntity* target = request.Target.Get();
    static const NameString s_siteClass("DravonConstructionComponent");
    if (target->FindComponentByClassName(s_siteClass, true) == nullptr)
    {
        if (DravonComponent* site = CraftingSites::NewConstructionComponent())
            target->AddComponent(site);
    }
    target->SendGameEvent(DRAVON_EVENT_INITCONSTRUCTION, &init, true);
    CraftingSites::TagForChildren(request, *target);

    static const NameString s_stationClass("DravonBuildstationComponent");
    const DravonComponent* station = target->FindComponentByClassName(s_stationClass, true);
    const auto* settings =
        station != nullptr ? dynamic_cast<const DravonBuildstationComponentConfig*>(station->GetConfig()) : nullptr;
    if (settings != nullptr)
    {
        VCDravonItemAction* action = nullptr;
        bool sent = true;
        DravonGameEntity* worker = request.Operator;
        auto* stationItem = dynamic_cast<DravonItemEntity*>(target);
        if (worker != nullptr && dynamic_cast<DravonItemEntity*>(GetOwnEntity()) != nullptr)
        {
            const NameString actionTag =
                settings->m_actionName.IsEmpty() ? NameString(CraftingSites::kUseCrafterTag) : settings->m_actionName;
            action = stationItem != nullptr ? stationItem->GetActionWithTag(actionTag) : nullptr;
            sent = action != nullptr;
            if (action != nullptr)
            {
                DravonMoveRequest move;
                if (!settings->m_overrideActionAnimation.IsEmpty())
                {
                    move.ActionAnimationOverride = settings->m_overrideActionAnimation;
                    action->AddTag(NameString("DoNotChangeAnimation"));
                }
                if (!settings->m_actionIconTexture.IsEmpty())
                    action->SetIcon(static_cast<u32>(settings->m_actionIconIndex), settings->m_actionIconTexture, false);
                move.DestinationTransform = action->GetActionPosition(worker, nullptr);
                move.TargetItemAction = action;
                worker->SendGameEvent(DRAVON_EVENT_GOTOCELL, &move, true);
            }
        }
        if (sent)
        {
            ++m_remoteConstructionSiteCount;
            ReportItemCounts();
            if (action != nullptr && !settings->m_actionIconTexture.IsEmpty())
            {
                action->SetIcon(static_cast<u32>(settings->m_actionIconIndex), settings->m_actionIconTexture, true);
                action->AddTag(NameString("DoNotChangeIcon"));
            }
        }
    }
    CraftingSites::ReturnLeftovers(ingredients, *request.Source);
    return true;
}
