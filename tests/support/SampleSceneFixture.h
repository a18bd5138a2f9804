#pragma once
#include "game/shelter/DravonScene.h"
#include "rendercore/RenderTaskStream.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"

// The project's sample data built and mounted, with a fresh running scene
// to put the sample's entities in; the render tasks the entities queued are
// flushed before the managers close.
class SampleSceneFixture : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        m_scene = &DravonScene::StartNew();
    }
    void TearDown() override
    {
        RenderTaskStream::FlushTasks(true);
        BuiltDataFixture::TearDown();
        DravonScene::StartNew();
    }
    DravonScene* m_scene = nullptr;
    LogCapture m_log;
};
