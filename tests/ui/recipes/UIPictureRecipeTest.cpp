// Picture and button recipes: the picture steps as the render side receives
// them, and the texture references a recipe holds from being read until it
// lets go of them, through the program's resource manager (no texture files
// here: loads fail, the references are what is counted).
#include "core/containers/Dynarray.h"
#include "rendercore/RenderTaskStream.h"
#include "resources/Resource.h"
#include "resources/ResourceManager.h"
#include "support/LogCapture.h"
#include "ui/elements/UIButton.h"
#include "ui/elements/UIPicture.h"
#include "ui/recipes/UIElementRecipeKinds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace picturerecipetest
{
class UIPictureRecipeTest : public ::testing::Test
{
protected:
    // A failed Init is fatal here, so the test body is skipped, while TearDown still runs.
    void SetUp() override { ASSERT_TRUE(ResourceManager::Get().Init(false)); }
    void TearDown() override
    {
        // Gives back the one reference per element that Build stored. Elements go before the flush
        // and the flush before Close, so render work still queued for them runs while the resource
        // manager is open.
        for (UIElement* element : elements)
            element->Release();
        RenderTaskStream::FlushTasks(true);
        ResourceManager::Get().Close();
    }
    UIPicture* Build(UIPictureRecipe& recipe)
    {
        // The element is stored before anything can fail, so TearDown releases it even when the
        // cast below yields null.
        UIElement* element = recipe.CreateUIElement();
        elements.push_back(element);
        recipe.ApplyToElement(element, nullptr, 0);
        // Waits for the render side, so a test can read the picture's render state right after
        // Build returns.
        RenderTaskStream::FlushTasks(true);
        return dynamic_cast<UIPicture*>(element);
    }
    // The holders of the texture other than its pool; -1 when the pool never
    // made it.
    static i32 References(const char* name)
    {
        // Queued loads are finished first, so the count is taken when the manager is idle.
        ResourceManager::Get().Flush();
        Resource* resource = ResourceManager::Get().GetResource(kResourceTexture, name, 0, false, 0);
        if (resource == nullptr)
            return -1;
        // The lookup takes a reference of its own, which is the one subtracted here and given back
        // by Release. With one recipe holding the texture the count reads 2 and the result is 1; a
        // texture that is pooled but unheld gives 0.
        const i32 count = resource->GetReferenceCount() - 1;
        resource->Release();
        return count;
    }
    // `recipe` written and read back into `into`, as a template loader reads
    // it.
    static void ReadInto(UIPictureRecipe& recipe, UIPictureRecipe& into)
    {
        // A failed assertion only leaves this helper; the calling test goes on with whatever
        // `into` holds by then.
        Dynarray<u8> image;
        ASSERT_TRUE(recipe.SolidSerializeToImage(image, 0));
        ASSERT_TRUE(into.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.Size()), 0));
    }

    // One reference for each element built, held until TearDown.
    std::vector<UIElement*> elements;
    LogCapture log;
};

TEST_F(UIPictureRecipeTest, ClampingChoosesTheMappingModeOfBothTextures)
{
    struct Case
    {
        bool clampU;
        bool clampV;
        i32 mode;
    };
    // The mode is 4, plus 1 when U is clamped, plus 2 when V is clamped: both clamped give 4 + 1 +
    // 2 = 7.
    const Case cases[] = {{false, false, 4}, {true, false, 5}, {false, true, 6}, {true, true, 7}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        UIPictureRecipe recipe;
        recipe.SetTextureName(0, NameString("UI/Mapped.dds"));
        recipe.SetTextureName(1, NameString("UI/Mapped2.dds"));
        recipe.m_clampU = c.clampU;
        recipe.m_clampV = c.clampV;
        EXPECT_EQ(recipe.GetTextureMappingMode(), c.mode);
        const UIPicture* picture = Build(recipe);
        ASSERT_NE(picture, nullptr);
        // The texture objects exist although their files do not, so a failed load still leaves a
        // pointer to compare.
        EXPECT_NE(picture->GetTexture(0), nullptr);
        EXPECT_NE(picture->GetTexture(1), nullptr);
        EXPECT_EQ(picture->PictureRenderState().samplerModes[0], c.mode);
        EXPECT_EQ(picture->PictureRenderState().samplerModes[1], c.mode);
    }
}

