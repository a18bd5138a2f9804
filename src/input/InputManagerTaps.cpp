// The tap half of the input manager: tap records from touches and emulated
// mouse buttons, their states and the scripts' tap queries.
#include "input/InputManager.h"

#include <cfloat>
#include <cmath>

// Keeps the largest squared distance the tap has ever had from its start, so a finger that wanders
// off and comes back still counts as moved. From x 0.2 to 0.5 stores 0.09; returning to 0.3 gives
// only 0.01 and changes nothing, and GetTap then answers 0.3.
void InputManager::UpdateGreatestDistance(InputTap& tap)
{
    const float distance = (tap.current - tap.start).LengthSquared3();
    if (distance > tap.greatestDistanceSquared)
        tap.greatestDistanceSquared = distance;
}

void InputManager::MoveTaps(i32 code, float mappedX, float mappedY)
{
    u32 id = 0;
    for (InputTap& tap : m_taps)
    {
        if (tap.code != code || !tap.IsLive())
            continue;
        tap.current = Vector(mappedX, mappedY, 0.0f, 0.0f);
        UpdateGreatestDistance(tap);
        id = tap.id;
    }
    // The handler is called even when no live tap carries this code, with id 0; the event needs a
    // real id.
    const bool taken = m_tapHandler && m_tapHandler->OnTapMove(id, code, mappedX, mappedY);
    if (!taken && id != 0)
        AddEvent(kInputEventTapMoved, id);
}

void InputManager::OnTapBegin(i32 code, float x, float y)
{
    InputTap tap;
    tap.start = tap.current = Vector(MapX(x), MapY(y), 0.0f, 0.0f);
    // Ids start at 1, which leaves 0 free to mean "no tap" in the queries below.
    tap.id = m_nextTapId++;
    tap.code = code;
    tap.state = kTapNew;
    tap.startTime = m_now();
    // If the list cannot take the tap, neither the handler nor the event queue hears of it.
    if (m_taps.Add(tap) < 0)
        return;
    const bool taken = m_tapHandler && m_tapHandler->OnTapBegin(tap.id, code, tap.start.x, tap.start.y);
    if (taken)
    {
        // The list holds its own copy, so the state must be changed there and not in the local
        // tap. Once active, a tap the handler took is no longer offered by GetNewTap.
        if (InputTap* stored = FindTap(tap.id))
            stored->state = kTapActive;
    }
    else
    {
        AddEvent(kInputEventTapBegan, tap.id);
    }
}

void InputManager::OnTapEnd(i32 code, float x, float y)
{
    const float mappedX = MapX(x);
    const float mappedY = MapY(y);
    u32 id = 0;
    for (InputTap& tap : m_taps)
    {
        if (tap.code != code)
            continue;
        id = tap.id;
        if (tap.IsLive())
        {
            tap.current = Vector(mappedX, mappedY, 0.0f, 0.0f);
            UpdateGreatestDistance(tap);
            tap.endTime = m_now();
            // A tap that begins and ends before anyone asks for it stays retrievable, so GetNewTap
            // can still deliver a very short tap.
            tap.state = tap.state == kTapNew ? kTapEndedUnretrieved : kTapEndedRetrieved;
        }
        // Later messages for the same finger or button never reach it.
        tap.code = -1;
    }
    const bool taken = m_tapHandler && m_tapHandler->OnTapEnd(id, code, mappedX, mappedY);
    if (!taken && id != 0)
        AddEvent(kInputEventTapEnded, id);
}

void InputManager::OnTapMove(i32 code, float x, float y)
{
    MoveTaps(code, MapX(x), MapY(y));
}

void InputManager::SetTapPointerOffset(i32 code, float x, float y)
{
    for (InputTap& tap : m_taps)
    {
        if (tap.code == code && tap.IsLive())
            tap.pointerOffset = Vector(x, y, 0.0f, 0.0f);
    }
}

void InputManager::RemoveEndedTaps()
{
    for (i32 i = 0; i < m_taps.Size();)
    {
        if (m_taps[i].IsLive())
        {
            ++i;
            continue;
        }
        // The last tap fills the gap and i stays put, because the moved tap has not been tested
        // yet. With A ended, B live and C ended, C replaces A, is tested in turn and is replaced
        // by B, leaving only B.
        m_taps[i] = m_taps.Last();
        m_taps.SetSize(m_taps.Size() - 1);
    }
}

void InputManager::EndAllTaps()
{
    const Time now = m_now();
    for (i32 i = 0; i < m_taps.Size(); ++i)
    {
        InputTap& tap = m_taps[i];
        if (tap.IsLive())
        {
            tap.state = tap.state == kTapNew ? kTapEndedUnretrieved : kTapEndedRetrieved;
            // There is no real end position here, so the origin stands in and counts towards the
            // distance: a tap begun at (0.3, 0.4) ends with at least 0.5.
            tap.current = Vector(0.0f, 0.0f, 0.0f, 0.0f);
            UpdateGreatestDistance(tap);
            tap.endTime = now;
            const u32 id = tap.id;
            const i32 code = tap.code;
            if (m_tapHandler)
                m_tapHandler->OnTapEnd(id, code, 0.0f, 0.0f);
            // Unlike in OnTapEnd, the event is sent whatever the handler answers.
            AddEvent(kInputEventTapEnded, id);
        }
        m_taps[i].code = -1;
    }
    for (i32 pad = 0; pad < kPadCount; ++pad)
    {
        if (m_pads[pad] && IsPadEnabled(pad))
            m_pads[pad]->SetVibration(0.0f, 0.0f);
    }
}

