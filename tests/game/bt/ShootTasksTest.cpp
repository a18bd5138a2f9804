// The shoot task on characters of a running scene: the burst against the
// weapon's bullet count and the "Ammo" left, the hit rolls of the seeded
// shared generator against the burst's probability, a target out of sight,
// the skull mode, the one-sided cover, the shot's direction, the weapon and
// combat cooldowns (also after an interruption), the shells, the refusals
// of the movement component and the diary's combat entries, with the real
// combat component answering once.
#include "game/bt/tasks/ShootTasks.h"
#include "SceneTaskFixture.h"
#include "TaskParameterTable.h"
#include "core/random/RandomLCG.h"
#include "game/bt/DravonTaskContext.h"
#include "game/characters/DravonCombatComponent.h"
#include "game/characters/DravonCombatComponentConfig.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/characters/DravonSensorQueries.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/components/DravonDamageEvent.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/movement/DravonCoverInfo.h"
#include "game/movement/DravonShotState.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryEntry.h"

#include <string>
#include <vector>

namespace shoottaskstest
{
// What the target went through: its hits in order and the shot events.
struct TargetRecord
{
    std::vector<DravonDamageEvent> hits;
};

class RecordHits : public DravonComponent
{
public:
    // Keeps a reference to the record, so the record has to outlive the component or the component
    // has to be removed first.
    explicit RecordHits(TargetRecord& record) : m_record(record) { SubscribeTo(DRAVON_EVENT_REDUCEHP); }
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        // The event is copied, so a test can read the hit after the run, when the sender's payload
        // no longer has to exist. A null payload is not counted as a hit.
        if (payload != nullptr)
            m_record.hits.push_back(*static_cast<DravonDamageEvent*>(payload));
    }

private:
    TargetRecord& m_record;
};

// The shooter's side of the services the task calls: the movement
// component taking every shot at once (or answering `shotResult`), its
// sensor seeing the target (or not), its combat component giving the
// burst's numbers, and a count of each question.
struct ShooterAnswers
{
    // The defaults describe a shot that goes through at once: taken by the movement component, its
    // moment reached, target in sight, no cooldown. A test changes just the answer it is about.
    i32 shotResult = DravonSingleShotRecord::kShotTaken;
    bool shotOccurs = true;
    // Sent out as HitReactionActive: a hit reaction during the shot is what makes it fail.
    bool shotFails = false;
    bool inSight = true;
    bool remembered = false;
    bool combatCooldown = false;
    float hitProbability = 0.5f;
    float damage = 7.0f;
    bool hitReaction = false;
    // Counts and the gameplay times of the fired bullets.
    int singleShots = 0;
    int calculations = 0;
    int cooldownQuestions = 0;
    std::vector<float> shotTimes;
};

class ShootTasks : public SceneTaskFixture
{
protected:
    void SetUp() override
    {
        SceneTaskFixture::SetUp();
        const DravonMainParams& params = GetDravonMainParams();
        // These parameters are shared by the whole program. They are saved before any test changes
        // them, and TearDown writes them back.
        m_savedSkullMode = params.m_skullCombatModeEnabled;
        m_savedMixedMode = params.m_mixedCombatMode;
        m_savedShellChance = params.m_probabilityOfShellCollecting;
        DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
        entries.Free();
        // "Ammo" starts without a shell, so firing draws no random number for one. The shell test
        // sets the name itself; the other tests can then count hit rolls alone.
        AddDefinition("Ammo", 30, "");
        AddDefinition("Shell", 50, "");
        m_weapon.m_name = NameString("Carbine");
        // Three bullets 0.2 s apart make a burst of 0.4 s from first to last, followed by a
        // cooldown of 2 s times the shooter's multiplier.
        m_weapon.m_bulletsPerShot = 3;
        m_weapon.m_bulletTimeInterval = 0.2f;
        m_weapon.m_cooldownTime = 2.0f;
        m_weapon.m_hitReactionTime = 0.4f;

        m_shooter = PlaceShooter("Raider", Vector(0.0f, 0.0f, 0.0f, 1.0f));
        m_target = PlaceCharacter("Guard", Vector(5.0f, 0.0f, 0.0f, 1.0f));
        m_target->AddComponent(new RecordHits(m_targetRecord));
    }
    void TearDown() override
    {
        // The base's teardown comes first, while the item definitions are still in place. The
        // shared parameters and the diary are put back afterwards, so the next test starts from
        // the same state.
        SceneTaskFixture::TearDown();
        GetDravonItemConfig().GetEntries().Free();
        DravonMainParams& params = GetDravonMainParams();
        params.m_skullCombatModeEnabled = m_savedSkullMode;
        params.m_mixedCombatMode = m_savedMixedMode;
        params.m_probabilityOfShellCollecting = m_savedShellChance;
        GetDravonDiary().Clear();
    }

