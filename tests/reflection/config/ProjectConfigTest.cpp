/*
 * Checks the project configuration, its small record types and the renderer configuration by way
 * of their reflection records. Objects are filled in through fields or property names, sent
 * through the XML text and the solid image, and compared with SameValues; other tests call the
 * lookups directly. Three pieces of state outlive a single object: the installed language service,
 * the platform class and the applier for device-reset settings. A test that changes one of them
 * puts it back before it ends, so the tests do not depend on their order.
 */
#include "ConfigTestSupport.h"
#include "FakeLanguageService.h"

#include "reflection/RTTIProperty.h"
#include "reflection/SolidStream.h"
#include "reflection/config/EngineConfig.h"
#include "reflection/config/ProjectConfig.h"
#include "reflection/config/RendererConfigContainer.h"
#include "text/LanguageTable.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <vector>

using configtest::SameValues;
using configtest::ToXML;

namespace
{
// The lookup result is dereferenced unchecked, so the name must be one that the language table
// holds.
const LanguageInfo& Language(const char* name)
{
    return *LanguageTable::FindLanguageInfoByName(name);
}

// Replaces both halves of the mask, the name list and the mode. The mode decides what an empty
// list means: excluding nothing offers every language, requiring nothing offers none.
void SetMask(ProjectConfig& config, std::vector<const char*> names, u32 mode)
{
    // Free drops the names already there, such as the constructor's "Ancient"; without it they
    // would mix with the new ones.
    config.m_languageMask.Free();
    for (const char* name : names)
    {
        config.m_languageMask.Add(NameString(name));
    }
    config.m_languageMaskMode = mode;
}
} // namespace

// Pins the layout of the record: how many entries it has, the group order, the two ends of the
// list, and the type and flags of chosen rows. A property added to or removed from ProjectConfig
// has to be matched here.
TEST(ProjectConfig, ClassRecordListsThePropertiesAndGroupsInOrder)
{
    const RTTIClass* record = ProjectConfig::GetStaticRTTIClass();
    EXPECT_EQ(record->GetBaseClass(), nullptr) << "a root record";
    u32 properties = 0;
    std::vector<std::string> groups;
    for (const RTTIProperty* property : record->GetProperties())
    {
        // Groups sit in the same list as the properties and are told apart by type code alone. The
        // 87 properties and 13 groups below make a list of 100 entries.
        if (property->GetTypeCode() == kTypeGroup)
            groups.push_back(property->GetName());
        else
            ++properties;
    }
    EXPECT_EQ(properties, 87u);
    EXPECT_EQ(groups, (std::vector<std::string>{"EngineConfigCustomization", "Input", "Editor", "Shadows",
                                                "Various effects", "Rendering features", "Default volumes",
                                                "UI", "Mobile memory", "Android", "Physics", "Web pages",
                                                "Translation service"}));
    // Both ends of the list are properties rather than groups, and CurrentSize - 1 is the index of
    // the last one.
    EXPECT_STREQ(record->GetProperties()[0]->GetName(), "Version");
    EXPECT_STREQ(record->GetProperties()[record->GetProperties().CurrentSize - 1]->GetName(),
                 "Translation service authority");

    struct Row
    {
        const char* name;
        u32 typeCode;
        u32 flags;
    };
    // The names are lookup keys and follow the record's own spelling; respelling one only here
    // makes FindProperty return null and ends the test at that row.
    const Row rows[] = {
        {"Default scene", kTypeText, 0x2},
        {"Language mask", kTypeArray, 0x3000080},
        {"Language mask mode", kTypeUnsignedInt, 0x80},
        {"Default language", kTypeNameString, 0x3000080},
        {"Font replacement", kTypeArrayOfEmbeddedObjects, 0},
        {"Outline", kTypeEmbeddedObject, 0x400000},
        {"UI scene param template", kTypeGUID, 0x1000},
        {"Postprocess param 4", kTypeVector, 0},
        {"Android device config", kTypeArrayOfEmbeddedObjects, 0},
        {"Mesh optimziation vertex limit", kTypeUnsignedInt, 0},
        {"Distribution Server Starting Adress", kTypeNameString, 0},
        {"Workshop agreement page address", kTypeNameString, 0},
    };
    for (const Row& row : rows)
    {
        const RTTIProperty* property = record->FindProperty(row.name);
        // Has to be an ASSERT, because the next two lines dereference the pointer. The streamed
        // name tells which row failed.
        ASSERT_NE(property, nullptr) << row.name;
        EXPECT_EQ(property->GetTypeCode(), row.typeCode) << row.name;
        EXPECT_EQ(property->GetFlags(), row.flags) << row.name;
    }
}

