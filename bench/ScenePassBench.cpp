// The scene pass over a room of 200 entities, made in code from the sample
// templates, at 1280 x 720 and graphics quality 3, headless (SDL offscreen,
// Mesa's software rasteriser), against a plain GL loop playing back the same
// frame's GL work in the same run.
//
// The room: the Shelter's floor and its ten wall panels, and 189 props in
// rows on the floor (crates, barrels, civilians and lamps in turn; the lamps'
// shades are forward items), lit by the ShelterLook's sun with its shadow, a
// point light, a spot light throwing the window mask and a directional
// ambient light. The camera is the game's over the Shelter.
//
// Ours is the frame as the game posts its scene: the camera, the frame's
// start, the shadow map, the entity manager's gathering and drawing passes
// (the gathering window, one submission per visible entity, the lights, the
// scene pass) and the frame's end; the render thread carries them out, and
// the bench waits for it and for the rasteriser (glFinish). The baseline is
// one such frame recorded at the device (GlFrameReplay.h) and played back:
// the same clears, draws and full-screen passes with the same programs,
// textures and constants, issued by a loop that knows them in advance. Both
// must leave the same picture in the scene colour target.
//
// "ratio" = our frame time / the baseline's (the goal: at most 1.5);
// "speedup" its inverse; "fps" = frames of ours a second, reported only.
#include "BenchRatio.h"
#include "DataBuild.h"
#include "GlFrameReplay.h"
#include "core/math/Matrix.h"
#include "filesystem/FileSystem.h"
#include "filesystem/container/MurmurHash2.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "reflection/config/CoreConfig.h"
#include "reflection/config/EngineConfig.h"
#include "rendercore/RenderTaskStream.h"
#include "rendercore/RenderingTexture.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/gl/GlCore.h"
#include "rendercore/gl/GlSamplerUnits.h"
#include "renderer/ShaderManager.h"
#include "renderer/VornexRenderer.h"
#include "renderer/lighting/RendererSceneData.h"
#include "resources/ResourceManager.h"
#include "resources/templates/TemplateManager.h"
#include "scene/EntityManager.h"
#include "scene/LightEntity.h"
#include "scene/entities/Entity.h"
#include "scene/templates/SceneParametersTemplate.h"
#include "support/RunningRenderer.h"
#include "support/TempHome.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr i32 kWidth = 1280;
constexpr i32 kHeight = 720;
constexpr u32 kQualityLevel = 3;
constexpr u32 kEntities = 200;
constexpr u32 kPropColumns = 21;
constexpr u32 kPropRows = 9;
constexpr float kFovDegrees = 50.0f;
constexpr float kNear = 0.5f;
constexpr float kFar = 200.0f;
constexpr float kDegreesToRadians = 0.017453292f;
// Frames of ours run before anything is recorded or timed: the first ones
// build what the rasteriser and the renderer make on first use.
constexpr u32 kWarmUpFrames = 3;
// Magenta, and a depth of 0.25 for the shadow map.
constexpr float kPoison[5] = {1.0f, 0.0f, 1.0f, 1.0f, 0.25f};

const char* const kPropTemplates[] = {"Shelter/Crate", "Props/Barrel", "Characters/Civilian", "Shelter/Lamp"};

Matrix Placed(float x, float y, float z, bool turned = false)
{
    Matrix m = Matrix::ONE;
    if (turned)
    {
        m.rows[0] = Vector(0.0f, 0.0f, -1.0f, 0.0f);
        m.rows[2] = Vector(1.0f, 0.0f, 0.0f, 0.0f);
    }
    m.rows[3] = Vector(x, y, z, 1.0f);
    return m;
}

// Reads a colour or depth texture of the device (render thread).
std::vector<float> ReadTexture(const RenderingTexture* texture, bool depth)
{
    std::vector<float> pixels;
    if (texture == nullptr)
        return pixels;
    GLint keptUnit = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &keptUnit);
    glActiveTexture(GL_TEXTURE0 + GlSamplerUnits::kScratchUnit);
    glBindTexture(GL_TEXTURE_2D, texture->GetGlTexture());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    GLint width = 0;
    GLint height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * (depth ? 1 : 4), 0.0f);
    glGetTexImage(GL_TEXTURE_2D, 0, depth ? GL_DEPTH_COMPONENT : GL_RGBA, GL_FLOAT, pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(static_cast<GLenum>(keptUnit));
    return pixels;
}

