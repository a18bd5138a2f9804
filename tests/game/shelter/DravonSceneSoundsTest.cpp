// The scene's gameplay sounds over the program's entity manager, template
// directory and a recording sound engine: what StartSound takes from the
// sound configuration and the source, what plays and stops, expiry in
// place, the range markers of a scavenge location, and a script that keeps
// an entry past its end (through the real script host). Then the noise
// sources.
#include "app/game/Game.h"
#include "audio/SoundEntriesContainer.h"
#include "audio/SoundEntry.h"
#include "effects/sfx/SFXEntity.h"
#include "effects/sfx/SFXTemplate.h"
#include "game/config/DravonGraphicsConfig.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/components/DravonGameplaySoundRangeQuery.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/script/GameScriptPackage.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/DravonSoundEntry.h"
#include "game/story/ambience/DravonSoundParams.h"
#include "resources/templates/EntityTemplate.h"
#include "resources/templates/EntityTemplateStub.h"
#include "resources/templates/TemplateFolder.h"
#include "resources/templates/TemplateManager.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "script/LuaWrapper.h"
#include "support/LogCapture.h"
#include "support/SoundSourceTestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace scenesoundstest
{
NameString N(const char* text = "")
{
    return NameString(text);
}

// Answers the range query of the gameplay sounds: multiplies by `factor`,
// and tells the sound position event a place of its own.
class RangeAnswer : public DravonComponent
{
public:
    // One component answers both questions a starting sound puts to its source: how far it carries
    // and where it is.
    explicit RangeAnswer(float factor) : m_factor(factor)
    {
        SubscribeTo(DRAVON_EVENT_GETGAMEPLAYSOUNDRANGEMULTIPLIER);
        SubscribeTo(DRAVON_EVENT_GETSOUNDPOSITION);
    }
    // The payload's type depends on the event, so the id is checked before either cast.
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        if (eventId == DRAVON_EVENT_GETGAMEPLAYSOUNDRANGEMULTIPLIER)
        {
            auto* query = static_cast<DravonGameplaySoundRangeQuery*>(payload);
            LastEntryName = query->EntryName;
            // Multiplies what the query already holds instead of replacing it, so the answers of
            // several components would combine.
            query->Multiplier *= m_factor;
        }
        else
        {
            *static_cast<Vector*>(payload) = Vector(7.0f, 0.5f, 3.0f, 1.0f);
        }
    }
    // Keeps the name carried by the last query, so that a test can see which configuration entry
    // the scene asked about.
    NameString LastEntryName;

private:
    float m_factor;
};

// Templates named in memory, as the template manager names loaded ones.
struct NamedMarkerTemplate : EntityTemplate
{
    using Resource::SetResourceName;
};
// The same for an effect's template. The kind matters: an entity made from this one stays as a
// marker, while one made from the plain template is destroyed at once.
struct NamedEffectTemplate : SFXTemplate
{
    using Resource::SetResourceName;
};

