#pragma once
#include "core/names/NameString.h"

// The set-up of one run: its scenario, story timeline, location pack,
// initial shelter and dwellers. So far it carries what the configurations
// consult (the timeline's name); the scenarios' own issue brings the rest.
//
// Main thread only.
class DravonGameSetup
{
public:
    // The story timeline the run plays; empty when none was chosen.
    const NameString& GetTimelineName() const { return m_timelineName; }
    void SetTimelineName(const NameString& name) { m_timelineName = name; }

    // Back to an empty set-up.
    void Clear() { m_timelineName.Clear(); }

private:
    NameString m_timelineName;
};
