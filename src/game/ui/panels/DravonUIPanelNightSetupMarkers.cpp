// The night map's location markers: built from the templates and the
// position placeholders of "LocationMarkers", their badges, and their sizes
// fitted to the names once the render thread has measured them.
#include "game/content/DravonGameSetup.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/content/DravonTimelineDef.h"
#include "game/flow/DravonNightSelection.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonLocationStateInfo.h"
#include "game/shelter/DravonScavengeLocationsConfig.h"
#include "game/ui/panels/DravonUINightMarkerSizes.h"
#include "game/ui/panels/DravonUIPanelNightSetup.h"
#include "rendercore/RenderTaskStream.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/elements/UITextBase.h"
#include "ui/recipes/UIElementRecipe.h"

#include <vector>

namespace nightsetupmarkers
{
// Added to the background's width in MeasureMarker, on top of the name's measured width and the
// icon's width.
constexpr float kBackgroundMargin = 50.0f;

// The template children of "LocationMarkers" sorted by use: places tied to a location's name,
// places without a name, and whether the standard marker template exists at all.
struct Placeholders
{
    std::vector<std::pair<NameString, Vector>> named;
    // Kept in recipe order; BuildMarkers hands them out from the front to markers that find no
    // named place.
    std::vector<Vector> anonymous;
    bool hasTemplate = false;
};

// Reads the recipe, not the live children, so markers already added to the panel can't be mistaken
// for placeholders. Without a recipe the result is empty and hasTemplate stays false, which makes
// BuildMarkers create no markers.
Placeholders CollectPlaceholders(UIElement& markers)
{
    Placeholders found;
    const UIElementRecipe* recipe = markers.GetRecipe();
    if (recipe == nullptr)
        return found;
    for (const UIElementRecipe* child : recipe->GetChildren())
    {
        if (child == nullptr)
            continue;
        // The three template names are tested first, because any other non-empty name counts as a
        // location's placeholder. A template let through would add one to the marker count.
        const NameString& name = child->GetName();
        if (name == NameString(DravonUIPanelNightSetup::kMarkerTemplate))
            found.hasTemplate = true;
        else if (name == NameString(DravonUIPanelNightSetup::kBlockedMarkerTemplate) ||
                 name == NameString(DravonUIPanelNightSetup::kShelterMarkerTemplate))
            continue;
        else if (!name.IsEmpty())
            found.named.emplace_back(name, child->m_position);
        else
            found.anonymous.push_back(child->m_position);
    }
    return found;
}

// What the render thread needs to size one marker: its elements (alive on
// the render side until their release, which the stream runs after this
// call) and where to post the sizes.
struct MarkerSizeRequest
{
    // Shared ownership: the mailbox outlives the panel if the panel is destroyed while a request
    // is still waiting in the stream.
    std::shared_ptr<DravonUINightMarkerSizes> mailbox;
    // The panel's marker build at the time of posting; ApplyMeasuredMarkerSizes compares it with
    // the current one.
    u32 generation;
    i32 marker;
    UIElement* element;
    UIText* name;
    UIElement* icon;
    UIElement* background;
};

// Render thread: reads the render side's copies only, writes nothing but
// the mailbox.
void MeasureMarker(u32, RenderTaskReader& reader)
{
    // Takes over the request that PostMarkerSize allocated, so it is freed on every way out of
    // this function.
    std::unique_ptr<MarkerSizeRequest> request(reader.ReadPointer<MarkerSizeRequest>());
    if (request == nullptr)
        return;
    Vector extent;
    request->name->GetTextExtent(extent);
    const float measured = extent.x;
    const UIElementRenderState& name = request->name->RenderState();
    const UIElementRenderState& icon = request->icon->RenderState();
    DravonUINightMarkerSizes::Measured sizes;
    sizes.Generation = request->generation;
    sizes.Marker = request->marker;
    // Starts from the current size so that the height is kept; only x is replaced below.
    sizes.MarkerSize = request->element->RenderState().size;
    // The name's left edge, taken as its position less half its width, plus the measured text,
    // counted from the icon's position. With the name at 100 and 80 wide, a text of 120 and the
    // icon at 20: 100 - 40 + 120 - 20 = 160.
    sizes.MarkerSize.x = name.position.x - 0.5f * name.size.x + measured - icon.position.x;
    sizes.BackgroundSize = request->background->RenderState().size;
    // A text of 120 with an icon 32 wide gives 120 + 32 + 50 = 202.
    sizes.BackgroundSize.x = measured + icon.size.x + kBackgroundMargin;
    request->mailbox->Post(sizes);
}
} // namespace nightsetupmarkers

