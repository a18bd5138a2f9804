/*
 * Sends a crate through short sequences of events in a real scene and checks after each step how
 * far its removal has come. A case's settings become a template, the template becomes a crate in
 * the scene, and Run then carries out one step at a time while StateOf turns flag, schedule and
 * pointer into a word to compare. The crate is held through a safe pointer that turns null when
 * the entity is destroyed, which is how "gone" is seen. The second test sets the component's flags
 * directly and passes them through a scratch file into a new crate. Entity manager and scene must
 * exist before a crate is made.
 */
#include "filesystem/stream/FileReader.h"
#include "filesystem/stream/FileStreams.h"
#include "filesystem/stream/FileWriter.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/components/DravonRemoveAfterUseComponent.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/items/VCDravonItemAction.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "scene/CompoundEntity.h"
#include "scene/EntityManager.h"
#include "support/ScratchFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Containers and used items leaving the running scene: a searched crate
// once it is empty, an item once a listed action completes, at the next
// update or at the next day or scavenge start, freeing its space for
// construction; and the two flags kept across a saved game.
namespace removeafterusetest
{
NameString N(const char* text)
{
    return NameString(text);
}

// What CrateTemplate copies into the component's configuration. The tests fill it by position, so
// changing the order of the fields changes the meaning of their lists without a compile error.
struct Settings
{
    // On, a searched crate is marked in the step that empties it. Off, one emptied after its
    // search waits for the next day or scavenge to begin.
    bool removeWhenEmpty = false;
    // On, a marked crate outlives scene updates and is scheduled when a day or scavenge begins.
    bool delayToNextDay = false;
    // Off, a marked crate goes on blocking construction until it is destroyed, and marking it
    // doesn't refresh the rooms.
    bool enableConstruction = true;
    // Marks the entity on a normal completion.
    const char* listedAction = nullptr;
};

enum class Op
{
    Finish,        // DRAVON_EVENT_FINISHITEMACTION with `action` and `result`
    TakeItem,      // the crate's last piece leaves its inventory
    Update,        // one step of the running scene
    DayBegin,      // the scene begins the next day (DRAVON_EVENT_DAYBEGIN)
    ScavengeBegin, // DRAVON_EVENT_SCAVENGEBEGIN on the crate
};

struct Step
{
    Op op;
    // The crate after the step: "kept", "marked" (flagged for removal),
    // "scheduled" (handed to the scene's removal) or "gone"; "+rooms" when
    // the step refreshed the rooms' occupation while the crate was there.
    const char* expect;
    const char* action = "";
    // Read for Op::Finish alone. For a listed action 0 is the normal completion: BurnAction with 1
    // leaves the crate kept, with 0 it is marked.
    i32 result = 0;
};

struct SequenceCase
{
    const char* label;
    Settings settings;
    // The crate starts with one piece of rope.
    bool holdsItem;
    // Run in order on one crate; the loop stops at the step that destroys it, so "gone" can only
    // be the last expectation.
    std::vector<Step> steps;
    // Whether the crate still collides with construction once marked.
    bool collidesWhenMarked;
};

class RemoveAfterUse : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetDravonItemConfig().Reset();
        // The piece the crates hold has to be a known item, so the emptied item configuration gets
        // this one entry.
        DravonItemElementConfig rope;
        rope.m_name = N("Rope");
        GetDravonItemConfig().GetEntries().Add(rope);
        GetDravonGameDelegate().SetScavengeForTesting(false);
        GetDravonGlobalState().Clear();
        // Comes before the scene and the crates, because AddCrate hangs each crate under the
        // manager's root entity.
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        m_scene = &DravonScene::StartNew();
        ClearGameSystemCalls();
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
        ClearGameSystemCalls();
    }

    // A crate template colliding with construction, with one remove-after-
    // use configuration of `settings`.
    DravonItemEntityTemplate& CrateTemplate(const Settings& settings)
    {
        auto crateTemplate = std::make_unique<DravonItemEntityTemplate>();
        // Starts each crate as an obstacle, so a test can see whether marking it frees the space.
        crateTemplate->m_collidesWithConstruction = true;
        auto* config = new DravonRemoveAfterUseComponentConfig();
        config->m_removeWhenEmpty = settings.removeWhenEmpty;
        config->m_delayToNextDay = settings.delayToNextDay;
        config->m_enableConstructionWhenRemoved = settings.enableConstruction;
        // With no listed action the list stays empty, and a finished action can then mark the
        // crate only through the rules for searched or packed containers.
        if (settings.listedAction != nullptr)
            config->m_removeWhenActionFinished.Add(N(settings.listedAction));
        crateTemplate->GetComponents().Add(config);
        m_templates.push_back(std::move(crateTemplate));
        // The vector holds pointers, so this reference survives later templates being added. The
        // crates use the template's configurations, which is why the fixture keeps it until
        // TearDown.
        return *m_templates.back();
    }

    // A crate of the template in the running scene, set up as the scene
    // sets up what it spawns; its rope is its own starting equipment, which
    // its first set-up puts into its inventory.
    DravonItemEntity* AddCrate(DravonItemEntityTemplate& crateTemplate, bool holdsItem)
    {
        auto* crate = new DravonItemEntity();
        crate->InitFromTemplate(&crateTemplate, CompoundEntity::kCreationFlagNoParts);
        crate->SetName("Crate");
        if (holdsItem)
        {
            // Has to be in the equipment before AddEntity below, whose first set-up moves it into
            // the inventory; added later, the crate would count as empty.
            DravonItemEntityEquipmentEntry rope;
            rope.m_name = N("Rope");
            crate->GetEquipment().Add(rope);
        }
        crate->SetParent(GetEntityManager().GetRootEntity());
        m_scene->AddEntity(crate);
        return crate;
    }

    // Gives the first removal component, or null if there is none. Callers use the result
    // unchecked, so the sequence test asserts it once for each new crate.
    static DravonRemoveAfterUseComponent* Removal(DravonItemEntity& entity)
    {
        for (DravonComponent* component : entity.GetComponents())
        {
            if (auto* removal = dynamic_cast<DravonRemoveAfterUseComponent*>(component))
                return removal;
        }
        return nullptr;
    }

    static void Finish(DravonItemEntity& entity, const char* action, i32 result)
    {
        DravonItemActionFinishRecord finished;
        finished.ActionName = N(action);
        finished.Result = result;
        entity.SendGameEvent(DRAVON_EVENT_FINISHITEMACTION, &finished, false);
    }

    // Counts over the whole log, so the log must be cleared before a step for the number to belong
    // to that step.
    static i32 RoomRefreshes()
    {
        i32 count = 0;
        for (const char* call : GetGameSystemCalls())
            count += std::strcmp(call, "DravonScene::UpdateRoomOccupation") == 0 ? 1 : 0;
        return count;
    }

    std::string StateOf(const SafePointer<DravonItemEntity>& crate, bool roomsRefreshed) const
    {
        // Must come first, since the questions below need a living entity.
        if (crate.IsNull())
            return "gone";
        // The schedule is asked before the mark: a delayed crate is marked some steps before it is
        // scheduled, and would otherwise still read as "marked".
        std::string state = m_scene->IsScheduledForKill(crate.Get()) ? "scheduled"
                            : Removal(*crate.Get())->m_isRemoved     ? "marked"
                                                                     : "kept";
        return roomsRefreshed ? state + "+rooms" : state;
    }

    void Run(DravonItemEntity& crate, const Step& step)
    {
        switch (step.op)
        {
        case Op::Finish:
            Finish(crate, step.action, step.result);
            break;
        case Op::TakeItem:
            // The crate starts with a single rope, so taking one empties it.
            crate.GetEquipmentContainer().RemoveItems(N("Rope"), 1, false);
            break;
        case Op::Update:
            m_scene->UpdateScene();
            break;
        case Op::DayBegin:
            // Counted from the scene's present day, so each such step moves on exactly one day
            // however many came before.
            m_scene->AdvanceCharactersToDay(m_scene->GetCurrentDay() + 1);
            break;
        case Op::ScavengeBegin:
            crate.SendGameEvent(DRAVON_EVENT_SCAVENGEBEGIN, nullptr, false);
            break;
        }
    }

    // The commit is tried only after the entity has written its state, and a failure of either
    // gives false.
    bool Write(DravonItemEntity& entity)
    {
        FileWriter writer(("/" + m_path).c_str(), nullptr, nullptr, kFileFlagNone);
        return entity.WriteSavedState(writer) && writer.Commit();
    }

    bool Read(DravonItemEntity& entity)
    {
        FileReader reader(("/" + m_path).c_str(), nullptr, nullptr, 0);
        return reader.IsOpen() && entity.ReadSavedState(reader);
    }

    DravonScene* m_scene = nullptr;
    std::vector<std::unique_ptr<DravonItemEntityTemplate>> m_templates;
    testsupport::ScratchFile m_scratch{"RemoveAfterUse"};
    // Refers to the scratch file's own string, so it must stay declared after m_scratch.
    const std::string& m_path = m_scratch.Path();
};

