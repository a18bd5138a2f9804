#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/items/equipment/DravonDynamicMeshComponent.h"
#include "game/items/equipment/DravonItemEntityEquipmentEntry.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "scene/CompoundEntity.h"
#include "scene/EntityManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A store shelf that shows the kind of item it holds most of, and a
// workbench that looks empty, busy or full: one "~" look child shown at a
// time, chosen from the item's own inventory or from the crafter's state.
namespace dynamicmeshtest
{
NameString N(const char* text)
{
    return NameString(text);
}

using Starting = std::vector<std::pair<const char*, i32>>;

enum class Op
{
    Add,        // AddItems(item, count)
    Remove,     // RemoveItems(item, count)
    SilentAdd,  // pieces added to the item's stack without a notification
    Notify,     // NotifyListeners(count) as the change code
    State,      // DRAVON_EVENT_UPDATE_DYNAMICCOMPONENT with `count` as the state
};

struct Step
{
    Op op;
    const char* item;
    i32 count;
    // The looks visible after the step, and the component's current look.
    const char* shown;
    const char* look;
};

struct SequenceCase
{
    const char* label;
    u32 comparator;
    Starting starting;
    // The looks visible and the current look once the entity is set up.
    const char* shownAtStart;
    const char* lookAtStart;
    std::vector<Step> steps;
};

// Every look child a shelf or a bench may show, each starting hidden as a
// template's hidden parts do; "Rope" has no look.
const char* const kLooks[] = {"~Wood", "~Water", "~Crafter_Empty", "~Crafter_Crafting", "~Crafter_Full"};

class DynamicMesh : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetDravonItemConfig().Reset();
        for (const char* name : {"Wood", "Water", "Rope"})
        {
            DravonItemElementConfig definition;
            definition.m_name = N(name);
            GetDravonItemConfig().GetEntries().Add(definition);
        }
        GetDravonGameDelegate().SetScavengeForTesting(false);
        GetDravonGlobalState().Clear();
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        m_scene = &DravonScene::StartNew();
    }

    void TearDown() override
    {
        // The scene and the manager's entities go before the templates that
        // own their configurations.
        DravonScene::StartNew();
        GetEntityManager().Close();
        m_templates.clear();
        GetDravonGlobalState().Clear();
        GetDravonItemConfig().Reset();
    }

    // A shelf set up in the running scene: its template holds one dynamic
    // mesh configuration of `comparator` and the starting items, which the
    // first set-up puts into its own inventory before the components start.
    // The look children hang below it, hidden; "~Water" has a lid of its own.
    DravonItemEntity& AddShelf(u32 comparator, const Starting& starting)
    {
        auto shelfTemplate = std::make_unique<DravonItemEntityTemplate>();
        auto* config = new DravonDynamicMeshComponentConfig();
        config->m_comparatorType = comparator;
        shelfTemplate->GetComponents().Add(config);
        for (const auto& [name, count] : starting)
        {
            DravonItemEntityEquipmentEntry entry;
            entry.m_name = N(name);
            entry.m_count = count;
            shelfTemplate->m_equipment.Add(entry);
        }
        auto* shelf = new DravonItemEntity();
        shelf->InitFromTemplate(shelfTemplate.get(), CompoundEntity::kCreationFlagNoParts);
        shelf->SetName("StoreShelf");
        for (const char* look : kLooks)
        {
            auto* child = new Entity();
            child->SetName(look);
            child->SetParent(shelf);
            child->RaiseFlag(ENTITYFLAG_HIDDEN, false);
        }
        auto* lid = new Entity();
        lid->SetName("Lid");
        lid->SetParent(shelf->GetChildByName("~Water"));
        lid->RaiseFlag(ENTITYFLAG_HIDDEN, false);
        m_templates.push_back(std::move(shelfTemplate));
        shelf->SetParent(GetEntityManager().GetRootEntity());
        m_scene->AddEntity(shelf);
        return *shelf;
    }

    static DravonDynamicMeshComponent* Mesh(DravonItemEntity& entity)
    {
        for (DravonComponent* component : entity.GetComponents())
        {
            if (auto* mesh = dynamic_cast<DravonDynamicMeshComponent*>(component))
                return mesh;
        }
        return nullptr;
    }

    // The visible look children in child order, "+lid" after "~Water" when
    // its lid shows too, "-" for none.
    static std::string Shown(const DravonItemEntity& shelf)
    {
        std::string shown;
        for (const char* look : kLooks)
        {
            const Entity* child = shelf.GetChildByName(look);
            if (child == nullptr || child->IsHidden())
                continue;
            shown += (shown.empty() ? "" : " ") + std::string(look);
            const Entity* lid = child->GetChildByName("Lid");
            if (lid != nullptr && !lid->IsHidden())
                shown += "+lid";
        }
        return shown.empty() ? "-" : shown;
    }

    static void Run(DravonItemEntity& shelf, const Step& step)
    {
        DravonInventoryContainer& inventory = shelf.GetEquipmentContainer();
        switch (step.op)
        {
        case Op::Add:
            inventory.AddItems(N(step.item), step.count);
            break;
        case Op::Remove:
            inventory.RemoveItems(N(step.item), step.count, false);
            break;
        case Op::SilentAdd:
        {
            const i32 index = inventory.FindOrAddElement(N(step.item), true);
            ASSERT_GE(index, 0);
            inventory.GetElements()[index].AddPieces(step.count);
            break;
        }
        case Op::Notify:
            inventory.NotifyListeners(step.count);
            break;
        case Op::State:
        {
            i32 state = step.count;
            shelf.SendGameEvent(DRAVON_EVENT_UPDATE_DYNAMICCOMPONENT, &state, false);
            break;
        }
        }
    }

    DravonScene* m_scene = nullptr;
    std::vector<std::unique_ptr<DravonItemEntityTemplate>> m_templates;
};

