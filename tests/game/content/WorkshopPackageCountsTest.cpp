/*
 * Builds two valid payloads for each list, with one element and with two, and takes the first byte
 * at which they differ as the place of that list's count. An excessive count is then written there
 * and the payload is read back by the matching package type, which has to return false and log the
 * reason. This works only while the builders are deterministic and change nothing but the list
 * under test between the two payloads.
 */
#include "CustomContentFolderFixture.h"

#include "filesystem/checksum/LittleEndian.h"
#include "game/content/DravonCustomContentWorkshopDweller.h"
#include "game/content/DravonCustomContentWorkshopScenario.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// A package from another player may claim any count for any of its lists:
// every list of the two packages is refused, before any element is made,
// when its count is more than the bytes left could hold.
namespace
{
using PayloadOf = std::function<Dynarray<u8>(u32 elements)>;

// Identities made of one repeated byte, so that two payloads of the same
// lists are the same bytes.
SimpleGUID FixedGuid(u8 byte)
{
    SimpleGUID guid;
    for (u8& part : guid.m_bytes)
        part = byte;
    return guid;
}

template <class Package> Dynarray<u8> PayloadOfPackage(Package& package)
{
    Dynarray<u8> payload;
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failed write is recorded
    // and the payload is still returned.
    EXPECT_TRUE(package.WritePayload(payload));
    return payload;
}

// A name of `nameUnits` units, its terminator included.
DravonCustomContentWorkshopDweller Character(u32 nameUnits, u32 portraitBytes)
{
    DravonCustomContentWorkshopDweller package;
    package.m_dweller.m_contentGUID = FixedGuid(0x11);
    // Starts at 1 because the terminator added below counts as a unit: 2 units give 'A' and 0, and
    // 1 unit gives the terminator alone.
    for (u32 i = 1; i < nameUnits; ++i)
        package.m_dweller.m_name.Add(u'A');
    package.m_dweller.m_name.Add(0);
    package.m_portraitTextureBuf.SetSize(static_cast<i32>(portraitBytes));
    return package;
}

DravonCustomContentWorkshopScenario Scenario()
{
    DravonCustomContentWorkshopScenario package;
    package.m_scenario.m_contentGUID = FixedGuid(0x22);
    package.m_scenario.m_name.Add(u'W');
    package.m_scenario.m_name.Add(0);
    return package;
}

TEST(WorkshopPackageCounts, EveryListRefusesACountBeyondTheBytesLeft)
{
    struct Case
    {
        const char* list;
        // Selects the package type that reads the payload, so it has to agree with the type that
        // payloadOf builds.
        bool scenario;
        PayloadOf payloadOf;
    };
    const Case cases[] = {
        {"a character's name", false,
         [](u32 n)
         {
             // The portrait keeps 4 bytes in both payloads, so the name's count is the first
             // difference.
             auto package = Character(n, 4);
             return PayloadOfPackage(package);
         }},
        {"a character's portrait bytes", false,
         [](u32 n)
         {
             auto package = Character(2, n);
             return PayloadOfPackage(package);
         }},
        {"a scenario's built-in characters", true,
         [](u32 n)
         {
             auto package = Scenario();
             for (u32 i = 0; i < n; ++i)
                 package.m_scenario.m_dwellerIndexes.Add(static_cast<i32>(i));
             return PayloadOfPackage(package);
         }},
        {"a scenario's character identities", true,
         [](u32 n)
         {
             auto package = Scenario();
             for (u32 i = 0; i < n; ++i)
                 package.m_scenario.m_customDwellerGuids.Add(FixedGuid(static_cast<u8>(i + 1)));
             return PayloadOfPackage(package);
         }},
        {"a scenario's locations", true,
         [](u32 n)
         {
             auto package = Scenario();
             for (u32 i = 0; i < n; ++i)
             {
                 DravonKeyValueNameString location;
                 location.m_key.Set("Sawmill");
                 location.m_value.Set("Night");
                 package.m_scenario.m_locationList.Add(location);
             }
             return PayloadOfPackage(package);
         }},
        {"a scenario's characters", true,
         [](u32 n)
         {
             auto package = Scenario();
             for (u32 i = 0; i < n; ++i)
                 package.m_customDwellers.Add(Character(1, 8));
             return PayloadOfPackage(package);
         }},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.list);
        // With one element more the payloads first differ at the list's count.
        const Dynarray<u8> one = entry.payloadOf(1);
        const Dynarray<u8> two = entry.payloadOf(2);
        i32 at = 0;
        // Counts 1 and 2 are stored as 01 00 00 00 and 02 00 00 00, so the scan stops on the
        // lowest byte, which is where the field begins.
        while (at < one.Size() && at < two.Size() && one[at] == two[at])
            ++at;
        // Keeps the four-byte load and the later store inside the payload, and also fails if the
        // two payloads were equal.
        ASSERT_LE(at + 4, one.Size());
        ASSERT_EQ(LoadLE32(one.Data + at), 1u) << "the count field at byte " << at;
        // From 1,048,576 through the largest signed value to all bits set, which would be -1 if
        // the count were taken as signed.
        for (u32 claimed : {0x00100000u, 0x7FFFFFFFu, 0xFFFFFFFFu})
        {
            Dynarray<u8> hostile;
            // Starting again from the valid payload leaves the count as the only change in each
            // round.
            hostile.Assign(one);
            StoreLE32(hostile.Data + at, claimed);
            LogCapture log;
            const u32 size = static_cast<u32>(hostile.Size());
            const bool read = entry.scenario
                                  ? DravonCustomContentWorkshopScenario().ReadPayload(hostile.Data, size)
                                  : DravonCustomContentWorkshopDweller().ReadPayload(hostile.Data, size);
            EXPECT_FALSE(read) << claimed;
            // A read can fail for other reasons, so the message proves that it was the count that
            // was refused.
            EXPECT_TRUE(log.Contains("element count exceeds the payload")) << claimed << "\n" << log.All();
        }
    }
}
} // namespace
