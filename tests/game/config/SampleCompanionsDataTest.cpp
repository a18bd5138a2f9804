// What the sample gives the shelter's companions and its build station over
// the built data: the child and the adults who protect it, the toy it plays
// with, the guitar the adults play and the track they play on it, the
// visitor nobody may attack, and the store's second workbench, still a kit,
// with its three looks. A renamed template, item, sound entry or mesh part
// fails here rather than leaving a child without a protector, a guitar
// without a song or a station drawn in the wrong look.
#include "audio/SoundEntriesContainer.h"
#include "game/characters/DravonChildComponent.h"
#include "game/characters/DravonChildPlayComponent.h"
#include "game/characters/DravonChildProtectorComponent.h"
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/characters/DravonNonAttackableComponent.h"
#include "game/config/DravonArchetypesConfig.h"
#include "game/config/SoundTableLoading.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityTemplate.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/equipment/DravonBuildstationComponent.h"
#include "game/items/equipment/DravonGuitarPlayerComponent.h"
#include "game/items/equipment/DravonMoraleBoostComponent.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "scene/loading/BinarySceneFormat.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace samplecompanionsdata
{
// Each test starts on freshly built and mounted sample data with the item table loaded and the
// global state cleared. The tests follow names from one record to the next: an item entry gives a
// template path or a scene entity's name, the template gives its component configurations, and
// those name further templates, events or sounds. A test that needs a scene, the archetypes, the
// guitar tracks or the sound table loads them itself, and TearDown resets them all whether they
// were loaded or not. The helpers report a failure without ending the test, so a test asserts on a
// returned pointer before it reads through it.
class SampleCompanionsData : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        // The mount comes first because the item table is loaded from the built data. A failed
        // load ends SetUp here; gtest then skips the test's body but still runs TearDown.
        BuildAndMount(testsupport::DataSourceDir());
        ASSERT_TRUE(GetDravonItemConfig().Load()) << m_log.All();
        GetDravonGlobalState().Clear();
    }
    void TearDown() override
    {
        // These objects outlive the fixture, so whatever a test leaves in them would reach the
        // next test. The base class's TearDown runs last, after everything that was filled from
        // its data has been reset.
        DravonScene::StartNew();
        GetDravonItemConfig().Reset();
        GetDravonGlobalState().Clear();
        GetDravonEmotionalInfluenceConfig().Reset();
        GetDravonArchetypesConfig().Reset();
        SoundEntriesContainer::RemoveAllSoundEntries();
        BuiltDataFixture::TearDown();
    }

    // The game entity template at `path`, loaded; null (with a failure)
    // when there is none.
    static DravonGameEntityTemplate* GameTemplate(const char* path)
    {
        // The cast gives null both for a path without a template and for a template of another
        // class, so either one fails below with the path in the message.
        auto* found = dynamic_cast<DravonGameEntityTemplate*>(TemplateManager::Get().GetTemplate(path, true));
        EXPECT_NE(found, nullptr) << path;
        return found;
    }
    // The template's one configuration of class `Config`; null (with a
    // failure) when it has none or more than one.
    template <class Config> static const Config* ConfigOf(const DravonGameEntityTemplate* entityTemplate)
    {
        // Quiet, since GameTemplate has already reported the missing template. This lets a call be
        // nested directly, as in ConfigOf<...>(GameTemplate(...)).
        if (entityTemplate == nullptr)
            return nullptr;
        const Config* found = nullptr;
        // The loop doesn't stop at the first match: with two matches `found` would hold the later
        // one, and the count of 2 turns the result into null instead of letting a test check an
        // arbitrary one. The cast also counts classes derived from `Config`.
        i32 count = 0;
        for (const DravonComponentConfig* config : entityTemplate->GetComponents())
        {
            if (const auto* typed = dynamic_cast<const Config*>(config))
            {
                found = typed;
                ++count;
            }
        }
        EXPECT_EQ(count, 1) << Config::kRTTIClassName;
        return count == 1 ? found : nullptr;
    }
    // Unlike ConfigOf, this reads through the pointer at once, so the template must be asserted
    // non-null first. It records no failure, which lets a test expect the absence of a component.
    template <class Config> static bool Carries(const DravonGameEntityTemplate* entityTemplate)
    {
        for (const DravonComponentConfig* config : entityTemplate->GetComponents())
        {
            if (dynamic_cast<const Config*>(config) != nullptr)
                return true;
        }
        return false;
    }
    // Whether the English strings hold a line whose key starts with
    // `keyGroup` followed by "/": the group a speech key names has a string.
    static bool EnglishHasStringUnder(const std::string& keyGroup)
    {
        // This reads the source text, not the built strings. If the file can't be opened the first
        // getline fails, the result is false and the caller's expectation fails.
        std::ifstream file(std::string(testsupport::DataSourceDir()) + "/localizations/English.lang.txt");
        std::string line;
        while (std::getline(file, line))
        {
            // rfind from position 0 matches only at the start of the line. For the group
            // "Talk/Hello", "Talk/Hello/1|Hi" counts, while "Talk/HelloAgain|Hi" lacks the slash
            // and "Talk/Hello/1" lacks the bar.
            if (line.rfind(keyGroup + "/", 0) == 0 && line.find('|') != std::string::npos)
                return true;
        }
        return false;
    }
    static std::string TemplateFullName(const Entity& entity)
    {
        const EntityTemplate* entityTemplate = entity.GetTemplate();
        // An entity made without a template gives the empty string, so a comparison with an
        // expected name fails in plain text.
        if (entityTemplate == nullptr)
            return std::string();
        char name[260];
        entityTemplate->GetFullName(name, sizeof(name), false);
        return name;
    }

    // Built with the fixture, before SetUp runs, so the messages of the build and the loads are
    // there for the assertions to print.
    LogCapture m_log;
};

