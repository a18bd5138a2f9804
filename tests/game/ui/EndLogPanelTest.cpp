// The end log: the close lock, the photographs' layout on a seeded
// generator, the scroll speed with its fallback, and the character
// summary's sentences by diary entry kind.
#include "game/ui/EndScreensFixture.h"

#include "../../ui/UIRenderSideHelpers.h"
#include "game/characters/DravonBioLogRecords.h"
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/config/DravonDiaryConfig.h"
#include "game/config/DravonGraphicsConfig.h"
#include "game/story/entries/DravonDiaryDwellerEntries.h"
#include "game/story/entries/DravonDiaryTraumaEntries.h"
#include "game/ui/menus/DravonUIPanelEndLogParams.h"
#include "ui/elements/UITextBase.h"

#include <memory>
#include <utility>
#include <vector>

using namespace endscreens;

namespace
{
// The shared generator's draw, replayed.
struct MwcReplay
{
    // Each half keeps its 16-bit value in the low bits and the carry of the last multiplication in
    // the high bits, so a replay must start from the very seeds given to SeedRandomMWC.
    u32 z;
    u32 w;
    // Advances both halves and joins them, wrapping at 32 bits. From seeds 12345 and 67890, z
    // becomes 456382305 and w becomes 42372001, which gives 3655830433. One call stands for one
    // draw of the code under test, so calls must follow its order exactly.
    u32 Next()
    {
        z = 36969u * (z & 0xFFFFu) + (z >> 16);
        w = 18000u * (w & 0xFFFFu) + (w >> 16);
        return (z << 16) + w;
    }
};
} // namespace

// Adds to the base fixture a backup of the two scroll speed settings, which sit in a shared
// configuration object and would otherwise carry over from one test to the next.
class EndLogPanel : public EndScreens
{
protected:
    void SetUp() override
    {
        EndScreens::SetUp();
        m_savedVelocity = GetDravonDiaryConfig().m_endLogVelocity;
        // Copied entry by entry into a separate vector, because SetTimelineVelocity frees the
        // configuration's own list.
        for (const DravonKeyValueNameStringInt& entry : GetDravonDiaryConfig().m_endLogVelocityPerTimeline)
            m_savedPerTimeline.emplace_back(entry.m_key, entry.m_value);
        // EnterEnding only creates the state and makes it current. The start step is run here for
        // each test, and a test that calls Restart has to run it again itself.
        m_ending->OnStart();
    }
    void TearDown() override
    {
        // Restoring here rather than at the end of a test body means it also happens after a
        // failed ASSERT, which leaves the body early.
        GetDravonDiaryConfig().m_endLogVelocity = m_savedVelocity;
        DynarraySafe<DravonKeyValueNameStringInt>& list = GetDravonDiaryConfig().m_endLogVelocityPerTimeline;
        list.Free();
        // With nothing saved the size becomes zero and the loop below does not run.
        list.SetSize(static_cast<i32>(m_savedPerTimeline.size()));
        for (i32 i = 0; i < list.Size(); ++i)
        {
            list[i].m_key = m_savedPerTimeline[static_cast<size_t>(i)].first;
            list[i].m_value = m_savedPerTimeline[static_cast<size_t>(i)].second;
        }
        EndScreens::TearDown();
    }
    // Opens the log through the game delegate and expects it to be active at once, without a tick.
    // A failing ASSERT leaves only this helper, so the calling test still goes on.
    void OpenEndLog(bool diaryMode)
    {
        DravonUIPanelEndLogParams params;
        params.DiaryMode = diaryMode;
        GetDravonGameDelegate().OpenUIPanel(DravonUIPanelTheEnd::kEndLogPanel, &params, true);
        ASSERT_EQ(Active(), DravonUIPanelTheEnd::kEndLogPanel);
    }
    // Replaces the whole list with a single entry. Naming a timeline other than the one being
    // played is how a test makes the lookup miss.
    static void SetTimelineVelocity(const char* timeline, i32 velocity)
    {
        DynarraySafe<DravonKeyValueNameStringInt>& list = GetDravonDiaryConfig().m_endLogVelocityPerTimeline;
        list.Free();
        list.SetSize(1);
        list[0].m_key = NameString(timeline);
        list[0].m_value = velocity;
    }

    float m_savedVelocity = 0.0f;
    std::vector<std::pair<NameString, i32>> m_savedPerTimeline;
};

