/*
 * Creates the viewer through an overridable factory, keeps it and deletes it.
 */
#include "app/delegate/GameDelegate.h"

#include "ui/LeaderboardViewer.h"

GameDelegate::~GameDelegate()
{
    delete m_leaderboardViewer;
}

void GameDelegate::OnInit()
{
    if (!m_leaderboardViewer)
        m_leaderboardViewer = CreateLeaderboardViewer();
}
