// The crafter's runs: blocking the ingredients, beginning, finishing item by
// item or the whole order at once, skipping time and cancelling.
#include "core/random/RandomMWC.h"
#include "game/config/DravonItemElementCraftingRecipe.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonAchievementList.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/crafting/DravonCraftingComponent.h"
#include "game/items/crafting/DravonCraftingRecords.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/SkipTimeInfo.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace CraftingRuns
{
// The tolerance that keeps an exact multiple from rounding up.
constexpr double kBlockingTolerance = 0.0005;
// The keyboard lighting's colour when a device finishes an order.
const Vector kCraftingFinishedLightingColor(0.1f, 1.0f, 0.2f, 1.0f);
// The counter is raised before it is compared with `>`, so the first unlock comes at a count of
// 100 and is requested again on each later piece.
constexpr i32 kRollUpMasterThreshold = 99;

// A whole count of pieces, 0 for anything not positive or not finite and
// the largest count for anything beyond it.
i32 PieceCount(double value)
{
    // Written as a negation so that NaN, which fails every comparison, also gives 0.
    if (!(value > 0.0))
        return 0;
    // Converting a double beyond the i32 range is undefined behaviour, so the cap has to come
    // before the cast.
    if (value >= static_cast<double>(std::numeric_limits<i32>::max()))
        return std::numeric_limits<i32>::max();
    return static_cast<i32>(value);
}

bool IsRolledSmoke(const NameString& name)
{
    return name.Equals("Cigarette") || name.Equals("Joint") || name.Equals("QualityJoint");
}

void SendToOwnEntity(DravonGameEntity* own, i32 eventId, i32 value)
{
    if (own != nullptr)
        own->SendGameEvent(eventId, &value, false);
}
} // namespace CraftingRuns

// Rounding is done once per ingredient for the whole order, not per item. With a need of 3, an
// order of 5 and 2 pieces per recipe run, 7.5 becomes 8; an order of 4 gives exactly 6 and stays 6
// thanks to the tolerance. An unusable request moves nothing and reports nothing.
void DravonCraftingComponent::BlockIngredients(const DravonCraftRequest& request, DravonInventoryContainer& into)
{
    const DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
    if (request.Recipe == nullptr || request.Source == nullptr || request.ItemIndex < 0 ||
        request.ItemIndex >= entries.Size())
        return;
    const DravonItemElementCraftingRecipe& recipe = *request.Recipe;
    DravonCraftingCostQuery query;
    query.ItemName = entries[request.ItemIndex].m_name;
    // The event's handlers write the multipliers into the query; without an operator it keeps its
    // initial values.
    if (request.Operator != nullptr)
        request.Operator->SendGameEvent(DRAVON_EVENT_GETCOSTMULTFORCRAFTINGITEM, &query, true);

    // A recipe that makes no pieces is read as making one (warned when the
    // recipe list is built).
    double results = recipe.m_craftingResultItemsCount > 0 ? recipe.m_craftingResultItemsCount : 1;
    if (query.ResultMultiplier != 1.0f)
        results = std::ceil(results * static_cast<double>(query.ResultMultiplier));
    // The result count is a divisor below, so a zero, negative, infinite or NaN multiplier falls
    // back to one piece per run.
    if (!(results >= 1.0) || !std::isfinite(results))
        results = 1.0;

    for (const DravonEquipmentItemEntryCraftingIngredient& ingredient : recipe.m_ingredients)
    {
        const i32 need = ScaledIngredientCount(query.CostMultiplier, ingredient.m_count);
        const double amount =
            std::ceil(static_cast<double>(need) * request.Count / results - CraftingRuns::kBlockingTolerance);
        const i32 pieces = CraftingRuns::PieceCount(amount);
        // A count of 0 or less would move every piece.
        if (pieces > 0)
            into.MoveItemsFrom(*request.Source, ingredient.m_item, pieces);
    }
}