TEST_F(EndLogPanel, OkAndTheKeysCloseOnlyAfterFourAndAHalfSeconds)
{
    // The second pass reopens the log from the end panel that the first pass returned to, so it
    // also shows that the lock starts afresh with each opening.
    for (const bool diaryMode : {false, true})
    {
        SCOPED_TRACE(diaryMode ? "diary" : "summary");
        OpenEndLog(diaryMode);
        EXPECT_EQ(EndLog()->GetSlide()->IsVisibleFlag(), diaryMode)
            << "the photographs show in diary mode only";
        EXPECT_EQ(EndLog()->GetSummary()->IsVisibleFlag(), !diaryMode);
        // Seventeen ticks of 0.25 seconds. The tick after the two close attempts brings the clock
        // to 4.5 seconds, where the log must still be open; the next one takes it to 4.75, past
        // the lock.
        Run(4.25f);
        Click(DravonUIPanelEndLog::kOkButton);
        // The second way to close, tried along with the button so that both are shown to respect
        // the lock.
        EndLog()->CloseWhenAllowed();
        Tick();
        EXPECT_EQ(Active(), DravonUIPanelTheEnd::kEndLogPanel) << "locked for the first 4.5 seconds";
        Tick();
        Click(DravonUIPanelEndLog::kOkButton);
        Tick();
        EXPECT_EQ(Active(), DravonGameStateEnding::kTheEndPanel) << "OK closes it afterwards";
    }
}

TEST_F(EndLogPanel, PhotographsAlternateSidesWithTheirJitterTiltAndSpacing)
{
    OpenEndLog(true);
    DravonUIPanelEndLog& log = *EndLog();
    ASSERT_GT(log.GetEntryWidth(), 0.0f) << "sizes from the recipe";
    ASSERT_GT(log.GetSlideHeight(), 0.0f);
    // Owns the entries, while the list passed to the layout holds bare pointers to them. It has to
    // outlive the layout call.
    std::vector<std::unique_ptr<DravonDiaryEntry>> owned;
    DynarraySafe<const DravonDiaryEntry*> entries;
    for (int i = 0; i < 8; ++i)
    {
        owned.push_back(std::make_unique<DravonDiaryEntry>());
        owned.back()->m_day = static_cast<u32>(i + 1);
        entries.Add(owned.back().get());
    }
    // Seeded after the panel is open, so that draws made while opening cannot shift the sequence.
    // The replay below starts from the same pair.
    SeedRandomMWC(12345u, 67890u);
    // Removes what opening the log may have put on the slide, so the walk below meets only the
    // eight photographs laid out here.
    log.GetSlide()->DeleteChildren();
    log.LayoutDiaryEntries(entries);
    // Positions are read from the render-side state, so the queued updates have to be carried out
    // first.
    RenderTaskStream::FlushTasks(true);

    MwcReplay replay{12345u, 67890u};
    float cursor = log.GetSlideHeight() + DravonUIPanelEndLog::kSlideStartMargin;
    const float middle = log.GetSlideWidth() * 0.5f;
    int index = 0;
    for (UIElement* photo = log.GetSlide()->GetFirstChild(); photo != nullptr;
         photo = photo->GetNextSibling())
    {
        SCOPED_TRACE(index);
        const bool left = index % 2 == 0;
        // Two draws per photograph, jitter before tilt; swapping these lines would break every
        // expectation after them. Jitter runs from 50 to 69 and tilt from 5 to 14. The first
        // photograph draws 3655830433 and 676702934, giving a jitter of 63 and a tilt of 9, shown
        // as -9 because it is on the left.
        const float jitter = static_cast<float>(replay.Next() % 20 + 50);
        const float tilt = static_cast<float>(replay.Next() % 10 + 5);
        // The jitter is the gap to the middle line. A left photograph's position is its left edge,
        // so its width is subtracted too.
        const float x = left ? middle - log.GetEntryWidth() - jitter : middle + jitter;
        uitest::RunOnRenderThread(
            [&]
            {
                EXPECT_FLOAT_EQ(photo->RenderState().position.x, x);
                EXPECT_FLOAT_EQ(photo->RenderState().position.y, cursor);
                UIElement* rotation = photo->FindElementByName(DravonUIPanelEndLog::kRotationElement);
                ASSERT_NE(rotation, nullptr);
                EXPECT_FLOAT_EQ(rotation->RenderState().rotation.z, left ? -tilt : tilt);
            });
        // A left photograph advances the cursor by 10 less than its height and a right one by 10
        // more, so a pair takes exactly two heights and the eight take eight.
        cursor += left ? log.GetEntryHeight() - 10.0f : log.GetEntryHeight() + 10.0f;
        ++index;
    }
    // Without this count the loop would pass on an empty slide.
    EXPECT_EQ(index, 8);
    EXPECT_FLOAT_EQ(log.GetLayoutCursor(), cursor);
    // The scroll covers the whole cursor distance, here at the default speed.
    EXPECT_FLOAT_EQ(log.GetRemainingScrollTime(), cursor / DravonUIPanelEndLog::kDefaultVelocity);

    // No entries: the cursor stays below the slide.
    log.LayoutDiaryEntries(DynarraySafe<const DravonDiaryEntry*>());
    // The cursor starts over with each layout instead of continuing below the eight earlier
    // photographs.
    EXPECT_FLOAT_EQ(log.GetLayoutCursor(), log.GetSlideHeight() + DravonUIPanelEndLog::kSlideStartMargin);
}