    static void AddDefinition(const char* name, u32 stackSize, const char* shellName)
    {
        DravonItemElementConfig definition;
        definition.m_name = NameString(name);
        definition.m_stackSize = stackSize;
        definition.m_shellName = NameString(shellName);
        GetDravonItemConfig().GetEntries().Add(definition);
    }
    static DravonItemElementConfig& Definition(const char* name)
    {
        // Only for names that AddDefinition has added: the result of the lookup is dereferenced as
        // it is.
        return *GetDravonItemConfig().GetEntryWithName(name);
    }

    // An armed character with its own equipment, as PlaceCharacter places
    // one, its services answering from m_answers.
    DravonItemEntity* PlaceShooter(const char* name, const Vector& position, u32 groups = 0)
    {
        // An item entity rather than a plain game entity, because the burst takes its "Ammo" from
        // the equipment container.
        auto* shooter = new DravonItemEntity();
        shooter->SetEntityKind(DRAVON_TEMPLATE_GAMEENTITY);
        shooter->SetName(name);
        shooter->SetParent(GetEntityManager().GetRootEntity());
        shooter->SetGroup(shooter->GetGroup() | groups);
        shooter->SetGlobalPosition(Vector(position.x, position.y, position.z, 1.0f));
        // A multiplier of 1 leaves the weapon's own cooldown of 2 s unchanged until a test writes
        // another value.
        shooter->WriteParameterValue(NameString("WeaponCooldownMult"), 1.0f);
        // The variable points at the fixture's weapon, so a change to m_weapon between runs
        // applies to the next run without arming the shooter again.
        GetCarriedItemVariable(shooter->GetAIBlackboard())->item = &m_weapon;
        // The handlers keep a reference to m_answers. A test can change an answer between two
        // updates, or assign a fresh ShooterAnswers to reset answers and counts, without touching
        // the components.
        ShooterAnswers& a = m_answers;
        shooter->AddComponent(new SceneTaskEventAnswer(
            DRAVON_EVENT_SINGLESHOT,
            [&a](void* payload)
            {
                ++a.singleShots;
                static_cast<DravonSingleShotRecord*>(payload)->Result = a.shotResult;
            }));
        shooter->AddComponent(new SceneTaskEventAnswer(DRAVON_EVENT_HASSHOTOCCURED,
                                                       [&a](void* payload)
                                                       {
                                                           auto* state = static_cast<DravonShotState*>(payload);
                                                           state->ShotOccurred = a.shotOccurs;
                                                           state->HitReactionActive = a.shotFails;
                                                       }));
        shooter->AddComponent(new SceneTaskEventAnswer(DRAVON_EVENT_ISINRANGE,
                                                       [&a](void* payload)
                                                       {
                                                           auto* sight = static_cast<DravonInRangeQuery*>(payload);
                                                           sight->InSight = a.inSight;
                                                           sight->Remembered = a.remembered;
                                                       }));
        shooter->AddComponent(new SceneTaskEventAnswer(DRAVON_EVENT_ISDURINGCOMBATCOOLDOWN,
                                                       [&a](void* payload)
                                                       {
                                                           ++a.cooldownQuestions;
                                                           *static_cast<bool*>(payload) = a.combatCooldown;
                                                       }));
        // This event gets no answer; its arrival marks a fired bullet, and the times collected
        // here give both the number of bullets and their spacing.
        shooter->AddComponent(new SceneTaskEventAnswer(DRAVON_EVENT_SHOTOCCURED,
                                                       [&a](void*) { a.shotTimes.push_back(Now()); }));
        return shooter;
    }
    void AnswerCombatLikeAComponent(DravonItemEntity& shooter)
    {
        // Kept out of PlaceShooter so that the last test can attach the real combat component
        // instead, without a second one answering the same event.
        ShooterAnswers& a = m_answers;
        shooter.AddComponent(
            new SceneTaskEventAnswer(DRAVON_EVENT_CALCULATEDISTANTCOMBAT,
                                     [&a](void* payload)
                                     {
                                         ++a.calculations;
                                         auto* shot = static_cast<DravonDistantCombatInfo*>(payload);
                                         shot->HitProbability = a.hitProbability;
                                         shot->Damage = a.damage;
                                         shot->HitReaction = a.hitReaction;
                                     }));
    }

    DravonInventoryContainer& Equipment() { return m_shooter->GetEquipmentContainer(); }
    i32 Count(const char* item) { return Equipment().GetItemCount(NameString(item)); }

