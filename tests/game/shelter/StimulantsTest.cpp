// The morning's coffee and smokes: dwellers that state their wants and write
// down what they are told, the shelter's stock in the campaign's global
// inventory, and once the real stimulant component taking its share.
#include "core/random/RandomMWC.h"
#include "core/weak/SafePointer.h"
#include "game/characters/DravonStimulantsInfo.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/RecordingComponent.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEventPayloads.h"
#include "game/items/RecordingParameterComponent.h"
#include "game/items/equipment/DravonStimulantComponent.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace stimulantsharetest
{
struct Want
{
    i32 coffee = -1;
    i32 smokes = -1;
    i32 morale = 0;
};

struct Stock
{
    i32 coffee = 0;
    i32 cigarettes = 0;
    i32 joints = 0;
    i32 qualityJoints = 0;
};

class StimulantShareOut : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetDravonItemConfig().Reset();
        // Every definition first: stacks point at them.
        for (const char* name : {"Coffee", "Cigarette", "Joint", "QualityJoint", "Hooch"})
        {
            DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
            entries[entries.Grow(1, true)].m_name = NameString(name);
        }
        GetDravonGlobalState().Clear();
        GetDravonDiary().Clear();
        GetDravonGameDelegate().SetScavengeForTesting(false);
        m_scene = &DravonScene::StartNew();
        ReadRandomMWCSeed(m_seedZ, m_seedW);
    }

    void TearDown() override
    {
        SeedRandomMWC(m_seedZ, m_seedW);
        m_dwellers.clear();
        DravonScene::StartNew();
        GetDravonGlobalState().Clear();
        GetDravonDiary().Clear();
        GetDravonItemConfig().Reset();
        ClearGameSystemCalls();
    }

    // A fresh case of a table: no dwellers, an empty stock, a new scene.
    void StartCase()
    {
        m_dwellers.clear();
        m_told.clear();
        m_heard.clear();
        GetDravonGlobalState().Clear();
        m_scene = &DravonScene::StartNew();
    }

    // A dweller of the scene named `name` that wants `want` and writes each
    // handout it hears into m_told as "<name> coffee|smokes <count>", with
    // " untold rules" or " takes items" should a flag differ from a morning
    // handout's.
    DravonItemEntity& AddDweller(const std::string& name, const Want& want)
    {
        auto dweller = std::make_unique<DravonItemEntity>();
        dweller->SetName(name.c_str());
        dweller->AddComponent(new RecordingParameterComponent);
        auto* answers = new RecordingComponent(
            m_heard, name, {DRAVON_EVENT_GET_STIMULANTS_INFO, DRAVON_EVENT_CONSUME_STIMULANT});
        answers->m_onEvent = [this, name, want](DravonComponentHost&, i32 eventId, void* payload)
        {
            if (eventId == DRAVON_EVENT_GET_STIMULANTS_INFO)
            {
                auto& info = *static_cast<DravonStimulantsInfo*>(payload);
                EXPECT_EQ(info.CoffeesPerDay, -1);
                EXPECT_EQ(info.CigarettesPerDay, -1);
                info.CoffeesPerDay = want.coffee;
                info.CigarettesPerDay = want.smokes;
                return;
            }
            const auto& request = *static_cast<const DravonConsumeStimulantRequest*>(payload);
            std::string line = name + (request.Kind == STIMULANT_COFFEE ? " coffee " : " smokes ") +
                               std::to_string(request.Count);
            if (!request.ApplyRules)
                line += " untold rules";
            if (request.ConsumeItems)
                line += " takes items";
            m_told.push_back(line);
        };
        dweller->AddComponent(answers);
        dweller->SetParameterValue(NameString("Morale"), 0.0f, want.morale);
        EXPECT_EQ(dweller->GetParameterLevel("Morale"), want.morale);
        m_scene->AddDweller(dweller.get());
        m_dwellers.push_back(std::move(dweller));
        return *m_dwellers.back();
    }

    static void Fill(const Stock& stock)
    {
        DravonInventoryContainer& global = GetDravonGlobalState().GetGlobalInventory();
        const std::pair<const char*, i32> items[] = {{"Coffee", stock.coffee},
                                                     {"Cigarette", stock.cigarettes},
                                                     {"Joint", stock.joints},
                                                     {"QualityJoint", stock.qualityJoints}};
        for (const auto& [name, count] : items)
        {
            if (count > 0)
                ASSERT_GE(global.AddItems(NameString(name), count), 0) << name;
        }
    }

    static i32 Count(const char* item)
    {
        return GetDravonGlobalState().GetGlobalInventory().GetItemCount(NameString(item));
    }

    // What `kind` ("coffee" or "smokes") each dweller was told, in the
    // order of the dwellers' names "A", "B", "C"...; -1 for one not told.
    std::vector<i32> Told(const std::string& kind) const
    {
        std::vector<i32> counts(m_dwellers.size(), -1);
        for (const std::string& line : m_told)
        {
            const std::string::size_type blank = line.find(' ');
            const std::string rest = line.substr(blank + 1);
            if (rest.compare(0, kind.size(), kind) != 0)
                continue;
            counts[static_cast<size_t>(line[0] - 'A')] = std::stoi(rest.substr(kind.size() + 1));
        }
        return counts;
    }

    DravonScene* m_scene = nullptr;
    std::vector<std::string> m_heard;
    std::vector<std::string> m_told;
    std::vector<std::unique_ptr<DravonItemEntity>> m_dwellers;
    // The real component draws which smokes it takes.
    u32 m_seedZ = 0;
    u32 m_seedW = 0;
};

