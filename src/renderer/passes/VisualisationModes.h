#pragma once
#include "platform/Types.h"

// The frame's visualisation modes (render task 29). The phone and tablet
// looks draw blob shadows in place of the deferred lighting and the shadow
// map.
inline constexpr u32 kVisualisationModePc = 0;
inline constexpr u32 kVisualisationModePhone = 1;
inline constexpr u32 kVisualisationModeTablet = 2;

inline bool IsMobileVisualisation(u32 mode)
{
    return mode == kVisualisationModePhone || mode == kVisualisationModeTablet;
}
