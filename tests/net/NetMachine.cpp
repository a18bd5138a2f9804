/*
 * Connects the parts of a test machine: the engine receives pointers to its collaborators, then
 * world, game and transport are pointed back at the engine.
 */
#include "NetMachine.h"

#include <cstring>

namespace nettest
{
// Returns the part after the last slash, so "a/b/Name" gives "Name", or the whole key if it has
// none. The pointer holds only until the next call.
const unichar* FakeStrings::GetString(const char* key)
{
    const char* last = std::strrchr(key, '/');
    const char* text = last ? last + 1 : key;
    m_text.assign(text, text + std::strlen(text));
    return m_text.c_str();
}

namespace
{
MultiplayerEngine::Collaborators Wire(LoopbackTransport& transport, Game& game, GameDelegate& gameDelegate,
                                      SimulationClock& clock, LocalisedTextSource& strings,
                                      ReplicatedMethodRegistry& methods, Profiler& counters)
{
    MultiplayerEngine::Collaborators c;
    c.Network = &transport;
    c.EntityEvents = &game;
    c.Delegate = &gameDelegate;
    c.Clock = &clock;
    c.Strings = &strings;
    c.Methods = &methods;
    c.Counters = &counters;
    return c;
}
} // namespace

// Wire takes the parameter because the Transport member is initialised after the engine.
NetMachine::NetMachine(LoopbackTransport& transport)
    : Multiplayer(Wire(transport, GameObject, Delegate, Clock, Strings, Methods, Counters)),
      World(Multiplayer.GetPropertyEnvironment()), Transport(transport)
{
    Multiplayer.SetWorld(&World);
    World.Engine = &Multiplayer;
    GameObject.SetDelegate(&Delegate);
    GameObject.SetMultiplayerEngine(&Multiplayer);
    transport.Attach(&Multiplayer);
}

NetMachine::~NetMachine()
{
    // The transport outlives the machine, so it must drop its engine pointer here.
    Transport.Attach(nullptr);
    World.Engine = nullptr;
}
} // namespace nettest
