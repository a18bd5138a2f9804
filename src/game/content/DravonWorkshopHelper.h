#pragma once
#include "platform/Types.h"

class DravonCustomContentManager;

// The custom content manager's way to a workshop service, where players
// publish their characters and fetch those of others. The manager hands it
// itself as the listener and then starts it, once, when its folders are
// ready (Init); from then on the helper may tell the manager about items.
// The game ships without a workshop connection, so the manager is made with
// NullWorkshopHelper.
class DravonWorkshopHelper
{
public:
    virtual ~DravonWorkshopHelper() = default;
    // Connects the service.
    virtual void Start() = 0;
    // The manager that hears about items from now on (null: none).
    virtual void SetListener(DravonCustomContentManager* listener) = 0;
    // The player no longer wants the item at `itemIndex` of the helper's list.
    virtual void Unsubscribe(i32 itemIndex) = 0;
};

// The inert workshop helper: it offers no items and does nothing when told.
class NullWorkshopHelper : public DravonWorkshopHelper
{
public:
    void Start() override {}
    void SetListener(DravonCustomContentManager* listener) override { (void)listener; }
    void Unsubscribe(i32 itemIndex) override { (void)itemIndex; }
};
