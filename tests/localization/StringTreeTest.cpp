/*
 * Checks the tree of string groups and its tie to the language tables, where a text is stored
 * under the full path of its string. Renaming, moving or removing a node must therefore carry or
 * clear its texts in the tables of all languages. The fixture builds Menu/Options with two strings
 * and an empty group Other, then sets texts in four languages; a test changes the tree through its
 * nodes and reads the tables back with Text. The XML test works on a root of its own, apart from
 * the manager's tree.
 */
#include "LocalizationTestFixture.h"
#include "localization/tree/GameString.h"
#include "localization/tree/GameStringGroup.h"
#include "reflection/xml/XMLObjectText.h"

using l10ntest::Language;
using l10ntest::Wide;

namespace
{
// Languages whose text the tree tests set at each key.
const char* const kEdited[] = {"Polish", "English", "Japanese", "Turkish"};

// Builds a text that names its own language and key, such as "[Polish] Menu/Options/Title", so a
// text that lands in the wrong table or under the wrong path is recognised. The characters are
// widened one by one, which is right for ASCII names only.
std::u16string TextFor(const char* language, const char* key)
{
    return u"[" + std::u16string(language, language + std::strlen(language)) + u"] " +
           std::u16string(key, key + std::strlen(key));
}
} // namespace

class StringTreeTest : public LocalizationTest
{
protected:
    void SetUp() override
    {
        LocalizationTest::SetUp();
        StringManager& manager = MakeManager(false);
        GameStringGroup* menu = manager.GetRootGroup()->AddGroup("Menu");
        m_options = menu->AddGroup("Options");
        m_title = m_options->AddString("Title");
        m_options->AddString("Volume");
        m_other = manager.GetRootGroup()->AddGroup("Other");
        // No language files are written in this fixture, so the texts set here are the ones the
        // tests start from.
        for (const char* key : {"Menu/Options/Title", "Menu/Options/Volume"})
        {
            for (const char* language : kEdited)
                manager.SetString(key, Language(language), TextFor(language, key).c_str());
        }
    }

    // The language must be one the manager knows, as the address from GetStringText is
    // dereferenced unchecked. A missing text comes back as u"<null>".
    std::u16string Text(const char* language, const char* key)
    {
        return Wide(*m_manager->GetStringText(key, Language(language)));
    }

    GameStringGroup* m_options = nullptr;
    GameString* m_title = nullptr;
    GameStringGroup* m_other = nullptr;
};

TEST_F(StringTreeTest, PathsJoinTheNamesFromTheTopGroup)
{
    EXPECT_STREQ(m_title->GetPath(), "Menu/Options/Title");
    // The top group has an empty path and adds no leading slash to the paths below it.
    EXPECT_STREQ(m_manager->GetRootGroup()->GetPath(), "");
    DynarraySafe<NameString> paths;
    m_manager->CollectStringNames("Menu", paths);
    ASSERT_EQ(paths.CurrentSize, 2);
    EXPECT_STREQ(paths[0].GetText(), "Menu/Options/Title");
    EXPECT_STREQ(paths[1].GetText(), "Menu/Options/Volume");
    // Emptied between the calls, so each count belongs to one call.
    paths.Free();
    m_manager->CollectStringNames("Menu/Options/Title", paths);
    ASSERT_EQ(paths.CurrentSize, 1);
    paths.Free();
    m_manager->CollectStringNames("Menu/Opt", paths);
    EXPECT_EQ(paths.CurrentSize, 0) << "the tree matches whole names";
    // Compares addresses: the manager hands out the node's own description, not a copy. A group
    // has none and gives null.
    EXPECT_EQ(m_manager->GetStringDescription("Menu/Options/Title"), &m_title->GetDescription());
    EXPECT_EQ(m_manager->GetStringDescription("Menu/Options"), nullptr);
}

TEST_F(StringTreeTest, CollectedPathsListAGroupsStringsBeforeItsSubgroups)
{
    GameStringGroup* path = m_other->AddGroup("path");
    path->AddString("a");
    // The subgroup is added between the two strings, so plain creation order would give a, s/c, b.
    // The expected a, b, s/c shows that strings keep their order and subgroups follow.
    path->AddGroup("s")->AddString("c");
    path->AddString("b");
    DynarraySafe<NameString> paths;
    m_manager->CollectStringNames("Other/path", paths);
    ASSERT_EQ(paths.CurrentSize, 3);
    EXPECT_STREQ(paths[0].GetText(), "Other/path/a");
    EXPECT_STREQ(paths[1].GetText(), "Other/path/b");
    EXPECT_STREQ(paths[2].GetText(), "Other/path/s/c");
}

