#include "../flow/DelegateTestSupport.h"
#include "app/game/Game.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonTimeline.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "rendercore/RenderTaskStream.h"
#include "scene/entities/Entity.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"
#include "ui/UIFlags.h"
#include "ui/UIProperties.h"
#include "ui/UIScreen.h"
#include "ui/actions/UIAction.h"
#include "ui/elements/UITextBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

// The in-game HUD screen over the sample's "UI/GameUI": health bars and
// action-icon markers built from its sub-recipes and following their
// entities, the HUD tree searched by name, and the "Game" state that keeps
// the screen on the game's screen stack.
namespace ingamescreentest
{
class InGameScreen : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        m_screen = new DravonUIScreenInGame();
        m_watch = m_screen;
    }
    void TearDown() override
    {
        if (DravonUIScreenInGame* screen = m_watch.Get())
            screen->Release();
        RenderTaskStream::FlushTasks(true);
        BuiltDataFixture::TearDown();
    }

    // An entity standing at (2, 0, 1) whose local box reaches 1.5 up (z)
    // and, turned or not, as far to the sides.
    static std::unique_ptr<Entity> NewEntityAt(const Vector& position)
    {
        auto entity = std::make_unique<Entity>();
        entity->SetLocalBoundingBox(
            BoundingBox4{Vector(-0.5f, -0.5f, 0.0f, 1.0f), Vector(0.5f, 0.5f, 1.5f, 1.0f)});
        entity->SetGlobalPosition(position);
        return entity;
    }
    // The tracking record of `element`, or null.
    const EntityTrackingRecord* RecordOf(const UIElement* element) const
    {
        for (const EntityTrackingRecord& record : m_screen->GetTrackingRecords())
        {
            if (record.element.Get() == element)
                return &record;
        }
        return nullptr;
    }
    static i32 ShownButtonCount(UIElement* active)
    {
        i32 shown = 0;
        for (UIElement* child = active->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        {
            if (child->IsUIButton() && child->IsVisibleFlag())
                ++shown;
        }
        return shown;
    }

    DravonUIScreenInGame* m_screen = nullptr;
    SafePointer<DravonUIScreenInGame> m_watch;
    LogCapture m_log;
};

TEST_F(InGameScreen, AHealthBarStandsOnTheTopOfItsEntityAndGoesWithIt)
{
    auto entity = NewEntityAt(Vector(2.0f, 0.0f, 1.0f, 1.0f));
    UIElement* bar = m_screen->CreateHealthBar(entity.get());
    ASSERT_NE(bar, nullptr) << m_log.All();
    SafePointer<UIElement> watch(bar);
    EXPECT_EQ(bar->GetName(), NameString("HPBar"));
    EXPECT_EQ(bar->GetParent(), m_screen->GetContentContainer());
    EXPECT_TRUE(bar->IsVisibleFlag());
    EXPECT_NE(bar->FindElementByName("BarElement"), nullptr);
    EXPECT_NE(bar->FindElementByName("HP"), nullptr);

    const EntityTrackingRecord* record = RecordOf(bar);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->offset, Vector(0.0f, 0.0f, 1.5f, 0.0f)) << "the box's top above the position";
    EXPECT_EQ(record->flags, UIScreen::kTrackHideWithEntity);

    // The entity goes: the next frame's tracking takes the bar away.
    entity.reset();
    m_screen->UpdateEntityTracking(Matrix::ONE, Matrix::ONE);
    EXPECT_EQ(watch.Get(), nullptr);
    EXPECT_EQ(m_log.Count("ecipe ["), 0) << m_log.All();
}

