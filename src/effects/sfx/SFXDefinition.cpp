#include "effects/sfx/SFXDefinition.h"

#include "core/sync/CriticalSection.h"
#include "effects/sfx/SFXContext.h"
#include "effects/sfx/SFXElementDefinition.h"
#include "reflection/SerializationMode.h"
#include "rendercore/RenderTaskStream.h"

static const RTTIRegistration<SFXDefinition> s_definitionRegistration;

namespace
{
// Editor hint: the vector is edited as a scale.
constexpr u32 kPropertyScaleHint = 0x40;

// The registry of every definition. The lock guards the links and the walk
// of RebuildAllContexts; it is made on first use, which the first
// definition's construction is.
CriticalSection& RegistryLock()
{
    static CriticalSection s_lock;
    return s_lock;
}
SFXDefinition* s_registryHead = nullptr;
SFXDefinition* s_registryTail = nullptr;
u32 s_registryCount = 0;

// The render thread may still read the elements through queued commands:
// everything handed to it runs before they change.
void LetRenderThreadFinish()
{
    RenderTaskStream::FlushTasks(true);
}

// `call` on every element that is there (a read list may hold nulls).
template <class Call> void ForEachElement(const Dynarray<SFXElementDefinition*>& elements, Call call)
{
    for (SFXElementDefinition* element : elements)
    {
        if (element != nullptr)
            call(*element);
    }
}
} // namespace

void SFXDefinition::RegisterRTTI(RTTIClassBuilder<SFXDefinition>& builder)
{
    builder.AddPolyPointerArrayInXML("Element definitions", &SFXDefinition::m_elements, nullptr,
                                     kElementClassName);
    builder.Add("Scale for all elements", &SFXDefinition::m_scaleForAllElements, kPropertyScaleHint);
    builder.Add("Delete timeout", &SFXDefinition::m_deleteTimeout);
}

SFXDefinition::SFXDefinition()
{
    ScopedLock lock(&RegistryLock());
    m_prevDefinition = s_registryTail;
    if (s_registryTail != nullptr)
        s_registryTail->m_nextDefinition = this;
    else
        s_registryHead = this;
    s_registryTail = this;
    ++s_registryCount;
}

SFXDefinition::~SFXDefinition()
{
    // Contexts outliving their definition must not reach back into it: once
    // the render thread has run everything queued (deletions and swaps
    // included), the live ones forget it and play nothing.
    LetRenderThreadFinish();
    while (SFXContext* context = m_firstContext)
    {
        RemoveContext(context);
        context->m_definition = nullptr;
    }
    DeleteElements();

    ScopedLock lock(&RegistryLock());
    if (m_prevDefinition != nullptr)
        m_prevDefinition->m_nextDefinition = m_nextDefinition;
    else
        s_registryHead = m_nextDefinition;
    if (m_nextDefinition != nullptr)
        m_nextDefinition->m_prevDefinition = m_prevDefinition;
    else
        s_registryTail = m_prevDefinition;
    --s_registryCount;
}

void SFXDefinition::ResetSafePointers(bool recursive)
{
    RTTIPolyBaseClass::ResetSafePointers(recursive);
    ForEachElement(m_elements, [&](SFXElementDefinition& element) { element.ResetSafePointers(recursive); });
}

void SFXDefinition::ForwardToOwnedObjects()
{
    RTTIPolyBaseClass::ForwardToOwnedObjects();
    ForEachElement(m_elements, [](SFXElementDefinition& element) { element.ForwardToOwnedObjects(); });
}

void SFXDefinition::OnPreDeserialize(u32 mode)
{
    // Records read by the template loader (mode bit 0x4) belong to a
    // template no context uses yet.
    if ((mode & kModeNoReferenceBatch) == 0)
        LetRenderThreadFinish();
    // Reading replaces the list; the old elements are this definition's.
    DeleteElements();
}

void SFXDefinition::OnPostDeserialize(u32 mode)
{
    ForEachElement(m_elements, [this](SFXElementDefinition& element) { element.SetOwner(this); });
    ValidateElements((mode & kModeNoReferenceBatch) == 0);
    // Live element contexts belong to the elements that were replaced: each
    // kind's context may only run with its own kind's definition.
    if (m_firstContext != nullptr)
        RebuildContexts();
}

void SFXDefinition::OnPrePropertyChange()
{
    LetRenderThreadFinish();
}

void SFXDefinition::OnPropertyChanged(const char* propertyName)
{
    (void)propertyName;
    ValidateElements(true);
    RebuildContexts();
}

