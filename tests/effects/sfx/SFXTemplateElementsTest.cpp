#include "effects/particles/ParticleSystemContext.h"
#include "support/SourcePaths.h"
#include "effects/particles/ParticleTemplate.h"
#include "effects/particles/ParticleTestAccess.h"
#include "effects/sfx/PhysicalEffectTemplate.h"
#include "effects/sfx/elements/SFXMeshElement.h"
#include "effects/sfx/elements/SFXParticleElement.h"
#include "effects/sfx/elements/SFXPhysicalEffectElement.h"
#include "rendercore/RenderTaskStream.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"
#include "resources/templates/EntityTemplateStub.h"
#include "scene/animation/MeshHierarchy.h"
#include "scene/animation/MeshHierarchyInstance.h"
#include "scene/templates/MeshTemplate.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

// The template-naming element kinds over the project's built data: the
// Shelter lamp and the civilian (mesh templates), the Shelter smoke (a
// particle template), and a physical effect made here that names the lamp.
namespace sfxtemplateelements
{
constexpr const char* kLampGUID = "5A1E7C30-0B4D-4E21-9A6F-3C2D8E0F1001";
constexpr const char* kCivilianGUID = "5A1E7C30-0B4D-4E21-9A6F-3C2D8E0F1201";
constexpr const char* kSmokeGUID = "5A1E7C30-0B4D-4E21-9A6F-3C2D8E0F6A01";
constexpr const char* kPhysicalGUID = "5A1E7C30-0B4D-4E21-9A6F-3C2D8E0FEE01";

SimpleGUID GUID(const char* text)
{
    SimpleGUID guid;
    EXPECT_TRUE(guid.FromString(text)) << text;
    return guid;
}

// Made here, not read from a file.
struct MadePhysicalEffectTemplate : PhysicalEffectTemplate
{
    MadePhysicalEffectTemplate() { SetMadeLoaded(1); }
};

// A physical effect template of the mesh form, registered for the test.
struct RegisteredPhysicalEffect
{
    RegisteredPhysicalEffect()
    {
        made.SetTypeId(ENTITY_PHYSICALEFFECT);
        made.GetDefinition().m_shape = kPhysicalEffectShapeCustomMesh;
        made.GetDefinition().m_meshTemplatePath.Set("Shelter/Lamp");
        stub.SetGUID(GUID(kPhysicalGUID));
        stub.AdoptTemplate(&made);
        EXPECT_TRUE(TemplateManager::Get().RegisterStub(&stub));
    }
    ~RegisteredPhysicalEffect()
    {
        TemplateManager::Get().UnregisterStub(&stub);
        stub.AdoptTemplate(nullptr);
    }
    EntityTemplateStub stub;
    MadePhysicalEffectTemplate made;
};

class SFXTemplateElements : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        Physical = std::make_unique<RegisteredPhysicalEffect>();
    }
    void TearDown() override
    {
        RenderTaskStream::FlushTasks(true);
        Physical.reset();
        BuiltDataFixture::TearDown();
    }

    static MeshTemplate* Mesh(const char* path)
    {
        return MeshTemplate::Of(TemplateManager::Get().GetTemplate(path, true));
    }
    // Steps of 0.1 s of element time up to `seconds`, on the clock
    // `m_clock` (seconds).
    template <class Context, class Definition>
    void RunTo(Context& context, const Definition& definition, float seconds)
    {
        while (m_clock + 0.05f < seconds)
        {
            m_clock += 0.1f;
            context.Update(Time::FromSeconds(m_clock), 0.1f, definition, Matrix::ONE);
        }
    }

    std::unique_ptr<RegisteredPhysicalEffect> Physical;
    LogCapture m_log;
    float m_clock = 0.0f;
};

