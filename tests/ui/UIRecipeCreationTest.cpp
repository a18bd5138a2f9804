// Element trees created from recipe templates made in code and entered into
// an in-memory template directory: the tree of classes, names, flags and
// values, "Disabled" in and outside the game, recipes that make no element,
// sub-recipes by name, the creation messages, the template's use count, the
// recipe's values read by name, and prefab paths.
#include "core/math/HDRColor.h"
#include "reflection/TemplateTypeTable.h"
#include "reflection/config/ProjectConfig.h"
#include "rendercore/RenderTaskStream.h"
#include "resources/templates/EntityTemplate.h"
#include "resources/templates/EntityTemplateStub.h"
#include "resources/templates/TemplateFolder.h"
#include "resources/templates/TemplateManager.h"
#include "support/LogCapture.h"
#include "ui/UIElement.h"
#include "ui/UIFlags.h"
#include "ui/recipes/UIElementRecipe.h"
#include "ui/recipes/UIElementRecipeKinds.h"
#include "ui/recipes/UIEventRecipe.h"
#include "ui/recipes/UIRecipeTemplate.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A recipe that makes no element, as clipboards do.
class NoElementRecipe final : public UIElementRecipe
{
public:
    // The null travels up through CreateElement, and the recipe's own children are not visited, so
    // "ClipChild" is expected in none of the path lists.
    UIElement* CreateUIElement() override { return nullptr; }
};

// Names a recipe, appends it to the parent's list and hands it back, so calls can be nested or a
// field set on the result. Without a third argument a plain UIElementRecipe is made; a recipe
// passed in gets its name overwritten.
UIElementRecipe* AddRecipe(UIElementRecipe& parent, const char* name, UIElementRecipe* recipe = nullptr)
{
    if (recipe == nullptr)
        recipe = new UIElementRecipe();
    recipe->m_name.Set(name);
    parent.GetChildren().Add(recipe);
    return recipe;
}

// Names of the tree, depth first, each with its depth: "Panel>Label" style
// paths keep the expectations readable.
void CollectPaths(const UIElement* element, const std::string& prefix, std::vector<std::string>& out)
{
    // A child is pushed before its own children and siblings keep their order. That order matters,
    // because the tests compare the resulting vectors position by position.
    for (const UIElement* child = element->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        const std::string path = prefix + child->GetName().c_str();
        out.push_back(path);
        CollectPaths(child, path + ">", out);
    }
}

// The starting element itself is left out: a container holding Panel lists "Panel" and
// "Panel>Label", while the panel taken as the start lists just "Label".
std::vector<std::string> Paths(const UIElement* element)
{
    std::vector<std::string> paths;
    CollectPaths(element, "", paths);
    return paths;
}

// The panel's colour as the renderer's colour space gives it.
const HDRColor kPanelColor(255, 0, 51, 128, 1.0f);
// Uses the same conversion the colour type offers, so an expectation built from it can be compared
// exactly. It proves nothing about the conversion itself; the element test therefore also checks
// two channels against plain numbers.
Vector PanelLinearColor()
{
    Vector linear;
    kPanelColor.ToLinearVector(linear);
    return linear;
}

