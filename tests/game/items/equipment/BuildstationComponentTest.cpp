// A build station's look through its three states: the construction events
// from each state, meshes that are missing or listed twice, a look entity
// named apart from the station, and the look after the players' set-up and
// after loading a saved game.
#include "filesystem/stream/FileReader.h"
#include "filesystem/stream/FileWriter.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/equipment/DravonBuildstationComponent.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryPlainTextEntries.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "support/LogCapture.h"
#include "support/ScratchFile.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace buildstationtest
{
using Station = DravonBuildstationComponent;

// Appends to whatever the list already holds, so a list filled twice would carry both sets of
// names. The names are given without the leading "~": the component puts it in front itself, as
// its "Cant find ~Lamp" message shows.
void Fill(DynarraySafe<NameString>& list, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        list.Add(NameString(name));
}

// The children every station of these tests has: the kit, the half-built
// frame and the finished bench, and "~Base", the mesh whose preset shows
// the state.
const char* const kParts[] = {"~Kit", "~Frame", "~Bench"};

// The entity manager and the diary are shared by the whole program, so both are reset around each
// test. GoogleTest builds a new fixture object per test, so the lists in Config start empty and
// SetUp can fill them without doubling names.
class Buildstation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion here makes GoogleTest skip the test body, so no test adds entities to
        // a manager that did not start. TearDown still runs.
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        // The completion tests compare the full list of quest entries, so one left over from an
        // earlier test would break them.
        GetDravonDiary().Clear();
        // Each state shows one part and hides the other two.
        Config.m_notConstructedShaderPresetName.Set("KitLook");
        // Each state's two lists together name all three parts. The look after a change therefore
        // doesn't depend on which parts were shown before it.
        Fill(Config.m_notConstructedMeshToDisable, {"Frame", "Bench"});
        Fill(Config.m_notConstructedMeshToEnable, {"Kit"});
        Config.m_duringConstructionShaderPresetName.Set("ScaffoldLook");
        Fill(Config.m_duringConstructionMeshToDisable, {"Kit", "Bench"});
        Fill(Config.m_duringConstructionMeshToEnable, {"Frame"});
        Config.m_constructedShaderPresetName.Set("BuiltLook");
        Fill(Config.m_constructedMeshToDisable, {"Kit", "Frame"});
        Fill(Config.m_constructedMeshToEnable, {"Bench"});
        // Both halves of the event must be named for a completion to reach the diary;
        // ACompletionWithAHalfNamedEventLogsNothing covers the other case.
        Config.m_eventOnComplete.m_eventGroupId.Set("Workshop");
        Config.m_eventOnComplete.m_eventId.Set("BenchBuilt");
    }
    void TearDown() override
    {
        GetEntityManager().Close();
        GetDravonDiary().Clear();
    }

    // An entity named `name` under the scene root with the three parts
    // (all shown) and a "~Base" mesh.
    DravonGameEntity& AddEntity(const char* name)
    {
        auto* entity = new DravonGameEntity();
        entity->SetName(name);
        // The diary entry of a completion is matched to its station by this GUID, so the entity
        // needs one of its own.
        entity->_GenerateUniqueGUID();
        entity->SetParent(GetEntityManager().GetRootEntity());
        for (const char* part : kParts)
            AddChild(*entity, new Entity(), part);
        // This child has to be a MeshEntity because the preset is read and set through
        // MeshEntity::From; the three parts only need the hidden flag.
        AddChild(*entity, new MeshEntity(), Station::kBaseChildName);
        return *entity;
    }
    static Entity& AddChild(Entity& parent, Entity* child, const char* name)
    {
        child->SetName(name);
        child->SetParent(&parent);
        return *child;
    }
    // A station entity with its component from `config`.
    DravonGameEntity& AddStation(const char* name, DravonBuildstationComponentConfig& config)
    {
        // The children must be there before the component is added. Adding it applies the look of
        // the first state at once, and parts added later would miss that.
        DravonGameEntity& entity = AddEntity(name);
        entity.AddComponent(config.CreateComponent(0));
        return entity;
    }
    DravonGameEntity& AddStation(const char* name) { return AddStation(name, Config); }

    static Station& StationOf(DravonGameEntity& entity)
    {
        // The search by class name is what justifies the static_cast, so the name and the type
        // have to stay in step.
        auto* station = static_cast<Station*>(
            entity.FindComponentByClassName(NameString(Station::kRTTIClassName), false));
        EXPECT_NE(station, nullptr);
        return *station;
    }
    static void Send(DravonGameEntity& entity, i32 eventId) { entity.SendGameEvent(eventId, nullptr, true); }

    // What the entity shows: its shown parts in order, then "|" and the
    // "~Base" preset.
    static std::string Look(const Entity& entity)
    {
        // With only "~Kit" shown and the preset KitLook the result is "~Kit|KitLook". A part that
        // is missing reads the same as a hidden one. The order comes from kParts, not from the
        // order of the children.
        std::string look;
        for (const char* part : kParts)
        {
            const Entity* child = entity.GetChildByName(part);
            if (child != nullptr && !child->IsHidden())
                look += (look.empty() ? "" : " ") + std::string(part);
        }
        const MeshEntity* base = MeshEntity::From(entity.GetChildByName(Station::kBaseChildName));
        if (base == nullptr)
            return look + "|(no base)";
        // An empty name may give a null pointer here, which must not be added to a std::string. It
        // leaves nothing after the bar.
        const char* preset = base->GetShaderPresetName().c_str();
        return look + "|" + (preset != nullptr ? preset : "");
    }
    // Every part shown and a preset no state gives, so that a look applied
    // afterwards shows.
    static void Disarrange(Entity& entity)
    {
        // Afterwards Look gives "~Kit ~Frame ~Bench|Moved". A test that still finds this text
        // knows that no look was applied since.
        for (const char* part : kParts)
            entity.GetChildByName(part)->ClearFlag(ENTITYFLAG_HIDDEN, false);
        MeshEntity::From(entity.GetChildByName(Station::kBaseChildName))
            ->SetShaderPreset(NameString("Moved"));
    }

    // The quest entries in the diary, as "<group>/<event>" separated by
    // spaces.
    static std::string QuestEntries()
    {
        DynarraySafe<const DravonDiaryEntry*> entries;
        // Only entries of the quest class are asked for, which the cast below relies on. For these
        // entries the title holds the event's group and the description its id.
        GetDravonDiary().GetEntriesOfClass(entries, DravonDiaryEntryQuest::kRTTIClassName);
        std::string text;
        for (const DravonDiaryEntry* entry : entries)
        {
            const auto* quest = static_cast<const DravonDiaryEntryQuest*>(entry);
            text += (text.empty() ? "" : " ") + std::string(quest->m_title.c_str()) + "/" +
                    quest->m_description.c_str();
        }
        return text;
    }

    DravonBuildstationComponentConfig Config;
};

