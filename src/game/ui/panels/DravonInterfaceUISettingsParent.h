#pragma once
#include "platform/Types.h"

class UIElement;

// The owner of a settings helper (DravonUISettingsHelper): a panel that
// embeds one and takes this as its second base. Main thread only.
class DravonInterfaceUISettingsParent
{
public:
    virtual ~DravonInterfaceUISettingsParent() = default;

    // 0: a row's arrow buttons changed its value; `value` is the row's new
    // current value (not its index).
    virtual void OnSettingChanged(u32 id, i32 value) = 0;
    // 1: the owner's screen clicks `element` as if it were pressed.
    virtual void SimulateClick(UIElement* element) = 0;
};
