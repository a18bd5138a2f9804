#pragma once
#include "platform/Types.h"
#include "reflection/TemplateTypeTable.h"

// Bits of Entity's flags. The named ones are script constants.
inline constexpr u32 ENTITYFLAG_SELECTED = 0x1;
// Skipped by visible-entity gathering with gather flag 0x10.
inline constexpr u32 kEntityFlagSkippedByFilteredGathering = 0x2;
// Animated by the scene pass.
inline constexpr u32 kEntityFlagAnimatedByScene = 0x8;
inline constexpr u32 ENTITYFLAG_HIDDEN = 0x10;
inline constexpr u32 ENTITYFLAG_GHOSTMODE = 0x20;
inline constexpr u32 ENTITYFLAG_POSTFSE = 0x40;
// Drawn in the pass before full-screen effects.
inline constexpr u32 kEntityFlagPreFSE = 0x80;
// On the entity or on one debug drawing call: no set marker boxes.
inline constexpr u32 ENTITYFLAG_HIDE_SET_MARKERS = 0x800;
inline constexpr u32 ENTITYFLAG_PARENTNOSCALE = 0x10000;
inline constexpr u32 ENTITYFLAG_NORENDERINGCONTEXT = 0x40000;
// Not in the grid's query list; changing it recreates the rendering context.
inline constexpr u32 kEntityFlagNoQueryEntry = 0x80000;
inline constexpr u32 ENTITYFLAG_DISABLE_LOS = 0x200000;
inline constexpr u32 ENTITYFLAG_DISABLE_UPDATE = 0x400000;
// Keeps an entity out of the scene's in-game initialisation pass, as the
// compound parts are kept out; also skipped by gathering with gather flag 0x10.
inline constexpr u32 ENTITYFLAG_NO_SCENE_INIT = 0x800000;
// A child a mesh entity spawned for one of its animation items.
inline constexpr u32 kEntityFlagAnimationItem = 0x1000000;
inline constexpr u32 ENTITYFLAG_PARTOFCOMPOUND = 0x40000000;
// The pick listener hears mouse clicks that hit the entity.
inline constexpr u32 kEntityFlagPickable = 0x80000000;

// Flags whose change recreates the rendering context.
inline constexpr u32 kEntityFlagsRecreatingContext = ENTITYFLAG_NORENDERINGCONTEXT | kEntityFlagNoQueryEntry;

// Bits of Entity's enforced rendering flags.
inline constexpr u32 kEnforcedRenderingSelected = 0x2;
inline constexpr u32 kEnforcedRenderingMirrored = 0x4;

// Bits of Entity's internal state.
inline constexpr u32 kEntityStateInTriggerUpdateList = 0x1;
inline constexpr u32 kEntityStateMountedToBone = 0x2;

// Creation flags, passed to creation and to Entity::InitFromTemplate.
inline constexpr u32 ENTITYCREATION_DONOTCREATERENDERINGCONTEXT = 1;
inline constexpr u32 ENTITYCREATION_NOGUIDGENERATION = 2;
inline constexpr u32 ENTITYCREATION_MULTIPLAYER_AUTHORITY = 16;
inline constexpr u32 ENTITYCREATION_MULTIPLAYER_PROXY = 32;
inline constexpr u32 ENTITYCREATION_MULTIPLAYER_STATIC = 64;

// Entity kinds are the template type ids (TemplateTypeId).

// Bits of the block-rendering (view visibility) mask.
inline constexpr u32 ENTITYBLOCKRENDERINGMASK_COMBATVIEW = 1;
inline constexpr u32 ENTITYBLOCKRENDERINGMASK_TACTICALVIEW = 2;
inline constexpr u32 ENTITYBLOCKRENDERINGMASK_TACTICALVIEWEXTENDED = 4;

// Values of the per-entity view settings.
inline constexpr u8 ENTITYOVERRIDETEMPLATEFLAG_TEMPLATEDEFAULT = 0;
inline constexpr u8 ENTITYOVERRIDETEMPLATEFLAG_TRUE = 1;
inline constexpr u8 ENTITYOVERRIDETEMPLATEFLAG_FALSE = 2;

// Bits of the replication flags.
inline constexpr u32 ENTITYREPLICATION_ONLY_OWNER_RELEVANT = 1;

// The multiplayer id of an entity that has none.
inline constexpr u16 NULL_ENTITY_MULTIPLAYER_ID = 4095;