TEST_F(InGameScreen, TheDebugShelterLinesAreFoundHiddenAndShowTheirProperty)
{
    UIElement* debug = m_screen->FindHUDElement("DebugShelter");
    ASSERT_NE(debug, nullptr) << m_log.All();
    EXPECT_FALSE(debug->IsVisibleFlag()) << "shown only by the shelter's debug print";
    auto* text = dynamic_cast<UITextBase*>(debug);
    ASSERT_NE(text, nullptr);
    EXPECT_GE(GetUIProperties().GetListenerCount(NameString("Debug_ShelterParams")), 1);
    EXPECT_EQ(m_screen->FindHUDElement("NoSuchElement"), nullptr);
    EXPECT_EQ(m_screen->FindHUDElement(nullptr), nullptr);
    EXPECT_EQ(m_log.Count("UI property"), 0) << "the project names the property: " << m_log.All();
}

TEST_F(InGameScreen, IndicatorsAreCopiesOfTheHiddenHUDPatternsFollowingTheirEntity)
{
    auto entity = NewEntityAt(Vector(2.0f, 0.0f, 1.0f, 1.0f));
    for (const char* name :
         {DravonUIScreenInGame::kSightIndicatorName, DravonUIScreenInGame::kHearingIndicatorName})
    {
        SCOPED_TRACE(name);
        UIElement* pattern = m_screen->FindHUDElement(name);
        ASSERT_NE(pattern, nullptr) << m_log.All();
        EXPECT_FALSE(pattern->IsVisibleFlag());

        UIElement* indicator = m_screen->CreateIndicator(name, entity.get());
        ASSERT_NE(indicator, nullptr) << m_log.All();
        EXPECT_NE(indicator, pattern);
        EXPECT_EQ(indicator->GetName(), NameString(name));
        EXPECT_EQ(indicator->GetParent(), m_screen->GetContentContainer());
        EXPECT_TRUE(indicator->IsVisibleFlag());
        EXPECT_NE(indicator->FindElementByName("Mark"), nullptr);
        const EntityTrackingRecord* record = RecordOf(indicator);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->offset, Vector(0.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_EQ(record->flags, 0);
        indicator->Release();
    }
    EXPECT_EQ(m_screen->CreateIndicator(DravonUIScreenInGame::kSightIndicatorName, nullptr), nullptr);
    EXPECT_EQ(m_screen->CreateIndicator("NoSuchIndicator", entity.get()), nullptr);
}

TEST_F(InGameScreen, TheHUDRefreshesTheGameCallsAreRecorded)
{
    // The game's tests record the stand-ins' calls throughout.
    ClearGameSystemCalls();
    m_screen->UpdateTemperature();
    m_screen->UpdateWeaponButton(nullptr);
    const Dynarray<const char*>& calls = GetGameSystemCalls();
    ASSERT_EQ(calls.Size(), 2);
    EXPECT_STREQ(calls[0], "DravonUIScreenInGame::UpdateTemperature");
    EXPECT_STREQ(calls[1], "DravonUIScreenInGame::UpdateWeaponButton");
    ClearGameSystemCalls();
}

TEST_F(InGameScreen, AMissingRecipeLeavesTheScreenWithoutBarsMarkersOrHUD)
{
    struct Case
    {
        const char* recipe;
        const char* logged;
    };
    // A template that does not exist, and one without the sub-recipes.
    const Case cases[] = {{"UI/NoSuchRecipe", "Recipe [UI/NoSuchRecipe] not found"}, {"UI/MessagePlate", ""}};
    auto entity = NewEntityAt(Vector(0.0f, 0.0f, 0.0f, 1.0f));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.recipe);
        auto* screen = new DravonUIScreenInGame(c.recipe);
        EXPECT_EQ(screen->GetContentContainer(), nullptr);
        EXPECT_EQ(screen->FindHUDElement("DebugShelter"), nullptr);
        EXPECT_EQ(screen->CreateHealthBar(entity.get()), nullptr);
        EXPECT_EQ(screen->CreateActionButtons(entity.get(), Vector(0.0f, 0.0f, 1.0f, 1.0f), 2), nullptr);
        EXPECT_EQ(screen->GetTrackingRecords().Size(), 0);
        if (c.logged[0] != '\0')
            EXPECT_GE(m_log.Count(c.logged), 1) << m_log.All();
        screen->Release();
    }
}

