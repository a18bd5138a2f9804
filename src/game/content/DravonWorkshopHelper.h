#pragma once

class DravonCustomContentManager;

// What the custom content manager tells the store's workshop about: that its
// folders are ready. The game ships without a workshop connection, so the
// manager is made with NullWorkshopHelper.
class DravonWorkshopHelper
{
public:
    virtual ~DravonWorkshopHelper() = default;
    // The manager readied its folders and map packs (Init).
    virtual void OnCustomContentReady(DravonCustomContentManager& manager) = 0;
};

// The inert workshop helper: it is told and does nothing.
class NullWorkshopHelper : public DravonWorkshopHelper
{
public:
    void OnCustomContentReady(DravonCustomContentManager& manager) override { (void)manager; }
};
