/*
 * Covers how animation presets are looked up, how copying them moves resource references, and how
 * a mesh template's animation data is read and written as XML text and as a solid image. The
 * lookup tests fill a template with the kit's builders, compute its index space and then compare
 * addresses, which shows that the very preset expected was chosen and not an equal one. Where the
 * preset tree loops, the captured log counts as a result too. The round-trip test runs one set of
 * checks over both serialized forms.
 */
#include "MeshAnimationTestKit.h"
#include "core/log/GameConsole.h"
#include "reflection/ClassFactory.h"
#include "reflection/xml/XMLObjectText.h"
#include "resources/ResourceAnimation.h"
#include "scene/templates/MeshTemplateAnimationItemDefinition.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace meshanimationtest;

// A definition's own variants are tried first. If none matches, the name is replaced by its parent
// in the preset tree and the variants are tried again, until a name has no parent and the default
// preset is taken. So "sprint" goes to "walk" and then to "move", which is variant 0, while
// "sneak" goes to "hide", which is neither a variant nor a node, and ends at the default.
TEST(MeshAnimationDefinition, FindPresetWalksVariantsThenTheTree)
{
    MeshTemplate meshTemplate;
    // The variant with the empty name is deliberate: an empty wanted name matches it at index 1
    // and doesn't fall to the default preset.
    AddDefinition(meshTemplate, "Idle", {"move", "", "crouch"});
    AddPresetNode(meshTemplate, "walk", "move");
    AddPresetNode(meshTemplate, "sprint", "walk");
    AddPresetNode(meshTemplate, "sneak", "hide");
    meshTemplate.ComputeAnimationIndexSpace();
    const MeshTemplateAnimationDefinition& idle = meshTemplate.GetAnimations()[0];

    struct Case
    {
        const char* wanted;
        const MeshTemplateAnimationPreset* expected;
    };
    // "Crouch" gets the default although "crouch" is a variant, because names match by case.
    const Case cases[] = {
        {"move", &idle.m_presets[0]},    {"walk", &idle.m_presets[0]},      {"sprint", &idle.m_presets[0]},
        {"crouch", &idle.m_presets[2]},  {"Crouch", &idle.m_defaultPreset}, {"sneak", &idle.m_defaultPreset},
        {"swim", &idle.m_defaultPreset}, {nullptr, &idle.m_presets[1]},
    };
    for (const Case& c : cases)
        EXPECT_EQ(&idle.FindPreset(NameString(c.wanted)), c.expected) << (c.wanted ? c.wanted : "(empty)");

    // A definition outside a template can't reach a tree, so "walk" no longer leads to "move", but
    // its own variants are still found.
    MeshTemplateAnimationDefinition unowned;
    unowned.m_presets.Add(MakePreset("move"));
    EXPECT_EQ(&unowned.FindPreset(NameString("walk")), &unowned.m_defaultPreset) << "no owner, no tree";
    EXPECT_EQ(&unowned.FindPreset(NameString("move")), &unowned.m_presets[0]);
}