// The caller must pass a request with a recipe and a valid item index: both are used here
// unchecked, although BlockIngredients checks them for itself.
void DravonCraftingComponent::BeginCrafting(const DravonCraftRequest& request)
{
    const DravonItemElementCraftingRecipe& recipe = *request.Recipe;
    m_craftedItemIndex = static_cast<u32>(request.ItemIndex);
    // Both counters start equal and the user phase lowers only m_itemsToCraft, so their difference
    // is the number of pieces made. CancelCrafting relies on this to work out the used share.
    m_itemsToCraft = m_totalItemsToCraft = request.Count;
    BlockIngredients(request, m_blockedItems);
    m_progress = 0.0f;
    m_userCraftElapsedTime = 0.0f;
    m_userCraftTotalTime = HoursToSeconds(recipe.m_craftTimeInHours);
    m_deviceCraftElapsedTime = 0.0f;

    float waitHours = recipe.m_craftWaitInHours;
    if (recipe.m_craftTimeRandom)
    {
        // The device phase ends at the hour before the day begins, on one
        // of the next CraftWaitInHours days; below one day there is one.
        const float wholeDays = std::trunc(recipe.m_craftWaitInHours);
        // Anything below one day, NaN or beyond the u32 range becomes 1, which keeps the modulo
        // below from dividing by zero; k then lies between 1 and days.
        const u32 days = wholeDays >= 1.0f && wholeDays < 4294967295.0f ? static_cast<u32>(wholeDays) : 1u;
        const u32 k = RandomMWC() % days + 1;
        const DravonTime& now = GetDravonCurrentDateTime().m_time;
        const float dayBegin = static_cast<float>(GetDravonMainParams().m_dayBeginHour);
        // At 20:30 with the day beginning at 8 and k = 1, this is 24 - 13 - 0.5 = 10.5 hours,
        // which ends at 7:00. Each further k adds a full day.
        waitHours = 24.0f * static_cast<float>(k) - (static_cast<float>(now.m_hours) - dayBegin + 1.0f) -
                    static_cast<float>(now.m_minutes) / 60.0f;
    }
    m_deviceCraftTotalTime = HoursToSeconds(waitHours);
    m_state = kStateUserCrafting;

    const DravonItemElementConfig& definition = GetDravonItemConfig().GetEntries()[request.ItemIndex];
    DravonGameEntity* worker = request.Operator;
    // The two multipliers never combine: a teaching order ignores the child's one, even when the
    // worker is a kid.
    if (request.Teaching)
        m_userCraftTotalTime *= definition.m_teachingTimeMult;
    else if (definition.m_childCanBeTaught && worker != nullptr && worker->HasTag("Kid"))
        m_userCraftTotalTime *= definition.m_childCraftingTimeMult;

    CallScript("OnBeginCrafting");
    ReportItemCounts();
    DravonGameEntity* own = GetOwnEntity();
    CraftingRuns::SendToOwnEntity(own, DRAVON_EVENT_UPDATE_DYNAMICCOMPONENT, 1);

    if (request.Teaching)
    {
        if (worker != nullptr)
            worker->AddTag(NameString("Teacher"));
        // The crafter carries this tag only while the worker is told to stop its action, so code
        // reached from those calls can see it; it is gone again before this method returns.
        if (own != nullptr)
            own->AddTag(NameString("Teaching"));
        if (worker != nullptr)
        {
            worker->RememberEntityInBlackboard(own, NameString("TeachCrafter"));
            worker->SendGameEvent(DRAVON_EVENT_STOPCURRENTACTION, nullptr, true);
        }
        m_teaching = true;
        m_teachingDialogueTag = recipe.m_teachingDialogueTag;
        if (own != nullptr)
            own->RemoveTag(NameString("Teaching"));
    }
    else
    {
        m_teaching = false;
        // An order without a worker counts as an adult's. FinishCrafting and CancelCrafting take
        // the tag off again.
        if (own != nullptr && (worker == nullptr || !worker->HasTag("Kid")))
            own->AddTag(NameString("AdultCrafting"));
    }
    // Set last, so code reached from the events above still finds the previous operator in this
    // member.
    m_operator = worker;
}