// Each test gets its own template directory, menu tree and list of made elements. The template
// manager and the project configuration are global, so TearDown has to put both back before the
// next test begins.
class UIRecipeCreationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The index is read before the root folder is asked for, since the "UI" folder is hung
        // beneath that root. Both steps are asserted: without a root the rest of the set-up would
        // dereference null.
        const u8 emptyIndex[16] = {};
        ASSERT_TRUE(TemplateManager::Get().ReadTemplateInfo(emptyIndex, sizeof(emptyIndex)));
        TemplateFolder* root = TemplateManager::Get().GetRootFolder();
        ASSERT_NE(root, nullptr);
        uiFolder = new TemplateFolder("UI", root);
        // The pointer is kept as well as handed to the root, because Enter adds its stubs to this
        // folder.
        ASSERT_TRUE(root->AddSubfolder(uiFolder));

        // UI/Menu: the screen "Menu" with
        //   Panel (every base value changed)
        //     Label (hidden, focusable, anchored by "Anchor")
        //     InGame ("Disabled" 2) > Below
        //     Off ("Disabled" 1) > OffChild
        //     Clip (makes no element) > ClipChild
        //     Odd ("Disabled" 7)
        //     (null)
        //   Footer (defaults)
        menu = new UIRecipeTemplate();
        UIScreenRecipe* screen = menu->GetOrCreateRootRecipe();
        screen->m_name.Set("Menu");
        panel = AddRecipe(*screen, "Panel");
        // These values are compared one by one in EachElementTakesItsRecipesNameFlagsAndValues. A
        // change here needs the matching change there, and a value equal to its default would no
        // longer show that it was carried over.
        panel->m_position = Vector(10, 20, 0, 1);
        panel->m_rotation = Vector(0, 0, 30, 0);
        panel->m_size = Vector(100, 50, 0, 0);
        panel->m_scale = Vector(2, 2, 1, 0);
        panel->m_selectionFrame = Vector(1, 2, 3, 4);
        panel->m_color = kPanelColor;
        panel->m_colorMode = 2;
        panel->m_blendMode = 3;
        panel->m_aspectAwareness = 4;
        panel->m_aspectScaling = 2;
        // With 0 the anchor is worked out from the size and m_anchor plays no part. Label leaves
        // this field alone and sets m_anchor, so the two ways are both covered.
        panel->m_anchorBy = 0;
        panel->m_modal = 2;
        panel->m_transparent = true;
        panel->m_hierarchicalAnchor = false;
        panel->m_clipChildren = true;
        panel->m_clipChildrenStencil = true;
        panel->m_autoLayout = true;
        panel->m_clickableWithGamepad = true;
        UIElementRecipe* label = AddRecipe(*panel, "Label");
        label->m_hidden = true;
        label->m_focusableWithMouse = true;
        label->m_focusableWithGamepad = true;
        label->m_anchor = Vector(3, 4, 0, 0);
        // The inner call adds "InGame" to the panel and returns it; the outer one adds "Below" to
        // "InGame".
        AddRecipe(*AddRecipe(*panel, "InGame"), "Below");
        // Last() is "InGame" here, since "Below" went into another list. The line has to stay
        // directly after the one above: once the next recipe is added to the panel, Last() names
        // that one.
        panel->GetChildren().Last()->m_disabled = 2;
        AddRecipe(*AddRecipe(*panel, "Off"), "OffChild");
        panel->GetChildren().Last()->m_disabled = 1;
        AddRecipe(*AddRecipe(*panel, "Clip", new NoElementRecipe()), "ClipChild");
        // A value outside the known 0, 1 and 2. It is expected to forbid creation just as 1 does,
        // in and outside the game.
        AddRecipe(*panel, "Odd")->m_disabled = 7;
        // An entry whose class could not be created when read.
        panel->GetChildren().Add(nullptr);
        AddRecipe(*screen, "Footer");
        Enter("Menu", menu);

        // A template of another kind in the same folder. Its path resolves, so a request for it
        // gets past the lookup and fails on the kind, which has a message of its own.
        auto* mesh = new EntityTemplate();
        mesh->SetTypeId(ENTITY_MESH);
        Enter("Crate", mesh);
    }

    // The order counts. Elements go first because each one made from a recipe holds a use of the
    // menu, then the queued render work is run, and then the count is read while the menu still
    // exists. The manager unloads before the templates are destroyed.
    void TearDown() override
    {
        for (UIElement* element : made)
            element->Release();
        RenderTaskStream::FlushTasks(true);
        EXPECT_EQ(menu->GetUseCount(), 0u) << "every element gave its template use back";
        TemplateManager::Get().UnloadAll();
        // Destroys the templates, so menu and panel point at nothing valid from here on.
        templates.clear();
        SetPrefabPrefix("");
    }

    // The prefix lives in the global project configuration and outlasts the fixture, which is why
    // TearDown empties it. A failed ASSERT_TRUE leaves just this helper; the calling test is
    // marked as failed but goes on.
    static void SetPrefabPrefix(const char* prefix)
    {
        ASSERT_TRUE(g_projectConfig.SetPropertyFromString("UI prefab path prefix", prefix));
    }

    // Puts a template into the "UI" folder under the given file name, so "Menu" is afterwards
    // reached as "UI/Menu".
    void Enter(const char* name, EntityTemplate* entered)
    {
        // The fixture takes ownership first, so the template is freed in TearDown even if the
        // folder refuses the stub.
        templates.emplace_back(entered);
        auto* stub = new EntityTemplateStub();
        stub->SetFileName(name);
        // Counted before the stub takes the template over. This reference is separate from
        // GetUseCount, which the tests expect to be 0 while no element exists although AddRef has
        // run.
        entered->AddRef();
        stub->AdoptTemplate(entered);
        EXPECT_TRUE(uiFolder->AddStub(stub));
    }

    // Notes an element for release in TearDown. Null passes through unrecorded, so the helper can
    // also wrap a call that is expected to give nothing. An element made from the menu and not
    // kept would leave its use behind and fail the check in TearDown.
    UIElement* Keep(UIElement* element)
    {
        if (element != nullptr)
            made.push_back(element);
        return element;
    }

    TemplateFolder* uiFolder = nullptr;
    // Not an owner: the entry in templates owns the object, and panel points into its recipe tree.
    UIRecipeTemplate* menu = nullptr;
    UIElementRecipe* panel = nullptr;
    std::vector<std::unique_ptr<EntityTemplate>> templates;
    std::vector<UIElement*> made;
};

