/*
 * Drives a BehaviourTreeEntity from outside and checks both what it answers and which calls its
 * tree's actions log. The trees are written as XML text, loaded into a template, and started by
 * name with SetTree; UpdateTree then ticks the entity's instance of the tree. Nodes belong to the
 * template and are shared, while progress belongs to the instance, so much of the code looks at
 * when an instance is made, kept or dropped. Calls() empties the log as it reads it, so a
 * comparison covers what happened since the previous one. In that log "finish" is an action ending
 * by itself and "finish!" is a running one being cut off.
 */
#include "BehaviourTreeFixture.h"

namespace
{
class BehaviourTreeEntityTest : public BehaviourTreeFixture
{
protected:
    // The order of the entries fixes the tree indices: "Main" is 0, which the test that removes
    // tree 0 depends on. In the status lists 2 means running, 0 success and 1 failure.
    void SetUp() override
    {
        BehaviourTreeFixture::SetUp();
        // "Main" runs for three ticks and then succeeds; "Other" fails at once;
        // "Blocked" never passes its condition; "Rootless" has no root.
        Load(m_template, Tree("Main", Action("act", "2 2 0")) + Tree("Other", Action("other", "1")) +
                             Tree("Blocked", Action("blocked", "0", "1")) + Tree("Rootless", nullptr));
    }
};

enum class Op
{
    Set,
    // Asks for a name no tree has, which also drops the tree the entity had.
    SetMissing,
    Restart,
    Stop,
    Pause,
    Resume,
    Update,
};

// One operation and the state expected right after it.
struct Step
{
    Op op;
    // Checked against both HasTree and GetInstance, which have to agree after each step.
    bool hasTree;
    // The flag belongs to the entity, not the instance: setting another tree keeps it, while
    // Restart and Stop clear it.
    bool paused;
    // The calls the step makes the tree's actions record.
    const char* calls;
    // What UpdateTree answered (Update steps only).
    i32 status = -1;
};
} // namespace

// All rows run in order on one entity, so a row's expectations depend on those before it, and a
// row added in the middle can change the ones after it. "Main" plays 2, 2, 0: a tick that starts
// the action logs cond, start and exec, the next logs exec alone, and the third logs exec and
// finish and succeeds.
TEST_F(BehaviourTreeEntityTest, StateTable)
{
    const Step steps[] = {
        {Op::Update, false, false, "", kBehaviourFailure},
        {Op::Pause, false, false, ""}, // no tree: pausing does nothing
        {Op::SetMissing, false, false, ""},
        {Op::Update, false, false, "", kBehaviourFailure},
        {Op::Set, true, false, ""},
        {Op::Update, true, false, "act.cond act.start act.exec", kBehaviourRunning},
        {Op::Pause, true, true, ""},
        {Op::Update, true, true, "", kBehaviourFailure}, // paused: no tick
        {Op::Resume, true, false, ""},
        {Op::Update, true, false, "act.exec", kBehaviourRunning}, // the node state survived the pause
        {Op::Pause, true, true, ""},
        {Op::Set, true, true, "act.finish!"}, // a new instance, still paused
        {Op::Update, true, true, "", kBehaviourFailure},
        {Op::Restart, true, false, ""}, // the fresh instance had nothing running
        {Op::Update, true, false, "act.cond act.start act.exec", kBehaviourRunning},
        {Op::Restart, true, false, "act.finish!"},
        {Op::Update, true, false, "act.cond act.start act.exec", kBehaviourRunning},
        {Op::Update, true, false, "act.exec", kBehaviourRunning},
        {Op::Update, true, false, "act.exec act.finish", kBehaviourSuccess},
        {Op::Update, true, false, "act.cond act.start act.exec act.finish",
         kBehaviourSuccess}, // re-checked and restarted; the list stays at its last value
        {Op::Pause, true, true, ""},
        {Op::Stop, false, false, ""},
        {Op::Resume, false, false, ""},
        {Op::Update, false, false, "", kBehaviourFailure},
        {Op::Set, true, false, ""},
        {Op::Update, true, false, "act.cond act.start act.exec", kBehaviourRunning},
        {Op::SetMissing, false, false, "act.finish!"},
        {Op::Restart, false, false, ""},
        {Op::Update, false, false, "", kBehaviourFailure},
    };
    BehaviourTreeEntity& entity = MakeEntity(m_template);
    i32 index = 0;
    for (const Step& step : steps)
    {
        SCOPED_TRACE("step " + std::to_string(index++));
        // Stays -1 for operations that return nothing; it is compared for Update steps only.
        i32 status = -1;
        switch (step.op)
        {
        case Op::Set:
            entity.SetTree("Main");
            break;
        case Op::SetMissing:
            entity.SetTree("Missing");
            break;
        case Op::Restart:
            entity.RestartTree();
            break;
        case Op::Stop:
            entity.StopTree();
            break;
        case Op::Pause:
            entity.PauseTree();
            break;
        case Op::Resume:
            entity.ResumeTree();
            break;
        case Op::Update:
            status = entity.UpdateTree();
            break;
        }
        EXPECT_EQ(entity.HasTree(), step.hasTree);
        EXPECT_EQ(entity.GetInstance() != nullptr, step.hasTree);
        EXPECT_EQ(entity.IsPaused(), step.paused);
        // Has to be read once in each step, even when nothing is expected, or leftover calls would
        // show up in the next step.
        EXPECT_EQ(Calls(), step.calls);
        if (step.op == Op::Update)
        {
            EXPECT_EQ(status, step.status);
        }
    }
}