// Creates one marker per placeholder and picks its template from the state of the location with
// the same index. Names, badges and the hiding of locked locations are left to RefreshMarkers.
void DravonUIPanelNightSetup::BuildMarkers()
{
    using namespace nightsetupmarkers;
    // 1.
    m_scavengeableLocation = false;
    // Raised before any early return, so sizes still on their way for the previous build are
    // dropped even if this build stops short.
    ++m_markerGeneration;
    UIElement* root = GetRootElement();
    UIElement* markers = root != nullptr ? root->FindElementByName("LocationMarkers") : nullptr;
    if (markers == nullptr)
        return;
    // 2.
    const Placeholders places = CollectPlaceholders(*markers);
    DravonGlobalState& campaign = GetDravonGlobalState();
    const DravonGameSetup& setup = campaign.GetGameSetup();
    // 3. A moved shelter stands at the placeholder of its location. The
    // placeholders are placed in the frame of "LocationMarkers"; HOME, its
    // sibling, needs that frame's place added.
    UIElement* home = m_homeMarker.Get();
    if (home != nullptr && campaign.m_shelterGfxMoved)
    {
        Vector frame(0.0f, 0.0f, 0.0f, 0.0f);
        // The offset applies only when HOME really is a sibling of "LocationMarkers"; otherwise it
        // stays zero. A placeholder at (300, 200) in a frame at (50, -20) puts HOME at (350, 180).
        if (home->GetParent() == markers->GetParent() && markers->GetRecipe() != nullptr)
            frame =
                Vector(markers->GetRecipe()->m_position.x, markers->GetRecipe()->m_position.y, 0.0f, 0.0f);
        for (const auto& [name, position] : places.named)
        {
            if (name == campaign.GetTownName())
                home->SetPosition(position + frame);
        }
    }
    // 4.
    UIElement* parent = m_locationsParent.Get();
    // Checked only after HOME has been placed, so a moved shelter is shown correctly even when no
    // markers can be built.
    if (parent == nullptr || !places.hasTemplate)
        return;
    const DravonTimelineDef* timeline = GetDravonScenariosConfig().FindTimeline(setup.GetTimelineName());
    const bool winter = IsWinter();
    // -1 equals no marker index, so without a selection no "CHOSEN_MARKER" is shown.
    const i32 chosen = m_selection != nullptr ? m_selection->m_selectedLocation : -1;
    // Counts placeholders, not locations: three named and two anonymous ones give markers 0 to 4,
    // whatever the setup holds.
    const i32 total = static_cast<i32>(places.named.size() + places.anonymous.size());
    size_t nextAnonymous = 0;
    for (i32 i = 0; i < total; ++i)
    {
        const DravonScavengeLocationEntry* entry = setup.GetLocationEntry(i);
        const char* templateName = kMarkerTemplate;
        bool shelter = false;
        // Called for the shelter flag alone; the unlocked result is ignored here and read again in
        // RefreshMarkers.
        if (entry != nullptr)
            campaign.IsLocationUnlocked(entry->m_name, nullptr, &shelter);
        // The shelter test comes first, so a shelter keeps its own template even when winter or a
        // blockade would apply, and it doesn't count as a scavengeable location.
        if (shelter)
            templateName = kShelterMarkerTemplate;
        else if (entry != nullptr && ((entry->m_disabledInWinter && winter) ||
                                      GetDravonScavengeLocationsConfig().IsLocationBlocked(*entry) ||
                                      (timeline != nullptr && timeline->FindActiveBlockingEntryForLocation(
                                                                  entry->m_name) != nullptr)))
            templateName = kBlockedMarkerTemplate;
        else if (entry != nullptr)
            m_scavengeableLocation = true;

        UIElement* marker = UIElement::CreateElementFromSubRecipe(markers, templateName);
        if (marker == nullptr)
            continue;
        marker->RaiseFlag(kMarkerFlag);
        parent->AddChild(marker);
        bool placed = false;
        if (entry != nullptr)
        {
            for (const auto& [name, position] : places.named)
            {
                if (name == entry->m_name)
                {
                    marker->SetPosition(position);
                    placed = true;
                    break;
                }
            }
        }
        // Reached by a marker without an entry or whose location has no named placeholder. Once
        // the anonymous places run out, the marker stays where its template put it.
        if (!placed && nextAnonymous < places.anonymous.size())
            marker->SetPosition(places.anonymous[nextAnonymous++]);
        // Travels with each callback as user data, telling the shared static handlers which
        // location the event concerns.
        const u64 index = static_cast<u64>(i);
        marker->AddEventCallback(this, &OnMarkerHover, UIEVENT_ONHIGHLIGHT, index);
        marker->AddEventCallback(this, &OnMarkerFront, UIEVENT_ONHIGHLIGHT, index);
        marker->AddEventCallback(this, &OnMarkerPress, UIEVENT_ONPRESS, index);
        marker->AddEventCallback(this, &OnMarkerUnselect, UIEVENT_ONUNSELECT, index);
        marker->SetStateFlags(marker->GetStateFlags() | kMarkerState);
        marker->SetVisible(true, true, true);
        if (UIElement* chosenMark = marker->FindElementByName("CHOSEN_MARKER"))
            chosenMark->SetVisible(i == chosen, true, true);
        m_markers[m_markers.Grow(1, true)] = marker;
    }
}

