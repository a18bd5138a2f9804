// Arrays whose elements are written as their stored bytes: an empty one
// writes only its count and reads back empty, with and without the plans.
// The empty array has no buffer, so a block copy of it must not be made at
// all (the sanitizer builds catch a copy from a null buffer).
#include "TestClasses.h"
#include "reflection/SolidPlan.h"

#include <gtest/gtest.h>

TEST(SolidEmptyArrays, WriteOnlyTheirCountAndReadBackEmpty)
{
    const bool saved = AreSolidPlansEnabled();
    for (const bool plans : {true, false})
    {
        SCOPED_TRACE(plans ? "plans" : "property by property");
        SetSolidPlansEnabled(plans);
        EveryKind empty;
        ASSERT_EQ(empty.m_guids.Data, nullptr);
        ASSERT_EQ(empty.m_vectors.Data, nullptr);
        ASSERT_EQ(empty.m_units.Data, nullptr);
        Dynarray<u8> image;
        ASSERT_TRUE(empty.SolidSerializeToImage(image, 0));

        EveryKind filled;
        filled.m_guids.Add(SimpleGUID());
        filled.m_vectors.Add(Vector(1.0f, 2.0f, 3.0f, 4.0f));
        filled.m_units.Add(u'x');
        ASSERT_TRUE(filled.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.CurrentSize), 0));
        EXPECT_EQ(filled.m_guids.Size(), 0);
        EXPECT_EQ(filled.m_vectors.Size(), 0);
        EXPECT_EQ(filled.m_units.Size(), 0);
    }
    SetSolidPlansEnabled(saved);
}