// These three strings are what Look returns for the states set up in SetUp; a change to a preset
// or a mesh list there must be made here too.
constexpr const char* kKitLook = "~Kit|KitLook";
constexpr const char* kScaffoldLook = "~Frame|ScaffoldLook";
constexpr const char* kBuiltLook = "~Bench|BuiltLook";

TEST_F(Buildstation, ANewStationShowsItsKitAndGoesIntoSavedGames)
{
    // No event is sent, so the state, the kit look and the savable flag must all be in place once
    // the component has been added.
    DravonGameEntity& bench = AddStation("Workbench");
    EXPECT_EQ(StationOf(bench).GetState(), Station::kStateNotConstructed);
    EXPECT_EQ(Look(bench), kKitLook);
    EXPECT_TRUE(bench.GetSavableFlag());
}

TEST_F(Buildstation, EachEventFromEachStateGivesItsStateAndLookAndOnlyACompletionLogsTheStoryEvent)
{
    // Three states times four events give the twelve rows. The plain numbers under `to` are the
    // states: 0 not constructed, 1 during construction, 2 constructed.
    const struct
    {
        u32 from;
        i32 event;
        u32 to;
        // Empty: the look is left as it was (nothing applied).
        const char* look;
        bool logged;
    } cases[] = {
        {Station::kStateNotConstructed, DRAVON_EVENT_BEGIN_BS_CONSTRUCTION, 1, kScaffoldLook, false},
        {Station::kStateNotConstructed, DRAVON_EVENT_COMPLETE_BS_CONSTRUCTION, 0, "", false},
        {Station::kStateNotConstructed, DRAVON_EVENT_ONENDDAYORNIGHT, 0, "", false},
        {Station::kStateNotConstructed, DRAVON_EVENT_CANCEL_BS_CONSTRUCTION, 0, "", false},
        {Station::kStateDuringConstruction, DRAVON_EVENT_BEGIN_BS_CONSTRUCTION, 1, kScaffoldLook, false},
        {Station::kStateDuringConstruction, DRAVON_EVENT_COMPLETE_BS_CONSTRUCTION, 2, kBuiltLook, true},
        // A construction still running when the day or night ends is done.
        {Station::kStateDuringConstruction, DRAVON_EVENT_ONENDDAYORNIGHT, 2, kBuiltLook, true},
        {Station::kStateDuringConstruction, DRAVON_EVENT_CANCEL_BS_CONSTRUCTION, 0, kKitLook, false},
        // A built station worked on again is under construction again.
        {Station::kStateConstructed, DRAVON_EVENT_BEGIN_BS_CONSTRUCTION, 1, kScaffoldLook, false},
        {Station::kStateConstructed, DRAVON_EVENT_COMPLETE_BS_CONSTRUCTION, 2, "", false},
        {Station::kStateConstructed, DRAVON_EVENT_ONENDDAYORNIGHT, 2, "", false},
        {Station::kStateConstructed, DRAVON_EVENT_CANCEL_BS_CONSTRUCTION, 2, "", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " event " << c.event);
        DravonGameEntity& bench = AddStation("Workbench");
        Station& station = StationOf(bench);
        // The starting state is reached by real events, in order: a completion only works on a
        // construction that has begun. A row from the constructed state therefore sends both, one
        // from the first state sends neither.
        if (c.from >= Station::kStateDuringConstruction)
            Send(bench, DRAVON_EVENT_BEGIN_BS_CONSTRUCTION);
        if (c.from == Station::kStateConstructed)
            Send(bench, DRAVON_EVENT_COMPLETE_BS_CONSTRUCTION);
        ASSERT_EQ(station.GetState(), c.from);
        // Getting to the constructed state has already logged an entry. Without this the rows that
        // start there would find "Workshop/BenchBuilt" although their own event logs nothing.
        GetDravonDiary().Clear();
        // Tells a look applied again from one left alone. Beginning during construction keeps
        // state 1, yet the row expects the scaffold look and not the moved one.
        Disarrange(bench);

        Send(bench, c.event);
        EXPECT_EQ(station.GetState(), c.to);
        EXPECT_EQ(Look(bench), *c.look != '\0' ? c.look : "~Kit ~Frame ~Bench|Moved");
        EXPECT_EQ(QuestEntries(), c.logged ? "Workshop/BenchBuilt" : "");
        if (c.logged)
        {
            DynarraySafe<const DravonDiaryEntry*> entries;
            GetDravonDiary().GetEntriesOfClass(entries, DravonDiaryEntryQuest::kRTTIClassName);
            // Two null GUIDs would be equal, and the comparison below would then prove nothing.
            ASSERT_FALSE(bench.GetGUID().IsNull());
            EXPECT_EQ(entries[0]->m_dwellerGuid, bench.GetGUID()) << "the entry is about the station";
        }
        // The next row adds another "Workbench" and should not find this one still in the scene.
        GetEntityManager().DestroyEntity(&bench);
    }
}

