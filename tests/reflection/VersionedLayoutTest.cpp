// Checked solid files (layout value and CRC) written before a versioned
// class level gained properties still load; any other layout change is
// still refused.
#include "reflection/RTTIRegistration.h"
#include "reflection/SerializationMode.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
// Three generations of one class level: V1 unversioned, V2 added "C",
// V3 added "E".
class VersionedBaseV1 : public RTTIReflected<VersionedBaseV1, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "VersionedBaseV1";
    static void RegisterRTTI(RTTIClassBuilder<VersionedBaseV1>& builder)
    {
        // "A" and "B" keep their names, types and order in all three generations, and later
        // properties are added after them. The generations differ in class name, yet the tests
        // expect their files to load into one another.
        builder.Add("A", &VersionedBaseV1::m_a);
        builder.Add("B", &VersionedBaseV1::m_b);
    }
    u32 m_a = 0;
    u32 m_b = 0;
};

class VersionedBaseV2 : public RTTIReflected<VersionedBaseV2, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "VersionedBaseV2";
    static void RegisterRTTI(RTTIClassBuilder<VersionedBaseV2>& builder)
    {
        builder.SetVersion(2);
        builder.Add("A", &VersionedBaseV2::m_a);
        builder.Add("B", &VersionedBaseV2::m_b);
        builder.Add("C", &VersionedBaseV2::m_c).SinceVersion(2);
    }
    u32 m_a = 0;
    u32 m_b = 0;
    // Not zero, so a test can tell a member left at its default from one that was overwritten with
    // zeros.
    u32 m_c = 30;
};

class VersionedBaseV3 : public RTTIReflected<VersionedBaseV3, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "VersionedBaseV3";
    static void RegisterRTTI(RTTIClassBuilder<VersionedBaseV3>& builder)
    {
        builder.SetVersion(3);
        builder.Add("A", &VersionedBaseV3::m_a);
        builder.Add("B", &VersionedBaseV3::m_b);
        // Keeps the mark it had in V2. With "E" marked 3, the properties of version 1 are A and B,
        // those of version 2 are A, B and C, and those of version 3 are all four.
        builder.Add("C", &VersionedBaseV3::m_c).SinceVersion(2);
        builder.Add("E", &VersionedBaseV3::m_e).SinceVersion(3);
    }
    u32 m_a = 0;
    u32 m_b = 0;
    u32 m_c = 30;
    u32 m_e = 50;
};

// A level below the versioned one, unchanged across generations.
class VersionedLeafV1 : public RTTIReflected<VersionedLeafV1, VersionedBaseV1>
{
public:
    static constexpr const char* kRTTIClassName = "VersionedLeafV1";
    static void RegisterRTTI(RTTIClassBuilder<VersionedLeafV1>& builder)
    {
        builder.Add("D", &VersionedLeafV1::m_d);
    }
    u32 m_d = 0;
};

class VersionedLeafV3 : public RTTIReflected<VersionedLeafV3, VersionedBaseV3>
{
public:
    static constexpr const char* kRTTIClassName = "VersionedLeafV3";
    static void RegisterRTTI(RTTIClassBuilder<VersionedLeafV3>& builder)
    {
        // The same single property as in VersionedLeafV1, so the two leaf classes differ only in
        // the base level they inherit.
        builder.Add("D", &VersionedLeafV3::m_d);
    }
    u32 m_d = 0;
};

// V1 with a changed flag: not an earlier version of V3's level.
class ReflaggedBase : public RTTIReflected<ReflaggedBase, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "ReflaggedBase";
    static void RegisterRTTI(RTTIClassBuilder<ReflaggedBase>& builder)
    {
        // The names, types and order equal those of V1; the extra flag value is the only
        // difference in the property list.
        builder.Add("A", &ReflaggedBase::m_a, 0x10);
        builder.Add("B", &ReflaggedBase::m_b);
    }
    u32 m_a = 0;
    u32 m_b = 0;
};

const RTTIRegistration<VersionedBaseV1> s_v1;
const RTTIRegistration<VersionedBaseV2> s_v2;
const RTTIRegistration<VersionedBaseV3> s_v3;
const RTTIRegistration<VersionedLeafV1> s_leafV1;
const RTTIRegistration<VersionedLeafV3> s_leafV3;
const RTTIRegistration<ReflaggedBase> s_reflagged;