// The station's parts shown, in the order of the template, then "|" and
// the "~Base" preset.
std::string StationLook(const Entity& station)
{
    std::string look;
    for (const char* part : {"~Parcel", "~Sawhorse", "~Toolbox"})
    {
        // A part that is missing reads the same as a hidden one. The first look the test expects
        // lists all three, which proves that they exist before later looks rely on some being
        // hidden.
        const Entity* child = station.GetChildByName(part);
        if (child != nullptr && !child->IsHidden())
            look += (look.empty() ? "" : " ") + std::string(part);
    }
    const MeshEntity* base =
        MeshEntity::From(station.GetChildByName(DravonBuildstationComponent::kBaseChildName));
    // A marker of its own keeps a missing mesh apart from a mesh with no preset, whose look ends
    // in a bare "|". With only "~Parcel" shown and the preset "Kit" the result is "~Parcel|Kit".
    if (base == nullptr)
        return look + "|(no base)";
    const char* preset = base->GetShaderPresetName().GetText();
    return look + "|" + (preset != nullptr ? preset : "");
}

// Reads the look at four moments: after loading, after the scene starts, and after each of the two
// construction events. The steps build on each other, so their order matters.
TEST_F(SampleCompanionsData, TheWorkbenchKitIsBuiltAtTheShelterStationThatShowsItsKitAndItsOtherLooks)
{
    const DravonItemElementConfig* kit = GetDravonItemConfig().FindEntry(NameString("WorkbenchKit"));
    ASSERT_NE(kit, nullptr);
    EXPECT_EQ(kit->m_deploymentMode, DravonItemElementConfig::kDeployBuildStation);

    Manager.NewScene();
    ASSERT_TRUE(Manager.LoadBinaryScene("Shelter", "scenes", kSceneLoadGame, 0, kSceneFilterAll))
        << m_log.All();
    // This item field holds the name of an entity in the scene, not a template path; the template
    // is checked separately on the entity found.
    auto* station = DravonGameEntity::From(Manager.FindEntityByName(kit->m_buildstationItemName.GetText()));
    ASSERT_NE(station, nullptr) << kit->m_buildstationItemName.GetText();
    EXPECT_EQ(TemplateFullName(*station), "Shelter/WorkbenchKit");
    // The template shows every part and the finished bench: any other look
    // is the station's.
    EXPECT_EQ(StationLook(*station), "~Parcel ~Sawhorse ~Toolbox|");

    // The components come as the scene starts; the not-built look with them.
    DravonScene::StartNew(NameString("Shelter"));
    // The static cast is justified only by the class name searched for, so the name and the cast
    // type must change together.
    auto* component = static_cast<DravonBuildstationComponent*>(
        station->FindComponentByClassName(NameString(DravonBuildstationComponent::kRTTIClassName), false));
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->GetState(), DravonBuildstationComponent::kStateNotConstructed);
    EXPECT_EQ(StationLook(*station), "~Parcel|Kit");

    // The "~Base" mesh has each look's preset.
    const auto* config = dynamic_cast<const DravonBuildstationComponentConfig*>(component->GetConfig());
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(config->m_eventOnComplete.IsSet());
    const MeshEntity* base =
        MeshEntity::From(station->GetChildByName(DravonBuildstationComponent::kBaseChildName));
    ASSERT_NE(base, nullptr);
    // StationLook compares only the preset's name; here the mesh itself is asked whether it has a
    // preset for each configured name.
    for (const NameString* preset :
         {&config->m_notConstructedShaderPresetName, &config->m_duringConstructionShaderPresetName,
          &config->m_constructedShaderPresetName})
        EXPECT_TRUE(base->HasShaderPreset(*preset)) << preset->GetText();

    // The look is read straight after each call, so the station must have handled the event by the
    // time SendGameEvent returns.
    station->SendGameEvent(DRAVON_EVENT_BEGIN_BS_CONSTRUCTION, nullptr, true);
    EXPECT_EQ(StationLook(*station), "~Sawhorse|Building");
    station->SendGameEvent(DRAVON_EVENT_COMPLETE_BS_CONSTRUCTION, nullptr, true);
    EXPECT_EQ(StationLook(*station), "~Toolbox|Built");
    // Every listed part was found.
    EXPECT_FALSE(m_log.Contains("[DravonBuildstationComponent]")) << m_log.All();
}

