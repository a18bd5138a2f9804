/*
 * Checks which values an agent's speaker table holds before, during and after a scope, first by
 * calling ApplySpeakers and RestoreSpeakers on hand-built speakers and listeners, then by ticking
 * whole trees read from XML. The XML helpers nest: speaker and listener entries go into Levels,
 * Node wraps that as a child entry, and ScopedTree puts the children under a selector root and
 * builds one agent on it. Tree tests judge a scope by its effect, comparing the logged calls of a
 * tick with the expected text. In the direct tests an ApplySpeakers is followed by a
 * RestoreSpeakers with the same saved pointer, because that pointer carries the table to put back.
 */
#include "../TestActions.h"

#include "ai/generic/BTTaskChangePropertyDecorator.h"
#include "ai/generic/BTTaskSelector.h"
#include "ai/generic/BTTaskSimpleDecorators.h"
#include "ai/nodes/BehaviourTreeInstance.h"
#include "ai/speakers/BehaviourTreePropertyListener.h"
#include "ai/speakers/BehaviourTreePropertySpeaker.h"
#include "ai/speakers/SpeakerScope.h"
#include "ai/speakers/SpeakerTable.h"
#include "reflection/xml/XMLObjectText.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// `property` is the name on the listening side and `name` the entry looked up in the table. On an
// action, ("Disabled", "Off") lets the entry "Off" drive the input Disabled; on a scope, ("Gone",
// "Off") forwards the outer "Off" as "Gone". Both texts go in unescaped, so they must hold no XML
// special characters.
std::string ListenerEntry(const std::string& property, const std::string& name)
{
    return "<Entry Class=\"BehaviourTreePropertyListener\"><Properties "
           "ClassName=\"BehaviourTreePropertyListener\">"
           "<Prop Name=\"Property\" Value=\"" +
           property + "\"/><Prop Name=\"Listener\" Value=\"" + name + "\"/></Properties></Entry>";
}

// The name is written as the property "Listener", since it is the name that listeners look for.
// The value stays text, such as "true" or "1", until a typed read parses it.
std::string SpeakerEntry(const std::string& name, const std::string& value)
{
    return "<Entry Class=\"BehaviourTreePropertySpeaker\"><Properties "
           "ClassName=\"BehaviourTreePropertySpeaker\">"
           "<Prop Name=\"Listener\" Value=\"" +
           name + "\"/><Prop Name=\"Value\" Value=\"" + value + "\"/></Properties></Entry>";
}

// The levels of one node: its class's own properties, then the node's name,
// listeners and children.
std::string Levels(const std::string& className, const std::string& name, const std::string& listeners,
                   const std::string& children, const std::string& ownProperties)
{
    // Listeners and children are written even when empty, so a caller passes "" for none and gets
    // an empty Prop element.
    return "<Properties ClassName=\"" + className + "\">" + ownProperties +
           "</Properties><Properties ClassName=\"BehaviourNode\"><Prop Name=\"Name\" Value=\"" + name +
           "\"/><Prop Name=\"Listeners\">" + listeners + "</Prop><Prop Name=\"BehaviourChildren\">" +
           children + "</Prop></Properties>";
}

// Gives the form a node has inside a children list, an Entry with its class as an attribute. The
// root cannot use it, as its element is named after its class; ScopedTree calls Levels directly
// for that.
std::string Node(const std::string& className, const std::string& name, const std::string& listeners,
                 const std::string& children, const std::string& ownProperties = "")
{
    return "<Entry Class=\"" + className + "\">" +
           Levels(className, name, listeners, children, ownProperties) + "</Entry>";
}

// The single status lets the action start and finish within one tick, so a ticked "A" shows up as
// "A.cond A.start A.exec A.finish".
std::string Action(const std::string& name, const std::string& listeners = "")
{
    return Node("BTTaskTestAction", name, listeners, "", "<Prop Name=\"Statuses\" Value=\"0\"/>");
}

// Speakers belong to the decorator's own level, listeners to the node level. Here the listeners
// forward values from the outer table into the scope.
std::string ChangeProperty(const std::string& name, const std::string& speakers, const std::string& listeners,
                           const std::string& child)
{
    return Node("BTTaskChangePropertyDecorator", name, listeners, child,
                "<Prop Name=\"Speakers\">" + speakers + "</Prop>");
}

