/*
 * Checks the class record of DravonPersonalInfo and the solid and XML forms made through it.
 * FillPersonalInfo moves the properties off their defaults, the configtest helpers write and read
 * a record through an RTTIClass, and DifferingProperties names what came back changed. Older data
 * is made by registering a second class record for the same C++ type, with a lower version and
 * that version's keys, and reading its bytes through the current record. The last test feeds in
 * cut and overstated bytes and expects a refusal and a log entry.
 */
#include "game/characters/DravonPersonalInfo.h"

#include "game/config/GameplayRecordForms.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "reflection/SerializationMode.h"
#include "reflection/SolidStream.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

// The personal-information record as files hold it: its class record, the
// solid form of the current class version, and data written by writers of
// the older versions.
namespace
{
// The record as a writer of `version` had it: the same members, the keys of
// that version only. Entered in the class registry under a name of its own
// while it lives.
struct PersonalInfoWrittenAt
{
    explicit PersonalInfoWrittenAt(u32 version)
        : m_name("DravonPersonalInfoWrittenAtVersion" + std::to_string(version))
    {
        // The class is registered before the builder gives the record its version and keys. The
        // version is part of the name, so records of two versions would not clash in the registry.
        m_record.Register(m_name.c_str(), kRootBaseClassName);
        RTTIClassBuilder<DravonPersonalInfo> builder(&m_record);
        builder.SetVersion(version);
        DravonPersonalInfo::RegisterKeys(builder, version);
    }
    // The registry knows the class by the address of m_record, which ends with this object, so the
    // entry has to be taken out here.
    ~PersonalInfoWrittenAt() { RTTIClassRegistry::GetInstance().RemoveClass(&m_record); }
    // A copy would hold a record at another address that was never registered, and its destructor
    // would still ask the registry to remove it.
    PersonalInfoWrittenAt(const PersonalInfoWrittenAt&) = delete;
    PersonalInfoWrittenAt& operator=(const PersonalInfoWrittenAt&) = delete;

    // Declared ahead of m_record, so the text is built before, and destroyed after, the record
    // registered under it.
    std::string m_name;
    RTTIClass m_record;
};

SimpleGUID GUIDOf(const char* text)
{
    SimpleGUID guid;
    guid.FromString(text);
    return guid;
}

// Every property away from its default.
void FillPersonalInfo(DravonPersonalInfo& info)
{
    info.m_name.Set("Dwellers/Orla/Name");
    info.m_localizedName.Set("Dwellers/Orla/Called");
    info.m_localizedProtectorName.Set("Dwellers/Orla/Guardian");
    info.m_skillsTxt.Set("Dwellers/Orla/Skills");
    info.m_deathNote.Set("Dwellers/Orla/Death");
    info.m_bio.Set("Dwellers/Orla/Bio");
    info.m_bioLogID.Set("Dwellers/Orla/BioLog");
    // True is the default here, so false is the value that shows a lost property.
    info.m_isMale = false;
    info.m_moraleEntity = 2;
    info.m_characterGUID = GUIDOf("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9");
    info.m_groupTags.Add(NameString("Adult"));
    info.m_groupTags.Add(NameString("Cook"));
    info.m_protectorsGUIDs.Add(GUIDOf("11111111-2222-3333-4444-555555555555"));
    info.m_childGUID = GUIDOf("66666666-7777-8888-9999-AAAAAAAAAAAA");
    info.m_isKid = true;
    // U+0141 does not fit in one byte, so a form that cut the units down to 8 bits would read back
    // a different name.
    for (unichar unit : std::u16string(u"Orla \u0141ukasz"))
    {
        info.m_customName.Add(unit);
    }
    info.m_portraitTextureName.Set("Portraits/Orla");
    info.m_portraitEyesClosedTextureName.Set("Portraits/OrlaBlink");
    info.m_portraitTextureTileData = Vector(0.25f, 0.5f, 0.125f, 0.75f);
}

const RTTIClass& PersonalInfoRecord()
{
    return *DravonPersonalInfo::GetStaticRTTIClass();
}

// Names of the properties whose values differ.
std::string DifferingProperties(const DravonPersonalInfo& a, const DravonPersonalInfo& b)
{
    std::string names;
    // Walks the current class record, so the names come out in its property order, and a member
    // without a property there is not compared.
    for (const RTTIProperty* property : PersonalInfoRecord().GetProperties())
    {
        if (!property->Equals(RTTIObjectAddress(&a), RTTIObjectAddress(&b)))
        {
            // A space follows each name, the last one too: if just IsKid differs the result is
            // "IsKid ", and equal records give an empty string. Expected texts need the same
            // trailing space.
            names += std::string(property->GetName()) + " ";
        }
    }
    return names;
}
} // namespace

