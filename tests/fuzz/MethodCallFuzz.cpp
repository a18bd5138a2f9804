// Feeds arbitrary bytes to the replicated-call record reader, and the same
// bytes to a connected server engine as a received call, chat line and
// entity state, as a hostile peer's network thread would hand them over.
// A record the reader accepts must read back only bytes inside its data.
#include "net/EntityStateRecord.h"
#include "net/MPMethodCall.h"
#include "net/MultiplayerEngine.h"
#include "net/NetConstants.h"
#include "net/Player.h"
#include "net/ReplicatedMethodRegistry.h"

#include <cstring>
#include <vector>

namespace
{
void CheckAccepted(const MPMethodCall& call)
{
    if (call.ArgCount > MPMethodCall::kMaxArgs || call.DataLength > MPMethodCall::kDataBytes)
        __builtin_trap();
    for (u32 i = 0; i < call.ArgCount; ++i)
    {
        const char* text = nullptr;
        u32 length = 0;
        if (call.GetString(i, text, length))
        {
            const u8* start = reinterpret_cast<const u8*>(text);
            if (start < call.Data || start + length > call.Data + call.DataLength)
                __builtin_trap();
        }
        Vector v;
        float f = 0.0f;
        u16 id = 0;
        bool b = false;
        call.GetVector(i, v);
        call.GetNumber(i, f);
        call.GetEntity(i, id);
        call.GetBool(i, b);
    }
}

MultiplayerEngine& ServerEngine()
{
    static ReplicatedMethodRegistry methods;
    static MultiplayerEngine* engine = []
    {
        for (int i = 0; i < 255; ++i)
            methods.Register("Fuzz", "Method", (i & 1) != 0, true, 0);
        MultiplayerEngine::Collaborators c;
        c.Methods = &methods;
        auto* e = new MultiplayerEngine(c);
        e->InitRemotePlayers(1);
        const u32 ok = 0;
        const u32 peer = 1;
        e->PostMessage(kNetMsgHosted, &ok, 4);
        e->PostMessage(kNetMsgPlayerConnected, &peer, 4);
        e->ProcessMessages();
        return e;
    }();
    return *engine;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > 4096)
        return 0;
    const u32 length = static_cast<u32>(size);
    MPMethodCall call;
    if (MPMethodCall::Read(data, length, call))
        CheckAccepted(call);

    MultiplayerEngine& engine = ServerEngine();
    engine.PostMessage(kNetMsgMethodCall, data, length);
    engine.PostMessage(kNetMsgChat, data, length);
    engine.PostMessage(kNetMsgEntityState, data, length);
    engine.ProcessMessages();
    return 0;
}
