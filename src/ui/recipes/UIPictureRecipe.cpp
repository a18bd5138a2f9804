// Picture and button recipes: their properties, the picture steps, and the
// texture references a picture recipe holds between being read and being
// released.
#include "reflection/properties/TypedProperty.h"
#include "resources/Resource.h"
#include "resources/ResourceManager.h"
#include "ui/elements/UIButton.h"
#include "ui/elements/UIPicture.h"
#include "ui/recipes/UIElementRecipeKinds.h"

#include <new>

// Stores the settings of pictures and buttons, makes the matching elements and copies the settings
// onto them. A read first drops the texture references held so far, then fills in the names, and
// at its end requests one reference per texture slot unless the recipe is disabled. Loading,
// flagging and releasing work on those held references, while an element is given the texture
// names and makes its own requests. Creating an element and applying the recipe to it are separate
// steps, and the button recipe adds its own setting after the picture's.
static const RTTIRegistration<UIPictureRecipe> s_uiPictureRecipeRegistration;
static const RTTIRegistration<UIButtonRecipe> s_uiButtonRecipeRegistration;

namespace
{
// Texture names: an editor hint with the list of texture files to offer.
constexpr u32 kPictureTextureNameFlags = 0x800;
constexpr const char* kPictureTextureNameChoices = "Textures";
// The texture mapping mode of a picture recipe: 4, plus these for clamping.
constexpr i32 kPictureMappingBase = 4;
constexpr i32 kPictureMappingClampU = 1;
constexpr i32 kPictureMappingClampV = 2;

// Returns the address of the name inside the recipe, so the pointer is good only while the recipe
// lives.
template <u32 Index> const NameString* GetPictureTextureName(const UIPictureRecipe& recipe)
{
    return &recipe.GetTextureName(Index);
}

template <u32 Index> void SetPictureTextureName(UIPictureRecipe& recipe, const NameString& name)
{
    recipe.SetTextureName(Index, name);
}

// The property's callbacks receive just the recipe and the value, so the slot number is fixed at
// compile time and each slot gets its own pair of functions. With Index 1, a write to "Texture 2"
// ends in SetTextureName(1, name).
template <u32 Index> RTTIProperty* MakePictureTextureProperty(const char* name)
{
    return new (std::nothrow) RTTISGProperty<UIPictureRecipe, NameString>(
        name, kPictureTextureNameFlags, kPictureTextureNameChoices, nullptr, &GetPictureTextureName<Index>,
        &SetPictureTextureName<Index>);
}
} // namespace

// ---- UIPictureRecipe ----

void UIPictureRecipe::RegisterRTTI(RTTIClassBuilder<UIPictureRecipe>& builder)
{
    using R = UIPictureRecipe;
    // The texture names go through accessors instead of member pointers, because writing one must
    // also drop the reference held for the old name.
    builder.AddCustom(MakePictureTextureProperty<0>("Texture"));
    builder.AddCustom(MakePictureTextureProperty<1>("Texture 2"));
    builder.AddGroup("Tertiary", 1);
    builder.Add("Clamp U", &R::m_clampU);
    builder.Add("Clamp V", &R::m_clampV);
    builder.Add("Tile index X", &R::m_tileIndexX);
    builder.Add("Tile index Y", &R::m_tileIndexY);
    builder.Add("Tile count X", &R::m_tileCountX);
    builder.Add("Tile count Y", &R::m_tileCountY);
    builder.Add("Mapping scale X", &R::m_mappingScaleX);
    builder.Add("Mapping scale Y", &R::m_mappingScaleY);
    builder.Add("Mapping offset X", &R::m_mappingOffsetX);
    builder.Add("Mapping offset Y", &R::m_mappingOffsetY);
    builder.Add("CornerColor0", &R::m_cornerColor0);
    builder.Add("CornerColor1", &R::m_cornerColor1);
    builder.Add("CornerColor2", &R::m_cornerColor2);
    builder.Add("CornerColor3", &R::m_cornerColor3);
    builder.Add("Render gathering channel", &R::m_renderGatheringChannel);
    builder.AddGroup("Blur color replacement", 1);
    builder.Add("Replace color with blur", &R::m_replaceColorWithBlur);
    builder.Add("Blur softness", &R::m_blurSoftness);
    builder.Add("Blur saturation", &R::m_blurSaturation);
}

UIPictureRecipe::UIPictureRecipe() = default;

UIPictureRecipe::~UIPictureRecipe()
{
    UIPictureRecipe::ReleaseResources();
}

// Returns a bare picture, or null when memory runs out; the recipe's values reach it in
// ApplyToElement.
UIElement* UIPictureRecipe::CreateUIElement()
{
    return new (std::nothrow) UIPicture();
}

// The two clamp values are separate bits on top of the base, so the result runs from 4 (no
// clamping) to 7 (both). Clamping only V gives 4 + 0 + 2 = 6.
i32 UIPictureRecipe::GetTextureMappingMode() const
{
    return kPictureMappingBase + (m_clampU ? kPictureMappingClampU : 0) +
           (m_clampV ? kPictureMappingClampV : 0);
}

