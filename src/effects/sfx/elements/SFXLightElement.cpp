// The point and spot light elements: properties, the mask texture, the
// context's light record and its place among the renderer's collected
// lights.
#include "effects/sfx/elements/SFXLightElement.h"

#include "reflection/records/EnvelopeRecords.h"
#include "rendercore/device/RenderJobs.h"
#include "renderer/VornexRenderer.h"
#include "renderer/passes/SceneLists.h"
#include "resources/ResourceManager.h"
#include "resources/texture/ResourceTexture.h"

#include <algorithm>

static const RTTIRegistration<SFXPointLightElementDefinition> s_pointLightElementRegistration;
static const RTTIRegistration<SFXSpotLightElementDefinition> s_spotLightElementRegistration;

namespace sfxlightelement
{
// Editor hint: a file chosen from a mount.
constexpr u32 kMaskFileChooserHint = 0x800;
constexpr const char* kMaskChooserMount = "Textures";
// Lights have no pass but the G-buffer's: the lighting pass that follows it
// reads the collected lights.
constexpr u32 kLightPassMask = kScenePassGBuffer;
// The mask as authored, unturned and unscaled.
const Vector kMaskRotation(0.0f, 0.0f, 0.0f, 0.0f);
const Vector kMaskScale(1.0f, 1.0f, 1.0f, 1.0f);
// Brightness comes from the colour envelope and the alpha of each draw, so the intensity itself
// stays at 1.
constexpr float kLightIntensity = 1.0f;

// Rebuilds the context's light from the definition's envelopes, sampled with this context's own
// envelope states. The concrete definition type supplies kLightKind as a constant, so each
// instantiation takes just one of the two branches at the end.
template <class Definition>
void UpdateLight(SFXLightElementContext& context, const Definition& light, const Matrix& placement)
{
    Vector range;
    // This is the slot under which Validate registers the range envelope; the two have to change
    // together.
    light.GetRange().Sample(context.GetState(kSFXSlotKindFirst), range);
    HDRColor sampled;
    light.GetColor().Sample(context.GetState(kSFXSlotColor), sampled);
    Vector colour;
    sampled.ToLinearVector(colour);
    // In the linear colour space a negative channel raised to the gamma is
    // NaN, which std::max would pass on: the test below takes it as black.
    const auto nonNegative = [](float channel) { return channel > 0.0f ? channel : 0.0f; };
    colour =
        Vector(nonNegative(colour.x), nonNegative(colour.y), nonNegative(colour.z), nonNegative(colour.w));
    // The two radii may come in either order: samples of (3, 1) and (1, 3) both give an inner
    // radius of 1, an outer radius of 3 and bounds from -3 to 3 on each axis. A spot light gets
    // the same full cube, whatever its cone.
    const float outer = std::max(range.x, range.y);
    const float inner = std::min(range.x, range.y);
    context.Bounds.min = Vector(-outer, -outer, -outer, 0.0f);
    context.Bounds.max = Vector(outer, outer, outer, 0.0f);

    RendererLightData& data = context.Light;
    Matrix world;
    world.Mul(placement, context.ElementMatrix); // the element matrix acts first
    data.SetTransform(world);
    RenderingTexture* mask = light.GetMaskRenderTexture();
    if (Definition::kLightKind == kLightKindSpot)
        data.SetSpotLight(colour, kLightIntensity, inner, outer, light.m_spotWidth, light.m_spotSoftness,
                          mask, kMaskRotation, kMaskScale);
    else
        data.SetPointLight(colour, kLightIntensity, inner, outer, mask, kMaskRotation, kMaskScale);
    // Kept apart from the light record's own colour, which Draw overwrites with a scaled one.
    context.Colour = colour;
}
} // namespace sfxlightelement
using namespace sfxlightelement;

template <class Derived> SFXLightElementDefinitionBase<Derived>::SFXLightElementDefinitionBase()
{
    // The base class depends on Derived, so its members are found only through this->.
    this->SetUpEnvelope(m_range, Vector(0.5f, 1.0f, 0.0f, 0.0f), kEnvelopeConstantMultiply);
}

template <class Derived> SFXLightElementDefinitionBase<Derived>::~SFXLightElementDefinitionBase()
{
    // Inside a destructor a virtual call resolves to this class's own version, which is the one
    // that drops the mask.
    ReleaseResources(false);
}

