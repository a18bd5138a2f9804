// The shelter's comfort tally through the real item entities, entity
// manager, item configuration, comfort configuration, the campaign's global
// inventory (whose change listener the scene's start-up registers) and the
// game's achievement list on a recording store.
#include "core/names/NameString.h"
#include "game/flow/DravonAchievementList.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/flow/RecordingStore.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/script/GameScriptPackage.h"
#include "game/shelter/DravonComfortConfig.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "resources/templates/TemplateManager.h"
#include "scene/CompoundEntity.h"
#include "scene/EntityManager.h"
#include "script/LuaWrapper.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace comforttallytest
{
NameString N(const char* text)
{
    return NameString(text);
}

constexpr const char* kAchievement = "ACHIEVE_COMFORT_LEVEL";

// A template that has nothing but its resource name. That is enough here, because the name equals
// the m_shelterItemName of a definition, and this is what ties a placed entity to its comfort and
// class.
struct NamedItemTemplate : DravonItemEntityTemplate
{
    explicit NamedItemTemplate(const char* name) { SetResourceName(name); }
};

// Shelter items: "Shelter/<name>" placed as an item entity, or <name> in
// the shelter's stock.
struct ItemKind
{
    const char* name;
    float comfort;
    const char* comfortClass;
};
// The values are chosen for the cap of 5 on "Seating": Armchair and Sofa together give 7 and go
// over it, while either alone stays below. Crate has a class but no comfort, which separates the
// two conditions for being counted.
constexpr ItemKind kItems[] = {
    {"Armchair", 3.0f, "Seating"}, {"Sofa", 4.0f, "Seating"}, {"Rug", 2.5f, "Decor"},
    {"Book", 1.5f, "Books"},       {"Teddy", 2.0f, "Child"},  {"Crate", 0.0f, "Seating"},
};

// Fixture that brings up the global systems the tally depends on, with the scene last, and takes
// them down again. Nearly all of this state is global, so whatever SetUp fills TearDown has to
// empty.
class ComfortTally : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        const u8 emptyIndex[16] = {};
        ASSERT_TRUE(TemplateManager::Get().ReadTemplateInfo(emptyIndex, sizeof(emptyIndex)));
        GetDravonItemConfig().Reset();
        // Every definition first: stacks and lookups point at them.
        DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
        for (const ItemKind& kind : kItems)
        {
            // This reference is good only until the next Grow, so each definition is completed
            // before the loop goes on.
            DravonItemElementConfig& definition = entries[entries.Grow(1, true)];
            definition.m_name = N(kind.name);
            definition.m_shelterItemName = N(("Shelter/" + std::string(kind.name)).c_str());
            definition.m_comfortModifier = kind.comfort;
            definition.m_comfortClass = N(kind.comfortClass);
        }
        DravonComfortConfig& config = GetDravonComfortConfig();
        config.Reset();
        // Only these two classes have a cap. The others used by the tests, such as "Decor",
        // "Child" and "Music", have no entry and are therefore unlimited.
        for (const auto& [name, cap] : {std::pair{"Seating", 5}, std::pair{"Books", 4}})
        {
            DravonComfortClassEntry entry;
            entry.m_className = N(name);
            entry.m_maxComfort = cap;
            config.m_comfortClasses.Add(entry);
        }
        GetDravonGlobalState().Clear();
        GetDravonGameDelegate().SetScavengeForTesting(false);
        // The recording store has to be in place before BuildList, so that the list is built
        // against it and not against whatever was set before.
        GetDravonAchievementList().SetStoreService(&m_store);
        GetDravonAchievementList().BuildList();
        // Started after the item and comfort configurations and the cleared campaign, since the
        // scene reads them and connects itself to the campaign's inventory as it starts.
        m_scene = &DravonScene::StartNew();
        // Drops the lines written during start-up, so that LoggedTotals begins with the test's own
        // first change.
        m_log.Clear();
    }

    void TearDown() override
    {
        // Entities first: they use the templates and the scene.
        DravonScene::StartNew();
        GetEntityManager().Close();
        TemplateManager::Get().UnloadAll();
        // Only now that the scene is replaced and the entity manager closed does no entity use
        // these templates any more.
        m_templates.clear();
        GetDravonAchievementList().DestroyList();
        // The store is a member of this fixture while the achievement list is global, so the
        // pointer must be withdrawn before the fixture is destroyed.
        GetDravonAchievementList().SetStoreService(nullptr);
        GetDravonComfortConfig().Reset();
        GetDravonGlobalState().Clear();
        GetDravonItemConfig().Reset();
        ClearGameSystemCalls();
        g_luaWrapper.Close();
    }

    // A placed item "Shelter/<kind>" set up in the scene, as loading does.
    DravonItemEntity* Place(const char* kind, const char* name = nullptr)
    {
        // The template is kept in the fixture because the entity uses it for as long as it exists.
        // The vector may move its pointers as it grows, but the templates themselves stay where
        // they are.
        m_templates.push_back(std::make_unique<NamedItemTemplate>(("Shelter/" + std::string(kind)).c_str()));
        // Not deleted by the tests. Once it hangs under the root entity it ends through
        // DestroyEntity or, at the latest, when TearDown closes the manager.
        auto* entity = new DravonItemEntity();
        entity->InitFromTemplate(m_templates.back().get(), CompoundEntity::kCreationFlagNoParts);
        entity->SetName(name != nullptr ? name : kind);
        entity->SetParent(GetEntityManager().GetRootEntity());
        // When Place returns, the item is already part of the tally; a further AddItemComfort for
        // it must change nothing.
        m_scene->AddEntity(entity);
        return entity;
    }

    // Returns null for a class the scene has not met yet. The pointer leads into the scene's own
    // list, so look the entry up again after any step that may add a class.
    const DravonScene::ComfortEntry* Entry(const char* comfortClass) const
    {
        for (const DravonScene::ComfortEntry& entry : m_scene->GetComfortEntries())
        {
            if (entry.ComfortClass == N(comfortClass))
                return &entry;
        }
        return nullptr;
    }

    // Gives -1 for a missing class, which keeps it apart from a class that is still listed but has
    // dropped to 0.
    float Value(const char* comfortClass) const
    {
        const DravonScene::ComfortEntry* entry = Entry(comfortClass);
        return entry != nullptr ? entry->Value : -1.0f;
    }

    // The totals logged so far, in order.
    std::vector<std::string> LoggedTotals() const
    {
        std::vector<std::string> totals;
        // What follows the prefix is kept as text, so the expected totals are written with six
        // decimals, such as "3.000000".
        const std::string prefix = "New Shelter COMFORT: ";
        for (const LogCapture::Line& line : m_log.Lines())
        {
            if (line.text.compare(0, prefix.size(), prefix) == 0)
                totals.push_back(line.text.substr(prefix.size()));
        }
        return totals;
    }

    static DravonInventoryContainer& Stock() { return GetDravonGlobalState().GetGlobalInventory(); }

    // Declared first, destroyed last: entities use the templates.
    std::vector<std::unique_ptr<NamedItemTemplate>> m_templates;
    achievementtest::RecordingStore m_store;
    LogCapture m_log;
    DravonScene* m_scene = nullptr;
};