class DravonSceneSounds : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        ASSERT_TRUE(GetTemplateManager().Init());
        // The table of sounds is shared by the program, so it is emptied before the two entries
        // that the configuration names are added.
        SoundEntriesContainer::RemoveAllSoundEntries();
        AddTableEntry("Step_Grit", "grit.ogg");
        AddTableEntry("Step_Loud", "loud.ogg");
        // Starts as a shelter, where no range markers are shown; tests that want markers switch
        // this on themselves.
        GetDravonGameDelegate().SetScavengeForTesting(false);
        DravonScene::DestroyRunning();
        Scene = std::make_unique<DravonScene>();
    }
    void TearDown() override
    {
        // The scene goes first, because on its end it stops its sounds and releases the entries
        // that scripts still hold, for which the script host must still be open.
        Scene.reset();
        if (g_luaWrapper.IsOpen())
            g_luaWrapper.Close();
        // These entities belong to the fixture, not to the manager, and are freed before it
        // closes.
        m_entities.clear();
        // Markers made from the templates hang below the manager's root, so they go before the
        // directory is unloaded and the templates themselves are freed.
        Manager.Close();
        GetTemplateManager().UnloadAll();
        m_templates.clear();
        GetDravonSoundParams().m_entries.Free();
        GetDravonGraphicsConfig().Reset();
        GetDravonGameDelegate().SetScavengeForTesting(false);
        SoundEntriesContainer::RemoveAllSoundEntries();
        // Handles the commands that the clean-up has just queued, while the engine is still there.
        Engine.HandleQueued();
    }

    // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper, not
    // the calling test.
    static void AddTableEntry(const char* name, const char* sound)
    {
        SoundEntryParams params;
        SoundEntrySoundList list;
        list.Sounds.Add(NameString(sound));
        params.Lists.push_back(list);
        ASSERT_TRUE(SoundEntriesContainer::AddSoundEntry(name, params));
    }

    // A gameplay sound of the configuration.
    DravonSoundParamsEntry& AddEntry(const char* name, float range, float duration, float repeat = 0.0f,
                                     const char* played = "Step_Grit")
    {
        DravonSoundParamsEntry entry;
        entry.m_name = N(name);
        entry.m_range = range;
        entry.m_duration = duration;
        entry.m_sfxRepeatTime = repeat;
        entry.m_soundTableEntryName = N(played);
        GetDravonSoundParams().m_entries.Add(entry);
        // Refers to the element inside the configuration, so flags set through it take effect. Use
        // it before the next Add or Free, which may move or drop the element.
        return GetDravonSoundParams().m_entries.Last();
    }

    // A game entity of `groups` at (x, 0, z) outside the scene's lists.
    DravonGameEntity* AddCharacter(const char* name, u32 groups, float x = 0.0f, float z = 0.0f)
    {
        auto entity = std::make_unique<DravonGameEntity>();
        entity->SetName(name);
        entity->SetGroup(groups);
        entity->SetGlobalPosition(Vector(x, 0.0f, z, 1.0f));
        // The vector owns the entity on the heap, so the returned pointer stays good when the
        // vector grows; erasing the element is how a test lets a source disappear.
        m_entities.push_back(std::move(entity));
        return m_entities.back().get();
    }

    // A plain template (or an effect's) listed at the directory's root
    // under `name`.
    template <class Kind = NamedMarkerTemplate> void ListTemplate(const char* name)
    {
        auto made = std::make_unique<Kind>();
        made->SetResourceName(name);
        SimpleGUID guid;
        guid.m_bytes[0] = 0x5D;
        // The last byte numbers the template within the test, 1 for the first and 2 for the
        // second, so that no two share a GUID.
        guid.m_bytes[15] = static_cast<u8>(m_templates.size() + 1);
        made->SetGUID(guid);
        auto* stub = new EntityTemplateStub();
        stub->SetFileName(name);
        stub->SetGUID(guid);
        stub->SetTypeId(made->GetTypeId());
        // m_templates remains the owner and frees the object, so a reference is added before the
        // stub adopts it; the stub letting go must not delete it.
        made->AddRef();
        stub->AdoptTemplate(made.get());
        EXPECT_TRUE(GetTemplateManager().GetRootFolder()->AddStub(stub));
        EXPECT_TRUE(GetTemplateManager().RegisterStub(stub));
        m_templates.push_back(std::move(made));
    }

    // The entities below the scene root made from the template `name`.
    int MarkersOf(const char* name) const
    {
        int found = 0;
        Entity* root = Manager.GetRootEntity();
        for (i32 i = 0; i < root->GetChildCount(); ++i)
        {
            const Entity* child = root->GetChild(i);
            // Both checks are needed: a child slot may be null, and entities not made from a
            // template have none to name.
            if (child != nullptr && child->GetTemplate() != nullptr &&
                std::string(child->GetTemplate()->GetName()) == name)
                ++found;
        }
        return found;
    }

    // Joins the names in list order, so a test sees which entry moved into a freed slot as well as
    // which ones are left.
    std::string Names() const
    {
        std::string names;
        for (const DravonSoundEntry* sound : Scene->GetGameplaySounds())
            names += std::string(names.empty() ? "" : " ") + sound->Name.c_str();
        return names;
    }

    // Declared first: the sources' last commands still find it.
    SoundSourceTestEngine Engine;
    EntityManager& Manager = GetEntityManager();
    std::unique_ptr<DravonScene> Scene;
    std::vector<std::unique_ptr<DravonGameEntity>> m_entities;
    std::vector<std::unique_ptr<EntityTemplate>> m_templates;
};

