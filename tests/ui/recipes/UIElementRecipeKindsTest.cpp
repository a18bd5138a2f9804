// The recipe kinds: their class records (made by name, bases, property
// tables in stored order with flags and defaults), the elements they
// construct, the screen recipe's "Disabled" rule and the class steps of the
// kinds that are not pictures or texts.
#include "ui/recipes/UIElementRecipeKinds.h"
#include "core/math/Matrix.h"
#include "reflection/ClassFactory.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "rendercore/RenderTaskStream.h"
#include "ui/UIFlags.h"
#include "ui/elements/UIBlur.h"
#include "ui/elements/UILayout.h"
#include "ui/elements/UIList.h"
#include "ui/elements/UIRadioContainer.h"
#include "ui/elements/UIRoundedRect.h"
#include "ui/elements/UIScrollPane.h"
#include "ui/elements/UITemplateView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace recipekindstest
{
// Elements made by a test, released (and their destruction run on the
// render thread) when it ends.
class UIRecipeKindsTest : public ::testing::Test
{
protected:
    // The flush has to follow the releases: it runs the destruction that Release() leaves to the
    // render thread, so no element of this test is still waiting to be destroyed when the next
    // test starts.
    void TearDown() override
    {
        for (UIElement* element : elements)
            element->Release();
        RenderTaskStream::FlushTasks(true);
    }
    // Takes charge of one reference, which TearDown gives back. Null is passed through without
    // being stored, because a recipe may construct nothing (the clipboard kind does) and TearDown
    // calls Release() on what is in the list without checking it.
    UIElement* Keep(UIElement* element)
    {
        if (element != nullptr)
            elements.push_back(element);
        return element;
    }
    // The recipe's element with the recipe's values, as creation gives them.
    template <typename T> T* Build(UIElementRecipe& recipe, u32 mode = 0)
    {
        // The element is registered before anything can fail, so it is released even when the cast
        // below does not succeed.
        UIElement* element = Keep(recipe.CreateUIElement());
        recipe.ApplyToElement(element, nullptr, mode);
        // Values handed to the render side travel as tasks. Without this flush the GetRender...
        // getters used by the tests could still return what the element held before the recipe was
        // applied.
        RenderTaskStream::FlushTasks(true);
        // T has to be the element's class or one of its bases. For any other T the check below
        // reports a failure and the caller receives null. UIElement as T fits for kinds where only
        // base class state is of interest, as with the page and the panel.
        T* typed = dynamic_cast<T*>(element);
        EXPECT_NE(typed, nullptr);
        return typed;
    }

    // Holds one reference per entry. Elements stay here until TearDown, so references a test takes
    // into an element stay usable to the end of the test body.
    std::vector<UIElement*> elements;
};

// Checks the two places that know a kind's base class, its RTTI record and the class factory,
// against the same expected name, then lets the recipe construct its element and runs the class
// steps on three targets: the right element, a plain one and null.
TEST_F(UIRecipeKindsTest, EveryKindIsMadeByNameAndBuildsItsElementClass)
{
    // Comes before the first ClassFactory::Create(), since the kinds are looked up by name here.
    // Tests that construct the recipe types directly do without this call.
    LinkUIElementRecipeKinds();
    struct Kind
    {
        const char* name;
        const char* base;
        const char* elementClass;
        // Null marks a kind that constructs no element. The lambdas in the table capture nothing,
        // which is what lets them convert to a plain function pointer.
        bool (*isItsElement)(const UIElement&);
    };
    // Where one element class also answers to the query of another, the lambda tests both sides. A
    // button answers true to IsUIPicture() as well, so the picture row also demands !IsUIButton();
    // otherwise a picture recipe that built a button would pass.
    const Kind kinds[] = {
        {"UIBlurRecipe", "UIElementRecipe", "UIBlur",
         [](const UIElement& e) { return dynamic_cast<const UIBlur*>(&e) != nullptr; }},
        {"UIClipboardRecipe", "UIElementRecipe", "Undefined", nullptr},
        {"UILayoutRecipe", "UIElementRecipe", "UILayout", [](const UIElement& e) { return e.IsUILayout(); }},
        {"UIListRecipe", "UIElementRecipe", "UIList",
         [](const UIElement& e) { return e.IsUIList() && !e.IsUIRoundList(); }},
        {"UIRoundListRecipe", "UIListRecipe", "UIRoundList",
         [](const UIElement& e) { return e.IsUIList() && e.IsUIRoundList(); }},
        {"UIPageRecipe", "UIElementRecipe", "UIPage", [](const UIElement& e) { return e.IsUIPage(); }},
        {"UIPanelRecipe", "UIElementRecipe", "UIPanel", [](const UIElement& e) { return e.IsUIPanel(); }},
        {"UIPictureRecipe", "UIElementRecipe", "UIPicture",
         [](const UIElement& e) { return e.IsUIPicture() && !e.IsUIButton(); }},
        {"UIButtonRecipe", "UIPictureRecipe", "UIButton",
         [](const UIElement& e) { return e.IsUIPicture() && e.IsUIButton(); }},
        {"UIRadioContainerRecipe", "UIElementRecipe", "UIRadioContainer",
         [](const UIElement& e) { return e.IsUIRadioContainer(); }},
        {"UIRoundedRectRecipe", "UIElementRecipe", "UIRoundedRect",
         [](const UIElement& e) { return dynamic_cast<const UIRoundedRect*>(&e) != nullptr; }},
        {"UIScreenRecipe", "UIElementRecipe", "UIScreen", [](const UIElement& e) { return e.IsUIScreen(); }},
        {"UIScrollPaneRecipe", "UIElementRecipe", "UIScrollPane",
         [](const UIElement& e) { return e.IsUIScrollPane(); }},
        {"UITemplateViewRecipe", "UIElementRecipe", "UITemplateView",
         [](const UIElement& e) { return e.IsUITemplateView(); }},
        // Without "Wrap text" a single run; the class name is "UIText" for
        // both forms (see the text recipe's tests).
        {"UITextRecipe", "UIElementRecipe", "UIText",
         [](const UIElement& e) { return e.IsUIText() && !e.IsUITextBox(); }},
        {"UIUniTextInputRecipe", "UITextRecipe", "UIUniTextInput",
         [](const UIElement& e) { return e.IsUIUniTextInput() && e.IsUITextBox(); }},
    };
    for (const Kind& kind : kinds)
    {
        SCOPED_TRACE(kind.name);
        // The recipe is owned by this iteration only, while its element waits in the fixture's
        // list. The element therefore outlives the recipe that made it.
        std::unique_ptr<RTTIPolyBaseClass> made(ClassFactory::Create(kind.name));
        auto* recipe = dynamic_cast<UIElementRecipe*>(made.get());
        // A fatal check, because the lines below dereference the recipe. It ends the whole test,
        // so the kinds after a failing one are not looked at.
        ASSERT_NE(recipe, nullptr);
        EXPECT_STREQ(recipe->GetClassName(), kind.name);
        EXPECT_STREQ(recipe->GetRTTIClass()->GetClassName(), kind.name);
        // Checked first and fatally, since the next line calls through the base class pointer.
        ASSERT_NE(recipe->GetRTTIClass()->GetBaseClass(), nullptr);
        EXPECT_STREQ(recipe->GetRTTIClass()->GetBaseClass()->GetClassName(), kind.base);
        // The factory is asked by class id, without using the made object. Its answer must agree
        // with the RTTI record read just above.
        EXPECT_STREQ(ClassFactory::GetBaseClassName(ClassFactory::FindClassId(kind.name)), kind.base);
        EXPECT_STREQ(recipe->GetElementClassName(), kind.elementClass);

        UIElement* element = Keep(recipe->CreateUIElement());
        // The clipboard row ends here: it must yield null, and the class steps are not tried for
        // it.
        if (kind.isItsElement == nullptr)
        {
            EXPECT_EQ(element, nullptr) << "a clipboard creates nothing";
            continue;
        }
        ASSERT_NE(element, nullptr);
        EXPECT_TRUE(kind.isItsElement(*element));
        // Given an element of another class, the class steps leave it be.
        recipe->ApplyToElement(element, nullptr, 0);
        // A plain UIElement is of none of the listed classes, so the class steps must notice the
        // mismatch before using members of their own class. There is no expectation to meet
        // afterwards; the call only has to come back.
        recipe->ApplyToElement(Keep(new UIElement()), nullptr, 0);
        // Null is a permitted target too, which matters because CreateUIElement() can answer null.
        recipe->ApplyToElement(nullptr, nullptr, 0);
    }
}

// Each kind's own properties in stored order: name, type code, flags,
// default as text, and the extra data (value names of an enumeration, the
// texture hint, a help text). These enter the layout check value of stored
// recipes: a change here makes every stored template unreadable.
TEST(UIRecipeKindsRecords, OwnPropertyTablesAreAsStored)
{
    // Needed before the lookups by name below. This test does not use the fixture, as it
    // constructs recipes but no elements.
    LinkUIElementRecipeKinds();
    struct Row
    {
        const char* name;
        // Compared with the property's type code. It also decides how the extra data is read
        // below, since a group carries a count where other types carry a pointer.
        u32 type;
        u32 flags;
        const char* value; // null for groups
        // Text form of whatever the property carries besides its value: the count of a group, the
        // value names of an enumeration joined by commas, or a plain string. Left out, it means
        // that nothing may be there, because null is compared as an empty string.
        const char* extra = nullptr;
    };
    // The position in this list is the stored number, counted from 0: 3 is CENTER and 9 is RIGHT
    // BOTTOM, the two values the layout test further down hands over. Inserting a name in the
    // middle would shift the meaning of the numbers behind it.
    const char* const kAlignments =
        "NONE,LEFT,RIGHT,CENTER,TOP,BOTTOM,LEFT TOP,LEFT BOTTOM,RIGHT TOP,RIGHT BOTTOM";
    // Default colors are compared as text, so the spelling counts: four whole numbers, then a
    // float with six decimals.
    const char* const kWhite = "255 255 255 255 1.000000";
    struct Table
    {
        const char* className;
        // Only what the class adds itself, in order. The button has a single row although its
        // base, the picture recipe, has many, and an empty list states that a kind adds nothing.
        std::vector<Row> rows;
    };
    // The order of the tables is free, but the order of the rows inside one is part of what is
    // tested. A property that is added, moved or renamed in a recipe has to be matched here at the
    // same position.
    const Table tables[] = {
        {"UIBlurRecipe",
         {{"Softness", kTypeFloat, 0, "4.000000"},
          {"Pass count", kTypeUnsignedInt, 0, "1"},
          {"Saturation", kTypeFloat, 0, "1.000000"}}},
        {"UIClipboardRecipe", {}},
        {"UIPageRecipe", {}},
        {"UIPanelRecipe", {}},
        {"UILayoutRecipe",
         {{"Layout Type", kTypeUnsignedInt, 0x80, "0", "Flow,Grid(IN_PROGRESS)"},
          {"Orientation", kTypeUnsignedInt, 0x80, "0", "VERTICAL,HORIZONTAL"},
          {"Alignment", kTypeUnsignedInt, 0x80, "0", kAlignments},
          {"Cell alignment", kTypeUnsignedInt, 0x80, "0", kAlignments},
          {"Wrap", kTypeBool, 0, "0"},
          {"Use content size", kTypeBool, 0, "0"},
          {"Ignore hidden children in layout", kTypeBool, 0, "0"},
          {"Spacer", kTypeGroup, 0, nullptr, "0"},
          {"Left", kTypeFloat, 0, "0.000000"},
          {"Right", kTypeFloat, 0, "0.000000"},
          {"Top", kTypeFloat, 0, "0.000000"},
          {"Bottom", kTypeFloat, 0, "0.000000"}}},
        {"UIListRecipe", {{"Selectable children", kTypeBool, 0, "0"}, {"Bypass Events", kTypeBool, 0, "0"}}},
        {"UIRoundListRecipe", {{"Range from", kTypeInt, 0, "0"}, {"Range to", kTypeInt, 0, "10"}}},
        {"UIPictureRecipe",
         {{"Texture", kTypeNameString, 0x800, "", "Textures"},
          {"Texture 2", kTypeNameString, 0x800, "", "Textures"},
          {"Tertiary", kTypeGroup, 0, nullptr, "1"},
          {"Clamp U", kTypeBool, 0, "1"},
          {"Clamp V", kTypeBool, 0, "1"},
          {"Tile index X", kTypeUnsignedInt, 0, "0"},
          {"Tile index Y", kTypeUnsignedInt, 0, "0"},
          {"Tile count X", kTypeUnsignedInt, 0, "1"},
          {"Tile count Y", kTypeUnsignedInt, 0, "1"},
          {"Mapping scale X", kTypeFloat, 0, "1.000000"},
          {"Mapping scale Y", kTypeFloat, 0, "1.000000"},
          {"Mapping offset X", kTypeFloat, 0, "0.000000"},
          {"Mapping offset Y", kTypeFloat, 0, "0.000000"},
          {"CornerColor0", kTypeHDRColor, 0, kWhite},
          {"CornerColor1", kTypeHDRColor, 0, kWhite},
          {"CornerColor2", kTypeHDRColor, 0, kWhite},
          {"CornerColor3", kTypeHDRColor, 0, kWhite},
          {"Render gathering channel", kTypeInt, 0, "0"},
          {"Blur color replacement", kTypeGroup, 0, nullptr, "1"},
          {"Replace color with blur", kTypeBool, 0, "0"},
          {"Blur softness", kTypeFloat, 0, "4.000000"},
          {"Blur saturation", kTypeFloat, 0, "1.000000"}}},
        {"UIButtonRecipe", {{"Bi-state", kTypeBool, 0, "0"}}},
        {"UIRadioContainerRecipe", {{"Block Events", kTypeBool, 0, "1"}}},
        {"UIRoundedRectRecipe",
         {{"Corner texture", kTypeNameString, 0x800, "iPhone/UI/Round_Edge_01$cxy.dds", "Textures"},
          {"Corner radius", kTypeFloat, 0, "15.000000"}}},
        {"UIScreenRecipe",
         {{"Horizontal GuideLines", kTypeArray, 0, ""}, {"Vertical GuideLines", kTypeArray, 0, ""}}},
        {"UIScrollPaneRecipe",
         {{"Scroll dir", kTypeUnsignedInt, 0x80, "0", "VERTICAL,HORIZONTAL,BOTH"},
          {"Disable Scroll Border", kTypeBool, 0, "0"},
          {"Scroll border", kTypeFloat, 0, "25.000000"},
          {"Enable click while scrolling", kTypeBool, 0, "0"},
          {"Touch zoom properties", kTypeGroup, 0, nullptr, "0"},
          {"Touch zoom", kTypeBool, 0, "0"},
          {"Zoom min", kTypeFloat, 0, "0.500000"},
          {"Zoom max", kTypeFloat, 0, "2.000000"}}},
        {"UITemplateViewRecipe",
         {{"Template name", kTypeNameString, 0x1000, ""},
          {"Shader preset", kTypeNameString, 0, ""},
          {"Start immediately", kTypeBool, 0, "1"},
          {"Ortho projection", kTypeBool, 0, "0"},
          {"Local position", kTypeVector, 0x40, "0.000000 0.000000 0.000000 1.000000"},
          {"Local rotation", kTypeVector, 0x40, "0.000000 0.000000 0.000000 0.000000"},
          {"Local scale", kTypeVector, 0x40, "1.000000 1.000000 1.000000 1.000000"}}},
        {"UITextRecipe",
         {{"Font", kTypeNameString, 0, ""},
          {"Font size", kTypeUnsignedInt, 0, "10"},
          {"Text", kTypeNameString, 0, ""},
          {"Horizontal alignment", kTypeUnsignedInt, 0x80, "0", "Left,Right,Center"},
          {"Vertical alignment", kTypeUnsignedInt, 0x80, "0", "Up,Down,Center"},
          {"Bottom color", kTypeHDRColor, 0, "255 255 255 0 1.000000"},
          {"Character spacing", kTypeInt, 0, "0"},
          {"Char spacing lo-res offset", kTypeInt, 0, "0"},
          {"Line spacing", kTypeFloat, 0, "1.000000"},
          {"Text options", kTypeGroup, 0, nullptr, "0"},
          {"Support full character set", kTypeBool, 0, "0",
           "Distibution will include binfont with all characters for given font & font size."},
          {"Upper case", kTypeBool, 0, "0"},
          {"Localized", kTypeBool, 0, "0"},
          {"Input icons", kTypeBool, 0, "0"},
          {"Auto property", kTypeNameString, 0x8080, "!None"},
          {"Wrap text", kTypeBool, 0, "0"},
          {"Break words", kTypeBool, 0, "0"},
          {"Max character count", kTypeUnsignedInt, 0, "0"},
          {"Tertiary", kTypeGroup, 0, nullptr, "1"},
          {"Outline width", kTypeUnsignedInt, 0, "0"},
          {"Outline color", kTypeHDRColor, 0, "255 0 255 255 1.000000"},
          {"Shadow position", kTypeVector, 0, "0.000000 0.000000 0.000000 0.000000"},
          {"Shadow color", kTypeHDRColor, 0, "0 0 0 255 1.000000"},
          {"Debug box", kTypeBool, 0, "0"},
          {"Do not replace", kTypeBool, 0, "0"},
          {"Pixel perfect", kTypeUnsignedChar, 0x80, "1", "None,Full,Vertical,Horizontal"}}},
        {"UIUniTextInputRecipe",
         {{"Max input length", kTypeUnsignedInt, 0, "32"}, {"AllowNumbers", kTypeBool, 0, "1"}}},
    };
    for (const Table& table : tables)
    {
        SCOPED_TRACE(table.className);
        std::unique_ptr<RTTIPolyBaseClass> recipe(ClassFactory::Create(table.className));
        ASSERT_NE(recipe, nullptr);
        // The record lists the properties of this class alone. Those of its bases belong to the
        // records of the bases, which is why the tables do not repeat them.
        const Dynarray<RTTIProperty*>& properties = recipe->GetRTTIClass()->GetProperties();
        // Fatal on purpose: the loop below uses one index for both lists, and with unequal sizes
        // it would read past the end of the shorter one.
        ASSERT_EQ(properties.Size(), static_cast<i32>(table.rows.size()));
        for (i32 i = 0; i < properties.Size(); ++i)
        {
            // Dynarray counts with a signed i32 and std::vector with size_t, hence the cast.
            const Row& row = table.rows[static_cast<size_t>(i)];
            const RTTIProperty& property = *properties[i];
            SCOPED_TRACE(row.name);
            EXPECT_STREQ(property.GetName(), row.name);
            EXPECT_EQ(property.GetTypeCode(), row.type);
            EXPECT_EQ(property.GetFlags(), row.flags);
            // Filled by the first branch that applies, in the order group, help text, enumeration
            // names, other string. The order matters because GetExtraData() is untyped: the
            // property's kind has to be settled before the pointer may be cast to an array of
            // names or to a single string.
            std::string extra;
            // Only a group may be cast to RTTIPropertyGroup. Its count is compared as text, so the
            // "Spacer" row expects "0" and both "Tertiary" rows expect "1".
            if (row.type == kTypeGroup)
                extra = std::to_string(static_cast<const RTTIPropertyGroup&>(property).GetCount());
            else if (property.GetHelpText() != nullptr)
                extra = property.GetHelpText();
            else if (row.flags & kPropertyEnumerated && property.GetExtraData() != nullptr)
            {
                // The names form an array that ends with a null pointer. The comma goes in front
                // of each name but the first, so the names VERTICAL and HORIZONTAL give
                // "VERTICAL,HORIZONTAL", with none left over at the end.
                for (auto names = static_cast<const char* const*>(property.GetExtraData()); *names; ++names)
                    extra += (extra.empty() ? "" : ",") + std::string(*names);
            }
            else if (property.GetExtraData() != nullptr)
                extra = static_cast<const char*>(property.GetExtraData());
            EXPECT_EQ(extra, row.extra ? row.extra : "");
            // Groups hold no value of their own and are skipped.
            if (row.value != nullptr)
            {
                // Read from a recipe just made, so this is the value its construction leaves
                // behind, in the text form the property gives it. A default changed in a
                // constructor shows up here even when the property table is untouched.
                EXPECT_STREQ(recipe->GetPropertyValueAsString(row.name), row.value);
            }
        }
    }
}

// Reads the members of freshly made recipes. The properties concerned are inherited ones, so they
// do not appear in the kinds' own tables tested above.
TEST(UIRecipeKindsRecords, KindsChangeTheBaseDefaultsTheyList)
{
    struct Defaults
    {
        const char* what;
        // Owning the recipe makes the struct movable but not copyable. The rows are therefore
        // initialized in place and the loop below takes them by reference.
        std::unique_ptr<UIElementRecipe> recipe;
        // The rows fill these by position, so the order here has to stay the order of the true and
        // false columns in the table.
        bool transparent, focusableWithMouse, clipChildren, clipChildrenStencil, autoLayout;
        u32 anchorBy;
        Vector size;
    };
    // The size shared by the rows that do not set their own; in this table only the screen
    // differs, with 500 by 500.
    const Vector kBaseSize(64, 64, 0, 0);
    // A row is best read against its neighbors. The round list repeats the values of the list it
    // derives from, while the button departs from the picture, its base, in two of them: it takes
    // the mouse focus and has 0 for m_anchorBy. The list clips its children through
    // m_clipChildren, the scroll pane through m_clipChildrenStencil.
    Defaults cases[] = {
        {"screen", std::make_unique<UIScreenRecipe>(), false, false, false, false, false, 1,
         Vector(500, 500, 0, 0)},
        {"layout", std::make_unique<UILayoutRecipe>(), true, false, false, false, false, 1, kBaseSize},
        {"list", std::make_unique<UIListRecipe>(), false, true, true, false, true, 1, kBaseSize},
        {"round list", std::make_unique<UIRoundListRecipe>(), false, true, true, false, true, 1, kBaseSize},
        {"picture", std::make_unique<UIPictureRecipe>(), false, false, false, false, false, 1, kBaseSize},
        {"button", std::make_unique<UIButtonRecipe>(), false, true, false, false, false, 0, kBaseSize},
        {"scroll pane", std::make_unique<UIScrollPaneRecipe>(), false, true, false, true, false, 1,
         kBaseSize},
        {"text", std::make_unique<UITextRecipe>(), false, false, false, false, false, 1, kBaseSize},
        {"text input", std::make_unique<UIUniTextInputRecipe>(), false, false, true, false, false, 1,
         kBaseSize},
        {"blur", std::make_unique<UIBlurRecipe>(), false, false, false, false, false, 1, kBaseSize},
    };
    for (const Defaults& c : cases)
    {
        SCOPED_TRACE(c.what);
        const UIElementRecipe& r = *c.recipe;
        EXPECT_EQ(r.m_transparent, c.transparent);
        EXPECT_EQ(r.m_focusableWithMouse, c.focusableWithMouse);
        EXPECT_EQ(r.m_clipChildren, c.clipChildren);
        EXPECT_EQ(r.m_clipChildrenStencil, c.clipChildrenStencil);
        EXPECT_EQ(r.m_autoLayout, c.autoLayout);
        EXPECT_EQ(r.m_anchorBy, c.anchorBy);
        EXPECT_EQ(r.m_size, c.size);
    }
}

// The rule is held at the points of change: whichever of them is used, and whatever property name
// comes with it, even none, the disabled state is 0 afterwards.
TEST(UIRecipeKindsRecords, AScreenRecipeIsNeverDisabled)
{
    struct Way
    {
        const char* what;
        // One way of reaching the hooks that must put the state back to 0.
        void (*change)(UIScreenRecipe&);
    };
    const Way ways[] = {
        {"a property change", [](UIScreenRecipe& r) { r.OnPropertyChanged("Disabled"); }},
        {"a change of another property", [](UIScreenRecipe& r) { r.OnPropertyChanged("Name"); }},
        {"a change without a name", [](UIScreenRecipe& r) { r.OnPropertyChanged(nullptr); }},
        {"a cycle of the disabled state", [](UIScreenRecipe& r) { r.CycleDisabledState(); }},
    };
    for (const Way& way : ways)
    {
        // Starting from 0 is a case of its own for the cycle: a step away from 0 must not stick
        // either.
        for (u32 disabled : {1u, 2u, 0u})
        {
            SCOPED_TRACE(std::string(way.what) + " from " + std::to_string(disabled));
            UIScreenRecipe screen;
            // Written straight into the member so that no hook runs yet. The state is really 1 or
            // 2 when the change comes, and only that change can have cleared it.
            screen.m_disabled = disabled;
            way.change(screen);
            EXPECT_EQ(screen.GetDisabled(), 0u);
        }
    }
}

// Sets values that differ from the defaults, builds the element and reads them back from it. What
// is compared is the element's own state, so a value that is stored in the recipe but never handed
// on would fail.
TEST_F(UIRecipeKindsTest, ContainerKindsHandTheirElementsTheirValues)
{
    UILayoutRecipe layoutRecipe;
    layoutRecipe.m_layoutType = 1;
    layoutRecipe.m_orientation = 1;
    // By the order of the alignment names 9 is RIGHT BOTTOM and 3 is CENTER. Two different numbers
    // are used so that a mix-up of the two alignments cannot pass.
    layoutRecipe.m_alignment = 9;
    layoutRecipe.m_cellAlignment = 3;
    layoutRecipe.m_wrap = true;
    layoutRecipe.m_useContentSize = true;
    layoutRecipe.m_ignoreHiddenChildren = true;
    // Four different numbers, so that swapped sides show up in the comparison below.
    layoutRecipe.m_spacerLeft = 1;
    layoutRecipe.m_spacerRight = 2;
    layoutRecipe.m_spacerTop = 3;
    layoutRecipe.m_spacerBottom = 4;
    // The settings may be read for the rest of the test, as the fixture keeps the element until
    // TearDown.
    const UILayoutSettings& layout = Build<UILayout>(layoutRecipe)->GetSettings();
    EXPECT_EQ(layout.layoutType, 1);
    EXPECT_EQ(layout.orientation, 1);
    EXPECT_EQ(layout.alignment, 9);
    EXPECT_EQ(layout.cellAlignment, 3);
    EXPECT_TRUE(layout.wrap && layout.useContentSize && layout.ignoreHidden);
    // The four margins are packed into one Vector in the order left, right, top, bottom, so a
    // failure shows them together.
    EXPECT_EQ(Vector(layout.marginLeft, layout.marginRight, layout.marginTop, layout.marginBottom),
              Vector(1, 2, 3, 4));

    // The first two values belong to the list recipe and the range to the round list, so this
    // checks that the class steps of the base run as well as those of the derived kind. The
    // negative start also shows that the range is signed.
    UIRoundListRecipe roundRecipe;
    roundRecipe.m_selectableChildren = true;
    roundRecipe.m_bypassEvents = true;
    roundRecipe.m_rangeFrom = -5;
    roundRecipe.m_rangeTo = 7;
    const UIRoundList* round = Build<UIRoundList>(roundRecipe);
    EXPECT_TRUE(round->HasSelectableChildren());
    EXPECT_TRUE(round->BypassesEvents());
    EXPECT_EQ(round->GetRangeFrom(), -5);
    EXPECT_EQ(round->GetRangeTo(), 7);
    // A recipe left at its defaults, against which the two flags set above are seen to come from
    // the recipe and not from the element class.
    UIListRecipe listRecipe;
    const UIList* list = Build<UIList>(listRecipe);
    EXPECT_FALSE(list->HasSelectableChildren());
    EXPECT_FALSE(list->BypassesEvents());
    // The child recipes of a list are its entries' templates: built only
    // outside the game and outside a preview.
    EXPECT_FALSE(list->ShouldCreateRecipeChildren(0));
    // The argument is a set of mode bits. With 1 the children are wanted; 3 is the same bit with a
    // second one added, and that one turns the answer back to false.
    EXPECT_TRUE(list->ShouldCreateRecipeChildren(1));
    EXPECT_FALSE(list->ShouldCreateRecipeChildren(3));

    // One recipe is used for two elements. The first keeps the default, which is to block events;
    // the second is built after the change and must follow it.
    UIRadioContainerRecipe radioRecipe;
    EXPECT_TRUE(Build<UIRadioContainer>(radioRecipe)->BlocksEvents());
    radioRecipe.m_blockEvents = false;
    EXPECT_FALSE(Build<UIRadioContainer>(radioRecipe)->BlocksEvents());

    // The page recipe has no properties of its own, so nothing has been set here: the flag comes
    // with the kind. The panel, which has none either, shows that this is not so for elements in
    // general.
    UIPageRecipe pageRecipe;
    EXPECT_TRUE(Build<UIElement>(pageRecipe)->IsTriStateFlag()) << "every page is tri-state";
    UIPanelRecipe panelRecipe;
    EXPECT_FALSE(Build<UIElement>(panelRecipe)->IsTriStateFlag());

    // Read through the render getters, which is reliable only after the flush in Build(). The
    // floats can be compared exactly because 7.5 and 0.25 have exact binary forms and are handed
    // on without any arithmetic.
    UIBlurRecipe blurRecipe;
    blurRecipe.m_softness = 7.5f;
    blurRecipe.m_passCount = 3;
    blurRecipe.m_saturation = 0.25f;
    const UIBlur* blur = Build<UIBlur>(blurRecipe);
    EXPECT_EQ(blur->GetRenderSoftness(), 7.5f);
    EXPECT_EQ(blur->GetRenderPassCount(), 3);
    EXPECT_EQ(blur->GetRenderSaturation(), 0.25f);

    UIRoundedRectRecipe rectRecipe;
    // The default names a texture file. Clearing it keeps the test on the radius and the flag,
    // with no corner texture involved.
    rectRecipe.m_cornerTexture.Clear();
    rectRecipe.m_cornerRadius = 6.0f;
    const UIRoundedRect* rect = Build<UIRoundedRect>(rectRecipe);
    EXPECT_EQ(rect->GetRenderCornerRadius(), 6.0f);
    EXPECT_NE(rect->GetFlags() & UIFLAG_TRANSPARENT, 0u);
}

TEST_F(UIRecipeKindsTest, ScrollPaneAxesFollowTheScrollDirection)
{
    struct Case
    {
        u32 direction;
        // The axes the pane may scroll along: x is 1 for horizontal and y is 1 for vertical.
        Vector mask;
    };
    // The numbers follow the names in the property table: 0 is VERTICAL and opens y, 1 is
    // HORIZONTAL and opens x, 2 is BOTH.
    const Case cases[] = {
        {0, Vector(0, 1, 0, 1)},
        {1, Vector(1, 0, 0, 1)},
        {2, Vector(1, 1, 0, 1)},
        // Out of range: the pane keeps the axes it had (none yet).
        {3, Vector(0, 0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.direction);
        // A new recipe and a new pane per case. For the direction out of range this is essential:
        // a pane reused from the case before would still show the axes of that case instead of
        // zeros.
        UIScrollPaneRecipe recipe;
        recipe.m_scrollDirection = c.direction;
        // These stay the same in all four cases and are checked in all of them, so a direction out
        // of range must not keep the remaining values from reaching the pane.
        recipe.m_disableScrollBorder = true;
        recipe.m_scrollBorder = 12.0f;
        recipe.m_clickWhileScrolling = true;
        recipe.m_touchZoom = true;
        recipe.m_zoomMin = 0.25f;
        recipe.m_zoomMax = 4.0f;
        const UIScrollPane* pane = Build<UIScrollPane>(recipe);
        EXPECT_EQ(pane->GetScrollMask(), c.mask);
        EXPECT_TRUE(pane->IsScrollBorderDisabled());
        // The border is read from the render side's motion data, the other values from the pane
        // itself.
        EXPECT_EQ(pane->GetRenderMotion().scrollBorder, 12.0f);
        EXPECT_TRUE(pane->ClicksWhileScrolling());
        EXPECT_TRUE(pane->HasTouchZoom());
        EXPECT_EQ(pane->GetZoomMin(), 0.25f);
        EXPECT_EQ(pane->GetZoomMax(), 4.0f);
    }
}

// The first view checks where scale and position land in the matrix, the second checks the sense
// of the rotation and the projection flag.
TEST_F(UIRecipeKindsTest, TemplateViewTakesItsLocalMatrixAndProjection)
{
    UITemplateViewRecipe recipe;
    // The rotation keeps its default of zero, so scale and position appear in the matrix unmixed.
    recipe.m_localPosition = Vector(10, 20, 30, 1);
    recipe.m_localScale = Vector(2, 3, 4, 1);
    const UITemplateView* perspective = Build<UITemplateView>(recipe);
    EXPECT_EQ(perspective->GetFlags() & UIFLAG_ORTHOPROJECTION, 0u);
    // Vectors are rows here: the scaled axes x, y and z fill rows 0 to 2 and the position fills
    // row 3. With the scale (2, 3, 4) and no rotation only the diagonal of the first three rows is
    // set.
    const Matrix& m = perspective->GetRenderContentMatrix();
    EXPECT_EQ(m.rows[0], Vector(2, 0, 0, 0));
    EXPECT_EQ(m.rows[1], Vector(0, 3, 0, 0));
    EXPECT_EQ(m.rows[2], Vector(0, 0, 4, 0));
    EXPECT_EQ(m.rows[3], Vector(10, 20, 30, 1));

    // A quarter turn about z maps x onto y.
    recipe.m_orthoProjection = true;
    // Back to unit scale, so that row 0 is the turned x axis and nothing else. The position is
    // still the one set above, but it lives in row 3, which is not read again.
    recipe.m_localScale = Vector(1, 1, 1, 1);
    // The angles are in degrees. The x axis (1, 0) turned by 90 becomes (cos 90, sin 90) = (0, 1),
    // which is what row 0 must show; a turn the other way would give y = -1.
    recipe.m_localRotation = Vector(0, 0, 90, 0);
    const UITemplateView* ortho = Build<UITemplateView>(recipe);
    EXPECT_NE(ortho->GetFlags() & UIFLAG_ORTHOPROJECTION, 0u);
    const Vector& x = ortho->GetRenderContentMatrix().rows[0];
    // Compared with a tolerance, since the cosine of a quarter turn computed in floats need not be
    // exactly zero.
    EXPECT_NEAR(x.x, 0.0f, 1e-6f);
    EXPECT_NEAR(x.y, 1.0f, 1e-6f);
}
} // namespace recipekindstest
