-- The Quiet Cellar's telling of the shelter's story. The "Home" entity's
-- tree calls HomeStoryRecalls once per game, on the morning it tells its
-- story, with who remembers and what is remembered; the cellar's version
-- says it under its breath.

function HomeStoryRecalls(who, what)
    gConsole:Print("HomeStory: " .. tostring(who) .. " whispers of " .. tostring(what))
end

gConsole:Print("QuietCellar: loaded")