template <class Derived>
void SFXLightElementDefinitionBase<Derived>::RegisterLightProperties(RTTIClassBuilder<Derived>& builder,
                                                                     bool spot)
{
    using T = SFXLightElementDefinitionBase<Derived>;
    builder.template AddCustom<TEnvelope<Vector>>(new RTTIEnvelopeProperty<Vector>("Range", 0, nullptr),
                                                  &T::m_range);
    if (spot)
    {
        builder.template Add<float>("Spot width", &T::m_spotWidth);
        builder.template Add<float>("Spot softness", &T::m_spotSoftness);
    }
    builder.template Add<NameString>("Mask texture", &T::m_maskTexture, kMaskFileChooserHint, nullptr,
                                     kMaskChooserMount);
    builder.template Add<bool>("Draw light wireframe", &T::m_drawLightWireframe);
}

template <class Derived> void SFXLightElementDefinitionBase<Derived>::Validate(bool blocking)
{
    // The base goes first, so that the pass mask set below is the one that stands.
    SFXElementDefinition::Validate(blocking);
    this->AddAnimatedEnvelope(m_range, kSFXSlotKindFirst);
    this->SetPassMask(kLightPassMask);
    LoadMask(blocking);
}

template <class Derived> void SFXLightElementDefinitionBase<Derived>::LoadMask(bool blocking)
{
    // Dropping the old mask first keeps repeated validation from piling up references, and leaves
    // no mask behind when the name has been emptied.
    ReleaseResources(false);
    if (m_maskTexture.IsEmpty())
        return;
    m_maskResource =
        ResourceManager::Get().GetResource(kResourceTexture, m_maskTexture.GetText(), 0, true, 0);
    if (m_maskResource == nullptr)
        return;
    // Load takes the opposite sense of `blocking`. If the texture is not loaded when the call
    // returns, the render texture stays null and the light is set up without a mask until a later
    // Validate finds it loaded.
    m_maskResource->Load(!blocking);
    if (m_maskResource->GetLoadState() == kResourceLoaded)
        m_maskRenderTexture = static_cast<ResourceTexture*>(m_maskResource)->GetRenderTexture();
    // This reference pairs with the PostTextureDeletion in ReleaseResources. Both are posted only
    // for a non-null texture, which keeps them balanced.
    if (m_maskRenderTexture != nullptr)
        RenderJobs::PostTextureAddRef(m_maskRenderTexture, true);
}

template <class Derived> void SFXLightElementDefinitionBase<Derived>::ReleaseResources(bool now)
{
    // LoadMask, the destructor and outside callers all come through here, possibly one after
    // another. Each pointer is tested and then cleared, so a second call releases nothing twice.
    if (m_maskRenderTexture != nullptr)
        RenderJobs::PostTextureDeletion(m_maskRenderTexture, now);
    m_maskRenderTexture = nullptr;
    if (m_maskResource != nullptr)
        m_maskResource->Release();
    m_maskResource = nullptr;
}

template <class Derived>
void SFXLightElementDefinitionBase<Derived>::Draw(const Matrix& world, const Vector& colour,
                                                  SFXElementContext& context,
                                                  const SFXDrawArguments& arguments) const
{
    (void)world;
    // Without this test the light would be collected again for each further pass the element is
    // drawn in.
    if ((arguments.passBits & kScenePassGBuffer) == 0)
        return;
    // Only the alpha of the colour handed in counts. With an updated colour of (2, 1, 0) and an
    // alpha of 0.5, the light is collected as (1, 0.5, 0).
    auto& light = static_cast<SFXLightElementContext&>(context);
    // The update's colour stays the base: each draw scales it afresh.
    light.Light.colour = light.Colour * colour.w;
    // The collected list drops lights past its capacity.
    GetVornexRenderer()._AddLight(&light.Light);
}

template <class Derived> SFXElementContext* SFXLightElementDefinitionBase<Derived>::CreateContext() const
{
    // The context's kind has to follow the definition's, because SFXLightElementContext::Update
    // chooses its cast by Light.kind and nothing checks that cast at run time.
    if (Derived::kLightKind == kLightKindSpot)
        return new (std::nothrow) SFXSpotLightElementContext();
    return new (std::nothrow) SFXPointLightElementContext();
}

// The member bodies are defined in this source file, so other files can link to them only through
// these explicit instantiations. Another light kind built on the same base needs a line of its own
// here.
template class SFXLightElementDefinitionBase<SFXPointLightElementDefinition>;
template class SFXLightElementDefinitionBase<SFXSpotLightElementDefinition>;

void SFXLightElementContext::Update(Time clock, float dt, const SFXElementDefinition& definition,
                                    const Matrix& placement)
{
    // The base update comes first, as UpdateLight reads the envelope states and the element matrix
    // held in the context.
    SFXElementContext::Update(clock, dt, definition, placement);
    if (Light.kind == kLightKindSpot)
        UpdateLight(*this, static_cast<const SFXSpotLightElementDefinition&>(definition), placement);
    else
        UpdateLight(*this, static_cast<const SFXPointLightElementDefinition&>(definition), placement);
}
