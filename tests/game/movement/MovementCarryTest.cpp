/*
 * Drives the movement component through its test access: a test sets private fields or sends an
 * event, runs one call and reads back slots, mounts, tags, log text and the id of the newest root
 * animation. Items reach the character as a carry event sent to the dweller, so the handler is
 * tested together with the slot bookkeeping behind it. The item configuration is shared global
 * state that has to be loaded before anything is carried and reset afterwards. Table tests run
 * their rows on one and the same dweller, so a row either builds on the row before it or first
 * puts back the fields it depends on.
 */
#include "game/movement/MovementComponentFixture.h"
#include "game/movement/MovementEventsFixture.h"

#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/movement/DravonCarryItemRequest.h"
#include "game/movement/DravonMovementState.h"
#include "scene/animation/AnimationParams.h"
#include "scene/animation/MeshHierarchyInstance.h"
#include "scene/entities/EntityConstants.h"
#include "scene/templates/MeshTemplate.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

// What a character carries on the sample dweller with the sample items (the
// carbine, a gun mounted as a prop on the body's weapon bone; the knife, a
// melee weapon without a prop; the wool coat, worn on the torso), the
// prefixes of its animation names, the ends of its simple animations (the
// Civilian's "sit" has an exit, "wave" none) and the names and queues the
// movement builds for its animations.

namespace
{
namespace S = DravonMovementState;
using Access = DravonNewMovementComponentTestAccess;
using Movement = DravonNewMovementComponent;
using Item = DravonItemElementConfig;

// Adds the loaded item definitions to the dweller fixture, and helpers that look at a carried item
// from three sides: its definition in the slot, its prop entity and the prop's mount on the body.
class MovementCarry : public MovementDwellerFixture
{
protected:
    void SetUp() override
    {
        MovementDwellerFixture::SetUp();
        // A failed load is fatal here, which makes the test framework skip the test body, though
        // TearDown still runs. The log is cleared afterwards, so a test that searches it finds
        // only what its own steps wrote.
        ASSERT_TRUE(GetDravonItemConfig().Load()) << m_log.All();
        m_log.Clear();
    }

    void TearDown() override
    {
        // Taken down in the reverse order of SetUp. The shot effect test writes into a loaded
        // definition and does not put it back; this reset and the load in the next SetUp stand
        // between it and the following test.
        GetDravonItemConfig().Reset();
        MovementDwellerFixture::TearDown();
    }

    // The slot counts only when the name finds no definition, because then it says which slot to
    // empty. A known item goes to the slot of its own kind: Carry("WoolCoat") leaves slot at 0 and
    // still fills the torso. The tests read the slots right after the call, so they rely on the
    // event being handled before it returns.
    void Carry(const char* name, i32 slot = 0)
    {
        DravonCarryItemRequest request;
        request.itemName = NameString(name);
        request.value = slot;
        m_dweller->SendGameEvent(DRAVON_EVENT_CARRYITEM, &request, true);
    }

    // The name of the definition carried in `slot`, "" for none.
    std::string SlotItem(i32 slot) const
    {
        const Item* item = Access::carriedItemSlots(*m_movement)[slot].Item;
        // Returned as a std::string so that the expectations compare text and not the addresses of
        // two character arrays.
        return item != nullptr ? item->m_name.c_str() : "";
    }
    // Null does not mean an empty slot: the knife has a definition in its slot but no prop.
    Entity* SlotProp(i32 slot) const { return Access::carriedItemSlots(*m_movement)[slot].Prop.Get(); }

    // The mount record of `prop` on the body; null without one.
    const MeshHierarchyMount* MountOf(const Entity* prop) const
    {
        const MeshHierarchyInstance* instance = m_body->GetHierarchyInstance();
        // The null test sits in the loop condition, so a body without a hierarchy instance gives
        // null just as one without a matching mount does. A null prop would match a mount whose
        // handle is empty, so the prop has to be known to exist before it is looked up.
        for (i32 i = 0; instance != nullptr && i < instance->GetMountCount(); ++i)
        {
            if (instance->GetMount(i).Mounted.Get() == prop)
                return &instance->GetMount(i);
        }
        return nullptr;
    }