TEST(PersonalInfoForms, TheClassRecordListsThePropertiesInFileOrderWithFlagsAndVersions)
{
    const RTTIClass& record = PersonalInfoRecord();
    EXPECT_STREQ(record.GetClassName(), "DravonPersonalInfo");
    // A root record: its base is "RTTIPropertiesBase", which has no record.
    static_assert(std::is_same_v<DravonPersonalInfo::Base, RTTIPropertiesBase>);
    EXPECT_EQ(record.GetBaseClass(), nullptr);
    EXPECT_EQ(record.GetVersion(), 3u);
    EXPECT_NE(record.GetCreateFunction(), nullptr);

    struct Expected
    {
        const char* m_name;
        u32 m_typeCode;
        u32 m_flags;
        u32 m_sinceVersion;
    };
    // Compared by index, so the order of the rows matters as much as their content. A later
    // property stands where the file has it and not at the end: CustomName is second although it
    // came with version 2.
    const Expected expected[] = {
        {"Name", kTypeNameString, 0, 1},
        {"CustomName", kTypeArray, 0, 2},
        {"LocalizedName", kTypeNameString, 0, 1},
        {"LocalizedProtectorName", kTypeNameString, 0, 3},
        {"SkillsTxt", kTypeNameString, 0, 1},
        {"DeathNote", kTypeNameString, 0, 1},
        {"Bio", kTypeNameString, 0, 1},
        {"BioLogID", kTypeNameString, 0, 1},
        {"PortraitTextureName", kTypeNameString, 0x800, 1},
        {"PortraitEyesClosedTextureName", kTypeNameString, 0, 1},
        {"PortraitTextureTileData", kTypeVector, 0, 1},
        {"IsMale", kTypeBool, 0, 1},
        {"MoraleEntity", kTypeUnsignedInt, 0, 1},
        {"Character GUID", kTypeGUID, 0x2, 1},
        {"GroupTags", kTypeArray, 0, 1},
        {"ProtectorsGUIDs", kTypeArray, 0, 3},
        {"ChildGUID", kTypeGUID, 0, 3},
        {"IsKid", kTypeBool, 0, 3},
    };
    const Dynarray<RTTIProperty*>& properties = record.GetProperties();
    // Has to end the test on a mismatch, since the loop indexes the expected rows by the record's
    // own count.
    ASSERT_EQ(properties.Size(), static_cast<i32>(std::size(expected)));
    for (i32 i = 0; i < properties.Size(); ++i)
    {
        const Expected& want = expected[i];
        EXPECT_STREQ(properties[i]->GetName(), want.m_name) << i;
        EXPECT_EQ(properties[i]->GetTypeCode(), want.m_typeCode) << want.m_name;
        EXPECT_EQ(properties[i]->GetFlags(), want.m_flags) << want.m_name;
        EXPECT_EQ(properties[i]->GetSinceVersion(), want.m_sinceVersion) << want.m_name;
    }
    // The extra data comes back without a type; the cast fits this property, whose extra data is a
    // folder name.
    const auto* folder = static_cast<const char*>(record.FindProperty("PortraitTextureName")->GetExtraData());
    ASSERT_NE(folder, nullptr);
    EXPECT_STREQ(folder, "Textures");

    // The factory builds the defaults.
    alignas(DravonPersonalInfo) unsigned char storage[sizeof(DravonPersonalInfo)];
    // The factory builds the object in memory that the caller supplies, hence the aligned buffer
    // here and the explicit destructor call, not a delete, at the end.
    void* created = record.GetCreateFunction()(storage);
    ASSERT_NE(created, nullptr);
    DravonPersonalInfo* made = RTTIObjectFromAddress<DravonPersonalInfo>(created);
    const DravonPersonalInfo constructed;
    EXPECT_EQ(DifferingProperties(*made, constructed), "");
    made->~DravonPersonalInfo();
}

