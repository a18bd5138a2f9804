// The character editor's ways out with a dweller: confirming (a new
// dweller, an edited one keeping its identity, the overwrite question) and
// the upload to the workshop.
#include "game/ui/editors/DravonUIPanelScenarioCharacterEditor.h"

#include "core/log/GameConsole.h"
#include "game/content/DravonCustomContentDweller.h"
#include "game/content/DravonCustomContentFile.h"
#include "game/content/DravonCustomContentManager.h"
#include "game/content/DravonCustomContentWorkshopDweller.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/editors/DravonUIEditorSupport.h"
#include "game/ui/editors/DravonUIPanelCustomContentEditorParams.h"
#include "game/ui/editors/DravonUIPanelCustomContentWorkshopParams.h"
#include "game/ui/editors/DravonUIPanelWorkshopUpload.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "game/ui/panels/DravonUIPanelResult.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace CharacterEditorConfirm
{
// The stem of the file `name` would be stored under.
void FileStem(const u16* name, char (&stem)[kCustomContentFileNameLimit + 1])
{
    // The stem is cut to the limit and the buffer has one more char for the closing zero. Both the
    // storable check and the same-name check go through this helper, so they judge a name by the
    // same stem.
    MakeContentFileName(name, kCustomContentFileNameLimit, stem, sizeof(stem));
}
} // namespace CharacterEditorConfirm

// Judges the file stem, not the typed text. A stem of two spaces fails, " a" passes at its second
// character, and "..." passes because just the exact stems "." and ".." are refused.
bool DravonUIPanelScenarioCharacterEditor::IsStorableName(const u16* name)
{
    char stem[kCustomContentFileNameLimit + 1];
    CharacterEditorConfirm::FileStem(name, stem);
    if (std::strcmp(stem, ".") == 0 || std::strcmp(stem, "..") == 0)
        return false;
    // An empty stem never enters the loop and falls through to false, the same as one made up of
    // spaces.
    for (const char* c = stem; *c != '\0'; ++c)
    {
        if (*c != ' ')
            return true;
    }
    return false;
}

// Looks the record up by GUID on every call instead of keeping a pointer, so a change to the
// manager's list cannot leave a stale one here. Null also covers a GUID that the list does not
// hold.
DravonCustomContentDweller* DravonUIPanelScenarioCharacterEditor::EditedDweller() const
{
    if (m_contentManager == nullptr || m_editedGuid.IsNull())
        return nullptr;
    return m_contentManager->FindDwellerByGuid(m_editedGuid);
}

// Compares stems rather than names, because two different names clash as soon as they lead to the
// same file. Null means no clash, and also no manager or no name, so callers check those two
// themselves.
DravonCustomContentDweller* DravonUIPanelScenarioCharacterEditor::OtherDwellerNamed(const u16* name) const
{
    using namespace CharacterEditorConfirm;
    if (m_contentManager == nullptr || name == nullptr)
        return nullptr;
    char wanted[kCustomContentFileNameLimit + 1];
    FileStem(name, wanted);
    for (const DravonCustomContentDweller& listed : m_contentManager->GetDwellers())
    {
        // A downloaded dweller has no file among the player's own.
        if (listed.m_fromWorkshop || (!m_editedGuid.IsNull() && listed.m_contentGUID == m_editedGuid))
            continue;
        Dynarray<u16> listedName;
        // FileStem needs zero-terminated text, so the stored name is copied and a zero added
        // before its stem is made.
        listedName.Assign(listed.m_name);
        listedName.Add(0);
        char stem[kCustomContentFileNameLimit + 1];
        FileStem(listedName.Data, stem);
        // The loop sees const entries; the lookup by GUID returns the writable record that
        // StoreAndClose fills in. The first match in list order wins.
        if (std::strcmp(stem, wanted) == 0)
            return m_contentManager->FindDwellerByGuid(listed.m_contentGUID);
    }
    return nullptr;
}

void DravonUIPanelScenarioCharacterEditor::ShowEmptyNameMessage()
{
    GetDravonGameDelegate().ShowSimpleMessageBox(kEmptyNameKey, "");
}

// Stores at once when the name is free; otherwise it opens the yes/no question and returns, and
// the work goes on in OnOverwriteAnswer.
void DravonUIPanelScenarioCharacterEditor::OnConfirm()
{
    if (!m_editable || !m_portraitValid || m_nameInput.Get() == nullptr)
        return;
    // The field gives up the keys before any message can open, so typing does not reach the name
    // behind it. OnBecameActive hands them back.
    TakeText(false);
    if (!IsStorableName(EnteredName()))
    {
        ShowEmptyNameMessage();
        return;
    }
    if (m_contentManager == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "Character editor: no custom content to store the dweller in");
        return;
    }
    // No other dweller has this stem, so nothing is lost by storing. This path closes directly, as
    // no message box is involved.
    if (OtherDwellerNamed(EnteredName()) == nullptr)
    {
        StoreAndClose(true);
        return;
    }
    DravonUIMessageBoxParams params;
    params.m_mode = DravonUIMessageBoxParams::kModeYesNo;
    params.m_mainText = NameString(kOverwriteKey);
    params.m_textVariantFirst = DravonUIMessageBoxParams::kFormUnchanged;
    params.m_textVariantSecond = DravonUIMessageBoxParams::kFormUnchanged;
    params.m_heritageTakable = false;
    params.m_darken = false;
    params.CompletionTarget = this;
    params.CompletionCallback = &OnOverwriteAnswer;
    GetDravonGameDelegate().OpenUIPanel(kMessageBoxPanel, &params, true);
}

