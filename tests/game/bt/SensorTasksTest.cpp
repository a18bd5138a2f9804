// The sensor condition and the two sight decorators over scripted sensor
// lists: which entry passes the filters and is chosen, what each phase
// writes, remembering by name, the once-per-entry start, the break-off, the
// putting back after a failed child, the remembered and the tagged entity in
// sight; and once over the real sensor component.
#include "game/bt/tasks/SensorTasks.h"
#include "../characters/SensorFixture.h"
#include "GameTaskFixture.h"
#include "ai/speakers/SpeakerTable.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/bt/DravonTaskVariables.h"
#include "game/characters/DravonHearingTarget.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/characters/DravonPersonalityComponent.h"
#include "game/characters/DravonPersonalityComponentConfig.h"
#include "game/characters/DravonSightTarget.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEvents.h"
#include "game/shelter/DravonSoundEntry.h"
#include "game/story/DravonDiary.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sensortaskstest
{
using Parameters = std::vector<std::pair<const char*, const char*>>;

// Answers the personal-information request with its group tags.
class GroupTagsAnswer : public DravonComponent
{
public:
    // Taking the tags by value lets callers pass a braced list, which is then moved into the
    // member.
    explicit GroupTagsAnswer(std::vector<const char*> tags) : m_tags(std::move(tags))
    {
        SubscribeTo(DRAVON_EVENT_GETPERSONALINFO);
    }
    // Appends without clearing, so several answers on one entity add their tags together. The
    // payload is used without a null check: whoever sends this event has to pass a
    // DravonPersonalInfo.
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        ++Asked;
        auto& info = *static_cast<DravonPersonalInfo*>(payload);
        for (const char* tag : m_tags)
            info.m_groupTags.Add(NameString(tag));
    }

    // Lets a test tell whether the request was sent at all, whatever the tags led to.
    int Asked = 0;

private:
    std::vector<const char*> m_tags;
};

// Holds the entities and sounds that the scripted sensor lists point to, and builds agents whose
// blackboards are filled from those lists. Tests normally set m_sight and m_hearing first and then
// make an agent, since the lists are copied into the blackboard at that moment.
class SensorTasks : public GameTaskFixture
{
protected:
    // The base class lets go of the agents first, while the entities and sounds their blackboards
    // refer to still exist.
    void TearDown() override
    {
        GameTaskFixture::TearDown();
        m_sounds.clear();
        m_entities.clear();
    }

    // A character at (x, depth, z) carrying `tag`; spotted outside cover by
    // a watcher unless `spotted` is false.
    DravonGameEntity* AddEntity(const char* name, float x, const char* tag, bool spotted = true,
                                float z = 0.0f, float depth = 0.0f)
    {
        // Entities are held by unique_ptr, so the raw pointers handed out stay valid when the
        // vector grows. That also covers Watcher() below, which may append another entity while
        // this one is being set up.
        m_entities.push_back(std::make_unique<DravonGameEntity>());
        DravonGameEntity* entity = m_entities.back().get();
        entity->SetName(name);
        entity->SetGlobalPosition(Vector(x, depth, z, 1.0f));
        if (tag != nullptr)
            entity->AddTag(NameString(tag));
        if (spotted)
            entity->AddObserver(Watcher());
        // A name used twice maps to the entity added last.
        m_named[name] = entity;
        return entity;
    }
    // Made on first use and shared by all spotted entities, so a test can hide one of them by
    // removing this single observer.
    DravonGameEntity* Watcher()
    {
        if (m_watcher == nullptr)
        {
            m_entities.push_back(std::make_unique<DravonGameEntity>());
            m_watcher = m_entities.back().get();
        }
        return m_watcher;
    }
    // The sound has its own place, which may differ from that of its source. Tests use the gap,
    // for example 2.5 against 2, to see which of the two was taken.
    DravonSoundEntry* AddSound(const char* name, float x, DravonGameEntity* source)
    {
        m_sounds.push_back(std::make_unique<DravonSoundEntry>());
        DravonSoundEntry* sound = m_sounds.back().get();
        sound->Name = NameString(name);
        sound->Position = Vector(x, 0.0f, 0.0f, 1.0f);
        sound->Source = SafePointer<DravonGameEntity>(source);
        return sound;
    }
    static DravonSightTarget Seen(DravonGameEntity* entity, i32 state = DravonSightTarget::kInSight,
                                  i32 updates = 3)
    {
        DravonSightTarget entry;
        entry.entity = SafePointer<DravonGameEntity>(entity);
        entry.state = state;
        // Follows the state, so a lost entry is also one that is not truly seen at the moment.
        entry.trulySeen = state == DravonSightTarget::kInSight;
        // The default of 3 makes an entry that is not new. Tests pass 0 for one that the FirstTime
        // option should accept.
        entry.updates = updates;
        return entry;
    }
    static DravonHearingTarget Heard(DravonSoundEntry* sound, i32 state = DravonHearingTarget::kHeard,
                                     i32 updates = 2)
    {
        DravonHearingTarget entry;
        entry.sound = SafePointer<DravonSoundEntry>(sound);
        entry.state = state;
        entry.updates = updates;
        return entry;
    }

    // The standard scene of the sensor gate: an agent at the origin of the
    // "Raiders" group whose targets were "Old" at x = -7, and lists
    //   seen:  Near 2, Friend 6, Far 10 (new), Cover 3 (not spotted),
    //          Corpse 4 (dead), Fled 1 (lost), one gone entity
    //   heard: Step of Near at 2.5, Shot of Far at 9 (new), Step of Fled at
    //          1.5 (silent), Shot of a gone source at 0.5, an ended sound.
    void BuildStandardScene()
    {
        // Old appears in neither list, so finding it in a target variable means that nothing was
        // written there.
        m_old = AddEntity("Old", -7.0f, nullptr);
        DravonGameEntity* nearby = AddEntity("Near", 2.0f, "Enemy");
        // Near shares no group with the agent, while Friend has "Raiders" as its second tag, so
        // the group test has to look past the first tag.
        nearby->AddComponent(new GroupTagsAnswer({"Civilians"}));
        DravonGameEntity* friendly = AddEntity("Friend", 6.0f, "Friend");
        friendly->AddComponent(new GroupTagsAnswer({"Traders", "Raiders"}));
        DravonGameEntity* far = AddEntity("Far", 10.0f, "Enemy");
        DravonGameEntity* cover = AddEntity("Cover", 3.0f, "Enemy", false);
        DravonGameEntity* corpse = AddEntity("Corpse", 4.0f, "Enemy");
        // The corpse is spotted and in sight, so being dead is the only thing that can rule it
        // out.
        corpse->SilentDie();
        DravonGameEntity* fled = AddEntity("Fled", 1.0f, "Enemy");
        auto gone = std::make_unique<DravonGameEntity>();
        // Given an observer so that it fails for being gone and not for being unspotted. It is
        // destroyed when this method returns, which leaves its entry without an entity.
        gone->AddObserver(Watcher());

        // The order matters, because the gate takes the last entry that passes. With the default
        // filters Near, Friend and Far pass, at positions 0, 1 and 2. Cover, Corpse and Fled
        // follow Far, so relaxing the filter that stops one of them makes that one the choice.
        m_sight = {Seen(nearby),    Seen(friendly), Seen(far, DravonSightTarget::kInSight, 0),
                   Seen(cover),     Seen(corpse),   Seen(fled, DravonSightTarget::kLost, 5),
                   Seen(gone.get())};
        auto goneSource = std::make_unique<DravonGameEntity>();
        // Elements of a braced list are evaluated from left to right, so the sound at 0.7 is the
        // last one added to m_sounds. With the default filters only the first two entries pass:
        // Near's step and Far's shot.
        m_hearing = {Heard(AddSound("Step", 2.5f, nearby)),
                     Heard(AddSound("Shot", 9.0f, far), DravonHearingTarget::kHeard, 0),
                     Heard(AddSound("Step", 1.5f, fled), DravonHearingTarget::kSilent, 4),
                     Heard(AddSound("Shot", 0.5f, goneSource.get())), Heard(AddSound("Step", 0.7f, nearby))};
        // Destroys that last sound and leaves its entry pointing to nothing. Near, its source,
        // still exists, so the entry can only fail because the sound is over.
        m_sounds.pop_back();
    }

