// The gates on an agent's surroundings, over characters in the entity
// manager and the running scene: one investigator per noise (the scene's
// register, the agent's own registration, registrations of characters that
// are gone), characters nearby holding a blackboard text, the hits of
// "HPReducers" with the proposal taken back, and the target busy with a
// joint room search of the scene's registry.
#include "game/bt/tasks/NoiseDamageTasks.h"
#include "SceneTaskFixture.h"
#include "ai/speakers/SpeakerTable.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/components/DravonHPComponent.h"
#include "game/shelter/DravonSearchGroup.h"

#include <string>

namespace noisedamagetaskstest
{
// In the scripts and expected values used here, 0 is success, 1 is failure and 2 is still running.
class NoiseDamageTasks : public SceneTaskFixture
{
protected:
    // `gate` over a child that runs until its script says otherwise, run by
    // a character at the origin whose destinations (both phases) lie at x.
    Agent& Investigator(const char* name, float x, BehaviourNode* gate, ScriptedGameAction** child = nullptr)
    {
        ScriptedGameAction* leaf = MakeScripted<ScriptedGameAction>(name, "", "2");
        gate->AddChild(leaf);
        // Handing out the leaf lets a test rewrite its script later and so end the investigation
        // at a chosen moment.
        if (child != nullptr)
            *child = leaf;
        DravonGameEntity* character =
            PlaceCharacter(name, Vector(0.0f, 0.0f, 0.0f, 1.0f), DRAVON_GROUP_ENEMY);
        SetDestination(*character, x);
        return MakeAgentOf(character, Own(gate));
    }
    // Both phases get the same place, so the evaluation and the run that follows it cannot
    // disagree about where the noise is.
    static void SetDestination(DravonGameEntity& character, float x, float y = 0.0f, float z = 0.0f)
    {
        for (const char* name : {kBlackboardGoToDestination, kBlackboardConditionGoToDestination})
            Destination(character, name).transform.LoadTranslation(x, y, z);
    }
    // Leaves "Range" at its default, which the distances in the tests show to be 1.
    static BTTaskDravonEntityCheckNoiseDecorator* NoiseGate()
    {
        return new BTTaskDravonEntityCheckNoiseDecorator();
    }
    // Evaluating does not register a noise; only a started branch does. Tests can therefore probe
    // many places without changing the scene's register.
    static i32 Evaluate(Agent& agent) { return agent.root->CheckCondition(*agent.instance, 0); }
};

TEST_F(NoiseDamageTasks, OnlyOneCharacterAtATimeInvestigatesANoise)
{
    ScriptedGameAction* firstChild = nullptr;
    // The places are 0.5 apart, well inside the default range, so whichever investigation starts
    // first shuts the other out.
    Agent& first = Investigator("First", 0.0f, NoiseGate(), &firstChild);
    Agent& second = Investigator("Second", 0.5f, NoiseGate());
    // The first character's own second tree, looking at the same place.
    auto* ownGate = NoiseGate();
    ownGate->AddChild(MakeScripted<ScriptedGameAction>("Own", "", "2"));
    // A second tree on the same character, which shows that the gate does not exempt registrations
    // made by its own agent.
    Agent& own = MakeTreeOf(first, Own(ownGate));

    // Starting the branch is what enters the noise, with the character as its source; the two
    // failures below depend on that entry.
    EXPECT_EQ(Step(first), kBehaviourRunning);
    ASSERT_EQ(m_scene->GetNoises().Size(), 1);
    EXPECT_EQ(m_scene->GetNoises()[0].Source.Get(), first.entity.get());
    EXPECT_EQ(Step(second), kBehaviourFailure) << "0.5 away from a running investigation";
    EXPECT_EQ(Step(own), kBehaviourFailure) << "its own registration blocks the character too";

    // Turns the running child into one that succeeds at its next execution. The gate then ends and
    // removes its entry, which frees the place for the second character.
    firstChild->m_executes.script = "0";
    EXPECT_EQ(Step(first), kBehaviourSuccess);
    EXPECT_EQ(m_scene->GetNoises().Size(), 0) << "the finished investigation is unregistered";
    // This start registers (0.5, 0, 0), the only entry left and the centre that the table below
    // measures from.
    EXPECT_EQ(Step(second), kBehaviourRunning);

    // The range is a disc in x and z around the registered place (0.5, 0,
    // 0); the depth is ignored and the boundary counts.
    struct Case
    {
        float x, y, z;
        i32 expected;
    };
    // From x 0.5, a destination at 1.5 or -0.5 is exactly 1 away and blocked, while 1.51 is 1.01
    // away and free. A y of 30 changes nothing, but a z of 1.01 does.
    const Case cases[] = {
        {1.5f, 0.0f, 0.0f, kBehaviourFailure},  {1.51f, 0.0f, 0.0f, kBehaviourSuccess},
        {0.5f, 30.0f, 0.0f, kBehaviourFailure}, {0.5f, 0.0f, 1.01f, kBehaviourSuccess},
        {-0.5f, 0.0f, 0.0f, kBehaviourFailure},
    };
    for (const Case& c : cases)
    {
        // The first character can be reused because its own entry is gone and evaluating adds
        // none.
        SetDestination(*first.entity, c.x, c.y, c.z);
        EXPECT_EQ(Evaluate(first), c.expected) << c.x << " " << c.y << " " << c.z;
    }

    // A negative range reaches the registered place itself and nothing
    // around it, rather than as far as its size.
    auto* negative = NoiseGate();
    // At 0.5 the distance is 0 and the gate fails. At 0.9 it is 0.4, which a range of 1 would
    // still block, yet the gate passes.
    Set(*negative, "Range", "-1");
    Agent& careful = Investigator("Careful", 0.5f, negative);
    EXPECT_EQ(Evaluate(careful), kBehaviourFailure);
    SetDestination(*careful.entity, 0.9f);
    EXPECT_EQ(Evaluate(careful), kBehaviourSuccess);
}

TEST_F(NoiseDamageTasks, ARegistrationOfAGoneCharacterBlocksNothingAndHidesTheOnesAfterIt)
{
    DravonGameEntity* witness = PlaceCharacter("Witness", Vector(0.0f, 0.0f, 0.0f, 1.0f));
    {
        // Destroyed at the closing brace while its registration stays, so the register keeps an
        // entry whose source no longer resolves.
        DravonGameEntity gone;
        m_scene->AddNoise(&gone, Vector(0.0f, 0.0f, 0.0f, 1.0f));
    }
    // Has to be added after the gone one: the gate stops at the first entry in range, so the order
    // decides which of the two it looks at.
    m_scene->AddNoise(witness, Vector(0.3f, 0.0f, 0.0f, 1.0f));

    ScriptedGameAction* child = nullptr;
    // At 0.5 both entries are in range, 0.5 and 0.2 away, and the gone one comes first. At 1.2 the
    // gone one is out of range and the witness, 0.9 away, is the first match, so the farther
    // character is blocked and the nearer one is not.
    Agent& near = Investigator("Near", 0.5f, NoiseGate(), &child);
    Agent& farther = Investigator("Farther", 1.2f, NoiseGate());
    EXPECT_EQ(Evaluate(farther), kBehaviourFailure) << "only the witness's registration is in range";
    EXPECT_EQ(Step(near), kBehaviourRunning) << "the first registration in range is the gone character's";

    // Three entries exist by now: the gone one, the witness's and the one made by this run. Only
    // the witness's may survive the finish.
    child->m_executes.script = "0";
    EXPECT_EQ(Step(near), kBehaviourSuccess);
    // Finishing took out the agent's own registration and the gone one.
    ASSERT_EQ(m_scene->GetNoises().Size(), 1);
    EXPECT_EQ(m_scene->GetNoises()[0].Source.Get(), witness);
}

TEST_F(NoiseDamageTasks, NearbyCharactersCountByTheirTextVariable)
{
    DravonGameEntity* self =
        PlaceCharacter("Self", Vector(0.0f, 0.0f, 0.0f, 1.0f), DRAVON_GROUP_ITEM | DRAVON_GROUP_DWELLER);
    // The agent belongs to a counted group and holds the accepted text itself. If it counted as
    // its own neighbour, the cases that expect 1 with "Alarm" accepted would succeed.
    GetTextVariable(self->GetAIBlackboard(), "Mood")->Set("Alarm");

    struct Case
    {
        const char* label;
        // The other character: its groups, where it stands, its "Mood"
        // (null: the variable is absent), whether it is dead.
        u32 groups;
        float x;
        const char* mood;
        bool dead;
        std::initializer_list<const char*> accepted;
        bool invert;
        i32 expected;
    };
    const u32 dweller = DRAVON_GROUP_ITEM | DRAVON_GROUP_DWELLER;
    const u32 enemy = DRAVON_GROUP_ITEM | DRAVON_GROUP_ENEMY;
    // With a range of 1, a character at 1.5 still counts and one at 1.6 does not, because its box
    // is tested and not its centre. Inverting flips the answer, so an empty accepted list fails
    // plainly and succeeds inverted.
    const Case cases[] = {
        {"a dweller holding an accepted value", dweller, 1.4f, "Alarm", false, {"Calm", "Alarm"}, false, 0},
        {"the same, inverted", dweller, 1.4f, "Alarm", false, {"Alarm"}, true, 1},
        {"an enemy counts too", enemy, -1.4f, "Alarm", false, {"Alarm"}, false, 0},
        {"its box just touches the cube", dweller, 1.5f, "Alarm", false, {"Alarm"}, false, 0},
        {"out of the cube", dweller, 1.6f, "Alarm", false, {"Alarm"}, false, 1},
        {"another value", dweller, 1.0f, "Calm", false, {"Alarm"}, false, 1},
        {"values compare exactly", dweller, 1.0f, "alarm", false, {"Alarm"}, false, 1},
        {"no accepted values, plain", dweller, 1.0f, "Alarm", false, {}, false, 1},
        {"no accepted values, inverted", dweller, 1.0f, "Alarm", false, {}, true, 0},
        {"a dead character", dweller, 1.0f, "Alarm", true, {"Alarm"}, false, 1},
        {"neither dweller nor enemy", DRAVON_GROUP_ITEM, 1.0f, "Alarm", false, {"Alarm"}, false, 1},
        {"without the variable, inverted", dweller, 1.0f, nullptr, false, {"Alarm"}, true, 0},
        {"without the variable, accepting the empty text", dweller, 1.0f, nullptr, false, {""}, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        auto* gate = new BTTaskDravonEntityCheckNearEntitiesDecorator();
        Set(*gate, "Range", "1");
        Set(*gate, "ValueName", "Mood");
        SetNames(*gate, "AcceptedValues", c.accepted);
        if (c.invert)
            Set(*gate, "InvertCondition", "1");
        gate->AddChild(MakeScripted<ScriptedGameAction>("Child"));
        Agent& agent = MakeAgentOf(self, Own(gate));

        DravonGameEntity* other = PlaceCharacter("Other", Vector(c.x, 0.0f, 0.0f, 1.0f), c.groups);
        // The text is still written below, so this case fails because the character is dead and
        // not because its value is missing.
        if (c.dead)
            other->SilentDie();
        if (c.mood != nullptr)
            GetTextVariable(other->GetAIBlackboard(), "Mood")->Set(c.mood);
        EXPECT_EQ(agent.root->CheckCondition(*agent.instance, 0), c.expected);
        // The gate reads a missing variable as a text, which creates it empty. That is why
        // accepting the empty text succeeds for a character that never had the variable.
        if (c.mood == nullptr)
        {
            EXPECT_NE(other->GetAIBlackboard().FindVariable("Mood"), nullptr) << "read as a text, made empty";
        }
        // Out of every later case's cube.
        other->SetGlobalPosition(Vector(60.0f, 0.0f, 60.0f, 1.0f));
        other->RefreshWorldBounds();
    }
}

// The victim runs the tree and the others only serve as targets. Each stands at a different x, so
// a destination's x alone tells whose place was taken.
class ReceivedDamage : public NoiseDamageTasks
{
protected:
    void SetUp() override
    {
        NoiseDamageTasks::SetUp();
        m_victim = PlaceCharacter("Victim", Vector(0.0f, 0.0f, 0.0f, 1.0f), DRAVON_GROUP_DWELLER);
        m_shooter = PlaceCharacter("Shooter", Vector(4.0f, 0.0f, 2.0f, 1.0f), DRAVON_GROUP_ENEMY);
        m_brawler = PlaceCharacter("Brawler", Vector(-3.0f, 0.0f, 0.0f, 1.0f), DRAVON_GROUP_ENEMY);
        m_previous = PlaceCharacter("Previous", Vector(9.0f, 0.0f, 0.0f, 1.0f));
    }
    // Writes straight into the victim's blackboard list, without a health component. Entries are
    // appended, so the order of calls is the age of the hits and the first call is the earliest
    // one.
    void AddHit(Entity* attacker, i32 kind, bool critical)
    {
        DravonHPReducerEntry entry;
        entry.hit.Attacker = SafePointer<Entity>(attacker);
        entry.hit.HitKind = kind;
        entry.hit.Critical = critical;
        GetHPReducersVariable(m_victim->GetAIBlackboard())->entries.Add(entry);
    }
    // The damage gate over a child whose evaluation answers `childCondition`
    // and which runs once started.
    Agent& Reacting(BTTaskDravonEntityReceivedDamageDecorator*& gate, const char* childCondition = "0")
    {
        // Passed back by reference, so a test can still set parameters once the agent exists. A
        // child condition of "0" accepts the proposed attacker and "1" refuses it.
        gate = new BTTaskDravonEntityReceivedDamageDecorator();
        gate->AddChild(MakeScripted<ScriptedGameAction>("React", "", "2", childCondition));
        return MakeAgentOf(m_victim, Own(gate));
    }
    // The condition set as it stood before the gate: the previous target
    // at (9, 0, 0) with an animation.
    void PresetConditionSet()
    {
        // Target, place and animation are all filled, so a restore that forgets one of them shows
        // up in the checks.
        SetTarget(*m_victim, kBlackboardConditionAttackTarget, m_previous);
        DravonGoToDestination& destination = Destination(*m_victim, kBlackboardConditionGoToDestination);
        destination.transform.LoadTranslation(9.0f, 0.0f, 0.0f);
        destination.overrideAnimation = NameString("Wave");
    }
    // Row 3 of the transform holds the translation.
    Vector ConditionPlace() const
    {
        return Destination(*m_victim, kBlackboardConditionGoToDestination).transform[3];
    }

    DravonGameEntity* m_victim = nullptr;
    DravonGameEntity* m_shooter = nullptr;
    DravonGameEntity* m_brawler = nullptr;
    // Never deals a hit; it stands for the target the victim had before the gate was asked.
    DravonGameEntity* m_previous = nullptr;
};

TEST_F(ReceivedDamage, TheFirstFittingHitProposesItsAttackerAndAFailedChildTakesItBack)
{
    // The older hit is a plain shot and the newer one a critical close combat hit, so kind, age
    // and criticality can each be seen to pick an attacker.
    AddHit(m_shooter, DRAVON_HIT_SHOT, false);
    AddHit(m_brawler, DRAVON_HIT_CLOSE_COMBAT, true);
    struct Case
    {
        const char* label;
        const char* damageType;
        bool onlyCritical;
        // A bound "Damage Type" reads this value name instead (null: unbound).
        const char* boundType;
        // 0 no hit matches, 1 the shooter's, 2 the brawler's.
        int attacker;
    };
    // "Any" takes the shooter because its hit is older. Asking for critical hits only skips that
    // one and reaches the brawler, and kind 3 matches neither.
    const Case cases[] = {
        {"Any takes the earliest hit", "0", false, nullptr, 1},
        {"Shoot", "1", false, nullptr, 1},
        {"CloseCombat", "4", false, nullptr, 2},
        {"critical only", "0", true, nullptr, 2},
        {"a kind nobody dealt", "3", false, nullptr, 0},
        {"bound by value name", "0", false, "CloseCombat", 2},
        {"bound to a name no kind has", "0", false, "Kick", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // A refusing child turns a matching hit into a failure, and the proposal must then be
        // undone as if no hit had matched.
        for (const char* childCondition : {"0", "1"})
        {
            BTTaskDravonEntityReceivedDamageDecorator* gate = nullptr;
            Agent& agent = Reacting(gate, childCondition);
            Set(*gate, "Damage Type", c.damageType);
            // The leading space belongs to the parameter's name and has to be kept.
            if (c.onlyCritical)
                Set(*gate, " Only Critical Damage", "1");
            SpeakerTable table;
            if (c.boundType != nullptr)
            {
                // The bound value wins over the "0" set above: "CloseCombat" yields the brawler
                // where "0" would yield the shooter. An unknown name such as "Kick" matches
                // nothing and does not fall back to any kind.
                Bind(*gate, "Damage Type", "Kind");
                table.Set("Kind", c.boundType);
                agent.instance->SetSpeakerTable(&table);
            }
            // Repeated for each run, because a successful one leaves its attacker in the condition
            // set.
            PresetConditionSet();
            const i32 answer = Evaluate(agent);
            // The table lives only for this pass of the loop, so the instance must let go of it
            // before the pass ends.
            agent.instance->SetSpeakerTable(nullptr);
            DravonGameEntity* attacker = c.attacker == 1 ? m_shooter : c.attacker == 2 ? m_brawler : nullptr;
            if (attacker == nullptr)
            {
                EXPECT_EQ(answer, kBehaviourFailure);
            }
            else if (childCondition[0] == '0')
            {
                EXPECT_EQ(answer, kBehaviourSuccess);
                EXPECT_EQ(Target(*m_victim, kBlackboardConditionAttackTarget), attacker);
                EXPECT_EQ(ConditionPlace().x, attacker->GetGlobalPosition().x);
                EXPECT_EQ(ConditionPlace().z, attacker->GetGlobalPosition().z);
                // A standing proposal has replaced the old set, so the restore checks below apply
                // only to the failing outcomes.
                continue;
            }
            else
            {
                EXPECT_EQ(answer, kBehaviourFailure);
            }
            // No proposal stands: the condition set is what it was.
            EXPECT_EQ(Target(*m_victim, kBlackboardConditionAttackTarget), m_previous);
            EXPECT_EQ(ConditionPlace().x, 9.0f);
            EXPECT_STREQ(
                Destination(*m_victim, kBlackboardConditionGoToDestination).overrideAnimation.c_str(),
                "Wave");
        }
    }
}

TEST_F(ReceivedDamage, StartMakesTheAttackerTheTargetOfBothPhases)
{
    AddHit(m_shooter, DRAVON_HIT_SHOT, false);
    BTTaskDravonEntityReceivedDamageDecorator* gate = nullptr;
    Agent& agent = Reacting(gate);
    // Filled with an animation and an item beforehand, to show that starting clears both and does
    // more than move the destination.
    DravonGoToDestination& run = Destination(*m_victim, kBlackboardGoToDestination);
    run.overrideAnimation = NameString("Wave");
    run.item = SafePointer<DravonGameEntity>(m_previous);

    // One step both evaluates and starts: the evaluation fills the condition set, and the start
    // carries the attacker over to the running one.
    EXPECT_EQ(Step(agent), kBehaviourRunning);
    EXPECT_EQ(Target(*m_victim, kBlackboardAttackTarget), m_shooter);
    EXPECT_EQ(Target(*m_victim, kBlackboardConditionAttackTarget), m_shooter);
    EXPECT_EQ(run.transform[3].x, 4.0f);
    EXPECT_EQ(run.transform[3].z, 2.0f);
    EXPECT_EQ(run.transform[0].x, 1.0f) << "a translation of the identity";
    EXPECT_TRUE(run.overrideAnimation.IsEmpty());
    EXPECT_EQ(run.item.Get(), nullptr);
    EXPECT_EQ(ConditionPlace().x, 4.0f);
}

// Here the hit takes the real route: the event reaches the health component, which enters it in
// the list the gate reads.
TEST_F(ReceivedDamage, TheHealthComponentsHitsOpenTheGateUntilTheyExpire)
{
    DravonHPComponentConfig config;
    config.m_health = 100.0f;
    // Kept as the concrete type because the test ages the hits itself by calling UpdateHP.
    auto* health = static_cast<DravonHPComponent*>(config.CreateComponent(0));
    m_victim->AddComponent(health);
    BTTaskDravonEntityReceivedDamageDecorator* gate = nullptr;
    Agent& agent = Reacting(gate);
    Set(*gate, "Damage Type", "1");

    DravonDamageEvent hit;
    hit.Damage = 10.0f;
    hit.Attacker = SafePointer<Entity>(m_shooter);
    hit.HitKind = DRAVON_HIT_SHOT;
    m_victim->SendGameEvent(DRAVON_EVENT_REDUCEHP, &hit, false);
    EXPECT_EQ(Evaluate(agent), kBehaviourSuccess);
    EXPECT_EQ(Target(*m_victim, kBlackboardConditionAttackTarget), m_shooter);
    // Each update ages the entry by one step, so this many calls use up its whole lifetime
    // whatever the constant is.
    for (i32 i = 0; i < DravonHPComponent::kHPReducerLifetime; ++i)
        health->UpdateHP();
    EXPECT_EQ(Evaluate(agent), kBehaviourFailure) << "the hit has left the list";
}

TEST_F(ReceivedDamage, AHitFromAGoneAttackerPassesTheGateButTheBranchDoesNotStart)
{
    {
        // Gone at the closing brace, while its hit stays in the list with an attacker that no
        // longer resolves.
        DravonGameEntity gone;
        AddHit(&gone, DRAVON_HIT_SHOT, false);
    }
    // A later hit with a living attacker. The gate does not move on to it, since the first fitting
    // hit decides even without an attacker.
    AddHit(m_brawler, DRAVON_HIT_CLOSE_COMBAT, false);
    BTTaskDravonEntityReceivedDamageDecorator* gate = nullptr;
    Agent& agent = Reacting(gate);
    PresetConditionSet();
    ScriptedTaskLog::Take();

    EXPECT_EQ(Evaluate(agent), kBehaviourSuccess) << "\"Any\": the earliest hit, whoever dealt it";
    EXPECT_EQ(Target(*m_victim, kBlackboardConditionAttackTarget), m_previous) << "nothing proposed";
    // The condition passes again, but the start has nobody to make the target, so it fails before
    // the child is started.
    EXPECT_EQ(Step(agent), kBehaviourFailure);
    EXPECT_EQ(Target(*m_victim, kBlackboardAttackTarget), nullptr);
    EXPECT_EQ(ScriptedTaskLog::Take().find("React:Start"), std::string::npos);
}

TEST_F(ReceivedDamage, AHitThatLeftTheListBeforeTheStartStartsNothing)
{
    AddHit(m_shooter, DRAVON_HIT_SHOT, false);
    AddHit(m_brawler, DRAVON_HIT_CLOSE_COMBAT, false);
    BTTaskDravonEntityReceivedDamageDecorator* gate = nullptr;
    Agent& agent = Reacting(gate);
    // Picks the second hit, so the evaluation has proposed the brawler by the time the list is
    // emptied.
    Set(*gate, "Damage Type", "4");
    ASSERT_EQ(Evaluate(agent), kBehaviourSuccess);
    // The list aged between the evaluation and the start.
    GetHPReducersVariable(m_victim->GetAIBlackboard())->entries.Clear();
    // Called directly because a step would evaluate first and already fail there. The start
    // searches the list again and does not rely on the earlier answer.
    EXPECT_EQ(gate->Start(*agent.instance, 0), kBehaviourFailure);
    EXPECT_EQ(Target(*m_victim, kBlackboardAttackTarget), nullptr);
}

// Success needs a target that is listed in a group and an agent that was never a searcher of that
// group.
TEST_F(NoiseDamageTasks, TheTargetMustSearchInAGroupTheAgentNeverJoined)
{
    DravonGameEntity* seeker = PlaceCharacter("Seeker", Vector(0.0f, 0.0f, 0.0f, 1.0f), DRAVON_GROUP_ENEMY);
    DravonGameEntity* partner = PlaceCharacter("Partner", Vector(2.0f, 0.0f, 0.0f, 1.0f), DRAVON_GROUP_ENEMY);
    DravonGameEntity* idle = PlaceCharacter("Idle", Vector(4.0f, 0.0f, 0.0f, 1.0f), DRAVON_GROUP_ENEMY);
    auto* gate = new BTTaskDravonEntityCheckIfTargetIsDuringLookupDecorator();
    gate->AddChild(MakeScripted<ScriptedGameAction>("Join"));
    Agent& agent = MakeAgentOf(seeker, Own(gate));

    DravonSearchGroupRegistry& groups = m_scene->GetSearchGroups();
    // Opening a group can return null, hence the assertion before its first use.
    DravonSearchGroup* first = groups.Open(Vector(0.0f, 0.0f, 0.0f, 1.0f), *m_scene);
    ASSERT_NE(first, nullptr);
    first->AddSearcher(partner);

    EXPECT_EQ(Evaluate(agent), kBehaviourFailure) << "no target";
    SetTarget(*seeker, kBlackboardConditionAttackTarget, idle);
    EXPECT_EQ(Evaluate(agent), kBehaviourFailure) << "the target searches nowhere";
    SetTarget(*seeker, kBlackboardConditionAttackTarget, partner);
    EXPECT_EQ(Evaluate(agent), kBehaviourSuccess);

    // Joining and leaving at once leaves the seeker unlisted, yet the group still remembers it,
    // and that alone turns the answer to failure.
    first->AddSearcher(seeker);
    first->RemoveSearcher(seeker);
    EXPECT_EQ(Evaluate(agent), kBehaviourFailure) << "it joined once, though it has left";

    // Only the first group listing the target decides.
    DravonSearchGroup* second = groups.Open(Vector(0.0f, 0.0f, 0.0f, 1.0f), *m_scene);
    ASSERT_NE(second, nullptr);
    second->AddSearcher(partner);
    EXPECT_EQ(Evaluate(agent), kBehaviourFailure);
    // Takes the partner off the first group's list, so the search reaches the second, which the
    // seeker never joined.
    first->RemoveSearcher(partner);
    EXPECT_EQ(Evaluate(agent), kBehaviourSuccess) << "now the second group is the first to list it";
}
} // namespace noisedamagetaskstest