TEST_F(UIRecipeCreationTest, WithoutASubRecipeAPlainContainerHoldsTheRootsChildren)
{
    // A null sub-recipe name asks for the children of the root, gathered under a fresh container,
    // and not for the root screen.
    UIElement* container = Keep(UIElement::CreateFromRecipe("UI/Menu", nullptr, nullptr));
    ASSERT_NE(container, nullptr);
    // The root's own values are not applied: unnamed, no recipe, not a screen.
    EXPECT_TRUE(container->GetName().IsEmpty());
    EXPECT_EQ(container->GetRecipe(), nullptr);
    EXPECT_FALSE(container->IsUIScreen());
    EXPECT_EQ(container->GetFlags() & (UIFLAG_TRANSPARENT | UIFLAG_DRAWPENDINGUIELEMENTS),
              UIFLAG_TRANSPARENT | UIFLAG_DRAWPENDINGUIELEMENTS);
    // Disabled, "In game" and element-less recipes leave out their subtrees.
    EXPECT_EQ(Paths(container), (std::vector<std::string>{"Panel", "Panel>Label", "Footer"}));
    // Panel, Label and Footer each hold the template.
    EXPECT_EQ(menu->GetUseCount(), 3u);
}

TEST_F(UIRecipeCreationTest, EachElementTakesItsRecipesNameFlagsAndValues)
{
    UIElement* container = Keep(UIElement::CreateFromRecipe("UI/Menu", nullptr, nullptr));
    ASSERT_NE(container, nullptr);
    UIElement* panelElement = container->FindElementByName("Panel");
    UIElement* label = container->FindElementByName("Label");
    UIElement* footer = container->FindElementByName("Footer");
    ASSERT_TRUE(panelElement && label && footer);
    // The checks below read RenderState, the copy the render side holds. Running the queued tasks
    // first makes sure the values set during creation have arrived there.
    RenderTaskStream::FlushTasks(true);

    // Two masks per element: bits that must be up and bits that must be down. A flag listed in
    // neither is left open by these two checks.
    struct FlagCase
    {
        UIElement* element;
        u32 raised;
        u32 cleared;
    };
    // Panel switches its hierarchical anchor off, while Label and Footer keep the default, so that
    // flag changes sides between the rows. Footer sets nothing and so pins down the defaults.
    const FlagCase flagCases[] = {
        {panelElement,
         UIFLAG_TRANSPARENT | UIFLAG_CLIPCHILDREN | UIFLAG_CLIPCHILDRENSTENCIL | UIFLAG_AUTOLAYOUT |
             UIFLAG_DRAWPENDINGUIELEMENTSBEFORE,
         UIFLAG_HIDDEN | UIFLAG_HIERARCHICALANCHOR | UIFLAG_FOCUSABLEWITHMOUSE | UIFLAG_FOCUSABLEWITHGAMEPAD},
        {label,
         UIFLAG_HIDDEN | UIFLAG_HIERARCHICALANCHOR | UIFLAG_FOCUSABLEWITHMOUSE | UIFLAG_FOCUSABLEWITHGAMEPAD,
         UIFLAG_TRANSPARENT | UIFLAG_CLIPCHILDREN | UIFLAG_CLIPCHILDRENSTENCIL | UIFLAG_AUTOLAYOUT},
        {footer, UIFLAG_HIERARCHICALANCHOR,
         UIFLAG_TRANSPARENT | UIFLAG_HIDDEN | UIFLAG_FOCUSABLEWITHMOUSE | UIFLAG_FOCUSABLEWITHGAMEPAD |
             UIFLAG_CLIPCHILDREN | UIFLAG_CLIPCHILDRENSTENCIL | UIFLAG_AUTOLAYOUT},
    };
    for (const FlagCase& flagCase : flagCases)
    {
        SCOPED_TRACE(flagCase.element->GetName().c_str());
        EXPECT_EQ(flagCase.element->GetFlags() & flagCase.raised, flagCase.raised);
        EXPECT_EQ(flagCase.element->GetFlags() & flagCase.cleared, 0u);
        // Compares the whole flag word, so a flag that differs between the element and its render
        // copy fails here even if neither mask names it.
        EXPECT_EQ(flagCase.element->RenderState().flags, flagCase.element->GetFlags());
        EXPECT_EQ(flagCase.element->GetRecipeTemplate(), menu);
    }

    // Values of the panel as the render side holds them.
    const UIElementRenderState& state = panelElement->RenderState();
    EXPECT_EQ(state.position, Vector(10, 20, 0, 1));
    EXPECT_EQ(state.rotation, Vector(0, 0, 30, 0));
    // The anchor is derived from this size: 100 / 2 = 50 and 50 / 2 = 25, which the render state
    // holds as -50 and -25.
    EXPECT_EQ(state.size, Vector(100, 50, 0, 0));
    EXPECT_EQ(state.scale, Vector(2, 2, 1, 0));
    EXPECT_EQ(state.selectionFrame, Vector(1, 2, 3, 4));
    // "Anchor by" 0: half the size (stored negated).
    EXPECT_EQ(state.anchor, Vector(-50, -25, -0.0f, 0));
    EXPECT_EQ(state.colorMode, 2);
    EXPECT_EQ(state.blendMode, 3);
    // The recipe's m_aspectAwareness, set to 4, ends up in the field called windowAlignment.
    EXPECT_EQ(state.windowAlignment, 4);
    EXPECT_EQ(state.aspectScaling, 2);
    EXPECT_EQ(state.color, PanelLinearColor());
    // Two channels checked without the conversion helper: the 0 in the second place stays 0, and
    // the last becomes 128 / 255, about 0.502, a plain division.
    EXPECT_NEAR(state.color.y, 0.0f, 1e-6f);
    EXPECT_NEAR(state.color.w, 128 / 255.0f, 1e-6f);
    EXPECT_TRUE(panelElement->IsClickableWithGamepad());
    // Despite its name the getter gives the number itself, here the 2 from the recipe, and not
    // just true or false.
    EXPECT_EQ(panelElement->IsModalFlag(), 2u);
    EXPECT_TRUE(panelElement->IsVisibleFlag());

    // "Anchor by" 1: the recipe's anchor; "Hidden": hidden and flagged.
    EXPECT_EQ(label->RenderState().anchor, Vector(-3, -4, -0.0f, 0));
    EXPECT_FALSE(label->IsVisibleFlag());
    EXPECT_FALSE(label->IsClickableWithGamepad());
    EXPECT_EQ(label->IsModalFlag(), 0u);
}

