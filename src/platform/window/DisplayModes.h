#pragma once
#include "platform/Types.h"

namespace platform
{
// One mode of a display. A refresh rate of 0 means the display does not say.
struct DisplayMode
{
    u32 width = 0;
    u32 height = 0;
    u32 refreshRate = 0;  // Hz
    u32 bitsPerPixel = 0; // storage bits per pixel: 32 for 8-bit RGB with padding, 16, ...

    bool SameTriple(const DisplayMode& other) const
    {
        return width == other.width && height == other.height && refreshRate == other.refreshRate;
    }
};

// The modes a display offers, one per (width, height, refresh rate) in the order the
// display first reported them; of modes that differ only in depth the deeper one is
// kept, in the place of the first. Holds at most kCapacity modes; later ones are
// dropped. Not thread-safe; filled once at start-up on the main thread.
class DisplayModeList
{
public:
    static constexpr u32 kCapacity = 256;

    // Adds `mode` under the rules above. Modes without a size cannot be switched to
    // and are skipped. Returns false when the mode was skipped or the list is full.
    bool Add(const DisplayMode& mode);
    void Clear() { m_count = 0; }

    u32 Count() const { return m_count; }
    const DisplayMode& operator[](u32 index) const { return m_modes[index]; }
    // The index of the entry with this triple, or -1.
    i32 Find(u32 width, u32 height, u32 refreshRate) const;
    bool Contains(u32 width, u32 height, u32 refreshRate) const
    {
        return Find(width, height, refreshRate) >= 0;
    }

private:
    DisplayMode m_modes[kCapacity] = {};
    u32 m_count = 0;
};

// The queries below start the video layer for their own use when no window holds it.

// Fills `list` with every mode of the primary display. False (list empty) when the
// video layer or the display cannot be read; DisplayError() says why.
bool EnumeratePrimaryDisplayModes(DisplayModeList& list);
// The mode the primary display ran before this program changed anything.
bool ReadDesktopDisplayMode(DisplayMode& mode);
// The display's own mode closest to the wanted one: at least the wanted size, the
// nearest refresh rate. False when the display offers no such mode.
bool FindClosestDisplayMode(const DisplayMode& wanted, DisplayMode& closest);
// The reason for the last failure of these queries or of the window, for the log.
const char* DisplayError();
} // namespace platform