TEST_F(BehaviourTreeEntityTest, QueriesWithoutATreeGiveTheirDefaults)
{
    BehaviourTreeEntity& entity = MakeEntity(m_template);
    // Four ways to end up without a tree: no name, an unknown name, a name differing in case from
    // "Main", and a tree that exists but has no root. The cast gives the list a single element
    // type, as nullptr alone would not match the string literals.
    for (const char* name : {static_cast<const char*>(nullptr), "Missing", "main", "Rootless"})
    {
        SCOPED_TRACE(name != nullptr ? name : "(null)");
        entity.SetTree(name);
        EXPECT_FALSE(entity.HasTree());
        EXPECT_EQ(entity.GetInstance(), nullptr);
        EXPECT_EQ(entity.UpdateTree(), kBehaviourFailure);
        EXPECT_EQ(entity.CheckTreeCondition(), kBehaviourFailure);
        EXPECT_TRUE(entity.IsTreeInterruptible());
    }
    // The name last asked for is kept although no tree was started for it.
    EXPECT_STREQ(entity.GetTreeName(), "Rootless");
    EXPECT_EQ(Calls(), "");
}

// The action's own status list would succeed, so the failure can only come from its condition. The
// condition is asked again on each tick, and start, exec and finish are never reached.
TEST_F(BehaviourTreeEntityTest, AFailingRootConditionIsReportedWithoutTicking)
{
    BehaviourTreeEntity& entity = MakeEntity(m_template);
    entity.SetTree("Blocked");
    for (int tick = 0; tick < 3; ++tick)
    {
        EXPECT_EQ(entity.UpdateTree(), kBehaviourFailure);
        EXPECT_EQ(Calls(), "blocked.cond");
    }
    EXPECT_EQ(entity.CheckTreeCondition(), kBehaviourFailure);
    EXPECT_EQ(Calls(), "blocked.cond");
    entity.SetTree("Other");
    EXPECT_EQ(entity.CheckTreeCondition(), kBehaviourSuccess);
    EXPECT_EQ(entity.UpdateTree(), kBehaviourFailure);
    // The first "other.cond" comes from CheckTreeCondition, which asks the condition without
    // running the action. The rest is one tick: the action starts, fails with 1 and finishes by
    // itself.
    EXPECT_EQ(Calls(), "other.cond other.cond other.start other.exec other.finish");
}

TEST_F(BehaviourTreeEntityTest, SettingTheRunningTreeAgainStartsItAfresh)
{
    BehaviourTreeEntity& entity = MakeEntity(m_template);
    entity.SetTree("Main");
    entity.UpdateTree();
    // Two ticks use up both 2s of the list. Had the old instance gone on, the next tick would read
    // 0 and succeed, so the running status expected below proves that the list was rewound.
    entity.UpdateTree();
    Calls();
    // The name passed in comes from the entity itself and must come through the replacement
    // intact, as the last check confirms.
    entity.SetTree(entity.GetTreeName());
    EXPECT_EQ(Calls(), "act.finish!");
    // The records are new: the action starts again and plays its list from the top.
    EXPECT_EQ(entity.UpdateTree(), kBehaviourRunning);
    EXPECT_EQ(Calls(), "act.cond act.start act.exec");
    EXPECT_STREQ(entity.GetTreeName(), "Main");
}