// Keys at seconds (1/1024 s units), each value held until the next.
void HoldKeys(TEnvelope<Vector>& envelope, std::initializer_list<std::pair<float, float>> keys)
{
    envelope.SetInterpolationType(kEnvelopeInterpolationNone);
    for (const auto& [seconds, value] : keys)
        ASSERT_TRUE(envelope.AddKey(static_cast<u32>(seconds * 1024.0f), Vector(value, 0.0f, 0.0f, 0.0f)));
}
} // namespace sfxtemplateelements

using namespace sfxtemplateelements;

// Each kind holds a template of its own type and refuses any other with its
// message on the engine channel, holding nothing afterwards (also when it
// held a good one before).
TEST_F(SFXTemplateElements, EachKindRefusesATemplateOfAnotherType)
{
    SFXMeshElementDefinition mesh;
    SFXParticleElementDefinition particle;
    SFXPhysicalEffectElementDefinition physical;
    struct Case
    {
        const char* kind;
        std::function<void(const SimpleGUID&)> set;
        std::function<void()> validate;
        std::function<const EntityTemplate*()> held;
        const char* good;
        const char* wrong;
        std::string message;
    };
    const std::string lampName = TemplateManager::Get().GetTemplate("Shelter/Lamp", true)->GetName();
    const std::string smokeName = TemplateManager::Get().GetTemplate("Shelter/Smoke", true)->GetName();
    const Case cases[] = {
        {"mesh", [&](const SimpleGUID& g) { mesh.SetMeshTemplateGUID(g); }, [&] { mesh.Validate(true); },
         [&]() -> const EntityTemplate* { return mesh.GetHeldMeshTemplate(); }, kLampGUID, kSmokeGUID,
         "Template " + smokeName + " is not mesh while used as such in SFX definition"},
        {"particle", [&](const SimpleGUID& g) { particle.SetParticleTemplateGUID(g); },
         [&] { particle.Validate(true); }, [&]() -> const EntityTemplate* { return particle.GetTemplate(); },
         kSmokeGUID, kLampGUID,
         "Template " + lampName + " is not particle while used as such in SFX definition"},
        {"physical effect", [&](const SimpleGUID& g) { physical.SetPhysicalEffectTemplateGUID(g); },
         [&] { physical.Validate(true); }, [&]() -> const EntityTemplate* { return physical.GetTemplate(); },
         kPhysicalGUID, kLampGUID,
         "Template " + lampName + " is not a physical effect while used as such in SFX definition!"},
    };
    for (const Case& c : cases)
    {
        m_log.Clear();
        const EntityTemplate* good = TemplateManager::Get().GetTemplateByGUID(GUID(c.good), true);
        ASSERT_NE(nullptr, good);
        const i32 unheld = good->GetReferenceCount();
        c.set(GUID(c.good));
        c.validate();
        ASSERT_EQ(good, c.held()) << c.kind;
        const i32 references = good->GetReferenceCount();
        c.validate();
        EXPECT_EQ(good, c.held()) << c.kind << ": validating again keeps it";
        EXPECT_EQ(references, good->GetReferenceCount()) << c.kind << ": with one reference";
        EXPECT_TRUE(m_log.Lines().empty()) << c.kind << "\n" << m_log.All();

        const EntityTemplate* wrong = TemplateManager::Get().GetTemplateByGUID(GUID(c.wrong), true);
        ASSERT_NE(nullptr, wrong);
        const i32 wrongReferences = wrong->GetReferenceCount();
        c.set(GUID(c.wrong));
        c.validate();
        EXPECT_EQ(nullptr, c.held()) << c.kind;
        EXPECT_EQ(unheld, good->GetReferenceCount()) << c.kind << ": the old one is released";
        // At most as many: the loader may still drop a reference of its own
        // to the template it has just read.
        EXPECT_LE(wrong->GetReferenceCount(), wrongReferences) << c.kind << ": the refused one too";
        ASSERT_EQ(1u, m_log.Lines().size()) << c.kind << "\n" << m_log.All();
        EXPECT_EQ(c.message, m_log.Lines()[0].text) << c.kind;
        EXPECT_EQ(kChannelEngine, m_log.Lines()[0].channel) << c.kind;
    }
    EXPECT_EQ(0x11u, mesh.GetPassMask()) << "no mesh: the default passes";
    EXPECT_EQ(0u, mesh.CastsShadow());
}

