#pragma once
#include "core/names/NameString.h"
#include "resources/templates/EntityTemplate.h"

// Values of "Blend mode": how a graph's drawing mixes with what is behind it.
enum GraphBlendMode : u32
{
    kGraphBlendNone = 0,
    kGraphBlendAlpha = 1,
    kGraphBlendAdd = 2,
    kGraphBlendAddAlpha = 3,
    kGraphBlendInvAlpha = 4,
    kGraphBlendSubtract = 5,
    kGraphBlendModulate = 6,
    kGraphBlendModulateInv = 7,
    kGraphBlendMin = 8,
    kGraphBlendMax = 9,
};

// One vertex and pixel shader resource of the "Graph" shader, each holding a
// reference of the template; null when the shader manager had none.
struct GraphShaderPair
{
    Resource* Vertex = nullptr;
    Resource* Pixel = nullptr;
};

// The template of graph entities (kind ENTITY_GRAPH): which flag template new
// nodes are made from, and how the flag network is drawn. It keeps its render
// resources ready: the texture and three "Graph" shader pairs (lines, curves
// and arrows), whose options follow whether a texture is named. They are made
// when the template loads and made again after every property change, so an
// edit of "Texture" switches the shaders too.
//
// Main thread, except loading, which finishes before the template is shared.
class GraphTemplate : public RTTIReflected<GraphTemplate, EntityTemplate>
{
public:
    static constexpr const char* kRTTIClassName = "GraphTemplate";
    static void RegisterRTTI(RTTIClassBuilder<GraphTemplate>& builder);

    // The shader family and the option words of each pair.
    static constexpr const char* kShaderFamily = "Graph";
    static constexpr const char* kLineOptionsTextured = "TEXTURE";
    static constexpr const char* kCurveOptionsTextured = "TEXTURE CATMULL_ROM";
    static constexpr const char* kLineOptionsPlain = "";
    static constexpr const char* kCurveOptionsPlain = "CATMULL_ROM";
    static constexpr const char* kArrowOptions = "ARROW";
    static constexpr const char* kDefaultNodeTemplate = "Graph/GraphNode";

    GraphTemplate();
    // Releases the texture and the six shader references.
    ~GraphTemplate() override;
    GraphTemplate(const GraphTemplate&) = delete;
    GraphTemplate& operator=(const GraphTemplate&) = delete;

    // The graph template behind `entityTemplate`; null when it is none.
    static GraphTemplate* Of(EntityTemplate* entityTemplate);
    static const GraphTemplate* Of(const EntityTemplate* entityTemplate);

    const char* GetTemplateClassName() const override { return "GraphTemplate"; }
    // A new GraphEntity.
    Entity* CreateEntity() override;
    const char* GetEntityClassName() const override { return "GraphEntity"; }
    // Rebuilds the render resources (loaded on the resource worker, waited
    // for), then the base behaviour (live entities hear of the change).
    void OnPropertyChanged(const char* propertyName) override;
    // The base load; when it succeeds, the render resources, loaded on the
    // calling thread.
    bool _Load() override;

    // Drops the texture and shader references, then takes them again for
    // the current "Texture": the texture (null when none is named or the
    // resource manager has none) and the three shader pairs. With
    // `onCallingThread` they load here, otherwise on the resource worker
    // while the caller waits.
    void UpdateRenderResources(bool onCallingThread);

    const NameString& GetNodeTemplate() const { return m_nodeTemplate; }
    float GetWidth() const { return m_width; }
    const NameString& GetTextureName() const { return m_textureName; }
    u32 GetBlendMode() const { return m_blendMode; }
    // Path length one repetition of the texture covers.
    float GetMappingSize() const { return m_mappingSize; }
    // Whether curve segments next to path ends without continuation are
    // left out of the drawing.
    bool CutsOffNastyEnds() const { return m_cutOffNastyEnds; }
    Resource* GetTexture() const { return m_texture; }
    const GraphShaderPair& GetLineShaders() const { return m_lineShaders; }
    const GraphShaderPair& GetCurveShaders() const { return m_curveShaders; }
    const GraphShaderPair& GetArrowShaders() const { return m_arrowShaders; }

private:
    void ReleaseRenderResources();

    NameString m_nodeTemplate{kDefaultNodeTemplate};
    float m_width = 1.0f;
    NameString m_textureName;
    u32 m_blendMode = kGraphBlendNone;
    float m_mappingSize = 10.0f;
    bool m_cutOffNastyEnds = false;

    Resource* m_texture = nullptr;
    GraphShaderPair m_lineShaders;
    GraphShaderPair m_curveShaders;
    GraphShaderPair m_arrowShaders;
};
