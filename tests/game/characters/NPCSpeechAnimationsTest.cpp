/*
 * Plays short conversations through the fixture and compares what the owner and the user are then
 * asked to play. The table-driven test turns each row into a configuration with its own id,
 * attaches and starts it, then updates it once per second so that each update opens one line, and
 * compares the logged texts. The second test reads the raw requests: their drawn names, pivots and
 * fixed fields.
 */
#include "NPCSpeechLinesFixture.h"
#include "core/random/RandomMWC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The talk animations a conversation's lines send to the two characters:
// named animations and presets, the owner's do-not-override switch, and
// the resets that end a previous line's animation.
namespace
{
using npcspeechlines::NPCSpeechLinesTest;
using Events = std::vector<std::string>;

struct AnimatedLine
{
    // When true the owner speaks and the user listens; when false the two names below change
    // sides.
    bool byOwner;
    const char* speaker;
    const char* listener;
};

// Rows fill the fields by position, so their order here is part of the table. `plays` needs one
// list for each line, empty for a line that plays nothing.
struct AnimationCase
{
    const char* what;
    std::vector<AnimatedLine> lines;
    // What each line plays, in order.
    std::vector<Events> plays;
    bool ownerDoNotOverride = false;
    // The listener's default comes before the speaker's: a row ending in "Nod", "Talk" makes the
    // listener nod.
    const char* defaultListener = "";
    const char* defaultSpeaker = "";
};

class NPCSpeechAnimationsTest : public NPCSpeechLinesTest
{
protected:
    void SetUp() override
    {
        NPCSpeechLinesTest::SetUp();
        // One animation each: a draw always gives it.
        AddPreset("Talk", {"Talk_A"});
        AddPreset("Nod", {"Nod_A"});
        AddPreset("Empty", {});
    }

