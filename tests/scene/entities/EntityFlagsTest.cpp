/*
 * Runs flag changes and view visibility settings through tables of cases and compares the
 * resulting entity state. A flag case gives a parent and its child starting flags, makes one raise
 * or clear on the parent, then checks flags, hook calls and grid traffic. A visibility case
 * combines the entity's own settings with optional template properties into one blocking mask. Two
 * of the plain tests' subjects, selection mirroring and layer visibility, need no table.
 */
#include "resources/templates/EntityTemplate.h"
#include "scene/entities/EntityTestScene.h"

#include <gtest/gtest.h>

using entitytest::HookedEntity;
using entitytest::RecordingServices;

namespace
{
struct FlagCase
{
    const char* name;
    u32 parentBefore;
    u32 childBefore;
    bool raise;
    // Bits passed to RaiseFlag or ClearFlag on the parent; they may include bits that are already
    // in the wanted state.
    u32 mask;
    bool recursive;
    u32 parentAfter;
    u32 childAfter;
    u32 parentEnforced;
    std::vector<std::string> parentCalls;
    // Grid removals and location updates of the parent alone.
    int parentGridRemovals;
};

const u32 S = ENTITYFLAG_SELECTED;
const u32 H = ENTITYFLAG_HIDDEN;
const u32 G = ENTITYFLAG_GHOSTMODE;
const u32 D = ENTITYFLAG_DISABLE_UPDATE;
const u32 Q = kEntityFlagNoQueryEntry;

// If the call changes some of the parent's bits, only those go on to the children: a parent at S
// raising S | H gives the child H alone. If it changes none, the whole mask goes on: a parent
// already at S | H still gives the child S | H. Clearing works the same way, so a parent at S
// clearing S | H leaves a child at S | H with H.
const FlagCase kFlagCases[] = {
    {"RaisingSetBitsChangesNothingButPassesTheWholeMask",
     S | H,
     0,
     true,
     S | H,
     true,
     S | H,
     S | H,
     0,
     {},
     0},
    {"OnlyNewlyRaisedBitsReachTheChildren", S, 0, true, S | H, true, S | H, H, 0, {}, 0},
    {"NotRecursiveLeavesTheChildren", 0, 0, true, S, false, S, 0, kEnforcedRenderingSelected, {}, 0},
    {"GhostModeOnCallsItsHookOnce", 0, 0, true, G, false, G, 0, 0, {"GhostOn"}, 0},
    {"GhostModeAlreadyOnCallsNothing", G, 0, true, G, false, G, 0, 0, {}, 0},
    {"GhostModeOffCallsItsHook", G, G, false, G, true, 0, 0, 0, {"GhostOff"}, 0},
    {"DisableUpdateLeavesTheGrid", 0, 0, true, D, false, D, 0, 0, {}, 1},
    {"EnableUpdateLeavesAndReentersTheGrid", D, D, false, D, true, 0, 0, 0, {}, 1},
    {"RecreatingFlagLeavesTheGrid", Q, 0, false, Q, false, 0, 0, 0, {}, 1},
    {"ClearingUnsetBitsPassesTheWholeMask", 0, H | S, false, H, true, 0, S, 0, {}, 0},
    {"ClearingOnlyTheSetBitsReachesTheChildren", S, S | H, false, S | H, true, 0, H, 0, {}, 0},
};

class EntityFlagTable : public ::testing::TestWithParam<FlagCase>
{
};
} // namespace

TEST_P(EntityFlagTable, EffectsFollowTheBitsThatChanged)
{
    const FlagCase& c = GetParam();
    // Declared before the entities so that it outlives them, as locals are destroyed in reverse
    // order.
    RecordingServices services;
    HookedEntity parent;
    HookedEntity* child = new HookedEntity();
    child->SetParent(&parent);
    // SetFlags stores the bits without their side effects: rows that start with S still expect no
    // enforced rendering flags, and the row that starts with G expects no hook call.
    parent.SetFlags(c.parentBefore);
    child->SetFlags(c.childBefore);
    // Both baselines are taken after the setup, so that attaching the child does not count towards
    // the result.
    const int gridRemovalsBefore = services.GridRemovals;
    const int locationChangesBefore = parent.LocationChanges;

    if (c.raise)
        parent.RaiseFlag(c.mask, c.recursive);
    else
        parent.ClearFlag(c.mask, c.recursive);

    EXPECT_EQ(parent.GetFlags(), c.parentAfter);
    EXPECT_EQ(child->GetFlags(), c.childAfter);
    EXPECT_EQ(parent.GetEnforcedRenderingFlags(), c.parentEnforced);
    EXPECT_EQ(parent.Calls, c.parentCalls);
    // A parent-only change: every removal is the parent's, each followed by a
    // location update that puts it back.
    if (!c.recursive)
    {
        EXPECT_EQ(services.GridRemovals - gridRemovalsBefore, c.parentGridRemovals);
        EXPECT_EQ(parent.LocationChanges - locationChangesBefore, c.parentGridRemovals);
    }
    else
    {
        // The child's own removals may be counted here too, so the parent's number is only a lower
        // bound.
        EXPECT_GE(services.GridRemovals - gridRemovalsBefore, c.parentGridRemovals);
    }
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, EntityFlagTable, ::testing::ValuesIn(kFlagCases),
                         [](const ::testing::TestParamInfo<FlagCase>& param) { return param.param.name; });