// The lamp draws in the G-buffer and the forward pass: 0x10 + 0x2 + 0x1,
// shadow and probe flags as its data says. The physical effect takes the
// passes of the mesh it names, plus 0x1, and both find presets the same way.
TEST_F(SFXTemplateElements, MeshPassesAndFlagsComeFromTheMeshData)
{
    MeshTemplate* lamp = Mesh("Shelter/Lamp");
    ASSERT_NE(nullptr, lamp);
    const MeshTemplateRenderingData* data = lamp->GetCurrentMeshData();
    ASSERT_NE(nullptr, data);
    SFXMeshElementDefinition mesh;
    mesh.SetMeshTemplateGUID(GUID(kLampGUID));
    mesh.Validate(true);
    EXPECT_TRUE(mesh.IsMeshElement());
    EXPECT_EQ(lamp, mesh.GetMeshTemplate());
    EXPECT_EQ(0x13u, mesh.GetPassMask());
    EXPECT_EQ(data->m_castsShadows != 0 ? 1 : 0, mesh.CastsShadow());
    EXPECT_EQ(data->m_litByLightProbes != 0 ? 1 : 0, mesh.IsProbeLit());
    EXPECT_EQ(lamp->GetStaticBounds().min.y, mesh.GetMeshBounds().min.y);
    EXPECT_EQ(lamp->GetStaticBounds().max.y, mesh.GetMeshBounds().max.y);
    EXPECT_EQ(lamp, mesh.GetAnimationTemplate()) << "no animation source: the mesh itself";
    ASSERT_EQ(6, mesh.GetAnimatedEnvelopes().Size());
    EXPECT_EQ(&mesh.GetAnimationProgress(), mesh.GetAnimatedEnvelopes()[5].envelope);

    SFXPhysicalEffectElementDefinition physical;
    physical.SetPhysicalEffectTemplateGUID(GUID(kPhysicalGUID));
    physical.Validate(true);
    EXPECT_EQ(lamp, physical.GetNamedMeshTemplate());
    EXPECT_EQ(0x13u, physical.GetPassMask());
    EXPECT_EQ(nullptr, physical.GetMeshTemplate()) << "not a mesh element";
    EXPECT_FALSE(physical.IsMeshElement());

    // A physical effect of another form names no mesh.
    Physical->made.GetDefinition().m_meshTemplatePath = NameString();
    physical.Validate(true);
    EXPECT_EQ(nullptr, physical.GetNamedMeshTemplate());
    EXPECT_EQ(0x11u, physical.GetPassMask());
    mesh.ReleaseResources(false);
    physical.ReleaseResources(false);
}

// Shader presets: the exact name, else "Default", else 0; an empty name
// matches nothing. Skinning presets: the exact name, else -1.
TEST_F(SFXTemplateElements, PresetIndicesFallBackToTheDefaultPresetThenZero)
{
    MeshTemplate* lamp = Mesh("Shelter/Lamp");
    ASSERT_NE(nullptr, lamp);
    MeshTemplateRenderingData* data = lamp->GetCurrentMeshData();
    ASSERT_NE(nullptr, data);
    // Presets "Night", "Default" (the lamp's own), "Glow"; one skinning set.
    MeshShaderPreset night;
    night.m_name.Set("Night");
    MeshShaderPreset glow;
    glow.m_name.Set("Glow");
    ASSERT_GE(data->m_shaderPresets.InsertAt(night, 0), 0);
    ASSERT_GE(data->m_shaderPresets.Add(glow), 0);
    MeshSkinningPreset rigid;
    rigid.m_name.Set("Rigid");
    ASSERT_GE(data->m_skinningPresets.Add(rigid), 0);

    SFXMeshElementDefinition mesh;
    mesh.SetMeshTemplateGUID(GUID(kLampGUID));
    struct Case
    {
        const char* shader;
        const char* skinning;
        i32 shaderIndex;
        i32 skinningIndex;
    } const cases[] = {
        {"Glow", "Rigid", 2, 0}, {"Night", "", 0, -1},       {"glow", "rigid", 1, -1},
        {"", "Missing", 1, -1},  {"Missing", "Rigid", 1, 0},
    };
    for (const Case& c : cases)
    {
        mesh.SetShaderPreset(c.shader);
        mesh.SetSkinningPreset(c.skinning);
        mesh.Validate(true);
        EXPECT_EQ(c.shaderIndex, mesh.GetShaderPresetIndex()) << c.shader;
        EXPECT_EQ(c.skinningIndex, mesh.GetSkinningPresetIndex()) << c.skinning;
    }

    // Without a "Default" preset an unknown name draws preset 0.
    data->m_shaderPresets[1].m_name.Set("Day");
    mesh.SetShaderPreset("Missing");
    mesh.Validate(true);
    EXPECT_EQ(0, mesh.GetShaderPresetIndex());
    mesh.ReleaseResources(false);
}