TEST(ProjectConfig, DefaultsAfterConstruction)
{
    ProjectConfig config;
    EXPECT_STREQ(config.m_executableFileName, "Default");
    // The size is asserted first so that reading element 0 cannot go past the end of an empty
    // list.
    ASSERT_EQ(config.m_languageMask.CurrentSize, 1);
    EXPECT_STREQ(config.m_languageMask[0].c_str(), "Ancient");
    EXPECT_STREQ(config.m_defaultLanguage.c_str(), "Default");
    EXPECT_STREQ(config.m_voiceLanguage.c_str(), "English");
    EXPECT_STREQ(config.m_postprocessShader.c_str(), "Postprocess");
    EXPECT_STREQ(config.m_mobileOutlineShader.c_str(), "OutlineComposition");
    EXPECT_EQ(config.m_version.m_minor, 1);
    EXPECT_EQ(config.m_outline.m_colorHostile.r, 255);
    EXPECT_EQ(config.m_outline.m_colorFriendly.g, 255);
    EXPECT_EQ(config.m_defaultMusicVolume, 0.7f);
    // 16/9 has no exact binary form, so this comparison allows for rounding. The volume above is
    // compared exactly, as it is expected to be the very literal 0.7f.
    EXPECT_FLOAT_EQ(config.GetTargetAspectRatio(), 16.0f / 9.0f);
}