    bool BodyHasTag(const char* tag) const { return m_body->HasAnimationTag(NameString(tag)); }
};
} // namespace

TEST_F(MovementCarry, CarryingFillsAndEmptiesTheSlotsOneWeaponAtATime)
{
    // The rows are a sequence, each starting from what the row before left behind. Moving or
    // removing one changes what the later rows must expect: the coat row still finds the knife in
    // the melee slot because the second row put it there.
    const struct
    {
        const char* what;
        const char* name;
        i32 slot;
        // The definitions of the gun, melee and torso slots afterwards.
        const char* gun;
        const char* melee;
        const char* torso;
        // The blackboard names the item of the last request and not everything that is carried.
        // After the coat it says WoolCoat although the knife is still held, and after the request
        // without a name it is empty while the knife stays.
        const char* blackboard;
        // Null in either tag column leaves that check out for the row.
        const char* tagOn;
        const char* tagOff;
    } steps[] = {
        {"the gun", "Carbine", 0, "Carbine", "", "", "Carbine", "HoldsCarbine", nullptr},
        {"a melee weapon puts the gun away", "Knife", 0, "", "Knife", "", "Knife", "Knife", "HoldsCarbine"},
        {"a coat goes on beside it", "WoolCoat", 0, "", "Knife", "WoolCoat", "WoolCoat", "WoolCoat", nullptr},
        {"no name empties only the slot asked for", nullptr, Item::kSlotTorso, "", "Knife", "", "", "Knife",
         "WoolCoat"},
        {"an unknown name empties the slot asked for too", "NoSuchItem", Item::kSlotMeelee, "", "", "", "",
         nullptr, "Knife"},
        {"the gun again", "Carbine", 0, "Carbine", "", "", "Carbine", "HoldsCarbine", nullptr},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        m_log.Clear();
        // The clock moves before each request, so the change time expected below differs from row
        // to row. Without it a stamp left by an earlier row would pass. Emptying a slot and
        // putting on a coat stamp the time as well.
        Advance(0.25f);
        Carry(step.name, step.slot);
        EXPECT_EQ(SlotItem(Item::kSlotGun), step.gun);
        EXPECT_EQ(SlotItem(Item::kSlotMeelee), step.melee);
        EXPECT_EQ(SlotItem(Item::kSlotTorso), step.torso);
        // The variable has to exist even when nothing is carried; "nothing" is a null item inside
        // it, which the next expectation turns into an empty string.
        const DravonCarriedItem* carried = GetCarriedItemVariable(m_dweller->GetAIBlackboard());
        ASSERT_NE(carried, nullptr);
        EXPECT_EQ(carried->item != nullptr ? carried->item->m_name.c_str() : std::string(), step.blackboard);
        if (step.tagOn != nullptr)
            EXPECT_TRUE(BodyHasTag(step.tagOn));
        if (step.tagOff != nullptr)
            EXPECT_FALSE(BodyHasTag(step.tagOff));
        // Only a definition with a template and a mount shows as a prop.
        EXPECT_EQ(SlotProp(Item::kSlotGun) != nullptr, std::strcmp(step.gun, "Carbine") == 0);
        EXPECT_EQ(SlotProp(Item::kSlotMeelee), nullptr);
        // The held item (the gun's animation tag) is not cleared by the
        // other slots.
        EXPECT_EQ(Access::carriedItemName(*m_movement), NameString("HoldsCarbine"));
        EXPECT_EQ(Access::lastWeaponChangeTime(*m_movement),
                  static_cast<u64>(m_gameplayTimer.GetGameTime().Ticks()));
        // Both sides are truth values, so this also demands silence in the other rows: a request
        // without a name empties its slot with no message, and only the unknown name is logged.
        // The null test comes first because strcmp must not be given a null pointer.
        EXPECT_EQ(m_log.Contains("Equipment element with name: NoSuchItem not found"),
                  step.name != nullptr && std::strcmp(step.name, "NoSuchItem") == 0)
            << m_log.All();
    }
}

