#include "bindings/entities/EntityBindings.h"
#include "bindings/entities/EntityKindRows.h"
#include "scene/ColorEnvelopeEntity.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaObjectRuntime.h"

// ColorEnvelopeEntity rows: the template's colour curve played with the
// entity's own playback position.
void BindColorEnvelopeEntityClass(LuaModuleScope& module)
{
    LuaClassBinding<ColorEnvelopeEntity> envelope(module, "ColorEnvelopeEntity", "Entity", nullptr);
    envelope.Method<&ColorEnvelopeEntity::Advance>("Advance");
    envelope.Method<&ColorEnvelopeEntity::Reset>("Reset");
    envelope.Method<&ColorEnvelopeEntity::GetLinearColor>("GetLinearColor");
}
