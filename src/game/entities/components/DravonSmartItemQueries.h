#pragma once

class Entity;

// Payloads of the smart-item questions a character's behaviour asks its own
// smart-objects component. The sender fills the answers with its defaults
// first; a character without the component leaves them as they are.

// DRAVON_EVENT_ISSMARTITEMIGNORED (228): may the character use the smart
// item `Candidate`? `Listed` tells whether the character's list names the
// item's template; `Probability` is the chance answered for this item.
struct DravonSmartItemIgnoredQuery
{
    const Entity* Candidate = nullptr;
    bool Ignored = false;
    bool Listed = false;
    float Probability = 1.0f;
};

// DRAVON_EVENT_GETSMARTITEMSPROBABILITY (229) and
// DRAVON_EVENT_GETSMARTITEMSTIMEPERIOD (230): the character's chance of using
// a smart item, or its time period between smart items.
struct DravonSmartItemsValueQuery
{
    float Value = 0.0f;
};

// DRAVON_EVENT_GETINTROSMARTITEM (231): the next intro smart item the
// character should use, null when none is left.
struct DravonIntroSmartItemQuery
{
    Entity* Item = nullptr;
};
