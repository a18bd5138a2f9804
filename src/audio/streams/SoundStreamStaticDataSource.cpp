/*
 * Serves reads from a queue of memory pieces, advancing the front piece's pointer and count so
 * that the next read resumes where the last one stopped.
 */
#include "audio/streams/SoundStreamStaticDataSource.h"

#include <algorithm>
#include <cstring>

bool SoundStreamStaticDataSource::AddPiece(const void* bytes, u32 size)
{
    // Tested before the pointer, so null bytes with size 0 succeed.
    if (size == 0)
        return true;
    if (bytes == nullptr)
        return false;
    return m_pieces.Add(Piece{static_cast<const u8*>(bytes), size}) >= 0;
}

u32 SoundStreamStaticDataSource::Read(void* buffer, u32 n)
{
    u8* out = static_cast<u8*>(buffer);
    u32 copied = 0;
    while (copied < n && !m_pieces.IsEmpty())
    {
        Piece& piece = m_pieces[0];
        // With pieces of 4 and 20 bytes, a read of 10 takes 4, drops the first piece, then takes 6
        // and leaves 14.
        const u32 take = std::min(piece.remaining, n - copied);
        if (out != nullptr)
            std::memcpy(out + copied, piece.next, take);
        copied += take;
        piece.next += take;
        piece.remaining -= take;
        if (piece.remaining == 0)
            m_pieces.RemoveAt(0);
    }
    return copied;
}

u64 SoundStreamStaticDataSource::GetRemainingBytes() const
{
    u64 total = 0;
    for (const Piece& piece : m_pieces)
        total += piece.remaining;
    return total;
}