// Sends one filled configuration through both stored forms. The values differ from the defaults on
// purpose, since a reader that skipped a property would otherwise still compare equal.
TEST(ProjectConfig, XMLRoundTripComparesEqualAndVersionUsesAttributes)
{
    ProjectConfig source;
    source.m_version.m_major = 2;
    source.m_version.m_patch = 7;
    source.SetPropertyFromString("Default scene", "Shelter");
    SetMask(source, {"Polish", "Ancient"}, ProjectConfig::kMaskModeRequire);
    FontReplacement font;
    font.SetOriginal("Okuda.TTF");
    font.m_replacement.Set("Noto.ttf");
    font.m_scale = 2.0f;
    source.m_fontReplacements.Add(font);
    MobileDeviceEntry device;
    device.m_device.Set("Pixel");
    device.m_quality = 3;
    source.m_androidDeviceConfig.Add(device);
    source.m_sceneVariations.Add(NameString("Winter"));
    // An empty name at the end of the list would be easy to lose in text form; the size and
    // element checks after the read show that it survives.
    source.m_sceneVariations.Add(NameString());
    source.m_outline.m_softness = 0.25f;
    source.m_postprocessParam2 = Vector(1, 2, 3, 4);
    source.m_uiSceneParamTemplate.FromString("01234567-89AB-CDEF-0011-223344556677");

    // The text is kept because it serves three times: as reader input, as the failure message and
    // as the document parsed below.
    const std::string text = ToXML(source);
    ProjectConfig copy;
    ASSERT_TRUE(XMLDeserializeFromText(copy, text.c_str(), "test"));
    EXPECT_TRUE(SameValues(source, copy)) << text;
    ASSERT_EQ(copy.m_sceneVariations.CurrentSize, 2);
    EXPECT_STREQ(copy.m_sceneVariations[1].c_str(), "") << "an empty name keeps its place";

    TiXmlDocument document;
    document.Parse(text.c_str());
    // Version is the first property of the record, so the first Prop element is the one to
    // inspect.
    const TiXmlElement* version = document.FirstChildElement("ProjectConfig")
                                      ->FirstChildElement("Properties")
                                      ->FirstChildElement("Prop");
    ASSERT_STREQ(version->Attribute("Name"), "Version");
    EXPECT_STREQ(version->Attribute("Major"), "2");
    EXPECT_STREQ(version->Attribute("Minor"), "1");
    EXPECT_STREQ(version->Attribute("Patch"), "7");
    // The three version numbers are attributes of the Prop itself, with no nested elements beside
    // them.
    EXPECT_EQ(version->FirstChildElement(), nullptr);
    const TiXmlElement* deviceProp = nullptr;
    // Starting from version covers the whole level, since it is the first Prop. The device entry
    // is found by name, so properties may be added in between.
    for (const TiXmlElement* prop = version; prop; prop = prop->NextSiblingElement("Prop"))
        if (std::string(prop->Attribute("Name")) == "Android device config")
            deviceProp = prop;
    ASSERT_NE(deviceProp, nullptr);
    // The quality was stored as index 3, and the text carries the name for that index instead of
    // the number.
    EXPECT_STREQ(deviceProp->FirstChildElement("Entry")->Attribute("Quality"), "High");

    Dynarray<u8> image;
    ASSERT_TRUE(source.SolidSerializeToImage(image, 0));
    // A fresh object, so nothing read earlier from the XML can hide a value missing from the solid
    // image.
    ProjectConfig fromSolid;
    ASSERT_TRUE(fromSolid.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.CurrentSize), 0));
    EXPECT_TRUE(SameValues(source, fromSolid));
}

// Reading an array must not append to or merge with what the target holds. Five entries are
// overwritten by three, with granularities 10, 11 and 12, so element 2 must read 12.
TEST(ProjectConfig, ArrayReadsReplaceTheWholeArray)
{
    ProjectConfig three;
    ProjectConfig five;
    for (int i = 0; i < 3; ++i)
    {
        FontReplacement font;
        font.m_granularity = static_cast<u32>(i + 10);
        three.m_fontReplacements.Add(font);
    }
    for (int i = 0; i < 5; ++i)
        five.m_fontReplacements.Add(FontReplacement());
    ASSERT_TRUE(XMLDeserializeFromText(five, ToXML(three).c_str(), "test"));
    ASSERT_EQ(five.m_fontReplacements.CurrentSize, 3);
    EXPECT_EQ(five.m_fontReplacements[2].m_granularity, 12u);

    // A solid count of 0 takes its 4 bytes and leaves the array released.
    const RTTIProperty* property = ProjectConfig::GetStaticRTTIClass()->FindProperty("Font replacement");
    const u8 zero[4] = {};
    SolidReader reader(zero, sizeof(zero), 0);
    ASSERT_TRUE(property->SolidDeserialize(reader, RTTIObjectAddress(&five)));
    EXPECT_EQ(reader.GetRemaining(), 0u);
    // MaxSize is the capacity, so 0 here means the storage itself is gone and not just the count
    // reset.
    EXPECT_EQ(five.m_fontReplacements.MaxSize, 0);
}

