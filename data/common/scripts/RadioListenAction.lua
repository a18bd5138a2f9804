-- The action through which the player sends a dweller to the shelter's
-- radio (the class "ShelterRadio" adds it): a dweller who runs it switches
-- the set on, which opens the panel "Radio" for the radio and the dweller,
-- and the action ends at once. The dwellers' own visits to the radio run its
-- smart-item tree instead and open nothing.

gLua:RegisterClass("RadioListenAction", "VCDravonItemAction")

local kIconTexture = "UI/ActionIcons_8x8"
-- The little radio set of the atlas.
local kRadioIconIndex = 10
local kCompleted = 0
local kRadioPanel = "Radio"

function RadioListenAction:OnInit()
    self:AddTag("RadioAction")
    self:SetIcon(kRadioIconIndex, kIconTexture)
    self:SetVisibleInContextMenu(true)
end
-- One listener at a time.
function RadioListenAction:IsEnabled(user) return not self:GetIsRunning() end
-- The listener stands at the set.
function RadioListenAction:GetLocalPosition(user)
    return 0.0, 0.0, 0.0
end
function RadioListenAction:OnBegin(user)
    local radio = self:GetOwner()
    local params = DravonUIPanelRadioParams:Instance()
    params.RadioItem = radio
    params.User = user
    local opened = gGameDelegate:OpenUIPanel(kRadioPanel, params)
    gConsole:Print("RadioListenAction: " .. (user and tostring(user:GetName()) or "nobody") .. " switches on "
        .. (radio and tostring(radio:GetName()) or "nothing") .. ", panel " .. (opened and "open" or "missing"))
    self:Complete(kCompleted)
end
