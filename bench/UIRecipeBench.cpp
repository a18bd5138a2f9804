// Creating a 500-element tree from loaded recipes against building the same
// tree through the element operations by hand.
//
// The recipe tree (a screen root, 50 groups of one plain element over nine
// leaves) is generated, written in its binary form and read back into a
// template's root, as a loaded template holds it. Ours: UIElement::
// CreateFromRecipeRoot over that root, then the tree released and the render
// thread flushed. Baseline: the same elements constructed and given the same
// values with the same setters, in the same order, from a plain description,
// then released and flushed alike. Both run interleaved in the same
// iterations (see BenchRatio.h); "speedup" = baseline time / ours. Goal: ours
// at most twice the baseline (speedup >= 0.5).
//
// Two trees: plain elements only, and the sample's kinds (plain elements and
// pictures); the second needs the picture recipe class registered and
// reports an error without it. Both sides must give the same element count,
// names and flags, or the benchmark fails.
#include "BenchRatio.h"
#include "reflection/ClassFactory.h"
#include "rendercore/RenderTaskStream.h"
#include "rendercore/thread/RenderThread.h"
#include "ui/UIElement.h"
#include "ui/UIFlags.h"
#include "ui/elements/UIPicture.h"
#include "ui/recipes/UIElementRecipe.h"
#include "ui/recipes/UIElementRecipeKinds.h"
#include "ui/recipes/UIRecipeTemplate.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kGroups = 50;
constexpr int kLeavesPerGroup = 9;

enum class Kind
{
    Plain,
    Picture,
};

// One element of the tree as both sides build it.
struct ElementDescription
{
    Kind kind = Kind::Plain;
    std::string name;
    Vector position;
    Vector size;
    HDRColor color;
    bool hidden = false;
    bool focusable = false;
    u32 tileCount = 1;
    std::vector<ElementDescription> children;
};

ElementDescription Describe(int index, Kind kind)
{
    ElementDescription description;
    description.kind = kind;
    char name[32];
    std::snprintf(name, sizeof(name), "E%d", index);
    description.name = name;
    const float f = static_cast<float>(index);
    description.position = Vector(f, f * 2.0f, 0.0f, 1.0f);
    description.size = Vector(32.0f + f, 16.0f, 0.0f, 0.0f);
    description.color = HDRColor(static_cast<u8>(index), 128, 255, 200, 1.0f);
    description.hidden = index % 7 == 0;
    description.focusable = index % 3 == 0;
    description.tileCount = 1 + static_cast<u32>(index % 4);
    return description;
}

std::vector<ElementDescription> DescribeTree(bool withPictures)
{
    std::vector<ElementDescription> groups;
    int index = 0;
    for (int group = 0; group < kGroups; ++group)
    {
        ElementDescription description = Describe(index++, Kind::Plain);
        for (int leaf = 0; leaf < kLeavesPerGroup; ++leaf)
            description.children.push_back(
                Describe(index++, withPictures && leaf % 2 == 0 ? Kind::Picture : Kind::Plain));
        groups.push_back(std::move(description));
    }
    return groups;
}

// ---- Ours: recipes ----

UIElementRecipe* MakeRecipe(const ElementDescription& description)
{
    const char* className = description.kind == Kind::Picture ? "UIPictureRecipe" : "UIElementRecipe";
    auto* recipe = static_cast<UIElementRecipe*>(ClassFactory::Create(className));
    if (recipe == nullptr)
        return nullptr;
    recipe->m_name.Set(description.name.c_str());
    recipe->m_position = description.position;
    recipe->m_size = description.size;
    recipe->m_color = description.color;
    recipe->m_hidden = description.hidden;
    recipe->m_focusableWithMouse = description.focusable;
    if (description.kind == Kind::Picture)
    {
        const std::string count = std::to_string(description.tileCount);
        recipe->SetPropertyFromString("Tile count X", count.c_str());
    }
    for (const ElementDescription& child : description.children)
    {
        UIElementRecipe* childRecipe = MakeRecipe(child);
        if (childRecipe == nullptr)
            return delete recipe, nullptr;
        recipe->GetChildren().Add(childRecipe);
    }
    return recipe;
}

// The tree written in its binary form and read back into the template's
// root; false when a recipe class is not registered.
bool LoadRecipes(UIRecipeTemplate& recipeTemplate, const std::vector<ElementDescription>& groups)
{
    UIScreenRecipe generated;
    for (const ElementDescription& group : groups)
    {
        UIElementRecipe* recipe = MakeRecipe(group);
        if (recipe == nullptr)
            return false;
        generated.GetChildren().Add(recipe);
    }
    Dynarray<u8> image;
    return generated.SolidSerializeToImage(image, 0) &&
           recipeTemplate.GetOrCreateRootRecipe()->SolidDeserializeFromImage(
               image.Data, static_cast<u32>(image.Size()), 0);
}

// ---- Baseline: by hand ----