TEST_F(DravonSceneSounds, StartSoundTakesTheEntryTheSourcesMultiplierAndPosition)
{
    AddEntry("Shot", 6.0f, 2.5f, 1.5f);
    DravonGameEntity* gunner = AddCharacter("Gunner", DRAVON_GROUP_DWELLER, 1.0f, 2.0f);
    auto* answer = new RangeAnswer(1.5f);
    gunner->AddComponent(answer);

    LogCapture log;
    // An unknown name gives null and leaves the list empty, so callers have to check the result.
    EXPECT_EQ(Scene->StartSound(Vector(0.0f, 0.0f, 0.0f, 1.0f), gunner, N("Whisper"), N()), nullptr)
        << "no such entry";
    EXPECT_TRUE(Scene->GetGameplaySounds().IsEmpty());

    DravonSoundEntry* placed = Scene->StartSound(Vector(4.0f, 0.0f, 1.0f, 1.0f), gunner, N("Shot"), N());
    ASSERT_NE(placed, nullptr);
    // The configured range of 6 times the source's 1.5.
    EXPECT_FLOAT_EQ(placed->Range, 9.0f);
    EXPECT_EQ(answer->LastEntryName, N("Shot"));
    // With w = 1 the given point is used as it is, neither the gunner's own place (1, 0, 2) nor
    // the one its component would tell.
    EXPECT_EQ(placed->Position, Vector(4.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(placed->Source.Get(), gunner);
    EXPECT_FLOAT_EQ(placed->Duration, 2.5f);
    EXPECT_FLOAT_EQ(placed->RepeatInterval, 1.5f);
    EXPECT_FLOAT_EQ(placed->RepeatTimer, 0.0f);
    // A duration of 2.5 makes the entry temporary; a negative one would make it endless.
    EXPECT_TRUE(placed->IsTemporary());
    EXPECT_NE(placed->SoundId, 0u);

    // A w of 0 takes the source's sound position; without a source the
    // point stays, the range is the entry's own and nothing is positional.
    DravonSoundEntry* atSource =
        Scene->StartSound(Vector(4.0f, 0.0f, 1.0f, 0.0f), gunner, N("Shot"), N("Step_Loud"));
    ASSERT_NE(atSource, nullptr);
    EXPECT_EQ(atSource->Position, Vector(7.0f, 0.5f, 3.0f, 1.0f));
    // Without a source there is nobody to ask for a place or a multiplier, so the call goes
    // through with its arguments and the plain 6.
    DravonSoundEntry* nobodys = Scene->StartSound(Vector(4.0f, 0.0f, 1.0f, 0.0f), nullptr, N("Shot"), N());
    ASSERT_NE(nobodys, nullptr);
    EXPECT_EQ(nobodys->Position, Vector(4.0f, 0.0f, 1.0f, 0.0f));
    EXPECT_FLOAT_EQ(nobodys->Range, 6.0f);
    EXPECT_EQ(Scene->GetGameplaySounds().Size(), 3);

    // Sounds reach the engine as queued commands, so there are no plays to look at until the queue
    // is handled.
    Engine.HandleQueued();
    std::vector<std::string> played;
    for (const SourcePlay& play : Engine.Plays())
        played.push_back(play.EntryName + "@" + (play.Source != nullptr ? "source" : "none"));
    // Three entries were started, but the one without a source adds no play to this list.
    const std::vector<std::string> expected{"Step_Grit@source", "Step_Loud@source"};
    EXPECT_EQ(played, expected) << "the caller's name wins over the entry's; nobody's sound has no source";
    // Both table names were found, the entry's own as well as the caller's.
    EXPECT_EQ(log.Count("nonexistent sound entry"), 0) << log.All();
}

TEST_F(DravonSceneSounds, RangeMarkersShowOnlyInAScavengeLocationForTheSourcesTheEntryNames)
{
    struct MarkerCase
    {
        bool scavenge;
        u32 groups;
        bool visible;
        bool fromEnemy;
        bool fromEverybody;
        bool source;
        u8 expected;
    };
    const MarkerCase cases[] = {
        {false, DRAVON_GROUP_DWELLER, true, true, true, true, 0},  // never in the shelter
        {true, DRAVON_GROUP_DWELLER, true, false, false, true, 1}, // a dweller's, "Visible"
        {true, DRAVON_GROUP_ENEMY, true, false, false, true, 0},   // an enemy's needs its own switch
        {true, DRAVON_GROUP_ENEMY, false, true, false, true, 1},
        {true, DRAVON_GROUP_DWELLER, false, true, false, true, 0},
        {true, 0, false, false, true, false, 1},                   // anybody's, nobody's included
        {true, DRAVON_GROUP_DWELLER, true, true, false, false, 0}, // no source to be anyone's
    };
    for (const MarkerCase& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "scavenge " << c.scavenge << " groups " << c.groups << " flags " << c.visible
                     << c.fromEnemy << c.fromEverybody << " source " << c.source);
        // Each case configures "Noise" afresh, so the look-up by name cannot meet the flags of the
        // case before.
        GetDravonSoundParams().m_entries.Free();
        DravonSoundParamsEntry& entry = AddEntry("Noise", 3.0f, -1.0f);
        entry.m_visible = c.visible;
        entry.m_visibleFromEnemy = c.fromEnemy;
        entry.m_visibleFromEverybody = c.fromEverybody;
        // Must be set before StartSound, since the marker flag is read from the entry as soon as
        // it has started.
        GetDravonGameDelegate().SetScavengeForTesting(c.scavenge);
        DravonGameEntity* source = c.source ? AddCharacter("Maker", c.groups) : nullptr;
        DravonSoundEntry* sound = Scene->StartSound(Vector(0.0f, 0.0f, 0.0f, 1.0f), source, N("Noise"), N());
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->Visualise, c.expected);
        // The entry is endless, so it would stay in the list for the following cases if it were
        // not finished here.
        Scene->FinishSound(sound);
    }
}

