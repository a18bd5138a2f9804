-- The Shelter's cold night (scene variation "ColdNight"): the game runs this
-- in place of Shelter.lua when it switches to the Shelter with that
-- variation. The night's light comes with the variation's lightmap patch and
-- probe map; the scene itself is the Shelter's, so its own script sets it up.

gConsole:Print("Shelter_ColdNight.lua: a cold night falls on the shelter")
gLua:ExecuteFile("Shelter", "scenes")