// A listed timeline replaces the configured speed outright, the result is cut to a whole number,
// and anything below one becomes 70. So 37.9 gives 37 and 0.5 gives 70, while a listed 0 gives 70
// and does not fall back to the configured 37.9.
TEST_F(EndLogPanel, TheScrollSpeedIsTheTimelinesElseTheConfiguredOneAndNeverZero)
{
    struct VelocityCase
    {
        const char* name;
        float configured;
        const char* listedTimeline;
        i32 listed;
        float expected;
    };
    const VelocityCase cases[] = {
        {"the configuration's default", 70.0f, "OtherWar", 10, 70.0f},
        {"configured, truncated", 37.9f, "OtherWar", 10, 37.0f},
        {"the timeline's own", 37.9f, kPlainWar, 55, 55.0f},
        {"the timeline's zero", 37.9f, kPlainWar, 0, 70.0f},
        {"a negative timeline speed", 37.9f, kPlainWar, -20, 70.0f},
        {"configured below one", 0.5f, "OtherWar", 10, 70.0f},
        {"configured negative", -3.0f, "OtherWar", 10, 70.0f},
    };
    for (const VelocityCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        GetDravonDiaryConfig().m_endLogVelocity = c.configured;
        SetTimelineVelocity(c.listedTimeline, c.listed);
        EXPECT_FLOAT_EQ(DravonUIPanelEndLog::GetEndLogVelocity(NameString(kPlainWar)), c.expected);
    }

    // The slide moves at that speed and the log closes when its time is up,
    // after the fade two seconds before.
    GetDravonDiaryConfig().m_endLogVelocity = 0.0f;
    // The list still holds the last case's "OtherWar" entry, which does not match the current
    // timeline, so the configured zero is what counts.
    OpenEndLog(true);
    // Read before the first tick. The diary was cleared in the set-up, so the distance is just the
    // slide's height plus the starting margin of 200.
    const float total = EndLog()->GetRemainingScrollTime();
    EXPECT_FLOAT_EQ(total, (EndLog()->GetSlideHeight() + 200.0f) / 70.0f) << "a zero speed scrolls at 70";
    Run(4.0f);
    // Sixteen ticks of 0.25 seconds at 70 a second move the slide by -280; the tolerance allows
    // for rounding built up over the steps.
    EXPECT_NEAR(EndLog()->GetSlideOffset(), -70.0f * 4.0f, 1e-3f);
    // Four seconds have already passed, so a limit of the full scroll time leaves that much slack.
    EXPECT_TRUE(RunUntilActive(DravonGameStateEnding::kTheEndPanel, total));
}