// A loop in the tree must end the search with the default preset. Two definitions with three
// looping names each make six lookups, yet the template logs a single warning.
TEST(MeshAnimationDefinition, PresetTreeLoopFallsBackWithOneWarningPerTemplate)
{
    LogCapture log;
    MeshTemplate looping;
    AddDefinition(looping, "Idle", {"rest"});
    AddDefinition(looping, "Walk");
    AddPresetNode(looping, "a", "b");
    AddPresetNode(looping, "b", "c");
    AddPresetNode(looping, "c", "a");
    AddPresetNode(looping, "self", "self");
    looping.ComputeAnimationIndexSpace();
    for (const MeshTemplateAnimationDefinition& definition : looping.GetAnimations())
    {
        for (const char* wanted : {"a", "c", "self"})
            EXPECT_EQ(&definition.FindPreset(NameString(wanted)), &definition.m_defaultPreset) << wanted;
    }
    EXPECT_EQ(log.Count("Preset tree loops"), 1) << log.All();
    // Guards the access to the first line below.
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines()[0].severity, kLogWarning);
    EXPECT_EQ(log.Lines()[0].channel, kChannelEngine);

    MeshTemplate other;
    AddDefinition(other, "Idle");
    AddPresetNode(other, "self", "self");
    other.ComputeAnimationIndexSpace();
    // Called for its warning only; the preset it returns doesn't matter here. The log still holds
    // the first template's warning, so the count becomes 2.
    other.FindPresetByAnimationName("Idle", "self");
    EXPECT_EQ(log.Count("Preset tree loops"), 2) << "each template warns once";

    // A chain as long as the tree is not a loop.
    MeshTemplate chain;
    // The tree has two nodes, and going from "a" over "b" to "end" takes two steps. A loop check
    // that gave up one step sooner would return the default preset and log a third warning.
    AddDefinition(chain, "Idle", {"end"});
    AddPresetNode(chain, "a", "b");
    AddPresetNode(chain, "b", "end");
    chain.ComputeAnimationIndexSpace();
    EXPECT_EQ(&chain.GetAnimations()[0].FindPreset(NameString("a")), &chain.GetAnimations()[0].m_presets[0]);
    EXPECT_EQ(log.Count("Preset tree loops"), 2);
}

// Of the two "step" events the earlier entry wins, which gives 0.25. Without a match the second
// argument comes back unchanged: -1 for "Step", which differs in case, and 7 for the empty name.
TEST(MeshAnimationDefinition, FrameTimeStampOfTheFirstMatchingEvent)
{
    MeshTemplateAnimationPreset preset;
    // The pairs decay the string literals to const char*, so that names of different length still
    // have one type, as the list requires.
    for (auto [name, time] : {std::pair{"step", 0.25f}, std::pair{"hit", 0.5f}, std::pair{"step", 0.75f}})
    {
        MeshTemplateAnimationFrameData frame;
        frame.m_name.Set(name);
        frame.m_timeStamp = time;
        preset.m_frames.Add(frame);
    }
    EXPECT_EQ(preset.GetFrameTimeStamp(NameString("step"), -1.0f), 0.25f);
    EXPECT_EQ(preset.GetFrameTimeStamp(NameString("hit"), -1.0f), 0.5f);
    EXPECT_EQ(preset.GetFrameTimeStamp(NameString("Step"), -1.0f), -1.0f);
    EXPECT_EQ(preset.GetFrameTimeStamp(NameString(), 7.0f), 7.0f);
}

