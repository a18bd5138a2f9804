// The item template and the item entity in their stored forms: what each
// class version holds, what older files leave at the defaults, and the
// entity's level-by-level saved state; and which inventory it uses.
#include "filesystem/stream/FileReader.h"
#include "filesystem/stream/FileWriter.h"
#include "game/entities/DravonComponent.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/shelter/DravonGlobalState.h"
#include "reflection/RTTIClass.h"
#include "reflection/SerializationMode.h"
#include "reflection/SolidStream.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
NameString N(const char* text)
{
    return NameString(text);
}

// T's class level as a writer of `version` had it: the same members, the
// keys of that version only. Entered in the class registry under a name of
// its own while it lives.
template <class T> struct WrittenAtVersion
{
    // The record is named and registered first, then gets its version, and then T enters the keys
    // that this version knows. With version 3 the name is T's own followed by "WrittenAtVersion3",
    // so it does not collide with T's real record or with that of another version.
    explicit WrittenAtVersion(u32 version)
    {
        m_name = std::string(T::kRTTIClassName) + "WrittenAtVersion" + std::to_string(version);
        m_record.Register(m_name.c_str(), kRootBaseClassName);
        RTTIClassBuilder<T> builder(&m_record);
        builder.SetVersion(version);
        T::RegisterKeys(builder, version);
    }
    // The registry was given the record that lives inside this object, so the entry has to go
    // before the members are destroyed. A destructor's body runs ahead of that.
    ~WrittenAtVersion() { RTTIClassRegistry::GetInstance().RemoveClass(&m_record); }
    // A copy would hold a record that was never registered, and its destructor would still try to
    // remove it.
    WrittenAtVersion(const WrittenAtVersion&) = delete;
    WrittenAtVersion& operator=(const WrittenAtVersion&) = delete;

    // The level's payload of `object`.
    std::vector<u8> Payload(const T& object) const
    {
        const void* address = RTTIObjectAddress(&object);
        // Measuring and writing use the same record, address and mode, so the buffer is exactly as
        // large as the payload. An overflow below would mean that the two disagree about the size.
        const u32 size = m_record.MeasureSolidProperties(address, kModeThisLevelOnly);
        std::vector<u8> bytes(size);
        SolidWriter writer(bytes.data(), size, kModeThisLevelOnly);
        m_record.SolidSerializeProperties(writer, address);
        EXPECT_FALSE(writer.HasOverflowed());
        return bytes;
    }

    // Declared before m_record and so destroyed after it: the characters handed to Register stay
    // valid for as long as the record exists.
    std::string m_name;
    RTTIClass m_record;
};

// Reads a level payload into `object` with the class's own record.
template <class T> bool ReadLevel(const std::vector<u8>& bytes, T& object)
{
    // The mode has to match the one Payload writes with. Success needs two things, checked in this
    // order: the properties were read, and no byte is left over. A payload with an unread tail
    // therefore counts as a failure.
    SolidReader reader(bytes.data(), static_cast<u32>(bytes.size()), kModeThisLevelOnly);
    return T::GetStaticRTTIClass()->SolidDeserializeProperties(reader, RTTIObjectAddress(&object)) &&
           reader.GetRemaining() == 0;
}

// The values are chosen to differ from a fresh template, for example 6 slots against -1 and a loot
// fraction of 0.25 against 0.5. A property that was skipped in reading then shows up as its
// default.
void FillTemplate(DravonItemEntityTemplate& filled)
{
    filled.m_climbable = true;
    filled.m_inventorySlots = 6;
    filled.m_lootFractureOnScavenge = 0.25f;
    filled.m_itemActionBTreeName = N("StoveTree");
    DravonItemEntityEquipmentEntry knife;
    knife.m_name = N("Knife");
    filled.m_equipment.Add(knife);
    DravonItemEntityForcedParameterValueEntry hungry;
    hungry.m_parameterName = N("Hungry");
    hungry.m_parameterValue = 0.3f;
    filled.m_forcedParameters.Add(hungry);
    DravonItemWorkerModifierMultiplierEntry tired;
    tired.m_parameterName = N("Tired");
    tired.m_multiplier = 0.5f;
    filled.m_workerMultipliers.Add(tired);
}

