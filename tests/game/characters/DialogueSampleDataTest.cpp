#include "game/characters/ScopedDialogueLibrary.h"
#include "support/BuiltDataFixture.h"
#include "support/SourcePaths.h"

#include "game/characters/DravonDialogueSystem.h"
#include "localization/tree/GameStringGroup.h"
#include "reflection/xml/XMLEntry.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

// The sample content's dialogues: what the data build packs into the common
// container is the library the sample string tree gives, and every line it
// holds has its English text.
namespace
{
// The sample master tree, read straight from its source.
bool ReadSampleStringTree(GameStringGroup& tree)
{
    TiXmlDocument document;
    if (!document.LoadFile(testsupport::SourcePath("data/localizations/L10n_QRB.xml").c_str()))
        return false;
    const TiXmlElement* level = document.RootElement()->FirstChildElement(kXMLPropertiesElement);
    for (const TiXmlElement* prop = level->FirstChildElement(kXMLPropElement); prop != nullptr;
         prop = prop->NextSiblingElement(kXMLPropElement))
    {
        if (std::string(prop->Attribute(kXMLNameAttribute)) == "RootGroup")
        {
            tree.XMLDeserialize(*prop, 0);
            return true;
        }
    }
    return false;
}

std::string DialogueSampleImage(DravonDialogueSystem& library)
{
    Dynarray<u8> bytes;
    EXPECT_TRUE(library.SolidSerializeToImage(bytes, DravonDialogueSystem::kFileMode));
    return std::string(reinterpret_cast<const char*>(bytes.Data), static_cast<size_t>(bytes.CurrentSize));
}

using DialogueSampleData = BuiltDataFixture;

void DialogueSampleWrite(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}
} // namespace

TEST_F(DialogueSampleData, TheBuiltCommonContainerHoldsTheLibraryOfTheSampleStrings)
{
    BuildAndMount(testsupport::DataSourceDir());
    const ScopedDialogueLibrary keep;
    DravonDialogueSystem& library = GetDravonDialogueSystem();
    ASSERT_TRUE(library.Load());

    GameStringGroup tree;
    ASSERT_TRUE(ReadSampleStringTree(tree));
    DravonDialogueSystem fromStrings;
    fromStrings.BuildFromGroup(&tree);
    EXPECT_EQ(DialogueSampleImage(library), DialogueSampleImage(fromStrings));

    // The sample's shapes: Meet of its own strings, Cheer of two variants.
    Dynarray<const DravonDialogueVariant*> found;
    library.FindVariants(NameString("Meet"), DynarraySafe<NameString>(), found);
    ASSERT_EQ(found.Size(), 1);
    EXPECT_EQ(found[0]->m_lines.Size(), 3);
    EXPECT_EQ(found[0]->m_roles.Size(), 3);
    library.FindVariants(NameString("Cheer"), DynarraySafe<NameString>(), found);
    ASSERT_EQ(found.Size(), 2);
    EXPECT_STREQ(found[0]->m_variantName.c_str(), "Sad_00");
    EXPECT_STREQ(found[1]->m_variantName.c_str(), "Sad_01");

    // Every line a conversation can speak has its English text.
    std::set<std::string> english;
    std::ifstream texts(testsupport::SourcePath("data/localizations/English.lang.txt"));
    for (std::string line; std::getline(texts, line);)
    {
        if (line.find('|') != std::string::npos)
            english.insert(line.substr(0, line.find('|')));
    }
    for (const DravonDialogue& dialogue : library.m_dialogues)
    {
        for (const DravonDialogueVariant& variant : dialogue.m_variants)
        {
            for (const DravonDialogueVariantLine& line : variant.m_lines)
                EXPECT_EQ(english.count(line.m_line.c_str()), 1u) << line.m_line.c_str();
        }
    }
}

TEST_F(DialogueSampleData, OnlyAMasterStringTreeGivesTheCommonContainerALibraryAndABrokenOneFailsTheBuild)
{
    // Without the master tree the common container holds no library file:
    // a container of other sources stays as they make it.
    const std::string sources = m_home.Path() + "/data";
    DialogueSampleWrite(sources + "/common/Notes.txt", "notes");
    BuildAndMount(sources);
    EXPECT_TRUE(FileSystem::Get().FileExists("Notes.txt", nullptr, "common"));
    EXPECT_FALSE(FileSystem::Get().FileExists(DravonDialogueSystem::GetFileName(), nullptr, "common"));

    // A master tree source that holds no tree fails the build, naming it.
    DialogueSampleWrite(sources + "/localizations/L10n_QRB.xml",
                        "<StringManager><Properties/></StringManager>");
    std::string error;
    EXPECT_FALSE(databuild::BuildData(sources, Output(), error));
    EXPECT_NE(error.find("L10n_QRB.xml"), std::string::npos) << error;
}
