#include "NetMachine.h"
#include "NetTestWorld.h"
#include "core/clock/SimulationClock.h"
#include "net/EntityStateRecord.h"
#include "net/NetConstants.h"
#include "scene/replication/MPPropertyValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>

namespace nettest
{
namespace
{
i64 g_systemTicks = 0;
Time SystemNow()
{
    return Time(g_systemTicks);
}

class PropertySetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Time::InitHardwareTimer();
        g_systemTicks = 0;
        env.Clock = &clock;
        env.World = &world;
        env.SystemNow = &SystemNow;
        clock.Update(-1, 1.0f, 1'000'000);
    }

    // Sends every value of `sender` through a packed stream into a fresh set
    // with the same layout, as a creation record would.
    std::unique_ptr<MPPropertySet> RoundTrip(MPPropertySet& sender, void (*layout)(MPPropertySet&))
    {
        EntityStateRecord sent;
        sent.Flags = kReplicateState | kReplicateCreated;
        sender.Serialize(sent.Stream, true, sent.IncludedMask, sent.SnapMask);
        EntityStateRecord packed;
        EXPECT_TRUE(PackEntityStateForReceiver(sent, false, packed));
        auto receiver = std::make_unique<MPPropertySet>(env);
        layout(*receiver);
        MPBitReader reader(packed.Stream.Values, MPPropertyStream::kValueBytes);
        EXPECT_TRUE(receiver->Deserialize(reader, packed.ChangedMask, packed.SnapMask, 5, true));
        return receiver;
    }

    // A property whose history holds `older` at `olderUs` and `newer` at
    // `newerUs`, as received.
    MPProperty& Received(MPPropertySet& set, i32 index, float older, i64 olderUs, float newer, i64 newerUs)
    {
        MPProperty& p = *set.Get(index);
        MPPropertyStream stream;
        MPProperty copy = p;
        for (auto [value, time, created] :
             {std::tuple{older, olderUs, true}, std::tuple{newer, newerUs, false}})
        {
            MPValue v;
            v.Float = value;
            stream.Clear();
            stream.AppendPackedBits(EncodeMPValue(copy, v, world.Bounds), MPPropertySet::BitsOf(copy));
            MPBitReader reader(stream.Values, MPPropertyStream::kValueBytes);
            set.Deserialize(reader, u64{1} << index, 0, time, created);
        }
        return p;
    }

    SimulationClock clock;
    MPPropertyEnvironment env;
    NetWorld world{env};
};

struct EncodingCase
{
    const char* name;
    i32 type;
    Vector value; // x carries ints, floats and bools
    Vector expected;
    float tolerance;
};

void Add(MPPropertySet& set, const EncodingCase& c)
{
    switch (c.type)
    {
    case MPPROPTYPE_INT:
        set.AddInt(static_cast<i32>(c.value.x), c.type, MPPROPFLAG_NULL, -10, 245);
        break;
    case MPPROPTYPE_FLOAT:
    case MPPROPTYPE_FLOAT_POSY:
    case MPPROPTYPE_FLOAT_ANIM_PROGRESS:
        set.AddFloat(c.value.x, c.type, MPPROPFLAG_NULL, -1.0f, 1.0f, 0.01f);
        break;
    case MPPROPTYPE_BOOL:
        set.AddBool(c.value.x != 0.0f, c.type, MPPROPFLAG_NULL);
        break;
    case MPPROPTYPE_ANIM:
    {
        const i32 index = set.AddAnim(MPPROPFLAG_NULL);
        set.SetAnim(index, MPAnimValue{c.value.z, static_cast<u8>(c.value.x), c.value.y != 0.0f});
        break;
    }
    default:
        set.AddVec(c.value, c.type, MPPROPFLAG_NULL);
        break;
    }
}

Vector Shown(const MPProperty& p)
{
    const MPValue& v = p.Current;
    switch (p.Type)
    {
    case MPPROPTYPE_INT:
        return {static_cast<float>(v.Int), 0, 0, 0};
    case MPPROPTYPE_FLOAT:
    case MPPROPTYPE_FLOAT_POSY:
    case MPPROPTYPE_FLOAT_ANIM_PROGRESS:
        return {v.Float, 0, 0, 0};
    case MPPROPTYPE_BOOL:
        return {v.Bool ? 1.0f : 0.0f, 0, 0, 0};
    case MPPROPTYPE_ANIM:
        return {static_cast<float>(v.Anim.Index), v.Anim.Looping ? 1.0f : 0.0f, v.Anim.Value, 0};
    default:
        return v.Vec;
    }
}

