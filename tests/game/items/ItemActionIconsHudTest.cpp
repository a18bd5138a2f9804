// The action icon on the HUD's own recipe: the in-game screen over the
// sample's built "UI/GameUI" makes the button, the action finds its parts,
// the recipe offers every preset the icon asks for, and the presets of the
// bars show and hide them as the busy look comes and goes; the instant
// action button is a copy of the screen's prompt that follows its entity.
#include "../flow/DelegateTestSupport.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/items/VCDravonItemAction.h"
#include "game/script/GameScriptPackage.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "rendercore/RenderTaskStream.h"
#include "script/LuaWrapper.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"
#include "ui/UIElement.h"
#include "ui/elements/UITextBase.h"
#include "ui/recipes/UIElementPreset.h"
#include "ui/recipes/UIElementRecipe.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace item_action_icons_hud_test
{
// A game state whose in-game screen is the test's.
class IconScreenState : public DravonGameStateBase
{
public:
    IconScreenState() : DravonGameStateBase("IconHUDGame") {}
    DravonUIScreenInGame* GetInGameScreen() const override { return m_screen; }
    DravonUIScreenInGame* m_screen = nullptr;
};

std::string RenderedText(UIElement* element)
{
    RenderTaskStream::FlushTasks(true);
    auto* text = dynamic_cast<UIText*>(element);
    if (text == nullptr)
        return "<none>";
    std::string narrow;
    for (char16_t unit : text->_GetRenderText())
        narrow += static_cast<char>(unit);
    return narrow;
}

class ItemActionIconsHud : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        VCDravonItemAction::ForgetFailedHooks();
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        g_luaWrapper.RegisterClass(VCDravonItemAction::kRTTIClassName, nullptr);
        g_luaWrapper.RegisterClass("HudAction", VCDravonItemAction::kRTTIClassName);
        ASSERT_TRUE(g_luaWrapper.ExecuteString("function HudAction:IsEnabled(user) return true end"));
        m_screen = new DravonUIScreenInGame();
        m_watch = m_screen;
        m_state.m_screen = m_screen;
        m_item = std::make_unique<DravonItemEntity>();
        m_item->InitFromTemplate(&m_template, CompoundEntity::kCreationFlagNoParts);
    }
    void TearDown() override
    {
        m_item.reset();
        if (DravonUIScreenInGame* screen = m_watch.Get())
            screen->Release();
        RenderTaskStream::FlushTasks(true);
        g_luaWrapper.Close();
        VCDravonItemAction::ForgetFailedHooks();
        BuiltDataFixture::TearDown();
    }

    IconScreenState m_state;
    DravonUIScreenInGame* m_screen = nullptr;
    SafePointer<DravonUIScreenInGame> m_watch;
    DravonItemEntityTemplate m_template;
    std::unique_ptr<DravonItemEntity> m_item;
    LogCapture m_log;
};