// An item entity with a value in every property that some class version
// added, and in a few that every version has.
class FilledItemEntity : public DravonItemEntity
{
public:
    // The subclass adds no members and only fills inherited ones, so the object can be written
    // with a record made for DravonItemEntity.
    FilledItemEntity()
    {
        m_storyString = N("Letter");
        m_storyImage = N("Photo");
        m_alternateStoryItemIcon = true;
        m_maxUseCount = 3;
        m_useCount = 2;
        m_reqTag = N("Brave");
        m_addTagAfterUse = N("Calm");
        m_reqEventName = N("Fire");
        m_reqEventGroup = N("Town");
        m_daysAfterReqEvent = 4;
        m_eventOnUseName = N("Bell");
        m_eventOnUseGroup = N("Town");
        m_disabledEventName = N("Flood");
        m_disabledEventGroup = N("Town");
        m_storyHeritageId = N("Locket");
        m_storyHeritageTitle = N("Gran");
        m_storyHeritageTakableEvent = N("Found");
        m_storyStringRaw.Add(u16{'L'});
        // Passing true makes the lookup add the missing parameter. The list was empty, so the new
        // entry is number 0, which the next two lines rely on.
        FindParameterIndex(N("Hungry"), true);
        m_parameters[0].m_value = 0.4f;
        m_parameters[0].m_level = 2;
        m_excludedItems.Add(N("Cigarette"));
        m_equipmentContainer.m_slotCount = 5;
        // The stored lists get other names than the live list gets in the saved-state test, so the
        // two can be told apart after loading.
        m_equippedItemsStored.Add(N("Carbine"));
        m_equippedToolsStored.Add(N("Hammer"));
    }
};
} // namespace

TEST(ItemEntityForms, NewRecordsStartAsTheirEntriesDefineThem)
{
    EXPECT_EQ(DravonItemEntityEquipmentEntry().m_count, 1);
    EXPECT_EQ(DravonItemWorkerModifierMultiplierEntry().m_multiplier, 1.0f);
    EXPECT_TRUE(DravonItemParameterModifierEntry().m_turnedOn);
    DravonItemEntityTemplate fresh;
    EXPECT_EQ(fresh.m_inventorySlots, -1);
    EXPECT_EQ(fresh.m_lootFractureOnScavenge, 0.5f);
    EXPECT_TRUE(fresh.m_reservableItemActionBTree);
    DravonItemEntity entity;
    EXPECT_TRUE(entity.IsInGroups(DRAVON_GROUP_ITEM));
    EXPECT_TRUE(entity.IsInGroups(DRAVON_GROUP_GAMEENTITY));
    // The container points back to the very entity it is part of, so the owner is compared by
    // address.
    EXPECT_EQ(entity.GetEquipmentContainer().GetOwner(), &entity);
    EXPECT_EQ(entity.GetMaxUseCount(), -1);
    EXPECT_EQ(entity.GetMaxFuel(), 1.0f);
    EXPECT_TRUE(entity.IsAccessibleFromLeft() && entity.IsAccessibleFromRight());
}

TEST(ItemEntityForms, ATemplateOfEachVersionReadsBackWithTheNewerListsEmpty)
{
    DravonItemEntityTemplate filled;
    FillTemplate(filled);
    // The loop ends at the class's current version, so a newly added version is covered without a
    // change here. The expectations below still need a line for whatever that version adds.
    for (u32 version = 1; version <= DravonItemEntityTemplate::kClassVersion; ++version)
    {
        SCOPED_TRACE("class version " + std::to_string(version));
        WrittenAtVersion<DravonItemEntityTemplate> written(version);
        // A new object for each version: with a reused one, a list read in one pass could hide
        // that the next payload does not hold it.
        DravonItemEntityTemplate read;
        ASSERT_TRUE(ReadLevel(written.Payload(filled), read));
        EXPECT_TRUE(read.m_climbable);
        EXPECT_EQ(read.m_inventorySlots, 6);
        EXPECT_EQ(read.m_lootFractureOnScavenge, 0.25f);
        EXPECT_EQ(read.m_itemActionBTreeName, N("StoveTree"));
        ASSERT_EQ(read.m_equipment.Size(), 1);
        EXPECT_EQ(read.m_equipment[0].m_name, N("Knife"));
        // The version 1 payload has no keys for these two lists, so they stay empty in the object
        // read. From version 2 on, each brings back its one entry.
        EXPECT_EQ(read.m_forcedParameters.Size(), version >= 2 ? 1 : 0);
        EXPECT_EQ(read.m_workerMultipliers.Size(), version >= 2 ? 1 : 0);
    }
}