TEST_F(ComfortTally, PlacedItemsAddUpUnderTheirClassCapAndTakeTheirComfortWhenDestroyed)
{
    DravonItemEntity* armchair = Place("Armchair");
    DravonItemEntity* sofa = Place("Sofa");
    const DravonScene::ComfortEntry* seating = Entry("Seating");
    ASSERT_NE(seating, nullptr);
    // PlacedValue keeps the full 3 + 4 = 7, and only Value is cut to 5. This matters on removal: 7
    // - 3 leaves 4, whereas taking 3 from the capped 5 would leave 2.
    EXPECT_FLOAT_EQ(seating->PlacedValue, 7.0f);
    EXPECT_FLOAT_EQ(seating->Value, 5.0f) << "capped";
    ASSERT_EQ(seating->Sources.Size(), 2);
    EXPECT_EQ(seating->Sources[0].Get(), armchair);
    EXPECT_EQ(seating->Sources[1].Get(), sofa);

    GetEntityManager().DestroyEntity(armchair);
    seating = Entry("Seating");
    ASSERT_NE(seating, nullptr) << "the entry stays";
    EXPECT_FLOAT_EQ(seating->Value, 4.0f);
    ASSERT_EQ(seating->Sources.Size(), 1);
    EXPECT_EQ(seating->Sources[0].Get(), sofa);
    GetEntityManager().DestroyEntity(sofa);
    EXPECT_FLOAT_EQ(Value("Seating"), 0.0f);
    EXPECT_FLOAT_EQ(m_scene->GetShelterComfort(), 0.0f);
    EXPECT_EQ(LoggedTotals(), (std::vector<std::string>{"3.000000", "5.000000", "4.000000", "0.000000"}));
}

