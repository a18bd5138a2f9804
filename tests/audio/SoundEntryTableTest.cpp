/*
 * Drives the sound records through their reflection tables and through both stored forms, XML text
 * and a binary image. The helpers either read the sample table from the data folder or build small
 * XML tables in memory, and the tests then examine the loaded container by index, by name or
 * property by property. Loading sorts the entries and drops repeated names, and the load hooks
 * hold the container's lock, so order and locking are tested through the deserializers and those
 * hooks.
 */
#include "audio/SoundEntriesContainer.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "reflection/xml/XMLObjectText.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// The sound table as data: the records' property tables, the sample table
// read, written and read again, and the order a loaded table is put in.
namespace
{
// A file that can't be opened gives an empty string and no error here, so ReadSampleTable checks
// for empty text itself.
std::string ReadText(const std::filesystem::path& path)
{
    // Binary mode keeps the bytes as they are on disk, without newline translation.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

const std::filesystem::path kSoundsFolder = std::filesystem::path(testsupport::DataSourceDir()) / "sounds";

// The name goes into the attribute unescaped, so callers must keep quotes, ampersands and angle
// brackets out of it. std::to_string writes six decimals: 0.1f becomes 0.100000.
std::string EntryXML(const char* name, float volume)
{
    return std::string("<Entry><Properties ClassName=\"SoundEntry\"><Prop Name=\"Entry name\" Value=\"") +
           name + "\" /><Prop Name=\"Volume\" Value=\"" + std::to_string(volume) +
           "\" /></Properties></Entry>";
}

// Joins the entries in the order given, repeats included, so a test decides exactly what the
// loader meets first.
std::string TableXML(const std::vector<std::string>& entries)
{
    std::string text = "<SoundEntriesContainer><Properties ClassName=\"SoundEntriesContainer\">"
                       "<Prop Name=\"Sound entries\">";
    for (const std::string& entry : entries)
        text += entry;
    return text + "</Prop></Properties></SoundEntriesContainer>";
}

// Names come out in index order with their stored spelling, so one comparison checks content,
// order and letter case together.
std::vector<std::string> Names(const SoundEntriesContainer& container)
{
    std::vector<std::string> names;
    for (i32 i = 0; i < container.GetCount(); ++i)
        names.emplace_back(container.GetEntry(i)->Name.c_str());
    return names;
}

// Uses EXPECT because gtest's ASSERT macros need a function returning void. After a failure the
// caller still gets a table that is not null, though perhaps not filled.
std::unique_ptr<SoundEntriesContainer> ReadSampleTable()
{
    auto table = std::make_unique<SoundEntriesContainer>();
    const std::string text = ReadText(kSoundsFolder / "SoundTable.bin.xml");
    EXPECT_FALSE(text.empty());
    EXPECT_TRUE(XMLDeserializeFromText(*table, text.c_str(), "SoundTable.bin.xml"));
    return table;
}
} // namespace

TEST(SoundEntryRecords, PropertyTablesListTheirPropertiesInOrderWithTheirDefaultsAndHelp)
{
    struct Expected
    {
        const char* name;
        const char* defaultText; // null: not a simple value
    };
    // The position here is the expected property index, which the help text checks below also use:
    // 14 is the limit for the list, 15 the limit per emitter. A property inserted earlier in the
    // record shifts both numbers.
    const std::vector<Expected> entry = {
        {"Entry name", ""},
        {"Sound entries", nullptr},
        {"Volume", "1.000000"},
        {"Range min", "100.000000"},
        {"Range max", "100.000000"},
        {"Pitch", "1.000000"},
        {"Random delay", "5.000000"},
        {"Random delay var", "5.000000"},
        {"_2D", "0"},
        {"Loop", "0"},
        {"Important", "0"},
        {"True3D", "0"},
        {"Optimization", nullptr},
        {"Streaming", "0"},
        {"Played sounds limit", "0"},
        {"Played sounds emiter limit", "0"},
    };
    const RTTIClass* record = SoundEntry::GetStaticRTTIClass();
    ASSERT_NE(record->GetCreateFunction(), nullptr);
    // The create function hands back a bare address, which has to be converted to the record type
    // before the unique_ptr can own and delete it. The defaults are then read from this newly made
    // object.
    std::unique_ptr<SoundEntry> made(RTTIObjectFromAddress<SoundEntry>(record->GetCreateFunction()(nullptr)));
    ASSERT_NE(made, nullptr);
    const Dynarray<RTTIProperty*>& properties = record->GetProperties();
    // Must stop the test on a mismatch, since the loop below runs to the property count and
    // indexes the expected list with it.
    ASSERT_EQ(properties.Size(), static_cast<i32>(entry.size()));
    for (i32 i = 0; i < properties.Size(); ++i)
    {
        SCOPED_TRACE(entry[i].name);
        EXPECT_STREQ(properties[i]->GetName(), entry[i].name);
        // The two compound properties have no simple text to compare, so only their name and place
        // are checked.
        if (entry[i].defaultText != nullptr)
        {
            EXPECT_STREQ(record->GetPropertyValueAsString(RTTIObjectAddress(made.get()), entry[i].name),
                         entry[i].defaultText);
        }
    }
    EXPECT_EQ(properties[0]->GetFlags(), 0x10u) << "the entry's name is its title";
    EXPECT_EQ(properties[14]->GetHelpText(),
              std::string("Limit for sounds played at once, from this SoundEntrySoundList\n0 - no limit"));
    EXPECT_EQ(properties[15]->GetHelpText(),
              std::string("Limit for sounds played at once, from this "
                          "SoundEntrySoundList, for every emiter\n0 - no limit"));

    const RTTIClass* list = SoundEntrySoundList::GetStaticRTTIClass();
    const std::vector<std::string> listNames = {"Group", "Tags", "Sounds", "Remember last played sounds"};
    // Asserted because the loop and the help text check below use the fixed indices 0 to 3.
    ASSERT_EQ(list->GetProperties().Size(), 4);
    for (i32 i = 0; i < 4; ++i)
        EXPECT_EQ(list->GetProperties()[i]->GetName(), listNames[static_cast<size_t>(i)]);
    EXPECT_EQ(list->GetProperties()[3]->GetHelpText(),
              std::string("In random play, exclude n last played sounds per entity"));

    const RTTIClass* container = SoundEntriesContainer::GetStaticRTTIClass();
    ASSERT_EQ(container->GetProperties().Size(), 1);
    EXPECT_STREQ(container->GetProperties()[0]->GetName(), "Sound entries");
    // A class without a base takes the literal and passes. So each of the three must either be a
    // root or derive directly from RTTIPropertiesBase; any other base shows its own name and
    // fails.
    for (const RTTIClass* root : {record, list, container})
        EXPECT_STREQ(root->GetBaseClass() != nullptr ? root->GetBaseClass()->GetClassName()
                                                     : "RTTIPropertiesBase",
                     "RTTIPropertiesBase");
}

TEST(SoundEntryRecords, AListShowsItsTagsOrAllTags)
{
    const RTTIClass::DisplayTextFunction text =
        SoundEntrySoundList::GetStaticRTTIClass()->GetDisplayTextFunction();
    ASSERT_NE(text, nullptr);
    // A new list has no tags, and the display function must then write a placeholder, not an empty
    // text.
    SoundEntrySoundList list;
    char buffer[32];
    text(RTTIObjectAddress(&list), buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, "[All tags]");

    // Tags are shown in the order they were added with one space between them, not sorted: Wet
    // stays before Heavy.
    list.Tags.Add(NameString("Wet"));
    list.Tags.Add(NameString("Heavy"));
    text(RTTIObjectAddress(&list), buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, "Wet Heavy");
    // A short buffer is cut, still terminated.
    char small[6];
    // Six bytes leave room for five characters and the terminator, so the nine characters of "Wet
    // Heavy" end after the H.
    text(RTTIObjectAddress(&list), small, sizeof(small));
    EXPECT_STREQ(small, "Wet H");
}

TEST(SoundEntryTable, TheSampleTableReadWrittenAndReadAgainIsEqual)
{
    std::unique_ptr<SoundEntriesContainer> table = ReadSampleTable();
    const RTTIClass* record = SoundEntriesContainer::GetStaticRTTIClass();

    // Each stored form is read into a fresh container and compared with the original, so a value
    // lost in writing or reading shows up wherever it differs from the default.
    Dynarray<u8> image;
    ASSERT_TRUE(table->SolidSerializeToImage(image, 0));
    SoundEntriesContainer fromSolid;
    ASSERT_TRUE(fromSolid.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.Size()), 0));
    EXPECT_TRUE(record->PropertiesEqual(RTTIObjectAddress(table.get()), RTTIObjectAddress(&fromSolid)));

    Dynarray<char> text;
    ASSERT_TRUE(XMLSerializeToText(*table, text));
    SoundEntriesContainer fromXML;
    ASSERT_TRUE(XMLDeserializeFromText(fromXML, text.Data, "written"));
    EXPECT_TRUE(record->PropertiesEqual(RTTIObjectAddress(table.get()), RTTIObjectAddress(&fromXML)));

    // A changed value is seen: the comparison is not vacuous.
    SoundEntry* changed = const_cast<SoundEntry*>(fromXML.GetEntry(0));
    changed->Lists[0].RememberLastPlayed += 1;
    EXPECT_FALSE(record->PropertiesEqual(RTTIObjectAddress(table.get()), RTTIObjectAddress(&fromXML)));
}

