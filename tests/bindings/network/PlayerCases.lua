-- Player rows, over the test's engine `mp` and the entities `crate` and
-- `barrel` (both of the script class Crate). DestroyEntity(name) destroys an
-- entity as the scene does.

RunCases({
    {"the local player is this machine's own", function()
        local me = mp:GetLocalPlayer()
        ExpectEqual(tolua.type(me), "Player", "class")
        ExpectEqual(me:IsLocal(), true, "local")
        ExpectEqual(me:GetPeerID(), 0, "peer id")
        ExpectEqual(me:GetControllerIndex(), 0, "controller index")
        ExpectEqual(me:GetReliableMethodSendID(), 0, "send id")
        ExpectEqual(me:GetReliableMethodAckID(), 0, "ack id")
        ExpectEqual(mp:GetLocalPlayer(), me, "one value for every push")
    end},
    {"InitRemotePlayers(1) makes the one remote player at index 0", function()
        ExpectEqual(mp:GetRemotePlayer(0), nil, "before")
        mp:InitRemotePlayers(1)
        local other = mp:GetRemotePlayer(0)
        ExpectEqual(tolua.type(other), "Player", "class")
        ExpectEqual(other:IsLocal(), false, "local")
        ExpectEqual(other:GetPeerID(), 1, "peer id")
        ExpectEqual(other:GetControllerIndex(), 256, "controller index")
        ExpectEqual(other:GetReliableMethodSendID(), 0, "send id")
        ExpectEqual(mp:GetRemotePlayer(1), nil, "index 1")
        ExpectEqual(mp:GetRemotePlayer(-1), nil, "index -1")
    end},
    {"InitRemotePlayers releases the players it replaces", function()
        mp:InitRemotePlayers(1)
        local old = mp:GetRemotePlayer(0)
        old.note = "kept"
        mp:InitRemotePlayers(1)
        ExpectError(function() return old:GetPeerID() end, "released", "the old player")
        ExpectEqual(mp:GetRemotePlayer(0).note, nil, "a field of the old player")
        mp:InitRemotePlayers(0)
        ExpectEqual(mp:GetRemotePlayer(0), nil, "after InitRemotePlayers(0)")
    end},
    {"the controller is pushed under its own class and nil clears it", function()
        local me = mp:GetLocalPlayer()
        ExpectEqual(me:GetPlayerController(), nil, "none yet")
        me:SetPlayerControllerRaw(crate)
        ExpectEqual(me:GetPlayerController(), crate, "set")
        ExpectEqual(tolua.type(me:GetPlayerController()), "Crate", "class")
        me:SetPlayerControllerRaw(nil)
        ExpectEqual(me:GetPlayerController(), nil, "cleared")
    end},
    {"a value that is not an entity is refused and changes nothing", function()
        local me = mp:GetLocalPlayer()
        me:SetPlayerControllerRaw(barrel)
        ExpectError(function() me:SetPlayerControllerRaw(5) end, "SetPlayerControllerRaw", "a number")
        ExpectError(function() me:SetPlayerControllerRaw(me) end, "SetPlayerControllerRaw", "a player")
        ExpectEqual(me:GetPlayerController(), barrel, "controller")
    end},
    {"the controller reads nil once its entity is destroyed", function()
        local me = mp:GetLocalPlayer()
        me:SetPlayerControllerRaw(crate)
        DestroyEntity("crate")
        ExpectEqual(me:GetPlayerController(), nil, "after the destruction")
    end},
})
