/*
 * Sends game events to characters and checks health, answers and follow-up events. The health
 * component is attached first and a recording BodyComponent second, so a hit is worked out before
 * the body sees it; what the health component sends meanwhile (death, broadcast, hit animation)
 * reaches the body earlier than the hit itself. That order gives the call lists their sequence,
 * with "killed" at the end. The fixture restores the global parameters it changes and clears
 * diary, vibration and focus. Further tests cover the configuration's XML round trip, the name
 * builder and a dweller from the sample data.
 */
#include "core/random/Rand.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/config/DravonGraphicsConfig.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonDeathRequest.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/GameEntityKinds.h"
#include "game/entities/components/DravonDamageEvent.h"
#include "game/entities/components/DravonHPComponent.h"
#include "game/entities/components/DravonHPQuery.h"
#include "game/entities/components/DravonHitAnimationName.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/movement/DravonMovementStateInfo.h"
#include "game/movement/DravonSufferRequest.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "reflection/ClassFactory.h"
#include "rendercore/RenderTaskStream.h"
#include "scene/MeshEntity.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"
#include "ui/UIElement.h"
#include "game/story/DiaryTestRecords.h"
#include "game/story/entries/DravonDiaryCharacterEntries.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// The health of an entity: what one hit does to it (shield, instant kill,
// death, the diary, the blackboard's last hits, the hit animation), the
// percentage and "Wounded" that set it, the bar that shows it and the
// records the data names.
namespace hptest
{
using Calls = std::vector<std::string>;

NameString N(const char* text)
{
    return NameString(text);
}

// The callers pass %g, which drops trailing zeros: 4.0 of 10.0 reads "hp:4/10".
std::string Format(const char* format, double a, double b)
{
    char text[64];
    std::snprintf(text, sizeof(text), format, a, b);
    return text;
}

// A shot's death from direction -45 reads "die:1:0:-45"; one in close combat with the flag set and
// direction 90 reads "die:4:1:90".
std::string DeathCall(const DravonDeathRequest& death)
{
    char text[64];
    std::snprintf(text, sizeof(text), "die:%d:%d:%g", death.kind, death.keepYaw,
                  static_cast<double>(death.yaw));
    return text;
}

// The rest of a character as far as a hit reaches it: it records what it
// is told ("die:<kind>:<flag>:<direction>", "hp:<value>/<maximum>",
// "suffer:<name>", "pushdown", and, listening after the health component,
// "killed:<answer>") and answers its name, its movement and whether it is
// in combat mode.
class BodyComponent : public DravonComponent
{
public:
    // REDUCEHP is on the list although the body takes no damage: the body is there to see the
    // answer that the health component has already written.
    explicit BodyComponent(Calls& calls) : m_calls(calls)
    {
        for (i32 id : {DRAVON_EVENT_REDUCEHP, DRAVON_EVENT_DIE, DRAVON_EVENT_HPBROADCAST, DRAVON_EVENT_SUFFER,
                       DRAVON_EVENT_PUSHDOWN, DRAVON_EVENT_ISDURINGMOVEMENT,
                       DRAVON_EVENT_GETPERSONALINFO_SIMPLE, DRAVON_EVENT_ISINCOMBATMODE})
            SubscribeTo(id);
    }

    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload,
                         void* result) override
    {
        switch (eventId)
        {
        case DRAVON_EVENT_REDUCEHP:
            // Logged at the moment of delivery. Attached the other way round, the body would log
            // the sender's preset instead of the health component's answer.
            m_calls.push_back(std::string("killed:") +
                              (static_cast<DravonDamageEvent*>(payload)->Killed ? "1" : "0"));
            return;
        case DRAVON_EVENT_DIE:
            m_calls.push_back(DeathCall(*static_cast<const DravonDeathRequest*>(payload)));
            return;
        case DRAVON_EVENT_HPBROADCAST:
        {
            // The payload is two floats in a row, the current health and then the maximum.
            const float* values = static_cast<const float*>(payload);
            m_calls.push_back(Format("hp:%g/%g", values[0], values[1]));
            return;
        }
        case DRAVON_EVENT_SUFFER:
            // Copied whole, because the shot test looks at the duration and the flags after the
            // event has returned.
            m_suffer = *static_cast<DravonSufferRequest*>(payload);
            m_calls.push_back(std::string("suffer:") + m_suffer.Name.c_str());
            return;
        case DRAVON_EVENT_PUSHDOWN:
            m_calls.push_back("pushdown");
            return;
        case DRAVON_EVENT_ISDURINGMOVEMENT:
            // This answer goes to the result pointer, not into the payload as in the two cases
            // below; a sender that passes no result is left alone.
            if (result != nullptr)
                *static_cast<DravonMovementStateInfo*>(result) = m_movement;
            return;
        case DRAVON_EVENT_GETPERSONALINFO_SIMPLE:
            // Without a name the sender's record stays as it came.
            if (!m_name.empty())
                static_cast<DravonPersonalInfo*>(payload)->m_name.Set(m_name.c_str());
            return;
        case DRAVON_EVENT_ISINCOMBATMODE:
            *static_cast<bool*>(payload) = m_inCombat;
            return;
        default:
            return;
        }
    }

    // Held by reference, so the list must outlive the body. That is why the fixture and the tests
    // declare their lists ahead of the characters.
    Calls& m_calls;
    // A test sets this before the hit; the answer decides between stairs, climbing and flat
    // ground.
    DravonMovementStateInfo m_movement;
    std::string m_name;
    bool m_inCombat = false;
    // The latest request only. A hit that plays nothing leaves the previous one here, so the call
    // list has to tell whether one was sent.
    DravonSufferRequest m_suffer;
};