// Fills a colour texture (with `colour`) or a depth texture (with its
// first value) of the device through a framebuffer of its own, putting back
// what it changes (render thread).
void FillTexture(const RenderingTexture* texture, bool depth, const float* colour)
{
    if (texture == nullptr)
        return;
    GLint keptFramebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &keptFramebuffer);
    GLboolean mask[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    GLboolean depthMask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    const GLboolean srgb = glIsEnabled(GL_FRAMEBUFFER_SRGB);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, depth ? GL_DEPTH_ATTACHMENT : GL_COLOR_ATTACHMENT0,
                           GL_TEXTURE_2D, texture->GetGlTexture(), 0);
    const GLenum buffer = depth ? GL_NONE : GL_COLOR_ATTACHMENT0;
    glDrawBuffers(1, &buffer);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_FRAMEBUFFER_SRGB);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    if (depth)
        glClearBufferfv(GL_DEPTH, 0, colour);
    else
        glClearBufferfv(GL_COLOR, 0, colour);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(keptFramebuffer));
    glDeleteFramebuffers(1, &framebuffer);
    glColorMask(mask[0], mask[1], mask[2], mask[3]);
    glDepthMask(depthMask);
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
    if (srgb)
        glEnable(GL_FRAMEBUFFER_SRGB);
}

class ScenePassRoom
{
public:
    bool Open()
    {
        // The quality level comes from the engine's renderer options when
        // the device settings are computed.
        m_config.m_rendererConfig.m_gfxQualityLevel = kQualityLevel;
        CoreConfig::SetCoreConfig(&m_config);
        const std::string built = m_home.Path() + "/build";
        if (!databuild::BuildData(VX_DATA_SOURCE_DIR, built, m_error))
            return false;
        if (!m_renderer.Start("vx-scene-pass-bench", kWidth, kHeight, m_error))
            return false;
        PhysicalFileReader::Get().Start();
        m_filesStarted = true;
        for (const databuild::ContainerSpec& spec : databuild::DataContainers())
        {
            const std::string path = "/" + built + "/" + spec.containerName + ".dat";
            if (!FileSystem::Get().MountContainer(spec.mountName, path.c_str(), spec.readerSlot,
                                                  kContainerHashMultiplier, 8))
                return Fail("a data container does not mount");
        }
        if (!ResourceManager::Get().Init(true))
            return Fail("the resource manager did not start");
        m_resourcesStarted = true;
        if (!GetShaderManager().Init(true))
            return Fail("the shader manager did not start");
        m_shadersStarted = true;
        GetRendererSceneData().Init();
        m_sceneDataStarted = true;
        Renderer().CreatePassStates();
        Renderer().FlushTasks(true);
        if (!TemplateManager::Get().Init())
            return Fail("the template manager did not start");
        m_templatesStarted = true;
        if (!Manager().Init(Vector(-20.0f, -10.0f, -20.0f, 1.0f), Vector(30.0f, 40.0f, 30.0f, 1.0f), 10.0f))
            return Fail("the entity manager did not start");
        m_managerStarted = true;
        Manager().NewScene();
        if (!BuildRoom())
            return false;
        BuildCamera();
        Renderer().FlushTasks(true);
        return true;
    }

    void Close()
    {
        m_baseline.Release();
        if (m_managerStarted)
            Manager().Close();
        if (m_templatesStarted)
            TemplateManager::Get().UnloadAll();
        if (Renderer().IsRunning())
            Renderer().FlushTasks(true);
        if (m_sceneDataStarted)
            GetRendererSceneData().Close();
        if (Renderer().IsRunning())
        {
            Renderer().ReleaseDeviceObjects();
            Renderer().FlushTasks(true);
        }
        if (m_shadersStarted)
            GetShaderManager().Close();
        if (m_resourcesStarted)
            ResourceManager::Get().Close();
        if (m_filesStarted)
        {
            FileSystem::Get().UnmountAll();
            PhysicalFileReader::Get().Stop();
        }
        m_renderer.Stop();
        CoreConfig::SetCoreConfig(nullptr);
    }