TEST_F(EndLogPanel, SummarySentencesFollowTheEntryKind)
{
    // Each text gets its own key, so a result shows which setting it was taken from.
    DravonBioLogSettingsEntry settings;
    settings.m_endLogDeathLocalizedText = NameString("Death");
    settings.m_endLogSuicideLocalizedText = NameString("Suicide");
    settings.m_endLogLeftLocalizedText = NameString("Left");
    settings.m_endLogChildLeftLocalizedText = NameString("ChildLeft");

    // These entries share one class and differ only in their description, which is what selects
    // the sentence.
    auto trauma = [](const char* name)
    {
        auto entry = std::make_unique<DravonDiaryEntryTraumaEffect>();
        entry->m_description = NameString(name);
        return std::unique_ptr<DravonDiaryEntry>(std::move(entry));
    };
    auto angry = [](bool runAway)
    {
        auto entry = std::make_unique<DravonDiaryEntryDwellerAngry>();
        entry->m_runAway = runAway;
        return std::unique_ptr<DravonDiaryEntry>(std::move(entry));
    };
    auto robbed = std::make_unique<DravonDiaryEntryTraumaDwellerLeftShelter>();
    // One item is enough to tell this entry from the plain departure in the table; both must give
    // the same sentence.
    robbed->m_items.Add(DravonSimpleItemListEntry());
    auto warEnded = std::make_unique<DravonDiaryEntryWarEnded>();
    warEnded->m_ending = NameString("Endings/SurvivedQuietly");
    auto special = std::make_unique<DravonDiarySpecialDwellerEnding>();
    special->m_ending = NameString("Endings/WentToTheRiver");

    // The table owns its entries through unique_ptr, so cases are moved in and can only be visited
    // by reference.
    struct KeyCase
    {
        const char* name;
        std::unique_ptr<DravonDiaryEntry> entry;
        const char* key;
        bool dead;
    };
    KeyCase cases[] = {
        {"died", std::make_unique<DravonDiaryEntryDwellerDied>(), "Death", true},
        {"suicide", trauma("Suicide"), "Suicide", true},
        {"left", trauma("LeftShelter"), "Left", false},
        {"left robbing, trauma", trauma("LeftAndRobbedShelter"), "Left", false},
        {"left shelter", std::make_unique<DravonDiaryEntryTraumaDwellerLeftShelter>(), "Left", false},
        {"left robbing", std::move(robbed), "Left", false},
        {"child left", trauma("ChildLeft"), "ChildLeft", false},
        {"protector left", trauma("ProtectorLeft"), "ChildLeft", false},
        {"another trauma", trauma("Insomnia"), "", true},
        {"ran away", angry(true), "Left", false},
        {"only angry", angry(false), "", false},
        {"war ended", std::move(warEnded), "Endings/SurvivedQuietly", false},
        {"special ending", std::move(special), "Endings/WentToTheRiver", false},
        {"a history stamp", std::make_unique<DravonDiaryEntryDwellerHistory>(), "", false},
    };
    for (const KeyCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both functions are static and work from the entry and the settings alone, so no panel is
        // opened. The portrait is checked apart from the sentence because they can disagree:
        // "Insomnia" has no sentence but still shows the dead portrait.
        EXPECT_STREQ(DravonUIPanelEndLog::GetSummaryTextKey(*c.entry, settings).c_str(), c.key);
        EXPECT_EQ(DravonUIPanelEndLog::ShowsDeadPortrait(*c.entry), c.dead);
    }
}

