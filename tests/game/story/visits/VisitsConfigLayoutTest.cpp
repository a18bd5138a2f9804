// The stored layout of the visits configuration's records: keys in the
// order of the stored forms with the flags the layout check value folds in,
// and files of earlier class versions of the groups and their members.
#include "game/story/visits/DravonVisitsSystemConfig.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "reflection/SolidStream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace visitsconfiglayouttest
{
// Checks the stored form of the visit configuration's records from two sides. One test builds
// temporary class records that list the keys of an older version, writes filled objects through
// them with PayloadAs, and reads the bytes back through the current class record with ReadPayload,
// so keys absent from the bytes must come out at their defaults. The other test turns the live
// class records into text with KeysOf and compares names, order and flags with literal lists. Each
// temporary record leaves the class registry once its payload is written, before the current
// record reads it.
NameString N(const char* text)
{
    return NameString(text);
}

// "Name flags" of each property of `record`'s own level, in stored order.
std::vector<std::string> KeysOf(const RTTIClass* record)
{
    std::vector<std::string> keys;
    for (const RTTIProperty* property : record->GetProperties())
    {
        char flags[16];
        // "%#x" writes no prefix for zero, so a property without flags gives "Name 0" while one
        // with flags gives "Type 0x80"; the expected lists below depend on this form.
        std::snprintf(flags, sizeof(flags), "%#x", property->GetFlags());
        keys.push_back(std::string(property->GetName()) + " " + flags);
    }
    return keys;
}

// The solid payload of `object` as a writer of `record` (an earlier layout
// of its class) wrote it.
template <class T> std::vector<u8> PayloadAs(const RTTIClass& record, const T& object)
{
    // The buffer gets exactly the measured size, so measuring and writing must use the same record
    // and object; a write that needs more room shows up in the overflow check.
    const u32 size = record.MeasureSolidProperties(RTTIObjectAddress(&object), 0);
    std::vector<u8> bytes(size);
    SolidWriter writer(bytes.data(), size, 0);
    record.SolidSerializeProperties(writer, RTTIObjectAddress(&object));
    // An ASSERT macro returns without a value and can't be used in a function that returns one,
    // hence EXPECT.
    EXPECT_FALSE(writer.HasOverflowed());
    return bytes;
}

// Reads through T's current class record, whatever record wrote the bytes. Success also needs
// every byte consumed, so a payload read only in part counts as a failure. Callers pass a freshly
// constructed object, so nothing from an earlier read can pass for a value.
template <class T> bool ReadPayload(const std::vector<u8>& bytes, T& object)
{
    SolidReader reader(bytes.data(), static_cast<u32>(bytes.size()), 0);
    return T::GetStaticRTTIClass()->SolidDeserializeProperties(reader, RTTIObjectAddress(&object)) &&
           reader.GetRemaining() == 0;
}

// The names are not empty and the day delay and priority are not -1, so a value that was read
// can't be mistaken for the default the tests expect of an absent key.
DravonVisitEntryInGroup FilledMember()
{
    DravonVisitEntryInGroup member;
    member.m_name = N("Visit_Old");
    member.m_validFromEnterTrigger = N("Trg_Gate");
    member.m_validFromEventName = N("Ev_Bridge");
    member.m_validFromEventGroup = N("Grp_Bridge");
    member.m_disabledFromEventName = N("Ev_Flood");
    member.m_requiredNPCAlive = N("Hedda");
    member.m_fixedDaysAfterPassRequirments = 2;
    member.m_validFromDay = 3;
    member.m_validToDay = 8;
    member.m_exactDay = true;
    member.m_priority = 6;
    return member;
}
// Files of earlier class versions read with the keys added since at their
// defaults: a group member of versions 1 and 3, a group of version 1.
TEST(VisitsConfigLayout, MembersAndGroupsOfEarlierVersionsKeepTheNewerKeysDefaults)
{
    RTTIClass memberV1;
    memberV1.Register("DravonVisitEntryInGroupWrittenAtVersion1", kRootBaseClassName);
    {
        // The builder is typed on the real class, so the member pointers address fields of the
        // real object while the key list belongs to the temporary record.
        RTTIClassBuilder<DravonVisitEntryInGroup> builder(&memberV1);
        builder.SetVersion(1);
        // Fields without a key here never reach the bytes: FilledMember sets the priority to 6,
        // this record leaves it out, and it reads back as -1.
        builder.Add("Name", &DravonVisitEntryInGroup::m_name);
        builder.Add("ValidFromDay", &DravonVisitEntryInGroup::m_validFromDay);
        builder.Add("ValidToDay", &DravonVisitEntryInGroup::m_validToDay);
        builder.Add("ExactDay", &DravonVisitEntryInGroup::m_exactDay);
    }
    const std::vector<u8> v1 = PayloadAs(memberV1, FilledMember());
    // The bytes are complete, so the record is no longer needed. Removing it before the ASSERT
    // matters: a failed ASSERT leaves the test at once and would skip the removal of a local
    // record.
    RTTIClassRegistry::GetInstance().RemoveClass(&memberV1);
    DravonVisitEntryInGroup fromV1;
    ASSERT_TRUE(ReadPayload(v1, fromV1));
    EXPECT_EQ(fromV1.m_name, N("Visit_Old"));
    EXPECT_EQ(fromV1.m_validFromDay, 3);
    EXPECT_EQ(fromV1.m_validToDay, 8);
    EXPECT_TRUE(fromV1.m_exactDay);
    EXPECT_TRUE(fromV1.m_validFromEnterTrigger.IsEmpty());
    EXPECT_TRUE(fromV1.m_validFromEventName.IsEmpty());
    EXPECT_TRUE(fromV1.m_requiredNPCAlive.IsEmpty());
    EXPECT_EQ(fromV1.m_fixedDaysAfterPassRequirments, -1);
    EXPECT_EQ(fromV1.m_priority, -1);

    RTTIClass memberV3;
    memberV3.Register("DravonVisitEntryInGroupWrittenAtVersion3", kRootBaseClassName);
    {
        using E = DravonVisitEntryInGroup;
        RTTIClassBuilder<E> builder(&memberV3);
        builder.SetVersion(3);
        builder.Add("Name", &E::m_name);
        // Keys newer than version 1 carry the version that introduced them; the unmarked ones are
        // the same four that the version 1 record has.
        builder.Add("ValidFromEnterTrigger", &E::m_validFromEnterTrigger).SinceVersion(2);
        builder.Add("ValidFromEventName", &E::m_validFromEventName).SinceVersion(3);
        builder.Add("RequiredNPCAlive", &E::m_requiredNPCAlive).SinceVersion(2);
        builder.Add("FixedDaysAfterPassRequirments", &E::m_fixedDaysAfterPassRequirments).SinceVersion(2);
        builder.Add("ValidFromDay", &E::m_validFromDay);
        builder.Add("ValidToDay", &E::m_validToDay);
        builder.Add("ExactDay", &E::m_exactDay);
    }
    const std::vector<u8> v3 = PayloadAs(memberV3, FilledMember());
    RTTIClassRegistry::GetInstance().RemoveClass(&memberV3);
    DravonVisitEntryInGroup fromV3;
    ASSERT_TRUE(ReadPayload(v3, fromV3));
    EXPECT_EQ(fromV3.m_validFromEnterTrigger, N("Trg_Gate"));
    EXPECT_EQ(fromV3.m_validFromEventName, N("Ev_Bridge"));
    EXPECT_EQ(fromV3.m_requiredNPCAlive, N("Hedda"));
    EXPECT_EQ(fromV3.m_fixedDaysAfterPassRequirments, 2);
    EXPECT_EQ(fromV3.m_validToDay, 8);
    // FilledMember set these three fields too ("Grp_Bridge", "Ev_Flood" and 6), but the version 3
    // record has no key for them.
    EXPECT_TRUE(fromV3.m_validFromEventGroup.IsEmpty());
    EXPECT_TRUE(fromV3.m_disabledFromEventName.IsEmpty());
    EXPECT_EQ(fromV3.m_priority, -1);

    RTTIClass groupV1;
    groupV1.Register("DravonVisitEntryGroupWrittenAtVersion1", kRootBaseClassName);
    {
        RTTIClassBuilder<DravonVisitEntryGroup> builder(&groupV1);
        builder.SetVersion(1);
        builder.Add("Name", &DravonVisitEntryGroup::m_name);
        // The flags come from the class's own constant because they are part of the layout check
        // value; other flags would get the payload refused.
        builder.Add("Visits", &DravonVisitEntryGroup::m_visits, DravonVisitEntryGroup::kVisitsFlags);
    }
    DravonVisitEntryGroup written;
    written.m_name = N("Valley");
    written.m_visits.Add(FilledMember());
    // Set in the object but absent from the version 1 record, so the reader must end with 0.0 and
    // not 4.0.
    written.m_initialBucketValueTrader = 4.0f;
    const std::vector<u8> group = PayloadAs(groupV1, written);
    RTTIClassRegistry::GetInstance().RemoveClass(&groupV1);
    DravonVisitEntryGroup read;
    ASSERT_TRUE(ReadPayload(group, read));
    EXPECT_EQ(read.m_name, N("Valley"));
    ASSERT_EQ(read.m_visits.Size(), 1);
    // Only the group's record is old: the member inside it keeps its priority, a key that the
    // older member records above don't have.
    EXPECT_EQ(read.m_visits[0].m_priority, 6);
    EXPECT_FLOAT_EQ(read.m_initialBucketValueTrader, 0.0f);
}

// The keys in the order of the stored forms, with the flags that the layout
// check value folds in (a changed flag refuses every older file).
TEST(VisitsConfigLayout, TheKeysStandInStoredOrderWithTheirFlags)
{
    // Whole lists are compared, so a key added, removed, renamed or moved fails just like a
    // changed flag. In entries such as "NewStoryVisitProbability [0-1] 0" the "[0-1]" belongs to
    // the key's name and only the last part is the flags.
    EXPECT_EQ(
        KeysOf(DravonVisitsSystemConfig::GetStaticRTTIClass()),
        (std::vector<std::string>{"VisitTypes 0x100000", "VisitGroups 0x100000", "Visits 0x100000",
                                  "DailyPointsVisitTreshold 0", "SpawnHourMin 0", "SpawnHourMax 0",
                                  "SpawnPointEntityName 0", "DebugMode 0", "MinOverallStateForHelpers 0",
                                  "MinDaysBetweenHelpers 0", "FollowingStoryVisitProbability [0-1] 0",
                                  "NewStoryVisitProbability [0-1] 0", "SimpleQuestVisitProbability [0-1] 0",
                                  "DefaultDepression 0", "JoiningDwellersInitialStates 0x100000"}));
    EXPECT_EQ(KeysOf(DravonVisitTypeInfo::GetStaticRTTIClass()),
              (std::vector<std::string>{"Type 0x80", "DailyPointsGain 0", "DailyPointsRandMin 0",
                                        "DailyPointsRandMax 0", "Priority 0x2"}));
    EXPECT_EQ(KeysOf(DravonVisitTypeDwellerJoinInfo::GetStaticRTTIClass()),
              (std::vector<std::string>{"DailyPointGainsWithDwellers 0"}));
    EXPECT_EQ(KeysOf(DravonVisitEntryGroup::GetStaticRTTIClass()),
              (std::vector<std::string>{"Name 0", "Visits 0x110000", "InitialBucketValueHelper 0",
                                        "InitialBucketValueTrader 0", "InitialBucketValueDweller 0",
                                        "InitialBucketValueQuest 0"}));
    // These numbers are what make the payloads of the test above older ones: group version 1
    // against 2, member versions 1 and 3 against 4.
    EXPECT_EQ(DravonVisitEntryGroup::GetStaticRTTIClass()->GetVersion(), 2u);
    EXPECT_EQ(DravonVisitEntryInGroup::GetStaticRTTIClass()->GetVersion(), 4u);
    EXPECT_EQ(KeysOf(DravonJoiningDwellerInitialStateEntry::GetStaticRTTIClass()),
              (std::vector<std::string>{"DayFrom 0", "DayTo 0", "Variants 0x110000"}));
    EXPECT_EQ(KeysOf(DravonJoiningDwellerInitialStateVariantEntry::GetStaticRTTIClass()),
              (std::vector<std::string>{"Params 0x110000"}));
}
} // namespace visitsconfiglayouttest