TEST_F(PropertySetTest, EveryEncodingRoundTripsAtItsRangeEdges)
{
    // Int -10..245 widens to -10..501 (9 bits); float -1..1 step 0.01 takes 8
    // bits; world y is -25..200, x and z -100..100.
    const EncodingCase cases[] = {
        {"int min", MPPROPTYPE_INT, {-10, 0, 0, 0}, {-10, 0, 0, 0}, 0.0f},
        {"int widened max", MPPROPTYPE_INT, {501, 0, 0, 0}, {501, 0, 0, 0}, 0.0f},
        {"int below clamps", MPPROPTYPE_INT, {-500, 0, 0, 0}, {-10, 0, 0, 0}, 0.0f},
        {"int above clamps", MPPROPTYPE_INT, {9000, 0, 0, 0}, {501, 0, 0, 0}, 0.0f},
        {"float min", MPPROPTYPE_FLOAT, {-1, 0, 0, 0}, {-1, 0, 0, 0}, 0.005f},
        {"float max", MPPROPTYPE_FLOAT, {1, 0, 0, 0}, {1, 0, 0, 0}, 0.005f},
        {"float above clamps", MPPROPTYPE_FLOAT, {7, 0, 0, 0}, {1, 0, 0, 0}, 0.005f},
        {"height min", MPPROPTYPE_FLOAT_POSY, {-25, 0, 0, 0}, {-25, 0, 0, 0}, 0.01f},
        {"height max", MPPROPTYPE_FLOAT_POSY, {200, 0, 0, 0}, {200, 0, 0, 0}, 0.01f},
        {"height outside clamps", MPPROPTYPE_FLOAT_POSY, {500, 0, 0, 0}, {200, 0, 0, 0}, 0.01f},
        {"progress 0", MPPROPTYPE_FLOAT_ANIM_PROGRESS, {0, 0, 0, 0}, {0, 0, 0, 0}, 0.0f},
        {"progress 1", MPPROPTYPE_FLOAT_ANIM_PROGRESS, {1, 0, 0, 0}, {1, 0, 0, 0}, 0.0f},
        {"angle y -10", MPPROPTYPE_VEC_ANGLEY, {0, -10, 0, 0}, {0, 350.15f, 0, 1}, 0.01f},
        {"angle y 359.9", MPPROPTYPE_VEC_ANGLEY, {0, 359.9f, 0, 0}, {0, 360.0f, 0, 1}, 0.01f},
        {"angles xy", MPPROPTYPE_VEC_ANGLEXY, {0, 359.5f, 0, 0}, {0, 360.0f, 0, 1}, 0.01f},
        {"angles xyz", MPPROPTYPE_VEC_ANGLEXYZ, {90, 180, 270, 0}, {90, 180, 270, 1}, 0.8f},
        {"scale 0", MPPROPTYPE_VEC_SCALE, {0, 0, 0, 0}, {0, 0, 0, 1}, 0.0f},
        {"scale 200", MPPROPTYPE_VEC_SCALE, {200, 200, 200, 0}, {200, 200, 200, 1}, 0.001f},
        {"scale above clamps", MPPROPTYPE_VEC_SCALE, {250, 1, 0, 0}, {200, 1, 0, 1}, 0.01f},
        {"position min", MPPROPTYPE_VEC_POS, {-100, -25, -100, 0}, {-100, -25, -100, 1}, 0.01f},
        {"position max", MPPROPTYPE_VEC_POS, {100, 200, 100, 0}, {100, 200, 100, 1}, 0.01f},
        {"position outside clamps", MPPROPTYPE_VEC_POS, {-900, 900, 0, 0}, {-100, 200, 0, 1}, 0.01f},
        {"horizontal position", kMPPropTypeVecPosXZ, {100, 50, -100, 0}, {100, 0, -100, 1}, 0.01f},
        {"bool true", MPPROPTYPE_BOOL, {1, 0, 0, 0}, {1, 0, 0, 0}, 0.0f},
        {"bool false", MPPROPTYPE_BOOL, {0, 0, 0, 0}, {0, 0, 0, 0}, 0.0f},
        {"animation 126 looping", MPPROPTYPE_ANIM, {126, 1, 1, 0}, {126, 1, 1, 0}, 0.0f},
        {"animation none", MPPROPTYPE_ANIM, {255, 0, 0, 0}, {255, 0, 0, 0}, 0.0f},
    };
    for (const EncodingCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        static const EncodingCase* current = nullptr;
        current = &c;
        MPPropertySet sender(env);
        // A second property behind the first shows the bits stay aligned.
        auto layout = [](MPPropertySet& set)
        {
            Add(set, *current);
            set.AddBool(true, MPPROPTYPE_BOOL, MPPROPFLAG_NULL);
        };
        layout(sender);
        std::unique_ptr<MPPropertySet> receiver = RoundTrip(sender, layout);
        const Vector shown = Shown(*receiver->Get(0));
        for (int axis = 0; axis < 4; ++axis)
            EXPECT_NEAR(shown[axis], c.expected[axis], c.tolerance) << "axis " << axis;
        EXPECT_TRUE(receiver->Get(1)->Current.Bool);
    }
}

