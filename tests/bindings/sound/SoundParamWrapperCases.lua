-- SoundParamWrapper: the defaults of a play block, its variables, the shared
-- DEFAULT block and the start-flag and sound-class constants.

local defaults = {
    Flags = 0, Class = 0, Volume = 1, FrequencyRatio = 1, Channel = 0, LoopCount = 1,
    FullVolumeRange = 3, ZeroVolumeRange = 0, StereoSoundChannelDistance = 1,
    DopplerFactor = 0, StartDelay = 0, StreamingBufferSize = 65536,
}

local function ExpectDefaults(block, what)
    for field, value in pairs(defaults) do
        ExpectEqual(block[field], value, what .. ": " .. field)
    end
end

RunCases({
    {"Instance, DEFAULT and LoadDefaults hold the defaults", function()
        ExpectDefaults(SoundParamWrapper:Instance(), "Instance")
        ExpectDefaults(SoundParamWrapper.DEFAULT, "DEFAULT")
        local block = SoundParamWrapper:Instance()
        local changed = {
            Flags = 0x241, Class = 2, Volume = 0.5, FrequencyRatio = 2, Channel = 7, LoopCount = 0,
            FullVolumeRange = 12, ZeroVolumeRange = 40, StereoSoundChannelDistance = 3,
            DopplerFactor = 0.25, StartDelay = 1.5, StreamingBufferSize = 4096,
        }
        for field, value in pairs(changed) do block[field] = value end
        for field, value in pairs(changed) do ExpectEqual(block[field], value, "set " .. field) end
        block:LoadDefaults()
        ExpectDefaults(block, "after LoadDefaults")
    end},
    {"DEFAULT is read-only and shared", function()
        ExpectError(function() SoundParamWrapper.DEFAULT.Volume = 0 end, "read-only", "assigning a field")
        ExpectError(function() SoundParamWrapper.DEFAULT:LoadDefaults() end, "read-only", "LoadDefaults")
        ExpectEqual(SoundParamWrapper.DEFAULT.Volume, 1, "unchanged")
    end},
    {"blocks are script-owned", function()
        ExpectEqual(IsCollectedOnceDropped(function() return SoundParamWrapper:Instance() end), true, "collected")
        ExpectEqual(SoundParamWrapper.new, nil, "no new")
        ExpectEqual(SoundParamWrapper.delete, nil, "no delete")
    end},
    {"constants", function()
        local expected = {
            SOUNDSTARTFLAG_STREAMED = 1, SOUNDSTARTFLAG_ABSOULUTEPATH = 2, SOUNDSTARTFLAG_MUSIC = 4,
            SOUNDSTARTFLAG_JUSTLOAD = 8, SOUNDSTARTFLAG_IPHONEMP3 = 16, SOUNDSTARTFLAG_NOATTENUATION = 32,
            SOUNDSTARTFLAG_IMPORTANT = 64, SOUNDCLASS_SFX = 0, SOUNDCLASS_MUSIC = 1, SOUNDCLASS_VOICE = 2,
            SOUNDCLASS_MAX = 3,
        }
        for name, value in pairs(expected) do ExpectEqual(_G[name], value, name) end
    end},
})
