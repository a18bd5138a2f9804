#pragma once
#include "scene/entities/Entity.h"

// The entity a UI recipe template produces when it is placed in a scene. It
// adds nothing to the entity and draws nothing by itself; the class exists
// so that the template can make it through the class factory by name.
class UIRecipeEntity : public RTTIReflected<UIRecipeEntity, Entity>
{
public:
    static constexpr const char* kRTTIClassName = "UIRecipeEntity";
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<UIRecipeEntity>& builder);

    UIRecipeEntity() = default;
    ~UIRecipeEntity() override;
    UIRecipeEntity(const UIRecipeEntity&) = delete;
    UIRecipeEntity& operator=(const UIRecipeEntity&) = delete;
};