// Resources made outside any pool: releasing the last reference deletes
// nothing, so the test owns them.
TEST(MeshAnimationDefinition, PresetCopiesMoveResourceReferences)
{
    // Declared outside the inner block so that the resources outlive the presets, which release
    // their references when the block ends.
    auto walk = std::make_unique<ResourceAnimation>("walk");
    auto run = std::make_unique<ResourceAnimation>("run");
    {
        MeshTemplateAnimationPreset source = MakePreset("Walk", 2.0f, 3.0f);
        source.m_fileName.Set("walk");
        source.m_frames.Add(MeshTemplateAnimationFrameData());
        // Adopting takes over a reference and doesn't add one, so the test adds it beforehand. The
        // count is 1 after the next line.
        walk->AddRef();
        source.AdoptAnimationResource(walk.get());

        MeshTemplateAnimationPreset target = MakePreset("Run");
        run->AddRef();
        target.AdoptAnimationResource(run.get());
        // Three old frames against one in the source: appending to them would leave four.
        target.m_frames.SetSize(3);
        // The target gives up "run", whose count goes from 1 to 0, and shares "walk", whose count
        // goes from 1 to 2.
        target = source;
        EXPECT_EQ(run->GetReferenceCount(), 0) << "the previous resource is released";
        EXPECT_EQ(walk->GetReferenceCount(), 2);
        EXPECT_EQ(target.GetAnimationResource(), walk.get());
        EXPECT_STREQ(target.m_name.c_str(), "Walk");
        EXPECT_STREQ(target.m_fileName.c_str(), "walk");
        EXPECT_EQ(target.m_time, 2.0f);
        EXPECT_EQ(target.m_movementSpeed, 3.0f);
        EXPECT_EQ(target.m_frames.Size(), 1) << "old frames cleared first";

        // Through a reference, so the compiler sees no self-assignment to
        // warn about; the assignment operator still gets itself.
        MeshTemplateAnimationPreset& alias = target;
        target = alias;
        EXPECT_EQ(walk->GetReferenceCount(), 2) << "self-assignment";
        {
            // The copy holds a third reference until its block ends.
            MeshTemplateAnimationPreset copy(source);
            EXPECT_EQ(walk->GetReferenceCount(), 3);
        }
        EXPECT_EQ(walk->GetReferenceCount(), 2);
        // The moved-from preset is left without a resource, so its destructor has nothing to
        // release and the count stays right.
        MeshTemplateAnimationPreset moved(std::move(target));
        EXPECT_EQ(walk->GetReferenceCount(), 2) << "a move transfers the reference";
        EXPECT_EQ(target.GetAnimationResource(), nullptr);
        // Drops the source's reference and restores the defaults, such as a time of 1. The one
        // reference left belongs to `moved`, and the end of the block releases it.
        source.Reset();
        EXPECT_EQ(walk->GetReferenceCount(), 1);
        EXPECT_TRUE(source.m_name.IsEmpty());
        EXPECT_EQ(source.m_time, 1.0f);
    }
    EXPECT_EQ(walk->GetReferenceCount(), 0);
}

namespace
{
// A mesh template document holding `entries` as the "Animations" property.
std::string TemplateWithAnimations(const std::string& entries)
{
    // The entries are inserted as they are, without escaping, so they must be well-formed XML
    // themselves.
    return "<MeshTemplate><Properties ClassName=\"MeshTemplate\"><Prop Name=\"Animations\">" + entries +
           "</Prop></Properties></MeshTemplate>";
}
} // namespace

// An entry that holds a bare preset is read into the default preset of a new definition without
// variants. Its class name here is made up, so the old form can't be told by a preset's class
// name.
TEST(MeshAnimationDefinition, OldStyleAnimationEntriesBecomeDefaultPresets)
{
    // An old entry holds a bare preset; a new one a definition with variants.
    const std::string text = TemplateWithAnimations(
        "<Entry><Properties ClassName=\"Whatever\">"
        "<Prop Name=\"Name\" Value=\"Aim\"/><Prop Name=\"File name\" Value=\"aim-file\"/>"
        "<Prop Name=\"Time\" Value=\"2.5\"/></Properties></Entry>"
        "<Entry><Properties ClassName=\"MeshTemplateAnimationDefinition\">"
        "<Prop Name=\"Default preset\"><Properties ClassName=\"MeshTemplateAnimationPreset\">"
        "<Prop Name=\"Name\" Value=\"Walk\"/><Prop Name=\"Time\" Value=\"1.5\"/></Properties></Prop>"
        "<Prop Name=\"Presets\"><Entry><Properties ClassName=\"MeshTemplateAnimationPreset\">"
        "<Prop Name=\"Name\" Value=\"Slow\"/></Properties></Entry></Prop>"
        "</Properties></Entry>");
    MeshTemplate meshTemplate;
    // Reading must replace this definition: two are expected afterwards, not three.
    AddDefinition(meshTemplate, "Stale", {"x"});
    ASSERT_TRUE(XMLDeserializeFromText(meshTemplate, text.c_str(), "test"));
    const auto& definitions = meshTemplate.GetAnimations();
    ASSERT_EQ(definitions.Size(), 2);
    EXPECT_STREQ(definitions[0].GetName().c_str(), "Aim");
    EXPECT_STREQ(definitions[0].m_defaultPreset.m_fileName.c_str(), "aim-file");
    EXPECT_FLOAT_EQ(definitions[0].m_defaultPreset.m_time, 2.5f);
    EXPECT_EQ(definitions[0].m_presets.Size(), 0);
    EXPECT_STREQ(definitions[1].GetName().c_str(), "Walk");
    EXPECT_FLOAT_EQ(definitions[1].m_defaultPreset.m_time, 1.5f);
    ASSERT_EQ(definitions[1].m_presets.Size(), 1);
    EXPECT_STREQ(definitions[1].m_presets[0].m_name.c_str(), "Slow");
}

