-- Runs each time a panel opens, before the running timeline's script for
-- that panel (Timelines/<timeline>/UI/<panel>.lua), which may define its own
-- UIPanelOnOpen in place of this one.

-- The panel's element, or nil when the panel does not exist.
function UIPanelOnOpen(panel)
    gConsole:Print("UIPanelOnOpen " .. (panel and tostring(panel:GetName()) or "nil"))
end