void SFXDefinition::ValidateElements(bool blocking)
{
    m_passMaskUnion = 0;
    m_castsShadowUnion = 0;
    m_probeLitUnion = 0;
    ForEachElement(m_elements,
                   [&](SFXElementDefinition& element)
                   {
                       element.Validate(blocking);
                       m_passMaskUnion |= element.GetPassMask();
                       m_castsShadowUnion = static_cast<u8>(m_castsShadowUnion | element.CastsShadow());
                       m_probeLitUnion = static_cast<u8>(m_probeLitUnion | element.IsProbeLit());
                   });
}

void SFXDefinition::ReleaseElementResources(bool now)
{
    ForEachElement(m_elements, [now](SFXElementDefinition& element) { element.ReleaseResources(now); });
}

void SFXDefinition::AddElementResourceFlags(u32 flags)
{
    ForEachElement(m_elements, [flags](SFXElementDefinition& element) { element.AddResourceFlags(flags); });
}

void SFXDefinition::PreloadElementResources()
{
    LetRenderThreadFinish();
    ForEachElement(m_elements, [](SFXElementDefinition& element) { element.PreloadResources(); });
}

void SFXDefinition::RemoveDisabledElements()
{
    LetRenderThreadFinish();
    i32 kept = 0;
    for (i32 i = 0; i < m_elements.Size(); ++i)
    {
        SFXElementDefinition* element = m_elements[i];
        if (element != nullptr && !element->IsEnabled())
        {
            delete element;
            continue;
        }
        m_elements[kept++] = element;
    }
    m_elements.SetSize(kept);
    RebuildContexts();
}

void SFXDefinition::RebuildContexts()
{
    RebuildLiveContexts(false);
}

u32 SFXDefinition::RebuildLiveContexts(bool keepState)
{
    u32 rebuilt = 0;
    // The next link is read after each build: a build unlinks the context's
    // old embedded children (which may stand next in this list) and appends
    // its new ones at the end, where the walk reaches them too.
    for (SFXContext* context = m_firstContext; context != nullptr; context = context->m_nextInDefinition)
    {
        context->BuildElementContexts(this, Matrix::ONE, keepState, 0);
        ++rebuilt;
    }
    return rebuilt;
}

u32 SFXDefinition::RebuildAllContexts()
{
    ScopedLock lock(&RegistryLock());
    u32 rebuilt = 0;
    for (SFXDefinition* definition = s_registryHead; definition != nullptr;
         definition = definition->m_nextDefinition)
        rebuilt += definition->RebuildLiveContexts(true);
    return rebuilt;
}

u32 SFXDefinition::GetDefinitionCount()
{
    ScopedLock lock(&RegistryLock());
    return s_registryCount;
}

void SFXDefinition::DeleteElements()
{
    for (SFXElementDefinition* element : m_elements)
        delete element;
    m_elements.Free();
}

void SFXDefinition::AddElement(SFXElementDefinition* element)
{
    if (element == nullptr)
        return;
    element->SetOwner(this);
    if (m_elements.Add(element) < 0)
        delete element;
}

SFXElementDefinition* SFXDefinition::GetElement(i32 index) const
{
    return index >= 0 && index < m_elements.Size() ? m_elements[index] : nullptr;
}

void SFXDefinition::AddContext(SFXContext* context)
{
    if (context == nullptr || context->m_linkedInDefinition)
        return;
    // The context keeps its definition for good; only the links come and go.
    if (context->m_definition == nullptr)
        context->m_definition = this;
    if (context->m_definition != this)
        return;
    context->m_linkedInDefinition = true;
    context->m_prevInDefinition = m_lastContext;
    context->m_nextInDefinition = nullptr;
    if (m_lastContext != nullptr)
        m_lastContext->m_nextInDefinition = context;
    else
        m_firstContext = context;
    m_lastContext = context;
}

void SFXDefinition::RemoveContext(SFXContext* context)
{
    if (context == nullptr || !context->m_linkedInDefinition || context->m_definition != this)
        return;
    if (context->m_prevInDefinition != nullptr)
        context->m_prevInDefinition->m_nextInDefinition = context->m_nextInDefinition;
    else
        m_firstContext = context->m_nextInDefinition;
    if (context->m_nextInDefinition != nullptr)
        context->m_nextInDefinition->m_prevInDefinition = context->m_prevInDefinition;
    else
        m_lastContext = context->m_prevInDefinition;
    context->m_prevInDefinition = nullptr;
    context->m_nextInDefinition = nullptr;
    context->m_linkedInDefinition = false;
}

i32 SFXDefinition::GetContextCount() const
{
    i32 count = 0;
    for (const SFXContext* context = m_firstContext; context != nullptr;
         context = context->m_nextInDefinition)
        ++count;
    return count;
}