// The civilian's "idle" lasts 3 s: its phase runs at a third per second and
// wraps; with "AnimationProgress" enabled its keys give the progress. The
// pose is built by the render-side set-up with the animation on "root".
TEST_F(SFXTemplateElements, AMeshAnimatesByItsPhaseOrByItsProgressEnvelope)
{
    MeshTemplate* civilian = Mesh("Characters/Civilian");
    ASSERT_NE(nullptr, civilian);
    civilian->AcquireAnimationResources(true);
    SFXMeshElementDefinition mesh;
    mesh.SetMeshTemplateGUID(GUID(kCivilianGUID));
    mesh.SetAnimation("idle");
    mesh.EditAnimationProgress().SetEnabled(false);
    mesh.Validate(true);
    ASSERT_GE(mesh.FindAnimationSlot(false), 0);

    std::unique_ptr<SFXMeshElementContext> context(static_cast<SFXMeshElementContext*>(mesh.CreateContext()));
    context->Init(mesh, Matrix::ONE, 0, 0, 0);
    EXPECT_FLOAT_EQ(1.0f / 3.0f, context->GetAnimationSpeed());
    EXPECT_EQ(civilian->GetStaticBounds().max.y, context->Bounds.max.y);
    EXPECT_NE(0, context->Flags & kSFXElementInFrameHook);
    EXPECT_EQ(nullptr, context->GetPose()) << "the pose is built on the render side";
    RenderTaskStream::FlushTasks(true);
    ASSERT_NE(nullptr, context->GetPose());
    EXPECT_EQ(civilian->GetCurrentMeshData(), context->GetMeshData());
    const i32 root = civilian->GetCurrentHierarchy()->FindTreeNode(NameString("root"));
    ASSERT_GE(root, 0);
    EXPECT_EQ(1, context->GetPose()->GetNodeAnimationCount(root));

    RunTo(*context, mesh, 1.5f);
    EXPECT_NEAR(0.5f, context->GetProgress(), 1e-4f);
    RunTo(*context, mesh, 3.6f);
    EXPECT_NEAR(0.2f, context->GetProgress(), 1e-4f) << "the phase wraps";
    u32 bones = 0;
    EXPECT_NE(nullptr, context->GetBones(bones));
    EXPECT_EQ(civilian->GetCurrentHierarchy()->GetPaletteCount(), bones);

    // The progress envelope, once enabled, wins over the phase.
    mesh.EditAnimationProgress().SetEnabled(true);
    HoldKeys(mesh.EditAnimationProgress(), {{0.0f, 0.25f}, {10.0f, 0.25f}});
    mesh.EditAnimationProgress().SetConstantValue(Vector(1.0f, 0.0f, 0.0f, 0.0f));
    mesh.Validate(true);
    RunTo(*context, mesh, 3.8f);
    EXPECT_FLOAT_EQ(0.25f, context->GetProgress());
    context.reset();
    mesh.ReleaseResources(false);
}