    // A new agent running the sensor gate with `parameters` over `child`
    // (a running action by default), with the standard lists and targets.
    Agent& MakeSensorAgent(const Parameters& parameters, BehaviourNode* child = nullptr,
                           BTTaskDravonEntitySensorConditionDecorator** gate = nullptr)
    {
        // The parameters are set before AttachLists runs, because setting them is what collects
        // the name lists that the table then receives.
        auto* decorator = new BTTaskDravonEntitySensorConditionDecorator();
        SetParameters(*decorator, parameters);
        decorator->AddChild(child != nullptr ? child : MakeScripted<ScriptedGameAction>("Child", "2", "2"));
        Agent& agent = MakeAgent(Own(decorator));
        AttachLists(agent);
        // Places the agent in the group it shares with Friend alone.
        agent.entity->AddComponent(new GroupTagsAnswer({"Raiders"}));
        FillLists(agent);
        // Both phases start from the same known target and place, so an untouched variable reads
        // "Old" and -7.
        SetTargets(agent, m_old, -7.0f);
        if (gate != nullptr)
            *gate = decorator;
        return agent;
    }
    // Name lists are given as trees give them: bound to a tree variable
    // holding the comma-separated names.
    void SetParameters(BehaviourNode& node, const Parameters& parameters)
    {
        for (const auto& [name, value] : parameters)
        {
            // Compared as std::string, since comparing the raw pointers would compare addresses.
            const std::string parameter = name;
            if (parameter == "AdditionalTargetTags" || parameter == "ExcludeTargetTags" ||
                parameter == "OnlyRememberedWithNames" || parameter == "OnlyRememberedWithTags")
            {
                // The variable bearing the values has the same name as the parameter.
                Bind(node, name, name);
                m_lists.emplace_back(name, value);
            }
            else
                Set(node, name, value);
        }
    }
    // The agent's instance takes the table of the names given last.
    void AttachLists(Agent& agent)
    {
        // One table serves the whole instance, so the lists of all parameters go into it together.
        auto* table = new SpeakerTable();
        for (const auto& [name, value] : m_lists)
            table->Set(name, value);
        agent.instance->SetSpeakerTable(table);
        // Emptied so that the next agent made in the same test does not inherit these lists.
        m_lists.clear();
    }
    // The entries are copied into the agent's blackboard, so a test that changes a state there
    // leaves m_sight and m_hearing as they were for the next agent.
    void FillLists(Agent& agent)
    {
        for (const DravonSightTarget& entry : m_sight)
            Sight(agent).targets.Add(entry);
        for (const DravonHearingTarget& entry : m_hearing)
            Hearing(agent).targets.Add(entry);
    }
    static void SetTargets(Agent& agent, DravonGameEntity* target, float x)
    {
        for (const char* name : {kBlackboardAttackTarget, kBlackboardConditionAttackTarget})
            GetEntityVariable(agent.Blackboard(), name)->entity = SafePointer<DravonGameEntity>(target);
        for (const char* name : {kBlackboardGoToDestination, kBlackboardConditionGoToDestination})
        {
            DravonGoToDestination& destination = *GetGoToDestinationVariable(agent.Blackboard(), name);
            destination.transform.LoadTranslation(x, 0.0f, 0.0f);
            // A marker: a destination that has been replaced as a whole loses this name, while one
            // where only the place was written keeps it.
            destination.overrideAnimation = NameString("Kept");
        }
    }

    static DravonSightTargets& Sight(Agent& agent) { return *GetSightTargetsVariable(agent.Blackboard()); }
    static DravonHearingTargets& Hearing(Agent& agent)
    {
        return *GetHearingTargetsVariable(agent.Blackboard());
    }
    static DravonRememberedEntities& Memory(Agent& agent)
    {
        return *GetRememberedEnemiesVariable(agent.Blackboard());
    }
    // The name of the entity in a target variable; "-" for none.
    static std::string TargetName(Agent& agent, const char* variable)
    {
        // An entity that has been destroyed reads as "-" too, because the variable holds a safe
        // pointer.
        const DravonGameEntity* entity = GetEntityVariable(agent.Blackboard(), variable)->entity.Get();
        return entity != nullptr ? entity->GetName().c_str() : "-";
    }
    static float DestinationX(Agent& agent, const char* variable)
    {
        // The fourth row of the transform holds the translation.
        return GetGoToDestinationVariable(agent.Blackboard(), variable)->transform[3].x;
    }
    static const DravonGoToDestination& Destination(Agent& agent, const char* variable)
    {
        return *GetGoToDestinationVariable(agent.Blackboard(), variable);
    }
    static void Remember(Agent& agent, DravonGameEntity* entity, const char* name, float x)
    {
        DravonRememberedEntity entry;
        entry.entity = SafePointer<DravonGameEntity>(entity);
        // The remembered place is given separately from where the entity stands, so tests can tell
        // which of them was used.
        entry.position = Vector(x, 0.0f, 0.0f, 1.0f);
        entry.rememberedAs = NameString(name);
        Memory(agent).entries.Add(entry);
    }
    // Throws for an unknown name, so a misspelt name in a case table stops the test instead of
    // yielding null.
    DravonGameEntity* Named(const char* name) { return m_named.at(name); }

    // Name lists collected since the last agent was made, waiting for AttachLists.
    Parameters m_lists;
    std::vector<std::unique_ptr<DravonGameEntity>> m_entities;
    std::vector<std::unique_ptr<DravonSoundEntry>> m_sounds;
    // Borrowed pointers: m_entities is the owner. An entity destroyed on its own must not be
    // looked up here.
    std::map<std::string, DravonGameEntity*> m_named;
    DravonGameEntity* m_watcher = nullptr;
    DravonGameEntity* m_old = nullptr;
    std::vector<DravonSightTarget> m_sight;
    std::vector<DravonHearingTarget> m_hearing;
};