// A selector root read from XML, with one agent built on it.
class ScopedTree
{
public:
    // `children` is the text of ready Entry elements, which become the root's children.
    explicit ScopedTree(const std::string& children)
    {
        const std::string xml =
            "<BTTaskSelector>" + Levels("BTTaskSelector", "root", "", children, "") + "</BTTaskSelector>";
        loaded = XMLDeserializeFromText(root, xml.c_str(), "fixture");
        root.SetParentLinks();
        built = agent.Build(&root);
    }
    // The body of a destructor runs before the members are destroyed, so root and agent are both
    // still alive for this call.
    ~ScopedTree() { root.ReleaseInstanceData(agent, 0); }

    // The calls of one tree tick.
    std::string Tick()
    {
        // The log is shared by all users of TestActionLog::Get(), so earlier calls are dropped
        // first and the returned text covers this tick alone.
        TestActionLog::Get().Clear();
        agent.TickTree(&root);
        return TestActionLog::Get().Take();
    }

    // Declared before the agent and therefore destroyed after it, since the agent is built on this
    // root.
    BTTaskSelector root;
    BehaviourTreeInstance agent;
    // The results are kept as flags because a constructor cannot use ASSERT_TRUE, which returns
    // from the function. A test must assert both before it ticks.
    bool loaded = false;
    bool built = false;
};

// Plain strings let a choice list be compared with a literal vector, order and count included, and
// print readably when they differ.
std::vector<std::string> Texts(const DynarraySafe<NameString>& names)
{
    std::vector<std::string> texts;
    for (const NameString& name : names)
        texts.emplace_back(name.c_str());
    return texts;
}
} // namespace

TEST(SpeakerScopeTest, ApplyFillsTheOwnTableWithSpeakersAndForwardedValuesThenRestores)
{
    SpeakerTable outer;
    outer.Set("Mood", "angry");
    // No listener below names this entry, so it must stay invisible inside the scope.
    outer.Set("Hidden", "x");
    outer.Set("Range", "12");

    BehaviourTreePropertySpeaker fleeing;
    fleeing.SetListenerName("Flee");
    fleeing.SetValue("1");
    BehaviourTreePropertySpeaker mood;
    mood.SetListenerName("InnerMood");
    mood.SetValue("calm");
    Dynarray<BehaviourTreePropertySpeaker*> speakers;
    speakers.Add(&fleeing);
    speakers.Add(&mood);

    // Forwards the outer "Mood" as "InnerMood" (overriding the speaker) and
    // the outer "Range" under its own name; "Absent" is not outside.
    BehaviourTreePropertyListener forwardMood;
    forwardMood.SetPropertyName("InnerMood");
    forwardMood.SetListenerName("Mood");
    BehaviourTreePropertyListener forwardRange;
    forwardRange.SetPropertyName("Range");
    // Spelled in lower case on purpose: the outer entry is "Range", so forwarding finds it only if
    // the lookup ignores case.
    forwardRange.SetListenerName("range");
    BehaviourTreePropertyListener forwardAbsent;
    forwardAbsent.SetPropertyName("Absent");
    forwardAbsent.SetListenerName("Absent");
    Dynarray<BehaviourTreePropertyListener*> listeners;
    listeners.Add(&forwardMood);
    listeners.Add(&forwardRange);
    listeners.Add(&forwardAbsent);

    BehaviourTreeInstance agent;
    agent.SetSpeakerTable(&outer);
    SpeakerTable own;
    // Put in before the scope is entered, to show that entering drops what the table held.
    own.Set("Stale", "from the last scope");
    SpeakerTable* saved = nullptr;
    ApplySpeakers(agent, &own, saved, speakers, listeners);

    // Entering hands the table in force to `saved` and puts the scope's own in its place. The own
    // table then has three entries: Flee "1" from its speaker, InnerMood "angry" instead of the
    // speaker's "calm", and Range "12".
    EXPECT_EQ(saved, &outer);
    EXPECT_EQ(agent.GetSpeakerTable(), &own);
    EXPECT_EQ(own.GetCount(), 3);
    EXPECT_STREQ(own.GetValueText("Flee"), "1");
    EXPECT_STREQ(own.GetValueText("InnerMood"), "angry");
    EXPECT_EQ(own.GetInt("Range"), 12);
    EXPECT_FALSE(own.Contains("Hidden"));
    EXPECT_FALSE(own.Contains("Mood"));
    EXPECT_FALSE(own.Contains("Stale"));
    EXPECT_FALSE(own.Contains("Absent"));

    // Restoring also nulls `saved`, so the same variable can serve the next entry.
    RestoreSpeakers(agent, saved);
    EXPECT_EQ(agent.GetSpeakerTable(), &outer);
    EXPECT_EQ(saved, nullptr);
    // With no table in force the next entry is one at the top of a tree, and there `saved` stays
    // null.
    agent.SetSpeakerTable(nullptr);

    // At the top nothing is forwarded; a value source replaces the speakers'
    // values where it has one.
    const SpeakerValueSource constants = [](void*, const char* name) -> const char*
    { return std::string(name) == "Flee" ? "0" : nullptr; };
    // The source answers "0" for Flee, which replaces the speaker's "1", and null for InnerMood,
    // which falls back to "calm". Range is gone, as there is no outer table to forward it from,
    // and two entries remain.
    ApplySpeakers(agent, &own, saved, speakers, listeners, constants, nullptr);
    EXPECT_EQ(saved, nullptr);
    EXPECT_EQ(own.GetCount(), 2);
    EXPECT_STREQ(own.GetValueText("Flee"), "0");
    EXPECT_STREQ(own.GetValueText("InnerMood"), "calm");
    RestoreSpeakers(agent, saved);
    EXPECT_EQ(agent.GetSpeakerTable(), nullptr);
}