TEST_F(StimulantShareOut, TheStockIsDealtOneUnitAPassTheLeastNeedyFirst)
{
    struct Case
    {
        const char* what;
        std::vector<Want> wants;
        Stock stock;
        std::vector<i32> coffee;
        std::vector<i32> smokes;
    };
    const Case cases[] = {
        // Sorted 1, 2, 3: the second pass ends at the one wanting 2.
        {"wants 2, 1, 3 from 4", {{2, -1}, {1, -1}, {3, -1}}, {4}, {2, 1, 1}, {0, 0, 0}},
        {"no craving takes nothing and needs nothing", {{-1, -1}, {2, -1}}, {1}, {0, 1}, {0, 0}},
        {"more in stock than wanted", {{1, 2}, {2, 0}}, {9, 5}, {1, 2}, {2, 0}},
        {"an empty stock tells everyone 0", {{2, 3}, {1, 1}}, {}, {0, 0}, {0, 0}},
        {"smokes count three items together", {{-1, 3}, {-1, 1}}, {0, 1, 1, 1}, {0, 0}, {2, 1}},
        // Dealt in the coffee's order the last smoke would go to A.
        {"smokes are sorted apart from the coffee", {{1, 3}, {3, 2}}, {3, 3}, {1, 2}, {1, 2}},
        {"one dweller", {{5, 5}}, {2, 0, 3}, {2}, {3}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        StartCase();
        for (size_t i = 0; i < c.wants.size(); ++i)
            AddDweller(std::string(1, static_cast<char>('A' + i)), c.wants[i]);
        Fill(c.stock);
        m_scene->ConsumeStimulants();
        EXPECT_EQ(Told("coffee"), c.coffee);
        EXPECT_EQ(Told("smokes"), c.smokes);
        EXPECT_EQ(Count("Coffee"), c.stock.coffee) << "the dwellers' own components take the items";
    }
}

TEST_F(StimulantShareOut, EveryoneIsAskedInListOrderThenToldCoffeeThenSmokesInOrderOfNeed)
{
    AddDweller("A", {3, 1});
    AddDweller("B", {1, 2});
    AddDweller("C", {2, -1});
    Fill({6, 3});
    m_scene->ConsumeStimulants();
    EXPECT_EQ(std::vector<std::string>(m_heard.begin(), m_heard.begin() + 3),
              (std::vector<std::string>{"A:253", "B:253", "C:253"}));
    EXPECT_EQ(m_told, (std::vector<std::string>{"B coffee 1", "C coffee 2", "A coffee 3", "C smokes 0",
                                                "A smokes 1", "B smokes 2"}));
}

TEST_F(StimulantShareOut, AtMoraleLevelFourAShareIsDealtButNotTold)
{
    AddDweller("A", {1, 1, 4});
    AddDweller("B", {2, 2, 3});
    Fill({2, 2});
    m_scene->ConsumeStimulants();
    EXPECT_EQ(Told("coffee"), (std::vector<i32>{-1, 1})) << "the unit dealt to A is no one's";
    EXPECT_EQ(Told("smokes"), (std::vector<i32>{-1, 1}));
}

TEST_F(StimulantShareOut, NoDwellersOrNoCravingsTellNothingOrZero)
{
    Fill({3, 3});
    m_scene->ConsumeStimulants();
    EXPECT_TRUE(m_told.empty());

    // A dweller gone before the morning is left out.
    AddDweller("A", {});
    AddDweller("B", {});
    m_dwellers[0].reset();
    m_scene->ConsumeStimulants();
    EXPECT_EQ(m_told, (std::vector<std::string>{"B coffee 0", "B smokes 0"}));
}

TEST_F(StimulantShareOut, TheStimulantComponentTakesWhatItIsToldFromTheStock)
{
    std::vector<std::unique_ptr<DravonStimulantComponentConfig>> habits;
    const auto character = [&](const char* name, i32 coffees, i32 smokes, i32 morale) -> DravonItemEntity&
    {
        auto config = std::make_unique<DravonStimulantComponentConfig>();
        config->m_coffeesPerDay = coffees;
        config->m_cigarettesPerDay = smokes;
        auto dweller = std::make_unique<DravonItemEntity>();
        dweller->SetName(name);
        dweller->AddComponent(new RecordingParameterComponent);
        dweller->AddComponent(config->CreateComponent(0));
        dweller->SetParameterValue(NameString("Morale"), 0.0f, morale);
        m_scene->AddDweller(dweller.get());
        habits.push_back(std::move(config));
        m_dwellers.push_back(std::move(dweller));
        return *m_dwellers.back();
    };
    DravonItemEntity& drinker = character("Drinker", 1, -1, 0);
    DravonItemEntity& broken = character("Broken", 3, 2, 4);
    DravonItemEntity& smoker = character("Smoker", -1, 2, 1);
    Fill({3, 1, 0, 1});

    m_scene->ConsumeStimulants();
    EXPECT_EQ(Count("Coffee"), 2) << "the drinker took 1; the broken dweller's 2 stay";
    EXPECT_EQ(Count("Cigarette") + Count("QualityJoint"), 1) << "the smoker took 1 of the 2 dealt alike";
    EXPECT_TRUE(drinker.HasTag("CanCoffee"));
    EXPECT_FALSE(broken.HasTag("CanCoffee"));
    EXPECT_TRUE(smoker.HasTag("CanSmoke"));
    m_dwellers.clear();
}
} // namespace stimulantsharetest