UIElement* BuildByHand(const ElementDescription& description)
{
    UIElement* element = description.kind == Kind::Picture ? new UIPicture() : new UIElement();
    element->SetName(description.name.c_str());
    element->SetPosition(description.position);
    element->SetRotation(Vector(0.0f, 0.0f, 0.0f, 0.0f));
    element->SetSize(description.size);
    element->SetSelectionFrame(Vector(0.0f, 0.0f, 0.0f, 0.0f));
    element->SetScale(Vector(1.0f, 1.0f, 1.0f, 0.0f));
    element->SetVisible(!description.hidden, true, true);
    u32 raised = UIFLAG_HIERARCHICALANCHOR;
    if (description.hidden)
        raised |= UIFLAG_HIDDEN;
    if (description.focusable)
        raised |= UIFLAG_FOCUSABLEWITHMOUSE;
    element->RaiseFlag(raised);
    element->ClearFlag(~raised & (UIFLAG_TRANSPARENT | UIFLAG_HIDDEN | UIFLAG_FOCUSABLEWITHMOUSE |
                                  UIFLAG_FOCUSABLEWITHGAMEPAD | UIFLAG_CLIPCHILDREN | UIFLAG_AUTOLAYOUT |
                                  UIFLAG_CLIPCHILDRENSTENCIL));
    element->SetColorMode(1);
    Vector linear;
    description.color.ToLinearVector(linear);
    element->SetLinearColor(linear);
    element->SetBlendMode(1);
    element->SetWindowAlignment(0);
    element->SetAspectScaling(0);
    element->SetClickableWithGamepad(false);
    element->SetAnchor(Vector(0.0f, 0.0f, 0.0f, 0.0f));
    if (description.kind == Kind::Picture)
    {
        auto* picture = static_cast<UIPicture*>(element);
        picture->SetTexture(nullptr, 0, 7);
        picture->SetTexture(nullptr, 1, 7);
        picture->SetRenderGatheringChannel(0);
        picture->SetTextureTile(0, 0, static_cast<i32>(description.tileCount), 1,
                                Vector(1.0f, 1.0f, 1.0f, 1.0f), Vector(0.0f, 0.0f, 0.0f, 0.0f));
        picture->SetBlurColorReplacement(false, 4.0f, 1.0f);
        Vector white;
        HDRColor().ToLinearVector(white);
        picture->SetCornerColors(white, white, white, white);
    }
    else
    {
        element->RaiseFlag(UIFLAG_DRAWPENDINGUIELEMENTSBEFORE);
    }
    for (const ElementDescription& child : description.children)
        element->AddChild(BuildByHand(child));
    element->OnCreatedFromRecipe(0);
    return element;
}

UIElement* BuildTreeByHand(const std::vector<ElementDescription>& groups)
{
    auto* container = new UIElement();
    container->RaiseFlag(UIFLAG_TRANSPARENT | UIFLAG_DRAWPENDINGUIELEMENTS);
    for (const ElementDescription& group : groups)
        container->AddChild(BuildByHand(group));
    container->OnCreatedFromRecipe(0);
    return container;
}

// Element count, and every name and flag word, in tree order.
void Summarise(const UIElement* element, std::string& out)
{
    out += element->GetName().c_str();
    out += ':' + std::to_string(element->GetFlags()) + ' ';
    for (const UIElement* child = element->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        Summarise(child, out);
}

void RunTrees(benchmark::State& state, bool withPictures)
{
    RenderThread& thread = GetRenderThread();
    thread.Begin();
    {
        const std::vector<ElementDescription> groups = DescribeTree(withPictures);
        UIRecipeTemplate recipeTemplate;
        if (!LoadRecipes(recipeTemplate, groups))
        {
            state.SkipWithError("a recipe class of the tree is not registered");
        }
        else
        {
            UIScreenRecipe* root = recipeTemplate.GetOrCreateRootRecipe();
            std::string oursSummary;
            std::string baselineSummary;
            InterleavedRatio ratio;
            ratio.Run(
                state,
                [&]
                {
                    UIElement* tree =
                        UIElement::CreateFromRecipeRoot(root, &recipeTemplate, nullptr, nullptr);
                    if (oursSummary.empty())
                        Summarise(tree, oursSummary);
                    tree->Release();
                    RenderTaskStream::FlushTasks(true);
                },
                [&]
                {
                    UIElement* tree = BuildTreeByHand(groups);
                    if (baselineSummary.empty())
                        Summarise(tree, baselineSummary);
                    tree->Release();
                    RenderTaskStream::FlushTasks(true);
                });
            if (oursSummary != baselineSummary)
                state.SkipWithError("the two trees differ");
        }
    }
    thread.Stop();
}

void BM_UIRecipeTreePlainElements(benchmark::State& state)
{
    RunTrees(state, false);
}

void BM_UIRecipeTreeSampleKinds(benchmark::State& state)
{
    RunTrees(state, true);
}

BENCHMARK(BM_UIRecipeTreePlainElements)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_UIRecipeTreeSampleKinds)->Unit(benchmark::kMillisecond)->Iterations(200);
} // namespace

BENCHMARK_MAIN();