// A character with ten hit points and its body, attached in that order.
class HPComponent : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedOnlyInCombat = Params().m_showHPBarsOnlyInCombatMode;
        m_savedCriticalTime = Params().m_criticalHitAnimationTime;
        // A value of the test's own: critical shots with a generated animation are expected to
        // carry exactly this 1.5 as their duration.
        Params().m_criticalHitAnimationTime = 1.5f;
        // The delegate and the diary are global, so leftovers of an earlier test are cleared
        // before the first hit.
        GetDravonGameDelegate().SetBulletproofCheatEnabled(false);
        GetDravonGameDelegate().ClearPendingVibration();
        GetDravonDiary().Clear();
        m_config.m_health = 10.0f;
        m_victim = NewCharacter("Ola", m_calls);
        // The indices follow the order of attachment in NewCharacter: health 0, body 1. The casts
        // are unchecked, so whoever changes that order must change these lines too.
        m_body = static_cast<BodyComponent*>(m_victim->GetComponents()[1]);
        m_hp = static_cast<DravonHPComponent*>(m_victim->GetComponents()[0]);
    }

    void TearDown() override
    {
        // The focus is dropped before the victim is freed, so that the delegate is not left
        // pointing at a character that no longer exists.
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(nullptr, false);
        m_victim.reset();
        Params().m_showHPBarsOnlyInCombatMode = m_savedOnlyInCombat;
        Params().m_criticalHitAnimationTime = m_savedCriticalTime;
        GetDravonGameDelegate().SetBulletproofCheatEnabled(false);
        GetDravonGameDelegate().ClearPendingVibration();
        GetDravonDiary().Clear();
        // Runs the render tasks that the bar's changes have queued, so none is left over for a
        // later test.
        RenderTaskStream::FlushTasks(true);
    }

    static DravonMainParams& Params() { return GetDravonMainParams(); }

    // A character with the health component of m_config, then its body.
    std::unique_ptr<DravonItemEntity> NewCharacter(const char* name, Calls& calls)
    {
        auto character = std::make_unique<DravonItemEntity>();
        // Made from the fixture's m_config, so a test that wants another health changes that first
        // and then calls this.
        character->AddComponent(m_config.CreateComponent(0));
        auto* body = new BodyComponent(calls);
        body->m_name = name;
        character->AddComponent(body);
        return character;
    }

    static DravonDamageEvent Shot(float damage)
    {
        DravonDamageEvent hit;
        hit.Damage = damage;
        hit.HitKind = DRAVON_HIT_SHOT;
        // Side 1 reads as "front" in the generated animation names; a test of another side
        // overwrites it.
        hit.ShotSide = 1;
        return hit;
    }

    // Taken by reference, since the component writes its answer back into the hit and the tests
    // read it there.
    void Send(DravonDamageEvent& hit) { m_victim->SendGameEvent(DRAVON_EVENT_REDUCEHP, &hit, true); }

    DravonHPQuery AskHP()
    {
        DravonHPQuery answer;
        // Health is not negative, so a query that nobody answers shows up as -1.
        answer.Current = -1.0f;
        answer.Maximum = -1.0f;
        m_victim->SendGameEvent(DRAVON_EVENT_GETHP, &answer, true);
        return answer;
    }

    // Taken from the blackboard on each call, so it follows m_victim when a test replaces the
    // character.
    DravonHPReducers& Reducers() { return *GetHPReducersVariable(m_victim->GetAIBlackboard()); }

    Calls TakeCalls()
    {
        Calls taken;
        taken.swap(m_calls);
        return taken;
    }

    DravonHPComponentConfig m_config;
    Calls m_calls;
    std::unique_ptr<DravonItemEntity> m_victim;
    // Owned by m_victim. A test that replaces the character must fetch this pointer and m_hp again
    // before using them, as the shield test does for m_hp.
    BodyComponent* m_body = nullptr;
    DravonHPComponent* m_hp = nullptr;
    bool m_savedOnlyInCombat = true;
    float m_savedCriticalTime = 2.0f;
};

// A stand-in for the bar the in-game screen builds: a root with the fill
// "BarElement" and the value part "HP". The caller releases the root.
UIElement* NewBar()
{
    auto* root = new UIElement();
    root->SetName("HPBar");
    auto* fill = new UIElement();
    // The component is handed only the root, so the two parts have to be found through it by their
    // names.
    fill->SetName("BarElement");
    root->AddChild(fill);
    auto* value = new UIElement();
    value->SetName("HP");
    root->AddChild(value);
    return root;
}

