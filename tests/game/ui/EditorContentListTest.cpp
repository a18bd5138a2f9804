// The content lists' shared selection step: every other button unselected,
// and the "ENABLED" look reaching the button alone, or its children too,
// with all of the preset's values or only the listed ones, as each panel
// asks.
#include "core/weak/SafePointer.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/editors/DravonUIEditorContentList.h"
#include "rendercore/RenderTaskStream.h"
#include "ui/UIElement.h"
#include "ui/recipes/UIElementPreset.h"
#include "ui/recipes/UIElementRecipe.h"

#include <gtest/gtest.h>

#include <vector>

namespace editorcontentlisttest
{
class EditorContentList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DravonScene::DestroyRunning();
        // "ENABLED" hides what it reaches, but lists no value: only an
        // application with every value shows it.
        auto* preset = new UIElementPreset();
        preset->m_id.Set("ENABLED");
        preset->m_hidden = true;
        m_recipe.GetPresets().Add(preset);
        BuildList();
    }
    void TearDown() override
    {
        ReleaseList();
        RenderTaskStream::FlushTasks(true);
    }

    // A new list of three selected buttons, each with one child.
    void BuildList()
    {
        ReleaseList();
        m_list = new UIElement();
        m_watch = m_list;
        for (int i = 0; i < 3; ++i)
        {
            UIElement* button = AddWithRecipe(m_list);
            button->SetTriState(true);
            button->SetSelect(true);
            AddWithRecipe(button);
        }
    }
    void ReleaseList()
    {
        if (UIElement* list = m_watch.Get())
            list->Release();
        m_list = nullptr;
    }

    UIElement* AddWithRecipe(UIElement* parent)
    {
        auto* element = new UIElement();
        element->SetRecipe(&m_recipe, nullptr);
        parent->AddChild(element);
        return element;
    }

    UIElementRecipe m_recipe;
    UIElement* m_list = nullptr;
    SafePointer<UIElement> m_watch;
};

struct ReleaseCase
{
    const char* label;
    ListButtonRelease release;
    bool othersHidden;
    bool theirChildrenHidden;
};

TEST_F(EditorContentList, OtherButtonsAreUnselectedAndTakeTheLookTheirPanelAsks)
{
    const std::vector<ReleaseCase> cases = {
        {"unselected only (the load dialog)", {}, false, false},
        {"the button alone (the modding centre's marks keep their look)",
         {.removeActions = true, .enabledPreset = true},
         true,
         false},
        {"the button and its children (the translations)",
         {.removeActions = true, .enabledPreset = true, .descendants = true},
         true,
         true},
        {"the children too without removing actions (the upload)",
         {.enabledPreset = true, .descendants = true},
         true,
         true},
        {"only the listed values (the workshop select)",
         {.removeActions = true, .enabledPreset = true, .descendants = true, .allProperties = false},
         false,
         false},
    };
    for (const ReleaseCase& each : cases)
    {
        SCOPED_TRACE(each.label);
        BuildList();
        UIElement* kept = m_list->GetFirstChild()->GetNextSibling();
        UnselectOtherListButtons(m_list, kept, each.release);
        for (UIElement* button = m_list->GetFirstChild(); button != nullptr;
             button = button->GetNextSibling())
        {
            const bool isKept = button == kept;
            EXPECT_EQ(button->IsSelectedFlag(), isKept);
            EXPECT_EQ(button->IsVisibleFlag(), isKept || !each.othersHidden);
            EXPECT_EQ(button->GetFirstChild()->IsVisibleFlag(), isKept || !each.theirChildrenHidden);
        }
    }
}

TEST_F(EditorContentList, NullListOrKeptButtonAreSafe)
{
    UnselectOtherListButtons(nullptr, nullptr, {.enabledPreset = true});
    // Without a button to keep, every button lets go.
    UnselectOtherListButtons(m_list, nullptr);
    for (UIElement* button = m_list->GetFirstChild(); button != nullptr; button = button->GetNextSibling())
        EXPECT_FALSE(button->IsSelectedFlag());
    EXPECT_EQ(CreateContentListButton(nullptr), nullptr);
    RelayoutContentList(nullptr);
    // A list that is no layout is left as it is.
    RelayoutContentList(m_list);
    RefreshScrollPane(m_list);
}
} // namespace editorcontentlisttest
