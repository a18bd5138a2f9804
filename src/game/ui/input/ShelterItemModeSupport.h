#pragma once
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"

class DravonGameEntity;
class DravonItemElementConfig;
class DravonItemElementCraftingRecipe;
class DravonItemEntity;
class Entity;
class EntityTemplate;
class UIElement;

// What the crafting, placement and upgrade modes share beyond their base:
// the item definitions they build from, the items they create, the ghost
// looks, their UI parts and the camera's way back.
//
// Main thread only.
namespace shelteritemmodes
{
// The entity looks of a ghost that may or may not be placed where it stands.
constexpr const char* kGhostLook = "Ghost";
constexpr const char* kGhostDisabledLook = "GhostDisabled";
// The recipe the modes' UI parts come from.
constexpr const char* kModeRecipe = "UI/GameUI";
// The error lines of a build that went wrong (the item's name).
constexpr const char* kNotAnItemError = "Crafting error! %s is not a DravonItemEntity";
constexpr const char* kNoCraftingComponentError = "Crafting error! %s has no crafting compoment";
// How long the camera takes back to the focused dweller, in seconds.
constexpr float kCameraReturnSeconds = 1.0f;

// The item definition at `index` of the item configuration; null outside it.
DravonItemElementConfig* FindDefinition(i32 index);
// A new in-game entity of the template `templateName` at `location`, which
// must be an item entity: one that is not is deleted (and, when
// `reportNonItem`, logged: kNotAnItemError with its name). Null without a
// template name or a template.
DravonItemEntity* CreateItem(const NameString& templateName, const Matrix& location, bool reportNonItem);
// The same from a template at hand (the one of an item being moved).
DravonItemEntity* CreateItem(EntityTemplate* entityTemplate, const Matrix& location, bool reportNonItem);
// A location at `position` (w taken as 1) turned as `reference` stands,
// without its scale; unturned without a reference.
Matrix StandingLocation(const Entity* reference, const Vector& position);
// Whether the player may pick `item` up and put it elsewhere: an item (no
// room, no dweller) whose template enables relocation.
bool IsMovableItem(const DravonItemEntity& item);
// Deletes `entity` (nothing for null) and drops it from the running
// scene's lists.
void DeleteEntity(Entity* entity);
// "Ghost" when `valid`, "GhostDisabled" otherwise, on the whole tree.
void ApplyGhostLook(Entity* entity, bool valid);
// The element of the modes' recipe `subRecipe`, added to the in-game
// screen's root; null without a screen or such a sub-recipe.
UIElement* CreateModeElement(const char* subRecipe);
// The element follows `entity` on screen at `offset` with the screen's
// tracking `flags`; nothing without a screen, element or entity.
void TrackEntity(UIElement* element, Entity* entity, const Vector& offset, i32 flags = 0);
// Puts the incomplete item of `definition` at `location` into the running
// scene and sends `addressee` the order for it (DRAVON_EVENT_CRAFT: the new
// item, the station, one piece of the definition at `definitionIndex` from
// the shelter's inventory, `recipe` (may be null), `dweller` at work). An
// order nobody takes is logged (kNoCraftingComponentError with the new
// item's name) and its item deleted again, so that no half-built item is
// left that nobody will finish. True when a component took the order.
// Null `addressee` sends it to the new item itself.
bool PlaceIncompleteItemAndOrder(const DravonItemElementConfig& definition, i32 definitionIndex,
                                 const Matrix& location, DravonGameEntity* station,
                                 const DravonItemElementCraftingRecipe* recipe, DravonGameEntity* dweller,
                                 DravonGameEntity* addressee);
// The camera goes back to the focused dweller over a second when one is
// focused and it is not `workingDweller` (nothing without a working
// dweller when `needsWorkingDweller`).
void ReturnCameraToFocus(const Entity* workingDweller, bool needsWorkingDweller);
} // namespace shelteritemmodes
