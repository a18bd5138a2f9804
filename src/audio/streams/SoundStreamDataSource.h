#pragma once
#include "platform/Types.h"

// Where a compressed sound stream takes its bytes from: pieces of memory held
// by sound resources, or a file that streams in as it plays. Sources run on
// the sound thread only and deliver bytes strictly forward; a stream that
// plays its data again is given new data (a new piece, a rewound or new
// reader) and reopened.
class SoundStreamDataSource
{
public:
    virtual ~SoundStreamDataSource() = default;

    // Copies up to `n` bytes into `buffer` (skips them when it is null) and
    // answers how many. Fewer than asked means the data has ended for now;
    // 0 for n = 0.
    virtual u32 Read(void* buffer, u32 n) = 0;

protected:
    SoundStreamDataSource() = default;
    SoundStreamDataSource(const SoundStreamDataSource&) = default;
    SoundStreamDataSource& operator=(const SoundStreamDataSource&) = default;
};
