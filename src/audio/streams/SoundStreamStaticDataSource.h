#pragma once
#include "audio/streams/SoundStreamDataSource.h"
#include "core/containers/Dynarray.h"

// Hands out pieces of memory one after another: whole compressed files that
// sound resources hold. The pieces are not owned; the caller keeps them alive
// (by holding the resources) while the source may still read them.
class SoundStreamStaticDataSource final : public SoundStreamDataSource
{
public:
    SoundStreamStaticDataSource() = default;
    SoundStreamStaticDataSource(const SoundStreamStaticDataSource&) = delete;
    SoundStreamStaticDataSource& operator=(const SoundStreamStaticDataSource&) = delete;

    // Appends `size` bytes at `bytes` after the pieces still unread. A size
    // of 0 adds nothing. False (nothing added) when the piece list cannot
    // grow.
    bool AddPiece(const void* bytes, u32 size);

    // Copies from the first piece on, dropping each piece as it is used up,
    // until `n` bytes are copied or no piece is left. A null buffer skips the
    // bytes instead.
    u32 Read(void* buffer, u32 n) override;

    // Forgets every unread piece.
    void Clear() { m_pieces.Clear(); }
    i32 GetPieceCount() const { return m_pieces.Size(); }
    // Unread bytes of every piece together.
    u64 GetRemainingBytes() const;

private:
    struct Piece
    {
        const u8* next;
        u32 remaining;
    };
    Dynarray<Piece> m_pieces;
};
