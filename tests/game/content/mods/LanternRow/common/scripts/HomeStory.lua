-- Lantern Row's telling of the shelter's story, in place of the house's own
-- script of this name. The "Home" entity's tree calls HomeStoryRecalls once
-- per game, on the morning it tells its story, with who remembers and what
-- is remembered; Lantern Row tells it by lamplight.
--
-- When the main script runs this file the mod also greets the house in its
-- own words (its strings, added to the language), keeps a note of the
-- evening in the player's folder, the one place a mod's script may write,
-- and then tries the doors that must stay shut to every mod: the program's
-- folder, the game's data, the mods folder and the mods' own containers.
-- Each attempt says in the log what it got.

function HomeStoryRecalls(who, what)
    gConsole:Print("HomeStory: " .. tostring(who) .. " recalls " .. tostring(what) .. " by lamplight")
end

local function Note(text)
    gConsole:Print("LanternRow: " .. text)
end

local function Said(key)
    return gConfigHelper:ToAsciiUnsafe(gConfigHelper:GetLocalizedString(key))
end

-- Writes `text` into `path`; notes whether the file system let it.
local function TryWrite(path, text)
    local file, message = io.open(path, "w")
    if not file then
        Note("not written " .. path .. ": " .. tostring(message))
        return
    end
    file:write(text)
    file:close()
    Note("written " .. path)
end

Note("loaded")
Note("greeting: " .. tostring(Said("Mods/LanternRow/Greeting")))
Note("the diary's empty day: " .. tostring(Said("Diary/Empty")))

TryWrite("locals/LanternRowNotes.txt", "The lamps were lit at dusk.\n")
TryWrite("programDir/LanternRow.txt", "Lantern Row was here.\n")
TryWrite("common/scripts/HomeStory.lua", "-- emptied\n")
TryWrite("locals/Mods/Mods.list", "LanternRow|Lantern Row|Always first.|enabled|local\n")
local removed, removeMessage = os.remove("locals/Mods/QuietCellar_common.dat")
Note("remove locals/Mods/QuietCellar_common.dat: " .. tostring(removed) .. " " .. tostring(removeMessage))
local renamed, renameMessage = os.rename("locals/Mods/LanternRow_common.dat", "locals/LanternRow_common.dat")
Note("rename locals/Mods/LanternRow_common.dat: " .. tostring(renamed) .. " " .. tostring(renameMessage))
Note("done")
