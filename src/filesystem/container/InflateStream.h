#pragma once
#include "platform/Types.h"

#include <zlib.h>

// zlib's inflate with the gzip wrapper (window bits 31), for container
// entries stored under compression method 1.
class InflateStream
{
public:
    InflateStream() = default;
    ~InflateStream() { End(); }
    InflateStream(const InflateStream&) = delete;
    InflateStream& operator=(const InflateStream&) = delete;

    // True when `method` is 1 and the inflater could be set up.
    bool Init(u8 method);
    // Inflates from `input` into `output` with a sync flush. On return the
    // counts hold what is left of each. False on corrupt data.
    bool Inflate(const u8* input, u32& inputCount, u8* output, u32& outputCount);
    void End();

private:
    u8 m_method = 0;
    bool m_initialised = false;
    z_stream m_stream = {};
};
