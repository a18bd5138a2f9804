-- The Shelter's cold night (scene variation "ColdNight"): the Shelter's own
-- script runs this at its end when the Shelter is loaded with that
-- variation. The night's light comes with the variation's lightmap patch and
-- probe map; the scene itself is the Shelter's, which its own script has set
-- up.

gConsole:Print("Shelter_ColdNight.lua: a cold night falls on the shelter")