TEST_F(InGameScreen, ItIsBuiltWithItsEffectsHiddenAndItsPatternsLetGo)
{
    ASSERT_NE(m_screen->GetContentContainer(), nullptr) << m_log.All();
    UIElement* buttons = m_screen->GetActionButtonContainer();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->GetParent(), m_screen->GetContentContainer());
    EXPECT_TRUE(m_screen->GetContentContainer()->IsVisibleFlag()) << "what the game hangs on it shows";

    for (const char* hidden :
         {"FadeEffect", "BLUREFFECT", "FadeEffectContentDay", "SAVE", "FadeEffectContentCommon",
          "PauseElement", "CrouchButtonElement", "SELECTED", "TEXT_PARENT"})
    {
        UIElement* element = m_screen->FindHUDElement(hidden);
        ASSERT_NE(element, nullptr) << hidden;
        EXPECT_FALSE(element->IsVisibleFlag()) << hidden;
    }
    // The patterns only serve as recipes: released once the screen is built.
    for (const char* pattern : {"ItemActionButtonParent", "CROSSHAIR"})
        EXPECT_EQ(m_screen->FindHUDElement(pattern), nullptr) << pattern;
    UIElement* cursor = m_screen->FindHUDElement("CursorElement");
    ASSERT_NE(cursor, nullptr);
    EXPECT_NE(cursor->GetFlags() & UIFLAG_FOLLOWMOUSE, 0u);
    EXPECT_FALSE(DravonUIScreenInGame::IsStatsViewOn());
    EXPECT_EQ(m_log.Count("ecipe ["), 0) << m_log.All();
    EXPECT_EQ(m_log.Count("out of range"), 0) << "every action on a channel the element has: " << m_log.All();
}

