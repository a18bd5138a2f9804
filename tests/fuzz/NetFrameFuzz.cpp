// Feeds arbitrary bytes to the frame reader of a network link, as a hostile
// peer's stream arriving in pieces, and hands every complete frame to a
// connected multiplayer engine as the transport does. The first byte holds
// the options: bit 0 makes the engine a server with one peer connected,
// else a client that has joined; bits 1 to 7 are the seed of the piece
// sizes. The reader must take bytes whenever it is not holding a whole or
// malformed frame, report a frame only when it holds all of it, and after a
// malformed length the link ends.
//
// With VX_FUZZ_WRITE_SEED set, writes framed streams there (with ".0", ".1"
// ... appended) and exits: scripts/fuzz uses them as the seed corpus.
#include "FuzzScratch.h"

#include "core/log/GameConsole.h"
#include "net/MultiplayerEngine.h"
#include "net/NetConstants.h"
#include "net/NetFrameReader.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace
{
constexpr u8 kServer = 0x1;

std::string Frame(u8 id, const std::string& payload)
{
    std::string frame(NetFrameReader::kHeaderBytes + payload.size(), '\0');
    u32 written = 0;
    if (!NetFrameReader::WriteFrame(id, payload.data(), static_cast<u32>(payload.size()),
                                    reinterpret_cast<u8*>(frame.data()), static_cast<u32>(frame.size()),
                                    written))
        std::exit(1);
    return frame;
}

std::string LE32(u32 value)
{
    return std::string{static_cast<char>(value), static_cast<char>(value >> 8),
                       static_cast<char>(value >> 16), static_cast<char>(value >> 24)};
}

void WriteSeeds(const std::string& path)
{
    const std::string peer = LE32(1);
    const std::string server = std::string(1, static_cast<char>(kServer | 0x06)) +
                               Frame(kNetMsgPlayerReady, peer) + Frame(kNetMsgReliableAck, peer + LE32(3)) +
                               Frame(kNetMsgConnectionStall, peer) + Frame(kNetMsgConnectionResume, peer) +
                               Frame(kNetMsgFreeMultiplayerId, LE32(7)) +
                               Frame(kNetMsgPlayerDisconnected, peer + LE32(2));
    const std::string client =
        std::string(1, '\x10') + Frame(kNetMsgReplicationTimes, std::string(16, '\x01')) +
        Frame(kNetMsgLobbyUpdated, "") + Frame(kNetMsgLobbyGameStartRequest, std::string(10, '\0')) +
        Frame(kNetMsgGameEnded, LE32(0));
    const std::string malformed =
        std::string(1, '\x7E') + Frame(kNetMsgLobbyError, LE32(5)) + "\x02\x00\x09\x01";
    const bool written = WriteSeedFile(path + ".0", server) && WriteSeedFile(path + ".1", client) &&
                         WriteSeedFile(path + ".2", malformed);
    std::exit(written ? 0 : 1);
}

std::unique_ptr<MultiplayerEngine> ConnectedEngine(bool server)
{
    auto engine = std::make_unique<MultiplayerEngine>();
    engine->InitRemotePlayers(2);
    const u32 ok = 0;
    const u32 peer = 1;
    if (server)
    {
        engine->PostMessage(kNetMsgHosted, &ok, 4);
        engine->PostMessage(kNetMsgPlayerConnected, &peer, 4);
    }
    else
    {
        engine->PostMessage(kNetMsgJoined, &ok, 4);
    }
    engine->ProcessMessages();
    return engine;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    GameConsole::SetMinimumSeverity(5);
    if (const char* seedPath = std::getenv("VX_FUZZ_WRITE_SEED"))
        WriteSeeds(seedPath);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size < 1 || size > (1u << 16))
        return 0;
    const bool server = (data[0] & kServer) != 0;
    u32 pieceSeed = data[0] >> 1;
    const u8* stream = data + 1;
    const u32 length = static_cast<u32>(size - 1);
    std::unique_ptr<MultiplayerEngine> engine = ConnectedEngine(server);
    auto reader = std::make_unique<NetFrameReader>();

    u32 offset = 0;
    u32 idle = 0;
    while (offset < length)
    {
        // Pieces of 1 to 64 bytes, in a pattern the seed picks.
        pieceSeed = pieceSeed * 1103515245u + 12345u;
        const u32 wanted = 1 + ((pieceSeed >> 16) & 63);
        const u32 piece = wanted < length - offset ? wanted : length - offset;
        const u32 taken = reader->Feed(stream + offset, piece);
        if (taken > piece)
            __builtin_trap();
        offset += taken;
        const NetFrameReader::Status status = reader->Poll();
        if (status == NetFrameReader::Status::Malformed)
            break; // the transport ends the link
        if (status == NetFrameReader::Status::NeedMore)
        {
            // Waiting for more must mean the piece was taken whole.
            if (taken != piece || ++idle > length)
                __builtin_trap();
            continue;
        }
        idle = 0;
        if (reader->PayloadSize() > NetFrameReader::kMaxFrameBytes - NetFrameReader::kHeaderBytes)
            __builtin_trap();
        engine->PostMessage(reader->Id(), reader->Payload(), reader->PayloadSize());
        engine->ProcessMessages();
        reader->Consume();
    }
    engine->ProcessMessages();
    engine->Update();
    return 0;
}