TEST_F(PropertySetTest, EntityReferencesTravelAsTheTargetsCurrentId)
{
    NetEntity* target = world.Spawn("Target", TemplateGuid(1), kMultiplayerRoleAuthority);
    target->SetMultiplayerId(17);
    auto layout = [](MPPropertySet& set) { set.AddEntity(MPPROPFLAG_NULL); };
    MPPropertySet sender(env);
    layout(sender);
    sender.SetEntity(0, target);
    EXPECT_EQ(RoundTrip(sender, layout)->Get(0)->Current.EntityRef.Get(), target);

    target->SetMultiplayerId(NULL_ENTITY_MULTIPLAYER_ID);
    target->SetMultiplayerId(18);
    world.Unregister(target, 18); // the receiver has no entity 18
    const MPValue missing = RoundTrip(sender, layout)->Get(0)->Current;
    EXPECT_EQ(missing.EntityRef.Get(), nullptr);
    EXPECT_EQ(missing.EntityId, NULL_ENTITY_MULTIPLAYER_ID);
}

TEST_F(PropertySetTest, RangesTakeTheBitsTheirSpanNeeds)
{
    MPProperty p;
    MPPropertySet::SetIntRange(p, 0, 255);
    EXPECT_EQ(p.BitCount, 9);
    EXPECT_EQ(p.IntMax, 511);
    MPPropertySet::SetIntRange(p, 0, 0);
    EXPECT_EQ(p.BitCount, 1);
    MPPropertySet::SetFloatRange(p, 0.0f, 1.0f, 0.01f);
    EXPECT_EQ(p.BitCount, 7);
    EXPECT_FLOAT_EQ(p.FloatStep, 1.0f / 127.0f);
    MPPropertySet::SetFloatRange(p, 0.0f, 1.0f, 0.0f); // no step: no division by zero
    EXPECT_EQ(p.BitCount, 1);
}

TEST_F(PropertySetTest, SetsCompareByTheirTypesRules)
{
    MPPropertySet set(env);
    const i32 f = set.AddFloat(0.5f, MPPROPTYPE_FLOAT, MPPROPFLAG_NULL, 0.0f, 1.0f, 0.01f);
    EXPECT_FALSE(set.SetFloat(f, 0.5005f, false));
    EXPECT_TRUE(set.SetFloat(f, 0.5005f, true));
    EXPECT_FALSE(set.SetFloat(f, 0.5005f, true)); // already forced

    const i32 yaw = set.AddVec(Vector(), MPPROPTYPE_VEC_ANGLEY, MPPROPFLAG_NULL);
    EXPECT_TRUE(set.SetVec(yaw, Vector(0.0f, 30.0f, 180.0f, 0.0f), false));
    EXPECT_FLOAT_EQ(set.Get(yaw)->Pending.Vec.y, 150.0f);
    EXPECT_FALSE(set.SetInt(yaw, 3, false)); // wrong kind for the type
}

TEST_F(PropertySetTest, ASetRefusesA65thPropertyOrMoreValueBytesThanTheStreamHolds)
{
    MPPropertySet bools(env);
    for (i32 i = 0; i < 64; ++i)
        ASSERT_EQ(bools.AddBool(false, MPPROPTYPE_BOOL, MPPROPFLAG_NULL), i);
    EXPECT_EQ(bools.AddBool(false, MPPROPTYPE_BOOL, MPPROPFLAG_NULL), -1);

    MPPropertySet positions(env);
    for (i32 i = 0; i < 42; ++i) // 42 x 6 = 252 bytes
        ASSERT_GE(positions.AddVec(Vector(), MPPROPTYPE_VEC_POS, MPPROPFLAG_NULL), 0);
    EXPECT_EQ(positions.AddVec(Vector(), MPPROPTYPE_VEC_POS, MPPROPFLAG_NULL), -1);
    EXPECT_EQ(positions.AddBool(false, MPPROPTYPE_BOOL, MPPROPFLAG_NULL), 42);
}