TEST_F(UIPictureRecipeTest, PictureStepsReachTheRenderSide)
{
    UIButtonRecipe recipe;
    // The tile divides the mapped area. Across: scale 0.5 / 2 = 0.25 and offset 0.5 + 1 * 0.25 =
    // 0.75. Down: scale 1 / 4 = 0.25 and offset 0, since the row index is 0.
    recipe.m_tileIndexX = 1;
    recipe.m_tileIndexY = 0;
    recipe.m_tileCountX = 2;
    recipe.m_tileCountY = 4;
    recipe.m_mappingScaleX = 0.5f;
    recipe.m_mappingScaleY = 1.0f;
    recipe.m_mappingOffsetX = 0.5f;
    recipe.m_renderGatheringChannel = 2;
    recipe.m_replaceColorWithBlur = true;
    recipe.m_blurSoftness = 3.0f;
    recipe.m_blurSaturation = 0.5f;
    // Corners 1 and 3 keep their defaults, so the loop below also checks that setting two corners
    // leaves the others alone.
    recipe.m_cornerColor0 = HDRColor(255, 0, 0, 255, 1.0f);
    recipe.m_cornerColor2 = HDRColor(0, 0, 255, 51, 2.0f);
    // The element reports this through its tri-state flag; the plain recipe at the end checks that
    // the flag is off by default.
    recipe.m_biState = true;
    const UIPicture* picture = Build(recipe);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->IsUIButton());
    EXPECT_TRUE(picture->IsTriStateFlag()) << "Bi-state";
    const UIPictureRenderState& state = picture->PictureRenderState();
    // Tile (1, 0) of 2 x 4 inside the right half of the texture.
    EXPECT_NEAR(state.mappingScale.x, 0.25f, 1e-3f);
    EXPECT_NEAR(state.mappingScale.y, 0.25f, 1e-3f);
    EXPECT_NEAR(state.mappingOffset.x, 0.75f, 1e-3f);
    EXPECT_NEAR(state.mappingOffset.y, 0.0f, 1e-3f);
    EXPECT_EQ(state.renderGatheringChannel, 2);
    EXPECT_EQ(state.blurEnabled, 1);
    EXPECT_EQ(state.blurSoftness, 3.0f);
    EXPECT_EQ(state.blurSaturation, 0.5f);
    const HDRColor corners[4] = {recipe.m_cornerColor0, recipe.m_cornerColor1, recipe.m_cornerColor2,
                                 recipe.m_cornerColor3};
    for (int i = 0; i < 4; ++i)
    {
        // The expected value goes through the recipe color's own conversion, which is why an exact
        // comparison works.
        Vector linear;
        corners[i].ToLinearVector(linear);
        EXPECT_EQ(state.cornerColors[i], linear) << "corner " << i;
    }

    UIButtonRecipe plain;
    EXPECT_FALSE(Build(plain)->IsTriStateFlag());
}

