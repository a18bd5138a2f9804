-- The shelter's story: the "Home" entity's tree "HomeStory"
-- (templates/AI/HomeStory.template) calls this global function once per
-- game, on the morning it tells its story, with two texts: who remembers
-- and what is remembered. It logs one line naming both, the trace of the
-- story a player or a modder finds in the log. A tree passes an empty text
-- as nil, which the line shows as "nil".

function HomeStoryRecalls(who, what)
    gConsole:Print("HomeStory: " .. tostring(who) .. " recalls " .. tostring(what))
end
