
-- Test fixture, shared: a script reads the program's own log through the
-- program's mounts ("locals" is the player's folder). Appended to the main
-- script before a test's own fixture, which calls fixtureLogHolds.
local fixtureLog = "locals/ConsoleOutput.html"
local function fixtureLogHolds(text)
    local file = io.open(fixtureLog, "r")
    if file == nil then return false end
    local all = file:read("*a")
    file:close()
    return all ~= nil and string.find(all, text, 1, true) ~= nil
end