TEST_F(UIRecipeCreationTest, DisabledInGameRecipesAreCreatedOnlyOutsideTheGame)
{
    struct ModeCase
    {
        u32 mode;
        std::vector<std::string> paths;
    };
    // "Off", "Clip" and "Odd" are missing from both lists; just "InGame", with its child, depends
    // on the mode.
    const ModeCase cases[] = {
        {0, {"Label"}},
        {kUIRecipeModeOutsideGame, {"Label", "InGame", "InGame>Below"}},
    };
    for (const ModeCase& modeCase : cases)
    {
        SCOPED_TRACE(modeCase.mode);
        // Creation is started on the panel recipe directly, without a path lookup. The result is
        // the panel itself, so the paths begin at "Label" and not at "Panel>Label".
        UIElement* created = Keep(panel->CreateElement(menu, modeCase.mode, nullptr));
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(Paths(created), modeCase.paths);
    }
    // A recipe that forbids creation gives nothing, in either mode.
    for (UIElementRecipe* child : panel->GetChildren())
    {
        // Picks "Off", "Odd" and "Clip" and steps over the null entry. They are tried in the mode
        // that does create "InGame"; for mode 0 the first case above already shows that they are
        // absent.
        if (child != nullptr &&
            (child->m_disabled == 1 || child->m_disabled == 7 || child->m_name.Equals("Clip")))
        {
            EXPECT_EQ(child->CreateElement(menu, kUIRecipeModeOutsideGame, nullptr), nullptr);
        }
    }
}

