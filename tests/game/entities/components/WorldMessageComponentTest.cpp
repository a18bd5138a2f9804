/*
 * Drives a world message component by hand: the gameplay timer is ticked and the update event sent
 * straight to the notice, so the steps up to its removal can be counted exactly. The canvas child
 * has to be in place before the component is attached, as the component builds its recipe on that
 * canvas and picks the text element from it. When its time is over, the component just asks the
 * scene for removal; the entity goes at the next UpdateScene. The timer and the main parameters
 * are global, so the fixture restores them after each test.
 */
#include "app/game/Game.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/components/DravonWorldMessageComponent.h"
#include "game/shelter/DravonScene.h"
#include "rendercore/RenderTaskStream.h"
#include "scene/InGameUIEntity.h"
#include "scene/entities/EntityConstants.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"
#include "ui/UIElement.h"
#include "ui/elements/UITextBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

// A world message over the sample data: the notice of "UI/GameUI" on the
// in-world canvas "UI/MessagePlate", its living time in "RoomWalkDuration"
// units of gameplay time, and what it does when a part is missing.
namespace worldmessagetest
{
class WorldMessage : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        m_scene = &DravonScene::StartNew();
        m_roomWalkDurationBefore = GetDravonMainParams().m_roomWalkDuration;
        m_timeBefore = Timer().GetGameTime();
    }
    // Gives back the changed globals, then empties the render queue before the base fixture tears
    // down. The new scene comes last and replaces the one the test filled.
    void TearDown() override
    {
        GetDravonMainParams().m_roomWalkDuration = m_roomWalkDurationBefore;
        Timer().ResetTime(m_timeBefore);
        RenderTaskStream::FlushTasks(true);
        BuiltDataFixture::TearDown();
        DravonScene::StartNew();
    }
    static GameTimer& Timer() { return GetGame().GetGameplayTimer(); }

    // The game entity "Notice" with the canvas "~MessagePlate" as its child
    // and a world message of `config` attached.
    DravonGameEntity* NewNotice(DravonWorldMessageConfig& config)
    {
        auto* notice = new DravonGameEntity();
        notice->SetName("Notice");
        notice->SetParent(Manager.GetRootEntity());
        // The canvas is created and named before the component is attached, because the component
        // finds it by that name and shows nothing without it. The config is the caller's object;
        // the tests have the scene remove the notice before that object goes out of scope.
        Entity* plate = Manager.CreateEntityInGame("UI/MessagePlate", notice, Matrix::ONE, 0);
        if (plate != nullptr)
            plate->SetName("~MessagePlate");
        notice->AddComponent(config.CreateComponent(0));
        return notice;
    }
    static DravonWorldMessageComponent* MessageOf(DravonGameEntity* notice)
    {
        // Looks at the first component alone, which is enough because a notice made here gets no
        // other. Null stands for no component as well as for one of another class.
        return notice->GetComponents().IsEmpty()
                   ? nullptr
                   : dynamic_cast<DravonWorldMessageComponent*>(notice->GetComponents()[0]);
    }
    // One game step of `seconds` for the notice.
    static void Step(DravonGameEntity* notice, float seconds)
    {
        // Time moves before the event, so the update already sees the new time. The scene itself
        // is not updated here, which leaves a requested removal visible as scheduled until the
        // test calls UpdateScene.
        Timer().Tick(seconds);
        notice->SendGameEvent(DRAVON_EVENT_UPDATE, nullptr, false);
    }
    static DravonWorldMessageConfig SampleConfig()
    {
        DravonWorldMessageConfig config;
        config.m_uiEntityName.Set("~MessagePlate");
        config.m_recipeName.Set("UI/GameUI");
        config.m_subRecipeName.Set("WorldMessage");
        config.m_messageElementName.Set("MessageText");
        return config;
    }

    DravonScene* m_scene = nullptr;
    float m_roomWalkDurationBefore = 1.0f;
    Time m_timeBefore;
    LogCapture m_log;
};