    void OurFrame()
    {
        VornexRenderer& renderer = Renderer();
        renderer.SetCameraParameters(kNear, kFar, kFovDegrees, static_cast<float>(kWidth) / kHeight);
        renderer.SetCameraMatrices(m_view, m_projection, Matrix::ONE);
        renderer.BeginFrame(nullptr, false);
        renderer.RenderShadowMap(0);
        EntityManager& manager = Manager();
        manager.GatherVisibleEntities(false, 0, 0);
        manager.RenderVisibleEntities(0, 0, &renderer.GetMainCamera());
        manager.ClearFrameLists();
        renderer.EndFrame();
        renderer.FlushTasks(true);
        testsupport::RenderThreadCall finish(
            [this]
            {
                glFinish();
                m_lastDraws = Renderer().GetDevice().GetDrawCalls();
            });
    }

    void BaselineFrame() { m_lastDraws = m_baseline.Play(); }

    // Records a frame of ours for the baseline after the warm-up frames;
    // false (with the reason) when the frame cannot be played back.
    bool Record()
    {
        return m_baseline.Record(
            Renderer().GetDevice(), kWarmUpFrames, [this] { OurFrame(); }, m_error);
    }

    // What a frame leaves: the scene colour target and the shadow map.
    struct Pictures
    {
        std::vector<float> sceneColour;
        std::vector<float> shadowMap;
        bool operator==(const Pictures&) const = default;
    };
    Pictures Picture()
    {
        Pictures pictures;
        testsupport::RenderThreadCall read(
            [&]
            {
                pictures.sceneColour =
                    ReadTexture(Target(RenderingDeviceDirectXPC::kTargetSceneColour), false);
                pictures.shadowMap = ReadTexture(Target(RenderingDeviceDirectXPC::kTargetShadowMap), true);
            });
        return pictures;
    }

    // Fills both with values no frame leaves.
    void PoisonPictures()
    {
        testsupport::RenderThreadCall fill(
            [&]
            {
                FillTexture(Target(RenderingDeviceDirectXPC::kTargetSceneColour), false, kPoison);
                FillTexture(Target(RenderingDeviceDirectXPC::kTargetShadowMap), true, kPoison + 4);
            });
    }

    u32 DrawsOfLastFrame() const { return m_lastDraws; }
    const std::string& Error() const { return m_error; }

private:
    static VornexRenderer& Renderer() { return GetVornexRenderer(); }
    static EntityManager& Manager() { return GetEntityManager(); }
    static RenderingTexture* Target(u32 id) { return Renderer().GetDevice().GetTargetTexture(id); }

    bool Fail(const char* why)
    {
        m_error = why;
        return false;
    }

    Entity* Make(const char* templatePath, const Matrix& place)
    {
        Entity* entity = Manager().CreateEntity(templatePath, nullptr, place, 0);
        if (entity == nullptr)
            m_error = std::string("no entity from ") + templatePath;
        return entity;
    }

    LightEntity* MakeLight(const char* templatePath, const Matrix& place,
                           std::initializer_list<std::pair<const char*, const char*>> properties)
    {
        LightEntity* light = LightEntity::From(Make(templatePath, place));
        if (light == nullptr)
            return nullptr;
        for (const auto& property : properties)
            if (!light->SetPropertyFromString(property.first, property.second))
                m_error = std::string("the light takes no ") + property.first;
        light->UpdateLight(true);
        return light;
    }