// A scope lends its table the tree's own texts rather than copying them, so
// every entry must come from the tree as it is at entry: after a speaker's
// value or name is replaced (a reloaded tree), the next entry reads the new
// texts and nothing of the old ones (AddressSanitizer reports any read of a
// freed text). A value source's text is copied, as it may change once it
// answers.
TEST(SpeakerScopeTest, EveryEntryReadsTheTreeAsItIsThen)
{
    BehaviourTreePropertySpeaker speaker;
    speaker.SetListenerName("Night");
    speaker.SetValue("1");
    Dynarray<BehaviourTreePropertySpeaker*> speakers;
    speakers.Add(&speaker);
    BehaviourTreePropertyListener forward;
    forward.SetPropertyName("Dark");
    forward.SetListenerName("Night");
    Dynarray<BehaviourTreePropertyListener*> listeners;
    listeners.Add(&forward);

    BehaviourTreeInstance agent;
    SpeakerTable outer;
    SpeakerTable inner;
    SpeakerTable* savedOuter = nullptr;
    SpeakerTable* savedInner = nullptr;
    Dynarray<BehaviourTreePropertySpeaker*> none;
    // The same speaker gets a new text in each pass while both tables live on, so an entry kept
    // from the pass before would show up as a wrong value.
    for (const char* value : {"1", "0", "true", ""})
    {
        speaker.SetValue(value);
        // The agent has no table yet, so this entry takes only "Night" from the speaker. The inner
        // scope has no speakers and gets only "Dark", forwarded from that "Night".
        ApplySpeakers(agent, &outer, savedOuter, speakers, listeners);
        // The check on "Dark" compares pointers, not characters: the text must be the speaker's
        // own, passed through both tables without a copy.
        ApplySpeakers(agent, &inner, savedInner, none, listeners);
        // An empty text reads as a null value, as a copy of it did.
        EXPECT_EQ(inner.GetValueText("Dark"), value[0] != 0 ? speaker.GetValue() : nullptr) << value;
        // The empty text is held as null and has no bool to compare, so it is left out here.
        if (value[0] != 0)
        {
            EXPECT_EQ(inner.GetBool("Dark"), value[0] == '1' || value[0] == 't') << value;
        }
        // Scopes are left in reverse order of entry. Leaving the outer one first would end with
        // the agent on `outer`, because savedInner holds that table.
        RestoreSpeakers(agent, savedInner);
        RestoreSpeakers(agent, savedOuter);
    }

    // The name is replaced as well as the value, so the next entry must drop "Night" and list the
    // speaker under "Dusk".
    speaker.SetListenerName("Dusk");
    ApplySpeakers(agent, &outer, savedOuter, speakers, listeners);
    EXPECT_FALSE(outer.Contains("Night"));
    EXPECT_TRUE(outer.Contains("dusk"));
    RestoreSpeakers(agent, savedOuter);

    // The lambda below captures nothing and can use this string only because it is static.
    static std::string answer;
    answer = "7";
    const SpeakerValueSource source = [](void*, const char*) -> const char* { return answer.c_str(); };
    ApplySpeakers(agent, &outer, savedOuter, speakers, listeners, source, nullptr);
    // Overwrites the text after the source has answered. Had the table kept the pointer, the read
    // would give 8; the expected 7 shows that it holds a copy.
    answer = "8";
    EXPECT_EQ(outer.GetInt("Dusk"), 7);
    RestoreSpeakers(agent, savedOuter);
}