TEST_F(DravonSceneSounds, TemporaryEntriesExpireInPlaceAndFinishedOnesStopAtOnce)
{
    AddEntry("Click", 1.0f, 0.0f);
    AddEntry("Bark", 1.0f, 1.0f);
    AddEntry("Hum", 1.0f, -1.0f);
    AddEntry("Knock", 1.0f, 0.4f);
    // The scene frees entries when they end, so they are watched through safe pointers, which then
    // read null; a plain pointer would dangle.
    const SafePointer<DravonSoundEntry> click(
        Scene->StartSound(Vector(0.0f, 0.0f, 0.0f, 1.0f), nullptr, N("Click"), N()));
    const SafePointer<DravonSoundEntry> bark(
        Scene->StartSound(Vector(0.0f, 0.0f, 0.0f, 1.0f), nullptr, N("Bark"), N()));
    const SafePointer<DravonSoundEntry> hum(
        Scene->StartSound(Vector(0.0f, 0.0f, 0.0f, 1.0f), nullptr, N("Hum"), N()));
    Scene->StartSound(Vector(0.0f, 0.0f, 0.0f, 1.0f), nullptr, N("Knock"), N());
    EXPECT_FALSE(hum.Get()->IsTemporary());

    // Duration 0 ends at the first update; the last entry takes its slot.
    Scene->UpdateSounds(0.25f);
    EXPECT_TRUE(click.IsNull());
    EXPECT_EQ(Names(), "Knock Bark Hum");
    // The knock is gone after two steps of 0.25, so it was aged in the first one too, although it
    // changed slots during that update. The hum, now last, moves into slot 0.
    Scene->UpdateSounds(0.25f);
    EXPECT_EQ(Names(), "Hum Bark") << "the knock reached its 0.4 s";
    // 0.25 + 0.25 + 0.5 is exactly the bark's duration of 1: reaching the duration ends a sound,
    // it need not be exceeded.
    Scene->UpdateSounds(0.5f);
    EXPECT_TRUE(bark.IsNull());
    EXPECT_FLOAT_EQ(hum.Get()->Elapsed, 0.0f) << "an endless sound does not age";
    Scene->UpdateSounds(100.0f);
    EXPECT_EQ(Names(), "Hum");

    // An endless sound ends only by being finished, and the entry is freed within this call, not
    // at the next update.
    Scene->FinishSound(hum.Get());
    EXPECT_TRUE(hum.IsNull());
    EXPECT_TRUE(Scene->GetGameplaySounds().IsEmpty());
    // Null is accepted and ignored.
    Scene->FinishSound(nullptr);

    // An entry the scene did not make (a script's own) is stopped and let go
    // of its source, but stays its maker's.
    DravonSoundEntry own;
    DravonGameEntity* owner = AddCharacter("Owner", DRAVON_GROUP_DWELLER);
    own.Source = owner;
    owner->AddSoundEntry(&own);
    own.SoundId = 77;
    Scene->FinishSound(&own);
    // The id returns to 0 when the sound is stopped. The entry itself lives on the stack, so the
    // scene must not free it.
    EXPECT_EQ(own.SoundId, 0u);
    EXPECT_EQ(own.Source.Get(), owner);
    EXPECT_TRUE(Scene->GetGameplaySounds().IsEmpty());
}

