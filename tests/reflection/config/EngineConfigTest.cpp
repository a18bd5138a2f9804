/*
 * Exercises EngineConfig: its defaults, saving and loading as XML and as solid images, key binds,
 * control tables, volumes, languages and the settings it publishes to the logger. Most tests
 * change a local configuration and read it back through its accessors. The round-trip test fills
 * one with Customise and compares the loaded copy by property values. The language and logger
 * tests also touch state outside the object, a language service and the attached core
 * configuration, and both check that it is reset at the end.
 */
#include "ConfigTestSupport.h"
#include "FakeLanguageService.h"

#include "core/log/LogSettings.h"
#include "reflection/config/EngineConfig.h"
#include "text/LanguageTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using configtest::SameValues;
using configtest::ToXML;

namespace
{
// Copies the binds into strings so that a whole list can be compared by text rather than by
// pointer. A null command becomes "<null>", since a std::string cannot be built from a null
// pointer.
std::vector<std::pair<u32, std::string>> Binds(const EngineConfig& config)
{
    std::vector<std::pair<u32, std::string>> binds;
    for (const KeyBindDef& bind : config.GetKeyBinds())
    {
        binds.emplace_back(bind.m_keyCode, bind.m_command != nullptr ? bind.m_command : "<null>");
    }
    return binds;
}

// An engine configuration with a value changed in every kind of property.
void Customise(EngineConfig& config)
{
    config.m_port = 1234;
    config.m_musicVolume = 0.25f;
    config.m_fullScreenMode = false;
    config.m_logFrameInfo = 2;
    config.m_repositoryPath = nullptr;
    config.SetPropertyFromString("Repository path", "../data");
    config.m_textLanguage.Set("German");
    config.m_subtitleMode = 2;
    config.SetKeyBind(59, "ToggleConsole()");
    // An empty command keeps its entry but has no text, so the round trip also covers a bind with
    // a null command.
    config.SetKeyBind(60, "");
    config.m_consoleHistory.Add("print(1)");
    config.m_consoleHistory.Add("print(2)");
    // Bit 3 of the second 32-bit word, which is bit 35 of the vector.
    config.m_inGameProfilers.m_words[1] = 8;
    config.m_rendererConfig.m_gfxQualityLevel = 1;
    config.m_rendererConfig.m_fullScreenWidth = 1920;
    // Setting index 2 of an empty row grows it to three entries, so two zero entries are saved
    // ahead of this one.
    config.SetPrimaryControl(EngineConfig::kKeyboardRow, 2, 17);
    config.SetSecondaryControl(EngineConfig::kGamePadRow, 0, 4096);
    config.m_userGUID.FromString("01234567-89AB-CDEF-0011-223344556677");
    config.m_customParam2 = 99;
}
} // namespace

TEST(EngineConfig, DefaultsOfAFreshObject)
{
    EngineConfig config;
    EXPECT_EQ(config.m_port, 9876u);
    EXPECT_TRUE(config.m_fullScreenMode);
    EXPECT_TRUE(config.m_enableCloud);
    EXPECT_EQ(config.m_inputMode, 1u);
    // Lies outside the range 0 to 1, so ApplyDefaultVolumes treats a fresh volume as not set and
    // replaces it.
    EXPECT_EQ(config.m_musicVolume, -1.0f);
    EXPECT_EQ(config.m_consoleHistory.m_maximumSize, 32u);
    EXPECT_EQ(config.m_rendererConfig.m_gfxQualityLevel, 4u);
    EXPECT_FALSE(config.IsStandaloneBuild());
    EXPECT_FALSE(config.UsesContainerFiles());
    EXPECT_TRUE(config.IsHDMode());
    EXPECT_EQ(std::string(config.GetRTTIClass()->GetBaseClass()->GetClassName()), "CoreConfig");
}

