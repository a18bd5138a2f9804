#pragma once
#include "resources/templates/EntityTemplate.h"

// The template of waypoint flags (kind ENTITY_FLAG). "Size" scales the
// editor marker, and the static bounding box follows it: the marker's box
// (-1.5, 0, -1.5)..(1.5, 4.8, 1.95) times "Size", recomputed at construction
// and on every property change, so the box never lags the marker. Blue
// wireframe by default. Main thread.
class FlagTemplate : public RTTIReflected<FlagTemplate, EntityTemplate>
{
public:
    static constexpr const char* kRTTIClassName = "FlagTemplate";
    static void RegisterRTTI(RTTIClassBuilder<FlagTemplate>& builder);

    FlagTemplate();
    ~FlagTemplate() override = default;
    FlagTemplate(const FlagTemplate&) = delete;
    FlagTemplate& operator=(const FlagTemplate&) = delete;

    // The flag template behind `entityTemplate`; null when it is none.
    static FlagTemplate* Of(EntityTemplate* entityTemplate);
    static const FlagTemplate* Of(const EntityTemplate* entityTemplate);

    const char* GetTemplateClassName() const override { return "FlagTemplate"; }
    // A new FlagEntity.
    Entity* CreateEntity() override;
    const char* GetEntityClassName() const override { return "FlagEntity"; }
    // The bounds follow "Size" first, then the base behaviour runs (live
    // entities then see the new box).
    void OnPropertyChanged(const char* propertyName) override;
    // The flag marker, only when `flags` has 0x8 (the editor asks for
    // markers); the colour argument is not used. Always true.
    bool DrawDebug(const Matrix& matrix, const HDRColor& color, u32 flags, const char* name,
                   void* extra) override;
    // The flag marker, whatever `flags` holds. Always true.
    bool DrawDebugSimple(const Matrix& matrix, u32 flags) override;

    // Recomputes "Static bounding box" from "Size".
    void UpdateBounds();

    float GetSize() const { return m_size; }
    void SetSize(float size) { m_size = size; }

private:
    // Posts the marker: scaled by "Size" under `matrix`, white when `flags`
    // has 0x2 (selected), else the wireframe colour; `flags` 0x4 travels to
    // the renderer as its highlight switch.
    void DrawMarker(const Matrix& matrix, u32 flags);

    float m_size = 1.0f;
};