TEST_F(InGameScreen, ActionButtonsAreLaidOutInCentredRowsByTheKindOfEntity)
{
    struct Case
    {
        const char* name;
        bool character;
        i32 count;
        // The buttons' places, row by row.
        std::vector<std::pair<float, float>> places;
        float backgroundWidth; // 0: no background
    };
    // Items: 40-wide buttons 4 apart, two a row; characters: 48-wide
    // buttons side by side, ten a row, over a background widened by a
    // button pitch for each button after the first.
    const Case cases[] = {
        {"one item button", false, 1, {{0.0f, 0.0f}}, 0.0f},
        {"five item buttons",
         false,
         5,
         {{-22.0f, 0.0f}, {22.0f, 0.0f}, {-22.0f, -44.0f}, {22.0f, -44.0f}, {0.0f, -88.0f}},
         0.0f},
        {"five character buttons",
         true,
         5,
         {{-96.0f, 0.0f}, {-48.0f, 0.0f}, {0.0f, 0.0f}, {48.0f, 0.0f}, {96.0f, 0.0f}},
         56.0f + 4.0f * 48.0f},
        {"twelve character buttons",
         true,
         12,
         {{-216.0f, 0.0f},
          {-168.0f, 0.0f},
          {-120.0f, 0.0f},
          {-72.0f, 0.0f},
          {-24.0f, 0.0f},
          {24.0f, 0.0f},
          {72.0f, 0.0f},
          {120.0f, 0.0f},
          {168.0f, 0.0f},
          {216.0f, 0.0f},
          {-24.0f, -48.0f},
          {24.0f, -48.0f}},
         56.0f + 11.0f * 48.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto entity = std::make_unique<DravonGameEntity>();
        if (c.character)
            entity->AddTag(NameString("DeadChildCare"));
        UIElement* group =
            m_screen->CreateActionButtons(entity.get(), Vector(0.1f, 0.2f, 0.3f, 0.0f), c.count);
        ASSERT_NE(group, nullptr) << m_log.All();
        EXPECT_EQ(group->GetParent(), m_screen->GetActionButtonContainer());
        UIElement* inactive = group->FindChild(NameString("INACTIVE"));
        UIElement* active = group->FindChild(NameString("ACTIVE"));
        ASSERT_NE(inactive, nullptr);
        ASSERT_NE(active, nullptr);
        EXPECT_EQ(inactive->GetNextSibling(), active) << "no child of the pattern is left";
        EXPECT_EQ(group->GetFirstChild(), inactive);

        RenderTaskStream::FlushTasks(true);
        std::vector<std::pair<float, float>> places;
        for (UIElement* child = active->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        {
            if (child->IsUIButton())
                places.emplace_back(child->RenderState().position.x, child->RenderState().position.y);
        }
        EXPECT_EQ(places, c.places);
        UIElement* background = active->FindChild(NameString("BG"));
        EXPECT_EQ(background != nullptr, c.backgroundWidth > 0.0f);
        if (background != nullptr)
        {
            EXPECT_FLOAT_EQ(background->RenderState().size.x, c.backgroundWidth);
            EXPECT_FLOAT_EQ(-background->RenderState().anchor.x, c.backgroundWidth * 0.5f)
                << "stored negated";
        }

        const EntityTrackingRecord* record = RecordOf(group);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->flags, UIScreen::kTrackSurviveEntityDeath | UIScreen::kTrackHideWithEntity);
        EXPECT_EQ(record->offset, Vector(0.1f, 0.2f, c.character ? 2.3f : 0.3f, 0.0f));
        group->Release();
    }
    auto entity = std::make_unique<DravonGameEntity>();
    EXPECT_EQ(m_screen->CreateActionButtons(entity.get(), Vector(0.0f, 0.0f, 0.0f, 0.0f), 0), nullptr);
    EXPECT_EQ(m_screen->CreateActionButtons(nullptr, Vector(0.0f, 0.0f, 0.0f, 0.0f), 2), nullptr);
    EXPECT_EQ(m_log.Count("must be a UIButton"), 0) << m_log.All();
}

TEST_F(InGameScreen, AGroupsStateLivesInBits28And29AndChangesOnlyWhenItDiffers)
{
    auto entity = std::make_unique<DravonGameEntity>();
    UIElement* group = m_screen->CreateActionButtons(entity.get(), Vector(0.0f, 0.0f, 0.0f, 0.0f), 2);
    ASSERT_NE(group, nullptr);
    group->SetUserValue(DravonUIScreenInGame::kNearestActionIconGroupValue | 0x5u);

    struct Step
    {
        u32 state;
        bool changed;
        bool activeShown;
        bool inactiveShown;
    };
    const Step steps[] = {{1, true, true, false},  {1, false, true, false}, {2, true, false, true},
                          {3, true, false, false}, {0, true, false, false}, {0, false, false, false}};
    for (const Step& step : steps)
    {
        SCOPED_TRACE("state " + std::to_string(step.state));
        EXPECT_EQ(m_screen->SetActionButtonState(group, step.state), step.changed);
        EXPECT_EQ(DravonUIScreenInGame::GetActionButtonState(*group), step.state);
        EXPECT_EQ(group->GetUserValue() & ~DravonUIScreenInGame::kActionButtonStateMask,
                  DravonUIScreenInGame::kNearestActionIconGroupValue | 0x5u)
            << "the other bits stay";
        EXPECT_EQ(group->FindChild(NameString("ACTIVE"))->IsVisibleFlag(), step.activeShown);
        EXPECT_EQ(group->FindChild(NameString("INACTIVE"))->IsVisibleFlag(), step.inactiveShown);
    }
    // Only groups of the screen's container have a state.
    UIElement* active = group->FindChild(NameString("ACTIVE"));
    EXPECT_FALSE(m_screen->SetActionButtonState(active, 1));
    EXPECT_FALSE(m_screen->SetActionButtonState(nullptr, 1));
    group->Release();
}

TEST_F(InGameScreen, AStandaloneMessageGoesAfterItsTimeOnTheGameplayClockOnly)
{
    GameTimer& gameplay = GetGame().GetGameplayTimer();
    gameplay.ResetTime(Time());
    auto entity = NewEntityAt(Vector(0.0f, 0.0f, 0.0f, 1.0f));
    m_screen->ShowStandaloneMessage("Hello", entity.get(), 2.0f, false);
    ASSERT_EQ(m_screen->GetStandaloneMessageCount(), 1) << m_log.All();

    gameplay.Tick(1.5f);
    m_screen->Tick(0.0f);
    EXPECT_EQ(m_screen->GetStandaloneMessageCount(), 1);
    // Paused, the gameplay clock stands still however long the game runs.
    gameplay.Pause(true);
    for (int i = 0; i < 10; ++i)
    {
        gameplay.Tick(1.0f);
        m_screen->Tick(0.0f);
    }
    EXPECT_EQ(m_screen->GetStandaloneMessageCount(), 1);
    gameplay.Pause(false);
    gameplay.Tick(0.5f);
    m_screen->Tick(0.0f);
    EXPECT_EQ(m_screen->GetStandaloneMessageCount(), 0) << "gone on the first update after 2 s";

    // One released by someone else leaves the list too.
    m_screen->ShowStandaloneMessage("UI/GameUI/Paused", entity.get(), 10.0f, true);
    ASSERT_EQ(m_screen->GetStandaloneMessageCount(), 1);
    UIElement* message = m_screen->GetLastChild();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetName(), NameString("StandaloneMessage"));
    message->Release();
    m_screen->Tick(0.0f);
    EXPECT_EQ(m_screen->GetStandaloneMessageCount(), 0);
    gameplay.ResetTime(Time());
}

