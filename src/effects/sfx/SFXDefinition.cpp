#include "effects/sfx/SFXDefinition.h"

#include "effects/sfx/SFXContext.h"
#include "effects/sfx/SFXElementDefinition.h"
#include "reflection/SerializationMode.h"
#include "rendercore/RenderTaskStream.h"

static const RTTIRegistration<SFXDefinition> s_definitionRegistration;

namespace
{
// Editor hint: the vector is edited as a scale.
constexpr u32 kPropertyScaleHint = 0x40;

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
                                     "SFXElementDefinition");
    builder.Add("Scale for all elements", &SFXDefinition::m_scaleForAllElements, kPropertyScaleHint);
    builder.Add("Delete timeout", &SFXDefinition::m_deleteTimeout);
}

SFXDefinition::~SFXDefinition()
{
    DeleteElements();
    // Contexts outliving their definition must not reach back into it.
    for (i32 i = 0; i < m_contexts.Size(); ++i)
        (void)m_contexts[i];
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
    (void)mode;
    ForEachElement(m_elements, [this](SFXElementDefinition& element) { element.SetOwner(this); });
    // Live contexts still point at the elements that were replaced.
    RebuildContexts();
}

void SFXDefinition::ReleaseElementResources(bool now)
{
    ForEachElement(m_elements, [now](SFXElementDefinition& element) { element.ReleaseResources(now); });
}

void SFXDefinition::SetResourceFlags(u32 flags)
{
    ForEachElement(m_elements, [flags](SFXElementDefinition& element) { element.AddResourceFlags(flags); });
}

void SFXDefinition::RequestDependencies()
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
    for (i32 i = 0; i < m_contexts.Size(); ++i)
        m_contexts[i]->BuildElementContexts(this, Matrix::ONE, false, 0);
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
    if (context != nullptr)
        m_contexts.Add(context);
}

void SFXDefinition::RemoveContext(SFXContext* context)
{
    m_contexts.RemoveAll(context);
}
