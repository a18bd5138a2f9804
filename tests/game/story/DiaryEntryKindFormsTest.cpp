// Every entry kind through the state-snapshot form the diary is saved in:
// written and read back by class name in one list of entries.
#include "DiaryEntryKindsFixture.h"
#include "game/story/entries/DravonDiaryCharacterEntries.h"
#include "game/story/entries/DravonDiaryDwellerEntries.h"
#include "game/story/entries/DravonDiaryLeveledEntries.h"
#include "game/story/entries/DravonDiaryPlainTextEntries.h"
#include "game/story/entries/DravonDiaryScavengeEntries.h"
#include "game/story/entries/DravonDiaryTraumaEntries.h"
#include "game/story/entries/DravonDiaryVisitEntries.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "reflection/SerializationMode.h"

#include <string>

namespace
{
using namespace diarykindstest;

// Entries of any kind, saved by class name as the diary saves its own.
class DiaryKindsSnapshotList : public RTTIReflected<DiaryKindsSnapshotList, RTTIPolyBaseClass>
{
public:
    // Both lists in the test are plain locals, so nothing here has to create this class by its
    // name; only the entries inside it are made that way.
    static constexpr const char* kRTTIClassName = "DiaryKindsSnapshotList";
    static constexpr bool kRTTIInClassFactory = false;
    static void RegisterRTTI(RTTIClassBuilder<DiaryKindsSnapshotList>& builder)
    {
        // The array holds base-class pointers, so a reader cannot tell from the array's type which
        // kind to build. The class name stored with an entry settles that, and DravonDiaryEntry is
        // the common base named for the elements.
        builder.AddPolyPointerArray("Entries", &DiaryKindsSnapshotList::m_entries, "", "DravonDiaryEntry");
    }
    // Position i holds the entry made from kEveryKind[i], and the test relies on that match for
    // its casts and its failure messages.
    DynarrayOfPointers<DravonDiaryEntry> m_entries;
};

// The list's properties are described through this object, so it has to exist before the test
// writes or reads a list.
const RTTIRegistration<DiaryKindsSnapshotList> s_diaryKindsSnapshotListRegistration;

// The order matters: the test casts entry 0 to the plain-text class and entry 34 to the
// end-of-mourning class. A kind inserted in the middle shifts the later positions, while one added
// at the end leaves both casts valid.
constexpr const char* kEveryKind[] = {
    "DravonDiaryEntryPlainText",
    "DravonDiaryEntryQuest",
    "DravonDiaryEntryLocationVisited",
    "DravonDiaryEntryItemsStolen",
    "DravonDiaryEntryDwellerDied",
    "DravonDiaryEntryCharacterKilled",
    "DravonDiaryEntryCharacterJoinShelter",
    "DravonDiaryEntryCharacterEnterTrigger",
    "DravonDiaryEntryRequestFulfilled",
    "DravonDiaryEntryLateFromScavenge",
    "DravonDiaryEntryReturnedFromScavenge",
    "DravonDiaryEntryDwellerSickness",
    "DravonDiaryEntryDwellerWounded",
    "DravonDiaryEntryShelterHeatLevel",
    "DravonDiaryEntryCombat",
    "DravonDiaryEntryTraumaEffect",
    "DravonDiaryEntryTraumaDwellerLeftShelter",
    "DravonDiaryEntryDwellerHistory",
    "DravonDiaryEntryVisitor",
    "DravonDiaryEntryDwellerHungry",
    "DravonDiaryEntryPlainTextWithItems",
    "DravonDiaryEntryWarEnded",
    "DravonDiaryEntryDwellerForceCheerUp",
    "DravonDiaryEntryReturnFromVisit",
    "DravonDiaryEntryStimulantShortage",
    "DravonDiaryEntryBeatAndItemsStolen",
    "DravonDiaryEntryGroupCharacterKilled",
    "DravonDiaryEntryGroupWounded",
    "DravonDiaryEntryGroupSick",
    "DravonDiaryEntryGroupHungry",
    "DravonDiaryEntryDwellerSicknessNoEffect",
    "DravonDiaryEntryDwellerAngry",
    "DravonDiaryEntryChildNewHome",
    "DravonDiaryEntryDwellerMorale",
    "DravonDiaryEntryEndOfMourning",
    "DravonDiaryEntryShelterAttackedWithChildAlone",
    "DravonDiaryEntryChildLeftAlone",
    "DravonDiaryEntryChildLonely",
    "DravonDiaryEntryChildWorkHard",
    "DravonDiaryEntryDillema",
    "DravonDiarySpecialDwellerEnding",
    "DravonDiaryEntryStamp",
    "DravonDiaryLeveledParamEntry",
    "DravonDiaryGroupLeveledParamEntry",
};

// Sets every simple property of every level of `entry` away from its
// default, told apart by `seed`.
void FillSimpleProperties(DravonDiaryEntry& entry, u32 seed)
{
    // One address serves the whole walk, because going up a level changes the class description
    // and not the object.
    void* address = RTTIObjectAddress(&entry);
    // The walk starts at the entry's real class and follows GetBaseClass until it returns null, so
    // properties declared by base classes are filled as well.
    for (const RTTIClass* level = entry.GetRTTIClass(); level != nullptr; level = level->GetBaseClass())
    {
        for (const RTTIProperty* property : level->GetProperties())
        {
            // The value is built as text because the setter below takes text. An empty result
            // means the type is not handled here and the property keeps its value.
            const std::string text = [&]() -> std::string
            {
                switch (property->GetTypeCode())
                {
                case kTypeNameString:
                    // The property name is part of the value, so two string properties of one
                    // entry differ, and the seed makes the same property differ between entries.
                    return std::string("Name_") + property->GetName() + std::to_string(seed);
                case kTypeBool:
                    // A flag has just one value besides false, so the seed plays no part here.
                    return "1";
                case kTypeFloat:
                    return std::to_string(seed) + ".5";
                case kTypeUnsignedInt:
                    // Seeds start at 1, so the smallest number written is 3. An entry with seed 5
                    // gets 7 here and 5.5 in its float properties.
                    return std::to_string(seed + 2);
                default:
                    return "";
                }
            }();
            // A refused value is reported with its class and property, and the loop goes on, so
            // one run lists all the refusals.
            if (!text.empty())
                EXPECT_TRUE(level->SetPropertyFromString(address, property->GetName(), text.c_str()))
                    << entry.GetClassName() << "." << property->GetName();
        }
    }
}

// Adds to the item and name lists, which the text setter above is not used for. The casts also
// match classes derived from the ones named, and an entry with neither list is left as it was.
void FillLists(DravonDiaryEntry& entry)
{
    DravonSimpleItemListEntry item;
    item.m_name = NameString("Item_Bandage");
    item.m_index = 4;
    item.m_count = 3;
    DynarraySafe<DravonSimpleItemListEntry>* items = nullptr;
    if (auto* e = dynamic_cast<DravonDiaryEntryPlainTextWithItems*>(&entry))
        items = &e->m_items;
    else if (auto* e = dynamic_cast<DravonDiaryEntryReturnedFromScavenge*>(&entry))
        items = &e->m_items;
    else if (auto* e = dynamic_cast<DravonDiaryEntryTraumaDwellerLeftShelter*>(&entry))
        items = &e->m_items;
    else if (auto* e = dynamic_cast<DravonDiaryEntryReturnFromVisit*>(&entry))
        items = &e->m_items;
    else if (auto* e = dynamic_cast<DravonDiaryEntryDwellerAngry*>(&entry))
        items = &e->m_items;
    // Still null when no cast matched, which is normal for kinds that carry no items.
    if (items != nullptr)
        items->Add(item);

    DynarraySafe<NameString>* names = nullptr;
    if (auto* e = dynamic_cast<DravonDiaryEntryGroupCharacterKilled*>(&entry))
        names = &e->m_characterNames;
    else if (auto* e = dynamic_cast<DravonDiaryGroupLeveledParamEntry*>(&entry))
        names = &e->m_characterNames;
    if (names != nullptr)
    {
        names->Add(NameString(kKid));
        names->Add(NameString(kAdult));
    }
}

class DiaryEntryKindForms : public DiaryKindsTest
{
};

TEST_F(DiaryEntryKindForms, EveryKindReadsBackFromTheStateSnapshotByClassName)
{
    DiaryKindsSnapshotList written;
    u32 seed = 0;
    for (const char* className : kEveryKind)
    {
        DravonDiaryEntry* entry = CreateDravonDiaryEntry(className);
        ASSERT_NE(entry, nullptr) << className;
        // The increment comes first, so entry 0 gets seed 1 and entry 34 gets seed 35.
        FillSimpleProperties(*entry, ++seed);
        FillLists(*entry);
        // The seed ends at 44, the number of names in the table, so it fits the byte here and
        // stays below 60 as minutes.
        entry->m_dwellerGuid = Guid(static_cast<u8>(seed));
        entry->m_time.m_hours = 13;
        entry->m_time.m_minutes = seed;
        written.m_entries.Add(entry);
    }
    static_cast<DravonDiaryEntryPlainText*>(written.m_entries[0])->m_showInDayLog = true;
    // A static_cast is not checked at run time, so a shifted table would make the next line write
    // through the wrong type. This stops the test first.
    ASSERT_STREQ(kEveryKind[34], "DravonDiaryEntryEndOfMourning");
    static_cast<DravonDiaryEntryEndOfMourning*>(written.m_entries[34])->m_otherName = NameString(kKid);

    Dynarray<u8> image;
    ASSERT_TRUE(written.SolidSerializeToImage(image, kModeSkipFlagged));
    DiaryKindsSnapshotList read;
    // Reading goes into a fresh list and uses the same mode as writing, so what is found there
    // came from the image or from the entries' own defaults.
    ASSERT_TRUE(read.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.Size()), kModeSkipFlagged));

    // Both lists are indexed together below, so a differing length has to end the test here.
    ASSERT_EQ(read.m_entries.Size(), written.m_entries.Size());
    for (i32 i = 0; i < read.m_entries.Size(); ++i)
    {
        const DravonDiaryEntry* before = written.m_entries[i];
        const DravonDiaryEntry* after = read.m_entries[i];
        ASSERT_NE(after, nullptr) << kEveryKind[i];
        EXPECT_STREQ(after->GetClassName(), before->GetClassName());
        EXPECT_TRUE(
            after->GetRTTIClass()->PropertiesEqual(RTTIObjectAddress(before), RTTIObjectAddress(after)))
            << kEveryKind[i];
        EXPECT_EQ(after->m_eventGUID, before->m_eventGUID) << kEveryKind[i];
        EXPECT_EQ(after->GetEntryType(), before->GetEntryType()) << kEveryKind[i];
    }
    // What is not saved stays behind.
    EXPECT_FALSE(static_cast<const DravonDiaryEntryPlainText*>(read.m_entries[0])->m_showInDayLog);
    const auto* mourning = static_cast<const DravonDiaryEntryEndOfMourning*>(read.m_entries[34]);
    EXPECT_TRUE(mourning->m_otherName.IsEmpty());
    // The written entry still has its name, so the empty one read back shows that the field was
    // not saved, not that it was never set.
    EXPECT_FALSE(
        static_cast<const DravonDiaryEntryEndOfMourning*>(written.m_entries[34])->m_otherName.IsEmpty());
}
} // namespace
