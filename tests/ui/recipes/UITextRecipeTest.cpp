// Text and text-input recipes: the element each constructs, the text steps
// as the element and its render side receive them, the character spacing by
// UI resolution, the property binding and the "Auto property" choices.
#include "reflection/config/ProjectConfig.h"
#include "rendercore/RenderTaskStream.h"
#include "support/LogCapture.h"
#include "ui/UIFlags.h"
#include "ui/UIProperties.h"
#include "ui/UIReferenceSize.h"
#include "ui/elements/UITextBase.h"
#include "ui/elements/UIUniTextInput.h"
#include "ui/recipes/UIElementRecipeKinds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace textrecipetest
{
class UITextRecipeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reference size is global and one test overwrites it, so it is saved here and put
        // back in TearDown to keep tests independent.
        savedWidth = UIReferenceSize::Width;
        savedHeight = UIReferenceSize::Height;
    }
    void TearDown() override
    {
        for (UIElement* element : elements)
            element->Release();
        // Runs the render work still queued for the released elements before the reference size
        // changes back.
        RenderTaskStream::FlushTasks(true);
        UIReferenceSize::Width = savedWidth;
        UIReferenceSize::Height = savedHeight;
    }
    // T is the element type the test expects. A mismatch is recorded and null is returned, so a
    // caller that needs the element must check it; the element itself is released in TearDown
    // either way.
    template <typename T = UITextBase>
    T* Build(UITextRecipe& recipe, UIProperties* properties = nullptr, u32 mode = 0)
    {
        UIElement* element = recipe.CreateUIElement();
        elements.push_back(element);
        recipe.ApplyToElement(element, properties, mode);
        RenderTaskStream::FlushTasks(true);
        T* typed = dynamic_cast<T*>(element);
        // A fatal assertion cannot be used in a function that returns a value, so this one only
        // records the failure.
        EXPECT_NE(typed, nullptr);
        return typed;
    }

    std::vector<UIElement*> elements;
    float savedWidth = 0.0f;
    float savedHeight = 0.0f;
    LogCapture log;
};

TEST_F(UITextRecipeTest, WrapTextChoosesATextBoxUnderTheSameClassName)
{
    UITextRecipe recipe;
    recipe.m_maxCharacterCount = 12;
    // Built before wrapping is turned on. The same recipe is then changed and built again, so the
    // difference comes from the recipe's settings alone.
    const UIText* single = Build<UIText>(recipe);
    ASSERT_NE(single, nullptr);
    EXPECT_FALSE(single->IsUITextBox());
    EXPECT_EQ(single->GetRenderMaxCharacters(), 12u);
    EXPECT_EQ(single->GetFlags() & UIFLAG_TEXTBOXOFTEXTRECIPE, 0u);
    EXPECT_TRUE(single->ScalesWithResolution());

    for (bool breakWords : {false, true})
    {
        SCOPED_TRACE(breakWords);
        recipe.m_wrapText = true;
        recipe.m_breakWords = breakWords;
        recipe.m_lineSpacing = 1.5f;
        const UITextBox* box = Build<UITextBox>(recipe);
        ASSERT_NE(box, nullptr);
        // The class name stays that of the plain text even though a text box was built; the flag
        // checked below is what tells the two apart.
        EXPECT_STREQ(recipe.GetElementClassName(), "UIText");
        EXPECT_TRUE(box->Wraps());
        EXPECT_EQ(box->BreaksWords(), breakWords);
        EXPECT_NE(box->GetFlags() & UIFLAG_TEXTBOXOFTEXTRECIPE, 0u);
        EXPECT_EQ(box->GetLineSpacingScale(), 1.5f);
    }
}

