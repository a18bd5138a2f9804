/*
 * Hands out method ids by appending to a fixed table and answers whether a received call may run.
 * m_count is both the next id and the bound Find checks, so entries past it stay unreachable.
 * AcceptsFromPeer builds on Find, which makes an unregistered id fail before its direction is
 * looked at.
 */
#include "net/ReplicatedMethodRegistry.h"

#include "core/log/GameConsole.h"
#include "net/NetConstants.h"

#include <cstring>

void ReplicatedMethodRegistry::Reset()
{
    *this = ReplicatedMethodRegistry();
}

i32 ReplicatedMethodRegistry::Register(const char* className, const char* methodName, bool toServer,
                                       bool reliable, i32 flags)
{
    const char* cls = className ? className : "";
    const char* method = methodName ? methodName : "";
    // The last id given is 254; refusing here also keeps the write to m_methods in bounds.
    if (m_count >= kMaxMethods)
    {
        GameConsole::PrintErrorMessage(
            kChannelScriptConsole, "ReplicateMethod - no id left for method %s of class %s (%u registered)",
            method, cls, m_count);
        return -1;
    }
    Info& info = m_methods[m_count];
    info.ToServer = toServer;
    info.Reliable = reliable;
    info.IsPlayerClass = std::strcmp(cls, "Player") == 0;
    info.Flags = flags;
    info.ClassName.Set(cls);
    GameConsole::PrintMessage(kLogSuccess, kChannelScriptConsole,
                              "Decorating replicated method %s of class %s with proxy method id %d", method,
                              cls, static_cast<int>(m_count));
    return static_cast<i32>(m_count++);
}

const ReplicatedMethodRegistry::Info* ReplicatedMethodRegistry::Find(u8 id) const
{
    return id < m_count ? &m_methods[id] : nullptr;
}

bool ReplicatedMethodRegistry::AcceptsFromPeer(u8 id, i32 role) const
{
    const Info* info = Find(id);
    if (!info)
        return false;
    // A server accepts only methods that run on the server, a client only the others; any other
    // role accepts nothing.
    return role == kRoleServer ? info->ToServer : (role == kRoleClient ? !info->ToServer : false);
}