TEST_F(WorldMessage, TheSampleNoticeHangsOnItsCanvasWithItsTextEmptied)
{
    // The sample's own notice, made from its template and set up as the
    // running scene sets up what it spawns.
    Entity* made = Manager.CreateEntityInGame("Shelter/WorldMessage", nullptr, Matrix::ONE, 0);
    DravonGameEntity* notice = DravonGameEntity::From(made);
    ASSERT_NE(notice, nullptr) << m_log.All();
    m_scene->AddEntity(notice);

    auto* plate = dynamic_cast<InGameUIEntity*>(notice->GetChildByName("~MessagePlate"));
    ASSERT_NE(plate, nullptr);
    UIElement* tree = plate->GetUIElement();
    ASSERT_NE(tree, nullptr) << m_log.All();
    EXPECT_EQ(tree->GetName(), NameString("WorldMessage"));
    // The render side has taken every command: its state can be read.
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(tree->RenderState().position.x, 128.0f) << "the middle of the 256 by 64 canvas";
    EXPECT_EQ(tree->RenderState().position.y, 32.0f);
    EXPECT_EQ(plate->GetEdgeX(), 0.0f);
    EXPECT_EQ(plate->GetEdgeY(), 0.0f);
    EXPECT_NE(plate->GetFlags() & ENTITYFLAG_POSTFSE, 0u);

    DravonWorldMessageComponent* message = MessageOf(notice);
    ASSERT_NE(message, nullptr);
    auto* text = dynamic_cast<UIText*>(message->GetMessageElement());
    ASSERT_NE(text, nullptr);
    // The same pointer, not just an equal name: the component must hold the element of the tree
    // that hangs on this canvas.
    EXPECT_EQ(text, tree->FindElementByNameString(NameString("MessageText")));
    EXPECT_TRUE(text->GetTextKey().IsEmpty()) << "the recipe's key is cleared";
    EXPECT_TRUE(text->_GetRenderText().empty()) << "the message line starts empty";
    EXPECT_EQ(m_log.Count("World message"), 0) << m_log.All();
}

TEST_F(WorldMessage, LivesItsTimeInRoomWalkUnitsThenAsksForRemovalOnEveryUpdate)
{
    struct Case
    {
        float livingTime;
        float roomWalkDuration;
        // Steps of 0.5 s until the removal is asked for.
        int stepsToRemoval;
    };
    // The limit is living time times duration: 5 * 2 gives 10 s, which is 20 steps of 0.5 s. A
    // living time of 0 is used up at the first update, so it takes one step, not none. A duration
    // of 0 or -3 counts as 1, so 5 s take 10 steps.
    const Case cases[] = {
        {5.0f, 2.0f, 20}, // 10 s of gameplay time
        {0.0f, 2.0f, 1},
        {5.0f, 1.0f, 10},
        // No duration: plain gameplay seconds, never a division by zero.
        {5.0f, 0.0f, 10},
        {5.0f, -3.0f, 10},
    };
    for (const Case& testCase : cases)
    {
        SCOPED_TRACE("living time " + std::to_string(testCase.livingTime) + ", room walk " +
                     std::to_string(testCase.roomWalkDuration));
        GetDravonMainParams().m_roomWalkDuration = testCase.roomWalkDuration;
        DravonWorldMessageConfig config = SampleConfig();
        config.m_livingTime = testCase.livingTime;
        DravonGameEntity* notice = NewNotice(config);
        const SafePointer<DravonGameEntity> alive(notice);

        // Stops one step short: for 20 steps it runs 19 times, to 9.5 s, where no removal may be
        // asked for yet, and the step after the loop reaches 10 s. As 0.5 has an exact binary
        // form, these sums carry no rounding error. With one step to removal the loop does not
        // run.
        for (int step = 1; step < testCase.stepsToRemoval; ++step)
            Step(notice, 0.5f);
        EXPECT_FALSE(m_scene->IsScheduledForKill(notice));
        Step(notice, 0.5f);
        EXPECT_TRUE(m_scene->IsScheduledForKill(notice));
        EXPECT_TRUE(std::isfinite(MessageOf(notice)->GetElapsed()));

        Timer().Tick(0.5f);
        m_scene->UpdateScene();
        EXPECT_FALSE(alive) << "the scene removed it at its next update";
    }
}