// A scope whose table comes from its own speakers alone may keep it from one
// entry to the next; whatever changed it in between must not survive the
// next entry: an entry set or the table cleared while it was in force, or a
// fill that forwarded outer values.
TEST(SpeakerScopeTest, AnEntryNeverKeepsWhatChangedTheTableSinceTheLastOne)
{
    BehaviourTreePropertySpeaker speaker;
    speaker.SetListenerName("Night");
    speaker.SetValue("1");
    Dynarray<BehaviourTreePropertySpeaker*> speakers;
    speakers.Add(&speaker);
    BehaviourTreePropertyListener forward;
    forward.SetPropertyName("Dark");
    forward.SetListenerName("Dark");
    Dynarray<BehaviourTreePropertyListener*> listeners;
    listeners.Add(&forward);
    SpeakerTable outer;
    outer.Set("Dark", "yes");

    BehaviourTreeInstance agent;
    SpeakerTable own;
    SpeakerTable* saved = nullptr;
    // Sets the table that counts as the outer one, then enters the scope. With null nothing can be
    // forwarded, and the table comes from the speaker alone.
    const auto enter = [&](SpeakerTable* inForce)
    {
        agent.SetSpeakerTable(inForce);
        ApplySpeakers(agent, &own, saved, speakers, listeners);
        EXPECT_EQ(agent.GetSpeakerTable(), &own);
    };
    const auto leave = [&] { RestoreSpeakers(agent, saved); };

    // Changes one entry and adds another while the scope is in force. The next entry must be back
    // to the single "Night" with value "1".
    enter(nullptr);
    own.Set("Night", "0");
    own.Set("Extra", "x");
    leave();
    enter(nullptr);
    EXPECT_EQ(own.GetCount(), 1);
    EXPECT_TRUE(own.GetBool("Night"));
    // An emptied table must be filled again, although the speakers themselves have not changed
    // since the last entry.
    own.Clear();
    leave();
    enter(nullptr);
    EXPECT_TRUE(own.GetBool("Night"));
    leave();

    // With `outer` in force, "Dark" is forwarded as "yes". The entry after it has no outer table,
    // so "Dark" must vanish and the count return to 1.
    enter(&outer);
    EXPECT_STREQ(own.GetValueText("Dark"), "yes");
    leave();
    enter(nullptr);
    EXPECT_FALSE(own.Contains("Dark"));
    EXPECT_EQ(own.GetCount(), 1);
    leave();
}