TEST_F(SensorTasks, TheGateChoosesThePassingEntryStandingLastAndHandsItToBothPhases)
{
    BuildStandardScene();
    const Parameters seen = {{"AtLeastVisibleEnemies", "1"}, {"SaveLastSightedPos", "1"}};
    const Parameters heard = {{"AtLeastHeardEnemies", "1"}, {"SaveLastHeardPos", "1"}};
    // Takes the base by value and returns the extended copy, so the shared sets stay unchanged
    // from case to case.
    auto with = [](Parameters base, const Parameters& more)
    {
        base.insert(base.end(), more.begin(), more.end());
        return base;
    };

    // Results are the raw codes: 0 for a pass, 1 for a failure, 2 for a branch that keeps running.
    struct Case
    {
        const char* what;
        Parameters parameters;
        i32 result;
        // The proposed and started target; nullptr: nothing is handed over.
        const char* chosen;
        float x;
    };
    // A distance equal to the limit still counts: with 6 Friend passes and, being after Near, is
    // chosen; with 5.9 only Near is left. Three entries pass by default, so a minimum of three
    // holds and four does not. Hearing is judged before sight: its proposal is written first,
    // survives a later shortfall of seen enemies, and is overwritten when sight also has a choice,
    // as with Near at 2.5 followed by Far at 10.
    const std::vector<Case> cases = {
        {"defaults: passes, hands nothing over", {}, 0, nullptr, 0.0f},
        {"seen: covered, dead, lost and gone fail; the last passing is new Far", seen, 0, "Far", 10.0f},
        {"seen, covers ignored", with(seen, {{"IgnoreCovers", "1"}}), 0, "Cover", 3.0f},
        {"seen, dead bodies count", with(seen, {{"FilterOutDeadBodies", "0"}}), 0, "Corpse", 4.0f},
        {"seen, lost targets count", with(seen, {{"OnlyActiveTargets", "0"}}), 0, "Fled", 1.0f},
        {"seen, new entries only", with(seen, {{"FirstTime", "1"}, {"MaxDistToVisibleEnemies", "50"}}), 0,
         "Far", 10.0f},
        {"seen, range boundary counts", with(seen, {{"MaxDistToVisibleEnemies", "6"}}), 0, "Friend", 6.0f},
        {"seen, just inside", with(seen, {{"MaxDistToVisibleEnemies", "5.9"}}), 0, "Near", 2.0f},
        {"seen, nobody in range", with(seen, {{"MaxDistToVisibleEnemies", "1.9"}}), 1, nullptr, 0.0f},
        {"seen, target tag", with(seen, {{"TargetTag", "Friend"}}), 0, "Friend", 6.0f},
        {"seen, any further tag admits", with(seen, {{"AdditionalTargetTags", "Nobody,Friend"}}), 0, "Friend",
         6.0f},
        {"seen, excluded tag", with(seen, {{"ExcludeTargetTags", "Enemy"}}), 0, "Friend", 6.0f},
        {"seen, same group as the agent", with(seen, {{"SameGroupAsMine", "1"}}), 0, "Friend", 6.0f},
        {"seen, three needed and three pass",
         {{"AtLeastVisibleEnemies", "3"}, {"SaveLastSightedPos", "1"}},
         0,
         "Far",
         10.0f},
        {"seen, four needed",
         {{"AtLeastVisibleEnemies", "4"}, {"SaveLastSightedPos", "1"}},
         1,
         nullptr,
         0.0f},
        {"seen minimum without the save option", {{"AtLeastVisibleEnemies", "1"}}, 0, nullptr, 0.0f},
        {"negative seen minimum counts as 0",
         {{"AtLeastVisibleEnemies", "-2"}, {"SaveLastSightedPos", "1"}},
         0,
         nullptr,
         0.0f},
        {"heard: silent, gone source and ended sound fail; Far's shot at its place", heard, 0, "Far", 9.0f},
        {"heard, silent sounds count", with(heard, {{"OnlyActiveTargets", "0"}}), 0, "Fled", 1.5f},
        {"heard, sound tag", with(heard, {{"SoundTag", "Step"}}), 0, "Near", 2.5f},
        {"heard, the source's tag", with(heard, {{"TargetTag", "Enemy"}, {"FirstTime", "1"}}), 0, "Far",
         9.0f},
        {"heard, range boundary counts", with(heard, {{"MaxDistToHeardEnemies", "2.5"}}), 0, "Near", 2.5f},
        {"heard, three needed", {{"AtLeastHeardEnemies", "3"}, {"SaveLastHeardPos", "1"}}, 1, nullptr, 0.0f},
        {"heard save option without a minimum", {{"SaveLastHeardPos", "1"}}, 0, nullptr, 0.0f},
        {"heard shortfall: sight is not looked at", with(with(heard, seen), {{"TargetTag", "Friend"}}), 1,
         nullptr, 0.0f},
        {"heard handed over, then too few seen: the heard proposal stays",
         with(heard, {{"AtLeastVisibleEnemies", "9"}}), 1, "Far", 9.0f},
        {"both: the seen target overwrites the heard one", with(with(heard, seen), {{"SoundTag", "Step"}}), 0,
         "Far", 10.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BTTaskDravonEntitySensorConditionDecorator* gate = nullptr;
        Agent& agent = MakeSensorAgent(c.parameters, nullptr, &gate);
        // The phases are called directly instead of through a tick, so the proposal can be checked
        // before anything has started.
        const i32 result = gate->Condition(*agent.instance, 0);
        EXPECT_EQ(result, c.result);
        // The condition may write only the proposal variables. A case without a chosen entry has
        // to leave Old and -7 in them.
        EXPECT_EQ(TargetName(agent, kBlackboardConditionAttackTarget),
                  c.chosen != nullptr ? c.chosen : "Old");
        EXPECT_FLOAT_EQ(DestinationX(agent, kBlackboardConditionGoToDestination),
                        c.chosen != nullptr ? c.x : -7.0f);
        // A branch whose condition failed is never started, so there is no second phase to check.
        if (result != 0)
            continue;
        // The child is a running action, so a successful start reports running.
        EXPECT_EQ(gate->Start(*agent.instance, 0), 2);
        EXPECT_EQ(TargetName(agent, kBlackboardAttackTarget), c.chosen != nullptr ? c.chosen : "Old");
        const DravonGoToDestination& run = Destination(agent, kBlackboardGoToDestination);
        EXPECT_FLOAT_EQ(run.transform[3].x, c.chosen != nullptr ? c.x : -7.0f);
        // The start replaces the whole destination and thereby clears the "Kept" marker. When
        // nothing is handed over, the earlier destination stays complete with its marker.
        EXPECT_EQ(run.overrideAnimation.IsEmpty(), c.chosen != nullptr);
        // Filing into memory needs a name to remember by, and these cases give none.
        EXPECT_TRUE(Memory(agent).entries.IsEmpty());
        for (i32 i = 0; i < Sight(agent).targets.Size(); ++i)
            EXPECT_FALSE(Sight(agent).targets[i].handled) << "marks only with FirstTimePerTarget";
    }
}

TEST_F(SensorTasks, RangesAreMeasuredInTheSideViewPlaneWithTheDepthIgnored)
{
    m_old = AddEntity("Old", -7.0f, nullptr);
    struct Case
    {
        const char* what;
        float x, z, depth;
        bool counts;
    };
    // A limit of 0 is a real limit, not "no limit": the entity 40 away in depth has distance 0 and
    // passes, while half a unit along x or z is already too far.
    for (const Case& c : {Case{"same x and z, far in depth", 0.0f, 0.0f, 40.0f, true},
                          Case{"half a unit higher", 0.0f, 0.5f, 0.0f, false},
                          Case{"half a unit along", 0.5f, 0.0f, 0.0f, false}})
    {
        SCOPED_TRACE(c.what);
        m_sight = {Seen(AddEntity(c.what, c.x, nullptr, true, c.z, c.depth))};
        BTTaskDravonEntitySensorConditionDecorator* gate = nullptr;
        Agent& agent = MakeSensorAgent(
            {{"AtLeastVisibleEnemies", "1"}, {"SaveLastSightedPos", "1"}, {"MaxDistToVisibleEnemies", "0"}},
            nullptr, &gate);
        EXPECT_EQ(gate->Condition(*agent.instance, 0), c.counts ? 0 : 1);
    }
    // 3-4-5 in x and z: the boundary is inside.
    m_sight = {Seen(AddEntity("Diagonal", 3.0f, nullptr, true, 4.0f, 9.0f))};
    BTTaskDravonEntitySensorConditionDecorator* gate = nullptr;
    Agent& agent = MakeSensorAgent(
        {{"AtLeastVisibleEnemies", "1"}, {"SaveLastSightedPos", "1"}, {"MaxDistToVisibleEnemies", "5"}},
        nullptr, &gate);
    EXPECT_EQ(gate->Condition(*agent.instance, 0), 0);
    EXPECT_EQ(TargetName(agent, kBlackboardConditionAttackTarget), "Diagonal");
}

TEST_F(SensorTasks, AFailedChildPutsBackTheStateBeforeTheLastHandOverOnlyWhenATargetWasReplaced)
{
    BuildStandardScene();
    // Both hand-overs: the copies kept are those after the heard one.
    Agent& both = MakeSensorAgent({{"AtLeastHeardEnemies", "1"},
                                   {"SaveLastHeardPos", "1"},
                                   {"SoundTag", "Step"},
                                   {"AtLeastVisibleEnemies", "1"},
                                   {"SaveLastSightedPos", "1"}},
                                  MakeScripted<ScriptedGameAction>("Child", "", "", "1"));
    EXPECT_EQ(both.instance->TickTree(both.root), 1);
    EXPECT_EQ(TargetName(both, kBlackboardConditionAttackTarget), "Near");
    EXPECT_FLOAT_EQ(DestinationX(both, kBlackboardConditionGoToDestination), 2.5f);
    // The attack target belongs to the start phase, which a failed child condition never reaches.
    EXPECT_EQ(TargetName(both, kBlackboardAttackTarget), "Old") << "nothing started";

    // Without a target before the hand-over nothing is put back.
    Agent& empty = MakeSensorAgent({{"AtLeastVisibleEnemies", "1"}, {"SaveLastSightedPos", "1"}},
                                   MakeScripted<ScriptedGameAction>("Child", "", "", "1"));
    // With no earlier target there is nothing to restore, so the proposal of Far at 10 remains
    // although the child failed. The destination stays with it, even though a destination did
    // exist before.
    GetEntityVariable(empty.Blackboard(), kBlackboardConditionAttackTarget)->entity =
        SafePointer<DravonGameEntity>();
    EXPECT_EQ(empty.instance->TickTree(empty.root), 1);
    EXPECT_EQ(TargetName(empty, kBlackboardConditionAttackTarget), "Far");
    EXPECT_FLOAT_EQ(DestinationX(empty, kBlackboardConditionGoToDestination), 10.0f);
}

TEST_F(SensorTasks, ARememberedNameFilesTheTargetInsteadOfMakingItTheTarget)
{
    BuildStandardScene();
    BTTaskDravonEntitySensorConditionDecorator* gate = nullptr;
    // The limits single out one entity per sense: within distance 2 only Near passes among the
    // seen, on the boundary, and the "Shot" filter leaves Far among the heard.
    Agent& agent = MakeSensorAgent({{"AtLeastVisibleEnemies", "1"},
                                    {"SaveLastSightedPos", "1"},
                                    {"MaxDistToVisibleEnemies", "2"},
                                    {"AtLeastHeardEnemies", "1"},
                                    {"SaveLastHeardPos", "1"},
                                    {"SoundTag", "Shot"},
                                    {"SaveAsRememberedEntityName", "Intruder"}},
                                   nullptr, &gate);
    for (const float nearX : {2.0f, 1.5f})
    {
        SCOPED_TRACE(nearX);
        // The second pass moves Near to 1.5, still within the limit, so the same two entities are
        // chosen again from a different place.
        Named("Near")->SetGlobalPosition(Vector(nearX, 0.0f, 0.0f, 1.0f));
        ASSERT_EQ(gate->Condition(*agent.instance, 0), 0);
        ASSERT_EQ(gate->Start(*agent.instance, 0), 2);
        // With a name to remember by, both phases leave all four target and destination variables
        // alone.
        for (const char* variable : {kBlackboardAttackTarget, kBlackboardConditionAttackTarget})
            EXPECT_EQ(TargetName(agent, variable), "Old") << variable;
        for (const char* variable : {kBlackboardGoToDestination, kBlackboardConditionGoToDestination})
            EXPECT_FLOAT_EQ(DestinationX(agent, variable), -7.0f) << variable;
        // Heard Far at its own place (not the sound's), then seen Near; a
        // second start moves the entries instead of adding.
        DravonRememberedEntities& memory = Memory(agent);
        // The size is asserted because the entries are indexed below. A second pass that added
        // instead of updating would give four entries.
        ASSERT_EQ(memory.entries.Size(), 2);
        EXPECT_EQ(memory.entries[0].entity.Get(), Named("Far"));
        EXPECT_FLOAT_EQ(memory.entries[0].position.x, 10.0f);
        EXPECT_EQ(memory.entries[1].entity.Get(), Named("Near"));
        EXPECT_FLOAT_EQ(memory.entries[1].position.x, nearX);
        for (i32 i = 0; i < memory.entries.Size(); ++i)
            EXPECT_STREQ(memory.entries[i].rememberedAs.c_str(), "Intruder");
    }
    // The lines are written when an entry is first filed. The second pass only updates places, so
    // the total stays at two and no line shows 1.5.
    EXPECT_EQ(m_log.Count("Remembering enemy with name: Near as: Intruder at: 2.000000 0.000000 0.000000"),
              1);
    EXPECT_EQ(m_log.Count("Remembering enemy with name: Far as: Intruder at: 10.000000"), 1);
    EXPECT_EQ(m_log.Count("Remembering enemy"), 2);
}

TEST_F(SensorTasks, FirstTimePerTargetStartsOncePerSensorEntryUntilItIsPerceivedAnew)
{
    BuildStandardScene();
    struct Case
    {
        const char* what;
        Parameters parameters;
        bool seen;
        i32 index;
    };
    // The index is Far's position in each list of the standard scene: 2 among the seen, 1 among
    // the heard. The "Enemy" tag filter leaves just Near and Far, so two starts use up every
    // candidate.
    for (const Case& c :
         {Case{"seen", {{"AtLeastVisibleEnemies", "1"}, {"SaveLastSightedPos", "1"}}, true, 2},
          Case{"heard", {{"AtLeastHeardEnemies", "1"}, {"SaveLastHeardPos", "1"}}, false, 1}})
    {
        SCOPED_TRACE(c.what);
        Parameters parameters = c.parameters;
        parameters.push_back({"FirstTimePerTarget", "1"});
        parameters.push_back({"TargetTag", "Enemy"});
        // The child finishes at once, so each step below is a complete new entry into the branch.
        Agent& agent = MakeSensorAgent(parameters, MakeScripted<ScriptedGameAction>("Child", "0"));
        // Returns a reference into the agent's own list, so the same helper both reads the mark
        // and clears it.
        auto handled = [&](i32 index) -> bool&
        { return c.seen ? Sight(agent).targets[index].handled : Hearing(agent).targets[index].handled; };

        EXPECT_EQ(Step(agent), 0);
        // The mark sits on the sensor entry, not on the entity or the branch, and it is set by the
        // start.
        EXPECT_TRUE(handled(c.index));
        EXPECT_EQ(TargetName(agent, kBlackboardAttackTarget), "Far");
        // The next passing entry is the one before it.
        EXPECT_EQ(Step(agent), 0);
        EXPECT_EQ(TargetName(agent, kBlackboardAttackTarget), "Near");
        EXPECT_EQ(Step(agent), 1) << "every passing entry has started once";
        // The sensor perceives Far anew.
        handled(c.index) = false;
        EXPECT_EQ(Step(agent), 0);
        EXPECT_EQ(TargetName(agent, kBlackboardAttackTarget), "Far");
    }
}

TEST_F(SensorTasks, TheRunningBranchBreaksOffOnceTheChosenTargetDroppedOutOfTheLists)
{
    m_old = AddEntity("Old", -7.0f, nullptr);
    struct Case
    {
        const char* what;
        Parameters parameters;
        // Gets the agent and the owners of the runner and the sound, so a case can edit the lists,
        // move the runner or destroy either object between two steps.
        std::function<void(Agent&, std::unique_ptr<DravonGameEntity>&, std::unique_ptr<DravonSoundEntry>&)>
            change;
        i32 result;
    };
    const Parameters seen = {{"AtLeastVisibleEnemies", "1"},
                             {"SaveLastSightedPos", "1"},
                             {"MaxDistToVisibleEnemies", "3"},
                             {"BreakOnTargetOutOfRange", "1"}};
    const Parameters heard = {
        {"AtLeastHeardEnemies", "1"}, {"SaveLastHeardPos", "1"}, {"BreakOnTargetOutOfRange", "1"}};
    // Copied before the extra option is added, so the plain set keeps its default of active
    // targets only.
    Parameters seenWithLost = seen;
    seenWithLost.push_back({"OnlyActiveTargets", "0"});
    Parameters noBreak = seen;
    // Relies on the break-off option being the last pair in the seen set.
    noBreak.back().second = "0";
    // The running check asks whether the chosen target still has an acceptable entry, not how far
    // away it is: the runner moved to 50, far beyond the limit of 3, keeps the branch going. A
    // lost state ends it only while lost targets do not count. For a heard target both the sound
    // and its source have to exist. Without the option even a destroyed target leaves the branch
    // running.
    const std::vector<Case> cases = {
        {"nothing changes", seen, [](auto&, auto&, auto&) {}, 2},
        {"lost while only active targets count", seen,
         [](Agent& a, auto&, auto&) { Sight(a).targets[0].state = DravonSightTarget::kLost; }, 1},
        {"lost while lost targets count", seenWithLost,
         [](Agent& a, auto&, auto&) { Sight(a).targets[0].state = DravonSightTarget::kLost; }, 2},
        {"out of range but still listed", seen,
         [](auto&, auto& runner, auto&) { runner->SetGlobalPosition(Vector(50.0f, 0.0f, 0.0f, 1.0f)); }, 2},
        {"hidden in cover", seen, [this](auto&, auto& runner, auto&) { runner->RemoveObserver(Watcher()); },
         1},
        {"forgotten by the sensor", seen, [](Agent& a, auto&, auto&) { Sight(a).targets.RemoveAt(0); }, 1},
        {"gone", seen, [](auto&, auto& runner, auto&) { runner.reset(); }, 1},
        {"gone, without the break-off", noBreak, [](auto&, auto& runner, auto&) { runner.reset(); }, 2},
        {"heard: still heard", heard, [](auto&, auto&, auto&) {}, 2},
        {"heard: fell silent", heard,
         [](Agent& a, auto&, auto&) { Hearing(a).targets[0].state = DravonHearingTarget::kSilent; }, 1},
        {"heard: the sound ended", heard, [](auto&, auto&, auto& sound) { sound.reset(); }, 1},
        {"heard: its source is gone", heard, [](auto&, auto& runner, auto&) { runner.reset(); }, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Held here and not in m_entities, so a case can destroy it while the agent runs.
        auto runner = std::make_unique<DravonGameEntity>();
        runner->SetName("Runner");
        runner->SetGlobalPosition(Vector(2.0f, 0.0f, 0.0f, 1.0f));
        runner->AddObserver(Watcher());
        auto sound = std::make_unique<DravonSoundEntry>();
        sound->Position = Vector(2.0f, 0.0f, 0.0f, 1.0f);
        sound->Source = SafePointer<DravonGameEntity>(runner.get());
        // Both lists are always filled, but a case sets a minimum for one sense only, so only that
        // sense chooses a target.
        m_sight = {Seen(runner.get())};
        m_hearing = {Heard(sound.get())};
        Agent& agent = MakeSensorAgent(c.parameters);
        // Discards what earlier cases logged, so the search below sees this case's child alone.
        ScriptedTaskLog::Take();
        ASSERT_EQ(Step(agent), 2);
        EXPECT_EQ(TargetName(agent, kBlackboardAttackTarget), "Runner");
        c.change(agent, runner, sound);
        EXPECT_EQ(Step(agent), c.result);
        // The child's interrupted finish has to appear exactly when the branch broke off. Both
        // directions are checked, so a child ended without cause would be noticed as well.
        EXPECT_EQ(ScriptedTaskLog::Take().find("Child:Finish(i)") != std::string::npos, c.result == 1)
            << "a break-off interrupts the child";
    }
}

TEST_F(SensorTasks, NegativeMinimumsWithTheSaveOptionsHandNothingOverFromEmptyLists)
{
    m_old = AddEntity("Old", -7.0f, nullptr);
    // Zero entries satisfy a minimum of -1 or -3, so the gate passes without having chosen anyone.
    // The break-off and once-per-target options are switched on because both would otherwise refer
    // to a chosen entry, which does not exist here.
    Agent& agent = MakeSensorAgent({{"AtLeastVisibleEnemies", "-1"},
                                    {"SaveLastSightedPos", "1"},
                                    {"AtLeastHeardEnemies", "-3"},
                                    {"SaveLastHeardPos", "1"},
                                    {"BreakOnTargetOutOfRange", "1"},
                                    {"FirstTimePerTarget", "1"}});
    EXPECT_EQ(Step(agent), 2);
    EXPECT_EQ(Step(agent), 2) << "nothing chosen, nothing to break off for";
    for (const char* variable : {kBlackboardAttackTarget, kBlackboardConditionAttackTarget})
        EXPECT_EQ(TargetName(agent, variable), "Old") << variable;
    EXPECT_FLOAT_EQ(DestinationX(agent, kBlackboardGoToDestination), -7.0f);
}

TEST_F(SensorTasks, OnlyTheGroupTestAsksForPersonalRecords)
{
    BuildStandardScene();
    for (const char* sameGroup : {"0", "1"})
    {
        SCOPED_TRACE(sameGroup);
        BTTaskDravonEntitySensorConditionDecorator* gate = nullptr;
        Agent& agent = MakeSensorAgent(
            {{"AtLeastVisibleEnemies", "1"}, {"SaveLastSightedPos", "1"}, {"SameGroupAsMine", sameGroup}},
            nullptr, &gate);
        // The agent already has one answer from MakeSensorAgent. This second one is added to have
        // a counter within reach, and its equal tag does not change the outcome.
        auto* own = new GroupTagsAnswer({"Raiders"});
        agent.entity->AddComponent(own);
        EXPECT_EQ(gate->Condition(*agent.instance, 0), 0);
        // The count only has to be above zero: how often the gate asks while going through the
        // entries is left open.
        EXPECT_EQ(own->Asked > 0, sameGroup[0] == '1');
    }
}

TEST_F(SensorTasks, TheDebugLineNamesTheAttackTarget)
{
    m_old = AddEntity("Old", -7.0f, nullptr);
    BTTaskDravonEntitySensorConditionDecorator* gate = nullptr;
    Agent& agent = MakeSensorAgent({}, nullptr, &gate);
    // These two take no instance and so give fixed texts. FillDebugInfo reads the agent's
    // blackboard and replaces the value with the target's name, or with "NULL" when there is none.
    EXPECT_STREQ(gate->GetDebugLabel(), "*Target*");
    EXPECT_STREQ(gate->GetDebugValue(), "Target");
    char label[16] = {};
    char value[16] = {};
    gate->FillDebugInfo(*agent.instance, label, sizeof(label), value, sizeof(value));
    EXPECT_STREQ(label, "*Target*");
    EXPECT_STREQ(value, "Old");
    GetEntityVariable(agent.Blackboard(), kBlackboardAttackTarget)->entity = SafePointer<DravonGameEntity>();
    gate->FillDebugInfo(*agent.instance, label, sizeof(label), value, sizeof(value));
    EXPECT_STREQ(value, "NULL");
}

// ---- The sight decorators ----

class SightDecorators : public SensorTasks
{
protected:
    // Seen: Near 2, Fled 1 (lost), Far 10; heard: Far's shot, Fled's step
    // (silent), a shot of Friend 6, who is out of sight.
    void SetUp() override
    {
        SensorTasks::SetUp();
        m_old = AddEntity("Old", -7.0f, nullptr);
        // Friend is in the heard list only, so a decorator can find it solely by searching what
        // was heard. Fled is in both lists but lost and silent, which separates the active-targets
        // rule for sight from that for hearing.
        DravonGameEntity* nearby = AddEntity("Near", 2.0f, "Enemy");
        DravonGameEntity* fled = AddEntity("Fled", 1.0f, "Runner");
        DravonGameEntity* far = AddEntity("Far", 10.0f, "Enemy");
        DravonGameEntity* friendly = AddEntity("Friend", 6.0f, "Friend");
        m_sight = {Seen(nearby), Seen(fled, DravonSightTarget::kLost), Seen(far)};
        m_hearing = {Heard(AddSound("Shot", 9.0f, far)),
                     Heard(AddSound("Step", 1.5f, fled), DravonHearingTarget::kSilent),
                     Heard(AddSound("Shot", 5.0f, friendly))};
    }

    // Gives the new decorator back through the reference parameter, so tests can call its phases
    // directly. The child runs by default; "1" as conditions makes the child's own condition fail,
    // which triggers the putting back.
    template <class T>
    Agent& MakeSightAgent(T*& decorator, const Parameters& parameters, const char* conditions = "")
    {
        decorator = new T();
        SetParameters(*decorator, parameters);
        decorator->AddChild(MakeScripted<ScriptedGameAction>("Child", "2", "2", conditions));
        Agent& agent = MakeAgent(Own(decorator));
        AttachLists(agent);
        FillLists(agent);
        SetTargets(agent, m_old, -7.0f);
        return agent;
    }

    // One remembered entry in table form. A null entity asks for an entry whose entity no longer
    // exists, and x is the remembered place, not where the entity stands.
    struct MemoryEntry
    {
        const char* entity;
        const char* name;
        float x;
    };
    void FillMemory(Agent& agent, const std::vector<MemoryEntry>& memory)
    {
        for (const MemoryEntry& m : memory)
        {
            if (m.entity == nullptr)
            {
                // An entry whose entity is gone.
                auto gone = std::make_unique<DravonGameEntity>();
                // The entry is added while the entity exists; the entity is destroyed at the end
                // of this block, and the safe pointer in the entry becomes empty.
                Remember(agent, gone.get(), m.name, m.x);
            }
            else
                Remember(agent, Named(m.entity), m.name, m.x);
        }
    }
};

TEST_F(SightDecorators, TheRememberedEnemyInSightSendsTheBranchWhereItWasRemembered)
{
    struct Case
    {
        const char* what;
        Parameters parameters;
        std::vector<MemoryEntry> memory;
        const char* found;
        float x;
        bool saves;
    };
    // Switches the sight search, on by default, off and the hearing search on.
    const Parameters heardOnly = {{"InSight", "0"}, {"Heard", "1"}};
    // The order of the sensor list decides between entities: Near comes before Far in sight and
    // wins although Far was remembered first. This is the opposite of the sensor gate, which takes
    // the last. The order of the memory decides only between entries of the same entity, so Far
    // goes to 20 and not 25. The active-targets rule applies to sight alone: Fled is refused as
    // lost but accepted through its silent sound.
    const std::vector<Case> cases = {
        {"empty memory", {{"Heard", "1"}}, {}, nullptr, 0.0f, false},
        {"seen, at the remembered place", {}, {{"Far", "Enemy", 20.0f}}, "Far", 20.0f, false},
        {"the earliest seen entry wins",
         {},
         {{"Far", "Enemy", 20.0f}, {"Near", "Thief", 30.0f}},
         "Near",
         30.0f,
         false},
        {"only the names asked for",
         {{"OnlyRememberedWithNames", "Enemy"}},
         {{"Near", "Thief", 30.0f}, {"Far", "Enemy", 20.0f}},
         "Far",
         20.0f,
         false},
        {"the earliest memory entry of the entity",
         {},
         {{"Far", "A", 20.0f}, {"Far", "B", 25.0f}},
         "Far",
         20.0f,
         false},
        {"gone memory entries are skipped",
         {},
         {{nullptr, "Enemy", 40.0f}, {"Far", "Enemy", 20.0f}},
         "Far",
         20.0f,
         false},
        {"lost, only active targets",
         {{"OnlyActiveTargets", "1"}},
         {{"Fled", "Enemy", 40.0f}},
         nullptr,
         0.0f,
         false},
        {"lost counts otherwise", {}, {{"Fled", "Enemy", 40.0f}}, "Fled", 40.0f, false},
        {"heard silent sound still matches",
         {{"OnlyActiveTargets", "1"}, {"Heard", "1"}},
         {{"Fled", "Enemy", 40.0f}},
         "Fled",
         40.0f,
         true},
        {"seen match wins over heard",
         {{"Heard", "1"}},
         {{"Friend", "Enemy", 60.0f}, {"Far", "Enemy", 20.0f}},
         "Far",
         20.0f,
         false},
        {"heard only", heardOnly, {{"Far", "Enemy", 20.0f}}, "Far", 20.0f, true},
        {"heard, not remembered", heardOnly, {{"Near", "Enemy", 20.0f}}, nullptr, 0.0f, false},
        {"nothing searched", {{"InSight", "0"}}, {{"Far", "Enemy", 20.0f}}, nullptr, 0.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BTTaskDravonEntityIsRememberedEnemyInSightDecorator* decorator = nullptr;
        Agent& agent = MakeSightAgent(decorator, c.parameters);
        FillMemory(agent, c.memory);
        ASSERT_EQ(decorator->Condition(*agent.instance, 0), c.found != nullptr ? 0 : 1);
        EXPECT_EQ(TargetName(agent, kBlackboardConditionAttackTarget), c.found != nullptr ? c.found : "Old");
        // The destination is the remembered place. Far stands at 10 and its shot was at 9, yet the
        // expected value is 20.
        EXPECT_FLOAT_EQ(DestinationX(agent, kBlackboardConditionGoToDestination),
                        c.found != nullptr ? c.x : -7.0f);
        // Only a match found by hearing saves the previous proposal. After a seen match the saved
        // pointer is empty.
        EXPECT_EQ(decorator->TaskData(*agent.instance, 0)->savedConditionAttackTarget.Get(),
                  c.saves ? m_old : nullptr);
        if (c.found == nullptr)
            continue;
        EXPECT_EQ(decorator->Start(*agent.instance, 0), 2);
        // The start writes the proposal variables again together with the branch's own, so both
        // sets agree.
        for (const char* variable : {kBlackboardAttackTarget, kBlackboardConditionAttackTarget})
            EXPECT_EQ(TargetName(agent, variable), c.found) << variable;
        for (const char* variable : {kBlackboardGoToDestination, kBlackboardConditionGoToDestination})
            EXPECT_FLOAT_EQ(DestinationX(agent, variable), c.x) << variable;
        // The branch's destination is replaced as a whole, while in the proposal only the place is
        // written and its animation name survives.
        EXPECT_TRUE(Destination(agent, kBlackboardGoToDestination).overrideAnimation.IsEmpty());
        EXPECT_STREQ(Destination(agent, kBlackboardConditionGoToDestination).overrideAnimation.c_str(),
                     "Kept");
        decorator->Finish(*agent.instance, 0, false);
        // Finishing drops the started target, so the task data does not carry it into the next
        // run.
        EXPECT_EQ(decorator->TaskData(*agent.instance, 0)->startedTarget.Get(), nullptr);
    }
}

TEST_F(SightDecorators, OnlyAHeardMatchIsPutBackAndItsCopyStaysForLaterFailures)
{
    BTTaskDravonEntityIsRememberedEnemyInSightDecorator* decorator = nullptr;
    // The child's condition fails on each tick, so every match below ends in the failure path.
    Agent& agent = MakeSightAgent(decorator, {{"Heard", "1"}}, "1");
    FillMemory(agent, {{"Friend", "Enemy", 60.0f}});

    // Seen matches keep nothing: a failed child leaves the proposal.
    Remember(agent, Named("Near"), "Enemy", 30.0f);
    EXPECT_EQ(agent.instance->TickTree(agent.root), 1);
    EXPECT_EQ(TargetName(agent, kBlackboardConditionAttackTarget), "Near");

    // A heard match (Friend, out of sight) saved Near's proposal and puts
    // it back.
    Memory(agent).entries.RemoveAt(1);
    EXPECT_EQ(agent.instance->TickTree(agent.root), 1);
    EXPECT_EQ(TargetName(agent, kBlackboardConditionAttackTarget), "Near");
    EXPECT_FLOAT_EQ(DestinationX(agent, kBlackboardConditionGoToDestination), 30.0f);

    // A later seen match's failure puts the same copy back again.
    Remember(agent, Named("Far"), "Enemy", 20.0f);
    EXPECT_EQ(agent.instance->TickTree(agent.root), 1);
    EXPECT_EQ(TargetName(agent, kBlackboardConditionAttackTarget), "Near");
    EXPECT_FLOAT_EQ(DestinationX(agent, kBlackboardConditionGoToDestination), 30.0f);
}

TEST_F(SightDecorators, TheTaggedEntityInSightSendsTheBranchWhereItStands)
{
    struct Case
    {
        const char* what;
        Parameters parameters;
        bool memory;
        const char* found;
    };
    // Memory only has to be non-empty; it need not contain the entity that is found. With no
    // entries, Near is not found although it is in sight and carries the tag. Without tags to look
    // for nothing matches, and a tag nobody carries does no harm beside one that fits.
    const std::vector<Case> cases = {
        {"empty memory", {{"OnlyRememberedWithTags", "Enemy"}}, false, nullptr},
        {"no tags find nothing", {}, true, nullptr},
        {"the earliest seen entry carrying a tag",
         {{"OnlyRememberedWithTags", "Nobody,Enemy"}},
         true,
         "Near"},
        {"lost, only active targets",
         {{"OnlyRememberedWithTags", "Runner"}, {"OnlyActiveTargets", "1"}},
         true,
         nullptr},
        {"lost counts otherwise", {{"OnlyRememberedWithTags", "Runner"}}, true, "Fled"},
        {"heard source", {{"OnlyRememberedWithTags", "Friend"}, {"Heard", "1"}}, true, "Friend"},
        {"seen wins over heard", {{"OnlyRememberedWithTags", "Friend,Enemy"}, {"Heard", "1"}}, true, "Near"},
        {"out of sight, not heard", {{"OnlyRememberedWithTags", "Friend"}}, true, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BTTaskDravonEntityIsTaggedEntityInSightDecorator* decorator = nullptr;
        Agent& agent = MakeSightAgent(decorator, c.parameters);
        if (c.memory)
            FillMemory(agent, {{"Old", "Someone", 0.0f}});
        ASSERT_EQ(decorator->Condition(*agent.instance, 0), c.found != nullptr ? 0 : 1);
        EXPECT_EQ(TargetName(agent, kBlackboardConditionAttackTarget), c.found != nullptr ? c.found : "Old");
        if (c.found == nullptr)
            continue;
        DravonGameEntity* found = Named(c.found);
        // Here the destination is the entity's current position, unlike the remembered-enemy
        // decorator, which uses the place in memory.
        EXPECT_FLOAT_EQ(DestinationX(agent, kBlackboardConditionGoToDestination),
                        found->GetGlobalPosition().x);
        // The earlier proposal is saved for seen and heard matches alike, which also differs from
        // the remembered-enemy decorator.
        EXPECT_EQ(decorator->TaskData(*agent.instance, 0)->savedConditionAttackTarget.Get(), m_old);
        // It moves before the branch starts: the start takes where it is now.
        const float movedX = found->GetGlobalPosition().x + 0.5f;
        found->SetGlobalPosition(Vector(movedX, 0.0f, 0.0f, 1.0f));
        EXPECT_EQ(decorator->Start(*agent.instance, 0), 2);
        for (const char* variable : {kBlackboardAttackTarget, kBlackboardConditionAttackTarget})
            EXPECT_EQ(TargetName(agent, variable), c.found) << variable;
        // The start reads the position again and updates the proposal too, so neither set keeps
        // the place found by the condition.
        for (const char* variable : {kBlackboardGoToDestination, kBlackboardConditionGoToDestination})
            EXPECT_FLOAT_EQ(DestinationX(agent, variable), movedX) << variable;
        // Moved back because the entities are shared by all cases of this test.
        found->SetGlobalPosition(Vector(movedX - 0.5f, 0.0f, 0.0f, 1.0f));
    }
}

TEST_F(SightDecorators, ACandidateGoneBeforeTheStartStartsNothing)
{
    auto runner = std::make_unique<DravonGameEntity>();
    runner->AddTag(NameString("Enemy"));
    BTTaskDravonEntityIsTaggedEntityInSightDecorator* tagged = nullptr;
    Agent& agent = MakeSightAgent(tagged, {{"OnlyRememberedWithTags", "Enemy"}});
    BTTaskDravonEntityIsRememberedEnemyInSightDecorator* remembered = nullptr;
    Agent& other = MakeSightAgent(remembered, {});
    // Both agents get the same single candidate, in sight, tagged and remembered, so each
    // decorator can find it by its own rule.
    for (Agent* a : {&agent, &other})
    {
        Sight(*a).targets.Clear();
        Sight(*a).targets.Add(Seen(runner.get()));
        Remember(*a, runner.get(), "Enemy", 4.0f);
    }
    // Both conditions have to pass while the runner lives; otherwise the failed starts below would
    // prove nothing.
    ASSERT_EQ(tagged->Condition(*agent.instance, 0), 0);
    ASSERT_EQ(remembered->Condition(*other.instance, 0), 0);
    runner.reset();
    // The start looks at the candidate again instead of relying on the condition's result, and
    // fails before writing the branch's target, which is why Old is still there.
    EXPECT_EQ(tagged->Start(*agent.instance, 0), 1);
    EXPECT_EQ(remembered->Start(*other.instance, 0), 1);
    for (Agent* a : {&agent, &other})
        EXPECT_EQ(TargetName(*a, kBlackboardAttackTarget), "Old");
}

// ---- Over the real sensor ----

// The enemy's sensor sees a dweller walk into its view: the gate hands the
// dweller over as the branch's target, and breaks the branch off once a wall
// hides it.
class SensorGateOverTheSensor : public sensortest::SensorScene
{
protected:
    // Personalities enter the diary's characters.
    void SetUp() override
    {
        // The diary is global, so characters entered by an earlier test are removed before this
        // one adds its own.
        sensortest::SensorScene::SetUp();
        GetDravonDiary().Clear();
    }
    // The instance data is released while both the instance and the node tree exist. The instance
    // goes before the tree entity it was built on, and that entity is detached from the raider
    // before it is destroyed. The base class then tears down the scene, and the diary is emptied
    // last.
    void TearDown() override
    {
        if (m_instance != nullptr && m_root != nullptr)
            m_root->ReleaseInstanceData(*m_instance, 0);
        m_instance.reset();
        if (m_treeEntity != nullptr)
            m_treeEntity->SetParent(nullptr);
        m_treeEntity.reset();
        m_root.reset();
        sensortest::SensorScene::TearDown();
        GetDravonDiary().Clear();
    }

    // The raider's tree: `gate` over a running action.
    void Run(DravonGameEntity& agent, BTTaskDravonEntitySensorConditionDecorator* gate,
             const Parameters& parameters)
    {
        // The parameters used here are plain values, so they are set from text directly, without
        // the variable table that name lists need.
        for (const auto& [name, value] : parameters)
            ASSERT_TRUE(gate->SetPropertyFromString(name, value));
        gate->AddChild(MakeScripted<ScriptedGameAction>("Watch", "2", "2"));
        // The root owns the gate from here on, while tests keep the raw pointer for ticking. The
        // child is already attached, because Build takes the tree as it stands.
        m_root.reset(gate);
        m_treeEntity = std::make_unique<BehaviourTreeEntity>();
        m_treeEntity->SetParent(&agent);
        m_instance = std::make_unique<BehaviourTreeInstance>(m_treeEntity.get());
        ASSERT_TRUE(m_instance->Build(gate));
    }
    // A personality of the group tags given.
    static void GivePersonality(DravonGameEntity& entity, DravonPersonalityComponentConfig& config,
                                std::initializer_list<const char*> groups)
    {
        // The personality takes the name of its entity. The configuration is changed in place, so
        // each character needs one of its own; a reused one would pile up the group tags.
        config.m_name = NameString(entity.GetName().c_str());
        for (const char* group : groups)
            config.m_groupTags.Add(NameString(group));
        entity.AddComponent(config.CreateComponent(0));
    }

    // Owned here, since this fixture has none of the agent helpers of the scripted tests. TearDown
    // resets the three in a set order instead of leaving it to member destruction.
    std::unique_ptr<BehaviourNode> m_root;
    std::unique_ptr<BehaviourTreeEntity> m_treeEntity;
    std::unique_ptr<BehaviourTreeInstance> m_instance;
};

TEST_F(SensorGateOverTheSensor, TheSeenDwellerBecomesTheTargetUntilAWallHidesIt)
{
    // Set before the sensor is added, so that the sensor starts with this angle.
    Config.m_sightAngle = 90.0f;
    DravonGameEntity* raider = AddCharacter("Raider", 0.0f, 0.0f, 1.0f, DRAVON_GROUP_ENEMY);
    AddSensor(*raider);
    DravonGameEntity* guard = AddCharacter("Guard", 6.0f, 0.0f, -1.0f, DRAVON_GROUP_DWELLER);

    auto* gate = new BTTaskDravonEntitySensorConditionDecorator();
    // The guard stands 6 away, inside the limit of 10, so only the view decides whether the gate
    // passes.
    Run(*raider, gate,
        {{"AtLeastVisibleEnemies", "1"},
         {"SaveLastSightedPos", "1"},
         {"MaxDistToVisibleEnemies", "10"},
         {"BreakOnTargetOutOfRange", "1"}});

    // Behind a wall: the sensor lists nobody, the gate fails.
    Lines.Walls = {{3.0f, -10.0f, 10.0f, false}};
    // This Step advances the sensor scene for the raider; the tree is ticked separately. The
    // sensor has to come first, because the gate reads the lists it leaves on the blackboard. The
    // wall at x = 3 lies between the raider at 0 and the guard at 6.
    Step(*raider, 0.5f);
    EXPECT_EQ(m_instance->TickTree(gate), 1);

    Lines.Walls.clear();
    Step(*raider, 0.5f);
    ASSERT_EQ(SightOf(*raider).targets.Size(), 1);
    EXPECT_EQ(m_instance->TickTree(gate), 2);
    AIBlackboard& blackboard = raider->GetAIBlackboard();
    EXPECT_EQ(GetEntityVariable(blackboard, kBlackboardAttackTarget)->entity.Get(), guard);
    // The destination is where the guard stands, taken from the real sensor's entry.
    EXPECT_FLOAT_EQ(GetGoToDestinationVariable(blackboard, kBlackboardGoToDestination)->transform[3].x, 6.0f);

    // Hidden again: the sensor still remembers the guard as lost, which
    // the active-targets-only gate no longer accepts.
    Lines.Walls = {{3.0f, -10.0f, 10.0f, false}};
    Step(*raider, 0.5f);
    // The entry is still listed, so the break-off below is caused by its lost state and not by its
    // absence.
    ASSERT_EQ(SightOf(*raider).targets.Size(), 1);
    EXPECT_EQ(SightOf(*raider).targets[0].state, DravonSightTarget::kLost);
    EXPECT_EQ(m_instance->TickTree(gate), 1);
}

TEST_F(SensorGateOverTheSensor, TheGroupTestAsksTheCharactersPersonalities)
{
    Config.m_sightAngle = 90.0f;
    DravonGameEntity* raider = AddCharacter("Raider", 0.0f, 0.0f, 1.0f, DRAVON_GROUP_ENEMY);
    AddSensor(*raider);
    // One configuration per character, since GivePersonality writes the name and tags into it.
    DravonPersonalityComponentConfig raiderConfig, fellowConfig, strangerConfig;
    // The shared tag is the raider's second, so the comparison has to go through all tags of the
    // agent.
    GivePersonality(*raider, raiderConfig, {"Gang", "Raiders"});
    DravonGameEntity* fellow = AddCharacter("Fellow", 4.0f, 0.0f, -1.0f, DRAVON_GROUP_ENEMY);
    GivePersonality(*fellow, fellowConfig, {"Raiders"});
    DravonGameEntity* stranger = AddCharacter("Stranger", 6.0f, 0.0f, -1.0f, DRAVON_GROUP_DWELLER);
    GivePersonality(*stranger, strangerConfig, {"Civilians"});

    auto* gate = new BTTaskDravonEntitySensorConditionDecorator();
    Run(*raider, gate,
        {{"AtLeastVisibleEnemies", "1"}, {"SaveLastSightedPos", "1"}, {"SameGroupAsMine", "1"}});
    Step(*raider, 0.5f);
    // Both characters have to be listed first, so that the choice is made by the group test and
    // not by the view.
    ASSERT_EQ(SightOf(*raider).targets.Size(), 2);
    // The stranger, seen last, is not of the raider's groups.
    EXPECT_EQ(m_instance->TickTree(gate), 2);
    EXPECT_EQ(GetEntityVariable(raider->GetAIBlackboard(), kBlackboardAttackTarget)->entity.Get(), fellow);
}
} // namespace sensortaskstest