// Goes through both mask modes with an empty and a filled list, then through RemoveHiddenLanguage,
// which hides "Ancient" by whatever edit the current mode calls for.
TEST(ProjectConfig, LanguageMaskOffersAndHidesLanguages)
{
    ProjectConfig config;
    const LanguageInfo& ancient = Language("Ancient");
    EXPECT_FALSE(config.IsLanguageAllowed(&ancient)) << "excluded by default";
    EXPECT_TRUE(config.IsLanguageAllowed(&Language("English")));
    // A null language is not filtered and counts as allowed.
    EXPECT_TRUE(config.IsLanguageAllowed(nullptr));

    // The same empty list gives opposite answers: nothing is excluded in the first mode, nothing
    // is offered in the second.
    SetMask(config, {}, ProjectConfig::kMaskModeExclude);
    EXPECT_TRUE(config.IsLanguageAllowed(&ancient));
    SetMask(config, {}, ProjectConfig::kMaskModeRequire);
    EXPECT_FALSE(config.IsLanguageAllowed(&Language("English")));

    SetMask(config, {"Polish", "Ancient"}, ProjectConfig::kMaskModeRequire);
    // In require mode hiding means taking the name off the list, which leaves only "Polish"
    // offered. In exclude mode the name has to be on the list, so the second call below finds it
    // there and the count stays 1.
    config.RemoveHiddenLanguage();
    EXPECT_FALSE(config.IsLanguageAllowed(&ancient));
    EXPECT_TRUE(config.IsLanguageAllowed(&Language("Polish")));
    SetMask(config, {"Ancient"}, ProjectConfig::kMaskModeExclude);
    config.RemoveHiddenLanguage();
    EXPECT_EQ(config.m_languageMask.CurrentSize, 1) << "already hidden: nothing removed";
}

// The configured name wins if the mask offers it, then the first offered language of the table,
// and finally English.
TEST(ProjectConfig, DefaultLanguageChoiceFallsBackThroughTheMask)
{
    ProjectConfig config;
    EXPECT_STREQ(config.ChooseDefaultLanguage().Name, "English");
    config.m_defaultLanguage.Set("German");
    EXPECT_STREQ(config.ChooseDefaultLanguage().Name, "German");
    // German is no longer offered. Turkish comes first in the mask, but the search follows the
    // language table, where Brazilian comes earlier.
    SetMask(config, {"Turkish", "Brazilian"}, ProjectConfig::kMaskModeRequire);
    EXPECT_STREQ(config.ChooseDefaultLanguage().Name, "Brazilian") << "first offered in table order";
    // With nothing offered the choice still returns a language: English, even though this mask
    // does not allow it.
    SetMask(config, {}, ProjectConfig::kMaskModeRequire);
    EXPECT_STREQ(config.ChooseDefaultLanguage().Name, "English");

    // Constructing the fake installs it as the language service and its destructor uninstalls it,
    // so it must stay in scope for the notifications below. Of the three, the named default
    // language and the null, which stands for every property, each count once.
    FakeLanguageService languages(Language("German"), "German");
    config.OnPropertyChanged("Default language");
    config.OnPropertyChanged(nullptr);
    config.OnPropertyChanged("Language mask");
    EXPECT_EQ(languages.defaultLanguageUpdates, 2) << "only a default-language change, or every property";
}

// A hit fills every output from the entry; a miss must still leave usable values in them.
TEST(ProjectConfig, FontReplacementLookup)
{
    ProjectConfig config;
    FontReplacement font;
    // SetOriginal stores the name in lower case, which lets a request in another mix of cases find
    // the entry.
    font.SetOriginal("Okuda$L.TTF");
    EXPECT_STREQ(font.m_original.c_str(), "okuda$l.ttf");
    font.m_replacement.Set("Polish.ttf");
    font.m_scale = 2.0f;
    font.m_scaleX = 0.5f;
    font.m_offsetY = 3.0f;
    font.m_granularity = 4;
    config.m_fontReplacements.Add(font);

    NameString name;
    Vector2 scale;
    Vector2 offset;
    u32 granularity = 0;
    float spacing = 0.0f;
    ASSERT_TRUE(config.FindFontReplacement(Language("Polish"), "OKUDA$l.ttf", name, scale, offset,
                                           granularity, spacing));
    EXPECT_STREQ(name.c_str(), "Polish.ttf");
    // The overall scale applies to both axes and m_scaleX to the horizontal one on top: 2.0 * 0.5
    // = 1.0 across, 2.0 down.
    EXPECT_EQ(scale, (Vector2{1.0f, 2.0f}));
    EXPECT_EQ(offset, (Vector2{0.0f, 3.0f}));
    EXPECT_EQ(granularity, 4u);

    // The first pair misses on the font name, the second on the language, although its font name
    // equals the stored one. The outputs still hold the values of the hit above, so the checks
    // show that a miss resets them: the requested name, scale 1, offset 0, granularity 1 and
    // spacing 1.
    for (const auto& [language, fontName] :
         {std::pair{"Polish", "Other.ttf"}, std::pair{"German", "okuda$l.ttf"}})
    {
        EXPECT_FALSE(config.FindFontReplacement(Language(language), fontName, name, scale, offset,
                                                granularity, spacing));
        EXPECT_STREQ(name.c_str(), fontName);
        EXPECT_EQ(scale, (Vector2{1.0f, 1.0f}));
        EXPECT_EQ(offset, (Vector2{0.0f, 0.0f}));
        EXPECT_EQ(granularity, 1u);
        EXPECT_EQ(spacing, 1.0f);
    }
}