TEST(ItemEntityForms, AnEntityOfEachVersionKeepsTheDefaultsOfWhatCameLater)
{
    // One filled object serves all passes. Writing leaves it unchanged, so the passes differ only
    // in the keys that the record of each version holds.
    const FilledItemEntity filled;
    for (u32 version = 1; version <= DravonItemEntity::kClassVersion; ++version)
    {
        SCOPED_TRACE("class version " + std::to_string(version));
        WrittenAtVersion<DravonItemEntity> written(version);
        DravonItemEntity read;
        // The payload comes from the old version's record and is read with the current one, which
        // is the path an older file takes.
        ASSERT_TRUE(ReadLevel(written.Payload(filled), read));
        // What every version holds.
        EXPECT_EQ(read.GetStoryString(), N("Letter"));
        ASSERT_EQ(read.GetParameters().Size(), 1);
        EXPECT_EQ(read.GetParameters()[0].m_value, 0.4f);
        EXPECT_EQ(read.GetParameters()[0].m_level, 2);
        ASSERT_EQ(read.GetExcludedItems().Size(), 1);
        EXPECT_EQ(read.GetEquipmentContainer().m_slotCount, 5);
        // Version 2: the story string as wide text.
        EXPECT_EQ(read.GetStoryStringRaw().Size(), version >= 2 ? 1 : 0);
        // Version 3: the story image, the alternative icon and the use counts.
        EXPECT_EQ(read.GetStoryImage(), version >= 3 ? N("Photo") : NameString());
        EXPECT_EQ(read.UseAlternateStoryItemIcon(), version >= 3);
        // A version 2 payload leaves the limit at its default of -1 and the count at 0, while
        // version 3 brings the 3 and the 2 from the filled entity. The default matters here: a
        // limit of 0 would be another value than the one a new entity has.
        EXPECT_EQ(read.GetMaxUseCount(), version >= 3 ? 3 : -1);
        EXPECT_EQ(read.GetUseCount(), version >= 3 ? 2 : 0);
        // Version 4: the tag conditions.
        EXPECT_EQ(read.IsTagReq(), version >= 4);
        EXPECT_EQ(read.HasTagToAddAfterUsage(), version >= 4);
        // Version 5: the story-event conditions.
        EXPECT_EQ(read.IsReqEvent(), version >= 5);
        EXPECT_EQ(read.IsEventOnUse(), version >= 5);
        // The number of days arrives with the names of the required event, so an entity from
        // before version 5 has neither the condition nor a waiting time.
        EXPECT_EQ(read.GetDaysAfterReqEvent(), version >= 5 ? 4 : 0);
        // Version 6: the disabled event and the heritage record.
        EXPECT_EQ(read.HasDisabledEvent(), version >= 6);
        EXPECT_EQ(read.GetStoryHeritageId(), version >= 6 ? N("Locket") : NameString());
        EXPECT_EQ(read.GetStoryHeritageTitle(), version >= 6 ? N("Gran") : NameString());
        EXPECT_EQ(read.GetStoryHeritageTakableEvent(), version >= 6 ? N("Found") : NameString());
    }
}

// Each half is also tried alone, because a check of the name only would pass the first and the
// last row.
TEST(ItemEntityForms, AStoryEventIsSetOnlyWithBothItsNameAndItsGroup)
{
    class Conditions : public DravonItemEntity
    {
    public:
        // The same pair goes into the required, the disabling and the on-use event, so each row of
        // the table tests all three predicates.
        Conditions(const char* name, const char* group)
        {
            m_reqEventName = N(name);
            m_reqEventGroup = N(group);
            m_disabledEventName = N(name);
            m_disabledEventGroup = N(group);
            m_eventOnUseName = N(name);
            m_eventOnUseGroup = N(group);
        }
    };
    const struct
    {
        const char* name;
        const char* group;
        bool set;
    } cases[] = {{"Fire", "Town", true}, {"Fire", "", false}, {"", "Town", false}, {"", "", false}};
    for (const auto& c : cases)
    {
        const Conditions entity(c.name, c.group);
        EXPECT_EQ(entity.IsReqEvent(), c.set) << c.name << "/" << c.group;
        EXPECT_EQ(entity.HasDisabledEvent(), c.set) << c.name << "/" << c.group;
        EXPECT_EQ(entity.IsEventOnUse(), c.set) << c.name << "/" << c.group;
    }
}