// The state on entry decides how much is delivered: one piece in the user phase, which may leave
// the state unchanged for the next piece, or everything left in the device phase. Without a
// definition for the crafted item nothing is delivered.
void DravonCraftingComponent::FinishCrafting()
{
    const DravonItemElementConfig* definition = CraftedDefinitionOrAbandon();
    if (definition == nullptr)
        return;
    if (m_teaching)
        SendTeachingEvents();
    if (DravonGameEntity* own = GetOwnEntity())
        own->RemoveTag(NameString("AdultCrafting"));
    SendToOperator(DRAVON_EVENT_CRAFTINGCOMPLETE, const_cast<DravonItemElementConfig*>(definition));

    if (m_state == kStateUserCrafting)
    {
        // Delivery comes before the decrement, so AddCraftedItems still sees this piece counted in
        // m_itemsToCraft. The check below keeps the unsigned counter from wrapping at zero.
        AddCraftedItems(1);
        if (m_itemsToCraft > 0)
            --m_itemsToCraft;
        if (GetDravonGameDelegate().GetTimelineName().Equals(DravonScene::kStoryTwoTimeline) &&
            CraftingRuns::IsRolledSmoke(definition->m_name))
        {
            if (DravonGamerProfile* profile = GetLoggedInDravonProfile())
            {
                i32& rolled = profile->GetAchievementProgress().m_cigaretteCount;
                ++rolled;
                if (rolled > CraftingRuns::kRollUpMasterThreshold)
                    GetDravonAchievementList().Unlock("STORIES_ROLL_UP_MASTER");
            }
        }
        // With pieces left the state stays at user crafting and only the clock restarts. The phase
        // length is kept, and no ingredients are moved because BeginCrafting blocked them for the
        // whole order.
        if (m_itemsToCraft > 0)
        {
            m_progress = 0.0f;
            m_userCraftElapsedTime = 0.0f;
            if (auto* item = dynamic_cast<DravonItemEntity*>(GetOwnEntity()))
                item->RefreshContextMenu(false, false);
            const float total = static_cast<float>(m_totalItemsToCraft);
            CallCountScript("OnItemCountTotalUpdated", total);
            // The script gets the number of the piece now being made, not of those finished: with
            // 5 ordered and 4 left it receives 2.
            CallCountScript("OnItemCountUpdated", static_cast<float>(m_totalItemsToCraft - m_itemsToCraft + 1));
            CallCountScript("OnItemCountTotalUpdated", total);
        }
        else
        {
            m_state = kStateFinished;
            // The final count has to be reported before the total is cleared, since it is read
            // from that total.
            CallCountScript("OnItemCountUpdated", static_cast<float>(m_totalItemsToCraft));
            m_totalItemsToCraft = 0;
            CallCountScript("OnItemCountTotalUpdated", 0.0f);
        }
    }
    else if (m_state == kStateDeviceCrafting)
    {
        // The remaining count is handed over before both counters are cleared. From then on a
        // cancel finds a total of 0 and treats every blocked ingredient as used.
        AddCraftedItems(m_itemsToCraft);
        m_itemsToCraft = m_totalItemsToCraft = 0;
        m_state = kStateFinished;
        CraftingRuns::SendToOwnEntity(GetOwnEntity(), DRAVON_EVENT_UPDATE_DYNAMICCOMPONENT, 2);
        DravonGameDelegate& delegate = GetDravonGameDelegate();
        delegate.SetLightingColor(CraftingRuns::kCraftingFinishedLightingColor);
        delegate.SetLightingPulse(true);
    }
}

void DravonCraftingComponent::UpdateDevice(float seconds)
{
    if (m_state == kStateFinished)
        m_deviceProgress = -1.0f;
    DravonCraftingBaseComponent::UpdateDevice(seconds);
}

void DravonCraftingComponent::SkipTime(const SkipTimeInfo& skip)
{
    float seconds = skip.seconds;
    if (m_state == kStateUserCrafting)
    {
        // The night skip leaves the user phase alone, the device phase too.
        if (!skip.flag)
            return;
        // The step is limited to the work left in the order. With one item of 60 seconds, 20 of
        // them elapsed, a skip of 100 gives a step of 40 and keeps 60 for the device phase.
        float left = m_userCraftTotalTime - m_userCraftElapsedTime;
        if (m_itemsToCraft >= 2)
            left += static_cast<float>(m_itemsToCraft - 1) * m_userCraftTotalTime;
        // A negative step would mean "the clock's last step".
        const float step = std::max(0.0f, std::min(left, seconds));
        TickCrafting(step);
        seconds -= step;
    }
    // A separate check rather than an else, because the tick above can move the crafter into its
    // device phase. A crafter already in that phase when the skip starts advances whatever the
    // flag says.
    if (m_state == kStateDeviceCrafting)
        UpdateDevice(std::max(0.0f, std::min(m_deviceCraftTotalTime - m_deviceCraftElapsedTime, seconds)));
}

// With 4 ordered and 3 left the ratio is 0.75: of a stack of 10, 7 pieces are kept for the base's
// cancel and 3 are used up. The fraction is dropped per stack, so rounding counts towards the used
// share.
void DravonCraftingComponent::CancelCrafting(DravonInventoryContainer* returnTo)
{
    // The share of the items already made is used up. An order that has no
    // total left (between a device's delivery and the cleanup) has made
    // everything.
    const double ratio =
        m_totalItemsToCraft == 0 ? 0.0 : static_cast<double>(m_itemsToCraft) / m_totalItemsToCraft;
    DynarraySafe<DravonInventoryElement>& stacks = m_blockedItems.GetElements();
    // Runs backwards because removing pieces can shorten the list; the index is checked again in
    // case more than one stack has gone.
    for (i32 i = stacks.Size() - 1; i >= 0; --i)
    {
        if (i >= stacks.Size())
            continue;
        const i32 pieces = stacks[i].GetCount();
        const i32 used = pieces - static_cast<i32>(std::trunc(pieces * ratio));
        if (used > 0)
            m_blockedItems.RemoveItemsAt(i, used, false);
    }
    // Has to follow the loop, so that the base handles only the unused ingredients.
    DravonCraftingBaseComponent::CancelCrafting(returnTo);
    m_itemsToCraft = m_totalItemsToCraft = 0;
    RemoveAdultCraftingTag();
}
