/*
 * Checks that an entity's state survives being written to a file and read back into another entity
 * built from the same template. The fixture adds two components with reflected state to the
 * template, writes and reads through a scratch file, and can cut or alter the bytes in between.
 * One test compares everything that should come back, and the others feed in damaged data or a
 * template that no longer matches, where reading must fail and log the reason.
 */
#include "game/entities/GameEntityLifecycleFixture.h"

#include "filesystem/stream/FileReader.h"
#include "filesystem/stream/FileWriter.h"
#include "scene/entities/EntityConstants.h"
#include "support/LogCapture.h"
#include "support/ScratchFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace lifecycletest;

namespace
{
// A component with reflected state, of a class whose row keeps its state in
// saved games.
class StatefulComponent : public RTTIReflected<StatefulComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "LifecycleStatefulComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<StatefulComponent>& builder)
    {
        builder.Add("Charge", &StatefulComponent::m_charge);
        builder.Add("Note", &StatefulComponent::m_note);
    }
    // The class name is passed in, so one C++ class can stand in for several component kinds that
    // are told apart by name.
    StatefulComponent(const char* className, DravonComponentConfig* config, i32 eventId)
        : RTTIReflected(className, config)
    {
        SubscribeTo(eventId);
    }
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void*, void*) override
    {
        // Adds to the shared call list that TakeCalls later hands out. The class name in each
        // entry tells the two stateful components apart.
        g_calls->push_back(std::string(GetClassName().c_str()) + ":" + std::to_string(eventId));
    }
    i32 m_charge = 0;
    NameString m_note;
};

class StatefulConfig : public RTTIReflected<StatefulConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "LifecycleStatefulConfig";
    static void RegisterRTTI(RTTIClassBuilder<StatefulConfig>& builder)
    {
        builder.Add("ComponentClass", &StatefulConfig::m_componentClass);
    }
    const char* GetClassName() const override { return kRTTIClassName; }
    DravonComponent* CreateComponent(i32) override
    {
        return new StatefulComponent(m_componentClass.c_str(), this, DRAVON_EVENT_UPDATE);
    }
    NameString m_componentClass;
};

const RTTIRegistration<StatefulComponent> s_statefulComponentRegistration;
const RTTIRegistration<StatefulConfig> s_statefulConfigRegistration;

StatefulConfig* Stateful(const char* componentClass)
{
    auto* config = new StatefulConfig();
    config->m_componentClass.Set(componentClass);
    return config;
}

// Must stay above 35: the tests hide child 35 to show that visibility is kept for the first 32
// children only.
constexpr i32 kChildCount = 40;

class GameEntitySavedState : public GameEntityLifecycle
{
protected:
    // The archetype has to be registered before the template is loaded by its name. The template's
    // earlier components are freed first, so the lists built here start from a known state.
    void SetUp() override
    {
        GameEntityLifecycle::SetUp();
        DravonArchetypeData* dweller = Archetype("Dweller", "", {"Sleeper"});
        dweller->m_components.Add(OtherProbe("a"));
        GetDravonArchetypesConfig().m_archetypes.Add(dweller);
        m_template.GetComponents().Free();
        LoadTemplate("Dweller");
        // Two saving kinds around the probe that keeps no state.
        m_template.GetComponents().Add(Stateful("DravonChildComponent"));
        m_template.GetComponents().Add(Stateful("DravonBuildstationComponent"));
    }

    // An initialised entity of the template with 40 plain children.
    std::unique_ptr<DravonGameEntity> NewInitialisedEntity()
    {
        std::unique_ptr<DravonGameEntity> entity(NewEntity(true));
        for (i32 i = 0; i < kChildCount; ++i)
            (new Entity())->SetParent(entity.get());
        entity->Init();
        return entity;
    }

    // The index counts stateful components only: seen goes up just when the cast succeeds, so
    // probes in between are skipped. Index 0 is the DravonChildComponent and 1 the
    // DravonBuildstationComponent. An index too high throws, which fails the test.
    static StatefulComponent& State(DravonGameEntity& entity, i32 index)
    {
        i32 seen = 0;
        for (DravonComponent* component : entity.GetComponents())
        {
            if (auto* stateful = dynamic_cast<StatefulComponent*>(component); stateful && seen++ == index)
                return *stateful;
        }
        throw std::logic_error("no such component");
    }

    bool Write(DravonGameEntity& entity)
    {
        FileWriter writer(("/" + m_path).c_str(), nullptr, nullptr, kFileFlagNone);
        // The file is committed only if the entity reported success, so a failed write returns
        // false without a commit.
        return entity.WriteSavedState(writer) && writer.Commit();
    }

    bool Read(DravonGameEntity& entity)
    {
        FileReader reader(("/" + m_path).c_str(), nullptr, nullptr, 0);
        return reader.IsOpen() && entity.ReadSavedState(reader);
    }

