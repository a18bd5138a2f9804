#pragma once
#include "platform/Types.h"

namespace platform
{
// A mouse cursor made from the caller's pixels. Main thread only, while a window
// exists (the cursor belongs to the video layer the window holds).
class HardwareCursor
{
public:
    HardwareCursor() = default;
    ~HardwareCursor(); // the system arrow comes back when this cursor was current
    HardwareCursor(const HardwareCursor&) = delete;
    HardwareCursor& operator=(const HardwareCursor&) = delete;

    // `rgba` holds width x height pixels, rows top-down, bytes red, green, blue,
    // alpha; a pixel with alpha 0 is see-through. (hotX, hotY) is the pixel that
    // points. Sizes outside 1..256 and hot spots outside the image are refused.
    bool Create(const u8* rgba, u32 width, u32 height, u32 hotX, u32 hotY);
    void Destroy();
    bool IsCreated() const { return m_cursor != nullptr; }
    // Makes this the pointer's image; false when no cursor was created.
    bool MakeCurrent();

private:
    void* m_cursor = nullptr;
};

// Shows or hides the pointer over the game's window; returns whether it is shown now.
bool ShowPointer(bool show);
} // namespace platform