InputTap* InputManager::FindTap(u32 id)
{
    for (InputTap& tap : m_taps)
    {
        if (tap.id == id)
            return &tap;
    }
    return nullptr;
}

const InputTap* InputManager::FindTap(u32 id) const
{
    for (const InputTap& tap : m_taps)
    {
        if (tap.id == id)
            return &tap;
    }
    return nullptr;
}

// Retrieval changes the state, so the same tap is not handed out twice. The area is tested against
// the current position, not the start. A tap that has already ended reports code -1, since ending
// it cleared the code.
u32 InputManager::RetrieveFirstNewTap(const TapArea* area, i32* outCode)
{
    for (InputTap& tap : m_taps)
    {
        if (tap.state != kTapNew && tap.state != kTapEndedUnretrieved)
            continue;
        if (area && !area->ContainsPoint(tap.current))
            continue;
        tap.state = tap.state == kTapNew ? kTapActive : kTapEndedRetrieved;
        if (outCode)
            *outCode = tap.code;
        return tap.id;
    }
    if (outCode)
        *outCode = 0;
    return 0;
}

u32 InputManager::GetNewTap(i32* outCode)
{
    return RetrieveFirstNewTap(nullptr, outCode);
}

u32 InputManager::GetNewTapWithin(const TapArea& area, i32* outCode)
{
    return RetrieveFirstNewTap(&area, outCode);
}

u32 InputManager::GetNextReleasedTap()
{
    for (InputTap& tap : m_taps)
    {
        if (tap.state == kTapEndedUnretrieved || tap.state == kTapEndedRetrieved)
        {
            // This state takes the tap out of both this query and GetNewTap, even if it was never
            // retrieved as new.
            tap.state = kTapReleased;
            return tap.id;
        }
    }
    return 0;
}

// Walks the list from id 0: with taps 4 and 7 stored, 0 gives 4, 4 gives 7 and 7 gives 0. An
// unknown id also gives 0, so a walk ends early if its tap is removed in between.
u32 InputManager::GetNextTapId(u32 id) const
{
    if (m_taps.IsEmpty())
        return 0;
    if (id == 0)
        return m_taps[0].id;
    for (i32 i = 0; i + 1 < m_taps.Size(); ++i)
    {
        if (m_taps[i].id == id)
            return m_taps[i + 1].id;
    }
    return 0;
}

Vector InputManager::GetTap(u32 id, i32* outCode, Vector* outStart, float* outDistance, float* outDuration,
                            Vector* outRaw) const
{
    const InputTap* tap = FindTap(id);
    if (!tap)
    {
        if (outCode)
            *outCode = 0;
        if (outStart)
            *outStart = Vector(0.0f, 0.0f, 0.0f, 0.0f);
        if (outDuration)
            *outDuration = 0.0f;
        return Vector(0.0f, 0.0f, 0.0f, 0.0f);
    }
    if (outCode)
        *outCode = tap->code;
    if (outStart)
        *outStart = tap->start;
    if (outDistance)
        *outDistance = std::sqrt(tap->greatestDistanceSquared);
    if (outDuration)
    {
        const bool ended = tap->state == kTapEndedUnretrieved || tap->state == kTapEndedRetrieved;
        *outDuration = Time::ToSeconds((ended ? tap->endTime : m_now()) - tap->startTime);
    }
    // Takes the offset set by SetTapPointerOffset back out: current x 0.6 with offset 0.1 gives
    // 0.5.
    if (outRaw)
        *outRaw = tap->current - tap->pointerOffset;
    return tap->current;
}

bool InputManager::IsTapActive(u32 id) const
{
    const InputTap* tap = FindTap(id);
    // A tap that is still new answers false until it is retrieved or taken by the handler.
    return tap && tap->state == kTapActive;
}

void InputManager::CancelTapAsClick(u32 id)
{
    for (InputTap& tap : m_taps)
    {
        // UpdateGreatestDistance only ever raises the value, so later movement cannot undo this,
        // and GetTap reports an enormous distance from then on.
        if (tap.id == id)
            tap.greatestDistanceSquared = FLT_MAX;
    }
}

// Makes the same state changes as RetrieveFirstNewTap, but for a tap already known by id; taps in
// other states are left alone.
void InputManager::MarkTapRetrieved(u32 id)
{
    for (InputTap& tap : m_taps)
    {
        if (tap.id != id)
            continue;
        if (tap.state == kTapNew)
            tap.state = kTapActive;
        else if (tap.state == kTapEndedUnretrieved)
            tap.state = kTapEndedRetrieved;
    }
}
