#pragma once
#include "core/names/NameString.h"
#include "effects/sfx/SFXElementContext.h"
#include "effects/sfx/SFXElementDefinition.h"
#include "renderer/lighting/RendererLightData.h"

class Resource;
struct RenderingTexture;

// What the point and spot light elements share: the "Range" envelope (x and
// y are the two radii), an optional mask texture and the wireframe switch,
// plus the spot's cone (unused by the point light, which does not list it).
// Lights draw only in the G-buffer pass, where they join the renderer's
// collected lights for the lighting pass that follows.
//
// Validate resolves the mask texture and takes a render-side reference on
// it; ReleaseResources and the destructor drop both.
template <class Derived>
class SFXLightElementDefinitionBase : public RTTIReflected<Derived, SFXElementDefinition>
{
public:
    SFXLightElementDefinitionBase();
    ~SFXLightElementDefinitionBase() override;

    const char* GetClassName() const override { return Derived::kRTTIClassName; }
    void ReleaseResources(bool now) override;
    // Pass 2 only: the context's light, its colour scaled by the alpha of
    // `colour`, joins the renderer's collected lights (dropped once 512 are
    // collected).
    void Draw(const Matrix& world, const Vector& colour, SFXElementContext& context,
              const SFXDrawArguments& arguments) const override;
    SFXElementContext* CreateContext() const override;
    void Validate(bool blocking) override;

    const TEnvelope<Vector>& GetRange() const { return m_range; }
    TEnvelope<Vector>& EditRange() { return m_range; }
    RenderingTexture* GetMaskRenderTexture() const { return m_maskRenderTexture; }

    TEnvelope<Vector> m_range;
    float m_spotWidth = 30.0f;
    float m_spotSoftness = 1.0f;
    NameString m_maskTexture;
    bool m_drawLightWireframe = false;

protected:
    // The properties in order; the spot's cone between "Range" and "Mask
    // texture".
    static void RegisterLightProperties(RTTIClassBuilder<Derived>& builder, bool spot);

private:
    void LoadMask(bool blocking);

    Resource* m_maskResource = nullptr;
    RenderingTexture* m_maskRenderTexture = nullptr;
};

class SFXPointLightElementDefinition final
    : public SFXLightElementDefinitionBase<SFXPointLightElementDefinition>
{
public:
    static constexpr const char* kRTTIClassName = "SFXPointLightElementDefinition";
    static constexpr u32 kLightKind = kLightKindPoint;
    static void RegisterRTTI(RTTIClassBuilder<SFXPointLightElementDefinition>& builder)
    {
        RegisterLightProperties(builder, false);
    }
};

class SFXSpotLightElementDefinition final
    : public SFXLightElementDefinitionBase<SFXSpotLightElementDefinition>
{
public:
    static constexpr const char* kRTTIClassName = "SFXSpotLightElementDefinition";
    static constexpr u32 kLightKind = kLightKindSpot;
    static void RegisterRTTI(RTTIClassBuilder<SFXSpotLightElementDefinition>& builder)
    {
        RegisterLightProperties(builder, true);
    }
};

// A playing light element: it owns its render-side light record outright
// (the context lives on the render thread), refreshed by every update.
class SFXLightElementContext : public SFXElementContext
{
public:
    explicit SFXLightElementContext(u32 kind) : Light(kind) {}

    // Samples the range and the colour; bounds are the cube of the larger
    // radius; the light takes the placed element matrix, its colour (linear,
    // never below 0), the radii, the cone and the mask.
    void Update(Time clock, float dt, const SFXElementDefinition& definition,
                const Matrix& placement) override;

    RendererLightData Light;
    // The light's colour from the last update, before a draw's alpha.
    Vector Colour{0.0f, 0.0f, 0.0f, 0.0f};
};

class SFXPointLightElementContext final : public SFXLightElementContext
{
public:
    SFXPointLightElementContext() : SFXLightElementContext(kLightKindPoint) {}
};

class SFXSpotLightElementContext final : public SFXLightElementContext
{
public:
    SFXSpotLightElementContext() : SFXLightElementContext(kLightKindSpot) {}
};