TEST_F(ComfortTally, AnItemCountsOnceAndOnlyAnItemWithComfortCounts)
{
    DravonItemEntity* armchair = Place("Armchair");
    // The armchair was counted when it was placed. Counting it again would bring PlacedValue to 6
    // and list it twice.
    m_scene->AddItemComfort(armchair);
    ASSERT_EQ(Entry("Seating")->Sources.Size(), 1);
    EXPECT_FLOAT_EQ(Entry("Seating")->PlacedValue, 3.0f);
    Place("Crate");
    EXPECT_EQ(Entry("Seating")->Sources.Size(), 1) << "no comfort, no source";
    m_scene->AddItemComfort(nullptr);
    m_scene->RemoveItemComfort(nullptr);

    // Removing an item that is no source, or twice, changes nothing.
    m_scene->RemoveItemComfort(armchair);
    m_scene->RemoveItemComfort(armchair);
    EXPECT_FLOAT_EQ(Entry("Seating")->PlacedValue, 0.0f);
    // Only the first add and the first removal changed the total. The repeated add, the crate, the
    // null calls and the second removal left it alone and so logged nothing.
    EXPECT_EQ(LoggedTotals(), (std::vector<std::string>{"3.000000", "0.000000"}));
}

TEST_F(ComfortTally, AClassWithoutAConfigurationEntryIsUncapped)
{
    for (const char* name : {"Rug1", "Rug2", "Rug3"})
        Place("Rug", name);
    EXPECT_FLOAT_EQ(Value("Decor"), 7.5f);
    // A boost without an item: it creates the class entry if there is none and raises the value,
    // but adds no source.
    m_scene->AddComfort(4.0f, N("Music"));
    EXPECT_FLOAT_EQ(Value("Music"), 4.0f);
    EXPECT_EQ(Entry("Music")->Sources.Size(), 0);
    m_scene->AddComfort(9.0f, N("Seating"));
    EXPECT_FLOAT_EQ(Value("Seating"), 5.0f) << "a boost is capped like an item";
    // The boost of 9 is remembered in full behind the cap of 5, so 9 - 6 gives 3. Working from the
    // capped value would give -1.
    m_scene->AddComfort(-6.0f, N("Seating"));
    EXPECT_FLOAT_EQ(Value("Seating"), 3.0f);
    // The sum of the capped class values: Decor 7.5, Music 4 and Seating 3.
    EXPECT_FLOAT_EQ(m_scene->GetShelterComfort(), 14.5f);

    // An unchanged total logs nothing.
    m_log.Clear();
    m_scene->AddComfort(0.0f, N("Quiet"));
    m_scene->RecalculateComfort();
    EXPECT_TRUE(LoggedTotals().empty());
}