TEST(MeshAnimationDefinition, DefinitionsOverlaysAndItemsRoundTripInBothForms)
{
    MeshTemplate source;
    // The reference can be used throughout the setup because no second definition is added.
    MeshTemplateAnimationDefinition& idle = AddDefinition(source, "Idle", {"Tired"}, 2.0f, 0.5f);
    idle.m_defaultPreset.m_fileName.Set("idle-file");
    idle.m_defaultPreset.m_cooldown = 0.25f;
    idle.m_defaultPreset.m_removedFrames = 3;
    idle.m_defaultPreset.m_userData = MeshTemplateAnimationPreset::kUserData01;
    MeshTemplateAnimationFrameData frame;
    frame.m_name.Set("grab");
    frame.m_soundEvent.Set("clank");
    frame.m_itemName.Set("Rifle");
    frame.m_itemAction = MeshTemplateAnimationFrameData::kItemActionBreakLoop;
    frame.m_timeStamp = 0.4f;
    idle.m_presets[0].m_frames.Add(frame);
    AddPresetNode(source, "walk", "Tired");
    const OverlaySpec armed{{"Armed", "Hurt"}, 3, "Idle", 1.5f};
    // The null entry is part of the test: both forms must keep it in place as the second of two
    // overlays, neither dropping it nor making an object of it.
    AddOverlayList(source, "Move", {&armed, nullptr});
    auto* item = new MeshTemplateAnimationItemDefinition();
    item->m_name.Set("Rifle");
    item->m_bone.Set("Hand");
    item->m_mountPosition = Vector(1.0f, 2.0f, 3.0f, 0.0f);
    source.GetItemDefinitions().Add(item);

    // A failed ASSERT leaves only this lambda, so the solid form is still checked when the XML
    // form fails. `form` tells in the message which of them it was.
    const auto check = [](const MeshTemplate& copy, const char* form)
    {
        ASSERT_EQ(copy.GetAnimations().Size(), 1) << form;
        const MeshTemplateAnimationDefinition& read = copy.GetAnimations()[0];
        EXPECT_STREQ(read.m_defaultPreset.m_fileName.c_str(), "idle-file") << form;
        EXPECT_EQ(read.m_defaultPreset.m_removedFrames, 3u) << form;
        EXPECT_EQ(read.m_defaultPreset.m_userData, 1u) << form;
        EXPECT_EQ(read.m_defaultPreset.m_cooldown, 0.25f) << form;
        ASSERT_EQ(read.m_presets.Size(), 1) << form;
        ASSERT_EQ(read.m_presets[0].m_frames.Size(), 1) << form;
        const MeshTemplateAnimationFrameData& event = read.m_presets[0].m_frames[0];
        EXPECT_STREQ(event.m_soundEvent.c_str(), "clank") << form;
        // The plain number of kItemActionBreakLoop, just as the 1 above is that of kUserData01.
        // Both pin the stored values, so renumbering the constants shows up here.
        EXPECT_EQ(event.m_itemAction, 3u) << form;
        EXPECT_EQ(event.m_timeStamp, 0.4f) << form;
        ASSERT_EQ(copy.GetPresetTree().m_nodes.Size(), 1) << form;
        EXPECT_STREQ(copy.GetPresetTree().m_nodes[0].m_parent.c_str(), "Tired") << form;
        ASSERT_EQ(copy.GetOverlayLists().Size(), 1) << form;
        const MeshTemplateAnimationOverlayList* list = copy.GetOverlayLists()[0];
        ASSERT_NE(list, nullptr) << form;
        ASSERT_EQ(list->m_overlays.Size(), 2) << form;
        EXPECT_EQ(list->m_overlays[1], nullptr) << form;
        const MeshTemplateAnimationOverlay* overlay = list->m_overlays[0];
        ASSERT_NE(overlay, nullptr) << form;
        EXPECT_EQ(overlay->m_tags.Size(), 2) << form;
        EXPECT_STREQ(overlay->GetAnimation().c_str(), "Idle") << form;
        EXPECT_EQ(overlay->m_priority, 3) << form;
        EXPECT_EQ(overlay->m_timeMultiplier, 1.5f) << form;
        ASSERT_EQ(copy.GetItemDefinitions().Size(), 1) << form;
        EXPECT_STREQ(copy.GetItemDefinitions()[0]->m_bone.c_str(), "Hand") << form;
        EXPECT_EQ(copy.GetItemDefinitions()[0]->m_mountPosition.y, 2.0f) << form;
        // Nothing here calls ComputeAnimationIndexSpace on a copy, so the slots must have been
        // counted while reading.
        EXPECT_EQ(copy.GetAnimationAndOverlaySlotCount(), 3) << form << ": index space after reading";
    };

    Dynarray<char> text;
    ASSERT_TRUE(XMLSerializeToText(source, text));
    MeshTemplate fromXML;
    // The text is passed without a length, so it has to end with a zero; the image below is passed
    // with its size.
    ASSERT_TRUE(XMLDeserializeFromText(fromXML, text.Data, "test"));
    check(fromXML, "xml");

    Dynarray<u8> image;
    ASSERT_TRUE(source.SolidSerializeToImage(image, 0));
    MeshTemplate fromSolid;
    ASSERT_TRUE(fromSolid.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.CurrentSize), 0));
    check(fromSolid, "solid");
}

