// Feeds arbitrary bytes to the remote console's frame reader as a peer's
// stream, in chunks whose size the first byte picks, and dispatches every
// whole message as the link would. After a malformed length the reader starts
// over, as it does for the next connection.
#include "core/console/ConsoleDispatch.h"
#include "core/console/ConsoleFrameReader.h"
#include "core/console/ConsoleInbox.h"
#include "core/console/ConsoleLink.h"

#include <algorithm>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    static ConsoleFrameReader reader(ConsoleLink::kMaxIncomingLength);
    static ConsoleInbox inbox(nullptr);
    if (!reader.IsValid() || size == 0)
        return 0;
    reader.Reset();
    const size_t chunk = (data[0] % 16) + 1;
    char mailbox[ConsoleLink::kReaderMailboxSize];
    char small[8];

    for (size_t offset = 1; offset < size;)
    {
        const u32 wanted = reader.BytesWanted();
        if (wanted == 0 || wanted > ConsoleFrameReader::kBufferSize)
            __builtin_trap(); // a reader that waits for nothing would stall the link
        const size_t count = std::min<size_t>({chunk, wanted, size - offset});
        std::memcpy(reader.WritePosition(), data + offset, count);
        offset += count;
        switch (reader.Commit(static_cast<u32>(count)))
        {
        case ConsoleFrameReader::Status::Malformed:
            reader.Reset();
            break;
        case ConsoleFrameReader::Status::Complete:
            if (reader.BodyLength() + kConsoleHeaderSize > ConsoleLink::kMaxIncomingLength)
                __builtin_trap();
            DispatchIncoming(reader.Type(), reader.Body(), reader.BodyLength(), inbox);
            reader.Reset();
            inbox.ReadIncoming(small, sizeof(small));
            while (inbox.ReadIncoming(mailbox, sizeof(mailbox)))
            {
            }
            break;
        default:
            break;
        }
    }
    return 0;
}