// Follows the child's configuration to the adults' template, then checks that "Guard" in the
// Shelter is made from that same template. The two roles must exclude each other: the child
// carries no protector component and the adult no child component.
TEST_F(SampleCompanionsData, TheChildTakesTheAdultsTemplateAsItsFirstProtectorAndEveryAdultCanProtect)
{
    const DravonGameEntityTemplate* child = GameTemplate("Characters/ChildEntity");
    ASSERT_NE(child, nullptr);
    const auto* childConfig = ConfigOf<DravonChildComponentConfig>(child);
    ASSERT_NE(childConfig, nullptr);
    EXPECT_GT(childConfig->m_protectorInteractionPointsThreshold, 0.0f);
    EXPECT_FALSE(Carries<DravonChildProtectorComponentConfig>(child)) << "a child protects nobody";

    // A kid by its archetype's tags.
    ASSERT_TRUE(GetDravonArchetypesConfig().Load()) << m_log.All();
    const DravonArchetypeData* archetype = nullptr;
    // With no match the pointer stays null and the assertion below names the archetype sought;
    // with several of one name the last would be taken.
    for (const DravonArchetypeData* candidate : GetDravonArchetypesConfig().m_archetypes)
    {
        if (candidate->m_archetypeName == child->GetArchetypeName())
            archetype = candidate;
    }
    ASSERT_NE(archetype, nullptr) << child->GetArchetypeName().GetText();
    bool kid = false;
    for (const DravonTagEntry& tag : archetype->m_additionalTags)
        kid = kid || tag.m_tag.Equals("Kid");
    EXPECT_TRUE(kid);

    // The first protector is named by the adults' template, which the
    // Shelter's dwellers are made of.
    const DravonGameEntityTemplate* adult =
        GameTemplate(childConfig->m_initialProtectorTemplateName.GetText());
    ASSERT_NE(adult, nullptr);
    const auto* protector = ConfigOf<DravonChildProtectorComponentConfig>(adult);
    ASSERT_NE(protector, nullptr);
    EXPECT_GT(protector->m_childInteractionPointsMultiplier, 0.0f);
    EXPECT_FALSE(Carries<DravonChildComponentConfig>(adult));
    Manager.NewScene();
    ASSERT_TRUE(Manager.LoadBinaryScene("Shelter", "scenes", kSceneLoadGame, 0, kSceneFilterAll))
        << m_log.All();
    const Entity* guard = Manager.FindEntityByName("Guard");
    ASSERT_NE(guard, nullptr);
    // The names are compared as text, so the configuration has to write the template's full name,
    // folder included, exactly as GetFullName gives it.
    EXPECT_EQ(TemplateFullName(*guard), childConfig->m_initialProtectorTemplateName.GetText());
}

TEST_F(SampleCompanionsData, TheWhirligigIsAToyWithItsChildPlayComponent)
{
    const DravonItemElementConfig* toy = GetDravonItemConfig().FindEntry(NameString("Whirligig"));
    ASSERT_NE(toy, nullptr);
    // For this item the shelter name is a template path, so it goes to the template lookup and no
    // scene is needed.
    const DravonGameEntityTemplate* toyTemplate = GameTemplate(toy->m_shelterItemName.GetText());
    ASSERT_NE(toyTemplate, nullptr);
    EXPECT_STREQ(toyTemplate->GetLuaClass(), "ShelterWhirligig") << "the class that gives it its action";
    const auto* play = ConfigOf<DravonChildPlayComponentConfig>(toyTemplate);
    ASSERT_NE(play, nullptr);
    EXPECT_FALSE(play->GetLuaClassName().IsEmpty()) << "the play component is script-driven";
    EXPECT_GT(play->m_duration, 0.0f);
}