TEST_F(UITextRecipeTest, TextStepsGiveTheElementItsFontLookAndText)
{
    UITextRecipe recipe;
    recipe.m_fontSize = 14;
    recipe.m_outlineWidth = 2;
    recipe.m_horizontalAlignment = 2;
    recipe.m_verticalAlignment = 1;
    // The conversion shows only in the render text: "Hello" is drawn as "HELLO".
    recipe.m_upperCase = true;
    recipe.m_text.Set("Hello");
    recipe.m_supportFullCharacterSet = true;
    recipe.m_doNotReplace = true;
    recipe.m_debugBox = true;
    recipe.m_outlineColor = HDRColor(255, 0, 0, 255, 1.0f);
    recipe.m_bottomColor = HDRColor(0, 255, 0, 255, 1.0f);
    recipe.m_shadowPosition = Vector(2, 3, 0, 0);
    UIText* text = Build<UIText>(recipe);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetFontSize(), 14u);
    EXPECT_EQ(text->GetOutlineWidth(), 2u);
    EXPECT_TRUE(text->GetSupportFullCharacterSet());
    EXPECT_TRUE(text->GetDoNotReplaceFont());
    EXPECT_NE(text->GetFlags() & UIFLAG_DRAWDEBUGBOX, 0u);
    EXPECT_TRUE(text->GetTextKey().IsEmpty()) << "not localized: the text itself";
    const UITextRenderState& look = text->TextRenderState();
    EXPECT_EQ(look.horizontalAlignment, 2);
    EXPECT_EQ(look.verticalAlignment, 1);
    EXPECT_EQ(look.textConversion, UITEXTCONVERSION_UPPERCASE);
    EXPECT_EQ(text->_GetRenderText(), u"HELLO");
    // Channels of 0 and 255 at intensity 1 become exactly 0 and 1, so these colors can be compared
    // without a tolerance.
    EXPECT_EQ(look.outlineColor, Vector(1, 0, 0, 1));
    EXPECT_EQ(look.bottomColor, Vector(0, 1, 0, 1));
    EXPECT_EQ(look.shadowOffset, Vector(2, 3, 0, 0));

    // From here the same text field is taken as a key instead of as the text to show. The settings
    // switched off must also be gone from the new element.
    recipe.m_localized = true;
    recipe.m_upperCase = false;
    recipe.m_debugBox = false;
    recipe.m_text.Set("MENU_TITLE");
    const UIText* keyed = Build<UIText>(recipe);
    EXPECT_STREQ(keyed->GetTextKey().GetText(), "MENU_TITLE");
    EXPECT_EQ(keyed->TextRenderState().textConversion, 0);
    EXPECT_EQ(keyed->GetFlags() & UIFLAG_DRAWDEBUGBOX, 0u);
}

TEST_F(UITextRecipeTest, LowResolutionAddsTheSpacingOffsetWithinRange)
{
    struct Case
    {
        i32 spacing;
        i32 offset;
        float width;
        float height;
        i32 expected;
    };
    // The offset counts when the width is at most 640 or the height at most 480; one of the two is
    // enough, and 641x481 is already too large. The result is then limited to -1000..1000: 1990 +
    // 10 = 2000 gives 1000, and 2000 without any offset is limited too.
    const Case cases[] = {
        {5, 3, 640, 480, 8},        {5, 3, 1280, 720, 5},          {5, 3, 640, 720, 8},
        {5, 3, 1280, 480, 8},       {5, 3, 641, 481, 5},           {1990, 10, 640, 480, 1000},
        {2000, 0, 1280, 720, 1000}, {-1995, -10, 320, 240, -1000}, {-3, 3, 1280, 720, -3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.spacing) + "+" + std::to_string(c.offset) + " at " +
                     std::to_string(c.width) + "x" + std::to_string(c.height));
        // Set before Build, because the spacing is worked out while the recipe is applied.
        UIReferenceSize::Width = c.width;
        UIReferenceSize::Height = c.height;
        UITextRecipe recipe;
        recipe.m_characterSpacing = c.spacing;
        recipe.m_characterSpacingLowResOffset = c.offset;
        const UITextBase* text = Build(recipe);
        EXPECT_EQ(text->GetCharacterSpacing(), c.expected);
        // The element and its render side each keep the spacing, so both are compared.
        EXPECT_EQ(text->TextRenderState().characterSpacing, c.expected);
    }
}

TEST_F(UITextRecipeTest, AutoPropertyBindsOnlyANamedPropertyToAGivenBag)
{
    struct Case
    {
        const char* autoProperty;
        bool withBag;
        i32 listeners;
    };
    // A listener needs both a real name and a bag. "!None" is the list's entry for no property and
    // counts as unset, just like an empty name.
    const Case cases[] = {
        {"RecipeScore", true, 1},
        {"RecipeScore", false, 0},
        {"!None", true, 0},
        {"", true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.autoProperty) + (c.withBag ? " with a bag" : " without a bag"));
        UIProperties bag;
        UITextRecipe recipe;
        ASSERT_TRUE(recipe.SetPropertyFromString("Auto property", c.autoProperty));
        UITextBase* text = Build(recipe, c.withBag ? &bag : nullptr);
        EXPECT_EQ(bag.GetListenerCount(NameString(c.autoProperty)), c.listeners);
        // Binding also makes the property in the bag, so the bag holds one entry when bound and
        // stays empty otherwise.
        EXPECT_EQ(bag.GetCount(), c.listeners);
        if (c.listeners == 0)
            continue;
        // The bag passes the new text to the listening element, which hands it to the render side;
        // the flush waits for that last step.
        bag.SetText(NameString(c.autoProperty), "42");
        RenderTaskStream::FlushTasks(true);
        // The recipe does not wrap its text, so the element is a UIText and the static cast holds.
        EXPECT_EQ(static_cast<UIText*>(text)->_GetRenderText(), u"42") << "the element shows the property";
    }
}