TEST_F(RemoveAfterUse, ContainersAndUsedItemsLeaveTheSceneAsTheirSettingsSay)
{
    const Settings emptyWatch{true, false, true, nullptr};
    const Settings plain{};
    const Settings burnt{false, false, true, "BurnAction"};
    const Settings burntNextDay{false, true, true, "BurnAction"};
    const Settings burntInPlace{false, false, false, "BurnAction"};
    // Follow the first case: the search finds a rope, so the crate is kept; taking the rope marks
    // it and refreshes the rooms; the next update destroys it. The same crate without the watch
    // stays kept through that update, and the day's begin both marks and schedules it in one step.
    // A crate that was never searched stays, even when empty. In the delayed cases the rooms are
    // refreshed at the marking and not again at the scheduling.
    const SequenceCase cases[] = {
        {"searched with a piece left, emptied later while watched",
         emptyWatch,
         true,
         {{Op::Finish, "kept", "ScavengeAction"},
          {Op::Update, "kept"},
          {Op::TakeItem, "marked+rooms"},
          {Op::Update, "gone"}},
         false},
        {"emptied after the search, unwatched: marked at the day's begin",
         plain,
         true,
         {{Op::Finish, "kept", "ScavengeAction"},
          {Op::TakeItem, "kept"},
          {Op::Update, "kept"},
          {Op::DayBegin, "scheduled+rooms"},
          {Op::Update, "gone"}},
         false},
        {"emptied after the search, unwatched: marked at the scavenge's begin",
         plain,
         true,
         {{Op::Finish, "kept", "ScavengeAction"},
          {Op::TakeItem, "kept"},
          {Op::ScavengeBegin, "scheduled+rooms"},
          {Op::Update, "gone"}},
         false},
        {"emptied but never searched",
         emptyWatch,
         true,
         {{Op::TakeItem, "kept"}, {Op::DayBegin, "kept"}, {Op::Update, "kept"}},
         true},
        {"an empty container packed for its heritage goes at once",
         plain,
         false,
         {{Op::Finish, "marked+rooms", "HeritagePackingAction", 2}, {Op::Update, "gone"}},
         false},
        {"a listed action that did not complete marks nothing",
         burnt,
         true,
         {{Op::Finish, "kept", "BurnAction", 1},
          {Op::Update, "kept"},
          {Op::DayBegin, "kept"},
          {Op::Finish, "marked+rooms", "BurnAction", 0},
          {Op::Update, "gone"}},
         false},
        {"an unlisted action marks nothing",
         burnt,
         true,
         {{Op::Finish, "kept", "UseAction"}, {Op::Update, "kept"}},
         true},
        {"delayed to the next day, a marked item survives updates",
         burntNextDay,
         true,
         {{Op::Finish, "marked+rooms", "BurnAction"},
          {Op::Update, "marked"},
          {Op::Update, "marked"},
          {Op::DayBegin, "scheduled"},
          {Op::Update, "gone"}},
         false},
        {"delayed to the next day, a marked item goes at the scavenge's begin",
         burntNextDay,
         true,
         {{Op::Finish, "marked+rooms", "BurnAction"},
          {Op::Update, "marked"},
          {Op::ScavengeBegin, "scheduled"},
          {Op::Update, "gone"}},
         false},
        {"without freeing construction the marked item keeps colliding",
         burntInPlace,
         true,
         {{Op::Finish, "marked", "BurnAction"}, {Op::Update, "gone"}},
         true},
    };
    for (const SequenceCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        SafePointer<DravonItemEntity> crate(AddCrate(CrateTemplate(c.settings), c.holdsItem));
        ASSERT_NE(Removal(*crate.Get()), nullptr);
        // Checked before any step, so a crate found not colliding later has lost it through the
        // mark.
        ASSERT_TRUE(crate->IsCollidingWithConstruction());
        bool collisionChecked = false;
        for (size_t i = 0; i < c.steps.size(); ++i)
        {
            SCOPED_TRACE("step " + std::to_string(i));
            ClearGameSystemCalls();
            // The crate can be destroyed inside Run, so its presence is noted before and asked
            // again after.
            const bool wasThere = !crate.IsNull();
            Run(*crate.Get(), c.steps[i]);
            // A removal's own refresh after destroying is the scene's, not
            // the crate's.
            const bool refreshed = wasThere && !crate.IsNull() && RoomRefreshes() > 0;
            EXPECT_EQ(StateOf(crate, refreshed), c.steps[i].expect);
            // The collision is compared once, at the first step that shows the mark. Cases that
            // never mark the crate skip it, and their last field has no effect.
            if (!collisionChecked && !crate.IsNull() && Removal(*crate.Get())->m_isRemoved)
            {
                EXPECT_EQ(crate->IsCollidingWithConstruction(), c.collidesWhenMarked);
                collisionChecked = true;
            }
            if (crate.IsNull())
                break;
        }
        EXPECT_TRUE(crate.IsNull() == (std::string(c.steps.back().expect) == "gone"));
        if (!crate.IsNull())
        {
            // A crate that outlived its case is destroyed here and the scene updated, so the next
            // case starts without it.
            GetEntityManager().DestroyEntity(crate.Get());
            m_scene->UpdateScene();
        }
    }
}