TEST_F(UIRecipeCreationTest, SubRecipesAreFoundByNameFromTheRootDown)
{
    // The root's own name builds the screen with its own values.
    UIElement* screen = Keep(UIElement::CreateFromRecipe("UI/Menu", "Menu", nullptr));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsUIScreen());
    EXPECT_TRUE(screen->GetName().Equals("Menu"));
    EXPECT_EQ(Paths(screen), (std::vector<std::string>{"Panel", "Panel>Label", "Footer"}));

    // The path differs from "UI/Menu" in case and in the kind of slash and still finds it. "Label"
    // lies below Panel, so the search goes deeper than the root's direct children.
    UIElement* label = Keep(UIElement::CreateFromRecipe("ui\\MENU", "Label", nullptr));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->GetName().Equals("Label"));
    // Built on its own: no Panel is created around it although its recipe sits under one.
    EXPECT_EQ(label->GetParent(), nullptr);

    // From an element: the search starts at its own recipe.
    UIElement* panelElement = screen->FindElementByName("Panel");
    // The search includes the starting recipe, so asking Panel for "Panel" matches at once and
    // builds a second, separate element.
    UIElement* copy = Keep(UIElement::CreateElementFromSubRecipe(panelElement, "Panel"));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, panelElement);
    EXPECT_EQ(Paths(copy), (std::vector<std::string>{"Label"}));
    // Footer is a sibling of Panel. The search goes downwards from Panel's recipe and does not
    // climb to the root, so it finds nothing.
    EXPECT_EQ(Keep(UIElement::CreateElementFromSubRecipe(panelElement, "Footer")), nullptr);
    // As with CreateFromRecipe, a null name gives a plain container with the children. That
    // container has no recipe, which makes it the subject of the next check.
    UIElement* children = Keep(UIElement::CreateElementFromSubRecipe(panelElement, nullptr));
    ASSERT_NE(children, nullptr);
    EXPECT_EQ(Paths(children), (std::vector<std::string>{"Label"}));
    // Elements not built from a recipe have nothing to search.
    EXPECT_EQ(UIElement::CreateElementFromSubRecipe(children, "Label"), nullptr);
    // A null element is a permitted argument and is answered with null.
    EXPECT_EQ(UIElement::CreateElementFromSubRecipe(nullptr, "Label"), nullptr);
}