TEST_F(HPComponent, AHitLowersHealthAsShieldAndInstantKillSay)
{
    // Health starts at 10 in each case and falls by damage times (1 - shield), but never rises: 8
    // at shield 0.25 takes 6 and leaves 4, while at shield 1.5 the product is -4 and takes
    // nothing. An instant kill ignores the sum and leaves 0.
    const struct
    {
        const char* label;
        // Negative: the character has no "Shield".
        float shield;
        float damage;
        bool instantKill;
        float health;
        Calls calls;
    } cases[] = {
        {"no damage: unchanged, still broadcast and animated",
         -1.0f,
         0.0f,
         false,
         10.0f,
         {"hp:10/10", "suffer:ouch", "killed:0"}},
        {"negative damage removes nothing",
         -1.0f,
         -3.0f,
         false,
         10.0f,
         {"hp:10/10", "suffer:ouch", "killed:0"}},
        {"a quarter shield: 8 takes 6", 0.25f, 8.0f, false, 4.0f, {"hp:4/10", "suffer:ouch", "killed:0"}},
        {"a full shield takes nothing", 1.0f, 8.0f, false, 10.0f, {"hp:10/10", "suffer:ouch", "killed:0"}},
        {"a shield above 1 does not heal", 1.5f, 8.0f, false, 10.0f, {"hp:10/10", "suffer:ouch", "killed:0"}},
        {"an instant kill ignores the full shield",
         1.0f,
         0.0f,
         true,
         0.0f,
         {"die:1:0:-45", "hp:0/10", "suffer:ouch", "killed:1"}},
        {"more than the health kills",
         -1.0f,
         12.0f,
         false,
         0.0f,
         {"die:1:0:-45", "hp:0/10", "suffer:ouch", "killed:1"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // A death or a shield would otherwise carry over into the next case. m_hp is fetched again
        // because the old component has gone with its character.
        m_victim = NewCharacter("Ola", m_calls);
        m_hp = static_cast<DravonHPComponent*>(m_victim->GetComponents()[0]);
        if (c.shield >= 0.0f)
            m_victim->SetParameterValue(N("Shield"), c.shield);
        // Drops whatever making the character has logged, so the list holds the hit's own calls.
        TakeCalls();
        DravonDamageEvent hit = Shot(c.damage);
        hit.InstantKill = c.instantKill;
        hit.HitAnimation = N("ouch");
        hit.HitDirection = -45.0f;
        // A preset answer is overwritten.
        hit.Killed = true;
        Send(hit);
        EXPECT_FLOAT_EQ(m_hp->GetHealth(), c.health);
        EXPECT_EQ(TakeCalls(), c.calls);
        // Health of exactly 0 counts as dead, in the hit's answer as well as for the entity.
        EXPECT_EQ(hit.Killed, c.health <= 0.0f);
        EXPECT_EQ(m_victim->IsDead(), c.health <= 0.0f);
        // The character is new, so the one record is this hit's own, also where no health was
        // lost.
        ASSERT_EQ(Reducers().entries.Size(), 1) << "every hit is recorded";
    }
}

TEST_F(HPComponent, AShotAsksForTheHitAnimationNamedByHowItStruck)
{
    struct Case
    {
        const char* label;
        bool onStairs;
        i32 shotSide;
        bool critical;
        bool inCover;
        bool sufferFlag;
        const char* hitAnimation;
        // The generator's seed; its first draw picks the variant.
        u32 seed;
        const char* name;
        // The parameter set in SetUp for a critical shot with a generated name, and -1 otherwise,
        // also for a critical shot that brings the sender's animation.
        float time;
        // ContinueAction, Accepted, AsPush, NoSufferState, Interruptible,
        // DuringRunStartOrStop.
        u8 flags[6];
        // The side is logged only where it has a part in the name: not on stairs and not with the
        // sender's animation.
        bool shotDirLogged;
    };
    // A generated name is "hit-normal" with "-front" or "-back", or "hit-stairs" without a side,
    // then "-critical" and "-cover" where they apply, then "-2" or "-3" for draws 1 and 2. Back,
    // critical, in cover and draw 2 give "hit-normal-back-critical-cover-3". The sender's own name
    // is used as it is, without a suffix.
    const Case cases[] = {
        {"critical from behind in cover, draw 0",
         false,
         2,
         true,
         true,
         false,
         "",
         2,
         "hit-normal-back-critical-cover",
         1.5f,
         {0, 0, 1, 1, 0, 0},
         true},
        {"critical from behind in cover, draw 1",
         false,
         2,
         true,
         true,
         false,
         "",
         6,
         "hit-normal-back-critical-cover-2",
         1.5f,
         {0, 0, 1, 1, 0, 0},
         true},
        {"critical from behind in cover, draw 2",
         false,
         2,
         true,
         true,
         false,
         "",
         1,
         "hit-normal-back-critical-cover-3",
         1.5f,
         {0, 0, 1, 1, 0, 0},
         true},
        {"from the front, the suffer flag passed on",
         false,
         1,
         false,
         false,
         true,
         "",
         2,
         "hit-normal-front",
         -1.0f,
         {1, 0, 1, 1, 0, 0},
         true},
        {"any side but 1 is the back",
         false,
         0,
         false,
         true,
         false,
         "",
         6,
         "hit-normal-back-cover-2",
         -1.0f,
         {1, 0, 0, 1, 0, 0},
         true},
        {"on stairs",
         true,
         1,
         true,
         false,
         false,
         "",
         1,
         "hit-stairs-critical-3",
         1.5f,
         {0, 0, 1, 1, 0, 0},
         false},
        {"the sender's animation, even for a critical shot",
         false,
         2,
         true,
         true,
         false,
         "hit-custom",
         1,
         "hit-custom",
         -1.0f,
         {1, 0, 0, 1, 0, 1},
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // The same character serves the whole table, so its movement is reset or the stairs of one
        // case would reach the next.
        m_body->m_movement = DravonMovementStateInfo();
        m_body->m_movement.DuringMovement = c.onStairs;
        m_body->m_movement.OnStairs = c.onStairs;
        DravonDamageEvent hit = Shot(1.0f);
        hit.ShotSide = c.shotSide;
        hit.Critical = c.critical;
        hit.InCover = c.inCover;
        hit.SufferFlag = c.sufferFlag;
        hit.HitAnimation = N(c.hitAnimation);
        TakeCalls();
        // Opened inside the loop, so the count below is that of this hit alone.
        LogCapture log;
        // Seeded right before the hit, so that the variant is the first draw. Seeds 2, 6 and 1
        // lead to draws 0, 1 and 2; a change to the generator means finding new seeds.
        SeedRand(c.seed);
        Send(hit);
        EXPECT_EQ(TakeCalls(), (Calls{"hp:9/10", std::string("suffer:") + c.name, "killed:0"}));
        const DravonSufferRequest& sent = m_body->m_suffer;
        EXPECT_EQ(sent.Duration, c.time);
        // In the table's order. With a generated name a critical shot clears ContinueAction and
        // sets AsPush, and the sender's suffer flag sets AsPush alone. The sender's own animation
        // sets DuringRunStartOrStop and is not touched by a critical shot.
        const u8 flags[] = {sent.ContinueAction, sent.Accepted,      sent.AsPush,
                            sent.NoSufferState,  sent.Interruptible, sent.DuringRunStartOrStop};
        for (i32 i = 0; i < 6; ++i)
            EXPECT_EQ(flags[i], c.flags[i]) << "flag f" << i + 1;
        const std::string shotDir = "ShotDir: " + std::to_string(c.shotSide);
        EXPECT_EQ(log.Count(shotDir), c.shotDirLogged ? 1 : 0) << log.All();
        // Back to 10 for the next case, so that each hit of one point reads "hp:9/10".
        float full = 1.0f;
        m_victim->SendGameEvent(DRAVON_EVENT_SETHPPERCENTAGE, &full, true);
    }
}

TEST_F(HPComponent, ACriticalShotKnocksAClimberDownAndOtherHitsAskNoAnimation)
{
    // The movement counts before any name is built: on a climber a critical shot sends the push
    // down in place of an animation, and a plain shot sends neither. The kinds other than a shot
    // do not get that far, not even a critical back attack on a climber.
    const struct
    {
        const char* label;
        bool climbing;
        bool finishing;
        bool critical;
        i32 hitKind;
        Calls calls;
    } cases[] = {
        {"critical on a climber", true, false, true, DRAVON_HIT_SHOT, {"hp:9/10", "pushdown", "killed:0"}},
        {"not critical on a climber", true, false, false, DRAVON_HIT_SHOT, {"hp:9/10", "killed:0"}},
        // A climb that is finishing counts as flat ground.
        {"critical on a finishing climb",
         true,
         true,
         true,
         DRAVON_HIT_SHOT,
         {"hp:9/10", "suffer:hit-normal-front-critical", "killed:0"}},
        {"close combat plays nothing here",
         false,
         false,
         true,
         DRAVON_HIT_CLOSE_COMBAT,
         {"hp:9/10", "killed:0"}},
        {"a back attack neither", true, false, true, DRAVON_HIT_BACK_ATTACK, {"hp:9/10", "killed:0"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        m_body->m_movement = DravonMovementStateInfo();
        m_body->m_movement.DuringMovement = c.climbing;
        m_body->m_movement.ClimbingUp = c.climbing;
        m_body->m_movement.WaitingForLink = c.finishing;
        // Sent before the calls are taken, so anything it makes the body log is dropped with them.
        float full = 1.0f;
        m_victim->SendGameEvent(DRAVON_EVENT_SETHPPERCENTAGE, &full, true);
        TakeCalls();
        // Seed 2 draws 0, which keeps the one generated name in this table free of a suffix.
        SeedRand(2);
        DravonDamageEvent hit = Shot(1.0f);
        hit.Critical = c.critical;
        hit.HitKind = c.hitKind;
        Send(hit);
        EXPECT_EQ(TakeCalls(), c.calls);
    }
}

TEST_F(HPComponent, HitRecordsLeaveTheBlackboardDuringTheTenthUpdateInOrder)
{
    DravonDamageEvent first = Shot(2.0f);
    first.Critical = true;
    first.HitAnimation = N("hit-custom");
    Send(first);
    // Ages the first record to 5 before the second hit comes, so that the two cannot expire in the
    // same update.
    for (int update = 1; update <= 5; ++update)
        m_victim->SendGameEvent(DRAVON_EVENT_UPDATE, nullptr, true);
    // More than the 8 points left, so this hit kills. The records go on ageing on the dead entity,
    // as the second one's age shows at the end.
    DravonDamageEvent second = Shot(20.0f);
    second.HitAnimation = N("hit-custom");
    Send(second);
    ASSERT_EQ(Reducers().entries.Size(), 2);
    EXPECT_EQ(Reducers().entries[0].age, 5);
    EXPECT_EQ(Reducers().entries[1].age, 0);
    // The record is the hit as the component answered it.
    EXPECT_TRUE(Reducers().entries[0].hit.Critical);
    EXPECT_FLOAT_EQ(Reducers().entries[0].hit.Damage, 2.0f);
    EXPECT_TRUE(Reducers().entries[1].hit.Killed);

    // Four more updates bring the first record to age 9, still kept. The tenth drops it, and the
    // second, five updates old by then, moves to the front.
    for (int update = 6; update <= 9; ++update)
        m_victim->SendGameEvent(DRAVON_EVENT_UPDATE, nullptr, true);
    ASSERT_EQ(Reducers().entries.Size(), 2) << "nine updates after the first hit";
    m_victim->SendGameEvent(DRAVON_EVENT_UPDATE, nullptr, true);
    ASSERT_EQ(Reducers().entries.Size(), 1) << "gone during the tenth";
    EXPECT_FLOAT_EQ(Reducers().entries[0].hit.Damage, 20.0f);
    EXPECT_EQ(Reducers().entries[0].age, 5);

    // A new entry of the variable stands for one hit of 1.0.
    EXPECT_FLOAT_EQ(DravonHPReducerEntry().hit.Damage, 1.0f);
    EXPECT_EQ(DravonHPReducerEntry().age, 0);
}

TEST_F(HPComponent, APercentageSetsHealthAndTheBarFollowsHealthAndCombatMode)
{
    // Outside the game there is no in-game screen, so the component has no
    // bar; a real element tree stands in for the one the screen builds.
    EXPECT_EQ(m_hp->GetBarRoot(), nullptr);
    UIElement* bar = NewBar();
    m_hp->UseHealthBar(bar);
    ASSERT_NE(m_hp->GetBarFill(), nullptr);
    ASSERT_NE(m_hp->GetBarValue(), nullptr);

    float half = 0.5f;
    m_victim->SendGameEvent(DRAVON_EVENT_SETHPPERCENTAGE, &half, true);
    const DravonHPQuery answer = AskHP();
    EXPECT_FLOAT_EQ(answer.Current, 5.0f);
    EXPECT_FLOAT_EQ(answer.Maximum, 10.0f);
    // A scale set on an element reaches its render state through the task stream; without the
    // flush the old value would be read.
    RenderTaskStream::FlushTasks(true);
    EXPECT_FLOAT_EQ(m_hp->GetBarFill()->RenderState().scale.x, 0.5f);
    EXPECT_FLOAT_EQ(m_hp->GetBarFill()->RenderState().scale.y, 1.0f);

    // 5 points less 4 leaves 1 of 10, hence a fill of 0.1. The sender's animation name keeps the
    // generator out of it.
    DravonDamageEvent hit = Shot(4.0f);
    hit.HitAnimation = N("hit-custom");
    Send(hit);
    RenderTaskStream::FlushTasks(true);
    EXPECT_FLOAT_EQ(m_hp->GetBarFill()->RenderState().scale.x, 0.1f);

    // The value part shows only while the focused character fights, when
    // the main configuration says so; never once the entity is dead.
    Calls otherCalls;
    // A character other than the victim: what counts is whether the focused one fights, not the
    // entity whose bar it is.
    std::unique_ptr<DravonItemEntity> focused = NewCharacter("Marek", otherCalls);
    auto* focusedBody = static_cast<BodyComponent*>(focused->GetComponents()[1]);
    const struct
    {
        const char* label;
        bool onlyInCombat;
        bool withFocus;
        bool inCombat;
        bool visible;
    } cases[] = {
        {"no one focused", true, false, false, false},
        {"the focused one fights", true, true, true, true},
        {"the focused one does not fight", true, true, false, false},
        {"always shown", false, false, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        Params().m_showHPBarsOnlyInCombatMode = c.onlyInCombat;
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(c.withFocus ? focused.get() : nullptr,
                                                                 false);
        focusedBody->m_inCombat = c.inCombat;
        // The update makes the component look at the parameter, the focus and the combat mode
        // again, so the visibility is read after it.
        m_victim->SendGameEvent(DRAVON_EVENT_UPDATE, nullptr, true);
        EXPECT_EQ(m_hp->GetBarValue()->IsVisibleFlag(), c.visible);
    }

    DravonDamageEvent kill = Shot(0.0f);
    kill.InstantKill = true;
    kill.HitAnimation = N("hit-custom");
    Send(kill);
    EXPECT_FALSE(bar->IsVisibleFlag()) << "the bar goes with the death";
    // The last case left the value part always shown, so if it is hidden after this update, the
    // death is the reason.
    m_victim->SendGameEvent(DRAVON_EVENT_UPDATE, nullptr, true);
    EXPECT_FALSE(m_hp->GetBarValue()->IsVisibleFlag());

    // The delegate points at a character that ends with this test, so it has to let go first.
    GetDravonGameDelegate().GetFocusData().SetFocusedDweller(nullptr, false);
    m_victim.reset();
    // Released last, because the component worked on this tree until its entity was destroyed.
    bar->Release();
}

TEST_F(HPComponent, HealthFollowsWoundedOnlyWithAPositiveWoundedMaximum)
{
    // With a positive maximum the health becomes 10 * (1 - wounded / maximum), kept between 0 and
    // 10: 25 of 100 gives 7.5, 150 gives 0 and -50 gives 10. The last two rows keep the 4 that was
    // set beforehand.
    const struct
    {
        const char* label;
        // Negative: the parameter is absent.
        float woundedMax;
        float wounded;
        float health;
    } cases[] = {
        {"a quarter wounded", 100.0f, 25.0f, 7.5f},
        {"more wounded than the maximum", 100.0f, 150.0f, 0.0f},
        {"negative wounds", 100.0f, -50.0f, 10.0f},
        {"no maximum ignores Wounded", 0.0f, 50.0f, 4.0f},
        {"an absent maximum neither", -1.0f, 50.0f, 4.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Starts from 4, which none of the rows with a maximum gives, so an ignored "Wounded" can
        // be told from a computed health.
        float lowered = 0.4f;
        m_victim->SendGameEvent(DRAVON_EVENT_SETHPPERCENTAGE, &lowered, true);
        // The character is shared by the cases, so a maximum set by an earlier one has to go or
        // the absent one would not be absent.
        m_victim->GetParameters().Free();
        if (c.woundedMax >= 0.0f)
            m_victim->SetParameterValue(N("WoundedMaxValue"), c.woundedMax);
        m_victim->SetParameterValue(N("Wounded"), c.wounded);
        m_victim->SendGameEvent(DRAVON_EVENT_SYNCTOOWNERSTATEPARAMS, nullptr, true);
        EXPECT_FLOAT_EQ(AskHP().Current, c.health);
    }

    // An entity that is no item entity has no "Wounded" to follow.
    DravonGameEntity plain;
    // The entity takes the component over; this pointer holds as long as the entity lives.
    auto* hp = static_cast<DravonHPComponent*>(m_config.CreateComponent(0));
    plain.AddComponent(hp);
    float lowered = 0.4f;
    plain.SendGameEvent(DRAVON_EVENT_SETHPPERCENTAGE, &lowered, true);
    plain.SendGameEvent(DRAVON_EVENT_SYNCTOOWNERSTATEPARAMS, nullptr, true);
    EXPECT_FLOAT_EQ(hp->GetHealth(), 4.0f);
}

TEST_F(HPComponent, AskedBeforeAnyHitTheHealthIsTheMaximum)
{
    EXPECT_FLOAT_EQ(AskHP().Current, 10.0f);
    EXPECT_FLOAT_EQ(AskHP().Maximum, 10.0f);
    // Changed before the new character is made, as its component is built from it. A second value
    // rules out that the answers are a fixed 10.
    m_config.m_health = 25.0f;
    m_victim = NewCharacter("Ola", m_calls);
    EXPECT_FLOAT_EQ(AskHP().Current, 25.0f);
    EXPECT_FLOAT_EQ(AskHP().Maximum, 25.0f);
    // Without a configuration the defaults hold.
    DravonGameEntity plain;
    // A null configuration is allowed: the health and its maximum are then both 10.
    plain.AddComponent(new DravonHPComponent(nullptr));
    DravonHPQuery answer;
    plain.SendGameEvent(DRAVON_EVENT_GETHP, &answer, true);
    EXPECT_FLOAT_EQ(answer.Current, 10.0f);
    EXPECT_FLOAT_EQ(answer.Maximum, 10.0f);
}

TEST_F(HPComponent, TheInvulnerabilitySwitchSparesOnlyDwellerTaggedEntities)
{
    GetDravonGameDelegate().SetBulletproofCheatEnabled(true);
    // Group and tag are both set here. The second half takes away only the tag and leaves the
    // switch on, which shows that the tag is what spares the character.
    m_victim->SetGroup(m_victim->GetGroup() | DRAVON_GROUP_DWELLER);
    m_victim->AddTag(N("Dweller"));
    TakeCalls();
    DravonDamageEvent hit = Shot(20.0f);
    // Preset against the outcome: the character survives, so an answer written by the component
    // would read false.
    hit.Killed = true;
    Send(hit);
    EXPECT_FLOAT_EQ(m_hp->GetHealth(), 10.0f);
    EXPECT_TRUE(hit.Killed) << "the hit is ignored entirely, its preset answer too";
    // The one entry is the body's own. The health component sent no broadcast, death or animation.
    EXPECT_EQ(TakeCalls(), (Calls{"killed:1"}));
    EXPECT_TRUE(Reducers().entries.IsEmpty());
    EXPECT_FALSE(GetDravonGameDelegate().IsVibrationPending());

    // In the dweller group but without the tag: hit.
    m_victim->RemoveTag(N("Dweller"));
    DravonDamageEvent second = Shot(3.0f);
    second.HitAnimation = N("hit-custom");
    Send(second);
    EXPECT_FLOAT_EQ(m_hp->GetHealth(), 7.0f);
}

TEST_F(HPComponent, ADwellerFeelsTheHitOnThePadUnlessTheSenderGaveTheFeedback)
{
    // One victim takes the four hits and goes from 10 to 8, 6, 6 and 4. It stays alive, so a death
    // plays no part in the vibration.
    const struct
    {
        const char* label;
        bool dweller;
        float damage;
        bool effectsRaised;
        bool vibration;
    } cases[] = {
        {"a hurt dweller", true, 2.0f, false, true},
        {"the sender gave the feedback", true, 2.0f, true, false},
        {"no damage", true, 0.0f, false, false},
        {"not a dweller", false, 2.0f, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // A vibration still pending from the case before would pass for this hit's.
        GetDravonGameDelegate().ClearPendingVibration();
        // Set or cleared explicitly, because the victim keeps the bit from the case before.
        m_victim->SetGroup(c.dweller ? (m_victim->GetGroup() | DRAVON_GROUP_DWELLER)
                                     : (m_victim->GetGroup() & ~static_cast<u32>(DRAVON_GROUP_DWELLER)));
        DravonDamageEvent hit = Shot(c.damage);
        hit.EffectsAlreadyRaised = c.effectsRaised;
        hit.HitAnimation = N("hit-custom");
        Send(hit);
        EXPECT_EQ(GetDravonGameDelegate().IsVibrationPending(), c.vibration);
        if (c.vibration)
        {
            // The strength fills the first three components and the duration the fourth.
            const Vector& values = GetDravonGameDelegate().GetPendingVibration();
            const float strength = Params().m_gamepadVibrationDwellerDamageStrength;
            EXPECT_EQ(values,
                      Vector(strength, strength, strength, Params().m_gamepadVibrationDwellerDamageDuration));
        }
    }
}

TEST_F(HPComponent, AKillByADwellerGoesIntoTheDiaryAndLaterListenersSeeTheAnswer)
{
    // An entry needs an attacker that still exists and belongs to the dweller group; the death
    // itself runs the same way in the four cases.
    const struct
    {
        const char* label;
        bool attacker;
        bool attackerIsDweller;
        bool attackerGone;
        bool entry;
    } cases[] = {
        {"a dweller's kill", true, true, false, true},
        {"an enemy's kill", true, false, false, false},
        {"the attacker died before", true, true, true, false},
        {"no attacker", false, false, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        GetDravonDiary().Clear();
        m_victim = NewCharacter("Ola", m_calls);
        Calls attackerCalls;
        // Logs into a list of its own, so nothing the attacker is told gets among the victim's
        // calls.
        std::unique_ptr<DravonItemEntity> attacker = NewCharacter("Marek", attackerCalls);
        if (c.attackerIsDweller)
            attacker->SetGroup(attacker->GetGroup() | DRAVON_GROUP_DWELLER);
        TakeCalls();
        DravonDamageEvent hit = Shot(15.0f);
        hit.HitKind = DRAVON_HIT_CLOSE_COMBAT;
        hit.DeathAnimationFlag = true;
        hit.HitDirection = 90.0f;
        if (c.attacker)
            hit.Attacker = attacker.get();
        // Destroyed only after the hit has taken it, so the component has to notice that the
        // attacker is gone and write no entry.
        if (c.attackerGone)
            attacker.reset();
        Send(hit);
        // 15 against 10 points kills. Close combat asks for no hit animation, so no "suffer"
        // stands between the broadcast and the answer.
        EXPECT_EQ(TakeCalls(), (Calls{"die:4:1:90", "hp:0/10", "killed:1"}));
        const auto kills = diarytest::EntriesOf<DravonDiaryEntryCharacterKilled>();
        ASSERT_EQ(kills.Size(), c.entry ? 1 : 0);
        if (c.entry)
        {
            EXPECT_EQ(kills[0]->m_dwellerName, N("Marek"));
            EXPECT_EQ(kills[0]->m_characterName, N("Ola"));
            // The diary's general list must show the same single entry as the look-up by type,
            // with the dweller's name readable there as well.
            ASSERT_EQ(GetDravonDiary().GetEntries().Size(), 1);
            EXPECT_STREQ(GetDravonDiary().GetEntries()[0]->GetEventGroup(), "CharacterKilled");
            EXPECT_EQ(GetDravonDiary().GetEntries()[0]->m_dwellerName, N("Marek"));
        }
    }

    // A hit on the dead: health stays 0, Die does nothing more, the answer
    // is still "killed".
    DravonDamageEvent again = Shot(1.0f);
    again.HitKind = DRAVON_HIT_OTHER;
    // The victim is the one killed in the last case, so the absence of a second "die" is what the
    // list below shows.
    Send(again);
    EXPECT_EQ(TakeCalls(), (Calls{"hp:0/10", "killed:1"}));
    EXPECT_TRUE(again.Killed);
}

TEST(HPComponentRecords, TheConfigurationReadsAsTheDataNamesItAndMakesAComponentNamedDravonComponent)
{
    // Called first, because the factory is then asked for the class by nothing but its name.
    LinkGameEntityKinds();
    std::unique_ptr<RTTIPolyBaseClass> made(ClassFactory::Create("DravonHPComponentConfig"));
    auto* config = dynamic_cast<DravonHPComponentConfig*>(made.get());
    ASSERT_NE(config, nullptr);
    EXPECT_STREQ(config->GetClassName(), "DravonHPComponentConfig");
    EXPECT_FLOAT_EQ(config->m_health, 10.0f);
    EXPECT_TRUE(config->m_visibleInUI);

    DravonItemEntityTemplate written;
    auto* hp = new DravonHPComponentConfig();
    // Both values differ from the defaults 10 and true, so a field that is not written or not read
    // back is noticed.
    hp->m_health = 25.0f;
    hp->m_visibleInUI = false;
    written.GetComponents().Add(hp);
    TiXmlElement element("DravonItemEntityTemplate");
    written.XMLSerialize(element, 0);
    DravonItemEntityTemplate read;
    read.XMLDeserialize(element, 0);
    ASSERT_EQ(read.GetComponents().Size(), 1);
    // The cast tells whether the component came back as its own class; the count above would not.
    auto* readHP = dynamic_cast<DravonHPComponentConfig*>(read.GetComponents()[0]);
    ASSERT_NE(readHP, nullptr);
    EXPECT_FLOAT_EQ(readHP->m_health, 25.0f);
    EXPECT_FALSE(readHP->m_visibleInUI);

    // Look-ups by class name know the component only as "DravonComponent".
    DravonGameEntity entity;
    // The entity is declared after the template that holds the configuration, so it and its
    // component end first.
    entity.AddComponent(readHP->CreateComponent(0));
    EXPECT_EQ(entity.GetComponents()[0]->GetClassName(), N("DravonComponent"));
    EXPECT_FALSE(entity.GetComponents()[0]->HasSavedState());
    EXPECT_EQ(entity.FindComponentByClassName(N("DravonHPComponent"), true), nullptr);
    EXPECT_EQ(entity.FindComponentByClassName(N("DravonComponent"), true), entity.GetComponents()[0]);
    const Dynarray<i32>& ids = entity.GetComponents()[0]->GetEventIds();
    const std::vector<i32> listened(ids.begin(), ids.end());
    // Compared as a sequence: a further subscription fails here, and so does a mere change of
    // their order.
    EXPECT_EQ(listened, (std::vector<i32>{20, 0, 9, 27, 28, 29}));
}

TEST(HPHitAnimationName, ABoundedNameIsCutWithAWarningAndTheGeneratedOnesFit)
{
    LogCapture log;
    // Room for seven characters and the terminator. "hit-a" uses five, so of "-normal" just "-n"
    // fits. After that even a single letter is refused and the text stays as it is.
    char name[8] = "hit";
    EXPECT_TRUE(AppendDravonBoundedText(name, sizeof(name), "-a", "test"));
    EXPECT_FALSE(AppendDravonBoundedText(name, sizeof(name), "-normal", "test"));
    EXPECT_STREQ(name, "hit-a-n");
    EXPECT_EQ(log.Count("test: name longer than 7 characters, cut to \"hit-a-n\""), 1) << log.All();
    EXPECT_FALSE(AppendDravonBoundedText(name, sizeof(name), "x", "test"));
    EXPECT_STREQ(name, "hit-a-n");

    DravonHitAnimationShape longest;
    longest.shotSide = 2;
    longest.critical = true;
    longest.inCover = true;
    // Draw 2 gives the suffix "-3". With back, critical and cover the name has 32 characters and
    // must come out whole.
    longest.variantDraw = 2;
    // The warning from above contains "cut" and would spoil the count below.
    log.Clear();
    EXPECT_EQ(BuildDravonHitAnimationName(longest), N("hit-normal-back-critical-cover-3"));
    EXPECT_EQ(log.Count("cut"), 0);
}
} // namespace hptest

namespace hptest
{
// The sample dweller in the running scene, hit with the game's hit
// visualisation taken from the sample templates.
class HPComponentOverSampleData : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        // Mounted before anything is created, since the test finds its templates by name in this
        // data.
        BuildAndMount(testsupport::DataSourceDir());
        m_scene = &DravonScene::StartNew();
        m_savedVisualisation = GetDravonGraphicsConfig().m_hitVisualizationTemplateName;
        GetDravonGameDelegate().ClearPendingVibration();
    }
    void TearDown() override
    {
        GetDravonGraphicsConfig().m_hitVisualizationTemplateName = m_savedVisualisation;
        GetDravonGameDelegate().ClearPendingVibration();
        // The dweller's death went into the diary.
        GetDravonDiary().Clear();
        // Queued render tasks run before the base class tears the data down, as they may still
        // refer to it.
        RenderTaskStream::FlushTasks(true);
        BuiltDataFixture::TearDown();
        // A new scene replaces the one that held the dweller, so later tests do not meet it.
        DravonScene::StartNew();
    }

    DravonScene* m_scene = nullptr;
    NameString m_savedVisualisation;
    LogCapture m_log;
};

TEST_F(HPComponentOverSampleData, AHitShowsTheVisualisationAtTheBodyTurnedToTheShotAndADeadDwellerLeaves)
{
    DravonGameEntity* dweller = DravonGameEntity::From(
        Manager.CreateEntityInGame("Characters/DwellerEntity", nullptr, Matrix::ONE, 0));
    ASSERT_NE(dweller, nullptr) << m_log.All();
    dweller->SetGroup(dweller->GetGroup() | DRAVON_GROUP_DWELLER);
    // The sample dweller's own health component (10 hit points) takes the
    // hits.
    m_scene->AddEntity(dweller);
    MeshEntity* body = dweller->GetCollidableChild();
    ASSERT_NE(body, nullptr);
    // Moved away from where it was created, so an effect left at the origin would be noticed. The
    // centre is computed after the move and before the hit.
    dweller->SetGlobalPosition(Vector(3.0f, 0.0f, 1.0f, 1.0f));
    Vector centre;
    body->ComputeWorldBounds().GetCenter(centre);

    GetDravonGraphicsConfig().m_hitVisualizationTemplateName.Set("Shelter/Sparks");
    // The new child is expected at the end of the list, so the count before the hit is also its
    // index.
    const i32 childrenBefore = dweller->GetChildCount();
    DravonDamageEvent hit;
    hit.Damage = 4.0f;
    hit.ShotSide = 1;
    dweller->SendGameEvent(DRAVON_EVENT_REDUCEHP, &hit, true);
    ASSERT_EQ(dweller->GetChildCount(), childrenBefore + 1) << m_log.All();
    Entity* sparks = dweller->GetChild(childrenBefore);
    ASSERT_NE(sparks->GetTemplate(), nullptr);
    // The template's own name has "templates/" in front, which the configured name leaves out.
    EXPECT_EQ(std::string(sparks->GetTemplate()->GetName()), "templates/Shelter/Sparks");
    EXPECT_NEAR(sparks->GetGlobalPosition().x, centre.x, 1e-4f);
    EXPECT_NEAR(sparks->GetGlobalPosition().z, centre.z, 1e-4f);
    // A shot from side 1 is expected to turn the effect by -90 about z.
    EXPECT_NEAR(sparks->GetGlobalRotation().z, -90.0f, 1e-3f);
    EXPECT_TRUE(GetDravonGameDelegate().IsVibrationPending());

    // A template that does not exist: the hit goes on without it.
    GetDravonGraphicsConfig().m_hitVisualizationTemplateName.Set("Shelter/NoSuchSparks");
    DravonDamageEvent kill;
    // Together with the first 4 this is exactly the 10 hit points; reaching 0 is enough to die.
    kill.Damage = 6.0f;
    dweller->SendGameEvent(DRAVON_EVENT_REDUCEHP, &kill, true);
    // The child still counted is the effect of the first hit; no second one came.
    EXPECT_EQ(dweller->GetChildCount(), childrenBefore + 1);
    EXPECT_TRUE(m_log.Contains("Unable to find template: Shelter/NoSuchSparks")) << m_log.All();
    EXPECT_TRUE(kill.Killed);
    EXPECT_TRUE(dweller->IsDead());
    // The scene only has the dweller on its list at this point, so the pointer can still be used
    // after the fatal hit.
    EXPECT_TRUE(m_scene->IsScheduledForKill(dweller)) << "a dweller dying in the shelter leaves the scene";
}
} // namespace hptest