TEST_F(DravonSceneSounds, MarkersRepeatAtTheIntervalOrShowOnceAndOtherKindsThanEffectsAreDestroyed)
{
    // The dweller's marker is a plain template, no special effect: made and
    // destroyed at once. The enemy's names no template, so each attempt is
    // told in the log.
    ListTemplate("MarkerRing");
    GetDravonGraphicsConfig().m_soundVisualizationTemplateName = N("MarkerRing");
    GetDravonGraphicsConfig().m_enemySoundVisualizationTemplateName = N("Markers/Missing");
    GetDravonGameDelegate().SetScavengeForTesting(true);
    // A sound without a source belongs to no dweller or enemy, so only the everybody flag can give
    // it a marker.
    AddEntry("Once", 2.0f, -1.0f, 0.0f).m_visibleFromEverybody = true;
    AddEntry("Every", 2.0f, -1.0f, 2.0f).m_visibleFromEnemy = true;
    // Has an interval but none of the visibility flags, so it must stay without a marker although
    // it comes from the same raider in the same location.
    AddEntry("Unseen", 2.0f, -1.0f, 0.5f);
    DravonGameEntity* raider = AddCharacter("Raider", DRAVON_GROUP_ENEMY);
    DravonSoundEntry* once = Scene->StartSound(Vector(1.0f, 0.0f, 1.0f, 1.0f), nullptr, N("Once"), N());
    DravonSoundEntry* every = Scene->StartSound(Vector(1.0f, 0.0f, 1.0f, 1.0f), raider, N("Every"), N());
    ASSERT_NE(Scene->StartSound(Vector(1.0f, 0.0f, 1.0f, 1.0f), raider, N("Unseen"), N()), nullptr);
    ASSERT_NE(once, nullptr);
    ASSERT_NE(every, nullptr);

    LogCapture log;
    int dueOnce = 0;
    for (int frame = 0; frame < 10; ++frame)
    {
        // The timer runs down between markers and is set anew when one is due. The marker is
        // already destroyed when the update returns, so a rise of the timer is the only trace left
        // to count.
        const float before = once->RepeatTimer;
        Scene->UpdateSounds(0.5f);
        dueOnce += once->RepeatTimer > before ? 1 : 0;
        EXPECT_EQ(MarkersOf("MarkerRing"), 0) << "frame " << frame;
    }
    EXPECT_EQ(dueOnce, 1) << "an interval of 0 shows its marker at the first update only";
    // The count of 0 above could also mean that the template was never found; the log rules that
    // out.
    EXPECT_EQ(log.Count("Unable to find template: MarkerRing"), 0) << log.All();
    // Ten updates of 0.5 s with an interval of 2 s make the marker due at the first, fifth and
    // ninth.
    EXPECT_EQ(log.Count("Unable to find template: Markers/Missing"), 3)
        << "at 0, 2 and 4 s, never for the unseen";
    // Set to 2 at the ninth update and lowered by 0.5 at the tenth.
    EXPECT_FLOAT_EQ(every->RepeatTimer, 1.5f);
}