TEST_F(EndLogPanel, TheSummaryShowsOneModulePerEndingWithTheSamplesSentences)
{
    ASSERT_TRUE(GetDravonEmotionalInfluenceConfig().Load()) << "the sample's biography settings";
    DravonPersonalInfo guard;
    guard.m_name = NameString("Jonas");
    guard.m_bioLogID = NameString("SampleGuard");
    // The diary entries below refer to their dweller by this identifier, so each character needs
    // one of its own before being added.
    guard.m_characterGUID.Generate();
    GetDravonDiary().AddCharacter(guard);
    DravonPersonalInfo stranger;
    stranger.m_name = NameString("Nobody");
    // This character is given no biography identifier, which is what leaves its module without a
    // sentence.
    stranger.m_characterGUID.Generate();
    GetDravonDiary().AddCharacter(stranger);

    DravonDiaryEntryDwellerDied died;
    died.m_dwellerGuid = guard.m_characterGUID;
    DravonDiaryEntryDwellerDied unknown;
    unknown.m_dwellerGuid = stranger.m_characterGUID;
    DynarraySafe<DravonDiaryEntry*> endings;
    endings.Add(&died);
    endings.Add(&unknown);

    OpenEndLog(false);
    EXPECT_FALSE(EndLog()->GetSlide()->IsVisibleFlag()) << "summary mode hides the photographs";
    // Seeded right before the layout for the same reason as with the photographs; the replay below
    // must begin at the first module's draw.
    SeedRandomMWC(2024u, 1944u);
    EndLog()->LayoutCharacterSummary(endings);
    RenderTaskStream::FlushTasks(true);
    UIElement* layout = EndLog()->GetSummary()->FindElementByName(DravonUIPanelEndLog::kLayoutElement);
    ASSERT_NE(layout, nullptr);
    // The row is centred on the page (1280 wide, modules 240 wide), and each
    // module's content pushed left (even) or right (odd) by a draw.
    uitest::RunOnRenderThread([&] { EXPECT_FLOAT_EQ(layout->RenderState().position.x, 640.0f - 240.0f); });
    MwcReplay replay{2024u, 1944u};
    std::vector<std::string> keys;
    int index = 0;
    for (UIElement* module = layout->GetFirstChild(); module != nullptr;
         module = module->GetNextSibling(), ++index)
    {
        // One draw per module, giving 10 to 59 around a base of 20. These seeds give 40 and then
        // 29, so the first content sits at 20 - 40 = -20 and the second at 20 + 29 = 49.
        const float shift = static_cast<float>(replay.Next() % 50 + 10);
        UIElement* content = module->FindElementByName(DravonUIPanelEndLog::kContentElement);
        ASSERT_NE(content, nullptr);
        uitest::RunOnRenderThread(
            [&]
            { EXPECT_FLOAT_EQ(content->RenderState().position.x, 20.0f + (index % 2 ? shift : -shift)); });
        UIElement* text = module->FindElementByName(DravonUIPanelEndLog::kDescriptionElement);
        ASSERT_NE(text, nullptr);
        // The static_cast below is unchecked, so the element's kind has to be confirmed first.
        ASSERT_TRUE(text->IsUITextBase());
        keys.emplace_back(static_cast<UITextBase*>(text)->GetTextKey().c_str());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"BioLog/SampleGuard/Death", ""}))
        << "a dweller without biography settings gets no sentence";
    // Undoes the Load at the top, so later tests do not find these biography settings in the
    // shared configuration.
    GetDravonEmotionalInfluenceConfig().Reset();
}

TEST_F(EndLogPanel, ThePhotoFilterFollowsItsColourEnvelopeAndGoesWithThePanel)
{
    DravonGraphicsConfig& graphics = GetDravonGraphicsConfig();
    const NameString saved = graphics.m_photoEffectEndLogEnvelope;
    graphics.m_photoEffectEndLogEnvelope = NameString("GFX/EndLogTint");
    // The fixture entered the state before the envelope name was changed, so a new stay is needed
    // for the name to take effect.
    Restart();
    m_ending->OnStart();
    // A SafePointer is used because the entity is looked at again after the panel is gone, when it
    // must read as null.
    SafePointer<ColorEnvelopeEntity> tint(EndLog()->GetPhotoFilterEntity());
    ASSERT_NE(tint.Get(), nullptr) << "made from the sample's colour envelope";
    OpenEndLog(true);
    Vector expected;
    // Sampled ahead of the tick, so the element is compared with the colour from before that
    // frame's clock step.
    tint->GetLinearColor(expected);
    Tick();
    RenderTaskStream::FlushTasks(true);
    UIElement* filter =
        EndLog()->GetRootElement()->FindElementByName(DravonUIPanelEndLog::kPhotoFilterElement);
    ASSERT_NE(filter, nullptr);
    uitest::RunOnRenderThread(
        [&]
        {
            EXPECT_FLOAT_EQ(filter->RenderState().color.x, expected.x);
            EXPECT_FLOAT_EQ(filter->RenderState().color.w, expected.w);
        });
    EXPECT_GT(tint->GetPlaybackState().m_time, 0.0f) << "the envelope moves on with the clock";

    // Deletes the state along with its panels. EndLog() goes through the state, so it cannot be
    // called again until EnterEnding has made a new one.
    LeaveEnding();
    EXPECT_EQ(tint.Get(), nullptr) << "destroyed with the end log";

    // A template of another kind gives no filter entity.
    graphics.m_photoEffectEndLogEnvelope = NameString("Shelter/Smoke");
    EnterEnding();
    EXPECT_EQ(EndLog()->GetPhotoFilterEntity(), nullptr);
    // The fixture does not restore this setting, so the test puts it back itself.
    graphics.m_photoEffectEndLogEnvelope = saved;
}