// Writes the object in checked mode and returns the bytes as a vector that outlives the local
// Dynarray. EXPECT_TRUE is used because a fatal ASSERT cannot appear in a function that returns a
// value.
std::vector<u8> CheckedImage(RTTIPolyBaseClass& object)
{
    Dynarray<u8> image;
    EXPECT_TRUE(object.SolidSerializeToImage(image, kModeChecked));
    return std::vector<u8>(image.begin(), image.end());
}

// Hands the result back instead of asserting, since some tests need the load to succeed and others
// need it to fail.
bool LoadChecked(RTTIPolyBaseClass& object, const std::vector<u8>& image)
{
    return object.SolidDeserializeFromImage(image.data(), static_cast<u32>(image.size()), kModeChecked);
}
} // namespace

TEST(VersionedLayout, FilesOfEveryEarlierVersionLoadWithTheLaterPropertiesAtTheirDefaults)
{
    VersionedBaseV1 first;
    first.m_a = 1;
    first.m_b = 2;
    VersionedBaseV3 fromFirst;
    // Fatal on failure, because the member checks that follow mean nothing without a completed
    // load.
    ASSERT_TRUE(LoadChecked(fromFirst, CheckedImage(first)));
    EXPECT_EQ(fromFirst.m_a, 1u);
    EXPECT_EQ(fromFirst.m_b, 2u);
    // The V1 file holds neither "C" nor "E", so both keep the values their initialisers gave them.
    EXPECT_EQ(fromFirst.m_c, 30u);
    EXPECT_EQ(fromFirst.m_e, 50u);

    VersionedBaseV2 second;
    second.m_a = 3;
    second.m_b = 4;
    second.m_c = 5;
    VersionedBaseV3 fromSecond;
    ASSERT_TRUE(LoadChecked(fromSecond, CheckedImage(second)));
    // "C" is present in a V2 file, so 5 replaces the default 30, while "E" still falls back to 50.
    EXPECT_EQ(fromSecond.m_c, 5u);
    EXPECT_EQ(fromSecond.m_e, 50u);

    // And the current version, of course.
    VersionedBaseV3 current;
    current.m_e = 6;
    VersionedBaseV3 fromCurrent;
    ASSERT_TRUE(LoadChecked(fromCurrent, CheckedImage(current)));
    EXPECT_EQ(fromCurrent.m_e, 6u);
}

TEST(VersionedLayout, AnEarlierVersionOfABaseLevelLoadsUnderItsDerivedLevels)
{
    VersionedLeafV1 old;
    old.m_a = 7;
    old.m_d = 8;
    VersionedLeafV3 loaded;
    ASSERT_TRUE(LoadChecked(loaded, CheckedImage(old)));
    EXPECT_EQ(loaded.m_a, 7u);
    // The old base level is two properties shorter than the one being loaded. Reading 8 here shows
    // that the gap did not shift the leaf level's data.
    EXPECT_EQ(loaded.m_d, 8u);
    EXPECT_EQ(loaded.m_e, 50u);
}

TEST(VersionedLayout, ALayoutNoVersionHadIsStillRefusedUntouched)
{
    ReflaggedBase reflagged;
    reflagged.m_a = 9;
    VersionedBaseV3 target;
    // Has to exist before the load so that it can catch the message.
    LogCapture log;
    EXPECT_FALSE(LoadChecked(target, CheckedImage(reflagged)));
    EXPECT_TRUE(log.Contains("magic check error")) << log.All();
    // The file held 9, so a target still at 0 shows that nothing was copied before the refusal.
    EXPECT_EQ(target.m_a, 0u);

    // A derived level of another layout is no earlier version either.
    VersionedBaseV1 baseOnly;
    VersionedLeafV3 leaf;
    // VersionedBaseV1 is an earlier form of the leaf's base level, but its file has no level
    // holding "D", so the whole layout does not match.
    EXPECT_FALSE(LoadChecked(leaf, CheckedImage(baseOnly)));
}
