#include "renderer/lighting/RendererSceneData.h"

#include "core/log/GameConsole.h"
#include "rendercore/thread/RenderTaskTable.h"
#include "renderer/VornexRenderer.h"
#include "renderer/lighting/SceneParametersWrapper.h"

#include <new>

// Each producer writes exactly the bytes that its selector's branch of
// ExecuteRenderCommand reads: the task is the only link between the threads.

namespace
{
RendererSceneData s_rendererSceneData;

constexpr u32 kSceneDataVectorBytes = RenderTaskWriter::kVectorBytes;

void ReadSceneDataVector(RenderTaskReader& reader, Vector& out)
{
    reader.Read(&out, kSceneDataVectorBytes);
}

// A new set at the defaults, handed to the render side; null (logged) when
// memory runs out.
SceneParametersWrapper* CreateWorkingSet()
{
    SceneParametersWrapper* set = new (std::nothrow) SceneParametersWrapper;
    if (set == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelRenderer,
                                       "[RendererSceneData] Out of memory for a scene parameter set");
        return nullptr;
    }
    set->Reset();
    set->MarkReady();
    return set;
}

// Retires a working set on the render thread, where it lives.
void DeleteWorkingSet(SceneParametersWrapper*& set)
{
    if (set != nullptr)
        set->RenderThreadHook();
    set = nullptr;
}
} // namespace

static_assert(sizeof(Vector) == 16);

RendererSceneData& GetRendererSceneData()
{
    return s_rendererSceneData;
}

// ---- Main thread ----------------------------------------------------------------

RenderTaskWriter RendererSceneData::BeginCommand(u32 selector, u32 dataBytes)
{
    RenderTaskWriter writer = RenderTaskStream::BeginDeferredCall(
        &RendererSceneData::RenderCommandEntry, selector, RenderTaskWriter::kPointerBytes + dataBytes);
    writer.WritePointer(this);
    return writer;
}

void RendererSceneData::Init()
{
    if (m_initialised)
        return;
    // The blend and the per-frame values follow the clocks even while the
    // game is paused: menus and UI views still show a scene.
    RenderTaskTable::AddTimingListener(&RendererSceneData::FrameTimingListener, this, true);
    BeginCommand(kCreateParameterSets, 0);
    m_initialised = true;
}

void RendererSceneData::Close()
{
    if (m_initialised)
    {
        ReleaseLightmaps();
        BeginCommand(kDestroyParameterSets, 0);
        m_initialised = false;
    }
    GetVornexRenderer().FlushTasks(true);
    // Only now: the render thread has run every clock task posted so far and
    // runs no other while the main thread is here.
    RenderTaskTable::RemoveTimingListener(&RendererSceneData::FrameTimingListener, this);
}

void RendererSceneData::BeginUISceneParameters()
{
    BeginCommand(kBeginUISceneParameters, 0);
}

void RendererSceneData::EndUISceneParameters()
{
    BeginCommand(kEndUISceneParameters, 0);
}

void RendererSceneData::SetTerrainLightmapMapping(const Vector& positionBox, const Vector& uvBox,
                                                  const Vector& uvMulAdd)
{
    RenderTaskWriter writer = BeginCommand(kSetTerrainLightmapMapping, 3 * kSceneDataVectorBytes);
    writer.Write(&positionBox, kSceneDataVectorBytes);
    writer.Write(&uvBox, kSceneDataVectorBytes);
    writer.Write(&uvMulAdd, kSceneDataVectorBytes);
}

// ---- Render thread --------------------------------------------------------------

void RendererSceneData::RenderCommandEntry(u32 selector, RenderTaskReader& reader)
{
    RendererSceneData* data = reader.ReadPointer<RendererSceneData>();
    if (data == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelRenderer, "Scene data command %u without its scene data",
                                       selector);
        return;
    }
    data->ExecuteRenderCommand(selector, reader);
}

void RendererSceneData::ExecuteRenderCommand(u32 selector, RenderTaskReader& reader)
{
    switch (selector)
    {
    case kApplySceneParameters:
    {
        const Time blendStart(reader.Read<i64>());
        SceneParametersWrapper* set = reader.ReadPointer<SceneParametersWrapper>();
        const u32 flags = reader.Read<u32>();
        const float blendTime = reader.Read<float>();
        _ApplySceneParameters(blendStart, set, flags, blendTime);
        break;
    }
    case kCreateParameterSets:
        _CreateParameterSets();
        break;
    case kDestroyParameterSets:
        _DestroyParameterSets();
        break;
    case kSetUISceneParameters:
        _SetUISceneParameters(reader.ReadPointer<const SceneParametersWrapper>());
        break;
    case kBeginUISceneParameters:
        m_uiSetActive = true;
        break;
    case kEndUISceneParameters:
        m_uiSetActive = false;
        break;
    case kSetTerrainLightmapMapping:
        ReadSceneDataVector(reader, m_terrainPositionBox);
        ReadSceneDataVector(reader, m_terrainUVBox);
        ReadSceneDataVector(reader, m_terrainUVMulAdd);
        break;
    case kClearLightProbes:
        m_lightProbes.Clear();
        break;
    case kLoadLightProbes:
    {
        // The main thread handed over a heap copy of the name: this handler
        // owns it. A null name loads nothing (the map stays empty).
        char* name = reader.ReadPointer<char>();
        if (name != nullptr)
            m_lightProbes.Load(name, nullptr);
        delete[] name;
        break;
    }
    default:
        GameConsole::PrintErrorMessage(kChannelRenderer, "Unknown scene data command %u", selector);
        break;
    }
}

void RendererSceneData::_CreateParameterSets()
{
    // A set that somehow survived is kept rather than leaked.
    SceneParametersWrapper** const sets[] = {&m_current, &m_uiSet, &m_blendSource, &m_blendTarget,
                                             &m_override};
    for (SceneParametersWrapper** set : sets)
    {
        if (*set == nullptr)
            *set = CreateWorkingSet();
    }
    // Fresh sets: nothing but the current one is in force, no blend runs.
    m_blendActive = false;
    m_overrideActive = false;
    m_uiSetActive = false;
    m_changed = true;
}

void RendererSceneData::_DestroyParameterSets()
{
    DeleteWorkingSet(m_current);
    DeleteWorkingSet(m_uiSet);
    DeleteWorkingSet(m_blendSource);
    DeleteWorkingSet(m_blendTarget);
    DeleteWorkingSet(m_override);
    // The per-frame values were derived from the sets just retired: back to
    // their defaults, so a later Init's sets do not start with the old
    // scene's fog, sky and cloud drift before their first update.
    m_frame = FrameValues{};
}

SceneParametersWrapper* RendererSceneData::GetActiveSceneParameters() const
{
    if (m_uiSetActive)
        return m_uiSet;
    if (m_overrideActive)
        return m_override;
    return m_current;
}
