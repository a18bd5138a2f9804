#pragma once
#include "platform/Types.h"

#include <memory>

// Reassembles framed console messages from a byte stream without ever
// writing past its buffer. The owner asks where the next bytes go and how
// many are wanted (first the 2-byte length, then the rest of the message),
// receives at most that many there, and commits them:
//
//     u8* at = reader.WritePosition();
//     size_t n = Receive(at, reader.BytesWanted());
//     switch (reader.Commit(n)) { ... }
//
// A length below the 3-byte header or above the reader's limit is reported
// as Malformed as soon as the length field is complete, before any body
// byte is taken; the reader must then be Reset. One thread only.
class ConsoleFrameReader
{
public:
    enum class Status
    {
        NeedMore,  // keep receiving
        Complete,  // Type/Body describe a whole message until Reset
        Malformed, // the stream cannot be trusted any further
    };
    // The receive buffer holds any message a 16-bit length can describe.
    static constexpr u32 kBufferSize = 65'536;

    // `maxLength` (3 to 65,535) is the longest message accepted.
    explicit ConsoleFrameReader(u32 maxLength);

    // False when the buffer could not be allocated; the reader is then unusable.
    bool IsValid() const { return m_buffer != nullptr; }
    u8* WritePosition() { return m_buffer.get() + m_received; }
    // 0 while a complete or malformed message waits for Reset.
    u32 BytesWanted() const;
    // `count` bytes were written at WritePosition; more than BytesWanted is
    // treated as Malformed.
    Status Commit(u32 count);
    void Reset();

    // Valid while Complete.
    u8 Type() const { return m_buffer[2]; }
    const u8* Body() const { return m_buffer.get() + 3; }
    u32 BodyLength() const { return m_length - 3; }
    u32 MaxLength() const { return m_maxLength; }

private:
    std::unique_ptr<u8[]> m_buffer;
    u32 m_maxLength;
    u32 m_received = 0;
    u32 m_length = 0; // 0 until the length field is complete
    Status m_status = Status::NeedMore;
};