// The factory returns a new object that the caller owns. Its RTTI class must carry the same name
// it was made by.
TEST(MeshAnimationDefinition, PolymorphicRecordsAreMadeByClassName)
{
    for (const char* name : {"MeshTemplateAnimationOverlay", "MeshTemplateAnimationOverlayList",
                             "MeshTemplateAnimationItemDefinition"})
    {
        std::unique_ptr<RTTIPolyBaseClass> object(ClassFactory::Create(name));
        ASSERT_NE(object, nullptr) << name;
        EXPECT_STREQ(object->GetRTTIClass()->GetClassName(), name);
    }
    MeshTemplateAnimationOverlay overlay;
    EXPECT_STREQ(overlay.GetClassName(), "MeshTemplateAnimationOverlay");
    EXPECT_FALSE(overlay.GetFlag());
}

TEST(MeshAnimationDefinition, OverlayOffersAnimationChoicesOnlyForAnimation)
{
    // The choices are reached through a static function and shared by all overlays, not held by
    // the one made below.
    MeshTemplateAnimationOverlay::AnimationNameChoices().Add(NameString("Walk"));
    MeshTemplateAnimationOverlay overlay;
    DynarraySafe<NameString> choices = Tags({"stale"});
    overlay.GetPropertyValueChoices("Priority", choices);
    EXPECT_EQ(choices.Size(), 1) << "other properties leave the list";
    // Asking for "Animation" replaces the contents of the list: "stale" is gone and only "Walk" is
    // left. The call for "Priority" before it left "stale" in place.
    overlay.GetPropertyValueChoices("Animation", choices);
    ASSERT_EQ(choices.Size(), 1);
    EXPECT_STREQ(choices[0].c_str(), "Walk");
    // Empties the shared choices so that "Walk" doesn't carry over into other tests.
    MeshTemplateAnimationOverlay::AnimationNameChoices().Free();
}