// The pose is built and dropped on the render thread: it must leave the
// template's user count (a main-thread count whose last release unloads the
// template) alone; the definition's references keep the template.
TEST_F(SFXTemplateElements, TheRenderSidePoseCountsNoUserOfTheTemplate)
{
    MeshTemplate* civilian = Mesh("Characters/Civilian");
    ASSERT_NE(nullptr, civilian);
    civilian->AcquireAnimationResources(true);
    SFXMeshElementDefinition mesh;
    mesh.SetMeshTemplateGUID(GUID(kCivilianGUID));
    mesh.SetAnimation("idle");
    mesh.Validate(true);
    const u32 users = civilian->GetUseCount();

    auto* context = static_cast<SFXMeshElementContext*>(mesh.CreateContext());
    context->Init(mesh, Matrix::ONE, 0, 0, 0);
    RenderTaskStream::FlushTasks(true);
    ASSERT_NE(nullptr, context->GetPose());
    EXPECT_EQ(users, civilian->GetUseCount()) << "built";
    DeleteOnRenderThread(context);
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(users, civilian->GetUseCount()) << "dropped";
    mesh.ReleaseResources(false);
}

// The smoke's particles live up to 2.5 + 0.5 s: after its spawn-rate curve
// drops to 0 at 1 s the element keeps running until 3 s later.
TEST_F(SFXTemplateElements, AParticleElementRunsUntilItsLastParticlesDied)
{
    SFXParticleElementDefinition particle;
    particle.SetParticleTemplateGUID(GUID(kSmokeGUID));
    HoldKeys(particle.EditSpawnRate(), {{0.0f, 1.0f}, {1.0f, 0.0f}});
    particle.Validate(true);
    ASSERT_NE(nullptr, particle.GetTemplate());
    EXPECT_EQ(0x11u, particle.GetPassMask()) << "a system without a mesh";
    ASSERT_EQ(6, particle.GetAnimatedEnvelopes().Size());
    EXPECT_EQ(&particle.GetSpawnRate(), particle.GetAnimatedEnvelopes()[5].envelope);

    std::unique_ptr<SFXParticleElementContext> context(
        static_cast<SFXParticleElementContext*>(particle.CreateContext()));
    context->Init(particle, Matrix::ONE, 0, 0, 0);
    context->Reset(particle);
    RenderTaskStream::FlushTasks(true);
    ASSERT_NE(nullptr, context->GetParticles());
    EXPECT_FLOAT_EQ(3.0f, context->GetLongestLife());

    RunTo(*context, particle, 0.5f);
    EXPECT_TRUE(context->IsSpawning());
    EXPECT_TRUE(context->GetParticles()->IsSpawning());
    RunTo(*context, particle, 1.0f);
    EXPECT_FALSE(context->IsSpawning());
    EXPECT_FALSE(context->GetParticles()->IsSpawning());
    EXPECT_NEAR(1.0f, Time::ToSeconds(context->GetSwitchTime()), 1e-3f);
    RunTo(*context, particle, 3.9f);
    EXPECT_NE(0, context->Flags & kSFXElementRunning) << "particles still live";
    RunTo(*context, particle, 4.1f);
    EXPECT_EQ(0, context->Flags & kSFXElementRunning) << "the longest life has passed";

    // A longer life multiplier keeps it running longer.
    context->GetParticles()->SetLifeMultiplier(2.0f);
    RunTo(*context, particle, 4.3f);
    EXPECT_NE(0, context->Flags & kSFXElementRunning);
    context.reset();
    particle.ReleaseResources(false);
}