// The scope speaks "Off", and the listener on A feeds it into A's Disabled. When that reads as
// true the selector passes over A and runs B; otherwise A runs first and succeeds, so B is not
// reached.
TEST(SpeakerScopeTest, AListenerDrivenDisabledNodeIsLeftOutOfItsParentsEnabledChildren)
{
    struct Case
    {
        const char* value;
        const char* calls;
    };
    // Only "1" and "true" read as true; the stored "Disabled" is false.
    const Case cases[] = {
        {"true", "B.cond B.start B.exec B.finish"},
        {"1", "B.cond B.start B.exec B.finish"},
        {"TRUE", "A.cond A.start A.exec A.finish"},
        {"0", "A.cond A.start A.exec A.finish"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        ScopedTree tree(ChangeProperty(
            "scope", SpeakerEntry("Off", c.value), "",
            Node("BTTaskSelector", "inner", "", Action("A", ListenerEntry("Disabled", "Off")) + Action("B"))));
        ASSERT_TRUE(tree.loaded);
        ASSERT_TRUE(tree.built);
        EXPECT_EQ(tree.Tick(), c.calls);
        // A second tick enters the scope again and must give the same calls. Afterwards the agent
        // has no table, so the scope has put back the null it found.
        EXPECT_EQ(tree.Tick(), c.calls);
        EXPECT_EQ(tree.agent.GetLastStatus(), kBehaviourSuccess);
        EXPECT_EQ(tree.agent.GetSpeakerTable(), nullptr);
    }
}

// The outer scope speaks "Off" as true, but the inner scope puts its own table in force, so A sees
// that value only if a listener of the inner scope forwards it.
TEST(SpeakerScopeTest, OuterValuesReachAnInnerScopeOnlyWhenForwarded)
{
    struct Case
    {
        const char* what;
        std::string innerSpeakers;
        std::string innerListeners;
        // The entry that A's Disabled listens for; if the inner table lacks it, A keeps its stored
        // false and runs.
        std::string listenedName;
        const char* calls;
    };
    // Named after the state of A: when it is disabled the selector runs B, when enabled A succeeds
    // and B is not reached.
    const char* const disabled = "B.cond B.start B.exec B.finish";
    const char* const enabled = "A.cond A.start A.exec A.finish";
    // In the "Gone" cases the inner table holds "Gone" but no "Off", so only a listener for the
    // new name disables A. Where the inner speaker says "false" and "Off" is forwarded too, the
    // outer "true" wins.
    const Case cases[] = {
        {"not forwarded", SpeakerEntry("Unrelated", "1"), "", "Off", enabled},
        {"forwarded under its name", "", ListenerEntry("Off", "Off"), "Off", disabled},
        {"forwarded under another name, read by the old", "", ListenerEntry("Gone", "Off"), "Off", enabled},
        {"forwarded under another name, read by the new", "", ListenerEntry("Gone", "Off"), "Gone", disabled},
        {"forwarding overrides the inner speaker", SpeakerEntry("Off", "false"), ListenerEntry("Off", "Off"), "Off",
         disabled},
        {"inner speaker alone", SpeakerEntry("Off", "false"), "", "Off", enabled},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string leaves = Node("BTTaskSelector", "inner", "",
                                        Action("A", ListenerEntry("Disabled", c.listenedName)) + Action("B"));
        ScopedTree tree(
            ChangeProperty("outer", SpeakerEntry("Off", "true") + SpeakerEntry("Other", "x"), "",
                           ChangeProperty("innerScope", c.innerSpeakers, c.innerListeners, leaves)));
        ASSERT_TRUE(tree.loaded);
        ASSERT_TRUE(tree.built);
        EXPECT_EQ(tree.Tick(), c.calls);
        EXPECT_EQ(tree.agent.GetSpeakerTable(), nullptr);
    }
}

TEST(SpeakerScopeTest, ChoiceListsComeFromTheOwners)
{
    DynarraySafe<NameString> choices;
    BehaviourTreePropertyListener orphanListener;
    // A listener without an owner has no node to ask, so its property choices are the single name
    // "Error", while its listener names stay empty.
    orphanListener.GetPropertyValueChoices("Property", choices);
    EXPECT_EQ(Texts(choices), (std::vector<std::string>{"Error"}));
    choices.SetSize(0);
    orphanListener.GetPropertyValueChoices("Listener", choices);
    EXPECT_TRUE(choices.IsEmpty());

    BehaviourTreePropertySpeaker orphanSpeaker;
    orphanSpeaker.GetPropertyValueChoices("Listener", choices);
    EXPECT_EQ(Texts(choices), (std::vector<std::string>{"Error"}));

    // A listener offers its node's listenable inputs, most derived first.
    BTTaskRandomDecorator random;
    // The test keeps a plain pointer after handing the listener to the node, and does not delete
    // it.
    auto* listener = new BehaviourTreePropertyListener();
    ASSERT_TRUE(random.AddListener(listener));
    random.BindListeners();
    EXPECT_EQ(listener->GetOwnerNode(), &random);
    choices.SetSize(0);
    listener->GetPropertyValueChoices("Property", choices);
    EXPECT_EQ(Texts(choices), (std::vector<std::string>{"Probability", "Interrupted", "Disabled", "Weight"}));

    // A speaker offers the listener names used below its decorator.
    BTTaskChangePropertyDecorator scope;
    auto* speaker = new BehaviourTreePropertySpeaker();
    ASSERT_TRUE(scope.AddSpeaker(speaker));
    scope.BindListeners();
    EXPECT_EQ(speaker->GetOwnerDecorator(), &scope);
    // The scope has an owner but no child yet, so the answer is "Empty", distinct from the "Error"
    // of a speaker without an owner.
    choices.SetSize(0);
    speaker->GetPropertyValueChoices("Listener", choices);
    EXPECT_EQ(Texts(choices), (std::vector<std::string>{"Empty"}));

    auto* below = new BTTaskSelector();
    auto* first = new BTTaskTestAction();
    auto* firstListener = new BehaviourTreePropertyListener();
    firstListener->SetPropertyName("Disabled");
    firstListener->SetListenerName("Off");
    first->AddListener(firstListener);
    auto* second = new BTTaskTestAction();
    auto* secondListener = new BehaviourTreePropertyListener();
    secondListener->SetPropertyName("Weight");
    secondListener->SetListenerName("Bias");
    second->AddListener(secondListener);
    auto* repeat = new BehaviourTreePropertyListener();
    repeat->SetPropertyName("Interrupted");
    repeat->SetListenerName("Off");
    second->AddListener(repeat);
    ASSERT_TRUE(below->AddChild(first));
    ASSERT_TRUE(below->AddChild(second));
    ASSERT_TRUE(scope.AddChild(below));
    // The same speaker now finds names, so they are gathered when asked for. The three listeners
    // below use "Off", "Bias" and "Off" again; the repeat is listed once, in the order first met.
    choices.SetSize(0);
    speaker->GetPropertyValueChoices("Listener", choices);
    EXPECT_EQ(Texts(choices), (std::vector<std::string>{"Off", "Bias"}));
}