    // The "plays" events of each line of `row`, said one per second.
    std::vector<Events> Play(const AnimationCase& row, i32 id)
    {
        DravonSpeechAnimationsPresetsConfig& presets = GetDravonSpeechesConfig().m_animationPresets;
        // Both defaults are written for every row, empty ones too, or a row would inherit those of
        // the row before it.
        presets.m_defaultListenerPreset = NameString(row.defaultListener);
        presets.m_defaultSpeakerPreset = NameString(row.defaultSpeaker);
        DravonNPCSpeechComponentConfig& config = MakeConfig(id, {});
        config.m_ownerDoNotOverrideAnims = row.ownerDoNotOverride;
        for (const AnimatedLine& spec : row.lines)
        {
            DravonSpeechDataEntry line = Line("Words", 1.0f, spec.byOwner);
            line.m_speakerAnimName = NameString(spec.speaker);
            line.m_listenerAnimName = NameString(spec.listener);
            config.m_dialogue.Add(line);
        }
        Attach(config);
        Start(id);
        std::vector<Events> plays;
        for (i32 i = 0; i < config.m_dialogue.Size(); ++i)
        {
            // Lines last one second, so the time i is the start of line i: 0 opens the first, 1
            // the second.
            Update(id, static_cast<float>(i));
            Events lineEvents;
            // Taking the events after each update keeps one line's requests out of the next line's
            // list.
            for (const std::string& event : TakeEvents())
                if (event.find(" plays ") != std::string::npos)
                    lineEvents.push_back(event);
            plays.push_back(lineEvents);
        }
        return plays;
    }
};

TEST_F(NPCSpeechAnimationsTest, EachLineSendsItsSpeakerListenerAndResetRequests)
{
    // In the texts "-" is a reset, which here goes to a listener without an animation of its own.
    // The owner's first reset row gives Listen, "-" and "-" again, since its reset counts as an
    // animation for the next line. The user's row gives Listen, "-" and nothing, since its reset
    // does not count. In the last row the user plays Talk_A only as a default; no line names an
    // animation for it, so no reset follows.
    const AnimationCase cases[] = {
        {"owner speaks, named animations",
         {{true, "Wave", "Listen"}},
         {{"owner plays Wave", "user plays Listen"}}},
        {"user speaks, named animations",
         {{false, "Wave", "Listen"}},
         {{"user plays Wave", "owner plays Listen"}}},
        {"presets draw their animation",
         {{true, "Talk", "Nod"}},
         {{"owner plays Talk_A", "user plays Nod_A"}}},
        {"unnamed: the default presets",
         {{false, "", ""}},
         {{"user plays Talk_A", "owner plays Nod_A"}},
         false,
         "Nod",
         "Talk"},
        {"unnamed without defaults: nothing", {{true, "", ""}}, {{}}},
        {"a preset without animations plays nothing", {{true, "Empty", "Empty"}}, {{}}},
        {"do not override: the owner's preset is not played",
         {{true, "Talk", "Nod"}},
         {{"user plays Nod_A"}},
         true},
        {"do not override: the owner's default is not played",
         {{false, "Wave", ""}},
         {{"user plays Wave"}},
         true,
         "Nod"},
        {"do not override: named for the owner is played",
         {{true, "Wave", ""}, {false, "", "Listen"}},
         {{"owner plays Wave"}, {"owner plays Listen"}},
         true},
        {"do not override: the owner's listener preset is not played",
         {{false, "Wave", "Nod"}},
         {{"user plays Wave"}},
         true},
        {"owner reset after its animation, and after its reset",
         {{false, "", "Listen"}, {false, "", ""}, {false, "", ""}},
         {{"owner plays Listen"}, {"owner plays -"}, {"owner plays -"}}},
        {"owner reset after it spoke animated",
         {{true, "Wave", ""}, {false, "", ""}},
         {{"owner plays Wave"}, {"owner plays -"}}},
        {"do not override blocks the owner's reset",
         {{true, "Wave", ""}, {false, "", ""}},
         {{"owner plays Wave"}, {}},
         true},
        {"no owner reset when the line before did not animate it",
         {{false, "", ""}, {false, "", ""}, {true, "Wave", ""}},
         {{}, {}, {"owner plays Wave"}}},
        {"user reset once: it does not mark the line",
         {{true, "", "Listen"}, {true, "", ""}, {true, "", ""}},
         {{"user plays Listen"}, {"user plays -"}, {}}},
        {"user reset after it spoke animated",
         {{false, "Wave", ""}, {true, "", ""}},
         {{"user plays Wave"}, {"user plays -"}}},
        {"no user reset when no line names a user animation",
         {{false, "", ""}, {true, "", ""}},
         {{"user plays Talk_A"}, {"owner plays Talk_A"}},
         false,
         "",
         "Talk"},
    };
    // A fresh id for each row, from 101 on, so that Start and Update address that row's
    // conversation alone.
    i32 id = 100;
    for (const AnimationCase& row : cases)
    {
        EXPECT_EQ(Play(row, ++id), row.plays) << row.what;
    }
}

TEST_F(NPCSpeechAnimationsTest, RequestsPlayAtOnceWithTheLinesPivotsAndDrawListenerFirst)
{
    AddPreset("Chat", {"Chat_A", "Chat_B", "Chat_C"});
    DravonNPCSpeechComponentConfig& config = MakeConfig(7, {});
    DravonSpeechDataEntry first = Line("Words", 1.0f, true);
    first.m_speakerAnimName = NameString("Chat");
    first.m_listenerAnimName = NameString("Chat");
    first.m_speakerPivotDriveDir = DravonSpeechDataEntry::kPivotDriveSightDir;
    first.m_listenerPivotDriveDir = DravonSpeechDataEntry::kPivotDriveReverseSightDir;
    config.m_dialogue.Add(first);
    config.m_dialogue.Add(Line("Words", 1.0f, true));
    Attach(config);
    Start(7);

    const char* const chat[] = {"Chat_A", "Chat_B", "Chat_C"};
    SeedRandomMWC(11, 23);
    // The expected picks are drawn first, listener before speaker. Seeding again just before the
    // update makes the component draw the same two numbers; any other draw in between would shift
    // them.
    const u32 listenerDraw = RandomMWC() % 3;
    const u32 speakerDraw = RandomMWC() % 3;
    SeedRandomMWC(11, 23);
    Update(7, 0.0f);
    ASSERT_EQ(m_log.animations.size(), 2u);
    // Requests are logged speaker first, although the listener's animation is drawn first.
    const DravonSimpleAnimationRequest& speaker = m_log.animations[0];
    const DravonSimpleAnimationRequest& listener = m_log.animations[1];
    EXPECT_EQ(speaker.Name, NameString(chat[speakerDraw]));
    EXPECT_EQ(listener.Name, NameString(chat[listenerDraw]));
    EXPECT_EQ(speaker.Pivot, 1);
    EXPECT_EQ(listener.Pivot, 2);
    for (const DravonSimpleAnimationRequest& request : m_log.animations)
    {
        EXPECT_EQ(request.Loop, 0);
        EXPECT_EQ(request.Accepted, 0);
        EXPECT_EQ(request.Duration, -1.0f);
        EXPECT_EQ(request.BlendTime, 0.0f);
        EXPECT_EQ(request.Drive, 0);
        EXPECT_EQ(request.StopRouteAfter, 0);
        EXPECT_EQ(request.Force, 1);
    }

    // The user's reset: empty, no pivot, played at once.
    m_log.animations.clear();
    // At one second the second line begins. The log was cleared, so a single request also means
    // that the owner, now speaking without an animation, gets no reset.
    Update(7, 1.0f);
    ASSERT_EQ(m_log.animations.size(), 1u);
    EXPECT_TRUE(m_log.animations[0].Name.IsEmpty());
    EXPECT_EQ(m_log.animations[0].Pivot, 0);
    EXPECT_EQ(m_log.animations[0].Force, 1);
    EXPECT_EQ(m_log.animations[0].Duration, -1.0f);
}
} // namespace