TEST_F(WorldMessage, AsksAgainAfterTheRemovalWasHandledAndTheSceneRemovesOnce)
{
    DravonWorldMessageConfig config = SampleConfig();
    config.m_livingTime = 0.0f;
    DravonGameEntity* notice = NewNotice(config);
    const SafePointer<DravonGameEntity> alive(notice);
    // No time passes in either step, as an elapsed 0 already meets a living time of 0. The second
    // step asks for a removal that is already scheduled, which the scene has to accept without
    // removing twice.
    Step(notice, 0.0f);
    Step(notice, 0.0f);
    EXPECT_TRUE(m_scene->IsScheduledForKill(notice)) << "a paused step counts too: nothing is left to live";
    m_scene->UpdateScene();
    EXPECT_FALSE(alive);
    // No expectation follows: the test passes if a second update runs through with the notice
    // already gone.
    m_scene->UpdateScene();
}

TEST_F(WorldMessage, AMissingPartLogsOneWarningShowsNothingAndTheTimeStillRuns)
{
    struct Case
    {
        const char* name;
        const char* uiEntityName;
        const char* recipe;
        const char* subRecipe;
        const char* element;
        const char* warning;
    };
    // Each row spoils one link of the chain from child to recipe, sub-recipe and element, and
    // keeps the others right. "~Stand" does exist but is a crate, so that row tests the type of
    // the child rather than its name.
    const Case cases[] = {
        {"no such child", "~Nowhere", "UI/GameUI", "WorldMessage", "MessageText", "no in-world UI child"},
        {"a child that is no in-world UI", "~Stand", "UI/GameUI", "WorldMessage", "MessageText",
         "no in-world UI child"},
        {"no such recipe", "~MessagePlate", "UI/NoSuchLayout", "WorldMessage", "MessageText",
         "cannot be built"},
        {"no such sub-recipe", "~MessagePlate", "UI/GameUI", "NoSuchPart", "MessageText", "cannot be built"},
        {"no such element", "~MessagePlate", "UI/GameUI", "WorldMessage", "NoSuchLine", "has no element"},
    };
    for (const Case& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        m_log.Clear();
        GetDravonMainParams().m_roomWalkDuration = 1.0f;
        DravonWorldMessageConfig config;
        config.m_livingTime = 1.0f;
        config.m_uiEntityName.Set(testCase.uiEntityName);
        config.m_recipeName.Set(testCase.recipe);
        config.m_subRecipeName.Set(testCase.subRecipe);
        config.m_messageElementName.Set(testCase.element);

        // Built by hand instead of through NewNotice, because the second child must also be there
        // before the component is attached.
        auto* notice = new DravonGameEntity();
        notice->SetName("BrokenNotice");
        notice->SetParent(Manager.GetRootEntity());
        Entity* plate = Manager.CreateEntityInGame("UI/MessagePlate", notice, Matrix::ONE, 0);
        ASSERT_NE(plate, nullptr);
        plate->SetName("~MessagePlate");
        Entity* stand = Manager.CreateEntityInGame("Shelter/Crate", notice, Matrix::ONE, 0);
        ASSERT_NE(stand, nullptr);
        stand->SetName("~Stand");
        notice->AddComponent(config.CreateComponent(0));
        RenderTaskStream::FlushTasks(true);

        int warnings = 0;
        for (const LogCapture::Line& line : m_log.Lines())
            warnings += line.text.find("World message BrokenNotice") != std::string::npos ? 1 : 0;
        EXPECT_EQ(warnings, 1) << m_log.All();
        EXPECT_TRUE(m_log.Contains(testCase.warning)) << m_log.All();
        // Holds for the missing element too: its recipe and sub-recipe are the working ones, yet
        // no tree is left on the canvas.
        EXPECT_EQ(static_cast<InGameUIEntity*>(plate)->GetUIElement(), nullptr);
        EXPECT_EQ(MessageOf(notice)->GetMessageElement(), nullptr);

        // A living time of 1 at 1 s per unit ends after 1 s, so the first 0.5 s is too early and
        // the second reaches the limit.
        Step(notice, 0.5f);
        EXPECT_FALSE(m_scene->IsScheduledForKill(notice));
        Step(notice, 0.5f);
        EXPECT_TRUE(m_scene->IsScheduledForKill(notice)) << "the broken notice still goes";
        m_scene->UpdateScene();
    }
}
} // namespace worldmessagetest