TEST_F(ComfortTally, TheAchievementNeedsTwentySevenOutsideTheChildrensClasses)
{
    // The sum that counts leaves out "Child" and "Ivra" and has to reach 27, with 27 itself
    // enough. So 26 + 1 from "Child" counts as 26, and 10 from "Ivra" + 20 counts as 20. In the
    // last case Seating's 30 is capped to 5, and 5 + 21 = 26 is too little.
    struct Case
    {
        const char* what;
        std::vector<std::pair<const char*, float>> boosts;
        bool unlocked;
    };
    const Case cases[] = {
        {"exactly 27", {{"Music", 20.0f}, {"Decor", 7.0f}}, true},
        {"26.9", {{"Music", 26.9f}}, false},
        {"27 with a child's 1", {{"Music", 26.0f}, {"Child", 1.0f}}, false},
        {"Ivra's comfort does not count", {{"Ivra", 10.0f}, {"Music", 20.0f}}, false},
        {"past 27 beside the children", {{"Ivra", 3.0f}, {"Child", 3.0f}, {"Music", 27.5f}}, true},
        // A cap counts, not what the class was given.
        {"capped under 27", {{"Seating", 30.0f}, {"Music", 21.0f}}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A case that unlocked the achievement would otherwise decide the next one. The store is
        // emptied first, then the list is built again from it, and a new scene begins with an
        // empty tally.
        m_store.unlocked.clear();
        GetDravonAchievementList().BuildList();
        m_scene = &DravonScene::StartNew();
        for (const auto& [comfortClass, amount] : c.boosts)
            m_scene->AddComfort(amount, N(comfortClass));
        EXPECT_EQ(GetDravonAchievementList().IsUnlocked(kAchievement), c.unlocked);
    }
}

TEST_F(ComfortTally, TheStockCountsPiecesTimesComfortAndItemsThatLeaveTakeTheirComfort)
{
    Place("Armchair");
    // No scene call follows: the change in the stock alone has to update the tally. The same kind
    // of item is now both placed and in stock, and the two shares are kept apart before the cap is
    // put on their sum, 3 + 3 = 6 cut to 5.
    ASSERT_GE(Stock().AddItems(N("Armchair"), 1), 0);
    const DravonScene::ComfortEntry* seating = Entry("Seating");
    EXPECT_FLOAT_EQ(seating->PlacedValue, 3.0f);
    EXPECT_FLOAT_EQ(seating->InventoryValue, 3.0f);
    EXPECT_FLOAT_EQ(seating->Value, 5.0f);

    ASSERT_GE(Stock().AddItems(N("Book"), 2), 0);
    const DravonScene::ComfortEntry* books = Entry("Books");
    ASSERT_NE(books, nullptr) << "a class first seen in the stock";
    EXPECT_EQ(books->Sources.Size(), 0);
    // Two books at 1.5 give 3, below the "Books" cap of 4.
    EXPECT_FLOAT_EQ(books->InventoryValue, 3.0f);
    // Four pieces at a comfort of 0 add nothing, so the total below remains 5 + 3 = 8.
    ASSERT_GE(Stock().AddItems(N("Crate"), 4), 0);
    EXPECT_FLOAT_EQ(m_scene->GetShelterComfort(), 8.0f);

    // The last pieces of both leave: each class falls back to its placed
    // share at once, not when something else touches it.
    EXPECT_EQ(Stock().RemoveItems(N("Book"), -1, false), 2);
    // A count of -1 takes all pieces there are, and the return value tells how many that was.
    EXPECT_EQ(Stock().RemoveItems(N("Armchair"), -1, false), 1);
    EXPECT_FLOAT_EQ(Value("Books"), 0.0f);
    EXPECT_FLOAT_EQ(Entry("Seating")->InventoryValue, 0.0f);
    EXPECT_FLOAT_EQ(Value("Seating"), 3.0f);
    EXPECT_FLOAT_EQ(m_scene->GetShelterComfort(), 3.0f);
}

TEST_F(ComfortTally, TheStockIsReadThroughTheItemConfigurationAsItStandsNow)
{
    ASSERT_GE(Stock().AddItems(N("Rug"), 2), 0);
    EXPECT_FLOAT_EQ(Value("Decor"), 5.0f);

    // The configuration is read again: the stack's old definition is gone,
    // and the rug now gives 1 under "Warmth"; a stack whose item is no
    // longer defined gives nothing.
    ASSERT_GE(Stock().AddItems(N("Book"), 1), 0);
    // Destroys the definitions while the stacks of rugs and books stay in the stock. From here on
    // the tally has to find an item's definition by name and must not follow anything a stack
    // remembers.
    GetDravonItemConfig().Reset();
    DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
    DravonItemElementConfig& rug = entries[entries.Grow(1, true)];
    rug.m_name = N("Rug");
    rug.m_comfortModifier = 1.0f;
    rug.m_comfortClass = N("Warmth");
    // Called directly because reading the configuration again changes nothing in the stock, so no
    // change notice would start the recount.
    m_scene->RecalculateComfortFromInventory();
    // The old classes drop to 0 and stay listed; an entry that had been deleted would read as -1
    // here.
    EXPECT_FLOAT_EQ(Value("Decor"), 0.0f);
    EXPECT_FLOAT_EQ(Value("Books"), 0.0f);
    // Two rugs at the new comfort of 1, under a class that has no cap in this configuration.
    EXPECT_FLOAT_EQ(Value("Warmth"), 2.0f);
    EXPECT_FLOAT_EQ(m_scene->GetShelterComfort(), 2.0f);
}
} // namespace comforttallytest