TEST_F(PropertySetTest, AngleBlendsTakeTheShortWay)
{
    EXPECT_NEAR(LerpAngle(350.0f, 10.0f, 0.5f), 0.0f, 1e-4f);
    EXPECT_NEAR(LerpAngle(10.0f, 350.0f, 0.25f), 5.0f, 1e-4f);
    EXPECT_NEAR(WrapAngle(-10.0f), 350.0f, 1e-4f);

    // Three angles blend as rotations.
    MPProperty p;
    p.Type = MPPROPTYPE_VEC_ANGLEXYZ;
    MPValue from;
    MPValue to;
    from.Vec = Vector(10.0f, 20.0f, 30.0f, 1.0f);
    to.Vec = from.Vec;
    const Vector same = InterpolateMPValue(p, from, to, 0.5f, nullptr).Vec;
    EXPECT_NEAR(same.x, 10.0f, 0.01f);
    EXPECT_NEAR(same.y, 20.0f, 0.01f);
    EXPECT_NEAR(same.z, 30.0f, 0.01f);
    from.Vec = Vector(0.0f, 0.0f, 0.0f, 1.0f);
    to.Vec = Vector(0.0f, 0.0f, 90.0f, 1.0f);
    EXPECT_NEAR(InterpolateMPValue(p, from, to, 0.5f, nullptr).Vec.z, 45.0f, 0.01f);
}

TEST_F(PropertySetTest, ValuesInterpolateBetweenAndAtHistoryEntries)
{
    MPPropertySet set(env);
    const i32 index = set.AddFloat(0.0f, MPPROPTYPE_FLOAT, MPPROPFLAG_NULL, 0.0f, 10.0f, 0.01f);
    MPProperty& p = Received(set, index, 2.0f, 1'000'000, 4.0f, 1'066'666);
    env.LatestStateTimeUs = 1'066'666;

    const struct
    {
        i64 now;
        float expected;
        bool extrapolated;
    } steps[] = {
        {1'000'000, 2.0f, false}, // at the older entry
        {1'033'333, 3.0f, false}, // halfway
        {1'066'666, 4.0f, false}, // at the newest entry
        {1'100'000, 5.0f, true},  // t = 1.5 past the latest state
        {1'500'000, 10.0f, true}, // at most 0.2 s past it: t = 4
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.now);
        p.State |= kMPStateDirty;
        set.UpdateEntity(nullptr, nullptr, step.now, false);
        EXPECT_NEAR(p.Current.Float, step.expected, 0.03f); // values travel in steps of 10/1023
        EXPECT_EQ((p.State & kMPStateExtrapolated) != 0, step.extrapolated);
    }
}

TEST_F(PropertySetTest, LerpDisabledOrSnappedValuesJump)
{
    MPPropertySet set(env);
    const i32 index = set.AddFloat(0.0f, MPPROPTYPE_FLOAT, MPPROPFLAG_DISABLELERP, 0.0f, 10.0f, 0.01f);
    MPProperty& p = Received(set, index, 2.0f, 1'000'000, 4.0f, 1'066'666);
    set.UpdateEntity(nullptr, nullptr, 1'033'333, false);
    EXPECT_NEAR(p.Current.Float, 2.0f, 0.01f);
}

