#pragma once
#include "core/math/Quaternion.h"
#include "core/weak/SafePointer.h"
#include "renderer/RenderingContextBase.h"
#include "ui/UIElement.h"
#include "ui/actions/UIActionTargets.h"

class EntityTemplate;
class MeshTemplateRenderingData;

// Shows a mesh template or plays an effect template inside the interface.
// Main thread, except the render members.
class UITemplateView : public UIElement, public UIContentMatrixTarget
{
public:
    // With a name, SetTemplate(name, no shader preset) at once; an empty or
    // null name shows nothing.
    explicit UITemplateView(const char* templateName = nullptr);

    bool IsUITemplateView() const override { return true; }

    // ---- Game side (main thread) ----

    // Lets go of the played effect and of the template shown, then shows
    // the template at `name` (loaded now when it is not; null when there is
    // no such template). A mesh template's rendering data and box go to the
    // render side; any other template, or none, posts no data and the unit
    // box. With `shaderPreset` (mesh templates only) the preset of that
    // name is chosen, preset 0 when it has none of that name. An effect
    // template only starts playing with Restart.
    void SetTemplate(const char* name);
    void SetTemplate(const char* name, const char* shaderPreset);
    // A mesh template only: the preset of that name, else preset 0.
    void SetShaderPreset(const char* name);
    // Places the content inside the view.
    void SetLocalMatrix(const Matrix& matrix);
    // Lets go of the played effect; for an effect template, plays a new
    // instance of it from the start.
    void Restart();
    // The named element of the played effect (all without a name) stops
    // looping; nothing when no effect plays.
    void BreakLoop(const char* elementName = nullptr);
    // Turns and moves the content over `seconds` on `channel`, with
    // exactly the given action flags.
    void LocalRotateWithOffset(float seconds, const Quaternion& targetRotation, const Vector& targetOffset,
                               u32 flags = 0, u32 channel = 0);
    // ORs the flags into the template's resource.
    void SetResourcesRequired(u32 resourceFlags) override;
    // The element's clean-up, then the effect and the template's use let go.
    void OnRelease() override;

    EntityTemplate* GetTemplate() const { return m_template; }
    // The played effect instance (owned by the view), or null.
    RenderingContextBase* GetEffect() const { return m_effect; }
    const Matrix& GetRenderContentMatrix() const { return m_renderContentMatrix; }
    // Render thread: the content matrix as its actions move it.
    const Matrix& _GetContentMatrix() const override { return m_renderContentMatrix; }
    void _SetContentMatrix(const Matrix& matrix) override { m_renderContentMatrix = matrix; }
    const Vector& GetRenderBoundsMin() const { return m_renderBoundsMin; }
    const Vector& GetRenderBoundsMax() const { return m_renderBoundsMax; }
    i32 GetRenderShaderPreset() const { return m_renderShaderPreset; }
    i32 GetRenderSecondPresetValue() const { return m_renderSecondPresetValue; }
    bool IsRenderRestartPending() const { return m_renderRestartPending != 0; }
    // Render thread: the effect instance played, null once it is gone.
    RenderingContextBase* GetRenderEffect() const { return m_renderEffect.Get(); }

    // Render thread. With UIFLAG_ORTHOPROJECTION the camera's projection is
    // the canvas's orthographic one for this draw. A mesh template's
    // rendering data is drawn by the renderer through MeshContentMatrix
    // followed by the anchored matrix, in the element's colour; a living
    // effect instance is placed by the content matrix followed by the
    // anchored matrix and drawn through the registered effect drawer
    // (restarted first when a restart is pending). A template or effect
    // that is gone draws nothing.
    void Render(const Matrix& anchoredMatrix, const Vector& color, u8 parity) override;
    // Where a mesh of the local box `boundsMin`..`boundsMax` sits in a view
    // of `size` (UI units, y down): turned by `content` about the box's
    // centre (the content matrix works in the mesh's own units), then scaled
    // alike on every axis so that the box's bounding sphere fits the smaller
    // side, its up axis turned to the UI's downward y, centred in the
    // rectangle and pushed back by the sphere's radius so that no part lies
    // before the canvas plane (the near plane of the UI camera). A box with
    // no extent, an empty view or one of no finite size gives the zero
    // matrix, under which nothing is drawn.
    static Matrix MeshContentMatrix(const Matrix& content, const Vector& boundsMin, const Vector& boundsMax,
                                    const Vector& size);
    // Render thread: the mesh rendering data the render side draws (null:
    // none). It lives while the game side holds the template's use: a new
    // template's data is posted before the old template is let go.
    MeshTemplateRenderingData* GetRenderMeshData() const { return m_renderMeshData; }

    // Kinds 68 (u64 template rendering data, Vector minimum, Vector maximum),
    // 69 (i32 shader preset), 71 (u64 effect instance; restart pending) and
    // 72 (Matrix content matrix).
    static void _OnRenderCommand(u32 kind, RenderTaskReader& reader);
    void _ExecuteRenderCommand(u32 kind, RenderTaskReader& reader) override;

private:
    // Gives the played effect, if any, to the content services.
    void ReleaseEffect();
    // Kind 69 with the preset's index in the mesh template (0 when missing).
    void PostShaderPreset(const char* name);

    EntityTemplate* m_template = nullptr;
    RenderingContextBase* m_effect = nullptr;
    Matrix m_renderContentMatrix = Matrix::ONE;
    Vector m_renderBoundsMin{-1.0f, -1.0f, -1.0f, 1.0f};
    Vector m_renderBoundsMax{1.0f, 1.0f, 1.0f, 1.0f};
    MeshTemplateRenderingData* m_renderMeshData = nullptr;
    i32 m_renderShaderPreset = 0;
    i32 m_renderSecondPresetValue = -1;
    u8 m_renderRestartPending = 0;
    SafePointer<RenderingContextBase> m_renderEffect;
};