TEST_F(RemoveAfterUse, BothFlagsComeBackFromASavedGameAndALoadedMarkedItemStillGoes)
{
    const Settings nextDay{false, true, true, nullptr};
    DravonItemEntityTemplate& crateTemplate = CrateTemplate(nextDay);
    const struct
    {
        bool removed;
        bool scavenged;
    } cases[] = {{false, false}, {false, true}, {true, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.removed) + " " + std::to_string(c.scavenged));
        // Both crates of a case come from one template and hold a rope. The rope matters for the
        // scavenged case: a searched crate that isn't empty must not be marked when the day
        // begins.
        SafePointer<DravonItemEntity> saved(AddCrate(crateTemplate, true));
        Removal(*saved.Get())->m_isRemoved = c.removed;
        Removal(*saved.Get())->m_isScavenged = c.scavenged;
        ASSERT_TRUE(Write(*saved.Get()));
        // The saved crate goes before the loaded one is made, so the two never stand in the scene
        // together and the flags below can come from the file alone.
        GetEntityManager().DestroyEntity(saved.Get());

        SafePointer<DravonItemEntity> loaded(AddCrate(crateTemplate, true));
        ASSERT_TRUE(Read(*loaded.Get()));
        EXPECT_EQ(Removal(*loaded.Get())->m_isRemoved, c.removed);
        EXPECT_EQ(Removal(*loaded.Get())->m_isScavenged, c.scavenged);

        // Loaded marked, it waits for the next day as its settings say.
        m_scene->UpdateScene();
        EXPECT_FALSE(loaded.IsNull());
        m_scene->AdvanceCharactersToDay(m_scene->GetCurrentDay() + 1);
        m_scene->UpdateScene();
        // The day's begin schedules a marked crate and the update destroys it, so it is gone
        // exactly when the removed flag was saved; having been scavenged is not enough by itself.
        EXPECT_EQ(loaded.IsNull(), c.removed);
        if (!loaded.IsNull())
            GetEntityManager().DestroyEntity(loaded.Get());
        m_scene->UpdateScene();
    }
}
} // namespace removeafterusetest
