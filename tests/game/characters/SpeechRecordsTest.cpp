/*
 * Checks the speech component's records from two sides: the property names that reflection
 * reports, and the values that survive loading. One test makes a configuration through the class
 * factory, fills it from XML and lets it create its component. The other writes a component to a
 * binary image and reads that into a second component. Both compare names through one helper,
 * which joins them into a single string.
 */
#include "game/characters/DravonLastUsedDialogueEntry.h"
#include "game/characters/DravonSpeechComponent.h"
#include "game/characters/DravonSpeechComponentConfig.h"
#include "game/entities/DravonGameEvents.h"
#include "reflection/ClassFactory.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>
#include <vector>

// The speech component's records as data files and saved games name them:
// the configuration templates list, the component's saved state, and a
// dialogue's used variants.
namespace
{
// Joins the property names with "|" in the order the class reports them, so a renamed, added or
// reordered property changes the result. An unregistered class gives "(none)". Flags are appended
// to the vector without clearing it, one per name and in the same order.
std::string SpeechRecordKeys(const char* className, std::vector<u32>* flags = nullptr)
{
    const RTTIClass* record = RTTIClassRegistry::GetInstance().FindClass(className);
    if (record == nullptr)
        return "(none)";
    std::string keys;
    for (const RTTIProperty* property : record->GetProperties())
    {
        keys += std::string(keys.empty() ? "" : "|") + property->GetName();
        if (flags != nullptr)
            flags->push_back(property->GetFlags());
    }
    return keys;
}

TEST(SpeechRecords, TheConfigurationIsMadeByNameAndMakesTheComponent)
{
    EXPECT_EQ(SpeechRecordKeys("DravonSpeechComponentConfig"), "SpeechTags|DialogueTags|Speech Variant");
    std::unique_ptr<RTTIPolyBaseClass> made(ClassFactory::Create("DravonSpeechComponentConfig"));
    // The factory hands back a base pointer, so the cast also proves which type the name produced.
    auto* config = dynamic_cast<DravonSpeechComponentConfig*>(made.get());
    ASSERT_NE(config, nullptr);
    EXPECT_STREQ(config->GetClassName(), "DravonSpeechComponentConfig");

    TiXmlDocument document;
    document.Parse(
        "<DravonSpeechComponentConfig><Properties ClassName=\"DravonSpeechComponentConfig\">"
        "<Prop Name=\"SpeechTags\"><Entry Value=\"Default\" /><Entry Value=\"Sick\" /></Prop>"
        "<Prop Name=\"Speech Variant\" Value=\"Kid\" /></Properties></DravonSpeechComponentConfig>");
    ASSERT_FALSE(document.Error());
    config->XMLDeserialize(*document.RootElement(), 0);
    ASSERT_EQ(config->m_speechTags.Size(), 2);
    EXPECT_EQ(config->m_speechTags[1], NameString("Sick"));

    // The component keeps a pointer to the configuration, as GetConfig shows below. Being declared
    // later, it is destroyed first.
    std::unique_ptr<DravonComponent> component(config->CreateComponent(0));
    auto* speech = dynamic_cast<DravonSpeechComponent*>(component.get());
    ASSERT_NE(speech, nullptr);
    EXPECT_EQ(speech->GetConfig(), config);
    EXPECT_TRUE(speech->HasSavedState());
    EXPECT_FALSE(speech->UsesScript());
    EXPECT_EQ(speech->m_currentSpeechVariant, NameString("Kid")) << "the configuration's variant";
    EXPECT_TRUE(speech->GetSpeechTags().IsEmpty()) << "added with the host";
    // Vector equality compares element by element, so the order of the ids is checked along with
    // their values.
    const std::vector<i32> events(speech->GetEventIds().begin(), speech->GetEventIds().end());
    EXPECT_EQ(events, (std::vector<i32>{100, 102, 103, 106, 107, 0,   104, 108, 111, 105,
                                        113, 48,  114, 115, 116, 101, 117, 275, 276, 277}));
}

TEST(SpeechRecords, TheSavedStateIsTheVariantTheDialogueTagsAndTheUsedDialogues)
{
    std::vector<u32> flags;
    EXPECT_EQ(SpeechRecordKeys("DravonSpeechComponent", &flags),
              "Current Speech Variant|DialogueTags|LastUsedDialogues");
    // Matched by position with the names above: 0 belongs to "Current Speech Variant", 2 to each
    // of the other two.
    EXPECT_EQ(flags, (std::vector<u32>{0, 2, 2}));
    EXPECT_EQ(SpeechRecordKeys("DravonLastUsedDialogueEntry"), "Variants|Name");

    DravonSpeechComponentConfig config;
    DravonSpeechComponent saved(&config);
    saved.m_currentSpeechVariant = NameString("Kid");
    saved.m_dialogueTags.Add(NameString("Calm"));
    DravonLastUsedDialogueEntry used;
    used.m_name = NameString("Meet");
    used.m_variants.Add(NameString("B_1"));
    // The entry must exist before its fields can be filled through index 0.
    saved.m_lastUsedDialogues.SetSize(1);
    saved.m_lastUsedDialogues[0].m_name = used.m_name;
    saved.m_lastUsedDialogues[0].m_variants.Assign(used.m_variants);
    saved.ShutUp();

    Dynarray<u8> image;
    ASSERT_TRUE(saved.SolidSerializeToImage(image, 0));
    // Nothing here gives this component or the shared configuration the values checked below, so
    // they must come from the image.
    DravonSpeechComponent loaded(&config);
    ASSERT_TRUE(loaded.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.Size()), 0));
    EXPECT_EQ(loaded.m_currentSpeechVariant, NameString("Kid"));
    // A fatal size check, so that a failed load stops here instead of indexing an empty array.
    ASSERT_EQ(loaded.m_dialogueTags.Size(), 1);
    EXPECT_EQ(loaded.m_dialogueTags[0], NameString("Calm"));
    ASSERT_EQ(loaded.m_lastUsedDialogues.Size(), 1);
    EXPECT_EQ(loaded.m_lastUsedDialogues[0].m_name, NameString("Meet"));
    ASSERT_EQ(loaded.m_lastUsedDialogues[0].m_variants.Size(), 1);
    EXPECT_EQ(loaded.m_lastUsedDialogues[0].m_variants[0], NameString("B_1"));
}
} // namespace