TEST_F(DravonSceneSounds, AnEffectMarkerIsScaledToTheRangeAndDrawnBeforeTheFullScreenEffects)
{
    ListTemplate<NamedEffectTemplate>("MarkerPulse");
    GetDravonGraphicsConfig().m_soundVisualizationTemplateName = N("MarkerPulse");
    GetDravonGameDelegate().SetScavengeForTesting(true);
    AddEntry("Shout", 2.0f, 0.5f).m_visible = true;
    auto* echo = new RangeAnswer(3.0f);
    DravonGameEntity* mara = AddCharacter("Mara", DRAVON_GROUP_DWELLER);
    mara->AddComponent(echo);
    ASSERT_NE(Scene->StartSound(Vector(2.0f, 0.0f, 4.0f, 1.0f), mara, N("Shout"), N()), nullptr);

    // On the gameplay clock, as the scene's update runs it.
    GetGame().GetGameplayTimer().Reset();
    GetGame().GetGameplayTimer().Tick(0.25f);
    // Without an argument the step is taken from the gameplay timer, here the 0.25 s just ticked.
    Scene->UpdateSounds();
    ASSERT_EQ(MarkersOf("MarkerPulse"), 1);
    Entity* marker = nullptr;
    for (i32 i = 0; i < Manager.GetRootEntity()->GetChildCount(); ++i)
    {
        Entity* child = Manager.GetRootEntity()->GetChild(i);
        // Compares the template itself, not its name, to pick out the entity made from this test's
        // effect.
        if (child != nullptr && child->GetTemplate() == m_templates.back().get())
            marker = child;
    }
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->IsKindOf(ENTITY_SFX));
    EXPECT_NE(marker->CheckFlag(0x80), 0u);
    // The range of 2 times the component's 3 gives 6, used alike on all three axes.
    EXPECT_EQ(marker->GetLocalScale(), Vector(6.0f, 6.0f, 6.0f, 1.0f));
    // The marker stands where the sound was started, at the point given with w = 1, and not at the
    // place the component would name.
    EXPECT_EQ(marker->GetGlobalPosition(), Vector(2.0f, 0.0f, 4.0f, 1.0f));
    EXPECT_EQ(Scene->GetGameplaySounds().Size(), 1);
    // 0.25 + 0.25 reaches the duration of 0.5.
    GetGame().GetGameplayTimer().Tick(0.25f);
    Scene->UpdateSounds();
    EXPECT_TRUE(Scene->GetGameplaySounds().IsEmpty()) << "half a second of gameplay time";
    // The marker is an entity of its own and does not go with its sound, so the test removes it.
    Manager.DestroyEntity(marker);
    GetGame().GetGameplayTimer().Reset();
}