// A no changes nothing and leaves the editor open. A yes arrives inside the message box's
// callback, so the close is left to the next Update.
void DravonUIPanelScenarioCharacterEditor::AnswerOverwrite(bool yes)
{
    if (yes)
        StoreAndClose(false);
}

// Looks the clash up again rather than taking it from OnConfirm. Example: dweller A is renamed to
// "Rex", which B holds. B is deleted, A's record is rebuilt and stored under "Rex", then A's old
// file goes. For a new dweller, B's record is rebuilt in place and nothing is deleted.
void DravonUIPanelScenarioCharacterEditor::StoreAndClose(bool closeNow)
{
    const u16* name = EnteredName();
    if (m_contentManager == nullptr || name == nullptr)
        return;
    DravonCustomContentManager& manager = *m_contentManager;
    if (DravonCustomContentDweller* other = OtherDwellerNamed(name);
        other != nullptr && EditedDweller() != nullptr)
    {
        // The edited dweller takes the name; the one that had it goes. A
        // copy: the record goes with its list entry.
        const DravonCustomContentDweller doomed = *other;
        manager.DeleteContent(doomed);
        CustomDwellerDeletedFlag() = true;
    }
    // Fetched again after the delete above, since removing an entry can move the others in the
    // list.
    if (DravonCustomContentDweller* edited = EditedDweller())
    {
        // The copy must be made before BuildDweller overwrites the record, because it is what
        // still knows the old name when the old file is removed.
        const DravonCustomContentDweller before = *edited;
        BuildDweller(*edited);
        manager.StoreDweller(*edited);
        // Renamed: the old file goes once the new one is written.
        manager.DeleteContentFile(before, *edited);
    }
    else if (DravonCustomContentDweller* other = OtherDwellerNamed(name))
    {
        // A new dweller under a taken name takes that dweller's place.
        BuildDweller(*other);
        manager.StoreDweller(*other);
    }
    else
    {
        DravonCustomContentDweller dweller;
        BuildDweller(dweller);
        manager.StoreDweller(dweller);
    }
    // Set before closing, so whoever reads GetResult on the way out sees the stored value and not
    // the open one.
    m_result = kResultStored;
    if (closeNow)
        Close(nullptr);
    else
        m_closePending = true;
}

void DravonUIPanelScenarioCharacterEditor::OnOverwriteAnswer(SafePointerRoot* target,
                                                             DravonUIPanelResult* result)
{
    // The cast yields null for a target that is gone or of another type, and the answer is then
    // dropped. A missing result counts as no.
    if (auto* editor = dynamic_cast<DravonUIPanelScenarioCharacterEditor*>(target))
        editor->AnswerOverwrite(result != nullptr && result->Result == 1);
}

// Has the same entry conditions as OnConfirm, but asks no overwrite question: uploading neither
// stores the dweller nor closes the editor.
void DravonUIPanelScenarioCharacterEditor::OnUploadButton()
{
    if (!m_editable || !m_portraitValid || m_nameInput.Get() == nullptr)
        return;
    TakeText(false);
    if (!IsStorableName(EnteredName()))
    {
        ShowEmptyNameMessage();
        return;
    }
    // Nothing could answer a publish: no dialog and no wait.
    if (!IsWorkshopAvailable(m_contentManager))
        return;
    DravonUIPanelCustomContentWorkshopParams params;
    params.m_messageKey = NameString(kUploadMessageKey);
    params.m_contentKinds.Add(NameString(kWorkshopKind));
    params.CompletionTarget = this;
    params.CompletionCallback = &OnUploadResult;
    GetDravonGameDelegate().OpenUIPanel(kUploadPanel, &params, true);
}

// Works on a package of its own, so the stored record keeps its old values even when the controls
// show newer ones. m_result is left alone too.
void DravonUIPanelScenarioCharacterEditor::UploadDweller(const DravonWorkshopUploadResult& upload)
{
    if (m_contentManager == nullptr)
        return;
    DravonCustomContentWorkshopDweller package;
    // An edited dweller goes up as itself.
    if (const DravonCustomContentDweller* edited = EditedDweller())
        package.m_dweller = *edited;
    // Runs after the copy, so the current choices replace the stored ones while the identity,
    // which BuildDweller does not touch, comes from the edited dweller.
    BuildDweller(package.m_dweller);
    // The workshop's texts are UTF-8, each cut at a character's end to fit.
    const std::string title = upload.TitleUtf8(WorkshopItem::kTitleCapacity);
    const std::string description = upload.DescriptionUtf8(WorkshopItem::kDescriptionCapacity);
    m_contentManager->UploadWorkshopDweller(title.c_str(), description.c_str(), package,
                                            static_cast<i32>(upload.Visibility), upload.ItemIndex);
    // The upload dialog's callback is still running here, so the wait panel is left to the next
    // Update.
    m_publishWaitPending = true;
}

void DravonUIPanelScenarioCharacterEditor::OnUploadResult(SafePointerRoot* target,
                                                          DravonUIPanelResult* result)
{
    auto* editor = dynamic_cast<DravonUIPanelScenarioCharacterEditor*>(target);
    // No result: the dialog was left without publishing.
    if (editor == nullptr || result == nullptr || result->Result == 0)
        return;
    // Result carries the address of the dialog's choices as an integer. They are read during this
    // call and the pointer is not kept.
    editor->UploadDweller(
        *reinterpret_cast<const DravonWorkshopUploadResult*>(static_cast<intptr_t>(result->Result)));
}
