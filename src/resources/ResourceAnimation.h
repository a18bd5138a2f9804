#pragma once
#include "resources/Resource.h"

// An animation (resource type 2), named after its file in the "Animations"
// folder. Reading the animation file comes with the animation data it
// decodes into; until then a load reads nothing and fails, so requesters see
// a loaded resource without data.
class ResourceAnimation final : public Resource
{
public:
    explicit ResourceAnimation(const char* name) : Resource(name) {}

    u32 GetResourceType() const override { return kResourceAnimation; }
    bool _Load() override { return false; }
};
