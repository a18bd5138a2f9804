// The morale booster in a running shelter scene (the morning's fixture:
// dwellers with a recording parameter stand-in), through the scene's real
// comfort tally and its real advance of the characters to a new day.
#include "game/entities/DravonGameEvents.h"
#include "game/items/equipment/DravonMoraleBoostComponent.h"
#include "game/shelter/DayBeginFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace moraleboosttest
{
using daybegintest::MorningCharacter;

constexpr const char* kCheer = "Cheer";

class MoraleBoost : public daybegintest::Shelter
{
protected:
    void TearDown() override
    {
        daybegintest::Shelter::TearDown();
        m_configs.clear();
    }

    // The booster's component on `character`, which carries "Guest" first
    // when `guest`.
    DravonMoraleBoostComponent& Boost(MorningCharacter& character, float comfort, float depressionChange,
                                      bool guest = false)
    {
        auto config = std::make_unique<DravonMoraleBoostComponentConfig>();
        config->m_comfortModifier = comfort;
        config->m_comfortClass = NameString(kCheer);
        config->m_depressionChangeOnDayBegin = depressionChange;
        if (guest)
            character.AddTag(NameString(DravonMoraleBoostComponent::kGuestTag));
        auto* component = static_cast<DravonMoraleBoostComponent*>(config->CreateComponent(0));
        character.AddComponent(component);
        m_configs.push_back(std::move(config));
        return *component;
    }

    // The placed comfort of the booster's class; 0 while it has no entry.
    float CheerComfort() const
    {
        for (const DravonScene::ComfortEntry& entry : m_scene->GetComfortEntries())
        {
            if (entry.ComfortClass == NameString(kCheer))
                return entry.PlacedValue;
        }
        return 0.0f;
    }

    static float Depression(const DravonItemEntity& dweller)
    {
        return dweller.GetParameterValue(NameString(DravonMoraleBoostComponent::kDepressionParameter));
    }

    static void Join(MorningCharacter& character)
    {
        character.SendGameEvent(DRAVON_EVENT_ONJOINSHELTER, nullptr, false);
    }

    std::vector<std::unique_ptr<DravonMoraleBoostComponentConfig>> m_configs;
};

TEST_F(MoraleBoost, ADwellerHoldsItsComfortOnceUntilItLeaves)
{
    MorningCharacter& jester = AddDweller("Jester");
    DravonMoraleBoostComponent& boost = Boost(jester, 3.5f, 0.0f);
    EXPECT_TRUE(boost.IsComfortApplied());
    EXPECT_FLOAT_EQ(CheerComfort(), 3.5f);
    EXPECT_FLOAT_EQ(m_scene->GetShelterComfort(), 3.5f);
    EXPECT_TRUE(m_capture.Contains("New Shelter COMFORT")) << m_capture.All();

    // The joining event (a controller's attach raises it on its own
    // character) adds nothing to comfort already held.
    Join(jester);
    Join(jester);
    EXPECT_FLOAT_EQ(CheerComfort(), 3.5f);

    jester.RemoveAllComponents();
    EXPECT_FLOAT_EQ(CheerComfort(), 0.0f);
    EXPECT_FLOAT_EQ(m_scene->GetShelterComfort(), 0.0f);
}

TEST_F(MoraleBoost, AGuestAddsComfortOnlyOnceItJoins)
{
    struct Case
    {
        const char* label;
        int joins;
        float comfortWhileStaying;
    };
    const Case cases[] = {
        {"leaves before joining", 0, 0.0f},
        {"joins", 1, 2.0f},
        {"joins twice", 2, 2.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        MorningCharacter& visitor = Add("Visitor", false);
        DravonMoraleBoostComponent& boost = Boost(visitor, 2.0f, 0.0f, true);
        EXPECT_FALSE(boost.IsComfortApplied());
        EXPECT_FLOAT_EQ(CheerComfort(), 0.0f);
        for (int i = 0; i < c.joins; ++i)
            Join(visitor);
        EXPECT_FLOAT_EQ(CheerComfort(), c.comfortWhileStaying);
        EXPECT_EQ(boost.IsComfortApplied(), c.joins > 0);

        m_capture.Clear();
        visitor.RemoveAllComponents();
        EXPECT_FLOAT_EQ(CheerComfort(), 0.0f);
        EXPECT_FLOAT_EQ(m_scene->GetShelterComfort(), 0.0f);
        if (c.joins == 0)
            EXPECT_FALSE(m_capture.Contains("New Shelter COMFORT")) << "never touched: " << m_capture.All();
    }
}

TEST_F(MoraleBoost, EveryDayBeginChangesEveryDwellersDepression)
{
    // A negative change lowers it; two boosters, a guest among them, each
    // apply theirs; the home, no dweller, is left alone.
    MorningCharacter& home = AddHome();
    MorningCharacter& jester = AddDweller("Jester");
    MorningCharacter& anna = AddDweller("Anna");
    MorningCharacter& visitor = Add("Visitor", false);
    Boost(jester, 0.0f, -5.0f);
    Boost(visitor, 0.0f, -1.5f, true);
    const NameString depressed(DravonMoraleBoostComponent::kDepressionParameter);
    jester.SetParameterValue(depressed, 40.0f);
    anna.SetParameterValue(depressed, 10.0f);
    home.SetParameterValue(depressed, 7.0f);
    for (MorningCharacter* dweller : {&jester, &anna})
        RecorderOf(*dweller).m_calls.clear();

    m_scene->AdvanceCharactersToDay(2);
    EXPECT_FLOAT_EQ(Depression(jester), 33.5f);
    EXPECT_FLOAT_EQ(Depression(anna), 3.5f);
    EXPECT_FLOAT_EQ(Depression(home), 7.0f);
    EXPECT_FLOAT_EQ(Depression(visitor), 0.0f) << "a guest is no dweller of the scene";
    // Each change is written without a level and solved at once.
    for (MorningCharacter* dweller : {&jester, &anna})
    {
        SCOPED_TRACE(dweller->GetName().c_str());
        std::vector<std::string> changes;
        for (const std::string& call : RecorderOf(*dweller).m_calls)
        {
            if (call == "127:Depressed" || call.rfind("96:", 0) == 0)
                changes.push_back(call);
        }
        EXPECT_EQ(changes, (std::vector<std::string>{"127:Depressed", "96:0", "127:Depressed", "96:0"}));
    }

    m_scene->AdvanceCharactersToDay(3);
    EXPECT_FLOAT_EQ(Depression(jester), 27.0f);
    EXPECT_FLOAT_EQ(Depression(anna), -3.0f);
}
} // namespace moraleboosttest