TEST(PersonalInfoForms, ANewRecordHoldsTheUnfilledDefaults)
{
    const DravonPersonalInfo info;
    EXPECT_STREQ(info.m_name.c_str(), "INVALID");
    EXPECT_STREQ(info.m_skillsTxt.c_str(), "NONE");
    EXPECT_STREQ(info.m_bio.c_str(), DravonPersonalInfo::kUnfilledBio);
    // The comparison above is with the constant itself and would also hold if that were empty.
    EXPECT_GT(std::strlen(DravonPersonalInfo::kUnfilledBio), 0u);
    EXPECT_TRUE(info.m_isMale);
    EXPECT_FALSE(info.m_isKid);
    EXPECT_EQ(info.m_moraleEntity, 0u);
    EXPECT_TRUE(info.m_characterGUID.IsNull());
    EXPECT_TRUE(info.m_childGUID.IsNull());
    for (const NameString* empty :
         {&info.m_localizedName, &info.m_localizedProtectorName, &info.m_deathNote, &info.m_bioLogID,
          &info.m_portraitTextureName, &info.m_portraitEyesClosedTextureName})
    {
        EXPECT_TRUE(empty->IsEmpty());
    }
    EXPECT_TRUE(info.m_groupTags.IsEmpty());
    EXPECT_TRUE(info.m_protectorsGUIDs.IsEmpty());
    EXPECT_TRUE(info.m_customName.IsEmpty());
    EXPECT_EQ(info.GetPortraitTextureTileData(), Vector(0, 0, 0, 0));
}

TEST(PersonalInfoForms, ARecordOfTheCurrentVersionReadsBackEqualInBothForms)
{
    DravonPersonalInfo written;
    FillPersonalInfo(written);
    const std::vector<u8> bytes = configtest::SolidBytes(PersonalInfoRecord(), RTTIObjectAddress(&written));
    ASSERT_FALSE(bytes.empty());
    // A versioned record starts with its level marker and version.
    ASSERT_GE(bytes.size(), 8u);
    // Both are little-endian 32-bit values: bytes 0 to 3 hold the marker, bytes 4 to 7 the
    // version.
    EXPECT_EQ(LoadLE32(bytes.data()), kSolidLevelMarker);
    EXPECT_EQ(LoadLE32(bytes.data() + 4), 3u);

    DravonPersonalInfo read;
    ASSERT_TRUE(configtest::ReadSolidBytes(PersonalInfoRecord(), bytes, RTTIObjectAddress(&read)));
    EXPECT_EQ(DifferingProperties(written, read), "");
    // The class record's own comparison has to agree with the one made property by property.
    EXPECT_TRUE(PersonalInfoRecord().PropertiesEqual(RTTIObjectAddress(&written), RTTIObjectAddress(&read)));

    DravonPersonalInfo fromXML;
    configtest::XMLCopy(PersonalInfoRecord(), RTTIObjectAddress(&written), RTTIObjectAddress(&fromXML));
    EXPECT_EQ(DifferingProperties(written, fromXML), "");
}