void UIPictureRecipe::ApplyToElement(UIElement* element, UIProperties* properties, u32 mode)
{
    UIElementRecipe::ApplyToElement(element, properties, mode);
    auto* picture = dynamic_cast<UIPicture*>(element);
    // The cast also gives null for a null element; in either case the picture steps are left out
    // and the caller is not told.
    if (picture == nullptr)
        return;
    const i32 mapping = GetTextureMappingMode();
    for (u32 slot = 0; slot < kTextureCount; ++slot)
        picture->SetTexture(m_textureNames[slot].GetText(), static_cast<i32>(slot), mapping);
    picture->SetRenderGatheringChannel(m_renderGatheringChannel);
    // Only the first two components of scale and offset come from the recipe; the others are
    // filled with the neutral values, 1 for a scale and 0 for an offset.
    picture->SetTextureTile(static_cast<i32>(m_tileIndexX), static_cast<i32>(m_tileIndexY),
                            static_cast<i32>(m_tileCountX), static_cast<i32>(m_tileCountY),
                            Vector(m_mappingScaleX, m_mappingScaleY, 1.0f, 1.0f),
                            Vector(m_mappingOffsetX, m_mappingOffsetY, 0.0f, 0.0f));
    picture->SetBlurColorReplacement(m_replaceColorWithBlur, m_blurSoftness, m_blurSaturation);
    Vector corners[4];
    // The corner colours are converted to linear here, before the picture gets them.
    m_cornerColor0.ToLinearVector(corners[0]);
    m_cornerColor1.ToLinearVector(corners[1]);
    m_cornerColor2.ToLinearVector(corners[2]);
    m_cornerColor3.ToLinearVector(corners[3]);
    picture->SetCornerColors(corners[0], corners[1], corners[2], corners[3]);
}

// Changes the name only. The slot then holds no reference until TakeTextureReferences runs again,
// even if the new name equals the old one. An index past the last slot is ignored.
void UIPictureRecipe::SetTextureName(u32 index, const NameString& name)
{
    if (index >= kTextureCount)
        return;
    // Bound as a reference to the pointer, so that setting it to null clears the slot itself and a
    // later ReleaseResources cannot release the texture twice.
    if (Resource*& reference = m_textureReferences[index])
    {
        reference->Release();
        reference = nullptr;
    }
    m_textureNames[index] = name;
}

void UIPictureRecipe::TakeTextureReferences()
{
    // A recipe read twice without a release in between still holds one
    // reference per texture.
    ReleaseResources();
    // A disabled recipe keeps its names but holds no textures, so LoadResources starts nothing for
    // it. The release above comes first, so a recipe that became disabled in this read also gives
    // up what it held.
    if (m_disabled != 0)
        return;
    ResourceManager& manager = ResourceManager::Get();
    for (u32 index = 0; index < kTextureCount; ++index)
        m_textureReferences[index] =
            manager.GetResource(kResourceTexture, m_textureNames[index].GetText(), 0, true, 0);
}

void UIPictureRecipe::LoadResources()
{
    for (Resource* reference : m_textureReferences)
        if (reference != nullptr)
            ResourceManager::Get().LoadResourceNow(reference);
}

void UIPictureRecipe::ReleaseResources()
{
    // Most recipes hold nothing: no lock for them (nor for a recipe that
    // outlives the resource manager holding nothing).
    bool holdsAny = false;
    for (const Resource* reference : m_textureReferences)
        holdsAny = holdsAny || reference != nullptr;
    if (!holdsAny)
        return;
    Resource::ReleaseMany(m_textureReferences, static_cast<i32>(kTextureCount));
    // With the slots cleared, a second call returns early; the destructor and
    // TakeTextureReferences rely on this, as both may run after an earlier release.
    for (Resource*& reference : m_textureReferences)
        reference = nullptr;
}

void UIPictureRecipe::AddResourceFlags(u32 flags)
{
    for (Resource* reference : m_textureReferences)
        ResourceManager::Get().AddResourceFlags(reference, flags);
}

// The references go before the names are overwritten, while each still belongs to the name beside
// it.
void UIPictureRecipe::OnPreDeserialize(u32 mode)
{
    UIElementRecipe::OnPreDeserialize(mode);
    ReleaseResources();
}

// The references can be taken only now, when the names and the disabled state have their final
// values.
void UIPictureRecipe::OnPostDeserialize(u32 mode)
{
    UIElementRecipe::OnPostDeserialize(mode);
    TakeTextureReferences();
}

// ---- UIButtonRecipe ----

void UIButtonRecipe::RegisterRTTI(RTTIClassBuilder<UIButtonRecipe>& builder)
{
    builder.Add("Bi-state", &UIButtonRecipe::m_biState);
}

// These defaults differ from those of other recipes. They are set in the body because inherited
// members cannot appear in the initializer list.
UIButtonRecipe::UIButtonRecipe()
{
    m_focusableWithMouse = true;
    m_anchorBy = 0;
}

UIElement* UIButtonRecipe::CreateUIElement()
{
    return new (std::nothrow) UIButton();
}

void UIButtonRecipe::ApplyToElement(UIElement* element, UIProperties* properties, u32 mode)
{
    UIPictureRecipe::ApplyToElement(element, properties, mode);
    // The picture step returns silently on a null element, so the test is needed again here.
    if (element != nullptr)
        element->SetTriState(m_biState);
}