TEST_F(UIPictureRecipeTest, ARecipeHoldsItsTexturesFromReadingUntilItLetsGo)
{
    // Both kinds go through the same steps, because a button recipe is used here as a picture
    // recipe and has to count its references the same way.
    for (bool button : {false, true})
    {
        SCOPED_TRACE(button ? "button" : "picture");
        // Names of this pass: the pool keeps what the other pass made.
        const std::string prefix = button ? "UI/Button" : "UI/Picture";
        const std::string first = prefix + "Held.dds";
        const std::string second = prefix + "Held2.dds";
        const std::string renamed = prefix + "New.dds";
        auto make = [button]() -> std::unique_ptr<UIPictureRecipe>
        {
            if (button)
                return std::make_unique<UIButtonRecipe>();
            return std::make_unique<UIPictureRecipe>();
        };
        std::unique_ptr<UIPictureRecipe> source = make();
        source->SetTextureName(0, NameString(first.c_str()));
        source->SetTextureName(1, NameString(second.c_str()));
        // The result is -1 rather than 0: setting a name does not even make the pooled texture.
        EXPECT_EQ(References(first.c_str()), -1) << "names alone take nothing";

        std::unique_ptr<UIPictureRecipe> read = make();
        ReadInto(*source, *read);
        EXPECT_STREQ(read->GetTextureName(0).GetText(), first.c_str());
        EXPECT_EQ(References(first.c_str()), 1);
        EXPECT_EQ(References(second.c_str()), 1);
        // The second read has to let go of what the first one took; otherwise the count would be
        // 2.
        ReadInto(*source, *read);
        EXPECT_EQ(References(first.c_str()), 1) << "read again: still one each";

        // A borrowed pointer: the test takes no reference, so it may be used only while `read`
        // still holds the texture, which ends at the setter below.
        Resource* held = read->GetTextureReference(0);
        ASSERT_NE(held, nullptr);
        // Reading takes the reference but starts no load; that waits for LoadResources.
        EXPECT_EQ(held->GetLoadState(), static_cast<u32>(kResourceNotLoaded));
        read->LoadResources();
        ResourceManager::Get().Flush();
        // There is no file to load, so the test only asks that the state has moved on, not that
        // the load succeeded.
        EXPECT_NE(held->GetLoadState(), static_cast<u32>(kResourceNotLoaded)) << "the load was queued";
        read->AddResourceFlags(0x300);
        EXPECT_TRUE(held->HasFlag(0x300));
        EXPECT_TRUE(read->GetTextureReference(1)->HasFlag(0x300));

        // A setter lets go of its own texture and takes none for the new
        // name until the next read.
        ASSERT_TRUE(read->SetPropertyFromString("Texture", renamed.c_str()));
        EXPECT_EQ(read->GetTextureReference(0), nullptr);
        // The result is 0 and not -1 because the pool keeps the texture after its last holder has
        // gone.
        EXPECT_EQ(References(first.c_str()), 0);
        EXPECT_EQ(References(renamed.c_str()), -1);
        // Changing the first texture must leave the reference to the second one in place.
        EXPECT_EQ(References(second.c_str()), 1);

        read->ReleaseResources();
        EXPECT_EQ(References(second.c_str()), 0);
        // A second call must find nothing left to release, or it would drop a reference the recipe
        // no longer owns.
        read->ReleaseResources();
        EXPECT_EQ(References(second.c_str()), 0) << "released once only";

        // A recipe that has released its textures can be read again and takes them anew, which
        // sets up the check of the destructor.
        ReadInto(*source, *read);
        EXPECT_EQ(References(first.c_str()), 1);
        read.reset();
        EXPECT_EQ(References(first.c_str()), 0) << "destroyed";
        EXPECT_EQ(References(second.c_str()), 0);
    }
}

TEST_F(UIPictureRecipeTest, ADisabledPictureHoldsNoTextures)
{
    // Both nonzero values count as disabled, not just 1.
    for (u32 disabled : {1u, 2u})
    {
        SCOPED_TRACE(disabled);
        UIPictureRecipe source;
        source.m_disabled = disabled;
        source.SetTextureName(0, NameString("UI/Disabled.dds"));
        UIPictureRecipe read;
        // Set before reading, so the target is already disabled when its texture names arrive.
        read.m_disabled = disabled;
        ReadInto(source, read);
        EXPECT_EQ(read.GetTextureReference(0), nullptr);
        // With no texture held, both calls must cope with null references.
        read.LoadResources();
        read.AddResourceFlags(0x300);
        // Both passes share the name, and the pool keeps what it has made, so a texture created in
        // either pass would show up here as 0 or more.
        EXPECT_EQ(References("UI/Disabled.dds"), -1) << "never asked for";
    }
}
} // namespace picturerecipetest
