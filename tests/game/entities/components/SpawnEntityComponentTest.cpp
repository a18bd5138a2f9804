/*
 * Places a spawner entity built from XML properties, advances the scene step by step and records
 * the update in which a barrel appears and the one in which the spawner vanishes. The fixture
 * class enters the barrel template by name for the spawner to find, and builds spawner and visitor
 * templates on demand. A table test covers timer and trigger combinations; two further tests look
 * at the effects of one firing and at a template name that cannot be resolved. The spawner is held
 * through a SafePointer because it is expected to disappear during the run.
 */
#include "SpawnComponentsFixture.h"
#include "game/entities/components/DravonSpawnEntityComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The one-shot spawner: when its timer or its trigger fires it, what it
// creates, announces and plays, and that it then leaves the scene once.
namespace spawntest
{
namespace
{
// PlaceTrigger spans 4 units each way, so the gate covers x from -34 to -26; kFar and the
// spawners' positions lie outside it.
const Vector kGate(-30.0f, 0.0f, 0.0f, 1.0f);
const Vector kFar(80.0f, 0.0f, 80.0f, 1.0f);

// Who stands in the way of the spawner's trigger.
enum class Visitor
{
    None,
    // A game entity carrying the enabling tag "Scout".
    TaggedGameEntity,
    // A game entity carrying only a tag the spawner does not list.
    UntaggedGameEntity,
    // An entity of the engine's mesh kind carrying "Scout".
    TaggedMesh,
};

class SpawnEntityComponentTest : public SpawnComponentsTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because MakeTemplate enters the barrel in the template
        // directory, which the base set-up loads.
        SpawnComponentsTest::SetUp();
        Barrel = MakeTemplate("SpawnTestBarrel", "", "barrel");
    }

    DravonGameEntityTemplate* SpawnerTemplate(float spawnAfterTime, const char* triggerName,
                                              const char* templateName = "SpawnTestBarrel")
    {
        // A null name keeps this template out of the directory: Place takes it by pointer, and
        // only the barrel has to be found by name. The visitor's Scout is the second tag listed,
        // so matching the first alone would not be enough.
        return MakeTemplate(nullptr, ConfigEntry("DravonSpawnEntityComponentConfig",
                                                 Prop("TemplateName", templateName) +
                                                     Prop("SpawnAfterTime", std::to_string(spawnAfterTime)) +
                                                     Prop("NameOfTriggerEnablingSpawn", triggerName) +
                                                     NameList("TriggerEnablingTags", {"Guard", "Scout"})));
    }

    DravonGameEntity* PlaceVisitor(Visitor kind)
    {
        if (kind == Visitor::None)
            return nullptr;
        // Activates triggers is on here and off for the crate, so of the two only the visitor is
        // set up to work the gate.
        DravonGameEntityTemplate* visitorTemplate = MakeTemplate(nullptr, "", nullptr, true);
        DravonGameEntity* visitor = Place(visitorTemplate, "Visitor", At(kFar.x, kFar.y, kFar.z));
        if (visitor == nullptr)
            return nullptr;
        visitor->AddTag(NameString(kind == Visitor::UntaggedGameEntity ? "Cook" : "Scout"));
        // Only the kind changes; template, tag and path stay those of the tagged game entity, so
        // the kind alone accounts for the different result in the table.
        if (kind == Visitor::TaggedMesh)
            visitor->SetEntityKind(ENTITY_MESH);
        return visitor;
    }

    DravonGameEntityTemplate* Barrel = nullptr;
};

