/*
 * Takes one XML archetype source through the data build and back into the game's configuration
 * object, then feeds the same text to the key check. In the first test the order matters: the
 * scratch mount must exist before the converted image is written to it, and the file must be there
 * before Load. The second test needs neither mount nor file and alters only a copy of the shared
 * source.
 */
#include "DataBuild.h"
#include "EquipmentRecordFills.h"
#include "SourceKeyCheck.h"
#include "game/config/DravonArchetypesConfig.h"
#include "game/config/ScratchCommonMount.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Equipment configurations in a data source: the data build knows their
// classes and keys, and the game reads what it wrote.
namespace
{
// The order of the two entries matters, as the test reads the speech configuration at index 0 and
// the buildstation at index 1. The first entry stores LuaClassName in a block named after the base
// class, ahead of the block of its own class.
const char* const kSource = R"(<DravonArchetypesConfig>
  <Properties ClassName="DravonArchetypesConfig"><Prop Name="Archetypes"><Entry>
    <Properties ClassName="DravonArchetypeData">
      <Prop Name="Archetype Name" Value="Peddler"/>
      <Prop Name="Components">
        <Entry Class="DravonNPCSpeechComponentConfig">
          <Properties ClassName="DravonComponentConfig"><Prop Name="LuaClassName" Value="PeddlerTalk"/></Properties>
          <Properties ClassName="DravonNPCSpeechComponentConfig">
            <Prop Name="Name" Value="Greeting"/>
            <Prop Name="Dialogue"><Entry><Properties ClassName="DravonSpeechDataEntry">
              <Prop Name="SpeechText" Value="Talks/Peddler/Hello"/>
              <Prop Name="SpeakerPivotDriveDir" Value="ReverseSightDir"/>
            </Properties></Entry></Prop>
            <Prop Name="[User] Add items after dialogue"><Entry><Properties ClassName="DravonItemEntityEquipmentEntry">
              <Prop Name="Name" Value="Coffee"/><Prop Name="Count" Value="2"/>
            </Properties></Entry></Prop>
            <Prop Name="Valid to day" Value="9"/>
          </Properties>
        </Entry>
        <Entry Class="DravonBuildstationComponentConfig"><Properties ClassName="DravonBuildstationComponentConfig">
          <Prop Name="EventOnComplete"><Properties ClassName="DravonEventDef">
            <Prop Name="EventGroupId" Value="Workshop"/><Prop Name="EventId" Value="BenchDone"/>
          </Properties></Prop>
          <Prop Name="Constructed_MeshToEnable"><Entry Value="Vice"/></Prop>
        </Properties></Entry>
      </Prop>
    </Properties>
  </Entry></Prop></Properties>
</DravonArchetypesConfig>)";
} // namespace

TEST(EquipmentConfigSources, AnArchetypeSourceWithEquipmentConfigurationsBuildsAndReadsBack)
{
    ScratchCommonMount common;
    ASSERT_TRUE(common.IsMounted());
    // Created before the conversion, so that messages of both the data build and the later Load
    // end up in it.
    LogCapture log;
    std::vector<u8> image;
    std::string error;
    ASSERT_TRUE(databuild::ConvertXMLSource(kSource, "common/ArchetypesConfig.bin.xml", image, error))
        << error;
    // A conversion that returns true is not enough: the log must not mention anything dropped
    // either.
    EXPECT_EQ(log.Count("dropped"), 0) << log.All();
    // The converted file loses the ".xml" ending that the source name has.
    common.WriteFile("ArchetypesConfig.bin", image);

    DravonArchetypesConfig config;
    ASSERT_TRUE(config.Load()) << log.All();
    ASSERT_EQ(config.m_archetypes.Size(), 1);
    // Refers into config, so it and the pointers taken from it are good only while config lives.
    const auto& components = config.m_archetypes[0]->m_components;
    ASSERT_EQ(components.Size(), 2);
    // The list holds base pointers. The cast shows that the Class attribute of the entry decided
    // which type was made.
    const auto* speech = dynamic_cast<const DravonNPCSpeechComponentConfig*>(components[0]);
    ASSERT_NE(speech, nullptr);
    EXPECT_STREQ(speech->GetLuaClassName().c_str(), "PeddlerTalk");
    EXPECT_STREQ(speech->m_name.c_str(), "Greeting");
    ASSERT_EQ(speech->m_dialogue.Size(), 1);
    // The source gives the direction by name, "ReverseSightDir", and it must arrive as the
    // matching enum value.
    EXPECT_EQ(speech->m_dialogue[0].m_speakerPivotDriveDir,
              DravonSpeechDataEntry::kPivotDriveReverseSightDir);
    ASSERT_EQ(speech->m_userAddItemsAfterDialogue.Size(), 1);
    // Differs from the default count of 1, so it can only come from the source.
    EXPECT_EQ(speech->m_userAddItemsAfterDialogue[0].m_count, 2);
    EXPECT_EQ(speech->m_validToDay, 9);
    // Keys the source leaves out keep their defaults.
    EXPECT_STREQ(speech->m_eventAfterDialogue.c_str(), "default");
    EXPECT_EQ(speech->m_validFromDay, -1);

    const auto* station = dynamic_cast<const DravonBuildstationComponentConfig*>(components[1]);
    ASSERT_NE(station, nullptr);
    EXPECT_STREQ(station->m_eventOnComplete.m_eventId.c_str(), "BenchDone");
    ASSERT_EQ(station->m_constructedMeshToEnable.Size(), 1);
    EXPECT_STREQ(station->m_actionName.c_str(), "UseCrafter");
}

// The data build's key check, which runs before every conversion, knows
// every key of the source and refuses a misspelt one with its nearest key.
TEST(EquipmentConfigSources, TheKeyCheckKnowsTheEquipmentKeysAndRefusesAMisspeltOne)
{
    std::string error;
    EXPECT_TRUE(databuild::CheckSourceKeys(kSource, "ArchetypesConfig.bin.xml", error)) << error;

    std::string source = kSource;
    const std::string key = "Valid to day";
    // The key occurs once in the source, so the first match is the right one. Its 12 characters
    // give way to 15, which the string makes room for.
    source.replace(source.find(key), key.size(), "Valid until day");
    // Emptied so that the text examined below can only come from the second call.
    error.clear();
    EXPECT_FALSE(databuild::CheckSourceKeys(source, "ArchetypesConfig.bin.xml", error));
    EXPECT_NE(error.find("unknown key \"Valid until day\" in DravonNPCSpeechComponentConfig; nearest known "
                         "key \"Valid to day\""),
              std::string::npos)
        << error;
}