TEST_F(PropertySetTest, AValueThatDisagreesWithTheExtrapolationIsBlendedIn)
{
    MPPropertySet set(env);
    const i32 index = set.AddFloat(0.0f, MPPROPTYPE_FLOAT, MPPROPFLAG_NULL, 0.0f, 10.0f, 0.01f);
    MPProperty& p = Received(set, index, 2.0f, 1'000'000, 4.0f, 1'066'666);
    env.LatestStateTimeUs = 1'066'666;
    set.UpdateEntity(nullptr, nullptr, 1'100'000, false);
    ASSERT_NEAR(p.Current.Float, 5.0f, 0.01f);

    // The server says 4 at 1,133,332 where 6 was predicted.
    env.ReplicationTimeBaseUs = 1'066'666;
    MPPropertyStream stream;
    MPValue v;
    v.Float = 4.0f;
    stream.AppendPackedBits(EncodeMPValue(p, v, world.Bounds), MPPropertySet::BitsOf(p));
    MPBitReader reader(stream.Values, MPPropertyStream::kValueBytes);
    set.Deserialize(reader, 1, 0, 1'133'332, false);
    EXPECT_NE(p.CorrectionStart, MPProperty::kNoCorrection);
    EXPECT_NEAR(p.Previous.Float, 5.0f, 0.01f);

    // 250 ms later the blend is halfway from the shown 5 to the history's 4.
    g_systemTicks = Time::FromMicroseconds(250'000).Ticks();
    set.UpdateEntity(nullptr, nullptr, 1'133'332, false);
    EXPECT_NEAR(p.Current.Float, 4.5f, 0.02f);
    g_systemTicks = Time::FromMicroseconds(600'000).Ticks();
    set.UpdateEntity(nullptr, nullptr, 1'133'332, false);
    EXPECT_EQ(p.CorrectionStart, MPProperty::kNoCorrection);
    EXPECT_NEAR(p.Current.Float, 4.0f, 0.01f);
}

TEST_F(PropertySetTest, LocalCommitsHoldTheOldValueUntilThePreviousTick)
{
    MPPropertySet set(env);
    const i32 index = set.AddFloat(1.0f, MPPROPTYPE_FLOAT, MPPROPFLAG_NULL, 0.0f, 10.0f, 0.01f);
    clock.Update(-1, 1.0f, 1'100'000);
    set.SetFloat(index, 9.0f, false);
    set.CommitChanged(1, 1'300'000, 1'233'334);
    const MPProperty& p = *set.Get(index);
    ASSERT_EQ(p.HistoryCount, 3);
    EXPECT_EQ(p.History[0].Float, 9.0f);
    EXPECT_EQ(p.History[1].Float, 1.0f);
    EXPECT_EQ(p.History[1].TimeUs, 1'233'334);
    set.UpdateEntity(nullptr, nullptr, 1'266'667, false);
    EXPECT_NEAR(p.Current.Float, 5.0f, 0.001f);
}

TEST_F(PropertySetTest, CallbackPropertiesReachTheDelegateAndLocationPropertiesTheWorld)
{
    NetEntity* entity = world.Spawn("Crate", TemplateGuid(1), kMultiplayerRoleAuthority);
    MPPropertySet& set = *entity->Properties;
    set.SetVec(0, Vector(5.0f, 0.0f, 6.0f, 1.0f), false);
    set.SetInt(3, 7, false);
    const i32 before = entity->LocationUpdates;
    EXPECT_FALSE(set.UpdateEntity(entity, nullptr, 1'000'000, false));
    EXPECT_EQ(entity->LocationUpdates, before + 1);
    EXPECT_FLOAT_EQ(entity->Position.z, 6.0f);
}
TEST_F(PropertySetTest, TheDelegateHearsOfCallbackPropertiesUnlessTheOwnerKeepsItsOwnValue)
{
    NetDelegate listener;
    env.Delegate = &listener;
    NetEntity* entity = world.Spawn("Crate", TemplateGuid(1), kMultiplayerRoleProxy);
    MPPropertySet& set = *entity->Properties;
    const i32 mine = set.AddInt(0, MPPROPTYPE_INT, MPPROPFLAG_CALLBACK | MPPROPFLAG_OWNEDBYCLIENT, 0, 255);
    set.UpdateEntity(entity, nullptr, 1'000'000, false); // settle the additions
    listener.PropertyCallbacks.clear();
    const i32 updates = entity->LocationUpdates;

    const auto receive = [&](i32 index, i32 value, i64 timeUs)
    {
        MPPropertyStream stream;
        MPValue v;
        v.Int = value;
        const MPProperty& p = *set.Get(index);
        stream.AppendPackedBits(EncodeMPValue(p, v, world.Bounds), MPPropertySet::BitsOf(p));
        MPBitReader reader(stream.Values, MPPropertyStream::kValueBytes);
        set.Deserialize(reader, u64{1} << index, u64{1} << index, timeUs, false);
    };
    // Values added at 1,200,000 (the network clock's current time).
    receive(mine, 9, 1'300'000);
    set.UpdateEntity(entity, nullptr, 1'300'000, true); // the owner: its own value wins
    EXPECT_TRUE(listener.PropertyCallbacks.empty());
    EXPECT_EQ(entity->LocationUpdates, updates);

    receive(mine, 12, 1'400'000);
    entity->SetFlags(ENTITYFLAG_DISABLE_UPDATE);
    set.UpdateEntity(entity, nullptr, 1'400'000, false);
    EXPECT_TRUE(listener.PropertyCallbacks.empty());

    entity->ClearFlag(ENTITYFLAG_DISABLE_UPDATE, false);
    receive(mine, 30, 1'500'000);
    set.UpdateEntity(entity, nullptr, 1'500'000, false);
    ASSERT_EQ(listener.PropertyCallbacks.size(), 1u);
    EXPECT_EQ(listener.PropertyCallbacks[0], entity);
    EXPECT_EQ(set.Get(mine)->Current.Int, 30);
}
} // namespace
} // namespace nettest