TEST_F(SampleCompanionsData, TheAdultsPlayTheGuitarsTrackWhoseSoundEntryTheTableHolds)
{
    const DravonItemElementConfig* guitar = GetDravonItemConfig().FindEntry(NameString("Guitar"));
    ASSERT_NE(guitar, nullptr);
    const DravonGameEntityTemplate* guitarTemplate = GameTemplate(guitar->m_shelterItemName.GetText());
    ASSERT_NE(guitarTemplate, nullptr);
    EXPECT_STREQ(guitarTemplate->GetLuaClass(), "ShelterGuitar");

    const auto* player =
        ConfigOf<DravonGuitarPlayerComponentConfig>(GameTemplate("Characters/DwellerEntity"));
    ASSERT_NE(player, nullptr);
    // Fatal, because without player tags no track could match below and the failure there would
    // blame the tracks.
    ASSERT_FALSE(player->m_playerTags.IsEmpty());

    ASSERT_TRUE(GetDravonEmotionalInfluenceConfig().Load()) << m_log.All();
    ASSERT_TRUE(LoadSoundTable()) << m_log.All();
    const DynarraySafe<DravonGuitarTrackConfig>& tracks = GetDravonEmotionalInfluenceConfig().m_guitarTracks;
    ASSERT_FALSE(tracks.IsEmpty());
    // Gathered over all tracks: one tag shared by one track is enough. Tracks that share none are
    // allowed, though their sounds are still checked.
    bool playable = false;
    for (const DravonGuitarTrackConfig& track : tracks)
    {
        SCOPED_TRACE(track.m_soundTableEntryName.GetText());
        const SoundEntry* entry = SoundEntriesContainer::FindEntry(track.m_soundTableEntryName.GetText());
        // Fatal because the entry is read next; the first track without an entry ends the test,
        // and the scoped trace names it.
        ASSERT_NE(entry, nullptr);
        ASSERT_FALSE(entry->Lists.IsEmpty());
        for (const SoundEntrySoundList& list : entry->Lists)
        {
            for (const NameString& sound : list.Sounds)
            {
                // A sound called "tune" must have its source at "sounds/tune.score" under the data
                // directory. Each sound of each list is checked, and a missing file doesn't stop
                // the rest.
                const std::string score =
                    std::string(testsupport::DataSourceDir()) + "/sounds/" + sound.GetText() + ".score";
                EXPECT_TRUE(std::ifstream(score).good()) << score;
            }
        }
        EXPECT_FALSE(entry->Loop) << "a track ends, and the play with it";
        // Find gives an index, so a match in the first place is 0 and the test has to be >= 0.
        for (const NameString& tag : track.m_guitarTags)
            playable = playable || player->m_playerTags.Find(tag) >= 0;
    }
    EXPECT_TRUE(playable) << "no track shares a tag with the adults' player";
}

TEST_F(SampleCompanionsData, TheTinkerIsAGuestNobodyMayAttackUntilTheWinterCameWhoCheersTheShelter)
{
    const DravonGameEntityTemplate* tinker = GameTemplate("Characters/TinkerEntity");
    ASSERT_NE(tinker, nullptr);
    const auto* unattackable = ConfigOf<DravonNonAttackableComponentConfig>(tinker);
    ASSERT_NE(unattackable, nullptr);
    // Both texts are speech keys with a string.
    EXPECT_TRUE(EnglishHasStringUnder(unattackable->m_attackAttemptText.GetText()));
    EXPECT_TRUE(EnglishHasStringUnder(unattackable->m_firstTimeText.GetText()));
    // Fatal on any other count, since the lines below read element 0 and describe the only event
    // expected to end the protection.
    ASSERT_EQ(unattackable->m_turnOffEvents.Size(), 1);
    EXPECT_STREQ(unattackable->m_turnOffEvents[0].m_turnOffOnEventGroup.GetText(), "Sample");
    EXPECT_STREQ(unattackable->m_turnOffEvents[0].m_turnOffOnEvent.GetText(), "WinterCame");
    EXPECT_FALSE(unattackable->m_turnOffOnTag.IsEmpty());

    const auto* cheer = ConfigOf<DravonMoraleBoostComponentConfig>(tinker);
    ASSERT_NE(cheer, nullptr);
    // The value is a change in depression, so cheering is a negative number.
    EXPECT_LT(cheer->m_depressionChangeOnDayBegin, 0.0f);
    bool guest = false;
    for (const DravonTagEntry& tag : tinker->GetAdditionalTags())
        guest = guest || tag.m_tag.Equals("Guest");
    EXPECT_TRUE(guest) << "he calls as a guest and adds no comfort until he joins";
}
} // namespace samplecompanionsdata