TEST_F(MovementCarry, TheGunsPropHangsOnTheWeaponBoneInTheBodysLooks)
{
    const Item* carbine = GetDravonItemConfig().FindEntry(NameString("Carbine"));
    ASSERT_NE(carbine, nullptr);
    const struct
    {
        const char* what;
        bool focused;
        bool hidden;
        u8 layer;
    } looks[] = {
        {"plain", false, false, 0},
        {"focused", true, false, 0},
        {"on a hidden body of another layer", false, true, 3},
    };
    for (const auto& look : looks)
    {
        SCOPED_TRACE(look.what);
        // Focus, layer and hidden flag are set before the gun is carried, since the prop has to
        // take them over from the character when it is made.
        Access::focused(*m_movement) = look.focused;
        m_body->SetLayer(look.layer);
        // The flag is written in both branches, so a row does not inherit it from the row before.
        if (look.hidden)
            m_body->RaiseFlag(ENTITYFLAG_HIDDEN, false);
        else
            m_body->ClearFlag(ENTITYFLAG_HIDDEN, false);
        Carry("Carbine");
        // The shader preset belongs to the mesh entity, hence the cast. It gives null both for an
        // empty slot and for a prop of another class, so the one assertion below covers both.
        auto* prop = dynamic_cast<MeshEntity*>(SlotProp(Item::kSlotGun));
        ASSERT_NE(prop, nullptr) << m_log.All();
        EXPECT_EQ(prop->GetParent(), m_body);
        const MeshHierarchyMount* mount = MountOf(prop);
        ASSERT_NE(mount, nullptr);
        EXPECT_EQ(mount->Bone, m_body->GetHierarchySubobjectIndex("Weapon"));
        // The expected offset is built from the definition's own mount values with a scale of one,
        // so the test does not repeat numbers from the sample data.
        Matrix placement;
        placement.LoadComplexTransformation(carbine->m_mountPosition, carbine->m_mountRotation,
                                            Vector(1.0f, 1.0f, 1.0f, 1.0f));
        EXPECT_TRUE(mount->Offset.Equals(placement));
        EXPECT_EQ(prop->GetLayer(), look.layer);
        EXPECT_EQ(prop->IsHidden(), look.hidden);
        const i32 preset =
            prop->GetMeshTemplate()->FindShaderPreset(NameString(look.focused ? "Focused" : "Default"));
        // Checked before the cast to u8 below, where a negative index would wrap around: -1 would
        // be compared as 255.
        ASSERT_GE(preset, 0);
        EXPECT_EQ(prop->GetShaderPresetIndex(), static_cast<u8>(preset));
    }
    // A new gun replaces the prop: one prop on the body at a time.
    Entity* last = SlotProp(Item::kSlotGun);
    // Three carries have been made by now. Mount records with an empty handle are not counted, so
    // a prop left over from an earlier carry would raise the sum to 2 or 3.
    i32 gunMounts = 0;
    const MeshHierarchyInstance* instance = m_body->GetHierarchyInstance();
    for (i32 i = 0; i < instance->GetMountCount(); ++i)
        gunMounts += instance->GetMount(i).Mounted.Get() != nullptr ? 1 : 0;
    EXPECT_EQ(gunMounts, 1);
    EXPECT_NE(MountOf(last), nullptr);
}

// The two halves start from the same walk animation and differ in the movement state, which
// decides between playing the idle at once and leaving a note for later in skipIdleRestart.
TEST_F(MovementCarry, AStandingCharacterShowsTheItemAtOnceAndAMovingOneAtItsNextIdle)
{
    Access::movementState(*m_movement) = S::Walk;
    Access::skipIdleRestart(*m_movement) = false;
    AnimationParams walk;
    // The id is what NewestRootAnimationId reports. With it set, the test can tell whether the
    // walk is still the newest animation or the idle has replaced it.
    walk.Id = static_cast<i32>(Movement::kAnimWalk);
    ASSERT_TRUE(Access::PlayAnimation(*m_movement, "walk", walk, false, nullptr, nullptr));
    Carry("Knife");
    EXPECT_TRUE(Access::skipIdleRestart(*m_movement));
    EXPECT_EQ(NewestRootAnimationId(*m_body), static_cast<i32>(Movement::kAnimWalk));

    Access::movementState(*m_movement) = S::Idle;
    Access::skipIdleRestart(*m_movement) = false;
    // The walk is started again even though the state says idle. The newest id can then turn into
    // the idle's only if Carry itself started that animation.
    ASSERT_TRUE(Access::PlayAnimation(*m_movement, "walk", walk, false, nullptr, nullptr));
    Carry("Carbine");
    EXPECT_FALSE(Access::skipIdleRestart(*m_movement));
    EXPECT_EQ(NewestRootAnimationId(*m_body), static_cast<i32>(Movement::kAnimIdle));
}