TEST_F(UIRecipeCreationTest, FailedCreationsLogTheirMessageOnChannel3)
{
    struct MessageCase
    {
        const char* path;
        const char* subRecipe;
        const char* message;
    };
    // No mode is passed to CreateFromRecipe, and "InGame" fails here, so this call creates as the
    // game does. A null path is printed as empty text between the brackets.
    const MessageCase cases[] = {
        {"UI/Nowhere", nullptr, "Recipe [UI/Nowhere] not found!"},
        {nullptr, nullptr, "Recipe [] not found!"},
        {"UI/Crate", "Panel", "Template [UI/Crate] is not a UI recipe!"},
        {"UI/Menu", "Missing", "Subrecipe [Missing] not found"},
        // A recipe that is found but gives no element reads as missing.
        {"UI/Menu", "Off", "Subrecipe [Off] not found"},
        {"UI/Menu", "InGame", "Subrecipe [InGame] not found"},
        {"UI/Menu", "Clip", "Subrecipe [Clip] not found"},
    };
    for (const MessageCase& messageCase : cases)
    {
        SCOPED_TRACE(messageCase.message);
        // Made anew for each case, so the single expected line cannot come from an earlier one.
        LogCapture log;
        EXPECT_EQ(UIElement::CreateFromRecipe(messageCase.path, messageCase.subRecipe, nullptr), nullptr);
        // Asserted because the checks below index the first line, which would not exist if nothing
        // had been logged.
        ASSERT_EQ(log.Lines().size(), 1u) << log.All();
        EXPECT_EQ(log.Lines()[0].text, messageCase.message);
        EXPECT_EQ(log.Lines()[0].channel, 3);
        EXPECT_EQ(log.Lines()[0].severity, 4);
    }
    // A failed creation must not leave a use of the template behind, not even when the recipe was
    // found.
    EXPECT_EQ(menu->GetUseCount(), 0u);
}

TEST_F(UIRecipeCreationTest, ElementsReadTheirRecipesValuesByName)
{
    UIElement* label = Keep(UIElement::CreateFromRecipe("UI/Menu", "Label", nullptr));
    UIElement* panelElement = Keep(UIElement::CreateFromRecipe("UI/Menu", "Panel", nullptr));
    ASSERT_TRUE(label && panelElement);
    // Lives on the stack and is not given to Keep, which would release it a second time. It stands
    // for an element that no recipe made.
    UIElement plain;

    EXPECT_TRUE(label->GetRecipeBoolProperty("Hidden", nullptr));
    // A preset name the recipe does not know falls back to the recipe's own value.
    EXPECT_TRUE(label->GetRecipeBoolProperty("Hidden", "NoSuchPreset"));
    EXPECT_FALSE(panelElement->GetRecipeBoolProperty("Hidden", nullptr));
    EXPECT_FALSE(label->GetRecipeBoolProperty("Name", nullptr)) << "not a bool";
    EXPECT_FALSE(label->GetRecipeBoolProperty("Nothing", nullptr));
    EXPECT_FALSE(plain.GetRecipeBoolProperty("Hidden", nullptr));

    // A marker that equals none of the values to be loaded. If a loader finds no property of the
    // right type, the output must still hold these sevens.
    const Vector untouched(7, 7, 7, 7);
    struct LoadCase
    {
        const UIElement* element;
        const char* name;
        bool asColor;
        Vector expected;
    };
    // The property's type must match the loader: "Color" is refused by the vector loader and
    // "Position" by the colour loader, and in both cases the output is left alone.
    const LoadCase cases[] = {
        {panelElement, "Position", false, Vector(10, 20, 0, 1)},
        {panelElement, "Selection frame", false, Vector(1, 2, 3, 4)},
        {panelElement, "Color", true, PanelLinearColor()},
        {panelElement, "Color", false, untouched},
        {panelElement, "Hidden", false, untouched},
        {panelElement, "Position", true, untouched},
        {panelElement, "Nothing", false, untouched},
        {&plain, "Position", false, untouched},
    };
    for (const LoadCase& loadCase : cases)
    {
        SCOPED_TRACE(std::string(loadCase.name) + (loadCase.asColor ? " as colour" : " as vector"));
        Vector out = untouched;
        if (loadCase.asColor)
            loadCase.element->LoadRecipeLinearColorProperty(out, loadCase.name, nullptr);
        else
            loadCase.element->LoadRecipeVectorProperty(out, loadCase.name, nullptr);
        EXPECT_NEAR(out.x, loadCase.expected.x, 1e-4f);
        EXPECT_NEAR(out.y, loadCase.expected.y, 1e-4f);
        EXPECT_NEAR(out.z, loadCase.expected.z, 1e-4f);
        EXPECT_NEAR(out.w, loadCase.expected.w, 1e-4f);
    }
    // The two empty answers differ: a recipe without a prefab gives empty text, an element without
    // a recipe gives null. Callers have to test for null before reading the text.
    EXPECT_STREQ(panelElement->GetRecipePrefab(), "");
    EXPECT_EQ(plain.GetRecipePrefab(), nullptr);
}