namespace
{
// Saving and loading go through a real file in a temporary home of the test's own. Bytes and
// Rewrite open the same file from outside the game's reader and writer, so that a test can damage
// it in between.
class ItemEntitySavedState : public ::testing::Test
{
protected:
    // The game's file classes get this path with one more slash in front, the standard streams get
    // it as it is.
    std::string Path() const { return m_home.Path() + "/item-entity.state"; }

    // Takes the base type so that plain game entities can be written too. An item entity passed
    // here still writes its item level, since the call goes to the object's real class. The file
    // is committed only if the state was written completely.
    bool Write(DravonGameEntity& entity) const
    {
        FileWriter writer(("/" + Path()).c_str(), nullptr, nullptr, kFileFlagNone);
        return entity.WriteSavedState(writer) && writer.Commit();
    }
    // A file that did not open counts as a failed read, and the entity is then not touched.
    bool Read(DravonGameEntity& entity) const
    {
        FileReader reader(("/" + Path()).c_str(), nullptr, nullptr, 0);
        return reader.IsOpen() && entity.ReadSavedState(reader);
    }
    std::string Bytes() const
    {
        // Binary mode matters here and in Rewrite: a translated line end would change the bytes
        // and with them the offsets the tests count on.
        std::ifstream file(Path(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
    void Rewrite(const std::string& bytes) const
    {
        // Truncating drops the old contents, so that nothing of a longer earlier file stays behind
        // the new bytes.
        std::ofstream file(Path(), std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    testsupport::TempHome m_home;
};
} // namespace

namespace
{
// Does nothing on purpose: the test only needs a registered listener that it can find again after
// loading.
void ItemEntityFormsIgnoreChange(DravonComponent&, i32) {}
} // namespace

TEST_F(ItemEntitySavedState, BothLevelsComeBackAndTheStoredEquippedListsStayAsRead)
{
    FilledItemEntity saved;
    saved.AddTag(N("Resident"));
    // What is in hand now is not what the stored lists say.
    saved.GetEquippedItemsLive().Add(N("Knife"));
    ASSERT_TRUE(Write(saved));

    DravonItemEntity loaded;
    // The saved entity had a knife in hand and this one holds a shovel. Finding the shovel
    // afterwards shows that the list was neither loaded nor cleared.
    loaded.GetEquippedItemsLive().Add(N("Shovel"));
    auto* listener = new DravonComponent();
    loaded.GetEquipmentContainer().AddListener(listener, &ItemEntityFormsIgnoreChange);
    // Set before reading, like the listener: both belong to the container whose stored part the
    // read replaces, so a read that swapped the whole container would lose them.
    loaded.GetEquipmentContainer().SetIsDwellerInventory(true);
    ASSERT_TRUE(Read(loaded));
    // The tag is stored by the game entity's level and the heritage id by the item level, so these
    // two checks cover both.
    EXPECT_TRUE(loaded.HasTag("Resident"));
    EXPECT_EQ(loaded.GetStoryHeritageId(), N("Locket"));
    ASSERT_EQ(loaded.GetParameters().Size(), 1);
    EXPECT_EQ(loaded.GetParameters()[0].m_level, 2);
    ASSERT_EQ(loaded.GetEquippedItemsStored().Size(), 1);
    EXPECT_EQ(loaded.GetEquippedItemsStored()[0], N("Carbine"));
    ASSERT_EQ(loaded.GetEquippedToolsStored().Size(), 1);
    EXPECT_EQ(loaded.GetEquippedToolsStored()[0], N("Hammer"));
    // The live list is run-time state: reading leaves it alone.
    ASSERT_EQ(loaded.GetEquippedItemsLive().Size(), 1);
    EXPECT_EQ(loaded.GetEquippedItemsLive()[0], N("Shovel"));
    // The container's run-time fields stay the entity's own.
    EXPECT_EQ(loaded.GetEquipmentContainer().GetOwner(), &loaded);
    ASSERT_EQ(loaded.GetEquipmentContainer().GetListeners().Size(), 1);
    EXPECT_EQ(loaded.GetEquipmentContainer().GetListeners()[0].m_target.Get(), listener);
    EXPECT_TRUE(loaded.GetEquipmentContainer().IsDwellerInventory());
    // Gives up the reference the test has held since it created the listener, after the last check
    // that needs its address.
    listener->Release();
}

TEST_F(ItemEntitySavedState, ADamagedItemLevelLeavesThatLevelAsItWas)
{
    FilledItemEntity saved;
    saved.AddTag(N("Resident"));
    ASSERT_TRUE(Write(saved));
    std::string bytes = Bytes();
    // The last byte before the component count belongs to the item level's
    // payload: its CRC no longer fits.
    ASSERT_GT(bytes.size(), 8u);
    // The component count takes the last four bytes, so the fifth from the end is the payload's
    // last. In a file of 100 bytes the count is at 96 to 99 and the byte changed is number 95. An
    // exclusive or with a value other than zero changes the byte whatever it was.
    bytes[bytes.size() - 5] = static_cast<char>(bytes[bytes.size() - 5] ^ 0x5A);
    Rewrite(bytes);

    DravonItemEntity loaded;
    LogCapture log;
    // Levels are read one after the other and a failure does not undo the earlier ones. The entity
    // keeps the tag from the first level, and nothing of the damaged second level is taken over.
    EXPECT_FALSE(Read(loaded));
    EXPECT_TRUE(log.Contains("damaged item properties")) << log.All();
    EXPECT_TRUE(loaded.HasTag("Resident")) << "the game entity's level read before";
    EXPECT_TRUE(loaded.GetParameters().IsEmpty());
    EXPECT_EQ(loaded.GetStoryString(), NameString());
}

TEST_F(ItemEntitySavedState, AGameEntityStateIsNoItemState)
{
    // A plain game entity writes its own level only, so the file ends where the item entity looks
    // for its second one.
    DravonGameEntity plain;
    ASSERT_TRUE(Write(plain));
    DravonItemEntity loaded;
    LogCapture log;
    EXPECT_FALSE(Read(loaded)) << "the item level is missing";
    EXPECT_TRUE(log.Contains("Saved state of entity")) << log.All();
    EXPECT_TRUE(loaded.GetParameters().IsEmpty());
}

TEST(ItemEntityInventory, ADwellerAtHomeUsesTheSheltersStockAndEveryoneElseTheirOwn)
{
    DravonItemEntity dweller;
    // The group bit is added to the existing ones, since a plain assignment would take away the
    // item and game entity groups that every new item entity starts with.
    dweller.SetGroup(dweller.GetGroup() | DRAVON_GROUP_DWELLER);
    DravonItemEntity stove;
    DravonInventoryContainer& shelter = GetDravonGlobalState().GetGlobalInventory();
    // Addresses are compared here, as two different empty containers would look alike by their
    // contents.
    EXPECT_EQ(&dweller.GetInventoryContainer(), &shelter);
    EXPECT_EQ(&stove.GetInventoryContainer(), &stove.GetEquipmentContainer());
    // The same dweller gives another answer right after the switch: the container is chosen at
    // each call, so a caller must not keep the reference across a change between home and
    // scavenging.
    GetDravonGameDelegate().SetScavengeForTesting(true);
    EXPECT_EQ(&dweller.GetInventoryContainer(), &dweller.GetEquipmentContainer()) << "a scavenger carries its own";
    // The delegate is shared with the other tests. The check before this line is an EXPECT, so the
    // reset is reached even when it fails.
    GetDravonGameDelegate().SetScavengeForTesting(false);

    // The campaign state's Clear empties the shelter's stock.
    DravonItemElementConfig wood;
    wood.m_name = N("Wood");
    GetDravonItemConfig().GetEntries().Add(wood);
    shelter.AddItems(N("Wood"), 3);
    EXPECT_EQ(shelter.GetItemCount(N("Wood")), 3);
    GetDravonGlobalState().Clear();
    EXPECT_EQ(shelter.GetTotalItemCount(), 0);
    // Takes the last entry, which is where Add put the wood, and so leaves the other definitions
    // of the shared configuration alone.
    GetDravonItemConfig().GetEntries().RemoveAt(GetDravonItemConfig().GetEntries().Size() - 1);
}