TEST_F(InGameScreen, TheDayCardCalledEveryFrameBlinksChangesTheDayAndCompletes)
{
    DravonUIScreenInGame::ResetDayNumberStep();
    DravonGlobalState& campaign = GetDravonGlobalState();
    campaign.SetCurrentDay(4);
    campaign.GetGameSetup().GetTimeline().m_majorEvents.Free();
    UIElement* eventTitle = m_screen->FindHUDElement("Title");
    ASSERT_NE(eventTitle, nullptr);
    ASSERT_TRUE(eventTitle->IsVisibleFlag());
    m_screen->ShowDayNumber(0.5f);
    EXPECT_TRUE(m_screen->FindHUDElement("FadeEffectContentDay")->IsVisibleFlag());
    EXPECT_FALSE(eventTitle->IsVisibleFlag()) << "no major event yet";
    UIElement* number = m_screen->FindHUDElement("FadeEffectMainDay");
    ASSERT_NE(number, nullptr);

    struct Change
    {
        int frame;
        bool shown;
        u32 day;
    };
    std::vector<Change> changes;
    bool shown = number->IsVisibleFlag();
    u32 day = campaign.GetCurrentDay();
    int completedAt = -1;
    // 60 frames a second from t = 0.
    for (int frame = 0; frame <= 400 && completedAt < 0; ++frame)
    {
        if (m_screen->DayNumberStep(static_cast<float>(frame) / 60.0f, 9))
            completedAt = frame;
        if (number->IsVisibleFlag() != shown || campaign.GetCurrentDay() != day)
        {
            shown = number->IsVisibleFlag();
            day = campaign.GetCurrentDay();
            changes.push_back({frame, shown, day});
        }
    }
    // Past 0.5, 0.75, 1.0: hidden, shown, hidden; past 3.25 shown with the
    // new day; past 4.75 hidden; shown again and done on the next call.
    const std::vector<std::tuple<int, bool, u32>> expected = {
        {31, false, 4}, {46, true, 4}, {61, false, 4}, {196, true, 9}, {286, false, 9}, {287, true, 9}};
    std::vector<std::tuple<int, bool, u32>> seen;
    for (const Change& change : changes)
        seen.emplace_back(change.frame, change.shown, change.day);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(completedAt, 287);
    EXPECT_EQ(DravonUIScreenInGame::GetDayNumberStep(), 0) << "ready for the next morning";
    auto* text = dynamic_cast<UITextBase*>(number);
    ASSERT_NE(text, nullptr);

    // A negative new day is the next day.
    for (int frame = 0; frame < 200; ++frame)
        m_screen->DayNumberStep(static_cast<float>(frame) / 60.0f, -1);
    EXPECT_EQ(campaign.GetCurrentDay(), 10u);
    DravonUIScreenInGame::ResetDayNumberStep();
}
TEST_F(InGameScreen, F1TogglesTheStatsViewForTheWholeGameUntilAScreenIsBuilt)
{
    delegatetest::ScriptedInput input;
    DravonGameDelegate& delegate = GetDravonGameDelegate();
    delegate.SetInput(&input);
    input.keyDown = DravonUIScreenInGame::kStatsViewKey;
    m_screen->Tick(0.0f);
    EXPECT_TRUE(DravonUIScreenInGame::IsStatsViewOn());
    input.keyDown = 0xFFFFFFFF;
    m_screen->Tick(0.0f);
    EXPECT_TRUE(DravonUIScreenInGame::IsStatsViewOn()) << "only a press toggles";
    input.keyDown = DravonUIScreenInGame::kStatsViewKey;
    m_screen->Tick(0.0f);
    EXPECT_FALSE(DravonUIScreenInGame::IsStatsViewOn());
    m_screen->Tick(0.0f);
    ASSERT_TRUE(DravonUIScreenInGame::IsStatsViewOn());
    delegate.SetInput(nullptr);

    auto* another = new DravonUIScreenInGame();
    EXPECT_FALSE(DravonUIScreenInGame::IsStatsViewOn()) << "off for each new screen";
    another->Release();
}
TEST_F(InGameScreen, ATitleBlendsOverAtMostThirtySecondsAndItsBandAtOnceWhenKept)
{
    UIElement* band = m_screen->FindHUDElement("TEXT_PARENT");
    auto* title = dynamic_cast<UITextBase*>(m_screen->FindHUDElement("TITLE"));
    ASSERT_NE(band, nullptr);
    ASSERT_NE(title, nullptr);
    struct Case
    {
        float seconds;
        bool keepBackground;
        float titleBlend;
        float bandBlend;
    };
    const Case cases[] = {{45.0f, false, 30.0f, 30.0f},
                          {2.0f, false, 2.0f, 2.0f},
                          {2.0f, true, 2.0f, 0.0f},
                          {-1.0f, false, 0.0f, 0.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.seconds) + (c.keepBackground ? " keeping the band" : ""));
        m_screen->ShowTitle(reinterpret_cast<const unichar*>(u"Day of the storm"), c.seconds,
                            c.keepBackground);
        EXPECT_TRUE(title->IsVisibleFlag());
        EXPECT_TRUE(band->IsVisibleFlag());
        RenderTaskStream::FlushTasks(true);
        ASSERT_NE(title->RenderState().actionHeads[0], nullptr);
        ASSERT_NE(band->RenderState().actionHeads[0], nullptr);
        EXPECT_FLOAT_EQ(title->RenderState().actionHeads[0]->GetDuration(), c.titleBlend);
        EXPECT_FLOAT_EQ(band->RenderState().actionHeads[0]->GetDuration(), c.bandBlend);
        m_screen->HideTitle(c.seconds);
        EXPECT_FALSE(band->IsVisibleFlag());
        RenderTaskStream::FlushTasks(true);
    }
    EXPECT_EQ(m_log.Count("out of range"), 0) << m_log.All();
}
TEST_F(InGameScreen, TheModesShowAndHideTheContentAndButtonsAndEndEverySpeechBox)
{
    UIElement* content = m_screen->GetContentContainer();
    UIElement* buttons = m_screen->GetActionButtonContainer();
    ASSERT_NE(content, nullptr);
    ASSERT_NE(buttons, nullptr);
    struct Case
    {
        const char* mode;
        void (DravonUIScreenInGame::*enter)();
        bool contentShown;
        bool buttonsShown;
        bool speechBoxesGo;
    };
    const Case cases[] = {
        {"content only", &DravonUIScreenInGame::ShowContentOnly, true, false, false},
        {"hidden gameplay", &DravonUIScreenInGame::HideGameplay, false, false, true},
        {"night", &DravonUIScreenInGame::EnterNightMode, true, false, true},
        {"day", &DravonUIScreenInGame::EnterDayMode, true, true, true},
    };
    auto entity = std::make_unique<DravonGameEntity>();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        // A speech box deep in the content, and an element that is none.
        auto* holder = new UIElement();
        content->AddChild(holder);
        auto* speech = new UIElement();
        speech->RaiseExtraFlag(0x8, false);
        holder->AddChild(speech);
        SafePointer<UIElement> speechAlive(speech);
        UIElement* group = m_screen->CreateActionButtons(entity.get(), Vector(0.0f, 0.0f, 0.0f, 0.0f), 1);
        ASSERT_NE(group, nullptr);
        SafePointer<UIElement> groupAlive(group);

        (m_screen->*c.enter)();
        EXPECT_EQ(content->IsVisibleFlag(), c.contentShown);
        if (c.buttonsShown)
            EXPECT_TRUE(buttons->IsVisibleFlag());
        else if (c.contentShown && !c.speechBoxesGo)
            EXPECT_FALSE(buttons->IsVisibleFlag());
        EXPECT_EQ(speech->IsVisibleFlag(), !c.speechBoxesGo);
        EXPECT_TRUE(holder->IsVisibleFlag()) << "only the speech box goes";
        // Hiding the gameplay and the day's rebuild empty the buttons.
        const bool emptied =
            c.enter == &DravonUIScreenInGame::HideGameplay || c.enter == &DravonUIScreenInGame::EnterDayMode;
        RenderTaskStream::FlushTasks(true);
        EXPECT_EQ(groupAlive.Get() == nullptr, emptied);
        if (UIElement* left = groupAlive.Get())
            left->Release();
        holder->Release();
        RenderTaskStream::FlushTasks(true);
    }
}

