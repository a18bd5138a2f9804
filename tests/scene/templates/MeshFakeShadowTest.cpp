// The fake shadow's record and the head positions and palette entries the
// template computes from its skeleton.
#include "MeshTemplateTestKit.h"

#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "scene/animation/MeshFakeShadowDefinition.h"

namespace meshtemplatetest
{
namespace
{
// The record has exactly the eleven settings. The head positions and palette indices are worked
// out from the skeleton, so they have no property.
TEST(MeshFakeShadow, RecordHoldsTheSettingsNotTheComputedHeads)
{
    const RTTIClass* record = GetRTTIClassOf<MeshFakeShadowDefinition>();
    EXPECT_STREQ(record->GetClassName(), "MeshFakeShadowDefinition");
    // Compared by position, so this list must keep the record's order.
    const char* const keys[] = {"Enabled",
                                "Body mapping",
                                "Body scale offset",
                                "Body pivot Y",
                                "Body max shadow offset",
                                "HeadA mapping",
                                "HeadA scale offset",
                                "HeadA max shadow offset",
                                "HeadB mapping",
                                "HeadB scale offset",
                                "HeadB max shadow offset"};
    const Dynarray<RTTIProperty*>& properties = record->GetProperties();
    ASSERT_EQ(properties.Size(), 11);
    for (i32 i = 0; i < properties.Size(); ++i)
    {
        EXPECT_STREQ(properties[i]->GetName(), keys[i]);
        EXPECT_EQ(properties[i]->GetFlags(), 0u) << keys[i];
    }

    // A new template's shadow writes its defaults.
    MeshTemplate mesh;
    const MeshFakeShadowDefinition& shadow = mesh.GetFakeShadow();
    MeshFakeShadowDefinition readBack;
    // Cleared first, so that the values checked below can only have come through the text.
    readBack.m_bodyScaleOffset = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    readBack.m_bodyPivotY = 0.0f;
    // Indices 2 and 3 are "Body scale offset" and "Body pivot Y" in the list above.
    for (i32 i : {2, 3})
    {
        char text[96];
        properties[i]->ToString(RTTIObjectAddress(&shadow), text, sizeof(text));
        properties[i]->FromString(RTTIObjectAddress(&readBack), text);
    }
    EXPECT_EQ(readBack.m_bodyScaleOffset, Vector(1.0f, 1.0f, 0.0f, 0.0f));
    EXPECT_EQ(readBack.m_bodyPivotY, 2.0f);
    EXPECT_EQ(shadow.m_bodyScaleOffset, Vector(1.0f, 1.0f, 0.0f, 0.0f));
    EXPECT_EQ(shadow.m_bodyPivotY, 2.0f);
    EXPECT_EQ(shadow.m_headBMaxShadowOffset, 10.0f);
    EXPECT_FALSE(shadow.m_enabled);
}

// The bone name is stored even while the shadow is disabled, but neither the property's setter nor
// the direct call computes anything: the indices stay -1 and the position stays zero.
TEST(MeshFakeShadow, ADisabledShadowNeverComputesHeads)
{
    MeshTemplate mesh;
    mesh.SetHierarchy(0, MakeSkeleton());
    ASSERT_TRUE(mesh.SetPropertyFromString("HeadA bone", "Head"));
    EXPECT_STREQ(mesh.GetHeadBone(0).c_str(), "Head");
    mesh.ComputeFakeShadowHeads();
    EXPECT_EQ(mesh.GetFakeShadow().m_headAPaletteIndex, -1);
    EXPECT_EQ(mesh.GetFakeShadow().m_headBPaletteIndex, -1);
    EXPECT_EQ(mesh.GetFakeShadow().m_headAPosition, Vector(0.0f, 0.0f, 0.0f, 0.0f));
}

TEST(MeshFakeShadow, EachHeadIsFoundOnItsOwn)
{
    MeshTemplate mesh;
    mesh.SetHierarchy(0, MakeSkeleton());
    // Has to come before the bones are set, because setting a bone computes the heads at once and
    // a disabled shadow skips that.
    mesh.GetFakeShadow().m_enabled = true;
    // Through the properties' setters, as an editor sets them.
    ASSERT_TRUE(mesh.SetPropertyFromString("HeadA bone", "Spine"));
    ASSERT_TRUE(mesh.SetPropertyFromString("HeadB bone", "Head"));
    // A reference into the template, so each later change of a bone shows up here without fetching
    // the shadow again.
    const MeshFakeShadowDefinition& shadow = mesh.GetFakeShadow();
    EXPECT_EQ(shadow.m_headAPaletteIndex, 0);
    EXPECT_EQ(shadow.m_headAPosition, Vector(0.0f, 1.5f, 0.0f, 1.0f));
    EXPECT_EQ(shadow.m_headBPaletteIndex, 1);
    EXPECT_EQ(shadow.m_headBPosition, Vector(0.0f, 1.75f, 0.0f, 1.0f));

    // A missing bone resets its head only.
    ASSERT_TRUE(mesh.SetPropertyFromString("HeadA bone", "Tail"));
    EXPECT_EQ(shadow.m_headAPaletteIndex, -1);
    EXPECT_EQ(shadow.m_headAPosition, Vector(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(shadow.m_headBPaletteIndex, 1);

    // The bone without palette entry has a position but no entry.
    mesh.SetHeadBone(0, NameString("Root"));
    // The index is -1 both for a bone without a palette entry and for a missing one. The position
    // tells them apart: w is 1 for a bone that was found, and the whole vector is zero after a
    // reset.
    EXPECT_EQ(shadow.m_headAPaletteIndex, -1);
    EXPECT_EQ(shadow.m_headAPosition, Vector(0.0f, 1.0f, 0.0f, 1.0f));

    // An empty name resets the head just as an unknown bone does.
    mesh.SetHeadBone(1, NameString());
    EXPECT_EQ(shadow.m_headBPaletteIndex, -1);
    EXPECT_EQ(shadow.m_headBPosition, Vector(0.0f, 0.0f, 0.0f, 0.0f));
}

TEST(MeshFakeShadow, WithoutASkeletonHeadsAreReset)
{
    MeshTemplate mesh;
    mesh.GetFakeShadow().m_enabled = true;
    // A stale value, so that the -1 below proves a reset and not just an untouched default.
    mesh.GetFakeShadow().m_headAPaletteIndex = 4;
    mesh.SetHeadBone(0, NameString("Head"));
    EXPECT_EQ(mesh.GetFakeShadow().m_headAPaletteIndex, -1);
}
} // namespace
} // namespace meshtemplatetest
