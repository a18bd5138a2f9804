#include "MeshAnimationTestKit.h"
#include "core/log/GameConsole.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace meshanimationtest;

namespace
{
// Idle (variants Tired, Wounded), Walk, and the overlay list Move: slots
// Idle 0, Tired 1, Wounded 2, Walk 3, Move 4. Move's overlays are set per
// test.
class MeshAnimationLookup : public ::testing::Test
{
protected:
    void Build(std::initializer_list<const OverlaySpec*> moveOverlays = {})
    {
        AddDefinition(m_template, "Idle", {"Tired", "Wounded"});
        AddDefinition(m_template, "Walk", {}, 2.0f, 3.0f);
        AddOverlayList(m_template, "Move", moveOverlays);
        m_template.ComputeAnimationIndexSpace();
    }
    // Name of the preset slot `slot` resolves to for `tags` ("" for none).
    std::string Resolve(i32 slot, std::initializer_list<const char*> tags)
    {
        MeshTemplateAnimationPreset out = MakePreset("stale", 9.0f, 9.0f);
        m_template.GetAnimationPreset(out, slot, Tags(tags));
        return out.m_name.c_str();
    }

    MeshTemplate m_template;
    LogCapture m_log;
};
} // namespace

TEST_F(MeshAnimationLookup, SlotsNumberPresetsThenOverlayLists)
{
    Build();
    EXPECT_EQ(m_template.GetAnimationSlotCount(), 4);
    EXPECT_EQ(m_template.GetAnimationAndOverlaySlotCount(), 5);
    for (const MeshTemplateAnimationDefinition& definition : m_template.GetAnimations())
        EXPECT_EQ(definition.GetOwner(), &m_template);
    EXPECT_EQ(m_template.GetAnimations()[1].GetFirstSlot(), 3);

    struct Case
    {
        i32 slot;
        const char* preset; // null: no preset
    };
    const Case cases[] = {{-1, nullptr}, {0, "Idle"},  {1, "Tired"}, {2, "Wounded"},
                          {3, "Walk"},   {4, nullptr}, {5, nullptr}};
    for (const Case& c : cases)
    {
        const MeshTemplateAnimationPreset* preset = m_template.GetPresetBySlot(c.slot);
        if (c.preset == nullptr)
            EXPECT_EQ(preset, nullptr) << "slot " << c.slot;
        else
            EXPECT_STREQ(preset != nullptr ? preset->m_name.c_str() : "(null)", c.preset)
                << "slot " << c.slot;
    }
}