TEST_F(UITextRecipeTest, InputIconsAlwaysOutsideTheGameAndInGamepadModeInIt)
{
    struct Case
    {
        bool inputIcons;
        u32 mode;
        u8 iconsMode;
    };
    // Without icons the result is 0 in both modes tried. With icons the lowest bit of the mode
    // decides: 0 and 2 give 1 (icons always), 1 and 3 give 2 (icons in gamepad mode only).
    const Case cases[] = {{false, 0, 0}, {false, 1, 0}, {true, 0, 1},
                          {true, 1, 2},  {true, 3, 2},  {true, 2, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.inputIcons) + " in mode " + std::to_string(c.mode));
        UITextRecipe recipe;
        recipe.m_inputIcons = c.inputIcons;
        EXPECT_EQ(Build(recipe, nullptr, c.mode)->_GetInputIconsMode(), c.iconsMode);
    }
}

TEST_F(UITextRecipeTest, AutoPropertyChoicesAreNoneThenTheProjectsNames)
{
    DynarraySafe<NameString> saved;
    // The project configuration is global, so its names are copied here and restored at the end.
    // The checks in between do not stop the test, so the restoring line is reached even when one
    // fails.
    saved.Assign(g_projectConfig.m_uiPropertyNames);
    g_projectConfig.m_uiPropertyNames.Clear();
    g_projectConfig.m_uiPropertyNames.Add(NameString("Score"));
    g_projectConfig.m_uiPropertyNames.Add(NameString("Money"));
    UITextRecipe text;
    UIUniTextInputRecipe input;
    // The input recipe is used through its base type, so it has to offer the same choices as the
    // text recipe.
    for (UITextRecipe* recipe : {&text, static_cast<UITextRecipe*>(&input)})
    {
        SCOPED_TRACE(recipe->GetClassName());
        DynarraySafe<NameString> choices;
        recipe->GetPropertyValueChoices("Auto property", choices);
        std::vector<std::string> names;
        for (const NameString& name : choices)
            names.push_back(name.c_str());
        EXPECT_EQ(names, (std::vector<std::string>{"!None", "Score", "Money"}));
        DynarraySafe<NameString> none;
        recipe->GetPropertyValueChoices("Text", none);
        // Another property's name and a null name must both leave the list empty.
        recipe->GetPropertyValueChoices(nullptr, none);
        EXPECT_EQ(none.Size(), 0);
    }
    g_projectConfig.m_uiPropertyNames.Assign(saved);
}

TEST_F(UITextRecipeTest, TextInputTakesItsLengthWrapAndWordBreaking)
{
    struct Case
    {
        u32 maxLength;
        bool wrap;
        bool breakWords;
    };
    // The last length is above what a signed 32-bit value can hold: 0xFFFFFFFF is cut to
    // 0x7FFFFFFF instead of turning into -1.
    const Case cases[] = {{32, false, false}, {5, true, true}, {0xFFFFFFFFu, true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.maxLength);
        UIUniTextInputRecipe recipe;
        recipe.m_maxInputLength = c.maxLength;
        recipe.m_wrapText = c.wrap;
        recipe.m_breakWords = c.breakWords;
        const UIUniTextInput* input = Build<UIUniTextInput>(recipe);
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->GetMaxLength(),
                  c.maxLength > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<i32>(c.maxLength));
        EXPECT_EQ(input->Wraps(), c.wrap);
        EXPECT_EQ(input->BreaksWords(), c.breakWords) << "the text steps decide";
        // Even when it wraps, an input does not carry the flag that marks a text recipe's text
        // box.
        EXPECT_EQ(input->GetFlags() & UIFLAG_TEXTBOXOFTEXTRECIPE, 0u);
    }
}
} // namespace textrecipetest
