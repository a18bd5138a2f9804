// The speech tags of a returning scavenger over sample dwellers: the haul's
// worth and size against the configuration's thresholds, what the household
// lacks and what he brought for it, and how his morale and wounds changed
// since the day began.
#include "ScavengeReturnShelter.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace scavengereturntest
{
namespace
{
using Loot = std::vector<std::pair<const char*, u32>>;

// Calls AddReturnTags directly: nobody is sent out, a test hands over a dweller and a loot list
// and reads the tags back.
class ScavengeReturnTags : public ScavengeReturnShelter
{
protected:
    // The configuration's tags `dweller` carries, by their names.
    static std::set<std::string> ReturnTagsOf(const DravonGameEntity& dweller)
    {
        // Asks for the twelve configured names one by one, so other tags the dweller may carry
        // stay out of the comparison.
        const DravonScavengeReturnConfig& config = GetDravonScavengeReturnConfig();
        std::set<std::string> tags;
        for (const NameString* tag :
             {&config.m_valuableGoodsTag, &config.m_invaluableGoodsTag, &config.m_lotsOfGoodsTag,
              &config.m_fewGoodsTag, &config.m_iBroughtMedsTag, &config.m_iBroughtFoodTag,
              &config.m_iBroughtBandagesTag, &config.m_iBroughtBrokenToy,
              &config.m_cameBackSlightlyWoundedTag, &config.m_cameBackSeriouslyWoundedTag,
              &config.m_cameBackLowerMoraleTag, &config.m_cameBackHigherMoraleTag})
        {
            // Cuts off the shared prefix by its length of 17 characters, so
            // "BackFromScavenge_FewGoods" becomes "FewGoods". This expects the names to be at
            // their defaults, as the fixture sets them.
            if (dweller.HasTagName(*tag))
                tags.insert(std::string(tag->c_str()).substr(std::string("BackFromScavenge_").size()));
        }
        return tags;
    }
    // Names are not checked against the item configuration, which lets a case hand over an item
    // that is not defined.
    static DynarraySafe<DravonSimpleItemListEntry> ListOf(const Loot& loot)
    {
        DynarraySafe<DravonSimpleItemListEntry> list;
        for (const auto& [name, count] : loot)
            list.Add(DravonSimpleItemListEntry(NameString(name), count));
        return list;
    }
    // Value and level get the same number, so the two agree whichever of them is looked at.
    static void SetLevel(DravonItemEntity& dweller, const char* parameter, i32 level)
    {
        dweller.SetParameterValue(NameString(parameter), static_cast<float>(level), level);
    }
};

// Worth and slots follow from DefineItems: 30 Water is 30 x 5 = 150 in 30 / 10 = 3 slots, and 50
// Wood is 100 in 10 slots. The mixed haul is 25 Wood and 1 Water, worth 50 + 5 = 55 in 5 + 1 = 6
// slots, which lies between the thresholds and earns no tag. The undefined item adds neither worth
// nor slots, so 40 of it are judged like an empty haul.
TEST_F(ScavengeReturnTags, TheHaulIsJudgedByItsWorthAndItsSlots)
{
    DravonScavengeReturnConfig& config = GetDravonScavengeReturnConfig();
    const struct
    {
        const char* what;
        Loot loot;
        // Replaces the configured share for one case. Ten slots against the dweller's 4 make 2.5,
        // enough for 0.8 but not for 3.0, so the same 50 Wood loses LotsOfGoods in the second
        // case.
        float minShare;
        std::set<std::string> tags;
    } cases[] = {
        {"nothing", {}, 0.8f, {"InvaluableGoods", "FewGoods"}},
        {"worth 20 in one slot", {{"Water", 4}}, 0.8f, {"InvaluableGoods", "FewGoods"}},
        {"worth 150 in three slots", {{"Water", 30}}, 0.8f, {"ValuableGoods", "FewGoods"}},
        {"worth 100 in ten slots", {{"Wood", 50}}, 0.8f, {"ValuableGoods", "LotsOfGoods"}},
        {"ten slots, too small a share", {{"Wood", 50}}, 3.0f, {"ValuableGoods"}},
        {"worth 55 in six slots", {{"Wood", 25}, {"Water", 1}}, 0.8f, {}},
        {"an item the configuration lost", {{"Unknown", 40}}, 0.8f, {"InvaluableGoods", "FewGoods"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        config.m_lotsOfGoodsMinInventoryPercentage = c.minShare;
        // A new dweller for each case, since the tags stay on the one they were given to.
        DravonItemEntity* returnee = Dweller(1.0f);
        ASSERT_NE(returnee, nullptr);
        // The shares in the table are worked out for 4 slots, so another sample dweller would make
        // the cases meaningless.
        ASSERT_EQ(returnee->GetInventorySlots(), 4) << "the sample dweller's";
        GetDravonScavengeReturnSystem().AddReturnTags(returnee, ListOf(c.loot));
        EXPECT_EQ(ReturnTagsOf(*returnee), c.tags);
        Leave(*returnee);
    }
}

// Each case prepares a returnee and a dweller at home: the home dweller's needs and the stock
// decide the IBrought tags, the returnee's own changes since the day began decide the CameBack
// tags.
TEST_F(ScavengeReturnTags, WhatTheHouseholdLacksAndHowHeCameBackAddTheirTags)
{
    const struct
    {
        const char* what;
        Loot loot;
        std::function<void(DravonItemEntity& returnee, DravonItemEntity& home)> prepare;
        std::set<std::string> tags;
    } cases[] = {
        {"bandages for the wounded, the stock short",
         {{"Bandages", 1}},
         [](DravonItemEntity&, DravonItemEntity& home)
         {
             // With one wounded dweller at home, 2 Bandages in stock still count as short; the
             // next case shows that 3 do not.
             SetLevel(home, "Wounded", 1);
             GetDravonGlobalState().GetGlobalInventory().AddItems(NameString("Bandages"), 2);
         },
         {"IBroughtBandages"}},
        {"bandages, the stock full",
         {{"Bandages", 1}},
         [](DravonItemEntity&, DravonItemEntity& home)
         {
             SetLevel(home, "Wounded", 1);
             GetDravonGlobalState().GetGlobalInventory().AddItems(NameString("Bandages"), 3);
         },
         {}},
        {"bandages, nobody wounded", {{"Bandages", 1}}, [](DravonItemEntity&, DravonItemEntity&) {}, {}},
        {"meds for the sick",
         {{"Meds", 1}},
         [](DravonItemEntity&, DravonItemEntity& home) { SetLevel(home, "Sick", 1); },
         {"IBroughtMeds"}},
        {"food for the hungry",
         {{"Stew", 1}},
         [](DravonItemEntity&, DravonItemEntity& home) { SetLevel(home, "Hungry", 2); },
         {"IBroughtFood"}},
        {"food, only peckish",
         {{"Stew", 1}},
         [](DravonItemEntity&, DravonItemEntity& home) { SetLevel(home, "Hungry", 1); },
         {}},
        {"a toy, always",
         {{"BrokenToy", 1}},
         [](DravonItemEntity&, DravonItemEntity&) {},
         {"IBroughtBrokenToy"}},
        {"higher morale, by whole points",
         {},
         [](DravonItemEntity& returnee, DravonItemEntity&)
         {
             // Parameters are stored between the two settings, which makes the first the day's
             // starting value. From 5.7 to 6.2 the whole points go from 5 to 6, so half a point is
             // enough for the tag.
             returnee.SetParameterValue(NameString("Morale"), 5.7f);
             returnee.StoreParametersOnDayBegin();
             returnee.SetParameterValue(NameString("Morale"), 6.2f);
         },
         {"CameBackHigherMorale"}},
        {"morale within the same point",
         {},
         [](DravonItemEntity& returnee, DravonItemEntity&)
         {
             // From 5.1 to 5.9 is a larger change than in the case before, but both are 5 in whole
             // points.
             returnee.SetParameterValue(NameString("Morale"), 5.1f);
             returnee.StoreParametersOnDayBegin();
             returnee.SetParameterValue(NameString("Morale"), 5.9f);
         },
         {}},
        {"lower morale",
         {},
         [](DravonItemEntity& returnee, DravonItemEntity&)
         {
             // A drop of 0.1 is enough here, because it takes the whole points from 5 to 4.
             returnee.SetParameterValue(NameString("Morale"), 5.0f);
             returnee.StoreParametersOnDayBegin();
             returnee.SetParameterValue(NameString("Morale"), 4.9f);
         },
         {"CameBackLowerMorale"}},
        {"one wound more",
         {},
         [](DravonItemEntity& returnee, DravonItemEntity&)
         {
             SetLevel(returnee, "Wounded", 0);
             returnee.StoreParametersOnDayBegin();
             SetLevel(returnee, "Wounded", 1);
         },
         {"CameBackSlightlyWounded"}},
        {"two wounds more",
         {},
         [](DravonItemEntity& returnee, DravonItemEntity&)
         {
             // The difference counts, not the final level: from 1 to 3 is two wounds more, which
             // makes it serious.
             SetLevel(returnee, "Wounded", 1);
             returnee.StoreParametersOnDayBegin();
             SetLevel(returnee, "Wounded", 3);
         },
         {"CameBackSeriouslyWounded"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The Bandages an earlier case put in stock would otherwise add up and make a short stock
        // look full.
        GetDravonGlobalState().GetGlobalInventory().GetElements().Clear();
        DravonItemEntity* home = Dweller(5.0f);
        DravonItemEntity* returnee = Dweller(1.0f);
        ASSERT_TRUE(home && returnee);
        // Has to run before the tags are given, as AddReturnTags looks at the state the case
        // prepares.
        c.prepare(*returnee, *home);
        GetDravonScavengeReturnSystem().AddReturnTags(returnee, ListOf(c.loot));
        std::set<std::string> tags = ReturnTagsOf(*returnee);
        // The haul's size is the other test's.
        tags.erase("InvaluableGoods");
        // The hauls here are empty or a single item, so they also earn the two tags for a small
        // haul, which would be noise in the expected sets.
        tags.erase("FewGoods");
        EXPECT_EQ(tags, c.tags);
        Leave(*returnee);
        // The home dweller leaves too, or his wound would still count in the case where nobody is
        // wounded.
        Leave(*home);
    }
}

TEST_F(ScavengeReturnTags, ATagTheConfigurationLeftEmptyIsNotGiven)
{
    // The names come back through the fixture's ScopedReturnTags when the test is over.
    GetDravonScavengeReturnConfig().ClearTagTexts();
    DravonItemEntity* returnee = Dweller(1.0f);
    ASSERT_NE(returnee, nullptr);
    // With the names empty there is nothing to look up, so the number of tags is compared. By
    // default an empty haul earns InvaluableGoods and FewGoods, so an unchanged count shows that
    // both were held back.
    const i32 before = returnee->GetTagCount();
    GetDravonScavengeReturnSystem().AddReturnTags(returnee, DynarraySafe<DravonSimpleItemListEntry>());
    EXPECT_EQ(returnee->GetTagCount(), before);
    // A null returnee has to be accepted; the test passes when the call simply comes back.
    GetDravonScavengeReturnSystem().AddReturnTags(nullptr, DynarraySafe<DravonSimpleItemListEntry>());
}
} // namespace
} // namespace scavengereturntest
