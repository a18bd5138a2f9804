-- SoundEntryParams and the SoundEntriesContainer rows: entries added by
-- scripts, looked up by name (with the suffix), played and preloaded, read
-- back from the recorded sound requests (SoundCalls). Log lines are checked
-- by SoundPackageTest.cpp.

local function Entry(name, fields, sounds)
    local p = SoundEntryParams:Instance()
    for _, sound in ipairs(sounds or {"a.wav"}) do p:AddSound(sound) end
    for field, value in pairs(fields or {}) do p[field] = value end
    ExpectEqual(gSoundEntriesContainer:AddSoundEntry(name, p), true, "add " .. name)
end

local function LastPlay()
    local calls = SoundCalls("PlaySystemSound")
    return calls[#calls] or {Params = {}}
end

RunCases({
    {"SoundEntryParams defaults and variables", function()
        ClearSoundCalls()
        local p = SoundEntryParams:Instance()
        local expected = {Volume = 1, RangeMin = 100, RangeMax = 100, Pitch = 1, RandomDelay = 5,
                          RandomVar = 5, Attenuate = false, Loop = false, Important = false, True3D = false}
        for field, value in pairs(expected) do ExpectEqual(p[field], value, field) end
        p.RangeMin, p.Loop = 7, true
        ExpectEqual(p.RangeMin, 7, "set RangeMin")
        ExpectEqual(p.Loop, true, "set Loop")
        ExpectEqual(IsCollectedOnceDropped(function() return SoundEntryParams:Instance() end), true, "collected")
    end},
    {"AddSound fills one list; RemoveAllSounds leaves an entry that plays nothing", function()
        ClearSoundCalls()
        Entry("Two", {Attenuate = true}, {"x.wav", "y.wav"})
        for _ = 1, 8 do gSoundEntriesContainer:PlaySoundEntry("Two", nil, 0, 0) end
        local seen = {}
        for _, call in ipairs(SoundCalls("PlaySystemSound")) do seen[call.Name] = true end
        ExpectEqual(seen["x.wav"] or seen["y.wav"], true, "a sound of the one list")
        for name in pairs(seen) do ExpectEqual(name == "x.wav" or name == "y.wav", true, name) end

        local p = SoundEntryParams:Instance()
        p:AddSound("z.wav")
        p:AddSound(nil)
        p:RemoveAllSounds()
        p.Attenuate = true
        ExpectEqual(gSoundEntriesContainer:AddSoundEntry("Silent", p), true, "added without sounds")
        local before = CountAllSoundCalls()
        ExpectEqual(gSoundEntriesContainer:PlaySoundEntry("Silent", nil, 0, 0), 0, "plays nothing")
        ExpectEqual(CountAllSoundCalls(), before, "nothing queued")
        ExpectEqual(gSoundEntriesContainer:AddSoundEntry(nil, p), false, "nil name")
    end},
    {"a 2D entry plays with the block the entry gives", function()
        ClearSoundCalls()
        Entry("Bell", {Attenuate = true, Volume = 0.5, Pitch = 1.25, Loop = true, Important = true,
                       True3D = true, RangeMin = 4, RangeMax = 9}, {"bell.wav"})
        local id = gSoundEntriesContainer:PlaySoundEntry("bell", nil, 3, 0.25, 0.5)
        local play = LastPlay()
        ExpectEqual(id, play.Id, "the id of the play")
        ExpectEqual(id > 0, true, "an id")
        ExpectEqual(play.Name, "bell.wav", "file")
        ExpectEqual(play.SecondName, "bell", "the entry name as tag")
        ExpectEqual(play.Params.Volume, 0.25, "volumeFactor x Volume")
        ExpectEqual(play.Params.FrequencyRatio, 1.25, "Pitch")
        ExpectEqual(play.Params.Channel, 3, "channel")
        ExpectEqual(play.Params.StartDelay, 0.25, "startDelay")
        ExpectEqual(play.Params.LoopCount, 0, "a looping entry")
        ExpectEqual(play.Params.Flags, 32 + 64, "no attenuation, important")
        ExpectEqual(play.Params.FullVolumeRange, 0, "no ranges without attenuation")
        ExpectEqual(play.Params.ZeroVolumeRange, 0, "no ranges without attenuation")
        gSoundEntriesContainer:PlaySoundEntry("Bell", nil, 0, 0)
        ExpectEqual(LastPlay().Params.Volume, 0.5, "volumeFactor defaults to 1")
    end},
    {"suffix lookup and the suffix row", function()
        ClearSoundCalls()
        ExpectEqual(gSoundEntriesContainer:GetSoundEntriesNameSuffix(), nil, "none at start")
        Entry("Rain", {Loop = false})
        Entry("Rain_Night", {Loop = true})
        Entry("Wind", {Loop = false})
        gSoundEntriesContainer:SetSoundEntriesNameSuffix("_night")
        ExpectEqual(gSoundEntriesContainer:GetSoundEntriesNameSuffix(), "_night", "set")
        ExpectEqual(gSoundEntriesContainer:IsSoundEntryLooped("rain"), true, "the suffixed entry answers")
        ExpectEqual(gSoundEntriesContainer:IsSoundEntryLooped("Wind"), false, "the plain entry otherwise")
        ExpectEqual(gSoundEntriesContainer:IsSoundEntryLooped("Nowhere"), false, "missing")
        gSoundEntriesContainer:SetSoundEntriesNameSuffix(nil)
        ExpectEqual(gSoundEntriesContainer:GetSoundEntriesNameSuffix(), nil, "nil removes it")
        ExpectEqual(gSoundEntriesContainer:IsSoundEntryLooped("Rain"), false, "plain again")
    end},
    {"GetSoundEntryRandomTimeValues", function()
        ClearSoundCalls()
        Entry("Drip", {RandomDelay = 2, RandomVar = 0.5})
        local found, delay, var = gSoundEntriesContainer:GetSoundEntryRandomTimeValues("drip", 7, 8)
        ExpectEqual(found, true, "found")
        ExpectEqual(delay, 2, "RandomDelay")
        ExpectEqual(var, 0.5, "RandomVar")
        found, delay, var = gSoundEntriesContainer:GetSoundEntryRandomTimeValues("Nowhere", 7, 8)
        ExpectEqual(found, false, "missing")
        ExpectEqual(delay, 7, "delay passed back")
        ExpectEqual(var, 8, "var passed back")
        found, delay, var = gSoundEntriesContainer:GetSoundEntryRandomTimeValues("Nowhere")
        ExpectEqual(delay, 0, "not given: 0")
        ExpectEqual(var, 0, "not given: 0")
    end},
    {"EnableSoundsPlay(false) plays nothing until enabled again", function()
        ClearSoundCalls()
        Entry("Tick", {Attenuate = true})
        gSoundEntriesContainer:EnableSoundsPlay(false)
        ExpectEqual(gSoundEntriesContainer:PlaySoundEntry("Tick", nil, 0, 0), 0, "disabled")
        ExpectEqual(#SoundCalls("PlaySystemSound"), 0, "nothing queued")
        gSoundEntriesContainer:EnableSoundsPlay(true)
        ExpectEqual(gSoundEntriesContainer:PlaySoundEntry("Tick", nil, 0, 0) > 0, true, "enabled")
    end},
    {"LoadEntrySounds preloads every sound with JUSTLOAD and the entry name", function()
        ClearSoundCalls()
        Entry("Steps", {}, {"s1.wav", "s2.wav"})
        gSoundEntriesContainer:LoadEntrySounds("Steps")
        gSoundEntriesContainer:LoadEntrySounds("Nowhere")
        local calls = SoundCalls("PlaySystemSound")
        ExpectEqual(#calls, 2, "one request per sound")
        ExpectEqual(calls[1].Name, "s1.wav", "first sound")
        ExpectEqual(calls[2].Name, "s2.wav", "second sound")
        ExpectEqual(calls[1].SecondName, "Steps", "entry name as tag")
        ExpectEqual(calls[1].Params.Flags, SOUNDSTARTFLAG_JUSTLOAD, "defaults plus JUSTLOAD")
        ExpectEqual(calls[1].Params.Volume, 1, "defaults plus JUSTLOAD")
    end},
    {"RemoveAllSoundEntries", function()
        ClearSoundCalls()
        Entry("Gone", {Loop = true})
        gSoundEntriesContainer:RemoveAllSoundEntries()
        ExpectEqual(gSoundEntriesContainer:IsSoundEntryLooped("Gone"), false, "removed")
        Entry("Gone", {Loop = true})
        ExpectEqual(gSoundEntriesContainer:IsSoundEntryLooped("Gone"), true, "can be added again")
    end},
})