TEST_F(DravonSceneSounds, AScriptHoldingAnExpiredEntryGetsNilNotFreedMemory)
{
    // The host and the game's script package must be open before the scene is made again below, or
    // gScene would not exist for the scripts.
    ASSERT_TRUE(g_luaWrapper.Init());
    OpenGameScriptPackage(g_luaWrapper.GetState());
    // The scene publishes itself only with a host open.
    Scene.reset();
    Scene = std::make_unique<DravonScene>();
    AddEntry("Brief", 4.0f, 1.0f);
    AddEntry("Long", 5.0f, -1.0f);
    // The script passes nil for both position and source. The globals it sets outlive the call, so
    // held and kept still refer to their entries after the scene has ended them.
    ASSERT_TRUE(g_luaWrapper.ExecuteString("held = gScene:StartSound(nil, nil, 'Brief')\n"
                                           "range = held.Range\n"
                                           "temporary = held:IsTemporary()\n"
                                           "missing = gScene:StartSound(nil, nil, 'Nothing')\n"
                                           "kept = gScene:StartSound(nil, nil, 'Long')\n"));
    ASSERT_EQ(Scene->GetGameplaySounds().Size(), 2);
    auto global = [](const char* expression)
    {
        if (!g_luaWrapper.ExecuteString((std::string("return tostring(") + expression + ")").c_str(), 1))
            return std::string("<error>");
        // The text is copied before the value is popped, since Lua may reclaim a string that is no
        // longer on the stack.
        std::string text = g_luaWrapper.ToString(-1);
        g_luaWrapper.Pop(1);
        return text;
    };
    EXPECT_EQ(global("range"), "4");
    EXPECT_EQ(global("temporary"), "true");
    EXPECT_EQ(global("missing"), "nil");

    // One second reaches the duration of the entry in held, which is freed while the script still
    // holds its value.
    Scene->UpdateSounds(1.0f);
    ASSERT_EQ(Scene->GetGameplaySounds().Size(), 1);
    // The kept value is released: the scene's rows read it as nil, its own
    // rows refuse it, and nothing reaches the freed entry.
    EXPECT_TRUE(g_luaWrapper.ExecuteString("gScene:FinishSound(held)"));
    EXPECT_EQ(Scene->GetGameplaySounds().Size(), 1) << "the other entry is untouched";
    // pcall returns false followed by the error, and tostring takes the first of them, so "false"
    // means that the read raised an error.
    EXPECT_EQ(global("pcall(function() return held.Range end)"), "false");
    EXPECT_EQ(global("pcall(function() return held:IsTemporary() end)"), "false");

    // Finished through its own row: the same.
    ASSERT_TRUE(g_luaWrapper.ExecuteString("kept:Finish()"));
    EXPECT_TRUE(Scene->GetGameplaySounds().IsEmpty());
    EXPECT_EQ(global("pcall(function() return kept.Range end)"), "false");

    // A wrong type raises an error, unlike a released entry, which passes as nil.
    EXPECT_EQ(global("pcall(function() gScene:FinishSound(42) end)"), "false") << "no entry, no nil";

    // The scene's end releases what is left the same way.
    ASSERT_TRUE(g_luaWrapper.ExecuteString("last = gScene:StartSound(nil, nil, 'Long')"));
    // The host stays open here, so the script can still be asked about the value after its scene
    // is gone.
    Scene.reset();
    EXPECT_EQ(global("pcall(function() return last.Range end)"), "false");
}

