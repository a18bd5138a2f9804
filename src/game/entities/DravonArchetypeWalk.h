#pragma once
#include "core/names/NameString.h"

#include <functional>

class DravonArchetypeData;
class DravonArchetypesConfig;

// Walks the archetypes that a game entity named by `name` takes on: every
// archetype of `config` whose name equals `name` ignoring case, in the
// configuration's order, each followed by the same walk for its parent
// ("Child Of") when it names one. `visit` is called once per archetype
// before its parent is walked.
//
// Each archetype is visited at most once per walk: an archetype met again
// (a chain that names itself, directly or through its parents, or two
// archetypes sharing a parent) is not walked again; when that happens on the
// way up from an archetype to its own ancestors, one error names the chain's
// archetype and the parent that closed the cycle. The walk thus always ends.
void WalkArchetypeChain(const DravonArchetypesConfig& config, const NameString& name,
                        const std::function<void(DravonArchetypeData&)>& visit);