TEST(PersonalInfoForms, DataOfOlderVersionsLeavesTheLaterPropertiesAtTheirDefaults)
{
    struct Case
    {
        u32 m_version;
        // The properties that version lacks, which keep the defaults.
        std::string m_defaulted;
    };
    // Follows from the version each property came with: CustomName from 2, the other four from 3.
    // Data of version 2 still has the custom name, data of version 1 lacks all five.
    const Case cases[] = {
        {2, "LocalizedProtectorName ProtectorsGUIDs ChildGUID IsKid "},
        {1, "CustomName LocalizedProtectorName ProtectorsGUIDs ChildGUID IsKid "},
    };
    DravonPersonalInfo written;
    FillPersonalInfo(written);
    for (const Case& c : cases)
    {
        SCOPED_TRACE("version " + std::to_string(c.m_version));
        // Lives for one case, so its class is out of the registry before the next version's is
        // entered.
        const PersonalInfoWrittenAt old(c.m_version);
        const std::vector<u8> bytes = configtest::SolidBytes(old.m_record, RTTIObjectAddress(&written));
        ASSERT_GE(bytes.size(), 8u);
        EXPECT_EQ(LoadLE32(bytes.data() + 4), c.m_version);

        DravonPersonalInfo read;
        // Read through the current record and not through old.m_record; the version stored in the
        // bytes is what tells the reader which properties to expect.
        ASSERT_TRUE(configtest::ReadSolidBytes(PersonalInfoRecord(), bytes, RTTIObjectAddress(&read)));
        EXPECT_EQ(DifferingProperties(written, read), c.m_defaulted);
        EXPECT_TRUE(read.m_childGUID.IsNull());
        EXPECT_TRUE(read.m_protectorsGUIDs.IsEmpty());
        EXPECT_TRUE(read.m_localizedProtectorName.IsEmpty());
        EXPECT_EQ(read.m_customName.IsEmpty(), c.m_version < 2);
        // In file order this property comes after CustomName and LocalizedProtectorName. A reader
        // that took bytes for a property the data lacks would be out of step by now and get
        // another text here.
        EXPECT_STREQ(read.m_portraitTextureName.c_str(), "Portraits/Orla");
    }
}

TEST(PersonalInfoForms, ShortOrOverstatedDataIsRefusedWithALoggedError)
{
    DravonPersonalInfo written;
    FillPersonalInfo(written);
    const std::vector<u8> whole = configtest::SolidBytes(PersonalInfoRecord(), RTTIObjectAddress(&written));
    // Makes the fixed sizes below real cuts: 12 is short of the end only if there are at least 13
    // bytes. Of the others, 0 leaves no marker and 7 ends one byte before the version is complete.
    ASSERT_GT(whole.size(), 12u);

    // Cut anywhere before the end.
    for (size_t size : {size_t{0}, size_t{7}, size_t{12}, whole.size() / 2, whole.size() - 1})
    {
        // New for each size, so a line logged for one cut cannot count for the next.
        LogCapture log;
        DravonPersonalInfo read;
        EXPECT_FALSE(configtest::ReadSolidBytes(PersonalInfoRecord(),
                                                std::vector<u8>(whole.begin(), whole.begin() + size),
                                                RTTIObjectAddress(&read)))
            << size << " bytes";
        EXPECT_FALSE(log.Lines().empty()) << size << " bytes";
    }

    // A custom name claiming far more units than the data holds: refused
    // before anything is allocated for it.
    std::vector<u8> overstated = {0x0D, 0xD0, 0xAD, 0xDE, 3, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F};
    // The 13 bytes above are the marker (4), version 3 (4), one byte in the place of Name, which
    // comes before CustomName, and a count of 0x7FFFFFFF, about 2.1 billion units, with nothing
    // after it.
    LogCapture log;
    DravonPersonalInfo read;
    EXPECT_FALSE(configtest::ReadSolidBytes(PersonalInfoRecord(), overstated, RTTIObjectAddress(&read)));
    EXPECT_FALSE(log.Lines().empty());
    // The capacity is checked and not the size, since an array can be empty and still have
    // allocated.
    EXPECT_EQ(read.m_customName.MaxSize, 0);
}
