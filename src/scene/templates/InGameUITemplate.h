#pragma once
#include "core/math/Vector.h"
#include "resources/templates/EntityTemplate.h"

// The template of in-game UI panels (kind ENTITY_INGAMEUI): only the panel's
// canvas size in UI units. Its entities are made by class name through the
// class factory, where InGameUIEntity registers itself. Main thread.
class InGameUITemplate : public RTTIReflected<InGameUITemplate, EntityTemplate>
{
public:
    static constexpr const char* kRTTIClassName = "InGameUITemplate";
    static constexpr const char* kEntityClassName = "InGameUIEntity";
    // "Size" of a new template.
    static constexpr Vector kDefaultSize{100.0f, 100.0f, 100.0f, 0.0f};
    static void RegisterRTTI(RTTIClassBuilder<InGameUITemplate>& builder);

    InGameUITemplate();
    ~InGameUITemplate() override = default;
    InGameUITemplate(const InGameUITemplate&) = delete;
    InGameUITemplate& operator=(const InGameUITemplate&) = delete;

    // The in-game UI template behind `entityTemplate`; null when it is none.
    static InGameUITemplate* Of(EntityTemplate* entityTemplate);

    const char* GetTemplateClassName() const override { return "InGameUITemplate"; }
    // A new object of the UI's entity class, made by class name; null (and
    // logged) until the UI has registered that class as an entity.
    Entity* CreateEntity() override;
    const char* GetEntityClassName() const override { return kEntityClassName; }

    const Vector& GetSize() const { return m_size; }

private:
    Vector m_size = kDefaultSize;
};
