#pragma once

struct MPPropertyMessage;

// Where a property set reports a replicated property whose flags ask for a
// callback. The game's delegate implements it through the multiplayer
// events; the default does nothing. Main thread only.
class ReplicatedPropertyEvents
{
public:
    virtual ~ReplicatedPropertyEvents() = default;

    virtual void SetEntityReplicatedProperty(MPPropertyMessage* message) { (void)message; }
};