TEST_F(InGameScreen, TheStaminaBarCrosshairAndInstantActionComeFromTheirRecipes)
{
    auto entity = NewEntityAt(Vector(0.0f, 0.0f, 0.0f, 1.0f));
    UIElement* stamina = m_screen->CreateStaminaBar(entity.get());
    ASSERT_NE(stamina, nullptr) << m_log.All();
    EXPECT_EQ(stamina->GetName(), NameString("StaminaBar"));
    EXPECT_EQ(stamina->GetParent(), m_screen->GetContentContainer());
    ASSERT_NE(RecordOf(stamina), nullptr);
    EXPECT_EQ(RecordOf(stamina)->flags, UIScreen::kTrackHideWithEntity);

    UIElement* wrapper = m_screen->CreateCrosshair();
    ASSERT_NE(wrapper, nullptr) << m_log.All();
    EXPECT_EQ(wrapper->GetParent(), m_screen->GetContentContainer());
    ASSERT_NE(wrapper->GetFirstChild(), nullptr);
    EXPECT_TRUE(wrapper->GetFirstChild()->IsUIButton());
    EXPECT_EQ(wrapper->GetFirstChild()->GetName(), NameString("CROSSHAIR"));

    DravonInstantActionElements prompt;
    EXPECT_EQ(&m_screen->CreateInstantActionElement(prompt), &prompt);
    ASSERT_NE(prompt.element.Get(), nullptr) << m_log.All();
    EXPECT_EQ(prompt.element->GetParent(), m_screen->GetContentRoot());
    for (const SafePointer<UIElement>* part :
         {&prompt.button, &prompt.mainText, &prompt.additionalText, &prompt.additionalText2,
          &prompt.additionalText3, &prompt.progressBar, &prompt.bar})
    {
        ASSERT_NE(part->Get(), nullptr);
        EXPECT_TRUE(part->Get()->IsDescendantOf(prompt.element.Get()));
    }
    EXPECT_EQ(prompt.bar->GetParent(), prompt.progressBar.Get());
    EXPECT_EQ(m_log.Count("ecipe ["), 0) << m_log.All();
}
} // namespace ingamescreentest
