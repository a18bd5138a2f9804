// Entity flag, visibility and reflected-property rows. CheckFlag and
// CheckReplicationFlag answer the masked bits as a number, not a boolean:
// scripts compare them with their masks.
#include "bindings/entities/EntityBindingRows.h"

#include "resources/templates/EntityTemplate.h"

namespace
{
void Hide(Entity& self, bool recursive)
{
    // Hiding is one flag bit, so RaiseFlag called from a script with the same mask has the same
    // effect.
    self.RaiseFlag(ENTITYFLAG_HIDDEN, recursive);
}
void Show(Entity& self, bool recursive)
{
    self.ClearFlag(ENTITYFLAG_HIDDEN, recursive);
}
void GhostModeOn(Entity& self, bool recursive)
{
    self.RaiseFlag(ENTITYFLAG_GHOSTMODE, recursive);
}
void GhostModeOff(Entity& self, bool recursive)
{
    // Clears the bit that GhostModeOn raises and leaves the hidden bit alone, so a hidden entity
    // stays hidden when ghost mode ends.
    self.ClearFlag(ENTITYFLAG_GHOSTMODE, recursive);
}

// Property texts: a missing name (or template) answers nil / false.
const char* GetPropertyValueAsString(const Entity& self, const char* name)
{
    return name ? self.GetPropertyValueAsString(name) : nullptr;
}
bool SetPropertyFromString(Entity& self, const char* name, const char* value)
{
    // The entity is reached only when both texts are present. An empty value is not a missing one
    // and is still passed on. False can therefore mean a missing argument as well as a refusal by
    // the entity.
    return name && value && self.SetPropertyFromString(name, value);
}
// The template is shared by every entity made from it.
const char* GetTemplatePropertyValueAsString(const Entity& self, const char* name)
{
    // Reads the template's value, which may differ from the one GetPropertyValueAsString gives for
    // this entity.
    const EntityTemplate* entityTemplate = self.GetTemplate();
    return name && entityTemplate ? entityTemplate->GetPropertyValueAsString(name) : nullptr;
}
bool SetTemplatePropertyFromString(Entity& self, const char* name, const char* value)
{
    // The write lands in the shared template, not in this entity: if A and B come from one
    // template, a change made through A is also what B's template getter reads.
    EntityTemplate* entityTemplate = self.GetTemplate();
    return name && value && entityTemplate && entityTemplate->SetPropertyFromString(name, value);
}
} // namespace

void BindEntityFlagAndPropertyRows(EntityRows& entity)
{
    // Fills the trailing recursive argument when a script leaves it out, so Hide() behaves as
    // Hide(false) and RaiseFlag(mask) as RaiseFlag(mask, false).
    const luabind::Defaults<bool> notRecursive{{false}};
    // Takes no default, unlike the raise and clear rows, which end in a recursive switch.
    entity.Method<&Entity::CheckFlag>("CheckFlag");
    entity.Method<&Entity::RaiseFlag>("RaiseFlag", notRecursive);
    entity.Method<&Entity::ClearFlag>("ClearFlag", notRecursive);
    entity.Method<&Entity::CheckReplicationFlag>("CheckReplicationFlag");
    entity.Method<&Entity::RaiseReplicationFlag>("RaiseReplicationFlag", notRecursive);
    entity.Method<&Entity::ClearReplicationFlag>("ClearReplicationFlag", notRecursive);
    entity.Method<&Hide>("Hide", notRecursive);
    entity.Method<&Show>("Show", notRecursive);
    entity.Method<&Entity::IsHidden>("IsHidden");
    entity.Method<&Entity::DeleteRenderingContext>("DeleteRenderingContext");
    entity.Method<&GhostModeOn>("GhostModeOn", notRecursive);
    entity.Method<&GhostModeOff>("GhostModeOff", notRecursive);
    entity.Method<&Entity::IsGhostMode>("IsGhostMode");
    entity.Method<&Entity::IsVisibleInCombatView>("IsVisibleInCombatView");
    entity.Method<&Entity::IsVisibleInTacticalView>("IsVisibleInTacticalView");
    entity.Method<&Entity::SetVisibleInCombatView>("SetVisibleInCombatView");
    entity.Method<&Entity::SetVisibleInTacticalView>("SetVisibleInTacticalView");

    entity.Method<&GetPropertyValueAsString>("GetPropertyValueAsString");
    entity.Method<&SetPropertyFromString>("SetPropertyFromString");
    // The template pair has the same shape as the entity pair above, so the row name alone tells a
    // script author whether one entity or a shared template is addressed.
    entity.Method<&GetTemplatePropertyValueAsString>("GetTemplatePropertyValueAsString");
    entity.Method<&SetTemplatePropertyFromString>("SetTemplatePropertyFromString");
}
