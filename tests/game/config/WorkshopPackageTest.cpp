#include "CustomContentRecordFills.h"

#include "filesystem/checksum/LittleEndian.h"
#include "reflection/RTTIRegistration.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

// Workshop packages: a character with its portrait bytes and a scenario with
// its characters, written as payloads and read back; payloads from other
// players that are cut short, padded or that claim more bytes than they hold
// are refused with a logged line and change nothing.
namespace
{
using namespace customcontenttest;

bool SameBytes(const Dynarray<u8>& a, const Dynarray<u8>& b)
{
    return a.Size() == b.Size() &&
           (a.Size() == 0 || std::memcmp(a.Data, b.Data, static_cast<size_t>(a.Size())) == 0);
}

TEST(WorkshopPackage, AScenarioComesBackWithEveryCharacterAndPortrait)
{
    DravonCustomContentWorkshopScenario written;
    FillWorkshopScenario(written);
    Dynarray<u8> payload;
    ASSERT_TRUE(written.WritePayload(payload));

    DravonCustomContentWorkshopScenario read;
    ASSERT_TRUE(read.ReadPayload(payload.Data, static_cast<u32>(payload.Size())));
    EXPECT_TRUE(read.m_scenario.m_contentGUID == written.m_scenario.m_contentGUID);
    EXPECT_EQ(read.m_scenario.m_warDurationInDays, 36u);
    ASSERT_EQ(read.m_customDwellers.Size(), 3);
    for (i32 i = 0; i < 3; ++i)
    {
        const DravonCustomContentWorkshopDweller& character = read.m_customDwellers[i];
        const DravonCustomContentWorkshopDweller& original = written.m_customDwellers[i];
        EXPECT_TRUE(SameBytes(character.m_portraitTextureBuf, original.m_portraitTextureBuf))
            << "character " << i;
        EXPECT_TRUE(character.m_dweller.m_contentGUID == original.m_dweller.m_contentGUID) << i;
        EXPECT_TRUE(character.m_dweller.m_contentGUID == read.m_scenario.m_customDwellerGuids[i]) << i;
        EXPECT_TRUE(ObjectsEqual(&character, &original)) << i;
    }
    EXPECT_EQ(read.m_customDwellers[0].m_portraitTextureBuf.Size(), 70000);
    EXPECT_EQ(read.m_customDwellers[1].m_portraitTextureBuf.Size(), 0);

    // Written again, the package is the same bytes.
    Dynarray<u8> again;
    ASSERT_TRUE(read.WritePayload(again));
    EXPECT_TRUE(SameBytes(again, payload));
}

TEST(WorkshopPackage, TheItemIndexIsNotStoredAndCopiesCarryEverything)
{
    DravonCustomContentWorkshopDweller written;
    FillWorkshopDweller(written, u"Ida", 513, 3);
    written.m_workshopItemIndex = 7;
    Dynarray<u8> payload;
    ASSERT_TRUE(written.WritePayload(payload));

    DravonCustomContentWorkshopDweller fresh;
    ASSERT_TRUE(fresh.ReadPayload(payload.Data, static_cast<u32>(payload.Size())));
    EXPECT_EQ(fresh.m_workshopItemIndex, -1);
    DravonCustomContentWorkshopDweller listed;
    listed.m_workshopItemIndex = 5;
    ASSERT_TRUE(listed.ReadPayload(payload.Data, static_cast<u32>(payload.Size())));
    EXPECT_EQ(listed.m_workshopItemIndex, 5) << "reading keeps the index the manager gave";

    const DravonCustomContentWorkshopDweller copy(written);
    EXPECT_EQ(copy.m_workshopItemIndex, 7);
    EXPECT_TRUE(SameBytes(copy.m_portraitTextureBuf, written.m_portraitTextureBuf));
    EXPECT_NE(copy.m_portraitTextureBuf.Data, written.m_portraitTextureBuf.Data) << "the copy owns its bytes";
    EXPECT_TRUE(copy.m_dweller.m_contentGUID == written.m_dweller.m_contentGUID)
        << "a copy is the same content";
    EXPECT_TRUE(copy.m_dweller.m_patternName == written.m_dweller.m_patternName);
}

// A refused payload leaves the record exactly as it was and says so.
template <class Package>
void ExpectRefused(const Package& before, const u8* bytes, u32 size, const std::string& why)
{
    Package record(before);
    LogCapture log;
    EXPECT_FALSE(record.ReadPayload(bytes, size)) << why;
    EXPECT_TRUE(log.Contains("Workshop: refused")) << why << "\n" << log.All();
    EXPECT_TRUE(ObjectsEqual(&record, &before)) << why;
}

TEST(WorkshopPackage, EveryCutOfAPayloadIsRefused)
{
    DravonCustomContentWorkshopScenario written;
    FillWorkshopScenario(written);
    written.m_customDwellers[0].m_portraitTextureBuf.SetSize(40); // keeps the walk short
    Dynarray<u8> payload;
    ASSERT_TRUE(written.WritePayload(payload));

    DravonCustomContentWorkshopScenario before;
    before.m_scenario.m_warDurationInDays = 12;
    for (u32 size = 0; size < static_cast<u32>(payload.Size()); ++size)
    {
        ExpectRefused(before, payload.Data, size, "cut at " + std::to_string(size));
    }

    Dynarray<u8> padded;
    padded.Assign(payload);
    padded.Add(0);
    ExpectRefused(before, padded.Data, static_cast<u32>(padded.Size()), "a byte left over");
}

// The portrait's length is the last count of a character's payload: claims
// beyond the bytes present are refused without reading past the end.
TEST(WorkshopPackage, APortraitLongerThanThePayloadIsRefused)
{
    constexpr u32 kPortraitSize = 64;
    DravonCustomContentWorkshopDweller written;
    FillWorkshopDweller(written, u"Ola", kPortraitSize, 1);
    Dynarray<u8> payload;
    ASSERT_TRUE(written.WritePayload(payload));
    const u32 lengthOffset = static_cast<u32>(payload.Size()) - kPortraitSize - 4;
    ASSERT_EQ(LoadLE32(payload.Data + lengthOffset), kPortraitSize) << "the portrait's length field";

    DravonCustomContentWorkshopDweller before;
    before.m_workshopItemIndex = 3;
    for (u32 claimed : {kPortraitSize + 1, 0x7FFFFFFFu, 0xFFFFFFFFu})
    {
        Dynarray<u8> hostile;
        hostile.Assign(payload);
        StoreLE32(hostile.Data + lengthOffset, claimed);
        ExpectRefused(before, hostile.Data, static_cast<u32>(hostile.Size()),
                      "claims " + std::to_string(claimed));
    }
    // A shorter claim leaves bytes over.
    Dynarray<u8> shorter;
    shorter.Assign(payload);
    StoreLE32(shorter.Data + lengthOffset, kPortraitSize - 1);
    ExpectRefused(before, shorter.Data, static_cast<u32>(shorter.Size()), "claims one byte less");
}

// A tile is turned into whole tiles when the portrait is shown: a package
// whose tile is not a finite number is refused, for a character alone and
// inside a scenario.
TEST(WorkshopPackage, APortraitTileThatIsNotAFiniteNumberIsRefused)
{
    const float notFinite[] = {std::nanf(""), INFINITY, -INFINITY};
    for (const float value : notFinite)
    {
        for (float Vector::*component : {&Vector::x, &Vector::y, &Vector::z, &Vector::w})
        {
            SCOPED_TRACE(std::to_string(value));
            DravonCustomContentWorkshopDweller written;
            FillWorkshopDweller(written, u"Ada", 16, 2);
            written.m_dweller.m_portraitEyesClosedTextureData.m_textureTileData.*component = value;
            Dynarray<u8> payload;
            ASSERT_TRUE(written.WritePayload(payload));
            DravonCustomContentWorkshopDweller before;
            ExpectRefused(before, payload.Data, static_cast<u32>(payload.Size()), "a character");

            DravonCustomContentWorkshopScenario scenario;
            FillWorkshopScenario(scenario);
            scenario.m_customDwellers[1] = written;
            Dynarray<u8> scenarioPayload;
            ASSERT_TRUE(scenario.WritePayload(scenarioPayload));
            const DravonCustomContentWorkshopScenario beforeScenario;
            ExpectRefused(beforeScenario, scenarioPayload.Data, static_cast<u32>(scenarioPayload.Size()),
                          "a scenario's second character");
        }
    }
}

TEST(WorkshopPackage, AnEmptyPayloadIsRefusedAndNoBytesAtAllToo)
{
    DravonCustomContentWorkshopDweller before;
    ExpectRefused(before, nullptr, 0, "no bytes");
    const u8 oneByte = 0;
    ExpectRefused(before, &oneByte, 1, "one byte");
}
} // namespace