TEST(EngineConfig, XMLAndSolidRoundTripsCompareEqual)
{
    EngineConfig source;
    Customise(source);
    EngineConfig fromXML;
    ASSERT_TRUE(XMLDeserializeFromText(fromXML, ToXML(source).c_str(), "test"));
    EXPECT_TRUE(SameValues(source, fromXML)) << ToXML(source);
    EXPECT_STREQ(fromXML.m_repositoryPath, "../data");
    // Looks a key up in the loaded object, which shows that the binds work after a load and not
    // just that they compare equal.
    EXPECT_STREQ(fromXML.FindKeyBind(59), "ToggleConsole()");

    // Each image is read back in the mode it was written in.
    for (u32 mode : {0u, 0x10u})
    {
        Dynarray<u8> image;
        ASSERT_TRUE(source.SolidSerializeToImage(image, mode));
        EngineConfig fromSolid;
        ASSERT_TRUE(
            fromSolid.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.CurrentSize), mode));
        EXPECT_TRUE(SameValues(source, fromSolid)) << "mode " << mode;
    }
}

TEST(EngineConfig, RendererOptionsTakePartInEquality)
{
    EngineConfig a;
    EngineConfig b;
    // Establishes that two fresh objects are equal, so the difference below can come only from the
    // one nested field that changes.
    EXPECT_TRUE(SameValues(a, b));
    b.m_rendererConfig.m_vSync = false;
    EXPECT_FALSE(SameValues(a, b));
}

TEST(EngineConfig, FifthControlRowIsNeverSaved)
{
    EngineConfig source;
    source.SetPrimaryControl(EngineConfig::kFifthRow, 0, 5);
    EngineConfig copy;
    ASSERT_TRUE(XMLDeserializeFromText(copy, ToXML(source).c_str(), "test"));
    // Starts at 1 so that the 0 expected below has to be written by GetControlEntry. The source
    // held 5, which must not reach the copy.
    u32 primary = 1;
    u32 secondary = 1;
    copy.GetControlEntry(EngineConfig::kFifthRow, 0, primary, secondary);
    EXPECT_EQ(primary, 0u);
}

TEST(EngineConfig, KeyBindsStaySortedAndFollowTheBindingRules)
{
    EngineConfig config;
    config.SetKeyBind(5, "A");
    config.SetKeyBind(3, "B");
    // Key 5 is already bound, so "C" replaces "A" instead of adding a second entry.
    config.SetKeyBind(5, "C");
    EXPECT_EQ(Binds(config), (std::vector<std::pair<u32, std::string>>{{3, "B"}, {5, "C"}}));
    // A null command removes the bind. Key 7 was not bound, and removing it changes nothing.
    config.SetKeyBind(3, nullptr);
    config.SetKeyBind(7, nullptr);
    EXPECT_EQ(Binds(config), (std::vector<std::pair<u32, std::string>>{{5, "C"}}));

    // Read as a signed number this key would be -16 and sort before 1; unsigned, it comes last.
    config.SetKeyBind(0xFFFFFFF0u, "High");
    config.SetKeyBind(1, "");
    EXPECT_EQ(Binds(config),
              (std::vector<std::pair<u32, std::string>>{{1, "<null>"}, {5, "C"}, {0xFFFFFFF0u, "High"}}))
        << "sorted unsigned; the empty command keeps an entry";
    // FindKeyBind returns null both for a bind with an empty command and for a key without a bind.
    // Only the list tells the two apart.
    EXPECT_EQ(config.FindKeyBind(1), nullptr);
    EXPECT_EQ(config.FindKeyBind(2), nullptr);
    EXPECT_STREQ(config.FindKeyBind(0xFFFFFFF0u), "High");

    config.RemoveAllKeyBinds();
    // MaxSize is the capacity, so this checks that the storage is given up and not merely emptied.
    EXPECT_EQ(config.GetKeyBinds().MaxSize, 0);
}