TEST(SoundEntryTable, TheSampleTableHoldsTheEntriesTheGameAndItsScenesPlay)
{
    std::unique_ptr<SoundEntriesContainer> table = ReadSampleTable();
    // Both the set of names and their order are fixed, so an entry added to the sample table has
    // to be added here at its sorted place. Letter case is ignored in that order and a prefix
    // comes first: RADIO stands before Radio_Noise, and Weapons_SniperShot before
    // Weapons_SniperShot3D.
    EXPECT_EQ(Names(*table), (std::vector<std::string>{"Ambient_Generator",
                                                       "Ambient_Generator_Night",
                                                       "Ambient_SHELTER",
                                                       "Ambient_ZK2_DIlemaUI",
                                                       "Ambient_ZK2_RadioAmbient",
                                                       "CloseCombat",
                                                       "Music_GuitarRiverSong",
                                                       "Music_Theme",
                                                       "RADIO",
                                                       "Radio_Noise",
                                                       "SFX_StoveFire",
                                                       "Step_Concrete",
                                                       "UI_BackpackWindowPopUp",
                                                       "UI_ButtonDrop",
                                                       "UI_ButtonTake",
                                                       "UI_CharBioPopup",
                                                       "UI_Click",
                                                       "UI_Exit",
                                                       "UI_InventoryExit",
                                                       "UI_LogDay",
                                                       "UI_LogStory",
                                                       "UI_MainMenuTitlesClick",
                                                       "UI_MainMenuTitlesHover",
                                                       "UI_MapMenuHover",
                                                       "UI_OurThingsMenu",
                                                       "UI_SelectDweller",
                                                       "UI_TimeWarningAlert",
                                                       "UI_TradeMenuAppears",
                                                       "UI_TradeRefused",
                                                       "UI_VisitorMenuAppears",
                                                       "UI_WindowPop",
                                                       "UI_WorkshopExit",
                                                       "UI_WorkshopItemNotPlaced",
                                                       "UI_WorkshopMenu",
                                                       "UI_Wrong",
                                                       "Weapons_CarbineShot",
                                                       "Weapons_SniperShot",
                                                       "Weapons_SniperShot3D"}));

    // Asked for in lower case on purpose, while the table spells it Ambient_Generator.
    const SoundEntry* hum = table->Find("ambient_generator");
    ASSERT_NE(hum, nullptr);
    EXPECT_TRUE(hum->Loop);
    EXPECT_TRUE(hum->True3D);
    EXPECT_FALSE(hum->Is2D);
    const SoundEntry* step = table->Find("Step_Concrete");
    ASSERT_NE(step, nullptr);
    ASSERT_EQ(step->Lists.Size(), 1);
    EXPECT_EQ(step->Lists[0].Sounds.Size(), 4);
    // With the last two of four sounds excluded, random play still has two left to choose from.
    EXPECT_EQ(step->Lists[0].RememberLastPlayed, 2u);
    // A fight is heard where it stands, once per fight.
    const SoundEntry* fight = table->Find("CloseCombat");
    ASSERT_NE(fight, nullptr);
    EXPECT_FALSE(fight->Loop);
    EXPECT_FALSE(fight->Is2D);
    // Shots are heard where they fall; a sniper's shot with nowhere to fall
    // is heard from nowhere in particular.
    for (const char* shot : {"Weapons_CarbineShot", "Weapons_SniperShot"})
    {
        const SoundEntry* placed = table->Find(shot);
        ASSERT_NE(placed, nullptr) << shot;
        EXPECT_FALSE(placed->Loop) << shot;
        EXPECT_FALSE(placed->Is2D) << shot;
    }
    const SoundEntry* unplaced = table->Find("Weapons_SniperShot3D");
    ASSERT_NE(unplaced, nullptr);
    EXPECT_TRUE(unplaced->Is2D);
    const SoundEntry* music = table->Find("Music_Theme");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->Streaming);
    EXPECT_TRUE(music->Is2D);
    for (const char* ui : {"UI_Click", "UI_WindowPop", "UI_Wrong"})
    {
        const SoundEntry* click = table->Find(ui);
        ASSERT_NE(click, nullptr) << ui;
        EXPECT_TRUE(click->Is2D) << ui;
        EXPECT_TRUE(click->True3D) << ui << ": not a scene sound, so the scene's zoom leaves it alone";
    }

    // Every sound the table names is made by the data build from a score.
    for (i32 i = 0; i < table->GetCount(); ++i)
    {
        for (const SoundEntrySoundList& list : table->GetEntry(i)->Lists)
        {
            // A sound is stored by name without the extension, so ".score" is appended to find its
            // source. EXPECT lets a single run report all the missing scores.
            for (const NameString& sound : list.Sounds)
                EXPECT_TRUE(std::filesystem::exists(kSoundsFolder / (std::string(sound.c_str()) + ".score")))
                    << sound.c_str();
        }
    }
}

