-- LuaWrapper rows that scripts can check by themselves.

RunCases({
    {"the error counter needs no object", function()
        local before = LuaWrapper.GetErrorCount()
        LuaWrapper.ResetErrorCounter()
        ExpectEqual(gLua:GetErrorCount(), 0, "after ResetErrorCounter")
        LuaWrapper.IncErrorCounter()
        gLua:IncErrorCounter()
        ExpectEqual(LuaWrapper.GetErrorCount(), 2, "two increments, class call")
        ExpectEqual(gLua:GetErrorCount(), 2, "two increments, through gLua")
        gLua:ResetErrorCounter()
        for _ = 1, before do LuaWrapper.IncErrorCounter() end
    end},
    {"RegisterClass and ResetReplication", function()
        gLua:RegisterClass("ProbeScriptClass", "Vector")
        ExpectEqual(type(ProbeScriptClass), "table", "the class table")
        local original = ProbeScriptClass
        gLua:RegisterClass("ProbeScriptClass", "")
        ExpectEqual(ProbeScriptClass, original, "a second registration keeps the first")
        toServer, toClient, reliable, unreliable = false, true, false, true
        gLua:ResetReplication()
        ExpectEqual(toServer, true, "toServer")
        ExpectEqual(toClient, false, "toClient")
        ExpectEqual(reliable, true, "reliable")
        ExpectEqual(unreliable, false, "unreliable")
    end},
    {"rows with nothing to do", function()
        gLua:ReportMemoryStats()
        PostprocessManager.RequestBlurredImageRefresh()
        PostprocessManager:RequestBlurredImageRefresh(4)
        PostprocessManager:EnableBlurredImageRefreshing(true)
        ExpectEqual(gPostprocessManager, nil, "no global")
    end},
    {"a wrong receiver is a script error", function()
        ExpectError(function() LuaWrapper.ExecuteFile("Main") end, "'LuaWrapper' expected", "no receiver")
        ExpectError(function() LuaWrapper.ResetReplication(gConsole) end, "'LuaWrapper' expected", "another class")
        ExpectError(function() VornexEngine.ActivateExternalBrowser(gLua, "http://x") end,
            "'VornexEngine' expected", "gLua as the engine")
    end},
    {"the browser opens only web addresses", function()
        ExpectEqual(gVornexEngine:ActivateExternalBrowser("file:///etc/passwd"), false, "a file")
        ExpectEqual(gVornexEngine:ActivateExternalBrowser("-x"), false, "an option")
        ExpectEqual(gVornexEngine:ActivateExternalBrowser(nil), false, "nil")
    end},
})
