// The game's recipe-built screens over the sample data: the loading screen
// and the screen base take their recipe's tree as their content, and stay
// empty when the recipe cannot be built.
#include "game/ui/DravonUILoadingScreen.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "game/ui/panels/DravonUIScreen.h"
#include "rendercore/RenderTaskStream.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"
#include "ui/UIProperties.h"

#include <gtest/gtest.h>

namespace gamescreenstest
{
class GameScreens : public BuiltDataFixture
{
protected:
    void SetUp() override { BuildAndMount(testsupport::DataSourceDir()); }
    void TearDown() override
    {
        for (SafePointer<UIElement>& screen : m_screens)
        {
            if (UIElement* alive = screen.Get())
                alive->Release();
        }
        RenderTaskStream::FlushTasks(true);
        GetUIProperties().Clear();
        BuiltDataFixture::TearDown();
    }
    template <typename T> T* Keep(T* screen)
    {
        m_screens.push_back(SafePointer<UIElement>(screen));
        return screen;
    }
    static int ChildCount(const UIElement* element)
    {
        int count = 0;
        for (const UIElement* child = element->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
            ++count;
        return count;
    }

    std::vector<SafePointer<UIElement>> m_screens;
};

TEST_F(GameScreens, TheLoadingScreenShowsItsRecipeAsItsOnlyChild)
{
    auto* loading = Keep(new DravonUILoadingScreen());
    ASSERT_EQ(ChildCount(loading), 1);
    // The recipe built whole: a container of its one full-canvas element.
    UIElement* picture = loading->GetFirstChild()->FindChild(NameString("LoadingScreen"));
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(picture->FindChild(NameString("LoadingText")), nullptr);
}

TEST_F(GameScreens, TheScreenBaseKeepsItsRecipesTreeAsItsContent)
{
    auto* screen = Keep(new DravonUIScreen("UI/LoadingScreen"));
    ASSERT_NE(screen->GetContentRoot(), nullptr);
    EXPECT_NE(screen->GetContentRoot()->FindChild(NameString("LoadingScreen")), nullptr);
    EXPECT_EQ(screen->GetFirstChild(), screen->GetContentRoot());

    LogCapture log;
    auto* missing = Keep(new DravonUIScreen("UI/NoSuchScreen"));
    EXPECT_EQ(missing->GetContentRoot(), nullptr);
    EXPECT_EQ(ChildCount(missing), 0);

    // The HUD screen's content is its HUD tree.
    auto* hud = Keep(new DravonUIScreenInGame());
    ASSERT_NE(hud->GetContentRoot(), nullptr);
    EXPECT_EQ(hud->GetContentRoot()->GetName(), NameString("InGame"));
}
} // namespace gamescreenstest