std::string DravonUIPanelNightSetup::LocationNameKey(const DravonScavengeLocationEntry& entry)
{
    const DravonLocationStateInfo* state = GetDravonGlobalState().FindScavengeLocationState(entry.m_name);
    // The returned std::string holds its own copy, so it doesn't depend on the state staying
    // alive.
    if (state != nullptr && !state->m_config.m_shortDescription.IsEmpty())
        return state->m_config.m_shortDescription.c_str();
    return std::string("Location_") + entry.m_name.c_str() + "_ShortDesc";
}

// Brings the existing markers up to date with the campaign without rebuilding them, then asks for
// new widths, since the names may have changed.
void DravonUIPanelNightSetup::RefreshMarkers()
{
    using namespace nightsetupmarkers;
    DravonGlobalState& campaign = GetDravonGlobalState();
    const DravonGameSetup& setup = campaign.GetGameSetup();
    const i32 locations = static_cast<i32>(setup.GetLocationCount());
    const u32 today = campaign.GetCurrentDay();
    for (i32 i = 0; i < m_markers.Size(); ++i)
    {
        UIElement* marker = m_markers[i].Get();
        if (marker == nullptr)
            continue;
        // There can be more markers than locations; a surplus one gets a null entry, is hidden
        // below and is neither named nor measured.
        const DravonScavengeLocationEntry* entry = i < locations ? setup.GetLocationEntry(i) : nullptr;
        u32 unlockedOn = 0;
        bool shelter = false;
        const bool unlocked =
            entry != nullptr && campaign.IsLocationUnlocked(entry->m_name, &unlockedOn, &shelter);
        marker->SetVisible(unlocked, true, true);
        if (entry == nullptr)
            continue;
        const DravonLocationStateInfo* state = campaign.FindScavengeLocationState(entry->m_name);
        UIElement* name = marker->FindElementByName("LocationName");
        if (name != nullptr && name->IsUITextBase())
        {
            static_cast<UITextBase*>(name)->SetLocalizedText(LocationNameKey(*entry).c_str());
        }
        // New on the day of unlocking and the day after: unlocked on day 4, it shows on days 4 and
        // 5 (4 + 1 >= 5) but not on day 6. Day 0 means no unlock day was given, so no badge.
        const bool isNew = unlockedOn != 0 && unlockedOn + 1 >= today;
        // A shelter counts as visited even when it has no location state.
        if (UIElement* visited = marker->FindElementByName("Visited"))
            visited->SetVisible(shelter || (state != nullptr && state->m_visited), true, true);
        if (UIElement* badge = marker->FindElementByName("New"))
            badge->SetVisible(isNew, true, true);
        if (UIElement* updated = marker->FindElementByName("LocationUpdated"))
            updated->SetVisible(false, true, true);
        // Must follow the text change above, as the width measured is that of the name.
        PostMarkerSize(i, *marker);
    }
}

// Queues the measuring of one marker and returns at once; the result arrives later through the
// mailbox. A marker lacking any of the three parts keeps the size of its template.
void DravonUIPanelNightSetup::PostMarkerSize(i32 index, UIElement& marker)
{
    using namespace nightsetupmarkers;
    UIElement* name = marker.FindElementByName("LocationName");
    UIElement* icon = marker.FindElementByName("LOCATION ICON");
    UIElement* background = marker.FindElementByName("BG");
    // Without a render thread nothing measures, and the call would be dropped.
    if (name == nullptr || !name->IsUIText() || icon == nullptr || background == nullptr ||
        !RenderTaskStream::HasThread())
        return;
    // Ownership passes through the stream as a raw pointer, and MeasureMarker frees it. Nothing
    // here may touch the request once it is written.
    auto* request = new MarkerSizeRequest{
        m_markerSizes, m_markerGeneration, index, &marker, static_cast<UIText*>(name), icon, background};
    // The reserved bytes must match what is written next and read by MeasureMarker: exactly one
    // pointer.
    RenderTaskWriter writer =
        RenderTaskStream::BeginDeferredCall(&MeasureMarker, 0, RenderTaskWriter::kPointerBytes);
    writer.WritePointer(request);
}

void DravonUIPanelNightSetup::RequestMarkerSizes()
{
    for (i32 i = 0; i < m_markers.Size(); ++i)
    {
        if (UIElement* marker = m_markers[i].Get())
            PostMarkerSize(i, *marker);
    }
}

void DravonUIPanelNightSetup::ApplyMeasuredMarkerSizes()
{
    for (const DravonUINightMarkerSizes::Measured& sizes : m_markerSizes->Take())
    {
        // A result posted under generation 3 is skipped once BuildMarkers has moved on to 4, since
        // the same index may now be a different marker.
        if (sizes.Generation != m_markerGeneration)
            continue;
        UIElement* marker = GetMarker(sizes.Marker);
        if (marker == nullptr)
            continue;
        marker->SetSize(sizes.MarkerSize);
        if (UIElement* background = marker->FindElementByName("BG"))
            background->SetSize(sizes.BackgroundSize);
    }
}