    // The shooter's tree: the shoot task alone, the target in the run set.
    Agent& Shooting(BTTaskDravonEntityShoot** task = nullptr)
    {
        // The tree owns the task; the pointer handed out through `task` is borrowed and is good
        // only while that tree exists.
        auto* shoot = new BTTaskDravonEntityShoot();
        if (task != nullptr)
            *task = shoot;
        Agent& agent = MakeAgentOf(m_shooter, Own(shoot));
        // No gate runs ahead of the task here, so the target that a detector would commit is
        // written by hand.
        SetTarget(*m_shooter, kBlackboardAttackTarget, m_target);
        return agent;
    }
    // Updates until the run ends; its answer, or -1 after `limit` updates.
    static i32 RunToEnd(Agent& agent, int limit = 200)
    {
        // The limit turns a run that never ends into a failed expectation instead of an endless
        // loop.
        for (int i = 0; i < limit; ++i)
        {
            const i32 answer = Step(agent);
            if (answer != kBehaviourRunning)
                return answer;
        }
        return -1;
    }
    // The shared generator's next `count` draws against `p`, without
    // disturbing it: the state is put back.
    static std::vector<bool> ExpectedHits(int count, float p)
    {
        // Reading the rolls ahead moves the generator. Putting the state back afterwards lets the
        // task draw the same numbers, so the list predicts its hits one by one.
        const u32 saved = ReadRandomLCGSeed();
        // The comparison is strict: a draw of 32768 gives exactly 0.5 and misses at p 0.5, and at
        // p 0 no draw can hit.
        std::vector<bool> hits;
        for (int i = 0; i < count; ++i)
            hits.push_back(static_cast<float>(RandomLCG()) / 65536.0f < p);
        SeedRandomLCG(saved);
        return hits;
    }

    // The shared generator's state after `draws` draws from `state`.
    static u32 Advanced(u32 state, size_t draws)
    {
        // Repeats the generator's step in unsigned arithmetic, which wraps at 32 bits. From state
        // 5 one draw leads to 5 x 214013 + 2531011 = 3601076. Comparing states this way counts the
        // draws a run has made, even when their results have no visible effect.
        for (size_t i = 0; i < draws; ++i)
            state = state * 214013u + 2531011u;
        return state;
    }
    // Points the entity's direction vector (its third axis) along `x` and
    // `y`, keeping its place.
    static void Point(DravonGameEntity& entity, float x, float y)
    {
        Matrix turn;
        turn.LoadIdentity();
        // The three axes stay perpendicular; for x 1 and y 0 they are (0, -1, 0), (0, 0, 1) and
        // (1, 0, 0). The pair has to have length 1, or the matrix would also scale the entity.
        turn[0] = Vector(y, -x, 0.0f, 0.0f);
        turn[1] = Vector(0.0f, 0.0f, 1.0f, 0.0f);
        turn[2] = Vector(x, y, 0.0f, 0.0f);
        // The position is read back from the entity, so turning it does not move it.
        turn[3] = entity.GetGlobalPosition();
        entity.SetGlobalLocationMatrix(turn);
    }

    bool m_savedSkullMode = false;
    bool m_savedMixedMode = false;
    float m_savedShellChance = 0.0f;
    // The carried item variable points here, so the weapon has to stay at this address while the
    // shooter exists.
    DravonItemElementConfig m_weapon;
    ShooterAnswers m_answers;
    TargetRecord m_targetRecord;
    DravonItemEntity* m_shooter = nullptr;
    DravonGameEntity* m_target = nullptr;
};

TEST_F(ShootTasks, TheParameterIsRegistered)
{
    ExpectTaskParameters("BTTaskDravonEntityShoot", {{"HitProbabilityMultiplier", kBehaviourPropertyListenable,
                                                      "1.000000"}});
}