TEST(EngineConfig, KeyBindsReadFromAFileAreSortedAndUnique)
{
    // A hand-edited file: out of order, and key 5 twice (the first counts).
    auto bind = [](u32 key, const char* command)
    {
        // The command goes into the attribute unescaped, so callers must pass text without quotes
        // or markup characters.
        return "<Entry><Properties ClassName=\"KeyBindDef\"><Prop Name=\"Key code\" Value=\"" +
               std::to_string(key) + "\"/><Prop Name=\"Command string\" Value=\"" + command +
               "\"/></Properties></Entry>";
    };
    const std::string text =
        "<EngineConfig><Properties ClassName=\"EngineConfig\"><Prop Name=\"Key binds\">" + bind(9, "Nine") +
        bind(5, "Five") + bind(2, "Two") + bind(5, "Again") + "</Prop></Properties></EngineConfig>";
    EngineConfig config;
    ASSERT_TRUE(XMLDeserializeFromText(config, text.c_str(), "test"));
    // The file lists 9, 5, 2, 5. Loading sorts them to 2, 5, 9 and drops "Again", the later entry
    // for key 5.
    EXPECT_EQ(Binds(config),
              (std::vector<std::pair<u32, std::string>>{{2, "Two"}, {5, "Five"}, {9, "Nine"}}));
    EXPECT_STREQ(config.FindKeyBind(9), "Nine");
    EXPECT_STREQ(config.FindKeyBind(2), "Two");
}

TEST(EngineConfig, ControlTablesGrowOnSetAndReadZeroBeyondTheRow)
{
    EngineConfig config;
    config.SetPrimaryControl(EngineConfig::kMouseRow, 4, 17);
    const DynarraySafe<ControlEntry>& row = config.GetControlRow(EngineConfig::kMouseRow);
    // Index 4 needs five entries, and the four before it are filled with zeros.
    ASSERT_EQ(row.CurrentSize, 5);
    for (i32 i = 0; i < 4; ++i)
    {
        EXPECT_EQ(row[i].m_primary, 0u);
        EXPECT_EQ(row[i].m_secondary, 0u);
    }
    EXPECT_EQ(row[4].m_primary, 17u);
    // The entry exists by now, so only its secondary value changes; the first case below checks
    // that the primary is still 17.
    config.SetSecondaryControl(EngineConfig::kMouseRow, 4, 3);

    struct Case
    {
        u32 index;
        u32 primary;
        u32 secondary;
    };
    for (const Case& c : {Case{4, 17, 3}, Case{0, 0, 0}, Case{9, 0, 0}, Case{0xFFFFFFFFu, 0, 0}})
    {
        // 77 is a marker: an index beyond the row must overwrite both outputs with zero rather
        // than leave them as they were.
        u32 primary = 77;
        u32 secondary = 77;
        config.GetControlEntry(EngineConfig::kMouseRow, c.index, primary, secondary);
        EXPECT_EQ(primary, c.primary) << c.index;
        EXPECT_EQ(secondary, c.secondary) << c.index;
    }
    // An index near the top of the range would wrap the new count; it is
    // refused rather than written out of bounds.
    config.SetPrimaryControl(EngineConfig::kKeyboardRow, 0xFFFFFFFFu, 1);
    // Adding one to 0x7FFFFFFF gives 0x80000000, which is past the largest signed 32-bit count.
    // The row must stay empty after both calls.
    config.SetSecondaryControl(EngineConfig::kKeyboardRow, 0x7FFFFFFFu, 1);
    EXPECT_EQ(config.GetControlRow(EngineConfig::kKeyboardRow).CurrentSize, 0);

    config.RemoveControls(EngineConfig::kMouseRow);
    EXPECT_EQ(config.GetControlRow(EngineConfig::kMouseRow).MaxSize, 0);
}