TEST_F(SpawnEntityComponentTest, FiresByItsTimerOrByATaggedGameEntityInItsTrigger)
{
    struct Case
    {
        const char* label;
        float spawnAfterTime;
        // The name the spawner looks up: "Gate" is the trigger, "Crate" a
        // game entity standing where the trigger is, "Nobody" names nothing.
        const char* triggerName;
        Visitor visitor;
        // The update before which the visitor walks into the gate; 0: never.
        int entersAt;
        // The update on which the spawner fires; 0: never within 20.
        int firesAt;
    };
    // At 1/15 s per step, 0.5 s falls between step 7 (0.467 s) and step 8 (0.533 s), hence 8. The
    // 20 updates cover about 1.33 s, so a 2.0 s timer cannot run out within them and firing at
    // update 4 has to come from the trigger.
    const Case cases[] = {
        {"0 fires on the first update", 0.0f, "", Visitor::None, 0, 1},
        {"0.5 s fires on the eighth step of 1/15 s", 0.5f, "", Visitor::None, 0, 8},
        {"-1 without a trigger never fires", -1.0f, "", Visitor::None, 0, 0},
        {"-1 fires when a tagged game entity enters", -1.0f, "Gate", Visitor::TaggedGameEntity, 3, 3},
        {"-1 with a tagged game entity already inside", -1.0f, "Gate", Visitor::TaggedGameEntity, 1, 1},
        {"-1 with the trigger empty", -1.0f, "Gate", Visitor::None, 0, 0},
        {"-1 with a game entity of another tag inside", -1.0f, "Gate", Visitor::UntaggedGameEntity, 1, 0},
        {"-1 with a tagged mesh inside", -1.0f, "Gate", Visitor::TaggedMesh, 1, 0},
        {"-1 naming a game entity that is no trigger", -1.0f, "Crate", Visitor::TaggedGameEntity, 1, 0},
        {"-1 naming no entity", -1.0f, "Nobody", Visitor::TaggedGameEntity, 1, 0},
        {"a name that is no trigger leaves the timer", 0.5f, "Crate", Visitor::TaggedGameEntity, 1, 8},
        {"the trigger fires before a later timer", 2.0f, "Gate", Visitor::TaggedGameEntity, 4, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        GetGame().GetGameplayTimer().ResetTime(Time());
        // The gate has to exist before the spawner is placed, because GetTrigger is checked ahead
        // of the first update.
        TriggerEntity* gate = PlaceTrigger("Gate", kGate);
        DravonGameEntity* crate = Place(MakeTemplate(nullptr, ""), "Crate", At(kGate.x, kGate.y, kGate.z));
        DravonGameEntity* visitor = PlaceVisitor(c.visitor);
        SafePointer<DravonGameEntity> spawner(
            Place(SpawnerTemplate(c.spawnAfterTime, c.triggerName), "Spawner", At(10.0f, 0.0f, 20.0f)));
        ASSERT_NE(spawner.Get(), nullptr);
        // The spawner component reports the base class name, so it is looked up as
        // DravonComponent; the cast holds because this template carries no other component.
        auto* component = static_cast<DravonSpawnEntityComponent*>(
            spawner->FindComponentByClassName(NameString("DravonComponent"), false));
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(component->GetTrigger(), std::string(c.triggerName) == "Gate" ? gate : nullptr);

        int firedAt = 0;
        int goneAt = 0;
        for (int update = 1; update <= 20; ++update)
        {
            // The move comes before the step and processes the trigger queue, so a visitor
            // entering at 3 can fire the spawner at 3.
            if (visitor != nullptr && update == c.entersAt)
                MoveTo(*visitor, kGate);
            Step();
            // Only the first sighting counts; the barrel stays in the scene and would otherwise
            // overwrite the number on every later update.
            if (firedAt == 0 && !EntitiesOf(Barrel).empty())
                firedAt = update;
            if (goneAt == 0 && spawner.Get() == nullptr)
                goneAt = update;
        }
        EXPECT_EQ(firedAt, c.firesAt);
        EXPECT_EQ(EntitiesOf(Barrel).size(), c.firesAt != 0 ? 1u : 0u) << "a spawner fires at most once";
        // Firing schedules the spawner's removal, which the same update
        // carries out after the entities' updates.
        EXPECT_EQ(goneAt, c.firesAt);

        // A spawner that fired gives null here. The others must go along with the gate and the
        // crate, since the next case places entities under the same names.
        for (Entity* entity : {static_cast<Entity*>(gate), static_cast<Entity*>(crate),
                               static_cast<Entity*>(visitor), static_cast<Entity*>(spawner.Get())})
        {
            if (entity != nullptr)
                Manager.DestroyEntity(entity);
        }
        // A barrel left behind would make the next case report a firing at update 1.
        for (DravonGameEntity* barrel : EntitiesOf(Barrel))
            Manager.DestroyEntity(barrel);
        Scene->UpdateScene();
    }
}

TEST_F(SpawnEntityComponentTest, TheSpawnIsCreatedAtTheSpawnerAnnouncedAndHeardAndLogged)
{
    SafePointer<DravonGameEntity> spawner(
        Place(SpawnerTemplate(0.0f, ""), "Spawner", At(10.0f, 2.0f, 20.0f)));
    ASSERT_NE(spawner.Get(), nullptr);
    // Drops whatever the set-up recorded, so that the checks below see only what the single step
    // causes.
    TakeProbeCalls();
    SoundCommands.Clear();
    Log.Clear();

    Step();

    const std::vector<DravonGameEntity*> barrels = EntitiesOf(Barrel);
    ASSERT_EQ(barrels.size(), 1u);
    const Vector& position = barrels[0]->GetGlobalLocationMatrix().rows[3];
    EXPECT_FLOAT_EQ(position.x, 10.0f);
    EXPECT_FLOAT_EQ(position.y, 2.0f);
    EXPECT_FLOAT_EQ(position.z, 20.0f);
    // The spawn hangs from the root and not from the spawner, which the same update removes.
    EXPECT_EQ(barrels[0]->GetParent(), Manager.GetRootEntity());
    // Set up by the scene first, then told where it came from.
    EXPECT_EQ(TakeProbeCalls(), (Calls{"barrel:47", "barrel:52"}));
    EXPECT_EQ(spawner.Get(), nullptr) << "removed by the update that fired it";

    const std::vector<QueuedSoundCommand> plays = SoundCommands.Of(kSoundCommandPlay);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].Name, kSpawnSoundFile);
    EXPECT_EQ(plays[0].Source, nullptr);
    EXPECT_FLOAT_EQ(plays[0].Params.Volume, 0.75f) << "the entry's own volume, times 1.0";

    const std::string spawnLine =
        "Spawner Spawner spawned SpawnTestBarrel as " + std::string(barrels[0]->GetName().c_str());
    const std::string soundLine = std::string("Spawn sound entry ") + kSpawnSound + " played";
    // One line for the spawn and one for the sound make 2.
    int found = 0;
    for (const LogCapture::Line& line : Log.Lines())
    {
        if (line.text.find(spawnLine) != std::string::npos || line.text.find(soundLine) != std::string::npos)
        {
            EXPECT_EQ(line.severity, 1) << line.text;
            EXPECT_EQ(line.channel, 0) << line.text;
            ++found;
        }
    }
    EXPECT_EQ(found, 2) << Log.All();
}

TEST_F(SpawnEntityComponentTest, AnUncreatableTemplateSpawnsNothingButTheSpawnerStillGoes)
{
    // No template is entered under SpawnTestMissing, so creation fails. The sound and the spawn
    // message depend on a created entity, while the spawner's removal does not.
    SafePointer<DravonGameEntity> spawner(
        Place(SpawnerTemplate(0.0f, "", "SpawnTestMissing"), "Spawner", At(0.0f, 0.0f, 0.0f)));
    SoundCommands.Clear();
    Step();
    EXPECT_TRUE(Log.Contains("Unable to find template: SpawnTestMissing")) << Log.All();
    EXPECT_FALSE(Log.Contains("spawned")) << Log.All();
    EXPECT_EQ(SoundCommands.Count(kSoundCommandPlay), 0u);
    EXPECT_EQ(spawner.Get(), nullptr);
}
} // namespace
} // namespace spawntest