TEST_F(MeshAnimationLookup, AnimationNamesIgnoreCaseVariantNamesDoNot)
{
    Build();
    struct Case
    {
        const char* animation;
        const char* variant;
        i32 slot;
    };
    const Case cases[] = {
        {"idle", "Wounded", 2}, {"Idle", "wounded", 0}, {"IDLE", "Tired", 1}, {"Idle", nullptr, 0},
        {"Idle", "", 0},        {"wALK", nullptr, 3},   {"move", nullptr, 4}, {"Idle ", nullptr, -1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(m_template.FindAnimationIndex(c.animation, c.variant), c.slot)
            << c.animation << " / " << (c.variant != nullptr ? c.variant : "(null)");
    }
    EXPECT_EQ(m_log.Count("Couldn`t find animation Idle !"), 1) << m_log.All();
}

TEST_F(MeshAnimationLookup, UnknownAnimationIsLoggedOnChannelZero)
{
    Build();
    EXPECT_EQ(m_template.FindAnimationIndex("Run", nullptr), -1);
    EXPECT_EQ(m_template.FindAnimationIndex(nullptr, nullptr), -1);
    ASSERT_EQ(m_log.Count("Couldn`t find animation"), 2) << m_log.All();
    for (const LogCapture::Line& line : m_log.Lines())
    {
        EXPECT_EQ(line.channel, kChannelGeneral) << line.text;
        EXPECT_EQ(line.severity, kLogError) << line.text;
    }
    EXPECT_TRUE(m_log.Contains("Couldn`t find animation Run!"));
}

// The order lower-cases both sides: '[' and '_' sort before letters, which
// they would not if names were upper-cased; null and empty names sort first.
TEST_F(MeshAnimationLookup, BinarySearchFollowsTheLowerCaseOrder)
{
    AddDefinition(m_template, "");
    AddDefinition(m_template, "Aim[2]");
    AddDefinition(m_template, "Aim_Low");
    AddDefinition(m_template, "aimHigh");
    AddDefinition(m_template, "b");
    AddOverlayList(m_template, "");
    AddOverlayList(m_template, "Z_list");
    AddOverlayList(m_template, "zebra");
    m_template.ComputeAnimationIndexSpace();
    struct Case
    {
        const char* animation;
        i32 slot;
    };
    // Overlay lists come first, so the empty name finds the unnamed list.
    const Case cases[] = {{"aim[2]", 1}, {"aim_low", 2}, {"AIMHIGH", 3}, {"B", 4},
                          {nullptr, 5},  {"", 5},        {"z_LIST", 6},  {"Zebra", 7}};
    for (const Case& c : cases)
        EXPECT_EQ(m_template.FindAnimationIndex(c.animation, nullptr), c.slot) << c.animation;
    EXPECT_FALSE(m_log.Contains("Couldn`t find")) << m_log.All();
}

TEST_F(MeshAnimationLookup, OverlayListHidesDefinitionOfTheSameName)
{
    AddDefinition(m_template, "Walk");
    AddOverlayList(m_template, "WALK");
    m_template.ComputeAnimationIndexSpace();
    EXPECT_EQ(m_template.FindAnimationIndex("walk", nullptr), 1);
}

TEST_F(MeshAnimationLookup, OverlaysChosenByTagsPriorityAndOrder)
{
    struct Case
    {
        const char* what;
        std::initializer_list<const OverlaySpec*> overlays;
        std::initializer_list<const char*> tags;
        const char* expected; // "" : the out preset stays default
    };
    const OverlaySpec armedWalk{{"Armed"}, 1, "Walk"};
    const OverlaySpec untagged{{}, 0, nullptr};
    const OverlaySpec untaggedIdle{{}, 0, "Idle"};
    const OverlaySpec armedIdle{{"Armed"}, 1, "Idle"};
    const OverlaySpec armedHurtIdle{{"Armed", "Hurt"}, 5, "Idle"};
    const OverlaySpec lowWalk{{"Armed"}, 0, "Walk"};
    const Case cases[] = {
        {"the tagged overlay wins", {&armedWalk, &untagged}, {"Armed"}, "Walk"},
        {"no tags: the list's own name, undefined", {&armedWalk, &untagged}, {}, ""},
        {"an untagged overlay matches any tagged entity", {&untaggedIdle}, {"Other"}, "Idle"},
        {"equal priority: the earlier wins", {&armedWalk, &armedIdle}, {"Armed"}, "Walk"},
        {"equal priority, other order", {&armedIdle, &armedWalk}, {"Armed"}, "Idle"},
        {"higher priority later wins", {&lowWalk, &armedIdle}, {"Armed"}, "Idle"},
        {"every tag is needed", {&armedHurtIdle, &lowWalk}, {"Armed"}, "Walk"},
        {"more tags than the entity", {&armedHurtIdle}, {"Hurt"}, ""},
        {"all tags carried", {&lowWalk, &armedHurtIdle}, {"Hurt", "Armed"}, "Idle"},
        {"null entries are skipped", {nullptr, &armedIdle}, {"Armed"}, "Idle"},
        {"empty animation: the list's own name", {&untagged}, {"Armed"}, ""},
    };
    for (const Case& c : cases)
    {
        MeshTemplate meshTemplate;
        AddDefinition(meshTemplate, "Idle");
        AddDefinition(meshTemplate, "Walk");
        AddOverlayList(meshTemplate, "Move", c.overlays);
        meshTemplate.ComputeAnimationIndexSpace();
        MeshTemplateAnimationPreset out = MakePreset("stale", 9.0f, 9.0f);
        meshTemplate.GetAnimationPreset(out, 2, Tags(c.tags));
        EXPECT_STREQ(out.m_name.c_str(), c.expected) << c.what;
        if (c.expected[0] == '\0')
        {
            EXPECT_EQ(out.m_time, 1.0f) << c.what << ": reset to a default preset";
        }
    }
}

TEST_F(MeshAnimationLookup, OverlayListNamedLikeADefinitionPlaysIt)
{
    AddDefinition(m_template, "Move", {}, 4.0f);
    AddOverlayList(m_template, "Move");
    m_template.ComputeAnimationIndexSpace();
    EXPECT_EQ(Resolve(1, {}), "Move");
    const MeshTemplateAnimationPreset* preset = m_template.GetPresetForSlot(1);
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(preset, &m_template.GetAnimations()[0].m_defaultPreset);
}

TEST_F(MeshAnimationLookup, TimeMultiplierScalesTimeAndDividesSpeed)
{
    struct Case
    {
        float multiplier;
        float time;
        float speed;
    };
    const Case cases[] = {{2.0f, 4.0f, 1.5f},
                          {0.5f, 1.0f, 6.0f},
                          {0.001f, 2.0f, 3.0f},
                          {0.0f, 2.0f, 3.0f},
                          {-2.0f, 2.0f, 3.0f}};
    for (const Case& c : cases)
    {
        MeshTemplate meshTemplate;
        AddDefinition(meshTemplate, "Walk", {}, 2.0f, 3.0f);
        const OverlaySpec overlay{{"Armed"}, 0, "Walk", c.multiplier};
        AddOverlayList(meshTemplate, "Move", {&overlay});
        meshTemplate.ComputeAnimationIndexSpace();
        MeshTemplateAnimationPreset out;
        meshTemplate.GetAnimationPreset(out, 1, Tags({"Armed"}));
        EXPECT_FLOAT_EQ(out.m_time, c.time) << c.multiplier;
        EXPECT_FLOAT_EQ(out.m_movementSpeed, c.speed) << c.multiplier;
        EXPECT_FLOAT_EQ(meshTemplate.GetAnimations()[0].m_defaultPreset.m_time, 2.0f)
            << "stored preset unchanged";
    }
}

TEST_F(MeshAnimationLookup, DefinitionSlotsIgnoreTagsAndUnknownSlotsGiveDefaults)
{
    const OverlaySpec armedIdle{{"Armed"}, 0, "Idle"};
    Build({&armedIdle});
    EXPECT_EQ(Resolve(2, {"Armed"}), "Wounded");
    EXPECT_EQ(Resolve(4, {"Armed"}), "Idle");
    EXPECT_EQ(Resolve(-1, {"Armed"}), "");
    EXPECT_EQ(Resolve(5, {}), "");
    EXPECT_EQ(m_template.GetPresetForSlot(4), nullptr) << "Move names no definition; tags are not consulted";
    EXPECT_EQ(m_template.GetPresetForSlot(3), &m_template.GetAnimations()[1].m_defaultPreset);
    EXPECT_EQ(m_template.GetAnimationResource(4, Tags({"Armed"})), nullptr);
}

TEST_F(MeshAnimationLookup, PresetByAnimationNameFollowsThePresetTree)
{
    Build();
    AddPresetNode(m_template, "Limping", "Wounded");
    const auto& idle = m_template.GetAnimations()[0];
    EXPECT_EQ(m_template.FindPresetByAnimationName("IDLE", nullptr), &idle.m_defaultPreset);
    EXPECT_EQ(m_template.FindPresetByAnimationName("idle", "Tired"), &idle.m_presets[0]);
    EXPECT_EQ(m_template.FindPresetByAnimationName("Idle", "Limping"), &idle.m_presets[1]);
    EXPECT_EQ(m_template.FindPresetByAnimationName("Idle", "Unknown"), &idle.m_defaultPreset);
    EXPECT_EQ(m_template.FindPresetByAnimationName("Run", nullptr), nullptr);
    EXPECT_FALSE(m_log.Contains("Couldn`t find")) << "only the index lookup logs";
}