TEST_F(Buildstation, ACompletionWithAHalfNamedEventLogsNothing)
{
    for (const bool groupOnly : {true, false})
    {
        SCOPED_TRACE(groupOnly ? "group only" : "event only");
        // A fresh configuration, since the fixture's Config names both halves. It has no presets
        // or meshes either; the state must still reach constructed, which shows that only the
        // diary entry is held back.
        DravonBuildstationComponentConfig config;
        (groupOnly ? config.m_eventOnComplete.m_eventGroupId : config.m_eventOnComplete.m_eventId)
            .Set("Workshop");
        DravonGameEntity& bench = AddStation("Workbench", config);
        Send(bench, DRAVON_EVENT_BEGIN_BS_CONSTRUCTION);
        Send(bench, DRAVON_EVENT_COMPLETE_BS_CONSTRUCTION);
        EXPECT_EQ(StationOf(bench).GetState(), Station::kStateConstructed);
        EXPECT_EQ(QuestEntries(), "");
        GetEntityManager().DestroyEntity(&bench);
    }
}

TEST_F(Buildstation, AMissingMeshIsLoggedAndTheOtherNamesAreStillDone)
{
    DravonBuildstationComponentConfig config;
    // "Lamp" is a child without the "~"; "Hook" hangs below the kit, not
    // below the station.
    Fill(config.m_notConstructedMeshToDisable, {"Lamp", "Frame", "Hook", "Bench"});
    // The missing names stand before or between the good ones in both lists. If the component
    // stopped at the first failure, "~Frame" and "~Bench" would stay shown and "~Kit" hidden.
    Fill(config.m_notConstructedMeshToEnable, {"Shelf", "Kit"});
    config.m_notConstructedShaderPresetName.Set("KitLook");
    DravonGameEntity& bench = AddEntity("Workbench");
    AddChild(bench, new Entity(), "Lamp");
    Entity& hook = AddChild(*bench.GetChildByName("~Kit"), new Entity(), "~Hook");
    // The parts start shown, so the kit is hidden first; otherwise its being shown at the end
    // would say nothing about the enable list.
    bench.GetChildByName("~Kit")->RaiseFlag(ENTITYFLAG_HIDDEN, false);

    // The capture has to start before the component is added, because the errors are logged during
    // that call.
    LogCapture log;
    bench.AddComponent(config.CreateComponent(0));
    EXPECT_EQ(Look(bench), kKitLook);
    EXPECT_FALSE(bench.GetChildByName("Lamp")->IsHidden());
    EXPECT_FALSE(hook.IsHidden());
    std::vector<std::string> errors;
    for (const LogCapture::Line& line : log.Lines())
    {
        // Lines from other parts of the program are passed over, so only the component's own
        // messages count.
        if (line.text.find("[DravonBuildstationComponent]") == std::string::npos)
            continue;
        EXPECT_EQ(line.severity, 0);
        errors.push_back(line.text);
    }
    // The whole list is compared, so the names that were found must log nothing. The order also
    // shows that the disable list is worked through before the enable list: "~Shelf" comes last.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "[ERROR][DravonBuildstationComponent] Cant find ~Lamp in Workbench",
                          "[ERROR][DravonBuildstationComponent] Cant find ~Hook in Workbench",
                          "[ERROR][DravonBuildstationComponent] Cant find ~Shelf in Workbench",
                      }));
}