// In platform class 0 the accessors ignore the configured fields, so 100 particles and 3 MB are
// not what comes back. In class 1 the same calls return the fields.
TEST(ProjectConfig, PlatformAccessorsAnswerFixedValuesOnPC)
{
    ProjectConfig config;
    config.m_maxParticles = 100;
    config.m_soundPoolMB = 3;
    EXPECT_EQ(config.GetMaxParticles(), 262144u);
    EXPECT_EQ(config.GetSoundPoolMB(), 128u);
    EXPECT_EQ(config.GetAnimationBufferKB(), 1024u);
    EXPECT_EQ(config.GetParticlesPerSystem(), 10922u);
    EXPECT_EQ(config.GetWorldRange(), 2400.0f);
    ProjectConfig::SetPlatformClass(1);
    EXPECT_EQ(config.GetMaxParticles(), 100u);
    EXPECT_EQ(config.GetSoundPoolMB(), 3u);
    // The platform class is static and would otherwise carry over into later tests.
    ProjectConfig::SetPlatformClass(0);
}

// Covers the copy of project choices into a user's EngineConfig, then the release of everything
// the project owns.
TEST(ProjectConfig, CustomizationAndClear)
{
    ProjectConfig project;
    project.m_textLanguage.Set("French");
    project.m_subtitleMode = 0x102;
    EngineConfig user;
    project.ApplyEngineConfigCustomization(user);
    EXPECT_STREQ(user.m_textLanguage.c_str(), "French");
    EXPECT_STREQ(user.m_voiceLanguage.c_str(), "English");
    // Only the low part of the mode arrives: 0x102 is 0x100 + 2, and the 0x100 is dropped.
    EXPECT_EQ(user.m_subtitleMode, 2);

    project.m_fontReplacements.Add(FontReplacement());
    // Every owned text, as a file read sets it, is released.
    for (const char* name : {"Default scene", "Executable file name", "Default delegate tag",
                             "Store definition file", "Distribution tag", "UI prefab path prefix"})
    {
        // Setting the texts by property name gives each one a value first, so the null checks
        // after Clear cannot pass on fields that were never set.
        ASSERT_TRUE(project.SetPropertyFromString(name, "set")) << name;
    }
    project.Clear();
    for (char* text :
         {project.m_defaultScene, project.m_executableFileName, project.m_defaultDelegateTag,
          project.m_storeDefinitionFile, project.m_distributionTag, project.m_uiPrefabPathPrefix})
    {
        EXPECT_EQ(text, nullptr);
    }
    EXPECT_EQ(project.m_fontReplacements.MaxSize, 0);
    // Clear empties the names and does not bring back constructor defaults; this one started as
    // "Postprocess".
    EXPECT_STREQ(project.m_postprocessShader.c_str(), "");
    EXPECT_STREQ(project.m_distributionServerSubnetMask.c_str(), "");
}

