-- The network package's constants: the network layer's result codes in the
-- module Network, the lobby, chat-entry and replicated-call constants as
-- globals, and the read-only variable STATE_UPDATE_LAG_S. `crate` is an
-- entity of the script class Crate.

local kNetworkErrors = {
    NETERROR_OK = 0, NETERROR_INVALID_ADDRESS = 1, NETERROR_PORT_IN_USE = 2, NETERROR_TIMEOUT = 3,
    NETERROR_TIMEOUT_STEAM_ON = 4, NETERROR_TIMEOUT_STEAM_OFF = 5, NETERROR_REJECTED = 6,
    NETERROR_NOT_AUTHORIZED = 7, NETERROR_INPROGRESS = 8, NETERROR_INVALIDSTATE = 9,
    NETERROR_NOT_SUPPORTED = 10, NETERROR_UNRECOVERABLE = 11,
}

local kGlobals = {
    ELOBBYMEMBERID_SELF = 0, ELOBBYMEMBERID_PEER = 1, ELOBBYMEMBERID_MAX = 2,
    ELOBBYERROR_CREATEFAILED = 0, ELOBBYERROR_JOINFAILED = 1,
    ELOBBYTEAM_SQUAD = 0, ELOBBYTEAM_TOWERS = 1, ELOBBYTEAM_ANY = 2,
    ECHATENTRYTYPE_HOST_MSG = 0, ECHATENTRYTYPE_PEER_MSG = 1, ECHATENTRYTYPE_PEER_JOINS = 2,
    ECHATENTRYTYPE_PEER_LEAVES = 3, ECHATENTRYTYPE_SWITCHED_SIDES = 4, ECHATENTRYTYPE_CHANGED_MAP = 5,
    ECHATENTRYTYPE_MAX = 6,
    REPLICATEMETHOD_NOLOG = 1,
}

RunCases({
    {"the result codes live in the module Network only", function()
        ExpectEqual(type(Network), "table", "Network")
        for name, value in pairs(kNetworkErrors) do
            ExpectEqual(Network[name], value, name)
            ExpectEqual(rawget(_G, name), nil, "global " .. name)
        end
    end},
    {"the lobby, chat and replication constants are globals", function()
        for name, value in pairs(kGlobals) do
            ExpectEqual(_G[name], value, name)
        end
    end},
    {"STATE_UPDATE_LAG_S reads the network clock's lead and refuses assignment", function()
        ExpectNear(STATE_UPDATE_LAG_S, 0.2, "lag")
        ExpectError(function() STATE_UPDATE_LAG_S = 1 end, "read-only", "assignment")
        ExpectNear(STATE_UPDATE_LAG_S, 0.2, "lag after the assignment")
        ExpectEqual(rawget(_G, "STATE_UPDATE_LAG_S"), nil, "a plain global of that name")
    end},
    {"other globals read and write as before", function()
        ExpectEqual(someUndefinedGlobal, nil, "undefined global")
        someNewGlobal = 5
        ExpectEqual(someNewGlobal, 5, "new global")
        ExpectEqual(rawget(_G, "someNewGlobal"), 5, "stored in the globals table")
        someNewGlobal = nil
        ExpectEqual(type(print), "function", "a library global")
    end},
    {"the entity package's read-only variable lives beside this package's", function()
        ExpectEqual(NULL_ENTITY_MULTIPLAYER_ID, 4095, "null id")
        ExpectError(function() NULL_ENTITY_MULTIPLAYER_ID = 1 end, "read-only", "assignment")
        ExpectEqual(NULL_ENTITY_MULTIPLAYER_ID, 4095, "null id after the assignment")
    end},
    {"the globals' events refuse a value that is not a table", function()
        -- Scripts reach the events through getmetatable(_G); a string has a
        -- metatable of its own and a userdata its class's.
        local events = getmetatable(_G)
        for _, target in ipairs({5, "text", true, crate}) do
            local label = type(target)
            ExpectError(function() events.__newindex(target, "field", 1) end, "table expected",
                "store into a " .. label)
            ExpectError(function() return events.__index(target, "field") end, "table expected",
                "read from a " .. label)
        end
        ExpectError(function() events.__newindex() end, "table expected", "store into nothing")
    end},
})