TEST_F(Buildstation, AMeshListedToHideAndToShowEndsShownAndHidingReachesNoGrandchild)
{
    DravonBuildstationComponentConfig config;
    // "Kit" is in both lists. It ends shown because showing comes after hiding; with the two steps
    // swapped it would end hidden.
    Fill(config.m_notConstructedMeshToDisable, {"Kit", "Frame"});
    Fill(config.m_notConstructedMeshToEnable, {"Kit"});
    DravonGameEntity& bench = AddEntity("Workbench");
    Entity& strap = AddChild(*bench.GetChildByName("~Kit"), new Entity(), "Strap");
    bench.AddComponent(config.CreateComponent(0));
    EXPECT_FALSE(bench.GetChildByName("~Kit")->IsHidden());
    EXPECT_TRUE(bench.GetChildByName("~Frame")->IsHidden());
    EXPECT_FALSE(strap.IsHidden());
    // No preset named for the state: the mesh's default.
    EXPECT_TRUE(
        MeshEntity::From(bench.GetChildByName(Station::kBaseChildName))->GetShaderPresetName().IsEmpty());
}

TEST_F(Buildstation, TheLookGoesOnTheEntityItemNameNamesAndAMissingOneStillChangesTheState)
{
    DravonBuildstationComponentConfig config;
    // Names the entity that carries the look in place of the station. The constructed look is left
    // unset below, so the second half goes no further than the scaffold look.
    config.m_itemName.Set("BenchModel");
    config.m_notConstructedShaderPresetName = Config.m_notConstructedShaderPresetName;
    config.m_notConstructedMeshToDisable.Assign(Config.m_notConstructedMeshToDisable);
    config.m_notConstructedMeshToEnable.Assign(Config.m_notConstructedMeshToEnable);
    config.m_duringConstructionShaderPresetName = Config.m_duringConstructionShaderPresetName;
    config.m_duringConstructionMeshToDisable.Assign(Config.m_duringConstructionMeshToDisable);
    config.m_duringConstructionMeshToEnable.Assign(Config.m_duringConstructionMeshToEnable);
    config.m_eventOnComplete = Config.m_eventOnComplete;

    // Without an entity of that name nothing is shown anywhere, yet the
    // construction goes on and its completion is told.
    LogCapture log;
    DravonGameEntity& bench = AddStation("Workbench", config);
    Disarrange(bench);
    Send(bench, DRAVON_EVENT_BEGIN_BS_CONSTRUCTION);
    EXPECT_EQ(Look(bench), "~Kit ~Frame ~Bench|Moved");
    Send(bench, DRAVON_EVENT_COMPLETE_BS_CONSTRUCTION);
    EXPECT_EQ(StationOf(bench).GetState(), Station::kStateConstructed);
    EXPECT_EQ(QuestEntries(), "Workshop/BenchBuilt");
    // A look entity that is absent altogether is passed over silently, unlike a single missing
    // mesh, which is logged as an error.
    EXPECT_FALSE(log.Contains("[DravonBuildstationComponent]"));
    GetEntityManager().DestroyEntity(&bench);

    // The model has to exist before the station, whose component applies the kit look as it is
    // added. The model itself is never disarranged, so the check on it sees that first look.
    DravonGameEntity& model = AddEntity("BenchModel");
    DravonGameEntity& station = AddStation("Workbench", config);
    Disarrange(station);
    EXPECT_EQ(Look(model), kKitLook);
    Send(station, DRAVON_EVENT_BEGIN_BS_CONSTRUCTION);
    EXPECT_EQ(Look(model), kScaffoldLook);
    EXPECT_EQ(Look(station), "~Kit ~Frame ~Bench|Moved") << "the station's own children are not the look";
}