constexpr u32 kItems = DravonDynamicMeshComponentConfig::kComparatorItems;
constexpr u32 kCrafter = DravonDynamicMeshComponentConfig::kComparatorCrafterAction;

TEST_F(DynamicMesh, ALookFollowsTheLargestStackOrTheCraftersState)
{
    const SequenceCase cases[] = {
        {"two stacks changing counts; a tie keeps the earlier stack",
         kItems,
         {{"Wood", 3}, {"Water", 5}},
         "~Water+lid",
         "Water",
         {{Op::Add, "Wood", 2, "~Wood", "Wood"},
          {Op::Add, "Water", 1, "~Water+lid", "Water"},
          {Op::Remove, "Water", 1, "~Wood", "Wood"},
          {Op::Remove, "Wood", 5, "~Water+lid", "Water"}},
        },
        {"an empty start shows nothing until the first change; emptied keeps the look's name",
         kItems,
         {},
         "-",
         "",
         {{Op::Add, "Water", 2, "~Water+lid", "Water"},
          {Op::Remove, "Water", 2, "-", "Water"},
          {Op::Add, "Wood", 1, "~Wood", "Wood"}}},
        {"the largest stack has no look: the one shown before goes, none shows",
         kItems,
         {{"Wood", 2}},
         "~Wood",
         "Wood",
         {{Op::Add, "Rope", 4, "-", "Rope"}, {Op::Remove, "Rope", 3, "~Wood", "Wood"}}},
        {"only plain changes count; equipping (code 1) and crafter states change nothing",
         kItems,
         {{"Wood", 2}, {"Water", 1}},
         "~Wood",
         "Wood",
         {{Op::SilentAdd, "Water", 3, "~Wood", "Wood"},
          {Op::Notify, nullptr, 1, "~Wood", "Wood"},
          {Op::State, nullptr, 1, "~Wood", "Wood"},
          {Op::Notify, nullptr, kDravonInventoryChanged, "~Water+lid", "Water"}}},
        {"a crafter: empty, crafting, then full; an unknown state leaves no look",
         kCrafter,
         {},
         "-",
         "Crafter_Empty",
         {{Op::State, nullptr, 1, "~Crafter_Crafting", "Crafter_Crafting"},
          {Op::State, nullptr, 2, "~Crafter_Full", "Crafter_Full"},
          {Op::State, nullptr, 3, "-", ""},
          {Op::State, nullptr, 0, "~Crafter_Empty", "Crafter_Empty"},
          {Op::State, nullptr, -1, "-", ""}}},
        {"a crafter holding items ignores its inventory",
         kCrafter,
         {{"Wood", 4}},
         "-",
         "Crafter_Empty",
         {{Op::Add, "Water", 6, "-", "Crafter_Empty"},
          {Op::State, nullptr, 2, "~Crafter_Full", "Crafter_Full"},
          {Op::Add, "Wood", 9, "~Crafter_Full", "Crafter_Full"}}},
    };
    for (const SequenceCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        DravonItemEntity& shelf = AddShelf(c.comparator, c.starting);
        DravonDynamicMeshComponent* mesh = Mesh(shelf);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(Shown(shelf), c.shownAtStart);
        EXPECT_STREQ(mesh->GetCurrentLook().c_str(), c.lookAtStart);
        for (size_t i = 0; i < c.steps.size(); ++i)
        {
            SCOPED_TRACE("step " + std::to_string(i + 1));
            Run(shelf, c.steps[i]);
            EXPECT_EQ(Shown(shelf), c.steps[i].shown);
            EXPECT_STREQ(mesh->GetCurrentLook().c_str(), c.steps[i].look);
        }
    }
}

// A shelf whose component has gone stops listening: later changes of its
// inventory reach nothing that is gone.
TEST_F(DynamicMesh, AShelfWithoutItsComponentChangesNoLook)
{
    DravonItemEntity& shelf = AddShelf(kItems, {{"Wood", 1}});
    ASSERT_NE(Mesh(shelf), nullptr);
    shelf.RemoveAllComponents();
    shelf.GetEquipmentContainer().AddItems(N("Water"), 5);
    EXPECT_EQ(Shown(shelf), "~Wood");
}
} // namespace dynamicmeshtest