// Quality settings are stored as numbers and shown as names. Names match in any case ("high" gives
// 3), and an unknown name such as "Enormous" leaves the stored 3 alone.
TEST(ConfigRecords, QualityNamesMapToStoredIndices)
{
    MobileTextureQualityEntry entry;
    const RTTIClass* record = MobileTextureQualityEntry::GetStaticRTTIClass();
    record->SetPropertyFromString(RTTIObjectAddress(&entry), "ResMode", "high");
    EXPECT_EQ(entry.m_resMode, 3u);
    record->SetPropertyFromString(RTTIObjectAddress(&entry), "ResMode", "Enormous");
    EXPECT_EQ(entry.m_resMode, 3u);
    // The stored numbers need not be contiguous: 9 has a name, while 5 has none and reads as an
    // empty text.
    entry.m_resMode = 9;
    EXPECT_STREQ(record->GetPropertyValueAsString(RTTIObjectAddress(&entry), "ResMode"), "Ultra low");
    entry.m_resMode = 5;
    EXPECT_STREQ(record->GetPropertyValueAsString(RTTIObjectAddress(&entry), "ResMode"), "");
    EXPECT_EQ(MobileDeviceEntry().m_quality, 2u);
}

// With a maximum of 2 the list goes [a], [b, a], then [a, b], because adding a known line moves it
// to the front without duplicating it. Null adds nothing, and "c" then pushes out the oldest, "b".
TEST(ConfigRecords, HistoryKeepsMostRecentFirstWithinItsMaximum)
{
    StringHistoryContainer history;
    history.m_maximumSize = 2;
    history.Add("a");
    history.Add("b");
    history.Add("a");
    history.Add(nullptr);
    ASSERT_EQ(history.m_history.CurrentSize, 2);
    EXPECT_STREQ(history.m_history[0].c_str(), "a");
    EXPECT_STREQ(history.m_history[1].c_str(), "b");
    history.Add("c");
    ASSERT_EQ(history.m_history.CurrentSize, 2);
    EXPECT_STREQ(history.m_history[0].c_str(), "c");
    EXPECT_STREQ(history.m_history[1].c_str(), "a");
}

TEST(RendererConfigContainer, QualityChangesApplyTheDeviceResetSettings)
{
    // Static so that the lambda can count without capturing anything. It keeps its value between
    // runs in one process, hence the reset on the next line.
    static int s_calls = 0;
    s_calls = 0;
    RendererConfigContainer::SetSeriousSettingsApplier([](i32) { ++s_calls; });
    RendererConfigContainer config;
    config.OnPropertyChanged("Brightness");
    EXPECT_EQ(s_calls, 0);
    // A change of the quality level and a null name, meaning every property, each call the applier
    // once; brightness does not.
    config.OnPropertyChanged("GFX quality level");
    config.OnPropertyChanged(nullptr);
    EXPECT_EQ(s_calls, 2);
    // Removes the static applier for later tests, and the call after it shows that a change
    // without an applier is harmless.
    RendererConfigContainer::SetSeriousSettingsApplier(nullptr);
    config.OnPropertyChanged(nullptr);

    // The switch is turned on in the source only. It has no property, so SameValues still holds
    // and the copy keeps it off.
    config.ToggleTextureDebugSwitch();
    config.m_brightness = 0.9f;
    RendererConfigContainer copy;
    ASSERT_TRUE(XMLDeserializeFromText(copy, ToXML(config).c_str(), "test"));
    EXPECT_TRUE(SameValues(config, copy));
    EXPECT_FALSE(copy.GetTextureDebugSwitch()) << "not a property";
    u32 properties = 0;
    for (const RTTIProperty* property : RendererConfigContainer::GetStaticRTTIClass()->GetProperties())
        properties += property->GetTypeCode() != kTypeGroup ? 1 : 0;
    EXPECT_EQ(properties, 17u);
}