TEST(EntityFlags, SelectedMirrorsIntoEnforcedRenderingFlagsBothWays)
{
    Entity entity;
    entity.RaiseFlag(ENTITYFLAG_SELECTED, false);
    EXPECT_EQ(entity.GetEnforcedRenderingFlags() & kEnforcedRenderingSelected, kEnforcedRenderingSelected);
    entity.ClearFlag(ENTITYFLAG_SELECTED, false);
    EXPECT_EQ(entity.GetEnforcedRenderingFlags() & kEnforcedRenderingSelected, 0u);
}

namespace
{
struct VisibilityCase
{
    const char* name;
    // In both entity settings 0 defers to the template, or to visible without one, 1 shows and 2
    // hides.
    u8 combat;
    u8 tactical;
    bool withTemplate;
    const char* templateCombat;
    const char* templateTactical;
    const char* templateExtended;
    // Bit 1 blocks the combat view and bit 2 the tactical view. Bit 4 follows the template's
    // extended property: it is set in the rows with "0" or "2" and clear in those with "1".
    u32 mask;
};

// For example, template values "1", "0", "0" give 2 + 4 = 6. An entity tactical value of 1 removes
// the 2 but cannot touch the 4, which leaves 4.
const VisibilityCase kVisibilityCases[] = {
    {"NoTemplateDefaultsShowEverything", 0, 0, false, "", "", "", 0},
    {"NoTemplateFalseHidesBothViews", 2, 2, false, "", "", "", 3},
    {"NoTemplateTrueShows", 1, 1, false, "", "", "", 0},
    {"TemplateTacticalFalseWithExtendedZero", 0, 0, true, "1", "0", "0", 6},
    {"EntityTrueOverridesTemplateFalse", 1, 1, true, "0", "0", "1", 0},
    {"TemplateCombatFalseAndExtendedTwo", 0, 0, true, "0", "1", "2", 5},
    {"EntityTacticalTrueKeepsTheExtendedBit", 0, 1, true, "1", "0", "0", 4},
    {"EntityFalseOverridesTemplateTrue", 2, 2, true, "1", "1", "1", 3},
};

class EntityVisibilityTable : public ::testing::TestWithParam<VisibilityCase>
{
};
} // namespace

TEST_P(EntityVisibilityTable, MaskComesFromEntityAndTemplate)
{
    const VisibilityCase& c = GetParam();
    EntityTemplate entityTemplate;
    if (c.withTemplate)
    {
        ASSERT_TRUE(entityTemplate.SetPropertyFromString("Visible in combat view", c.templateCombat));
        ASSERT_TRUE(entityTemplate.SetPropertyFromString("Visible in tactical view", c.templateTactical));
        ASSERT_TRUE(entityTemplate.SetPropertyFromString("Visible in tactical extended", c.templateExtended));
    }
    Entity entity;
    if (c.withTemplate)
        entity.InitFromTemplate(&entityTemplate,
                                ENTITYCREATION_NOGUIDGENERATION | ENTITYCREATION_DONOTCREATERENDERINGCONTEXT);
    entity.SetVisibleInCombatView(c.combat);
    entity.SetVisibleInTacticalView(c.tactical);

    EXPECT_EQ(entity.GetBlockRenderingMask(), c.mask);
    EXPECT_EQ(entity.IsVisibleInCombatView(), (c.mask & 1) == 0);
    EXPECT_EQ(entity.IsVisibleInTacticalView(), (c.mask & 2) == 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, EntityVisibilityTable, ::testing::ValuesIn(kVisibilityCases),
                         [](const ::testing::TestParamInfo<VisibilityCase>& param)
                         { return param.param.name; });

TEST(EntityVisibility, LayerVisibilityComesFromTheScene)
{
    // Built before any services exist, so it has no scene to make it visible. The second entity
    // starts in layer 1, which is visible, and disappears on moving to layer 0.
    Entity outside;
    EXPECT_FALSE(outside.IsVisibleInGame());
    RecordingServices services;
    Entity entity;
    EXPECT_TRUE(entity.IsVisibleInGame());
    EXPECT_EQ(entity.SetLayer(0), 0);
    EXPECT_FALSE(entity.IsVisibleInGame());
}
