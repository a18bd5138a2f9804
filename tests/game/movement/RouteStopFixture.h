#pragma once
#include "game/movement/DravonMovementOccupancy.h"
#include "game/movement/DravonRoutePoint.h"
#include "game/movement/RouteWalkFixture.h"

#include <gtest/gtest.h>

#include <vector>

// The route-walking fixture with one dweller on U5 and routes laid by hand
// over the two-storey graph, for the stopping tests.
class RouteStopFixture : public RouteWalkFixture
{
protected:
    void SetUp() override
    {
        RouteWalkFixture::SetUp();
        if (HasFatalFailure())
            return;
        m_walker = SpawnAtNode(U[5]);
        ASSERT_NE(m_walker.movement, nullptr);
    }

    // The walker's route through `nodes`, each point at its node and
    // reached by the graph's link from the node before (the first by none).
    void SetRouteThrough(const std::vector<i32>& nodes) { LayRoute(m_walker, nodes); }

    void PlaceAt(const Vector& position) { m_walker.entity->SetGlobalPosition(position); }

    // Another character has `node` as its destination.
    static void TakeDestination(i32 node) { DravonMovementOccupancy::AddDestination(node); }
    static i32 CountOf(i32 node) { return DravonMovementOccupancy::GetDestinationCount(node); }

    Movement& M() { return *m_walker.movement; }

    Walker m_walker;
};
