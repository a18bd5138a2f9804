#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// The saved state of one component of a game entity: the component's binary
// form in mode 1 (state snapshot). Entries of one entity state are matched to
// the entity's components by position, never by name: captures write
// `ClassName` empty, and a saved one is never read.
class DravonGameStateCompomenetState : public RTTIReflected<DravonGameStateCompomenetState, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonGameStateCompomenetState";
    static void RegisterRTTI(RTTIClassBuilder<DravonGameStateCompomenetState>& builder);

    DravonGameStateCompomenetState() = default;
    // The name shares its text; the bytes are copied.
    DravonGameStateCompomenetState(const DravonGameStateCompomenetState& other) { *this = other; }
    DravonGameStateCompomenetState& operator=(const DravonGameStateCompomenetState& other);
    DravonGameStateCompomenetState(DravonGameStateCompomenetState&&) noexcept = default;
    DravonGameStateCompomenetState& operator=(DravonGameStateCompomenetState&&) noexcept = default;

    NameString m_className;
    Dynarray<char> m_stateData;
};
