// The game side of template views: the template shown (one use held), the
// effect instance played (owned), and the commands that tell the render
// side about them. Mesh and effect templates are reached through the
// registered content services.
#include "ui/elements/UITemplateView.h"

#include "reflection/TemplateTypeTable.h"
#include "rendercore/RenderTaskStream.h"
#include "resources/templates/EntityTemplate.h"
#include "resources/templates/TemplateManager.h"
#include "ui/UIElementCommands.h"
#include "ui/actions/UIActionContent.h"
#include "ui/elements/UITemplateViewEffects.h"

#include <algorithm>
#include <new>

namespace
{
// Effect instances of views are made with this bit added to the view's
// flag word.
constexpr u32 kViewEffectRenderingFlag = 0x1;

// Main thread only (set at start-up).
UITemplateViewContent* s_content = nullptr;

bool IsTemplateOfKind(const EntityTemplate* entityTemplate, u32 kind)
{
    return entityTemplate != nullptr &&
           IsTemplateTypeDerivedFrom(GetTemplateTypeTable(), entityTemplate->GetTypeId(), kind);
}
} // namespace

void SetUITemplateViewContent(UITemplateViewContent* content)
{
    s_content = content;
}

UITemplateViewContent* GetUITemplateViewContent()
{
    return s_content;
}

void UITemplateView::ReleaseEffect()
{
    RenderingContextBase* effect = m_effect;
    m_effect = nullptr;
    if (effect != nullptr && s_content != nullptr)
        s_content->ReleaseEffect(*effect);
}

void UITemplateView::SetTemplate(const char* name)
{
    SetTemplate(name, nullptr);
}

void UITemplateView::SetTemplate(const char* name, const char* shaderPreset)
{
    ReleaseEffect();
    // The new use first: the same template set again, when this view is its
    // only user, must not be unloaded and read again in between.
    EntityTemplate* next =
        (name != nullptr && name[0] != '\0') ? GetTemplateManager().GetTemplate(name, true) : nullptr;
    if (next != nullptr)
        next->AddUse();
    EntityTemplate* previous = m_template;
    m_template = next;

    void* renderingData = nullptr;
    Vector boundsMin(-1.0f, -1.0f, -1.0f, 1.0f);
    Vector boundsMax(1.0f, 1.0f, 1.0f, 1.0f);
    const bool mesh = IsTemplateOfKind(m_template, ENTITY_MESH);
    if (mesh && s_content != nullptr)
    {
        void* data = nullptr;
        Vector low;
        Vector high;
        if (s_content->GetMeshTemplateView(*m_template, data, low, high))
        {
            renderingData = data;
            boundsMin = low;
            boundsMax = high;
        }
    }
    RenderTaskWriter writer = BeginCommand(&UITemplateView::_OnRenderCommand, kUITemplateViewSetTemplate,
                                           RenderTaskWriter::kPointerBytes + 2 * sizeof(Vector));
    writer.WritePointer(renderingData);
    writer.Write(boundsMin);
    writer.Write(boundsMax);
    if (shaderPreset != nullptr && mesh)
        PostShaderPreset(shaderPreset);
    // Only now: the render side has been told to let go of the old
    // template's rendering data before its last use can unload it.
    if (previous != nullptr)
        previous->ReleaseUse();
}

void UITemplateView::PostShaderPreset(const char* name)
{
    const i32 index =
        s_content != nullptr && name != nullptr ? s_content->FindShaderPresetIndex(*m_template, name) : -1;
    BeginCommand(&UITemplateView::_OnRenderCommand, kUITemplateViewShaderPreset, sizeof(i32))
        .Write(std::max(index, 0));
}

void UITemplateView::SetShaderPreset(const char* name)
{
    if (IsTemplateOfKind(m_template, ENTITY_MESH))
        PostShaderPreset(name);
}

void UITemplateView::SetLocalMatrix(const Matrix& matrix)
{
    BeginCommand(&UITemplateView::_OnRenderCommand, kUITemplateViewContentMatrix, sizeof(Matrix))
        .Write(matrix);
}

void UITemplateView::Restart()
{
    ReleaseEffect();
    if (!IsTemplateOfKind(m_template, ENTITY_SFX) || s_content == nullptr)
        return;
    m_effect = s_content->MakeEffect(*m_template, GetFlags() | kViewEffectRenderingFlag);
    BeginCommand(&UITemplateView::_OnRenderCommand, kUITemplateViewRestart, RenderTaskWriter::kPointerBytes)
        .WritePointer(m_effect);
}

void UITemplateView::BreakLoop(const char* elementName)
{
    if (m_effect != nullptr && s_content != nullptr)
        s_content->BreakEffectLoop(*m_effect, elementName);
}

void UITemplateView::LocalRotateWithOffset(float seconds, const Quaternion& targetRotation,
                                           const Vector& targetOffset, u32 flags, u32 channel)
{
    AddAction(new (std::nothrow)
                  UIActionLocalRotateWithOffset(seconds, targetRotation, targetOffset, flags, channel));
}

void UITemplateView::SetResourcesRequired(u32 resourceFlags)
{
    if (m_template != nullptr)
        m_template->SetResourceFlags(resourceFlags);
}

void UITemplateView::OnRelease()
{
    UIElement::OnRelease();
    ReleaseEffect();
    if (m_template != nullptr)
    {
        m_template->ReleaseUse();
        m_template = nullptr;
    }
}
