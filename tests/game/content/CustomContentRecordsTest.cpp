/*
 * Checks the content record classes by themselves, without a manager or files. The kinds are made
 * through the class factory and compared with a table of tags and extensions, then copied, and
 * then written to a payload and read into another record. The fill functions give records
 * recognisable values, and ObjectsEqual compares the results. Members that are not keys do not
 * travel in a payload, so they are checked one by one: a copy carries them over, a read leaves
 * them alone.
 */
#include "game/config/CustomContentRecordFills.h"
#include "game/content/DravonCustomContentLocationPack.h"
#include "game/content/DravonCustomContentMod.h"
#include "reflection/ClassFactory.h"
#include "reflection/RTTIClass.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

// The player's content records: their identity, their copies, their
// creation by class name and their payloads (the solid form that fills
// their files).
namespace customcontentrecordstest
{
using namespace customcontenttest;

DravonKeyValueNameString Location(const char* name, const char* version)
{
    DravonKeyValueNameString pair;
    pair.m_key.Set(name);
    pair.m_value.Set(version);
    return pair;
}

// The name has a letter outside ASCII, so the wide text is tested with more than plain characters.
// The workshop members are left to the caller, as they are not part of the payload.
void FillDweller(DravonCustomContentDweller& dweller)
{
    SetName(dweller, u"Ir\u00e8ne");
    dweller.m_gender = 1;
    dweller.m_patternName.Set("Steady");
    dweller.m_templateName.Set("Characters/DwellerEntity");
    dweller.m_portraitTextureData.m_textureName.Set("Portraits/irene.jpg");
    dweller.m_portraitTextureData.m_textureTileData = Vector(0.0f, 1.0f, 2.0f, 2.0f);
    dweller.m_portraitEyesClosedTextureData.m_textureName.Set("Portraits/irene_closed.jpg");
}

void FillScenario(DravonCustomContentScenario& scenario)
{
    SetName(scenario, u"Cold river");
    scenario.m_warDurationInDays = 33;
    scenario.m_winterPowerEnum = 1;
    scenario.m_winterLengthEnum = 2;
    scenario.m_winterStartEnum = 1;
    scenario.m_difficulty = 1;
    scenario.m_dwellerIndexes.Add(0);
    // A negative index, so that the sign has to survive being written and read.
    scenario.m_dwellerIndexes.Add(-4);
    // Built only for the fresh identity it is given; the scenario keeps the GUID and not the
    // character.
    DravonCustomContentDweller custom;
    scenario.m_customDwellerGuids.Add(custom.m_contentGUID);
    scenario.m_locationList.Add(Location("Warehouse", "A"));
    // An empty value next to a filled one shows that an entry keeps its place even when half of it
    // is empty.
    scenario.m_locationList.Add(Location("Ruins", ""));
}

// Each kind's class name, tag and extension.
struct KindCase
{
    const char* className;
    u32 tag;
    const char* extension;
};

// Both workshop kinds use the extension "dat", so the extension cannot tell them apart and the tag
// has to.
const KindCase kKinds[] = {
    {"DravonCustomContentDweller", 0xDEEDEE00u, "chr"},
    {"DravonCustomContentScenario", 0xBEEFDEE1u, "scn"},
    {"DravonCustomContentLocationPack", 0xFEEDDEE0u, "lpk"},
    {"DravonCustomContentMod", 0xCEECEE00u, "mod"},
    {"DravonCustomContentWorkshopDweller", 0xDFEDFE00u, "dat"},
    {"DravonCustomContentWorkshopScenario", 0xFFEFFE00u, "dat"},
};

// The workshop kinds answer the same two questions without the base.
u32 TagOf(const RTTIPolyBaseClass& object)
{
    if (const auto* content = dynamic_cast<const DravonCustomContentBase*>(&object))
        return content->GetFileTag();
    if (const auto* dweller = dynamic_cast<const DravonCustomContentWorkshopDweller*>(&object))
        return dweller->GetFileTag();
    if (const auto* scenario = dynamic_cast<const DravonCustomContentWorkshopScenario*>(&object))
        return scenario->GetFileTag();
    // Zero is no kind's tag, so a class that none of the casts recognises fails the comparison
    // with the table.
    return 0;
}

const char* ExtensionOf(const RTTIPolyBaseClass& object)
{
    if (const auto* content = dynamic_cast<const DravonCustomContentBase*>(&object))
        return content->GetFileExtension();
    if (const auto* dweller = dynamic_cast<const DravonCustomContentWorkshopDweller*>(&object))
        return dweller->GetFileExtension();
    if (const auto* scenario = dynamic_cast<const DravonCustomContentWorkshopScenario*>(&object))
        return scenario->GetFileExtension();
    // Null differs from every extension in the table, so an unrecognised class fails here as well.
    return nullptr;
}

// Guards the link between class name, tag and extension. The tags are written into files, so
// changing one would make existing files unreadable as their kind.
TEST(CustomContentRecords, EachKindIsMadeByNameWithItsOwnTagButNotTheBase)
{
    LogCapture log;
    EXPECT_EQ(ClassFactory::Create("DravonCustomContentBase"), nullptr) << "the base is abstract";
    std::set<u32> tags;
    for (const KindCase& kind : kKinds)
    {
        SCOPED_TRACE(kind.className);
        // The factory hands over ownership, so the pointer is wrapped at once and freed even when
        // a check ends the test early.
        std::unique_ptr<RTTIPolyBaseClass> made(ClassFactory::Create(kind.className));
        ASSERT_NE(made, nullptr);
        EXPECT_STREQ(made->GetRTTIClass()->GetClassName(), kind.className);
        EXPECT_EQ(TagOf(*made), kind.tag);
        EXPECT_STREQ(ExtensionOf(*made), kind.extension);
        tags.insert(kind.tag);
        // No level of the record is versioned: its payload is its keys alone.
        for (const RTTIClass* level = made->GetRTTIClass(); level != nullptr; level = level->GetBaseClass())
            EXPECT_EQ(level->GetVersion(), 0u) << level->GetClassName();
    }
    // A set keeps equal values once, so two kinds sharing a tag would make it smaller than the
    // table.
    EXPECT_EQ(tags.size(), std::size(kKinds)) << "the tags tell the kinds apart";
}

// Construction makes a new identity, while copying and assigning take over the source's. A copy
// therefore counts as the same record when it is stored or looked up.
TEST(CustomContentRecords, NewContentHasItsOwnIdentityAndACopyKeepsIt)
{
    const DravonCustomContentDweller first;
    const DravonCustomContentDweller second;
    const DravonCustomContentScenario scenario;
    const DravonCustomContentLocationPack pack;
    EXPECT_FALSE(first.m_contentGUID == kNullGUID);
    EXPECT_FALSE(first.m_contentGUID == second.m_contentGUID);
    EXPECT_FALSE(scenario.m_contentGUID == pack.m_contentGUID);
    EXPECT_FALSE(first.m_fromWorkshop);
    EXPECT_EQ(first.m_workshopItemIndex, -1);

    DravonCustomContentDweller dweller;
    FillDweller(dweller);
    // The workshop members are set away from their defaults of false and -1, or a copy that forgot
    // them would go unnoticed.
    dweller.m_fromWorkshop = true;
    dweller.m_workshopItemIndex = 7;
    const DravonCustomContentDweller dwellerCopy(dweller);
    EXPECT_TRUE(ObjectsEqual(&dwellerCopy, &dweller));
    EXPECT_TRUE(dwellerCopy.m_contentGUID == dweller.m_contentGUID);
    EXPECT_TRUE(dwellerCopy.m_fromWorkshop);
    EXPECT_EQ(dwellerCopy.m_workshopItemIndex, 7);

    DravonCustomContentScenario filled;
    FillScenario(filled);
    DravonCustomContentScenario assigned;
    // The target already has an identity of its own from construction, and assignment must replace
    // it.
    assigned = filled;
    EXPECT_TRUE(ObjectsEqual(&assigned, &filled));
    EXPECT_TRUE(assigned.m_contentGUID == filled.m_contentGUID);

    DravonCustomContentLocationPack packWithPlaces;
    SetName(packWithPlaces, u"Map Pack 9");
    packWithPlaces.m_locationList.Add(Location("Boathouse", "B"));
    const DravonCustomContentLocationPack packCopy(packWithPlaces);
    EXPECT_TRUE(ObjectsEqual(&packCopy, &packWithPlaces));

    DravonCustomContentMod mod;
    mod.m_mod.m_key.Set("RiverMod");
    const DravonCustomContentMod modCopy(mod);
    // The mod's name is not a key, so it is compared directly here.
    EXPECT_EQ(modCopy.m_mod.m_key, mod.m_mod.m_key);
    EXPECT_TRUE(modCopy.m_contentGUID == mod.m_contentGUID);
}

// A payload read into a record replaces every key, the identity included;
// what is not a key stays the reader's.
TEST(CustomContentRecords, APayloadReplacesEveryKeyAndKeepsTheOtherMembers)
{
    // Pairs a filled record of each kind with a reader that holds values of its own, to show which
    // of them the payload replaces.
    DravonCustomContentDweller writtenDweller;
    FillDweller(writtenDweller);
    writtenDweller.m_fromWorkshop = true;
    writtenDweller.m_workshopItemIndex = 3;
    DravonCustomContentScenario writtenScenario;
    FillScenario(writtenScenario);
    DravonCustomContentLocationPack writtenPack;
    SetName(writtenPack, u"Map Pack 1");
    writtenPack.m_locationList.Add(Location("Warehouse", "A"));
    DravonCustomContentMod writtenMod;

    DravonCustomContentDweller readDweller;
    readDweller.m_workshopItemIndex = 12;
    DravonCustomContentScenario readScenario;
    // A left-over entry for the list check at the end: the payload brings 0 and -4, so the size
    // must be 2, where appending would give 3.
    readScenario.m_dwellerIndexes.Add(99);
    DravonCustomContentLocationPack readPack;
    DravonCustomContentMod readMod;
    readMod.m_mod.m_key.Set("Kept");

    const std::pair<DravonCustomContentBase*, DravonCustomContentBase*> pairs[] = {
        {&writtenDweller, &readDweller},
        {&writtenScenario, &readScenario},
        {&writtenPack, &readPack},
        {&writtenMod, &readMod},
    };
    for (const auto& [written, read] : pairs)
    {
        SCOPED_TRACE(written->GetRTTIClass()->GetClassName());
        Dynarray<u8> payload;
        ASSERT_TRUE(written->SolidSerializeToImage(payload, 0));
        // The two identities must differ beforehand, or finding them equal after the read would
        // prove nothing.
        ASSERT_FALSE(read->m_contentGUID == written->m_contentGUID);
        LogCapture log;
        ASSERT_TRUE(read->SolidDeserializeFromImage(payload.Data, static_cast<u32>(payload.Size()), 0))
            << log.All();
        EXPECT_TRUE(ObjectsEqual(read, written));
        EXPECT_TRUE(read->m_contentGUID == written->m_contentGUID);
    }
    EXPECT_FALSE(readDweller.m_fromWorkshop) << "not a key: the reader's own value";
    // The writer had 3 and the reader 12. Finding 12 shows that the item index was neither written
    // nor reset.
    EXPECT_EQ(readDweller.m_workshopItemIndex, 12);
    EXPECT_EQ(readScenario.m_dwellerIndexes.Size(), 2) << "a list is replaced, not appended to";
    EXPECT_EQ(readMod.m_mod.m_key, NameString("Kept"));
}

// A payload cut short is refused; the record may then hold part of it but
// never reads past the bytes.
TEST(CustomContentRecords, APayloadCutShortIsRefused)
{
    DravonCustomContentScenario written;
    FillScenario(written);
    Dynarray<u8> payload;
    ASSERT_TRUE(written.SolidSerializeToImage(payload, 0));
    // The cuts run from a single byte to all but the last one, so even a payload that lacks only
    // its final byte has to be refused.
    for (i32 cut : {1, 4, payload.Size() / 2, payload.Size() - 1})
    {
        SCOPED_TRACE(cut);
        // A new record for each cut, because a refused read may leave part of the payload behind.
        DravonCustomContentScenario read;
        LogCapture log;
        EXPECT_FALSE(read.SolidDeserializeFromImage(payload.Data, static_cast<u32>(cut), 0));
    }
}
} // namespace customcontentrecordstest