TEST_F(ItemActionIconsHud, TheHudsButtonCarriesTheIconsPartsAndPresetsAndShowsItsBusyLook)
{
    UIElement* group = m_screen->CreateActionButtons(m_item.get(), Vector(0.0f, 0.0f, 0.0f, 0.0f), 1);
    ASSERT_NE(group, nullptr) << m_log.All();
    UIElement* active = group->FindElementByName("ACTIVE");
    ASSERT_NE(active, nullptr);
    UIElement* button = active->GetFirstChild();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->IsUIButton());
    for (const char* preset : {"ENABLED", "HIGHLIGHTED", "FLASH", "USE", "USEBLINK", "CLOSED WARNING"})
        EXPECT_NE(button->GetRecipe()->FindPreset(preset), nullptr) << preset;
    for (const char* part : {"PROGRESS", "PROGRESS_RED", "COUNT", "SubIcon", "SubIconCount", "PICK_CRAFT", "BG"})
    {
        UIElement* found = button->FindElementByName(part);
        ASSERT_NE(found, nullptr) << part;
        EXPECT_FALSE(found->IsVisibleFlag() && found->GetParent() == button) << part << " hidden until shown";
    }
    UIElement* bar = button->FindElementByName("PROGRESS");
    UIElement* redBar = button->FindElementByName("PROGRESS_RED");
    for (const char* preset : {"NOPROGRESS", "PROGRESS", "PROGRESS_RED", "PROGRESS_ROTATION"})
    {
        EXPECT_NE(bar->GetRecipe()->FindPreset(preset), nullptr) << preset;
        EXPECT_NE(redBar->GetRecipe()->FindPreset(preset), nullptr) << preset;
    }

    VCDravonItemAction* action = m_item->AddAction("HudAction", Vector(0.0f, 0.0f, 0.0f, 0.0f));
    ASSERT_NE(action, nullptr);
    action->m_iconState = VCDravonItemAction::kIconStateEnabled;
    action->SetIconElement(button);
    action->SetCountTotal(5);
    action->SetCount(2, true);
    EXPECT_EQ(RenderedText(button->FindElementByName("COUNT")), "2/5");
    EXPECT_TRUE(button->FindElementByName("COUNT")->IsVisibleFlag());
    EXPECT_FALSE(bar->IsVisibleFlag());

    // In use: the button is busy (disabled, blinking its ambers) and the
    // green bar shows; the red one stays hidden.
    action->ShowProgressAnimation(false);
    EXPECT_FALSE(button->IsEnabledFlag());
    EXPECT_TRUE(bar->IsVisibleFlag());
    EXPECT_FALSE(redBar->IsVisibleFlag());
    action->m_showRedProgressBar = true;
    action->ShowProgressAnimation(true);
    EXPECT_FALSE(bar->IsVisibleFlag());
    EXPECT_TRUE(redBar->IsVisibleFlag());
    // Done: available again, without bars.
    action->HideProgressAnimation(false);
    EXPECT_TRUE(button->IsEnabledFlag());
    EXPECT_FALSE(bar->IsVisibleFlag());
    EXPECT_FALSE(redBar->IsVisibleFlag());
    EXPECT_EQ(m_log.Count("ecipe ["), 0) << m_log.All();
}

TEST_F(ItemActionIconsHud, AnInstantActionButtonIsACopyOfTheScreensPromptThatFollowsItsEntity)
{
    // Without a running game screen there is nothing to copy.
    EXPECT_EQ(VCDravonItemAction::CreateInstantActionButton("Run", "now", m_item.get()), nullptr);

    delegatetest::ScopedCurrentState current(&m_state);
    EXPECT_EQ(VCDravonItemAction::CreateInstantActionButton("Run", "now", nullptr), nullptr);
    UIElement* button = VCDravonItemAction::CreateInstantActionButton("Run", nullptr, m_item.get());
    ASSERT_NE(button, nullptr) << m_log.All();
    const SafePointer<UIElement> watch(button);
    EXPECT_NE(button, m_screen->FindHUDElement("InstantActionElement"));
    EXPECT_EQ(RenderedText(button->FindElementByName("MainText")), "Run");
    EXPECT_EQ(RenderedText(button->FindElementByName("AdditionalText")), "");
    bool tracked = false;
    for (const EntityTrackingRecord& record : m_screen->GetTrackingRecords())
        tracked = tracked || record.element.Get() == button;
    EXPECT_TRUE(tracked);
    // The entity is not focused: the button follows it hidden.
    EXPECT_FALSE(button->IsVisibleFlag());

    VCDravonItemAction::DestroyInstantActionButton(button, m_item.get());
    RenderTaskStream::FlushTasks(true);
    EXPECT_TRUE(watch.Get() == nullptr || watch->IsReleased());
    for (const EntityTrackingRecord& record : m_screen->GetTrackingRecords())
        EXPECT_NE(record.element.Get(), button);
    // Destroying nothing, or again through a null entity, is harmless.
    VCDravonItemAction::DestroyInstantActionButton(nullptr, m_item.get());
}
} // namespace item_action_icons_hud_test