TEST(SoundEntryTable, ALoadedTableIsSortedAndKeepsTheFirstOfEqualNames)
{
    // Has to exist before the load, because the messages about repeated names are logged while the
    // table is being read.
    LogCapture log;
    SoundEntriesContainer table;
    // Three spellings of one name carry different volumes, so the volume tells which of them
    // survived. Of the seven elements four remain: WIND and wind are dropped as repeats of Wind,
    // and the one marked Empty adds no entry.
    const std::string text = TableXML(
        {EntryXML("Wind", 0.1f), EntryXML("a_step", 0.2f), EntryXML("WIND", 0.3f), EntryXML("Alarm", 0.4f),
         EntryXML("[door]", 0.5f), EntryXML("wind", 0.6f), "<Entry Empty=\"1\" />"});
    ASSERT_TRUE(XMLDeserializeFromText(table, text.c_str(), "unsorted"));

    // Lower-cased both sides: '_' (0x5F) sorts after '[' (0x5B) and before letters.
    EXPECT_EQ(Names(table), (std::vector<std::string>{"[door]", "a_step", "Alarm", "Wind"}));
    const SoundEntry* wind = table.Find("wind");
    ASSERT_NE(wind, nullptr);
    EXPECT_FLOAT_EQ(wind->Volume, 0.1f) << "the first in the file stays";
    // The message carries the spelling of the rejected entry, which shows that the second and
    // third were refused, once each.
    EXPECT_EQ(log.Count("Attempt to add sound entry with already existing name WIND !!!"), 1);
    EXPECT_EQ(log.Count("Attempt to add sound entry with already existing name wind !!!"), 1);
    // Finds the other survivors, two of them in a letter case other than the stored one, so lookup
    // and sorting must agree on how names compare.
    for (const char* name : {"[door]", "A_STEP", "alarm"})
        EXPECT_NE(table.Find(name), nullptr) << name;

    // The same through the binary form: a table written unsorted reads sorted.
    Dynarray<u8> image;
    ASSERT_TRUE(table.SolidSerializeToImage(image, 0));
    SoundEntriesContainer again;
    ASSERT_TRUE(again.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.Size()), 0));
    EXPECT_EQ(Names(again), Names(table));
}

TEST(SoundEntryTable, LoadingHoldsTheLockThroughout)
{
    SoundEntriesContainer table;
    // Returns true when another thread is refused the lock. The probe needs its own thread because
    // the lock is recursive, and the thread that holds it would simply be let in again. The join
    // comes before the result is read, so there is no race on it.
    auto lockedElsewhere = [&table]
    {
        bool got = false;
        std::thread other(
            [&]
            {
                got = table.GetLock().try_lock();
                // A probe that got in must unlock on its own thread before it ends, or the lock
                // would stay taken for the rest of the test.
                if (got)
                    table.GetLock().unlock();
            });
        other.join();
        return !got;
    };
    // The two hooks work as a pair: this one returns with the lock still held, and
    // OnPostDeserialize lets it go. Both have to run on the same thread, because a mutex is
    // released by the thread that owns it.
    table.OnPreDeserialize(0);
    EXPECT_TRUE(lockedElsewhere());
    // Re-entrant: the loading thread itself still gets in.
    EXPECT_EQ(table.Find("anything"), nullptr);
    // Other threads stay shut out until this call, so a load that ended without it would leave the
    // table locked.
    table.OnPostDeserialize(0);
    EXPECT_FALSE(lockedElsewhere());
}