TEST_F(MovementCarry, AShotsEffectHangsOnTheCarriedGunOnly)
{
    // Not const, because the test gives the loaded definition an effect template of its own.
    Item* carbine = GetDravonItemConfig().FindEntry(NameString("Carbine"));
    ASSERT_NE(carbine, nullptr);
    carbine->m_sfxTemplate = NameString("Shelter/Sparks");
    // Without a gun prop nothing is made.
    Carry("Knife");
    // The knife occupies no gun slot, so there is no prop to hang an effect on; the call has to
    // return without making one.
    Access::SpawnCarriedItemEffect(*m_movement);
    EXPECT_EQ(SlotProp(Item::kSlotGun), nullptr);

    Carry("Carbine");
    Entity* gun = SlotProp(Item::kSlotGun);
    ASSERT_NE(gun, nullptr);
    // Counted before the shot, so children the prop may already have do not disturb the check for
    // exactly one more.
    const i32 children = gun->GetChildCount();
    // The gun's definition shoots, though the held name is its animation
    // tag, which names no item.
    m_log.Clear();
    Access::SpawnCarriedItemEffect(*m_movement);
    EXPECT_EQ(gun->GetChildCount(), children + 1) << m_log.All();
    EXPECT_FALSE(m_log.Contains("not found :<")) << m_log.All();
}

// The two kinds of tag compare differently. For HeritageCarrier a name that begins with "Carrier"
// counts as prefixed even without the hyphen, so "CarrierWalk" gets nothing. For the story
// character the case matters: "zofia-walk" is left alone while "Zofia-walk" still receives
// "zofia-".
TEST_F(MovementCarry, APrefixIsGivenOnceAndNeverToANameThatBearsIt)
{
    const struct
    {
        const char* tag;
        const char* name;
        const char* prefix;
    } cases[] = {
        {nullptr, "walk", ""},
        {"HeritageCarrier", "walk", "Carrier-"},
        {"HeritageCarrier", "Carrier-walk", ""},
        {"HeritageCarrier", "CarrierWalk", ""},
        {"HeritageCarrier", nullptr, ""},
        {"StoryCharacterZofia", "walk", "zofia-"},
        {"StoryCharacterZofia", "zofia-walk", ""},
        {"StoryCharacterZofia", "Zofia-walk", "zofia-"},
    };
    for (const auto& c : cases)
    {
        // The null cases are replaced by words because a std::string must not be built from a null
        // pointer.
        SCOPED_TRACE(std::string(c.tag != nullptr ? c.tag : "no tag") + " " +
                     (c.name != nullptr ? c.name : "null"));
        // Put on for this row and taken off at its end; a tag left behind would decide the prefix
        // of the following rows.
        if (c.tag != nullptr)
            m_dweller->AddTag(NameString(c.tag));
        EXPECT_STREQ(Access::GetAnimationPrefix(*m_movement, c.name, m_dweller), c.prefix);
        if (c.tag != nullptr)
            m_dweller->RemoveTag(NameString(c.tag));
    }
    // The story character's animations are looked for by their prefixed
    // names, once.
    m_dweller->AddTag(NameString("StoryCharacterZofia"));
    for (const char* name : {"walk", "zofia-walk"})
    {
        m_log.Clear();
        AnimationParams params;
        // The start has to fail, since the sample has no animation of that name. The failure is
        // useful here: its message shows the name that was really looked up, and both inputs must
        // lead to the same one.
        EXPECT_FALSE(Access::PlayAnimation(*m_movement, name, params, true, nullptr, nullptr));
        EXPECT_TRUE(m_log.Contains("Couldn`t find animation zofia-walk!")) << m_log.All();
        EXPECT_FALSE(m_log.Contains("zofia-zofia")) << m_log.All();
    }
}