TEST_F(BehaviourTreeEntityTest, TwoAgentsOnOneTreeKeepTheirOwnStates)
{
    BehaviourTreeEntity& first = MakeEntity(m_template);
    BehaviourTreeEntity& second = MakeEntity(m_template);
    first.SetTree("Main");
    second.SetTree("Main");
    EXPECT_EQ(first.GetTree(), second.GetTree());
    // The cast holds because the root of "Main" is a BTTaskTestAction. The statuses are overridden
    // for the second instance alone, so the shared node fails for one agent while it keeps running
    // for the other.
    auto* action = static_cast<BTTaskTestAction*>(first.GetTree()->GetRoot());
    action->SetStatuses(second.GetInstance(), {1});

    EXPECT_EQ(first.UpdateTree(), kBehaviourRunning);
    EXPECT_EQ(second.UpdateTree(), kBehaviourFailure);
    EXPECT_EQ(first.UpdateTree(), kBehaviourRunning);
    EXPECT_EQ(second.UpdateTree(), kBehaviourFailure);
    // Text reads one instance's calls and leaves them in the log, which is why the log is emptied
    // separately afterwards.
    EXPECT_EQ(TestActionLog::Get().Text(first.GetInstance()), "act.cond act.start act.exec act.exec");
    EXPECT_EQ(TestActionLog::Get().Text(second.GetInstance()),
              "act.cond act.start act.exec act.finish act.cond act.start act.exec act.finish");
    Calls();
    // The second agent's action ended within its last tick, so stopping has nothing to cut off.
    // The first agent still reaches its third status, 0.
    second.StopTree();
    EXPECT_EQ(Calls(), "");
    EXPECT_EQ(first.UpdateTree(), kBehaviourSuccess);
    EXPECT_EQ(Calls(), "act.exec act.finish");
}

TEST_F(BehaviourTreeEntityTest, TheRunningBranchAnswersWhetherItMayBeInterrupted)
{
    // A fixture member rather than a local, because the entity is deleted in TearDown and its
    // template has to live until then.
    BehaviourTreeTemplate& stubborn = m_otherTemplate;
    Load(stubborn, Tree("Main", Action("act", "2", "", "", false)));
    BehaviourTreeEntity& entity = MakeEntity(stubborn);
    entity.SetTree("Main");
    // Not running: nothing to refuse yet.
    EXPECT_FALSE(entity.IsTreeInterruptible());
    entity.UpdateTree();
    EXPECT_FALSE(entity.IsTreeInterruptible());
    BehaviourTreeEntity& willing = MakeEntity(m_template);
    willing.SetTree("Main");
    willing.UpdateTree();
    EXPECT_TRUE(willing.IsTreeInterruptible());
}

TEST_F(BehaviourTreeEntityTest, ATreeItsTemplateDropsIsLeftWithoutFinishingItsNodes)
{
    BehaviourTreeEntity& entity = MakeEntity(m_template);
    entity.SetTree("Main");
    entity.UpdateTree();
    Calls();
    // Removes "Main" while its action is running. The entity notices by itself: HasTree turns
    // false and it behaves as if no tree had been set, so pausing does nothing.
    ASSERT_TRUE(m_template.RemoveTree(0));
    EXPECT_FALSE(entity.HasTree());
    EXPECT_EQ(entity.UpdateTree(), kBehaviourFailure);
    EXPECT_TRUE(entity.IsTreeInterruptible());
    entity.PauseTree();
    EXPECT_FALSE(entity.IsPaused());
    entity.StopTree();
    // StopTree still clears the instance, but logs no finish call, since the tree's nodes went
    // with the tree.
    EXPECT_EQ(entity.GetInstance(), nullptr);
    EXPECT_EQ(Calls(), "");
}

TEST_F(BehaviourTreeEntityTest, DestroyingTheEntityFinishesItsRunningNodes)
{
    // Made by hand instead of with MakeEntity, whose entities are deleted again in TearDown.
    auto* entity = new BehaviourTreeEntity();
    entity->InitFromTemplate(&m_template,
                             ENTITYCREATION_NOGUIDGENERATION | ENTITYCREATION_DONOTCREATERENDERINGCONTEXT);
    entity->SetTree("Main");
    entity->UpdateTree();
    Calls();
    delete entity;
    EXPECT_EQ(Calls(), "act.finish!");
}

TEST_F(BehaviourTreeEntityTest, TheTemplateMakesBehaviourTreeEntities)
{
    Entity* entity = m_template.CreateEntity();
    ASSERT_NE(entity, nullptr);
    EXPECT_TRUE(entity->GetRTTIClass()->IsKindOf(BehaviourTreeEntity::GetStaticRTTIClass()));
    EXPECT_STREQ(m_template.GetEntityClassName(), "BehaviourTreeEntity");
    EXPECT_STREQ(m_template.GetTemplateClassName(), "BehaviourTreeTemplate");
    // The caller owns what CreateEntity returns; the fixture does not track it.
    delete entity;
}
