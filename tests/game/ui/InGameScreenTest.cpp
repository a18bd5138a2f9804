#include "app/game/Game.h"
#include "game/flow/DravonGameStateGame.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "rendercore/RenderTaskStream.h"
#include "scene/entities/Entity.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"
#include "ui/UIProperties.h"
#include "ui/UIScreen.h"
#include "ui/elements/UITextBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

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

TEST_F(InGameScreen, TheHUDRefreshesItDoesNotDrawYetAreRecorded)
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

} // namespace ingamescreentest