TEST(EngineConfig, VolumesOutsideTheUnitRangeTakeTheDefaults)
{
    struct Case
    {
        float stored;
        float expected;
    };
    // Every ordered comparison with NaN is false, so a check written as "below 0 or above 1" would
    // let it through. The case demands the default instead.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : {Case{-1.0f, 0.7f}, Case{1.5f, 0.7f}, Case{-0.01f, 0.7f}, Case{nan, 0.7f},
                          Case{0.0f, 0.0f}, Case{1.0f, 1.0f}, Case{0.3f, 0.3f}})
    {
        // A new object for each case, because ApplyDefaultVolumes overwrites the stored values.
        EngineConfig config;
        config.m_sfxVolume = c.stored;
        config.m_musicVolume = c.stored;
        config.m_voiceVolume = c.stored;
        config.ApplyDefaultVolumes(0.7f, 0.7f, 0.7f);
        // Exact comparison works here because the result is either the stored value or the
        // default, with no arithmetic in between. Both ends of the range, 0 and 1, count as valid
        // and are kept.
        EXPECT_EQ(config.m_sfxVolume, c.expected) << c.stored;
        EXPECT_EQ(config.m_musicVolume, c.expected) << c.stored;
        EXPECT_EQ(config.m_voiceVolume, c.expected) << c.stored;
    }
}

TEST(EngineConfig, LanguagesResolveThroughTheTableAndTheStringManager)
{
    EngineConfig config;
    EXPECT_TRUE(config.GetVoiceLanguage().GUID.IsEmpty());
    config.m_voiceLanguage.Set("Polish");
    EXPECT_STREQ(config.GetVoiceLanguage().Name, "Polish");
    // The lookup is case-sensitive: "polish" finds no language and yields an empty GUID.
    config.m_voiceLanguage.Set("polish");
    EXPECT_TRUE(config.GetVoiceLanguage().GUID.IsEmpty());

    // Dereferenced without a check, so the test relies on the table knowing both names.
    const LanguageInfo& french = *LanguageTable::FindLanguageInfoByName("French");
    const LanguageInfo& german = *LanguageTable::FindLanguageInfoByName("German");
    config.SetTextLanguage(french);
    EXPECT_STREQ(config.m_textLanguage.c_str(), "Default") << "no string manager";
    // Written directly to the field this time, to show that even a proper name cannot be resolved
    // without a language service.
    config.m_textLanguage.Set("French");
    EXPECT_TRUE(config.GetTextLanguage().IsEmpty()) << "no string manager";
    {
        // The manager's name for a language wins: a pack may call it otherwise.
        FakeLanguageService languages(french, "Francais");
        // The fake service is in place until the end of this block. It knows French alone, under
        // the name "Francais", and that name is stored instead of the table's.
        config.SetTextLanguage(french);
        EXPECT_STREQ(config.m_textLanguage.c_str(), "Francais");
        EXPECT_TRUE(config.GetTextLanguage() == french.GUID);
        // The field still reads "Francais" here, so the result shows that an unregistered language
        // resets it to "Default" instead of leaving the previous choice.
        config.SetTextLanguage(german);
        EXPECT_STREQ(config.m_textLanguage.c_str(), "Default") << "German is not registered";
        EXPECT_TRUE(config.GetTextLanguage().IsEmpty());
        config.SetTextLanguage(LanguageTable::GetDefaultLanguage());
        EXPECT_STREQ(config.m_textLanguage.c_str(), "Default");
    }
    // The fake went away with its block, so later tests start without a service.
    EXPECT_EQ(GetLanguageService(), nullptr);
}

TEST(EngineConfig, CustomIntegers)
{
    EngineConfig config;
    config.m_customParam0 = 10;
    config.m_customParam3 = 13;
    EXPECT_EQ(config.GetIntSetting(0), 10u);
    EXPECT_EQ(config.GetIntSetting(3), 13u);
    // An index past the last custom parameter reads as zero.
    EXPECT_EQ(config.GetIntSetting(4), 0u);
}