    std::string Bytes() const
    {
        std::ifstream file(m_path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }

    void Rewrite(const std::string& bytes) const
    {
        // Truncating matters when the new bytes are shorter than the old ones, or the tail of the
        // earlier file would remain.
        std::ofstream file(m_path, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    testsupport::ScratchFile m_scratch{"GameEntitySavedState"};
    // Refers to the string inside m_scratch. Members are initialised in the order they are
    // declared, so this one must stay below it.
    const std::string& m_path = m_scratch.Path();
};
} // namespace

TEST_F(GameEntitySavedState, AReloadedEntityHasTheSavedPropertiesStatesAndFirstVisibilityBits)
{
    std::unique_ptr<DravonGameEntity> saved = NewInitialisedEntity();
    State(*saved, 0).m_charge = 5;
    State(*saved, 1).m_charge = 9;
    State(*saved, 1).m_note.Set("Stoked");
    saved->AddTag(NameString("Wounded"));
    saved->GetChild(3)->RaiseFlag(ENTITYFLAG_HIDDEN, true);
    saved->GetChild(35)->RaiseFlag(ENTITYFLAG_HIDDEN, true);
    ASSERT_TRUE(Write(*saved));
    // Child 3 gives bit 3, the value 8. Child 35 is hidden too, but has no bit among the 32.
    EXPECT_EQ(saved->GetChildrenInvisibilityFlags(), 1u << 3);

    std::unique_ptr<DravonGameEntity> loaded = NewInitialisedEntity();
    // Hidden before reading, so the test can tell whether a cleared bit makes a child visible or
    // is just ignored.
    loaded->GetChild(5)->RaiseFlag(ENTITYFLAG_HIDDEN, true);
    ASSERT_TRUE(Read(*loaded));
    EXPECT_EQ(State(*loaded, 0).m_charge, 5);
    EXPECT_EQ(State(*loaded, 1).m_charge, 9);
    EXPECT_EQ(State(*loaded, 1).m_note, NameString("Stoked"));
    EXPECT_EQ(Tags(*loaded), Tags(*saved));
    EXPECT_TRUE(loaded->IsInitializedInThePast());
    EXPECT_TRUE(loaded->GetChild(3)->IsHidden());
    EXPECT_FALSE(loaded->GetChild(5)->IsHidden()) << "a saved bit says shown";
    EXPECT_FALSE(loaded->GetChild(35)->IsHidden()) << "past the 32nd child nothing is kept";

    // The same components hear the same events in the same order.
    TakeCalls();
    saved->SendGameEvent(DRAVON_EVENT_UPDATE, nullptr, true);
    const Calls savedOrder = TakeCalls();
    loaded->SendGameEvent(DRAVON_EVENT_UPDATE, nullptr, true);
    EXPECT_EQ(TakeCalls(), savedOrder);
    // The two stateful components answer in the order in which the fixture added them, with the
    // probes before and after.
    EXPECT_EQ(savedOrder, (Calls{"t:0", "DravonChildComponent:0", "DravonBuildstationComponent:0", "e:0", "a:0"}));
}

TEST_F(GameEntitySavedState, DamagedDataIsRefusedWithAMessageAndNeverReadPastItsEnd)
{
    std::unique_ptr<DravonGameEntity> saved = NewInitialisedEntity();
    State(*saved, 0).m_charge = 5;
    saved->AddTag(NameString("Wounded"));
    ASSERT_TRUE(Write(*saved));
    const std::string whole = Bytes();
    // Makes sure that the cuts at 3 and 11 really shorten the data and that byte 14, changed
    // further down, exists.
    ASSERT_GT(whole.size(), 16u);

    std::unique_ptr<DravonGameEntity> loaded = NewInitialisedEntity();
    const size_t cuts[] = {0, 3, 11, whole.size() / 2, whole.size() - 1};
    for (const size_t cut : cuts)
    {
        SCOPED_TRACE(cut);
        Rewrite(whole.substr(0, cut));
        // A new capture for each cut, so a message from an earlier one cannot satisfy the check.
        LogCapture log;
        EXPECT_FALSE(Read(*loaded));
        EXPECT_TRUE(log.Contains("Saved state of entity")) << log.All();
    }
    // A changed byte inside the properties fails their check; the entity
    // keeps its own properties and states then.
    std::string flipped = whole;
    // An exclusive or with a value other than zero always changes the byte. The length stays the
    // same, so the damage can be noticed only from the content.
    flipped[14] = static_cast<char>(flipped[14] ^ 0x5A);
    Rewrite(flipped);
    // A fresh entity, since the one above has been through several failed reads and could not show
    // that nothing was changed.
    std::unique_ptr<DravonGameEntity> untouched = NewInitialisedEntity();
    LogCapture log;
    EXPECT_FALSE(Read(*untouched));
    EXPECT_TRUE(log.Contains("damaged properties")) << log.All();
    EXPECT_FALSE(untouched->HasTag("Wounded"));
    EXPECT_EQ(State(*untouched, 0).m_charge, 0);
}

TEST_F(GameEntitySavedState, StatesForAnotherNumberOfSavingComponentsAreNotGiven)
{
    std::unique_ptr<DravonGameEntity> saved = NewInitialisedEntity();
    State(*saved, 0).m_charge = 5;
    ASSERT_TRUE(Write(*saved));

    // Extends the template after the first entity was built and saved. The file therefore holds
    // two states, while the next entity has three components that expect one.
    m_template.GetComponents().Add(Stateful("DravonChildProtectorComponent"));
    std::unique_ptr<DravonGameEntity> loaded = NewInitialisedEntity();
    LogCapture log;
    EXPECT_FALSE(Read(*loaded));
    EXPECT_TRUE(log.Contains("holds 2 component states for 3 saving components")) << log.All();
    // Not even the first component, which both entities have, receives its saved 5.
    EXPECT_EQ(State(*loaded, 0).m_charge, 0);
}
