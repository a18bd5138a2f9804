/*
 * Registers the graph template kind and keeps the texture and shaders that graphs are drawn with.
 * UpdateRenderResources is the one place that acquires them: _Load calls it to load on the calling
 * thread, OnPropertyChanged to load on the worker. Each run first drops what the previous one
 * held, and the destructor drops the last set. Whether a texture is named decides the options of
 * the line and curve shaders.
 */
#include "scene/templates/GraphTemplate.h"

#include "reflection/SerializationMode.h"
#include "reflection/TemplateTypeTable.h"
#include "renderer/ShaderManager.h"
#include "resources/ResourceManager.h"
#include "scene/GraphEntity.h"

#include <new>

static const RTTIRegistration<GraphTemplate> s_graphTemplateRegistration;
static const TemplateTypeRegistration s_graphTemplateType(ENTITY_GRAPH, ENTITY_NULL, "GraphTemplate");

namespace
{
// The position of a name is the value of "Blend mode", so the order must match GraphBlendMode:
// "Subtract" is entry 5, as is kGraphBlendSubtract. The null ends the list.
const char* const kBlendModeNames[] = {"None",      "Alpha",    "Add",      "Add+Alpha",
                                       "Inv alpha", "Subtract", "Modulate", "Modulate inv",
                                       "Min",       "Max",      nullptr};

// Editor hint of "Texture": chosen from the files of the mount its extra
// data names.
constexpr u32 kPropertyFileChooserHint = 0x800;
constexpr const char* kTextureChooserMount = "Textures";
} // namespace

void GraphTemplate::RegisterRTTI(RTTIClassBuilder<GraphTemplate>& builder)
{
    using T = GraphTemplate;
    builder.Add("Node template", &T::m_nodeTemplate);
    builder.Add("Width", &T::m_width);
    builder.Add("Texture", &T::m_textureName, kPropertyFileChooserHint, nullptr, kTextureChooserMount);
    builder.Add("Blend mode", &T::m_blendMode, kPropertyEnumerated, nullptr, kBlendModeNames);
    // The name is the one saved data carries.
    builder.Add("Mappnig size", &T::m_mappingSize);
    builder.Add("Cut off nasty ends", &T::m_cutOffNastyEnds);
}

GraphTemplate::GraphTemplate()
{
    SetTypeId(ENTITY_GRAPH);
    SetWireframeColor(HDRColor(58, 179, 214, 255, 1.0f));
}

GraphTemplate::~GraphTemplate()
{
    ReleaseRenderResources();
}

GraphTemplate* GraphTemplate::Of(EntityTemplate* entityTemplate)
{
    if (entityTemplate == nullptr || !entityTemplate->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<GraphTemplate*>(entityTemplate);
}

const GraphTemplate* GraphTemplate::Of(const EntityTemplate* entityTemplate)
{
    return Of(const_cast<EntityTemplate*>(entityTemplate));
}

Entity* GraphTemplate::CreateEntity()
{
    return new (std::nothrow) GraphEntity();
}

void GraphTemplate::OnPropertyChanged(const char* propertyName)
{
    // The property name is not tested, so even an edit of "Width" rebuilds everything. Doing it
    // before the base call means live entities hear of the change when the new resources are in
    // place.
    UpdateRenderResources(false);
    EntityTemplate::OnPropertyChanged(propertyName);
}

bool GraphTemplate::_Load()
{
    // When the base load fails, no render resources are requested.
    if (!EntityTemplate::_Load())
        return false;
    UpdateRenderResources(true);
    return true;
}

void GraphTemplate::ReleaseRenderResources()
{
    if (m_texture != nullptr)
        m_texture->Release();
    // Cleared so that a later call, such as the destructor's, does not release the same reference
    // twice.
    m_texture = nullptr;
    // Before the first rebuild all six entries are null.
    Resource* const shaders[] = {m_lineShaders.Vertex, m_lineShaders.Pixel,   m_curveShaders.Vertex,
                                 m_curveShaders.Pixel, m_arrowShaders.Vertex, m_arrowShaders.Pixel};
    Resource::ReleaseMany(shaders, 6);
    m_lineShaders = GraphShaderPair();
    m_curveShaders = GraphShaderPair();
    m_arrowShaders = GraphShaderPair();
}

void GraphTemplate::UpdateRenderResources(bool onCallingThread)
{
    // The old references must go first: the assignments below overwrite the pointers, and the
    // references would leak.
    ReleaseRenderResources();

    const char* lineOptions = kLineOptionsPlain;
    const char* curveOptions = kCurveOptionsPlain;
    // With no name, m_texture stays null and the plain options stand.
    if (!m_textureName.IsEmpty())
    {
        m_texture = ResourceManager::Get().GetResource(kResourceTexture, m_textureName.GetText(), 0, true, 0);
        if (m_texture != nullptr)
            m_texture->Load(!onCallingThread);
        // A missing texture draws through the textured options all the same.
        lineOptions = kLineOptionsTextured;
        curveOptions = kCurveOptionsTextured;
    }

    // As the texture: on the worker and waited for, or here.
    const bool queueOnWorker = !onCallingThread;
    ShaderManager& shaders = GetShaderManager();
    shaders.GetShader(kShaderFamily, lineOptions, m_lineShaders.Vertex, m_lineShaders.Pixel, queueOnWorker,
                      true, 0);
    // A named texture turns the curve options from "CATMULL_ROM" into "TEXTURE CATMULL_ROM".
    shaders.GetShader(kShaderFamily, curveOptions, m_curveShaders.Vertex, m_curveShaders.Pixel, queueOnWorker,
                      true, 0);
    // Arrows use the same options with or without a texture.
    shaders.GetShader(kShaderFamily, kArrowOptions, m_arrowShaders.Vertex, m_arrowShaders.Pixel,
                      queueOnWorker, true, 0);
}
