#pragma once

// The payload of DRAVON_EVENT_GETHP: the entity's hit points. The sender
// presets both answers; the health component writes its current and
// maximum hit points.
struct DravonHPQuery
{
    float Current = 0.0f;
    float Maximum = 0.0f;
};