TEST_F(StringTreeTest, RenamingAGroupMovesItsTextsInEveryLanguage)
{
    GameStringGroup* menu = m_manager->GetRootGroup()->FindGroup("Menu");
    ASSERT_TRUE(menu->RenameChild(*m_options, "Settings"));
    // The node itself survives the rename, so pointers to it and to its strings stay usable;
    // m_title reports its new path right away.
    EXPECT_EQ(menu->FindGroup("Settings"), m_options);
    EXPECT_EQ(menu->FindGroup("Options"), nullptr);
    EXPECT_STREQ(m_title->GetPath(), "Menu/Settings/Title");
    for (const char* language : kEdited)
    {
        // The expected text still names the old path because it was made before the rename, and a
        // move changes the key, not the content.
        EXPECT_EQ(Text(language, "Menu/Settings/Title"), TextFor(language, "Menu/Options/Title")) << language;
        EXPECT_EQ(Text(language, "Menu/Options/Title"), u"<null>") << language;
        EXPECT_EQ(Text(language, "Menu/Settings/Volume"), TextFor(language, "Menu/Options/Volume"));
    }
    EXPECT_EQ(Text("German", "Menu/Settings/Title"), u"<null>") << "no text before, none after";
    EXPECT_FALSE(menu->RenameChild(*m_other, "X")) << "not a child of Menu";
}

TEST_F(StringTreeTest, MovingAndRemovingAStringCarryItsTextsAcrossLanguages)
{
    ASSERT_TRUE(m_options->MoveChild(*m_title, *m_other));
    EXPECT_EQ(m_other->FindString("Title"), m_title);
    EXPECT_EQ(m_options->FindString("Title"), nullptr);
    for (const char* language : kEdited)
        EXPECT_EQ(Text(language, "Other/Title"), TextFor(language, "Menu/Options/Title")) << language;

    GameString* volume = m_options->FindString("Volume");
    ASSERT_TRUE(m_options->RemoveChild(*volume));
    EXPECT_EQ(m_options->FindString("Volume"), nullptr);
    for (const char* language : kEdited)
        EXPECT_EQ(Text(language, "Menu/Options/Volume"), u"<null>") << language;
    // Title already lives in Other after the move above, so this refusal is about source and
    // target being the same group, not about a foreign child.
    EXPECT_FALSE(m_other->MoveChild(*m_title, *m_other)) << "moving onto its own group";
}

TEST_F(StringTreeTest, LanguagePropertiesReadAndWriteTheTables)
{
    // A property named after a language writes that language's table at the string's current path,
    // turning the narrow text into UTF-16.
    ASSERT_TRUE(m_title->SetPropertyFromString("German", "Titel"));
    EXPECT_EQ(Text("German", "Menu/Options/Title"), u"Titel");
    EXPECT_STREQ(m_title->GetPropertyValueAsString("Id"), "Title");
    ASSERT_TRUE(m_title->SetPropertyFromString("Id", "Heading"));
    EXPECT_STREQ(m_title->GetPath(), "Menu/Options/Heading") << "the setter rebuilds the path";
}

TEST_F(StringTreeTest, TheTreeReadsBackFromItsXMLWithMapsAndOlderDescriptions)
{
    // "Old" carries its description fields directly on the string, the first "New" nests them in a
    // Description object, and both forms must load. The XML holds names only, so paths such as
    // "Menu/Old" are rebuilt on reading.
    const char* xml = R"(<GameStringGroup>
  <Properties ClassName="GameStringGroup">
    <Prop Name="Id" Value=""/>
    <Prop Name="Groups"><Entry><Properties ClassName="GameStringGroup"><Prop Name="Id" Value="Menu"/>
      <Prop Name="Strings">
        <Entry><Properties ClassName="GameString"><Prop Name="Id" Value="Old"/>
          <Prop Name="Speaker" Value="0"/><Prop Name="Notes" Value="kept"/>
          <Prop Name="AnimationPivotDrive" Value="2"/></Properties></Entry>
        <Entry><Properties ClassName="GameString"><Prop Name="Id" Value="New"/>
          <Prop Name="Description"><Properties ClassName="GameStringDescription">
            <Prop Name="Speaker" Value="3"/></Properties></Prop></Properties></Entry>
        <Entry><Properties ClassName="GameString"><Prop Name="Id" Value="New"/></Properties></Entry>
      </Prop></Properties></Entry></Prop>
  </Properties>
</GameStringGroup>)";
    GameStringGroup root;
    ASSERT_TRUE(XMLDeserializeFromText(root, xml, "tree"));
    GameStringGroup* menu = root.FindGroup("Menu");
    ASSERT_NE(menu, nullptr);
    GameString* old = menu->FindString("Old");
    ASSERT_NE(old, nullptr);
    EXPECT_STREQ(old->GetPath(), "Menu/Old");
    EXPECT_STREQ(old->GetDescription().Notes, "kept");
    EXPECT_EQ(old->GetDescription().AnimationPivotDrive, GameStringDescription::kPivotReverseSightDir);
    // The repeated name stays in the list, which is why there are 3 strings, while the lookup by
    // name returns the first. Its Speaker of 3 tells it from the second "New", which has no
    // description.
    ASSERT_EQ(menu->GetStrings().CurrentSize, 3);
    EXPECT_EQ(menu->FindString("New"), menu->GetStrings()[1]) << "a repeated name keeps the first";
    EXPECT_EQ(menu->FindString("New")->GetDescription().Speaker, 3u);
}