TEST_F(ShootTasks, ABurstFiresItsBulletsApartAndRollsEachAgainstTheFirstBulletsOdds)
{
    struct Case
    {
        const char* what;
        u32 bulletsPerShot;
        i32 ammo;
        bool inSight;
        bool skullMode;
        float hitProbability;
        int bullets;
    };
    // The number of bullets is the weapon's count, at least 1 and at most the ammunition left: 0
    // becomes 1, and 3 with one "Ammo" becomes 1. The out of sight case uses odds of 0.9 and the
    // skull mode case odds of 0, so neither result can come from the rolls.
    const std::vector<Case> cases = {
        {"no bullet count fires one", 0, 5, true, false, 0.5f, 1},
        {"one bullet", 1, 5, true, false, 0.5f, 1},
        {"three bullets", 3, 5, true, false, 0.5f, 3},
        {"the last ammunition ends the burst", 3, 1, true, false, 0.5f, 1},
        {"a target out of sight is never hit", 3, 5, false, false, 0.9f, 3},
        {"skull mode hits whatever the roll", 3, 5, true, true, 0.0f, 3},
    };
    AnswerCombatLikeAComponent(*m_shooter);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Assigned in place, since the shooter's components refer to this object. It also sets the
        // counts back to 0 for the case.
        m_answers = ShooterAnswers();
        m_answers.inSight = c.inSight;
        m_answers.hitProbability = c.hitProbability;
        m_targetRecord.hits.clear();
        GetDravonMainParams().m_skullCombatModeEnabled = c.skullMode;
        GetDravonMainParams().m_mixedCombatMode = false;
        m_weapon.m_bulletsPerShot = c.bulletsPerShot;
        // Asks for more than the shooter can hold here, which empties the stack, so that c.ammo is
        // the exact amount for this case.
        Equipment().RemoveItems(NameString("Ammo"), 100, false);
        Equipment().AddItems(NameString("Ammo"), c.ammo);
        // The run of the case before left the weapon cooling down. An empty time ends that at
        // once, so this burst starts without a wait.
        GetCarriedItemVariable(m_shooter->GetAIBlackboard())->busyUntil = Time();
        // The seeds run from 11 to 16, one per case, so a failing case can be repeated with its
        // own rolls.
        const u32 seed = 11u + static_cast<u32>(&c - cases.data());
        SeedRandomLCG(seed);
        // Only the hit rolls draw ("Ammo" here keeps no shell), one per
        // bullet in sight.
        const std::vector<bool> rolls = ExpectedHits(c.inSight ? c.bullets : 0, c.hitProbability);

        Agent& agent = Shooting();
        ASSERT_EQ(agent.root->CheckCondition(*agent.instance, 0), kBehaviourSuccess);
        EXPECT_EQ(RunToEnd(agent), kBehaviourSuccess);

        ASSERT_EQ(static_cast<int>(m_answers.shotTimes.size()), c.bullets);
        EXPECT_EQ(m_answers.singleShots, c.bullets) << "one shooting move per bullet";
        // The first bullet's odds hold for the whole burst: three bullets mean three rolls against
        // one probability.
        EXPECT_EQ(m_answers.calculations, 1) << "the odds are computed at the first bullet only";
        EXPECT_EQ(Count("Ammo"), c.ammo - c.bullets);
        for (size_t i = 1; i < m_answers.shotTimes.size(); ++i)
        {
            const float gap = m_answers.shotTimes[i] - m_answers.shotTimes[i - 1];
            // A bullet can leave only during an update, so the gap may exceed the interval by up
            // to two steps but must not fall short of it, apart from rounding.
            EXPECT_GE(gap, m_weapon.m_bulletTimeInterval - 1e-4f);
            EXPECT_LT(gap, m_weapon.m_bulletTimeInterval + 2.0f * kStep);
        }
        size_t expectedHits = 0;
        // The condition reads as (roll or skull mode) ? 1 : 0. Out of sight the list of rolls is
        // empty, so no hit is expected there, whatever the odds.
        for (size_t i = 0; i < rolls.size(); ++i)
            expectedHits += rolls[i] || c.skullMode ? 1 : 0;
        EXPECT_EQ(m_targetRecord.hits.size(), expectedHits);
        for (const DravonDamageEvent& hit : m_targetRecord.hits)
        {
            EXPECT_EQ(hit.Damage, 7.0f);
            EXPECT_EQ(hit.HitKind, DRAVON_HIT_SHOT);
            EXPECT_EQ(hit.CooldownTime, 0.4f) << "the weapon's hit reaction time";
            EXPECT_EQ(hit.Attacker.Get(), m_shooter);
            // Nothing on the target answers the cover question in this test, so its hits have to
            // count as uncovered.
            EXPECT_FALSE(hit.InCover);
        }
        // In skull mode the result of a roll does not matter, yet the draw still takes place:
        // three bullets move the state by three steps.
        EXPECT_EQ(ReadRandomLCGSeed(), Advanced(seed, rolls.size())) << "one draw per bullet in sight";
        // Ends this case's run before the next case makes another tree for the same shooter.
        Release(m_agents.back());
    }
}

// A character's tree may be updated less often than every frame: the burst
// still keeps its spacing in gameplay time.
TEST_F(ShootTasks, ATreeUpdatedEveryFourthFrameKeepsTheBurstsSpacing)
{
    AnswerCombatLikeAComponent(*m_shooter);
    Equipment().AddItems(NameString("Ammo"), 10);
    Agent& agent = Shooting();
    i32 answer = kBehaviourRunning;
    for (int update = 0; update < 100 && answer == kBehaviourRunning; ++update)
    {
        // Four frames of 1/60 s put about 0.067 s between two updates of the tree, while the clock
        // runs on in each frame.
        for (int frame = 0; frame < 4; ++frame)
            Advance(1.0f / 60.0f);
        // The tree is ticked directly, once per four frames, instead of through Step.
        answer = agent.instance->TickTree(agent.root);
    }
    EXPECT_EQ(answer, kBehaviourSuccess);
    ASSERT_EQ(m_answers.shotTimes.size(), 3u);
    for (size_t i = 1; i < m_answers.shotTimes.size(); ++i)
    {
        const float gap = m_answers.shotTimes[i] - m_answers.shotTimes[i - 1];
        EXPECT_GE(gap, m_weapon.m_bulletTimeInterval - 1e-4f);
        // 0.2 s are 12 frames, or three updates. If rounding leaves the third just short, the
        // bullet waits for the fourth, hence the allowance of one whole update.
        EXPECT_LT(gap, m_weapon.m_bulletTimeInterval + 4.0f / 60.0f + 1e-4f);
    }
}