// Adds a round trip through a file to the fixture. Write and Read use the same scratch path, so
// Read gets what the last Write left there.
class BuildstationLoading : public Buildstation
{
protected:
    bool Write(DravonGameEntity& entity)
    {
        FileWriter writer(("/" + m_scratch.Path()).c_str(), nullptr, nullptr, kFileFlagNone);
        // The file is committed only if the whole state was written, and the result is true only
        // if both steps succeeded.
        return entity.WriteSavedState(writer) && writer.Commit();
    }
    bool Read(DravonGameEntity& entity)
    {
        FileReader reader(("/" + m_scratch.Path()).c_str(), nullptr, nullptr, 0);
        return reader.IsOpen() && entity.ReadSavedState(reader);
    }

private:
    testsupport::ScratchFile m_scratch{"Buildstation"};
};

TEST_F(BuildstationLoading, AStationLoadedFromASavedGameAndAfterThePlayersSetUpShowsItsState)
{
    const struct
    {
        u32 saved;
        const char* look;
    } cases[] = {
        {Station::kStateNotConstructed, kKitLook},
        {Station::kStateDuringConstruction, kScaffoldLook},
        {Station::kStateConstructed, kBuiltLook},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "saved in state " << c.saved);
        DravonGameEntity& old = AddStation("OldBench");
        // The state is set directly, without events, so the old bench still shows its kit whatever
        // the state says. For state 2 the saved parts show "~Kit" while "~Bench|BuiltLook" is
        // expected, so the look must come from the loaded state and not from the saved parts.
        StationOf(old).m_state = c.saved;
        ASSERT_TRUE(Write(old));

        DravonGameEntity& fresh = AddStation("NewBench");
        // The new station already shows the kit look, which would let the first case pass even if
        // loading applied nothing.
        Disarrange(fresh);
        ASSERT_TRUE(Read(fresh));
        EXPECT_EQ(StationOf(fresh).GetState(), c.saved);
        EXPECT_EQ(Look(fresh), c.look);

        // Undoes the look that loading gave, so the set-up event has to apply it again by itself.
        Disarrange(fresh);
        Send(fresh, DRAVON_EVENT_ONAFTERSETUPLAYERS);
        EXPECT_EQ(Look(fresh), c.look);
        GetEntityManager().DestroyEntity(&old);
        GetEntityManager().DestroyEntity(&fresh);
    }
}

TEST_F(BuildstationLoading, AStateOutOfRangeShowsNothingAndNoEventMovesIt)
{
    DravonGameEntity& old = AddStation("OldBench");
    // The known states are 0 to 2. The value must come through saving and loading unchanged,
    // without being clamped or reset.
    StationOf(old).m_state = 7;
    ASSERT_TRUE(Write(old));
    DravonGameEntity& fresh = AddStation("NewBench");
    Disarrange(fresh);
    ASSERT_TRUE(Read(fresh));
    // The parts as the saved entity had them, the preset left alone.
    EXPECT_EQ(Look(fresh), "~Kit|Moved");
    // Cancelling and completing act only on a construction under way, state 1, so 7 stays.
    // Beginning one works from any state and sets 1.
    Send(fresh, DRAVON_EVENT_CANCEL_BS_CONSTRUCTION);
    Send(fresh, DRAVON_EVENT_COMPLETE_BS_CONSTRUCTION);
    EXPECT_EQ(StationOf(fresh).GetState(), 7u);
    // A construction begun puts it right.
    Send(fresh, DRAVON_EVENT_BEGIN_BS_CONSTRUCTION);
    EXPECT_EQ(Look(fresh), kScaffoldLook);
}
} // namespace buildstationtest
