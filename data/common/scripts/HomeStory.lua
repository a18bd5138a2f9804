-- The shelter's story: the "Home" entity's tree "HomeStory"
-- (templates/AI/HomeStory.template) calls this global function once per
-- game, on the morning it tells its story, with two texts: who remembers
-- and what is remembered. It logs one line naming both, the trace of the
-- story a player or a modder finds in the log. A tree passes an empty text
-- as nil, which the line shows as "nil".

function HomeStoryRecalls(who, what)
    gConsole:Print("HomeStory: " .. tostring(who) .. " recalls " .. tostring(what))
end

-- The home's morning note. The Shelter's script calls HomeStoryMorning from
-- the scene's morning hook (OnDayBegin). On the first morning of the war's
-- day HomeStoryNoteDay or later, it counts the dwellers at home, writes a
-- plain-text entry in the diary, asks the diary how many days ago that
-- entry was written (0: this morning) and opens a message box about it,
-- logging one line for each step. The entry also tells later mornings, and
-- a loaded game, that the note was written.
--
-- The box holds the game until the player answers it, the morning's
-- hand-over to the day included, so the sample writes its note on the
-- third morning, after the first two days that the project's own program
-- runs walk through unattended. Set HomeStoryNoteDay to 1 (after this
-- script ran) to have it on the run's first morning.
HomeStoryNoteDay = 3

local kNoteTitle = "Story/Home/NoteTitle"
local kNoteText = "Story/Home/NoteText"
local kNoteBox = "Story/Home/NoteBox"
local kNoteButton = "UI/Buttons/Ok"

function HomeStoryMorning()
    local scene = gDravonScene
    if not scene or scene:GetCurrentDay() < HomeStoryNoteDay
        or gDravonDiary:GetDaysFromEvent(kNoteTitle, kNoteText) >= 0 then
        return
    end
    gConsole:Print("HomeStory: the morning counts " .. scene:GetDwellerCount() .. " dwellers at home")
    gDravonDiary:LogPlainText(kNoteTitle, kNoteText)
    gConsole:Print("HomeStory: the diary notes " .. kNoteTitle .. " " .. kNoteText)
    local days = gDravonDiary:GetDaysFromEvent(kNoteTitle, kNoteText)
    gConsole:Print("HomeStory: the diary's note is " .. days .. " days old")
    gGameDelegate:ShowSimpleMessageBox(kNoteBox, kNoteButton)
    gConsole:Print("HomeStory: a message box opened with " .. kNoteBox)
end
