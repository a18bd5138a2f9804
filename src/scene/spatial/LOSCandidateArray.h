#pragma once
#include "platform/Types.h"

#include <memory>

class Entity;

// An entity whose bounding box a line-of-sight segment enters, with the
// fraction of the segment (0 at its start, 1 at its end) where it enters.
struct LOSCandidate
{
    Entity* Object = nullptr;
    float EntryFraction = 0.0f;
};

// The one candidate buffer line-of-sight queries share, so that a query
// allocates nothing. A query takes it at its start and gives it back at its
// end; a query started while another holds it (an entity's own segment test
// asking for line of sight) gets none.
class LOSCandidateArray
{
public:
    static constexpr u32 kCapacity = 32768;

    LOSCandidateArray() = default;
    LOSCandidateArray(const LOSCandidateArray&) = delete;
    LOSCandidateArray& operator=(const LOSCandidateArray&) = delete;

    // kCapacity records, allocated on first use. Null, logged, while taken
    // or when the records cannot be allocated.
    LOSCandidate* Take();
    void GiveBack() { m_taken = false; }
    bool IsTaken() const { return m_taken; }

private:
    std::unique_ptr<LOSCandidate[]> m_records;
    bool m_taken = false;
};
