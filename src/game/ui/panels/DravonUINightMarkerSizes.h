#pragma once
#include "core/math/Vector.h"
#include "platform/Types.h"

#include <mutex>
#include <vector>

// The mailbox between the render thread, which measures a night map
// marker's name, and the main thread, which resizes the marker: the render
// thread only reads its own copies of the elements and posts the sizes
// here; the main thread takes them and applies them to the markers that are
// still alive and belong to the same build (`Generation`). Shared by the
// panel and every deferred call in flight, so a call that runs after the
// panel went still writes into live memory.
class DravonUINightMarkerSizes
{
public:
    struct Measured
    {
        u32 Generation = 0;
        i32 Marker = -1;
        // The marker's new size, and its "BG" element's.
        Vector MarkerSize;
        Vector BackgroundSize;
    };

    // Any thread.
    void Post(const Measured& measured)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_posted.push_back(measured);
    }
    // Main thread: everything posted so far, oldest first; the mailbox is
    // left empty.
    std::vector<Measured> Take()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<Measured> taken;
        taken.swap(m_posted);
        return taken;
    }

private:
    std::mutex m_mutex;
    std::vector<Measured> m_posted;
};
