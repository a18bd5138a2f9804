/*
 * Registers the entity class with the reflection system during static initialisation, without any
 * properties.
 */
#include "scene/UIRecipeEntity.h"

static const RTTIRegistration<UIRecipeEntity> s_uiRecipeEntityRegistration;

void UIRecipeEntity::RegisterRTTI(RTTIClassBuilder<UIRecipeEntity>& builder)
{
    (void)builder;
}

UIRecipeEntity::~UIRecipeEntity() = default;