    // The Shelter's floor and walls, 189 props in rows on the floor, the
    // three lights and the Shelter's scene parameters.
    bool BuildRoom()
    {
        u32 made = 0;
        made += Make("Shelter/Floor", Placed(6.0f, 0.0f, 4.0f)) != nullptr ? 1 : 0;
        for (float x : {0.0f, 4.0f, 8.0f, 12.0f})
            made += Make("Shelter/Wall", Placed(x, 0.0f, 10.1f)) != nullptr ? 1 : 0;
        for (float x : {-2.1f, 14.1f})
            for (float z : {0.0f, 4.0f, 8.0f})
                made += Make("Shelter/Wall", Placed(x, 0.0f, z, true)) != nullptr ? 1 : 0;
        for (u32 row = 0; row < kPropRows; ++row)
        {
            for (u32 column = 0; column < kPropColumns; ++column)
            {
                const char* templatePath = kPropTemplates[(row + column) % 4];
                const float x = -1.4f + 0.7f * static_cast<float>(column);
                const float z = -1.25f + 1.25f * static_cast<float>(row);
                made += Make(templatePath, Placed(x, 0.0f, z)) != nullptr ? 1 : 0;
            }
        }
        if (made != kEntities)
            return Fail(m_error.empty() ? "the room is not 200 entities" : m_error.c_str());

        MakeLight("Shelter/HallLight", Placed(2.0f, 3.0f, 2.0f),
                  {{"Color", "255 214 170 255 1.500000"}, {"Start falloff", "4.0"}, {"End falloff", "1.5"}});
        Matrix down = Placed(10.0f, 3.5f, 4.0f);
        down.rows[1] = Vector(0.0f, 0.0f, 1.0f, 0.0f);
        down.rows[2] = Vector(0.0f, -1.0f, 0.0f, 0.0f);
        MakeLight("Shelter/StoreSpot", down,
                  {{"Color", "200 220 255 255 2.000000"},
                   {"Start falloff", "2.0"},
                   {"End falloff", "5.0"},
                   {"Spotlight width", "35.0"},
                   {"Spotlight softness", "0.3"},
                   {"Mask texture file name", "SpotMask_32x32.dds"}});
        Matrix daylight = Placed(6.0f, 6.0f, 4.0f);
        daylight.rows[1] = Vector(0.0f, 0.0f, 1.0f, 0.0f);
        daylight.rows[2] = Vector(0.0f, -1.0f, 0.0f, 0.0f);
        MakeLight("Shelter/Daylight", daylight,
                  {{"Color", "255 240 220 255 1.000000"}, {"Wrap around factor", "0.2"}});
        if (!m_error.empty())
            return false;

        const SceneParametersTemplate* look =
            SceneParametersTemplate::Of(TemplateManager::Get().GetTemplate("Shelter/ShelterLook", true));
        if (look == nullptr || look->GetRendererData() == nullptr)
            return Fail("no ShelterLook scene parameters");
        GetRendererSceneData().ApplySceneParameters(look->GetRendererData(), 0, 0.0f);
        return true;
    }

    // The game's view of the Shelter: from (6, 14, -8), 50 degrees down.
    void BuildCamera()
    {
        const float pitch = 50.0f * kDegreesToRadians;
        const Vector eye(6.0f, 14.0f, -8.0f, 1.0f);
        const Vector forward(0.0f, -std::sin(pitch), std::cos(pitch), 0.0f);
        m_view.LoadLookAtLH(eye, eye + forward, Vector(0.0f, std::cos(pitch), std::sin(pitch), 0.0f));
        m_projection.LoadPerspectiveFovLH(kFovDegrees, static_cast<float>(kWidth) / kHeight, kNear, kFar);
    }

    EngineConfig m_config;
    testsupport::TempHome m_home;
    testsupport::RunningRenderer m_renderer;
    glreplay::FrameBaseline m_baseline;
    Matrix m_view = Matrix::ONE;
    Matrix m_projection = Matrix::ONE;
    u32 m_lastDraws = 0;
    bool m_filesStarted = false;
    bool m_resourcesStarted = false;
    bool m_shadersStarted = false;
    bool m_sceneDataStarted = false;
    bool m_templatesStarted = false;
    bool m_managerStarted = false;
    std::string m_error;
};

void BM_ScenePassOfTheRoom(benchmark::State& state)
{
    ScenePassRoom room;
    if (!room.Open() || !room.Record())
    {
        state.SkipWithError(room.Error().c_str());
        room.Close();
        return;
    }
    // Both sides must leave the same shadow map and picture, one the scene
    // pass drew.
    room.OurFrame();
    const ScenePassRoom::Pictures ours = room.Picture();
    room.PoisonPictures();
    room.BaselineFrame();
    const ScenePassRoom::Pictures baseline = room.Picture();
    const std::vector<float>& picture = ours.sceneColour;
    size_t drawn = 0;
    for (size_t i = 0; i + 4 <= picture.size(); i += 4)
        drawn += (picture[i] != picture[0] || picture[i + 1] != picture[1] || picture[i + 2] != picture[2])
                     ? 1
                     : 0;
    if (!(ours == baseline))
    {
        state.SkipWithError("the baseline left a different shadow map or picture");
        room.Close();
        return;
    }
    if (drawn == 0)
    {
        state.SkipWithError("the scene pass drew nothing");
        room.Close();
        return;
    }
    state.counters["drawn_pixels"] = static_cast<double>(drawn);
    RunDrawnFrames(state, room, "the two frames did not issue the same draws");
    ReportFrameRatio(state);
    room.Close();
}
// The work is the render thread's: iterations are counted in real time.
BENCHMARK(BM_ScenePassOfTheRoom)->Unit(benchmark::kMillisecond)->MinTime(5.0)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