// The logger reads on other threads what the attached configuration last
// published on the main thread, never the fields while they are written.
TEST(EngineConfig, TheLoggerReadsTheSettingsTheAttachedConfigurationPublished)
{
    EngineConfig config;
    config.m_logFrameInfo = 2;
    config.m_connectToExternalConsole = true;
    // Attaching publishes at once: the values set above are visible without a call to
    // PublishLoggerSettings.
    CoreConfig::SetCoreConfig(&config);
    EXPECT_EQ(LogFrameInfoSetting(), LogFrameInfo::OnlyWhenChanged);
    EXPECT_TRUE(ConnectToExternalConsoleSetting());
    EXPECT_FALSE(IsStandaloneBuildSetting());

    config.m_logFrameInfo = 1;
    EXPECT_EQ(LogFrameInfoSetting(), LogFrameInfo::OnlyWhenChanged) << "a plain write is not published";
    config.PublishLoggerSettings();
    EXPECT_EQ(LogFrameInfoSetting(), LogFrameInfo::AppendToEveryLine);
    // Out of range on purpose. It also leaves the published value at Disabled, so the load below
    // has something visible to change.
    config.m_logFrameInfo = 9;
    config.PublishLoggerSettings();
    EXPECT_EQ(LogFrameInfoSetting(), LogFrameInfo::Disabled) << "an out-of-range byte reads as disabled";

    // Loading publishes by itself, in either form.
    EngineConfig saved;
    saved.m_logFrameInfo = 1;
    saved.m_connectToExternalConsole = false;
    // The text comes from saved, but it is loaded into config, the attached object, and that is
    // why the logger sees the new values.
    ASSERT_TRUE(XMLDeserializeFromText(config, ToXML(saved).c_str(), "test"));
    EXPECT_EQ(LogFrameInfoSetting(), LogFrameInfo::AppendToEveryLine);
    EXPECT_FALSE(ConnectToExternalConsoleSetting());
    saved.m_logFrameInfo = 2;
    Dynarray<u8> image;
    ASSERT_TRUE(saved.SolidSerializeToImage(image, 0));
    ASSERT_TRUE(config.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.CurrentSize), 0));
    EXPECT_EQ(LogFrameInfoSetting(), LogFrameInfo::OnlyWhenChanged);

    // Only the attached configuration speaks for the logger.
    saved.m_logFrameInfo = 1;
    // saved is not attached, so its 1 is ignored and the logger keeps the 2 loaded into config.
    saved.PublishLoggerSettings();
    EXPECT_EQ(LogFrameInfoSetting(), LogFrameInfo::OnlyWhenChanged);

    // Switches the console setting back on first, so that the false read after detaching comes
    // from the reset and not from the earlier load.
    config.m_connectToExternalConsole = true;
    config.PublishLoggerSettings();
    CoreConfig::SetCoreConfig(nullptr);
    EXPECT_FALSE(ConnectToExternalConsoleSetting());
    EXPECT_EQ(LogFrameInfoSetting(), LogFrameInfo::Disabled);
}

// The text is 24 hexadecimal digits with the lowest bits first, so bit n shows up in digit n / 4.
// Bit 0 gives a leading "1". Bit 35 falls in digit 8 with remainder 3, which gives an "8" after
// eight zeros.
TEST(EngineConfig, ProfilerBitVectorTextForm)
{
    EngineConfig config;
    config.m_inGameProfilers.m_words[0] = 1;
    EXPECT_EQ(std::string(config.GetPropertyValueAsString("In game profilers")), "1" + std::string(23, '0'));
    config.m_inGameProfilers.m_words[0] = 0;
    config.m_inGameProfilers.m_words[1] = 1u << 3; // bit 35
    EXPECT_EQ(std::string(config.GetPropertyValueAsString("In game profilers")),
              std::string(8, '0') + "8" + std::string(15, '0'));
}