TEST_F(ShootTasks, TheMultiplierIsReadAtEveryRollAndTheShotTellsTheTargetWhoShot)
{
    m_answers.hitProbability = 0.5f;
    AnswerCombatLikeAComponent(*m_shooter);
    Equipment().AddItems(NameString("Ammo"), 10);
    BTTaskDravonEntityShoot* task = nullptr;
    Agent& agent = Shooting(&task);
    // Set after the tree was built and before its first update, so the run has to use the changed
    // value. 0.5 x 0 leaves odds of 0, which no draw can beat.
    Set(*task, "HitProbabilityMultiplier", "0");
    EXPECT_EQ(RunToEnd(agent), kBehaviourSuccess);
    EXPECT_TRUE(m_targetRecord.hits.empty()) << "no chance at all";
    const DravonShooters* shooters = GetShootersVariable(m_target->GetAIBlackboard());
    ASSERT_NE(shooters, nullptr);
    // One entry per bullet, although none of them hit and they come from the same shooter: the
    // target learns of the shots, not just of the hits.
    ASSERT_EQ(shooters->entries.Size(), 3);
    EXPECT_EQ(shooters->entries[0].shooter.Get(), m_shooter);
}

TEST_F(ShootTasks, AOneSidedCoverBetweenTheTwoTakesItsOwnHitAndMarksTheTargetsRecord)
{
    // Skull mode makes the single bullet a certain hit, so the number of hits depends on the cover
    // alone and not on the generator.
    GetDravonMainParams().m_skullCombatModeEnabled = true;
    GetDravonMainParams().m_mixedCombatMode = false;
    m_weapon.m_bulletsPerShot = 1;
    AnswerCombatLikeAComponent(*m_shooter);
    Equipment().AddItems(NameString("Ammo"), 10);
    DravonGameEntity* cover = nullptr;
    // The lambda refers to the local pointer, so the target reports whichever cover the current
    // case has placed, or none while it is still null.
    m_target->AddComponent(new SceneTaskEventAnswer(DRAVON_EVENT_ISINCOVER,
                                                    [&cover](void* payload)
                                                    {
                                                        auto* info = static_cast<DravonCoverInfo*>(payload);
                                                        info->InCover = cover != nullptr;
                                                        info->CoverItem = cover;
                                                    }));
    struct Case
    {
        const char* what;
        float coverX;
        bool covered;
    };
    // Shooter at x 0, target at x 5.
    const std::vector<Case> cases = {
        {"a cover between the two", 4.0f, true},
        {"a cover behind the target", 6.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_targetRecord.hits.clear();
        GetCarriedItemVariable(m_shooter->GetAIBlackboard())->busyUntil = Time();
        cover = PlaceCharacter(c.what, Vector(c.coverX, 0.0f, 0.0f, 1.0f));
        TargetRecord coverRecord;
        cover->AddComponent(new RecordHits(coverRecord));
        Agent& agent = Shooting();
        EXPECT_EQ(RunToEnd(agent), kBehaviourSuccess);
        // The target takes its hit with and without an effective cover. The cover does not stop
        // the bullet; it changes the mark on the target's record and adds a hit of its own.
        ASSERT_EQ(m_targetRecord.hits.size(), 1u);
        EXPECT_EQ(m_targetRecord.hits[0].InCover, c.covered);
        if (c.covered)
        {
            ASSERT_EQ(coverRecord.hits.size(), 1u);
            // The cover's hit carries a damage of 1, not the weapon's 7, and no side, so it cannot
            // be mistaken for the target's record.
            EXPECT_EQ(coverRecord.hits[0].Damage, 1.0f);
            EXPECT_EQ(coverRecord.hits[0].HitKind, DRAVON_HIT_OTHER);
            EXPECT_EQ(coverRecord.hits[0].Attacker.Get(), m_shooter);
            EXPECT_EQ(coverRecord.hits[0].ShotSide, 0);
        }
        else
        {
            EXPECT_TRUE(coverRecord.hits.empty());
        }
        Release(m_agents.back());
        // The record goes with this case: the cover stops recording.
        cover->RemoveAllComponents();
    }
}

TEST_F(ShootTasks, TheDirectionIsPlusOneOnlyForBodiesPointingToOppositeSides)
{
    // One bullet that is sure to hit leaves exactly one record to read the side from.
    GetDravonMainParams().m_skullCombatModeEnabled = true;
    GetDravonMainParams().m_mixedCombatMode = false;
    m_weapon.m_bulletsPerShot = 1;
    AnswerCombatLikeAComponent(*m_shooter);
    Equipment().AddItems(NameString("Ammo"), 10);
    struct Case
    {
        const char* what;
        float shooterX;
        float targetX;
        i32 direction;
    };
    // The side follows from the x parts of the two direction vectors: 1 and -1 have opposite signs
    // and give +1, while 1 and 1 give -1. An x of 0 belongs to neither side, so it gives -1 as
    // well.
    const std::vector<Case> cases = {
        {"face to face", 1.0f, -1.0f, 1},
        {"the other way round", -1.0f, 1.0f, 1},
        {"into the back", 1.0f, 1.0f, -1},
        {"the target along neither side", 1.0f, 0.0f, -1},
        {"the shooter along neither side", 0.0f, -1.0f, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_targetRecord.hits.clear();
        GetCarriedItemVariable(m_shooter->GetAIBlackboard())->busyUntil = Time();
        // With an x of 0 the y becomes 1, which keeps the direction at length 1 and turns the body
        // away from both sides.
        Point(*m_shooter, c.shooterX, c.shooterX == 0.0f ? 1.0f : 0.0f);
        Point(*m_target, c.targetX, c.targetX == 0.0f ? 1.0f : 0.0f);
        Agent& agent = Shooting();
        EXPECT_EQ(RunToEnd(agent), kBehaviourSuccess);
        ASSERT_EQ(m_targetRecord.hits.size(), 1u);
        EXPECT_EQ(m_targetRecord.hits[0].ShotSide, c.direction);
        Release(m_agents.back());
    }
}

TEST_F(ShootTasks, EveryEndOfARunCoolsTheWeaponDownAndTheNextRunWaitsForIt)
{
    AnswerCombatLikeAComponent(*m_shooter);
    Equipment().AddItems(NameString("Ammo"), 20);
    m_shooter->WriteParameterValue(NameString("WeaponCooldownMult"), 1.5f);
    // The first run is interrupted while it waits for the shot's moment.
    m_answers.shotOccurs = false;
    Agent& agent = Shooting();
    EXPECT_EQ(Step(agent), kBehaviourRunning);
    EXPECT_EQ(Step(agent), kBehaviourRunning);
    // Read before the release, because the cooldown counts from the moment at which the run is cut
    // off.
    const float interruptedAt = Now();
    Release(agent);
    const Time cooldownEnd = GetCarriedItemVariable(m_shooter->GetAIBlackboard())->busyUntil;
    EXPECT_NEAR(Time::ToSeconds(cooldownEnd), interruptedAt + 3.0f, 1e-3) << "1.5 x 2 s";
    // The weapon cools down although no bullet has left it: the cooldown belongs to the end of the
    // run, not to a shot.
    EXPECT_TRUE(m_answers.shotTimes.empty());

    // The next run fires its first bullet only once the cooldown is over.
    m_answers.shotOccurs = true;
    // Unlike in the other tests, busyUntil is not cleared here, since waiting for it is the point.
    // The 3 s of cooldown and the 0.4 s of the burst have to fit into RunToEnd's updates.
    Agent& again = Shooting();
    EXPECT_EQ(RunToEnd(again), kBehaviourSuccess);
    ASSERT_FALSE(m_answers.shotTimes.empty());
    EXPECT_GE(m_answers.shotTimes[0], Time::ToSeconds(cooldownEnd));
    EXPECT_LT(m_answers.shotTimes[0], Time::ToSeconds(cooldownEnd) + 2.0f * kStep);
}

TEST_F(ShootTasks, TheCombatCooldownHoldsTheFirstBulletAndIsAskedUntilItAnswersNo)
{
    AnswerCombatLikeAComponent(*m_shooter);
    Equipment().AddItems(NameString("Ammo"), 20);
    m_answers.combatCooldown = true;
    Agent& agent = Shooting();
    // Five updates bring five questions, one for each, and no bullet in between.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Step(agent), kBehaviourRunning);
    EXPECT_EQ(m_answers.cooldownQuestions, 5);
    EXPECT_TRUE(m_answers.shotTimes.empty());
    m_answers.combatCooldown = false;
    EXPECT_EQ(RunToEnd(agent), kBehaviourSuccess);
    EXPECT_EQ(m_answers.shotTimes.size(), 3u);
    // The five refusals and the one answer that let the burst begin. The second and third bullets
    // do not ask again, so a cooldown that starts during a burst does not break it off.
    EXPECT_EQ(m_answers.cooldownQuestions, 6) << "not asked again once answered no";
}

TEST_F(ShootTasks, AShellIsKeptOnlyWithRoomForItAndByTheConfiguredChance)
{
    // Gives "Ammo" a shell for this test. SetUp builds the definitions anew, so the change does
    // not reach other tests.
    Definition("Ammo").m_shellName = NameString("Shell");
    AnswerCombatLikeAComponent(*m_shooter);
    m_weapon.m_bulletsPerShot = 1;
    // A target out of sight takes no hit roll, which leaves the shell's draw as the only one that
    // can move the generator.
    m_answers.inSight = false;
    struct Case
    {
        const char* what;
        float probability;
        i32 slots;
        i32 shells;
        size_t draws;
    };
    // One "Ammo" stack takes one slot; a full container has no slot left
    // for the shells' stack.
    const std::vector<Case> cases = {
        {"never", 0.0f, -1, 0, 1},
        {"always", 1.0f, -1, 1, 1},
        {"always, but the container is full", 1.0f, 1, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Equipment().RemoveItems(NameString("Shell"), 100, false);
        Equipment().RemoveItems(NameString("Ammo"), 100, false);
        Equipment().AddItems(NameString("Ammo"), 5);
        // The limit is set after the ammunition has been added, so the one slot is already taken
        // when the shell looks for a place.
        Equipment().m_slotCount = c.slots;
        GetCarriedItemVariable(m_shooter->GetAIBlackboard())->busyUntil = Time();
        GetDravonMainParams().m_probabilityOfShellCollecting = c.probability;
        SeedRandomLCG(5u);
        Agent& agent = Shooting();
        EXPECT_EQ(RunToEnd(agent), kBehaviourSuccess);
        EXPECT_EQ(Count("Shell"), c.shells);
        EXPECT_EQ(Count("Ammo"), 4);
        // One bullet leaves 4 of 5 "Ammo" in each case; the state tells the cases apart, being one
        // step past 5 after a draw and still 5 when the container is full.
        EXPECT_EQ(ReadRandomLCGSeed(), Advanced(5u, c.draws)) << "the shell's draw only with room for it";
        Release(m_agents.back());
    }
}

TEST_F(ShootTasks, RefusalsAndMissingPiecesFailTheRunAndStillCoolTheWeapon)
{
    AnswerCombatLikeAComponent(*m_shooter);
    Equipment().AddItems(NameString("Ammo"), 20);
    struct Case
    {
        const char* what;
        i32 shotResult;
        bool shotFails;
        i32 answer;
    };
    // The two action answers mean "not yet" and keep the run alive. Anything else but a taken shot
    // ends it at once, and so does a hit reaction after the shot was taken.
    const std::vector<Case> cases = {
        {"entering an action waits", DravonSingleShotRecord::kEnteringAction, false, kBehaviourRunning},
        {"leaving an action waits", DravonSingleShotRecord::kLeavingAction, false, kBehaviourRunning},
        {"an unanswered request is a refusal", DravonSingleShotRecord::kNothingDone, false, kBehaviourFailure},
        {"any other answer is a refusal", 1, false, kBehaviourFailure},
        {"a failed shot", DravonSingleShotRecord::kShotTaken, true, kBehaviourFailure},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_answers.shotResult = c.shotResult;
        // Keeps a bullet from leaving, so the answer of the first update depends on the movement
        // component alone.
        m_answers.shotOccurs = false;
        m_answers.shotFails = c.shotFails;
        // With the old cooldown cleared, a time later than now can only come from this run.
        GetCarriedItemVariable(m_shooter->GetAIBlackboard())->busyUntil = Time();
        Agent& agent = Shooting();
        EXPECT_EQ(Step(agent), c.answer);
        // Some runs are still waiting here and others have failed already; the cooldown has to be
        // set in both situations.
        Release(agent);
        EXPECT_GT(GetCarriedItemVariable(m_shooter->GetAIBlackboard())->busyUntil, GetTaskClockNow())
            << "the weapon cools down";
    }

    // No weapon: neither the gate nor the start passes; no "Ammo": the gate
    // fails; a gone target fails the update.
    m_answers = ShooterAnswers();
    BTTaskDravonEntityShoot* task = nullptr;
    Agent& agent = Shooting(&task);
    // Cleared after Shooting, which writes the target itself.
    SetTarget(*m_shooter, kBlackboardAttackTarget, nullptr);
    GetCarriedItemVariable(m_shooter->GetAIBlackboard())->busyUntil = Time();
    // The start needs a weapon but not a target: it passes here, and the first update is what
    // notices that the target is gone.
    EXPECT_EQ(task->Start(*agent.instance, 0), kBehaviourRunning);
    EXPECT_EQ(Step(agent), kBehaviourFailure) << "no target";
    Release(agent);
    Agent& unarmed = Shooting(&task);
    GetCarriedItemVariable(m_shooter->GetAIBlackboard())->item = nullptr;
    EXPECT_EQ(unarmed.root->CheckCondition(*unarmed.instance, 0), kBehaviourFailure);
    // The check has already refused, so Start is called by hand to show that it refuses an unarmed
    // shooter on its own.
    EXPECT_EQ(task->Start(*unarmed.instance, 0), kBehaviourFailure);
    Release(unarmed);
    // The weapon is given back so that the empty stack is the only reason left for the check to
    // fail.
    GetCarriedItemVariable(m_shooter->GetAIBlackboard())->item = &m_weapon;
    Equipment().RemoveItems(NameString("Ammo"), 100, false);
    Agent& empty = Shooting();
    EXPECT_EQ(empty.root->CheckCondition(*empty.instance, 0), kBehaviourFailure);
}

TEST_F(ShootTasks, AShotBetweenADwellerAndAnotherGoesIntoTheDwellersDiary)
{
    m_weapon.m_bulletsPerShot = 1;
    AnswerCombatLikeAComponent(*m_shooter);
    Equipment().AddItems(NameString("Ammo"), 20);
    auto nameOf = [](DravonGameEntity& entity, const char* name)
    {
        // The name is captured by value, because the component answers long after this lambda has
        // returned.
        const NameString given(name);
        entity.AddComponent(new SceneTaskEventAnswer(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, [given](void* payload)
                                                     { static_cast<DravonPersonalInfo*>(payload)->m_name = given; }));
    };
    nameOf(*m_shooter, "Raider");
    nameOf(*m_target, "Jonas");
    // Entries from elsewhere would upset the counts of 0 and 1 expected below.
    GetDravonDiary().Clear();

    // The raider shoots at a stranger: no entry.
    Agent& strangers = Shooting();
    EXPECT_EQ(RunToEnd(strangers), kBehaviourSuccess);
    EXPECT_EQ(GetDravonDiary().GetEntries().Size(), 0);
    Release(strangers);

    // At a dweller: the dweller was shot at.
    m_target->SetGroup(m_target->GetGroup() | DRAVON_GROUP_DWELLER);
    GetCarriedItemVariable(m_shooter->GetAIBlackboard())->busyUntil = Time();
    Agent& atDweller = Shooting();
    EXPECT_EQ(RunToEnd(atDweller), kBehaviourSuccess);
    ASSERT_EQ(GetDravonDiary().GetEntries().Size(), 1);
    EXPECT_EQ(GetDravonDiary().GetEntries()[0]->GetEntryType(), 15u) << "the dweller was attacked";
    EXPECT_TRUE(m_log.Contains("NEW DIARY ENTRY")) << m_log.All();
}

// The real combat component answers the burst's odds, notes the shot and
// tells the combat cooldown.
TEST_F(ShootTasks, TheCombatComponentGivesTheBurstsOddsAndNotesItsShots)
{
    DravonCombatComponentConfig config;
    auto* combat = static_cast<DravonCombatComponent*>(config.CreateComponent(0));
    // AnswerCombatLikeAComponent is not called in this test, so the odds of the burst come from
    // the real component.
    m_shooter->AddComponent(combat);
    // The starting values are those of a full request: probability 1 and damage fraction 1. Damage
    // is not set here; what the call below leaves in it is later compared with the damage of each
    // hit.
    DravonDistantCombatInfo expected;
    expected.Target = m_target;
    expected.HitProbability = 1.0f;
    expected.DamageFraction = 1.0f;
    const float probability = combat->GetShotProbability(expected);
    ASSERT_GT(probability, 0.0f);
    Equipment().AddItems(NameString("Ammo"), 20);
    SeedRandomLCG(3u);
    // Three rolls for the weapon's three bullets. "Ammo" has no shell here, so no other draw comes
    // between them and the prediction stays in step with the task.
    const std::vector<bool> rolls = ExpectedHits(3, probability);
    Agent& agent = Shooting();
    EXPECT_EQ(RunToEnd(agent), kBehaviourSuccess);
    EXPECT_EQ(m_answers.shotTimes.size(), 3u);
    size_t hits = 0;
    for (const bool hit : rolls)
        hits += hit ? 1 : 0;
    ASSERT_EQ(m_targetRecord.hits.size(), hits);
    for (const DravonDamageEvent& hit : m_targetRecord.hits)
        EXPECT_EQ(hit.Damage, expected.Damage);
}
} // namespace shoottaskstest