TEST_F(MovementCarry, ASimpleAnimationEndsThroughItsExitOrAtOnceWithoutOne)
{
    const struct
    {
        const char* what;
        const char* playing;
        // Chooses what plays on the body when the end is asked for: a queue standing at its first
        // entry, or a looping animation.
        bool queueAtFirstEntry;
        // Tells EndSimpleAnimation whether the request it gets is the next one, to be kept until
        // the exit is over, or the one now ending.
        bool queue;
        const char* next;
        i32 state;
        i32 rootId;
        bool ending;
        const char* queued;
        u8 accepted;
    } cases[] = {
        {"with an exit", "sit", false, false, nullptr, S::SimpleAnimationChain,
         static_cast<i32>(Movement::kAnimSimpleExit), true, "", 1},
        {"with an exit, the next kept", "sit", false, true, "wave", S::SimpleAnimationChain,
         static_cast<i32>(Movement::kAnimSimpleExit), true, "wave", 1},
        {"without an exit", "wave", false, false, nullptr, S::Idle, static_cast<i32>(Movement::kAnimIdle),
         false, "", 0},
        {"a queue on its first entry has nothing to exit", "sit", true, false, nullptr, S::Idle,
         static_cast<i32>(Movement::kAnimIdle), false, "", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The call under test changes the state, the ending flag and the queued request, so each
        // row puts them back before it starts.
        Access::movementState(*m_movement) = S::SimpleAnimation;
        Access::simpleAnimationEnding(*m_movement) = false;
        Access::queuedSimpleAnimation(*m_movement) = DravonSimpleAnimationRequest();
        // A reference into the component, not a copy. Where nothing is queued this same object is
        // also passed as the request, so Accepted is then written into the movement's own record.
        DravonSimpleAnimationRequest& playing = Access::simpleAnimation(*m_movement);
        playing = DravonSimpleAnimationRequest();
        playing.Name = NameString(c.playing);
        playing.BlendTime = 0.1f;
        if (c.queueAtFirstEntry)
        {
            AnimationParams sequence;
            AnimationParams entry;
            entry.Flags |= ANIMFLAG_QUEUE;
            sequence.AddFollowUp(NameString("idle"), entry);
            sequence.AddFollowUp(NameString("walk"), entry);
            ASSERT_TRUE(Access::PlayAnimationQueue(*m_movement, sequence, false, nullptr, nullptr));
        }
        else
        {
            // Looped, so that the animation is still running when the end is asked for.
            AnimationParams loop;
            loop.Flags |= ANIMFLAG_LOOP;
            ASSERT_TRUE(Access::PlayAnimation(*m_movement, "walk", loop, false, nullptr, nullptr));
        }
        // Made for every row but handed over only where queue is true; otherwise its name, which
        // may be null in the table, plays no part.
        DravonSimpleAnimationRequest next;
        next.Name = NameString(c.next);
        next.BlendTime = 0.1f;
        DravonSimpleAnimationRequest& request = c.queue ? next : playing;

        Access::EndSimpleAnimation(*m_movement, request, c.queue);
        EXPECT_EQ(Access::movementState(*m_movement), c.state);
        EXPECT_EQ(NewestRootAnimationId(*m_body), c.rootId);
        EXPECT_EQ(Access::simpleAnimationEnding(*m_movement), c.ending);
        EXPECT_EQ(Access::queuedSimpleAnimation(*m_movement).Name, NameString(c.queued));
        EXPECT_EQ(request.Accepted, c.accepted);
    }
}

// The counterpart of the row that keeps "wave" until the exit of "sit" is over. Here "wave" has no
// exit to wait for, so the new request becomes the current one within the same call.
TEST_F(MovementCarry, AnEndWithoutAnExitPlaysTheNextRequestAtOnce)
{
    Access::movementState(*m_movement) = S::SimpleAnimation;
    Access::simpleAnimation(*m_movement).Name = NameString("wave");
    DravonSimpleAnimationRequest next;
    next.Name = NameString("yawn");
    Access::EndSimpleAnimation(*m_movement, next, true);
    // Nothing is queued: the next one plays now, from its "-enter".
    EXPECT_EQ(Access::movementState(*m_movement), S::SimpleAnimation);
    EXPECT_EQ(Access::simpleAnimation(*m_movement).Name, NameString("yawn"));
    EXPECT_EQ(NewestRootAnimationId(*m_body), static_cast<i32>(Movement::kAnimSimpleEnter));
    EXPECT_EQ(next.Accepted, 1);
    EXPECT_TRUE(Access::queuedSimpleAnimation(*m_movement).Name.IsEmpty());
}

TEST_F(MovementCarry, TriplesOfNamesBuiltFromDataKeepTheirBound)
{
    DynarraySafe<NameString> names;
    // An entry that is there already has to stay in front: triples are appended, so the sizes
    // below run 1, 4, 7, 10.
    names.Add(NameString("first"));
    Access::AddAnimationTriple(*m_movement, names, "sit");
    ASSERT_EQ(names.Size(), 4);
    EXPECT_EQ(names[1], NameString("sit-enter"));
    EXPECT_EQ(names[2], NameString("sit-idle"));
    EXPECT_EQ(names[3], NameString("sit-exit"));

    // A base longer than a name may be: every name is cut at 1023
    // characters, the suffix lost with it.
    const std::string longBase(1100, 'b');
    // With 1100 characters the base alone goes past the limit, so the three names of this triple
    // come out equal.
    Access::AddAnimationTriple(*m_movement, names, longBase.c_str());
    ASSERT_EQ(names.Size(), 7);
    for (i32 i = 4; i < 7; ++i)
        EXPECT_EQ(std::string(names[i].c_str()), std::string(1023, 'b'));
    EXPECT_TRUE(m_log.Contains("animation name cut to 1023 characters")) << m_log.All();
    // Just below the bound the suffixes stay whole up to it.
    const std::string nearBase(1018, 'n');
    // "-enter" has six characters and 1018 + 6 = 1024 is one too many, so its last letter is lost.
    // "-idle" and "-exit" have five and end exactly at 1023.
    Access::AddAnimationTriple(*m_movement, names, nearBase.c_str());
    ASSERT_EQ(names.Size(), 10);
    EXPECT_EQ(std::string(names[7].c_str()), nearBase + "-ente");
    EXPECT_EQ(std::string(names[8].c_str()), nearBase + "-idle");
    EXPECT_EQ(std::string(names[9].c_str()), nearBase + "-exit");
}

TEST_F(MovementCarry, AQueueGrowsWhileOneOfItsOwnEntriesIsAppended)
{
    AnimationParams sequence;
    AnimationParams first;
    // Values that differ from the defaults, so an entry that was not copied properly stands out in
    // the comparison below.
    first.Id = 41;
    first.SpeedMultiplier = 1.5f;
    // A follow-up inside the entry makes it own an array of its own, so the copies must be deep
    // enough to bring that along too.
    first.AddFollowUp(NameString("nested"), AnimationParams());
    // In pass i the queue has i + 1 entries, so the entry handed to the append is always the last
    // one, passed from inside the array that is about to grow. A copy gone wrong would therefore
    // be carried on into all later entries.
    sequence.AddFollowUp(NameString("idle"), first);
    // From 1 entry to 9 the queue's storage moves three times (2, 4, 8, 16),
    // each time under the entry being appended.
    for (i32 i = 0; i < 8; ++i)
        Access::AppendQueuedAnimation(*m_movement, sequence, sequence.FollowUps[i]);
    ASSERT_EQ(sequence.FollowUps.Size(), 9);
    for (const AnimationFollowUp& entry : sequence.FollowUps)
    {
        EXPECT_EQ(entry.name, NameString("idle"));
        EXPECT_EQ(entry.params.Id, 41);
        EXPECT_EQ(entry.params.SpeedMultiplier, 1.5f);
        ASSERT_EQ(entry.params.FollowUps.Size(), 1);
        EXPECT_EQ(entry.params.FollowUps[0].name, NameString("nested"));
    }
    // The queue plays as built.
    ASSERT_TRUE(Access::PlayAnimationQueue(*m_movement, sequence, false, nullptr, nullptr));
    // The id is set on the entries and not on the sequence, so 41 shows that the queue runs under
    // its entry's parameters.
    EXPECT_EQ(NewestRootAnimationId(*m_body), 41);
}

TEST_F(MovementCarry, SoundsPlayAtTheBeingNodeMovedByTheItemEntitysOffset)
{
    // The Civilian has no "being" node: its sounds play at the character.
    Access::beingNodeIndex(*m_movement) = -1;
    const Vector at = m_dweller->GetGlobalPosition();
    // A node index of -1 stands for no node. The w of 1 checked below marks the result as a point,
    // one that a matrix can move.
    Vector heard = Access::GetSoundPosition(*m_movement);
    EXPECT_FLOAT_EQ(heard.x, at.x);
    EXPECT_FLOAT_EQ(heard.z, at.z);
    EXPECT_FLOAT_EQ(heard.w, 1.0f);

    // With the weapon bone standing in for it, the node carried into the
    // world, then the dweller template's offset in the character's frame.
    const i32 bone = m_body->GetHierarchySubobjectIndex("Weapon");
    // A negative index would mean no node again and repeat the first half of the test.
    ASSERT_GE(bone, 0);
    Access::beingNodeIndex(*m_movement) = bone;
    Matrix turned;
    // Without the half turn, an offset wrongly added in world axes would give the same result as
    // one turned with the character.
    turned.LoadComplexTransformation(Vector(1.0f, 2.0f, 0.0f, 1.0f), Vector(0.0f, 0.0f, 180.0f, 1.0f),
                                     Vector(1.0f, 1.0f, 1.0f, 1.0f));
    m_dweller->SetGlobalLocationMatrix(turned);
    m_body->Animate();
    // Row 3 of the node's matrix is its position within the body; the body's world matrix then
    // takes it into the world. It is read after the move and after Animate, so it belongs to the
    // pose the sound position is computed from.
    Vector node = m_body->GetLocalHierarchyPosition(bone)[3];
    node.Transform3D(m_body->GetGlobalLocationMatrix());
    auto* itemTemplate = DravonItemEntityTemplate::Of(m_dweller->GetTemplate());
    ASSERT_NE(itemTemplate, nullptr);
    // The sample dweller has none of its own: one for this test.
    const Vector savedOffset = itemTemplate->m_soundPositionOffset;
    // The w of 0 makes it a direction, so adding it leaves the point's w at 1. After the half turn
    // it acts as (-0.25, -0.5, 0.75).
    const Vector offset(0.25f, 0.5f, 0.75f, 0.0f);
    itemTemplate->m_soundPositionOffset = offset;
    heard = Access::GetSoundPosition(*m_movement);
    // Put back right after the single call and before the expectations, because the template
    // outlives this test's change and may serve other entities.
    itemTemplate->m_soundPositionOffset = savedOffset;
    // Turned by 180 degrees about the height axis, the offset's x and y
    // point the other way.
    EXPECT_NEAR(heard.x, node.x - offset.x, 1e-4f);
    EXPECT_NEAR(heard.y, node.y - offset.y, 1e-4f);
    EXPECT_NEAR(heard.z, node.z + offset.z, 1e-4f);
    EXPECT_FLOAT_EQ(heard.w, 1.0f);
}

TEST_F(MovementCarry, TheRootAnimationsLetGoOfThePositionAndAskedForTheRotation)
{
    MeshHierarchyInstance* instance = m_body->GetHierarchyInstance();
    ASSERT_NE(instance, nullptr);
    for (bool rotationToo : {false, true})
    {
        SCOPED_TRACE(rotationToo);
        AnimationParams driving;
        // Both drives are asked for, so each pass has a position and a rotation to release.
        driving.Flags |= ANIMFLAG_POSITIONDRIVE | ANIMFLAG_ROTATIONDRIVE;
        ASSERT_TRUE(m_body->StartAnimation("root", "walk", &driving));
        ASSERT_GT(instance->GetPositionDriveCount(), 0);
        const i32 rotations = instance->GetRotationDriveCount();
        // With no rotation drive to begin with, the check for zero after the release would prove
        // nothing. The count is kept so that the pass without rotation can show it unchanged.
        ASSERT_GT(rotations, 0);
        Access::ReleaseRootAnimations(*m_movement, rotationToo);
        EXPECT_EQ(instance->GetPositionDriveCount(), 0);
        EXPECT_EQ(instance->GetRotationDriveCount(), rotationToo ? 0 : rotations);
        // The first pass leaves its rotation drive held on purpose, so animations and drives are
        // both cleared before the next pass counts its own.
        m_body->StopAllAnimations("root", 0.0f);
        instance->StopDriving(0, true);
    }
}

namespace
{
// The change of a running action's animation, on the events fixture's
// actions (a script class that lets itself be begun).
class MovementActionAnimationChange : public MovementEventsFixture
{
};
} // namespace

TEST_F(MovementActionAnimationChange, ARunningActionEntersItsNewAnimationAndSufferingStopsFirst)
{
    // One action serves all rows, and the rows marked as running begin it anew.
    VCDravonItemAction* action = MakeAction();
    ASSERT_NE(action, nullptr);
    const struct
    {
        const char* what;
        bool running;
        i32 state;
        const char* name;
        i32 stateAfter;
        i32 previousAfter;
        const char* lookedFor;
    } cases[] = {
        {"not running: nothing", false, State::Walk, "sit", State::Walk, State::Idle, nullptr},
        {"from idle", true, State::Idle, "sit", State::ActionEnter, State::Idle, "action-sit-enter"},
        {"already entering", true, State::ActionEnter, "read", State::ActionEnter, State::Walk,
         "action-read-enter"},
        {"from suffering", true, State::Suffer, "sit", State::ActionEnter, State::Suffer, "action-sit-enter"},
        {"an empty name plays nothing", true, State::ActionIdle, "", State::ActionEnter, State::ActionIdle,
         nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_log.Clear();
        // Let go before the next Begin, so that no row starts with the action of the previous one
        // still current.
        Access::SetCurrentAction(*m_movement, nullptr);
        if (c.running)
        {
            ASSERT_TRUE(action->Begin(m_dweller)) << m_log.All();
            Access::SetCurrentAction(*m_movement, action);
        }
        Access::movementState(*m_movement) = c.state;
        // The previous state is seeded with a value the change must overwrite or keep. Coming from
        // another state it becomes the state that was left; when the character is already entering
        // it stays Walk, because otherwise the way back would point at ActionEnter itself.
        Access::previousMovementState(*m_movement) =
            c.state == State::ActionEnter ? State::Walk : State::Idle;
        Access::sufferState(*m_movement) = Movement::kSuffering;
        Access::actionAnimationName(*m_movement) = NameString("before");
        // The event carries the name as a plain character buffer. Sixteen bytes with the
        // terminator hold all names in the table.
        char name[16];
        std::snprintf(name, sizeof(name), "%s", c.name);
        Send(DRAVON_EVENT_CHANGEACTIONANIMATION, name);
        EXPECT_EQ(Access::movementState(*m_movement), c.stateAfter);
        EXPECT_EQ(Access::previousMovementState(*m_movement), c.previousAfter);
        // An empty name is stored too and replaces "before"; without a running action the old name
        // stays untouched.
        EXPECT_EQ(Access::actionAnimationName(*m_movement), NameString(c.running ? c.name : "before"));
        // All rows start with kSuffering, but only the one whose movement state is Suffer may
        // clear it, so the reset is tied to the state being left and not to the field.
        EXPECT_EQ(Access::sufferState(*m_movement),
                  c.state == State::Suffer ? Movement::kSufferNone : Movement::kSuffering);
        if (c.lookedFor != nullptr)
            EXPECT_TRUE(m_log.Contains(std::string("Couldn`t find animation ") + c.lookedFor + "!"))
                << m_log.All();
        // A missing animation never holds the entry up.
        if (c.running)
            EXPECT_TRUE(Access::animationEvents(*m_movement).IsFinished());
    }
}
