#pragma once
// Graph entities on the real renderer: the shipped "Graph" shaders, the
// shared graph geometry installed as the program installs it, an in-memory
// graph template (its shader pairs loaded) and flags placed under one graph
// entity. Tests skip when the machine gives no OpenGL device.
#include "renderer/RendererWithShaders.h"
#include "scene/EntityManager.h"
#include "scene/FlagEntity.h"
#include "scene/GraphEntity.h"
#include "scene/GraphGeometry.h"
#include "scene/rendering/GraphDeviceGeometry.h"
#include "scene/rendering/GraphEntityRenderingContext.h"
#include "scene/rendering/GraphRendering.h"
#include "scene/templates/FlagTemplate.h"
#include "scene/templates/GraphTemplate.h"
#include "support/RunningRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace graphrender
{
struct NamedGraphTemplate : GraphTemplate
{
    using Resource::SetResourceName;
};

struct NamedFlagTemplate : FlagTemplate
{
    using Resource::SetResourceName;
};

class GraphRendererScene : public RendererWithShaders
{
protected:
    // Starts the renderer at `width` x `height` with a graph template of
    // `width`, `mappingSize` and `blendMode` (no texture) and one graph
    // entity made from it. False (the test skips or fails) when something
    // could not start.
    bool StartScene(const char* title, i32 width, i32 height, const char* graphWidth, const char* mappingSize,
                    const char* blendMode)
    {
        m_depthOptionBits = ShaderManager::GetHardwareDepthOptionBits();
        InstallGraphRendering();
        m_installed = true;
        if (!StartRenderer(title, width, height))
            return false;
        m_graphTemplate = std::make_unique<NamedGraphTemplate>();
        m_flagTemplate = std::make_unique<NamedFlagTemplate>();
        m_graphTemplate->SetResourceName("Graph");
        m_flagTemplate->SetResourceName("GraphNode");
        EXPECT_TRUE(m_graphTemplate->SetPropertyFromString("Width", graphWidth));
        EXPECT_TRUE(m_graphTemplate->SetPropertyFromString("Mappnig size", mappingSize));
        EXPECT_TRUE(m_graphTemplate->SetPropertyFromString("Blend mode", blendMode));
        m_graphTemplate->UpdateRenderResources(true);
        EXPECT_NE(m_graphTemplate->GetLineShaders().Vertex, nullptr) << m_log.All();
        EXPECT_NE(m_graphTemplate->GetCurveShaders().Vertex, nullptr) << m_log.All();
        EXPECT_NE(m_graphTemplate->GetArrowShaders().Pixel, nullptr) << m_log.All();
        EXPECT_TRUE(m_manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f),
                                   Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        m_managerStarted = true;
        Entity* made =
            m_manager._CreateEntity(m_graphTemplate.get(), nullptr, Matrix::ONE, 0, SafePointer<Player>());
        m_graph = GraphEntity::From(made);
        EXPECT_NE(m_graph, nullptr);
        Renderer().FlushTasks(true);
        return !HasFailure();
    }

    void TearDown() override
    {
        if (m_managerStarted)
            m_manager.Close();
        m_managerStarted = false;
        if (Renderer().IsRunning())
            Renderer().FlushTasks(true);
        // The templates let go of their shaders while the resources live.
        m_graphTemplate.reset();
        m_flagTemplate.reset();
        if (m_installed)
            RemoveGraphRendering();
        m_installed = false;
        StopRenderer();
        // The device set the depth-reading option words of every shader
        // asked for; later tests of this program ask without a device.
        ShaderManager::SetHardwareDepthOptionBits(m_depthOptionBits);
    }

    FlagEntity* AddFlag(float x, float z)
    {
        Matrix location = Matrix::ONE;
        location.rows[3] = Vector(x, 0.0f, z, 1.0f);
        Entity* made =
            m_manager._CreateEntity(m_flagTemplate.get(), m_graph, location, 0, SafePointer<Player>());
        FlagEntity* flag = GraphEntity::AsFlag(made);
        EXPECT_NE(flag, nullptr);
        return flag;
    }

    static void OnRenderThread(std::function<void()> work)
    {
        testsupport::RenderThreadCall call(std::move(work));
    }

    std::unique_ptr<NamedGraphTemplate> m_graphTemplate;
    std::unique_ptr<NamedFlagTemplate> m_flagTemplate;
    EntityManager m_manager;
    GraphEntity* m_graph = nullptr;

private:
    bool m_installed = false;
    bool m_managerStarted = false;
    u32 m_depthOptionBits = 0;
};
} // namespace graphrender
