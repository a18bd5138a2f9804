#pragma once

class Entity;

// Told when a mouse click's ray hits an entity that carries
// kEntityFlagPickable (once per button pressed that frame). Main thread.
class EntityPickListener
{
public:
    virtual ~EntityPickListener() = default;
    virtual void OnPicked(Entity* entity) = 0;
};