// The particle context's spawn-rate multiplier is max(s, 0) times the
// element's own (itself never below 0).
TEST_F(SFXTemplateElements, SpawnRateMultiplierIsTheClampedCurveTimesTheElements)
{
    SFXParticleElementDefinition particle;
    particle.SetParticleTemplateGUID(GUID(kSmokeGUID));
    particle.Validate(true);
    std::unique_ptr<SFXParticleElementContext> context(
        static_cast<SFXParticleElementContext*>(particle.CreateContext()));
    context->Init(particle, Matrix::ONE, 0, 0, 0);
    RenderTaskStream::FlushTasks(true);
    ASSERT_NE(nullptr, context->GetParticles());
    struct Case
    {
        float curve;
        float element;
        float expected;
        bool spawning;
    } const cases[] = {
        {2.0f, 1.0f, 2.0f, true},  {0.5f, 3.0f, 1.5f, true},  {-1.0f, 3.0f, 0.0f, false},
        {2.0f, -2.0f, 0.0f, true}, {0.0f, 1.0f, 0.0f, false},
    };
    for (const Case& c : cases)
    {
        particle.EditSpawnRate().SetConstantValue(Vector(c.curve, 0.0f, 0.0f, 0.0f));
        context->SetSpawnRateMultiplier(c.element);
        RunTo(*context, particle, m_clock + 0.1f);
        EXPECT_FLOAT_EQ(c.expected, context->GetParticles()->GetSpawnRateMultiplier())
            << c.curve << " " << c.element;
        EXPECT_EQ(c.spawning, context->IsSpawning()) << c.curve << " " << c.element;
    }
    context->SetSpeedMultiplier(0.25f);
    EXPECT_FLOAT_EQ(0.25f, context->GetParticles()->GetSpeedMultiplier());

    // A reset rewinds: not spawning, element multiplier 1, no particles,
    // life multiplier 1; advancing time reaches the particles too.
    ParticleSystemContextTestAccess::Count(*context->GetParticles()) = 5;
    context->GetParticles()->SetLifeMultiplier(3.0f);
    context->Reset(particle);
    EXPECT_FALSE(context->IsSpawning());
    EXPECT_FALSE(context->GetParticles()->IsSpawning());
    EXPECT_FLOAT_EQ(1.0f, context->GetElementSpawnRateMultiplier());
    EXPECT_EQ(0u, context->GetParticles()->GetCount());
    EXPECT_FLOAT_EQ(1.0f, context->GetParticles()->GetLifeMultiplier());
    EXPECT_EQ(Time::ZERO, context->GetSwitchTime());
    context->AdvanceTime(particle, 0.75f);
    EXPECT_FLOAT_EQ(0.75f, ParticleSystemContextTestAccess::PendingTime(*context->GetParticles()));
    context.reset();
    particle.ReleaseResources(false);
}

// The physical effect samples only: nothing keeps it running once its
// envelopes are done, and the element spawn-rate multiplier is never
// negative. Its template's hooks preload and flag what it names.
TEST_F(SFXTemplateElements, APhysicalEffectSamplesOnlyAndForwardsToItsTemplate)
{
    SFXPhysicalEffectElementDefinition physical;
    physical.SetPhysicalEffectTemplateGUID(GUID(kPhysicalGUID));
    physical.Validate(true);
    std::unique_ptr<SFXPhysicalEffectElementContext> context(
        static_cast<SFXPhysicalEffectElementContext*>(physical.CreateContext()));
    context->Init(physical, Matrix::ONE, 0, 0, 0);
    context->SetSpawnRateMultiplier(-4.0f);
    EXPECT_FLOAT_EQ(0.0f, context->GetElementSpawnRateMultiplier());
    RunTo(*context, physical, 0.2f);
    EXPECT_EQ(0, context->Flags & kSFXElementRunning);
    EXPECT_FLOAT_EQ(1.0f, context->GetSpawnRate());

    constexpr u32 kFlag = 0x40000000u;
    physical.AddResourceFlags(kFlag);
    EXPECT_TRUE(Physical->made.HasFlag(kFlag));
    EXPECT_TRUE(Mesh("Shelter/Lamp")->HasFlag(kFlag)) << "through the template's own hook";
    physical.PreloadResources();
    physical.ReleaseResources(false);
    EXPECT_EQ(nullptr, physical.GetTemplate());
}
