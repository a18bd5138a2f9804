#pragma once
#include "platform/Types.h"

class EntityLayer;

// The process-wide table from layer id to layer: 256 entries, entry 0 never
// used. Every layer system of the process shares it, so a layer id names one
// layer at a time, the one that claimed it last. Kept in step by the layers
// themselves (EntityLayer::SetId and the destructor). Main thread only.
class EntityLayerTable
{
public:
    static constexpr u32 kSize = 256;

    // The layer holding `id`, or null (always null for 0).
    static EntityLayer* Find(u8 id);
    // Makes `layer` the holder of `id`, replacing any other holder. Nothing
    // for id 0.
    static void Claim(u8 id, EntityLayer* layer);
    // Clears the entry of `id` only while `layer` holds it, so a layer that
    // shared its id with a later claimant cannot hide that claimant.
    static void Release(u8 id, const EntityLayer* layer);
};