TEST_F(UIRecipeCreationTest, ARecipeTreeSurvivesItsBinaryFormWithEveryOwnedObject)
{
    UIElementRecipe source;
    source.m_name.Set("Source");
    AddRecipe(source, "First");
    AddRecipe(source, "Second")->m_disabled = 2;
    // Entries that are not set stay null, so the binary form has to carry which events have a
    // recipe as well as the recipes themselves.
    source.m_eventRecipes[8] = new UIEventRecipe();  // "OnUnPress"
    source.m_eventRecipes[17] = new UIEventRecipe(); // "OnDFocus", the last
    // Two default entries; after reading, just their number is compared.
    source.m_eventSounds.SetSize(2);
    Dynarray<u8> image;
    ASSERT_TRUE(source.SolidSerializeToImage(image, 0));

    UIElementRecipe copy;
    ASSERT_TRUE(copy.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.Size()), 0));
    EXPECT_TRUE(copy.m_name.Equals("Source"));
    // Asserted because the next checks index both children.
    ASSERT_EQ(copy.GetChildren().Size(), 2);
    EXPECT_TRUE(copy.GetChildren()[0]->m_name.Equals("First"));
    EXPECT_EQ(copy.GetChildren()[1]->m_disabled, 2u);
    EXPECT_EQ(copy.m_eventSounds.Size(), 2);
    for (u32 event = 0; event < kUIRecipeEventCount; ++event)
    {
        SCOPED_TRACE(event);
        // Requires a recipe at 8 and 17 and null elsewhere. If the reader slipped by one place,
        // both the old and the new position would fail.
        EXPECT_EQ(copy.GetEventRecipe(event) != nullptr, event == 8 || event == 17);
    }

    // A new instance is of the same class with its defaults.
    std::unique_ptr<UIElementRecipe> instance(menu->GetOrCreateRootRecipe()->CreateInstance());
    ASSERT_NE(instance, nullptr);
    // The pointer has the base type, but the object must be a screen, since it was made from the
    // menu's root.
    EXPECT_EQ(instance->GetRTTIClass(), UIScreenRecipe::GetStaticRTTIClass());
    EXPECT_EQ(instance->m_size, Vector(500, 500, 0, 0));
    // The menu's root has Panel and Footer, so an empty list shows that CreateInstance makes a
    // fresh recipe and does not copy the tree.
    EXPECT_TRUE(instance->GetChildren().Size() == 0);

    // "Disabled" cycles through its three values; damaged values restart.
    UIElementRecipe cycled;
    std::vector<u32> seen;
    // Starting from the default 0, three steps give 1, 2 and 0 again.
    for (int step = 0; step < 3; ++step)
    {
        cycled.CycleDisabledState();
        seen.push_back(cycled.m_disabled);
    }
    EXPECT_EQ(seen, (std::vector<u32>{1, 2, 0}));
    cycled.m_disabled = 9;
    // From 9 the result is 0 and not 10, so a value out of range is back in the cycle after one
    // step.
    cycled.CycleDisabledState();
    EXPECT_EQ(cycled.m_disabled, 0u);
}

