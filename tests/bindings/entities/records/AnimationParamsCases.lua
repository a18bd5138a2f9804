-- AnimationParams and AnimationSoundSyncObject. SyncEvents(sync) lists the
-- stored events as {time (16.16), name, full range, zero range, channel};
-- HoldsWeakLinks(params) tells whether the two weak references still hold a
-- link.

local kDefaults = {
    {"Flags", 16384}, {"Id", 4294967295}, {"AttackTime", 0.3}, {"AutoFinishTime", 0.3},
    {"OverrideProgress", -1}, {"SpeedMultiplier", 1}, {"StartTimeOffset", 0}, {"TargetingModeIndex", -1},
}

local function ExpectDefaults(params, what)
    for _, field in ipairs(kDefaults) do
        ExpectNear(params[field[1]], field[2], what .. " " .. field[1])
    end
    ExpectEqual(params.SyncObject, nil, what .. " SyncObject")
    ExpectEqual(params.CallbackObject, nil, what .. " CallbackObject")
end

RunCases({
    {"ANIMFLAG_ constants", function()
        local flags = {
            GAMETIME = 0, LOOP = 1, AUTOFINISH = 2, IGNORESAME = 8, GAMEPLAYTIME = 16, SYSTEMTIME = 32,
            SMOOTHGAMEPLAYTIME = 64, SMOOTHGAMETIME = 128, PROCCALLBACKS = 256, POSITIONDRIVE = 2048,
            ROTATIONDRIVE = 4096, BACKWARDS = 8192, SOUNDS = 0x4000, SOUNDS2D = 0x8000,
            STARTAFTERATTACK = 0x100000,
        }
        for name, value in pairs(flags) do
            ExpectEqual(_G["ANIMFLAG_" .. name], value, "ANIMFLAG_" .. name)
        end
    end},
    {"Instance gives the defaults", function()
        ExpectDefaults(AnimationParams:Instance(), "Instance")
    end},
    {"fields read back; unsigned fields keep -1 exactly", function()
        local params = AnimationParams:Instance()
        params.AttackTime = 0.5
        params.SpeedMultiplier = -2
        params.TargetingModeIndex = 3
        ExpectNear(params.AttackTime, 0.5, "AttackTime")
        ExpectNear(params.SpeedMultiplier, -2, "SpeedMultiplier")
        ExpectEqual(params.TargetingModeIndex, 3, "TargetingModeIndex")
        for _, case in ipairs({{"Flags", -1, 4294967295}, {"Id", -1, 4294967295}, {"Id", 4294967295, 4294967295},
                               {"Id", 7, 7}, {"Flags", 4294967296 + 5, 5}, {"Id", 2.9, 2}}) do
            params[case[1]] = case[2]
            ExpectEqual(params[case[1]], case[3], case[1] .. " written as " .. case[2])
        end
        params.TargetingModeIndex = -1
        ExpectEqual(params.TargetingModeIndex, -1, "signed TargetingModeIndex")
    end},
    {"LoadDefaults resets every field and releases the weak references", function()
        local params = AnimationParams:Instance()
        local sync = AnimationSoundSyncObject:Instance(first)
        local callback = NewCallbackObject()
        params.Flags = ANIMFLAG_LOOP
        params.Id = 12
        params.AttackTime, params.AutoFinishTime, params.OverrideProgress = 1, 2, 0.5
        params.SpeedMultiplier, params.StartTimeOffset, params.TargetingModeIndex = 3, 4, 5
        params.SyncObject = sync
        params.CallbackObject = callback
        ExpectEqual(params.SyncObject, sync, "SyncObject set")
        ExpectEqual(params.CallbackObject, callback, "CallbackObject set")
        params:LoadDefaults()
        ExpectDefaults(params, "LoadDefaults")
        local syncLink, callbackLink = HoldsWeakLinks(params)
        ExpectEqual(syncLink, false, "sync link released")
        ExpectEqual(callbackLink, false, "callback link released")
    end},
    {"weak references read nil once their object is gone", function()
        local params = AnimationParams:Instance()
        params.CallbackObject = NewCallbackObject()
        DestroyCallbackObject()
        ExpectEqual(params.CallbackObject, nil, "destroyed callback object")
        params.SyncObject = AnimationSoundSyncObject:Instance(nil)
        collectgarbage("collect")
        collectgarbage("collect")
        ExpectEqual(params.SyncObject, nil, "sync object collected by the script")
        params.SyncObject = AnimationSoundSyncObject:Instance(nil)
        params.SyncObject = nil
        ExpectEqual(HoldsWeakLinks(params), false, "nil clears")
    end},
    {"weak fields refuse other objects", function()
        local params = AnimationParams:Instance()
        local sync = AnimationSoundSyncObject:Instance(nil)
        params.SyncObject = sync
        ExpectError(function() params.SyncObject = first end, "'AnimationSoundSyncObject' expected", "entity")
        ExpectError(function() params.CallbackObject = sync end, "'AnimationCallbackObject' expected", "sync")
        ExpectEqual(params.SyncObject, sync, "SyncObject after the refused write")
    end},
    {"AddSoundEvent clamps the progress and copies the name", function()
        local sync = AnimationSoundSyncObject:Instance(first)
        local cases = {
            {1.5, 65536}, {-0.2, 0}, {0.5, 32768}, {1, 65536}, {0, 0}, {0.1, 6553},
        }
        for _, case in ipairs(cases) do
            sync:AddSoundEvent(case[1], "step", 2, 10, 3)
        end
        local events = SyncEvents(sync)
        ExpectEqual(#events, #cases, "event count")
        for i, case in ipairs(cases) do
            ExpectEqual(events[i][1], case[2], "progress " .. case[1])
        end
        ExpectEqual(events[1][2], "step", "name")
        ExpectEqual(events[1][3], 2, "full-volume range")
        ExpectEqual(events[1][4], 10, "zero-volume range")
        ExpectEqual(events[1][5], 3, "channel")
    end},
    {"names: nil and empty store none; Clear drops every event", function()
        local sync = AnimationSoundSyncObject:Instance(nil)
        sync:AddSoundEvent(0.2, nil, 0, 0, 0)
        sync:AddSoundEvent(0.4, "", 0, 0, 0)
        local events = SyncEvents(sync)
        ExpectEqual(events[1][2], nil, "nil name")
        ExpectEqual(events[2][2], nil, "empty name")
        sync:Clear()
        ExpectEqual(#SyncEvents(sync), 0, "after Clear")
        sync:AddSoundEvent(0.3, "again", 0, 0, 0)
        ExpectEqual(#SyncEvents(sync), 1, "usable after Clear")
    end},
    {"Instance takes an entity or nil", function()
        ExpectError(function() AnimationSoundSyncObject:Instance(V(0, 0, 0, 0)) end, "'Entity' expected",
            "a Vector as source")
        ExpectEqual(IsCollectedOnceDropped(function() return AnimationSoundSyncObject:Instance(first) end),
            true, "sync object collected")
        ExpectEqual(IsCollectedOnceDropped(function() return AnimationParams:Instance() end), true,
            "params collected")
    end},
})
