#pragma once
#include "platform/Types.h"

#include <zlib.h>

// zlib's inflate with the gzip wrapper (window bits 31), for container
// entries stored under compression method 1. One gzip member per entry: the
// inflater stops at the end of the first member.
//
// zlib keeps the CRC-32 of every byte it produces as it goes and, on reaching
// the member's trailer, compares it and the length with the trailer's fields;
// a mismatch is reported as corrupt data. So the end of the member is the
// point at which the bytes delivered so far are known to be intact.
class InflateStream
{
public:
    enum class Result
    {
        Continue, // more data of the member follows
        End,      // the member and its trailer were read and matched
        Corrupt,  // see ErrorText
    };

    InflateStream() = default;
    ~InflateStream() { End(); }
    InflateStream(const InflateStream&) = delete;
    InflateStream& operator=(const InflateStream&) = delete;

    // True when `method` is 1 and the inflater could be set up.
    bool Init(u8 method);
    // Inflates from `input` into `output` with a sync flush. On return the
    // counts hold what is left of each. Once End or Corrupt was answered,
    // every later call answers the same without touching the buffers.
    Result Inflate(const u8* input, u32& inputCount, u8* output, u32& outputCount);
    // True once the member and its trailer were read and matched.
    bool IsAtEnd() const { return m_final == Result::End; }
    // zlib's reason for the last Corrupt answer.
    const char* ErrorText() const;
    // Input bytes consumed since Init.
    u64 TotalIn() const { return m_stream.total_in; }
    void End();

private:
    u8 m_method = 0;
    bool m_initialised = false;
    Result m_final = Result::Continue;
    z_stream m_stream = {};
};