TEST_F(UIRecipeCreationTest, PrefabTextsSplitIntoTemplatePathAndRecipeName)
{
    // 257 characters leave room for exactly two more before the limit of 259.
    const std::string longPart(257, 'p');
    struct PrefabCase
    {
        const char* prefix;
        std::string prefab;
        bool pathOk;
        std::string path;
        bool nameOk;
        std::string name;
    };
    // The last slash divides the text, and the prefix is joined to the path part with one slash,
    // even if it already ends in one. "P" + "/" + 257 characters is 259 and fits; "PP" makes it
    // 260. For the name, 257 + "pq" is 259 and 257 + "pqr" is 260.
    const PrefabCase cases[] = {
        {nullptr, "UI/Shop/Buy", true, "UI/Shop", true, "Buy"},
        {"Prefabs", "UI/Shop/Buy", true, "Prefabs/UI/Shop", true, "Buy"},
        {"Prefabs/", "X/Y/Z", true, "Prefabs/X/Y", true, "Z"},
        // No slash: the whole text is both parts.
        {"P", "Solo", true, "P/Solo", true, "Solo"},
        {nullptr, "Solo", true, "Solo", true, "Solo"},
        {nullptr, "", false, "", false, ""},
        // Exactly 259 characters fit; one more gives no path rather than a
        // cut one.
        {"P", longPart + "/x", true, "P/" + longPart, true, "x"},
        {"PP", longPart + "/x", false, "", true, "x"},
        {nullptr, "a/" + longPart + "pq", true, "a", true, longPart + "pq"},
        {nullptr, "a/" + longPart + "pqr", true, "a", false, ""},
    };
    for (const PrefabCase& prefabCase : cases)
    {
        SCOPED_TRACE(prefabCase.prefab);
        // Set in each round, also to empty, because the prefix is global and would otherwise carry
        // over from the row before.
        SetPrefabPrefix(prefabCase.prefix != nullptr ? prefabCase.prefix : "");
        UIElementRecipe recipe;
        recipe.m_prefab.Set(prefabCase.prefab.c_str());
        LogCapture log;
        // One character more than the limit, for the terminating zero. The "junk" shows that a
        // failed call empties the buffer and does not leave the old text.
        char path[UIElementRecipe::kMaxPrefabPathCharacters + 1] = "junk";
        char name[UIElementRecipe::kMaxPrefabPathCharacters + 1] = "junk";
        EXPECT_EQ(recipe.GetPrefabTemplatePath(path, sizeof(path)), prefabCase.pathOk);
        EXPECT_EQ(recipe.GetPrefabRecipeName(name, sizeof(name)), prefabCase.nameOk);
        // The std::string on the right makes this a comparison of text, not of addresses.
        EXPECT_EQ(path, prefabCase.path);
        EXPECT_EQ(name, prefabCase.name);
        // Only a text too long is worth a message.
        const bool tooLong = !prefabCase.prefab.empty() && !(prefabCase.pathOk && prefabCase.nameOk);
        // In each row that is too long exactly one of the two calls fails, hence one message. The
        // empty prefab fails both calls but logs nothing.
        EXPECT_EQ(log.Count("longer than 259 characters"), tooLong ? 1 : 0) << log.All();
    }
    // A buffer smaller than the path is not overrun.
    UIElementRecipe recipe;
    recipe.m_prefab.Set("Long/Name");
    // The last row left the prefix empty, so the path is "Long": four characters and a terminating
    // zero need five bytes, one more than there is.
    char small[4] = "abc";
    LogCapture log;
    EXPECT_FALSE(recipe.GetPrefabTemplatePath(small, sizeof(small)));
    EXPECT_STREQ(small, "");
}
} // namespace
