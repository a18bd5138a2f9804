// The editors' shared operations: the panel screen's active text input, the
// shoulder-button hints of slider rows and the copying of location pairs.
#include "RecordingPanelScreen.h"

#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"
#include "game/config/DravonKeyValueNameString.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/editors/DravonUIEditorSupport.h"
#include "rendercore/RenderTaskStream.h"
#include "ui/UIElement.h"
#include "ui/elements/UIUniTextInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace editorsupporttest
{
class EditorSupport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DravonScene::DestroyRunning();
        m_screen = new BarePanelScreen();
        m_watch = m_screen;
    }
    void TearDown() override
    {
        if (DravonUIScreenWithPanels* screen = m_watch.Get())
            screen->Release();
        RenderTaskStream::FlushTasks(true);
    }

    UIUniTextInput* AddInput()
    {
        auto* input = new UIUniTextInput();
        m_screen->AddChild(input);
        input->CreateDefaultCursor();
        return input;
    }
    static bool Editing(const UIUniTextInput* input)
    {
        return input->IsInputActive() && input->GetCaret() != nullptr && input->GetCaret()->IsVisibleFlag();
    }

    UIElement* Add(UIElement* parent, const char* name)
    {
        auto* element = new UIElement();
        if (name != nullptr)
            element->SetName(name);
        parent->AddChild(element);
        return element;
    }

    DravonUIScreenWithPanels* m_screen = nullptr;
    SafePointer<DravonUIScreenWithPanels> m_watch;
};

TEST_F(EditorSupport, TheActiveTextInputBeginsOnSettingRestartsAndOnlyClearsOnNull)
{
    UIUniTextInput* first = AddInput();
    UIUniTextInput* second = AddInput();
    ASSERT_FALSE(Editing(first));

    m_screen->SetActiveTextInput(first);
    EXPECT_EQ(m_screen->GetActiveTextInput(), first);
    EXPECT_TRUE(Editing(first));

    // The same input again begins again, also after its input was ended.
    first->EndInput();
    m_screen->SetActiveTextInput(first);
    EXPECT_TRUE(Editing(first));

    // Another takes over; ending the old one is the caller's business.
    m_screen->SetActiveTextInput(second);
    EXPECT_EQ(m_screen->GetActiveTextInput(), second);
    EXPECT_TRUE(Editing(second));
    EXPECT_TRUE(Editing(first));

    m_screen->SetActiveTextInput(nullptr);
    EXPECT_EQ(m_screen->GetActiveTextInput(), nullptr);
    EXPECT_TRUE(Editing(second));
}

// One active input per screen: the one a panel set is the one the screen's
// own rules end (a press anywhere, a carriage return), and it is held
// weakly.
TEST_F(EditorSupport, TheInputAPanelSetIsTheScreensOwnAndHeldWeakly)
{
    UIUniTextInput* input = AddInput();
    m_screen->SetActiveTextInput(input);
    EXPECT_TRUE(m_screen->OnChar(13));
    EXPECT_EQ(m_screen->GetActiveTextInput(), nullptr);
    EXPECT_FALSE(input->IsInputActive());

    m_screen->SetActiveTextInput(input);
    m_screen->OnPointerDown(Vector(0.5f, 0.5f, 0.0f, 0.0f), 1, 1);
    EXPECT_EQ(m_screen->GetActiveTextInput(), nullptr);
    EXPECT_FALSE(input->IsInputActive());
    m_screen->OnPointerUp(Vector(0.5f, 0.5f, 0.0f, 0.0f), 1, 1);

    m_screen->SetActiveTextInput(input);
    input->Release();
    EXPECT_EQ(m_screen->GetActiveTextInput(), nullptr);
}

// Visibility of every child of the arrows, in tree order, as "1" or "0".
std::string Shown(const std::vector<UIElement*>& elements)
{
    std::string shown;
    for (const UIElement* element : elements)
        shown += element->IsVisibleFlag() ? '1' : '0';
    return shown;
}

TEST_F(EditorSupport, SliderHintsFollowTheFlagInsideTheNamedRowsOnly)
{
    // ROOT
    //   SLIDER          BUTTON_RIGHT {RB, "", ICON}   BOX / BUTTON_LEFT {LB, ""}
    //   SLIDER          BUTTON_RIGHT {RB, ""}
    //   OTHER_ROW       BUTTON_RIGHT {RB, ""}          (not a slider)
    UIElement* root = Add(m_screen, "ROOT");
    std::vector<UIElement*> inside;
    std::vector<UIElement*> outside;
    const auto addArrow =
        [&](UIElement* parent, const char* name, const char* hint, bool extra, std::vector<UIElement*>& into)
    {
        UIElement* arrow = Add(parent, name);
        into.push_back(Add(arrow, hint));
        into.push_back(Add(arrow, nullptr));
        if (extra)
            into.push_back(Add(arrow, "ICON"));
    };
    UIElement* first = Add(root, "SLIDER");
    addArrow(first, "BUTTON_RIGHT", "RB", true, inside);
    addArrow(Add(first, "BOX"), "BUTTON_LEFT", "LB", false, inside);
    addArrow(Add(root, "SLIDER"), "BUTTON_RIGHT", "RB", false, inside);
    addArrow(Add(root, "OTHER_ROW"), "BUTTON_RIGHT", "RB", false, outside);

    struct Case
    {
        const char* what;
        bool gamepad;
        const char* name;
        const char* inside;
        const char* outside;
    };
    // Order inside: RB, arrow, ICON, LB, arrow, RB, arrow.
    const Case cases[] = {
        {"gamepad: shoulder hints", true, "SLIDER", "1011010", "11"},
        {"mouse: plain arrows", false, "SLIDER", "0110101", "11"},
        {"a name no element has", true, "NO_SUCH_ROW", "0110101", "11"},
        {"an arrow's own name: only its descendants", true, "BUTTON_RIGHT", "0110101", "11"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ShowSliderButtonHints(c.gamepad, root, c.name);
        EXPECT_EQ(Shown(inside), c.inside);
        EXPECT_EQ(Shown(outside), c.outside);
    }
    ShowSliderButtonHints(true, nullptr, "SLIDER");
}

DravonKeyValueNameString Pair(const char* key, const char* value)
{
    DravonKeyValueNameString pair;
    pair.m_key.Set(key);
    pair.m_value.Set(value);
    return pair;
}

TEST(EditorSupportPairs, LocationPairsAreAppendedInOrderAfterTheExistingOnes)
{
    DynarraySafe<DravonKeyValueNameString> destination;
    destination.Add(Pair("Square", "Night"));
    DynarraySafe<DravonKeyValueNameString> source;
    source.Add(Pair("Warehouse", "Flooded"));
    source.Add(Pair("Ruins", nullptr));
    ASSERT_TRUE(AppendKeyValueNameStrings(destination, source));
    const DravonKeyValueNameString expected[] = {Pair("Square", "Night"), Pair("Warehouse", "Flooded"),
                                                 Pair("Ruins", nullptr)};
    ASSERT_EQ(destination.Size(), 3);
    for (i32 i = 0; i < 3; ++i)
        EXPECT_TRUE(destination[i] == expected[i]) << i;

    // Copies: the source may change or go afterwards.
    source[0].m_value.Set("Dry");
    source.Free();
    EXPECT_STREQ(destination[1].m_value.c_str(), "Flooded");

    ASSERT_TRUE(AppendKeyValueNameStrings(destination, destination));
    ASSERT_EQ(destination.Size(), 6);
    EXPECT_TRUE(destination[3] == expected[0]);
    EXPECT_TRUE(destination[5] == expected[2]);
}
} // namespace editorsupporttest
