// The item entity's event-only operations: what an entity answers without
// the component that would know, and what a listener of a child host
// writes back.
#include "game/entities/DravonGameEvents.h"
#include "game/entities/RecordingComponent.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEventPayloads.h"
#include "game/shelter/DravonGlobalState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace itemeventoperationstest
{
// Neither entity has a component, so nothing can write into an operation's payload and the caller
// gets back what the operation put there beforehand. The answers are brought to float to fit one
// table: true becomes 1.0, and an icon index of -1 stays -1.0.
TEST(ItemEventOperations, WithoutAListenerEveryOperationAnswersItsPreset)
{
    DravonItemEntity stove;
    DravonItemEntity dweller;
    // Starts at a value that is not the expected 0, to show that GetStamina writes the share even
    // without a listener. The entries of the table are evaluated in order, so the "GetStamina" row
    // has to stand before the row that copies the share.
    float share = 9.0f;
    const struct
    {
        const char* operation;
        float answer;
        float preset;
    } cases[] = {
        {"IsUsingCrafterEnabled", stove.IsUsingCrafterEnabled() ? 1.0f : 0.0f, 1.0f},
        {"IsUpgradingEnabled", stove.IsUpgradingEnabled() ? 1.0f : 0.0f, 1.0f},
        {"IsTakingCraftedItemsEnabled", stove.IsTakingCraftedItemsEnabled() ? 1.0f : 0.0f, 0.0f},
        {"GetCraftingProgress", stove.GetCraftingProgress(), -1.0f},
        {"IsCraftingProgressUndetermined", stove.IsCraftingProgressUndetermined() ? 1.0f : 0.0f, 0.0f},
        {"CanTakeCraftedItems", stove.CanTakeCraftedItems(&dweller) ? 1.0f : 0.0f, 0.0f},
        {"CanCraftAnything", stove.CanCraftAnything(&dweller) ? 1.0f : 0.0f, 0.0f},
        {"CanCancelCrafting", stove.CanCancelCrafting(&dweller) ? 1.0f : 0.0f, 0.0f},
        {"ContinueCrafting", stove.ContinueCrafting(&dweller) ? 1.0f : 0.0f, 1.0f},
        {"ContinueUpgrading", stove.ContinueUpgrading(&dweller) ? 1.0f : 0.0f, 1.0f},
        {"GetCraftedItemIconIndex", static_cast<float>(stove.GetCraftedItemIconIndex()), -1.0f},
        {"GetConsumeTimeOfFirstCraftedItem", stove.GetConsumeTimeOfFirstCraftedItem(), 0.0f},
        {"GetComponentIconIndex", static_cast<float>(stove.GetComponentIconIndex(2)), -1.0f},
        {"GetComponentStoryTreasureEntitiesCount",
         static_cast<float>(stove.GetComponentStoryTreasureEntitiesCount(2)), -1.0f},
        {"IsAnimBlocked", stove.IsAnimBlocked(2) ? 1.0f : 0.0f, 0.0f},
        {"AddFuel", stove.AddFuel() ? 1.0f : 0.0f, 0.0f},
        {"GetFuel", stove.GetFuel(), 0.0f},
        {"GetStamina", dweller.GetStamina(&share), 0.0f},
        {"GetStamina's share", share, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.answer, c.preset) << c.operation;
    EXPECT_TRUE(stove.GetCraftedItemIconTextureName().IsEmpty());
    EXPECT_TRUE(stove.GetNameOfFirstCraftedItem().IsEmpty());
    EXPECT_TRUE(stove.GetComponentIconTextureName(2).IsEmpty());
    EXPECT_TRUE(stove.GetComponentStoryTreasureEntity(2, 1).IsEmpty());
    EXPECT_EQ(DravonItemEntity::GetCrafterWithCrafterConsumable(NameString("Soup")), nullptr);
}

// A crafter on the stove's child host answers the products question with
// its store and the progress question, as the crafting component will.
TEST(ItemEventOperations, AListenerOfAChildHostAnswersThroughThePayload)
{
    DravonItemConfig& items = GetDravonItemConfig();
    // The item configuration is shared by the whole program, so it is emptied before the test and
    // again at its end.
    items.Reset();
    DravonItemElementConfig soup;
    soup.m_name = NameString("Soup");
    soup.m_takeCraftedIconIndex = 7;
    soup.m_takeCraftedIconTextureName = NameString("Icons/Soup");
    items.GetEntries().Add(soup);
    DravonInventoryContainer store;
    store.AddItems(NameString("Soup"), 2);

    std::vector<std::string> calls;
    DravonItemEntity stove;
    auto* pot = new DravonItemEntity();
    auto* crafter = new RecordingComponent(
        calls, "crafter",
        {DRAVON_EVENT_GETCRAFTEDITEMS, DRAVON_EVENT_GETCRAFTINGPROGRESS, DRAVON_EVENT_TRADE});
    // The callback answers by writing into the payload, which the asking operation reads after the
    // broadcast. It holds the store by reference, so the store has to live as long as this
    // callback can be called. The trade event is listened for too but gets no answer until the
    // callback is replaced.
    crafter->m_onEvent = [&store](DravonComponentHost&, i32 eventId, void* payload)
    {
        if (eventId == DRAVON_EVENT_GETCRAFTEDITEMS)
            static_cast<DravonCraftedItemsQuery*>(payload)->CraftedItems = &store;
        if (eventId == DRAVON_EVENT_GETCRAFTINGPROGRESS)
        {
            auto* query = static_cast<DravonCraftingProgressQuery*>(payload);
            query->Progress = 0.25f;
            query->Undetermined = true;
        }
    };
    pot->AddComponent(crafter);
    pot->SetParent(&stove);

    // The 7 takes two steps: the payload leads to the store, which holds Soup, and the definition
    // named Soup supplies the icon index.
    EXPECT_EQ(stove.GetCraftedItemIconIndex(), 7);
    EXPECT_EQ(stove.GetCraftedItemIconTextureName(), NameString("Icons/Soup"));
    EXPECT_EQ(stove.GetCraftingProgress(), 0.25f);
    EXPECT_TRUE(stove.IsCraftingProgressUndetermined());
    // Two icon questions give 165 twice and two progress questions give 154 twice: every accessor
    // asks anew and keeps nothing from the call before.
    EXPECT_EQ(calls, (std::vector<std::string>{"crafter:165", "crafter:165", "crafter:154", "crafter:154"}));

    // The trading partner trades from the shelter's stock at home.
    DravonItemEntity trader;
    DravonInventoryContainer* traded = nullptr;
    // A new callback on the same component takes over. This comes after the check of the
    // transcript, since the trade event adds a record of its own.
    crafter->m_onEvent = [&traded](DravonComponentHost&, i32 eventId, void* payload)
    {
        if (eventId == DRAVON_EVENT_TRADE)
            traded = static_cast<DravonTradeRequest*>(payload)->PartnerInventory;
    };
    stove.StartTrading(&trader);
    // Comparing addresses shows that the partner works on the shelter's stock itself and not on a
    // copy.
    EXPECT_EQ(traded, &GetDravonGlobalState().GetGlobalInventory());

    // The pot is detached first, because the stove is still alive and would otherwise keep a
    // deleted child.
    pot->SetParent(nullptr);
    delete pot;
    items.Reset();
}
} // namespace itemeventoperationstest