TEST_F(DravonSceneSounds, PlaySoundEntryWithTagsPlaysAtTheBodyAndMakesNoGameplaySound)
{
    DravonGameEntity* mara = AddCharacter("Mara", DRAVON_GROUP_DWELLER);
    // Has no mesh child, so the sound has to fall back to the entity itself.
    DravonGameEntity* ghost = AddCharacter("Ghost", DRAVON_GROUP_DWELLER);
    auto* body = new MeshEntity();
    body->SetEntityKind(ENTITY_MESH);
    // Being a child of kind ENTITY_MESH makes this the body that the search from Mara finds.
    body->SetParent(mara);

    EXPECT_NE(Scene->PlaySoundEntryWithTags("Step_Loud", mara, 0, 0.0f, 0.5f), 0u);
    EXPECT_NE(Scene->PlaySoundEntryWithTags("Step_Grit", ghost, 0, 0.0f, 1.0f), 0u);
    // Played directly: nothing enters the list of gameplay sounds, so there is no entry to expire
    // or finish.
    EXPECT_TRUE(Scene->GetGameplaySounds().IsEmpty());
    Engine.HandleQueued();
    ASSERT_EQ(Engine.Plays().size(), 2u);
    EXPECT_EQ(Engine.Plays()[0].Source, body->FindSoundSource()) << "the body carries the source";
    EXPECT_FLOAT_EQ(Engine.Plays()[0].Params.Volume, 0.5f);
    EXPECT_EQ(Engine.Plays()[1].Source, ghost->FindSoundSource()) << "without a body, the entity";
    // Only the body was given a sound source; none was made on Mara as well.
    EXPECT_EQ(mara->FindSoundSource(), nullptr);
}

TEST_F(DravonSceneSounds, NoisesAreFoundByTheFirstRecordWithinTheRadiusInXAndZ)
{
    DravonGameEntity* rat = AddCharacter("Rat", DRAVON_GROUP_ENEMY);
    DravonGameEntity* cat = AddCharacter("Cat", DRAVON_GROUP_ENEMY);
    // Lies 50 off in y, yet within reach, because only x and z enter the distance.
    Scene->AddNoise(rat, Vector(3.0f, 50.0f, 4.0f, 1.0f));
    Scene->AddNoise(cat, Vector(3.0f, 0.0f, 4.0f, 1.0f));
    Scene->AddNoise(cat, Vector(10.0f, 0.0f, 0.0f, 1.0f));

    // At exactly the radius (3-4-5) the first record answers, depth ignored.
    EXPECT_EQ(Scene->FindNoiseNear(Vector(0.0f, 0.0f, 0.0f, 1.0f), 5.0f), rat);
    // The distance is exactly 5, so the limit is inclusive and a radius slightly smaller finds
    // nothing.
    EXPECT_EQ(Scene->FindNoiseNear(Vector(0.0f, 0.0f, 0.0f, 1.0f), 4.99f), nullptr);
    EXPECT_EQ(Scene->FindNoiseNear(Vector(10.0f, 0.0f, 1.0f, 1.0f), 1.0f), cat);

    // The first close record's source is gone: null, not a later record's.
    m_entities.erase(m_entities.begin());
    // The cat's record at the same spot would match too, but the search ends at the first record
    // in reach, even one whose source is gone.
    EXPECT_EQ(Scene->FindNoiseNear(Vector(0.0f, 0.0f, 0.0f, 1.0f), 5.0f), nullptr);

    // Removing the cat's records takes the gone rat's too.
    Scene->AddNoise(AddCharacter("Dog", DRAVON_GROUP_ENEMY), Vector(0.0f, 0.0f, 0.0f, 1.0f));
    // Four records are left at this point: the gone rat's, two of the cat's and the dog's. Only
    // the last one stays.
    Scene->RemoveNoise(cat);
    ASSERT_EQ(Scene->GetNoises().Size(), 1);
    EXPECT_EQ(Scene->GetNoises()[0].Source.Get()->GetName(), N("Dog"));
}
} // namespace scenesoundstest
